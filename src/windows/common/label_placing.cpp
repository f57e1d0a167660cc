#include "windows/common/label_placing.h"

#include <cmath>
#include <numbers>

namespace tovran {

double Blank_width(const platform::Surface& s) { return std::fabs(s.text_width(" ")); }

InkSpan Ink_span(const platform::Surface& s, double x, const std::string& text) {
    const std::size_t lead = text.find_first_not_of(' ');
    const std::string ink = text.substr(0, text.find_last_not_of(' ') + 1);
    return {x + (lead == std::string::npos ? 0 : s.text_width(text.substr(0, lead))), x + s.text_width(ink)};
}

bool Has_ink(std::string_view text) { return text.find_first_not_of(' ') != std::string_view::npos; }

LabelBox Text_box(const platform::Surface& s, double x, double top, const std::string& text) {
    const InkSpan ink = Ink_span(s, x, text);
    // The line runs below `top` on the screen, whichever way the user y axis points.
    const double below = top + s.text_height();
    const double eighth = std::fabs(below - top) / 8;
    const double left = std::min(ink.left, ink.right), right = std::max(ink.left, ink.right);
    return {left, right, std::min(top, below) + eighth, std::max(top, below) - eighth};
}

LabelBox Glyphs(const LabelBox& b, double line, double pixel) {
    const double in = std::min(line * 3 / 40, b.height() / 2) - std::fabs(pixel);
    return {b.left, b.right, b.low + in, b.high - in};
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

std::vector<Segment> Drawn_segments(const platform::Surface& s, double low, double high) {
    std::vector<Segment> out;
    const platform::DrawList& list = s.ops();
    if (list.empty()) return out;
    // Drawn_lines gives the lines in the drawing's own scale; from there into the surface's
    // present scale.
    const platform::DrawOp own = platform::Own_scale_step(list);
    auto at = [&](double x, double y) {
        return std::pair{s.pixel_to_user_x(s.op_to_pixel_x(own, x)), s.pixel_to_user_y(s.op_to_pixel_y(own, y))};
    };
    for (const platform::DrawnLine& g : platform::Drawn_lines(s)) {
        const auto [x1, y1] = at(g.x1, g.y1);
        const auto [x2, y2] = at(g.x2, g.y2);
        if (std::max(y1, y2) >= low && std::min(y1, y2) <= high) out.push_back({x1, y1, x2, y2});
    }
    return out;
}

namespace {
constexpr std::size_t kStrips = 256;
}

LineIndex::LineIndex(std::vector<Segment> lines) : lines_(std::move(lines)) {
    if (lines_.empty()) return;
    double left = std::numeric_limits<double>::infinity(), right = -left;
    for (const Segment& g : lines_) {
        left = std::min({left, g.x1, g.x2});
        right = std::max({right, g.x1, g.x2});
    }
    left_ = left;
    strip_ = std::max((right - left) / kStrips, 1e-9);
    strips_.assign(kStrips, {});
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        const Segment& g = lines_[i];
        const auto first = static_cast<std::size_t>((std::min(g.x1, g.x2) - left_) / strip_);
        const auto last = std::min(kStrips - 1, static_cast<std::size_t>((std::max(g.x1, g.x2) - left_) / strip_));
        if (last - first >= 16) {
            long_.push_back(i);
            continue;
        }
        for (std::size_t k = first; k <= last; ++k) strips_[k].push_back(i);
    }
}

bool LineIndex::crosses(const LabelBox& b, double across) const {
    if (lines_.empty()) return false;
    const double left = b.left - across, right = b.right + across;
    auto meets = [&](std::size_t i) {
        const Segment& g = lines_[i];
        if (std::max(g.x1, g.x2) < left || std::min(g.x1, g.x2) > right || std::max(g.y1, g.y2) < b.low ||
            std::min(g.y1, g.y2) > b.high)
            return false;
        return platform::Segment_meets_box(g.x1, g.y1, g.x2, g.y2, left, b.low, right, b.high);
    };
    if (std::any_of(long_.begin(), long_.end(), meets)) return true;
    const double from = std::floor((left - left_) / strip_), to = std::floor((right - left_) / strip_);
    if (to < 0 || from >= static_cast<double>(kStrips)) return false;
    const auto first = static_cast<std::size_t>(std::max(0.0, from));
    const auto last = std::min(kStrips - 1, static_cast<std::size_t>(to));
    for (std::size_t k = first; k <= last; ++k)
        if (std::any_of(strips_[k].begin(), strips_[k].end(), meets)) return true;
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
            const InkSpan ink = Ink_span(meter, 0, p.text);  // from the part's own left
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

std::vector<LabelBox> Drawn_texts(const platform::Surface& s, double low, double high, const std::vector<bool>& skip) {
    std::vector<LabelBox> texts;
    platform::Surface meter = s.blank_copy();
    std::size_t index = 0;
    for (const platform::DrawOp op : s.ops().steps()) {
        const std::size_t i = index++;
        if (op.kind != platform::DrawOp::Kind::Text || (i < skip.size() && skip[i]) || !Has_ink(op.text)) continue;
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

namespace {

// A place a label may take, and what it costs: the texts it comes within a blank of, whether a
// line runs through it, and how far it moves.
struct Option {
    LabelBox box;
    double x, top;
    int offer;
    bool lined;
    double move;  // 0 at the layout's place
    double weight = 1;  // kCramped for a label wider than two fifths of its span
};

// The number of the place a label takes packed side by side with the others of its line.
constexpr int kPacked = 1000;

// What the search weighs, in the order of the rule: a label left without a clear place, a label
// struck through by a line, a place back towards the axis (taken only where no other place is
// clear), then the moves.
constexpr double kLeftOut = 1e7, kLined = 1e4, kInward = 1000, kMoved = 100;
// A label wider than two fifths of its span cannot be kept clear of everything in a span crowded
// with others; where labels compete for the room, those with room of their own come first, each
// cramped one weighing a tenth of one of them.
constexpr double kCramped = 0.1;

double Cost(const Option& o) { return o.weight * ((o.lined ? kLined : 0) + o.move); }
// What leaving out a label of that weight costs.
double Left_out(double weight) { return weight * kLeftOut; }

// Whether a box moved from the layout's place stays on its side of the label's axis.
bool On_its_side(const DiagramLabel& l, const LabelBox& b) {
    if (std::isnan(l.axis)) return true;
    return l.away > 0 ? b.low >= l.axis - kRounding : b.high <= l.axis + kRounding;
}

// How far the box lies from the point (x, y).
double Distance(const LabelBox& b, double x, double y) {
    const double dx = std::max({b.left - x, 0.0, x - b.right}), dy = std::max({b.low - y, 0.0, y - b.high});
    return std::hypot(dx, dy);
}

// Whether a place `b` of a label whose layout place is `at` lies no further from its anchor than
// the label's width and height (`times` over), or than the layout's place does.
bool Within_reach(const DiagramLabel& l, const LabelBox& at, const LabelBox& b, double times = 1) {
    const double ay = std::isfinite(l.anchor_y) ? l.anchor_y : (l.away > 0 ? at.low : at.high);
    const double reach = std::max(times * (at.width() + at.height()), Distance(at, l.anchor_x, ay)) + 1e-6;
    return Distance(b, l.anchor_x, ay) <= reach;
}

// The places offered to a label, the layout's first (see the header), as the top-left corners
// of its first part.
struct Offer {
    double x, top;
    bool inward = false;  // back towards the axis: a last resort (kInward)
    bool whole_line = false;  // its line's leading in the home too: it ends at no edge of the picture
};
std::vector<Offer> Offers(const DiagramLabel& l, const LabelBox& at, const LabelBox& home, bool narrow, double line,
                          double blank) {
    const double w = at.width(), ink_offset = at.left - l.x;
    // A blank and a hair: a line ending at the anchor or the span's end stays clear of the ink.
    const double clear = blank * 1.05;
    // Across: the layout's place, the other side of the anchor (its ink ending a blank before
    // it), right of it (starting a blank after it: clear of a line drawn at the anchor), mirrored
    // about it, half its width either way; then along the line in quarters of its width, as far
    // as the reach allows.
    std::vector<double> lefts = {at.left,         l.anchor_x - clear - w, l.anchor_x + clear,
                                 2 * l.anchor_x - at.right, at.left + w / 2,   at.left - w / 2};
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
    std::vector<double> tops;
    for (double k : {0.0, 0.5, 0.8, 1.0, 1.6, 2.0, 2.4, 3.0}) tops.push_back(l.top + l.away * k * line);
    // Straight out from the layout's place, up to three lines: the labels of loads crowding a
    // span stack there, whatever their reach.
    const std::size_t straight_out = tops.size();
    // Back towards the axis, as a last resort: where further out the diagram ends (a load's value
    // under its case's title) or other labels crowd, over what it labels rather than over another
    // label.
    std::vector<double> inward;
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
        const LabelBox kept = Kept_inside(at, {home.left, home.right, home.low + line / 8, home.high - line / 8});
        const double top = l.top + (kept.low - at.low);
        for (double k : {0.0, 0.5, 1.0, 1.5, 2.0, 3.0}) tops.push_back(top - l.away * k * line);
    }
    auto unique = [](std::vector<double>& v) {
        std::vector<double> out;
        for (double x : v)
            if (std::none_of(out.begin(), out.end(), [&](double y) { return std::fabs(x - y) < 1e-9; })) out.push_back(x);
        v = std::move(out);
    };
    unique(lefts);
    unique(tops);
    std::erase_if(inward, [&](double y) {
        return std::any_of(tops.begin(), tops.end(), [&](double t) { return std::fabs(t - y) < 1e-9; });
    });
    std::vector<Offer> offers;
    for (const auto* list : {&tops, &inward})
        for (std::size_t t = 0; t < list->size(); ++t)
            for (double left : lefts) {
                const double top = (*list)[t];
                // Over a span narrower than the label, its labels stack: up to three lines.
                const bool stacked = narrow || (list == &tops && t < straight_out && left == at.left);
                const bool reached = Within_reach(l, at, at.moved(left - at.left, top - l.top));
                const bool back = list == &inward;
                if (offers.empty() || stacked || reached) offers.push_back({left - ink_offset, top, back, back || !reached});
            }
    return offers;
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
// across where they share a line, and on one line in the order of their anchors, so that the
// values of a load's two ends, or of two loads, read left to right as what they label.
bool Apart(const LabelBox& a, double gap_a, double anchor_a, const LabelBox& b, double gap_b, double anchor_b) {
    if (a.near(b, gap_a) || b.near(a, gap_b)) return false;
    const bool one_line = a.low < b.high && b.low < a.high;
    if (!one_line || std::fabs(anchor_a - anchor_b) < 1e-9) return true;
    return (anchor_a < anchor_b) == (a.left < b.left);
}

// The labels that may stand in each other's way, placed together: for each a place clear of the
// others of the group (and of everything placed before), at the least cost; a label that finds
// none is left out, only where no other choice of places takes in more. The search gives up
// after a number of tries, with the best it found.
class GroupSearch {
public:
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

    GroupSearch(const std::vector<std::vector<Option>>& options, const std::vector<double>& gaps,
                const std::vector<double>& anchors, const std::vector<std::size_t>& members)
        : options_(options), gaps_(gaps), anchors_(anchors), members_(members), chosen_(members.size(), kNone) {}

    std::vector<std::size_t> solve() {
        budget_ = 5000;
        least_after_.assign(members_.size() + 1, 0);
        for (std::size_t m = members_.size(); m-- > 0;) {
            const auto& o = options_[members_[m]];
            least_after_[m] = least_after_[m + 1] + (o.empty() ? left_out(m) : Cost(o.front()));
        }
        best_.assign(members_.size(), kNone);
        best_cost_ = std::numeric_limits<double>::infinity();
        step(0, 0);
        settle();
        packed();
        repair();
        return best_;
    }

private:
    // What leaving member m out costs.
    double left_out(std::size_t m) const {
        const auto& o = options_[members_[m]];
        return Left_out(o.empty() ? 1 : o.front().weight);
    }
    bool apart(std::size_t m, std::size_t k, std::size_t e, std::size_t q) const {
        const std::size_t i = members_[m], j = members_[e];
        return Apart(options_[i][k].box, gaps_[i], anchors_[i], options_[j][q].box, gaps_[j], anchors_[j]);
    }
    // What a choice of places costs in all.
    double cost_of(const std::vector<std::size_t>& chosen) const {
        double c = 0;
        for (std::size_t m = 0; m < chosen.size(); ++m)
            c += chosen[m] == kNone ? left_out(m) : Cost(options_[members_[m]][chosen[m]]);
        return c;
    }
    // Where the bounded search leaves members out or struck through in a large group: each member
    // in turn takes the place that costs least with the others where they are, a place meeting
    // another counted as a label left out, until no member moves; then those still meeting one
    // placed before them take their cheapest place clear of all, or are left out. Kept where it
    // costs less than what the search found. Started from every member at its cheapest place and
    // from the search's own choice.
    void settle() {
        const std::size_t n = members_.size();
        if (n < 3) return;
        // From every member at its cheapest place, and from where the search left them.
        std::vector<std::size_t> cheapest(n, kNone), found = best_;
        for (std::size_t m = 0; m < n; ++m)
            if (!options_[members_[m]].empty()) {
                cheapest[m] = 0;
                if (found[m] == kNone) found[m] = 0;
            }
        settle_from(cheapest);
        settle_from(found);
    }
    void settle_from(std::vector<std::size_t> at) {
        const std::size_t n = members_.size();
        auto meets_at = [&](std::size_t m, std::size_t k, std::size_t upto) {
            std::size_t c = 0;
            for (std::size_t e = 0; e < upto; ++e)
                if (e != m && at[e] != kNone && !apart(m, k, e, at[e])) ++c;
            return c;
        };
        for (int round = 0; round < 12; ++round) {
            bool moved = false;
            for (std::size_t m = 0; m < n; ++m) {
                const auto& own = options_[members_[m]];
                if (own.empty()) continue;
                std::size_t pick = at[m];
                double least = std::numeric_limits<double>::infinity();
                for (std::size_t k = 0; k < own.size(); ++k) {
                    if (Cost(own[k]) >= least) break;  // the options come cheapest first
                    const double c = Cost(own[k]) + kLeftOut * static_cast<double>(meets_at(m, k, n));
                    if (c < least) least = c, pick = k;
                }
                moved |= pick != at[m];
                at[m] = pick;
            }
            if (!moved) break;
        }
        keep_if_cheaper(at);
    }
    // Every member at its place packed side by side with the others of its line (where it has
    // one), the rest where they are; those that then meet a member before them at the cheapest
    // place clear of all, or left out. Kept where it costs less.
    void packed() {
        std::vector<std::size_t> at = best_;
        bool any = false;
        for (std::size_t m = 0; m < members_.size(); ++m) {
            const auto& own = options_[members_[m]];
            for (std::size_t k = 0; k < own.size(); ++k)
                if (own[k].offer == kPacked) {
                    at[m] = k;
                    any = true;
                    break;
                }
        }
        if (any) keep_if_cheaper(at);
    }
    // The places `at`, those of members that meet one before them changed for their cheapest
    // place clear of all before them (or none), kept as the best where they cost less.
    void keep_if_cheaper(std::vector<std::size_t> at) {
        for (std::size_t m = 0; m < members_.size(); ++m) {
            auto meets_before = [&](std::size_t k) {
                for (std::size_t e = 0; e < m; ++e)
                    if (at[e] != kNone && !apart(m, k, e, at[e])) return true;
                return false;
            };
            if (at[m] == kNone || !meets_before(at[m])) continue;
            const auto& own = options_[members_[m]];
            std::size_t k = 0;
            while (k < own.size() && meets_before(k)) ++k;
            at[m] = k < own.size() ? k : kNone;
        }
        if (cost_of(at) < cost_of(best_)) best_ = at;
    }
    // For each place of each member, the members whose present places meet it (up to kMany:
    // a place that so many meet is not looked at again).
    static constexpr std::size_t kMany = 4;
    void find_blockers() {
        const std::size_t n = members_.size();
        blockers_.assign(n, {});
        for (std::size_t m = 0; m < n; ++m) {
            const auto& own = options_[members_[m]];
            blockers_[m].assign(own.size(), {});
            for (std::size_t k = 0; k < own.size(); ++k) {
                auto& in_way = blockers_[m][k];
                for (std::size_t e = 0; e < n && in_way.size() < kMany; ++e)
                    if (e != m && best_[e] != kNone && !apart(m, k, e, best_[e])) in_way.push_back(e);
            }
            budget_ -= static_cast<long>(n * own.size());
        }
    }
    // A place for member x clear of the members that have moved (at their new places) and of the
    // others where they are, but for those `leaving` theirs: the cheapest; or, `depth` times
    // over, one that meets a single other member, which in turn finds such a place.
    using Moves = std::vector<std::pair<std::size_t, std::size_t>>;
    bool chain(std::size_t x, int depth, Moves& moved, const std::vector<std::size_t>& leaving) {
        auto gone = [&](std::size_t e) {
            return std::find(leaving.begin(), leaving.end(), e) != leaving.end() ||
                   std::any_of(moved.begin(), moved.end(), [&](const auto& p) { return p.first == e; });
        };
        const auto& own = options_[members_[x]];
        for (std::size_t q = 0; q < own.size() && budget_ > 0; ++q) {
            --budget_;
            const auto& in_way = blockers_[x][q];
            if (in_way.size() >= kMany) continue;
            std::size_t next = kNone, count = 0;
            for (std::size_t e : in_way)
                if (!gone(e)) next = e, ++count;
            if (count > 1 || (count == 1 && depth == 0)) continue;
            if (std::any_of(moved.begin(), moved.end(), [&](const auto& p) { return !apart(x, q, p.first, p.second); }))
                continue;
            moved.emplace_back(x, q);
            if (count == 0 || chain(next, depth - 1, moved, leaving)) return true;
            moved.pop_back();
        }
        return false;
    }
    // Where the search gave up with a member left out or struck through by a line: a place of
    // its own that meets one or two other members only, those moved to the cheapest places of
    // their own clear of all (or that push another member on to such a place, a chain of up to
    // three), where that costs less in all.
    bool to_mend(std::size_t m) const {
        return !options_[members_[m]].empty() && (best_[m] == kNone || options_[members_[m]][best_[m]].lined);
    }
    void repair() {
        bool any = false;
        for (std::size_t m = 0; m < members_.size(); ++m) any |= to_mend(m);
        if (!any) return;
        budget_ = 600000;  // pairs of places compared, places tried
        find_blockers();
        for (int round = 0; round < 2; ++round)
            for (std::size_t m = 0; m < members_.size() && budget_ > 0; ++m) {
                if (!to_mend(m)) continue;
                const auto& own = options_[members_[m]];
                for (std::size_t k = 0; k < own.size() && budget_ > 0; ++k) {
                    if (best_[m] != kNone && !(Cost(own[k]) < Cost(own[best_[m]]))) break;  // cheapest first
                    // Copied: a mend finds the blockers anew.
                    const std::vector<std::size_t> leaving = blockers_[m][k];
                    if (leaving.size() > 2) continue;
                    Moves moved{{m, k}};
                    bool placed = true;
                    for (std::size_t e : leaving)
                        if (!chain(e, 2, moved, leaving)) {
                            placed = false;
                            break;
                        }
                    if (!placed) continue;
                    std::vector<std::size_t> at = best_;
                    for (const auto& [x, q] : moved) at[x] = q;
                    if (!(cost_of(at) < cost_of(best_))) continue;
                    best_ = at;
                    find_blockers();
                    if (!own[k].lined) break;
                }
            }
    }

    void step(std::size_t m, double cost) {
        if (cost + least_after_[m] >= best_cost_) return;
        if (m == members_.size()) {
            best_ = chosen_, best_cost_ = cost;
            return;
        }
        const std::size_t i = members_[m];
        for (std::size_t k = 0; k < options_[i].size() && budget_ > 0; ++k) {
            --budget_;
            const double c = cost + Cost(options_[i][k]);
            if (c + least_after_[m + 1] >= best_cost_) return;  // the options come cheapest first
            bool clear = true;
            for (std::size_t e = 0; e < m && clear; ++e)
                if (chosen_[e] != kNone) clear = apart(m, k, e, chosen_[e]);
            if (!clear) continue;
            chosen_[m] = k;
            step(m + 1, c);
        }
        chosen_[m] = kNone;
        if (budget_ > 0) step(m + 1, cost + left_out(m));
    }

    const std::vector<std::vector<Option>>& options_;
    const std::vector<double>& gaps_;
    const std::vector<double>& anchors_;
    const std::vector<std::size_t>& members_;
    std::vector<std::size_t> chosen_, best_;
    std::vector<std::vector<std::vector<std::size_t>>> blockers_;  // by member and place
    std::vector<double> least_after_;
    double best_cost_ = 0;
    long budget_ = 0;
};

std::size_t Root(std::vector<std::size_t>& parent, std::size_t i) {
    while (parent[i] != i) i = parent[i] = parent[parent[i]];
    return i;
}

}  // namespace

// The places the members of a group take, one to a member (none: left out). The group is
// searched together; where a label with room of its own is then left out or struck through
// while cramped ones share the group, those with room are searched first among themselves and
// the cramped ones in the room they leave, kept where that costs less in all.
using Places = std::vector<std::optional<Option>>;
Places Place_group(const std::vector<std::vector<Option>>& options, const std::vector<double>& gap,
                   const std::vector<double>& anchor, const std::vector<double>& weight,
                   const std::vector<std::size_t>& group) {
    // The members at positions `at` of the group searched among the places `from`.
    auto search = [&](const std::vector<std::vector<Option>>& from, const std::vector<std::size_t>& at, Places& out) {
        std::vector<std::size_t> members;
        for (std::size_t m : at) members.push_back(group[m]);
        const std::vector<std::size_t> chosen = GroupSearch(from, gap, anchor, members).solve();
        for (std::size_t k = 0; k < at.size(); ++k)
            if (chosen[k] != GroupSearch::kNone) out[at[k]] = from[members[k]][chosen[k]];
    };
    auto cost_of = [&](const Places& p) {
        double c = 0;
        for (std::size_t m = 0; m < group.size(); ++m) c += p[m] ? Cost(*p[m]) : Left_out(weight[group[m]]);
        return c;
    };
    std::vector<std::size_t> every, roomy, cramped;
    for (std::size_t m = 0; m < group.size(); ++m) {
        every.push_back(m);
        (weight[group[m]] == 1 ? roomy : cramped).push_back(m);
    }
    Places places(group.size());
    search(options, every, places);
    const bool mend = !cramped.empty() && std::any_of(roomy.begin(), roomy.end(), [&](std::size_t m) {
        return !options[group[m]].empty() && (!places[m] || places[m]->lined);
    });
    if (!mend) return places;
    Places first(group.size());
    search(options, roomy, first);
    // The cramped ones' places clear of those with room.
    std::vector<std::vector<Option>> rest(options.size());
    for (std::size_t m : cramped) {
        const std::size_t c = group[m];
        for (const Option& o : options[c])
            if (std::all_of(roomy.begin(), roomy.end(), [&](std::size_t r) {
                    return !first[r] || Apart(o.box, gap[c], anchor[c], first[r]->box, gap[group[r]], anchor[group[r]]);
                }))
                rest[c].push_back(o);
    }
    search(rest, cramped, first);
    return cost_of(first) < cost_of(places) ? first : places;
}

double Screen_pixel(const platform::Surface& s) { return std::fabs(s.pixel_to_user_y(1) - s.pixel_to_user_y(0)); }

void Place_labels(const platform::Surface& page, std::vector<DiagramLabel>& labels, const std::vector<LabelBox>& texts,
                  const LineIndex& lines, double pixel) {
    platform::Surface meter = page.blank_copy();
    // What labels keep clear of, each with the blank it keeps: the larger of two labels' blanks
    // lies between them.
    struct Taken {
        LabelBox box;
        double gap;
        double weight = 1;  // kCramped for a cramped label's place
    };
    std::vector<Taken> taken;
    for (const LabelBox& t : texts) taken.push_back({t, 0});
    auto meets = [](const LabelBox& b, double gap, const Taken& t) {
        const double g = std::max(gap, t.gap);
        return b.near(t.box, g) || t.box.near(b, g);
    };
    auto clear_of_taken = [&](const LabelBox& b, double gap) {
        return std::none_of(taken.begin(), taken.end(), [&](const Taken& t) { return meets(b, gap, t); });
    };

    const std::size_t n = labels.size();
    std::vector<LabelBox> asked(n), home(n);
    std::vector<bool> narrow(n);
    std::vector<double> gap(n), line(n), anchor(n), weight(n);
    std::vector<bool> done(n, false);
    for (std::size_t i = 0; i < n; ++i) {
        DiagramLabel& l = labels[i];
        meter.state.font = l.font;
        asked[i] = Label_box(meter, l, l.x, l.top);
        // Widened by a millionth: a place computed to lie on the home's edge lies in it.
        // A ringed label's text keeps in its span; its circle may reach beyond.
        double overhang_left = 0, overhang_right = 0;
        if (l.ring > 0) {
            DiagramLabel text = l;
            text.ring = 0;
            const LabelBox ink = Label_box(meter, text, l.x, l.top);
            overhang_left = ink.left - asked[i].left;
            overhang_right = asked[i].right - ink.right;
        }
        const LabelBox own = Home_of(l, asked[i].width(), overhang_left, overhang_right);
        narrow[i] = own.width() <= asked[i].width() + kRounding;
        weight[i] = own.width() < 2.5 * asked[i].width() ? kCramped : 1;
        home[i] = With_rounding(own, 1e-6);
        gap[i] = Blank_width(meter);
        line[i] = std::fabs(meter.text_height());
        anchor[i] = l.anchor_x;
        l.placed_x = l.x;
        l.placed_top = l.top;
        l.candidate = 0;
        l.clear = true;
        done[i] = !Label_has_ink(l);
    }
    // A line keeps a blank clear of a label's glyphs across ("3.00" a hair before its arrow
    // reads "3.00|"); up and down it may pass by them, through the leading (Glyphs).
    auto lined = [&](std::size_t i, const LabelBox& b) { return lines.crosses(Glyphs(b, line[i], pixel), gap[i]); };

    // First every label whose layout place is clear of everything, the other labels' layout
    // places included: it stays exactly there.
    for (std::size_t i = 0; i < n; ++i) {
        if (done[i]) continue;
        bool stays = asked[i].inside(home[i]) && clear_of_taken(asked[i], gap[i]) && !lined(i, asked[i]);
        for (std::size_t j = 0; j < n && stays; ++j)
            if (j != i && Label_has_ink(labels[j]) && (asked[i].near(asked[j], gap[i]) || asked[j].near(asked[i], gap[j])))
                stays = false;
        done[i] = stays;
    }
    for (std::size_t i = 0; i < n; ++i)
        if (done[i] && Label_has_ink(labels[i])) taken.push_back({asked[i], gap[i]});

    // The places the others may take, and the groups of those that may meet.
    std::vector<std::vector<Option>> options(n), all(n);
    std::vector<LabelBox> reach(n);
    std::vector<std::size_t> parent(n);
    for (std::size_t i = 0; i < n; ++i) {
        parent[i] = i;
        if (done[i]) continue;
        const DiagramLabel& l = labels[i];
        meter.state.font = l.font;
        const std::vector<Offer> offers = Offers(l, asked[i], home[i], narrow[i], line[i], gap[i]);
        // The texts near any of its places: those it may meet.
        LabelBox span = asked[i];
        for (const Offer& o : offers) span = span.joined(asked[i].moved(o.x - l.x, o.top - l.top));
        std::vector<Taken> near;
        for (const Taken& t : taken)
            if (meets(span, gap[i], t)) near.push_back(t);
        auto clear_of_near = [&](const LabelBox& b) {
            return std::none_of(near.begin(), near.end(), [&](const Taken& t) { return meets(b, gap[i], t); });
        };
        reach[i] = asked[i];
        for (std::size_t k = 0; k < offers.size(); ++k) {
            const LabelBox b = asked[i].moved(offers[k].x - l.x, offers[k].top - l.top);
            if (!b.inside(home[i])) continue;
            if (k > 0 && !On_its_side(l, b)) continue;
            // Back towards the axis, or stacked beyond its reach: its whole line in the diagram,
            // leading and all; such a place ends at no edge of the picture.
            if (offers[k].whole_line && !LabelBox{b.left, b.right, b.low - line[i] / 8, b.high + line[i] / 8}.inside(home[i]))
                continue;
            reach[i] = reach[i].joined(b);
            const double dx = offers[k].x - l.x, dy = offers[k].top - l.top;
            const double move =
                k == 0 ? 0 : kMoved + 10 * (std::fabs(dx) + std::fabs(dy)) / line[i] + (offers[k].inward ? kInward : 0);
            // Whether a line runs through it is looked up only for a place clear of the texts;
            // for the others when a label left out looks among them.
            Option o{b, offers[k].x, offers[k].top, static_cast<int>(k), false, move, weight[i]};
            if (clear_of_near(b)) {
                o.lined = lined(i, b);
                options[i].push_back(o);
            }
            all[i].push_back(o);
        }
        if (all[i].empty()) {
            // No place offered lies in the home: the layout's place moved into it.
            const LabelBox kept = Kept_inside(asked[i], home[i]);
            const double dx = kept.left - asked[i].left, dy = kept.high - asked[i].high;
            const Option o{kept,           l.x + dx,
                           l.top + dy,     -1,
                           lined(i, kept), kMoved + 10 * (std::fabs(dx) + std::fabs(dy)) / line[i],
                           weight[i]};
            all[i].push_back(o);
            if (clear_of_taken(kept, gap[i])) options[i].push_back(o);
            reach[i] = reach[i].joined(kept);
        }
        std::stable_sort(options[i].begin(), options[i].end(),
                         [](const Option& a, const Option& b) { return Cost(a) < Cost(b); });
    }
    auto meet = [&](std::size_t i, std::size_t j) {
        const double g = std::max(gap[i], gap[j]);
        if (!reach[i].near(reach[j], g)) return false;
        // Places that share no height keep apart whatever their order across.
        auto level = [](const LabelBox& a, const LabelBox& b) {
            return a.reach_low() < b.reach_high() && b.reach_low() < a.reach_high();
        };
        for (const Option& a : options[i]) {
            if (!level(a.box, reach[j])) continue;
            for (const Option& b : options[j])
                if (level(a.box, b.box) && !Apart(a.box, gap[i], anchor[i], b.box, gap[j], anchor[j])) return true;
        }
        return false;
    };
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = i + 1; j < n; ++j)
            if (!done[i] && !done[j] && Root(parent, i) != Root(parent, j) && meet(i, j))
                parent[Root(parent, i)] = Root(parent, j);

    auto take = [&](std::size_t i, const Option& o, bool clear) {
        labels[i].placed_x = o.x;
        labels[i].placed_top = o.top;
        labels[i].candidate = o.offer;
        labels[i].clear = clear;
        taken.push_back({o.box, gap[i], weight[i]});
    };
    // A line of the layout in one span: the labels of other spans keep to theirs.
    auto same_line = [&](std::size_t i, std::size_t j) {
        return std::fabs(labels[i].top - labels[j].top) < kRounding && std::fabs(home[i].left - home[j].left) < kRounding &&
               std::fabs(home[i].right - home[j].right) < kRounding;
    };
    std::vector<std::size_t> left_out;
    for (std::size_t first = 0; first < n; ++first) {
        if (done[first] || Root(parent, first) != first) continue;
        std::vector<std::size_t> group;
        for (std::size_t i = 0; i < n; ++i)
            if (!done[i] && Root(parent, i) == first) group.push_back(i);
        // Those on one line of the layout, packed side by side: one more place each.
        for (std::size_t a = 0; a < group.size(); ++a) {
            std::vector<std::size_t> row;
            for (std::size_t b = 0; b < group.size(); ++b)
                if (same_line(group[b], group[a])) {
                    if (b < a) break;  // the row was packed with its first member
                    row.push_back(group[b]);
                }
            if (row.size() < 2 || row.front() != group[a]) continue;
            std::vector<LabelBox> boxes, homes;
            std::vector<double> anchors;
            double g = 0;
            for (std::size_t i : row) {
                boxes.push_back(asked[i]);
                homes.push_back(home[i]);
                anchors.push_back(anchor[i]);
                g = std::max(g, gap[i]);
            }
            // A hair more than the least, so that packed labels stay apart.
            const std::vector<double> lefts = Packed_lefts(boxes, anchors, homes, g * 1.05);
            for (std::size_t k = 0; k < row.size(); ++k) {
                const std::size_t i = row[k];
                const double dx = lefts[k] - asked[i].left;
                const LabelBox b = asked[i].moved(dx, 0);
                // Packed, a label may stand twice as far from its anchor as alone: its row
                // reads as the values of its loads in their order.
                if (std::fabs(dx) < kRounding || !b.inside(home[i]) || !Within_reach(labels[i], asked[i], b, 2) ||
                    !clear_of_taken(b, gap[i]))
                    continue;
                options[i].push_back({b, labels[i].x + dx, labels[i].top, kPacked, lined(i, b),
                                      kMoved + 10 * std::fabs(dx) / line[i], weight[i]});
                std::stable_sort(options[i].begin(), options[i].end(),
                                 [](const Option& x, const Option& y) { return Cost(x) < Cost(y); });
            }
        }
        // The members with the fewest places first: the search meets their conflicts early.
        std::stable_sort(group.begin(), group.end(),
                         [&](std::size_t a, std::size_t b) { return options[a].size() < options[b].size(); });
        const Places places = Place_group(options, gap, anchor, weight, group);
        for (std::size_t m = 0; m < group.size(); ++m) {
            done[group[m]] = true;
            if (places[m])
                take(group[m], *places[m], true);
            else
                left_out.push_back(group[m]);
        }
    }
    // Those left out, once every other label has its place: the place in the home that comes
    // within a blank of the fewest texts (none, where the search gave up before it found one),
    // a cramped label's counting for a tenth, and each the more the more of the label it covers
    // (two labels at one place read as neither); then clear of the lines, then the least move.
    for (std::size_t i : left_out) {
        const Option* best = nullptr;
        double best_hits = std::numeric_limits<double>::infinity();
        double best_cost = 0;
        for (Option& o : all[i]) {
            double hits = 0;
            const double area = std::max(o.box.width() * o.box.height(), 1e-12);
            for (const Taken& t : taken)
                if (meets(o.box, gap[i], t)) {
                    const double w = std::min(o.box.right, t.box.right) - std::max(o.box.left, t.box.left);
                    const double h = std::min(o.box.high, t.box.high) - std::max(o.box.low, t.box.low);
                    const double covered = std::clamp(std::max(w, 0.0) * std::max(h, 0.0) / area, 0.0, 1.0);
                    hits += t.weight * (1 + covered);
                }
            if (best && hits > best_hits) continue;
            o.lined = lined(i, o.box);
            if (!best || hits < best_hits || Cost(o) < best_cost) best = &o, best_hits = hits, best_cost = Cost(o);
        }
        take(i, *best, best_hits == 0);
    }
}

void Print_label(platform::Surface& s, const DiagramLabel& l) {
    const platform::Font font = s.state.font;
    const platform::Color color = s.state.fore_color;
    s.state.font = l.font;
    const std::vector<double> lefts = Part_lefts(s, l, l.placed_x);
    for (std::size_t i = 0; i < l.parts.size(); ++i) {
        s.state.font = l.parts[i].font.value_or(l.font);
        s.state.fore_color = l.parts[i].color.value_or(color);
        s.current_x = lefts[i];
        s.current_y = l.placed_top;
        s.print(l.parts[i].text);
    }
    s.state.font = font;
    s.state.fore_color = color;
}

}  // namespace tovran

