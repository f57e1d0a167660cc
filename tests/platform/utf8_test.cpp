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

// A text quoted by a message: every control character shows as \xNN (two upper-case hex digits
// of its code), a backslash as two, and the rest as utf8_shown shows it. The expected texts are
// written out by hand.
TEST(Utf8, ControlCharactersShowAsEscapesInMessages) {
    const struct {
        const char* what;
        std::string text;
        std::string shown;
    } cases[] = {
        {"nothing to escape", "Footbridge A \xC3\x86\xC3\x98\xC3\x85 \xE2\x82\xAC",
         "Footbridge A \xC3\x86\xC3\x98\xC3\x85 \xE2\x82\xAC"},
        {"NUL, 0x01 and DEL", std::string("E\0\x01\x7F", 4), "E\\x00\\x01\\x7F"},
        {"line breaks, tab, escape", "a\nb\r\tc\x1B", "a\\x0Ab\\x0D\\x09c\\x1B"},
        {"the last C0 and the first printable", "\x1F\x20~", "\\x1F ~"},
        {"C1 (U+0080, U+0085, U+009F) but not U+00A0", "\xC2\x80|\xC2\x85|\xC2\x9F|\xC2\xA0",
         "\\x80|\\x85|\\x9F|\xC2\xA0"},
        {"a backslash is doubled", "C:\\x00\\", "C:\\\\x00\\\\"},
        {"an ill-formed byte beside a control", "p\xE5\x01", "p" + R + "\\x01"},
        {"a C1 lead byte cut off", "\xC2", R},
        {"an empty text", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(tovran::utf8_escaped(c.text), c.shown);
    }
}

}  // namespace
