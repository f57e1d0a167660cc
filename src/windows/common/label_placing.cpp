#include "windows/common/label_placing.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <numbers>

namespace tovran {

double Blank_width(const platform::Surface& s) { return std::fabs(s.text_width(" ")); }

bool Has_ink(std::string_view text) { return text.find_first_not_of(' ') != std::string_view::npos; }

LabelBox Text_box(const platform::Surface& s, double x, double top, const std::string& text) {
    const platform::Surface::Ink ink = s.text_ink(text);
    return {x + std::min(ink.left, ink.right), x + std::max(ink.left, ink.right), top + std::min(ink.top, ink.bottom),
            top + std::max(ink.top, ink.bottom)};
}

LabelBox Glyphs(const LabelBox& ink, double pixel) {
    return {ink.left, ink.right, ink.low - std::fabs(pixel), ink.high + std::fabs(pixel)};
}

LabelBox Label_home(double span_left, double span_right, double width, double low, double high, double outer_left,
                    double outer_right) {
    if (span_right - span_left >= width) return {span_left, span_right, low, high};
    double left = (span_left + span_right - width) / 2;
    left = std::min(left, outer_right - width);
    left = std::max(left, outer_left);
    return {left, left + width, low, high};
}

LabelBox Kept_inside(const LabelBox& b, const LabelBox& home) {
    double dx = 0, dy = 0;
    if (b.width() > home.width())
        dx = home.left - b.left;
    else if (b.left < home.left)
        dx = home.left - b.left;
    else if (b.right > home.right)
        dx = home.right - b.right;
    if (b.height() > home.height())
        dy = home.high - b.high;  // the top edge on the home's
    else if (b.low < home.low)
        dy = home.low - b.low;
    else if (b.high > home.high)
        dy = home.high - b.high;
    return b.moved(dx, dy);
}

// ---- Drawn lines -------------------------------------------------------------------------

namespace {
// How far a line's ink reaches either side of it beyond a hairline: half its pen, for a wide pen
// along a long line (an axis, the beam). The short wide strokes that fill an arrowhead stay
// within the blank the labels keep from the arrow.
double Pen_reach(double dx, double dy, int width, double pen_unit) {
    const double reach = pen_unit * width;
    return width >= kWidePen && std::hypot(dx, dy) > 20 * reach ? reach : 0;
}
}  // namespace

std::vector<Segment> Drawn_segments(const platform::Surface& s, double low, double high, double pen_unit) {
    std::vector<Segment> out;
    const platform::DrawList& list = s.ops();
    if (list.empty()) return out;
    // Drawn_lines gives the lines in the drawing's own scale; from there into the surface's
    // present scale.
    const platform::DrawOp own = platform::Own_scale_step(list);
    auto at = [&](double x, double y) {
        return std::pair{s.pixel_to_user_x(s.op_to_pixel_x(own, x)), s.pixel_to_user_y(s.op_to_pixel_y(own, y))};
    };
    const std::vector<platform::DrawnLine> lines = platform::Drawn_lines(s);
    out.reserve(lines.size());
    for (const platform::DrawnLine& g : lines) {
        const auto [x1, y1] = at(g.x1, g.y1);
        const auto [x2, y2] = at(g.x2, g.y2);
        if (std::max(y1, y2) >= low && std::min(y1, y2) <= high)
            out.push_back({x1, y1, x2, y2, Pen_reach(x2 - x1, y2 - y1, g.width, pen_unit)});
    }
    return out;
}

namespace {
// The grid's cells across and up: a label covers a few of them, a line of a curve one or two.
constexpr std::size_t kCellsAcross = 64, kCellsUp = 32;

}  // namespace

LineIndex::LineIndex(std::vector<Segment> lines) : lines_(std::move(lines)) {
    if (lines_.empty()) return;
    double left = std::numeric_limits<double>::infinity(), right = -left, low = left, high = -left;
    for (const Segment& g : lines_) {
        left = std::min({left, g.x1, g.x2}), right = std::max({right, g.x1, g.x2});
        low = std::min({low, g.y1, g.y2}), high = std::max({high, g.y1, g.y2});
    }
    left_ = left, low_ = low;
    nx_ = kCellsAcross, ny_ = kCellsUp;
    const double cell_w = std::max((right - left) / static_cast<double>(nx_), 1e-9);
    const double cell_h = std::max((high - low) / static_cast<double>(ny_), 1e-9);
    per_w_ = 1 / cell_w, per_h_ = 1 / cell_h;
    auto cell_range = [&](const Segment& g) {
        auto at = [](double v, double from, double per, std::size_t n) {
            return Cell_at((v - from) * per, n);
        };
        return std::array<std::size_t, 4>{at(std::min(g.x1, g.x2), left_, per_w_, nx_), at(std::max(g.x1, g.x2), left_, per_w_, nx_),
                                          at(std::min(g.y1, g.y2), low_, per_h_, ny_), at(std::max(g.y1, g.y2), low_, per_h_, ny_)};
    };
    // A slanting line goes only into the cells it runs through, near enough: those of the rows
    // its part over each column reaches.
    auto for_cells = [&](const Segment& g, auto&& f) {
        const auto [x0, x1, y0, y1] = cell_range(g);
        for (std::size_t x = x0; x <= x1; ++x) {
            std::size_t r0 = y0, r1 = y1;
            if (x1 > x0 && g.x1 != g.x2) {
                // The line's heights over this column, clamped to the line's own ends.
                const double c0 = left_ + static_cast<double>(x) * cell_w, c1 = c0 + cell_w;
                auto y_at = [&](double xv) {
                    const double t = std::clamp((xv - g.x1) / (g.x2 - g.x1), 0.0, 1.0);
                    return g.y1 + t * (g.y2 - g.y1);
                };
                const double ya = y_at(c0), yb = y_at(c1);
                auto row = [&](double v) {
                    return Cell_at((v - low_) * per_h_, ny_);
                };
                r0 = row(std::min(ya, yb)), r1 = row(std::max(ya, yb));
            }
            for (std::size_t y = r0; y <= r1; ++y) f(y * nx_ + x);
        }
    };
    // Each line's cells found once, then the lines sorted by cell.
    std::vector<std::pair<std::uint32_t, std::uint32_t>> in_cell;  // cell, line
    in_cell.reserve(2 * lines_.size());
    for (std::size_t i = 0; i < lines_.size(); ++i)
        for_cells(lines_[i], [&](std::size_t c) { in_cell.emplace_back(static_cast<std::uint32_t>(c), static_cast<std::uint32_t>(i)); });
    start_.assign(nx_ * ny_ + 1, 0);
    for (const auto& [c, i] : in_cell) ++start_[c + 1];
    for (std::size_t c = 1; c < start_.size(); ++c) start_[c] += start_[c - 1];
    std::vector<std::uint32_t> next(start_.begin(), start_.end() - 1);
    items_.resize(in_cell.size());
    for (const auto& [c, i] : in_cell) items_[next[c]++] = i;
}

bool LineIndex::crosses(const LabelBox& b, double across) const {
    if (lines_.empty()) return false;
    const double left = b.left - across, right = b.right + across;
    const double tx0 = (left - left_) * per_w_, tx1 = (right - left_) * per_w_;
    const double ty0 = (b.low - low_) * per_h_, ty1 = (b.high - low_) * per_h_;
    if (tx1 < 0 || ty1 < 0 || tx0 >= static_cast<double>(nx_) || ty0 >= static_cast<double>(ny_)) return false;
    const std::size_t x0 = Cell_at(tx0, nx_), x1 = Cell_at(tx1, nx_), y0 = Cell_at(ty0, ny_), y1 = Cell_at(ty1, ny_);
    // The lines over a row's cells x0 to x1 lie together, the cells being kept row by row.
    for (std::size_t y = y0; y <= y1; ++y)
        for (std::size_t k = start_[y * nx_ + x0], end = start_[y * nx_ + x1 + 1]; k < end; ++k) {
            const Segment& g = lines_[items_[k]];
            if (std::max(g.x1, g.x2) < left - g.pen || std::min(g.x1, g.x2) > right + g.pen ||
                std::max(g.y1, g.y2) < b.low - g.pen || std::min(g.y1, g.y2) > b.high + g.pen)
                continue;
            if (platform::Segment_meets_box(g.x1, g.y1, g.x2, g.y2, left - g.pen, b.low - g.pen, right + g.pen, b.high + g.pen))
                return true;
        }
    return false;
}

// ---- Labels ------------------------------------------------------------------------------

namespace {

// The surface measuring a part in its own font.
struct PartFont {
    platform::Surface& meter;
    platform::Font saved;
    PartFont(platform::Surface& m, const DiagramLabel& l, const DiagramLabel::Part& p) : meter(m), saved(m.state.font) {
        meter.state.font = p.font.value_or(l.font);
    }
    ~PartFont() { meter.state.font = saved; }
    PartFont(const PartFont&) = delete;
    PartFont& operator=(const PartFont&) = delete;
};

bool Label_has_ink(const DiagramLabel& l) {
    return std::any_of(l.parts.begin(), l.parts.end(), [](const DiagramLabel::Part& p) { return Has_ink(p.text); });
}

}  // namespace

std::vector<double> Part_lefts(const platform::Surface& meter_in, const DiagramLabel& l, double x) {
    platform::Surface meter = meter_in.blank_copy();
    std::vector<double> lefts;
    meter.state.font = l.font;
    const double blank = Blank_width(meter);
    double ink_end = -std::numeric_limits<double>::infinity();
    for (const DiagramLabel::Part& p : l.parts) {
        double left = x + p.dx;
        if (Has_ink(p.text)) {
            const PartFont f(meter, l, p);
            const LabelBox ink = Text_box(meter, 0, 0, p.text);  // from the part's own left
            if (!lefts.empty()) left = std::max(left, ink_end + blank - ink.left);
            ink_end = left + ink.right;
        }
        lefts.push_back(left);
    }
    return lefts;
}

LabelBox Label_box(const platform::Surface& meter_in, const DiagramLabel& l, double x, double top) {
    platform::Surface meter = meter_in.blank_copy();
    const std::vector<double> lefts = Part_lefts(meter, l, x);
    LabelBox box{};
    bool any = false;
    for (std::size_t i = 0; i < l.parts.size(); ++i) {
        if (!Has_ink(l.parts[i].text)) continue;
        const PartFont f(meter, l, l.parts[i]);
        const LabelBox b = Text_box(meter, lefts[i], top, l.parts[i].text);
        box = any ? box.joined(b) : b;
        any = true;
    }
    if (!any) {
        meter.state.font = l.font;
        box = Text_box(meter, x, top, "");
    }
    if (l.ring > 0) {
        box.left = std::min(box.left, x + l.ring_dx - l.ring);
        box.right = std::max(box.right, x + l.ring_dx + l.ring);
        box.ring_x = x + l.ring_dx;
        box.ring_y = top + l.ring_dy;
        box.ring = l.ring;
    }
    return box;
}

LabelBox Home_of(const DiagramLabel& l, double width, double overhang_left, double overhang_right) {
    return Label_home(l.span_left - overhang_left, l.span_right + overhang_right, width, l.band_low, l.band_high, l.outer_left,
                      l.outer_right);
}

std::vector<LabelBox> Drawn_texts(const platform::Surface& s, double low, double high) {
    std::vector<LabelBox> texts;
    platform::Surface meter = s.blank_copy();
    for (const platform::DrawOp op : s.ops().steps()) {
        if (op.kind != platform::DrawOp::Kind::Text || !Has_ink(op.text)) continue;
        // Measured in the scale it was drawn in, then brought into the present one.
        meter.scale(op.scale_left, op.scale_top, op.scale_left + op.scale_width, op.scale_top + op.scale_height);
        meter.state = op.state;
        const LabelBox b = Text_box(meter, op.x1, op.y1, std::string(op.text));
        const double x1 = s.pixel_to_user_x(s.op_to_pixel_x(op, b.left)), x2 = s.pixel_to_user_x(s.op_to_pixel_x(op, b.right));
        const double y1 = s.pixel_to_user_y(s.op_to_pixel_y(op, b.low)), y2 = s.pixel_to_user_y(s.op_to_pixel_y(op, b.high));
        const LabelBox t{std::min(x1, x2), std::max(x1, x2), std::min(y1, y2), std::max(y1, y2)};
        if (t.high >= low && t.low <= high) texts.push_back(t);
    }
    return texts;
}

std::vector<Segment> Fill_hatches(const platform::Surface& s, double spacing, double low, double high) {
    std::vector<Segment> out;
    if (!(spacing > 0)) return out;
    const double area = std::fabs(s.scale_width() * s.scale_height());
    std::vector<std::pair<double, double>> outline;  // the shape's corners in the present scale
    std::vector<double> crossings;
    for (const platform::DrawOp op : s.ops().steps()) {
        const bool filled = op.kind == platform::DrawOp::Kind::FilledBox ||
                            ((op.kind == platform::DrawOp::Kind::Box || op.kind == platform::DrawOp::Kind::Circle ||
                              op.kind == platform::DrawOp::Kind::Polygon) &&
                             op.state.fill_style == 0);
        if (!filled) continue;
        auto at = [&](double x, double y) {
            return std::pair{s.pixel_to_user_x(s.op_to_pixel_x(op, x)), s.pixel_to_user_y(s.op_to_pixel_y(op, y))};
        };
        outline.clear();
        switch (op.kind) {
            case platform::DrawOp::Kind::Polygon:
                for (const auto& [x, y] : op.points) outline.push_back(at(x, y));
                break;
            case platform::DrawOp::Kind::Circle: {
                // Round on the surface: its radius measured across, as it is painted.
                const double r_px = std::fabs(s.op_to_pixel_x(op, op.x1 + op.x2) - s.op_to_pixel_x(op, op.x1));
                const double cx = s.op_to_pixel_x(op, op.x1), cy = s.op_to_pixel_y(op, op.y1);
                for (int k = 0; k < 24; ++k) {
                    const double t = 2 * std::numbers::pi * k / 24;
                    outline.push_back({s.pixel_to_user_x(cx + r_px * std::cos(t)), s.pixel_to_user_y(cy + r_px * std::sin(t))});
                }
                break;
            }
            default:
                outline = {at(op.x1, op.y1), at(op.x2, op.y1), at(op.x2, op.y2), at(op.x1, op.y2)};
        }
        if (outline.size() < 3) continue;
        double left = outline.front().first, right = left, bottom = outline.front().second, top = bottom;
        for (const auto& [x, y] : outline)
            left = std::min(left, x), right = std::max(right, x), bottom = std::min(bottom, y), top = std::max(top, y);
        if ((right - left) * (top - bottom) >= 0.9 * area || top < low || bottom > high) continue;
        // Rows across the inside, `spacing` apart and through the middle: where each crosses the
        // outline, in and out in turn.
        const int rows = static_cast<int>((top - bottom) / spacing);
        for (int k = 0; k <= rows; ++k) {
            const double y = bottom + (top - bottom) * (rows == 0 ? 0.5 : (0.5 + k) / (rows + 1));
            crossings.clear();
            for (std::size_t e = 0; e < outline.size(); ++e) {
                const auto [x1, y1] = outline[e];
                const auto [x2, y2] = outline[(e + 1) % outline.size()];
                if ((y1 <= y) != (y2 <= y)) crossings.push_back(x1 + (y - y1) / (y2 - y1) * (x2 - x1));
            }
            std::sort(crossings.begin(), crossings.end());
            for (std::size_t c = 0; c + 1 < crossings.size(); c += 2) out.push_back({crossings[c], y, crossings[c + 1], y});
        }
    }
    return out;
}

namespace {

// ---- What a place costs, and why -------------------------------------------------------------
//
// Every number the placer weighs a place by, with its reason and the case that shows it.
//
// kLeftOut   A label without a clear place costs more than the moves and lines of all the others
//            together: another label moves rather than leave it over a value (two values at one
//            place read as neither).
// kLined     A line through a label costs more than any move within its reach: "3.00" struck by
//            its own arrow reads "3.00|" (the point loads of 3.00 beside their arrows).
// kInward    A place back towards the axis is taken only where no place further out is clear: a
//            load's value under its case's title, over its own arrow rather than another value.
// kAside     A zero point's position whose ink begins or ends further from its tick than its own
//            width is read as another point's: it stands there only where no place beside the
//            tick is clear (the four fixed spans of 3.6/4.2/4.2/3.6 m, "x = 3.276" once at the
//            far end of its span, over another zero point's position).
// kMoved     Any move costs more than the layout's place, which stays wherever it is clear;
// kPerLine   then each line height of the move, so that the nearest clear place wins.
// kRoomy     A span at least this many times as wide as a label is room of its own: there the
//            label is kept clear of everything; in a narrower span it may touch a line or a value.
// kCramped   A cramped label weighs so little that one with room never takes a line through it or
//            a place back towards the axis to make room for it, only a move: where a span is
//            crowded beyond its room, those with room come first (a support moment and four zero
//            points in a span of 4.57 m; the only hole between lines goes to the label with room).
// kRankShare How much dearer the highest-ranked label is to leave out than the lowest: between
//            labels alike otherwise, a zero point's position gives way before a value, and the
//            smaller value before the larger.
// kNearest   The nearest clear places of a label that the search weighs: more than a crowded span
//            offers a label between its neighbours' places; further places cost more than
//            the ones before them and are seldom taken where these are not.
// kWider     Where a label with room is left without a clear place among those, the search is
//            made again with this many clear places of it and of the labels in its way: a zero
//            point's value that has to cross the axis to be clear, its neighbour moving up a line.
// kInTheWay  A place is mended by moving at most this many labels out of its way,
// kChain     and each of those may push one more on: enough for a point load's value between two
//            others on one row; more only finds places further from the anchors.
// kReachHeight A label moves no further from what it labels than its width and its height, the
//            height of its line less an eighth above and below: five quarters of its glyphs.
// The offers themselves (how far out, how far along) are drawn up in Offers.
constexpr double kLeftOut = 1e7, kLined = 1e4, kInward = 1000, kAside = 1000, kMoved = 100, kPerLine = 10;
constexpr double kRoomy = 2.5, kCramped = 1e-4, kRankShare = 0.5;
constexpr std::size_t kNearest = 8, kInTheWay = 2, kWider = 4 * kNearest;
// The rows and the places across just clear of the texts and lines near a label, offered where
// the others do not read right: the nearest of each. A zero point the search put away from its
// tick is offered more rows, for the one row clear beside the tick may lie some way off.
constexpr std::size_t kNearestBeside = 8, kRowsBesideTick = 16 * kNearestBeside;
constexpr int kChain = 1;

// The number of the place a label takes packed side by side with the others of its line.
constexpr int kPacked = 1000;

constexpr double kReachHeight = 1.25;

// Whether a box moved from the layout's place stays on its side of the label's axis.
bool On_its_side(const DiagramLabel& l, const LabelBox& b) {
    if (std::isnan(l.axis)) return true;
    return l.away > 0 ? b.low >= l.axis - kRounding : b.high <= l.axis + kRounding;
}

// How far the box lies from the point (x, y).
double Distance(const LabelBox& b, double x, double y) {
    const double dx = std::max({b.left - x, 0.0, x - b.right}), dy = std::max({b.low - y, 0.0, y - b.high});
    return std::sqrt(dx * dx + dy * dy);
}

// How far a label whose layout place is `at` may move from its anchor: its width and height
// (`times` over), or as far as the layout's place lies, where that is further.
struct Reach {
    double anchor_x, anchor_y, distance;
    Reach(const DiagramLabel& l, const LabelBox& at, double times = 1)
        : anchor_x(l.anchor_x), anchor_y(std::isfinite(l.anchor_y) ? l.anchor_y : (l.away > 0 ? at.low : at.high)),
          distance(std::max(times * (at.width() + kReachHeight * at.height()), Distance(at, anchor_x, anchor_y)) + 1e-6) {}
    // Whether the place `b` lies within it.
    bool holds(const LabelBox& b) const { return Distance(b, anchor_x, anchor_y) <= distance; }
};

// The places offered to a label, the layout's first (see the header): every left of its ink
// across with every top of its line up and down that the reach allows. The places are numbered
// in the order of `tops` (top by top, each left after the other), then of `inward`.
struct Offers {
    Reach reach;  // how far the places may lie from the anchor
    std::vector<double> lefts, tops, inward;
    std::size_t straight_out = 0;  // the first tops: straight out from the layout's place
    // `lead_low` and `lead_high`: how far its line reaches below and above its ink.
    Offers(const DiagramLabel& l, const LabelBox& at, const LabelBox& home, bool narrow, double line, double blank,
           double lead_low, double lead_high);
};
Offers::Offers(const DiagramLabel& l, const LabelBox& at, const LabelBox& home, bool narrow, double line, double blank,
               double lead_low, double lead_high)
    : reach(l, at) {
    const double w = at.width();
    // A blank and a hair: a line ending at the anchor or the span's end stays clear of the ink.
    const double clear = blank * 1.05;
    // Across: the layout's place, the other side of the anchor (its ink ending a blank before
    // it), right of it (starting a blank after it: clear of a line drawn at the anchor), mirrored
    // about it, half its width either way; then along the line in quarters of its width, as far
    // as the reach allows.
    lefts = {at.left, l.anchor_x - clear - w, l.anchor_x + clear, 2 * l.anchor_x - at.right, at.left + w / 2, at.left - w / 2};
    for (int j = 3; j <= 16; ++j)
        for (int sign : {-1, 1}) lefts.push_back(at.left + sign * j * w / 4);
    // And a little way along, clear of a line that runs close by the layout's place.
    for (double j : {0.5, 1.0})
        for (int sign : {-1, 1}) lefts.push_back(at.left + sign * j * w / 4);
    // Against either end of the home: the least move into a span little wider than the label.
    lefts.push_back(std::min(home.left + 1e-6, home.right - w));
    lefts.push_back(std::max(home.right - 1e-6 - w, home.left));
    // And a blank inside either end: clear of the support line drawn there.
    if (home.width() >= w + 2 * clear) {
        lefts.push_back(home.left + clear);
        lefts.push_back(home.right - clear - w);
    }
    // A home no wider than the label: every place over it.
    if (narrow) lefts = {(home.left + home.right - w) / 2};
    // Out of the home, or further across from the anchor than the reach: never taken but for
    // the layout's own place (stacked straight out from it).
    std::erase_if(lefts, [&](double left) {
        if (left == at.left || narrow) return false;
        const double across = std::max({left - l.anchor_x, 0.0, l.anchor_x - (left + w)});
        return left < home.left || left + w > home.right || across > reach.distance;
    });
    for (double k : {0.0, 0.5, 0.8, 1.0, 1.6, 2.0, 2.4, 3.0}) tops.push_back(l.top + l.away * k * line);
    // Straight out from the layout's place, up to three lines: the labels of loads crowding a
    // span stack there, whatever their reach.
    straight_out = tops.size();
    // Back towards the axis, as a last resort: where further out the diagram ends (a load's value
    // under its case's title) or other labels crowd, over what it labels rather than over another
    // label.
    for (double k : {1.0, 2.0, 3.0}) inward.push_back(l.top - l.away * k * line);
    if (std::isfinite(l.anchor_y)) {
        // The other side of the curve: the box mirrored about the curve's height at the anchor,
        // then further from the curve on that side.
        const double top = l.top + (2 * l.anchor_y - at.low) - at.high;
        for (double k : {0.0, 0.5, 1.0, 2.0}) tops.push_back(top - l.away * k * line);
    }
    // A layout place beyond the diagram's edge (a large value's label over the top of its band):
    // the place kept inside the home, its whole line with it (at the picture's edge the leading
    // is the picture's too), and from there back towards the axis, so that two labels kept
    // against one edge stack inwards.
    if (at.low < home.low || at.high > home.high) {
        const LabelBox kept = Kept_inside(at, {home.left, home.right, home.low + lead_low, home.high - lead_high});
        const double top = l.top + (kept.low - at.low);
        for (double k : {0.0, 0.5, 1.0, 1.5, 2.0, 3.0}) tops.push_back(top - l.away * k * line);
    }
    auto unique = [](std::vector<double>& v) {
        std::size_t kept = 0;
        for (std::size_t k = 0; k < v.size(); ++k)
            if (std::none_of(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(kept),
                             [&](double y) { return std::fabs(v[k] - y) < 1e-9; }))
                v[kept++] = v[k];
        v.resize(kept);
    };
    unique(lefts);
    unique(tops);
    std::erase_if(inward, [&](double y) {
        return std::any_of(tops.begin(), tops.end(), [&](double t) { return std::fabs(t - y) < 1e-9; });
    });
}

// Labels of a group that share a line of the layout, packed side by side along it in the order
// of their anchors, a blank apart, each as near its layout place as the others let it be: where
// several labels crowd one line (a cluster of point loads), the places offered one by one seldom
// fit together. For each label, the left of its box where the packing puts it.
std::vector<double> Packed_lefts(const std::vector<LabelBox>& boxes, const std::vector<double>& anchors,
                                 const std::vector<LabelBox>& homes, double gap) {
    const std::size_t n = boxes.size();
    std::vector<std::size_t> order(n);
    for (std::size_t i = 0; i < n; ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return anchors[a] < anchors[b]; });
    // Runs of labels side by side (first, last in `order`) and the left of each run.
    struct Run {
        std::size_t first, last;
        double left;
    };
    auto width_of = [&](const Run& r) {
        double w = 0;
        for (std::size_t k = r.first; k <= r.last; ++k) w += boxes[order[k]].width() + (k > r.first ? gap : 0);
        return w;
    };
    auto settle = [&](Run& r) {
        double sum = 0, offset = 0, from = -std::numeric_limits<double>::infinity();
        double to = std::numeric_limits<double>::infinity();
        for (std::size_t k = r.first; k <= r.last; ++k) {
            const std::size_t i = order[k];
            sum += boxes[i].left - offset;
            offset += boxes[i].width() + gap;
            from = std::max(from, homes[i].left);
            to = std::min(to, homes[i].right);
        }
        r.left = sum / static_cast<double>(r.last - r.first + 1);
        r.left = std::max(from, std::min(r.left, to - width_of(r)));
    };
    std::vector<Run> runs;
    for (std::size_t k = 0; k < n; ++k) runs.push_back({k, k, boxes[order[k]].left});
    for (bool merged = true; merged;) {
        merged = false;
        for (std::size_t r = 0; r + 1 < runs.size(); ++r)
            if (runs[r].left + width_of(runs[r]) + gap > runs[r + 1].left) {
                runs[r].last = runs[r + 1].last;
                runs.erase(runs.begin() + static_cast<std::ptrdiff_t>(r + 1));
                settle(runs[r]);
                merged = true;
                break;
            }
    }
    std::vector<double> lefts(n);
    for (const Run& r : runs) {
        double x = r.left;
        for (std::size_t k = r.first; k <= r.last; ++k) {
            lefts[order[k]] = x;
            x += boxes[order[k]].width() + gap;
        }
    }
    return lefts;
}

// Whether two labels' places (their boxes, blanks and anchors) keep apart: a blank between them
// across where they share a line, and on one line within the wider one's width of each other in
// the order of their anchors, so that the values of a load's two ends, or of two loads, read left
// to right as what they label (further apart, each reads as the value beside it).
// The order part of it: two places on one line, within the wider one's width of each other, the
// other way round than their anchors. Against_order_across weighs it across only, for two places
// known to share a line and to have their anchors apart.
bool Against_order_across(double a_left, double a_right, double anchor_a, double b_left, double b_right, double anchor_b) {
    const double within = std::max(a_right - a_left, b_right - b_left);
    if (a_left > b_right + within || b_left > a_right + within) return false;
    return (anchor_a < anchor_b) != (a_left < b_left);
}
bool Against_order(const LabelBox& a, double anchor_a, const LabelBox& b, double anchor_b) {
    const bool one_line = a.low < b.high && b.low < a.high;
    if (!one_line || std::fabs(anchor_a - anchor_b) < 1e-9) return false;
    return Against_order_across(a.left, a.right, anchor_a, b.left, b.right, anchor_b);
}
bool Apart(const LabelBox& a, double gap_a, double anchor_a, const LabelBox& b, double gap_b, double anchor_b, double rise) {
    // Far apart up and down, without a circle to reach across: at once.
    if (a.ring == 0 && b.ring == 0 && (a.low > b.high + b.height() + rise || b.low > a.high + a.height() + rise)) return true;
    if (a.near(b, gap_a, rise) || b.near(a, gap_b, rise)) return false;
    return !Against_order(a, anchor_a, b, anchor_b);
}


// ---- Boxes indexed by place --------------------------------------------------------------------

// Boxes indexed by a grid of cells over the region they cover: those that may meet a box are
// found among the boxes of the few cells it covers, not among all of them.
class BoxGrid {
public:
    explicit BoxGrid(const std::vector<LabelBox>& boxes) : boxes_(boxes), seen_(boxes.size(), 0) {
        if (boxes_.empty()) return;
        double area = 0;
        left_ = low_ = std::numeric_limits<double>::infinity();
        double right = -left_, high = -low_;
        for (const LabelBox& b : boxes_) {
            left_ = std::min(left_, b.left), right = std::max(right, b.right);
            low_ = std::min(low_, b.reach_low()), high = std::max(high, b.reach_high());
            area += b.width() * (b.reach_high() - b.reach_low());
        }
        // Cells about as large as a box: each box lies over a few, each cell holds a few.
        const double cell = std::max(std::sqrt(area / static_cast<double>(boxes_.size())), 1e-9);
        nx_ = std::clamp<std::size_t>(static_cast<std::size_t>((right - left_) / cell) + 1, 1, 128);
        ny_ = std::clamp<std::size_t>(static_cast<std::size_t>((high - low_) / cell) + 1, 1, 128);
        per_w_ = 1 / std::max((right - left_) / static_cast<double>(nx_), 1e-9);
        per_h_ = 1 / std::max((high - low_) / static_cast<double>(ny_), 1e-9);
        std::vector<std::size_t> count(nx_ * ny_ + 1, 0);
        for_cells(boxes_, [&](std::size_t, std::size_t c) { ++count[c + 1]; });
        for (std::size_t c = 1; c < count.size(); ++c) count[c] += count[c - 1];
        start_ = count;
        items_.resize(count.back());
        for_cells(boxes_, [&](std::size_t i, std::size_t c) { items_[count[c]++] = i; });
    }
    // Calls f(i) once for each box i in a cell that `b` widened by `pad` lies over.
    template <class F>
    void visit(const LabelBox& b, double pad, F&& f) const {
        if (boxes_.empty()) return;
        ++stamp_;
        const auto [x0, x1, y0, y1] = cells(b, pad);
        // The boxes over a row's cells x0 to x1 lie together, in the order of the cells.
        for (std::size_t y = y0; y <= y1; ++y)
            for (std::size_t k = start_[y * nx_ + x0], end = start_[y * nx_ + x1 + 1]; k < end; ++k)
                if (seen_[items_[k]] != stamp_) {
                    seen_[items_[k]] = stamp_;
                    f(items_[k]);
                }
    }

private:
    struct Range {
        std::size_t x0, x1, y0, y1;
    };
    Range cells(const LabelBox& b, double pad) const {
        // The cell of a place, by its distance from the grid's corner in cells.
        auto at = [](double v, double from, double per, std::size_t n) { return Cell_at((v - from) * per, n); };
        return {at(b.left - pad, left_, per_w_, nx_), at(b.right + pad, left_, per_w_, nx_),
                at(b.reach_low() - pad, low_, per_h_, ny_), at(b.reach_high() + pad, low_, per_h_, ny_)};
    }
    template <class F>
    void for_cells(const std::vector<LabelBox>& boxes, F&& f) const {
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            const auto [x0, x1, y0, y1] = cells(boxes[i], 0);
            for (std::size_t y = y0; y <= y1; ++y)
                for (std::size_t x = x0; x <= x1; ++x) f(i, y * nx_ + x);
        }
    }
    const std::vector<LabelBox>& boxes_;
    double left_ = 0, low_ = 0, per_w_ = 1, per_h_ = 1;  // cells per unit across and up
    std::size_t nx_ = 1, ny_ = 1;
    std::vector<std::size_t> start_, items_;
    mutable std::vector<unsigned> seen_;
    mutable unsigned stamp_ = 0;
};

