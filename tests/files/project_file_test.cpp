// Project files in the running program: a file written by hand opens into the model and the
// windows and is saved back byte for byte; a large project reopens with the same results; a
// refused file changes nothing (also under thousands of seeded mutations); saving writes record 1,
// keeps what follows it and changes nothing when it fails; and the recent-file list of the File menu.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <fstream>
#include <limits>
#include <memory>
#include <optional>
#include <random>

#include "calc/records/project_record.h"
#include "files/project_fixture.h"
#include "model/messages.h"
#include "model/program.h"
#include "platform/record_file.h"
#include "support/deadline.h"
#include "support/file_size_limit.h"
#include "support/save_folder.h"
#include "support/started_program.h"
#include "windows/design/design_forms.h"
#include "windows/files/project_file.h"
#include "windows/common/fields.h"
#include "windows/loads/load_window_ui.h"
#include "windows/loads/loads.h"
#include "windows/main/editing.h"
#include "windows/main/main_window.h"
#include "windows/main/main_window_ui.h"

namespace {

namespace fs = std::filesystem;
using namespace tovran;
using testing_support::Project_fixture;
using testing_support::RecordBytes;
using testing_support::StartedProgram;

std::vector<std::uint8_t> file_bytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void put(const fs::path& p, const std::vector<std::uint8_t>& b) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
}

