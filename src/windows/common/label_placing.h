#pragma once
// How every diagram, in the windows and on paper, places its value labels.
//
// A label belongs to something drawn (its anchor: a tick, a load, a peak, a span end) and has a
// home: the part of its own diagram over its own span (support to support), or over its anchor
// where the span is narrower than the label. The drawing offers the places it would take in
// order, the place the layout gives it first, then a few beside the anchor (the other side of a
// tick, a line further from the axis). The first place that lies in the home and keeps at least
// a blank's width from every text already placed is taken. Where none does, the label takes the
// layout's place moved inside its home and may print over another: it never travels further.
//
// Texts are measured with the fonts that draw them, through the surface's own text metrics.
#include <algorithm>
#include <array>
#include <limits>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/surface.h"

namespace tovran {

// A rectangle in a drawing's user units, whatever the direction of its axes: left <= right and
// low <= high.
struct LabelBox {
    double left = 0, right = 0, low = 0, high = 0;

    double width() const { return right - left; }
    double height() const { return high - low; }
    // Whether the two come closer than `gap` across while they overlap up and down.
    bool near(const LabelBox& o, double gap) const {
        return left < o.right + gap && o.left < right + gap && low < o.high && o.low < high;
    }
    bool inside(const LabelBox& home) const {
        return left >= home.left && right <= home.right && low >= home.low && high <= home.high;
    }
    LabelBox moved(double dx, double dy) const { return {left + dx, right + dx, low + dy, high + dy}; }
    // The least box that holds both.
    LabelBox joined(const LabelBox& o) const {
        return {std::min(left, o.left), std::max(right, o.right), std::min(low, o.low), std::max(high, o.high)};
    }
};

// The room a text takes when its top-left corner is at (x, y) on the surface: its measured width
// and line height in the surface's font and scale.
LabelBox Text_room(const platform::Surface& s, double x, double y, const std::string& text);
// The width of a blank in the surface's font, in its user units: the least distance kept
// between two labels.
double Blank_width(const platform::Surface& s);

// The part of a text that carries ink, without its leading and trailing blanks, where the text
// starts at x: from x plus the leading blanks' width to x plus the width of the text without its
// trailing blanks. A text of blanks alone: from x to x plus the width of nothing.
struct InkSpan {
    double left, right;
};
InkSpan Ink_span(const platform::Surface& s, double x, const std::string& text);
// Whether a text has anything but blanks.
bool Has_ink(std::string_view text);

// The home of a label over a span from `span_left` to `span_right`, between `low` and `high` of
// its diagram. Where the span is narrower than the label (`width`), the home is as wide as the
// label and centred over its anchor, kept within `outer` (the picture's or the page's width).
LabelBox Label_home(double span_left, double span_right, double anchor_x, double width, double low, double high,
                    double outer_left = -std::numeric_limits<double>::infinity(),
                    double outer_right = std::numeric_limits<double>::infinity());

// `b` moved the least that puts it inside `home`; where it is wider or higher than the home, its
// left or top (high) edge is put on the home's.
LabelBox Kept_inside(const LabelBox& b, const LabelBox& home);

// The labels of one drawing, placed one after another.
class LabelPlacer {
public:
    // A text already on the drawing that labels keep clear of.
    void take(const LabelBox& b) { taken_.push_back(b); }
    // Whether a box lies in its home and keeps `gap` clear of every text taken.
    bool clear(const LabelBox& b, const LabelBox& home, double gap) const;

    struct Placed {
        LabelBox box;
        int candidate;  // the place taken, from 0; -1: the first moved inside its home
    };
    // The first candidate that lies in `home` and keeps `gap` from every text taken; none: the
    // first candidate kept inside `home`. The place taken is taken from now on.
    Placed place(std::span<const LabelBox> candidates, const LabelBox& home, double gap);
    // The place `place` takes, without taking it: for a drawing that takes its labels as drawn.
    Placed choose(std::span<const LabelBox> candidates, const LabelBox& home, double gap) const;

    // How far a label moves from `own`, the place the drawing gives it: to the first of the
    // places beside its anchor (Places_beside, `line` as there) that is clear in `home` widened
    // by a rounding (With_rounding). The place is taken.
    struct Offset {
        double dx, dy;
    };
    Offset place_beside(const LabelBox& own, double anchor_x, double line, const LabelBox& home, double gap);
    // The same without taking the place.
    Offset choose_beside(const LabelBox& own, double anchor_x, double line, const LabelBox& home,
                         double gap) const;

    const std::vector<LabelBox>& taken() const { return taken_; }

private:
    struct Beside {
        LabelBox box;
        Offset offset;
    };
    Beside beside(const LabelBox& own, double anchor_x, double line, const LabelBox& home, double gap) const;

    std::vector<LabelBox> taken_;
};

// The last digits in which two sums of the same place may differ: what the places and homes of
// labels are given or denied by.
constexpr double kRounding = 1e-9;

// The places a label is offered, in order: `own`, where the drawing puts it; the same mirrored
// about its anchor (the other side of a tick); wholly right of the anchor; wholly left of it; and
// these four once more one line and two lines further from the axis (`line`: the line height,
// signed the way the label's side of the axis lies in user units). Where the home is narrower
// than the label, every place is moved over the home. The places are a rounding's height (kRounding)
// short of `own` at the top and the bottom.
std::array<LabelBox, 12> Places_beside(const LabelBox& own, double anchor_x, double line, const LabelBox& home);

// The home widened by `slack` all round, a rounding's width unless the caller allows for more: a
// place computed to end on the home's edge (a span's end, worked out one way for the span and
// another for the place) lies in it.
inline LabelBox With_rounding(const LabelBox& home, double slack = kRounding) {
    return {home.left - slack, home.right + slack, home.low - slack, home.high + slack};
}

}  // namespace tovran
