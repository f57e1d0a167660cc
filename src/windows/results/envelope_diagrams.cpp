// The result diagrams of the main window: the moment and shear envelopes in one picture, the
// deflection envelope in another. Each draws the beam to scale with the maximum and the minimum
// envelope of its quantity as polylines over the analysis stations, the beam axis with its
// supports and tenth-point ticks, and the values at the governing points: moment extremes and
// zero points, end shears, deflection extremes with their span/deflection ratio.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <deque>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "model/model.h"
#include "platform/format.h"
#include "windows/common/fields.h"
#include "windows/common/label_placing.h"
#include "windows/results/results_display.h"

namespace tovran {

using platform::Control;
using platform::Surface;

namespace {

constexpr platform::Color kMaxGreen = 0x0000C000;
constexpr platform::Color kMaxBrightGreen = 0x0000FF00;
constexpr platform::Color kMinBlue = 0x00FF0000;

// Values no larger than these get no label: what is left of them is the rounding of a zero or a
// figure of "0.0" or "0.1" beside a curve that hardly leaves its axis, which tells a reader
// nothing. Where a zero is the rule (the end moment of a beam that is not fixed there, the tip
// of a cantilever that nothing loads), the bar sits just above the rounding, so that a real
// value is always labelled.
constexpr float kEndShearShown = 0.099f;            // kN, at the span ends: labelled once it shows as 0.1
constexpr float kEndMomentShown = 0.001f;           // kNm, at the end of the beam: a fixed end's moment
constexpr float kPeakDeflectionShown = 0.1f;        // mm, at an extreme within a span
constexpr float kStartTipDeflectionShown = 0.001f;  // mm, at a free start
constexpr float kEndTipDeflectionShown = 0.01f;     // mm, at a free end

// How far the bars at the supports reach above and below the axis: as far as the drawn moment.
constexpr float kBarReach = 20;

enum class Quantity { Moment, Shear, Deflection };

struct Diagram {
    Quantity quantity;
    float level;        // the axis, percent from the bottom
    float full_height;  // drawn height of the largest value, as a fraction of 100
    platform::Color max_colour, min_colour;
};

constexpr Diagram kMoment{Quantity::Moment, 75, 0.2f, kMaxGreen, kMinBlue};
constexpr Diagram kShear{Quantity::Shear, 29, 0.15f, kMaxGreen, kMinBlue};
constexpr Diagram kDeflection{Quantity::Deflection, 60, 0.3f, kMaxBrightGreen, kMinBlue};

// The stations of one span in ascending x: the span start (row 1), the interior stations (rows
// 3..n, sorted) and the span end (row 2). Entries from 1; entry 0 unused.
struct SpanStations {
    std::vector<float> position, value;
    int n = 0;
};

// Values below a millionth of the diagram's largest are the rounding noise of a zero (the
// moment beyond the last load of a cantilever) and count as zero: no zero point or "0.0" label
// is made of them.
SpanStations span_stations(int span, const Arr2<float, 5, 211>& envelope, float scale) {
    const Model& m = model();
    SpanStations st;
    st.n = m.points_per_span[uz(span)];
    st.position.assign(uz(st.n) + 1, 0);
    st.value.assign(uz(st.n) + 1, 0);
    int e = 0;
    auto take = [&](int row) {
        ++e;
        st.position[uz(e)] = m.point_x[uz(span)][uz(row)];
        const float v = envelope[uz(span)][uz(row)];
        st.value[uz(e)] = std::fabs(v) < scale * 1e-6f ? 0.0f : v;
    };
    take(1);
    for (int row = 3; row <= st.n; ++row) take(row);
    if (st.n >= 2) take(2);
    return st;
}

float span_start(int span, float margin) {
    const Model& m = model();
    float x = margin;
    for (int i = 1; i < span; ++i) x += m.result_span_width[uz(i)];
    return x;
}

std::string value_text(float v) { return platform::Format(v, "##0.0"); }

// How far a text starting at x would run past the right edge of the picture (0 when it fits).
double overrun(const Surface& s, double x, const std::string& text) {
    const double right = s.scale_left() + s.scale_width();
    return std::max(0.0, x + s.text_width(text) - right);
}

// ---- Labels ------------------------------------------------------------------------------
//
// The values are not printed where the curve is drawn: each label is first noted with the place
// the drawing would give it and the side of the axis its value lies on, and placed when every
// line of the picture is drawn. A label keeps its place when that is free; otherwise it moves
// away from its curve (up above a peak, down below a trough) and sideways, to the nearest place
// where it meets no line and no other label and lies whole inside the picture.

// Part of a label: the value, or one of the texts printed beside it in the same line.
struct LabelPart {
    std::string text;
    platform::Font font;
    platform::Color color;
    double dx;  // from the label's left edge
    double width, height;
};

struct Box {
    double left, bottom, right, top;
    bool meets(const Box& o) const { return left < o.right && o.left < right && bottom < o.top && o.bottom < top; }
};

constexpr double kUnbounded = std::numeric_limits<double>::infinity();

struct PendingLabel {
    std::vector<LabelPart> parts;
    double x = 0, y = 0;  // the place the drawing gives the first part (top-left corner)
    int side = 1;         // +1 the label belongs above its curve, -1 below
    // A zero point's label is kept to its own span: `keep` is the part of the picture over the
    // span. The other labels may go anywhere in the picture.
    bool kept = false;
    Box keep{-kUnbounded, -kUnbounded, kUnbounded, kUnbounded};
    double width() const { return parts.empty() ? 0 : parts.back().dx + parts.back().width; }
    double height() const {
        double h = 0;
        for (const LabelPart& p : parts) h = std::max(h, p.height);
        return h;
    }
};

// The labels noted for a picture while it is drawn. Where a drawing is handed none, its labels
// are printed at once.
using Labels = std::vector<PendingLabel>;

void print_part(Surface& s, double x, double y, const LabelPart& part) {
    s.state.font = part.font;
    s.state.fore_color = part.color;
    s.current_x = x;
    s.current_y = y;
    s.print(part.text);
}

// A label at (x, y) on the side given, in the surface's font and colour.
void print_at(Surface& s, Labels* labels, float x, float y, const std::string& text, int side) {
    LabelPart part{text, s.state.font, s.state.fore_color, 0, Label_placing_width(s, text), Label_placing_height(s)};
    if (!labels) {
        print_part(s, x - overrun(s, x, text), y, part);
        return;
    }
    PendingLabel label;
    label.x = x;
    label.y = y;
    label.side = side;
    label.parts.push_back(std::move(part));
    labels->push_back(std::move(label));
}

// A text printed after the last label, in the same line: it moves with it.
void print_beside(Surface& s, Labels* labels, float x, const std::string& text) {
    LabelPart part{text, s.state.font, s.state.fore_color, 0, Label_placing_width(s, text), Label_placing_height(s)};
    if (!labels || labels->empty()) {
        // Printed at once: in the line of the text printed last.
        const double y = s.ops().empty() ? s.current_y : s.ops().back().y1;
        print_part(s, x - overrun(s, x, text), y, part);
        return;
    }
    PendingLabel& label = labels->back();
    // A small gap after the part before, however wide the fonts make it.
    const double gap = 0.2 * Label_placing_width(s, " ");
    part.dx = std::max(static_cast<double>(x) - label.x, label.width() + gap);
    label.parts.push_back(std::move(part));
}

// What a label must keep clear of: the lines of its picture and the labels placed before it.
// Both are filed by the cells of a coarse grid over the picture that their extent covers, so
// that a box is tested only against what lies near it. Besides, a fine bitmap marks the cells
// that a line runs through or a placed label covers well inside: a box that holds such a cell
// whole certainly meets something, which settles most of the places tried without measuring.
class Obstacles {
public:
    Obstacles(const platform::DrawList& lines, double left, double bottom, double right, double top)
        : left_(left), bottom_(bottom), cell_width_((right - left) / kColumns), cell_height_((top - bottom) / kRows),
          bit_width_((right - left) / kBitColumns), bit_height_((top - bottom) / kBitRows),
          line_start_(kColumns * kRows + 1, 0), box_cells_(kColumns * kRows), bits_(kBitRows * kWords, 0) {
        for (const platform::DrawOp op : lines.steps())
            if (op.kind == platform::DrawOp::Kind::Line) {
                Item it{op.x1, op.y1, op.x2, op.y2};
                it.min_x = std::min(op.x1, op.x2), it.max_x = std::max(op.x1, op.x2);
                it.min_y = std::min(op.y1, op.y2), it.max_y = std::max(op.y1, op.y2);
                it.cells = range_of(it.min_x, it.max_x, it.min_y, it.max_y);
                lines_.push_back(it);
                mark_line(it);
            }
        // The lines by cell, each cell's ids in one run of a common list.
        for (const Item& it : lines_) for_cells(it.cells, [&](std::size_t c) { ++line_start_[c + 1]; });
        for (std::size_t c = 1; c < line_start_.size(); ++c) line_start_[c] += line_start_[c - 1];
        line_ids_.resize(line_start_.back());
        std::vector<std::uint32_t> fill(line_start_.begin(), line_start_.end() - 1);
        for (std::uint32_t id = 0; id < lines_.size(); ++id)
            for_cells(lines_[id].cells, [&](std::size_t c) { line_ids_[fill[c]++] = id; });
    }