class ProjectFiles : public StartedProgram {
protected:
    void SetUp() override {
        StartedProgram::SetUp();
        dir = fs::temp_directory_path() /
              ("tovran-projects-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override {
        platform::Set_lock_call_for_tests(nullptr);
        platform::Set_following_user_for_tests(-1);
        fs::remove_all(dir);
        StartedProgram::TearDown();
    }
    std::string path(const std::string& name) const { return (dir / name).string(); }
    std::string written(const std::string& name, const std::vector<std::uint8_t>& b) const {
        put(dir / name, b);
        return path(name);
    }
    static MainWindowUi& ui() { return main_ui(); }
    static const std::string& Text_of(LoadCaseIndex k, LoadTable t, int column, int row) {
        return Load_window_ui(k).cell(t, column, row).text();
    }
    // File > Save As answered with a path (and Yes to any question).
    static void Save_as(const std::string& p) {
        platform::headless_file_dialogs()->answers.push_back(p);
        Run_file_menu_command(3);
    }
    static void Open(const std::string& p) {
        platform::headless_file_dialogs()->answers.push_back(p);
        Run_file_menu_command(1);
    }
    // A shared folder (sticky, anyone may write in it) and the links another user plants there.
    // Under an administrator's account: a folder of the test's own, each link given to account
    // 4321. Under any other: the system's temporary folder, which is another account's, and links
    // of this account's own, the program following links as account 4321. None where there is no
    // such folder.
    struct SharedFolder {
        fs::path folder;
        std::string prefix;  // of the names put there, the test's own
        std::string path(const std::string& name) const { return (folder / (prefix + name)).string(); }
        std::vector<std::string> names() const {
            std::vector<std::string> out;
            for (const auto& e : fs::directory_iterator(folder))
                if (e.path().filename().string().starts_with(prefix)) out.push_back(e.path().filename().string());
            return out;
        }
    };
    std::optional<SharedFolder> Shared_folder() const {
        if (::geteuid() == 0) {
            fs::create_directories(dir / "shared");
            fs::permissions(dir / "shared", fs::perms::all | fs::perms::sticky_bit);
            return SharedFolder{dir / "shared", ""};
        }
        const fs::path tmp = fs::temp_directory_path();
        struct stat st {};
        if (::stat(tmp.c_str(), &st) != 0 || (st.st_mode & (S_ISVTX | S_IWOTH)) != (S_ISVTX | S_IWOTH) || st.st_uid == ::geteuid())
            return std::nullopt;
        platform::Set_following_user_for_tests(4321);
        return SharedFolder{tmp, dir.filename().string() + "-"};
    }
    static void Plant(const std::string& leads_to, const std::string& link) {
        fs::create_symlink(leads_to, link);
        if (::geteuid() == 0) {
            ASSERT_EQ(::lchown(link.c_str(), 4321, 4321), 0);
        }
    }
    fs::path dir;
};

TEST_F(ProjectFiles, AFileWrittenByHandOpensIntoTheModelAndTheWindows) {
    const int runs = Recalculation_count();
    ASSERT_TRUE(Open_project_file(written("a.tvrn", Project_fixture(true).bytes())));
    const Model& m = model();
    // Texts, geometry and supports.
    EXPECT_EQ(ui().txtprosjekt.text(), "Footbridge A" + std::string(48, ' '));
    EXPECT_EQ(ui().txtid.text(), "B-12 \xC3\x86\xC3\x98\xC3\x85" + std::string(52, ' '));
    EXPECT_EQ(m.span_count, 2);
    EXPECT_EQ(ui().Optfelt[1].value(), platform::kOptionTrue);
    EXPECT_EQ(ui().Txtfelt[0].text(), "4.500");
    EXPECT_EQ(ui().Txtfelt[1].text(), "3.250");
    EXPECT_FALSE(ui().Txtfelt[2].visible());
    EXPECT_EQ(m.support_code[1], Support::Fixed);
    EXPECT_EQ(m.support_code[2], Support::Simple);
    EXPECT_EQ(m.support_code[3], Support::Free);
    EXPECT_EQ(m.beam_unstable, kFalse);
    // National choice, combinations and every class of the file.
    EXPECT_EQ(m.annex_code, Annex::User);
    EXPECT_EQ(ui().Opt_610b.value(), platform::kOptionTrue);
    EXPECT_EQ(ui().Opt_loadcomb2.value(), platform::kOptionTrue);
    EXPECT_TRUE(ui().Cmd_loadcomb2.enabled());
    EXPECT_EQ(m.reliability_class_nor, 1);
    EXPECT_EQ(m.safety_class_swe, 2);
    EXPECT_EQ(m.reliability_class_fin, 3);
    EXPECT_EQ(m.reliability_class_den, 1);
    EXPECT_EQ(m.q1_factor_610a, 1.05f);  // each factor from its own field
    EXPECT_EQ(m.q1_factor_610b, 1.5f);
    EXPECT_EQ(ui().Check_profilvekt.value(), 1);
    // Loads in the windows and in the model.
    EXPECT_EQ(Text_of(kCaseG, kTableUniform, 0, 0), "2");
    EXPECT_EQ(Text_of(kCaseG, kTableUniform, 1, 0), "2.50");
    EXPECT_EQ(Text_of(kCaseG, kTableTrapezoid, 3, 0), "0.50");
    EXPECT_EQ(Text_of(kCaseG, kTableTrapezoid, 4, 0), "2.50");
    EXPECT_EQ(Text_of(kCaseQ1, kTableUniform, 0, 1), "2");
    EXPECT_EQ(Text_of(kCaseQ2, kTableMoment, 1, 0), "-2.00");
    EXPECT_EQ(Text_of(kCaseQ2, kTableUniform, 0, 1), "");
    EXPECT_EQ(m.load_case[kCaseQ1].uniform_count, 2);
    EXPECT_EQ(m.load_case[kCaseQ1].point_x[1], 3.0f);
    EXPECT_EQ(m.load_case[kCaseQ2].uniform_span[1], 2);
    // Classes, timber, section, supports and buckling.
    ClassesWindowUi& classes = classes_window_ui();
    EXPECT_EQ(classes.Opt_Lastvarighet[1].value(), platform::kOptionTrue);
    EXPECT_EQ(classes.Opt_klimaklasse[1].value(), platform::kOptionTrue);
    EXPECT_EQ(ui().Opt_laminert.value(), platform::kOptionTrue);
    EXPECT_EQ(ui().Comb_laminert_kv.list_index(), 5);
    EXPECT_EQ(ui().Comb_trelast_kv.list_index(), 2);
    EXPECT_FALSE(ui().Comb_trelast_kv.enabled());
    EXPECT_EQ(ui().Opt_valg.value(), platform::kOptionTrue);
    EXPECT_EQ(ui().Txt_b1.text(), "115");
    EXPECT_EQ(ui().Txt_h1.text(), "405");
    EXPECT_EQ(ui().Txt_d.text(), "300");  // as an entered diameter shows
    EXPECT_EQ(ui().Cmb_st_dim.list_index(), 9);
    EXPECT_EQ(m.section_b, 115.0f);
    EXPECT_EQ(ui().Lbl_opp_nr_val[2].caption(), "3");
    EXPECT_EQ(ui().Txt_kc90[1].text(), "1.50");
    EXPECT_EQ(ui().Txt_opp_L[1].text(), "120");
    EXPECT_TRUE(ui().Txt_opp_L[1].enabled());
    // The free end (node 3) takes no bearing input, as when chosen by hand.
    EXPECT_FALSE(ui().Txt_opp_L[2].enabled());
    EXPECT_FALSE(ui().Txt_opp_L[3].enabled());
    EXPECT_EQ(ui().Txt_opp_L[3].back_color(), platform::kColorButtonFace);
    EXPECT_EQ(ui().Check_vipping.value(), 1);
    EXPECT_TRUE(ui().Cmd_input_vipping.visible());
    EXPECT_EQ(m.ltb_brace_spacing[2], 3.25f);
    EXPECT_EQ(m.ltb_lef_factor[1], 0.9f);
    EXPECT_EQ(m.ltb_load_at_tension_edge, 1);
    // The project is open and calculated.
    EXPECT_EQ(m.current_file_path, path("a.tvrn"));
    EXPECT_EQ(main_window().caption(), m.program_title + " : " + path("a.tvrn"));
    EXPECT_EQ(Recalculation_count(), runs + 1);
    EXPECT_TRUE(Results_are_current());
    EXPECT_EQ(m.loading_in_progress, kFalse);
    EXPECT_EQ(Message_count(), 0u);
}

TEST_F(ProjectFiles, AFileOpenedIsSavedBackByteForByte) {
    for (bool buckling : {true, false}) {
        SCOPED_TRACE(buckling ? "buckling check on" : "buckling check off");
        Start();
        const RecordBytes fixture = Project_fixture(buckling);
        ASSERT_TRUE(Open_project_file(written("in.tvrn", fixture.bytes())));
        if (!buckling) {
            EXPECT_EQ(ui().Check_vipping.value(), 0);
            // A glulam rectangle allows the check: the box can switch it on.
            EXPECT_TRUE(ui().Check_vipping.enabled());
            EXPECT_FALSE(ui().Cmd_input_vipping.visible());
            EXPECT_FALSE(ui().Cmd_vipp_text.visible());
        }
        ASSERT_TRUE(Save_project_file(path("out.tvrn")));
        EXPECT_EQ(file_bytes(dir / "out.tvrn"), fixture.bytes());
        EXPECT_EQ(Message_count(), 0u);
    }
}

// Five spans, every kind of load in every load case, a free typed section, the Norwegian
// choice with the buckling check on: saved, opened in a fresh program and saved again, the
// project gives the same results and the same bytes.
TEST_F(ProjectFiles, ALargeProjectReopensWithTheSameResults) {
    ProjectRecord r = *Read_project_record(Project_fixture(true).bytes(), {6, 8, 27, 40, 60, 6, 10}).record;
    r.ui_language = Language::Norwegian;
    r.annex_code = Annex::Norway;
    r.span_count = 5;
    r.span_length = {0, 4.0f, 5.5f, 3.0f, 6.25f, 2.5f};
    r.start_support_code = Support::Simple;
    r.end_support_code = Support::Fixed;
    r.combination_type = 2;
    r.combination_equation = CombinationEquation::Eq610a;
    r.section_b = 140;
    r.section_h = 630;
    for (std::size_t n = 1; n <= 6; ++n) r.bearing_length[n] = 80.0f + 10.0f * static_cast<float>(n), r.kc90[n] = 1.25f;
    for (std::size_t s = 1; s <= 5; ++s) {
        r.ltb_brace_spacing[s] = r.span_length[s] / 2;
        r.ltb_lef_factor[s] = 0.8f + 0.1f * static_cast<float>(s);
    }
    for (std::size_t k = 0; k < 3; ++k) {
        RecordLoadCase& c = r.loads[k];
        c = {};
        const float f = 1.0f + static_cast<float>(k);
        c.uniform_count = 5;
        c.trapezoid_count = 5;
        c.point_count = 5;
        c.moment_count = 5;
        for (std::size_t s = 1; s <= 5; ++s) {
            const float span = static_cast<float>(s), l = r.span_length[s];
            c.uniform_span[s] = span, c.uniform_q[s] = 0.5f * f + 0.25f * span;
            c.trapezoid_span[s] = span, c.trapezoid_q1[s] = f, c.trapezoid_q2[s] = 2 * f + span;
            c.trapezoid_x1[s] = 0.25f, c.trapezoid_x2[s] = l - 0.5f;
            c.point_span[s] = span, c.point_p[s] = 3 * f + span, c.point_x[s] = l / 4;
            c.moment_span[s] = span, c.moment_m[s] = (s % 2 ? 1.5f : -2.5f) * f, c.moment_x[s] = l / 2;
        }
    }
    ASSERT_TRUE(Open_project_file(written("first.tvrn", Encode_project_record(r))));
    ASSERT_TRUE(Results_are_current());
    ASSERT_TRUE(Save_project_file(path("second.tvrn")));
    const auto before_model = std::make_unique<Model>(model());
    const Model& before = *before_model;

    Start();
    ASSERT_TRUE(Open_project_file(path("second.tvrn")));
    ASSERT_TRUE(Results_are_current());
    const Model& after = model();
    EXPECT_EQ(after.env_moment_max, before.env_moment_max);
    EXPECT_EQ(after.env_moment_min, before.env_moment_min);
    EXPECT_EQ(after.env_shear_max, before.env_shear_max);
    EXPECT_EQ(after.env_shear_min, before.env_shear_min);
    EXPECT_EQ(after.env_deflection_max, before.env_deflection_max);
    EXPECT_EQ(after.env_deflection_min, before.env_deflection_min);
    EXPECT_EQ(after.env_reaction_force_max, before.env_reaction_force_max);
    EXPECT_EQ(after.uf_bending_pos, before.uf_bending_pos);
    EXPECT_EQ(after.uf_bending_neg, before.uf_bending_neg);
    EXPECT_EQ(after.uf_shear, before.uf_shear);
    EXPECT_EQ(after.uf_ltb, before.uf_ltb);
    EXPECT_EQ(after.uf_bearing, before.uf_bearing);
    EXPECT_EQ(after.points_per_span, before.points_per_span);
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(after.load_case[k].point_count, 5);
        EXPECT_EQ(after.load_case[k].moment_x, before.load_case[k].moment_x);
    }
    EXPECT_GT(before.uf_ltb[5], 0.0f);  // the buckling check ran
    ASSERT_TRUE(Save_project_file(path("third.tvrn")));
    EXPECT_EQ(file_bytes(dir / "third.tvrn"), file_bytes(dir / "second.tvrn"));
}

