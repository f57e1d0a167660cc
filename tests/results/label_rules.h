#pragma once
// The rule the labels of the main window's diagrams follow, checked from what the pictures show.
// For every label the check works out, from the drawing's own layout and the lines drawn where the
// drawing asked for the label, where the layout puts it (its own place), what it labels (its
// anchor: the ordinate or tick of its value; for a load, the load) and its home (its own span, found from
// the span lengths, inside its own diagram's band; a support moment's, both spans at its support). Then:
// - the label lies in its home, no further from its anchor than its width and five quarters of
//   the height of its glyphs; straight out from its own place, up to three lines;
// - none comes within a blank of another text across where they share a row, nor within a pixel
//   of the screen up and down (counted too), and none whose span is at least 2.5 times as wide
//   as the label is struck through by a line;
// - it keeps its own place wherever that place is clear: of every other text, of every other
//   label's own place and of the lines;
// - the texts of one label ("x =" and its position; a deflection, "= L / " and its ratio) stand in
//   one line, each a blank at least after the one before.
// The texts are measured by the ink their fonts draw (the metrics' glyph box of the text); lines
// strike a label where they run through its glyphs or the pixel rows above and below them.
// A label's home holds its own place: the diagram's band reaches as far as the layout's labels.
#include <algorithm>
#include <cmath>
#include <limits>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "model/model.h"
#include "platform/format.h"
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

// The room of a drawn text's glyphs, as its font draws them.
inline Room Ink(const platform::Surface& s, const DrawOp& op) {
    const platform::Surface::Ink ink = Probe(s, op).text_ink(std::string(op.text));
    return {op.x1 + std::min(ink.left, ink.right), op.x1 + std::max(ink.left, ink.right), op.y1 + std::min(ink.top, ink.bottom),
            op.y1 + std::max(ink.top, ink.bottom)};
}

inline double Blank(const platform::Surface& s, const DrawOp& op) { return std::fabs(Probe(s, op).text_width(" ")); }
inline double Line_height(const platform::Surface& s, const DrawOp& op) { return std::fabs(Probe(s, op).text_height()); }
// A pixel of the screen across, in the picture's units: labels on one row keep a blank and a
// pixel apart, as glyphs' edges spread into the next pixel.
inline double Pixel_across(const platform::Surface& s) { return std::fabs(s.pixel_to_user_x(1) - s.pixel_to_user_x(0)); }

// What the check knows of one label.
struct RuledLabel {
    std::string text;
    Room box;              // as drawn
    Room own;              // where the layout puts it
    double anchor_x = 0;
    double anchor_y = std::numeric_limits<double>::quiet_NaN();  // the curve's height at the anchor
    // Its mark up and down as drawn (a point load's arrow, a moment's arc): what its reach is
    // measured from, as the placer measures it; where none, the curve or its own place's edge.
    double mark_low = std::numeric_limits<double>::quiet_NaN(), mark_high = mark_low;
    int side = 1;          // +1: its side of the axis is up
    double span_left = 0, span_right = 0;
    // Where finite, its home reaches back to here over the span before: a support moment, the
    // value of both spans, which the span after the support asks for.
    double home_left = std::numeric_limits<double>::quiet_NaN();
    double band_low = 0, band_high = 100;
    double gap = 0;        // a blank of its font
    double line = 0;       // the height of a line of its font
    std::vector<std::size_t> steps;  // the drawing steps of its texts
    // A load's value: its own mark, and the other loads' marks it may not stand as near to
    // (label_placing.h, Reads_as_its_own); a unit up in units across, as the picture shows them.
    bool load = false;
    MarkSpan own_mark{0, 0};
    std::vector<MarkSpan> other_marks;
    double up = 1;
};

struct RuleReport {
    int labels = 0, at_own_place = 0, beside = 0, fallback = 0;
    int overprints = 0;  // labels within a blank of another text
    int struck = 0;      // labels in a span of room struck through by a line
    std::ostringstream faults;
    std::ostringstream overprinted;  // which
    void add(const RuleReport& o) {
        labels += o.labels, at_own_place += o.at_own_place, beside += o.beside, fallback += o.fallback;
        overprints += o.overprints, struck += o.struck;
        faults << o.faults.str();
        overprinted << o.overprinted.str();
    }
};

// The home of a label: its span, or its width over the span within the picture where the span
// is narrower; within its band, reaching as far up and down as its own place where that lies
// over its span.
inline Room Home_of(const RuledLabel& l) {
    const double w = l.box.width();
    Room home{l.span_left, l.span_right, l.band_low, l.band_high};
    if (l.span_right - l.span_left < w) {
        const double left = std::max(0.0, std::min((l.span_left + l.span_right - w) / 2, 100 - w));
        home = {left, left + w, l.band_low, l.band_high};
    }
    if (std::isfinite(l.home_left)) home.left = std::min(home.left, l.home_left);
    if (l.own.left >= home.left - 1e-5 && l.own.right <= home.right + 1e-5)
        home.low = std::min(home.low, l.own.low), home.high = std::max(home.high, l.own.high);
    return home;
}

