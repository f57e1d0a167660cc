// Scripts that once ran on in one mode of the runner and stopped in the other: an answer whose
// box has no such button, a file dialog that leaves the answer waiting for the box after it, the
// keyboard in the help window or in a modal window that gave none of its controls the focus, and
// a click on a menu separator. Each script's status, line that could not run and answers are
// those below, headless and (in the Qt build, TOVRAN_SCENARIO_QT) through the widgets alike: the
// runner gives status 3 where the two modes answer otherwise.
#include <gtest/gtest.h>

#include <string>

#include "runner/scenario.h"

namespace {

using tovran::scenario::Run_text;

struct Case {
    const char* name;
    const char* script;
    int status;
    const char* error;   // the line that could not run (status 2)
    const char* output;  // the answers printed before
};

const Case kCases[] = {
    // A file dialog is answered only by `file`: without one it is cancelled, and the answer
    // waits for the box after it, which has no Cancel.
    {"OpenCancelledTheAnswerWaitsForTheNextBox", "answer Cancel\nclick mnufileitem(1)\nmessages\n", 2,
     "line 2: the message box \"Open file | Cancel were pressed   \" has no button Cancel", ""},
    {"SaveAsCancelledTheAnswerWaitsForTheNextBox", "answer Cancel\nclick mnufileitem(3)\nmessages\n", 2,
     "line 2: the message box \"Save As file | Cancel were pressed\" has no button Cancel", ""},
    // The answer the box has: taken by that box, after the file dialog.
    {"OpenCancelledTheNextBoxTakesItsOwnButton", "answer OK\nclick mnufileitem(1)\nmessages\nprint current_file_path\n",
     0, "", "message = Open file | Cancel were pressed   \ncurrent_file_path = \"New File\"\n"},
    {"AnOkBoxHasNoNo", "answer No\ntype Txtfelt(0) nan\nkey Txtfelt(0) Enter\nprint span_input_invalid\n", 2,
     "line 3: the message box \"Lenght of span | Length of span is missing\" has no button No", ""},
    {"AYesNoCancelBoxHasNoOk",
     "type Txtfelt(0) 6\nkey Txtfelt(0) Enter\nanswer OK\nfile\nclick mnufileitem(1)\nprint span_length(1)\n", 2,
     "line 5: the message box \" | Save changes to New File?\" has no button OK", ""},
    {"ThePrintDialogHasNoYes", "answer Yes\nclick mnumax1\nprint printout_kind\n", 2,
     "line 2: the print dialog has no button Yes", ""},
    {"ThePrintDialogHasNoNo", "answer No\nclick mnumax2\nprint printout_kind\n", 2,
     "line 2: the print dialog has no button No", ""},
    // The help window takes the keyboard as it opens; the main window gets it back when the
    // user turns to it again.
    {"HelpContentsTakeTheKeyboard", "click mnuhelpcontents\nprint focus\nkeys 5\nprint txtprosjekt.Text\n", 2,
     "line 3: keys: the keyboard focus is in (help viewer), not in a text box", "focus = (help viewer)\n"},
    {"AKeyInTheMainWindowWhileHelpHasTheKeyboard", "click mnuhelpcontents\nkey txtprosjekt Enter\n", 2,
     "line 2: key txtprosjekt: the keyboard focus is in (help viewer), not in txtprosjekt", ""},
    {"AKeyToTheMainWindowWhileHelpHasTheKeyboard", "click mnuhelpcontents\nkey frm_Tovran_Main Tab\n", 2,
     "line 2: key frm_Tovran_Main: the keyboard focus is in txtprosjekt", ""},
    {"TheMainWindowActivatedGetsTheKeyboardBack",
     "click mnuhelpcontents\nactivate frm_Tovran_Main\nprint focus\nkeys 5\nprint txtprosjekt.Text\n", 0, "",
     "focus = txtprosjekt\ntxtprosjekt.Text = \"5\"\n"},
    {"AClickIntoTheMainWindowGetsTheKeyboardBack",
     "click mnuhelpcontents\ntype txtid B7\nprint focus\nkeys 1\nprint txtid.Text\n", 0, "",
     "focus = txtid\ntxtid.Text = \"B71\"\n"},
    // The Setup window opens with the keyboard and gives it to none of its controls: keys stay in
    // it, the main window's field behind it is left alone; Tab goes to its first control, and
    // closing it gives the keyboard back to the field.
    {"KeysStayInTheModalSetupWindow", "click mnusetup\nprint focus\nkeys ZZZ\nprint project_name\n", 2,
     "line 3: keys: the keyboard focus is in (none), not in a text box", "focus = (none)\n"},
    {"TabGoesToTheSetupWindowsFirstControl",
     "click mnusetup\nkey frm_Tovran_default Tab\nprint focus\nclose frm_Tovran_default\nprint focus\nkeys Hall\n"
     "print txtprosjekt.Text\n",
     0, "",
     "focus = frm_Tovran_default.Comb_country\nfocus = txtprosjekt\ntxtprosjekt.Text = \"Hall\"\n"},
    // A load window opened by the user gives the keyboard to the first cell of its tables.
    {"ALoadWindowHasTheKeyboardInItsFirstCell",
     "click Cmdegenlast\nprint focus\nkeys 1\nprint frm_T_egenlast.TxtfeltE_j(0).Text\n", 0, "",
     "focus = frm_T_egenlast.TxtfeltE_j(0)\nfrm_T_egenlast.TxtfeltE_j(0).Text = \"1\"\n"},
    // A separator between menu items is no command.
    {"ASeparatorDoesNothing",
     "click mnurecentfile(4)\nclick mnurecentfile(0)\nclick line\nprint mnurecentfile(4).Caption\nprint focus\n"
     "print current_file_path\nmessages\n",
     0, "", "mnurecentfile(4).Caption = \"-\"\nfocus = txtprosjekt\ncurrent_file_path = \"New File\"\n"},
};

TEST(OneAnswerInBothModes, EachScriptGivesTheseAnswers) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        const auto r = Run_text(c.script);
        EXPECT_EQ(r.status, c.status) << r.error;
        if (c.status == 2) {
            EXPECT_EQ(r.error, c.error);
        }
        EXPECT_EQ(r.output, c.output);
    }
}

}  // namespace