// The fixture as a beam of one span: every load moved onto span 1, one uniform load of Q1.
void one_span(RecordBytes& r, const char* start, const char* end) {
    r.i16(123, 1);
    r.f32(133, 0.0f);
    r.text(171, start);
    r.text(174, end);
    r.f32(714, 1.0f);   // G uniform
    r.f32(1160, 1.0f);  // G moment
    r.i16(1378, 1);     // Q1 uniform: one row
    r.f32(1298, 0.0f), r.f32(1342, 0.0f);
    r.f32(1606, 1.0f);  // Q1 point
    r.i16(1872, 1);     // Q2 uniform
    r.f32(2556, 0.0f), r.f32(2600, 0.0f);  // buckling input of span 2
}

TEST_F(ProjectFiles, WhatAnOpenedProjectLeavesAsTheFileSays) {
    {
        SCOPED_TRACE("one span free at both ends: unstable, not calculated");
        RecordBytes r = Project_fixture(true);
        one_span(r, "F", "F");
        const std::size_t shown = Message_count();
        ASSERT_TRUE(Open_project_file(written("free.tvrn", r.bytes())));
        EXPECT_EQ(model().beam_unstable, kTrue);
        EXPECT_EQ(model().loading_in_progress, kFalse);
        const auto messages = Messages_since(shown);
        ASSERT_FALSE(messages.empty());
        EXPECT_EQ(messages.back().text, Catalogue_message(500, false).text);
    }
    {
        SCOPED_TRACE("a cantilever of one span with loads of Q1");
        RecordBytes r = Project_fixture(true);
        one_span(r, "I", "F");
        ASSERT_TRUE(Open_project_file(written("cantilever.tvrn", r.bytes())));
        EXPECT_EQ(model().beam_unstable, kFalse);
        EXPECT_EQ(testing_support::P().focus(), &ui().Opt_loadcomb1);
        EXPECT_FALSE(ui().Opt_loadcomb2.enabled());
        EXPECT_FALSE(ui().Cmd_loadcomb2.enabled());
        EXPECT_TRUE(Results_are_current());
    }
    {
        SCOPED_TRACE("no load and no self weight");
        RecordBytes r = Project_fixture(true);
        for (std::size_t off : {798, 1020, 1154, 1288, 1378, 1600, 1734, 1868, 1906, 2106, 2218, 2290}) r.i16(off, 0);
        r.i16(576, 0);
        ASSERT_TRUE(Open_project_file(written("empty.tvrn", r.bytes())));
        // Nothing to compute: the reading of the empty tables says so.
        EXPECT_EQ(model().nothing_to_compute, kTrue);
        EXPECT_FALSE(ui().Opt_loadcomb1.enabled());
        EXPECT_FALSE(ui().Opt_loadcomb2.enabled());
        EXPECT_FALSE(ui().Cmd_loadcomb2.enabled());
        EXPECT_EQ(model().loading_in_progress, kFalse);
    }
    {
        SCOPED_TRACE("a standard section after a free circular one");
        RecordBytes circle = Project_fixture(false);
        circle.text(2456, "Tube");
        ASSERT_TRUE(Open_project_file(written("circle.tvrn", circle.bytes())));
        EXPECT_EQ(model().section_shape, SectionShape::Circle);
        EXPECT_EQ(ui().Opt_circle.value(), platform::kOptionTrue);
        EXPECT_EQ(ui().Txt_kc90[0].text(), "");  // a round section takes no bearing input
        RecordBytes standard = Project_fixture(false);
        standard.i16(2410, -1);
        ASSERT_TRUE(Open_project_file(written("standard.tvrn", standard.bytes())));
        EXPECT_EQ(model().section_shape, SectionShape::Rectangle);
        EXPECT_EQ(ui().Opt_stand.value(), platform::kOptionTrue);
        EXPECT_EQ(ui().Cmb_st_dim.list_index(), 9);
        EXPECT_EQ(ui().Cmb_st_dim.list_count(), 40);  // the glulam sizes
        EXPECT_EQ(ui().Txt_kc90[1].text(), "1.50");
        EXPECT_TRUE(Results_are_current());
    }
    {
        SCOPED_TRACE("a reset of the buckling input left pending does not touch the file's");
        model().ltb_reset_pending = kTrue;
        ASSERT_TRUE(Open_project_file(written("buckling.tvrn", Project_fixture(true).bytes())));
        EXPECT_EQ(model().ltb_brace_spacing[1], 4.5f);
        EXPECT_EQ(model().ltb_lef_factor[2], 0.8f);
        EXPECT_EQ(model().bearing_length[2], 120.0f);
        EXPECT_EQ(model().ltb_reset_pending, kFalse);
    }
}

// What a refusal must leave as it was: the project the model holds, the texts of the windows,
// the path, the caption and the recent-file list.
struct ProgramState {
    std::vector<std::uint8_t> project;
    std::vector<std::string> texts;
    std::vector<std::string> recent;
    bool operator==(const ProgramState&) const = default;
};

