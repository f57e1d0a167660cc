#pragma once
// The rule the labels of the main window's diagrams follow, checked from what the pictures show.
// For every label the check works out, from the drawing's own layout and the lines drawn with the
// label, where the layout puts it (its own place), what it labels (its anchor: the ordinate,
// closing line or tick drawn with it; for a load, the load) and its home (its own span, found from
// the span lengths, inside its own diagram's band). Then:
// - the label lies in its home;
// - it stands at one of the places beside its anchor: its own place, the same mirrored about the
//   anchor, wholly right or wholly left of the anchor, any of these one or two lines further from
//   the axis on its side; or, where none of them was free, at its own place moved inside its home;
// - it keeps a blank's width of its font from every text drawn before it wherever one of those
//   places was free, and keeps its own place wherever that was free;
// - the texts of one label ("x =" and its position; a deflection, "= L / " and its ratio) stand in
//   one line, each a blank at least after the one before and no further from it than the layout
//   puts it.
// The texts are measured with the platform's text metrics, the blanks at a text's ends left out.
#include <algorithm>
#include <cmath>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "model/model.h"
#include "platform/platform.h"
#include "windows/common/label_placing.h"

namespace tovran::drawings_test {

using platform::Control;
using platform::DrawOp;

struct Room {
    double left = 0, right = 0, low = 0, high = 0;
    double width() const { return right - left; }
    double height() const { return high - low; }
    Room moved(double dx, double dy) const { return {left + dx, right + dx, low + dy, high + dy}; }
    // To the rounding of the places computed.
    bool inside(const Room& h) const {
        constexpr double e = 1e-6;
        return left >= h.left - e && right <= h.right + e && low >= h.low - e && high <= h.high + e;
    }
    // Closer than `gap` across while overlapping up and down.
    bool near(const Room& o, double gap, double up = 0) const {
        return left < o.right + gap && o.left < right + gap && low < o.high + up && o.low < high + up;
    }
    // The same place, but for the last digits of single precision.
    bool same(const Room& o) const {
        constexpr double e = 1e-4;
        return std::fabs(left - o.left) < e && std::fabs(right - o.right) < e && std::fabs(low - o.low) < e &&
               std::fabs(high - o.high) < e;
    }
};

inline std::ostream& operator<<(std::ostream& os, const Room& r) {
    return os << "[" << r.left << ".." << r.right << " x " << r.low << ".." << r.high << "]";
}

// The surface measuring a text as the step drew it.
inline platform::Surface Probe(const platform::Surface& s, const DrawOp& op) {
    platform::Surface probe;
    probe.set_metrics(&platform::platform().text_metrics());
    probe.set_size_twips(s.width_twips(), s.height_twips());
    probe.scale(op.scale_left, op.scale_top, op.scale_left + op.scale_width, op.scale_top + op.scale_height);
    probe.state = op.state;
    return probe;
}

// The room of a drawn text's characters, its blanks at the ends left out.
inline Room Ink(const platform::Surface& s, const DrawOp& op) {
    const platform::Surface probe = Probe(s, op);
    const std::string text = op.text;
    const std::size_t first = std::min(text.find_first_not_of(' '), text.size());
    const std::size_t last = text.find_last_not_of(' ');
    const std::string ink = last == std::string::npos ? "" : text.substr(first, last + 1 - first);
    const double x = op.x1 + probe.text_width(text.substr(0, first));
    const double w = probe.text_width(ink), h = probe.text_height(ink);
    return {std::min(x, x + w), std::max(x, x + w), std::min(op.y1, op.y1 + h), std::max(op.y1, op.y1 + h)};
}

inline double Blank(const platform::Surface& s, const DrawOp& op) { return std::fabs(Probe(s, op).text_width(" ")); }

// What the check knows of one label.
struct RuledLabel {
    std::string text;
    Room box;              // as drawn
    Room own;              // where the layout puts it
    double anchor_x = 0;
    int side = 1;          // +1: its side of the axis is up
    double span_left = 0, span_right = 0;
    double band_low = 0, band_high = 100;
    double gap = 0;        // a blank of its font
};

struct RuleReport {
    int labels = 0, at_own_place = 0, beside = 0, fallback = 0;
    int overprints = 0;  // labels that print over one drawn before them
    std::ostringstream faults;
    std::ostringstream overprinted;  // which
    void add(const RuleReport& o) {
        labels += o.labels, at_own_place += o.at_own_place, beside += o.beside, fallback += o.fallback;
        overprints += o.overprints;
        faults << o.faults.str();
        overprinted << o.overprinted.str();
    }
};

// The home of a label: its span, or its width over its anchor within the picture where the span
// is narrower; within its band.
inline Room Home_of(const RuledLabel& l) {
    const double w = l.box.width();
    if (l.span_right - l.span_left >= w) return {l.span_left, l.span_right, l.band_low, l.band_high};
    const double left = std::max(0.0, std::min(l.anchor_x - w / 2, 100 - w));
    return {left, left + w, l.band_low, l.band_high};
}

// The layout's place moved the least into the home (its left or top edge on the home's where it
// is wider or higher), as the shared placer moves it.
inline Room Moved_inside(const Room& b, const Room& h) {
    const LabelBox k = Kept_inside({b.left, b.right, b.low, b.high}, {h.left, h.right, h.low, h.high});
    return {k.left, k.right, k.low, k.high};
}

// Checks one label against the texts drawn before it.
inline void Check_rule(const RuledLabel& l, const std::vector<Room>& before, RuleReport& r) {
    ++r.labels;
    const Room home = Home_of(l);
    const double line = l.side * l.own.height();
    // Across: its own place, mirrored about the anchor, wholly right and wholly left of it.
    const double across[] = {0, 2 * l.anchor_x - l.own.left - l.own.right, l.anchor_x - l.own.left,
                             l.anchor_x - l.own.right};
    std::vector<Room> offered;
    for (int k = 0; k <= 2; ++k)
        for (double dx : across) offered.push_back(l.own.moved(dx, k * line));
    if (home.width() < l.own.width() + 1e-9)
        for (Room& b : offered) b = b.moved(home.left - b.left, 0);
    // Clear of every text before, by the gap: `by` widens or narrows it by a rounding, so that
    // a place the drawing found clear to the last digit is not held against it.
    auto clear = [&](const Room& b, double by) {
        return std::none_of(before.begin(), before.end(), [&](const Room& t) { return b.near(t, l.gap + by, by); });
    };
    constexpr double kRounding = 1e-6;
    bool surely_free = false, maybe_free = false;
    for (const Room& b : offered) {
        surely_free |= b.inside(home) && clear(b, kRounding);
        maybe_free |= b.inside(home) && clear(b, -kRounding);
    }
    const bool at_offered = std::any_of(offered.begin(), offered.end(), [&](const Room& b) { return b.same(l.box); });
    const bool at_fallback = Moved_inside(l.own, home).same(l.box);
    if (l.own.same(l.box))
        ++r.at_own_place;
    else if (at_offered)
        ++r.beside;
    else if (at_fallback)
        ++r.fallback;
    const std::string what = "\"" + l.text + "\" at " + [&] {
        std::ostringstream o;
        o.precision(10);
        o << l.box << " (its own place " << l.own << ", anchor " << l.anchor_x << ", home " << home << ")";
        return o.str();
    }();
    const Room rounded{home.left - 1e-6, home.right + 1e-6, home.low - 1e-6, home.high + 1e-6};
    if (!l.box.inside(rounded) && !(at_fallback && l.own.height() > home.height()))
        r.faults << what << " is not in its home\n";
    if (!at_offered && !at_fallback) r.faults << what << " is at none of its places\n";
    if (surely_free && !(at_offered && l.box.inside(home) && clear(l.box, -kRounding)))
        r.faults << what << " is not clear though a place was free\n";
    if (!maybe_free && !at_fallback) r.faults << what << " left its own place though none was free\n";
    if (l.own.inside(home) && clear(l.own, kRounding) && !l.own.same(l.box))
        r.faults << what << " left its own place though it was free\n";
    if (!std::none_of(before.begin(), before.end(), [&](const Room& t) { return l.box.near(t, 0); })) {
        ++r.overprints;
        r.overprinted << what << " prints over another text\n";
    }
}

// The spans of a beam in the percent scale of the main window's pictures (2..98), worked out in
// single precision as the drawings do, so that a place on a span's end is on it here too.
inline std::vector<std::pair<double, double>> Span_bounds(const std::vector<double>& lengths) {
    float total = 0;
    for (double l : lengths) total += static_cast<float>(l);
    std::vector<std::pair<double, double>> out;
    float x = 2;
    for (double l : lengths) {
        const float w = 96.0f / total * static_cast<float>(l);
        out.push_back({x, static_cast<float>(x + w)});
        x += w;
    }
    return out;
}

// ---- The result diagrams -----------------------------------------------------------------

constexpr platform::Color kEnvelopeColours[] = {0x0000C000, 0x00FF0000, 0x0000FF00};

// The labels of Picresult (moment axis 75, shear axis 29) or Picdisp (deflection axis 60).
inline RuleReport Check_envelope_labels(Control& picture, const std::vector<double>& lengths) {
    const platform::Surface& s = picture.surface();
    const bool forces = picture.name() == "Picresult";
    const std::vector<double> axes = forces ? std::vector<double>{75, 29} : std::vector<double>{60};
    const auto spans = Span_bounds(lengths);
    const auto& ops = s.ops();
    RuleReport r;
    // The axis a line ends on, or runs across as a tick: -1 none.
    auto axis_of = [&](const DrawOp& op) -> double {
        if (op.kind != DrawOp::Kind::Line || op.x1 != op.x2 || op.color != platform::kColorBlack) return -1;
        for (double a : axes)
            if (op.y1 == a || op.y2 == a || (op.y1 == a - 1 && op.y2 == a + 1)) return a;
        return -1;
    };
    std::vector<Room> before;
    for (std::size_t i = 0; i < ops.size(); ++i) {
        if (ops[i].kind != DrawOp::Kind::Text) continue;
        std::size_t j = i;
        while (j + 1 < ops.size() && ops[j + 1].kind == DrawOp::Kind::Text) ++j;
        // Texts i..j are one label.
        RuledLabel l;
        const DrawOp& first = ops[i];
        Room box = Ink(s, first);
        l.text = first.text;
        for (std::size_t k = i + 1; k <= j; ++k) {
            const Room b = Ink(s, ops[k]);
            box = {std::min(box.left, b.left), std::max(box.right, b.right), std::min(box.low, b.low),
                   std::max(box.high, b.high)};
            l.text += " " + std::string(ops[k].text);
            const Room prev = Ink(s, ops[k - 1]);
            if (ops[k].y1 != first.y1) r.faults << "\"" << l.text << "\" is not in one line\n";
            if (b.left < prev.right + Blank(s, ops[k - 1]) - 1e-6)
                r.faults << "\"" << l.text << "\" has no blank between its texts\n";
        }
        l.box = box;
        l.gap = Blank(s, first);
        const bool anchor_before = i > 0 && axis_of(ops[i - 1]) >= 0;
        const std::size_t anchor_at = anchor_before ? i - 1 : j + 1;
        if (anchor_at >= ops.size() || axis_of(ops[anchor_at]) < 0) {
            r.faults << "\"" << l.text << "\" is drawn without its anchor\n";
            i = j;
            continue;
        }
        const DrawOp& anchor = ops[anchor_at];
        const double axis = axis_of(anchor);
        const bool tick = anchor.y1 == axis - 1 && anchor.y2 == axis + 1;
        const double ax = anchor.x1, ya = anchor.y1 == axis ? anchor.y2 : anchor.y1;
        // The segment of the curve the label was drawn with: the last one drawn before it.
        std::size_t g = i;
        while (g > 0 && !(ops[g - 1].kind == DrawOp::Kind::Line &&
                          std::find(std::begin(kEnvelopeColours), std::end(kEnvelopeColours), ops[g - 1].color) !=
                              std::end(kEnvelopeColours)))
            --g;
        if (g == 0) {
            r.faults << "\"" << l.text << "\" is drawn before any curve\n";
            i = j;
            continue;
        }
        const DrawOp& seg = ops[g - 1];
        const double mid = (seg.x1 + seg.x2) / 2;
        for (const auto& [a, b] : spans)
            if (mid > a && mid < b) l.span_left = a, l.span_right = b;
        // The layout's place of the first text, worked out in single precision as the drawing
        // does.
        const float fx = static_cast<float>(ax), fy = static_cast<float>(ya), level = static_cast<float>(axis);
        const float x1 = static_cast<float>(seg.x1), y1 = static_cast<float>(seg.y1), y2 = static_cast<float>(seg.y2);
        float x = 0, y = 0;
        if (tick) {
            const bool over = j > i && ops[i + 1].state.font.size == 6;
            x = over ? fx - 4 : fx - 2, y = over ? level + 8 : level - 5;
        } else if (axis == 75) {
            if (seg.x2 == ax)  // the end of the beam
                x = fx - 4, y = fy > level ? fy + 5 : fy - 2;
            else if (std::fabs(seg.x1 - l.span_left) < 1e-4)  // the start of a span
                x = fx, y = fy > level ? fy + 5 : y2 - 2;
            else
                x = fx, y = fy > level ? fy + 5 : fy - 2;
        } else if (axis == 29) {
            if (seg.x1 == ax)
                x = fx + 1, y = fy > level ? fy + 5 : y2 - 2;
            else
                x = fx - 5, y = y1 > level ? y1 + 5 : y2 - 2;
        } else if (!anchor_before) {  // an extreme within a span, its ordinate drawn after it
            x = fx - 3, y = fy > level ? fy + 6 : fy - 2;
        } else if (seg.x1 == ax) {  // a free start
            x = fx, y = fy > level ? fy + 5 : y2 - 6;
        } else {  // a free end
            x = fy > level ? x1 - 6 : x1 - 12, y = fy > level ? y1 + 5 : y2 - 6;
        }
        l.own = box.moved(x - first.x1, y - first.y1);
        l.anchor_x = ax;
        l.side = y > axis ? 1 : -1;
        l.band_low = axis == 75 ? 49 : 0;
        l.band_high = axis == 29 ? 49 : 100;
        Check_rule(l, before, r);
        before.push_back(box);
        i = j;
    }
    return r;
}

// ---- The load diagrams -------------------------------------------------------------------

// The labels of the load diagram of a case, in the order the loads are drawn, against the loads
// of the case. `base` is the diagram's base level (20 in G, 10 in Q1 and Q2), `band` its band
// height (10 in G, 11 in Q1 and Q2).
inline RuleReport Check_load_labels(Control& picture, const LoadCaseArrays& a, const std::vector<double>& lengths,
                                    double base, double band, bool g_diagram) {
    const platform::Surface& s = picture.surface();
    const auto spans = Span_bounds(lengths);
    double total = 0;
    for (double l : lengths) total += l;
    const float per_metre = 96.0f / static_cast<float>(total);
    const double px_x = s.width_twips() / 15.0 / 100;  // pixels a percent
    struct Expected {
        double x, y, anchor_x;
        int side, span;
    };
    std::vector<Expected> expected;
    const double gap = 7;
    const bool uniform = a.uniform_count > 0, trapezoid = a.trapezoid_count > 0, point = a.point_count > 0;
    // In single precision, as the drawing places them.
    auto start = [&](int span) { return static_cast<float>(spans[static_cast<std::size_t>(span - 1)].first); };
    for (int i = 1; i <= a.uniform_count; ++i) {
        const int sp = a.uniform_span[static_cast<std::size_t>(i)];
        const float w = per_metre * static_cast<float>(lengths[static_cast<std::size_t>(sp - 1)]);
        expected.push_back({start(sp) + 1.65f * w / 4, base, start(sp) + w / 2, -1, sp});
    }
    const double trapezoid_base = uniform ? base + band + 1.5 * gap : base;
    const double trapezoid_top = 100 - (trapezoid_base + (g_diagram ? 20 : 38));
    for (int i = 1; i <= a.trapezoid_count; ++i) {
        const auto k = static_cast<std::size_t>(i);
        const int sp = a.trapezoid_span[k];
        const float xl = start(sp) + per_metre * a.trapezoid_x1[k];
        const float xr = xl + per_metre * (a.trapezoid_x2[k] - a.trapezoid_x1[k]);
        const int side = trapezoid_top > trapezoid_base ? 1 : -1;
        expected.push_back({xl - 0.5f, trapezoid_top, xl, side, sp});
        expected.push_back({xr - 4, trapezoid_top, xr, side, sp});
    }
    const double point_base = base + (int{uniform} + int{trapezoid}) * (band + gap);
    for (int i = 1; i <= a.point_count; ++i) {
        const auto k = static_cast<std::size_t>(i);
        const float xp = start(a.point_span[k]) + per_metre * a.point_x[k];
        expected.push_back({xp - 2, point_base + band + 7, xp, 1, a.point_span[k]});
    }
    const double moment_base = base + (int{uniform} + int{trapezoid} + int{point}) * (band + gap);
    for (int i = 1; i <= a.moment_count; ++i) {
        const auto k = static_cast<std::size_t>(i);
        const float xm = start(a.moment_span[k]) + per_metre * a.moment_x[k];
        expected.push_back({xm - 2 + 2 / px_x, moment_base + 10, xm, 1, a.moment_span[k]});
    }
    RuleReport r;
    std::vector<Room> before;
    // The loads are drawn last, after the legend line (blue too): their labels are the picture's
    // last blue texts.
    std::size_t blue = 0;
    for (const DrawOp& op : s.ops()) blue += op.kind == DrawOp::Kind::Text && op.color == platform::kColorBlue;
    std::size_t next = 0, seen = 0;
    for (const DrawOp& op : s.ops()) {
        if (op.kind != DrawOp::Kind::Text) continue;
        const Room box = Ink(s, op);
        if (op.color == platform::kColorBlue && seen++ + expected.size() >= blue) {
            if (next >= expected.size()) {
                r.faults << "\"" << op.text << "\" labels no load\n";
                continue;
            }
            const Expected& e = expected[next++];
            RuledLabel l;
            l.text = op.text;
            l.box = box;
            // Single precision places: the drawing's own.
            l.own = box.moved(static_cast<float>(e.x) - op.x1, static_cast<float>(e.y) - op.y1);
            l.anchor_x = e.anchor_x;
            l.side = e.side;
            l.span_left = spans[static_cast<std::size_t>(e.span - 1)].first;
            l.span_right = spans[static_cast<std::size_t>(e.span - 1)].second;
            l.gap = Blank(s, op);
            Check_rule(l, before, r);
        }
        before.push_back(box);
    }
    if (next != expected.size()) r.faults << expected.size() - next << " loads without a label\n";
    return r;
}

}  // namespace tovran::drawings_test
