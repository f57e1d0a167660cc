#pragma once
// A text of fixed width: shorter values are padded with blanks, longer ones cut.
// The width counts characters (UTF-8 code points), not bytes.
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

template <std::size_t N>
class FixedText {
public:
    FixedText() : text_(N, ' ') {}
    FixedText(std::string_view s) { assign(s); }  // NOLINT: implicit by design
    FixedText(const char* s) { assign(s ? std::string_view(s) : std::string_view()); }  // NOLINT

    FixedText& operator=(std::string_view s) { assign(s); return *this; }
    FixedText& operator=(const char* s) { assign(s ? std::string_view(s) : std::string_view()); return *this; }
    FixedText& operator=(const std::string& s) { assign(s); return *this; }

    // All N characters, trailing blanks included.
    const std::string& str() const { return text_; }
    operator const std::string&() const { return text_; }  // NOLINT
    static constexpr std::size_t width() { return N; }

    // Compared in padded form: "kerto" never equals "kerto     " unpadded, but a
    // FixedText built from "kerto" is padded, so compare texts of the same width.
    friend bool operator==(const FixedText& a, const FixedText& b) { return a.text_ == b.text_; }
    friend bool operator==(const FixedText& a, std::string_view b) { return a.text_ == b; }
    friend bool operator==(const FixedText& a, const char* b) { return a.text_ == std::string_view(b); }

private:
    void assign(std::string_view s) {
        text_ = utf8_left(s, N);
        for (std::size_t n = utf8_length(text_); n < N; ++n) text_ += ' ';
    }
    std::string text_;
};

}  // namespace tovran
