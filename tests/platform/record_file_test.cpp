// Record files: the Windows-1252 texts of the files, malformed UTF-8 included, and the writer
// that replaces a file whole or not at all.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "platform/record_file.h"
#include "support/file_size_limit.h"

namespace {

namespace fs = std::filesystem;
using tovran::platform::cp1252_to_utf8;
using tovran::platform::utf8_to_cp1252;
using tovran::platform::write_record;

// Bytes written out as hex, so that a failure shows what went in and what came out.
std::string hex(const std::string& bytes) {
    static const char* digits = "0123456789ABCDEF";
    std::string out;
    for (unsigned char b : bytes) {
        if (!out.empty()) out += ' ';
        out += digits[b >> 4];
        out += digits[b & 15];
    }
    return out;
}

struct Conversion {
    const char* name;
    std::string utf8;
    std::string cp1252;
};
void PrintTo(const Conversion& c, std::ostream* os) { *os << c.name << " [" << hex(c.utf8) << "]"; }

// One '?' for each malformed sequence, counted as the Unicode Standard counts them (its
// "maximal subparts": the longest start of a sequence that could still have become a
// well-formed one, or else one byte), and for each character Windows-1252 does not have.
const Conversion kConversions[] = {
    {"Ascii", "Beam 1 = 5.000 m", "Beam 1 = 5.000 m"},
    {"Latin1", "Halv\xC3\xA5rs \xC3\x98yeblikks", "Halv\xE5rs \xD8yeblikks"},
    {"EuroSign", "5 \xE2\x82\xAC", "5 \x80"},
    {"TruncatedTwoByteAtTheEnd", "ab\xC3", "ab?"},
    {"TruncatedTwoByteBeforeText", "\xC3" "A", "?A"},
    {"TruncatedEuroBeforeText", "\xE2\x82x", "?x"},
    {"TruncatedFourByteBeforeText", "\xF0\x9F\x98ok", "?ok"},
    {"LoneContinuationByte", "a\x80" "bcd", "a?bcd"},
    {"TwoContinuationBytes", "\x80\xBF", "??"},
    {"BytesNoSequenceStartsWith", "\xFE x \xFF", "? x ?"},
    {"OverlongSlash", "\xC0\xAF/", "??" "/"},
    {"OverlongThreeByteNul", "\xE0\x80\x80z", "???z"},
    {"OverlongFourByte", "\xF0\x80\x80\xAF", "????"},
    {"Surrogate", "\xED\xA0\x80x", "???x"},
    {"BeyondU10FFFF", "\xF4\x90\x80\x80y", "????y"},
    {"LeadBeyondU10FFFF", "\xF5\x80\x80\x80", "????"},
    // The example of the Unicode Standard's chapter 3 on maximal subparts.
    {"UnicodeStandardExample", "a\xF1\x80\x80\xE1\x80\xC2" "b\x80" "c\x80\xBF" "d", "a???b?c??d"},
    {"GreekOmega", "\xCE\xA9 = 1", "? = 1"},
    {"Cjk", "\xE4\xB8\xAD", "?"},
    {"Emoji", "\xF0\x9F\x98\x80!", "?!"},
    {"ReplacementCharacter", "\xEF\xBF\xBD", "?"},
};

class Utf8ToCp1252 : public ::testing::TestWithParam<Conversion> {};

TEST_P(Utf8ToCp1252, KeepsTheTextAroundWhatItCannotConvert) {
    EXPECT_EQ(hex(utf8_to_cp1252(GetParam().utf8)), hex(GetParam().cp1252));
}

INSTANTIATE_TEST_SUITE_P(Texts, Utf8ToCp1252, ::testing::ValuesIn(kConversions),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

// Windows-1252's characters at 0x80..0x9F, from its published table, in UTF-8.
struct HighByte {
    unsigned char byte;
    const char* utf8;
};
const HighByte kHighBytes[] = {
    {0x80, "\xE2\x82\xAC"}, {0x82, "\xE2\x80\x9A"}, {0x83, "\xC6\x92"},     {0x84, "\xE2\x80\x9E"},
    {0x85, "\xE2\x80\xA6"}, {0x86, "\xE2\x80\xA0"}, {0x87, "\xE2\x80\xA1"}, {0x88, "\xCB\x86"},
    {0x89, "\xE2\x80\xB0"}, {0x8A, "\xC5\xA0"},     {0x8B, "\xE2\x80\xB9"}, {0x8C, "\xC5\x92"},
    {0x8E, "\xC5\xBD"},     {0x91, "\xE2\x80\x98"}, {0x92, "\xE2\x80\x99"}, {0x93, "\xE2\x80\x9C"},
    {0x94, "\xE2\x80\x9D"}, {0x95, "\xE2\x80\xA2"}, {0x96, "\xE2\x80\x93"}, {0x97, "\xE2\x80\x94"},
    {0x98, "\xCB\x9C"},     {0x99, "\xE2\x84\xA2"}, {0x9A, "\xC5\xA1"},     {0x9B, "\xE2\x80\xBA"},
    {0x9C, "\xC5\x93"},     {0x9E, "\xC5\xBE"},     {0x9F, "\xC5\xB8"},
};

TEST(Cp1252, EveryByteOfTheUpperControlRangeMapsBothWays) {
    for (const HighByte& h : kHighBytes) {
        const std::string byte(1, static_cast<char>(h.byte));
        EXPECT_EQ(hex(utf8_to_cp1252(h.utf8)), hex(byte)) << hex(h.utf8);
        EXPECT_EQ(hex(cp1252_to_utf8(byte)), hex(h.utf8)) << hex(byte);
    }
    // The five bytes the code page leaves undefined read as '?'.
    for (unsigned char b : {0x81, 0x8D, 0x8F, 0x90, 0x9D})
        EXPECT_EQ(cp1252_to_utf8(std::string(1, static_cast<char>(b))), "?") << hex(std::string(1, static_cast<char>(b)));
}

TEST(Cp1252, EveryPrintableByteSurvivesTheWayThroughUtf8) {
    for (int b = 0x20; b <= 0xFF; ++b) {
        if (b == 0x7F || b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D) continue;
        const std::string byte(1, static_cast<char>(b));
        EXPECT_EQ(hex(utf8_to_cp1252(cp1252_to_utf8(byte))), hex(byte));
    }
}

// A folder of its own for each test of the writer.
class RecordWriting : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("tovran-record-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        file = (dir / "project.tvrn").string();
    }
    void TearDown() override { fs::remove_all(dir); }

    static std::string read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    static void put(const std::string& path, const std::string& bytes) {
        std::ofstream(path, std::ios::binary) << bytes;
    }
    // Only the file itself is left in the folder (no temporary file).
    std::vector<std::string> folder_entries() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
        return names;
    }