ProgramState program_state() {
    ProgramState s;
    s.project = Encode_project_record(Project_record_from_model(model()));
    MainWindowUi& u = main_ui();
    s.texts = {model().current_file_path, main_window().caption(), u.txtprosjekt.text(), u.txtid.text(),
               u.Txt_b1.text(), u.Txt_kc90[0].text(), std::to_string(u.Check_vipping.value())};
    for (int i = 0; i < 5; ++i) s.texts.push_back(u.Txtfelt[i].text());
    for (int k = 0; k < 3; ++k)
        for (int t = 0; t < kLoadTableCount; ++t) {
            const LoadTableCells& cells = Load_window_ui(k).cells(static_cast<LoadTable>(t));
            for (int row = 0; row < cells.rows(); ++row)
                for (int c = 0; c < cells.column_count(); ++c) s.texts.push_back(cells.cell(c, row).text());
        }
    s.recent = Recent_files();
    return s;
}

TEST_F(ProjectFiles, ARefusedFileChangesNothingAndSaysWhy) {
    struct Case {
        const char* name;
        void (*damage)(RecordBytes&);
        const char* reason;
    };
    const Case cases[] = {
        {"six spans", [](RecordBytes& r) { r.i16(123, 6); },
         "The number of spans is 6; it must lie between 1 and 5."},
        {"an unknown language", [](RecordBytes& r) { r.text(120, "Ger"); },
         "The language \"Ger\" is not one this program knows."},
        {"a variable text overrunning the record", [](RecordBytes& r) { r.i16(2292, 9); },
         "The texts of variable length run past the end of the record."},
        {"a short file", [](RecordBytes& r) { r.bytes().resize(1000); },
         "The file holds 1000 bytes; a project needs 2676."},
        // A span number that is no number at all is not written out ("span -nan", "span inf").
        {"a span number NaN", [](RecordBytes& r) { r.f32(1026, -std::numeric_limits<float>::quiet_NaN()); },
         "The point load 1 of G stands on an invalid span number."},
        {"a span number +inf", [](RecordBytes& r) { r.f32(1026, std::numeric_limits<float>::infinity()); },
         "The point load 1 of G stands on an invalid span number."},
        {"a span number -inf", [](RecordBytes& r) { r.f32(1294, -std::numeric_limits<float>::infinity()); },
         "The uniform load 1 of Q1 stands on an invalid span number."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        model().saved_caption = main_window().caption();
        const ProgramState before = program_state();
        RecordBytes bytes = Project_fixture(true);
        c.damage(bytes);
        const std::size_t shown = Message_count();
        EXPECT_FALSE(Open_project_file(written("bad.tvrn", bytes.bytes())));
        EXPECT_TRUE(program_state() == before);
        const auto messages = Messages_since(shown);
        ASSERT_EQ(messages.size(), 1u);
        const std::string head = "Input file not compatible with TovranVersion  1.1.0\n\n";
        EXPECT_EQ(messages[0].text.substr(0, head.size() + std::strlen(c.reason)), head + c.reason);
        EXPECT_EQ(model().loading_in_progress, kFalse);
        EXPECT_EQ(file_bytes(dir / "bad.tvrn"), bytes.bytes());  // opening never changes a file
    }
}

// A file whose load tables break a rule of the tables (an earlier version kept a point load
// beyond a span it shortened; a span number typed beyond the span count or as 0, and saved)
// opens with its values, as written: the recalculation's reading tells the first faulty row once
// and shows its load window, not modal, with the cell marked for the repair; no result is shown
// meanwhile, and a Save before the repair writes the file's loads again. A beam that cannot be
// computed (free at both ends) is told so by the supports' warning, and the faulty table by its
// own message, never by "data missing", which would not say where.
TEST_F(ProjectFiles, AFileWhoseLoadsBreakATableRuleOpensForTheRepair) {
    const platform::ShownMessage point{"Point loads  ", "c > lenght of span"};
    const platform::ShownMessage a_after_b{"Uniform varying loads  ", "a > b "};
    const platform::ShownMessage uniform_beyond{"Uniform loads  ", "Span number > number of spans"};
    const platform::ShownMessage trapezoid_beyond{"Uniform varying loads ", "Span number > number of spans"};
    const platform::ShownMessage point_beyond{"Point loads  ", "Span nr. > number of spans"};
    const platform::ShownMessage moment_beyond{"Moment loads  ", "Span nr. > number of spans"};
    const platform::ShownMessage not_positive{"Loadfactors ", "Number is  <= 0 "};
    const platform::ShownMessage unstable{"Support conditions",
                                          "Number of restraints are insufficient,the beam is unstable"};
    struct Case {
        const char* name;
        void (*damage)(RecordBytes&);
        int load_case;
        LoadTable table;
        int column;
        std::vector<platform::ShownMessage> told;
    };
    const Case cases[] = {
        {"a G point load beyond span 1 of 4.5 m", [](RecordBytes& r) { r.f32(1114, 4.75f); }, kCaseG, kTablePoint, 2,
         {point}},
        {"a G trapezoid ending before it starts", [](RecordBytes& r) { r.f32(980, 0.25f); }, kCaseG,
         kTableTrapezoid, 3, {a_after_b}},
        {"a Q1 point load at 9.0 m on a span shortened to 6.5 m",
         [](RecordBytes& r) {
             r.f32(133, 6.5f);
             r.f32(1694, 9.0f);
         },
         kCaseQ1, kTablePoint, 2, {point}},
        // After a fault told by a reading of the recalculation, and with supports that stop it.
        {"the same on a beam free at both ends",
         [](RecordBytes& r) {
             r.f32(133, 6.5f);
             r.f32(1694, 9.0f);
             r.text(171, "F");
         },
         kCaseQ1, kTablePoint, 2, {unstable, point}},
        // Span numbers the beam of two spans lacks, in every table and case.
        {"a G uniform load on span 3", [](RecordBytes& r) { r.f32(714, 3.0f); }, kCaseG, kTableUniform, 0,
         {uniform_beyond}},
        {"a G trapezoid on span 3", [](RecordBytes& r) { r.f32(804, 3.0f); }, kCaseG, kTableTrapezoid, 0,
         {trapezoid_beyond}},
        {"a G point load on span 0", [](RecordBytes& r) { r.f32(1026, 0.0f); }, kCaseG, kTablePoint, 0,
         {not_positive}},
        {"a Q1 point load on span 3", [](RecordBytes& r) { r.f32(1606, 3.0f); }, kCaseQ1, kTablePoint, 0,
         {point_beyond}},
        {"a Q2 uniform load on span 0", [](RecordBytes& r) { r.i16(1872, 0); }, kCaseQ2, kTableUniform, 0,
         {not_positive}},
        {"a Q2 moment on span 7", [](RecordBytes& r) { r.i16(2222, 7); }, kCaseQ2, kTableMoment, 0,
         {moment_beyond}},
        {"a G uniform load on span 3 of a beam free at both ends",
         [](RecordBytes& r) {
             r.f32(714, 3.0f);
             r.text(171, "F");
         },
         kCaseG, kTableUniform, 0, {unstable, uniform_beyond}},
    };
    // The project before has nothing to compute: the file's rows do.
    RecordBytes empty = Project_fixture(false);
    for (std::size_t off : {798, 1020, 1154, 1288, 1378, 1734, 1906, 2290}) empty.i16(off, 0);
    empty.i16(576, 0);  // no self weight
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(Open_project_file(written("empty.tvrn", empty.bytes())));
        ASSERT_EQ(model().nothing_to_compute, kTrue);
        RecordBytes bytes = Project_fixture(false);
        c.damage(bytes);
        const std::string file = written("old.tvrn", bytes.bytes());
        // The messages since `from` are the case's, each once.
        auto expect_told = [&](std::size_t from) {
            const auto messages = Messages_since(from);
            ASSERT_EQ(messages.size(), c.told.size());
            for (std::size_t i = 0; i < messages.size(); ++i) {
                EXPECT_EQ(messages[i].title, c.told[i].title);
                EXPECT_EQ(messages[i].text, c.told[i].text);
            }
        };
        std::size_t shown = Message_count();
        ASSERT_TRUE(Open_project_file(file));
        expect_told(shown);
        const Model& m = model();
        EXPECT_EQ(m.current_file_path, file);
        EXPECT_EQ(m.input_error_pending, kTrue);
        EXPECT_EQ(m.loading_in_progress, kFalse);
        EXPECT_FALSE(Results_are_current());
        for (int k = 0; k < 3; ++k) {
            const platform::Form& w = Load_window(k);
            EXPECT_EQ(w.visible(), k == c.load_case) << k;
            if (k == c.load_case) {
                EXPECT_FALSE(w.modal());
            }
        }
        const platform::Control& cell = Load_window_ui(c.load_case).cell(c.table, c.column, 0);
        EXPECT_EQ(cell.back_color(), kFieldFocus);
        // Print before the repair prints nothing and points at the table: its own message, once,
        // the window still shown at the cell; an unstable beam's warning is the supports' to give.
        {
            auto* printer = platform::headless_printer();
            const std::size_t pages = printer->printed_pages.size();
            const int documents = printer->documents_ended;
            for (bool detailed : {false, true}) {
                shown = Message_count();
                Print_command(detailed);
                const auto messages = Messages_since(shown);
                ASSERT_EQ(messages.size(), 1u);
                EXPECT_EQ(messages[0].title, c.told.back().title);
                EXPECT_EQ(messages[0].text, c.told.back().text);
            }
            EXPECT_EQ(printer->printed_pages.size(), pages);
            EXPECT_EQ(printer->documents_ended, documents);
            EXPECT_TRUE(Load_window(c.load_case).visible());
            EXPECT_EQ(cell.back_color(), kFieldFocus);
        }
        // What is on show is the file, byte for byte, and taken as saved.
        EXPECT_EQ(Project_record_on_show(), bytes.bytes());
        EXPECT_FALSE(Project_changed_since_saved());
        ASSERT_TRUE(Save_project_file(file));
        EXPECT_EQ(file_bytes(file), bytes.bytes());
        // The self weight ticked or cleared rereads the loads and recalculates: the fault is told
        // once more, once.
        shown = Message_count();
        ui().Check_profilvekt.set_value(ui().Check_profilvekt.value() == 1 ? 0 : 1);
        expect_told(shown);
        // So does a new length of a span, where it leaves the faulty row as it was.
        if (c.table == kTableTrapezoid) {
            shown = Message_count();
            ui().Txtfelt[1].set_text("3.500");
            Check_and_apply_span_lengths();
            expect_told(shown);
        }
        Load_window(c.load_case).hide();
    }
}