// ---- Candidates --------------------------------------------------------------------------------

// A place a label may take: its ink there, the top-left corner of its first part, which offer it
// is, whether a line runs through it, and what it costs (weighed by the label's room).
struct Candidate {
    LabelBox box;
    double x, top;
    int offer;
    bool lined;
    double cost;
};

// What the placer knows of one label.
struct Placing {
    LabelBox asked, home, inside;
    // How far its line reaches below and above its ink at the layout's place.
    double gap = 0, line = 0, lead_low = 0, lead_high = 0, weight = 1, left_out = kLeftOut;
    bool narrow = false, inked = false, done = false;
    // Its candidates in the conflict graph, [first, clear_end), cheapest first, and how many of
    // its offers, the nearest first, the graph's build weighed for them.
    std::size_t first = 0, clear_end = 0, weighed = 0;
    // The crowded line of the layout it is packed along with others, if any.
    std::size_t row = static_cast<std::size_t>(-1);
};

// ---- The search over the conflict graph ------------------------------------------------------

// For each candidate, the candidates of other labels it conflicts with: each list found once, the
// first time it is asked for (the search asks for the lists of about a third of the candidates),
// and kept, all in one array; and whether two candidates conflict, told at once.
class Conflicts {
public:
    // A list, read by its place in the array: a list found later may move the array.
    class Range {
    public:
        class iterator {
        public:
            iterator(const std::vector<std::uint32_t>* pool, std::size_t k) : pool_(pool), k_(k) {}
            std::uint32_t operator*() const { return (*pool_)[k_]; }
            iterator& operator++() {
                ++k_;
                return *this;
            }
            bool operator!=(const iterator& o) const { return k_ != o.k_; }

