// The windows whose subsystems are not built yet stand in plainly: they open, say so and change
// nothing.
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

}  // namespace