    void add_box(const Box& b) {
        Item it{b.left, b.bottom, b.right, b.top, b.left, b.right, b.bottom, b.top, true};
        it.cells = range_of(b.left, b.right, b.bottom, b.top);
        const auto id = static_cast<std::uint32_t>(boxes_.size());
        boxes_.push_back(it);
        for_cells(it.cells, [&](std::size_t c) { box_cells_[c].push_back(id); });
        const Span cols = inner_bits(b.left, b.right, left_, bit_width_, kBitColumns);
        const Span rows = inner_bits(b.bottom, b.top, bottom_, bit_height_, kBitRows);
        for (int r = rows.first; r <= rows.last; ++r)
            for (int c = cols.first; c <= cols.last; ++c) set_bit(c, r);
    }

    // How many lines and labels the box meets, counted up to `enough` (each one once).
    int count(const Box& b, int enough) const {
        const Range r = range_of(b.left, b.right, b.bottom, b.top);
        int n = 0;
        for (int row = r.row0; row <= r.row1; ++row)
            for (int col = r.col0; col <= r.col1; ++col) {
                // Each is counted in the first cell of the box that it covers.
                auto first_here = [&](const Item& it) {
                    return !((col > r.col0 && it.cells.col0 < col) || (row > r.row0 && it.cells.row0 < row));
                };
                const std::size_t c = cell(col, row);
                for (std::uint32_t i = line_start_[c]; i < line_start_[c + 1]; ++i) {
                    const Item& it = lines_[line_ids_[i]];
                    if (first_here(it) && meets(it, b) && ++n >= enough) return n;
                }
                for (std::uint32_t id : box_cells_[c])
                    if (first_here(boxes_[id]) && meets(boxes_[id], b) && ++n >= enough) return n;
            }
        return n;
    }