    fs::path dir;
    std::string file;
};

TEST_F(RecordWriting, ReplacesOneRecordAndKeepsTheOthers) {
    put(file, "AAAABBBBCC");  // records of 4 bytes: 1 "AAAA", 2 "BBBB", 3 cut short "CC"
    ASSERT_TRUE(write_record(file, {'x', 'y', 'z', 'w'}, 2));
    EXPECT_EQ(read(file), "AAAAxyzwCC");
    ASSERT_TRUE(write_record(file, {'1', '2', '3', '4'}, 4));  // beyond the end: zeros between
    EXPECT_EQ(read(file), std::string("AAAAxyzwCC\0\0" "1234", 16));
    EXPECT_EQ(folder_entries(), std::vector<std::string>{"project.tvrn"});
}

TEST_F(RecordWriting, AFailedWriteLeavesTheOldFileIntact) {
    const std::string old(100, 'G');
    put(file, old);
    bool written = true;
    ASSERT_TRUE(tovran::testing_support::With_file_size_limit(
        64, [&] { written = write_record(file, std::vector<std::uint8_t>(100, 'N'), 1); }));

    EXPECT_FALSE(written);
    EXPECT_EQ(read(file), old);
    EXPECT_EQ(folder_entries(), std::vector<std::string>{"project.tvrn"});
}

TEST_F(RecordWriting, FailuresAreReportedAndLeaveNoTemporaryFile) {
    // No folder to write into.
    EXPECT_FALSE(write_record((dir / "missing" / "project.tvrn").string(), {'x'}, 1));
    // A folder where the file should be: neither read nor replaced.
    fs::create_directories(dir / "project.tvrn" / "inside");
    EXPECT_FALSE(write_record(file, {'x'}, 1));
    EXPECT_TRUE(fs::is_directory(dir / "project.tvrn" / "inside"));
    EXPECT_EQ(folder_entries(), std::vector<std::string>{"project.tvrn"});
}

}  // namespace
