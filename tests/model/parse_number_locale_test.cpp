// Typed numbers keep their fraction whatever the C library's locale: a Norwegian desktop reads
// "4,2" and "4.2" alike, whichever separator the program itself uses.
#include <gtest/gtest.h>

#include <clocale>
#include <string>

#include "model/model.h"
#include "windows/common/fields.h"

namespace {

// Each test starts from a reset model with the C library's locale switched to Norwegian, where the
// C library's own separator is the comma; SetUp fails the test outright when that locale cannot be
// set.
class ParseNumberUnderNorwegianLocale : public ::testing::Test {
protected:
    void SetUp() override {
        tovran::reset_model();
        ASSERT_NE(std::setlocale(LC_ALL, "nb_NO.UTF-8"), nullptr)
            << "the locale nb_NO.UTF-8 is not installed (tools/setup.sh generates it)";
    }
    void TearDown() override {
        // The C locale is restored so that later tests, which read numbers under the default
        // locale, are not affected by this one.
        std::setlocale(LC_ALL, "C");
        tovran::reset_model();
    }
};

TEST_F(ParseNumberUnderNorwegianLocale, BothSeparatorsKeepTheFraction) {
    struct Case {
        const char* text;
        float value;
    };
    const Case cases[] = {{"4,2", 4.2f},       {"4.2", 4.2f},   {"1,5", 1.5f},  {" 1.5", 1.5f},
                          {"-0,75", -0.75f},   {"12,5e-1", 1.25f}, {"2.5E+1", 25.0f}, {"0,001", 0.001f}};
    // The value 0 selects the model's decimal-point setting and -1 its decimal-comma setting;
    // every case must give the same value under both.
    for (int comma : {0, -1}) {
        tovran::model().decimal_comma = static_cast<std::int16_t>(comma);
        for (const Case& c : cases) {
            std::string t = c.text;
            EXPECT_FLOAT_EQ(tovran::Parse_number(t), c.value) << "'" << c.text << "' comma " << comma;
        }
    }
}

}  // namespace