    // Whether the box meets anything. What stood in the way of the last boxes is asked first:
    // the places tried for a label lie close together, and most are refused by the same few.
    bool any(const Box& b) {
        for (const Item* it : recent_)
            if (it && meets(*it, b)) return true;
        const Range r = range_of(b.left, b.right, b.bottom, b.top);
        for (int row = r.row0; row <= r.row1; ++row)
            for (int col = r.col0; col <= r.col1; ++col) {
                const std::size_t c = cell(col, row);
                for (std::uint32_t i = line_start_[c]; i < line_start_[c + 1]; ++i)
                    if (meets(lines_[line_ids_[i]], b)) return remember(lines_[line_ids_[i]]);
                for (std::uint32_t id : box_cells_[c])
                    if (meets(boxes_[id], b)) return remember(boxes_[id]);
            }
        return false;
    }

    // The marked columns of the bitmap rows that lie whole between bottom and top.
    using Columns = std::array<std::uint64_t, 4>;
    Columns marks_between(double bottom, double top) const {
        Columns m{};
        const Span rows = inner_bits(bottom, top, bottom_, bit_height_, kBitRows);
        for (int r = rows.first; r <= rows.last; ++r)
            for (std::size_t w = 0; w < kWords; ++w) m[w] |= bits_[static_cast<std::size_t>(r) * kWords + w];
        return m;
    }
    // The bitmap columns a box from left to right holds whole; over rows whose marks are `m`,
    // such a box holds a marked cell when m & mask is not empty.
    Columns columns_between(double left, double right) const {
        Columns mask{};
        const Span cols = inner_bits(left, right, left_, bit_width_, kBitColumns);
        for (int w = 0; w < static_cast<int>(kWords); ++w) {
            const int from = std::max(cols.first, 64 * w), to = std::min(cols.last, 64 * w + 63);
            if (from > to) continue;
            const std::uint64_t upto = to % 64 == 63 ? ~0ULL : (1ULL << (to % 64 + 1)) - 1;
            mask[static_cast<std::size_t>(w)] = upto & ~((1ULL << (from % 64)) - 1);
        }
        return mask;
    }
    static bool holds_mark(const Columns& m, const Columns& mask) {
        return ((m[0] & mask[0]) | (m[1] & mask[1]) | (m[2] & mask[2]) | (m[3] & mask[3])) != 0;
    }

private:
    static constexpr int kColumns = 100, kRows = 50;
    static constexpr int kBitColumns = 256, kBitRows = 256;
    static constexpr std::size_t kWords = kBitColumns / 64;
    // How far inside its cell a mark must lie, as a fraction of the cell, so that a box holding
    // the cell meets what made the mark whatever the rounding.
    static constexpr double kInside = 1e-6;

    struct Range {
        int col0, col1, row0, row1;
    };
    struct Item {
        double x1, y1, x2, y2;  // a line's ends; a box's left, bottom, right, top
        double min_x = 0, max_x = 0, min_y = 0, max_y = 0;
        bool box = false;
        Range cells{0, -1, 0, -1};
    };
    struct Span {
        int first, last;
    };

    static int index_of(double t, int count) {
        if (!(t >= 0)) return 0;  // also a coordinate that is not a number
        return t >= count ? count - 1 : static_cast<int>(t);
    }
    Range range_of(double x0, double x1, double y0, double y1) const {
        return {index_of((x0 - left_) / cell_width_, kColumns), index_of((x1 - left_) / cell_width_, kColumns),
                index_of((y0 - bottom_) / cell_height_, kRows), index_of((y1 - bottom_) / cell_height_, kRows)};
    }
    std::size_t cell(int col, int row) const { return static_cast<std::size_t>(row * kColumns + col); }
    template <class F>
    void for_cells(const Range& r, F f) const {
        for (int row = r.row0; row <= r.row1; ++row)
            for (int col = r.col0; col <= r.col1; ++col) f(cell(col, row));
    }

    // The bitmap cells lying whole between a and b (with room to spare), along one axis.
    static Span inner_bits(double a, double b, double origin, double size, int count) {
        const double from = std::ceil((a - origin) / size + kInside);
        const double to = std::floor((b - origin) / size - kInside) - 1;
        if (!(from <= to) || to < 0 || from >= count) return {0, -1};
        return {static_cast<int>(std::max(from, 0.0)), static_cast<int>(std::min(to, count - 1.0))};
    }
    void set_bit(int c, int r) {
        bits_[static_cast<std::size_t>(r) * kWords + static_cast<std::size_t>(c / 64)] |= 1ULL << (c % 64);
    }
    // Marks the cells that points of the line lie well inside: one point in the middle of each
    // stretch of the line as long as a cell.
    void mark_line(const Item& it) {
        const double dx = (it.x2 - it.x1) / bit_width_, dy = (it.y2 - it.y1) / bit_height_;
        const double cells = std::max(std::fabs(dx), std::fabs(dy));
        if (!std::isfinite(cells) || cells > kBitColumns + kBitRows) return;
        const int n = static_cast<int>(cells) + 1;
        const double sx = dx / n, sy = dy / n;
        double fx = (it.x1 - left_) / bit_width_ + 0.5 * sx, fy = (it.y1 - bottom_) / bit_height_ + 0.5 * sy;
        for (int i = 0; i < n; ++i, fx += sx, fy += sy) {
            if (!(fx >= 0 && fy >= 0 && fx < kBitColumns && fy < kBitRows)) continue;
            const int cx = static_cast<int>(fx), cy = static_cast<int>(fy);
            if (fx - cx < 0.01 || cx + 1 - fx < 0.01 || fy - cy < 0.01 || cy + 1 - fy < 0.01) continue;
            set_bit(cx, cy);
        }
    }

    static bool meets(const Item& it, const Box& b) {
        if (it.box) return Box{it.x1, it.y1, it.x2, it.y2}.meets(b);
        if (it.max_x < b.left || it.min_x > b.right || it.max_y < b.bottom || it.min_y > b.top) return false;
        return platform::Segment_meets_box(it.x1, it.y1, it.x2, it.y2, b.left, b.bottom, b.right, b.top);
    }
    bool remember(const Item& it) {
        recent_[next_recent_] = &it;
        next_recent_ = (next_recent_ + 1) % recent_.size();
        return true;
    }

