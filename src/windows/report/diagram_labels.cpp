#include "windows/report/diagram_labels.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "windows/report/report_diagram_parts.h"

namespace tovran::diagrams {

InkBox Ink_of(const platform::Surface& printer, double x, double top, const std::string& text) {
    const double h = std::abs(printer.text_height());
    const InkSpan s = Ink_span(printer, x, text);
    // The glyphs keep a little clear of the ends of the measured width: a line drawn at the
    // text's own x touches no ink.
    return {s.left + 0.15, s.right - 0.15, top - 0.9 * h, top - 0.1 * h};
}

LabelBox Text_box(const platform::Surface& printer, double x, double top, const std::string& text) {
    const InkSpan s = Ink_span(printer, x, text);
    const LabelBox line = Text_room(printer, s.left, top, "");
    const double eighth = std::fabs(printer.text_height()) / 8;
    return {s.left, std::max(s.left, s.right), line.low + eighth, line.high - eighth};
}

bool Segment_meets(const InkBox& b, double x1, double y1, double x2, double y2) {
    return platform::Segment_meets_box(x1, y1, x2, y2, b.left, b.bottom, b.right, b.top);
}

std::vector<Segment> Drawn_segments(const platform::DrawList& ops, double low, double high) {
    std::vector<Segment> out;
    auto add = [&](double x1, double y1, double x2, double y2) {
        if (std::max(y1, y2) > low && std::min(y1, y2) < high) out.push_back({x1, y1, x2, y2});
    };
    // An arc from angle a to angle b (counter-clockwise, y upward) in chords of at most 15 degrees.
    auto chords = [&](double cx, double cy, double r, double a, double b) {
        while (b < a) b += 2 * std::numbers::pi;
        const int n = std::max(1, static_cast<int>(std::ceil((b - a) / (std::numbers::pi / 12))));
        for (int i = 0; i < n; ++i) {
            const double t0 = a + (b - a) * i / n, t1 = a + (b - a) * (i + 1) / n;
            add(cx + r * std::cos(t0), cy + r * std::sin(t0), cx + r * std::cos(t1), cy + r * std::sin(t1));
        }
    };
    for (const platform::DrawOp op : ops.steps()) {
        switch (op.kind) {
            case platform::DrawOp::Kind::Line: add(op.x1, op.y1, op.x2, op.y2); break;
            case platform::DrawOp::Kind::Box:
            case platform::DrawOp::Kind::FilledBox:
                add(op.x1, op.y1, op.x2, op.y1);
                add(op.x2, op.y1, op.x2, op.y2);
                add(op.x2, op.y2, op.x1, op.y2);
                add(op.x1, op.y2, op.x1, op.y1);
                break;
            case platform::DrawOp::Kind::Circle: chords(op.x1, op.y1, op.x2, 0, 2 * std::numbers::pi); break;
            case platform::DrawOp::Kind::Arc: chords(op.x1, op.y1, op.x2, op.start_angle, op.end_angle); break;
            case platform::DrawOp::Kind::Polygon:
                for (std::size_t i = 0; i < op.points.size(); ++i) {
                    const auto& a = op.points[i];
                    const auto& b = op.points[(i + 1) % op.points.size()];
                    add(a.first, a.second, b.first, b.second);
                }
                break;
            case platform::DrawOp::Kind::Text: break;
        }
    }
    return out;
}

std::vector<double> Part_lefts(const platform::Surface& meter, const ReportLabel& l, double x) {
    std::vector<double> lefts;
    const double blank = Blank_width(meter);
    double ink_end = -std::numeric_limits<double>::infinity();
    for (const ReportLabel::Part& p : l.parts) {
        double left = x + p.dx;
        if (Has_ink(p.text)) {
            const InkSpan ink = Ink_span(meter, 0, p.text);  // from the part's own left
            if (!lefts.empty()) left = std::max(left, ink_end + blank - ink.left);
            ink_end = left + ink.right;
        }
        lefts.push_back(left);
    }
    return lefts;
}

LabelBox Label_box(const platform::Surface& meter, const ReportLabel& l, double x, double top) {
    const std::vector<double> lefts = Part_lefts(meter, l, x);
    LabelBox box{};
    bool any = false;
    for (std::size_t i = 0; i < l.parts.size(); ++i) {
        if (!Has_ink(l.parts[i].text)) continue;
        const LabelBox b = Text_box(meter, lefts[i], top, l.parts[i].text);
        box = any ? box.joined(b) : b;
        any = true;
    }
    if (!any) box = Text_box(meter, x, top, "");
    return box;
}

LabelBox Home_of(const ReportLabel& l, double width) {
    return Label_home(l.span_left, l.span_right, l.anchor_x, width, l.band_low, l.band_high, l.outer_left, l.outer_right);
}

namespace {

bool Label_has_ink(const ReportLabel& l) {
    for (const ReportLabel::Part& p : l.parts)
        if (Has_ink(p.text)) return true;
    return false;
}

// What a label keeps clear of besides the texts: the drawn lines near it.
class LineField {
public:
    explicit LineField(const std::vector<Segment>& lines) : lines_(lines) {}
    // Whether a line runs through the glyphs of the label with its parts at `lefts`.
    bool crosses(const platform::Surface& meter, const ReportLabel& l, const std::vector<double>& lefts,
                 double top) const {
        for (std::size_t i = 0; i < l.parts.size(); ++i) {
            if (!Has_ink(l.parts[i].text)) continue;
            const InkBox ink = Ink_of(meter, lefts[i], top, l.parts[i].text);
            for (const Segment& s : lines_) {
                if (std::max(s.x1, s.x2) < ink.left || std::min(s.x1, s.x2) > ink.right ||
                    std::max(s.y1, s.y2) < ink.bottom || std::min(s.y1, s.y2) > ink.top)
                    continue;
                if (Segment_meets(ink, s.x1, s.y1, s.x2, s.y2)) return true;
            }
        }
        return false;
    }

private:
    const std::vector<Segment>& lines_;
};

// The places offered to a label, the layout's first: the left edges of its box at the layout's
// place, ending half a blank before its anchor, starting half a blank after it (two labels on
// either side of one point stay a blank apart), mirrored about it, and half its width either way
// along its line; on its line, half a line and a line further from its axis or row, a line
// nearer and two lines nearer.
struct Offer {
    double x, top;
};
std::vector<Offer> Offers(const platform::Surface& meter, const ReportLabel& l) {
    const LabelBox at = Label_box(meter, l, l.x, l.top);
    const double w = at.width(), ink_offset = at.left - l.x;
    const double line = std::fabs(meter.text_height()), half_blank = Blank_width(meter) / 2;
    const double lefts[] = {at.left,         l.anchor_x - half_blank - w, l.anchor_x + half_blank,
                            2 * l.anchor_x - at.right, at.left + w / 2,   at.left - w / 2};
    const double tops[] = {l.top, l.top + l.away * line / 2, l.top + l.away * line, l.top - l.away * line,
                           l.top - 2 * l.away * line};
    std::vector<Offer> offers;
    for (double top : tops)
        for (double left : lefts) {
            const Offer o{left - ink_offset, top};
            const bool seen = std::any_of(offers.begin(), offers.end(), [&](const Offer& p) {
                return std::fabs(p.x - o.x) < 1e-9 && std::fabs(p.top - o.top) < 1e-9;
            });
            if (!seen) offers.push_back(o);
        }
    return offers;
}

// Whether a box moved from the layout's place stays on its side of the label's axis.
bool On_its_side(const ReportLabel& l, const LabelBox& b) {
    if (std::isnan(l.axis)) return true;
    return l.away > 0 ? b.low >= l.axis : b.high <= l.axis;
}

// A place a label may take: in its home, on its side of its axis, clear of the texts placed
// before and of the lines.
struct Option {
    LabelBox box;
    double x, top;
    int offer;
};

// The labels that may stand in each other's way, placed together: the places that keep every
// label of the group a blank clear of the others and lie nearest the layout's, counted in the
// order of the offers (the fewest and the smallest moves); a label that finds no such place is
// left out (to print at the layout's place) only where no other choice of places takes in more.
// The search gives up after a number of tries, with the best it found.
class GroupSearch {
public:
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

