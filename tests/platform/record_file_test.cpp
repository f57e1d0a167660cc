// Record files: the Windows-1252 texts of the files, malformed UTF-8 included.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "platform/record_file.h"

namespace {

using tovran::platform::cp1252_to_utf8;
using tovran::platform::utf8_to_cp1252;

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

}  // namespace
