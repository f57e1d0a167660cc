#pragma once
// How every diagram, in the windows and on paper, places its value labels: the main window's
// load, moment, shear and deflection pictures and the report's load and envelope diagrams all
// go through Place_labels, with one measure of a label's ink (Text_box). Only the surface's
// scale and fonts differ.
//
// Why labels move at all. A diagram's layout gives every label a fixed place beside what it
// labels. Where two labels' places meet, or a curve runs through a place, the fixed place is
// read wrong: a number printed over another reads as neither, a number struck through by a line
// reads as another number ("3.00|"), and a number standing in the next span, the other diagram
// or at another load's arrow is taken for that one's value. So the layout's place stays the
// first choice, and a label moves only as far as it must to read right, or is left out.
//
// The rules every printed label keeps, with room or without:
// - It reads: apart from every other text and label (Apart: a blank of its font and a pixel of
//   the screen across where they share a row, a pixel up and down; a circle round a span's
//   number keeps clear of the glyphs it would run through), and no drawn line (curves,
//   ordinates, axes, ticks, support lines, load arrows and arcs, the inside of filled shapes)
//   comes within a blank of its glyphs across or a pixel up and down.
// - It reads as its own: it stands in its home, its own span, support to support, inside its
//   own diagram (a label wider than its span: its width over the span; a support's value that
//   only one of its two spans asks for: either span); its ink begins or ends
//   within its own width of what it labels (Mark_of), or straddles it; and no other mark of its
//   kind in its diagram, in any span (another zero point's tick, another load's arrow or arc), is as
//   near to it as its own, across, nor all told where the marks are known up and down
//   (Reads_as_its_own). In a load picture every mark is a load's: no other load's mark of any
//   kind (an arrow, an arc with its arrowhead, a trapezoid's end, a uniform block's end) is as
//   near to a load's value all told as its own, and each end of a trapezoidal load is its own
//   value's mark, so that its start's value stands nearer its start than its end and its end's
//   nearer its end. Marks less than a pixel of the screen apart across are drawn as one, and
//   a label reads as the value of either (another kind's, where drawn within a pixel of its own
//   all round). Two labels on one row within the wider one's width of each other stand in the
//   order of what they label.
//
// How the places are found. The labels of a picture are placed one at a time, the highest rank
// first (a span's number, then the values, the larger magnitude first, then the zero points'
// positions; of one rank, left to right). Each takes, among the places offered that keep the
// rules clear of the texts drawn and of the labels placed before it, the one nearest its layout
// place: the layout's place itself where that keeps them, then the least move across and up in
// lines, a place back towards the axis only where none further out keeps them. Of places alike,
// it takes the one that leaves the most layout places of the labels still to come, then the one
// nearer its mark. Where none keeps them, it is left out. A label placed is never moved again,
// so a label is left out only where the labels of higher rank and the rules leave it no place.
//
// The places offered, first: on each row (its layout's; half a line, four fifths of one, one,
// 1.6, two, 2.4 and three lines further from the axis; one to three lines back towards it; the
// other side of its curve; a layout place beyond the edge of its diagram moved inside and from
// there back), its layout's left, the other side of its anchor, mirrored about it, along its
// line in quarters of its width, and against the ends of its home. Where none of them keeps the
// rules, also: on those rows and on the nearest rows just clear above and below each text, label
// and line across near it (and the ends of a line upright), and against the edges of its
// diagram, every left just clear of the texts, labels and lines on the row and of the marks of
// its kind, and the ends of its reach. Where none of those keeps the rules either, every row
// within its reach a pixel apart (an eighth of its height on paper), with the same lefts.
//
// Its reach, the one the tests judge by: its ink lies within its width and five quarters of its
// height (or as far as the layout's place, where that lies further) of its mark, measured in the
// pixels of the surface (a picture's units across and up are seldom alike), from the mark as
// drawn: an arrow from its tail to its head, so that a value beside its shaft, along it, reads
// as its load's; a moment's arc; a zero point's tick (DiagramLabel::mark_low, mark_high). Where
// the mark is not known up and down (a result's value), from the curve's height at the anchor,
// or else from the edge of the layout's place towards the mark; not along an ordinate away from
// the curve, where a number reads as no value of it. Straight out from the layout's place the
// labels of a crowded span stack up to three lines beyond it. The picture's edge: a place it
// moves to keeps its whole line, the leading of its font over and under its glyphs, inside the
// picture, as the layout sets its texts against an edge. A value that has an axis stays on its
// side of it; a zero point's position may take either.
//
// The layout's own place of a label is in its home wherever it stands over its span, though its
// glyphs reach past the diagram's band (a window's moment diagram's largest sagging value, under
// its curve's lowest point); on paper, where a band ends at a heading, not.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/surface.h"

