// Reading typed numbers in both locales, and the catalogue of numbered messages.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "model/errors.h"
#include "windows/main/fields.h"
#include "model/messages.h"
#include "model/model.h"
#include "platform/platform.h"

namespace {

using tovran::Parse_number;
using tovran::RuntimeError;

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

TEST(FindMaxAbs, SmallCases) {
    float v[] = {0, -3, 2};
    EXPECT_EQ(tovran::Find_max_abs_value(v, 2), 3);
    EXPECT_EQ(tovran::Find_max_abs_value(v, 0), 0);
    EXPECT_EQ(tovran::Find_max_abs_value(v, 1), 3);
}

struct MessageCase {
    int number;
    const char* eng_title;
    const char* eng_text;
    const char* nor_title;
    const char* nor_text;
};

TEST(MessageCatalogue, BothLanguages) {
    const MessageCase cases[] = {
        {500, "Stiffness analysis", "Data  missing, no executing of stiffness analysis", "Stivhetsanalyse",
         "Der mangler data for å utføre beregningen,"},
        {102, "Loadfactors ", "Number is  <= 0 ", "Lasterfaktorer ", "Lastfaktor er 0 or negativ "},
        {170, "Point loads ", "c = 0 or c = lenght of span, load on support", "Punkt laster  ",
         "c = 0 elle c = feltlengde, last på oppleggspunkt"},
        {200, "Loads  ", "The calculation will not be executed as permanent loads are not given", "Laster  ",
         "Beregningen vil ikke utføres da egenlast mangler"},
        {194, "Moment loads  ", "Moment loads defind on same the suppport between two span", "Moment laster  ",
         "Momenter  angitt på samme support mellom to felt"},
    };
    for (const auto& c : cases) {
        auto e = tovran::Catalogue_message(c.number, false);
        auto n = tovran::Catalogue_message(c.number, true);
        EXPECT_EQ(e.title, c.eng_title) << c.number;
        EXPECT_EQ(e.text, c.eng_text) << c.number;
        EXPECT_EQ(n.title, c.nor_title) << c.number;
        EXPECT_EQ(n.text, c.nor_text) << c.number;
    }
}

TEST(MessageCatalogue, EveryRefusedRowSaysWhyInNorwegianToo) {
    for (int n : {163, 166, 184}) EXPECT_FALSE(tovran::Catalogue_message(n, true).text.empty()) << n;
}

TEST(MessageCatalogue, UnknownNumbersShowNothing) {
    auto& p = tovran::platform::platform();
    p.reset();
    tovran::Show_message_eng(0);
    tovran::Show_message_nor(131);
    EXPECT_TRUE(p.shown_messages().empty());
    tovran::Show_message_eng(500);
    ASSERT_EQ(p.shown_messages().size(), 1u);
    EXPECT_EQ(p.shown_messages()[0].title, "Stiffness analysis");
    EXPECT_EQ(p.shown_messages()[0].style, tovran::platform::kMsgOkOnly);  // OK only, no icon
    p.reset();
}

}  // namespace