        private:
            const std::vector<std::uint32_t>* pool_;
            std::size_t k_;
        };
        Range(const std::vector<std::uint32_t>* pool, std::size_t from, std::size_t to) : pool_(pool), from_(from), to_(to) {}
        iterator begin() const { return {pool_, from_}; }
        iterator end() const { return {pool_, to_}; }

    private:
        const std::vector<std::uint32_t>* pool_;
        std::size_t from_, to_;
    };
    using Finder = std::function<void(std::size_t, std::vector<std::uint32_t>&)>;
    using Tester = std::function<bool(std::size_t, std::size_t)>;
    // A graph of `count` candidates, the list of each found by `find`, two told apart by `test`.
    void reset(std::size_t count, Finder find, Tester test) {
        find_ = std::move(find);
        test_ = std::move(test);
        pool_.clear();
        from_.assign(count, kNotFound);
        to_.assign(count, 0);
    }
    Range operator[](std::size_t c) const {
        if (from_[c] == kNotFound) {
            from_[c] = static_cast<std::uint32_t>(pool_.size());
            find_(c, pool_);
            to_[c] = static_cast<std::uint32_t>(pool_.size());
        }
        return {&pool_, from_[c], to_[c]};
    }
    // Whether candidates a and b conflict: whether each is in the other's list.
    bool meet(std::size_t a, std::size_t b) const { return test_(a, b); }

private:
    static constexpr std::uint32_t kNotFound = static_cast<std::uint32_t>(-1);
    Finder find_;
    Tester test_;
    mutable std::vector<std::uint32_t> pool_, from_, to_;
};