// The texts and the lines of a picture, in its present scale.
struct PictureInk {
    std::vector<std::pair<std::size_t, Room>> texts;  // step, room
    std::vector<Segment> lines;
    std::vector<std::pair<std::size_t, std::string>> names;  // step, text
    double pixel = 0;  // a pixel of the picture up and down: lines keep it from the digits
    double pixel_across = 0;  // and across
};
inline PictureInk Ink_of_picture(const platform::Surface& s) {
    PictureInk p;
    const auto& ops = s.ops();
    for (std::size_t i = 0; i < ops.size(); ++i) {
        if (ops[i].kind != DrawOp::Kind::Text || !Has_ink(std::string(ops[i].text))) continue;
        Room r = Ink(s, ops[i]);
        // Into the present scale, where the text was drawn in another.
        const double x1 = s.pixel_to_user_x(s.op_to_pixel_x(ops[i], r.left)), x2 = s.pixel_to_user_x(s.op_to_pixel_x(ops[i], r.right));
        const double y1 = s.pixel_to_user_y(s.op_to_pixel_y(ops[i], r.low)), y2 = s.pixel_to_user_y(s.op_to_pixel_y(ops[i], r.high));
        p.texts.push_back({i, {std::min(x1, x2), std::max(x1, x2), std::min(y1, y2), std::max(y1, y2)}});
        p.names.push_back({i, std::string(ops[i].text)});
    }
    p.lines = Drawn_segments(s);
    // The inside of filled shapes as the labels keep off it: rows a quarter of the least line
    // of the picture's texts apart.
    double least_line = std::numeric_limits<double>::infinity();
    for (const DrawOp& op : ops)
        if (op.kind == DrawOp::Kind::Text) least_line = std::min(least_line, Line_height(s, op));
    if (std::isfinite(least_line))
        for (const Segment& g : Fill_hatches(s, least_line / 4)) p.lines.push_back(g);
    p.pixel = Screen_pixel(s);
    p.pixel_across = Pixel_across(s);
    return p;
}

// Whether a box of `ink`'s size could stand clear somewhere between `left` and `right` and
// between `low` and `high`, with its ink beginning or ending within its own width of `tick`, and
// no further from (tick, `anchor_y`) than its width and five quarters of its height (its reach):
// every other text a blank and a pixel away across where they share a row and a pixel up and
// down, every line a blank away across and a pixel up and down. `own` are the steps of the label itself.
// The places are tried every twentieth of a unit: a search of its own, not the placer's offers.
// With `beside` false, any place within the reach will do.
inline bool Clear_place_beside(const PictureInk& ink, const Room& box, double gap, double tick, double anchor_y, double left,
                               double right, double low, double high, const std::vector<std::size_t>& own, bool beside = true) {
    const double w = box.width(), h = box.height(), step = 0.05, reach = w + 1.25 * h;
    for (double x = std::max(left, tick - 2 * w); x + w <= std::min(right, tick + 2 * w); x += step)
        for (double y = std::max(low, anchor_y - reach - h); y + h <= std::min(high, anchor_y + reach + h); y += step) {
            const Room b{x, x + w, y, y + h};
            if (beside && std::max(b.left - tick, tick - b.right) > w) continue;
            if (std::hypot(std::max(0.0, std::max(b.left - tick, tick - b.right)),
                           std::max(0.0, std::max(b.low - anchor_y, anchor_y - b.high))) > reach)
                continue;
            bool clear = true;
            for (const auto& [step_at, t] : ink.texts)
                if (std::find(own.begin(), own.end(), step_at) == own.end() &&
                    (b.near(t, gap + ink.pixel_across, ink.pixel) || t.near(b, gap + ink.pixel_across, ink.pixel))) {
                    clear = false;
                    break;
                }
            for (std::size_t k = 0; clear && k < ink.lines.size(); ++k) {
                const Segment& g = ink.lines[k];
                clear = !platform::Segment_meets_box(g.x1, g.y1, g.x2, g.y2, b.left - gap, b.low - ink.pixel, b.right + gap,
                                                     b.high + ink.pixel);
            }
            if (clear) return true;
        }
    return false;
}

