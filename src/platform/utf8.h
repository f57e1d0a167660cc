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

}  // namespace tovran
