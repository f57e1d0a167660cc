#pragma once
// One check of the value labels of a diagram, in a window or on paper, from what the scenario
// runner answers through the Qt widgets: the texts with the room they take (`boxes`) and every
// drawn line (`lines`), as the user sees them. For every value label:
// - over another: its ink comes closer than a blank to the ink of another text while the two
//   overlap up and down;
// - struck through: a drawn line runs through its ink, or a pixel of the picture above or below
//   it (a line there touches the digits on the screen), or an upright one comes within half a
//   blank of either end (a line just after "3.00" reads "3.00|");
//   both wherever the label's span is at least 2.5 times as wide as the label;
// - out of its home: it does not lie within its span (support to support; span 1 on paper may
//   begin 2 units before the beam) where the span is as wide as the label, nor over the whole
//   span where the span is narrower, or not wholly within one of its diagram's bands (a band
//   reaching down as far as the layout places of its labels).
// Labels over one span narrower than they are stand clear of each other too (stacked). And no two
// labels, with room or without, are printed over each other beyond a touch.
// A label's span is the one under the middle of its ink. The ink of a text is where its glyphs
// put ink as the fonts that drew it measure them (`inks`); where the answers do not hold it, its
// box without the blanks at its ends, from a fifth to four fifths of its line height. A blank is
// a fixed share of the line height, as the fonts measure it (0.248 for the window's Arial, 0.217
// for the report's fonts), turned into units across by the drawing's aspect. The texts of one
// label ("x =" and its position; a deflection, "= L /" and its ratio) stand together as one.
//
// Value labels are the texts of digits, signs, "x =" and "= L /"; a number printed on the line
// of a text of words that comes just before it (the factors of a legend, "SLS: 1.60") is not one.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "platform/surface.h"

namespace tovran::label_check {

struct Text {
    double x = 0, y = 0, w = 0, h = 0;  // as `boxes` gives it: top-left corner, width, height
    std::string text;
    int page = 0;
    // Where its glyphs put ink, as `inks` gives it (the fonts that drew it measure it), where
    // the answers hold it.
    bool inked = false;
    double ink_left = 0, ink_right = 0, ink_low = 0, ink_high = 0;
};

struct Line {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    int page = 0;
};

// The texts and lines of a drawing (or of the printed document, page by page).
struct Drawing {
    std::vector<Text> texts;
    std::vector<Line> lines;
};

// The `box`, `ink` and `line` answers after the first answer line that starts with `from` up to
// the next one that starts with `to` (to the end where `to` is empty); `page = N` lines number the
// pages. The `ink` answers follow the `box` answers of the same texts, in the same order.
inline Drawing Read_drawing(const std::string& output, const std::string& from, const std::string& to = "") {
    static const std::regex box_re(R"re(box = (\S+) (\S+) (\S+) (\S+) "(.*)")re");
    static const std::regex line_re(R"(line = (\S+) (\S+) (\S+) (\S+))");
    static const std::regex ink_re(R"re(ink = (\S+) (\S+) (\S+) (\S+) "(.*)")re");
    std::size_t inked = 0;  // the texts given their ink so far
    Drawing d;
    std::istringstream in(output);
    bool on = false;
    int page = 0;
    std::smatch m;
    for (std::string line; std::getline(in, line);) {
        if (!on) {
            on = line.rfind(from, 0) == 0;
            continue;
        }
        if (!to.empty() && line.rfind(to, 0) == 0) break;
        if (line.rfind("page = ", 0) == 0) page = std::stoi(line.substr(7));
        if (std::regex_match(line, m, box_re)) {
            d.texts.push_back({std::stod(m[1]), std::stod(m[2]), std::stod(m[3]), std::stod(m[4]), m[5], page});
        } else if (std::regex_match(line, m, ink_re)) {
            // The first text of this page not yet given its ink.
            while (inked < d.texts.size() && d.texts[inked].page < page) ++inked;
            if (inked < d.texts.size() && d.texts[inked].text == m[5].str()) {
                Text& t = d.texts[inked++];
                t.inked = true;
                t.ink_left = std::stod(m[1]), t.ink_right = std::stod(m[2]), t.ink_low = std::stod(m[3]), t.ink_high = std::stod(m[4]);
            }
        }
        else if (std::regex_match(line, m, line_re))
            d.lines.push_back({std::stod(m[1]), std::stod(m[2]), std::stod(m[3]), std::stod(m[4]), page});
    }
    return d;
}

// A number printed after `what = ` in the answers (0 when there is none).
inline double Answer_number(const std::string& output, const std::string& what) {
    const std::string key = what + " = ";
    const auto at = output.find(key);
    return at == std::string::npos ? 0 : std::stod(output.substr(at + key.size()));
}

struct Box {
    double left = 0, right = 0, low = 0, high = 0;
    double width() const { return right - left; }
};

// Part of a drawing whose labels are checked: its spans, its bands and where it lies.
struct Diagram {
    std::string name;
    std::vector<double> supports;   // x of each support, left to right
    double first_span_reach = 0;    // how far before the first support span 1's home begins
    std::vector<std::pair<double, double>> bands;  // low, high: a label lies wholly in one
    // The lowest top the layout gives a label of each band, where its line reaches below the
    // band (none: NaN): a label's home holds its layout place, so a label of the band may reach
    // down as far as the glyphs of a line with that top.
    std::vector<double> lowest_layout_tops;
    double blank_per_height = 0.25;  // a blank across, per unit of line height up
    double pixel = 0;                // a device pixel up and down, where the drawing has a coarse one
    // The texts and lines that belong to it: on `page`, up from `low` to `high`.
    int page = 0;
    double low = -1e9, high = 1e9;
};

struct Counts {
    int labels = 0;
    int over_another = 0, struck = 0, out_of_home = 0;
    int overlapping = 0;  // pairs of labels printed over each other beyond a touch, room or none
    std::ostringstream faults;