    double left_, bottom_, cell_width_, cell_height_, bit_width_, bit_height_;
    std::vector<Item> lines_;
    std::deque<Item> boxes_;  // stays in place as it grows: recent_ points into it
    std::vector<std::uint32_t> line_start_, line_ids_;
    std::vector<std::vector<std::uint32_t>> box_cells_;
    std::vector<std::uint64_t> bits_;
    std::array<const Item*, 4> recent_{};
    std::size_t next_recent_ = 0;
};

// The places a label may take: `away` steps of the picture's height away from its curve (a
// negative step goes towards the curve and beyond it) and `side_step` quarters of its width
// sideways. A place costs its distance from the place asked for, a step towards the curve
// counting double; of places that cost the same, the one with the lower `away` and then the
// lower `side_step` is tried first.
constexpr int kMaxAway = 100, kMaxSideSteps = 40;

struct Place {
    int away, side_step;
    double cost;
};

double Place_cost(double step, double w, int away, int side_step) {
    return step * std::abs(away) * (away < 0 ? 2 : 1) + 0.25 * w * std::abs(side_step);
}

bool Tried_before(const Place& a, const Place& b) {
    if (a.cost != b.cost) return a.cost < b.cost;
    if (a.away != b.away) return a.away < b.away;
    return a.side_step < b.side_step;
}

// Every place of a label in the order they are tried.
std::vector<Place> All_places(double step, double w) {
    std::vector<Place> places;
    places.reserve((2 * kMaxAway + 1) * (2 * kMaxSideSteps + 1));
    for (int away = -kMaxAway; away <= kMaxAway; ++away)
        for (int side_step = -kMaxSideSteps; side_step <= kMaxSideSteps; ++side_step)
            places.push_back({away, side_step, Place_cost(step, w, away, side_step)});
    std::stable_sort(places.begin(), places.end(), [](const Place& a, const Place& b) { return a.cost < b.cost; });
    return places;
}

// The rows of places (the values of `away`) by the cost of their first place: 0, 1, then -1 and
// 2, 3, then -2 and 4, ...
constexpr std::array<int, 2 * kMaxAway + 1> kRowsByCost = [] {
    std::array<int, 2 * kMaxAway + 1> r{};
    for (int a = -kMaxAway; a <= kMaxAway; ++a) r[static_cast<std::size_t>(a + kMaxAway)] = a;
    std::sort(r.begin(), r.end(), [](int a, int b) {
        const int wa = a < 0 ? -2 * a : a, wb = b < 0 ? -2 * b : b;
        return wa != wb ? wa < wb : a < b;
    });
    return r;
}();

// The side step of the k-th place of a row in order of cost: 0, -1, 1, -2, 2, ...
int Side_step_of(int k) { return k % 2 == 1 ? -(k + 1) / 2 : k / 2; }

// Places the noted labels of a picture clear of its lines and of each other, prints them, and
// empties the list.
void place_labels(Surface& s, Labels& labels) {
    const double left = std::min(s.scale_left(), s.scale_left() + s.scale_width());
    const double right = std::max(s.scale_left(), s.scale_left() + s.scale_width());
    const double bottom = std::min(s.scale_top(), s.scale_top() + s.scale_height());
    const double top = std::max(s.scale_top(), s.scale_top() + s.scale_height());
    Obstacles obstacles(s.ops(), left, bottom, right, top);
    // A label keeps this distance from lines and other labels, so that it reads clearly.
    const double clear_x = 0.004 * (right - left), clear_y = 0.006 * (top - bottom);
    const double step = 0.01 * (top - bottom);
    auto box_at = [](const PendingLabel& l, double x, double y) {
        // y is the top of the text; the user axis points up.
        return Box{x, y - l.height(), x + l.width(), y};
    };
    auto widened = [&](const Box& b) {
        return Box{b.left - clear_x, b.bottom - clear_y, b.right + clear_x, b.top + clear_y};
    };
    struct Found {
        bool clear = false;
        double x = 0, y = 0;
    };
    // The first clear place in the order of trying, or none. Rather than going through every
    // place in that order, the rows of places are searched up to a cost that grows until a clear
    // place turns up, trying only places that cost less than the best clear one found so far;
    // the result is the same. A place that the picture's edge moves onto one tried before is not
    // tried again, and the bitmap of the obstacles refuses most places before any measuring.
    // The label keeps clear of `against` and stays within `within`: across, its left edge
    // between within.left and within.right less its width; up and down, wholly.
    auto first_clear = [&](Obstacles& against, const PendingLabel& l, const Box& within) -> Found {
        const double w = l.width(), h = l.height();
        const double x_low = within.left, x_high = std::max(within.left, within.right - w);
        const double unit = std::max(step, 0.25 * w);
        // Trying a row from the middle outwards is its order of cost only while each step
        // sideways adds to the cost, however far out the row lies; where that is not certain
        // (a label of almost no width), the caller sorts every place instead.
        const double farthest = Place_cost(step, w, -kMaxAway, kMaxSideSteps);
        if (!(unit > 0) || !std::isfinite(farthest) || !(0.25 * w > 1e-12 * farthest)) return {};
        // What a side step gives, the same on every row: the place's x, whether the picture's
        // edge moved it there (-1 left, +1 right), its cost and the bitmap columns it holds.
        struct Side {
            double x, cost;
            int edge;
            Obstacles::Columns columns;
        };
        std::array<Side, 2 * kMaxSideSteps + 1> sides;
        int sides_made = 0;  // side steps -sides_made / 2 .. sides_made / 2 are in `sides`
        auto side = [&](int k) -> const Side& {
            const int side_step = Side_step_of(k);
            Side& d = sides[static_cast<std::size_t>(side_step + kMaxSideSteps)];
            for (; sides_made <= k; ++sides_made) {
                const int made = Side_step_of(sides_made);
                Side& n = sides[static_cast<std::size_t>(made + kMaxSideSteps)];
                const double raw = l.x + 0.25 * w * made;
                n.edge = raw < x_low ? -1 : raw > x_high ? 1 : 0;
                n.x = std::clamp(raw, x_low, x_high);
                n.cost = 0.25 * w * std::abs(made);
                n.columns = against.columns_between(n.x - clear_x, n.x + w + clear_x);
            }
            return d;
        };
        struct Row {
            int next = 0;  // the next place of the row to try, in order of cost
            bool at_low = false, at_high = false;  // a place moved onto the picture's edge was tried
            bool marked = false;                   // `marks` holds the bitmap over the row's height
            Obstacles::Columns marks{};
        };
        std::array<Row, 2 * kMaxAway + 1> rows{};
        Found found;
        Place best{0, 0, 0};
        constexpr int kLast = 2 * kMaxSideSteps;  // the last place of a row
        for (double bound = 2 * unit;; bound *= 1.5) {
            bool more = false;
            for (int away : kRowsByCost) {
                const double row_cost = step * std::abs(away) * (away < 0 ? 2 : 1);
                if (row_cost + 0.0 > bound) {
                    more = true;
                    break;
                }
                Row& row = rows[static_cast<std::size_t>(away + kMaxAway)];
                if (row.next > kLast) continue;
                const double y = l.y + l.side * step * away;
                if (y - h < within.bottom || y > within.top) {
                    row.next = kLast + 1;  // the label does not fit the height allowed there
                    continue;
                }
                for (; row.next <= kLast; ++row.next) {
                    const Side& d = side(row.next);
                    const Place p{away, Side_step_of(row.next), row_cost + d.cost};
                    if (found.clear && !Tried_before(p, best)) {
                        row.next = kLast + 1;
                        break;
                    }
                    if (p.cost > bound) break;
                    if (d.edge != 0) {
                        bool& tried = d.edge < 0 ? row.at_low : row.at_high;
                        if (tried) continue;
                        tried = true;
                    }
                    if (!row.marked) {
                        row.marks = against.marks_between(y - h - clear_y, y + clear_y);
                        row.marked = true;
                    }
                    if (Obstacles::holds_mark(row.marks, d.columns)) continue;
                    if (against.any(widened(box_at(l, d.x, y)))) continue;
                    found = {true, d.x, y};
                    best = p;
                    row.next = kLast + 1;
                    break;
                }
                if (row.next <= kLast) more = true;
            }
            if (found.clear || !more) return found;
        }
    };
    std::deque<PendingLabel> work(std::make_move_iterator(labels.begin()), std::make_move_iterator(labels.end()));
    labels.clear();
    // Where each label goes, in the order they are placed and printed.
    struct Placed {
        PendingLabel label;
        double x, y;
        bool again;  // a zero point's label to be placed again over its own span
    };
    std::vector<Placed> placed;
    bool any_again = false;
    const Box picture{left, bottom, right, top};
    // Where a zero point's label may stand: over its span, above the diagram below.
    auto over_span = [&](const PendingLabel& l) {
        return Box{std::max(left, l.keep.left), std::max(bottom, l.keep.bottom), std::min(right, l.keep.right),
                   std::min(top, l.keep.top)};
    };
    while (!work.empty()) {
        PendingLabel l = std::move(work.front());
        work.pop_front();
        const double w = l.width();
        double best_x = std::clamp(l.x, left, std::max(left, right - w)), best_y = l.y;
        int best = -1;
        const Found clear = first_clear(obstacles, l, picture);
        if (clear.clear) {
            best = 0, best_x = clear.x, best_y = clear.y;
        } else {
            // No place is clear (or the rows cannot be searched by themselves): every place in
            // the order of trying, for the first clear one or else the first of those that meet
            // the fewest lines and labels.
            for (const Place& p : All_places(step, w)) {
                const double x = std::clamp(l.x + 0.25 * w * p.side_step, left, std::max(left, right - w));
                const double y = l.y + l.side * step * p.away;
                const Box b = box_at(l, x, y);
                if (b.bottom < bottom || b.top > top) continue;
                const int n = obstacles.count(widened(b), best < 0 ? 1 << 30 : best);
                if (best < 0 || n < best) best = n, best_x = x, best_y = y;
                if (n == 0) break;
            }
        }
        // A zero point's label that found no clear place across its own span is placed again
        // over its span once every other label has its place (below). Till then it stands where
        // it was found, so that the labels after it are placed as they always were.
        if (l.kept) {
            const Box span = over_span(l);
            const double tolerance = 1e-6 * (right - left);
            const bool again = best != 0 || best_x < span.left - tolerance || best_x + w > span.right + tolerance;
            any_again = any_again || again;
            obstacles.add_box(box_at(l, best_x, best_y));
            placed.push_back({std::move(l), best_x, best_y, again});
            continue;
        }
        // A value with its ratio that finds no free place as one line goes as two labels: the
        // value, then the ratio, each placed on its own.
        if (best != 0 && l.parts.size() > 1) {
            PendingLabel tail = l;
            tail.parts.erase(tail.parts.begin());
            const double shift = tail.parts.front().dx;
            tail.x += shift;
            for (LabelPart& part : tail.parts) part.dx -= shift;
            l.parts.resize(1);
            work.push_front(std::move(tail));
            work.push_front(std::move(l));
            continue;
        }
        obstacles.add_box(box_at(l, best_x, best_y));
        placed.push_back({std::move(l), best_x, best_y, false});
    }
    if (any_again) {
        // Among the lines and the labels that keep their places, each such label takes the first
        // clear place over its span; failing that, the place the drawing gave it, over whatever
        // lies there, moved inside its span where that place crosses a support.
        Obstacles settled(s.ops(), left, bottom, right, top);
        for (const Placed& p : placed)
            if (!p.again) settled.add_box(box_at(p.label, p.x, p.y));
        for (Placed& p : placed) {
            if (!p.again) continue;
            const PendingLabel& l = p.label;
            const double w = l.width();
            const Box span = over_span(l);
            const bool fits = span.right - span.left >= w;
            // Over the moment diagram first; where that is full, anywhere above or below it
            // across the span, as the other labels may go, before printing over another label.
            Found inside = fits ? first_clear(settled, l, span) : Found{};
            if (fits && !inside.clear) inside = first_clear(settled, l, Box{span.left, bottom, span.right, top});
            if (inside.clear) {
                p.x = inside.x, p.y = inside.y;
            } else {
                p.x = fits ? std::clamp(l.x, span.left, span.right - w) : std::clamp(l.x, left, std::max(left, right - w));
                p.y = l.y;
            }
            settled.add_box(box_at(l, p.x, p.y));
        }
    }
    for (const Placed& p : placed)
        for (const LabelPart& part : p.label.parts) print_part(s, p.x + part.dx, p.y, part);
    s.state.fore_color = platform::kColorBlack;
}

void small_font(Surface& s) {
    s.state.font.name = "Arial";
    s.state.font.size = 7;
}

void black_line(Surface& s, float x1, float y1, float x2, float y2) {
    s.state.draw_width = 1;
    s.line(x1, y1, x2, y2, platform::kColorBlack);
}

// " = L / " and the span/deflection ratio in red after a downward deflection's value, in its line.
void print_ratio(Surface& s, Labels* labels, float text_x, float ratio_x, float y, const char* text,
                 float span_length, float deflection) {
    s.state.fore_color = platform::kColorRed;
    const std::string ratio = platform::Format(std::fabs(span_length * 1000 / deflection), "0");
    if (labels && !labels->empty()) {
        print_beside(s, labels, text_x, text);
        print_beside(s, labels, ratio_x, ratio);
    } else {
        const double shift = overrun(s, ratio_x, ratio);  // the pair moves left together
        print_at(s, labels, static_cast<float>(text_x - shift), y, text, -1);
        print_at(s, labels, static_cast<float>(ratio_x - shift), y, ratio, -1);
    }
    s.state.fore_color = platform::kColorBlack;
}

void print_zero_point_label(Control& picture, Labels* labels, float px, float level, float position,
                            const std::string& kind) {
    Surface& s = picture.surface();
    black_line(s, px, level - 1, px, level + 1);
    s.state.font.name = "Arial";
    s.state.fore_color = platform::kColorRed;
    const std::string p = platform::Format(position, "##0.000");
    if (kind == "over") {
        s.state.font.size = 7;
        print_at(s, labels, px - 4, level + 8, "x =", 1);
        s.state.font.size = 6;
        print_beside(s, labels, px - 1, p);
    } else if (kind == "under") {
        s.state.font.size = 7;
        print_at(s, labels, px - 2, level - 5, "x =", -1);
        print_beside(s, labels, px + 1, p);
    }
    s.state.fore_color = platform::kColorBlack;
}

void mark_zero_points(int span, Control& picture, Labels* labels, int segment, const std::vector<float>& positions,
                      const std::vector<float>& values, float x1, float x2, float level) {
    const Model& m = model();
    const float v = values[uz(segment)], w = values[uz(segment + 1)];
    const bool single = m.combination_type == 1 || m.span_count == 1;
    const char* kind = nullptr;
    if ((w == 0 && v < 0) || (v == 0 && w < 0))
        kind = single ? "over" : "under";
    else if ((w == 0 && v > 0) || (v == 0 && w > 0))
        kind = single ? nullptr : "over";
    if (!kind) return;
    const float px = (x1 + x2) / 2;
    const float position = (positions[uz(segment)] + positions[uz(segment + 1)]) / 2;
    print_zero_point_label(picture, labels, px, level, position, kind);
}

// The routine behind the three envelope drawings; the labels differ by quantity.
class EnvelopeDrawing {
public:
    EnvelopeDrawing(Control& picture, Labels* labels, float margin, float level, const Arr2<float, 5, 211>& envelope,
                    float scale, bool is_max, const Diagram& d)
        : s_(picture.surface()), picture_(picture), labels_(labels), margin_(margin), level_(level),
          envelope_(envelope), scale_(scale), is_max_(is_max), d_(d) {}

