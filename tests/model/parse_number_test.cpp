// Reading typed numbers in both locales.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "model/errors.h"
#include "windows/common/fields.h"
#include "model/model.h"

namespace {

using tovran::Parse_number;
using tovran::RuntimeError;

// One typed text with its expected outcome under each setting: the parsed value and the text
// Parse_number leaves in its argument, which it may rewrite in place.
struct ParseCase {
    const char* text;
    float point_value;          // decimal-point locale
    const char* point_rewrite;  // text written back
    bool comma_fails;           // decimal-comma locale raises a type mismatch
    float comma_value;
    const char* comma_rewrite;
};

class ParseNumber : public ::testing::Test {
protected:
    void SetUp() override { tovran::reset_model(); }
    void TearDown() override { tovran::reset_model(); }
};

TEST_F(ParseNumber, BothLocales) {
    // Worked examples: " 1,5" under the point setting reads 1.5 and is rewritten as "1.5"; "-2.25"
    // under the comma setting is rewritten as "-2,25"; "12abc" reads 12 under the point setting
    // but is refused under the comma setting, and refused text stays unchanged.
    const ParseCase cases[] = {
        {"", 0, "", false, 0, ""},
        {" 1,5", 1.5f, "1.5", false, 1.5f, "1,5"},
        {"1.5", 1.5f, "1.5", false, 1.5f, "1,5"},
        {"abc", 0, "abc", true, 0, "abc"},
        {"1e3", 1000, "1e3", false, 1000, "1e3"},
        {" ", 0, "", true, 0, ""},
        {"12abc", 12, "12abc", true, 0, "12abc"},
        {"-2.25", -2.25f, "-2.25", false, -2.25f, "-2,25"},
        {"5.000", 5, "5.000", false, 5, "5,000"},
        {"1 2", 12, "1 2", true, 0, "1 2"},
        {"2.5 ", 2.5f, "2.5 ", false, 2.5f, "2,5 "},
        {"1e", 1, "1e", true, 0, "1e"},
        {"2D2", 200, "2D2", true, 0, "2D2"},
        {"-.5e-1", -0.05f, "-.5e-1", false, -0.05f, "-,5e-1"},
    };
    for (const auto& c : cases) {
        tovran::model().decimal_comma = 0;
        std::string t = c.text;
        EXPECT_FLOAT_EQ(Parse_number(t), c.point_value) << "point: '" << c.text << "'";
        EXPECT_EQ(t, c.point_rewrite) << "point: '" << c.text << "'";

        tovran::model().decimal_comma = -1;
        t = c.text;
        // Under the comma setting a refusal arrives as a RuntimeError carrying kErrTypeMismatch,
        // and the text must still equal comma_rewrite afterwards.
        if (c.comma_fails) {
            try {
                Parse_number(t);
                ADD_FAILURE() << "comma: '" << c.text << "' should be a type mismatch";
            } catch (const RuntimeError& e) {
                EXPECT_EQ(e.number(), tovran::kErrTypeMismatch);
            }
        } else {
            EXPECT_FLOAT_EQ(Parse_number(t), c.comma_value) << "comma: '" << c.text << "'";
        }
        EXPECT_EQ(t, c.comma_rewrite) << "comma: '" << c.text << "'";
    }
}

TEST_F(ParseNumber, ANumberBeyondTheFloatRangeIsRefusedNotInfinite) {
    // Both settings must raise kErrOverflow for a value beyond the float range.
    for (int comma : {0, -1}) {
        tovran::model().decimal_comma = static_cast<std::int16_t>(comma);
        std::string t = "1e50";
        try {
            Parse_number(t);
            ADD_FAILURE() << "overflow not reported";
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.number(), tovran::kErrOverflow);
        }
    }
}

// The second argument works as the last index scanned, inclusive: 0 looks only at v[0] and gives
// 0, while 1 already reaches -3 and gives 3.
TEST(FindMaxAbs, SmallCases) {
    float v[] = {0, -3, 2};
    EXPECT_EQ(tovran::Find_max_abs_value(v, 2), 3);
    EXPECT_EQ(tovran::Find_max_abs_value(v, 0), 0);
    EXPECT_EQ(tovran::Find_max_abs_value(v, 1), 3);
}

}  // namespace
