// Numbers read and written the same way whatever locale the process runs under: the C library
// set to Norwegian (decimal comma) changes nothing, only the program's own separator does.
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "platform/format.h"
#include "platform/headless.h"

namespace {

using tovran::platform::Format;
using tovran::platform::Format_general;
using tovran::platform::Plain_general;
using tovran::platform::Plain_scientific;
using tovran::platform::Read_plain;

// Runs each test twice: under the C locale and under the Norwegian one.
class PlainNumbers : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        ASSERT_NE(std::setlocale(LC_ALL, GetParam()), nullptr)
            << "the locale " << GetParam() << " is not installed (tools/setup.sh generates it)";
        tovran::platform::headless_locale()->set_decimal_separator('.');
    }
    void TearDown() override {
        std::setlocale(LC_ALL, "C");
        tovran::platform::headless_locale()->set_decimal_separator('.');
    }
};

TEST_P(PlainNumbers, TheProcessRunsUnderTheLocaleAsked) {
    const char expected = std::string(GetParam()) == "C" ? '.' : ',';
    EXPECT_EQ(std::localeconv()->decimal_point[0], expected);
}

TEST_P(PlainNumbers, ReadingTakesThePointAndNothingButANumber) {
    struct Case {
        const char* text;
        std::optional<double> value;
    };
    const double inf = std::numeric_limits<double>::infinity();
    const Case cases[] = {
        {"4.2", 4.2},          {"-0.5", -0.5},        {"+3", 3.0},          {".5", 0.5},
        {"5.", 5.0},           {"1e3", 1000.0},       {"1E-2", 0.01},       {"2.5e+1", 25.0},
        {"007", 7.0},          {"-0", -0.0},          {"123456.75", 123456.75},
        // Too large for a double is an infinity of its sign, too small is 0.
        {"1e400", inf},        {"-1e400", -inf},      {"0.001e312", inf},   {"1e-400", 0.0},
        {"123456789e-400", 0.0},
        // Not a number in full.
        {"", std::nullopt},    {"-", std::nullopt},   {".", std::nullopt},  {"4,2", std::nullopt},
        {"inf", std::nullopt}, {"nan", std::nullopt}, {"1e", std::nullopt}, {"1e+", std::nullopt},
        {"1.2.3", std::nullopt}, {" 1", std::nullopt}, {"1 ", std::nullopt}, {"0x10", std::nullopt},
        {"--1", std::nullopt}, {"e5", std::nullopt},
    };
    for (const Case& c : cases) {
        const auto v = Read_plain(c.text);
        ASSERT_EQ(v.has_value(), c.value.has_value()) << "'" << c.text << "'";
        if (v) {
            EXPECT_EQ(*v, *c.value) << "'" << c.text << "'";
            EXPECT_EQ(std::signbit(*v), std::signbit(*c.value)) << "'" << c.text << "'";
        }
    }
}

TEST_P(PlainNumbers, WritingUsesThePointAsPrintfDoesInTheCLocale) {
    // Nine significant digits: the float nearest 4.2 is 4.19999980926513671875.
    EXPECT_EQ(Plain_general(static_cast<double>(4.2f), 9), "4.19999981");
    EXPECT_EQ(Plain_general(4.2, 9), "4.2");
    EXPECT_EQ(Plain_general(-0.5, 9), "-0.5");
    EXPECT_EQ(Plain_general(1e9, 6), "1e+09");
    EXPECT_EQ(Plain_general(123456789.0, 9), "123456789");
    EXPECT_EQ(Plain_general(0.0001, 9), "0.0001");
    EXPECT_EQ(Plain_general(0.00001, 9), "1e-05");
    EXPECT_EQ(Plain_scientific(12345.0, 2), "1.23E+04");
    EXPECT_EQ(Plain_scientific(-0.005, 2), "-5.00E-03");
    EXPECT_EQ(Plain_scientific(0.0, 2), "0.00E+00");
    EXPECT_EQ(Plain_scientific(9.996e-7, 2), "1.00E-06");
}

TEST_P(PlainNumbers, TheProgramsSeparatorAloneDecides) {
    // 1234.5675 is not exact in binary (a hair below): the fixed format rounds the decimal value
    // of fifteen significant digits, 1234.56750000000.
    for (char separator : {'.', ','}) {
        tovran::platform::headless_locale()->set_decimal_separator(separator);
        const std::string s(1, separator);
        EXPECT_EQ(Format(1.1, "0.0"), "1" + s + "1");
        EXPECT_EQ(Format(1234.5675, "0.000"), "1234" + s + "568");
        EXPECT_EQ(Format(2.675f, "0.00"), "2" + s + "68");
        EXPECT_EQ(Format(-0.125, "0.00"), "-0" + s + "13");
        EXPECT_EQ(Format(90, "0"), "90");
        EXPECT_EQ(Format_general(1.5, 6), "1" + s + "5");
        EXPECT_EQ(Format_general(1e9, 6), "1e+09");
    }
}

INSTANTIATE_TEST_SUITE_P(Locales, PlainNumbers, ::testing::Values("C", "nb_NO.UTF-8"),
                         [](const auto& locale) { return std::string(locale.param) == "C" ? "C" : "Norwegian"; });

}  // namespace
