#pragma once
// Counting and cutting UTF-8 texts by characters (code points), not bytes.
#include <cstddef>
#include <string>
#include <string_view>

namespace tovran {

// Number of UTF-8 code points in s.
inline std::size_t utf8_length(std::string_view s) {
    std::size_t n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

// The first `count` code points of s.
inline std::string utf8_left(std::string_view s, std::size_t count) {
    std::size_t chars = 0, i = 0;
    for (; i < s.size(); ++i) {
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) {
            if (chars == count) break;
            ++chars;
        }
    }
    return std::string(s.substr(0, i));
}

// The UTF-8 sequence at s[i]: its length in bytes and whether it is well-formed. A sequence
// that is not (a stray continuation byte, a truncated, overlong or surrogate form, one beyond
// U+10FFFF) is as long as its longest start that could still have become one, at least a byte:
// each such sequence shows as one U+FFFD, as UTF-8 decoders show it.
struct Utf8Sequence {
    std::size_t length;
    bool valid;
};
inline Utf8Sequence utf8_sequence(std::string_view s, std::size_t i) {
    auto at = [&](std::size_t k) { return k < s.size() ? static_cast<unsigned char>(s[k]) : 0u; };
    const unsigned b = at(i);
    if (b < 0x80) return {1, true};
    const std::size_t n = b >= 0xC2 && b <= 0xDF ? 2 : b >= 0xE0 && b <= 0xEF ? 3 : b >= 0xF0 && b <= 0xF4 ? 4 : 0;
    if (n == 0) return {1, false};
    // The second byte's range rules out overlong forms, surrogates and code points past U+10FFFF.
    const unsigned second = at(i + 1);
    const unsigned low = b == 0xE0 ? 0xA0 : b == 0xF0 ? 0x90 : 0x80;
    const unsigned high = b == 0xED ? 0x9F : b == 0xF4 ? 0x8F : 0xBF;
    if (second < low || second > high) return {1, false};
    for (std::size_t k = 2; k < n; ++k)
        if ((at(i + k) & 0xC0) != 0x80) return {k, false};
    return {n, true};
}

// Whether s is well-formed UTF-8 throughout.
inline bool utf8_valid(std::string_view s) {
    for (std::size_t i = 0; i < s.size();) {
        const Utf8Sequence q = utf8_sequence(s, i);
        if (!q.valid) return false;
        i += q.length;
    }
    return true;
}

// s as a text shows it: each sequence that is not well-formed UTF-8 as U+FFFD.
inline std::string utf8_shown(std::string_view s) {
    std::string out;
    for (std::size_t i = 0; i < s.size();) {
        const Utf8Sequence q = utf8_sequence(s, i);
        out += q.valid ? s.substr(i, q.length) : std::string_view("\xEF\xBF\xBD");
        i += q.length;
    }
    return out;
}

// s as a message quotes a text or a name taken from a file or the file system, where nothing of
// it may act on the message: each sequence that is not well-formed UTF-8 as U+FFFD (as
// utf8_shown), each control character (C0 U+0000..U+001F, DEL U+007F, C1 U+0080..U+009F) as
// "\xNN", its code in two upper-case hexadecimal digits, and a backslash as "\\", so that an
// escape cannot be taken for characters of the text. Everything else stays as it is.
inline std::string utf8_escaped(std::string_view s) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (std::size_t i = 0; i < s.size();) {
        const Utf8Sequence q = utf8_sequence(s, i);
        const auto lead = static_cast<unsigned char>(s[i]);
        // The code of a control character; above 0xFF for every other character.
        unsigned code = 0x100;
        if (q.valid && q.length == 1 && (lead < 0x20 || lead == 0x7F)) code = lead;
        if (q.valid && q.length == 2 && lead == 0xC2 && static_cast<unsigned char>(s[i + 1]) < 0xA0)
            code = static_cast<unsigned char>(s[i + 1]);
        if (lead == '\\') {
            out += "\\\\";
        } else if (code <= 0xFF) {
            out += "\\x";
            out += kHex[code >> 4];
            out += kHex[code & 0xF];
        } else {
            out += q.valid ? s.substr(i, q.length) : std::string_view("\xEF\xBF\xBD");
        }
        i += q.length;
    }
    return out;
}

}  // namespace tovran