    int violations() const { return over_another + struck + out_of_home + overlapping; }
    void add(const Counts& o) {
        labels += o.labels, over_another += o.over_another, struck += o.struck, out_of_home += o.out_of_home;
        overlapping += o.overlapping;
        faults << o.faults.str();
    }
};

namespace detail {

inline bool Label_text(const std::string& t) {
    static const std::regex value(R"([-+0-9.,=xL/ ]*[0-9=][-+0-9.,=xL/ ]*)");
    return std::regex_match(t, value);
}

inline bool Joins_next(const std::string& a, const std::string& b) {
    auto trimmed = [](std::string s) {
        s.erase(0, std::min(s.find_first_not_of(' '), s.size()));
        s.erase(s.find_last_not_of(' ') + 1);
        return s;
    };
    const std::string ta = trimmed(a), tb = trimmed(b);
    return (!ta.empty() && (ta.back() == '=' || ta.back() == '/')) || (!tb.empty() && tb.front() == '=');
}

struct Label {
    std::string text;
    Box ink;
    double blank = 0;
    std::vector<std::size_t> parts;  // texts
};

inline Box Ink(const Text& t, double blank) {
    if (t.inked) return {t.ink_left, t.ink_right, t.ink_low, t.ink_high};
    const std::size_t lead = std::min(t.text.find_first_not_of(' '), t.text.size());
    const std::size_t last = t.text.find_last_not_of(' ');
    const std::size_t trail = last == std::string::npos ? 0 : t.text.size() - 1 - last;
    const double x0 = std::min(t.x, t.x + t.w), x1 = std::max(t.x, t.x + t.w);
    const double a = t.y + 0.2 * t.h, b = t.y + 0.8 * t.h;
    return {x0 + blank * static_cast<double>(lead), x1 - blank * static_cast<double>(trail), std::min(a, b),
            std::max(a, b)};
}

inline bool Segment_meets(const Line& l, const Box& b) {
    return platform::Segment_meets_box(l.x1, l.y1, l.x2, l.y2, b.left, b.low, b.right, b.high);
}

inline std::string Describe(const Label& l) {
    char buf[160];
    std::snprintf(buf, sizeof buf, "\"%s\" at %.3f..%.3f x %.3f..%.3f", l.text.c_str(), l.ink.left, l.ink.right, l.ink.low,
                  l.ink.high);
    return buf;
}

}  // namespace detail

// Checks the value labels of one diagram of a drawing.
inline Counts Check(const Drawing& d, const Diagram& g) {
    using namespace detail;
    Counts c;
    auto mine = [&](const Text& t) {
        const double top = t.y, bottom = t.y + t.h;
        return t.page == g.page && std::min(top, bottom) >= g.low && std::max(top, bottom) <= g.high;
    };
    std::vector<std::size_t> texts;
    for (std::size_t i = 0; i < d.texts.size(); ++i)
        if (mine(d.texts[i]) && d.texts[i].text.find_first_not_of(' ') != std::string::npos) texts.push_back(i);
    auto blank_of = [&](const Text& t) { return g.blank_per_height * std::fabs(t.h); };
    // The labels, their parts together; the other texts as they are.
    std::vector<Label> labels, others;
    for (std::size_t k = 0; k < texts.size(); ++k) {
        const Text& t = d.texts[texts[k]];
        const double blank = blank_of(t);
        const bool legend_value = k > 0 && !Label_text(d.texts[texts[k - 1]].text) &&
                                  std::fabs(d.texts[texts[k - 1]].y - t.y) < 0.5 * std::fabs(t.h);
        Label l{t.text, Ink(t, blank), blank, {texts[k]}};
        if (!Label_text(t.text) || legend_value) {
            others.push_back(l);
            continue;
        }
        while (k + 1 < texts.size() && Label_text(d.texts[texts[k + 1]].text) &&
               Joins_next(d.texts[texts[k]].text, d.texts[texts[k + 1]].text) &&
               std::fabs(d.texts[texts[k + 1]].y - t.y) < 0.5 * std::fabs(t.h)) {
            ++k;
            const Box b = Ink(d.texts[texts[k]], blank);
            l.text += " " + d.texts[texts[k]].text;
            l.ink = {std::min(l.ink.left, b.left), std::max(l.ink.right, b.right), std::min(l.ink.low, b.low),
                     std::max(l.ink.high, b.high)};
            l.parts.push_back(texts[k]);
        }
        labels.push_back(l);
    }
    std::vector<Line> lines;
    for (const Line& l : d.lines)
        if (l.page == g.page && std::max(l.y1, l.y2) >= g.low && std::min(l.y1, l.y2) <= g.high) lines.push_back(l);
    // How far a label's ink may seem to pass an edge of its home: the blanks trimmed from a
    // text's ends are estimated from its height, not measured in its own font.
    constexpr double kEdge = 0.02;
    // The span under a label: its ends, where there is one. A label reaching beyond the beam's
    // end over all of an end span narrower than itself belongs to that span (kept on the
    // drawing's width, it cannot stand in the span's middle).
    auto span_of = [&](const Box& b) -> std::optional<std::pair<double, double>> {
        if (g.supports.size() >= 2) {
            const std::size_t last = g.supports.size() - 1;
            if (b.left <= g.supports[0] + kEdge && b.right >= g.supports[1] && g.supports[1] - g.supports[0] < b.width())
                return std::make_pair(g.supports[0] - g.first_span_reach, g.supports[1]);
            if (b.right >= g.supports[last] - kEdge && b.left <= g.supports[last - 1] &&
                g.supports[last] - g.supports[last - 1] < b.width())
                return std::make_pair(g.supports[last - 1], g.supports[last]);
        }
        const double mid = (b.left + b.right) / 2;
        for (std::size_t s = 0; s + 1 < g.supports.size(); ++s)
            if (mid >= g.supports[s] && mid <= g.supports[s + 1])
                return std::make_pair(g.supports[s] - (s == 0 ? g.first_span_reach : 0.0), g.supports[s + 1]);
        return std::nullopt;
    };
    auto roomy = [&](const Label& l) {
        const auto s = span_of(l.ink);
        return s && s->second - s->first >= 2.5 * l.ink.width();
    };
    constexpr double kRounding = 1e-4;
    for (std::size_t i = 0; i < labels.size(); ++i) {
        const Label& l = labels[i];
        ++c.labels;
        const bool checked = roomy(l);
        // Over another: a label drawn after it where one of the two has room; any other text.
        auto near = [&](const Label& o) {
            const double gap = std::max(l.blank, o.blank) - kRounding;
            return l.ink.left < o.ink.right + gap && o.ink.left < l.ink.right + gap && l.ink.low < o.ink.high &&
                   o.ink.low < l.ink.high;
        };
        // Printed over each other, wherever they stand: their inks overlap by more than a touch (a
        // tenth of a blank across and a tenth of the lower one's ink up and down).
        auto overlap = [&](const Label& o) {
            const double across = std::min(l.ink.right, o.ink.right) - std::max(l.ink.left, o.ink.left);
            const double up = std::min(l.ink.high, o.ink.high) - std::max(l.ink.low, o.ink.low);
            return across > 0.1 * std::min(l.blank, o.blank) &&
                   up > 0.1 * std::min(l.ink.high - l.ink.low, o.ink.high - o.ink.low);
        };
        // Two labels over one span narrower than either: stacked clear of each other.
        auto stacked_over_one_span = [&](const Label& o) {
            const auto a = span_of(l.ink), b = span_of(o.ink);
            return a && b && *a == *b && a->second - a->first < std::min(l.ink.width(), o.ink.width());
        };
        for (std::size_t j = i + 1; j < labels.size(); ++j)
            if ((checked || roomy(labels[j]) || stacked_over_one_span(labels[j])) && near(labels[j])) {
                ++c.over_another;
                c.faults << g.name << ": " << Describe(l) << " over " << Describe(labels[j]) << "\n";
            } else if (overlap(labels[j])) {
                ++c.overlapping;
                c.faults << g.name << ": " << Describe(l) << " printed over " << Describe(labels[j]) << "\n";
            }
        if (checked)
            for (const Label& o : others)
                if (near(o)) {
                    ++c.over_another;
                    c.faults << g.name << ": " << Describe(l) << " over \"" << o.text << "\"\n";
                }
        if (checked) {
            const Box ink{l.ink.left, l.ink.right, l.ink.low - g.pixel, l.ink.high + g.pixel};
            const Box reach{ink.left - l.blank / 2, ink.right + l.blank / 2, ink.low, ink.high};
            // Steeper than about 73 degrees on the screen: it reads as a stroke "|".
            const double up_to_across = g.blank_per_height / 0.25;
            auto upright = [&](const Line& s) { return std::fabs(s.x2 - s.x1) <= 0.3 * std::fabs(s.y2 - s.y1) * up_to_across; };
            for (const Line& s : lines)
                if (Segment_meets(s, ink) || (upright(s) && Segment_meets(s, reach))) {
                    ++c.struck;
                    char buf[120];
                    std::snprintf(buf, sizeof buf, " struck by the line %.3f %.3f %.3f %.3f\n", s.x1, s.y1, s.x2, s.y2);
                    c.faults << g.name << ": " << Describe(l) << buf;
                    break;
                }
        }
        // Its home.
        bool home = !g.bands.empty() ? false : true;
        for (std::size_t b = 0; b < g.bands.size(); ++b) {
            double low = g.bands[b].first;
            if (b < g.lowest_layout_tops.size() && !std::isnan(g.lowest_layout_tops[b])) {
                // The foot of its glyphs below its line's top, as its fonts draw them.
                const Text& first = d.texts[l.parts.front()];
                const double foot = first.inked ? std::fabs(first.y - l.ink.low) : 0.8 * (l.ink.high - l.ink.low) / 0.6;
                low = std::min(low, g.lowest_layout_tops[b] - foot);
            }
            home |= l.ink.low >= low - kRounding && l.ink.high <= g.bands[b].second + kRounding;
        }
        if (const auto s = span_of(l.ink); s && s->second - s->first >= l.ink.width())
            home &= l.ink.left >= s->first - kEdge && l.ink.right <= s->second + kEdge;
        else if (s) {  // over a narrower span: over all of it, from its support (span 1's reach aside)
            const bool first = g.supports.size() >= 2 && std::fabs(s->first - (g.supports[0] - g.first_span_reach)) < 1e-9;
            home &= l.ink.left <= (first ? g.supports[0] : s->first) + kEdge && l.ink.right >= s->second - kEdge;
        }
        if (!home) {
            ++c.out_of_home;
            c.faults << g.name << ": " << Describe(l) << " is out of its home\n";
        }
    }
    return c;
}

// The supports of a beam drawn from `left`, `width` wide, each span as wide as its share of the
// beam's length.
inline std::vector<double> Supports(const std::vector<double>& lengths, double left, double width) {
    double total = 0;
    for (double l : lengths) total += l;
    std::vector<double> x{left};
    for (double l : lengths) x.push_back(x.back() + width * l / total);
    return x;
}

}  // namespace tovran::label_check
