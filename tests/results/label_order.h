#pragma once
// Whether the value labels of a picture read as their own and whether the largest are the last
// left out, judged in the picture's pixels from what it draws, not from how the labels were
// placed. Every label the layout asks for is known with its own mark (a zero point's tick, a
// value's ordinate, a load's arrow or arc), found among the drawn lines, its rank and its home
// (its span across, its diagram up and down); a label is drawn where texts of its number are.
//   - Own: a drawn label stands in its span and its diagram; its ink begins or ends within its
//     own width of its own mark, or stands across it; no other mark of its kind (another zero point's tick, another
//     load's arrow or arc, not one its own shares) is nearer to it than its own. In a load
//     picture every mark is a load's: no other load's mark of any kind (an arrow, an arc with its
//     arrowhead, a trapezoid's end, a uniform block's end, as drawn) is nearer to a load's value
//     than its own, and each end of a trapezoid is its own value's mark: measured from the
//     middle of its ink, the start's value stands nearer the start than the end, the end's
//     value nearer the end.
//   - Rank: a label left out while a label of lower rank is drawn in the same diagram and span
//     (values before zero points, the larger magnitude first; in a load picture within each kind
//     of load) is a fault where the left-out one would have had a clear place had the other not
//     been drawn.
//   - Clear place: a label left out is a fault where a clear place is left for it.
// The clear places are searched here, pixel by pixel round its mark: in its home, its whole
// line (its font's leading above and below its ink) inside the picture, its ink within
// its width of its mark (up and down too) and no other mark of its kind nearer, a blank across and a pixel up and
// down from every text where they share a row, a blank across and a pixel up and down from every
// line and filled shape (and half a pixel more up and down), not under another moment's arc, a
// value on its side of its axis. A place this search finds keeps every rule with room to spare,
// so a label left out where one is found could have been drawn.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/format.h"
#include "platform/surface.h"
#include "windows/common/label_placing.h"