// While a table's message is up, nothing of the project before stands beside it: its results
// are off the screen before the message is shown, not after.
TEST_F(ProjectFiles, ATableFaultsMessageStandsBesideNoResultOfTheProjectBefore) {
    struct Case {
        const char* name;
        void (*damage)(RecordBytes&);
    };
    const Case cases[] = {
        {"a G uniform load on span 3", [](RecordBytes& r) { r.f32(714, 3.0f); }},
        {"a G point load beyond its span", [](RecordBytes& r) { r.f32(1114, 4.75f); }},
        {"a G uniform load on span 3 of a beam free at both ends",
         [](RecordBytes& r) {
             r.f32(714, 3.0f);
             r.text(171, "F");
         }},
    };
    auto* box = platform::headless_message_dialog();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(Open_project_file(written("good.tvrn", Project_fixture(false).bytes())));
        ASSERT_TRUE(Results_are_current());
        ASSERT_FALSE(ui().Picresult.surface().ops().empty());
        RecordBytes bytes = Project_fixture(false);
        c.damage(bytes);
        // Each box is answered with a button it has not: the handler sees the screen as it stands
        // while the box is up.
        std::vector<std::string> beside;
        box->on_no_such_button = [&](const std::string& shown, platform::MessageAnswer) {
            const bool blank = ui().Picresult.surface().ops().empty() && ui().Picdisp.surface().ops().empty() &&
                               ui().lbl_mom[0].caption().empty();
            beside.push_back(shown + (blank ? "" : " (beside the results before)"));
        };
        box->answers.assign(2, platform::MessageAnswer::Yes);
        const bool opened = Open_project_file(written("old.tvrn", bytes.bytes()));
        box->on_no_such_button = nullptr;
        box->answers.clear();
        ASSERT_TRUE(opened);
        ASSERT_FALSE(beside.empty());
        for (const std::string& b : beside) EXPECT_EQ(b.find("(beside"), std::string::npos) << b;
        for (int k = 0; k < 3; ++k) Load_window(k).hide();
    }
}

