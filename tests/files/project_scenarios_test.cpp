// Open, Save, Save As and the recent-file list as the engineer uses them, the file dialogs
// answered by the script; played headless and, in the Qt build, through the widgets too.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "files/project_fixture.h"
#include "runner/scenario.h"
#include "support/save_folder.h"

namespace {

namespace fs = std::filesystem;

// The title of the window caption: the program's title under the recommended values, 25
// characters wide.
const std::string kTitle = "Tovran" + std::string(19, ' ');

class FileScenarios : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("tovran-file-scenarios-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    // The script with every "D/" standing for the test's folder.
    tovran::scenario::Result Play(std::string script, const std::function<void()>& plant = {}) const {
        for (std::size_t at; (at = script.find("D/")) != std::string::npos;)
            script.replace(at, 2, dir.string() + "/");
        // Each mode of the runner starts with an empty folder, or one that holds only the files
        // `plant` puts there.
        return tovran::scenario::Run_text(script, ".", [this, &plant] {
            fs::remove_all(dir);
            fs::create_directories(dir);
            if (plant) plant();
        });
    }
    std::string p(const std::string& name) const { return (dir / name).string(); }
    fs::path dir;
};

TEST_F(FileScenarios, SaveAsWritesTheWholeProjectAndListsIt) {
    auto r = Play(
        "file D/beam.tvrn\n"
        "click mnufileitem(3)\n"
        "size D/beam.tvrn\n"
        "print current_file_path\n"
        "print last_project_folder\n"
        "print frm_Tovran_Main.Caption\n"
        "print mnurecentfile(1).Caption\n"
        "print mnurecentfile(2).Visible\n"
        "print mnurecentfile(4).Caption\n"
        "type Txtfelt(0) 6.5\n"
        "key Txtfelt(0) Enter\n"
        "click mnufileitem(2)\n"
        "size D/beam.tvrn\n"
        "print mnurecentfile(2).Visible\n"
        "size D/nothing.tvrn\n"
        "messages\n");
    ASSERT_EQ(r.status, 0) << r.error;
    EXPECT_EQ(r.output, "size = 2676\n"
                        "current_file_path = \"" + p("beam.tvrn") + "\"\n"
                        "last_project_folder = \"" + dir.string() + "\"\n"
                        "frm_Tovran_Main.Caption = \"" + kTitle + "  :  " + p("beam.tvrn") + "\"\n"
                        "mnurecentfile(1).Caption = \"1. " + p("beam.tvrn") + "\"\n"
                        "mnurecentfile(2).Visible = 0\n"
                        "mnurecentfile(4).Caption = \"-\"\n"
                        "size = 2676\n"
                        "mnurecentfile(2).Visible = 0\n"
                        "size = none\n");
}

TEST_F(FileScenarios, AProjectSavedOpensAgainAndTheOpenProjectIsNotReopened) {
    auto r = Play(
        "focus txtid\n"
        "type txtprosjekt Bridge & river\n"
        "key txtprosjekt Enter\n"
        "file D/beam.tvrn\n"
        "click mnufileitem(3)\n"
        "type Txtfelt(0) 6.5\n"
        "key Txtfelt(0) Enter\n"
        "click mnufileitem(2)\n"
        "click Optfelt(2)\n"
        "print current_file_path\n"
        "print span_count\n"
        "answer No\n"
        "file D/beam.tvrn\n"
        "click mnufileitem(1)\n"
        "print span_count\n"
        "print span_length(1)\n"
        "print Txtfelt(0).Text\n"
        "print Txtfelt(2).Visible\n"
        "print project_name\n"
        "print current_file_path\n"
        "print frm_Tovran_Main.Caption\n"
        "file D/beam.tvrn\n"
        "click mnufileitem(1)\n"
        "recalculations\n"
        "messages\n");
    ASSERT_EQ(r.status, 0) << r.error;
    EXPECT_EQ(r.output, "current_file_path = \"New File\"\n"
                        "span_count = 3\n"
                        "span_count = 2\n"
                        "span_length(1) = 6.5\n"
                        "Txtfelt(0).Text = \"6.500\"\n"
                        "Txtfelt(2).Visible = 0\n"
                        "project_name = \"Bridge & river" + std::string(46, ' ') + "\"\n"
                        "current_file_path = \"" + p("beam.tvrn") + "\"\n"
                        "frm_Tovran_Main.Caption = \"" + kTitle + " : " + p("beam.tvrn") + "\"\n"
                        "recalculations = 5\n"
                        "message =  | Save changes to New File?\n"
                        "message =  |  File is allready open\n");
}

TEST_F(FileScenarios, CancellingOrDecliningSavesNothing) {
    auto r = Play(
        "file\n"
        "click mnufileitem(2)\n"
        "print current_file_path\n"
        "file\n"
        "click mnufileitem(1)\n"
        "file D/a.tvrn\n"
        "click mnufileitem(3)\n"
        "type Txtfelt(1) 7.25\n"
        "key Txtfelt(1) Enter\n"
        "file D/b.tvrn\n"
        "click mnufileitem(3)\n"
        "file D/a.tvrn\n"
        "answer No\n"
        "click mnufileitem(3)\n"
        "print current_file_path\n"
        "print mnurecentfile(1).Caption\n"
        "print mnurecentfile(2).Caption\n"
        "file D/a.tvrn\n"
        "click mnufileitem(1)\n"
        "print span_length(2)\n"
        "messages\n");
    ASSERT_EQ(r.status, 0) << r.error;
    EXPECT_EQ(r.output, "current_file_path = \"New File\"\n"
                        "current_file_path = \"" + p("b.tvrn") + "\"\n"
                        "mnurecentfile(1).Caption = \"1. " + p("b.tvrn") + "\"\n"
                        "mnurecentfile(2).Caption = \"2. " + p("a.tvrn") + "\"\n"
                        "span_length(2) = 5\n"
                        "message = Save As file | Cancel were pressed\n"
                        "message = Open file | Cancel were pressed   \n"
                        "message = Save As file | " + p("a.tvrn") + " already exists.\\n"
                        "Do you want to replace it?\n");
}

// A name typed in the Open dialog for a file that is not there is taken by the dialog, and the
// program says that it cannot find the file, through the widgets as headless; the open project
// stays, and so does its path; the dialog's folder is remembered.
TEST_F(FileScenarios, OpeningAFileThatIsNotThereSaysThatItCannotBeFound) {
    auto r = Play(
        "type Txtfelt(0) 6.5\n"
        "key Txtfelt(0) Enter\n"
        "file D/a.tvrn\n"
        "click mnufileitem(3)\n"
        "file D/missing.tvrn\n"
        "click mnufileitem(1)\n"
        "print current_file_path\n"
        "print span_length(1)\n"
        "print last_project_folder\n"
        "messages\n");
    ASSERT_EQ(r.status, 0) << r.error;
    EXPECT_EQ(r.output, "current_file_path = \"" + p("a.tvrn") + "\"\n"
                        "span_length(1) = 6.5\n"
                        "last_project_folder = \"" + dir.string() + "\"\n"
                        "message = Open file | Cannot find file : -" + p("missing.tvrn") + "\n");
}

TEST_F(FileScenarios, TheRecentFileMenuOffersTheFourLatestProjects) {
    auto r = Play(
        "file D/p1.tvrn\n"
        "click mnufileitem(3)\n"
        "type Txtfelt(0) 4\n"
        "key Txtfelt(0) Enter\n"
        "file D/p2.tvrn\n"
        "click mnufileitem(3)\n"
        "file D/p3.tvrn\n"
        "click mnufileitem(3)\n"
        "file D/p4.tvrn\n"
        "click mnufileitem(3)\n"
        "file D/p5.tvrn\n"
        "click mnufileitem(3)\n"
        "print mnurecentfile(1).Caption\n"
        "print mnurecentfile(4).Caption\n"
        "click mnurecentfile(4)\n"
        "print span_length(1)\n"
        "print current_file_path\n"
        "print mnurecentfile(1).Caption\n"
        "print mnurecentfile(2).Caption\n"
        "print mnurecentfile(4).Caption\n"
        "click mnurecentfile(1)\n"
        "messages\n");
    ASSERT_EQ(r.status, 0) << r.error;
    EXPECT_EQ(r.output, "mnurecentfile(1).Caption = \"1. " + p("p5.tvrn") + "\"\n"
                        "mnurecentfile(4).Caption = \"4. " + p("p2.tvrn") + "\"\n"
                        "span_length(1) = 4\n"
                        "current_file_path = \"" + p("p2.tvrn") + "\"\n"
                        "mnurecentfile(1).Caption = \"1. " + p("p2.tvrn") + "\"\n"
                        "mnurecentfile(2).Caption = \"2. " + p("p5.tvrn") + "\"\n"
                        "mnurecentfile(4).Caption = \"4. " + p("p3.tvrn") + "\"\n"
                        "message =  |  File er allerede open\n");
}

// Save over a longer project file, and Save As over another: each file keeps its length and
// every byte after record 1, and record 1 holds the project as edited. The files are looked at
// after each mode has played the script. Played in a folder that the user may write, and in one
// that the user may not (the files are then written in place; an administrator's account is not
// stopped by the folder's permission, the platform's tests save as another account for that).
TEST_F(FileScenarios, SaveAndSaveAsKeepWhatFollowsRecordOne) {
    const std::string tail = tovran::testing_support::numbered_text(2800);
    const std::string other_tail = tovran::testing_support::numbered_text(4000).substr(2000);
    auto file = [this](const std::string& name) {
        std::ifstream in(dir / name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    };
    // The span length of span 1, a float at offset 129 (6.5 is 0x40D00000).
    const std::string six_and_a_half("\x00\x00\xD0\x40", 4);
    for (const fs::perms folder : {fs::perms::owner_all, fs::perms::owner_read | fs::perms::owner_exec}) {
        SCOPED_TRACE(folder == fs::perms::owner_all ? "a folder the user may write" : "a folder without write permission");
        int played = 0;
        auto check = [&] {
            SCOPED_TRACE("after mode " + std::to_string(played));
            fs::permissions(dir, fs::perms::owner_all);
            const std::string saved = file("long.tvrn"), saved_as = file("other.tvrn");
            ASSERT_EQ(saved.size(), 5476u);
            EXPECT_EQ(saved.substr(2676), tail);
            EXPECT_EQ(saved.substr(129, 4), six_and_a_half);
            ASSERT_EQ(saved_as.size(), 4676u);
            EXPECT_EQ(saved_as.substr(0, 2676), saved.substr(0, 2676));
            EXPECT_EQ(saved_as.substr(2676), other_tail);
        };
        auto plant = [&] {
            if (played++ > 0) check();
            fs::remove_all(dir);
            fs::create_directories(dir);
            const tovran::testing_support::RecordBytes r = tovran::testing_support::Project_fixture(true);
            std::ofstream(dir / "long.tvrn", std::ios::binary)
                << std::string(r.bytes().begin(), r.bytes().end()) << tail;
            std::ofstream(dir / "other.tvrn", std::ios::binary) << std::string(2676, 'x') << other_tail;
            fs::permissions(dir, folder);
        };
        // (Not Play: the previous mode's files are checked before the folder is emptied.)
        auto r = tovran::scenario::Run_text(
            "file " + p("long.tvrn") + "\n"
            "click mnufileitem(1)\n"
            "type Txtfelt(0) 6.5\n"
            "key Txtfelt(0) Enter\n"
            "click mnufileitem(2)\n"
            "size " + p("long.tvrn") + "\n"
            "file " + p("other.tvrn") + "\n"
            "answer Yes\n"
            "click mnufileitem(3)\n"
            "size " + p("other.tvrn") + "\n"
            "print current_file_path\n"
            "messages\n",
            ".", plant);
        ASSERT_EQ(r.status, 0) << r.error;
        check();
        EXPECT_EQ(r.output, "size = 5476\n"
                            "size = 4676\n"
                            "current_file_path = \"" + p("other.tvrn") + "\"\n"
                            "message = Save As file | " + p("other.tvrn") + " already exists.\\n"
                            "Do you want to replace it?\n");
    }
}

// A damaged file whose load names a span by a value that is no number (NaN, an infinity) is
// refused with a reason that does not write the value out, and the open project stays as it was.
// (A FIFO under a project's name the Qt file dialog does not offer; the File menu's refusal of it
// is tested on the program directly.)
TEST_F(FileScenarios, AFileWithAnInvalidSpanNumberIsRefusedWithoutWritingItOut) {
    auto plant = [this] {
        const float values[] = {-std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                                -std::numeric_limits<float>::infinity()};
        const char* names[] = {"nan.tvrn", "inf.tvrn", "minus-inf.tvrn"};
        for (int k = 0; k < 3; ++k) {
            tovran::testing_support::RecordBytes r = tovran::testing_support::Project_fixture(true);
            r.f32(1026, values[k]);  // the span number of G's first point load
            std::ofstream(dir / names[k], std::ios::binary)
                .write(reinterpret_cast<const char*>(r.bytes().data()), static_cast<std::streamsize>(r.bytes().size()));
        }
    };
    auto r = Play(
        "file " + p("nan.tvrn") + "\n"
        "click mnufileitem(1)\n"
        "file " + p("inf.tvrn") + "\n"
        "click mnufileitem(1)\n"
        "file " + p("minus-inf.tvrn") + "\n"
        "click mnufileitem(1)\n"
        "print current_file_path\n"
        "print span_count\n"
        "messages\n",
        plant);
    ASSERT_EQ(r.status, 0) << r.error;
    const std::string refused = "message =  | Input file not compatible with TovranVersion  1.1.0\\n"
                                "\\n"
                                "The point load 1 of G stands on an invalid span number.\n";
    EXPECT_EQ(r.output, "current_file_path = \"New File\"\n"
                        "span_count = 2\n" +
                            refused + refused + refused);
}

// The fixture's project as an older version could leave it: its second span shortened to 6.5 m
// with the Q1 point load still at 9.0 m on it.
tovran::testing_support::RecordBytes Load_beyond_its_span() {
    tovran::testing_support::RecordBytes r = tovran::testing_support::Project_fixture(false);
    r.f32(133, 6.5f);   // span_length element 2
    r.f32(1694, 9.0f);  // x of Q1's point load 1, on span 2
    return r;
}

void Write_file(const fs::path& p, const std::vector<std::uint8_t>& bytes) {
    std::ofstream(p, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

float F32_at(const fs::path& p, std::size_t offset) {
    std::ifstream in(p, std::ios::binary);
    in.seekg(static_cast<std::streamoff>(offset));
    float v = 0;
    in.read(reinterpret_cast<char*>(&v), 4);
    return v;
}

// A file whose Q1 point load stands beyond its span opens with its values. The recalculation's
// reading of the loads tells the rule once and shows the Q1 window, not modal: the main window
// still takes input, and a change there that rereads the loads tells the fault once more. The
// row repaired in the window and OK recalculate; saved, the file opens again without a word.
TEST_F(FileScenarios, AnOlderFileWithALoadBeyondItsSpanOpensForTheRepair) {
    auto plant = [this] {
        Write_file(dir / "old.tvrn", Load_beyond_its_span().bytes());
        Write_file(dir / "other.tvrn", tovran::testing_support::Project_fixture(false).bytes());
    };
    auto r = Play(
        "file " + p("old.tvrn") + "\n"
        "click mnufileitem(1)\n"
        "print current_file_path\n"
        "print span_length(2)\n"
        "print q1_point_count\n"
        "print q1_point_x(1)\n"
        "print frm_T_nyttelast.Visible\n"
        "print frm_T_nyttelast.TxtcN(0).Text\n"
        "print frm_T_nyttelast.TxtcN(0).BackColor\n"
        "print focus\n"
        "print input_error_pending\n"
        "recalculations\n"
        "messages\n"
        // A change that rereads the loads before the repair tells the fault once more.
        "click Check_profilvekt\n"
        "print frm_T_nyttelast.Visible\n"
        "messages\n"
        "type txtid B-13\n"
        "focus frm_T_nyttelast.TxtpN(0)\n"
        "type frm_T_nyttelast.TxtcN(0) 5.0\n"
        "click frm_T_nyttelast.Cmdok_n\n"
        "print frm_T_nyttelast.Visible\n"
        "print input_error_pending\n"
        "print q1_point_x(1)\n"
        "recalculations\n"
        "click mnufileitem(2)\n"
        "file " + p("other.tvrn") + "\n"
        "click mnufileitem(1)\n"
        "file " + p("old.tvrn") + "\n"
        "click mnufileitem(1)\n"
        "print frm_T_nyttelast.Visible\n"
        "print frm_T_nyttelast.TxtcN(0).Text\n"
        "print input_error_pending\n"
        "recalculations\n"
        "messages\n",
        plant);
    ASSERT_EQ(r.status, 0) << r.error;
    const std::string told = "message = Point loads   | c > lenght of span\n";
    EXPECT_EQ(r.output, "current_file_path = \"" + p("old.tvrn") + "\"\n"
                        "span_length(2) = 6.5\n"
                        "q1_point_count = 1\n"
                        "q1_point_x(1) = 9\n"
                        "frm_T_nyttelast.Visible = -1\n"
                        "frm_T_nyttelast.TxtcN(0).Text = \"9.00\"\n"
                        "frm_T_nyttelast.TxtcN(0).BackColor = &H0000FF00\n"
                        "focus = frm_T_nyttelast.TxtcN(0)\n"
                        "input_error_pending = -1\n"
                        "recalculations = 1\n" +
                            told +
                            "frm_T_nyttelast.Visible = -1\n" + told + told +
                            "frm_T_nyttelast.Visible = 0\n"
                            "input_error_pending = 0\n"
                            "q1_point_x(1) = 5\n"
                            "recalculations = 2\n"
                            "frm_T_nyttelast.Visible = 0\n"
                            "frm_T_nyttelast.TxtcN(0).Text = \"5.00\"\n"
                            "input_error_pending = 0\n"
                            "recalculations = 4\n" +
                            told + told);
    // The repair is in the file; the span as it was.
    EXPECT_EQ(F32_at(dir / "old.tvrn", 1694), 5.0f);
    EXPECT_EQ(F32_at(dir / "old.tvrn", 133), 6.5f);
}

// The file a user makes by typing 3 into a span cell of a two-span beam, reading the message and
// saving (here in the Q1 window that an older file with a load beyond its span left open, not
// modal, for the repair): it reopens with the 3 in its cell, the uniform table's message told once
// and the Q1 window shown, not modal, at the cell; no result until the repair. Print before it
// prints nothing and tells the table's message again, once, never "data missing". The repair
// typed and OK-ed recalculates; saved, the file opens again without a word. (`messages` lists
// every message since the start.)
TEST_F(FileScenarios, ASpanNumberBeyondTheBeamTypedAndSavedOpensForTheRepair) {
    auto plant = [this] {
        Write_file(dir / "old.tvrn", Load_beyond_its_span().bytes());
        Write_file(dir / "other.tvrn", tovran::testing_support::Project_fixture(true).bytes());
    };
    auto r = Play(
        "file " + p("old.tvrn") + "\n"
        "click mnufileitem(1)\n"
        "type frm_T_nyttelast.TxtfeltN_j(0) 3\n"
        "focus frm_T_nyttelast.TxtQN_j(0)\n"
        "click frm_T_nyttelast.Cmdok_n\n"
        "print frm_T_nyttelast.Visible\n"
        "messages\n"
        "click mnufileitem(2)\n"
        "file " + p("other.tvrn") + "\n"
        "click mnufileitem(1)\n"
        "print frm_T_nyttelast.Visible\n"
        "file " + p("old.tvrn") + "\n"
        "click mnufileitem(1)\n"
        "print current_file_path\n"
        "print span_count\n"
        "print frm_T_nyttelast.Visible\n"
        "print frm_T_nyttelast.TxtfeltN_j(0).Text\n"
        "print frm_T_nyttelast.TxtfeltN_j(0).BackColor\n"
        "print focus\n"
        "print input_error_pending\n"
        "recalculations\n"
        "messages\n"
        "click mnumax1\n"
        "drawn Printer\n"
        "messages\n"
        "focus frm_T_nyttelast.TxtQN_j(0)\n"
        "type frm_T_nyttelast.TxtfeltN_j(0) 1\n"
        "type frm_T_nyttelast.TxtcN(0) 5.0\n"
        "focus frm_T_nyttelast.TxtpN(0)\n"
        "click frm_T_nyttelast.Cmdok_n\n"
        "print frm_T_nyttelast.Visible\n"
        "print input_error_pending\n"
        "recalculations\n"
        "click mnufileitem(2)\n"
        "file " + p("other.tvrn") + "\n"
        "click mnufileitem(1)\n"
        "file " + p("old.tvrn") + "\n"
        "click mnufileitem(1)\n"
        "print frm_T_nyttelast.Visible\n"
        "print input_error_pending\n"
        "messages\n",
        plant);
    ASSERT_EQ(r.status, 0) << r.error;
    const std::string beyond = "message = Point loads   | c > lenght of span\n";
    const std::string told = "message = Uniform loads   | Span number > number of spans\n";
    EXPECT_EQ(r.output, "frm_T_nyttelast.Visible = -1\n" + beyond + told +
                            "frm_T_nyttelast.Visible = 0\n"
                            "current_file_path = \"" + p("old.tvrn") + "\"\n"
                            "span_count = 2\n"
                            "frm_T_nyttelast.Visible = -1\n"
                            "frm_T_nyttelast.TxtfeltN_j(0).Text = \"3\"\n"
                            "frm_T_nyttelast.TxtfeltN_j(0).BackColor = &H0000FF00\n"
                            "focus = frm_T_nyttelast.TxtfeltN_j(0)\n"
                            "input_error_pending = -1\n" +
                            "recalculations = 2\n" + beyond + told + told + "pages = 0\n" + beyond + told + told +
                            told +
                            "frm_T_nyttelast.Visible = 0\n"
                            "input_error_pending = 0\n"
                            "recalculations = 3\n"
                            "frm_T_nyttelast.Visible = 0\n"
                            "input_error_pending = 0\n" +
                            beyond + told + told + told);
    // The repair is in the file.
    EXPECT_EQ(F32_at(dir / "old.tvrn", 1294), 1.0f);
    EXPECT_EQ(F32_at(dir / "old.tvrn", 1694), 5.0f);
}

// A damaged file's codes are quoted in the refusal with their control characters as escapes: a
// message shows no NUL, no DEL, no line break of the file.
TEST_F(FileScenarios, ARefusalShowsTheFilesControlCharactersAsEscapes) {
    auto plant = [this] {
        tovran::testing_support::RecordBytes language = tovran::testing_support::Project_fixture(false);
        language.text(120, std::string("\0\x01\x7F", 3));
        Write_file(dir / "language.tvrn", language.bytes());
        tovran::testing_support::RecordBytes expression = tovran::testing_support::Project_fixture(false);
        expression.text(554, std::string("6\n\r\0", 4));
        Write_file(dir / "expression.tvrn", expression.bytes());
    };
    auto r = Play(
        "file " + p("language.tvrn") + "\n"
        "click mnufileitem(1)\n"
        "file " + p("expression.tvrn") + "\n"
        "click mnufileitem(1)\n"
        "print current_file_path\n"
        "messages\n",
        plant);
    ASSERT_EQ(r.status, 0) << r.error;
    const std::string head = "message =  | Input file not compatible with TovranVersion  1.1.0\\n\\n";
    EXPECT_EQ(r.output, "current_file_path = \"New File\"\n" + head +
                            "The language \"\\x00\\x01\\x7F\" is not one this program knows.\n" + head +
                            "The combination expression \"6\\x0A\\x0D\\x00\" is not one this program knows.\n");
}

// A project file whose name is no UTF-8 ("bjelke_på" in Latin-1, from a system of single-byte
// names) opens and is saved again under its own name, through the Qt file dialog (which shows
// the name with U+FFFD in place of the byte) as headless. A new file is made under no such name,
// nor under the name as a dialog shows it, and the user is told why. No file of another name is
// ever written.
TEST_F(FileScenarios, NamesThatAreNotUtf8KeepTheirBytes) {
    const std::string old_name = "bjelke_p\xE5.tvrn";
    const std::string shown_new = "ny_p\xEF\xBF\xBD.tvrn";  // "ny_p\xE5.tvrn" as text shows it
    // The project to open: a span of 6.5 m, saved under a plain name in a folder of its own.
    const fs::path made = dir.string() + "-made";
    fs::create_directories(made);
    std::istringstream make("type Txtfelt(0) 6.5\nkey Txtfelt(0) Enter\nfile " + (made / "p.tvrn").string() +
                            "\nclick mnufileitem(3)\n");
    ASSERT_EQ(tovran::scenario::Run_headless(make, ".").status, 0);
    std::string script =
        "file D/bjelke_p\xE5.tvrn\n"
        "click mnufileitem(1)\n"
        "print span_length(1)\n"
        "print current_file_path\n"
        "type Txtfelt(0) 7\n"
        "key Txtfelt(0) Enter\n"
        "file D/bjelke_p\xE5.tvrn\n"
        "answer Yes\n"
        "click mnufileitem(3)\n"
        "print current_file_path\n"
        "file D/ny_p\xE5.tvrn\n"
        "click mnufileitem(3)\n"
        "file D/" + shown_new + "\n"
        "click mnufileitem(3)\n"
        "print current_file_path\n"
        "messages\n";
    auto r = Play(script, [&] { fs::copy_file(made / "p.tvrn", dir / old_name); });
    fs::remove_all(made);
    ASSERT_EQ(r.status, 0) << r.error;
    const std::string refused = "message = Save As file | A new file cannot be given the name \"" + shown_new +
                                "\": some of its characters are not text, or were lost on the way from the file "
                                "dialog. Choose another name; the project was not saved.\n";
    EXPECT_EQ(r.output, "span_length(1) = 6.5\n"
                        "current_file_path = \"" + p(old_name) + "\"\n"
                        "current_file_path = \"" + p(old_name) + "\"\n"
                        "current_file_path = \"" + p(old_name) + "\"\n"
                        // A message shows the name as text shows it.
                        "message = Save As file | " + p("bjelke_p\xEF\xBF\xBD.tvrn") + " already exists.\\n"
                        "Do you want to replace it?\n" + refused + refused);
    // The folder holds the one file, under its own name, with the project as saved last.
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{old_name});
    std::istringstream check("file " + p(old_name) + "\nclick mnufileitem(1)\nprint span_length(1)\n");
    const auto reopened = tovran::scenario::Run_headless(check, ".");
    EXPECT_EQ(reopened.output, "span_length(1) = 7\n") << reopened.error;
}

// A project under a name that is no UTF-8 ("på" in Latin-1) opens again from the recent-file
// list once another has been opened: its entry keeps the name's bytes, and its caption shows
// the name readably, U+FFFD in place of the byte.
TEST_F(FileScenarios, TheRecentFileListKeepsANameThatIsNotUtf8) {
    const std::string odd = "p\xE5.tvrn";
    const fs::path made = dir.string() + "-made";
    fs::create_directories(made);
    std::istringstream make("type Txtfelt(0) 6.5\nkey Txtfelt(0) Enter\nfile " + (made / "odd.tvrn").string() +
                            "\nclick mnufileitem(3)\ntype Txtfelt(0) 4\nkey Txtfelt(0) Enter\nfile " +
                            (made / "other.tvrn").string() + "\nclick mnufileitem(3)\n");
    ASSERT_EQ(tovran::scenario::Run_headless(make, ".").status, 0);
    std::string script =
        "file D/" + odd + "\n"
        "click mnufileitem(1)\n"
        "file D/other.tvrn\n"
        "click mnufileitem(1)\n"
        "print span_length(1)\n"
        "print mnurecentfile(1).Caption\n"
        "print mnurecentfile(2).Caption\n"
        "click mnurecentfile(2)\n"
        "print current_file_path\n"
        "print span_length(1)\n"
        "print mnurecentfile(1).Caption\n"
        "messages\n";
    auto r = Play(script, [&] {
        fs::copy_file(made / "odd.tvrn", dir / odd);
        fs::copy_file(made / "other.tvrn", dir / "other.tvrn");
    });
    fs::remove_all(made);
    ASSERT_EQ(r.status, 0) << r.error;
    const std::string shown = p("p\xEF\xBF\xBD.tvrn");
    EXPECT_EQ(r.output, "span_length(1) = 4\n"
                        "mnurecentfile(1).Caption = \"1. " + p("other.tvrn") + "\"\n"
                        "mnurecentfile(2).Caption = \"2. " + shown + "\"\n"
                        "current_file_path = \"" + p(odd) + "\"\n"
                        "span_length(1) = 6.5\n"
                        "mnurecentfile(1).Caption = \"1. " + shown + "\"\n");
}

}  // namespace
