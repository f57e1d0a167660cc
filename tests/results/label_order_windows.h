#pragma once
// The labels the main window's pictures ask for, for the judge of label_order.h, found from what
// each picture draws and from the beam, not from where the labels were placed:
//   - in the moment and shear picture and the deflection picture, a zero point's position for
//     every tick across the moment axis, a value for every ordinate from the moment axis (the
//     drawing gives every moment value its ordinate and none other; one at a support between two
//     spans has both spans for its home), and the shear and deflection values drawn, each with
//     its ordinate;
//   - in a load picture, a value for every load of the case's tables: a point load's under its
//     arrow's shaft, a moment's under its arc and its arrowhead, each found among the drawn lines;
//     a uniform load's over its block, a trapezoid's at each of its ends (its block's side and the
//     arrow there), found among the drawn polygons. Every one of these marks is a load's mark the
//     other loads' values keep from.
// A label is drawn where texts carry its number and the anchor the layout gave it: a zero
// point's at its tick's place, a value's where its number is the ordinate's value, a load's
// where its number is the load's.
#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "label_order.h"
#include "label_rules.h"
#include "model/model.h"
#include "platform/format.h"

namespace tovran::label_order {

using drawings_test::Span_bounds;

// The window's labels are Arial 7.
inline Surface Label_meter(const Surface& s) {
    Surface meter = s.blank_copy();
    meter.state.font.name = "Arial";
    meter.state.font.size = 7;
    return meter;
}

// The ink of a text in the label font, in pixels: width and height.
inline std::pair<double, double> Size_px(const Surface& s, const std::string& text) {
    const Surface meter = Label_meter(s);
    const Surface::Ink ink = meter.text_ink(text);
    return {std::fabs(s.user_to_pixel_x(ink.right) - s.user_to_pixel_x(ink.left)),
            std::fabs(s.user_to_pixel_y(ink.bottom) - s.user_to_pixel_y(ink.top))};
}

// How far the line of a text in the label font reaches above and below its ink, in pixels: the
// line of size 7, the text's ink in `size` on it.
inline std::pair<double, double> Leading_px(const Surface& s, const std::string& text, int size = 7) {
    Surface meter = Label_meter(s);
    const double line1 = s.user_to_pixel_y(0), line2 = s.user_to_pixel_y(meter.text_height());  // the line of size 7
    meter.state.font.size = size;
    const Surface::Ink ink = meter.text_ink(text);
    const double ink1 = s.user_to_pixel_y(ink.top), ink2 = s.user_to_pixel_y(ink.bottom);
    return {std::max(0.0, std::min(ink1, ink2) - std::min(line1, line2)), std::max(0.0, std::max(line1, line2) - std::max(ink1, ink2))};
}

// The picture's top and bottom edges in pixels: a label's whole line stays between them.
inline void Take_edges(const Surface& s, Picture& p) {
    const double a = s.user_to_pixel_y(s.scale_top()), b = s.user_to_pixel_y(s.scale_top() + s.scale_height());
    p.edge_t = std::min(a, b), p.edge_b = std::max(a, b);
}

inline double Blank_px(const Surface& s) {
    const Surface meter = Label_meter(s);
    return std::fabs(s.user_to_pixel_x(meter.text_width(" ")) - s.user_to_pixel_x(0));
}

inline std::string Trimmed(const std::string& t) {
    const std::size_t a = t.find_first_not_of(' '), b = t.find_last_not_of(' ');
    return a == std::string::npos ? std::string() : t.substr(a, b - a + 1);
}

// The drawn labels of a surface: their steps, texts and ink, and the anchor the layout gave.
struct Drawn {
    std::vector<std::size_t> steps;
    std::string text;  // its texts, a blank between
    Px box;
    double anchor = 0;
    bool taken = false;
};
inline std::vector<Drawn> Drawn_labels(const Surface& s) {
    std::vector<Drawn> out;
    std::vector<std::uint32_t> numbers;
    const auto& ops = s.ops();
    for (std::size_t i = 0; i < ops.size(); ++i) {
        if (ops[i].kind != DrawOp::Kind::Text || ops[i].label == 0) continue;
        const auto it = std::find(numbers.begin(), numbers.end(), ops[i].label);
        std::size_t k = static_cast<std::size_t>(it - numbers.begin());
        if (it == numbers.end()) {
            numbers.push_back(ops[i].label);
            out.push_back({});
            out.back().anchor = s.ops().label_anchor(ops[i].label);
        }
        Drawn& d = out[k];
        const std::string t = Trimmed(std::string(ops[i].text));
        if (t.empty()) continue;
        const Px ink = Ink_px(s, ops[i]);
        d.box = d.steps.empty() ? ink : d.box.joined(ink);
        d.steps.push_back(i);
        d.text += (d.text.empty() ? "" : " ") + t;
    }
    return out;
}

inline void Take(Asked& a, Drawn& d) {
    a.steps = d.steps;
    a.box = d.box;
    a.w = d.box.width(), a.h = d.box.height();
    d.taken = true;
}

// A vertical black line of the picture's own scale at x, or none.
inline bool Black_upright(const DrawOp& op) {
    return op.kind == DrawOp::Kind::Line && op.x1 == op.x2 && op.y1 != op.y2 && op.color == platform::kColorBlack;
}

// The span (from 1) a place across lies in; at a support, the span after it, but at the beam's
// end the last.
inline int Span_of(const std::vector<std::pair<double, double>>& spans, double x) {
    for (std::size_t i = 0; i < spans.size(); ++i)
        if (x >= spans[i].first - 1e-4 && x < spans[i].second - 1e-4) return static_cast<int>(i) + 1;
    return static_cast<int>(spans.size());
}

// The moment and shear picture (axes 75 and 29) or the deflection picture (axis 60).
inline Picture Result_picture(platform::Control& control, const std::vector<double>& lengths) {
    const Surface& s = control.surface();
    const bool forces = control.name() == "Picresult";
    struct Diagram {
        double axis, low, high, full;
        const Arr2<float, 5, 211>*max, *min;
    };
    const Model& m = model();
    const std::vector<Diagram> diagrams =
        forces ? std::vector<Diagram>{{75, 49, 100, 20, &m.env_moment_max, &m.env_moment_min},
                                      {29, 0, 49, 15, &m.env_shear_max, &m.env_shear_min}}
               : std::vector<Diagram>{{60, 0, 100, 30, &m.env_deflection_max, &m.env_deflection_min}};
    Picture p;
    p.name = control.name();
    Take_ink(s, p);
    Take_edges(s, p);
    const auto spans = Span_bounds(lengths);
    const double blank = Blank_px(s);
    std::vector<Drawn> drawn = Drawn_labels(s);
    const auto& ops = s.ops();
    for (std::size_t d = 0; d < diagrams.size(); ++d) {
        const Diagram& g = diagrams[d];
        double largest = 0;
        for (int sp = 1; sp <= m.span_count && sp <= 5; ++sp)
            for (int k = 1; k <= m.points_per_span[uz(sp)] && k <= 211; ++k)
                for (const auto* e : {g.max, g.min}) largest = std::max(largest, std::fabs(static_cast<double>((*e)[uz(sp)][uz(k)])));
        const Px band = User_px(s, 0, g.low, 100, g.high);
        auto asked = [&](const std::string& kind, const Px& mark, int span) {
            Asked a;
            a.kind = kind;
            a.diagram = static_cast<int>(d);
            a.span = span;
            const auto& [left, right] = spans[uz(span - 1)];
            a.span_px = User_px(s, left, 0, right, 0);
            a.band_t = band.t, a.band_b = band.b;
            a.mark = mark;
            a.blank = blank;
            return a;
        };
        // The diagram's axis is drawn after its envelopes, its ticks of the metres after the bar
        // at its start (20 either way of it): the zero points' ticks and the ordinates come before.
        std::size_t axis_drawn = ops.size();
        for (std::size_t k = 0; k < ops.size() && axis_drawn == ops.size(); ++k)
            if (Black_upright(ops[k]) && std::min(ops[k].y1, ops[k].y2) == g.axis - 20 && std::max(ops[k].y1, ops[k].y2) == g.axis + 20)
                axis_drawn = k;
        for (std::size_t k = 0; k < axis_drawn; ++k) {
            const DrawOp& op = ops[k];
            if (!Black_upright(op)) continue;
            const double lo = std::min(op.y1, op.y2), hi = std::max(op.y1, op.y2);
            const double px = s.op_to_pixel_x(op, op.x1);
            const Px mark{px, px, std::min(s.op_to_pixel_y(op, lo), s.op_to_pixel_y(op, hi)),
                          std::max(s.op_to_pixel_y(op, lo), s.op_to_pixel_y(op, hi))};
            if (lo == g.axis - 1 && hi == g.axis + 1) {
                // A zero point's tick: its position from the start of its span.
                p.marks.push_back({"zero point", mark});
                const int span = Span_of(spans, op.x1);
                const auto& [left, right] = spans[uz(span - 1)];
                const double at = (op.x1 - left) / (right - left) * lengths[uz(span - 1)];
                Asked a = asked("zero point", mark, span);
                a.rank = kZeroPointRank;
                a.text = "x = " + platform::Format(at, "##0.000");
                for (Drawn& l : drawn)
                    if (!l.taken && l.text.rfind("x =", 0) == 0 && std::fabs(l.anchor - op.x1) < 1e-4) {
                        Take(a, l);
                        break;
                    }
                if (!a.drawn()) std::tie(a.w, a.h) = Size_px(s, a.text);
                std::tie(a.lead_t, a.lead_b) = Leading_px(s, a.text);
                // Over the axis its number is a size smaller, on the line of its "x =": the line
                // reaches further over its ink.
                const auto [x_t, x_b] = Leading_px(s, "x =");
                const auto [n_t, n_b] = Leading_px(s, platform::Format(at, "##0.000"), 6);
                a.lead_t = std::max(a.lead_t, std::min(x_t, n_t)), a.lead_b = std::max(a.lead_b, std::min(x_b, n_b));
                a.like_marks = true;
                p.labels.push_back(a);
            } else if (op.y1 == g.axis || op.y2 == g.axis) {
                // An ordinate: the value its height stands for.
                const double end = op.y1 == g.axis ? op.y2 : op.y1;
                const double value = (end - g.axis) / g.full * largest;
                // Its mark: the ordinate's end at the curve. Along the ordinate away from the curve a
                // number reads as no value of it.
                const double at_curve = s.op_to_pixel_y(op, end);
                Asked a = asked("value", {px, px, at_curve, at_curve}, Span_of(spans, op.x1));
                // A moment at a support between two spans is the value of both, and the layout
                // asks for it once: it may stand on either side of its support.
                if (d == 0 && forces && a.span > 1 && std::fabs(op.x1 - spans[uz(a.span - 1)].first) < 1e-4)
                    a.span_px = User_px(s, spans[uz(a.span - 2)].first, 0, spans[uz(a.span - 1)].second, 0);
                a.axis = s.user_to_pixel_y(g.axis);
                a.side = std::fabs(s.user_to_pixel_y(end) - a.axis) < 0.5 ? 0 : s.user_to_pixel_y(end) < a.axis ? -1 : 1;
                a.rank = std::fabs(value);
                a.text = platform::Format(value, "##0.0");
                for (Drawn& l : drawn) {
                    if (l.taken || l.text.rfind("x =", 0) == 0 || std::fabs(l.anchor - op.x1) > 1e-4) continue;
                    const double printed = std::stod(l.text.substr(0, l.text.find(' ')));
                    if (std::fabs(printed - value) > 0.051 + 1e-3 * std::fabs(value)) continue;
                    Take(a, l);
                    // A value at a support may belong to the span before it (a shear at a span's
                    // end): the one whose home it stands in.
                    if (a.span > 1 && !In_home(a, a.box, false)) {
                        Asked before = a;
                        before.span -= 1;
                        before.span_px = User_px(s, spans[uz(before.span - 1)].first, 0, spans[uz(before.span - 1)].second, 0);
                        if (In_home(before, before.box, false)) a = before;
                    }
                    break;
                }
                // Every moment ordinate is a value asked for; a shear's or a deflection's only where drawn.
                if (!a.drawn() && d != 0) continue;
                if (!a.drawn() && !forces) continue;
                if (!a.drawn()) std::tie(a.w, a.h) = Size_px(s, a.text);
                std::tie(a.lead_t, a.lead_b) = Leading_px(s, a.text);
                p.labels.push_back(a);
            }
        }
    }
    return p;
}

// A load picture of a case whose loads are `a`.
inline Picture Load_picture(platform::Control& control, const LoadCaseArrays& a, const std::vector<double>& lengths) {
    const Surface& s = control.surface();
    Picture p;
    p.name = control.name();
    Take_ink(s, p);
    Take_edges(s, p);
    const auto spans = Span_bounds(lengths);
    double total = 0;
    for (double l : lengths) total += l;
    const float per_metre = 96.0f / static_cast<float>(total);
    auto start = [&](int span) { return static_cast<float>(spans[uz(span - 1)].first); };
    const double blank = Blank_px(s);
    const double height = s.user_to_pixel_y(s.scale_top() + s.scale_height());
    std::vector<Drawn> drawn = Drawn_labels(s);
    const auto& ops = s.ops();
    // The marks: every point load's shaft (a black upright of the picture's percent scale) and
    // every moment's arc.
    std::vector<double> at_points;
    for (int i = 1; i <= a.point_count && i <= 10; ++i)
        at_points.push_back(s.user_to_pixel_x(start(a.point_span[uz(i)]) + per_metre * a.point_x[uz(i)]));
    // A shaft is the tallest of the uprights there: the short ones of a uniform load's arrows may
    // stand at the same place.
    double shaft = 0;
    for (const DrawOp& op : ops)
        if (Black_upright(op) && op.scale_width == 100)
            shaft = std::max(shaft, std::fabs(s.op_to_pixel_y(op, op.y1) - s.op_to_pixel_y(op, op.y2)));
    // A polygon's points in pixels.
    auto corners = [&](const DrawOp& op) {
        std::vector<std::pair<double, double>> out;
        for (const auto& [ux, uy] : op.points) out.push_back({s.op_to_pixel_x(op, ux), s.op_to_pixel_y(op, uy)});
        return out;
    };
    std::vector<std::pair<Px, Px>> moments;  // each moment's arc, and with its arrowhead
    for (std::size_t k = 0; k < ops.size(); ++k) {
        const DrawOp& op = ops[k];
        if (Black_upright(op) && op.scale_width == 100 &&
            std::fabs(s.op_to_pixel_y(op, op.y1) - s.op_to_pixel_y(op, op.y2)) > shaft - 0.5 &&
            std::any_of(at_points.begin(), at_points.end(), [&](double x) { return std::fabs(x - s.op_to_pixel_x(op, op.x1)) < 0.5; })) {
            const double px = s.op_to_pixel_x(op, op.x1);
            const double y1 = s.op_to_pixel_y(op, op.y1), y2 = s.op_to_pixel_y(op, op.y2);
            p.marks.push_back({"point load", {px, px, std::min(y1, y2), std::max(y1, y2)}});
        } else if (op.kind == DrawOp::Kind::Arc) {
            const double cx = s.op_to_pixel_x(op, op.x1), cy = s.op_to_pixel_y(op, op.y1);
            const double r = std::fabs(s.op_to_pixel_x(op, op.x1 + op.x2) - cx);
            Px arc{cx - r, cx + r, cy - r, cy};
            p.arcs.push_back(arc);
            // With its arrowhead: the black polygon drawn before it at either end of the arc.
            for (std::size_t h = k; h-- > 0 && k - h <= 3;) {
                if (ops[h].kind != DrawOp::Kind::Polygon || ops[h].points.empty()) continue;
                const auto pts = corners(ops[h]);
                const bool at_end = std::all_of(pts.begin(), pts.end(), [&](const std::pair<double, double>& v) {
                    return std::min(std::fabs(v.first - (cx - r)), std::fabs(v.first - (cx + r))) < 0.5 * r &&
                           std::fabs(v.second - cy) < 0.5 * r;
                });
                if (!at_end) continue;
                for (const auto& [vx, vy] : pts) arc = arc.joined({vx, vx, vy, vy});
                break;
            }
            p.marks.push_back({"moment", arc});
            moments.push_back({p.arcs.back(), arc});
        }
    }
    // The ends of the distributed loads' blocks, as drawn: each side of a filled grey polygon (its
    // corners at one place across), with the arrows drawn there along it. `first`: the first
    // block drawn with these ends, else the last (a trapezoid drawn over a uniform load's span).
    auto block_ends = [&](double xl, double xr, bool first) -> std::optional<std::pair<Px, Px>> {
        std::optional<std::pair<Px, Px>> out;
        for (const DrawOp& op : ops) {
            if (op.kind != DrawOp::Kind::Polygon || op.state.fill_color == platform::kColorBlack || op.points.empty()) continue;
            const auto pts = corners(op);
            double lo = pts.front().first, hi = lo;
            for (const auto& v : pts) lo = std::min(lo, v.first), hi = std::max(hi, v.first);
            if (std::fabs(lo - xl) > 1 || std::fabs(hi - xr) > 1) continue;
            auto side = [&](double at) {
                std::optional<Px> b;
                for (const auto& [vx, vy] : pts)
                    if (std::fabs(vx - at) < 0.5) b = b ? b->joined({vx, vx, vy, vy}) : Px{vx, vx, vy, vy};
                // The arrow there, along it (not a neighbouring block's, taller or lower).
                for (const DrawOp& g : ops) {
                    if (!Black_upright(g) || g.scale_width == 100 || std::fabs(s.op_to_pixel_x(g, g.x1) - at) >= 0.75) continue;
                    const double y1 = s.op_to_pixel_y(g, g.y1), y2 = s.op_to_pixel_y(g, g.y2);
                    if (std::min(y1, y2) >= b->t - 1 && std::max(y1, y2) <= b->b + 1) b = b->joined({b->l, b->r, std::min(y1, y2), std::max(y1, y2)});
                }
                return *b;
            };
            out = std::pair{side(lo), side(hi)};
            if (first) break;
        }
        return out;
    };
    // The arrows of a distributed load at places across (pixels): the black uprights drawn in
    // the picture's pixel units there, together.
    auto arrows_at = [&](const std::vector<double>& xs) {
        std::optional<Px> box;
        for (const DrawOp& op : ops) {
            if (!Black_upright(op) || op.scale_width == 100) continue;
            const double px = s.op_to_pixel_x(op, op.x1);
            if (std::none_of(xs.begin(), xs.end(), [&](double x) { return std::fabs(x - px) < 0.75; })) continue;
            const double y1 = s.op_to_pixel_y(op, op.y1), y2 = s.op_to_pixel_y(op, op.y2);
            const Px b{px, px, std::min(y1, y2), std::max(y1, y2)};
            box = box ? box->joined(b) : b;
        }
        return box;
    };
    auto add = [&](const std::string& kind, int span, double x, double value, const std::string& text,
                   const std::vector<double>& arrows = {}, std::optional<Px> end = std::nullopt,
                   double other_end = std::numeric_limits<double>::quiet_NaN()) {
        Asked l;
        l.kind = kind;
        l.span = span;
        l.span_px = User_px(s, spans[uz(span - 1)].first, 0, spans[uz(span - 1)].second, 0);
        l.band_t = 0, l.band_b = height;
        l.rank = std::fabs(value);
        l.text = Trimmed(text);
        l.blank = blank;
        const double px = s.user_to_pixel_x(x);
        if (!arrows.empty()) {
            // A distributed load's own arrows: at its end, or all five of its width.
            std::vector<double> at;
            for (double ax : arrows) at.push_back(s.user_to_pixel_x(ax));
            // (None at the end of a trapezoid that ends at nothing: its end is its mark.)
            const std::optional<Px> own = arrows_at(at);
            l.mark = own ? *own : Px{at.front(), at.back(), 0, height};
        }
        // A trapezoid's end as drawn; a uniform load's block, its sides and its arrows along them.
        if (end) l.mark = *end;
        l.other_end = other_end;
        // In a load picture every mark is a load's.
        l.any_load = true;
        if (kind == "point load" || kind == "moment") {
            // Its own arrow or arc: the one at its place, the nearest where others stand a
            // pixel from it.
            // (A moment's by its arc's middle; its mark is the arc with its arrowhead.)
            std::vector<std::pair<Px, Px>> kind_marks;
            if (kind == "moment") kind_marks = moments;
            for (const auto& [k, mk] : p.marks)
                if (k == kind && kind != "moment") kind_marks.push_back({mk, mk});
            const std::pair<Px, Px>* own = nullptr;
            for (const auto& mk : kind_marks)
                if (std::fabs((mk.first.l + mk.first.r) / 2 - px) < 1.5 &&
                    (!own || std::fabs((mk.first.l + mk.first.r) / 2 - px) < std::fabs((own->first.l + own->first.r) / 2 - px)))
                    own = &mk;
            if (!own) {
                p.name += " (no mark drawn for \"" + l.text + "\")";
                return;
            }
            l.mark = own->second;
            l.like_marks = true;
        }
        for (Drawn& d : drawn)
            if (!d.taken && d.text == l.text && std::fabs(d.anchor - x) < 1e-3) {
                Take(l, d);
                break;
            }
        if (!l.drawn()) std::tie(l.w, l.h) = Size_px(s, l.text);
        std::tie(l.lead_t, l.lead_b) = Leading_px(s, l.text);
        p.labels.push_back(l);
    };
    for (int i = 1; i <= a.uniform_count && i <= 5; ++i) {
        const int sp = a.uniform_span[uz(i)];
        const float w = per_metre * static_cast<float>(lengths[uz(sp - 1)]);
        std::vector<double> five;
        for (int k = 0; k <= 4; ++k) five.push_back(start(sp) + static_cast<float>(k) * w / 4);
        const auto ends = block_ends(s.user_to_pixel_x(five.front()), s.user_to_pixel_x(five.back()), true);
        if (ends) p.marks.push_back({"uniform load", ends->first}), p.marks.push_back({"uniform load", ends->second});
        // Its block: from its one end to its other (the arrows between stand as high).
        add("uniform load", sp, start(sp) + w / 2, a.uniform_q[uz(i)], platform::Format(std::fabs(a.uniform_q[uz(i)]), "#0.00  "),
            five, ends ? std::optional<Px>(ends->first.joined(ends->second)) : std::nullopt);
    }
    for (int i = 1; i <= a.trapezoid_count && i <= 10; ++i) {
        const int sp = a.trapezoid_span[uz(i)];
        const float xl = start(sp) + per_metre * a.trapezoid_x1[uz(i)];
        const float xr = xl + per_metre * (a.trapezoid_x2[uz(i)] - a.trapezoid_x1[uz(i)]);
        const double pl = s.user_to_pixel_x(xl), pr = s.user_to_pixel_x(xr);
        // Each end its own mark: its side of the block and its arrow.
        const auto ends = block_ends(pl, pr, false);
        if (ends) p.marks.push_back({"trapezoid", ends->first}), p.marks.push_back({"trapezoid", ends->second});
        add("trapezoid", sp, xl, a.trapezoid_q1[uz(i)], platform::Format(std::fabs(a.trapezoid_q1[uz(i)]), " #0.00 "), {xl},
            ends ? std::optional<Px>(ends->first) : std::nullopt, pr);
        add("trapezoid", sp, xr, a.trapezoid_q2[uz(i)], platform::Format(std::fabs(a.trapezoid_q2[uz(i)]), " #0.00 "), {xr},
            ends ? std::optional<Px>(ends->second) : std::nullopt, pl);
    }
    for (int i = 1; i <= a.point_count && i <= 10; ++i) {
        const int sp = a.point_span[uz(i)];
        add("point load", sp, start(sp) + per_metre * a.point_x[uz(i)], a.point_p[uz(i)],
            platform::Format(std::fabs(a.point_p[uz(i)]), " #0.0"));
    }
    for (int i = 1; i <= a.moment_count && i <= 6; ++i) {
        const int sp = a.moment_span[uz(i)];
        add("moment", sp, start(sp) + per_metre * a.moment_x[uz(i)], a.moment_m[uz(i)],
            platform::Format(std::fabs(a.moment_m[uz(i)]), " #0.00 "));
    }
    return p;
}

// The labels of the main window's five pictures judged; `lengths` the spans in metres.
inline Report Judge_main_window(platform::Form& main, const std::vector<double>& lengths) {
    Report r;
    const Model& m = model();
    const struct {
        const char* name;
        int load_case;  // -1: a result picture
    } pictures[] = {{"Picresult", -1}, {"Picdisp", -1}, {"Picegenlast", 0}, {"Picnyttelast", 1}, {"Picnyttelast_2", 2}};
    for (const auto& pic : pictures) {
        platform::Control& c = main.ctl(pic.name);
        const Picture p = pic.load_case < 0 ? Result_picture(c, lengths) : Load_picture(c, m.load_case[pic.load_case], lengths);
        if (p.name != pic.name) {
            ++r.own;
            r.own_faults << p.name << "\n";
        }
        Judge(p, r);
    }
    return r;
}

}  // namespace tovran::label_order
