// The 80-byte defaults record: its byte layout, reading back what was written, short files
// and the settings of a program that has no defaults file.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <iterator>
#include <limits>
#include <filesystem>
#include <fstream>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include "app/startup.h"
#include "calc/records/defaults_record.h"
#include "windows/files/defaults_file.h"
#include "model/model.h"
#include "model/program.h"
#include "platform/platform.h"
#include "platform/record_file.h"
#include "model/var_registry.h"
#include "support/deadline.h"
#include "support/save_folder.h"

namespace {

namespace fs = std::filesystem;
using tovran::model;
using tovran::Annex;
using tovran::Language;

class DefaultsFile : public ::testing::Test {
protected:
    void SetUp() override {
        tovran::reset_model();
        tovran::platform::platform().reset();
        dir = fs::temp_directory_path() / ("tovran-defaults-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        tovran::program().program_folder = dir.string();
    }
    void TearDown() override {
        tovran::platform::Set_open_call_for_tests(nullptr);
        tovran::program().program_folder = "";
        fs::remove_all(dir);
        tovran::reset_model();
        tovran::platform::platform().reset();
    }
    std::vector<std::uint8_t> file_bytes() {
        std::ifstream in(dir / "Tovran_Default.dat", std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    void write_bytes(const std::vector<std::uint8_t>& b) {
        std::ofstream out(dir / "Tovran_Default.dat", std::ios::binary);
        out.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
    }
    fs::path dir;
};

float f32_at(const std::vector<std::uint8_t>& b, std::size_t off) {
    float v;
    std::memcpy(&v, b.data() + off, 4);
    return v;
}
std::int16_t i16_at(const std::vector<std::uint8_t>& b, std::size_t off) {
    return static_cast<std::int16_t>(b[off] | (b[off + 1] << 8));
}

// The 25 fields of the record in order, with the values the Setup window accepts.
struct Field {
    const char* name;
    const char* label;  // as the Setup window labels it, in English; none where no window shows it
    std::size_t offset, width;
    bool integer;
    int lowest, highest;  // integers
    float floor;          // factors: the value must be above it
};
constexpr Field kFields[] = {
    {"ui_language", nullptr, 0, 3, false, 0, 0, 0},
    {"annex_code", "EN 1990 National Annex Settings", 3, 3, false, 0, 0, 0},
    {"psi0_q1_index", "Q1 under ULS- psi0 values", 6, 2, true, 0, 8, 0},
    {"psi0_q2_index", "Q2 under ULS- psi0 values", 8, 2, true, 0, 8, 0},
    {"safety_class_swe", "Safety class", 10, 2, true, 1, 3, 0},
    {"reliability_class_nor", "Reliability class", 12, 2, true, 1, 2, 0},
    {"reliability_class_fin", nullptr, 14, 2, true, 1, 3, 0},
    {"reliability_class_den", nullptr, 16, 2, true, 1, 3, 0},
    {"psi2_q1_sls_index", "Q1 psi2 under SLS- psi0 / psi2 values", 18, 2, true, 0, 10, 0},
    {"psi0_q2_sls_index", "Q2 psi0 under SLS- psi0 / psi2 values", 20, 2, true, 0, 8, 0},
    {"psi2_q2_sls_index", "Q2 psi2 under SLS- psi0 / psi2 values", 22, 2, true, 0, 10, 0},
    {"gamma_m_user", "Section Control gm", 24, 4, false, 0, 0, 0.001f},
    {"kcr_user", "Kcr", 28, 4, false, 0, 0, 0.001f},
    {"user_g_factor_sls_a", "SLS (G) under Loadfactors (a)", 32, 4, false, 0, 0, 0.01f},
    {"user_g_factor_sls_b", "SLS (G) under Loadfactors (b)", 36, 4, false, 0, 0, 0.01f},
    {"user_g_factor_uls_a", "ULS (G) under Loadfactors (a)", 40, 4, false, 0, 0, 0.01f},
    {"user_g_factor_uls_b", "ULS (G) under Loadfactors (b)", 44, 4, false, 0, 0, 0.01f},
    {"user_q1_factor_sls_a", "SLS (Q1) under Loadfactors (a)", 48, 4, false, 0, 0, 0.01f},
    {"user_q1_factor_sls_b", "SLS (Q1) under Loadfactors (b)", 52, 4, false, 0, 0, 0.01f},
    {"user_q1_factor_uls_a", "ULS (Q1) under Loadfactors (a)", 56, 4, false, 0, 0, 0.01f},
    {"user_q1_factor_uls_b", "ULS (Q1) under Loadfactors (b)", 60, 4, false, 0, 0, 0.01f},
    {"user_q2_factor_sls_a", "SLS (Q2) under Loadfactors (a)", 64, 4, false, 0, 0, 0.01f},
    {"user_q2_factor_sls_b", "SLS (Q2) under Loadfactors (b)", 68, 4, false, 0, 0, 0.01f},
    {"user_q2_factor_uls_a", "ULS (Q2) under Loadfactors (a)", 72, 4, false, 0, 0, 0.01f},
    {"user_q2_factor_uls_b", "ULS (Q2) under Loadfactors (b)", 76, 4, false, 0, 0, 0.01f},
};

// The settings the message of a refused file names: the list between ": " and ". The".
std::vector<std::string> refused_settings(const std::string& message) {
    const std::size_t from = message.find(": ") + 2, to = message.find(". The");
    std::vector<std::string> names;
    if (from < 2 || to == std::string::npos) return names;
    for (std::size_t at = from; at < to;) {
        const std::size_t comma = std::min(message.find(", ", at), to);
        names.push_back(message.substr(at, comma - at));
        at = comma + 2;
    }
    return names;
}

std::vector<std::uint8_t> record_of(const char* texts, std::initializer_list<std::int16_t> ints,
                                    std::initializer_list<float> factors) {
    std::vector<std::uint8_t> b(texts, texts + 6);
    for (std::int16_t v : ints) {
        b.push_back(static_cast<std::uint8_t>(v & 0xFF));
        b.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
    }
    for (float v : factors) {
        std::uint8_t bytes[4];
        std::memcpy(bytes, &v, 4);
        b.insert(b.end(), bytes, bytes + 4);
    }
    return b;
}

// A record whose every field is usable and differs from the recommended value.
std::vector<std::uint8_t> Valid_record() {
    return record_of("EngSwe", {1, 2, 2, 1, 3, 1, 7, 8, 9},
                     {1.3f, 0.5f, 1.1f, 1.2f, 1.2f, 1.3f, 1.4f, 1.5f, 1.6f, 1.7f, 1.8f, 1.9f, 2.0f, 2.1f});
}
// The recommended settings: the EN 1990 values, imposed loads of category A (psi0 0.7 at
// position 5 of 0.2 .. 1.0, psi2 0.3 at position 3 of 0.0 .. 1.0), the classes whose factors are
// 1.0, gamma_M 1.25, kcr 0.67; 6.10a 1.35 G + 1.5 x 0.7 Q, 6.10b 0.85 x 1.35 G + 1.5 Q1 + 1.5 x 0.7 Q2.
std::vector<std::uint8_t> Recommended_record() {
    return record_of("EngEuc", {5, 5, 3, 2, 2, 2, 3, 5, 3},
                     {1.25f, 0.67f, 1.0f, 1.0f, 1.35f, 1.1475f, 1.0f, 1.0f, 1.05f, 1.5f, 1.0f, 1.0f, 1.05f, 1.05f});
}

TEST_F(DefaultsFile, LayoutByteByByte) {
    auto& m = model();
    m.ui_language = Language::Norwegian;
    m.annex_code = Annex::Sweden;
    m.psi0_q1_index = 1;
    m.psi0_q2_index = 2;
    m.safety_class_swe = 3;
    m.reliability_class_nor = 2;
    m.reliability_class_fin = 1;
    m.reliability_class_den = 2;
    m.psi2_q1_sls_index = 7;
    m.psi0_q2_sls_index = 8;
    m.psi2_q2_sls_index = 9;
    m.gamma_m_user = 1.3f;
    m.kcr_user = 0.5f;
    m.user_g_factor_sls_a = 11;
    m.user_q2_factor_uls_b = 22;
    tovran::Save_defaults_file();
    auto b = file_bytes();
    ASSERT_EQ(b.size(), 80u);
    EXPECT_EQ(std::string(b.begin(), b.begin() + 6), "NorSwe");
    const std::int16_t ints[] = {1, 2, 3, 2, 1, 2, 7, 8, 9};  // Swedish class before Norwegian
    for (int i = 0; i < 9; ++i) EXPECT_EQ(i16_at(b, 6 + 2 * static_cast<std::size_t>(i)), ints[i]) << i;
    EXPECT_FLOAT_EQ(f32_at(b, 24), 1.3f);
    EXPECT_FLOAT_EQ(f32_at(b, 28), 0.5f);
    EXPECT_FLOAT_EQ(f32_at(b, 32), 11);
    EXPECT_FLOAT_EQ(f32_at(b, 76), 22);

    tovran::reset_model();
    tovran::Load_defaults_file();
    EXPECT_EQ(m.annex_code, Annex::Sweden);
    EXPECT_EQ(m.reliability_class_nor, 2);
    EXPECT_EQ(m.psi2_q2_sls_index, 9);
    EXPECT_FLOAT_EQ(m.user_q2_factor_uls_b, 22);
}

// A file cut short holds no setting beyond its end: those fields are missing, not zero (a
// user load factor of 0 would design the beam for no load), and take the recommended values
// with one message naming the file and every field the Setup window shows; a file that lacks
// only fields no window shows (the Finnish and Danish classes) starts without a word.
TEST_F(DefaultsFile, AShortFileCountsTheFieldsBeyondItsEndAsRefused) {
    struct Case {
        std::size_t length;
        std::size_t first_refused;  // of the 25 fields in record order
    };
    for (const Case c : {Case{0, 0}, Case{5, 1}, Case{13, 5}, Case{24, 11}, Case{31, 12}, Case{32, 13}, Case{79, 24}}) {
        SCOPED_TRACE(c.length);
        tovran::reset_model();
        tovran::platform::platform().reset();
        std::vector<std::uint8_t> b = Valid_record();
        b.resize(c.length);
        write_bytes(b);
        tovran::Load_defaults_file();
        ASSERT_EQ(tovran::platform::platform().shown_messages().size(), 1u);
        const std::string text = tovran::platform::platform().shown_messages()[0].text;
        EXPECT_NE(text.find("Tovran_Default.dat"), std::string::npos) << text;
        std::vector<std::string> expected;
        for (std::size_t f = c.first_refused; f < std::size(kFields); ++f)
            if (kFields[f].label) expected.push_back(kFields[f].label);
        EXPECT_EQ(refused_settings(text), expected) << text;
    }
    // The twelve user load factors of a file cut after kcr: the recommended EN 1990 values.
    tovran::reset_model();
    std::vector<std::uint8_t> b = Valid_record();
    b.resize(32);
    write_bytes(b);
    tovran::Load_defaults_file();
    auto& m = model();
    EXPECT_FLOAT_EQ(m.kcr_user, 0.5f);
    EXPECT_FLOAT_EQ(m.user_g_factor_sls_a, 1.0f);
    EXPECT_FLOAT_EQ(m.user_g_factor_uls_a, 1.35f);
    EXPECT_FLOAT_EQ(m.user_q1_factor_uls_b, 1.5f);
}

TEST_F(DefaultsFile, AMissingFileGivesTheRecommendedEurocodeSettings) {
    tovran::Load_defaults_file();
    auto& m = model();
    EXPECT_EQ(m.annex_code, Annex::Recommended);
    EXPECT_EQ(m.psi0_q1_index, 5);      // 0.7 in the list 0.2 .. 1.0
    EXPECT_EQ(m.psi2_q1_sls_index, 3);  // 0.3 in the list 0.0 .. 1.0
    EXPECT_EQ(m.reliability_class_nor, 2);
    EXPECT_EQ(m.safety_class_swe, 3);
    EXPECT_FLOAT_EQ(m.gamma_m_user, 1.25f);
    EXPECT_FLOAT_EQ(m.kcr_user, 0.67f);
    // EN 1990 6.10a: 1.35 G + 1.5 x 0.7 Q; 6.10b: 0.85 x 1.35 G + 1.5 Q1 + 1.5 x 0.7 Q2.
    EXPECT_FLOAT_EQ(m.user_g_factor_uls_a, 1.35f);
    EXPECT_FLOAT_EQ(m.user_q1_factor_uls_a, 1.05f);
    EXPECT_FLOAT_EQ(m.user_g_factor_uls_b, 1.1475f);
    EXPECT_FLOAT_EQ(m.user_q1_factor_uls_b, 1.5f);
    EXPECT_FLOAT_EQ(m.user_q2_factor_uls_b, 1.05f);
    EXPECT_FLOAT_EQ(m.user_g_factor_sls_a, 1.0f);
    EXPECT_FALSE(fs::exists(dir / "Tovran_Default.dat"));
    EXPECT_TRUE(tovran::platform::platform().shown_messages().empty());
}

TEST_F(DefaultsFile, AnUnreadableFileIsReportedAndFallsBack) {
    fs::create_directories(dir / "Tovran_Default.dat");  // a folder where the file should be
    tovran::Load_defaults_file();
    ASSERT_EQ(tovran::platform::platform().shown_messages().size(), 1u);
    EXPECT_EQ(tovran::platform::platform().shown_messages()[0].text,
              "Error occurred trying to Use open Tovran_defaultdata  , please retry.");
    EXPECT_EQ(model().annex_code, Annex::Recommended);
}

// Something other than a regular file at the defaults file's path, in the program folder or in
// the user's settings folder: a FIFO (a plain open waits for a writer, and start-up with it, for
// ever, without a window), a link to one, a device behind a link, a socket. Start-up refuses it at
// once with the cannot-open message, starts with the recommended settings and shows the window
// with the first results; the thing at the path is left as it was.
TEST_F(DefaultsFile, AnythingButARegularFileIsRefusedAtOnceAndStartUpGoesOn) {
    const fs::path user = dir / "config";
    struct Case {
        const char* what;
        bool in_users_folder;
        void (*plant)(const fs::path& at, const fs::path& dir);
        fs::file_type left;
    };
    const Case cases[] = {
        {"a FIFO in the program folder", false,
         [](const fs::path& at, const fs::path&) { ASSERT_EQ(::mkfifo(at.c_str(), 0600), 0); }, fs::file_type::fifo},
        {"a FIFO in the user's folder", true,
         [](const fs::path& at, const fs::path&) { ASSERT_EQ(::mkfifo(at.c_str(), 0600), 0); }, fs::file_type::fifo},
        {"a link to a FIFO", false,
         [](const fs::path& at, const fs::path& d) {
             ASSERT_EQ(::mkfifo((d / "pipe").c_str(), 0600), 0);
             fs::create_symlink(d / "pipe", at);
         },
         fs::file_type::fifo},
        {"a link to a device", false, [](const fs::path& at, const fs::path&) { fs::create_symlink("/dev/zero", at); },
         fs::file_type::character},
        {"a socket", false,
         [](const fs::path& at, const fs::path&) {
             const int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
             ASSERT_GE(sock, 0);
             sockaddr_un address{};
             address.sun_family = AF_UNIX;
             // Bound by its bare name from its folder: a socket's path has little room.
             const fs::path here = fs::current_path();
             fs::current_path(at.parent_path());
             std::strcpy(address.sun_path, at.filename().c_str());
             EXPECT_EQ(::bind(sock, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
             ::close(sock);
             fs::current_path(here);
         },
         fs::file_type::socket},
    };
    const fs::path before = fs::current_path();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(user);
        fs::remove(dir / "Tovran_Default.dat");
        fs::remove(dir / "pipe");
        fs::create_directories(user);
        const fs::path at = (c.in_users_folder ? user : dir) / "Tovran_Default.dat";
        c.plant(at, dir);
        tovran::Reset_program();
        {
            const tovran::testing_support::Deadline deadline(20, "start-up over a defaults file that is no file");
            tovran::Start_program(dir.string(), user.string());
        }
        const auto& shown = tovran::platform::platform().shown_messages();
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].text, "Error occurred trying to Use open Tovran_defaultdata  , please retry.");
        EXPECT_EQ(tovran::Encode_defaults_record(), Recommended_record());
        EXPECT_EQ(model().ui_language, Language::English);
        EXPECT_NE(model().main_form, nullptr);
        EXPECT_EQ(tovran::Recalculation_count(), 1);
        EXPECT_TRUE(tovran::Results_are_current());
        EXPECT_EQ(fs::status(at).type(), c.left);
        tovran::Reset_program();
        fs::current_path(before);
    }
    fs::remove(dir / "Tovran_Default.dat");
    tovran::program().user_settings_folder = "";
}

// A usable record read and written again keeps its bytes.
TEST_F(DefaultsFile, AUsableRecordIsReadWithoutAWordAndWrittenBackByteForByte) {
    for (const char* texts : {"EngEuc", "NorNor", "EngSwe", "NorUse"}) {
        SCOPED_TRACE(texts);
        std::vector<std::uint8_t> record = Valid_record();
        std::memcpy(record.data(), texts, 6);
        tovran::reset_model();
        tovran::platform::platform().reset();
        write_bytes(record);
        tovran::Load_defaults_file();
        EXPECT_TRUE(tovran::platform::platform().shown_messages().empty());
        EXPECT_EQ(model().reliability_class_fin, 3);
        EXPECT_FLOAT_EQ(model().user_g_factor_uls_a, 1.2f);
        fs::remove(dir / "Tovran_Default.dat");
        tovran::Save_defaults_file();
        EXPECT_EQ(file_bytes(), record);
    }
}

// With a settings folder of the user's: start-up reads the user's file before the program
// folder's, "Save to file" writes the user's (creating the folder) and never the program folder's
// (read-only once installed), and a save that cannot write says so.
TEST_F(DefaultsFile, TheUsersSettingsFolderComesBeforeTheProgramFolder) {
    const fs::path user = dir / "config" / "Tovran";
    auto record_of = [](const char* texts) {
        std::vector<std::uint8_t> r = Valid_record();
        std::memcpy(r.data(), texts, 6);
        return r;
    };
    auto write_to = [](const fs::path& file, const std::vector<std::uint8_t>& b) {
        fs::create_directories(file.parent_path());
        std::ofstream out(file, std::ios::binary);
        out.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
    };
    struct Case {
        const char* what;
        const char* users;    // texts of the user's file, nullptr: none
        const char* programs;  // texts of the program folder's file, nullptr: none
        Annex read;
    };
    const Case cases[] = {
        {"both files: the user's", "NorNor", "EngSwe", Annex::Norway},
        {"only the program folder's", nullptr, "EngSwe", Annex::Sweden},
        {"only the user's", "NorUse", nullptr, Annex::User},
        {"neither: the recommended values", nullptr, nullptr, Annex::Recommended},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(dir / "config");
        fs::remove(dir / "Tovran_Default.dat");
        if (c.users) write_to(user / "Tovran_Default.dat", record_of(c.users));
        if (c.programs) write_to(dir / "Tovran_Default.dat", record_of(c.programs));
        tovran::reset_model();
        tovran::platform::platform().reset();
        tovran::program().user_settings_folder = user.string();
        tovran::Load_defaults_file();
        EXPECT_EQ(model().annex_code, c.read);
        EXPECT_TRUE(tovran::platform::platform().shown_messages().empty());
    }

    // Saving: the user's folder is created and holds the 80 bytes; the program folder keeps its file.
    fs::remove_all(dir / "config");
    write_to(dir / "Tovran_Default.dat", record_of("EngSwe"));
    tovran::reset_model();
    tovran::program().user_settings_folder = user.string();
    tovran::Load_defaults_file();
    model().annex_code = Annex::Norway;
    model().last_project_folder = "";
    tovran::Save_defaults_file();
    EXPECT_TRUE(tovran::platform::platform().shown_messages().empty());
    EXPECT_EQ(fs::file_size(user / "Tovran_Default.dat"), 80u);
    EXPECT_EQ(file_bytes(), record_of("EngSwe")) << "the program folder's file is left alone";
    EXPECT_EQ(model().last_project_folder, fs::current_path().string());
    tovran::reset_model();
    tovran::Load_defaults_file();
    EXPECT_EQ(model().annex_code, Annex::Norway);

    // A settings folder that cannot be made (a file stands in its place): the save says so.
    fs::remove_all(dir / "config");
    std::ofstream(dir / "config") << "not a folder";
    tovran::Save_defaults_file();
    ASSERT_EQ(tovran::platform::platform().shown_messages().size(), 1u);
    EXPECT_EQ(tovran::platform::platform().shown_messages()[0].text,
              "Error occurred trying to Use write Tovran_defaultdata  , please retry.");
    EXPECT_EQ(file_bytes(), record_of("EngSwe"));
    fs::remove(dir / "config");
    tovran::program().user_settings_folder = "";
}

// In a folder where no file can be made (a program folder installed read-only), "Save to file"
// still writes a defaults file that stands there and may be written: in place. Where there is
// none, it says that it could not write one.
TEST_F(DefaultsFile, AFileInAFolderWhereNoFileCanBeMadeIsWrittenInPlace) {
    tovran::program().user_settings_folder = "";
    write_bytes(Valid_record());
    struct stat before{};
    ASSERT_EQ(::stat((dir / "Tovran_Default.dat").c_str(), &before), 0);
    tovran::Load_defaults_file();
    model().annex_code = Annex::Norway;
    tovran::platform::Set_open_call_for_tests(tovran::testing_support::no_file_made_here);
    tovran::Save_defaults_file();
    std::vector<std::uint8_t> expected = Valid_record();
    std::memcpy(expected.data() + 3, "Nor", 3);
    EXPECT_EQ(file_bytes(), expected);
    struct stat after{};
    ASSERT_EQ(::stat((dir / "Tovran_Default.dat").c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino) << "written in place";
    EXPECT_TRUE(tovran::platform::platform().shown_messages().empty());

    fs::remove(dir / "Tovran_Default.dat");
    tovran::Save_defaults_file();
    tovran::platform::Set_open_call_for_tests(nullptr);
    EXPECT_FALSE(fs::exists(dir / "Tovran_Default.dat"));
    ASSERT_EQ(tovran::platform::platform().shown_messages().size(), 1u);
    EXPECT_EQ(tovran::platform::platform().shown_messages()[0].text,
              "Error occurred trying to Use write Tovran_defaultdata  , please retry.");
}

// Each field with the values the Setup window would refuse: the field takes the recommended
// value, one message names the file and the field (no message for a field no window shows), the
// other fields keep what the file holds.
TEST_F(DefaultsFile, EachRefusedFieldFallsBackToTheRecommendedValueWithOneMessage) {
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    const float tiny = std::numeric_limits<float>::denorm_min();
    for (std::size_t f = 0; f < std::size(kFields); ++f) {
        const Field& field = kFields[f];
        std::vector<std::vector<std::uint8_t>> bad;  // the field's bytes
        if (f < 2) {
            for (const char* t : {"Ger", "\0\0\0", "   ", f == 1 ? "Fi " : "eng", f == 1 ? "UK " : "ENG"})
                bad.push_back(std::vector<std::uint8_t>(t, t + 3));
        } else if (field.integer) {
            for (int v : {field.lowest - 1, field.highest + 1, -32768, 32767})
                bad.push_back({static_cast<std::uint8_t>(v & 0xFF), static_cast<std::uint8_t>((v >> 8) & 0xFF)});
        } else {
            for (float v : {nan, inf, -inf, 0.0f, -0.0f, -1.0f, tiny, 1e-30f, field.floor}) {
                std::vector<std::uint8_t> bytes(4);
                std::memcpy(bytes.data(), &v, 4);
                bad.push_back(bytes);
            }
        }
        for (const auto& bytes : bad) {
            SCOPED_TRACE(std::string(field.name) + " case " + std::to_string(&bytes - bad.data()));
            std::vector<std::uint8_t> record = Valid_record();
            std::copy(bytes.begin(), bytes.end(), record.begin() + static_cast<std::ptrdiff_t>(field.offset));
            tovran::reset_model();
            tovran::platform::platform().reset();
            write_bytes(record);
            tovran::Load_defaults_file();
            const auto& shown = tovran::platform::platform().shown_messages();
            if (field.label) {
                ASSERT_EQ(shown.size(), 1u);
                EXPECT_NE(shown[0].text.find("Tovran_Default.dat"), std::string::npos) << shown[0].text;
                EXPECT_EQ(refused_settings(shown[0].text), std::vector<std::string>{field.label}) << shown[0].text;
            } else {
                EXPECT_TRUE(shown.empty()) << shown.front().text;
            }
            // Written back: the recommended value in the field's place, the rest as read.
            fs::remove(dir / "Tovran_Default.dat");
            tovran::Save_defaults_file();
            std::vector<std::uint8_t> expected = Valid_record();
            const std::vector<std::uint8_t> recommended = Recommended_record();
            std::copy(recommended.begin() + static_cast<std::ptrdiff_t>(field.offset),
                      recommended.begin() + static_cast<std::ptrdiff_t>(field.offset + field.width),
                      expected.begin() + static_cast<std::ptrdiff_t>(field.offset));
            EXPECT_EQ(file_bytes(), expected);
        }
    }
}

// Just above each floor the value is usable.
TEST_F(DefaultsFile, ValuesJustAboveTheFloorsAreKept) {
    std::vector<std::uint8_t> record = Valid_record();
    const float gamma = 0.0011f, kcr = 3.4e38f, factor = 0.0101f;
    std::memcpy(record.data() + 24, &gamma, 4);
    std::memcpy(record.data() + 28, &kcr, 4);
    std::memcpy(record.data() + 76, &factor, 4);
    write_bytes(record);
    tovran::Load_defaults_file();
    EXPECT_TRUE(tovran::platform::platform().shown_messages().empty());
    EXPECT_FLOAT_EQ(model().gamma_m_user, 0.0011f);
    EXPECT_FLOAT_EQ(model().kcr_user, 3.4e38f);
    EXPECT_FLOAT_EQ(model().user_q2_factor_uls_b, 0.0101f);
}

TEST(RecordFile, TextsAreWindows1252OnDisk) {
    tovran::platform::RecordWriter w(8);
    w.text("Halvårs", 8);
    EXPECT_EQ(w.bytes()[4], 0xE5);  // å
    EXPECT_EQ(w.bytes()[7], ' ');
    tovran::platform::RecordReader r(w.bytes());
    EXPECT_EQ(r.text(8), "Halvårs ");
}

}  // namespace
