// The fixed number formats of fields and labels.
#include <gtest/gtest.h>

#include "platform/format.h"
#include "platform/headless.h"

namespace {

using tovran::platform::Format;

// One table row: the float to format, the pattern, and the exact string Format must return.
struct FloatCase {
    float value;
    const char* pattern;
    const char* expected;
};

class FormatTest : public ::testing::Test {
protected:
    // The decimal separator lives in the shared headless locale, so it is set to '.' both before
    // and after each test; a ',' set by DecimalCommaLocale then cannot leak into other tests,
    // whatever order they run in.
    void SetUp() override { tovran::platform::headless_locale()->set_decimal_separator('.'); }
    void TearDown() override { tovran::platform::headless_locale()->set_decimal_separator('.'); }
};

TEST_F(FormatTest, FloatPatternsRoundHalfAwayFromZeroOnTheDecimalValue) {
    const FloatCase cases[] = {
        {5.0f, "0.000", "5.000"},     {3.4565f, "0.000", "3.457"}, {2.675f, "0.00", "2.68"},
        {0.125f, "0.00", "0.13"},     {-0.125f, "0.00", "-0.13"},  {1.1f, "0.0", "1.1"},
        {1.05f, "0.0", "1.1"},        {90.0f, "0", "90"},          {89.5f, "0", "90"},
        {450.0f, "00", "450"},        {5.0f, "00", "05"},          {0.0f, "0.00", "0.00"},
        {-0.001f, "0.00", "0.00"},    {1.1f, "0.00 ", "1.10 "},    {1234567.0f, "0", "1234567"},
        {0.995f, "0.00", "1.00"},     {9.9996f, "0.000", "10.000"}, {2.0f, " 0", " 2"},
        {-1.5f, "x=0.0", "x=-1.5"},
        // "#" digits show only when significant.
        {5.0f, "##0.0", "5.0"},       {-1234.56f, "##0.0", "-1234.6"}, {0.0f, "##0.0", "0.0"},
        {12.3456f, "##0.000", "12.346"}, {3.0f, "##", "3"},        {0.0f, "##", ""},
        {-0.04f, "##0.0", "0.0"},
    };
    // Streaming the value and pattern names the failing row among the many.
    for (const auto& c : cases) EXPECT_EQ(Format(c.value, c.pattern), c.expected) << c.value << " " << c.pattern;
}

// '#' places show a digit only when it is significant: the drawings' labels.
TEST_F(FormatTest, OptionalDigitPlaces) {
    // In "0.0#", the second decimal shows only when it is not zero: 2.5 gives "2.5" and 2.25 gives
    // "2.25". Spaces in a pattern are copied as they stand.
    const FloatCase cases[] = {
        {15.625f, "##0.0", "15.6"},     {0.04f, "##0.0", "0.0"},      {-31.25f, "##0.0", "-31.3"},
        {1234.5f, "##0.0", "1234.5"},   {3.75f, "##0.000", "3.750"},  {2.0f, "#0.00  ", "2.00  "},
        {100.0f, " #0.0", " 100.0"},    {1.0f, " #0.0", " 1.0"},      {0.5f, " #0.00 ", " 0.50 "},
        {1.5f, "##0.00", "1.50"},       {0.9f, "##0.00", "0.90"},     {-12.0f, "##0.00", "-12.00"},
        {2.5f, "0.0#", "2.5"},          {2.25f, "0.0#", "2.25"},
    };
    for (const auto& c : cases) EXPECT_EQ(Format(c.value, c.pattern), c.expected) << c.value << " " << c.pattern;
}

TEST_F(FormatTest, IntegersAndDoubles) {
    EXPECT_EQ(Format(3, "0"), "3");
    EXPECT_EQ(Format(3, "0.00"), "3.00");
    EXPECT_EQ(Format(1.1, "0.0"), "1.1");
    // Halves of a double round away from zero, so 2.5 and -2.5 give 3 and -3, not the even 2 and
    // -2.
    EXPECT_EQ(Format(2.5, "0"), "3");
    EXPECT_EQ(Format(-2.5, "0"), "-3");
}

// Patterns are still written with '.', and only the output takes ','; "0" has no decimal part, so
// 90 is unchanged.
TEST_F(FormatTest, DecimalCommaLocale) {
    tovran::platform::headless_locale()->set_decimal_separator(',');
    EXPECT_EQ(Format(1.1, "0.0"), "1,1");
    EXPECT_EQ(Format(5.0f, "0.000"), "5,000");
    EXPECT_EQ(Format(90.0f, "0"), "90");
}

}  // namespace
