// The three steps of a recalculation on the started program: computing writes nothing into the
// model, showing stores what was computed, and a run that stops shows the stages before its stop
// and the one message of the first refusal it meets.
#include <gtest/gtest.h>

#include "app/recalc_run.h"
#include "model/program.h"
#include "support/started_program.h"
#include "windows/loads/loads.h"
#include "windows/main/main_window.h"

namespace tovran {
namespace {

class RecalcSteps : public testing_support::StartedProgram {};

TEST_F(RecalcSteps, ComputingWritesNothingAndShowingStoresWhatWasComputed) {
    // The new project, glulam GL24c 90 x 450 in service class 1, medium term (kmod 0.8), ksys 1.1,
    // kh = (600/450)^0.1 = 1.029186, under "Use" with gamma_M 1.4 and kcr 0.8:
    // fm,y,d = 0.8 24 1.1 1.029186 / 1.4 = 15.5262 N/mm2; shear area 0.8 90 450 = 32 400 mm2.
    Model& m = model();
    ASSERT_TRUE(Results_are_current());
    m.annex_code = Annex::User;
    m.gamma_m_user = 1.4f;
    m.kcr_user = 0.8f;
    const float kcr_before = m.kcr, fm_before = m.fm_y_d, area_before = m.section_shear_area;

    const RunInput in = Gather_run_input();
    RunResults out;
    Compute_run(in, out);
    ASSERT_EQ(out.stop, RunStop::Completed);
    EXPECT_FLOAT_EQ(out.design.kcr, 0.8f);
    EXPECT_NEAR(out.design.strengths.fm_y_d, 15.5262, 1e-3);
    EXPECT_FLOAT_EQ(out.design.section.shear_area, 32400.0f);
    EXPECT_EQ(m.kcr, kcr_before);
    EXPECT_EQ(m.fm_y_d, fm_before);
    EXPECT_EQ(m.section_shear_area, area_before);

    // The same snapshot computes the same results again, into storage a run has used.
    RunResults again = out;
    Compute_run(in, again);
    EXPECT_EQ(again.stop, RunStop::Completed);
    EXPECT_EQ(again.span_checks.size(), out.span_checks.size());
    for (std::size_t s = 0; s < out.span_checks.size(); ++s)
        EXPECT_EQ(again.span_checks[s].bending_neg.uf, out.span_checks[s].bending_neg.uf) << s;

    Show_run(in, out);
    EXPECT_FLOAT_EQ(m.kcr, 0.8f);
    EXPECT_NEAR(m.fm_y_d, 15.5262, 1e-3);
    EXPECT_FLOAT_EQ(m.section_shear_area, 32400.0f);
    EXPECT_EQ(MW("Lbl_kcr2").caption(), "0.80 ");
    EXPECT_EQ(m.uf_bending_neg[1], out.span_checks[0].bending_neg.uf);
}

TEST_F(RecalcSteps, AStoppedRunShowsTheStagesBeforeItsFirstRefusalAndItsMessageOnce) {
    // Norway gives glulam kcr 0.67 and short-term actions kmod 0.9. A load on span 9 of a
    // two-span beam is refused before the typed width "1e39" (no float) is read: the crack factor of the
    // run is shown, kmod not yet, and only the load's message appears.
    Model& m = model();
    m.annex_code = Annex::Norway;
    m.load_duration_class = 4;
    m.standard_section = kFalse;
    MW("Txt_b1").set_text("1e39");
    platform::Control& span = Load_cell(kCaseQ1, kTableUniform, 0, 3);
    platform::Control& value = Load_cell(kCaseQ1, kTableUniform, 1, 3);
    span.set_text("9");
    value.set_text("1.00");

    std::size_t shown = Message_count();
    Run_design_calculation();
    auto messages = Messages_since(shown);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "Span number > number of spans");
    EXPECT_FALSE(Results_are_current());
    EXPECT_EQ(MW("Lbl_kcr2").caption(), "0.67 ");
    EXPECT_EQ(MW("Lbl_kmod2").caption(), "0.80 ");
    EXPECT_EQ(MW("lbl_mom", 0).caption(), "");

    // With the load row gone the width is judged next.
    span.set_text("");
    value.set_text("");
    shown = Message_count();
    Run_design_calculation();
    messages = Messages_since(shown);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "The width b \"1e39\" is not a number.");
    EXPECT_EQ(MW("Lbl_kmod2").caption(), "0.90 ");
    EXPECT_FALSE(Results_are_current());
}

}  // namespace
}  // namespace tovran