    void draw() {
        const Model& m = model();
        if (d_.quantity == Quantity::Deflection) small_font(s_);
        for (int a = 1; a <= m.span_count && a <= 5; ++a) {
            const SpanStations st = span_stations(a, envelope_, scale_);
            const float xs = span_start(a, margin_);
            const float per_metre = m.result_span_width[uz(a)] / m.span_length[uz(a)];
            for (int k = 1; k <= st.n - 1; ++k) {
                Segment g{a, k, st,
                          xs + per_metre * st.position[uz(k)],
                          xs + per_metre * st.position[uz(k + 1)],
                          y_of(st.value[uz(k)]),
                          y_of(st.value[uz(k + 1)])};
                s_.state.draw_width = 1;
                s_.line(g.x1, g.y1, g.x2, g.y2, is_max_ ? d_.max_colour : d_.min_colour);
                switch (d_.quantity) {
                    case Quantity::Moment: moment_labels(g); break;
                    case Quantity::Shear: shear_labels(g); break;
                    case Quantity::Deflection: deflection_labels(g); break;
                }
            }
        }
    }

private:
    struct Segment {
        int a, k;
        const SpanStations& st;
        float x1, x2, y1, y2;
        float v(int e) const { return st.value[uz(e)]; }
        int n() const { return st.n; }
    };