namespace tovran {

// A rectangle in a drawing's user units, whatever the direction of its axes: left <= right and
// low <= high.
struct LabelBox {
    double left = 0, right = 0, low = 0, high = 0;
    // A circle drawn round the label (a span's number): its centre and radius (none where 0).
    // The box is as wide as the circle; up and down, the circle keeps clear of the other texts'
    // glyphs as a line does.
    double ring_x = 0, ring_y = 0, ring = 0;
    // A part of the drawing kept clear of labels but the moment's value whose arc stands at
    // `owner` across (under its own arc): none where NaN.
    double owner = std::numeric_limits<double>::quiet_NaN();

    double width() const { return right - left; }
    double height() const { return high - low; }
    // Whether the two come closer than `gap` across while they overlap up and down (or stand
    // within `rise` of it, a device pixel of the screen: glyphs in pixel rows next to each other
    // read as one; at least a hundredth of their glyphs' height, one just on the other reads as
    // touching), or the circle of one runs through the glyphs of the other.
    bool near(const LabelBox& o, double gap, double rise = 0) const {
        const double hair = std::max(0.01 * std::min(high - low, o.high - o.low), rise);
        if (left < o.right + gap && o.left < right + gap && low < o.high + hair && o.low < high + hair) return true;
        return (ring > 0 && Ring_meets(*this, o, gap, hair)) || (o.ring > 0 && Ring_meets(o, *this, gap, hair));
    }
    bool inside(const LabelBox& home) const {
        return left >= home.left && right <= home.right && low >= home.low && high <= home.high;
    }
    LabelBox moved(double dx, double dy) const {
        return {left + dx, right + dx, low + dy, high + dy, ring_x + dx, ring_y + dy, ring};
    }
    // Whether the circle of `a` runs through the glyphs of the text `b` (its box) or comes within
    // two `hair`s of them (`hair` a device pixel: the circle's pen inks the pixels its path runs
    // through, which reach up to a pixel beyond it, and a pixel between them and the digits is
    // kept, as from a line), or its upright sides (within 17 degrees of its left and right
    // points) come within half a blank (`gap`) of either end, as a stroke "|" would.
    static bool Ring_meets(const LabelBox& a, const LabelBox& b, double gap, double hair = 0) {
        const double lo = b.low - 2 * hair, hi = b.high + 2 * hair;
        const double nx = std::clamp(a.ring_x, b.left, b.right) - a.ring_x, ny = std::clamp(a.ring_y, lo, hi) - a.ring_y;
        const double fx = std::max(std::fabs(b.left - a.ring_x), std::fabs(b.right - a.ring_x));
        const double fy = std::max(std::fabs(lo - a.ring_y), std::fabs(hi - a.ring_y));
        if (nx * nx + ny * ny <= a.ring * a.ring && fx * fx + fy * fy >= a.ring * a.ring) return true;
        const double side = 0.29 * a.ring;  // sin 17 degrees
        if (hi < a.ring_y - side || lo > a.ring_y + side) return false;
        for (double x : {a.ring_x - a.ring, a.ring_x + a.ring})
            if (x >= b.left - gap / 2 && x <= b.right + gap / 2) return true;
        return false;
    }
    // How far down and up it reaches, its circle included.
    double reach_low() const { return ring > 0 ? std::min(low, ring_y - ring) : low; }
    double reach_high() const { return ring > 0 ? std::max(high, ring_y + ring) : high; }
    // The least box that holds both, their circles included.
    LabelBox joined(const LabelBox& o) const {
        return {std::min(left, o.left), std::max(right, o.right), std::min(reach_low(), o.reach_low()),
                std::max(reach_high(), o.reach_high())};
    }
};

// A text as a label keeps apart from it: its ink, the blank it keeps across (none for a text the
// picture drew: the label keeps its own), and what it labels (NaN for a text the picture drew).
struct Keeping {
    LabelBox box;
    double gap = 0;
    double anchor = std::numeric_limits<double>::quiet_NaN();
};
// Whether two texts keep apart: the wider of their blanks across where they overlap up and down
// or stand within `pixel` of it (a device pixel: glyphs in pixel rows next to each other read as
// one), a circle round one clear of the other's glyphs; and two labels on one row, within the
// wider one's width of each other, in the order of what they label (the values of a load's two
// ends, or of two loads, read left to right as what they label). The one test of two labels'
// places, and of a label's place against a text.
bool Apart(const Keeping& a, const Keeping& b, double pixel);

// What a label labels across: a tick or an arrow (left = right), or an arc; and up and down, as
// drawn, where known (an arrow from its tail to its head, an arc, a tick).
struct MarkSpan {
    double left, right;
    double low = std::numeric_limits<double>::quiet_NaN(), high = std::numeric_limits<double>::quiet_NaN();
    // Another kind of load's mark: it may not be as near to the label all told (a load's value
    // stands over or under other loads' marks across, in their rows, where they are further).
    bool all_told = false;
};
// How far the box lies across from the mark: 0 where it straddles it.
double Across(const LabelBox& b, MarkSpan m);
// Whether a label whose ink is `b` reads as the value of its own mark `own`: its ink begins or
// ends within its own width of it (or straddles it), and no other mark of its kind (`others`) is
// as near to it, across or, where the marks' extents up and down are known, all told (`up`: a
// unit up in units across, as the surface shows them); another kind of load's mark (all_told)
// all told only.
bool Reads_as_its_own(const LabelBox& b, MarkSpan own, std::span<const MarkSpan> others, double up = 1);

// The width of a blank in the surface's font, in its user units: the least distance kept
// between two labels.
double Blank_width(const platform::Surface& s);

// Whether a text has anything but blanks.
bool Has_ink(std::string_view text);

// The share of a line that a diagram's layout leaves above and below the digits of its texts,
// where it sets a text against an edge or a heading. (What a text's glyphs cover is measured,
// Text_box, not taken from this.)
constexpr double kLeading = 0.2;

// The ink of a text whose line's top-left corner is at (x, top), in the surface's font: the box
// its font's glyphs fill there (Surface::text_ink), as the screen or the page shows them. The
// one measure every label and every text it keeps clear of is taken by.
LabelBox Text_box(const platform::Surface& s, double x, double top, const std::string& text);
// What lines keep clear of, of a text whose ink is `ink` (Text_box): its glyphs and a device
// pixel (`pixel`, in the drawing's units) above and below them: a line drawn in the pixel row
// next to the digits of a small picture touches them and reads as struck through. A line
// through the top or the foot of the line passes clear.
LabelBox Glyphs(const LabelBox& ink, double pixel = 0);

// The home of a label over a span from `span_left` to `span_right`, between `low` and `high` of
// its diagram. Where the span is narrower than the label (`width`), the home is as wide as the
// label and centred over the span, so that it stands over its anchor and over the span's other
// labels, kept within `outer` (the picture's or the page's width).
LabelBox Label_home(double span_left, double span_right, double width, double low, double high,
                    double outer_left = -std::numeric_limits<double>::infinity(),
                    double outer_right = std::numeric_limits<double>::infinity());

// `b` moved the least that puts it inside `home`; where it is wider or higher than the home, its
// left or top (high) edge is put on the home's.
LabelBox Kept_inside(const LabelBox& b, const LabelBox& home);

// The last digits in which two sums of the same place may differ: what the places and homes of
// labels are given or denied by.
constexpr double kRounding = 1e-9;

// The home widened by `slack` all round: a place computed to end on the home's edge (a span's
// end, worked out one way for the span and another for the place) lies in it.
inline LabelBox With_rounding(const LabelBox& home, double slack = kRounding) {
    return {home.left - slack, home.right + slack, home.low - slack, home.high + slack};
}

// One straight piece of a drawn line, and how far its ink reaches either side of it beyond a
// hairline (`pen`: half its width, where that counts).
struct Segment {
    double x1, y1, x2, y2;
    double pen = 0;
};
// The lines a surface has drawn, in its present scale whatever scale each was drawn in: lines,
// the edges of boxes and polygons, circles and arcs as chords of at most 15 degrees. Only those
// that reach between `low` and `high` (up and down, in the present scale) are kept. `pen_unit`:
// half the width of a line drawn one unit wide, in the present scale up and down (paper, where
// a line of width 3 is three dots of the printer wide); 0 for hairlines (the screen's pixels).
// The pens of long lines count (an axis, the beam, a load's base line: twenty times as long as
// wide); a shorter stroke's ink (those filling an arrowhead) reaches less than the blank and the
// dot the labels keep from it.
std::vector<Segment> Drawn_segments(const platform::Surface& s, double low = -std::numeric_limits<double>::infinity(),
                                    double high = std::numeric_limits<double>::infinity(), double pen_unit = 0);

// The cell of a place `t` cells from a grid's edge, of `n`: the first or last where it lies
// beyond them. (A cast cuts a place inside off to its cell without calling floor.)
inline std::size_t Cell_at(double t, std::size_t n) {
    if (t <= 0) return 0;
    if (t >= static_cast<double>(n - 1)) return n - 1;
    return static_cast<std::size_t>(t);
}

// Drawn lines, indexed by place: the lines that may run through a box are found among those of
// the few cells of a grid over the drawing that the box lies over, not among all of them.
class LineIndex {
public:
    LineIndex() = default;
    explicit LineIndex(std::vector<Segment> lines);
    const std::vector<Segment>& lines() const { return lines_; }
    // Whether a line runs through `b` widened by `across` either way.
    bool crosses(const LabelBox& b, double across = 0) const;
    // The cells of the grid a box lies over, none where it lies beyond the grid: two boxes over
    // the same cells meet the same lines there.
    struct Cells {
        std::size_t x0 = 0, x1 = 0, y0 = 0, y1 = 0;
        bool any = false;
        bool operator==(const Cells&) const = default;
    };
    Cells cells_of(const LabelBox& b) const {
        if (lines_.empty()) return {};
        const double tx0 = (b.left - left_) * per_w_, tx1 = (b.right - left_) * per_w_;
        const double ty0 = (b.low - low_) * per_h_, ty1 = (b.high - low_) * per_h_;
        if (tx1 < 0 || ty1 < 0 || tx0 >= static_cast<double>(nx_) || ty0 >= static_cast<double>(ny_)) return {};
        return {Cell_at(tx0, nx_), Cell_at(tx1, nx_), Cell_at(ty0, ny_), Cell_at(ty1, ny_), true};
    }
    // The lines of those cells, each once.
    template <class F>
    void each_in(const Cells& c, F&& f) const {
        if (!c.any) return;
        if (seen_.size() != lines_.size()) seen_.assign(lines_.size(), 0);
        ++stamp_;
        for (std::size_t y = c.y0; y <= c.y1; ++y)
            for (std::size_t k = start_[y * nx_ + c.x0], end = start_[y * nx_ + c.x1 + 1]; k < end; ++k)
                if (seen_[items_[k]] != stamp_) {
                    seen_[items_[k]] = stamp_;
                    f(lines_[items_[k]]);
                }
    }
    // The lines of the cells `b` lies over, each once: those that may meet it.
    template <class F>
    void each_near(const LabelBox& b, F&& f) const {
        each_in(cells_of(b), std::forward<F>(f));
    }

private:
    std::vector<Segment> lines_;
    double left_ = 0, low_ = 0, per_w_ = 1, per_h_ = 1;  // per_: cells per unit across and up
    std::size_t nx_ = 0, ny_ = 0;
    std::vector<std::uint32_t> start_, items_;  // the lines over each cell, cell by cell
    mutable std::vector<unsigned> seen_;         // each_near's: the lines met in the present call
    mutable unsigned stamp_ = 0;
};

// The rank of a zero point's position: below every value's.
constexpr double kZeroPointRank = -1;

// What a label labels, where a label nearer another mark of the same kind would be read as that
// one's: a zero point's tick, a point load's arrow, a moment's arc with its arrowhead, an end of
// a trapezoidal load (End: each end is its own value's mark), a uniform load's block (Block, its
// value's; its two ends, the marks other values keep from). In a load picture every mark is a
// load's: a load's value keeps from the marks of every kind of load in its diagram, those of its
// own kind across and all told, the others all told. A label of none (a result's value at its
// ordinate) keeps only within its own width of its mark.
enum class Mark { None, Tick, Arrow, Arc, End, Block };
// Whether a label of the kind is a load's value.
inline bool Is_load_mark(Mark m) { return m == Mark::Arrow || m == Mark::Arc || m == Mark::End || m == Mark::Block; }

// One label: texts printed on one line, each after the one before.
struct DiagramLabel {
    struct Part {
        Part(std::string t, double from_first = 0, std::optional<platform::Font> f = std::nullopt,
             std::optional<platform::Color> c = std::nullopt)
            : text(std::move(t)), dx(from_first), font(std::move(f)), color(c) {}
        std::string text;
        double dx = 0;  // the layout's place, from the first part's
        std::optional<platform::Font> font;    // the label's font where none
        std::optional<platform::Color> color;  // the surface's where none
    };
    std::vector<Part> parts;
    platform::Font font;    // the label's font: the blank it keeps from other texts
    double x = 0, top = 0;  // the layout's place of the first part: the top-left corner of its line
    double anchor_x = 0;    // what it labels: an ordinate, a tick, a load
    // The curve's height at the anchor, where the label stands by a curve: the label may take the
    // other side of it.
    double anchor_y = std::numeric_limits<double>::quiet_NaN();
    int away = 1;  // +1: a line further from its axis or row is a line higher; -1 lower
    // With an axis, a value moved from the layout's place stays on its side of it (a zero
    // point's position, whose tick crosses it, may take either).
    double axis = std::numeric_limits<double>::quiet_NaN();
    // Its home: its span (an end span's outer end where the diagram allows labels beyond the
    // beam) and its diagram, the lowest bottom and the highest top of its box; where the span is
    // narrower than the label, over the span within outer_left..outer_right.
    double span_left = 0, span_right = 0, band_low = 0, band_high = 0;
    // Where finite, its home reaches back to here across, over the span before its own: a value
    // at a support that both spans share and only the span after it asks for (a support moment)
    // may stand on either side of its support.
    double home_left = std::numeric_limits<double>::quiet_NaN();
    // Whether the layout's own place is in the home though it reach past the band, wherever it
    // stands over its span: where the band ends at the next diagram's (the window's pictures); not
    // where it ends at a heading or at another load case's rows (paper).
    bool layout_in_home = true;
    double outer_left = -std::numeric_limits<double>::infinity();
    double outer_right = std::numeric_limits<double>::infinity();
    // A circle drawn round the label (a span's number), its centre `ring_dx` right of the first
    // part's left and `ring_dy` up from its top: the label is as wide as the circle, and the
    // circle keeps clear of what stands over it or under it.
    double ring = 0, ring_dx = 0, ring_dy = 0;
    // The order the labels are placed in, the highest first: a label is left out only where
    // those of higher rank leave it no place. A value ranks by its magnitude; a zero point's
    // position ranks below every value (kZeroPointRank).
    double rank = 0;
    // The kind of its mark at anchor_x: the marks of the picture's other labels of the kind in
    // its diagram (the same band), in every span, are the other marks it must not stand nearer to.
    Mark mark = Mark::None;
    // The mark's extent across, where it is more than a point at anchor_x: a moment's arc and
    // its arrowhead, a uniform load's block.
    double mark_left = std::numeric_limits<double>::quiet_NaN();
    double mark_right = std::numeric_limits<double>::quiet_NaN();
    // The mark's extent up and down, as drawn (an arrow from its tail to its head, a moment's arc,
    // a tick): what its reach is measured from. Where none, the curve's height at the anchor, or
    // the edge of the layout's place towards it.
    double mark_low = std::numeric_limits<double>::quiet_NaN();
    double mark_high = std::numeric_limits<double>::quiet_NaN();