// A name from the file system is quoted in a message with its control characters as escapes.
TEST_F(ProjectFiles, MessagesShowTheControlCharactersOfANameAsEscapes) {
    const struct {
        const char* what;
        std::string name;
        std::string shown;
    } cases[] = {
        {"a line break", "two\nlines.tvrn", "two\\x0Alines.tvrn"},
        {"a tab, 0x01 and DEL", "a\tb\x01\x7F.tvrn", "a\\x09b\\x01\\x7F.tvrn"},
        {"a C1 next line (U+0085)", "next\xC2\x85line.tvrn", "next\\x85line.tvrn"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string shown = (dir / c.shown).string();
        std::size_t count = Message_count();
        Open(path(c.name));  // not there
        auto messages = Messages_since(count);
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].text, "Cannot find file : -" + shown);

        fs::create_directory(path(c.name));
        count = Message_count();
        Open(path(c.name));  // a folder
        messages = Messages_since(count);
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].text, "This is not a project file : -" + shown);

        count = Message_count();
        EXPECT_FALSE(Open_project_file(path(c.name)));
        messages = Messages_since(count);
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].text, "The file could not be read : -" + shown);

        // From the recent-file list.
        platform::platform().settings().save("Solmark", "Recent Files", "RecentFile1", path(c.name));
        count = Message_count();
        Open_recent_file(1);
        messages = Messages_since(count);
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].text, "This is not a project file : -" + shown);

        // Saving: the question before replacing a file, the question before leaving changes
        // unsaved, a file that cannot be written.
        const std::string saved = path("saved " + c.name);
        put(saved, Project_fixture(false).bytes());
        count = Message_count();
        Save_as(saved);
        messages = Messages_since(count);
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].text,
                  (dir / ("saved " + c.shown)).string() + " already exists.\nDo you want to replace it?");
        ui().txtprosjekt.set_text(c.what);
        platform::headless_message_dialog()->answers.push_back(platform::MessageAnswer::Cancel);
        count = Message_count();
        EXPECT_FALSE(Ask_to_save_before_closing());
        messages = Messages_since(count);
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].text, "Save changes to saved " + c.shown + "?");
        Note_project_saved();
        count = Message_count();
        EXPECT_FALSE(Save_project_file(path(c.name) + "/missing/x.tvrn"));
        messages = Messages_since(count);
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].text,
                  "The project was not saved: the file could not be written : -" + shown + "/missing/x.tvrn");
        fs::permissions(saved, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
        count = Message_count();
        EXPECT_FALSE(Save_project_file(saved));
        messages = Messages_since(count);
        ASSERT_EQ(messages.size(), 1u);
        const std::string protected_file =
            "The project was not saved: the file is write-protected : -" + (dir / ("saved " + c.shown)).string();
        EXPECT_EQ(messages[0].text.substr(0, protected_file.size()), protected_file);
    }
    // A new name that is not text is refused, its control characters escaped too.
    const std::size_t count = Message_count();
    Save_as(path("p\xE5\x01.tvrn"));
    const auto messages = Messages_since(count);
    ASSERT_EQ(messages.size(), 1u);
    const std::string refused = "A new file cannot be given the name \"p\xEF\xBF\xBD\\x01.tvrn\":";
    EXPECT_EQ(messages[0].text.substr(0, refused.size()), refused);
}

// The refusal of a link planted in a shared folder names it with its control characters as
// escapes.
TEST_F(ProjectFiles, ARefusedLinkIsNamedWithItsControlCharactersEscaped) {
    const auto shared = Shared_folder();
    if (!shared) GTEST_SKIP() << "no shared folder of another account to plant a link in";
    const std::string target = written("target.tvrn", std::vector<std::uint8_t>(3000, 'o'));
    const std::string link = shared->path("new\nline\x7F.tvrn");
    Plant(target, link);
    const std::size_t shown = Message_count();
    Save_as(link);
    const auto messages = Messages_since(shown);
    fs::remove(link);
    ASSERT_EQ(messages.size(), 1u);
    const std::string named = " : -" + shared->path("new\\x0Aline\\x7F.tvrn");
    ASSERT_GE(messages[0].text.size(), named.size());
    EXPECT_EQ(messages[0].text.substr(messages[0].text.size() - named.size()), named);
}

// Something other than a regular file under a project's name, reached by the File menu or by a
// direct open (as a recent-file entry, or a file swapped after it was chosen, gets there): it is
// refused at once with its message, never waited on (a FIFO waits for a writer, a terminal for
// a key), and nothing of the open project changes.
TEST_F(ProjectFiles, AnythingButARegularFileIsRefusedAtOnce) {
    ASSERT_EQ(::mkfifo(path("fifo.tvrn").c_str(), 0600), 0);
    fs::create_symlink(path("fifo.tvrn"), path("link-to-fifo.tvrn"));
    fs::create_symlink("/dev/zero", path("device.tvrn"));
    fs::create_directory(path("folder.tvrn"));
    for (const char* name : {"fifo.tvrn", "link-to-fifo.tvrn", "device.tvrn", "folder.tvrn"}) {
        SCOPED_TRACE(name);
        model().saved_caption = main_window().caption();
        const ProgramState before = program_state();
        std::size_t shown = Message_count();
        {
            const testing_support::Deadline deadline(20, "a project opened from a FIFO, a device or a folder");
            EXPECT_FALSE(Open_project_file(path(name)));
        }
        auto messages = Messages_since(shown);
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].text, "The file could not be read : -" + path(name));
        EXPECT_TRUE(program_state() == before);

        shown = Message_count();
        {
            const testing_support::Deadline deadline(20, "File > Open of a FIFO, a device or a folder");
            Open(path(name));
        }
        messages = Messages_since(shown);
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].text, "This is not a project file : -" + path(name));
        EXPECT_TRUE(program_state() == before);
    }
    EXPECT_EQ(fs::status(path("fifo.tvrn")).type(), fs::file_type::fifo);
}

// Seeded mutations of a valid file opened through the program: each is applied whole (both
// halves, the path taken) or refused with nothing changed. The sanitizers watch every read.
TEST_F(ProjectFiles, EveryMutatedFileIsAppliedWholeOrRefused) {
    std::mt19937 rng(7);
    const std::vector<std::uint8_t> valid = Project_fixture(true).bytes();
    int applied = 0, refused = 0;
    for (int i = 0; i < 1000; ++i) {
        std::vector<std::uint8_t> b = valid;
        const int edits = 1 + static_cast<int>(rng() % 3);
        for (int e = 0; e < edits; ++e) {
            const std::size_t at = rng() % b.size();
            switch (rng() % 4) {
                case 0: b[at] ^= static_cast<std::uint8_t>(1u << (rng() % 8)); break;
                case 1: b[at] = static_cast<std::uint8_t>(rng()); break;
                case 2: b[at & ~std::size_t{1}] = static_cast<std::uint8_t>(rng() % 12); break;  // a small count
                default:
                    if (rng() % 8 == 0) b.resize(at);
                    break;
            }
            if (b.empty()) break;
        }
        const std::string file = path("m" + std::to_string(i % 2) + ".tvrn");
        put(file, b);
        model().saved_caption = main_window().caption();
        const ProgramState before = program_state();
        const auto reading = Check_project_file(b);
        const bool opened = Open_project_file(file);
        ASSERT_EQ(opened, reading.record.has_value()) << "mutation " << i;
        if (!opened) {
            ASSERT_TRUE(program_state() == before) << "mutation " << i << ": " << reading.refusal;
            ++refused;
            continue;
        }
        ++applied;
        const ProjectRecord& r = *reading.record;
        const Model& m = model();
        ASSERT_EQ(m.current_file_path, file);
        ASSERT_EQ(m.span_count, r.span_count);
        for (std::size_t s = 1; s <= static_cast<std::size_t>(r.span_count); ++s)
            ASSERT_EQ(m.span_length[s], r.span_length[s]) << "mutation " << i;
        ASSERT_EQ(m.start_support_code, r.start_support_code);
        ASSERT_EQ(m.end_support_code, r.end_support_code);
        ASSERT_EQ(m.ui_language, r.ui_language);
        ASSERT_EQ(m.beam_type, r.beam_type);
        ASSERT_EQ(m.section_shape, r.section_shape);
        ASSERT_EQ(m.standard_section, r.standard_section);
        ASSERT_EQ(m.load_duration_class, r.load_duration_class);
        ASSERT_EQ(m.service_class, r.service_class);
        ASSERT_EQ(m.ltb_check_off, r.ltb_check_off);
        ASSERT_EQ(m.reliability_class_den, r.reliability_class_den);
        ASSERT_EQ(m.loading_in_progress, kFalse);
    }
    EXPECT_GT(applied, 100);
    EXPECT_GT(refused, 100);
}

