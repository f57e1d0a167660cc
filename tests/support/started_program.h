#pragma once
// Fixtures of tests that need the program's main window.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "windows/main/main_window.h"
#include "model/model.h"
#include "app/startup.h"
#include "platform/platform.h"

namespace tovran::testing_support {

// The program started headless as the real one starts (defaults, new project, first
// recalculation), and forgotten afterwards.
class StartedProgram : public ::testing::Test {
protected:
    void SetUp() override {
        Reset_program();
        Start_program();
    }
    void TearDown() override { Reset_program(); }
};

// The main window with every control created but not laid out, without the rest of the program.
class BareMainWindow : public ::testing::Test {
protected:
    void SetUp() override {
        reset_model();
        form_ = std::make_unique<platform::Form>("frm_Tovran_Main");
        Create_main_window_controls(*form_);
        model().main_form = form_.get();
    }
    void TearDown() override {
        model().main_form = nullptr;
        form_.reset();
        reset_model();
    }
    platform::Control& c(const std::string& name, int index = -1) { return form_->ctl(name, index); }

    std::unique_ptr<platform::Form> form_;
};

}  // namespace tovran::testing_support
