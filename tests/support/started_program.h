#pragma once
// Fixtures of tests that need the program's main window.
#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "windows/main/main_window.h"
#include "model/model.h"
#include "app/startup.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "platform/window_ui.h"

namespace tovran::testing_support {

inline platform::Platform& P() { return platform::platform(); }

// The program started headless as the real one starts (defaults, new project, first
// recalculation), and forgotten afterwards.
class StartedProgram : public ::testing::Test {
protected:
    void SetUp() override { Start(); }
    // The windows go before the platform's own members at the end of the run.
    void TearDown() override { Reset_program(); }

    // Starts the program afresh; in a decimal-comma locale when comma is set.
    static void Start(bool comma = false) {
        Reset_program();
        platform::headless_locale()->set_decimal_separator(comma ? ',' : '.');
        Start_program();
    }

    static std::size_t Message_count() { return P().shown_messages().size(); }
    // The messages shown since the count was `from`, in order.
    static std::vector<platform::ShownMessage> Messages_since(std::size_t from) {
        const auto& all = P().shown_messages();
        return {all.begin() + static_cast<std::ptrdiff_t>(from), all.end()};
    }
};

// The main window's controls, created and resolved, without handlers and without the rest of the
// program.
class BareMainForm : public platform::FormWithUi<MainWindowUi> {
public:
    BareMainForm() : FormWithUi("frm_Tovran_Main", Create_main_window_controls) {}
};

// The bare main window, not laid out, as the program's main window.
class BareMainWindow : public ::testing::Test {
protected:
    void SetUp() override {
        reset_model();
        form_ = std::make_unique<BareMainForm>();
        model().main_form = form_.get();
    }
    void TearDown() override {
        model().main_form = nullptr;
        form_.reset();
        reset_model();
    }
    platform::Control& c(const std::string& name, int index = -1) { return form_->ctl(name, index); }

    MainWindowUi& ui() { return form_->ui(); }

    std::unique_ptr<BareMainForm> form_;
};

}  // namespace tovran::testing_support
