#include "windows/common/label_placing.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <iterator>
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
// How far a line's ink reaches either side of it beyond a hairline: half its pen, along a long
// line (an axis, the beam, a load's base line: on paper even a thin pen is wider than a dot of the
// printer). The short wide strokes that fill an arrowhead stay within the blank the labels keep
// from the arrow.
double Pen_reach(double dx, double dy, int width, double pen_unit) {
    const double reach = pen_unit * width;
    if (reach == 0) return 0;  // a hairline's (the screen's), however long
    // Its length against twenty times the reach, squared where they differ well beyond the
    // rounding of the squares.
    const double longest = 20 * reach, length2 = dx * dx + dy * dy, longest2 = longest * longest;
    if (length2 > longest2 * (1 + 1e-9)) return reach;
    if (length2 < longest2 * (1 - 1e-9)) return 0;
    return std::hypot(dx, dy) > longest ? reach : 0;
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
            // (A line across stays in its one row.)
            if (x1 > x0 && g.x1 != g.x2 && g.y1 != g.y2) {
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
    const platform::DrawList& list = s.ops();
    for (std::size_t k = 0; k < list.size(); ++k) {
        if (list.kind(k) != platform::DrawOp::Kind::Text) continue;
        const platform::DrawOp op = list.step(k);
        if (!Has_ink(op.text)) continue;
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
    const platform::DrawList& list = s.ops();
    for (std::size_t i = 0; i < list.size(); ++i) {
        const platform::DrawOp::Kind kind = list.kind(i);
        if (kind != platform::DrawOp::Kind::FilledBox && kind != platform::DrawOp::Kind::Box && kind != platform::DrawOp::Kind::Circle &&
            kind != platform::DrawOp::Kind::Polygon)
            continue;
        const platform::DrawOp op = list.step(i);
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

double Screen_pixel(const platform::Surface& s) { return std::fabs(s.pixel_to_user_y(1) - s.pixel_to_user_y(0)); }

bool Apart(const Keeping& a, const Keeping& b, double pixel) {
    if (a.box.near(b.box, std::max(a.gap, b.gap), pixel)) return false;
    // Two labels on one row, within the wider one's width of each other, read left to right as
    // what they label (two of one place, a support's, however the place was reckoned, in any
    // order).
    if (std::isnan(a.anchor) || std::isnan(b.anchor) || std::fabs(a.anchor - b.anchor) <= 1e-6 * (1 + std::fabs(a.anchor))) return true;
    if (!(a.box.low < b.box.high && b.box.low < a.box.high)) return true;
    const double within = std::max(a.box.width(), b.box.width());
    if (a.box.left > b.box.right + within || b.box.left > a.box.right + within) return true;
    return (a.anchor < b.anchor) == (a.box.left < b.box.left);
}

double Across(const LabelBox& b, MarkSpan m) { return std::max({b.left - m.right, 0.0, m.left - b.right}); }

bool Reads_as_its_own(const LabelBox& b, MarkSpan own, std::span<const MarkSpan> others, double up) {
    const double mine = Across(b, own);
    if (mine > b.width() * (1 + 1e-9) + 1e-9) return false;
    // All told, where the extents up and down are known (squared: the order is the same).
    auto apart2 = [&](MarkSpan m, double across) {
        const double rise = std::max({b.low - m.high, 0.0, m.low - b.high}) * up;
        return across * across + rise * rise;
    };
    const bool known = !std::isnan(own.low);
    const double mine_all2 = known ? apart2(own, mine) : std::numeric_limits<double>::quiet_NaN();
    return std::none_of(others.begin(), others.end(), [&](MarkSpan m) {
        const double across = Across(b, m);
        if (!m.all_told && across <= mine) return true;
        // (Further across than its own all told: no nearer.)
        return known && !std::isnan(m.low) && across * across <= mine_all2 && apart2(m, across) <= mine_all2;
    });
}

namespace {

// ---- What chooses among the places that keep the rules -------------------------------------
//
// kMoved     Any move costs more than the layout's place, which stays wherever it is clear;
// kPerLine   then each line height of the move, across and up, so that the nearest clear place
//            is taken.
// kInward    A place back towards the axis is taken only where no place further out is clear: a
//            load's value under its case's title, over its own arrow rather than in the next row.
// kRoomy     A span at least this many times as wide as a label gives it room of its own (what
//            the surface is told of each label, for those who count crowded spans).
// kReachHeight A label moves no further from what it labels than its width and its height, the
//            height of its line less an eighth above and below: five quarters of its glyphs;
//            straight out from the layout's place, up to three lines.
// kNearestRows The rows just clear of what stands near a label that it is offered, the nearest:
//            more are seldom clear where these are not, and each costs a look along it.
constexpr double kMoved = 100, kPerLine = 10, kInward = 1000, kRoomy = 2.5, kReachHeight = 1.25;
constexpr std::size_t kNearestRows = 24;
// The rows offered straight out from the layout's place, in lines: a label stacks on the one
// before it there, four fifths of a line keeping two rows of digits apart.
constexpr std::array<double, 8> kOutward = {0.0, 0.5, 0.8, 1.0, 1.6, 2.0, 2.4, 3.0};
// How far past an edge a place just clear of it stands: beyond the rounding of the sums that
// put it there.
double Past(double v) { return 1e-9 * std::fabs(v) + 1e-9; }

// Whether a box moved from the layout's place stays on its side of the label's axis: a value
// across it would read as one of the other sign; a zero point's position reads on either side,
// and so does a value whose ordinate is less than half a pixel (`half_pixel`) long.
bool On_its_side(const DiagramLabel& l, const LabelBox& b, double half_pixel) {
    if (std::isnan(l.axis) || l.mark == Mark::Tick || (std::isfinite(l.anchor_y) && std::fabs(l.anchor_y - l.axis) < half_pixel))
        return true;
    return l.away > 0 ? b.low >= l.axis - kRounding : b.high <= l.axis + kRounding;
}

// What the labels keep apart from, indexed by place: the texts drawn and the labels placed so
// far, each in the cells of a grid over the picture that its box lies over.
class Taken {
public:
    Taken(const LabelBox& extent, std::size_t count) : left_(extent.left), low_(extent.low) {
        const double cells = std::clamp(std::sqrt(static_cast<double>(count)) * 2, 4.0, 64.0);
        nx_ = ny_ = static_cast<std::size_t>(cells);
        per_w_ = static_cast<double>(nx_) / std::max(extent.width(), 1e-9);
        per_h_ = static_cast<double>(ny_) / std::max(extent.height(), 1e-9);
        cells_.resize(nx_ * ny_);
    }
    void add(const Keeping& k) {
        const auto [x0, x1, y0, y1] = cells(k.box, 0);
        for (std::size_t y = y0; y <= y1; ++y)
            for (std::size_t x = x0; x <= x1; ++x) cells_[y * nx_ + x].push_back(static_cast<std::uint32_t>(items_.size()));
        items_.push_back(k);
        seen_.push_back(0);
    }
    // Calls f on each text or label in a cell that `b` widened by `pad` lies over, once.
    template <class F>
    void each_near(const LabelBox& b, double pad, F&& f) const {
        ++stamp_;
        const auto [x0, x1, y0, y1] = cells(b, pad);
        for (std::size_t y = y0; y <= y1; ++y)
            for (std::size_t x = x0; x <= x1; ++x)
                for (const std::uint32_t k : cells_[y * nx_ + x])
                    if (seen_[k] != stamp_) {
                        seen_[k] = stamp_;
                        f(items_[k]);
                    }
    }

    // Calls f on each text or label with a circle round it.
    template <class F>
    void each_ringed(F&& f) const {
        for (const Keeping& k : items_)
            if (k.box.ring > 0) f(k);
    }

private:
    std::array<std::size_t, 4> cells(const LabelBox& b, double pad) const {
        return {Cell_at((b.left - pad - left_) * per_w_, nx_), Cell_at((b.right + pad - left_) * per_w_, nx_),
                Cell_at((b.reach_low() - pad - low_) * per_h_, ny_), Cell_at((b.reach_high() + pad - low_) * per_h_, ny_)};
    }
    double left_, low_, per_w_ = 1, per_h_ = 1;
    std::size_t nx_ = 1, ny_ = 1;
    std::vector<std::vector<std::uint32_t>> cells_;
    std::vector<Keeping> items_;
    mutable std::vector<unsigned> seen_;
    mutable unsigned stamp_ = 0;
};

// What the placer knows of one label.
struct Placing {
    LabelBox asked, home, inside;
    // The blank it keeps across; its line's height, and how far the line reaches below and above
    // its ink at the layout's place.
    double gap = 0, line = 0, lead_low = 0, lead_high = 0;
    // How far its ink reaches below and above the digits' foot and head only at a decimal comma
    // (its tail), and the comma's columns from its ink's left: lines are kept from the digits,
    // and from the tail under the comma; texts and labels from all of its ink.
    double comma_low = 0, comma_high = 0, comma_from = 0, comma_to = 0;
    bool narrow = false, inked = false, placed = false;
    // Its own mark, and the other marks of its kind in its diagram and span (the marks of the
    // other labels of the kind; those at its own anchor are its own); a load's value, those of
    // every kind of load.
    MarkSpan own{};
    std::span<const MarkSpan> others;  // by their left (in the placer's others_)
    double others_widest = 0;      // the widest of them across
    // Those that stand across wherever its own does, or wider: no nearer across to any place than
    // another mark is.
    std::vector<MarkSpan> covering;
    double mark_low = 0, mark_high = 0;  // its mark up and down
};

// A row a label may take: its top, how far it moves up or down, and what it may hold.
struct Row {
    double top, dy;
    bool back = false;      // back towards the axis
    bool straight = false;  // straight out from the layout's place: stacked up to three lines
    bool inside = true;     // inside the picture and on its side
    bool whole_line = true; // its whole line, leading and all, in the home
    double far = 0;         // how far from the anchor up or down
    double cost = 0;        // the least a place on it costs
};

// The placing of one drawing's labels (see the header).
class Placer {
public:
    Placer(const platform::Surface& page, std::vector<DiagramLabel>& labels, const std::vector<LabelBox>& texts,
           const LineIndex& lines, double pixel)
        : meter_(page.blank_copy()), labels_(labels), lines_(lines), pixel_(pixel), p_(labels.size()),
          taken_(Extent(page, labels, texts), texts.size() + labels.size()) {
        const double up = std::fabs(page.pixel_to_user_y(1) - page.pixel_to_user_y(0));
        const double across = std::fabs(page.pixel_to_user_x(1) - page.pixel_to_user_x(0));
        if (up > 0) pixel_across_ = pixel_ * across / up;
        if (up > 0 && across > 0) per_x_ = 1 / across, per_y_ = 1 / up;
        for (const LabelBox& t : texts) taken_.add({t});
        measure(page);
    }

    void run() {
        // The highest rank first; of the same rank, left to right.
        std::vector<std::size_t> order;
        for (std::size_t i = 0; i < labels_.size(); ++i)
            if (p_[i].inked) order.push_back(i);
        std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
            if (labels_[a].rank != labels_[b].rank) return labels_[a].rank > labels_[b].rank;
            return labels_[a].anchor_x < labels_[b].anchor_x;
        });
        for (const std::size_t i : order) place(i);
    }

private:
    static LabelBox Extent(const platform::Surface& page, const std::vector<DiagramLabel>& labels,
                           const std::vector<LabelBox>& texts) {
        double left = std::min(page.scale_left(), page.scale_left() + page.scale_width());
        double right = std::max(page.scale_left(), page.scale_left() + page.scale_width());
        double low = std::min(page.scale_top(), page.scale_top() + page.scale_height());
        double high = std::max(page.scale_top(), page.scale_top() + page.scale_height());
        for (const LabelBox& t : texts) left = std::min(left, t.left), right = std::max(right, t.right), low = std::min(low, t.low), high = std::max(high, t.high);
        for (const DiagramLabel& l : labels) {
            for (const double x : {l.span_left, l.span_right})
                if (std::isfinite(x)) left = std::min(left, x), right = std::max(right, x);
            for (const double y : {l.band_low, l.band_high})
                if (std::isfinite(y)) low = std::min(low, y), high = std::max(high, y);
        }
        return {left, right, low, high};
    }

    // Each label: its ink at the layout's place, its home, its blank, its room and the marks of
    // its kind.
    void measure(const platform::Surface& page) {
        // The picture's (or the page's) own extent up and down.
        const double picture_low = std::min(page.scale_top(), page.scale_top() + page.scale_height());
        const double picture_high = std::max(page.scale_top(), page.scale_top() + page.scale_height());
        for (std::size_t i = 0; i < labels_.size(); ++i) {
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
            l.roomy = own.width() >= kRoomy * q.asked.width();
            // The layout's own place is in the home: the diagram's band reaches as far as its
            // labels.
            q.home = With_rounding(own, 1e-6);
            if (std::isfinite(l.home_left)) q.home.left = std::min(q.home.left, l.home_left - 1e-6);
            if (l.layout_in_home && q.asked.left >= q.home.left && q.asked.right <= q.home.right) {
                q.home.low = std::min(q.home.low, q.asked.low);
                q.home.high = std::max(q.home.high, q.asked.high);
            }
            // A decimal comma's tail: the ink of the same label with points instead.
            if (std::any_of(l.parts.begin(), l.parts.end(), [](const DiagramLabel::Part& part) { return part.text.find(',') != std::string::npos; })) {
                DiagramLabel pointed = l;
                for (DiagramLabel::Part& part : pointed.parts) std::replace(part.text.begin(), part.text.end(), ',', '.');
                const LabelBox d = Label_box(meter_, pointed, l.x, l.top);
                q.comma_low = std::max(0.0, d.low - q.asked.low);
                q.comma_high = std::max(0.0, q.asked.high - d.high);
                // The comma's columns: between the ink of the text before it and of the text
                // up to it, of the first part that has one.
                const std::vector<double> lefts = Part_lefts(meter_, l, l.x);
                for (std::size_t k = 0; k < l.parts.size(); ++k) {
                    const std::string& t = l.parts[k].text;
                    const std::size_t at = t.find(',');
                    if (at == std::string::npos) continue;
                    const PartFont f(meter_, l, l.parts[k]);
                    const LabelBox before = Text_box(meter_, lefts[k], l.top, t.substr(0, at));
                    const LabelBox upto = Text_box(meter_, lefts[k], l.top, t.substr(0, at + 1));
                    q.comma_from = (Has_ink(t.substr(0, at)) ? before.right : upto.left) - q.asked.left;
                    q.comma_to = upto.right - q.asked.left;
                    break;
                }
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
            widest_gap_ = std::max(widest_gap_, q.gap);
            widest_ = std::max(widest_, q.asked.width());
            l.placed_x = l.x;
            l.placed_top = l.top;
            l.candidate = 0;
            l.clear = true;
            l.left_out = false;
        }
        // The marks of each label's kind in its diagram, in every span (a value beside a support
        // reads as the nearer load's, whichever span it stands in): those at its anchor, or as
        // wide as its own and there, are its own.
        auto same = [](double a, double b) { return std::fabs(a - b) <= 1e-6 * (1 + std::fabs(a)); };
        // Marks less than a pixel of the screen apart across (or a pixel, drawn at whole pixels in next
        // columns) are drawn as one: a label reads as the value of either.
        const double screen_pixel = std::max(pixel_across_, 1 / per_x_);
        auto one_mark = [&](double a, double b) { return same(a, b) || std::fabs(a - b) < screen_pixel * (1 + 1e-6); };
        // Another kind's mark drawn within a pixel of its own all round is shared: a label reads
        // as the value of either.
        const double screen_pixel_up = std::max(pixel_, 1 / per_y_);
        auto within = [&](const MarkSpan& m, const MarkSpan& own) {
            return m.left > own.left - screen_pixel && m.right < own.right + screen_pixel && !(m.low <= own.low - screen_pixel_up) &&
                   !(m.high >= own.high + screen_pixel_up);
        };
        up_ = per_y_ / per_x_;
        // The labels that have a mark, diagram by diagram (their bands), each diagram's by its
        // mark's left, and the widest mark of each diagram: the marks near a label are found among
        // those of its diagram from a little left of it on.
        for (std::size_t i = 0; i < labels_.size(); ++i) p_[i].own = Mark_of(labels_[i]);
        std::vector<std::size_t> marked;
        for (std::size_t j = 0; j < labels_.size(); ++j)
            if (labels_[j].mark != Mark::None && !std::isnan(labels_[j].band_low) && !std::isnan(labels_[j].band_high)) marked.push_back(j);
        auto band_before = [&](std::size_t u, std::size_t v) {
            const DiagramLabel &a = labels_[u], &b = labels_[v];
            return a.band_low != b.band_low ? a.band_low < b.band_low : a.band_high < b.band_high;
        };
        std::sort(marked.begin(), marked.end(), [&](std::size_t u, std::size_t v) {
            if (band_before(u, v) || band_before(v, u)) return band_before(u, v);
            return p_[u].own.left < p_[v].own.left;
        });
        // The widest mark of the diagram each begins (kept at its first).
        std::vector<double> widest_mark(marked.size(), 0);
        for (std::size_t k = 0, first = 0; k < marked.size(); ++k) {
            if (band_before(marked[first], marked[k])) first = k;
            widest_mark[first] = std::max(widest_mark[first], p_[marked[k]].own.right - p_[marked[k]].own.left);
        }
        // Each label's marks one after the other in others_: where each label's begin.
        std::vector<std::size_t> others_from(labels_.size() + 1, 0);
        others_.clear();
        for (std::size_t i = 0; i < labels_.size(); ++i) {
            const DiagramLabel& l = labels_[i];
            Placing& q = p_[i];
            others_from[i] = others_.size();
            if (l.mark == Mark::None || std::isnan(l.band_low) || std::isnan(l.band_high)) continue;  // (no band: of no diagram)
            const bool load = Is_load_mark(l.mark);
            // A mark further across from its own than three times as far as any place it is
            // offered lies from its own (its reach, its layout's place, three lines stacked
            // straight out), and its width, is never as near a place as its own.
            const double h = q.asked.height() * per_y_, w = q.asked.width() * per_x_;
            const double up = std::isfinite(q.own.low) ? std::max({q.asked.low - q.own.high, 0.0, q.own.low - q.asked.high}) * per_y_
                                                       : std::numeric_limits<double>::infinity();
            const double reach = std::max(w + kReachHeight * h, Across(q.asked, q.own) * per_x_ + up) + 3 * q.line * per_y_ + h;
            const double bound = (3 * reach + w) / per_x_;
            const auto [band_from, band_to] = std::equal_range(marked.begin(), marked.end(), i, band_before);
            const double widest = widest_mark[static_cast<std::size_t>(band_from - marked.begin())];
            const double slack = 1e-9 * (1 + std::fabs(q.own.left) + std::fabs(q.own.right) + bound + widest);
            const auto first = std::lower_bound(band_from, band_to, q.own.left - bound - widest - slack,
                                                [&](std::size_t j, double x) { return p_[j].own.left < x; });
            for (auto it = first; it != band_to && p_[*it].own.left <= q.own.right + bound + slack; ++it) {
                const std::size_t j = *it;
                const DiagramLabel& o = labels_[j];
                if (j == i) continue;
                if (o.mark != l.mark && !(load && Is_load_mark(o.mark))) continue;
                const MarkSpan m = p_[j].own;
                if (Across(LabelBox{q.own.left, q.own.right, 0, 0}, m) > bound) continue;
                if (o.mark != l.mark || o.mark == Mark::Block) {
                    // Another kind of load's: its mark, or a block's two ends.
                    const bool block = o.mark == Mark::Block;
                    const MarkSpan ends[2] = {{m.left, block ? m.left : m.right, m.low, m.high, true}, {m.right, m.right, m.low, m.high, true}};
                    for (int k = 0; k < (block ? 2 : 1); ++k)
                        if (!within(ends[k], q.own)) others_.push_back(ends[k]);
                } else if (!same(o.anchor_x, l.anchor_x) && (!one_mark(m.left, q.own.left) || !one_mark(m.right, q.own.right))) {
                    others_.push_back(m);
                }
            }
            const auto mine = others_.begin() + static_cast<std::ptrdiff_t>(others_from[i]);
            std::sort(mine, others_.end(), [](const MarkSpan& u, const MarkSpan& v) { return u.left < v.left; });
            for (const MarkSpan& m : std::span(mine, others_.end())) {
                q.others_widest = std::max(q.others_widest, m.right - m.left);
                if (m.left <= q.own.left && m.right >= q.own.right) q.covering.push_back(m);
            }
        }
        others_from[labels_.size()] = others_.size();
        for (std::size_t i = 0; i < labels_.size(); ++i)
            p_[i].others = std::span(others_).subspan(others_from[i], others_from[i + 1] - others_from[i]);
    }

    // How far the box lies from label i's mark up and down, and all told, as the surface shows
    // it: in its pixels.
    double far_up(std::size_t i, const LabelBox& b) const {
        return std::max({b.low - p_[i].mark_high, 0.0, p_[i].mark_low - b.high}) * per_y_;
    }
    double far_from(std::size_t i, const LabelBox& b) const { return std::hypot(Across(b, p_[i].own) * per_x_, far_up(i, b)); }
    // Whether far_from(i, b) <= reach: where the sum of the distances across and up is well
    // within it, or either alone well beyond it, the root need not be taken.
    bool reaches(std::size_t i, const LabelBox& b, double reach) const {
        const double across = Across(b, p_[i].own) * per_x_, up = far_up(i, b);
        if ((across + up) * (1 + 1e-12) < reach) return true;
        if (std::max(across, up) > reach * (1 + 1e-12)) return false;
        return std::hypot(across, up) <= reach;
    }

    // Whether label i at `b` reads as its own (Reads_as_its_own), weighing only the other marks
    // that may be as near to it as its own: those no further across than its own all told.
    bool reads(std::size_t i, const LabelBox& b) const {
        const Placing& q = p_[i];
        const double mine = Across(b, q.own);
        double near = mine;
        if (!std::isnan(q.own.low)) {
            const double rise = std::max({b.low - q.own.high, 0.0, q.own.low - b.high}) * up_;
            near = std::max(near, std::sqrt(mine * mine + rise * rise));
        }
        // (Widened well past the rounding of the sums.)
        const double slack = 1e-9 * (1 + std::fabs(b.left) + std::fabs(b.right) + near + q.others_widest);
        const auto by_left = [](const MarkSpan& m, double x) { return m.left < x; };
        const auto first = std::lower_bound(q.others.begin(), q.others.end(), b.left - near - q.others_widest - slack, by_left);
        const auto last = std::lower_bound(first, q.others.end(), b.right + near + slack, by_left);
        return Reads_as_its_own(b, q.own, {first, last}, up_);
    }

    // Whether no place on the row of `b` reads as label i's own: another mark stands across
    // wherever its own does, and is as near up and down (or is of its own kind).
    bool read_as_another(std::size_t i, const LabelBox& b) const {
        const Placing& q = p_[i];
        if (q.covering.empty()) return false;
        const bool known = !std::isnan(q.own.low);
        const double own_rise = known ? std::max({b.low - q.own.high, 0.0, q.own.low - b.high}) * up_ : 0;
        return std::any_of(q.covering.begin(), q.covering.end(), [&](const MarkSpan& m) {
            return !m.all_told || (known && !std::isnan(m.low) && std::max({b.low - m.high, 0.0, m.low - b.high}) * up_ <= own_rise);
        });
    }

    // Whether label i reads at `b`: apart from every text and label placed, and no line runs
    // through it (a line keeps a blank clear of its glyphs across, "3.00" a hair before its arrow
    // reads "3.00|"; up and down a pixel of the picture).
    bool clear(std::size_t i, const LabelBox& b) const {
        if (lines_.crosses(Glyphs(digits(i, b), pixel_), p_[i].gap - pixel_across_)) return false;
        const Placing& q = p_[i];
        if (q.comma_low > 0 && lines_.crosses(Glyphs({b.left + q.comma_from, b.left + q.comma_to, b.low, b.low + q.comma_low}, pixel_)))
            return false;
        if (q.comma_high > 0 && lines_.crosses(Glyphs({b.left + q.comma_from, b.left + q.comma_to, b.high - q.comma_high, b.high}, pixel_)))
            return false;
        const Keeping me{b, p_[i].gap, labels_[i].anchor_x};
        bool apart = true;
        taken_.each_near(b, widest_gap_ + widest_, [&](const Keeping& o) { apart = apart && (owns(i, o) || Apart(me, o, pixel_)); });
        return apart;
    }

    // Whether a part kept clear of labels is label i's own to stand in (under its moment's arc).
    bool owns(std::size_t i, const Keeping& o) const {
        return !std::isnan(o.box.owner) && labels_[i].mark == Mark::Arc &&
               std::fabs(o.box.owner - labels_[i].anchor_x) <= 1e-6 * (1 + std::fabs(o.box.owner));
    }

    // The box of label i's digits where its ink is `b`: without a decimal comma's tail, which
    // stands below the digits only under the comma.
    LabelBox digits(std::size_t i, LabelBox b) const {
        b.low += p_[i].comma_low;
        b.high -= p_[i].comma_high;
        return b;
    }

    double cost(std::size_t i, double dx, double dy, bool back) const {
        if (dx == 0 && dy == 0 && !back) return 0;
        return kMoved + kPerLine * (std::fabs(dx) + std::fabs(dy)) / p_[i].line + (back ? kInward : 0);
    }

    // The rows label i is offered, the cheapest first (see the header).
    void offer_rows(std::size_t i, double reach, int tier) {
        const DiagramLabel& l = labels_[i];
        const Placing& q = p_[i];
        const LabelBox& at = q.asked;
        rows_.clear();
        auto offer = [&](double top, bool back, bool straight) {
            const double dy = top - l.top;
            const LabelBox b = at.moved(0, dy);
            if (b.low < q.home.low || b.high > q.home.high) return;
            Row r{top, dy, back, straight};
            r.inside = On_its_side(l, b, 0.5 / per_y_) && b.low >= q.inside.low && b.high <= q.inside.high;
            if (dy != 0 && !r.inside) return;
            r.whole_line = b.low - q.lead_low >= q.home.low && b.high + q.lead_high <= q.home.high;
            r.far = far_up(i, b);
            if (r.far > reach && !straight) return;
            r.cost = cost(i, 0, dy, back);
            rows_.push_back(r);
        };
        if (tier == 2) {
            // Every row within its reach, a pixel (or an eighth of its height) apart: where the
            // rows first offered leave no place, the one clear place within its reach is found
            // wherever it lies.
            const double step = pixel_ > 0 ? std::min(pixel_, at.height() / 4) : at.height() / 8;
            const double up = reach / per_y_;
            const double top = std::max(q.mark_low - up - at.height(), q.home.low), bottom = std::min(q.mark_high + up, q.home.high - at.height());
            for (double low = top; low <= bottom; low += step) offer(l.top + (low - at.low), (low - at.low) * l.away < 0, false);
            for (const double low : {q.home.low + 1e-6, q.home.high - 1e-6 - at.height(), q.inside.low + 1e-6, q.inside.high - 1e-6 - at.height()})
                offer(l.top + (low - at.low), (low - at.low) * l.away < 0, false);
            return sort_rows();
        }
        for (const double k : kOutward) offer(l.top + l.away * k * q.line, false, true);
        for (const double k : {1.0, 2.0, 3.0}) offer(l.top - l.away * k * q.line, true, false);
        if (std::isfinite(l.anchor_y)) {
            // The other side of the curve: the box mirrored about the curve's height at the
            // anchor, then further from the curve on that side.
            const double top = l.top + (2 * l.anchor_y - at.low) - at.high;
            for (const double k : {0.0, 0.5, 1.0, 2.0}) offer(top - l.away * k * q.line, false, false);
        }
        // A layout place beyond the diagram's edge: kept inside the home, its whole line with it,
        // and from there back towards the axis, so that two labels kept against one edge stack.
        if (at.low < q.home.low || at.high > q.home.high) {
            const LabelBox kept = Kept_inside(at, {q.home.left, q.home.right, q.home.low + q.lead_low, q.home.high - q.lead_high});
            const double top = l.top + (kept.low - at.low);
            for (const double k : {0.0, 0.5, 1.0, 1.5, 2.0, 3.0}) offer(top - l.away * k * q.line, false, false);
        }
        // The rows just clear of the texts, labels and lines near it (above and below a line
        // across, the ends of one up or aslant), and against the edges of its diagram: the least
        // moves that clear what stands in the way.
        if (tier == 0) return sort_rows();
        const double rise = std::max(pixel_, 0.01 * at.height()) * 1.01 + 1e-9;
        lows_.clear();
        auto offer_low = [&](double low) { lows_.push_back(low); };
        const LabelBox around{l.anchor_x - reach / per_x_ - at.width(), l.anchor_x + reach / per_x_ + at.width(), at.low - reach / per_y_,
                              at.high + reach / per_y_};
        taken_.each_near(around, 0, [&](const Keeping& o) {
            if (o.box.right < around.left || o.box.left > around.right || o.box.high < around.low || o.box.low > around.high) return;
            offer_low(o.box.reach_high() + rise);
            offer_low(o.box.reach_low() - rise - at.height());
        });
        lines_.each_near(around, [&](const Segment& g) {
            // Not the ends of the pieces of a curve: rows just clear of a line across, or of the
            // ends of one upright (an ordinate, an arrow, a support line).
            if (std::fabs(g.y1 - g.y2) > pixel_ && std::fabs(g.x1 - g.x2) > pixel_across_) return;
            const double clear_of = pixel_ * 1.01 + g.pen + 1e-9;
            offer_low(std::max(g.y1, g.y2) + clear_of);
            offer_low(std::min(g.y1, g.y2) - clear_of - at.height());
        });
        offer_low(q.home.low + 1e-6);
        offer_low(q.home.high - 1e-6 - at.height());
        // The nearest of them: a picture thick with ordinates has rows clear of each one's end.
        const auto nearer = [&](double u, double v) { return std::fabs(u - at.low) < std::fabs(v - at.low); };
        if (lows_.size() > kNearestRows) {
            std::nth_element(lows_.begin(), lows_.begin() + static_cast<std::ptrdiff_t>(kNearestRows), lows_.end(), nearer);
            lows_.resize(kNearestRows);
        }
        for (const double low : lows_) offer(l.top + (low - at.low), (low - at.low) * l.away < 0, false);
        sort_rows();
    }
    // The rows the cheapest first; of two at one top, one that may stack straight out.
    void sort_rows() {
        const auto before = [](const Row& a, const Row& b) {
            return a.cost != b.cost ? a.cost < b.cost : a.top != b.top ? a.top < b.top : a.straight > b.straight;
        };
        // The rows come in runs already in order or in reverse (every row, a pixel apart from the
        // top down, the dearer first above the layout's place and the cheaper first below it):
        // each run put in order, then the runs merged two by two.
        runs_.clear();
        for (std::size_t s = 0, n = rows_.size(); s < n;) {
            std::size_t e = s + 1;
            if (e < n && before(rows_[e], rows_[s])) {
                while (e < n && before(rows_[e], rows_[e - 1])) ++e;
                std::reverse(rows_.begin() + static_cast<std::ptrdiff_t>(s), rows_.begin() + static_cast<std::ptrdiff_t>(e));
            } else {
                while (e < n && !before(rows_[e], rows_[e - 1])) ++e;
            }
            runs_.push_back(s);
            s = e;
        }
        runs_.push_back(rows_.size());
        while (runs_.size() > 2) {
            merged_.clear();
            next_runs_.clear();
            std::size_t k = 0;
            auto at = [&](std::size_t r) { return rows_.begin() + static_cast<std::ptrdiff_t>(runs_[r]); };
            for (; k + 2 < runs_.size(); k += 2) {
                next_runs_.push_back(merged_.size());
                std::merge(at(k), at(k + 1), at(k + 1), at(k + 2), std::back_inserter(merged_), before);
            }
            if (k + 1 < runs_.size()) {
                next_runs_.push_back(merged_.size());
                merged_.insert(merged_.end(), at(k), at(k + 1));
            }
            next_runs_.push_back(merged_.size());
            rows_.swap(merged_);
            runs_.swap(next_runs_);
        }
        rows_.erase(std::unique(rows_.begin(), rows_.end(), [](const Row& a, const Row& b) { return std::fabs(a.top - b.top) < 1e-9; }),
                    rows_.end());
    }

    // What closed a row of a label to every left on its own (offer_lefts): a text or label, or
    // a line across or upright, and its blank or pen.
    struct Closer {
        enum Kind { None, Text, Line } kind = None;
        LabelBox box{};
        double gap = 0, pen = 0;
    };

    // Whether the closer of label i's row before closes the row of `b` too, as offer_lefts would
    // find on looking along it: the texts and lines met there include it (it stands over the row,
    // and a line in the cells of the index the glyphs cover), its blank or pen alone leaves no
    // left, and no circle is near enough to open the row (`closes`).
    template <class Closes>
    bool closes_again(std::size_t i, const LabelBox& b, const LabelBox& row, const LabelBox& glyphs, Closes&& closes) {
        const Placing& q = p_[i];
        const Closer& c = closer_;
        if (c.kind == Closer::None || labels_[i].ring > 0) return false;
        const double w = b.width(), blank = q.gap - pixel_across_;
        std::pair<double, double> v;
        if (c.kind == Closer::Text) {
            if (!(c.box.reach_low() <= b.high && b.low <= c.box.reach_high() && c.box.left <= row.right && row.left <= c.box.right)) return false;
            const double g = std::max(q.gap, c.gap);
            v = {c.box.left - g - w, c.box.right + g};
        } else {
            if (!(c.box.low <= glyphs.high && glyphs.low <= c.box.high && c.box.left <= row.right && row.left <= c.box.right)) return false;
            v = {c.box.left - c.pen - blank - w, c.box.right + c.pen + blank};
        }
        if (!closes(v)) return false;
        // A circle near the row opens it (as far as this can tell, any circle up to a hair of it).
        if (ringed_for_ != i) {
            ringed_.clear();
            taken_.each_ringed([&](const Keeping& k) { ringed_.push_back(k.box); });
            ringed_for_ = i;
        }
        const double hair = std::max(0.01 * b.height(), pixel_);
        return std::none_of(ringed_.begin(), ringed_.end(),
                            [&](const LabelBox& r) { return r.reach_low() < b.high + hair && b.low < r.reach_high() + hair; });
    }

    // The lefts label i is offered on a row whose box is `b` at the layout's left, as moves from
    // it: the layout's, beside its anchor and mirrored about it, along its line, against the
    // ends of its home; with `beside`, also the ends of its reach and those just clear of each
    // text, label and line on the row and of the marks of its kind. Each that stands where a
    // text, a label or a line leaves it no room is moved just clear of it either way, and those
    // left in the way are dropped: `lefts_` holds the moves that may keep the rules, the least
    // first.
    void offer_lefts(std::size_t i, const LabelBox& b, double from, double to, bool beside) {
        const DiagramLabel& l = labels_[i];
        const Placing& q = p_[i];
        const double w = b.width(), a = l.anchor_x, blank = q.gap - pixel_across_;
        const double least = from - kRounding, most = to + kRounding;
        lefts_.clear();
        // The places first offered are each weighed whole (clear); beside them, where the left
        // may not be: by the texts and labels on the row (a blank apart, and labels in the order
        // of their anchors), and by the lines through its glyphs.
        blocked_.clear();
        bool ringed = l.ring > 0;
        if (beside) {
            const LabelBox row{from - widest_gap_ - w, to + w + widest_gap_ + w, b.low, b.high};
            // Where one interval reaches well past the lefts from `from` to `to` and the layout's
            // left (offered wherever it is clear) either way, and so does the one that holds it
            // when all are merged, no left is offered: each of them is in its way, and every other
            // interval's ends lie beyond its own. (A ring's lefts are offered all.)
            const double need_low = std::min(least, b.left), need_high = std::max(most, b.left);
            auto closes = [&](const std::pair<double, double>& v) {
                return v.first < need_low && v.second > need_high && !ringed && v.first + 2 * Past(v.first) < need_low &&
                       v.second - 2 * Past(v.second) > need_high;
            };
            const LabelBox glyphs = Glyphs(digits(i, b), pixel_);
            // The text, label or line that closed the row before often closes this one too.
            if (closer_for_ == i && closes_again(i, b, row, glyphs, closes)) return;
            closer_for_ = i;
            closer_.kind = Closer::None;
            Closer text_closer;
            taken_.each_near(row, 0, [&](const Keeping& o) {
                const double hair = std::max(0.01 * std::min(b.height(), o.box.height()), pixel_);
                if (!(o.box.reach_low() < b.high + hair && b.low < o.box.reach_high() + hair) || owns(i, o)) return;
                ringed = ringed || o.box.ring > 0;
                const double g = std::max(q.gap, o.gap);
                block(o.box.left - g - w, o.box.right + g);
                if (text_closer.kind == Closer::None && closes({o.box.left - g - w, o.box.right + g})) text_closer = {Closer::Text, o.box, o.gap};
                if (!std::isnan(o.anchor) && std::fabs(o.anchor - a) > 1e-6 * (1 + std::fabs(a)) && o.box.low < b.high && b.low < o.box.high) {
                    const double within = std::max(w, o.box.width());
                    if (o.anchor < a)
                        block(o.box.left - w - within, o.box.left);
                    else
                        block(o.box.left, o.box.right + within);
                }
            });
            if (std::any_of(blocked_.begin(), blocked_.end(), closes)) {
                closer_ = text_closer;
                return;
            }
            for (NearLine* near : lines_near({row.left, row.right, glyphs.low, glyphs.high})) {
                NearLine& n = *near;
                // Where the line runs between the glyphs' foot and head (and its pen's reach).
                const double lo = glyphs.low - n.pen, hi = glyphs.high + n.pen;
                if (n.high < lo || n.low > hi || n.right < row.left || n.left > row.right) continue;
                const auto [x1, x2] = n.slanting && (lo > n.low || hi < n.high) ? n.part(lo, hi) : n.whole();
                block(x1 - n.pen - blank - w, x2 + n.pen + blank);
                const std::pair<double, double>& last = blocked_.back();
                if (last.first < need_low && last.second > need_high && closes(last)) {
                    if (!n.slanting && closes({n.left - n.pen - blank - w, n.right + n.pen + blank}))
                        closer_ = {Closer::Line, {n.left, n.right, n.low, n.high}, 0, n.pen};
                    return;
                }
            }
            std::sort(blocked_.begin(), blocked_.end());
            // Merged: each interval clear of the next.
            std::size_t n = 0;
            for (const auto& [lo, hi] : blocked_) {
                if (n > 0 && lo <= blocked_[n - 1].second) {
                    blocked_[n - 1].second = std::max(blocked_[n - 1].second, hi);
                } else {
                    blocked_[n++] = {lo, hi};
                }
            }
            blocked_.resize(n);
        }
        if (wanted_for_ != i) wanted_lefts(i, b);
        if (beside && wanted_beside_for_ != i) wanted_beside(i, b);
        auto offer = [&](double left) {
            if (left == b.left || (left >= least && left <= most)) lefts_.push_back(left - b.left);
        };
        auto consider = [&](double left) {
            if (!ringed && !blocked_.empty()) {
                // The interval in the way, if any: the first ending after it. Where one is, the
                // places just clear of it either way are offered with those of every interval.
                auto it = std::upper_bound(blocked_.begin(), blocked_.end(), left,
                                           [](double x, const std::pair<double, double>& v) { return x < v.second; });
                if (it != blocked_.end() && left > it->first) return;
            }
            offer(left);
        };
        // Of the lefts wanted on every row, those from `least` to `most`, and the layout's
        // wherever it is; beside them, the ends of its reach and those from `least` to `most`
        // where other marks come as near as its own (sorted).
        for (const double left : wanted_)
            if (left == b.left || (left >= least && left <= most)) consider(left);
        if (beside) {
            consider(from), consider(to);
            for (auto it = std::lower_bound(wanted_beside_.begin(), wanted_beside_.end(), least); it != wanted_beside_.end() && *it <= most; ++it)
                consider(*it);
        }
        if (beside && !ringed)
            for (const auto& [lo, hi] : blocked_) offer(lo - Past(lo)), offer(hi + Past(hi));
        std::sort(lefts_.begin(), lefts_.end(),
                  [](double x, double y) { return std::fabs(x) != std::fabs(y) ? std::fabs(x) < std::fabs(y) : x < y; });
        lefts_.erase(std::unique(lefts_.begin(), lefts_.end()), lefts_.end());
    }

    // The lefts label i is offered on every row, whose box at the layout's left is `b`: the
    // layout's, beside its anchor and mirrored about it, along its line, against the ends of its
    // home.
    void wanted_lefts(std::size_t i, const LabelBox& b) {
        const Placing& q = p_[i];
        const double w = b.width(), a = labels_[i].anchor_x, clear = (q.gap - pixel_across_) * 1.05;
        wanted_.assign({b.left, a - clear - w, a + clear, 2 * a - b.right, b.left + w / 2, b.left - w / 2,
                        std::min(q.home.left + 1e-6, q.home.right - w), std::max(q.home.right - 1e-6 - w, q.home.left)});
        if (q.home.width() >= w + 2 * clear) wanted_.insert(wanted_.end(), {q.home.left + clear, q.home.right - clear - w});
        for (int j = 3; j <= 16; ++j) wanted_.insert(wanted_.end(), {b.left - j * w / 4, b.left + j * w / 4});
        for (const double j : {0.5, 1.0}) wanted_.insert(wanted_.end(), {b.left - j * w / 4, b.left + j * w / 4});
        wanted_for_ = i;
    }
    // And beside them, where another mark of its kind comes as near as its own, the lefts either
    // side, sorted.
    void wanted_beside(std::size_t i, const LabelBox& b) {
        const Placing& q = p_[i];
        const double w = b.width();
        wanted_beside_.clear();
        for (const MarkSpan m : q.others) {
            for (const double mid : {(m.left + q.own.right - w) / 2, (m.right + q.own.left - w) / 2})
                wanted_beside_.insert(wanted_beside_.end(), {mid - Past(mid), mid + Past(mid)});
            wanted_beside_.insert(wanted_beside_.end(), {m.left - w - Past(m.left), m.right + Past(m.right)});
        }
        std::sort(wanted_beside_.begin(), wanted_beside_.end());
        wanted_beside_.erase(std::unique(wanted_beside_.begin(), wanted_beside_.end()), wanted_beside_.end());
        wanted_beside_for_ = i;
    }

    // Where the left may not be, one more interval: one that meets the interval added last is
    // joined to it (the pieces of a curve, one after the other), which leaves the union of them
    // all, and so the intervals merged from it, as they were.
    void block(double lo, double hi) {
        if (!blocked_.empty() && lo <= blocked_.back().second && blocked_.back().first <= hi) {
            blocked_.back().first = std::min(blocked_.back().first, lo);
            blocked_.back().second = std::max(blocked_.back().second, hi);
        } else {
            blocked_.push_back({lo, hi});
        }
    }

    // A line near a row: its extent, and the line.
    struct NearLine {
        NearLine() = default;
        NearLine(const Segment& line)
            : left(std::min(line.x1, line.x2)), right(std::max(line.x1, line.x2)), low(std::min(line.y1, line.y2)),
              high(std::max(line.y1, line.y2)), pen(line.pen), g(&line), slanting(line.y1 != line.y2 && line.x1 != line.x2) {}
        // Its whole part, where it lies wholly between a row's foot and head: worked out once.
        std::pair<double, double> whole() {
            if (!slanting) return {left, right};
            if (!whole_found) std::tie(x1, x2) = part(low, high), whole_found = true;
            return {x1, x2};
        }
        // Where its part from `lo` to `hi` up and down lies across: the least and the most. (An
        // upright line's part is where it is.)
        std::pair<double, double> part(double lo, double hi) const {
            auto x_at = [&](double y) { return g->x1 + (std::clamp(y, low, high) - g->y1) / (g->y2 - g->y1) * (g->x2 - g->x1); };
            const double at_lo = x_at(lo), at_hi = x_at(hi);
            return {std::min(at_lo, at_hi), std::max(at_lo, at_hi)};
        }
        double left = 0, right = 0, low = 0, high = 0, pen = 0;
        const Segment* g = nullptr;  // none: not yet worked out
        bool slanting = false, whole_found = false;
        double x1 = 0, x2 = 0;  // whole()'s
    };
    struct NearLines {
        LineIndex::Cells cells;
        std::vector<NearLine*> lines;
        std::uint64_t used = 0;
    };

    // The lines that may meet `b` (LineIndex::each_near), in the order drawn. Those found for the
    // last few boxes are kept and given again for a box over the same cells of the index: the rows
    // of a label, a pixel apart and taken up and down in turn, lie over a few of them mostly.
    const std::vector<NearLine*>& lines_near(const LabelBox& b) {
        const LineIndex::Cells cells = lines_.cells_of(b);
        const std::vector<Segment>& all = lines_.lines();
        if (line_extents_.size() != all.size()) line_extents_.assign(all.size(), NearLine());
        ++near_stamp_;
        NearLines* oldest = &near_[0];
        for (NearLines& n : near_) {
            if (n.used > 0 && n.cells == cells) {
                n.used = near_stamp_;
                return n.lines;
            }
            if (n.used < oldest->used) oldest = &n;
        }
        NearLines& n = *oldest;
        n.lines.clear();
        lines_.each_in(cells, [&](const Segment& g) {
            NearLine& line = line_extents_[static_cast<std::size_t>(&g - all.data())];
            if (!line.g) line = NearLine(g);  // each line's extent worked out when first met
            n.lines.push_back(&line);
        });
        n.cells = cells;
        n.used = near_stamp_;
        return n.lines;
    }

    // Label i at the nearest place that keeps the rules, or left out.
    void place(std::size_t i) {
        DiagramLabel& l = labels_[i];
        Placing& q = p_[i];
        const LabelBox& at = q.asked;
        const double w = at.width(), a = l.anchor_x;
        // Its mark up and down: as drawn, or the curve's height at the anchor, or the edge of the
        // layout's place towards it.
        const double anchor_y = std::isfinite(l.anchor_y) ? l.anchor_y : (l.away > 0 ? at.low : at.high);
        q.mark_low = std::isfinite(l.mark_low) ? std::min(l.mark_low, l.mark_high) : anchor_y;
        q.mark_high = std::isfinite(l.mark_low) ? std::max(l.mark_low, l.mark_high) : anchor_y;
        // Its reach, in the surface's pixels: a picture's units across and up are seldom alike.
        const double reach = std::max(w * per_x_ + kReachHeight * at.height() * per_y_, far_from(i, at)) + 1e-6;
        std::vector<LabelBox>& best = best_;  // the places alike at the least cost
        best.clear();
        // The layout's place, where it keeps the rules: no other costs as little.
        if (at.inside(q.home) && reads(i, at) && clear(i, at))
            best.push_back(at);
        // The places offered first; where none keeps the rules, those just clear of what stands
        // in the way too.
        for (int tier = 0; tier < 3 && best.empty(); ++tier) {
            const bool beside = tier > 0;
            offer_rows(i, reach, tier);
            double best_cost = std::numeric_limits<double>::infinity();
            for (const Row& r : rows_) {
                if (r.cost > best_cost + 1e-9) break;
                const LabelBox b = at.moved(0, r.dy);
                // Across: in its home, its ink beginning or ending within its own width of its
                // mark, and within its reach (a row stacked straight out beyond it: the layout's
                // left).
                const double across = (r.far > reach ? reach : std::sqrt(reach * reach - r.far * r.far)) / per_x_;
                const double mark_reach = std::min(w, across);
                const double from = std::max(q.home.left, q.own.left - w - mark_reach);
                const double to = std::min(q.home.right - w, q.own.right + mark_reach);
                if (from > to + kRounding || read_as_another(i, b)) continue;
                offer_lefts(i, b, from, to, beside);
                double found = -1;  // the size of the move across taken on this row
                for (const double dx : lefts_) {
                    const double c = cost(i, dx, r.dy, r.back);
                    if ((found >= 0 && std::fabs(dx) > found) || c > best_cost + 1e-9) break;
                    const LabelBox p = b.moved(dx, 0);
                    if (p.left < q.home.left || p.right > q.home.right) continue;
                    const bool reached = reaches(i, p, reach);
                    if (!reached && !(r.straight && (q.narrow || dx == 0))) continue;
                    if (!reached && !r.whole_line) continue;
                    if ((dx != 0 || r.dy != 0) && !r.inside) continue;
                    if (!reads(i, p) || !clear(i, p)) continue;
                    found = std::fabs(dx);
                    if (c < best_cost - 1e-9) best.clear(), best_cost = c;
                    best.push_back(p);
                }
            }
        }
        if (best.empty()) {
            l.left_out = true;
            l.clear = false;
            return;
        }
        // Among places alike, the one that leaves the most of the layout places of the labels
        // still to come, then the nearer its mark.
        std::size_t pick = 0;
        if (best.size() > 1) {
            std::size_t fewest = std::numeric_limits<std::size_t>::max();
            for (std::size_t k = 0; k < best.size(); ++k) {
                const Keeping me{best[k], q.gap, a};
                std::size_t meets = 0;
                for (std::size_t j = 0; j < labels_.size(); ++j)
                    if (j != i && p_[j].inked && !p_[j].placed && !labels_[j].left_out &&
                        !Apart(me, {p_[j].asked, p_[j].gap, labels_[j].anchor_x}, pixel_))
                        ++meets;
                if (meets < fewest || (meets == fewest && Across(best[k], q.own) < Across(best[pick], q.own)))
                    fewest = meets, pick = k;
            }
        }
        const LabelBox& p = best[pick];
        l.placed_x = l.x + (p.left - at.left);
        l.placed_top = l.top + (p.low - at.low);
        l.candidate = l.placed_x == l.x && l.placed_top == l.top ? 0 : 1;
        q.placed = true;
        taken_.add({p, q.gap, a});
    }

    platform::Surface meter_;
    std::vector<DiagramLabel>& labels_;
    const LineIndex& lines_;
    const double pixel_;
    double pixel_across_ = 0;  // the same pixel, across
    double per_x_ = 1, per_y_ = 1;  // the surface's pixels in a unit across and up
    double up_ = 1;                 // a unit up in units across, as the surface shows them
    std::vector<Placing> p_;
    std::vector<MarkSpan> others_;  // the other marks of each label's kind (Placing::others)
    Taken taken_;
    double widest_gap_ = 0, widest_ = 0;
    std::vector<Row> rows_, merged_;  // merged_: sort_rows' own
    std::vector<std::size_t> runs_, next_runs_;  // sort_rows' runs: where each begins, and the end
    std::vector<double> lefts_, wanted_, wanted_beside_, lows_;
    // The labels whose lefts wanted_ and wanted_beside_ hold.
    std::size_t wanted_for_ = std::numeric_limits<std::size_t>::max(), wanted_beside_for_ = std::numeric_limits<std::size_t>::max();
    std::vector<std::pair<double, double>> blocked_;
    std::vector<LabelBox> best_;
    // lines_near's: the lines of the cells of the last few rows, and when each was last asked for
    // (0: never).
    std::array<NearLines, 4> near_;
    // offer_lefts': what closed the last row of label closer_for_ on its own; the circles drawn
    // round texts and labels so far, while label ringed_for_ is placed.
    Closer closer_;
    std::size_t closer_for_ = std::numeric_limits<std::size_t>::max(), ringed_for_ = std::numeric_limits<std::size_t>::max();
    std::vector<LabelBox> ringed_;
    std::vector<NearLine> line_extents_;  // of each line of the index, in its order
    std::uint64_t near_stamp_ = 0;
};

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