    GroupSearch(const std::vector<std::vector<Option>>& options, const std::vector<double>& gaps,
                const std::vector<std::size_t>& members)
        : options_(options), gaps_(gaps), members_(members), chosen_(members.size(), kNone) {}

    // The option of each member, kNone for one left out.
    std::vector<std::size_t> solve() {
        budget_ = 20000;
        // The least that the members after each one add.
        least_after_.assign(members_.size() + 1, 0);
        for (std::size_t m = members_.size(); m-- > 0;) {
            const auto& o = options_[members_[m]];
            least_after_[m] = least_after_[m + 1] + (o.empty() ? kLeftOut : o.front().offer);
        }
        best_.assign(members_.size(), kNone);
        best_cost_ = std::numeric_limits<long>::max();
        step(0, 0);
        return best_;
    }

private:
    static constexpr long kLeftOut = 1000;

    void step(std::size_t m, long cost) {
        if (cost + least_after_[m] >= best_cost_) return;
        if (m == members_.size()) {
            best_ = chosen_, best_cost_ = cost;
            return;
        }
        const std::size_t i = members_[m];
        for (std::size_t k = 0; k < options_[i].size() && budget_ > 0; ++k) {
            --budget_;
            const long c = cost + options_[i][k].offer;
            if (c + least_after_[m + 1] >= best_cost_) return;  // the options come cheapest first
            const LabelBox& b = options_[i][k].box;
            bool clear = true;
            for (std::size_t e = 0; e < m && clear; ++e) {
                const std::size_t j = members_[e];
                if (chosen_[e] == kNone) continue;
                const LabelBox& o = options_[j][chosen_[e]].box;
                clear = !b.near(o, gaps_[i]) && !o.near(b, gaps_[j]);
            }
            if (!clear) continue;
            chosen_[m] = k;
            step(m + 1, c);
        }
        chosen_[m] = kNone;
        if (budget_ > 0) step(m + 1, cost + kLeftOut);
    }

