// Scripts that once ran on in one mode of the runner and stopped in the other: an answer whose
// box has no such button, a file dialog that leaves the answer waiting for the box after it, the
// keyboard in the help window or in a modal window that gave none of its controls the focus, a
// click on a menu separator, a name typed into a file dialog, and a message of two lines. Each
// script's status, line that could not run and answers are those below, headless and (in the Qt
// build, TOVRAN_SCENARIO_QT) through the widgets alike: the runner gives status 3 where the two
// modes answer otherwise.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "files/project_fixture.h"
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

// A name typed into the file dialog is taken as the real dialog takes it: a folder is entered
// and nothing is chosen; Open takes an existing file by the name typed and gives a missing name
// without extension ".tvrn"; Save As gives every name without extension ".tvrn" and keeps any
// other extension typed. The folder D/ holds the folder "beams" and four copies of one project
// file: "alone" (no extension), "twin" beside "twin.tvrn", "beam.tvrn" and "copy.bak". "D/" in
// a script and in its answers stands for that folder.
struct TypedName {
    const char* name;
    const char* script;
    const char* output;
};

const TypedName kTypedNames[] = {
    {"OpenOfAFolderEntersItAndChoosesNothing", "file D/beams\nclick mnufileitem(1)\nmessages\nprint current_file_path\n",
     "message = Open file | Cancel were pressed   \ncurrent_file_path = \"New File\"\n"},
    {"SaveAsToAFolderEntersItAndChoosesNothing",
     "file D/beams\nclick mnufileitem(3)\nmessages\nprint current_file_path\nsize D/beams.tvrn\n",
     "message = Save As file | Cancel were pressed\ncurrent_file_path = \"New File\"\nsize = none\n"},
    // The dialog is cancelled: a `file` after it answers the next dialog.
    {"AFileAfterAFolderAnswersTheNextDialog",
     "file D/beams\nfile D/new\nclick mnufileitem(1)\nclick mnufileitem(3)\nmessages\nprint current_file_path\n",
     "message = Open file | Cancel were pressed   \ncurrent_file_path = \"D/new.tvrn\"\n"},
    {"OpenTakesAnExistingFileWithoutExtensionAsTyped",
     "file D/alone\nclick mnufileitem(1)\nmessages\nprint current_file_path\nprint span_length(2)\n",
     "current_file_path = \"D/alone\"\nspan_length(2) = 3.25\n"},
    {"OpenTakesTheFileTypedNotItsTwinWithTvrn", "file D/twin\nclick mnufileitem(1)\nmessages\nprint current_file_path\n",
     "current_file_path = \"D/twin\"\n"},
    {"OpenGivesAMissingNameWithoutExtensionTvrn",
     "file D/beam\nclick mnufileitem(1)\nmessages\nprint current_file_path\nprint span_length(2)\n",
     "current_file_path = \"D/beam.tvrn\"\nspan_length(2) = 3.25\n"},
    {"OpenTellsTheMissingNameWithTvrn", "file D/missing\nclick mnufileitem(1)\nmessages\nprint current_file_path\n",
     "message = Open file | Cannot find file : -D/missing.tvrn\ncurrent_file_path = \"New File\"\n"},
    {"OpenTakesAnExistingFileWithAnotherExtensionAsTyped",
     "file D/copy.bak\nclick mnufileitem(1)\nmessages\nprint current_file_path\n", "current_file_path = \"D/copy.bak\"\n"},
    {"OpenTellsAMissingNameWithAnExtensionAsTyped",
     "file D/gone.bak\nclick mnufileitem(1)\nmessages\nprint current_file_path\n",
     "message = Open file | Cannot find file : -D/gone.bak\ncurrent_file_path = \"New File\"\n"},
    {"SaveAsGivesANameWithoutExtensionTvrn",
     "file D/new\nclick mnufileitem(3)\nmessages\nprint current_file_path\nsize D/new.tvrn\nsize D/new\n",
     "current_file_path = \"D/new.tvrn\"\nsize = 2676\nsize = none\n"},
    // The file there without extension is left alone: the project goes into its twin with .tvrn.
    {"SaveAsOverAFileWithoutExtensionWritesItsTwinWithTvrn",
     "file D/alone\nclick mnufileitem(3)\nmessages\nprint current_file_path\nsize D/alone.tvrn\n",
     "current_file_path = \"D/alone.tvrn\"\nsize = 2676\n"},
    {"SaveAsKeepsAnotherExtensionTyped",
     "file D/new.bak\nclick mnufileitem(3)\nmessages\nprint current_file_path\nsize D/new.bak\nsize D/new.bak.tvrn\n",
     "current_file_path = \"D/new.bak\"\nsize = 2676\nsize = none\n"},
    // The question before replacing a file is one message of two lines: one line of `messages`.
    {"SaveAsAsksOnOneLineForTheTvrnOfANameWithoutExtension",
     "file D/beam\nanswer No\nclick mnufileitem(3)\nmessages\nprint current_file_path\n",
     "message = Save As file | D/beam.tvrn already exists.\\nDo you want to replace it?\ncurrent_file_path = \"New File\"\n"},
    {"ASecondSaveAsAsksOnOneLine",
     "file D/twice.tvrn\nclick mnufileitem(3)\nfile D/twice.tvrn\nanswer No\nclick mnufileitem(3)\nmessages\n",
     "message = Save As file | D/twice.tvrn already exists.\\nDo you want to replace it?\n"},
};

std::string with_folder(std::string s, const std::filesystem::path& dir) {
    for (std::size_t at = 0; (at = s.find("D/", at)) != std::string::npos; at += dir.string().size() + 1)
        s.replace(at, 2, dir.string() + "/");
    return s;
}

TEST(OneAnswerInBothModes, ANameTypedIntoTheFileDialogIsTakenAsTheRealDialogTakesIt) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("tovran-typed-names-" + std::to_string(::getpid()));
    const auto project = tovran::testing_support::Project_fixture(true).bytes();
    // Each mode starts with the folder as described above.
    auto plant = [&] {
        fs::remove_all(dir);
        fs::create_directories(dir / "beams");
        for (const char* name : {"alone", "twin", "twin.tvrn", "beam.tvrn", "copy.bak"})
            std::ofstream(dir / name, std::ios::binary)
                .write(reinterpret_cast<const char*>(project.data()), static_cast<std::streamsize>(project.size()));
    };
    for (const TypedName& c : kTypedNames) {
        SCOPED_TRACE(c.name);
        const auto r = Run_text(with_folder(c.script, dir), ".", plant);
        EXPECT_EQ(r.status, 0) << r.error;
        EXPECT_EQ(r.output, with_folder(c.output, dir));
    }
    fs::remove_all(dir);
}

}  // namespace
