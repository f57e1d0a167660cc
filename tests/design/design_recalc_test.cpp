// The design steps inside a whole recalculation of the started program: the values they store
// are those of the design computed from the model's input alone, the user's factors under "Use",
// and a beam type without design values.
#include <gtest/gtest.h>

#include "app/design_steps.h"
#include "app/recalc.h"
#include "windows/main/main_window.h"
#include "model/model.h"
#include "app/startup.h"
#include "platform/headless.h"
#include "support/started_program.h"

namespace {

using namespace tovran;

class DesignRecalc : public testing_support::StartedProgram {};

// Every design value the recalculation stored, compared with the design of its input.
void expect_same(const DesignValues& stored, const DesignValues& computed) {
    EXPECT_EQ(stored.kcr, computed.kcr);
    EXPECT_EQ(stored.kmod, computed.kmod);
    EXPECT_EQ(stored.kh, computed.kh);
    EXPECT_EQ(stored.gamma_m_annex, computed.gamma_m_annex);
    EXPECT_EQ(stored.gamma_m, computed.gamma_m);
    EXPECT_EQ(stored.b, computed.b);
    EXPECT_EQ(stored.h, computed.h);
    EXPECT_EQ(stored.strength_class_name, computed.strength_class_name);
    for (auto f : {&MaterialRow::fm_k, &MaterialRow::ft0_k, &MaterialRow::ft90_k, &MaterialRow::fc0_k,
                   &MaterialRow::fc90_k, &MaterialRow::fv_k, &MaterialRow::fv_k_2, &MaterialRow::e0_05,
                   &MaterialRow::e0_mean, &MaterialRow::e90_mean, &MaterialRow::g_mean, &MaterialRow::rho_k})
        EXPECT_EQ(stored.material.*f, computed.material.*f);
    EXPECT_EQ(stored.strengths.fm_y_d, computed.strengths.fm_y_d);
    EXPECT_EQ(stored.strengths.fv_d, computed.strengths.fv_d);
    EXPECT_EQ(stored.strengths.fc90_d, computed.strengths.fc90_d);
    EXPECT_EQ(stored.section.iyy, computed.section.iyy);
    EXPECT_EQ(stored.section.wyy, computed.section.wyy);
    EXPECT_EQ(stored.section.area, computed.section.area);
    EXPECT_EQ(stored.section.shear_area, computed.section.shear_area);
    EXPECT_EQ(stored.self_weight, computed.self_weight);
    ASSERT_EQ(stored.buckling.size(), computed.buckling.size());
    for (std::size_t s = 0; s < stored.buckling.size(); ++s) {
        EXPECT_EQ(stored.buckling[s].lef, computed.buckling[s].lef) << s;
        EXPECT_EQ(stored.buckling[s].factors.sigma_crit, computed.buckling[s].factors.sigma_crit) << s;
        EXPECT_EQ(stored.buckling[s].factors.lambda_rel, computed.buckling[s].factors.lambda_rel) << s;
        EXPECT_EQ(stored.buckling[s].factors.kcrit, computed.buckling[s].factors.kcrit) << s;
    }
}

TEST_F(DesignRecalc, StoresTheDesignOfItsInput) {
    struct Case {
        const char* annex;
        const char* beam_type;
        std::int16_t grade, section_index;
        flag ltb_check_off;
    };
    const Case cases[] = {
        {"Euc", "lam_bjelke", 0, 9, kTrue},   // the new project: GL24c 90 x 450
        {"Nor", "tre_bjelke", 2, 9, kFalse},  // C24 48 x 198 with the buckling check
        {"Swe", "kerto     ", 0, 33, kFalse},  // LVL 57 x 200
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.annex) + " " + c.beam_type);
        Model& m = model();
        m.annex_code = Annex_from_text(c.annex);
        m.beam_type = Beam_type_from_text(c.beam_type);
        m.sawn_class_index = m.glulam_class_index = c.grade;
        m.sawn_section_index = m.glulam_section_index = m.kerto_section_index = c.section_index;
        m.ltb_check_off = c.ltb_check_off;
        Run_design_calculation();
        ASSERT_TRUE(Results_are_current());
        const DesignValues stored = Design_values_in_model();
        DesignValues kept;  // LVL has no grade name: the last sawn or glulam name stays
        kept.strength_class_name = stored.strength_class_name;
        expect_same(stored, Design_values(Design_input_from_model(), kept));
    }
}