    const std::vector<std::vector<Option>>& options_;
    const std::vector<double>& gaps_;
    const std::vector<std::size_t>& members_;
    std::vector<std::size_t> chosen_, best_;
    std::vector<long> least_after_;
    long best_cost_ = 0, budget_ = 0;
};

std::size_t Root(std::vector<std::size_t>& parent, std::size_t i) {
    while (parent[i] != i) i = parent[i] = parent[parent[i]];
    return i;
}

}  // namespace

void Place_report_labels(const platform::Surface& page, std::vector<ReportLabel>& labels,
                         const std::vector<LabelBox>& texts, const std::vector<Segment>& lines) {
    platform::Surface meter = page.blank_copy();
    const LineField field(lines);
    LabelPlacer placer;
    for (const LabelBox& t : texts) placer.take(t);

    // The layout's places, and whether each is clear of everything, the others' included.
    const std::size_t n = labels.size();
    std::vector<LabelBox> asked(n), home(n);
    std::vector<double> gap(n);
    for (std::size_t i = 0; i < n; ++i) {
        ReportLabel& l = labels[i];
        meter.state.font = l.font;
        asked[i] = Label_box(meter, l, l.x, l.top);
        // Widened by a millionth: a place computed to lie on the home's edge lies in it.
        home[i] = With_rounding(Home_of(l, asked[i].width()), 1e-6);
        gap[i] = Blank_width(meter);
        l.placed_x = l.x;
        l.placed_top = l.top;
        l.candidate = 0;
    }
    std::vector<bool> done(n, false);
    for (std::size_t i = 0; i < n; ++i) {
        const ReportLabel& l = labels[i];
        if (!Label_has_ink(l)) {
            done[i] = true;
            continue;
        }
        meter.state.font = l.font;
        bool stays = placer.clear(asked[i], home[i], gap[i]) &&
                     !field.crosses(meter, l, Part_lefts(meter, l, l.x), l.top);
        for (std::size_t j = 0; j < n && stays; ++j)
            if (j != i && Label_has_ink(labels[j]) && asked[i].near(asked[j], gap[i])) stays = false;
        done[i] = stays;
    }
    for (std::size_t i = 0; i < n; ++i)
        if (done[i] && Label_has_ink(labels[i])) placer.take(asked[i]);

    // The places the others may take, and the groups of those that may meet.
    std::vector<std::vector<Option>> options(n);
    std::vector<LabelBox> reach(n);
    std::vector<std::size_t> parent(n);
    for (std::size_t i = 0; i < n; ++i) {
        parent[i] = i;
        if (done[i]) continue;
        const ReportLabel& l = labels[i];
        meter.state.font = l.font;
        const std::vector<Offer> offers = Offers(meter, l);
        reach[i] = asked[i];
        for (std::size_t k = 0; k < offers.size(); ++k) {
            const LabelBox b = Label_box(meter, l, offers[k].x, offers[k].top);
            reach[i] = reach[i].joined(b);
            if (k > 0 && !On_its_side(l, b)) continue;
            if (!placer.clear(b, home[i], gap[i]) ||
                field.crosses(meter, l, Part_lefts(meter, l, offers[k].x), offers[k].top))
                continue;
            options[i].push_back({b, offers[k].x, offers[k].top, static_cast<int>(k)});
        }
    }
    // Two labels stand in each other's way when a place of one comes within a blank of a place
    // of the other.
    auto meet = [&](std::size_t i, std::size_t j) {
        const double g = std::max(gap[i], gap[j]);
        if (!reach[i].near(reach[j], g)) return false;
        for (const Option& a : options[i])
            for (const Option& b : options[j])
                if (a.box.near(b.box, g)) return true;
        return false;
    };
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = i + 1; j < n; ++j)
            if (!done[i] && !done[j] && Root(parent, i) != Root(parent, j) && meet(i, j))
                parent[Root(parent, i)] = Root(parent, j);

