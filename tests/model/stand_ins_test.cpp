// The windows and commands whose subsystems are not built yet stand in plainly: they open,
// say so, change nothing, and never pretend that a project was saved.
#include <gtest/gtest.h>

#include "runner/scenario.h"

namespace {

TEST(StandIns, ResultWindowsOpenAndChangeNothing) {
    auto r = tovran::scenario::Run_text(
        "click Cmd_grid_krefter\n"
        "print frm_T_grid_mom_Shear_disp_comb.Visible\n"
        "print frm_T_grid_mom_Shear_disp_comb.Lbl_info.Caption\n"
        "click frm_T_grid_mom_Shear_disp_comb.Cmdok\n"
        "print frm_T_grid_mom_Shear_disp_comb.Visible\n"
        "recalculations\n");
    ASSERT_EQ(r.status, 0) << r.error;
    EXPECT_NE(r.output.find("Lbl_info.Caption = \"This window is not available in this version.\""), std::string::npos)
        << r.output;
    EXPECT_NE(r.output.find("recalculations = 1"), std::string::npos) << r.output;
}

TEST(StandIns, SavingSaysPlainlyThatNothingWasSaved) {
    auto r = tovran::scenario::Run_text(
        "click mnufileitem(2)\n"
        "print current_file_path\n"
        "messages\n");
    ASSERT_EQ(r.status, 0) << r.error;
    EXPECT_NE(r.output.find("current_file_path = \"New File\""), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("The project has not been saved."), std::string::npos) << r.output;
}

}  // namespace