// The conflict graph: for each candidate clear of the fixed texts, the candidates of other labels
// that it does not keep apart from, and the search over it. Every label takes the cheapest of its
// candidates that no chosen candidate conflicts with, in the order of the rule (those with room
// first, then the fewest candidates first); then each label left without a clear place, or
// struck through by a line, is mended: one of its cheaper candidates is taken where the one or
// two labels in its way find other places (each may push one more on), wherever that costs less
// in all. Each mend lowers the cost, so the search ends, and it comes to the same places however
// long it is let run.
class ConflictSearch {
public:
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

    ConflictSearch(const std::vector<Candidate>& cand, const std::vector<std::size_t>& owner,
                   const std::vector<Placing>& labels, const Conflicts& adjacent)
        : cand_(cand), owner_(owner), labels_(labels), adj_(adjacent), choice_(labels.size(), kNone),
          block_(cand.size()), changed_(labels.size(), 0), failed_(labels.size()) {}

    std::vector<std::size_t> run(const std::vector<std::size_t>& order) {
        for (std::size_t l : order)
            for (std::size_t c = labels_[l].first; c < labels_[l].clear_end; ++c)
                if (blocked(c) == 0) {
                    set(l, c);
                    break;
                }
        journal_.clear();
        pack_rows(order);
        for (bool mended = true; mended;) {
            mended = false;
            for (std::size_t l : order)
                if (to_mend(l)) mended |= mend(l);
        }
        return choice_;
    }

private:
    double cost_of(std::size_t l, std::size_t c) const { return c == kNone ? labels_[l].left_out : cand_[c].cost; }
    // Whether a cheaper place of its own may be had: it is left out, or not at its cheapest.
    bool to_mend(std::size_t l) const { return choice_[l] != labels_[l].first && labels_[l].first != labels_[l].clear_end; }
    // How far down its places a mend looks: every cheaper place of a label left out or struck
    // through; only its cheapest (its layout place, mostly) for one that stands clear.
    std::size_t mend_end(std::size_t l) const {
        const Placing& p = labels_[l];
        return choice_[l] == kNone || cand_[choice_[l]].lined ? p.clear_end : p.first + 1;
    }
    bool conflict(std::size_t a, std::size_t b) const { return adj_.meet(a, b); }

    // Label l at candidate c (or none); the candidates its place conflicts with blocked.
    void set(std::size_t l, std::size_t c) {
        journal_.emplace_back(l, choice_[l]);
        if (choice_[l] != kNone)
            for (const std::uint32_t n : adj_[choice_[l]]) block_[n].take(l);
        choice_[l] = c;
        if (c != kNone)
            for (const std::uint32_t n : adj_[c]) block_[n].add(l);
    }
    void undo_to(std::size_t mark) {
        while (journal_.size() > mark) {
            const auto [l, c] = journal_.back();
            set(l, c);
            journal_.pop_back();  // the undoing step
            journal_.pop_back();  // the step undone
        }
    }
    // The labels whose chosen places conflict with candidate c.
    // Each label in the way blocks a candidate once (its one place), so one or two of them are
    // told by the sum of their numbers and of their squares.
    const std::vector<std::size_t>& in_the_way(std::size_t c) {
        way_.clear();
        if (blocked(c) == 1) way_.push_back(block_[c].by);
        if (blocked(c) == 2) {
            const std::size_t sum = block_[c].by, squares = block_[c].squares;
            const auto apart = static_cast<std::size_t>(std::llround(std::sqrt(static_cast<double>(2 * squares - sum * sum))));
            way_.push_back((sum - apart) / 2);
            way_.push_back((sum + apart) / 2);
        }
        if (blocked(c) > 2) {
            for (const std::uint32_t n : adj_[c])
                if (choice_[owner_[n]] == n) way_.push_back(owner_[n]);
            std::sort(way_.begin(), way_.end());
        }
        return way_;
    }
    // A place for label b, which has left its own: the cheapest free one, or, `depth` times over,
    // one with a single label in its way that is not `locked` and finds such a place in turn.
    // Where none is found, b is left out (what that costs is weighed by the mend).
    void relocate(std::size_t b, int depth, std::vector<std::size_t>& locked, std::vector<std::size_t>* read = nullptr) {
        const Placing& p = labels_[b];
        for (std::size_t r = p.first; r < p.clear_end; ++r)
            if (blocked(r) == 0) {
                set(b, r);
                return;
            }
        if (depth == 0) return;
        for (std::size_t r = p.first; r < p.clear_end; ++r) {
            if (blocked(r) != 1) continue;
            const std::size_t e = block_[r].by;
            if (std::find(locked.begin(), locked.end(), e) != locked.end()) continue;
            if (read) read->push_back(e);
            // A place for e clear of all, b at r included (e's own place blocks none of its own).
            const Placing& o = labels_[e];
            std::size_t e_free = kNone;
            for (std::size_t q = o.first; q < o.clear_end && e_free == kNone; ++q)
                if (blocked(q) == 0 && !conflict(q, r)) e_free = q;
            if (e_free == kNone ||
                !(cost_of(e, e_free) + cost_of(b, r) < cost_of(e, choice_[e]) + labels_[b].left_out))
                continue;
            set(e, e_free);
            set(b, r);
            locked.push_back(e);
            return;
        }
    }
    // The labels of each crowded row at once at their places packed side by side, the others in
    // the way of those moved on, where that costs less in all: the places offered one by one
    // seldom fit together, and a mend moves too few labels at a time to reach them.
    void pack_rows(const std::vector<std::size_t>& order) {
        std::vector<bool> done(labels_.size(), false);
        for (std::size_t first : order) {
            const std::size_t row = labels_[first].row;
            if (row == kNone || done[first]) continue;
            std::vector<std::pair<std::size_t, std::size_t>> members;  // label, its packed place
            for (std::size_t l : order)
                if (labels_[l].row == row) {
                    done[l] = true;
                    for (std::size_t c = labels_[l].first; c < labels_[l].clear_end; ++c)
                        if (cand_[c].offer == kPacked) members.emplace_back(l, c);
                }
            if (members.size() < 2) continue;
            const std::size_t mark = journal_.size();
            std::vector<std::size_t> locked;
            for (const auto& [l, c] : members) {
                set(l, kNone);
                locked.push_back(l);
            }
            std::vector<std::size_t> moved;
            for (const auto& [l, c] : members) {
                for (std::size_t b : in_the_way(c)) {
                    set(b, kNone);
                    moved.push_back(b);
                }
                set(l, c);
            }
            for (std::size_t b : moved) relocate(b, kChain, locked);
            if (change_since(mark) < -kRounding)
                journal_.clear();
            else
                undo_to(mark);
        }
    }
    // A cheaper place for label l, the labels in its way moved on where that costs less in all.
    bool mend(std::size_t l) {
        if (fails_again(l)) return false;
        Failed& memo = failed_[l];
        memo.read.assign(1, l);
        const Placing& p = labels_[l];
        const double now = cost_of(l, choice_[l]);
        for (std::size_t c = p.first, end = mend_end(l); c < end && cand_[c].cost < now; ++c) {
            // Each label in the way blocks it once: its one place.
            if (c == choice_[l] || static_cast<std::size_t>(blocked(c)) > kInTheWay) continue;
            const std::size_t mark = journal_.size();
            if (blocked(c) == 0) {
                set(l, c);
                commit();
                return true;
            }
            const std::vector<std::size_t>& way = in_the_way(c);
            memo.read.insert(memo.read.end(), way.begin(), way.end());
            for (std::size_t b : way) set(b, kNone);
            set(l, c);
            locked_.assign(way.begin(), way.end());
            locked_.push_back(l);
            for (std::size_t b : way) relocate(b, kChain, locked_, &memo.read);
            if (change_since(mark) < -kRounding) {
                commit();
                return true;
            }
            undo_to(mark);
        }
        memo.at = commits_;
        return false;
    }
    // A mend that failed fails again while nothing it read has changed: the places of the labels
    // it weighed, and what blocks their candidates.
    bool fails_again(std::size_t l) const {
        const Failed& memo = failed_[l];
        if (memo.at < 0) return false;
        return std::all_of(memo.read.begin(), memo.read.end(), [&](std::size_t x) { return changed_[x] <= memo.at; });
    }
    // The places taken since the journal was last cleared are kept: the labels moved, and those
    // whose candidates they block or free, marked as changed.
    void commit() {
        ++commits_;
        for (const auto& [l, before] : journal_)
            for (const std::size_t c : {before, choice_[l]}) {
                changed_[l] = commits_;
                if (c != kNone)
                    for (const std::uint32_t n : adj_[c]) changed_[owner_[n]] = commits_;
            }
        journal_.clear();
    }
    // What the places taken since the journal's mark cost more than those they replaced, summed
    // afresh over the labels moved (a running sum would let rounding pass for a saving).
    double change_since(std::size_t mark) {
        before_.clear();  // label, its place at the mark
        for (std::size_t k = mark; k < journal_.size(); ++k)
            if (std::none_of(before_.begin(), before_.end(), [&](const auto& b) { return b.first == journal_[k].first; }))
                before_.push_back(journal_[k]);
        double change = 0;
        for (const auto& [l, c] : before_) change += cost_of(l, choice_[l]) - cost_of(l, c);
        return change;
    }

