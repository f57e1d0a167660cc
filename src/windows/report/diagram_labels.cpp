#include "windows/report/diagram_labels.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "windows/report/report_diagram_parts.h"

namespace tovran::diagrams {

namespace {

// The measured part of a text that carries ink: without its leading and trailing blanks.
struct InkSpan {
    double left, right;
};
InkSpan Ink_span(const platform::Surface& printer, double x, const std::string& text) {
    const std::size_t lead = text.find_first_not_of(' ');
    const std::string ink = text.substr(0, text.find_last_not_of(' ') + 1);
    return {x + (lead == std::string::npos ? 0 : printer.text_width(text.substr(0, lead))),
            x + printer.text_width(ink)};
}

bool Has_ink(const std::string& text) { return text.find_first_not_of(' ') != std::string::npos; }

}  // namespace

InkBox Ink_of(const platform::Surface& printer, double x, double top, const std::string& text) {
    const double h = std::abs(printer.text_height());
    const InkSpan s = Ink_span(printer, x, text);
    // The glyphs keep a little clear of the ends of the measured width: a line drawn at the
    // text's own x touches no ink.
    return {s.left + 0.15, s.right - 0.15, top - 0.9 * h, top - 0.1 * h};
}

InkBox Text_box(const platform::Surface& printer, double x, double top, const std::string& text) {
    const double h = std::abs(printer.text_height());
    const InkSpan s = Ink_span(printer, x, text);
    return {s.left, s.right, top - 0.875 * h, top - 0.125 * h};
}

bool Boxes_meet(const InkBox& a, const InkBox& b) {
    return std::min(a.right, b.right) > std::max(a.left, b.left) && std::min(a.top, b.top) > std::max(a.bottom, b.bottom);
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

void Print_value_label(platform::Surface& printer, ValueLabelPlan* plan, double x, double top,
                       const std::string& text) {
    if (plan == nullptr) {
        Print_at(printer, x, top, text);
        return;
    }
    if (plan->collecting) {
        ValueLabel l;
        l.text = text;
        l.font = printer.state.font;
        l.x = x;
        l.top = top;
        l.op = printer.ops().size();
        plan->labels.push_back(std::move(l));
        Print_at(printer, x, top, text);
        return;
    }
    const float size = printer.state.font.size;
    if (plan->next < plan->places.size()) {
        const ValueLabelPlan::Place& p = plan->places[plan->next++];
        x = p.x;
        top = p.top;
        printer.state.font.size = p.size;
    }
    Print_at(printer, x, top, text);
    printer.state.font.size = size;
}

namespace {

// How far a label may move from the place the layout gives it and still stand beside its load:
// sideways along its row, and less up or down, where the neighbouring rows are.
constexpr double kReachX = 4, kReachY = 3, kStep = 0.5;
constexpr double kGap = 0.5;

struct Move {
    double dx, dy;
};

// The moves tried, the least first: a step up or down costs twice a step sideways.
std::vector<Move> Moves_by_cost() {
    std::vector<Move> moves;
    const int nx = static_cast<int>(kReachX / kStep), ny = static_cast<int>(kReachY / kStep);
    for (int j = 0; j <= ny; ++j)
        for (int sy : {1, -1}) {
            if (j == 0 && sy < 0) continue;
            for (int i = 0; i <= nx; ++i)
                for (int sx : {-1, 1}) {
                    if (i == 0 && sx > 0) continue;
                    moves.push_back({sx * i * kStep, sy * j * kStep});
                }
        }
    std::stable_sort(moves.begin(), moves.end(), [](const Move& a, const Move& b) {
        return std::abs(a.dx) + 2 * std::abs(a.dy) < std::abs(b.dx) + 2 * std::abs(b.dy);
    });
    return moves;
}

}  // namespace

void Place_value_labels(const platform::Surface& trial, ValueLabelPlan& plan) {
    const std::size_t n = plan.labels.size();
    plan.places.clear();
    plan.next = 0;
    for (const ValueLabel& l : plan.labels) plan.places.push_back({l.x, l.top, l.font.size});
    if (n == 0) return;

    platform::Surface meter = trial.blank_copy();
    auto box_of = [&](const platform::Font& f, double x, double top, const std::string& text) {
        meter.state.font = f;
        return Text_box(meter, x, top, text);
    };
    auto ink_of = [&](const platform::Font& f, double x, double top, const std::string& text) {
        meter.state.font = f;
        return Ink_of(meter, x, top, text);
    };

    double low = 1e9, high = -1e9;
    for (const ValueLabel& l : plan.labels) {
        low = std::min(low, l.top - 2 * kReachY - 10);
        high = std::max(high, l.top + 2 * kReachY + 10);
    }
    const std::vector<Segment> segments = Drawn_segments(trial.ops(), low, high);
    // The other texts of the drawing: headings, factor lines, the beam diagram's numbers.
    std::vector<bool> is_label(trial.ops().size(), false);
    for (const ValueLabel& l : plan.labels)
        if (l.op < is_label.size()) is_label[l.op] = true;
    std::vector<InkBox> taken;
    std::size_t index = 0;
    for (const platform::DrawOp op : trial.ops().steps()) {
        const std::size_t i = index++;
        if (op.kind != platform::DrawOp::Kind::Text || is_label[i] || !Has_ink(op.text)) continue;
        if (op.y1 < low || op.y1 > high) continue;
        meter.state = op.state;
        taken.push_back(Text_box(meter, op.x1, op.y1, op.text));
    }

    std::vector<InkBox> asked;
    for (const ValueLabel& l : plan.labels) asked.push_back(box_of(l.font, l.x, l.top, l.text));
    auto clear_of_lines = [](const InkBox& ink, const std::vector<Segment>& lines) {
        for (const Segment& s : lines)
            if (Segment_meets(ink, s.x1, s.y1, s.x2, s.y2)) return false;
        return true;
    };
    auto clear_of = [](const InkBox& box, const std::vector<InkBox>& boxes) {
        for (const InkBox& t : boxes)
            if (Boxes_meet(box, t)) return false;
        return true;
    };

    // A label that meets nothing where the layout puts it stays there.
    std::vector<bool> placed(n, false);
    for (std::size_t i = 0; i < n; ++i) {
        const ValueLabel& l = plan.labels[i];
        bool fine = Has_ink(l.text) ? clear_of(asked[i], taken) &&
                                          clear_of_lines(ink_of(l.font, l.x, l.top, l.text), segments)
                                    : true;
        for (std::size_t j = 0; j < n && fine; ++j)
            if (j != i && Has_ink(plan.labels[j].text) && Boxes_meet(asked[i], asked[j])) fine = false;
        placed[i] = fine;
    }
    for (std::size_t i = 0; i < n; ++i)
        if (placed[i]) taken.push_back(asked[i]);

    // The others take the nearest clear place, the last drawn first: a row's labels keep their
    // places before those of the row above, so that the label standing over a load's arrow stays
    // and a moment's label, which stands beside its arc, moves along.
    static const std::vector<Move> moves = Moves_by_cost();
    for (std::size_t i = n; i-- > 0;) {
        if (placed[i]) continue;
        const ValueLabel& l = plan.labels[i];
        // The lines within reach of the label.
        const double left = asked[i].left - kReachX - 1, right = asked[i].right + kReachX + 1;
        const double bottom = asked[i].bottom - kReachY - 1, top_limit = asked[i].top + kReachY + 1;
        std::vector<Segment> near;
        for (const Segment& s : segments)
            if (std::max(s.x1, s.x2) >= left && std::min(s.x1, s.x2) <= right && std::max(s.y1, s.y2) >= bottom &&
                std::min(s.y1, s.y2) <= top_limit)
                near.push_back(s);
        platform::Font font = l.font;
        bool found = false;
        for (float size = l.font.size; size >= l.font.size - 1 && !found; size -= 1) {
            font.size = size;
            for (const Move& m : moves) {
                const double x = l.x + m.dx, top = l.top + m.dy;
                const InkBox box = box_of(font, x, top, l.text);
                if (box.left < 0 || box.right > 200 || box.top > l.ceiling || box.bottom < l.floor) continue;
                // A moved label keeps its whole line clear of the other texts, and a gap beside them.
                const double leading = (box.top - box.bottom) / 3;
                const InkBox spaced{box.left - kGap, box.right + kGap, box.bottom - leading, box.top + leading};
                if (!clear_of(spaced, taken) || !clear_of_lines(ink_of(font, x, top, l.text), near)) continue;
                plan.places[i] = {x, top, size};
                taken.push_back(box);
                found = true;
                break;
            }
        }
        // Nothing clear within reach: the label keeps the layout's place.
        if (!found) taken.push_back(asked[i]);
    }
}

}  // namespace tovran::diagrams
