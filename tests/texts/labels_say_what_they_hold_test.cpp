// Labels that name what their row or frame holds: the buckling window's factor row holds lef/l,
// the Setup frame names EN 1990, the code of the load factors it sets, in both languages.
#include <gtest/gtest.h>

#include <string>

#include "runner/scenario.h"

namespace {

TEST(Labels, BucklingRowAndSetupFrameInBothLanguages) {
    const auto r = tovran::scenario::Run_text(
        "click Check_vipping\n"
        "click Cmd_input_vipping\n"
        "print frm_Tovran_vipp_input.Lbl_eff_vipp_fak.Caption\n"
        "click frm_Tovran_vipp_input.Cmd_ok\n"
        "click mnusetup\n"
        "print frm_Tovran_default.Fra_set_annex.Caption\n"
        "choose frm_Tovran_default.Comb_country 1\n"
        "click frm_Tovran_default.Cmd_ok\n"
        "click Cmd_nor\n"
        "click mnusetup\n"
        "print frm_Tovran_default.Fra_set_annex.Caption\n"
        "click frm_Tovran_default.Cmd_ok\n"
        "click Cmd_input_vipping\n"
        "print frm_Tovran_vipp_input.Lbl_eff_vipp_fak.Caption\n");
    ASSERT_EQ(r.status, 0) << r.error;
    EXPECT_EQ(r.output,
              "frm_Tovran_vipp_input.Lbl_eff_vipp_fak.Caption = \"lef/l\"\n"
              "frm_Tovran_default.Fra_set_annex.Caption = \"EN 1990 National Annex Settings\"\n"
              "frm_Tovran_default.Fra_set_annex.Caption = \"EN 1990 Nasjonalt tillegg\"\n"
              "frm_Tovran_vipp_input.Lbl_eff_vipp_fak.Caption = \"lef/l\"\n");
}

}  // namespace