    const std::vector<Candidate>& cand_;
    const std::vector<std::size_t>& owner_;
    const std::vector<Placing>& labels_;
    const Conflicts& adj_;
    std::vector<std::size_t> choice_;
    // For each candidate: how many chosen places block it, and the sums of the numbers of the
    // labels blocking it and of their squares.
    // The sums wrap round beyond their width, and are read only where one or two labels block.
    struct Block {
        std::int32_t count = 0;
        std::uint32_t by = 0;
        std::uint64_t squares = 0;
        void add(std::size_t l) { ++count, by += static_cast<std::uint32_t>(l), squares += std::uint64_t{l} * l; }
        void take(std::size_t l) { --count, by -= static_cast<std::uint32_t>(l), squares -= std::uint64_t{l} * l; }
    };
    int blocked(std::size_t c) const { return block_[c].count; }
    std::vector<Block> block_;
    // What the mends have kept: how many times, and when each label last moved or had what blocks
    // its candidates change; for each label, when its last mend failed (-1: never) and the labels
    // whose places and candidates it read.
    long commits_ = 0;
    std::vector<long> changed_;
    struct Failed {
        long at = -1;
        std::vector<std::size_t> read;
    };
    std::vector<Failed> failed_;
    std::vector<std::pair<std::size_t, std::size_t>> journal_;  // label, its place before
    std::vector<std::pair<std::size_t, std::size_t>> before_;   // scratch of change_since
    std::vector<std::size_t> locked_;                           // scratch of mend
    std::vector<std::size_t> way_;                              // scratch of in_the_way
};

}  // namespace

double Screen_pixel(const platform::Surface& s) { return std::fabs(s.pixel_to_user_y(1) - s.pixel_to_user_y(0)); }

namespace {

// `lists` made at least `n` empty lists, each keeping the room it had: a drawing with fewer
// labels than the one before leaves the others' lists for the next (given back and taken anew,
// the room of a few thousand places is pages the system hands out afresh each time).
template <class T>
void Empty_lists(std::vector<std::vector<T>>& lists, std::size_t n) {
    if (lists.size() < n) lists.resize(n);
    for (std::vector<T>& l : lists) l.clear();
}

// Whether a zero point's label at `b` stands beside its tick at `tick`: its ink begins or ends
// within its own width of it.
bool Beside_tick(const LabelBox& b, double tick) { return std::max(b.left - tick, tick - b.right) <= b.width(); }

// Which places a label is offered with the rows and places across just clear of the texts near
// it: every place on its rows at its places across (kToo); only those on the new rows or at the
// new places across, the others being known to meet a text or a line (kOnly); or, for a zero
// point, on the new rows only the places beside its tick (kTheTick).
enum class Beside { kToo, kOnly, kTheTick };

// The placing of one drawing's labels, step by step (see the header).
class Placer {
public:
    Placer(const platform::Surface& page, std::vector<DiagramLabel>& labels, const std::vector<LabelBox>& texts,
           const LineIndex& lines, double pixel);

    void run() {
        keep_clear_layout_places();
        offer_places();
        for (std::size_t i = 0; i < n_; ++i)
            if (!p_[i].done) order_.push_back(i);
        std::vector<std::size_t> limit(n_, kNearest);
        build(limit);
        std::vector<std::size_t> choice = search();
        search_wider(limit, choice);
        bring_zero_points_beside(limit, choice);
        place(choice);
    }

private:
    // Each label: its ink at the layout's place, its home, its blank and its room; what leaving
    // it out costs, the lower its rank the less.
    void measure(const platform::Surface& page) {
        // The picture's (or the page's) own extent up and down.
        const double picture_low = std::min(page.scale_top(), page.scale_top() + page.scale_height());
        const double picture_high = std::max(page.scale_top(), page.scale_top() + page.scale_height());
        for (std::size_t i = 0; i < n_; ++i) {
            DiagramLabel& l = labels_[i];
            Placing& q = p_[i];
            meter_.state.font = l.font;
            q.asked = Label_box(meter_, l, l.x, l.top);
            // A ringed label's text keeps in its span; its circle may reach beyond.
            double overhang_left = 0, overhang_right = 0;
            if (l.ring > 0) {
                DiagramLabel text = l;
                text.ring = 0;
                const LabelBox ink = Label_box(meter_, text, l.x, l.top);
                overhang_left = ink.left - q.asked.left;
                overhang_right = q.asked.right - ink.right;
            }
            const LabelBox own = Home_of(l, q.asked.width(), overhang_left, overhang_right);
            q.narrow = own.width() <= q.asked.width() + kRounding;
            q.weight = own.width() < kRoomy * q.asked.width() ? kCramped : 1;
            l.roomy = q.weight == 1;
            // The layout's own place is in the home: the diagram's band reaches as far as its
            // labels.
            q.home = With_rounding(own, 1e-6);
            if (l.layout_in_home && q.asked.left >= q.home.left && q.asked.right <= q.home.right) {
                q.home.low = std::min(q.home.low, q.asked.low);
                q.home.high = std::max(q.home.high, q.asked.high);
            }
            q.line = std::fabs(meter_.text_height());
            q.lead_low = std::max(q.asked.low - std::min(l.top, l.top + meter_.text_height()), 0.0);
            q.lead_high = std::max(std::max(l.top, l.top + meter_.text_height()) - q.asked.high, 0.0);
            // A place it moves to keeps its whole line, leading and all, inside the picture.
            const double far = std::numeric_limits<double>::infinity();
            q.inside = {-far, far, picture_low + q.lead_low - 1e-6, picture_high - q.lead_high + 1e-6};
            if (q.inside.low >= q.inside.high) q.inside.low = -far, q.inside.high = far;
            // A blank and a pixel: glyphs are drawn in whole pixels, and their edges spread into
            // the next; with a blank's width of clear pixels between them two numbers read apart.
            q.gap = Blank_width(meter_) + pixel_across_;
            q.inked = Label_has_ink(l);
            q.done = !q.inked;
            widest_gap_ = std::max(widest_gap_, q.gap);
            l.placed_x = l.x;
            l.placed_top = l.top;
            l.candidate = 0;
            l.clear = true;
            l.left_out = false;
        }
        std::vector<std::size_t> by_rank(n_);
        for (std::size_t i = 0; i < n_; ++i) by_rank[i] = i;
        std::stable_sort(by_rank.begin(), by_rank.end(),
                         [&](std::size_t a, std::size_t b) { return labels_[a].rank < labels_[b].rank; });
        for (std::size_t k = 0; k < n_; ++k) {
            Placing& q = p_[by_rank[k]];
            q.left_out = q.weight * kLeftOut * (1 + kRankShare * static_cast<double>(k) / static_cast<double>(n_));
        }
    }

    // A line keeps a blank clear of a label's glyphs across ("3.00" a hair before its arrow reads
    // "3.00|"); up and down a pixel of the picture.
    bool lined(std::size_t i, const LabelBox& b) const { return lines_.crosses(Glyphs(b, pixel_), p_[i].gap - pixel_across_); }
    // Whether two texts come closer than the wider of their blanks across on one row, or than a
    // pixel of the screen up and down.
    bool near(const LabelBox& a, double gap_a, const LabelBox& b, double gap_b) const {
        const double g = std::max(gap_a, gap_b);
        return a.near(b, g, pixel_) || b.near(a, g, pixel_);
    }
    double move_cost(std::size_t i, double dx, double dy, bool inward) const {
        return kMoved + kPerLine * (std::fabs(dx) + std::fabs(dy)) / p_[i].line + (inward ? kInward : 0);
    }

    // Every label whose layout place is clear of everything, the other labels' layout places
    // included, stays exactly there; the others keep clear of it as of the texts.
    void keep_clear_layout_places() {
        std::vector<LabelBox> asked;
        std::vector<std::size_t> who;
        for (std::size_t i = 0; i < n_; ++i)
            if (p_[i].inked) asked.push_back(p_[i].asked), who.push_back(i);
        const BoxGrid grid(asked);
        const BoxGrid text_grid(texts_);
        for (const std::size_t i : who) {
            const Placing& q = p_[i];
            bool stays = q.asked.inside(q.home) && !lined(i, q.asked);
            if (stays)
                text_grid.visit(q.asked, widest_gap_,
                                [&](std::size_t t) { stays = stays && !near(q.asked, q.gap, texts_[t], 0); });
            if (stays)
                grid.visit(q.asked, widest_gap_, [&](std::size_t o) {
                    const std::size_t j = who[o];
                    stays = stays && (j == i || !near(q.asked, q.gap, p_[j].asked, p_[j].gap));
                });
            p_[i].done = stays;
        }
        fixed_ = texts_;
        fixed_gap_.assign(texts_.size(), 0);
        fixed_label_.assign(texts_.size(), static_cast<std::size_t>(-1));
        for (std::size_t i = 0; i < n_; ++i)
            if (p_[i].done && p_[i].inked) {
                fixed_.push_back(p_[i].asked);
                fixed_gap_.push_back(p_[i].gap);
                fixed_label_.push_back(i);
            }
        fixed_grid_.emplace(fixed_);
    }

    // Labels crowding one line of the layout in one span: the left of each packed side by side
    // with the others (NaN for a label alone on its line).
    std::vector<double> packed_lefts() {
        std::vector<double> packed(n_, std::numeric_limits<double>::quiet_NaN());
        std::vector<bool> seen(n_, false);
        for (std::size_t a = 0; a < n_; ++a) {
            if (p_[a].done || seen[a]) continue;
            std::vector<std::size_t> row;
            for (std::size_t b = a; b < n_; ++b)
                if (!p_[b].done && !seen[b] && std::fabs(labels_[a].top - labels_[b].top) < kRounding &&
                    std::fabs(p_[a].home.left - p_[b].home.left) < kRounding &&
                    std::fabs(p_[a].home.right - p_[b].home.right) < kRounding) {
                    row.push_back(b);
                    seen[b] = true;
                }
            if (row.size() < 2) continue;
            std::vector<LabelBox> boxes, homes;
            std::vector<double> anchors;
            double g = 0;
            for (std::size_t i : row) {
                boxes.push_back(p_[i].asked);
                homes.push_back(p_[i].home);
                anchors.push_back(labels_[i].anchor_x);
                g = std::max(g, p_[i].gap);
            }
            // A hair more than the least, so that packed labels stay apart.
            const std::vector<double> lefts = Packed_lefts(boxes, anchors, homes, g * 1.05);
            for (std::size_t k = 0; k < row.size(); ++k) {
                packed[row[k]] = lefts[k];
                p_[row[k]].row = a;
            }
        }
        return packed;
    }