// Saving writes the project as record 1 in one step and keeps all that a longer file holds after
// it, with Save of the opened file and with Save As over another file: the file keeps its
// length. A write that fails (a size limit, a lock not to be had) leaves the old file, the path,
// the caption and the list as they were, and says so.
int no_lock_here(int, int) {
    errno = ENOLCK;
    return -1;
}

TEST_F(ProjectFiles, SavingWritesRecordOneAndKeepsTheRestOrChangesNothing) {
    const std::string tail = testing_support::numbered_text(2800);
    std::vector<std::uint8_t> longer = Project_fixture(true).bytes();
    longer.insert(longer.end(), tail.begin(), tail.end());
    ASSERT_EQ(longer.size(), 5476u);
    ASSERT_TRUE(Open_project_file(written("long.tvrn", longer)));
    ui().txtprosjekt.set_text("Footbridge B");
    Run_file_menu_command(2);
    // Written out by hand: the fixture under its new name, then the file's own tail.
    RecordBytes renamed = Project_fixture(true);
    renamed.text(0, "Footbridge B", 60);
    std::vector<std::uint8_t> expected = renamed.bytes();
    expected.insert(expected.end(), tail.begin(), tail.end());
    EXPECT_EQ(file_bytes(dir / "long.tvrn"), expected);

    const std::string other_tail = testing_support::numbered_text(9000).substr(5000);
    const std::string other_text = std::string(2676, 'x') + other_tail;
    const std::vector<std::uint8_t> other(other_text.begin(), other_text.end());
    Save_as(written("other.tvrn", other));
    std::vector<std::uint8_t> saved_as = renamed.bytes();
    saved_as.insert(saved_as.end(), other_tail.begin(), other_tail.end());
    EXPECT_EQ(file_bytes(dir / "other.tvrn"), saved_as);
    EXPECT_EQ(model().current_file_path, path("other.tvrn"));
    ASSERT_EQ(Recent_files(), (std::vector<std::string>{path("other.tvrn"), path("long.tvrn")}));
    EXPECT_EQ(Message_count(), 1u) << "the question before replacing";

    const struct {
        const char* what;
        std::function<void(const std::function<void()>&)> under;
    } failures[] = {
        {"a size limit", [](const std::function<void()>& save) {
             ASSERT_TRUE(testing_support::With_file_size_limit(64, save));
         }},
        {"no lock", [](const std::function<void()>& save) {
             platform::Set_lock_call_for_tests(no_lock_here);
             save();
             platform::Set_lock_call_for_tests(nullptr);
         }},
    };
    const std::vector<std::uint8_t> old = Project_fixture(false).bytes();
    for (const auto& f : failures) {
        SCOPED_TRACE(f.what);
        put(dir / "old.tvrn", old);
        const std::string caption = main_window().caption();
        const std::size_t shown = Message_count();
        f.under([&] { Save_as(path("old.tvrn")); });

        EXPECT_EQ(file_bytes(dir / "old.tvrn"), old);
        EXPECT_EQ(model().current_file_path, path("other.tvrn"));
        EXPECT_EQ(main_window().caption(), caption);
        EXPECT_EQ(Recent_files(), (std::vector<std::string>{path("other.tvrn"), path("long.tvrn")}));
        std::vector<std::string> entries;
        for (const auto& e : fs::directory_iterator(dir)) entries.push_back(e.path().filename().string());
        std::sort(entries.begin(), entries.end());
        EXPECT_EQ(entries, (std::vector<std::string>{"long.tvrn", "old.tvrn", "other.tvrn"}));
        const auto messages = Messages_since(shown);
        ASSERT_EQ(messages.size(), 2u);  // the question before replacing, then the failure
        EXPECT_EQ(messages[0].text, path("old.tvrn") + " already exists.\nDo you want to replace it?");
        EXPECT_EQ(messages[1].text, "The project was not saved: the file could not be written : -" +
                                        path("old.tvrn") + "\nThe file that was there is unchanged.");
    }
}

// Save As to a link that another user put in a shared folder, as account 4321 plants it, at the
// last part of the name or as a folder of it, is refused with a message that names the link,
// before any question, and nothing changes (the file behind it, the link, the path, the caption,
// the list); Save to such a path says the same. Open through the same name, from the File menu or
// from the recent-file list, opens nothing and names the link as the save does. Planting a link of
// another owner takes an administrator's account: under any other, the link is the account's own in
// the system's shared temporary folder, and the program follows links as another account.
TEST_F(ProjectFiles, SaveAsToALinkPlantedInASharedFolderChangesNothingAndSaysWhy) {
    const auto shared = Shared_folder();
    if (!shared) GTEST_SKIP() << "no shared folder of another account to plant a link in";
    const std::vector<std::uint8_t> old(3000, 'o');
    const std::string target = written("root's.tvrn", old);
    Save_as(path("before.tvrn"));
    const std::string caption = main_window().caption();
    std::size_t shown = Message_count();
    const struct {
        const char* link;
        std::string leads_to;
        const char* saved;  // the name chosen, through the link
    } planted[] = {
        {"proj.tvrn", target, "proj.tvrn"},
        {"dl", dir.string(), "dl/root's.tvrn"},
    };
    for (const auto& p : planted) {
        SCOPED_TRACE(p.link);
        const std::string link = shared->path(p.link);
        const std::string saved = shared->path(p.saved);
        Plant(p.leads_to, link);
        const std::string refusal = "The project was not saved: this name is a link that another user put in a "
                                    "shared folder, and it is not followed. Nothing was changed : -" + link;

        Save_as(saved);
        model().current_file_path = saved;  // as if it had been opened under that name
        Run_file_menu_command(2);
        model().current_file_path = path("before.tvrn");
        const auto messages = Messages_since(shown);
        ASSERT_EQ(messages.size(), 2u);
        for (const auto& m : messages) {
            EXPECT_EQ(m.title, "Project file");
            EXPECT_EQ(m.text, refusal);
            EXPECT_EQ(m.style, platform::kMsgOkOnly);
        }
        EXPECT_EQ(file_bytes(target), old);
        EXPECT_EQ(fs::read_symlink(link), p.leads_to);
        EXPECT_EQ(main_window().caption(), caption);
        EXPECT_EQ(Recent_files(), std::vector<std::string>{path("before.tvrn")});
        EXPECT_EQ(shared->names(), std::vector<std::string>{fs::path(link).filename().string()});

        // Open through the same name, from the menu and from the list: the link is named.
        const std::string not_opened = "The file was not opened: this name is a link that another user put in a "
                                       "shared folder, and it is not followed. Nothing was changed : -" + link;
        put(dir / "root's.tvrn", Project_fixture(true).bytes());
        const ProgramState before = program_state();
        shown = Message_count();
        Open(saved);
        Push_recent_file(saved);
        Open_recent_file(1);
        const auto opened = Messages_since(shown);
        ASSERT_EQ(opened.size(), 2u);
        for (const auto& m : opened) {
            EXPECT_EQ(m.title, "Project file");
            EXPECT_EQ(m.text, not_opened);
            EXPECT_EQ(m.style, platform::kMsgOkOnly);
        }
        // The entry stays: the name is the user's own, and the link may be gone by the next try.
        EXPECT_EQ(Recent_files().front(), saved);
        Remove_recent_file(saved);
        EXPECT_TRUE(program_state() == before);
        put(dir / "root's.tvrn", old);
        fs::remove(link);
        shown = Message_count();
    }
}