TEST_F(DesignRecalc, UserFactorsReplaceTheNationalOnes) {
    // New project: glulam GL24c 90 x 450, kmod 0.8 (medium term, service class 1), ksys 1.1,
    // kh = (600/450)^0.1 = 1.029186. Under "Use" gamma_M 1.4 and kcr 0.8 are the user's:
    // fm,y,d = 0.8 24 1.1 1.029186 / 1.4 = 15.5262, fv,d = 0.8 2.2 1.1 / 1.4 = 1.382857,
    // fc,90,d = 0.8 2.4 1.1 / 1.4 = 1.508571, shear area 0.8 90 450 = 32 400 mm2.
    Model& m = model();
    ASSERT_EQ(m.annex_code, Annex::Recommended);
    const float gamma_before = m.gamma_m_annex;
    m.annex_code = Annex::User;
    m.gamma_m_user = 1.4f;
    m.kcr_user = 0.8f;
    Run_design_calculation();
    ASSERT_TRUE(Results_are_current());
    EXPECT_FLOAT_EQ(m.gamma_m, 1.4f);
    EXPECT_FLOAT_EQ(m.gamma_m_annex, gamma_before);  // the national value is kept aside
    EXPECT_FLOAT_EQ(m.kcr, 0.8f);
    EXPECT_NEAR(m.fm_y_d, 15.5262, 1e-3);
    EXPECT_NEAR(m.fv_d, 1.382857, 1e-5);
    EXPECT_NEAR(m.fc90_d, 1.508571, 1e-5);
    EXPECT_FLOAT_EQ(m.section_shear_area, 32400.0f);
    EXPECT_EQ(MW("Lbl_gamma2").caption(), "1.40 ");
    EXPECT_EQ(MW("Lbl_kcr2").caption(), "0.80 ");
    EXPECT_EQ(MW("Lbl_fmd2").caption(), "15.5");

    // Back under the recommended values: gamma_M 1.25 and kcr 1.0 again.
    m.annex_code = Annex::Recommended;
    Run_design_calculation();
    EXPECT_FLOAT_EQ(m.gamma_m, 1.25f);
    EXPECT_FLOAT_EQ(m.kcr, 1.0f);
    EXPECT_FLOAT_EQ(m.section_shear_area, 40500.0f);
}

TEST_F(DesignRecalc, UnknownGradeOrLoadDurationClassStopsTheRunWithItsMessage) {
    // Designing on would take the material or kmod of the previous run as this beam's.
    struct Case {
        void (*change)(Model&);
        const char* title;
    };
    const Case cases[] = {{[](Model& m) { m.glulam_class_index = 8; }, "Strength class"},
                          {[](Model& m) { m.load_duration_class = 6; }, "Load-duration class"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        Reset_program();
        Start_program();
        ASSERT_TRUE(Results_are_current());
        auto& p = platform::platform();
        const std::size_t shown = p.shown_messages().size();
        c.change(model());
        Run_design_calculation();
        EXPECT_FALSE(Results_are_current());
        ASSERT_EQ(p.shown_messages().size(), shown + 1);
        EXPECT_EQ(p.shown_messages().back().title, c.title);
        EXPECT_EQ(MW("lbl_mom", 0).caption(), "");
        EXPECT_EQ(model().loading_in_progress, kFalse);
    }
}

TEST_F(DesignRecalc, IJoistShowsNoSectionValues) {
    Model& m = model();
    m.beam_type = BeamType::IJoist;
    Run_design_calculation();
    EXPECT_FALSE(Results_are_current());
    auto& p = platform::platform();
    auto& prop = p.form("frm_Tovran_Prop");
    prop.show(true);
    for (int i = 0; i <= 4; ++i) {
        EXPECT_EQ(prop.ctl("Lbl_iyy_val", i).caption(), "") << i;
        EXPECT_EQ(prop.ctl("Lbl_azz_val", i).caption(), "") << i;
    }
    for (int r = 0; r <= 4; ++r) EXPECT_EQ(MW("lbl_mom", r).caption(), "") << r;
    p.fire(prop.ctl("cmd_OK").on_click);
}

}  // namespace
