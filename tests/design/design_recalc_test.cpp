// The design inside a whole recalculation of the started program: the user's factors under
// "Use", worked by hand, and input the design tables hold no values for.
#include <gtest/gtest.h>

#include "app/recalc.h"
#include "windows/main/main_window.h"
#include "model/model.h"
#include "app/startup.h"
#include "platform/headless.h"
#include "support/started_program.h"

namespace {

using namespace tovran;

class DesignRecalc : public testing_support::StartedProgram {};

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