    float y_of(float v) const { return level_ + 100 / scale_ * v * d_.full_height; }
    // The side of the axis a value is drawn on, where its label belongs.
    static int side(float v) { return v > 0 ? 1 : -1; }
    // The envelope drawn has a value of its own sign here.
    bool own_sign(float v) const { return is_max_ ? v > 0 : v < 0; }

    void moment_labels(const Segment& g) {
        const Model& m = model();
        const int k = g.k, n = g.n();
        const float v = g.v(k);
        // The span start, where its magnitude exceeds the next station's.
        if (own_sign(v)) {
            small_font(s_);
            if (k == 1 && std::fabs(g.v(1)) > std::fabs(g.v(2))) {
                print_at(s_, labels_, g.x1, g.v(1) > 0 ? g.y1 + 5 : g.y2 - 2, value_text(g.v(1)), side(g.v(1)));
                black_line(s_, g.x1, level_, g.x1, g.y1);
            }
        }
        // An interior extreme of a span that carries load (or the self weight).
        const bool loaded = m.span_has_loads[uz(g.a)] == kTrue;
        if (own_sign(v) && (loaded || m.self_weight_included == kTrue) && k > 1 && k < n - 1 &&
            std::fabs(v) > std::fabs(g.v(k + 1)) && std::fabs(v) > std::fabs(g.v(k - 1))) {
            print_at(s_, labels_, g.x1, v > 0 ? g.y1 + 5 : g.y1 - 2, value_text(v), side(v));
            black_line(s_, g.x1, level_, g.x1, g.y1);
        }
        if (loaded && k > 1 && k < n - 1) {
            const std::size_t noted = labels_ ? labels_->size() : 0;
            mark_zero_points(g.a, picture_, labels_, k, g.st.position, g.st.value, g.x1, g.x2, level_);
            // A zero point's position reads as one of its own span: the label stays between the
            // span's supports, above the shear diagram (the top of its support bars).
            if (labels_ && labels_->size() > noted) {
                PendingLabel& label = labels_->back();
                const float xs = span_start(g.a, margin_);
                label.kept = true;
                label.keep = {xs, kShear.level + kBarReach, xs + m.result_span_width[uz(g.a)], kUnbounded};
            }
        }
        // The end of the beam, when its moment is not zero (a fixed end).
        if (own_sign(v)) {
            small_font(s_);
            if (k == n - 1 && g.a == m.span_count && std::fabs(g.v(n)) > kEndMomentShown) {
                print_at(s_, labels_, g.x2 - 4, g.v(n) > 0 ? g.y2 + 5 : g.y2 - 2, value_text(g.v(n)), side(g.v(n)));
                black_line(s_, g.x2, level_, g.x2, g.y2);
            }
        }
    }

