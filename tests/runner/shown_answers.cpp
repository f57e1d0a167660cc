#include "runner/shown_answers.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <optional>
#include <sstream>
#include <string_view>
#include <vector>

#include "platform/format.h"

namespace tovran::scenario {

namespace {

// A word, a number within a word, an answer line other than a drawing, or a mark where a
// drawing starts or ends.
struct Piece {
    std::string text;
    std::optional<double> value;  // a number: its value and the step of its last digit shown
    double step = 0;
};

bool digit(char c) { return c >= '0' && c <= '9'; }
bool blank(char c) { return c == ' ' || c == '\t'; }

// The end of a number that starts at `i` (`i` when none does): an optional minus, digits, an
// optional decimal point or comma with digits, an optional exponent.
std::size_t number_end(std::string_view s, std::size_t i) {
    std::size_t k = i;
    if (k < s.size() && s[k] == '-') ++k;
    if (k >= s.size() || !digit(s[k])) return i;
    while (k < s.size() && digit(s[k])) ++k;
    if (k + 1 < s.size() && (s[k] == '.' || s[k] == ',') && digit(s[k + 1])) {
        ++k;
        while (k < s.size() && digit(s[k])) ++k;
    }
    if (k + 1 < s.size() && (s[k] == 'E' || s[k] == 'e')) {
        std::size_t e = k + 1;
        if (e < s.size() && (s[e] == '+' || s[e] == '-')) ++e;
        if (e < s.size() && digit(s[e])) {
            while (e < s.size() && digit(s[e])) ++e;
            k = e;
        }
    }
    return k;
}

Piece number_piece(std::string_view n) {
    std::string plain(n);
    std::replace(plain.begin(), plain.end(), ',', '.');
    Piece p{plain, platform::Read_plain(plain), 0};
    if (!p.value) return Piece{std::string(n), std::nullopt, 0};
    const std::size_t point = plain.find('.');
    const std::size_t exponent = plain.find_first_of("eE");
    const std::size_t mantissa_end = exponent == std::string::npos ? plain.size() : exponent;
    const int decimals = point == std::string::npos ? 0 : static_cast<int>(mantissa_end - point - 1);
    const double power = exponent == std::string::npos ? 0 : platform::Read_plain(plain.substr(exponent + 1)).value_or(0);
    p.step = std::pow(10.0, power - decimals);
    return p;
}

// The words of a text, a number standing apart from the letters around it.
void add_words(std::vector<Piece>& out, std::string_view text) {
    std::string literal;
    auto flush = [&] {
        if (!literal.empty()) out.push_back({literal, std::nullopt, 0});
        literal.clear();
    };
    for (std::size_t i = 0; i < text.size();) {
        if (blank(text[i])) {
            flush();
            ++i;
            continue;
        }
        const std::size_t end = number_end(text, i);
        if (end > i) {
            flush();
            out.push_back(number_piece(text.substr(i, end - i)));
            i = end;
        } else {
            literal += text[i++];
        }
    }
    flush();
}

bool starts(const std::string& line, std::string_view prefix) { return line.rfind(prefix, 0) == 0; }

bool text_line(const std::string& line) { return starts(line, "text = ") || starts(line, "box = "); }

// A drawn line: where it runs may follow from the texts' measured sizes (a table's rules under
// its rows), so only how many there are is compared.
bool drawn_line(const std::string& line) { return starts(line, "line = "); }

// The quoted text of a `text` or `box` line.
std::string_view quoted_text(const std::string& line) {
    const std::size_t first = line.find('"'), last = line.rfind('"');
    if (first == std::string::npos || last <= first) return {};
    return std::string_view(line).substr(first + 1, last - first - 1);
}

// A text that is a number alone (a page number).
bool number_alone(std::string_view text) {
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return !text.empty() && number_end(text, 0) == text.size();
}

// The texts at the start of a page that repeat those of the first page, the page number aside.
std::size_t header_length(const std::vector<std::string_view>& first, const std::vector<std::string_view>& page) {
    std::size_t n = 0;
    while (n < first.size() && n < page.size() &&
           (first[n] == page[n] || (number_alone(first[n]) && number_alone(page[n]))))
        ++n;
    return n;
}

// The answers as pieces to compare.
std::vector<Piece> shown_pieces(const std::string& output) {
    std::vector<std::string> lines;
    std::istringstream in(output);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    std::vector<Piece> out;
    auto mark = [&out](const std::string& m) { out.push_back({m, std::nullopt, 0}); };
    for (std::size_t i = 0; i < lines.size();) {
        if (starts(lines[i], "page = ")) {
            // A printed document: its pages up to the closing count.
            std::vector<std::vector<std::string_view>> pages;
            long drawn_lines = 0;
            for (; i < lines.size() && !starts(lines[i], "pages = "); ++i) {
                if (starts(lines[i], "page = "))
                    pages.emplace_back();
                else if (text_line(lines[i]))
                    pages.back().push_back(quoted_text(lines[i]));
                else if (drawn_line(lines[i]))
                    ++drawn_lines;
            }
            if (i < lines.size()) ++i;
            mark("(printed document)");
            for (std::size_t p = 0; p < pages.size(); ++p) {
                const std::size_t from = p == 0 ? 0 : header_length(pages.front(), pages[p]);
                for (std::size_t t = from; t < pages[p].size(); ++t) add_words(out, pages[p][t]);
            }
            if (drawn_lines > 0) mark("(lines: " + std::to_string(drawn_lines) + ")");
            mark("(end of document)");
        } else if (drawn_line(lines[i])) {
            long drawn_lines = 0;
            for (; i < lines.size() && drawn_line(lines[i]); ++i) ++drawn_lines;
            mark("(lines: " + std::to_string(drawn_lines) + ")");
        } else if (text_line(lines[i]) || starts(lines[i], "steps = ")) {
            // A drawing: its texts, up to its count of steps where it has one.
            mark("(drawing)");
            long texts = 0;
            for (; i < lines.size() && text_line(lines[i]); ++i, ++texts) add_words(out, quoted_text(lines[i]));
            if (i < lines.size() && starts(lines[i], "steps = ")) {
                const long steps = std::stol(lines[i].substr(8));
                mark("(steps other than texts: " + std::to_string(steps - texts) + ")");
                ++i;
            }
            mark("(end of drawing)");
        } else {
            mark(lines[i++]);
        }
    }
    return out;
}

// The same word, or the same number to the precision the less precise of the two shows.
bool same_piece(const Piece& a, const Piece& b) {
    if (a.value && b.value) {
        const double tolerance = std::max(a.step, b.step) / 2 * (1 + 1e-9);
        return std::fabs(*a.value - *b.value) <= tolerance;
    }
    return !a.value && !b.value && a.text == b.text;
}

}  // namespace

bool Same_shown_answers(const std::string& headless, const std::string& qt) {
    const std::vector<Piece> a = shown_pieces(headless), b = shown_pieces(qt);
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), same_piece);
}

}  // namespace tovran::scenario