// Checks the labels of one picture against each other, its other texts and its lines.
inline void Check_rules(const std::vector<RuledLabel>& labels, const PictureInk& ink, RuleReport& r) {
    auto ops_text = [&](std::size_t step) {
        for (const auto& [at, text] : ink.names)
            if (at == step) return text;
        return std::string();
    };
    for (std::size_t li = 0; li < labels.size(); ++li) {
        const RuledLabel& l = labels[li];
        ++r.labels;
        const Room home = Home_of(l);
        const std::string what = "\"" + l.text + "\" at " + [&] {
            std::ostringstream o;
            o.precision(10);
            o << l.box << " (its own place " << l.own << ", anchor " << l.anchor_x << ", home " << home << ")";
            return o.str();
        }();
        std::ostringstream text_seen;
        auto other_text_near = [&](const Room& b, double gap) {
            for (const auto& [step, t] : ink.texts)
                if (std::find(l.steps.begin(), l.steps.end(), step) == l.steps.end() &&
                    (b.near(t, gap, ink.pixel) || t.near(b, gap, ink.pixel))) {
                    text_seen << " (\"" << std::string(ops_text(step)) << "\" at " << t << ")";
                    return true;
                }
            return false;
        };
        std::ostringstream line_seen;
        // `across`: the box widened either way, as a label keeps a blank from a line.
        auto crossed = [&](const Room& b, double across = 0) {
            // The glyphs and a pixel of the picture above and below them.
            const double in = -ink.pixel;
            for (const Segment& g : ink.lines)
                if (platform::Segment_meets_box(g.x1, g.y1, g.x2, g.y2, b.left - across, b.low + in, b.right + across,
                                                b.high - in)) {
                    line_seen << " (the line " << g.x1 << "," << g.y1 << " to " << g.x2 << "," << g.y2 << ")";
                    return true;
                }
            return false;
        };
        if (l.own.same(l.box)) ++r.at_own_place;
        else ++r.beside;
        // The spans' ends are worked out in single precision.
        const Room rounded{home.left - 1e-5, home.right + 1e-5, home.low - 1e-5, home.high + 1e-5};
        if (!l.box.inside(rounded)) r.faults << what << " is not in its home\n";
        const double ay = std::isfinite(l.anchor_y) ? l.anchor_y : (l.side > 0 ? l.own.low : l.own.high);
        // Distances as the picture shows them: in its pixels, across and up alike.
        const double per_x = ink.pixel_across > 0 ? 1 / ink.pixel_across : 1, per_y = ink.pixel > 0 ? 1 / ink.pixel : 1;
        const double dx = std::max({0.0, l.box.left - l.anchor_x, l.anchor_x - l.box.right}) * per_x;
        const double lo = std::isfinite(l.mark_low) ? l.mark_low : ay, hi = std::isfinite(l.mark_high) ? l.mark_high : ay;
        const double dy = std::max({0.0, l.box.low - hi, lo - l.box.high}) * per_y;
        const double own_dx = std::max({0.0, l.own.left - l.anchor_x, l.anchor_x - l.own.right}) * per_x;
        const double own_dy = std::max({0.0, l.own.low - hi, lo - l.own.high}) * per_y;
        const double w = l.box.width() * per_x, h = l.box.height() * per_y;
        // Over a span narrower than the label, labels stack up to three lines from their place;
        // on the layout's line, packed side by side with others, twice as far.
        const double reach = l.span_right - l.span_left < l.box.width() ? std::hypot(w, 3 * l.line * per_y)
                             : std::fabs(l.box.low - l.own.low) < 1e-9 ? 2 * (w + 1.25 * h)
                                                                      : w + 1.25 * h;
        // Straight out from its place, up to three lines, labels of crowded loads stack; over a
        // span narrower than the label, kept over the span.
        const double out = (l.box.low - l.own.low) * l.side;
        const bool narrow = l.span_right - l.span_left < l.box.width();
        const bool straight_out = (std::fabs(l.box.left - l.own.left) < 1e-4 || (narrow && l.box.inside(rounded))) && out > 0 &&
                                  out <= 3 * l.line + 1e-4;
        if (!straight_out && std::hypot(dx, dy) > std::max(reach, std::hypot(own_dx, own_dy)) + 1e-6)
            r.faults << what << " is far from its anchor\n";
        // Where the span is at least 2.5 times as wide as the label, a label struck through by a
        // line is counted: the crowded headless pictures (a line a fourteenth of their height)
        // leave some without a clear place within their reach.
        const bool room = l.span_right - l.span_left >= 2.5 * l.box.width();
        const bool over = other_text_near(l.box, l.gap - 1e-6);
        if (over) {
            ++r.overprints;
            r.overprinted << what << " is within a blank of another text" << text_seen.str() << "\n";
            r.faults << what << " is within a blank of another text" << text_seen.str() << "\n";
        }
        if (room && crossed(l.box)) {
            ++r.struck;
            r.overprinted << what << " is struck through by a line" << line_seen.str() << "\n";
            r.faults << what << " has room but is struck through by a line" << line_seen.str() << "\n";
        }
        // Its own place clear of everything: it stays there. (A zero point's position may leave
        // it where another zero point's tick, an upright stroke two units long in its span, is as
        // near it as its own: there it would read as the other's.)
        bool own_clear = l.own.inside(home) && !other_text_near(l.own, l.gap + 1e-6) && !crossed(l.own, l.gap - ink.pixel_across + 1e-6);
        if (l.text.rfind("x =", 0) == 0) {
            const double mine = std::max({0.0, l.own.left - l.anchor_x, l.anchor_x - l.own.right});
            for (const Segment& g : ink.lines)
                if (g.x1 == g.x2 && std::fabs(std::fabs(g.y2 - g.y1) - 2) < 1e-3 && std::fabs(g.x1 - l.anchor_x) > 1e-4 &&
                    g.x1 >= l.span_left && g.x1 <= l.span_right && std::max({0.0, l.own.left - g.x1, g.x1 - l.own.right}) <= mine)
                    own_clear = false;
        }
        // (A load's value may leave it where another load's mark is as near it as its own.)
        if (l.load && !Reads_as_its_own(LabelBox{l.own.left, l.own.right, l.own.low, l.own.high}, l.own_mark, l.other_marks, l.up))
            own_clear = false;
        for (std::size_t j = 0; j < labels.size() && own_clear; ++j)
            if (j != li && l.own.near(labels[j].own, l.gap + 1e-6, ink.pixel)) own_clear = false;
        if (own_clear && !l.own.same(l.box)) r.faults << what << " left its own place though it was clear\n";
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

// The zero point's tick (of `ticks`, the page x of each) whose position, in metres from the
// start of its span, a label prints as `at`; among those not yet `taken`. ticks.size() where
// none is. A zero point without room for its label may go without it, so the labels are not
// paired with the ticks by their order.
inline std::size_t Tick_at(const std::vector<double>& ticks, const std::vector<double>& lengths, double at,
                           const std::vector<bool>& taken) {
    const auto spans = Span_bounds(lengths);
    for (std::size_t t = 0; t < ticks.size(); ++t) {
        if (t < taken.size() && taken[t]) continue;
        for (std::size_t sp = 0; sp < spans.size(); ++sp) {
            const auto [left, right] = spans[sp];
            if (ticks[t] > left && ticks[t] < right && std::fabs((ticks[t] - left) / (right - left) * lengths[sp] - at) < 6e-4)
                return t;
        }
    }
    return ticks.size();
}

// Whether the moment diagram (above 49) over a span from `left` to `right` is crowded beyond
// room for a label `more` wide besides those it shows: they side by side, a blank apart, would
// be wider than the span. There a label without a place off the others is left out.
inline bool Crowded_span(const platform::Surface& s, double left, double right, double more) {
    double crowd = more;
    for (const DrawOp& op : s.ops())
        if (op.kind == DrawOp::Kind::Text && op.y1 > 49 && Has_ink(std::string(op.text))) {
            const Room b = Ink(s, op);
            if ((b.left + b.right) / 2 > left && (b.left + b.right) / 2 < right) crowd += b.width() + Blank(s, op);
        }
    return crowd > right - left;
}

// The tick of a zero point's label whose first text is `op`: the one where the label says its
// anchor is, else the first not taken whose position it prints.
inline std::size_t Tick_of(const platform::Surface& s, const DrawOp& op, const std::vector<double>& ticks,
                           const std::vector<double>& lengths, double at, const std::vector<bool>& taken) {
    if (op.label != 0)
        for (std::size_t t = 0; t < ticks.size(); ++t)
            if (std::fabs(ticks[t] - s.ops().label_anchor(op.label)) < 1e-4 && !(t < taken.size() && taken[t])) return t;
    return Tick_at(ticks, lengths, at, taken);
}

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
    // The anchors in drawing order: the ordinates from an axis to the curve and the ticks across
    // it, each with the last curve segment drawn before it (none: 0, else its step plus one).
    struct Anchor {
        std::size_t at, seg;
    };
    std::vector<Anchor> anchors;
    std::size_t last_segment = 0;
    for (std::size_t k = 0; k < ops.size(); ++k) {
        if (ops[k].kind == DrawOp::Kind::Line &&
            std::find(std::begin(kEnvelopeColours), std::end(kEnvelopeColours), ops[k].color) !=
                std::end(kEnvelopeColours))
            last_segment = k + 1;
        else if (axis_of(ops[k]) >= 0)
            anchors.push_back({k, last_segment});
    }
    // The value an ordinate stands for, from its height: the largest magnitude of the diagram's
    // two envelopes is drawn 20 (moment), 15 (shear) or 30 (deflection) from its axis.
    const Model& m = model();
    auto largest = [&](const Arr2<float, 5, 211>& a, const Arr2<float, 5, 211>& b) {
        double most = 0;
        for (int sp = 1; sp <= m.span_count && sp <= 5; ++sp)
            for (int k = 1; k <= m.points_per_span[static_cast<std::size_t>(sp)] && k <= 211; ++k)
                for (const auto* e : {&a, &b})
                    most = std::max(most, std::fabs(static_cast<double>(
                                              (*e)[static_cast<std::size_t>(sp)][static_cast<std::size_t>(k)])));
        return most;
    };
    auto value_at = [&](double axis, double height) {
        if (axis == 75) return height / 20 * largest(m.env_moment_max, m.env_moment_min);
        if (axis == 29) return height / 15 * largest(m.env_shear_max, m.env_shear_min);
        return height / 30 * largest(m.env_deflection_max, m.env_deflection_min);
    };
    // The labels are printed once the picture is drawn, in the order they were asked for, each
    // where the drawing reached its anchor: the labels take their anchors in that order, each one
    // of its kind (a tick for a zero point's "x =", an ordinate for a value) whose height is its
    // value to the last digit printed; where several would do (a plateau of the curve, ordinates
    // of one height), those that put the labels nearest their anchors in all.
    struct Parsed {
        std::size_t i, j;
        RuledLabel l;
        std::string head;
    };
    std::vector<Parsed> parsed;
    for (std::size_t i = 0; i < ops.size(); ++i) {
        if (ops[i].kind != DrawOp::Kind::Text) continue;
        // A zero point's "x =" and its position, a deflection's value, "= L / " and its ratio
        // are one label each; any other text is a label of its own.
        const std::string head(ops[i].text);
        std::size_t j = i;
        if (head == "x =")
            j = i + 1;
        else if (i + 1 < ops.size() && ops[i + 1].kind == DrawOp::Kind::Text &&
                 std::string(ops[i + 1].text).rfind("= L /", 0) == 0)
            j = i + 2;
        j = std::min(j, ops.size() - 1);
        for (std::size_t k = i + 1; k <= j; ++k)
            if (ops[k].kind != DrawOp::Kind::Text) j = k - 1;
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
        l.gap = Blank(s, first) + Pixel_across(s);
        l.line = Line_height(s, first);
        parsed.push_back({i, j, l, head});
        i = j;
    }
    auto fits = [&](const Parsed& p, const Anchor& a) {
        const std::size_t i = p.i, j = p.j;
        const std::string& head = p.head;
        const bool zero_point = head == "x =";
        const DrawOp& op = ops[a.at];
        const double axis = axis_of(op);
        const bool is_tick = op.y1 == axis - 1 && op.y2 == axis + 1;
        if (is_tick != zero_point || a.seg == 0) return false;
        // A zero point's tick: the one whose position it prints.
        if (zero_point) return j == i + 1 && Tick_at({op.x1}, lengths, std::stod(std::string(ops[j].text)), {}) == 0;
        const double height = (op.y1 == axis ? op.y2 : op.y1) - axis;
        const double value = value_at(axis, height);
        if (j == i + 2) {
            // A deflection downward: its ratio tells its value more closely than its digits.
            const double ratio = std::stod(std::string(ops[j].text));
            for (std::size_t sp = 0; sp < spans.size(); ++sp)
                if (op.x1 >= spans[sp].first - 1e-4 && op.x1 <= spans[sp].second + 1e-4) {
                    const double w = -lengths[sp] * 1000 / ratio;
                    if (std::fabs(value - w) <= std::fabs(w) * (1 / ratio + 1e-3) + 1e-6) return true;
                }
            return false;
        }
        return std::fabs(value - std::stod(head)) <= 0.05 + 1e-4 * std::fabs(std::stod(head));
    };
    // How far a label stands from an anchor: across, and up or down from the ordinate's end.
    // A label that says where its anchor is: the one there.
    auto distance = [&](const Parsed& p, const Anchor& a) {
        const DrawOp& op = ops[a.at];
        if (ops[p.i].label != 0) return std::fabs(s.ops().label_anchor(ops[p.i].label) - op.x1) < 1e-4 ? 0.0 : 1e6;
        const double axis = axis_of(op), ya = op.y1 == axis ? op.y2 : op.y1;
        const Room& b = p.l.box;
        return std::hypot(std::max({0.0, b.left - op.x1, op.x1 - b.right}), std::max({0.0, b.low - ya, ya - b.high}));
    };
    // The anchors in order: for each label, the least sum of distances of it and the labels
    // before it, its anchor being the k-th, and the anchor of the label before that gives it.
    constexpr double kNone = std::numeric_limits<double>::infinity();
    const std::size_t count = anchors.size();
    std::vector<std::vector<double>> least(parsed.size(), std::vector<double>(count, kNone));
    std::vector<std::vector<std::size_t>> before(parsed.size(), std::vector<std::size_t>(count, count));
    std::vector<std::size_t> anchor_of(parsed.size(), count), label_before(parsed.size(), parsed.size());
    std::size_t last = parsed.size();  // the last label that takes some anchor
    for (std::size_t k = 0; k < parsed.size(); ++k) {
        bool any = false;
        // The least sum over the anchors before this one.
        double running = last == parsed.size() ? 0 : kNone;
        std::size_t running_at = count;
        for (std::size_t a = 0; a < count; ++a) {
            if (running < kNone && fits(parsed[k], anchors[a])) {
                least[k][a] = running + distance(parsed[k], anchors[a]);
                before[k][a] = running_at;
                any = true;
            }
            if (last != parsed.size() && least[last][a] < running) running = least[last][a], running_at = a;
        }
        if (any) label_before[k] = last, last = k;
    }
    if (last != parsed.size()) {
        std::size_t a = static_cast<std::size_t>(std::min_element(least[last].begin(), least[last].end()) - least[last].begin());
        for (std::size_t k = last; k != parsed.size() && a < count; k = label_before[k]) {
            anchor_of[k] = a;
            a = before[k][a];
        }
    }
    std::vector<RuledLabel> labels;
    for (std::size_t n = 0; n < parsed.size(); ++n) {
        RuledLabel l = parsed[n].l;
        const std::size_t i = parsed[n].i, j = parsed[n].j;
        const DrawOp& first = ops[i];
        const Room box = l.box;
        const std::size_t found = anchor_of[n];
        if (found == count) {
            r.faults << "\"" << l.text << "\" is drawn without its anchor\n";
            continue;
        }
        const DrawOp& anchor = ops[anchors[found].at];
        const double axis = axis_of(anchor);
        const bool tick = anchor.y1 == axis - 1 && anchor.y2 == axis + 1;
        const double ax = anchor.x1, ya = anchor.y1 == axis ? anchor.y2 : anchor.y1;
        // The segment of the curve the label was asked for with: the last one drawn before its
        // anchor.
        const std::size_t g = anchors[found].seg;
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
            else if (std::fabs(seg.x1 - l.span_left) < 1e-4) {  // the start of a span
                x = fx, y = fy > level ? fy + 5 : y2 - 2;
                for (std::size_t k = 1; k < spans.size(); ++k)
                    if (std::fabs(spans[k].first - l.span_left) < 1e-4) l.home_left = spans[k - 1].first;
            }
            else
                x = fx, y = fy > level ? fy + 5 : fy - 2;
        } else if (axis == 29) {
            if (seg.x1 == ax)
                x = fx + 1, y = fy > level ? fy + 5 : y2 - 2;
            else
                x = fx - 5, y = y1 > level ? y1 + 5 : y2 - 2;
        } else if (seg.x1 == ax && std::fabs(ax - spans.front().first) < 1e-4) {  // a free start
            x = fx, y = fy > level ? fy + 5 : y2 - 6;
        } else if (seg.x1 == ax) {  // an extreme within a span
            x = fx - 3, y = fy > level ? fy + 6 : fy - 2;
        } else {  // a free end
            x = fy > level ? x1 - 6 : x1 - 12, y = fy > level ? y1 + 5 : y2 - 6;
        }
        l.own = box.moved(x - first.x1, y - first.y1);
        l.anchor_x = ax;
        if (!tick) l.anchor_y = ya;
        l.side = y > axis ? 1 : -1;
        l.band_low = axis == 75 ? 49 : 0;
        l.band_high = axis == 29 ? 49 : 100;
        for (std::size_t k = i; k <= j; ++k) l.steps.push_back(k);
        labels.push_back(l);
    }
    Check_rules(labels, Ink_of_picture(s), r);
    return r;
}

