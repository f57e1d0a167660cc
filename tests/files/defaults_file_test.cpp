// The 80-byte defaults record: its byte layout, reading back what was written, short files
// and the settings of a program that has no defaults file.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include "calc/records/defaults_record.h"
#include "windows/files/defaults_file.h"
#include "model/model.h"
#include "model/program.h"
#include "platform/platform.h"
#include "platform/record_file.h"
#include "model/var_registry.h"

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

TEST_F(DefaultsFile, LayoutByteByByte) {
    auto& m = model();
    m.ui_language = Language::Norwegian;
    m.annex_code = Annex::Sweden;
    m.psi0_q1_index = 1;
    m.psi0_q2_index = 2;
    m.safety_class_swe = 3;
    m.reliability_class_nor = 4;
    m.reliability_class_fin = 5;
    m.reliability_class_den = 6;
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
    const std::int16_t ints[] = {1, 2, 3, 4, 5, 6, 7, 8, 9};  // Swedish class before Norwegian
    for (int i = 0; i < 9; ++i) EXPECT_EQ(i16_at(b, 6 + 2 * static_cast<std::size_t>(i)), ints[i]) << i;
    EXPECT_FLOAT_EQ(f32_at(b, 24), 1.3f);
    EXPECT_FLOAT_EQ(f32_at(b, 28), 0.5f);
    EXPECT_FLOAT_EQ(f32_at(b, 32), 11);
    EXPECT_FLOAT_EQ(f32_at(b, 76), 22);

    tovran::reset_model();
    tovran::Load_defaults_file();
    EXPECT_EQ(m.annex_code, Annex::Sweden);
    EXPECT_EQ(m.reliability_class_nor, 4);
    EXPECT_FLOAT_EQ(m.user_q2_factor_uls_b, 22);
}

TEST_F(DefaultsFile, AShortFileReadsTheRestAsZero) {
    std::vector<std::uint8_t> b(24, 0);
    std::memcpy(b.data(), "EngNor", 6);
    b[6] = 4;
    write_bytes(b);
    model().gamma_m_user = 9;
    tovran::Load_defaults_file();
    EXPECT_EQ(model().annex_code, Annex::Norway);
    EXPECT_EQ(model().psi0_q1_index, 4);
    EXPECT_EQ(model().gamma_m_user, 0);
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

// A record read and written again keeps its bytes, whatever the language and national choice
// it names: the known codes as their texts, the unknown ones as the texts that were read.
TEST_F(DefaultsFile, ARecordReadIsWrittenBackByteForByte) {
    // After the two texts: nine int16 and fourteen float32, little-endian, written out by hand.
    const std::vector<std::uint8_t> numbers = {
        0x05, 0x00, 0x04, 0x00, 0x03, 0x00, 0x02, 0x00, 0xFF, 0xFF,  // 5 4 3 2 -1
        0x00, 0x01, 0x01, 0x00, 0x03, 0x00, 0x03, 0x00,              // 256 1 3 3
        0x00, 0x00, 0xA0, 0x3F,                                      // 1.25
        0xCD, 0xCC, 0xAC, 0x3F,                                      // 1.35
        0x00, 0x00, 0x80, 0x3F,                                      // 1.0
        0x00, 0x00, 0xC0, 0x3F,                                      // 1.5
        0x00, 0x00, 0x00, 0xC0,                                      // -2.0
        0x00, 0x00, 0x00, 0x00,                                      // 0
        0x00, 0x00, 0x00, 0x80,                                      // -0
        0x00, 0x00, 0x80, 0x7F,                                      // +infinity
        0x01, 0x00, 0x00, 0x00,                                      // the smallest subnormal
        0x00, 0x00, 0x20, 0x41,                                      // 10
        0x00, 0x00, 0x00, 0x3F,                                      // 0.5
        0x00, 0x00, 0x40, 0x40,                                      // 3
        0x00, 0x00, 0xC8, 0x42,                                      // 100
        0x66, 0x66, 0x86, 0x3F,                                      // 1.05
    };
    ASSERT_EQ(numbers.size(), 74u);
    const struct {
        const char* texts;  // language and national choice, 3 bytes each, Windows-1252
        Language language;
        Annex annex;
        const char* annex_named;  // as the runner prints it (UTF-8)
    } cases[] = {
        {"EngEuc", Language::English, Annex::Recommended, "\"Euc\""},
        {"NorNor", Language::Norwegian, Annex::Norway, "\"Nor\""},
        {"EngUk ", Language::English, Annex::Uk, "\"Uk \""},
        {"NorUse", Language::Norwegian, Annex::User, "\"Use\""},
        {"EngFin", Language::English, Annex::Finland, "\"Fin\""},
        {"GerXyz", Language::Unknown, Annex::Unknown, "\"Xyz\""},
        {"eng\xD8st", Language::Unknown, Annex::Unknown, "\"\xC3\x98st\""},  // "Øst"
        {"      ", Language::Unknown, Annex::Unknown, "\"   \""},
    };
    tovran::register_all_vars();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.annex_named);
        std::vector<std::uint8_t> record(c.texts, c.texts + 6);
        record.insert(record.end(), numbers.begin(), numbers.end());
        ASSERT_EQ(record.size(), 80u);

        tovran::reset_model();
        write_bytes(record);
        tovran::Load_defaults_file();
        const auto& m = model();
        EXPECT_EQ(m.ui_language, c.language);
        EXPECT_EQ(m.annex_code, c.annex);
        EXPECT_EQ(m.reliability_class_fin, -1);
        EXPECT_EQ(m.reliability_class_den, 256);
        EXPECT_FLOAT_EQ(m.user_g_factor_sls_b, 1.5f);
        EXPECT_FLOAT_EQ(m.user_g_factor_uls_a, -2.0f);
        EXPECT_EQ(tovran::read_var("annex_code", {}), c.annex_named);

        fs::remove(dir / "Tovran_Default.dat");
        tovran::Save_defaults_file();
        EXPECT_EQ(file_bytes(), record);
        EXPECT_EQ(tovran::Encode_defaults_record(), record);
    }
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
