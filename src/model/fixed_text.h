#pragma once
// A text of fixed width: shorter values are padded with blanks, longer ones cut.
// The width counts characters (UTF-8 code points), not bytes.
#include <cstddef>
#include <string>
#include <string_view>

#include "platform/utf8.h"

namespace tovran {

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
