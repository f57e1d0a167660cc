// Telling well-formed UTF-8 from bytes that are not, and showing the latter as text shows them:
// each ill-formed sequence, as long as its longest start that could have become a character, as
// one U+FFFD. The cases are the examples of the Unicode Standard (chapter 3, "U+FFFD
// Substitution of Maximal Subparts"), whose substitutions are given there.
#include <gtest/gtest.h>

#include <string>

#include "platform/utf8.h"

namespace {

const std::string R = "\xEF\xBF\xBD";  // U+FFFD

TEST(Utf8, IllFormedSequencesShowAsOneReplacementEach) {
    const struct {
        const char* what;
        std::string bytes;
        std::string shown;
    } cases[] = {
        {"plain text", "bjelke_p\xC3\xA5 \xE2\x82\xAC \xF0\x9F\x99\x82", "bjelke_p\xC3\xA5 \xE2\x82\xAC \xF0\x9F\x99\x82"},
        {"a Latin-1 byte", "bjelke_p\xE5.tvrn", "bjelke_p" + R + ".tvrn"},
        {"non-shortest forms", "\xC0\xAF\xE0\x80\xBF\xF0\x81\x82\x41", R + R + R + R + R + R + R + R + "A"},
        {"surrogates", "\xED\xA0\x80\xED\xBF\xBF\xED\xAF\x41", R + R + R + R + R + R + R + R + "A"},
        {"beyond U+10FFFF and stray bytes", "\xF4\x91\x92\x93\xFF\x41\x80\xBF\x42", R + R + R + R + R + "A" + R + R + "B"},
        {"truncated sequences", "\xE1\x80\xE2\xF0\x91\x92\xF1\xBF\x41", R + R + R + R + "A"},
        {"truncated at the end", "ny\xE2\x82", "ny" + R},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(tovran::utf8_shown(c.bytes), c.shown);
        EXPECT_EQ(tovran::utf8_valid(c.bytes), c.bytes == c.shown);
    }
}

}  // namespace