    // The places offered to label i that moves, in its home and on its side, with what each move
    // costs, the nearest first; with `beside` more than none, also up to that many of the rows and
    // of the places across just clear of the texts near it (offer_places_beside_texts), as `mode`
    // says.
    void make_offers(std::size_t i, std::size_t beside, Beside mode = Beside::kToo) {
        const DiagramLabel& l = labels_[i];
        const Placing& q = p_[i];
        std::vector<Candidate>& mine = offered_[i];
        mine.clear();
        Offers offers(l, q.asked, q.home, q.narrow, q.line, q.gap, q.lead_low, q.lead_high);
        // The first lefts and tops, whose places are numbered as ever (see Beside).
        const std::size_t first_lefts = offers.lefts.size(), first_tops = offers.tops.size();
        if (beside > 0) offer_places_beside_texts(i, offers, beside);
        const LabelBox& at = q.asked;
        const Reach& reach = offers.reach;
        const double ink_offset = at.left - l.x;
        const bool zero_point = l.rank == kZeroPointRank;
        // What each left and each top of the places offered gives on its own: how far the
        // place lies from the anchor across and up (the reach), how far it moves, and whether
        // it is in the home across, and up and down on its side, its whole line too.
        across_.clear();
        for (const double left : offers.lefts) {
            const double from_at = left - at.left;
            const double dx = left - ink_offset - l.x;
            across_.push_back({left, std::max({at.left + from_at - reach.anchor_x, 0.0, reach.anchor_x - (at.right + from_at)}),
                               dx, at.left + dx >= q.home.left && at.right + dx <= q.home.right});
        }
        auto up_and_down = [&](const std::vector<double>& tops, std::vector<Across>& out) {
            out.clear();
            for (const double top : tops) {
                const double dy = top - l.top;
                const LabelBox b{at.left, at.right, at.low + dy, at.high + dy};
                out.push_back({top, std::max({at.low + dy - reach.anchor_y, 0.0, reach.anchor_y - (at.high + dy)}), dy,
                               b.low >= q.home.low && b.high <= q.home.high, On_its_side(l, b) && b.low >= q.inside.low && b.high <= q.inside.high,
                               b.low - q.lead_low >= q.home.low && b.high + q.lead_high <= q.home.high});
            }
        };
        up_and_down(offers.tops, up_);
        up_and_down(offers.inward, back_);
        mine.reserve(offers.lefts.size() * (up_.size() + back_.size()) + 1);
        std::size_t count = 0;  // the places offered so far
        for (const std::vector<Across>* list : {&up_, &back_})
            for (std::size_t t = 0; t < list->size(); ++t) {
                const Across& v = (*list)[t];
                const bool back = list == &back_;
                for (std::size_t a = 0; a < across_.size(); ++a) {
                    const Across& h = across_[a];
                    // Straight out from the layout's place, and over a span narrower than the
                    // label, labels stack: up to three lines.
                    const bool stacked = !back && t < offers.straight_out && (q.narrow || h.at == at.left);
                    const bool reached = std::sqrt(h.far * h.far + v.far * v.far) <= reach.distance;
                    if (count > 0 && !stacked && !reached) continue;
                    const std::size_t offer = count++;
                    const bool new_row = !back && t >= first_tops;
                    if (mode == Beside::kOnly && a < first_lefts && !new_row) continue;
                    if (mode == Beside::kTheTick && new_row && h.far > at.width()) continue;
                    // In its home; moved, on its side and inside the picture; back towards the
                    // axis or stacked beyond its reach, its whole line in the diagram, leading
                    // and all: such a place ends at no edge of the picture.
                    if (!h.in_home || !v.in_home || (offer > 0 && !v.inside)) continue;
                    if ((back || !reached) && !v.whole_line) continue;
                    const double aside = zero_point && h.far > at.width() ? kAside : 0;
                    mine.push_back({at.moved(h.move, v.move), h.at - ink_offset, v.at, static_cast<int>(offer), false,
                                    offer == 0 ? aside : move_cost(i, h.move, v.move, back) + aside});
                }
            }
        if (!std::isnan(packed_[i])) {
            // Packed, a label may stand twice as far from its anchor as alone: its row reads
            // as the values of its loads in their order.
            const double dx = packed_[i] - q.asked.left;
            const LabelBox b = q.asked.moved(dx, 0);
            if (std::fabs(dx) >= kRounding && b.inside(q.home) && Reach(l, q.asked, 2).holds(b))
                mine.push_back({b, l.x + dx, l.top, kPacked, false, move_cost(i, dx, 0, false)});
        }
        if (mine.empty()) {
            // No place offered lies in the home: the layout's place moved into it.
            const LabelBox kept = Kept_inside(q.asked, q.home);
            const double dx = kept.left - q.asked.left, dy = kept.high - q.asked.high;
            mine.push_back({kept, l.x + dx, l.top + dy, -1, false, move_cost(i, dx, dy, false)});
        }
        // The nearest first, those alike in the order offered.
        std::vector<std::pair<double, std::uint32_t>>& order = offer_order_;  // cost, offer
        order.resize(mine.size());
        for (std::size_t k = 0; k < order.size(); ++k) order[k] = {mine[k].cost, static_cast<std::uint32_t>(k)};
        std::sort(order.begin(), order.end());
        std::vector<Candidate>& sorted = sorted_offers_;
        sorted.clear();
        for (const auto& [cost, k] : order) sorted.push_back(mine[k]);
        mine.swap(sorted);
    }

    // Every place offered to each label that moves.
    void offer_places() {
        packed_ = packed_lefts();
        Empty_lists(offered_, n_);
        for (std::size_t i = 0; i < n_; ++i)
            if (!p_[i].done) make_offers(i, 0);
        Empty_lists(found_, n_);
        for (std::size_t i = 0; i < n_; ++i) found_[i].assign(offered_[i].size(), kUnknown);
        // A label with room none of whose places is clear of the texts and lines: the places just
        // clear of the texts and lines near it instead, before it gives way.
        for (std::size_t i = 0; i < n_; ++i) {
            if (p_[i].done || p_[i].weight < 1) continue;
            if (!has_clear_place(i)) offer_again(i, kNearestBeside, Beside::kOnly);
        }
        find_packed_places();
    }
    // Label i's places offered afresh, with `beside` of the rows and places just clear of the
    // texts near it, as `mode` says.
    void offer_again(std::size_t i, std::size_t beside, Beside mode = Beside::kToo) {
        make_offers(i, beside, mode);
        found_[i].assign(offered_[i].size(), kUnknown);
    }
    void find_packed_places() {
        packed_at_.assign(n_, static_cast<std::size_t>(-1));
        for (std::size_t i = 0; i < n_; ++i)
            for (std::size_t k = 0; k < offered_[i].size(); ++k)
                if (offered_[i][k].offer == kPacked) packed_at_[i] = k;
    }

    // A zero point's position reads as its tick's only beside it, and a label with room none of
    // whose places is clear reads only where it stands clear, where the places offered, a
    // fraction of a line or of its width apart, may all meet a text that stays: also the rows
    // and the places across that stand just clear of each such text within its reach (a pixel
    // above or below its glyphs, a blank and a pixel before or after them: the least moves that
    // clear it), the rows against the edges of its diagram and the places a blank inside the ends
    // of its span; the `nearest` of the rows, and of the places across as many, or for a zero
    // point every one beside its tick.
    void offer_places_beside_texts(std::size_t i, Offers& offers, std::size_t nearest) const {
        const DiagramLabel& l = labels_[i];
        const Placing& q = p_[i];
        const double r = offers.reach.distance, rise = std::max(pixel_, kRounding) * 1.01;
        const LabelBox around{l.anchor_x - r, l.anchor_x + r, q.asked.low - r, q.asked.high + r};
        std::vector<double> tops, lefts;  // the rows and places across found, the nearest kept
        // Only rows in its home, on its side, inside the picture and within its reach: the others
        // are never offered.
        const double anchor_y = offers.reach.anchor_y;
        auto offer_low = [&](double low) {
            const LabelBox b{q.asked.left, q.asked.right, low, low + q.asked.height()};
            if (b.low < q.home.low || b.high > q.home.high || b.low < q.inside.low || b.high > q.inside.high || !On_its_side(l, b) ||
                std::max({b.low - anchor_y, 0.0, anchor_y - b.high}) > r)
                return;
            tops.push_back(l.top + (low - q.asked.low));
        };
        // The rows just clear of the lines that run across near it (an axis, a load's edge).
        lines_.each_near(around, [&](const Segment& g) {
            if (std::fabs(g.y1 - g.y2) > rise) return;
            offer_low(std::max(g.y1, g.y2) + rise);
            offer_low(std::min(g.y1, g.y2) - rise - q.asked.height());
        });
        // And against the edges of its diagram.
        offer_low(q.home.low + 1e-6);
        offer_low(q.home.high - 1e-6 - q.asked.height());
        const double w = q.asked.width(), blank = q.gap - pixel_across_;
        // A zero point's position is offered only places beside its tick: its ink beginning or
        // ending within its own width of it.
        const double reach_across = l.rank == kZeroPointRank ? std::min(r, w) : r;
        auto offer_left = [&](double left) {
            const double across = std::max({left - l.anchor_x, 0.0, l.anchor_x - (left + w)});
            if (left < q.home.left || left + w > q.home.right || across > reach_across) return;
            lefts.push_back(left);
        };
        // The rows just above and below each text near it, and the places just before and after it.
        fixed_grid_->visit(around, 0, [&](std::size_t t) {
            const LabelBox& b = fixed_[t];
            if (b.right < around.left || b.left > around.right || b.high < around.low || b.low > around.high) return;
            offer_low(b.high + rise);
            offer_low(b.low - rise - q.asked.height());
            const double apart = std::max(q.gap, fixed_gap_[t]) * (1 + 1e-9) + 1e-9;
            offer_left(b.right + apart);
            offer_left(b.left - apart - w);
        });
        // A blank (and a hair) inside the ends of its span, clear of the support lines there.
        offer_left(q.home.left + blank * (1 + 1e-6) + 1e-6);
        offer_left(q.home.right - blank * (1 + 1e-6) - 1e-6 - w);
        // The nearest few of each, the rows to its own and the places across to its anchor, in
        // the order of their distance, so that the places offered do not hang on the texts'
        // order: more are seldom taken, and each more row is offered at every place across.
        auto keep_nearest = [](std::vector<double>& found, std::vector<double>& into, double to, std::size_t most) {
            auto nearer = [to](double a, double b) {
                const double da = std::fabs(a - to), db = std::fabs(b - to);
                return da != db ? da < db : a < b;
            };
            // Put in order a few more than are kept, and more only where repeats leave too few.
            std::size_t kept = 0, in_order = 0;
            while (kept < most && in_order < found.size()) {
                const std::size_t more = most >= found.size() ? found.size() : std::min(found.size(), 2 * (in_order + most));
                std::partial_sort(found.begin() + static_cast<std::ptrdiff_t>(in_order), found.begin() + static_cast<std::ptrdiff_t>(more),
                                  found.end(), nearer);
                for (std::size_t k = in_order; k < more && kept < most; ++k) {
                    if (k > 0 && std::fabs(found[k] - found[k - 1]) < 1e-9) continue;
                    if (std::any_of(into.begin(), into.end(), [&](double y) { return std::fabs(y - found[k]) < 1e-9; })) continue;
                    into.push_back(found[k]);
                    ++kept;
                }
                in_order = more;
            }
        };
        keep_nearest(tops, offers.tops, l.top, nearest);
        // A zero point's places across are all beside its tick already, and few.
        keep_nearest(lefts, offers.lefts, l.anchor_x - w / 2, l.rank == kZeroPointRank ? lefts.size() : nearest);
    }

    // Whether some place offered to label i is clear of the texts and lines (with `beside_tick`,
    // some place beside its tick).
    bool has_clear_place(std::size_t i, bool beside_tick = false) {
        for (std::size_t k = 0; k < offered_[i].size(); ++k)
            if ((!beside_tick || Beside_tick(offered_[i][k].box, labels_[i].anchor_x)) && look(i, k) == kClearPlace) return true;
        return false;
    }

    // Whether a place offered meets a fixed text, and whether a line runs through it: each found
    // once, where the place is first looked at.
    enum Found : unsigned char { kUnknown, kMeets, kLinedPlace, kClearPlace };
    Found look(std::size_t i, std::size_t k) {
        Found& f = found_[i][k];
        if (f != kUnknown) return f;
        const LabelBox& b = offered_[i][k].box;
        bool meets = false;
        fixed_grid_->visit(b, widest_gap_,
                           [&](std::size_t t) { meets = meets || near(b, p_[i].gap, fixed_[t], fixed_gap_[t]); });
        return f = meets ? kMeets : lined(i, b) ? kLinedPlace : kClearPlace;
    }