// A link of the user's own in a shared folder is followed, at the last part of the name or as a
// folder of it: the question before replacing names the file it leads to, which is the one
// written. This needs no other account, and runs under any.
TEST_F(ProjectFiles, SaveAsThroughALinkOfTheUsersOwnInASharedFolderWritesWhereItLeads) {
    fs::create_directories(dir / "shared");
    fs::permissions(dir / "shared", fs::perms::all | fs::perms::sticky_bit);
    const std::vector<std::uint8_t> old(3000, 'o');
    const std::string target = written("root's.tvrn", old);
    Save_as(path("before.tvrn"));
    std::size_t shown = Message_count();
    const struct {
        const char* link;
        std::string leads_to;
        const char* saved;
    } own[] = {
        {"shared/own.tvrn", target, "shared/own.tvrn"},
        {"shared/own folder", dir.string(), "shared/own folder/root's.tvrn"},
    };
    for (const auto& o : own) {
        SCOPED_TRACE(o.link);
        fs::create_symlink(o.leads_to, path(o.link));
        put(dir / "root's.tvrn", old);
        Save_as(path(o.saved));
        const auto asked = Messages_since(shown);
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_EQ(asked[0].text, target + " already exists.\nDo you want to replace it?");
        EXPECT_EQ(file_bytes(target).size(), 3000u);
        EXPECT_NE(file_bytes(target), old);
        EXPECT_EQ(fs::read_symlink(path(o.link)), o.leads_to);
        EXPECT_EQ(model().current_file_path, path(o.saved));
        shown = Message_count();
    }
}

// Save of a project without a file asks for one, whichever language named it "New file"; Save
// of a project with a file writes there and changes neither the caption nor the list.
TEST_F(ProjectFiles, SaveOfANewProjectAsksForAFile) {
    model().current_file_path = "New file";  // begun under the Norwegian texts
    platform::headless_file_dialogs()->answers.push_back(path("new.tvrn"));
    Run_file_menu_command(2);
    EXPECT_EQ(model().current_file_path, path("new.tvrn"));
    EXPECT_EQ(fs::file_size(dir / "new.tvrn"), 2676u);
    const std::string caption = main_window().caption();
    fs::remove(dir / "new.tvrn");
    Run_file_menu_command(2);
    EXPECT_EQ(fs::file_size(dir / "new.tvrn"), 2676u);
    EXPECT_EQ(main_window().caption(), caption);
    EXPECT_EQ(Recent_files(), std::vector<std::string>{path("new.tvrn")});
    EXPECT_EQ(Message_count(), 0u);
}

TEST_F(ProjectFiles, TheRecentFileListKeepsPathsAsData) {
    auto& settings = platform::platform().settings();
    // Entries written by name are read by name.
    settings.save("Solmark", "Recent Files", "RecentFile2", path("two.tvrn"));
    settings.save("Solmark", "Recent Files", "RecentFile1", path("a&b.tvrn"));
    Refresh_recent_file_menu();
    // An "&" of a path shows as itself: the caption doubles it, the list keeps the path.
    std::string shown = "1. " + dir.string() + "/a&&b.tvrn";
    EXPECT_EQ(ui().mnurecentfile[1].caption(), shown);
    EXPECT_EQ(Recent_files()[0], path("a&b.tvrn"));
    EXPECT_TRUE(ui().mnurecentfile[2].visible());
    EXPECT_FALSE(ui().mnurecentfile[3].visible());
    EXPECT_EQ(ui().mnurecentfile[4].caption(), "-");

    // Saved files go on top; the fourth entry replaces the separator; the oldest drops out.
    for (const char* name : {"p1.tvrn", "p2.tvrn", "p3.tvrn"}) Save_as(path(name));
    EXPECT_EQ(Recent_files(),
              (std::vector<std::string>{path("p3.tvrn"), path("p2.tvrn"), path("p1.tvrn"), path("a&b.tvrn")}));
    EXPECT_EQ(ui().mnurecentfile[4].caption(), "4. " + dir.string() + "/a&&b.tvrn");

    // Opening the entry at position 3 puts it on top.
    Open(path("p1.tvrn"));
    EXPECT_EQ(Recent_files(),
              (std::vector<std::string>{path("p1.tvrn"), path("p3.tvrn"), path("p2.tvrn"), path("a&b.tvrn")}));

    // An entry whose file has gone is reported once and leaves the list.
    const std::size_t shown_before = Message_count();
    Open_recent_file(4);
    auto messages = Messages_since(shown_before);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "Cannot find file : -" + path("a&b.tvrn"));
    EXPECT_EQ(Recent_files(), (std::vector<std::string>{path("p1.tvrn"), path("p3.tvrn"), path("p2.tvrn")}));
    EXPECT_EQ(ui().mnurecentfile[4].caption(), "-");
    EXPECT_EQ(model().current_file_path, path("p1.tvrn"));

    // A file that is refused is not added.
    put(dir / "bad.tvrn", std::vector<std::uint8_t>(10, 0));
    Open(path("bad.tvrn"));
    EXPECT_EQ(Recent_files().size(), 3u);
    EXPECT_EQ(model().current_file_path, path("p1.tvrn"));

    // The entry of the open project reopens nothing.
    const int runs = Recalculation_count();
    Open_recent_file(1);
    EXPECT_EQ(Recalculation_count(), runs);
    EXPECT_EQ(Messages_since(Message_count() - 1)[0].text, " File er allerede open");
}

}  // namespace