    // Where it is printed: the first part's top-left corner; the place taken (0 the layout's, 1
    // another).
    double placed_x = 0, placed_top = 0;
    int candidate = 0;
    // Whether it stands at a place that keeps the rules: false where it is left out.
    bool clear = true;
    // Left out: no place that keeps the rules was left for it; it is not printed.
    bool left_out = false;
    // Whether its span gives it room of its own: at least 2.5 times as wide as the label.
    bool roomy = true;
};

// What a label labels across: its mark's extent, or the point at its anchor.
inline MarkSpan Mark_of(const DiagramLabel& l) {
    MarkSpan m = std::isnan(l.mark_left) ? MarkSpan{l.anchor_x, l.anchor_x} : MarkSpan{l.mark_left, l.mark_right};
    m.low = std::min(l.mark_low, l.mark_high), m.high = std::max(l.mark_low, l.mark_high);
    return m;
}

// The left edge of each part when the first starts at x: each at its layout place, or a blank
// after the ink of the part before where that is further right.
std::vector<double> Part_lefts(const platform::Surface& meter, const DiagramLabel& l, double x);
// The ink of the whole label, its first part starting at (x, top).
LabelBox Label_box(const platform::Surface& meter, const DiagramLabel& l, double x, double top);
// The home of a label as wide as `width`: its span, or over its anchor where the span is narrower.
// `overhang_left` and `overhang_right` are how far the label's box may reach beyond the ends of
// its span (a ring round it).
LabelBox Home_of(const DiagramLabel& l, double width, double overhang_left = 0, double overhang_right = 0);

// The texts a surface has drawn, each by its ink in the surface's present scale, those reaching
// between `low` and `high`.
std::vector<LabelBox> Drawn_texts(const platform::Surface& s, double low = -std::numeric_limits<double>::infinity(),
                                  double high = std::numeric_limits<double>::infinity());

// Lines across the inside of the filled shapes a surface has drawn (filled boxes, circles and
// polygons: a load's outline, an arrowhead), `spacing` apart, in the surface's present scale,
// those of shapes reaching between `low` and `high`; none for a shape that covers most of the
// drawing (a background). A label on a filled shape reads as part of it (a value inside a load's
// bar as the load's): it keeps off the inside as off a line, and a label taller than the
// spacing cannot stand inside unseen.
std::vector<Segment> Fill_hatches(const platform::Surface& s, double spacing,
                                  double low = -std::numeric_limits<double>::infinity(),
                                  double high = std::numeric_limits<double>::infinity());

// The height of a pixel of a picture on the screen, in its units: what lines keep from the
// digits of its labels (Glyphs). Paper has none to speak of.
double Screen_pixel(const platform::Surface& s);

// Places the labels on a drawing whose lines are `lines` and whose other texts take `texts`,
// by the rules above; `meter` measures in the drawing's scale. `pixel` is the height of a device
// pixel in the drawing's units: texts keep it apart up and down, lines keep it from the digits,
// and labels on one row keep a blank and a pixel's width apart.
void Place_labels(const platform::Surface& meter, std::vector<DiagramLabel>& labels, const std::vector<LabelBox>& texts,
                  const LineIndex& lines, double pixel = 0);
// A picture places its labels clear of what it has drawn, and prints them, by the protocol of
// picture_labels.h.

// Prints a placed label's parts, unless it is left out; the surface's font and colour are left
// as they were.
void Print_label(platform::Surface& s, const DiagramLabel& l);

}  // namespace tovran