    // The conflict graph, built once for the candidates of each label: the `limit` nearest of its
    // places clear of the fixed texts and of the lines (where it has fewer than kNearest, those
    // struck through by a line after them, up to kNearest), and its packed place. For each
    // candidate, those of other labels it does not keep apart from, found when first asked for.
    void build(const std::vector<std::size_t>& limit) {
        cand_.clear();
        owner_.clear();
        for (std::size_t i = 0; i < n_; ++i) {
            Placing& q = p_[i];
            q.first = q.clear_end = cand_.size();
            if (q.done) continue;
            std::vector<Candidate>& struck = struck_;
            struck.clear();
            auto weigh = [&](std::size_t k) {
                const Found f = look(i, k);
                if (f == kMeets) return;
                Candidate g = offered_[i][k];
                g.lined = f == kLinedPlace;
                g.cost = q.weight * ((g.lined ? kLined : 0) + g.cost);
                (g.lined ? struck : cand_).push_back(g);
            };
            std::size_t k = 0;
            for (; k < offered_[i].size() && cand_.size() - q.first < limit[i]; ++k) weigh(k);
            q.weighed = k;
            // The packed place, wherever it comes.
            if (packed_at_[i] >= k && packed_at_[i] < offered_[i].size()) weigh(packed_at_[i]);
            // A place struck through by a line only for a cramped label: one with room stands
            // clear of the lines or gives way.
            if (q.weight < 1)
                for (std::size_t s = 0; s < struck.size() && cand_.size() - q.first < kNearest; ++s) cand_.push_back(struck[s]);
            q.clear_end = cand_.size();
            owner_.resize(cand_.size(), i);
        }
        // The labels whose candidates may meet: those whose candidates' rooms come within a blank,
        // found through a grid over the rooms.
        std::vector<LabelBox> rooms;
        std::vector<std::size_t> with_places;
        for (std::size_t i = 0; i < n_; ++i) {
            if (p_[i].first == p_[i].clear_end) continue;
            LabelBox room = cand_[p_[i].first].box;
            for (std::size_t c = p_[i].first + 1; c < p_[i].clear_end; ++c) room = room.joined(cand_[c].box);
            rooms.push_back(room);
            with_places.push_back(i);
        }
        Empty_lists(meeting_, n_);
        {
            const BoxGrid grid(rooms);
            for (std::size_t r = 0; r < rooms.size(); ++r)
                grid.visit(rooms[r], widest_gap_, [&](std::size_t o) {
                    if (o != r && near(rooms[r], widest_gap_, rooms[o], 0)) meeting_[with_places[r]].push_back(with_places[o]);
                });
        }
        for (std::vector<std::size_t>& m : meeting_) std::sort(m.begin(), m.end());
        // A label's candidates on one line (the same height, no circle) meet those of another
        // label on a line only where the two lines overlap up and down within a hair: the
        // candidates of lines further apart keep apart at once.
        line_of_.assign(cand_.size(), 0);
        Empty_lists(lines_of_, n_);
        for (std::size_t i = 0; i < n_; ++i)
            for (std::size_t c = p_[i].first; c < p_[i].clear_end; ++c) {
                const LabelBox& b = cand_[c].box;
                std::vector<Line>& mine = lines_of_[i];
                std::size_t k = 0;
                while (k < mine.size() && !(b.ring == 0 && mine[k].ring == 0 && b.low == mine[k].low && b.high == mine[k].high)) ++k;
                if (k == mine.size()) mine.push_back({b.low, b.high, b.ring});
                line_of_[c] = k;
            }
        // The candidates of each line, in order.
        on_line_.resize(cand_.size());
        for (std::size_t i = 0; i < n_; ++i) {
            std::vector<Line>& mine = lines_of_[i];
            for (std::size_t c = p_[i].first; c < p_[i].clear_end; ++c) ++mine[line_of_[c]].to;
            std::size_t from = p_[i].first;
            for (Line& m : mine) {
                const std::size_t count = m.to;
                m.from = m.to = from;
                from += count;
            }
            for (std::size_t c = p_[i].first; c < p_[i].clear_end; ++c) on_line_[mine[line_of_[c]].to++] = static_cast<std::uint32_t>(c);
        }
        // Their lefts and rights beside them, read there without going to the candidates.
        line_left_.resize(cand_.size());
        line_right_.resize(cand_.size());
        for (std::size_t k = 0; k < cand_.size(); ++k) {
            line_left_[k] = cand_[on_line_[k]].box.left;
            line_right_[k] = cand_[on_line_[k]].box.right;
        }
        adjacent_.reset(
            cand_.size(), [this](std::size_t c, std::vector<std::uint32_t>& out) { find_conflicts(c, out); },
            [this](std::size_t a, std::size_t b) { return conflict(a, b); });
    }
    // The candidates of other labels that candidate c does not keep apart from: those of the labels
    // whose rooms meet its label's, on lines that meet its own.
    void find_conflicts(std::size_t c, std::vector<std::uint32_t>& out) const {
        const std::size_t i = owner_[c];
        const Line& line = lines_of_[i][line_of_[c]];
        const LabelBox& mine = cand_[c].box;
        const double anchor = labels_[i].anchor_x;
        for (const std::size_t j : meeting_[i]) {
            const double gap = std::max(p_[i].gap, p_[j].gap);
            const double their_anchor = labels_[j].anchor_x;
            for (const Line& theirs : lines_of_[j]) {
                if (!line.may_meet(theirs, pixel_)) continue;
                if (line.ring > 0 || theirs.ring > 0) {
                    for (std::size_t k = theirs.from; k < theirs.to; ++k) {
                        const LabelBox& other = cand_[on_line_[k]].box;
                        if (i < j ? meet(mine, i, other, j, gap) : meet(other, j, mine, i, gap)) out.push_back(on_line_[k]);
                    }
                    continue;
                }
                // Neither with a circle: as meet, with what the two lines and the two anchors share
                // told once (the candidates of a line share its height).
                const bool ordered = In_order(line.low, line.high, anchor, theirs.low, theirs.high, their_anchor);
                for (std::size_t k = theirs.from; k < theirs.to; ++k) {
                    const double left = line_left_[k], right = line_right_[k];
                    if (i < j ? Meet_across(mine.left, mine.right, anchor, left, right, their_anchor, gap, ordered)
                              : Meet_across(left, right, their_anchor, mine.left, mine.right, anchor, gap, ordered))
                        out.push_back(on_line_[k]);
                }
            }
        }
    }
    // Whether places a of label i and b of a label j after it, on lines that meet, do not keep
    // apart (`gap` the wider of their blanks): the pair weighed one way round whichever list it is
    // found for.
    bool meet(const LabelBox& a, std::size_t i, const LabelBox& b, std::size_t j, double gap) const {
        if (a.ring > 0 || b.ring > 0) return !Apart(a, p_[i].gap, labels_[i].anchor_x, b, p_[j].gap, labels_[j].anchor_x, pixel_);
        // Neither with a circle: Apart, what the lines share already known.
        const double anchor_a = labels_[i].anchor_x, anchor_b = labels_[j].anchor_x;
        return Meet_across(a.left, a.right, anchor_a, b.left, b.right, anchor_b, gap,
                           In_order(a.low, a.high, anchor_a, b.low, b.high, anchor_b));
    }
    // Whether two places on lines low to high share a line and have their anchors apart: where
    // their order across is weighed.
    static bool In_order(double low_a, double high_a, double anchor_a, double low_b, double high_b, double anchor_b) {
        return low_a < high_b && low_b < high_a && !(std::fabs(anchor_a - anchor_b) < 1e-9);
    }
    // Whether two places without a circle, a of the label numbered first, on lines that meet, do
    // not keep apart: they come within `gap` across, or stand against the order of their anchors
    // where that is weighed (`ordered`).
    static bool Meet_across(double a_left, double a_right, double anchor_a, double b_left, double b_right, double anchor_b,
                            double gap, bool ordered) {
        return (a_left < b_right + gap && b_left < a_right + gap) ||
               (ordered && Against_order_across(a_left, a_right, anchor_a, b_left, b_right, anchor_b));
    }
    // Whether candidates a and b conflict: of two labels whose rooms meet, on lines that meet.
    bool conflict(std::size_t a, std::size_t b) const {
        const std::size_t i = owner_[a], j = owner_[b];
        if (i == j || !std::binary_search(meeting_[i].begin(), meeting_[i].end(), j)) return false;
        if (!lines_of_[i][line_of_[a]].may_meet(lines_of_[j][line_of_[b]], pixel_)) return false;
        const double gap = std::max(p_[i].gap, p_[j].gap);
        return i < j ? meet(cand_[a].box, i, cand_[b].box, j, gap) : meet(cand_[b].box, j, cand_[a].box, i, gap);
    }
    // The candidates of one label on one line: their height, and whether a circle reaches past it.
    struct Line {
        double low, high, ring;
        std::size_t from = 0, to = 0;  // its candidates, in on_line_
        bool may_meet(const Line& o, double rise) const {
            if (ring > 0 || o.ring > 0) return true;
            // As LabelBox::near up and down: within a pixel, or a hundredth of the lower one's height.
            const double hair = std::max(0.01 * std::min(high - low, o.high - o.low), rise);
            return low < o.high + hair && o.low < high + hair;
        }
    };

    // The search over the graph: those with room first, then the fewest candidates first, the
    // higher rank first.
    std::vector<std::size_t> search() const {
        std::vector<std::size_t> by = order_;
        std::stable_sort(by.begin(), by.end(), [&](std::size_t a, std::size_t b) {
            if (p_[a].weight != p_[b].weight) return p_[a].weight > p_[b].weight;
            const std::size_t ca = p_[a].clear_end - p_[a].first, cb = p_[b].clear_end - p_[b].first;
            if (ca != cb) return ca < cb;
            return labels_[a].rank > labels_[b].rank;
        });
        return ConflictSearch(cand_, owner_, p_, adjacent_).run(by);
    }
    double total(const std::vector<std::size_t>& chosen) const {
        double c = 0;
        for (std::size_t i : order_) c += chosen[i] == ConflictSearch::kNone ? p_[i].left_out : cand_[chosen[i]].cost;
        return c;
    }

    // Where a label with room is left without a clear place or struck through by a line though it
    // has a clear place somewhere, the search again with more clear places of it and of the
    // labels in the way of its places (kWider); kept where it costs less.
    void search_wider(std::vector<std::size_t>& limit, std::vector<std::size_t>& choice) {
        // The search is made again only where some label widened has offers its graph did not
        // weigh: on the same graph it would come to the same places.
        bool wider = false;
        auto widen = [&](std::size_t i) {
            if (limit[i] >= kWider) return;
            limit[i] = kWider;
            wider = wider || p_[i].weighed < offered_[i].size();
        };
        for (std::size_t i : order_)
            if (p_[i].weight == 1 && (choice[i] == ConflictSearch::kNone || (cand_[choice[i]].lined && has_clear_place(i)))) {
                widen(i);
                for (std::size_t c = p_[i].first; c < p_[i].clear_end; ++c)
                    for (std::size_t other : adjacent_[c])
                        if (choice[owner_[other]] == other) widen(owner_[other]);
            }
        if (wider) search_again(limit, choice);
    }