namespace tovran::label_order {

using platform::DrawOp;
using platform::Surface;

// A box in the picture's pixels, y downward.
struct Px {
    double l = 0, r = 0, t = 0, b = 0;
    double width() const { return r - l; }
    double height() const { return b - t; }
    Px joined(const Px& o) const { return {std::min(l, o.l), std::max(r, o.r), std::min(t, o.t), std::max(b, o.b)}; }
};

inline std::ostream& operator<<(std::ostream& os, const Px& p) {
    return os << "[" << std::lround(p.l) << ".." << std::lround(p.r) << " x " << std::lround(p.t) << ".." << std::lround(p.b) << "]";
}

// How far apart two boxes are, in pixels (0 where they meet); and across only.
inline double Gap(const Px& a, const Px& b) {
    return std::hypot(std::max({0.0, a.l - b.r, b.l - a.r}), std::max({0.0, a.t - b.b, b.t - a.b}));
}
inline double Gap_across(const Px& a, const Px& b) { return std::max({0.0, a.l - b.r, b.l - a.r}); }

// The ink of a drawn text, in pixels.
inline Px Ink_px(const Surface& s, const DrawOp& op) {
    Surface meter = s.blank_copy();
    meter.scale(op.scale_left, op.scale_top, op.scale_left + op.scale_width, op.scale_top + op.scale_height);
    meter.state = op.state;
    const Surface::Ink ink = meter.text_ink(std::string(op.text));
    const double x1 = s.op_to_pixel_x(op, op.x1 + ink.left), x2 = s.op_to_pixel_x(op, op.x1 + ink.right);
    const double y1 = s.op_to_pixel_y(op, op.y1 + ink.top), y2 = s.op_to_pixel_y(op, op.y1 + ink.bottom);
    return {std::min(x1, x2), std::max(x1, x2), std::min(y1, y2), std::max(y1, y2)};
}

// A box given in the surface's present scale, in pixels.
inline Px User_px(const Surface& s, double x1, double y1, double x2, double y2) {
    const double a = s.user_to_pixel_x(x1), b = s.user_to_pixel_x(x2), c = s.user_to_pixel_y(y1), d = s.user_to_pixel_y(y2);
    return {std::min(a, b), std::max(a, b), std::min(c, d), std::max(c, d)};
}

// A label the layout asks for.
struct Asked {
    std::string text;
    std::string kind;  // "zero point", "value", "point load", "moment", "uniform load", "trapezoid"
    int diagram = 0;   // which diagram of the picture
    int span = 0;
    double rank = 0;
    Px span_px;        // its span across
    double band_t = 0, band_b = 0;  // its diagram up and down
    Px mark;           // its own mark
    bool like_marks = false;  // whether the other marks of its kind may not be nearer
    // A load's value: the other loads' marks of every kind may not be nearer either (in a load
    // picture every mark is a load's).
    bool any_load = false;
    // A trapezoid's value: where its load's other end stands across (NaN for any other label).
    double other_end = std::numeric_limits<double>::quiet_NaN();
    // A value's side of its diagram's axis (-1 up, +1 down the picture; 0 either), where its
    // ordinate runs: on the other side it would read as a value of the other sign.
    int side = 0;
    double axis = 0;
    double w = 0, h = 0;      // its ink
    // Its font's leading above and below its ink: a place it moves to keeps its whole line inside
    // the picture (the picture's edge, as the placer keeps it and as the layout sets its texts).
    double lead_t = 0, lead_b = 0;
    double blank = 0;         // of its font
    std::vector<std::size_t> steps;  // its drawn texts: none where it is left out
    Px box;                          // its ink where drawn
    bool drawn() const { return !steps.empty(); }
};

struct Picture {
    std::string name;
    std::vector<Asked> labels;
    std::vector<std::pair<std::string, Px>> marks;    // kind, mark
    std::vector<Px> arcs;                             // the moments' arcs alone (without their heads)
    std::vector<std::pair<std::size_t, Px>> texts;    // every text with ink: step, ink
    std::vector<double> text_blanks;                  // the blank of each one's font, where known
    std::vector<Segment> lines;                       // in pixels
    double pixel = 1;                                 // kept up and down, in pixels
    // The picture's top and bottom edges, in pixels: a label's whole line stays between them.
    double edge_t = -std::numeric_limits<double>::infinity(), edge_b = std::numeric_limits<double>::infinity();
};

struct Report {
    int labels = 0, left_out = 0, own = 0, rank = 0, clear_place = 0;
    // The faults of each rule, described.
    std::ostringstream own_faults, rank_faults, place_faults;
    std::ostringstream left_out_labels;  // which were left out: what a user misses
    void add(const Report& o) {
        labels += o.labels, left_out += o.left_out, own += o.own, rank += o.rank, clear_place += o.clear_place;
        own_faults << o.own_faults.str(), rank_faults << o.rank_faults.str(), place_faults << o.place_faults.str();
        left_out_labels << o.left_out_labels.str();
    }
    int count() const { return own + rank + clear_place; }
    std::string faults() const { return own_faults.str() + rank_faults.str() + place_faults.str(); }
};

// Each rule's faults expected none, those of each described.
inline void Expect_no_faults(const Report& r) {
    EXPECT_EQ(r.own, 0) << "not read as their own:\n" << r.own_faults.str();
    EXPECT_EQ(r.rank, 0) << "left out for a lower one:\n" << r.rank_faults.str();
    EXPECT_EQ(r.clear_place, 0) << "left out with a clear place:\n" << r.place_faults.str();
}

// The texts and lines of a surface in pixels: every text with ink, every line, and the inside of
// every filled shape in rows a quarter of the least line of its texts apart. `pen_unit`: half
// the width of a line one unit wide (Drawn_segments), on paper.
inline void Take_ink(const Surface& s, Picture& p, double pen_unit = 0) {
    const auto& ops = s.ops();
    double least_line = std::numeric_limits<double>::infinity();
    for (std::size_t i = 0; i < ops.size(); ++i) {
        if (ops[i].kind != DrawOp::Kind::Text || !Has_ink(std::string(ops[i].text))) continue;
        p.texts.push_back({i, Ink_px(s, ops[i])});
        Surface meter = s.blank_copy();
        meter.state = ops[i].state;
        p.text_blanks.push_back(std::fabs(s.user_to_pixel_x(Blank_width(meter)) - s.user_to_pixel_x(0)));
        least_line = std::min(least_line, std::fabs(meter.text_height()));
    }
    std::vector<Segment> lines =
        Drawn_segments(s, -std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity(), pen_unit);
    if (std::isfinite(least_line))
        for (const Segment& g : Fill_hatches(s, least_line / 4)) lines.push_back(g);
    for (const Segment& g : lines)
        p.lines.push_back({s.user_to_pixel_x(g.x1), s.user_to_pixel_y(g.y1), s.user_to_pixel_x(g.x2), s.user_to_pixel_y(g.y2),
                           std::fabs(s.user_to_pixel_y(g.pen) - s.user_to_pixel_y(0))});
}

// Whether a box is in a label's home: across within its span, or over its span where the label
// is wider; up and down, its middle in its diagram (`whole`: all of it). `e`: how far past the
// span's ends it may reach (a drawn label: a pixel, for the rounding of the layout's places; a
// place searched keeps the rules with room to spare, and keeps within the span).
inline bool In_home(const Asked& a, const Px& b, bool whole, double e = 1) {
    const bool across = a.w <= a.span_px.width() ? b.l >= a.span_px.l - e && b.r <= a.span_px.r + e
                                                 : b.l <= a.span_px.l + e && b.r >= a.span_px.r - e;
    // A drawn label's middle may lie its height past the band: the layout sets the largest value
    // of a diagram under its curve's lowest point, at the band's edge.
    const bool up_down = whole ? b.t >= a.band_t && b.b <= a.band_b
                               : (b.t + b.b) / 2 >= a.band_t - a.h && (b.t + b.b) / 2 <= a.band_b + a.h;
    return across && up_down;
}

// A mark of a label's kind other than its own nearer to `b` than its own by a pixel; or, with
// `as_near`, as near as its own, across or all told (where a place is searched: a place between
// two marks of its kind is no place of its own). A load's value: also another kind of load's
// mark nearer all told (or as near, searched), unless drawn within a pixel of its own all round.
inline const Px* Nearer_mark(const Picture& p, const Asked& a, const Px& b, bool as_near = false) {
    if (!a.like_marks && !a.any_load) return nullptr;
    const double own = Gap(b, a.mark), own_across = Gap_across(b, a.mark);
    for (const auto& [kind, m] : p.marks) {
        if (kind != a.kind || (a.any_load && kind == "uniform load")) {
            if (!a.any_load) continue;
            // Drawn within a pixel of its own all round: its own (a block's ends are drawn at
            // whole pixels, half a pixel from where they stand). A place searched keeps clear of
            // all but those drawn where its own is.
            const double e = as_near ? 0.5 : 1.5;
            if (m.l > a.mark.l - e && m.r < a.mark.r + e && m.t > a.mark.t - e && m.b < a.mark.b + e) continue;
            if (as_near ? Gap(b, m) <= own + 1 : Gap(b, m) + 1 < own) return &m;
            continue;
        }
        // Its own, or one it shares: drawn in the same pixels across (arrows a hair apart are
        // drawn as one). Another moment's arc that overlaps its own is another mark.
        // A trapezoid's ends and a moment's arrowhead are drawn at whole pixels: those in next
        // columns are drawn as one (a place searched keeps clear of them, but in its own column).
        const double one = kind == "trapezoid" || kind == "moment" ? (as_near ? 0.5 : 1 + 1e-6) : 1;
        if (std::fabs(m.l - a.mark.l) < one && std::fabs(m.r - a.mark.r) < one) continue;
        // A place searched keeps a pixel to spare: the width of a label left out is measured
        // whole, not part by part as the layout sets it.
        if (as_near ? Gap(b, m) <= own + 1 || Gap_across(b, m) <= own_across + 1 : Gap(b, m) + 1 < own) return &m;
    }
    return nullptr;
}

// Whether a box of the label's size keeps clear of the picture's texts (but those of `ignore`)
// and lines, a blank across and `pixel` up and down.
inline bool Clear(const Picture& p, const Asked& a, const Px& b, const std::vector<std::size_t>& ignore) {
    for (std::size_t k = 0; k < p.texts.size(); ++k) {
        const auto& [step, t] = p.texts[k];
        if (std::find(ignore.begin(), ignore.end(), step) != ignore.end()) continue;
        // The wider blank of the two, and a pixel: glyphs are drawn in whole pixels.
        const double across = std::max(a.blank, k < p.text_blanks.size() ? p.text_blanks[k] : 0.0) + p.pixel;
        if (b.t < t.b + p.pixel && t.t < b.b + p.pixel && b.l < t.r + across && t.l < b.r + across) return false;
    }
    for (const Segment& g : p.lines)
        if (platform::Segment_meets_box(g.x1, g.y1, g.x2, g.y2, b.l - a.blank - g.pen, b.t - p.pixel - g.pen, b.r + a.blank + g.pen,
                                        b.b + p.pixel + g.pen))
            return false;
    // Under another moment's arc a value reads as that moment's.
    for (const Px& m : p.arcs)
        if (Gap(m, a.mark) >= 0.5 && b.l < m.r && m.l < b.r && b.t < m.b + m.height() && m.t < b.b) return false;
    return true;
}

// Whether a box of the label stands in the order of what they label with the labels drawn on its
// row within the wider one's width (but those of `ignore`): numbers on a row read left to right
// as the marks they stand by.
inline bool In_order(const Picture& p, const Asked& a, const Px& b, const std::vector<std::size_t>& ignore) {
    const double mine = (a.mark.l + a.mark.r) / 2;
    for (const Asked& d : p.labels) {
        if (!d.drawn() || std::find(ignore.begin(), ignore.end(), d.steps.front()) != ignore.end()) continue;
        const double theirs = (d.mark.l + d.mark.r) / 2;
        if (std::fabs(theirs - mine) < 0.5 || !(b.t < d.box.b && d.box.t < b.b)) continue;
        if (Gap_across(b, d.box) > std::max(b.width(), d.box.width())) continue;
        if ((theirs < mine) != (d.box.l < b.l)) return false;
    }
    return true;
}

// Whether a trapezoid's value, measured from the middle of its ink, stands nearer its own end
// than its load's other end, by `spare` pixels: the start's value reads as the start's, the
// end's as the end's. (Any other label: true.)
// Ends drawn within a pixel of each other (its own at a whole pixel) are drawn as one: either
// value reads as either end's (a place searched, `spare` > 0: in one column only).
inline bool Nearer_its_end(const Asked& a, const Px& b, double spare = 0) {
    const double own = (a.mark.l + a.mark.r) / 2;
    if (std::isnan(a.other_end) || std::fabs(a.other_end - own) < (spare > 0 ? 0.5 : 1.5)) return true;
    const double middle = (b.l + b.r) / 2;
    return std::fabs(middle - own) + spare < std::fabs(middle - a.other_end);
}

// A clear place for a label left out, pixel by pixel round its mark; none where there is none.
inline std::optional<Px> Clear_place(const Picture& p, const Asked& a, const std::vector<std::size_t>& ignore) {
    // Only what lies near the mark matters.
    Picture near;
    near.pixel = p.pixel;
    near.marks = p.marks;
    near.arcs = p.arcs;
    const Px reach{a.mark.l - 2 * a.w - 2 * a.blank, a.mark.r + 2 * a.w + 2 * a.blank, a.mark.t - a.w - a.h - 2 * a.blank,
                   a.mark.b + a.w + a.h + 2 * a.blank};
    for (std::size_t k = 0; k < p.texts.size(); ++k)
        if (Gap(p.texts[k].second, reach) == 0) {
            near.texts.push_back(p.texts[k]);
            if (k < p.text_blanks.size()) near.text_blanks.push_back(p.text_blanks[k]);
        }
    for (const Segment& g : p.lines)
        if (platform::Segment_meets_box(g.x1, g.y1, g.x2, g.y2, reach.l, reach.t, reach.r, reach.b)) near.lines.push_back(g);
    for (double y = std::floor(reach.t); y + a.h <= reach.b; y += 1)
        for (double x = std::floor(reach.l); x + a.w <= reach.r; x += 1) {
            const Px b{x, x + a.w, y, y + a.h};
            if (Gap(b, a.mark) > a.w || !In_home(a, b, true, 0) || Nearer_mark(p, a, b, true) || !Nearer_its_end(a, b, 1)) continue;
            if (b.t < p.edge_t + a.lead_t || b.b > p.edge_b - a.lead_b) continue;
            if ((a.side < 0 && b.b > a.axis) || (a.side > 0 && b.t < a.axis)) continue;
            if (a.w > a.span_px.width() && (b.l < a.span_px.l - 0.5 - 0.5 * (a.w - a.span_px.width()) ||
                                            b.r > a.span_px.r + 0.5 + 0.5 * (a.w - a.span_px.width())))
                continue;  // a label wider than its span: centred over it, to half a pixel
            // With half a pixel to spare up and down: the rows a placer tries stand a pixel apart.
            const Px up{b.l, b.r, b.t - 0.5, b.b - 0.5}, down{b.l, b.r, b.t + 0.5, b.b + 0.5};
            if (Clear(near, a, b, ignore) && Clear(near, a, up, ignore) && Clear(near, a, down, ignore) && In_order(p, a, b, ignore))
                return b;
        }
    return std::nullopt;
}

// Judges the labels of a picture.
inline void Judge(const Picture& p, Report& r) {
    for (const Asked& a : p.labels) {
        ++r.labels;
        const std::string what = p.name + ": \"" + a.text + "\" (" + a.kind + ", span " + std::to_string(a.span) + ")";
        if (a.drawn()) {
            std::ostringstream o;
            o << what << " at " << a.box << ", its mark at " << a.mark;
            if (!In_home(a, a.box, false)) ++r.own, r.own_faults << o.str() << ": not in its span " << a.span_px.l << ".." << a.span_px.r
                                                      << " and its diagram " << a.band_t << ".." << a.band_b << "\n";
            // A pixel, or a tenth of its width, for the rounding of the layout's places.
            if (Gap_across(a.box, a.mark) > a.w + std::max(1.0, 0.1 * a.w))
                ++r.own, r.own_faults << o.str() << ": its ink begins or ends " << std::lround(Gap_across(a.box, a.mark))
                                  << " px from its mark, further than its width\n";
            // A value across its axis reads as one of the other sign.
            if ((a.side < 0 && a.box.b > a.axis + 1) || (a.side > 0 && a.box.t < a.axis - 1))
                ++r.own, r.own_faults << o.str() << ": on the other side of its axis at " << a.axis << "\n";
            if (const Px* m = Nearer_mark(p, a, a.box))
                ++r.own, r.own_faults << o.str() << ": another " << (a.any_load ? "load" : a.kind) << "'s mark at " << *m << " is nearer\n";
            // Half a pixel: the drawing's ends are rounded to whole pixels.
            if (!Nearer_its_end(a, a.box, -0.5))
                ++r.own, r.own_faults << o.str() << ": nearer its load's other end at " << std::lround(a.other_end) << "\n";
            continue;
        }
        ++r.left_out;
        r.left_out_labels << what << "\n";
        if (const std::optional<Px> place = Clear_place(p, a, {})) {
            ++r.clear_place;
            r.place_faults << what << " is left out though " << *place << " is clear, its mark at " << a.mark << "\n";
            continue;
        }
        for (const Asked& d : p.labels) {
            if (!d.drawn() || d.diagram != a.diagram || d.span != a.span || !(d.rank < a.rank - 1e-9)) continue;
            const bool values = a.kind == "value" || a.kind == "zero point";
            if (!(values ? d.kind == "value" || d.kind == "zero point" : d.kind == a.kind)) continue;
            if (const std::optional<Px> place = Clear_place(p, a, d.steps)) {
                ++r.rank;
                r.rank_faults << what << " is left out while \"" << d.text << "\" of lower rank is drawn at " << d.box << "; without it "
                         << *place << " is clear\n";
                break;
            }
        }
    }
}

}  // namespace tovran::label_order