    auto take = [&](std::size_t i, const Option& o) {
        labels[i].placed_x = o.x;
        labels[i].placed_top = o.top;
        labels[i].candidate = o.offer;
        placer.take(o.box);
    };
    for (std::size_t first = 0; first < n; ++first) {
        if (done[first] || Root(parent, first) != first) continue;
        std::vector<std::size_t> group;
        for (std::size_t i = 0; i < n; ++i)
            if (!done[i] && Root(parent, i) == first) group.push_back(i);
        const std::vector<std::size_t> chosen = GroupSearch(options, gap, group).solve();
        for (std::size_t m = 0; m < group.size(); ++m) {
            done[group[m]] = true;
            if (chosen[m] != GroupSearch::kNone) take(group[m], options[group[m]][chosen[m]]);
        }
        for (std::size_t m = 0; m < group.size(); ++m) {
            const std::size_t i = group[m];
            if (chosen[m] != GroupSearch::kNone) continue;
            // Left out: the first place still clear, if the search gave up before it found one.
            const auto clear = std::find_if(options[i].begin(), options[i].end(),
                                            [&](const Option& o) { return placer.clear(o.box, home[i], gap[i]); });
            if (clear != options[i].end()) {
                take(i, *clear);
                continue;
            }
            // None: the layout's place, inside the home, over whatever is there.
            const LabelBox kept = Kept_inside(asked[i], home[i]);
            take(i, {kept, labels[i].x + (kept.left - asked[i].left), labels[i].top + (kept.high - asked[i].high), -1});
        }
    }
}

void Print_report_label(platform::Surface& printer, const ReportLabel& l) {
    printer.state.font = l.font;
    const std::vector<double> lefts = Part_lefts(printer, l, l.placed_x);
    for (std::size_t i = 0; i < l.parts.size(); ++i) Print_at(printer, lefts[i], l.placed_top, l.parts[i].text);
}

void Print_value_label(platform::Surface& printer, ValueLabelPlan* plan, const LoadLabelAsk& ask,
                       const std::string& text) {
    if (plan == nullptr) {
        Print_at(printer, ask.x, ask.top, text);
        return;
    }
    if (plan->collecting) {
        ReportLabel l;
        l.parts.push_back({text, 0});
        l.font = printer.state.font;
        l.x = l.placed_x = ask.x;
        l.top = l.placed_top = ask.top;
        l.anchor_x = ask.anchor_x;
        l.away = ask.away;
        l.span_left = ask.span_left;
        l.span_right = ask.span_right;
        plan->labels.push_back(std::move(l));
        plan->label_steps.push_back(printer.ops().size());
        Print_at(printer, ask.x, ask.top, text);
        return;
    }
    const platform::Font font = printer.state.font;
    if (plan->next < plan->labels.size())
        Print_report_label(printer, plan->labels[plan->next++]);
    else
        Print_at(printer, ask.x, ask.top, text);
    printer.state.font = font;
}

void Place_value_labels(const platform::Surface& trial, ValueLabelPlan& plan) {
    plan.next = 0;
    if (plan.labels.empty()) return;
    double low = std::numeric_limits<double>::infinity(), high = -low;
    for (const ReportLabel& l : plan.labels) {
        low = std::min(low, l.band_low);
        high = std::max(high, l.band_high);
    }
    const std::vector<Segment> lines = Drawn_segments(trial.ops(), low - 1, high + 1);
    // The other texts of the drawing: headings, factor lines, the beam diagram's numbers.
    std::vector<bool> is_label(trial.ops().size(), false);
    for (std::size_t step : plan.label_steps)
        if (step < is_label.size()) is_label[step] = true;
    platform::Surface meter = trial.blank_copy();
    std::vector<LabelBox> texts;
    std::size_t index = 0;
    for (const platform::DrawOp op : trial.ops().steps()) {
        const std::size_t i = index++;
        if (op.kind != platform::DrawOp::Kind::Text || is_label[i] || !Has_ink(op.text)) continue;
        meter.state = op.state;
        const LabelBox b = Text_box(meter, op.x1, op.y1, std::string(op.text));
        if (b.high >= low - 1 && b.low <= high + 1) texts.push_back(b);
    }
    // A label keeps out of a symbol's part, not a blank from it: the part as a text a blank
    // narrower at each end.
    meter.state.font = plan.labels.front().font;
    const double blank = Blank_width(meter);
    for (const LabelBox& b : plan.symbols)
        if (b.width() > 2 * blank) texts.push_back({b.left + blank, b.right - blank, b.low, b.high});
    Place_report_labels(trial, plan.labels, texts, lines);
}

}  // namespace tovran::diagrams