    // A zero point's position reads as its tick's only beside it. Where the search put one away
    // from its tick, it is offered the rows and places just clear of the texts near it (many rows,
    // every place beside the tick), it and the labels of its diagram in its span take more of
    // their places into the search (kWider), and the search is made again, kept where it costs
    // less. One the search left out is offered the nearest of those places too, to be placed after
    // the others where one is clear.
    void bring_zero_points_beside(std::vector<std::size_t>& limit, std::vector<std::size_t>& choice) {
        bool again = false;
        for (std::size_t i : order_) {
            if (labels_[i].rank != kZeroPointRank) continue;
            if (choice[i] == ConflictSearch::kNone) {
                offer_again(i, kNearestBeside);
                continue;
            }
            if (Beside_tick(cand_[choice[i]].box, labels_[i].anchor_x)) continue;
            offer_again(i, kRowsBesideTick, Beside::kTheTick);
            // Searched again only where some place beside the tick is clear of the texts and lines.
            if (!has_clear_place(i, true)) continue;
            for (std::size_t j : order_)
                if (p_[j].home.near(p_[i].home, 0)) limit[j] = std::max(limit[j], kWider);
            again = true;
        }
        find_packed_places();
        if (again) search_again(limit, choice);
    }

    // The search made again over the graph of `limit` places of each label: its places kept where
    // they cost less than those of `choice`, else those of `choice` among the new candidates.
    void search_again(const std::vector<std::size_t>& limit, std::vector<std::size_t>& choice) {
        std::vector<std::optional<Candidate>> first(n_);
        for (std::size_t i : order_)
            if (choice[i] != ConflictSearch::kNone) first[i] = cand_[choice[i]];
        const double first_cost = total(choice);
        build(limit);
        choice = search();
        if (total(choice) < first_cost) return;
        for (std::size_t i : order_) {
            choice[i] = ConflictSearch::kNone;
            if (!first[i]) continue;
            for (std::size_t c = p_[i].first; c < p_[i].clear_end; ++c)
                if (cand_[c].x == first[i]->x && cand_[c].top == first[i]->top) choice[i] = c;
        }
    }

    // The labels at the places the search chose; then those without a clear place, those with
    // room first, the higher rank first, among every place offered: a place that keeps a blank
    // from every text, a pixel up and down, clear of the lines wherever one is; then the least
    // move. A cramped label with no such place is left out. One with room takes only a place
    // clear of the lines, where only cramped labels stand in its way, the fewest and the lowest
    // first, and those are left out; never one over a text or over a label with room, nor one
    // struck through: where no place is such, it is left out too rather than printed over
    // another (two numbers over each other read as a third, "3.00" struck by its arrow reads
    // "3.00|").
    void place(const std::vector<std::size_t>& choice) {
        constexpr std::size_t kText = static_cast<std::size_t>(-1);
        std::vector<LabelBox> taken = fixed_;
        std::vector<double> taken_gap = fixed_gap_;
        std::vector<std::size_t> taken_by = fixed_label_;  // the label of each, kText for a text
        std::vector<bool> gone(taken.size(), false);       // a label left out after it was placed
        auto take = [&](std::size_t i, const Candidate& c, bool clear) {
            labels_[i].placed_x = c.x;
            labels_[i].placed_top = c.top;
            labels_[i].candidate = c.offer;
            labels_[i].clear = clear;
            taken.push_back(c.box);
            taken_gap.push_back(p_[i].gap);
            taken_by.push_back(i);
            gone.push_back(false);
        };
        std::vector<std::size_t> unplaced;
        for (std::size_t i : order_) {
            if (choice[i] != ConflictSearch::kNone)
                take(i, cand_[choice[i]], true);
            else
                unplaced.push_back(i);
        }
        if (unplaced.empty()) return;
        std::stable_sort(unplaced.begin(), unplaced.end(), [&](std::size_t a, std::size_t b) {
            if (p_[a].weight != p_[b].weight) return p_[a].weight > p_[b].weight;
            return labels_[a].rank > labels_[b].rank;
        });
        auto leave_out = [&](std::size_t i) {
            labels_[i].left_out = true;
            labels_[i].clear = false;
        };
        // What a place may come near: the texts and labels placed so far, found through a grid, and
        // those placed here after them.
        const std::vector<LabelBox> placed = taken;
        const BoxGrid grid(placed);
        std::vector<std::size_t> by, in_way, best_way;
        for (std::size_t i : unplaced) {
            const bool roomy = p_[i].weight == 1;
            std::optional<Candidate> best;
            // What the best place so far gives way to: the cramped labels in its way (their
            // number, then the highest rank among them), then whether a line runs through it.
            std::size_t best_count = 0;
            double best_rank = 0;
            for (Candidate c : offered_[i]) {
                const LabelBox& b = c.box;
                by.clear();
                grid.visit(b, widest_gap_, [&](std::size_t t) { by.push_back(t); });
                for (std::size_t t = placed.size(); t < taken.size(); ++t) by.push_back(t);
                in_way.clear();
                bool blocked = false;
                double rank = -std::numeric_limits<double>::infinity();
                for (const std::size_t t : by) {
                    if (gone[t] || !near(b, p_[i].gap, taken[t], taken_gap[t])) continue;
                    const std::size_t o = taken_by[t];
                    if (!roomy || o == kText || p_[o].weight == 1) {
                        blocked = true;
                        break;
                    }
                    in_way.push_back(t);
                    rank = std::max(rank, labels_[o].rank);
                }
                if (blocked) continue;
                c.lined = lined(i, b);
                if (c.lined && roomy) continue;
                c.cost = p_[i].weight * ((c.lined ? kLined : 0) + c.cost);
                const bool better =
                    !best || in_way.size() < best_count ||
                    (in_way.size() == best_count && (rank < best_rank || (rank == best_rank && c.cost < best->cost)));
                if (better) {
                    best = c;
                    best_count = in_way.size();
                    best_rank = rank;
                    best_way = in_way;
                }
            }
            if (!best) {
                leave_out(i);
                continue;
            }
            for (const std::size_t t : best_way) {
                gone[t] = true;
                leave_out(taken_by[t]);
            }
            take(i, *best, best_count == 0 && !best->lined);
        }
    }

    platform::Surface meter_;
    std::vector<DiagramLabel>& labels_;
    const std::vector<LabelBox>& texts_;
    const LineIndex& lines_;
    const double pixel_;
    double pixel_across_ = 0;  // the same pixel, across
    const std::size_t n_;
    std::vector<Placing> p_;
    double widest_gap_ = 0;
    // What the labels that move keep clear of: the texts, and the labels that stay, with their
    // blanks and their room.
    std::vector<LabelBox> fixed_;
    std::vector<double> fixed_gap_;
    std::vector<std::size_t> fixed_label_;  // the label of each that is one; -1 for a text
    std::optional<BoxGrid> fixed_grid_;
    // The arrays held by reference below live in `scratch_`, kept from one drawing to the next so
    // that their room is not given back and taken anew each time (a drawing's candidates take
    // some hundred kB). A thread places one drawing's labels at a time.
    struct Scratch;
    static thread_local Scratch scratch_;
    std::vector<std::vector<Candidate>>& offered_;  // by label, the nearest first
    // Scratch of offer_places: a left or top of the places offered (`at`), how far from the
    // anchor it lies that way (`far`), how far it moves the label, and whether it is in the home;
    // up and down, also whether it is inside the picture and on its side, and its whole line in
    // the home.
    struct Across {
        double at, far, move;
        bool in_home, inside = true, whole_line = true;
    };
    std::vector<Across> across_, up_, back_;
    std::vector<double> packed_;  // by label, the left packed on its row (NaN: none)
    std::vector<std::pair<double, std::uint32_t>> offer_order_;  // scratch of make_offers: cost, offer
    std::vector<Candidate> sorted_offers_;                        // and the offers in that order
    std::vector<std::vector<Found>>& found_;
    std::vector<std::size_t>& packed_at_;  // by label, where its packed place is among its offers (none: -1)
    std::vector<std::size_t> order_;  // the labels that move
    // The conflict graph: its candidates, the label of each, and the candidates each conflicts with.
    std::vector<Candidate>& cand_;
    std::vector<std::size_t>& owner_;
    Conflicts& adjacent_;
    std::vector<Candidate>& struck_;  // scratch of build
    // What the lists of the conflict graph are found from: for each label, the labels whose rooms
    // meet its own, and the lines of its candidates; the line of each candidate.
    std::vector<std::vector<std::size_t>>& meeting_;
    std::vector<std::vector<Line>>& lines_of_;
    std::vector<std::size_t>& line_of_;
    std::vector<std::uint32_t>& on_line_;  // the candidates of each label's lines, line by line
    std::vector<double>& line_left_;       // their lefts, in the same order
    std::vector<double>& line_right_;      // and their rights
};

struct Placer::Scratch {
    std::vector<std::vector<Candidate>> offered;
    std::vector<std::vector<Found>> found;
    std::vector<std::size_t> packed_at;
    std::vector<Candidate> cand, struck;
    std::vector<std::size_t> owner;
    Conflicts conflicts;
    std::vector<std::vector<std::size_t>> meeting;
    std::vector<std::vector<Line>> lines_of;
    std::vector<std::size_t> line_of;
    std::vector<std::uint32_t> on_line;
    std::vector<double> line_left, line_right;
};

thread_local Placer::Scratch Placer::scratch_;

Placer::Placer(const platform::Surface& page, std::vector<DiagramLabel>& labels, const std::vector<LabelBox>& texts,
               const LineIndex& lines, double pixel)
    : meter_(page.blank_copy()), labels_(labels), texts_(texts), lines_(lines), pixel_(pixel), n_(labels.size()),
      p_(labels.size()), offered_(scratch_.offered), found_(scratch_.found), packed_at_(scratch_.packed_at),
      cand_(scratch_.cand), owner_(scratch_.owner), adjacent_(scratch_.conflicts), struck_(scratch_.struck),
      meeting_(scratch_.meeting), lines_of_(scratch_.lines_of), line_of_(scratch_.line_of), on_line_(scratch_.on_line),
      line_left_(scratch_.line_left), line_right_(scratch_.line_right) {
    const double up = std::fabs(page.pixel_to_user_y(1) - page.pixel_to_user_y(0));
    if (up > 0) pixel_across_ = pixel_ * std::fabs(page.pixel_to_user_x(1) - page.pixel_to_user_x(0)) / up;
    measure(page);
}

}  // namespace

void Place_labels(const platform::Surface& page, std::vector<DiagramLabel>& labels, const std::vector<LabelBox>& texts,
                  const LineIndex& lines, double pixel) {
    Placer(page, labels, texts, lines, pixel).run();
}

void Print_label(platform::Surface& s, const DiagramLabel& l) {
    if (l.left_out) return;
    const platform::Font font = s.state.font;
    const platform::Color color = s.state.fore_color;
    s.state.font = l.font;
    const std::vector<double> lefts = Part_lefts(s, l, l.placed_x);
    s.begin_label(l.roomy, l.anchor_x);
    for (std::size_t i = 0; i < l.parts.size(); ++i) {
        s.state.font = l.parts[i].font.value_or(l.font);
        s.state.fore_color = l.parts[i].color.value_or(color);
        s.current_x = lefts[i];
        s.current_y = l.placed_top;
        s.print(l.parts[i].text);
    }
    s.end_label();
    s.state.font = font;
    s.state.fore_color = color;
}

}  // namespace tovran