    void shear_labels(const Segment& g) {
        const int k = g.k, n = g.n();
        small_font(s_);
        if (k == 1) {
            black_line(s_, g.x1, level_, g.x1, g.y1);
            const float v1 = g.v(1), v2 = g.v(2);
            const bool governs = is_max_ ? std::fabs(v1) > std::fabs(v2) : std::fabs(v2) >= std::fabs(v1);
            if (governs && std::fabs(v1) > kEndShearShown)
                print_at(s_, labels_, g.x1 + 1, v1 > 0 ? g.y1 + 5 : g.y2 - 2, value_text(v1), side(v1));
        }
        if (k == n - 1) {
            black_line(s_, g.x2, level_, g.x2, g.y2);
            const float vn = g.v(n), vb = g.v(n - 1);
            const bool governs = is_max_ ? std::fabs(vn) < std::fabs(vb) : std::fabs(vn) >= std::fabs(vb);
            if (governs && std::fabs(vb) > kEndShearShown)
                print_at(s_, labels_, g.x2 - 5, vb > 0 ? g.y1 + 5 : g.y2 - 2, value_text(vn), side(vb));
        }
    }

    void deflection_labels(const Segment& g) {
        const Model& m = model();
        const int k = g.k, n = g.n();
        // A free start: the tip of the first span.
        if (m.start_support_code == Support::Free && g.a == 1 && k == 1) {
            black_line(s_, g.x1, level_, g.x1, g.y1);
            const float v1 = g.v(1);
            if (own_sign(v1) && std::fabs(v1) > kStartTipDeflectionShown) {
                print_at(s_, labels_, g.x1, v1 > 0 ? g.y1 + 5 : g.y2 - 6, value_text(v1), side(v1));
                if (v1 < 0) print_ratio(s_, labels_, g.x1 + 8, g.x1 + 12, g.y2 - 6, "= L / ", m.span_length[1], v1);
            }
        }
        // An interior extreme.
        const float v = g.v(k);
        if (k > 1 && k < n - 1 && std::fabs(v) > std::fabs(g.v(k + 1)) && std::fabs(v) > std::fabs(g.v(k - 1))) {
            if (own_sign(v) && std::fabs(v) > kPeakDeflectionShown) {
                print_at(s_, labels_, g.x1 - 3, v > 0 ? g.y1 + 6 : g.y1 - 2, value_text(v), side(v));
                if (v < 0) print_ratio(s_, labels_, g.x1 + 3, g.x1 + 7, g.y1 - 2, "= L / ", m.span_length[uz(g.a)], v);
            }
            black_line(s_, g.x1, level_, g.x1, g.y1);
        }
        // A free end: the tip of the last span.
        if (k == n - 1 && g.a == m.span_count && m.end_support_code == Support::Free) {
            black_line(s_, g.x2, level_, g.x2, g.y2);
            const float vn = g.v(n), vb = g.v(n - 1);
            if (own_sign(vb) && std::fabs(vn) > kEndTipDeflectionShown) {
                print_at(s_, labels_, vn > 0 ? g.x1 - 6 : g.x1 - 12, vn > 0 ? g.y1 + 5 : g.y2 - 6, value_text(vn),
                         side(vn));
                if (vb < 0)
                    print_ratio(s_, labels_, g.x1 - 6, g.x1 - 1, g.y2 - 6, "= L /  ", m.span_length[uz(g.a)], vn);
            }
        }
    }

