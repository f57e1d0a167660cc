// A value a window refuses never reaches the model, whichever way the window is closed (OK,
// the close box, Escape), and so never a project file; the results on show stay those of the
// values the model holds. Played through the scenario runner, and in the Qt build through the
// widgets too.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "runner/scenario.h"

namespace {

namespace fs = std::filesystem;

std::string Play(const std::string& script) {
    const auto r = tovran::scenario::Run_text(script);
    EXPECT_EQ(r.status, 0) << r.error;
    return r.output;
}

// The buckling window open on two spans of 5.000 m with the check on; the first spacing has
// the focus, its text selected.
const std::string kOpenBuckling =
    "click Check_vipping\n"
    "click Cmd_input_vipping\n";

const std::string kBraceRefused = "message =  |  l_stag =< 0.30 m or > span\n";

struct CloseRoute {
    const char* name;
    const char* line;
};

class ClosingBucklingWindow : public ::testing::TestWithParam<CloseRoute> {};

// Refused with Enter, then closed without OK: the model keeps the spacing it had (the span
// length), the results need no second look, and the next opening shows that value.
TEST_P(ClosingBucklingWindow, ARefusedSpacingGoesWithTheWindow) {
    const std::string out = Play(kOpenBuckling +
                                "print uf_ltb(1)\n"
                                "keys 0.30\n"
                                "key frm_Tovran_vipp_input.Txt_l_stag(0) Enter\n"
                                "print ltb_brace_spacing(1)\n" +
                                std::string(GetParam().line) +
                                "\n"
                                "print frm_Tovran_vipp_input.Visible\n"
                                "print ltb_brace_spacing(1)\n"
                                "print uf_ltb(1)\n"
                                // The results windows open: the results belong to the input.
                                "click cmd_detres\n"
                                "print frm_Tovran_detailedresult.Visible\n"
                                "click frm_Tovran_detailedresult.cmd_ok\n"
                                "click Cmd_input_vipping\n"
                                "print frm_Tovran_vipp_input.Txt_l_stag(0).Text\n"
                                "messages\n");
    const std::size_t first = out.find('\n');
    const std::string uf_before = out.substr(0, first + 1);
    EXPECT_EQ(out.substr(first + 1),
              "ltb_brace_spacing(1) = 5\n"
              "frm_Tovran_vipp_input.Visible = 0\n"
              "ltb_brace_spacing(1) = 5\n" +
                  uf_before +
                  "frm_Tovran_detailedresult.Visible = -1\n"
                  "frm_Tovran_vipp_input.Txt_l_stag(0).Text = \"5.00\"\n" +
                  kBraceRefused);
}

INSTANTIATE_TEST_SUITE_P(Routes, ClosingBucklingWindow,
                         ::testing::Values(CloseRoute{"CloseBox", "close frm_Tovran_vipp_input"},
                                           CloseRoute{"Escape", "key frm_Tovran_vipp_input.Txt_l_stag(0) Escape"}),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

TEST(BucklingWindowOk, StaysOpenOnARefusedFieldUntilItIsCorrected) {
    // OK reads the field, refuses it once and stays on it, its text selected; a corrected
    // value then closes.
    // Span 1: lef = 0.9 x 2.5 + 2 x 0.45 = 3.15 m.
    const std::string out = Play(kOpenBuckling +
                                "type frm_Tovran_vipp_input.Txt_le_fak(0) 2.5\n"
                                "click frm_Tovran_vipp_input.Cmd_ok\n"
                                "print frm_Tovran_vipp_input.Visible\n"
                                "print focus\n"
                                "print frm_Tovran_vipp_input.Txt_le_fak(0).BackColor\n"
                                "print ltb_lef_factor(1)\n"
                                "keys 0.9\n"
                                "key frm_Tovran_vipp_input.Txt_le_fak(0) Enter\n"
                                "type frm_Tovran_vipp_input.Txt_l_stag(0) 2.5\n"
                                "click frm_Tovran_vipp_input.Cmd_ok\n"
                                "print frm_Tovran_vipp_input.Visible\n"
                                "print ltb_brace_spacing(1)\n"
                                "print ltb_lef(1)\n"
                                "messages\n");
    EXPECT_EQ(out,
              "frm_Tovran_vipp_input.Visible = -1\n"
              "focus = frm_Tovran_vipp_input.Txt_le_fak(0)\n"
              "frm_Tovran_vipp_input.Txt_le_fak(0).BackColor = &H0000FF00\n"
              "ltb_lef_factor(1) = 0.899999976\n"
              "frm_Tovran_vipp_input.Visible = 0\n"
              "ltb_brace_spacing(1) = 2.5\n"
              "ltb_lef(1) = 3.1500001\n"
              "message =  | lef_faktor < 0.2 or > 2.0 \n");
}

TEST(BucklingWindowClose, ATextRefusedByTheClosingKeepsTheWindowOpenOnce) {
    // Typed and not yet read: the close box reads it, refuses it with its message and stays;
    // a second close lets it go.
    const std::string out = Play(kOpenBuckling +
                                "type frm_Tovran_vipp_input.Txt_l_stag(1) 7\n"
                                "close frm_Tovran_vipp_input\n"
                                "print frm_Tovran_vipp_input.Visible\n"
                                "print focus\n"
                                "close frm_Tovran_vipp_input\n"
                                "print frm_Tovran_vipp_input.Visible\n"
                                "print ltb_brace_spacing(2)\n"
                                "messages\n");
    EXPECT_EQ(out,
              "frm_Tovran_vipp_input.Visible = -1\n"
              "focus = frm_Tovran_vipp_input.Txt_l_stag(1)\n"
              "frm_Tovran_vipp_input.Visible = 0\n"
              "ltb_brace_spacing(2) = 5\n" +
                  kBraceRefused);
}

TEST(ClassesWindow, ARefusedKsysNeverReachesTheModel) {
    const std::string out = Play(
        "click mnuklasse\n"
        "type Frm_Tovran_fak_klass.Txt_ksy 1.5\n"
        "click Frm_Tovran_fak_klass.cmd_OK\n"
        "print Frm_Tovran_fak_klass.Visible\n"
        "print focus\n"
        "print ksys\n"
        "close Frm_Tovran_fak_klass\n"
        "print Frm_Tovran_fak_klass.Visible\n"
        "print ksys\n"
        "click mnuklasse\n"
        "print Frm_Tovran_fak_klass.Txt_ksy.Text\n"
        "type Frm_Tovran_fak_klass.Txt_ksy 1.2\n"
        "click Frm_Tovran_fak_klass.cmd_OK\n"
        "print ksys\n"
        "messages\n");
    EXPECT_EQ(out,
              "Frm_Tovran_fak_klass.Visible = -1\n"
              "focus = Frm_Tovran_fak_klass.Txt_ksy\n"
              "ksys = 1.10000002\n"
              "Frm_Tovran_fak_klass.Visible = 0\n"
              "ksys = 1.10000002\n"
              "Frm_Tovran_fak_klass.Txt_ksy.Text = \"1.10 \"\n"
              "ksys = 1.20000005\n"
              "message =  |  ksys < 1 Or >1.2\n");
}

class ClosingSetupWindow : public ::testing::TestWithParam<CloseRoute> {};

// The Setup window keeps a refused kcr of its own out of the model the same way.
TEST_P(ClosingSetupWindow, ARefusedFactorGoesWithTheWindow) {
    const std::string out = Play(std::string("click mnusetup\n"
                                             "choose frm_Tovran_default.Comb_country 3\n"
                                             "type frm_Tovran_default.Txt_kcr_user 0\n"
                                             "key frm_Tovran_default.Txt_kcr_user Enter\n") +
                                 GetParam().line +
                                 "\n"
                                 "print frm_Tovran_default.Visible\n"
                                 "print kcr_user\n"
                                 "print kcr\n"
                                 "click Cmd_grid_krefter\n"
                                 "print frm_T_grid_mom_Shear_disp_comb.Visible\n"
                                 "messages\n");
    EXPECT_EQ(out,
              "frm_Tovran_default.Visible = 0\n"
              "kcr_user = 0.670000017\n"
              "kcr = 0.670000017\n"
              "frm_T_grid_mom_Shear_disp_comb.Visible = -1\n"
              "message = Loadfactors  | Number is  <= 0 \n");
}

INSTANTIATE_TEST_SUITE_P(Routes, ClosingSetupWindow,
                         ::testing::Values(CloseRoute{"CloseBox", "close frm_Tovran_default"},
                                           CloseRoute{"Escape", "key frm_Tovran_default.Txt_kcr_user Escape"}),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

TEST(DetailedResultsWindow, AnUnreadableDimensionLeavesTheResultsUsableAfterClosing) {
    // Under a decimal comma "abc" is no number: the box refuses it and the model keeps the width;
    // once the window is closed the result windows open again on the model's results.
    const std::string out = Play(
        "locale comma\n"
        "click Opt_valg\n"
        "click cmd_detres\n"
        "type frm_Tovran_detailedresult.Txt_b1 abc\n"
        "key frm_Tovran_detailedresult.Txt_b1 Enter\n"
        "close frm_Tovran_detailedresult\n"
        "print section_b\n"
        "click Cmd_grid_krefter\n"
        "print frm_T_grid_mom_Shear_disp_comb.Visible\n"
        "messages\n");
    EXPECT_EQ(out,
              "section_b = 90\n"
              "frm_T_grid_mom_Shear_disp_comb.Visible = -1\n"
              "message =  | Input string mismatch \n");
}

// A project saved after a refusal holds the value last accepted: opened again it shows it.
class SavedAfterRefusal : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("tovran-refused-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
};

TEST_F(SavedAfterRefusal, TheFileHoldsTheAcceptedSpacing) {
    const std::string a = (dir / "a.tvrn").string(), b = (dir / "b.tvrn").string();
    const auto r = tovran::scenario::Run_text(kOpenBuckling +
                                                  "keys 3.5\n"
                                                  "key frm_Tovran_vipp_input.Txt_l_stag(0) Enter\n"
                                                  "keys 0.30\n"
                                                  "key frm_Tovran_vipp_input.Txt_l_stag(1) Enter\n"
                                                  "close frm_Tovran_vipp_input\n"
                                                  "file " + a + "\n"
                                                  "click mnufileitem(3)\n"
                                                  "file " + b + "\n"
                                                  "click mnufileitem(3)\n"
                                                  "file " + a + "\n"
                                                  "click mnufileitem(1)\n"
                                                  "print current_file_path\n"
                                                  "print ltb_brace_spacing(1)\n"
                                                  "print ltb_brace_spacing(2)\n",
                                              ".", [this] {
                                                  fs::remove_all(dir);
                                                  fs::create_directories(dir);
                                              });
    ASSERT_EQ(r.status, 0) << r.error;
    EXPECT_EQ(r.output, "current_file_path = \"" + a +
                            "\"\n"
                            "ltb_brace_spacing(1) = 3.5\n"
                            "ltb_brace_spacing(2) = 5\n");
}

}  // namespace
