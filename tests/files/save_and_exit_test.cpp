// Saving that leaves alone what it must (a write-protected project), the recent-file list after
// saving under a listed name, the folder the first file dialog starts in, and ending the
// program or opening another project over changes not yet saved; played headless and, in the
// Qt build, through the widgets.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/startup.h"
#include "model/model.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "runner/scenario.h"
#include "support/started_program.h"
#include "windows/files/project_file.h"

namespace {

namespace fs = std::filesystem;

class SaveAndExit : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("tovran-save-exit-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override {
        tovran::Reset_program();
        fs::remove_all(dir);
    }
    // The script with every "D/" standing for the test's folder; `prepare` fills the folder
    // before each mode of the runner.
    tovran::scenario::Result Play(const std::string& script, const std::function<void()>& prepare = {}) const {
        return tovran::scenario::Run_text(Folder(script), ".", [this, prepare] {
            fs::remove_all(dir);
            fs::create_directories(dir);
            if (prepare) prepare();
        });
    }
    // The text with every "D/" standing for the test's folder.
    std::string Folder(std::string text) const {
        for (std::size_t at; (at = text.find("D/")) != std::string::npos;) text.replace(at, 2, dir.string() + "/");
        return text;
    }
    std::string p(const std::string& name) const { return (dir / name).string(); }
    std::string Read(const std::string& name) const {
        std::ifstream in(dir / name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    fs::path dir;
};

// A write-protected project is not replaced: the save says why and what to do, the file and
// the project's path stay as they were.
TEST_F(SaveAndExit, AWriteProtectedFileIsNotReplaced) {
    auto r = Play(
        "answer Yes\n"
        "file D/beam.tvrn\n"
        "click mnufileitem(3)\n"
        "print current_file_path\n"
        "size D/beam.tvrn\n"
        "messages\n",
        [this] {
            std::ofstream(dir / "beam.tvrn") << "kept";
            ::chmod(p("beam.tvrn").c_str(), 0444);
        });
    ASSERT_EQ(r.status, 0) << r.error;
    EXPECT_NE(r.output.find("current_file_path = \"New File\"\n"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("size = 4\n"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("The project was not saved: the file is write-protected : -" + p("beam.tvrn")),
              std::string::npos)
        << r.output;
    EXPECT_EQ(Read("beam.tvrn"), "kept");
    struct stat st{};
    ASSERT_EQ(::stat(p("beam.tvrn").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0444u);
}

// Saving under a name the list already holds moves it to the top; it is never listed twice.
TEST_F(SaveAndExit, SaveAsUnderAListedNameMovesItToTheTop) {
    auto r = Play(
        "file D/a.tvrn\nclick mnufileitem(3)\n"
        "file D/b.tvrn\nclick mnufileitem(3)\n"
        "answer Yes\nfile D/a.tvrn\nclick mnufileitem(3)\n"
        "print mnurecentfile(1).Caption\nprint mnurecentfile(2).Caption\nprint mnurecentfile(3).Visible\n"
        "answer Yes\nfile D/a.tvrn\nclick mnufileitem(3)\n"
        "print mnurecentfile(1).Caption\nprint mnurecentfile(2).Caption\nprint mnurecentfile(3).Visible\n");
    ASSERT_EQ(r.status, 0) << r.error;
    const std::string order = "mnurecentfile(1).Caption = \"1. " + p("a.tvrn") +
                              "\"\n"
                              "mnurecentfile(2).Caption = \"2. " +
                              p("b.tvrn") +
                              "\"\n"
                              "mnurecentfile(3).Visible = 0\n";
    EXPECT_EQ(r.output, order + order);
}

// Exit and the close box over changes not yet saved: Cancel returns to the program, a save
// that is cancelled or fails keeps it open, No ends it; a project without changes (new,
// saved, or opened) ends at once.
TEST_F(SaveAndExit, EndingOverUnsavedChangesAsksFirst) {
    const std::string question = "message =  | Save changes to New File?\n";
    struct Case {
        const char* name;
        std::string script;
        bool ends;
        std::string messages;  // the messages shown, in order
    };
    const Case cases[] = {
        {"NewProjectUnchanged", "click mnuexit\n", true, ""},
        {"CloseBoxUnchanged", "close frm_Tovran_Main\n", true, ""},
        {"Cancel", "type Txtfelt(0) 6\nkey Txtfelt(0) Enter\nanswer Cancel\nclick mnuexit\n", false, question},
        {"CloseBoxCancel", "type Txtfelt(0) 6\nkey Txtfelt(0) Enter\nanswer Cancel\nclose frm_Tovran_Main\n", false,
         question},
        {"No", "type Txtfelt(0) 6\nkey Txtfelt(0) Enter\nanswer No\nclick mnuexit\n", true, question},
        {"YesButSaveAsCancelled", "type Txtfelt(0) 6\nkey Txtfelt(0) Enter\nanswer Yes\nfile\nclick mnuexit\n", false,
         question + "message = Save As file | Cancel were pressed\n"},
        {"YesSaves", "type Txtfelt(0) 6\nkey Txtfelt(0) Enter\nanswer Yes\nfile D/beam.tvrn\nclick mnuexit\n", true,
         question},
        {"SavedThenUnchanged", "type Txtfelt(0) 6\nkey Txtfelt(0) Enter\nfile D/beam.tvrn\nclick mnufileitem(3)\n"
                               "click mnuexit\n",
         true, ""},
        {"ChangedAfterSave", "file D/beam.tvrn\nclick mnufileitem(3)\nfocus txtid\ntype txtprosjekt Hall\n"
                             "key txtprosjekt Tab\nanswer Cancel\nclick mnuexit\n",
         false, "message =  | Save changes to beam.tvrn?\n"},
        {"ChangedBackIsUnchanged", "type Txtfelt(0) 6\nkey Txtfelt(0) Enter\ntype Txtfelt(0) 5\nkey Txtfelt(0) Enter\n"
                                   "click mnuexit\n",
         true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A line after the program has ended cannot run: the messages are asked for before the
        // exit when the program ends, after it otherwise.
        const std::string script = c.ends ? c.script : c.script + "messages\nprint span_count\n";
        auto r = Play(script);
        if (c.ends) {
            ASSERT_EQ(r.status, 0) << r.error;
            auto after = Play(script + "print span_count\n");
            EXPECT_NE(after.status, 0) << "the program goes on";
            EXPECT_NE(after.error.find("the program has ended"), std::string::npos) << after.error;
        } else {
            ASSERT_EQ(r.status, 0) << r.error;
            EXPECT_EQ(r.output, c.messages + "span_count = 2\n");
        }
    }
}

// What a Yes saves is the project on show, and the program then ends.
TEST_F(SaveAndExit, YesSavesTheChangesBeforeTheProgramEnds) {
    auto r = Play("type Txtfelt(0) 6\nkey Txtfelt(0) Enter\nanswer Yes\nfile D/beam.tvrn\nclick mnuexit\n");
    ASSERT_EQ(r.status, 0) << r.error;
    ASSERT_TRUE(fs::exists(dir / "beam.tvrn"));
    EXPECT_EQ(fs::file_size(dir / "beam.tvrn"), 2676u);
    const std::string bytes = Read("beam.tvrn");
    float first_span = 0;
    std::memcpy(&first_span, bytes.data() + 129, 4);  // span_length(1) at offset 125 + 4
    EXPECT_EQ(first_span, 6.0f);
}

// Opening another project, by File > Open or by a recent-file entry, over the project on show.
// Two projects are saved first: other.tvrn (span 1 of 4 m) and beam.tvrn (span 1 of 6 m), the
// one on show, listed 1. beam.tvrn, 2. other.tvrn. Then beam.tvrn is left as saved, edited
// (span 2 becomes 7 m) or made a project without file (three spans). A project with changes asks
// the question Exit asks before anything else: Cancel, or a save that fails or is cancelled,
// leaves the project, its caption and the files as they were and shows no file dialog; No opens
// the other project; Yes saves and then opens it.
struct OpenOverChanges {
    const char* name;
    std::string change;   // what is done to beam.tvrn after it was saved
    std::string answers;  // the answers given before the opening
    bool opens;           // whether other.tvrn is opened
    std::string output;   // the project afterwards and the messages shown, "D/" for the folder
};

// The two projects saved, beam.tvrn last.
const std::string kSavedTwo =
    "type Txtfelt(0) 4\nkey Txtfelt(0) Enter\nfile D/other.tvrn\nclick mnufileitem(3)\n"
    "type Txtfelt(0) 6\nkey Txtfelt(0) Enter\nfile D/beam.tvrn\nclick mnufileitem(3)\n";
// Span 2 of the project on show becomes 7 m.
const std::string kEditSpan2 = "focus txtid\ntype Txtfelt(1) 7\nkey Txtfelt(1) Enter\n";
// The project's span count, its first two spans, its path and the caption.
std::string Project_shown(const char* spans, const char* first, const char* second, const std::string& path) {
    const std::string caption = "Tovran" + std::string(20, ' ') + ": " + path;
    return std::string("span_count = ") + spans + "\nspan_length(1) = " + first + "\nspan_length(2) = " + second +
           "\ncurrent_file_path = \"" + path + "\"\nfrm_Tovran_Main.Caption = \"" + caption + "\"\n";
}
const std::string kOtherOpened = Project_shown("2", "4", "5", "D/other.tvrn");
const std::string kEditKept = Project_shown("2", "6", "7", "D/beam.tvrn");
const std::string kUntitledKept = Project_shown("3", "6", "5", "New File");
const std::string kAskedForBeam = "message =  | Save changes to beam.tvrn?\n";
const std::string kAskedForNew = "message =  | Save changes to New File?\n";

const OpenOverChanges kOpenOverChanges[] = {
    {"Unchanged", "", "", true, kOtherOpened},
    {"ChangedCancel", kEditSpan2, "answer Cancel\n", false, kEditKept + kAskedForBeam},
    {"ChangedNo", kEditSpan2, "answer No\n", true, kOtherOpened + kAskedForBeam},
    {"ChangedYes", kEditSpan2, "answer Yes\n", true, kOtherOpened + kAskedForBeam},
    {"ChangedYesSaveRefused", kEditSpan2 + "type Txt_kc90(1) -0.5\nkey Txt_kc90(1) Enter\n",
     "answer Yes\n", false,
     kEditKept + "message =  |  kc90 < 0 \n" + kAskedForBeam +
         "message = Save file | The value \"-0.5\" was refused and still stands in its field. Correct it before "
         "saving; the project was not saved.\n"},
    {"UntitledCancel", "click Optfelt(2)\n", "answer Cancel\n", false, kUntitledKept + kAskedForNew},
    {"UntitledYesSaveAsCancelled", "click Optfelt(2)\n", "answer Yes\nfile\n", false,
     kUntitledKept + kAskedForNew + "message = Save As file | Cancel were pressed\n"},
    {"UntitledYesSavedAs", "click Optfelt(2)\n", "answer Yes\nfile D/new.tvrn\n", true, kOtherOpened + kAskedForNew},
    {"UntitledNo", "click Optfelt(2)\n", "answer No\n", true, kOtherOpened + kAskedForNew},
};

class OpeningOverChanges : public SaveAndExit, public ::testing::WithParamInterface<bool> {
protected:
    // File > Open answers its dialog with other.tvrn only where it is to be shown: a dialog shown
    // where none belongs is cancelled and says so. The recent-file entry is item 2.
    static std::string Opener(bool by_recent_entry, bool opens) {
        if (by_recent_entry) return "click mnurecentfile(2)\n";
        return std::string(opens ? "file D/other.tvrn\n" : "") + "click mnufileitem(1)\n";
    }
};

TEST_P(OpeningOverChanges, AsksAsExitDoesBeforeTheOtherProjectIsOpened) {
    const bool by_recent_entry = GetParam();
    const std::string state =
        "print span_count\nprint span_length(1)\nprint span_length(2)\nprint current_file_path\n"
        "print frm_Tovran_Main.Caption\nmessages\n";
    for (const OpenOverChanges& c : kOpenOverChanges) {
        SCOPED_TRACE(c.name);
        auto r = Play(kSavedTwo + c.change + c.answers + Opener(by_recent_entry, c.opens) + state);
        ASSERT_EQ(r.status, 0) << r.error;
        EXPECT_EQ(r.output, Folder(c.output));
    }
}

// What the answers leave on disk: beam.tvrn holds the edit only after Yes, and a project just
// opened or just saved asks nothing when the next one is opened.
TEST_P(OpeningOverChanges, YesSavesTheEditAndNoLeavesTheFileAsSaved) {
    const bool by_recent_entry = GetParam();
    // After other.tvrn was opened (and nothing changed), the saved projects are opened again
    // without a question.
    const std::string reopen_beam = "file D/beam.tvrn\nclick mnufileitem(1)\nprint span_count\nprint span_length(2)\n";
    struct Case {
        const char* name;
        std::string before;  // the change and the answers before the opening
        std::string after;   // the reopening and its queries
        std::string output;
    };
    const Case cases[] = {
        {"No", kEditSpan2 + "answer No\n", reopen_beam, "span_count = 2\nspan_length(2) = 5\n" + kAskedForBeam},
        {"Yes", kEditSpan2 + "answer Yes\n", reopen_beam, "span_count = 2\nspan_length(2) = 7\n" + kAskedForBeam},
        {"UntitledYes", "click Optfelt(2)\nanswer Yes\nfile D/new.tvrn\n",
         reopen_beam + "file D/new.tvrn\nclick mnufileitem(1)\nprint span_count\nprint current_file_path\n",
         "span_count = 2\nspan_length(2) = 5\nspan_count = 3\ncurrent_file_path = \"D/new.tvrn\"\n" + kAskedForNew},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto r = Play(kSavedTwo + c.before + Opener(by_recent_entry, true) + c.after + "messages\n");
        ASSERT_EQ(r.status, 0) << r.error;
        EXPECT_EQ(r.output, Folder(c.output));
    }
}

INSTANTIATE_TEST_SUITE_P(Openers, OpeningOverChanges, ::testing::Values(false, true),
                         [](const auto& opener) { return opener.param ? "RecentFileEntry" : "FileOpen"; });

// A file refused after a Save As on the way leaves the caption of the project as now saved.
TEST_F(SaveAndExit, AFileRefusedAfterTheSaveShowsTheSavedProject) {
    auto r = Play(
        "click Optfelt(2)\nanswer Yes\nfile D/new.tvrn\nfile D/bad.tvrn\nclick mnufileitem(1)\n"
        "print current_file_path\nprint frm_Tovran_Main.Caption\nprint span_count\n",
        [this] { std::ofstream(dir / "bad.tvrn") << "kept"; });
    ASSERT_EQ(r.status, 0) << r.error;
    EXPECT_EQ(r.output, "current_file_path = \"" + p("new.tvrn") + "\"\nfrm_Tovran_Main.Caption = \"Tovran" +
                            std::string(21, ' ') + ":  " + p("new.tvrn") + "\"\nspan_count = 3\n");
}

// Under the Norwegian choice and language, on a desktop with the decimal comma, the question
// is asked in Norwegian.
TEST_F(SaveAndExit, OpeningOverChangesAsksInNorwegian) {
    auto r = Play(
        "locale comma\n"
        "click mnusetup\nchoose frm_Tovran_default.Comb_country 1\nclick frm_Tovran_default.Cmd_ok\n"
        "click Cmd_nor\n"
        "file D/beam.tvrn\nclick mnufileitem(3)\n"
        "focus txtid\ntype Txtfelt(1) 7,5\nkey Txtfelt(1) Enter\n"
        "answer Cancel\nclick mnufileitem(1)\n"
        "print span_length(2)\n"
        "answer Cancel\nclick mnuexit\n"
        "messages\n");
    ASSERT_EQ(r.status, 0) << r.error;
    EXPECT_EQ(r.output, "span_length(2) = 7.5\n"
                        "message =  | Lagre endringene i beam.tvrn?\n"
                        "message =  | Lagre endringene i beam.tvrn?\n");
}

// A value a main-window field refused is held by the model until corrected, so no save takes
// it: the save names the refused value, goes to its field and writes nothing, also while the user
// is typing over it; once the field holds an accepted value, the project is saved with it. The
// refusal itself is told once: leaving the unchanged field again says nothing more.
struct RefusedField {
    const char* field;
    const char* refused;
    const char* shown;  // the refused value as its field shows it
    const char* refusal_message;
    const char* corrected;
    const char* stored;  // the model variable of the field
    const char* reopened;  // what it holds when the saved project is opened again
};

class SavingOverARefusedValue : public SaveAndExit, public ::testing::WithParamInterface<RefusedField> {};

TEST_P(SavingOverARefusedValue, IsRefusedUntilTheFieldIsCorrected) {
    const RefusedField& f = GetParam();
    const std::string field = f.field;
    auto r = Play("type " + field + " " + f.refused + "\n" + "key " + field + " Enter\n" +
                  "focus txtid\n"
                  "click mnufileitem(3)\n"
                  "print focus\n"
                  "size D/beam.tvrn\n"
                  "keys 7\n"
                  "click mnufileitem(2)\n"
                  "size D/beam.tvrn\n"
                  "messages\n"
                  "focus txtid\n"
                  "focus " + field + "\n" + "keys " + f.corrected + "\n" + "key " + field + " Enter\n" +
                  "file D/beam.tvrn\n"
                  "click mnufileitem(3)\n"
                  "file D/beam.tvrn\n"
                  "click mnufileitem(1)\n"
                  "print " + f.stored + "\n");
    ASSERT_EQ(r.status, 0) << r.error;
    const std::string refused = f.shown;
    const std::string refusal = "was refused and still stands in its field. Correct it before saving; the project "
                                "was not saved.\n";
    EXPECT_EQ(r.output, "focus = " + field + "\nsize = none\nsize = none\n" + f.refusal_message +
                            "message = Save As file | The value \"" + refused + "\" " + refusal +
                            "message = Save file | The value \"" + refused + "\" " + refusal + f.stored + " = " + f.reopened + "\n");
    EXPECT_TRUE(fs::exists(dir / "beam.tvrn"));
}

INSTANTIATE_TEST_SUITE_P(
    Fields, SavingOverARefusedValue,
    ::testing::Values(
        RefusedField{"Txt_kc90(1)", "-0.5", "-0.5", "message =  |  kc90 < 0 \n", "1.75", "kc90(2)", "1.75"},
        RefusedField{"Txt_opp_L(1)", "0", "0", "message =  | Support length =< 0 \n", "120", "bearing_length(2)", "120"},
        RefusedField{"Txtfelt(0)", "0", "0.000", "message = Lenght of span | Length of span is missing\n", "6", "span_length(1)", "6"}),
    [](const auto& param_info) {
        std::string name = param_info.param.field;
        std::erase_if(name, [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); });
        return name;
    });

// Setup's OK over a refused factor closes the window as it always does, with the refusal told
// once, and the factor in force is the last accepted one.
TEST_F(SaveAndExit, SetupOkOverARefusedFactorTellsItOnce) {
    auto r = Play(
        "click mnusetup\n"
        "choose frm_Tovran_default.Comb_country 3\n"
        "type frm_Tovran_default.Txt_kcr_user 0\n"
        "key frm_Tovran_default.Txt_kcr_user Enter\n"
        "click frm_Tovran_default.Cmd_ok\n"
        "print frm_Tovran_default.Visible\n"
        "print kcr_user\n"
        "messages\n");
    ASSERT_EQ(r.status, 0) << r.error;
    EXPECT_EQ(r.output,
              "frm_Tovran_default.Visible = 0\n"
              "kcr_user = 0.670000017\n"
              "message = Loadfactors  | Number is  <= 0 \n");
}

class SaveAndExitInProgram : public tovran::testing_support::StartedProgram {};

// The question and the write-protection message in Norwegian.
TEST_F(SaveAndExitInProgram, NorwegianTexts) {
    using tovran::model;
    const fs::path file = fs::temp_directory_path() / ("tovran-save-exit-nor-" + std::to_string(::getpid()) + ".tvrn");
    std::ofstream(file) << "kept";
    ::chmod(file.c_str(), 0444);
    model().ui_language = tovran::Language::Norwegian;
    EXPECT_FALSE(tovran::Save_project_file(file.string()));
    model().current_file_path = file.string();
    model().span_length[1] = 6.0f;
    tovran::platform::headless_message_dialog()->answers.push_back(tovran::platform::MessageAnswer::Cancel);
    EXPECT_FALSE(tovran::Ask_to_save_before_closing());
    const auto& shown = tovran::platform::platform().shown_messages();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].text, "Prosjektet ble ikke lagret: filen er skrivebeskyttet : -" + file.string() +
                                 "\nFilen er uendret. Lagre som kan lagre prosjektet under et annet navn.");
    EXPECT_EQ(shown[1].text, "Lagre endringene i " + file.filename().string() + "?");
    fs::remove(file);
}

// The first file dialog starts in the user's home folder, later ones in the last project folder.
TEST_F(SaveAndExitInProgram, FileDialogsStartInTheLastProjectFolderElseAtHome) {
    const char* home = std::getenv("HOME");
    ASSERT_NE(home, nullptr);
    tovran::model().last_project_folder = "";
    EXPECT_EQ(tovran::Dialog_start_folder(), home);
    tovran::model().last_project_folder = "/some/projects";
    EXPECT_EQ(tovran::Dialog_start_folder(), "/some/projects");
}

}  // namespace