// ---- The load diagrams -------------------------------------------------------------------

// The labels of the load diagram of a case, in the order the loads are drawn, against the loads
// of the case. `base` is the diagram's base level (20 in G, 10 in Q1 and Q2), `band` its band
// height (10 in G, 11 in Q1 and Q2).
constexpr double kNoAnchorY = std::numeric_limits<double>::quiet_NaN();

inline RuleReport Check_load_labels(Control& picture, const LoadCaseArrays& a, const std::vector<double>& lengths,
                                    double base, double band, bool g_diagram) {
    const platform::Surface& s = picture.surface();
    const auto spans = Span_bounds(lengths);
    double total = 0;
    for (double l : lengths) total += l;
    const float per_metre = 96.0f / static_cast<float>(total);
    const double px_x = s.width_twips() / 15.0 / 100;  // pixels a percent
    const double px_y = s.height_twips() / 15.0 / 100;
    struct Expected {
        double x, y, anchor_x;
        int side, span;
        double anchor_y = std::numeric_limits<double>::quiet_NaN();  // a moment's: the top of its arc
        std::string text;  // its value as the drawing prints it
        double mark_low = std::numeric_limits<double>::quiet_NaN(), mark_high = mark_low;  // its arrow or arc
        // Its mark across (a uniform load's block, a moment's arc and arrowhead; else a point at
        // its anchor) and its kind: 0 a block, 1 a trapezoid's end, 2 an arrow, 3 an arc.
        double mark_left = std::numeric_limits<double>::quiet_NaN(), mark_right = mark_left;
        int kind = 0;
    };
    std::vector<Expected> expected;
    const double gap = 7;
    const bool uniform = a.uniform_count > 0, trapezoid = a.trapezoid_count > 0, point = a.point_count > 0;
    // In single precision, as the drawing places them.
    auto start = [&](int span) { return static_cast<float>(spans[static_cast<std::size_t>(span - 1)].first); };
    // A distributed load's block: from the row's base up, the largest of its kind the band high.
    auto largest = [](const auto& values, int count) {
        double m = 0;
        for (int i = 1; i <= count; ++i) m = std::max(m, std::fabs(static_cast<double>(values[static_cast<std::size_t>(i)])));
        return m;
    };
    const double largest_uniform = largest(a.uniform_q, a.uniform_count);
    for (int i = 1; i <= a.uniform_count; ++i) {
        const int sp = a.uniform_span[static_cast<std::size_t>(i)];
        const float w = per_metre * static_cast<float>(lengths[static_cast<std::size_t>(sp - 1)]);
        const double q = std::fabs(a.uniform_q[static_cast<std::size_t>(i)]);
        expected.push_back({start(sp) + 1.65f * w / 4, base, start(sp) + w / 2, -1, sp, kNoAnchorY, platform::Format(q, "#0.00  ")});
        expected.back().mark_low = base, expected.back().mark_high = base + band * q / largest_uniform;
        expected.back().mark_left = start(sp), expected.back().mark_right = start(sp) + w;
    }
    const double trapezoid_base = uniform ? base + band + 1.5 * gap : base;
    const double trapezoid_top = 100 - (trapezoid_base + (g_diagram ? 20 : 38));
    const double largest_trapezoid = std::max(largest(a.trapezoid_q1, a.trapezoid_count), largest(a.trapezoid_q2, a.trapezoid_count));
    for (int i = 1; i <= a.trapezoid_count; ++i) {
        const auto k = static_cast<std::size_t>(i);
        const int sp = a.trapezoid_span[k];
        const float xl = start(sp) + per_metre * a.trapezoid_x1[k];
        const float xr = xl + per_metre * (a.trapezoid_x2[k] - a.trapezoid_x1[k]);
        const int side = trapezoid_top > trapezoid_base ? 1 : -1;
        expected.push_back({xl - 0.5f, trapezoid_top, xl, side, sp, kNoAnchorY,
                            platform::Format(std::fabs(a.trapezoid_q1[k]), " #0.00 ")});
        // Each end's value by its end's arrow.
        expected.back().mark_low = trapezoid_base;
        expected.back().mark_high = trapezoid_base + band * std::fabs(a.trapezoid_q1[k]) / largest_trapezoid;
        expected.back().kind = 1;
        expected.push_back({xr - 4, trapezoid_top, xr, side, sp, kNoAnchorY, platform::Format(std::fabs(a.trapezoid_q2[k]), " #0.00 ")});
        expected.back().mark_low = trapezoid_base;
        expected.back().mark_high = trapezoid_base + band * std::fabs(a.trapezoid_q2[k]) / largest_trapezoid;
        expected.back().kind = 1;
    }
    const double point_base = base + (int{uniform} + int{trapezoid}) * (band + gap);
    for (int i = 1; i <= a.point_count; ++i) {
        const auto k = static_cast<std::size_t>(i);
        const float xp = start(a.point_span[k]) + per_metre * a.point_x[k];
        expected.push_back({xp - 2, point_base + band + 7, xp, 1, a.point_span[k], kNoAnchorY,
                            platform::Format(std::fabs(a.point_p[k]), " #0.0")});
        // Its arrow: from the row's base up the band.
        expected.back().mark_low = point_base, expected.back().mark_high = point_base + band;
        expected.back().kind = 2;
    }
    const double moment_base = base + (int{uniform} + int{trapezoid} + int{point}) * (band + gap);
    for (int i = 1; i <= a.moment_count; ++i) {
        const auto k = static_cast<std::size_t>(i);
        const float xm = start(a.moment_span[k]) + per_metre * a.moment_x[k];
        // The arc: 15 pixels round a point 3 pixels over the base.
        expected.push_back({xm - 2 + 2 / px_x, moment_base + 10, xm, 1, a.moment_span[k], moment_base + 18 / px_y,
                            platform::Format(std::fabs(a.moment_m[k]), " #0.00 ")});
        expected.back().mark_low = moment_base + 3 / px_y, expected.back().mark_high = moment_base + 18 / px_y;
        expected.back().kind = 3;
        // Its arrowhead, 6 pixels wide and high at whole pixels, round the arc's left end 4
        // pixels up (turning left) or round its right end on the base: the mark reaches it.
        const double px = xm * px_x, py = s.height_twips() / 15.0 - px_y * moment_base;
        const bool left = a.moment_m[k] < 0;
        const double head_bottom = std::nearbyint(left ? py - 1 : py + 3);
        expected.back().mark_low = std::min(expected.back().mark_low, moment_base + (py - head_bottom) / px_y);
        expected.back().mark_left = xm + (left ? std::nearbyint(px - 18) - px : -15) / px_x;
        expected.back().mark_right = xm + (left ? 15 : std::nearbyint(px + 18) - px) / px_x;
    }
    // The marks of the loads: a value's own, or the others' (a block by its two ends; a mark
    // drawn within a pixel of its own, its own too).
    auto mark_of = [](const Expected& e) {
        return std::isnan(e.mark_left) ? MarkSpan{e.anchor_x, e.anchor_x, e.mark_low, e.mark_high}
                                       : MarkSpan{e.mark_left, e.mark_right, e.mark_low, e.mark_high};
    };
    auto other_marks = [&](std::size_t i) {
        std::vector<MarkSpan> out;
        const Expected& e = expected[i];
        const MarkSpan own = mark_of(e);
        const double pixel_x = 1 / px_x, pixel_y = 1 / px_y;
        for (std::size_t j = 0; j < expected.size(); ++j) {
            const Expected& o = expected[j];
            const MarkSpan m = mark_of(o);
            if (j == i) continue;
            if (o.kind == e.kind && o.kind != 0) {
                if (std::fabs(o.anchor_x - e.anchor_x) > 1e-6 &&
                    (std::fabs(m.left - own.left) >= pixel_x * (1 + 1e-6) || std::fabs(m.right - own.right) >= pixel_x * (1 + 1e-6)))
                    out.push_back(m);
                continue;
            }
            for (MarkSpan end : o.kind == 0 ? std::vector<MarkSpan>{{m.left, m.left, m.low, m.high}, {m.right, m.right, m.low, m.high}}
                                            : std::vector<MarkSpan>{m}) {
                end.all_told = true;
                if (!(end.left > own.left - pixel_x && end.right < own.right + pixel_x && end.low > own.low - pixel_y &&
                      end.high < own.high + pixel_y))
                    out.push_back(end);
            }
        }
        return out;
    };
    RuleReport r;
    std::vector<RuledLabel> labels;
    // The loads' values are the picture's last blue texts, after the legend line (blue too), in
    // the order of their loads; a value without room of its own may be left out where it has no
    // place off the others. Matched from the last: each text with the latest load before the last
    // matched whose value it prints.
    std::vector<std::pair<std::size_t, std::size_t>> printed;  // step, load
    {
        std::vector<std::size_t> blue;
        for (std::size_t k = 0; k < s.ops().size(); ++k)
            if (s.ops()[k].kind == DrawOp::Kind::Text && s.ops()[k].color == platform::kColorBlue) blue.push_back(k);
        std::size_t load = expected.size();
        for (std::size_t b = blue.size(); b-- > 0 && load > 0;) {
            std::size_t e = load;
            while (e-- > 0 && expected[e].text != std::string(s.ops()[blue[b]].text)) {
            }
            if (e == static_cast<std::size_t>(-1)) break;  // the legend
            printed.insert(printed.begin(), {blue[b], e});
            load = e;
        }
    }
    for (const auto& [at, e_at] : printed) {
        const DrawOp& op = s.ops()[at];
        const Expected& e = expected[e_at];
        RuledLabel l;
        l.text = op.text;
        l.box = Ink(s, op);
        // Single precision places: the drawing's own.
        l.own = l.box.moved(static_cast<float>(e.x) - op.x1, static_cast<float>(e.y) - op.y1);
        l.anchor_x = e.anchor_x;
        l.anchor_y = e.anchor_y;
        l.mark_low = e.mark_low, l.mark_high = e.mark_high;
        l.load = true;
        l.own_mark = mark_of(e);
        l.other_marks = other_marks(e_at);
        l.up = px_y / px_x;
        l.side = e.side;
        l.span_left = spans[static_cast<std::size_t>(e.span - 1)].first;
        l.span_right = spans[static_cast<std::size_t>(e.span - 1)].second;
        l.gap = Blank(s, op) + Pixel_across(s);
        l.line = Line_height(s, op);
        l.steps.push_back(at);
        labels.push_back(l);
    }
    const PictureInk picture_ink = Ink_of_picture(s);
    Check_rules(labels, picture_ink, r);
    // A load without its value: only where the value has no room of its own in its span, or
    // where its span holds more values than it has room for (side by side a blank apart, they
    // would take more than twice its width), or where no place within its reach of its load, its
    // ink beginning or ending within its own width of it, is clear of the texts and the lines.
    std::vector<bool> shown(expected.size(), false);
    for (const auto& [at, e_at] : printed) shown[e_at] = true;
    if (s.ops().empty()) return r;
    platform::Surface meter = Probe(s, s.ops()[printed.empty() ? 0 : printed.front().first]);
    auto width_of = [&](const Expected& e) { return std::fabs(meter.text_width(e.text)); };
    for (std::size_t e = 0; e < expected.size(); ++e) {
        if (shown[e]) continue;
        const auto& sp = spans[static_cast<std::size_t>(expected[e].span - 1)];
        double crowd = 0;
        for (const Expected& o : expected)
            if (o.span == expected[e].span) crowd += width_of(o) + std::fabs(meter.text_width(" "));
        if (sp.second - sp.first < 2.5 * width_of(expected[e]) || crowd > 2 * (sp.second - sp.first)) continue;
        // Or where another moment's arc, or another point load's arrow, of its span stands
        // within its value's width of its own (and the arcs' radius): beside its own it stands
        // as near the other, and is read as the other's value.
        const bool moment = std::isfinite(expected[e].anchor_y);
        const double arcs = moment ? 2 * 15 / px_x : 0;
        if (std::any_of(expected.begin(), expected.end(), [&](const Expected& o) {
                return &o != &expected[e] && o.span == expected[e].span && std::isfinite(o.anchor_y) == moment &&
                       (moment || o.y == expected[e].y) && o.anchor_x != expected[e].anchor_x &&
                       std::fabs(o.anchor_x - expected[e].anchor_x) < width_of(expected[e]) + arcs;
            }))
            continue;
        meter.state = s.ops()[printed.empty() ? 0 : printed.front().first].state;
        const platform::Surface::Ink drawn = meter.text_ink(expected[e].text);
        const Room size{0, std::fabs(drawn.right - drawn.left), 0, std::fabs(drawn.bottom - drawn.top)};
        // As the placer reaches: from the curve, or from the edge of the layout's place toward its axis.
        const double edge = expected[e].side > 0 ? std::min(drawn.top, drawn.bottom) : std::max(drawn.top, drawn.bottom);
        const double anchor_y = std::isfinite(expected[e].anchor_y) ? expected[e].anchor_y : expected[e].y + edge;
        if (Clear_place_beside(picture_ink, size, Blank(s, s.ops()[printed.empty() ? 0 : printed.front().first]), expected[e].anchor_x,
                               anchor_y, sp.first, sp.second, 0, 100, {}, true))
            r.faults << "the load of \"" << expected[e].text << "\" has room for its value but goes without it\n";
    }
    return r;
}

}  // namespace tovran::drawings_test
