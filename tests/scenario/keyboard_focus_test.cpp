// The keyboard as a user drives it: Enter and Tab move the focus and the keys typed next land
// in the field the focus moved to, however often the field has had the focus before; a refused
// entry is refused once per user action, whatever the window system does meanwhile; Escape
// closes the windows that have a close box. In the tests' Qt mode every script here is played
// through the Qt widgets as well, where these faults lived.
#include <gtest/gtest.h>

#include <string>

#include "runner/scenario.h"

namespace {

struct ScriptCase {
    const char* what;
    const char* script;
    const char* expected;
};

void run_cases(const ScriptCase* begin, const ScriptCase* end) {
    for (const ScriptCase* c = begin; c != end; ++c) {
        SCOPED_TRACE(c->what);
        auto r = tovran::scenario::Run_text(c->script);
        ASSERT_EQ(r.status, 0) << r.error;
        EXPECT_EQ(r.output, c->expected);
    }
}

std::string padded(const std::string& s, std::size_t width) { return s + std::string(width - s.size(), ' '); }

TEST(KeyboardFocus, KeysTypedAfterEnterOrTabLandInTheFieldTheFocusMovedTo) {
    // Every field is visited twice; on the second visit the typed text must replace the
    // field's own text and no other field's.
    const std::string by_enter_expected = "project_name = \"" + padded("Hall", 60) + "\"\n" +
                                          "beam_id = \"" + padded("B2", 60) + "\"\n" +
                                          "span_length(1) = 4.5999999\n"
                                          "span_length(2) = 2.5\n"
                                          "Txtfelt(0).Text = \"4.600\"\n"
                                          "Txtfelt(1).Text = \"2.500\"\n"
                                          "focus = Picfelt\n";
    const ScriptCase cases[] = {
        {"main window, Enter",
         "keys Roof\n"
         "key txtprosjekt Enter\n"
         "keys B1\n"
         "key txtid Enter\n"
         "key Optfelt(1) Enter\n"
         "keys 4.2\n"
         "key Txtfelt(0) Enter\n"
         "keys 3.8\n"
         "key Txtfelt(1) Enter\n"
         "type txtprosjekt Hall\n"
         "key txtprosjekt Enter\n"
         "keys B2\n"
         "key txtid Enter\n"
         "key Optfelt(1) Enter\n"
         "keys 4.6\n"
         "key Txtfelt(0) Enter\n"
         "keys 2.5\n"
         "key Txtfelt(1) Enter\n"
         "print project_name\n"
         "print beam_id\n"
         "print span_length(1)\n"
         "print span_length(2)\n"
         "print Txtfelt(0).Text\n"
         "print Txtfelt(1).Text\n"
         "print focus\n"
         "messages\n",
         by_enter_expected.c_str()},
        {"span fields, Tab",
         "type Txtfelt(0) 4.2\n"
         "key Txtfelt(0) Tab\n"
         "keys 3.5\n"
         "key Txtfelt(1) Tab\n"
         "type Txtfelt(0) 4.4\n"
         "key Txtfelt(0) Tab\n"
         "print focus\n"
         "keys 3.6\n"
         "key Txtfelt(1) Tab\n"
         "print span_length(1)\n"
         "print span_length(2)\n"
         "print focus\n"
         "messages\n",
         "focus = Txtfelt(1)\n"
         "span_length(1) = 4.4000001\n"
         "span_length(2) = 3.5999999\n"
         "focus = Picfelt\n"},
        // The permanent load 3 kN/m on span 1 and 2 kN/m on span 2 (two spans of 5 m, variable
        // load 4 kN/m on both, 6.10a: 1.35 G + 1.05 Q): the support moment of a two-span beam
        // is (q1 + q2) L^2 / 16 = (8.25 + 6.9) 25 / 16 = 23.671875 kNm.
        {"load cell, Tab",
         "click Cmdegenlast\n"
         "type frm_T_egenlast.TxtQE_j(0) 2.5\n"
         "key frm_T_egenlast.TxtQE_j(0) Tab\n"
         "type frm_T_egenlast.TxtfeltE_j(0) 1\n"
         "key frm_T_egenlast.TxtfeltE_j(0) Tab\n"
         "print focus\n"
         "keys 3\n"
         "key frm_T_egenlast.TxtQE_j(0) Tab\n"
         "print focus\n"
         "print frm_T_egenlast.TxtQE_j(0).Text\n"
         "print frm_T_egenlast.TxtfeltE_j(1).Text\n"
         "click frm_T_egenlast.Cmdok_e\n"
         "print env_moment_max(1,2)\n"
         "messages\n",
         "focus = frm_T_egenlast.TxtQE_j(0)\n"
         "focus = frm_T_egenlast.TxtfeltE_j(1)\n"
         "frm_T_egenlast.TxtQE_j(0).Text = \"3.00\"\n"
         "frm_T_egenlast.TxtfeltE_j(1).Text = \"2\"\n"
         "env_moment_max(1,2) = 23.671875\n"},
    };
    run_cases(std::begin(cases), std::end(cases));
}

TEST(KeyboardFocus, ARefusedEntryIsRefusedOncePerUserAction) {
    const ScriptCase cases[] = {
        // Span 0 is no span: the cell keeps the focus. The window losing and getting back the
        // keyboard is no move of the focus and refuses nothing again.
        {"load table, window activated again",
         "click Cmdegenlast\n"
         "keys 0\n"
         "click frm_T_egenlast.TxtQE_j(1)\n"
         "activate frm_T_egenlast\n"
         "activate frm_T_egenlast\n"
         "activate frm_T_egenlast\n"
         "print focus\n"
         "print input_error_pending\n"
         "messages\n"
         "keys 2\n"
         "key frm_T_egenlast.TxtfeltE_j(0) Tab\n"
         "print focus\n"
         "print input_error_pending\n",
         "focus = frm_T_egenlast.TxtfeltE_j(0)\n"
         "input_error_pending = -1\n"
         "message = Loadfactors  | Number is  <= 0 \n"
         "focus = frm_T_egenlast.TxtQE_j(0)\n"
         "input_error_pending = 0\n"},
        // OK of the buckling window: the click takes the focus from the refused lef/l (one
        // warning) and the window stays open on it; OK does not warn a second time.
        {"dialog, one click on OK",
         "click Check_vipping\n"
         "click Cmd_input_vipping\n"
         "type frm_Tovran_vipp_input.Txt_le_fak(0) 2.01\n"
         "click frm_Tovran_vipp_input.Cmd_ok\n"
         "print frm_Tovran_vipp_input.Visible\n"
         "messages\n",
         "frm_Tovran_vipp_input.Visible = -1\n"
         "message =  | lef_faktor < 0.2 or > 2.0 \n"},
    };
    run_cases(std::begin(cases), std::end(cases));
}

TEST(KeyboardFocus, EscapeClosesTheWindowsThatHaveACloseBox) {
    const ScriptCase cases[] = {
        {"about box", "click mnuabout\nkey frm_Tovran_about Escape\nprint frm_Tovran_about.Visible\n",
         "frm_Tovran_about.Visible = 0\n"},
        // The load windows have no close box; the main window stays too.
        {"load window",
         "click Cmdegenlast\nkey frm_T_egenlast.TxtfeltE_j(0) Escape\nprint frm_T_egenlast.Visible\n",
         "frm_T_egenlast.Visible = -1\n"},
        {"main window", "key txtprosjekt Escape\nprint frm_Tovran_Main.Visible\n", "frm_Tovran_Main.Visible = -1\n"},
        // A value typed and not yet stored is stored as the window goes.
        {"classes window",
         "click mnuklasse\n"
         "type Frm_Tovran_fak_klass.Txt_ksy 1.15\n"
         "key Frm_Tovran_fak_klass.Txt_ksy Escape\n"
         "print Frm_Tovran_fak_klass.Visible\n"
         "print ksys\n",
         "Frm_Tovran_fak_klass.Visible = 0\n"
         "ksys = 1.14999998\n"},
    };
    run_cases(std::begin(cases), std::end(cases));
}

TEST(KeyboardFocus, EachLoadWindowOpensWithTheKeyboardInItsFirstSpanCell) {
    // Green and selected: what is typed first replaces the span number of the first uniform load.
    const ScriptCase cases[] = {
        {"G", "click Cmdegenlast\nprint focus\nprint frm_T_egenlast.TxtfeltE_j(0).BackColor\nkeys 2\n"
              "key frm_T_egenlast.TxtfeltE_j(0) Tab\nprint frm_T_egenlast.TxtfeltE_j(0).Text\nprint focus\n",
         "focus = frm_T_egenlast.TxtfeltE_j(0)\nfrm_T_egenlast.TxtfeltE_j(0).BackColor = &H0000FF00\n"
         "frm_T_egenlast.TxtfeltE_j(0).Text = \"2\"\nfocus = frm_T_egenlast.TxtQE_j(0)\n"},
        {"Q1", "click Cmdnyttelast\nprint focus\nprint frm_T_nyttelast.TxtfeltN_j(0).BackColor\n",
         "focus = frm_T_nyttelast.TxtfeltN_j(0)\nfrm_T_nyttelast.TxtfeltN_j(0).BackColor = &H0000FF00\n"},
        {"Q2", "click Cmdnyttelast_2\nprint focus\nkeys 1\nkey frm_T_nyttelast_2.TxtfeltN_2_j(0) Tab\nkeys 3\n"
               "key frm_T_nyttelast_2.TxtQN_2_j(0) Tab\nclick frm_T_nyttelast_2.Cmdok_n\nprint q2_uniform_span(1)\nprint q2_uniform_q(1)\n",
         "focus = frm_T_nyttelast_2.TxtfeltN_2_j(0)\nq2_uniform_span(1) = 1\nq2_uniform_q(1) = 3\n"},
    };
    run_cases(std::begin(cases), std::end(cases));
}

TEST(KeyboardFocus, EnterClosesTheResultWindowsAndEscapePutsTheSupportListAway) {
    const ScriptCase cases[] = {
        // The detailed results start on span 1; Tab leaves the span options for OK, Shift+Tab
        // comes back to the chosen span; Enter on a span closes the window as OK does.
        {"detailed results",
         "click cmd_detres\nprint focus\nkey frm_Tovran_detailedresult.Optspandet(0) Tab\nprint focus\n"
         "key frm_Tovran_detailedresult.cmd_ok Shift+Tab\nprint focus\n"
         "click frm_Tovran_detailedresult.Optspandet(1)\n"
         "key frm_Tovran_detailedresult.Optspandet(1) Enter\nprint frm_Tovran_detailedresult.Visible\n",
         "focus = frm_Tovran_detailedresult.Optspandet(0)\nfocus = frm_Tovran_detailedresult.cmd_ok\n"
         "focus = frm_Tovran_detailedresult.Optspandet(0)\nfrm_Tovran_detailedresult.Visible = 0\n"},
        {"section properties",
         "click Cmd_tverrsnitt\nprint focus\nkey frm_Tovran_Prop.cmd_OK Enter\nprint frm_Tovran_Prop.Visible\n",
         "focus = frm_Tovran_Prop.cmd_OK\nfrm_Tovran_Prop.Visible = 0\n"},
        // The list takes the keyboard when its button shows it; Escape puts it away unpicked.
        {"support list",
         "click Cmd_end\nprint focus\nkey lst_opplegg_end Escape\nprint focus\nprint lst_opplegg_end.Visible\n"
         "print end_support_code\nrecalculations\n",
         "focus = lst_opplegg_end\nfocus = Cmd_end\nlst_opplegg_end.Visible = 0\nend_support_code = \"R\"\n"
         "recalculations = 1\n"},
        {"support list, a pick",
         "click Cmd_end\nchoose lst_opplegg_end 2\nprint focus\nprint lst_opplegg_end.Visible\n"
         "print end_support_code\n",
         "focus = Cmd_end\nlst_opplegg_end.Visible = 0\nend_support_code = \"I\"\n"},
    };
    run_cases(std::begin(cases), std::end(cases));
}

TEST(KeyboardFocus, AClosedWindowGivesTheFocusBackToTheControlThatHadIt) {
    // However a window goes (OK, Escape, its close box, a message box answered), the control
    // that had the focus as it opened has it again: a digit typed next lands in that field
    // (selected whole, as a field is on getting the focus), and Tab goes on from there rather
    // than from the project name. A window opened by a button gives the focus back to the
    // button; the window below a nested one to the button that opened the nested one.
    const ScriptCase cases[] = {
        {"Setup, OK",
         "focus Txtfelt(1)\nclick mnusetup\nclick frm_Tovran_default.Cmd_ok\nprint focus\n"
         "keys 7\nkey Txtfelt(1) Enter\nprint span_length(2)\n",
         "focus = Txtfelt(1)\nspan_length(2) = 7\n"},
        {"Setup and its psi0 window, OK twice",
         "focus Txtfelt(0)\nclick mnusetup\nclick frm_Tovran_default.Cmd_psi0\nclick frm_Tovran_cat_ec.Cmd_ok\n"
         "print focus\nclick frm_Tovran_default.Cmd_ok\nprint focus\nkeys 6\nkey Txtfelt(0) Tab\n"
         "print span_length(1)\nprint focus\n",
         "focus = frm_Tovran_default.Cmd_psi0\nfocus = Txtfelt(0)\nspan_length(1) = 6\nfocus = Txtfelt(1)\n"},
        {"classes window, Escape in a field just typed into",
         "type txtid B7\nclick mnuklasse\ntype Frm_Tovran_fak_klass.Txt_ksy 1.15\n"
         "key Frm_Tovran_fak_klass.Txt_ksy Escape\nprint focus\nkeys 9\nprint txtid.Text\nprint ksys\n",
         "focus = txtid\ntxtid.Text = \"9\"\nksys = 1.14999998\n"},
        {"classes window and its service-class text",
         "click mnuklasse\nclick Frm_Tovran_fak_klass.Cmd_klima\nclick frm_Tovran_klima.Cmd_ok\nprint focus\n",
         "focus = Frm_Tovran_fak_klass.Cmd_klima\n"},
        {"about box, Escape and close box",
         "focus Txtfelt(0)\nclick mnuabout\nkey frm_Tovran_about Escape\nprint focus\nclick mnuabout\n"
         "close frm_Tovran_about\nprint focus\nkeys 6\nkey Txtfelt(0) Tab\nprint span_length(1)\n",
         "focus = Txtfelt(0)\nfocus = Txtfelt(0)\nspan_length(1) = 6\n"},
        {"message box",
         "focus Txtfelt(0)\nfile /nonexistent/x.tre\nclick mnufileitem(1)\nprint focus\nkeys 6\n"
         "key Txtfelt(0) Tab\nprint span_length(1)\n",
         "focus = Txtfelt(0)\nspan_length(1) = 6\n"},
        {"section window, Enter on OK",
         "click Cmd_tverrsnitt\nkey frm_Tovran_Prop.cmd_OK Enter\nprint focus\nkey Cmd_tverrsnitt Shift+Tab\n"
         "print focus\n",
         "focus = Cmd_tverrsnitt\nfocus = Comb_laminert_kv\n"},
        {"supports text", "click Cmd_opplegg\nclick frm_Tovran_opplegg.Cmd_ok\nprint focus\n",
         "focus = Cmd_opplegg\n"},
        {"detailed results", "click cmd_detres\nclick frm_Tovran_detailedresult.cmd_ok\nprint focus\n",
         "focus = cmd_detres\n"},
        {"G loads, OK",
         "click Cmdegenlast\ntype frm_T_egenlast.TxtQE_j(0) 3\nclick frm_T_egenlast.Cmdok_e\nprint focus\n"
         "key Cmdegenlast Tab\nprint focus\n",
         "focus = Cmdegenlast\nfocus = Cmdnyttelast\n"},
        {"G loads from the G diagram", "click Picegenlast\nclick frm_T_egenlast.Cmdok_e\nprint focus\n",
         "focus = Picegenlast\n"},
        {"Q1 loads", "click Cmdnyttelast\nclick frm_T_nyttelast.Cmdok_n\nprint focus\n", "focus = Cmdnyttelast\n"},
        {"Q2 loads", "click Cmdnyttelast_2\nclick frm_T_nyttelast_2.Cmdok_n\nprint focus\n",
         "focus = Cmdnyttelast_2\n"},
        {"result grid, close box", "click Cmd_grid_krefter\nclose frm_T_grid_mom_Shear_disp_comb\nprint focus\n",
         "focus = Cmd_grid_krefter\n"},
        {"combination pictures", "click Cmd_loadcomb2\nclick frm_T_comb1.Cmdok\nprint focus\n",
         "focus = Cmd_loadcomb2\n"},
        // The buckling input puts the focus into its first distance field itself as the lef/l
        // window closes.
        {"buckling input and its lef/l window",
         "click Check_vipping\nclick Cmd_input_vipping\nclick frm_Tovran_vipp_input.Cmd_lef\n"
         "click frm_Tovran_vipp_le.Cmd_ok\nprint focus\nclick frm_Tovran_vipp_input.Cmd_ok\nprint focus\n",
         "focus = frm_Tovran_vipp_input.Txt_l_stag(0)\nfocus = Cmd_input_vipping\n"},
    };
    run_cases(std::begin(cases), std::end(cases));
}

TEST(KeyboardFocus, EnterInTheLastBearingFieldOfAStandardSectionMovesOn) {
    // The section's dimension fields are out of use with a standard section: Enter goes on to
    // the section list, and the bearing length is stored as the field is left.
    const ScriptCase cases[] = {
        {"last bearing length",
         "type Txt_opp_L(2) 120\nkey Txt_opp_L(2) Enter\nprint focus\nprint bearing_length(3)\nmessages\n",
         "focus = Cmb_st_dim\nbearing_length(3) = 120\n"},
    };
    run_cases(std::begin(cases), std::end(cases));
}

TEST(KeyboardFocus, AKeyLineNeedsTheKeyboardFocusInItsControl) {
    auto r = tovran::scenario::Run_text("key Txtfelt(0) Enter\n");
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.error, "line 1: key Txtfelt(0): the keyboard focus is in txtprosjekt, not in Txtfelt(0)");
}

}  // namespace