    Surface& s_;
    Control& picture_;
    Labels* labels_;
    float margin_, level_;
    const Arr2<float, 5, 211>& envelope_;
    float scale_;
    bool is_max_;
    const Diagram& d_;
};

// The common scale of a diagram's two envelopes: the larger of their largest magnitudes.
float diagram_scale(const Arr2<float, 5, 211>& max_env, const Arr2<float, 5, 211>& min_env) {
    const float a = Find_max_abs_value_per_span(max_env), b = Find_max_abs_value_per_span(min_env);
    return a > b ? a : b;
}

void plot_envelope(Control& picture, Labels* labels, float margin, float level, const Arr2<float, 5, 211>& envelope,
                   float scale, bool is_max, const Diagram& d) {
    // Both envelopes zero everywhere: the diagram is its axis alone.
    if (!(scale > 0)) return;
    EnvelopeDrawing(picture, labels, margin, level, envelope, scale, is_max, d).draw();
}

void plot_diagram(Control& picture, Labels& labels, float& margin, const Diagram& d,
                  const Arr2<float, 5, 211>& max_env, const Arr2<float, 5, 211>& min_env) {
    const float scale = diagram_scale(max_env, min_env);
    float level = d.level;
    plot_envelope(picture, &labels, margin, level, max_env, scale, true, d);
    plot_envelope(picture, &labels, margin, level, min_env, scale, false, d);
    Plot_beam_axis(picture, margin, level);
}

}  // namespace

void Set_result_span_widths(float& margin) {
    Model& m = model();
    float total = 0;
    for (int i = 1; i <= m.span_count && i <= 5; ++i) total += m.span_length[uz(i)];
    for (int i = 1; i <= m.span_count && i <= 5; ++i)
        m.result_span_width[uz(i)] = total > 0 ? (100 - 2 * margin) / total * m.span_length[uz(i)] : 0;
}

void Plot_moment_envelope(Control& picture, float& margin, float& level, const Arr2<float, 5, 211>& envelope,
                          float& scale, std::int16_t& is_max) {
    plot_envelope(picture, nullptr, margin, level, envelope, scale, is_max == kTrue, kMoment);
}

void Plot_shear_envelope(Control& picture, float& margin, float& level, const Arr2<float, 5, 211>& envelope,
                         float& scale, std::int16_t& is_max) {
    plot_envelope(picture, nullptr, margin, level, envelope, scale, is_max == kTrue, kShear);
}

void Plot_deflection_envelope(Control& picture, float& margin, float& level, const Arr2<float, 5, 211>& envelope,
                              float& scale, std::int16_t& is_max) {
    plot_envelope(picture, nullptr, margin, level, envelope, scale, is_max == kTrue, kDeflection);
}

void Plot_result_envelopes(Control& forces, Control& disp) {
    const Model& m = model();
    float margin = 2;
    Set_result_span_widths(margin);
    Set_picture_scale(forces, 0, 100, 100, 0);
    Set_picture_scale(disp, 0, 100, 100, 0);
    // The labels of a picture are placed once all its lines are drawn.
    Labels labels;
    plot_diagram(forces, labels, margin, kMoment, m.env_moment_max, m.env_moment_min);
    plot_diagram(forces, labels, margin, kShear, m.env_shear_max, m.env_shear_min);
    place_labels(forces.surface(), labels);
    plot_diagram(disp, labels, margin, kDeflection, m.env_deflection_max, m.env_deflection_min);
    place_labels(disp.surface(), labels);
}

void Mark_moment_zero_points(int span, Control& picture, int segment, const std::vector<float>& positions,
                             const std::vector<float>& values, float x1, float x2, float level) {
    mark_zero_points(span, picture, nullptr, segment, positions, values, x1, x2, level);
}

void Print_zero_point_label(Control& picture, float& px, float& level, float& position, const std::string& kind) {
    print_zero_point_label(picture, nullptr, px, level, position, kind);
}

void Plot_beam_axis(Control& picture, float& margin, float& level) {
    const Model& m = model();
    Surface& s = picture.surface();
    black_line(s, margin, level - kBarReach, margin, level + kBarReach);
    for (int a = 1; a <= m.span_count && a <= 5; ++a) {
        const float xs = span_start(a, margin), xe = xs + m.result_span_width[uz(a)];
        s.line(xs, level, xe, level);
        black_line(s, xe, level - kBarReach, xe, level + kBarReach);
    }
    for (int a = 1; a <= m.span_count && a <= 5; ++a) {
        const float xs = span_start(a, margin), per_metre = m.result_span_width[uz(a)] / m.span_length[uz(a)];
        for (int row = 3; row <= m.plot_points_per_span[uz(a)] && row <= 211; ++row) {
            const float x = xs + per_metre * m.plot_point_x[uz(a)][uz(row)];
            if (row == 7) {
                s.state.draw_width = 2;
                s.line(x, level - 2, x, level + 2, platform::kColorBlack);
            } else {
                s.state.draw_width = 1;
                s.line(x, level - 1, x, level + 1);
            }
            s.state.draw_width = 1;
        }
    }
}

}  // namespace tovran
