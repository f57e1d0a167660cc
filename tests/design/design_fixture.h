#pragma once
// Shared set-up of the design tests: a clean model and platform, and the design steps of a
// recalculation in the driver's order (crack factor, kmod, gamma_M, section, material, kh,
// design strengths with the section properties).
#include <gtest/gtest.h>

#include "calc/design/design.h"
#include "model/model.h"
#include "platform/platform.h"

namespace tovran::test {

class DesignTest : public ::testing::Test {
protected:
    void SetUp() override {
        reset_model();
        platform::platform().reset();
        auto& m = model();
        m.span_count = 2;
        m.node_count = 3;
        m.beam_type = "lam_bjelke";
        m.section_shape = "Firk";
        m.standard_section = kTrue;
        m.glulam_section_index = 9;  // 90 x 450
        m.glulam_class_index = 4;    // GL24h
        m.load_duration_class = 3;
        m.service_class = 1;
        m.ksys = 1.1f;
        m.annex_code = "Nor";
        m.ui_language = "Eng";
    }
    void TearDown() override {
        model().main_form = nullptr;
        platform::platform().reset();
    }

    // The design steps of Run_design_calculation for a national choice other than "Use".
    static void run_design_steps() {
        auto& m = model();
        Set_kcr();
        Set_kmod();
        Set_gamma_m();
        m.gamma_m = m.gamma_m_annex;
        if (m.standard_section == kTrue) Set_section_from_list();
        Set_material_properties();
        Set_kh();
        Compute_design_strengths();
    }
};

}  // namespace tovran::test
