#pragma once
// The labels of the printed report's diagrams (the loads of section 3.2, the envelopes of 5.1)
// for the judge of label_order.h. Each section is drawn again aside at the place of its title, to
// learn what its layout asks for: every label's texts, what it labels (its anchor) and its home
// (span and diagram). Whether a label is printed, and where, is read from the page: the texts
// that carry a label's number and its anchor. Its mark is found among the page's lines: a zero
// point's tick, a value's ordinate, a load's arrows or arc. Its rank is read from its digits.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "model/model.h"
#include "platform/format.h"
#include "platform/surface.h"
#include "results/label_order.h"
#include "windows/common/picture_labels.h"
#include "windows/report/report_diagrams.h"

namespace tovran::label_order {

// The magnitude a label's first text prints (a decimal comma read as a point).
inline double Printed_magnitude(const std::string& text) {
    std::string t = text;
    std::replace(t.begin(), t.end(), ',', '.');
    return std::fabs(std::strtod(t.c_str(), nullptr));
}

// Where the report draws the supports (`edges`, from the first) and a place `a` metres into a span.
struct ReportPagePlaces {
    std::vector<double> edges{15};
    double x(int span, double a) const { return 15 + model().report_plot_scale * a + (edges[uz(span - 1)] - 15); }
};
inline ReportPagePlaces Report_page_places() {
    const Model& m = model();
    double total = 0;
    for (int i = 1; i <= m.span_count; ++i) total += m.span_length[uz(i)];
    ReportPagePlaces p;
    double before = 0;
    for (int i = 1; i <= m.span_count; ++i) p.edges.push_back(15 + 170 * (before += m.span_length[uz(i)]) / total);
    return p;
}

// The kind of a load whose value `text` a label prints at page x `anchor`, from the load tables.
inline std::string Load_kind(const std::string& text, double anchor) {
    const Model& m = model();
    const ReportPagePlaces places = Report_page_places();
    const std::vector<double>& edges = places.edges;
    auto page_x = [&](int span, double a) { return places.x(span, a); };
    auto is = [&](double x, double v, const char* format) {
        return std::fabs(x - anchor) < 1e-3 && platform::Format(v, format) == text;
    };
    for (int c = 0; c < 3; ++c) {
        const LoadCaseArrays& a = m.load_case[c];
        for (int k = 1; k <= a.moment_count; ++k)
            if (is(page_x(a.moment_span[uz(k)], a.moment_x[uz(k)]), std::fabs(a.moment_m[uz(k)]), "0.00")) return "moment";
        for (int k = 1; k <= a.point_count; ++k)
            if (is(page_x(a.point_span[uz(k)], a.point_x[uz(k)]), std::fabs(a.point_p[uz(k)]), "0.00")) return "point load";
        for (int k = 1; k <= a.trapezoid_count; ++k) {
            const int s = a.trapezoid_span[uz(k)];
            if (is(page_x(s, a.trapezoid_x1[uz(k)]), a.trapezoid_q1[uz(k)], "0.00") ||
                is(page_x(s, a.trapezoid_x2[uz(k)]), a.trapezoid_q2[uz(k)], "0.0"))
                return "trapezoid";
        }
        for (int k = 1; k <= a.uniform_count; ++k) {
            const int s = a.uniform_span[uz(k)];
            if (is((edges[uz(s - 1)] + edges[uz(s)]) / 2, std::fabs(a.uniform_q[uz(k)]), "0.00")) return "uniform load";
        }
    }
    return "";
}

// Where the other end of the trapezoidal load whose end's value `text` a label prints at page x
// `anchor` stands, on the page; NaN for any other label.
inline double Trapezoid_other_end(const std::string& text, double anchor) {
    const Model& m = model();
    const ReportPagePlaces places = Report_page_places();
    auto page_x = [&](int span, double a) { return places.x(span, a); };
    for (int c = 0; c < 3; ++c) {
        const LoadCaseArrays& a = m.load_case[c];
        for (int k = 1; k <= a.trapezoid_count; ++k) {
            const int s = a.trapezoid_span[uz(k)];
            const double xs = page_x(s, a.trapezoid_x1[uz(k)]), xe = page_x(s, a.trapezoid_x2[uz(k)]);
            if (std::fabs(xs - anchor) < 1e-3 && platform::Format(a.trapezoid_q1[uz(k)], "0.00") == text) return xe;
            if (std::fabs(xe - anchor) < 1e-3 && platform::Format(a.trapezoid_q2[uz(k)], "0.0") == text) return xs;
        }
    }
    return std::numeric_limits<double>::quiet_NaN();
}

// The labels of one section of a page, its title's top at `y`.
inline Picture Paper_section(const Surface& page, double y, bool envelopes, const std::string& name) {
    Picture p;
    p.name = name;
    p.pixel = 1 / kPrinterDotsPerPixel;
    Surface aside = page.blank_copy();
    float x = 15, y_aside = static_cast<float>(y);
    std::int16_t size = 8;
    std::vector<DiagramLabel> asked;
    if (envelopes)
        Print_envelope_diagrams(aside, x, y_aside, size, &asked);
    else
        Print_load_diagrams(aside, x, y_aside, size, &asked);
    // The page's texts and lines, each line as wide as its pen.
    Take_ink(page, p, 0.5 * Screen_pixel(page) * page.line_width_pixels);
    auto px = [&](double ux, double uy) { return std::pair{aside.user_to_pixel_x(ux), aside.user_to_pixel_y(uy)}; };
    auto box = [&](double x1, double y1, double x2, double y2) {
        const auto [a, b] = px(x1, y1);
        const auto [c, d] = px(x2, y2);
        return Px{std::min(a, c), std::max(a, c), std::min(b, d), std::max(b, d)};
    };
    // The page's uprights at a place across, within a band: a load's arrows. A point load's
    // arrow (`shaft`): its shaft and the sides of its head, which end at the shaft, on its row (the
    // layout's arrow up and down, `band`), not another row's lines at the same place.
    auto uprights = [&](double ax, const Px& band, bool shaft) {
        std::optional<Px> out;
        const double at = aside.user_to_pixel_x(ax);
        for (const Segment& g : p.lines) {
            const bool upright = std::fabs(g.x1 - g.x2) < 1e-6 && std::fabs(g.x1 - at) < 0.5;
            const bool side = shaft && std::min(std::fabs(g.x1 - at), std::fabs(g.x2 - at)) < 0.5;
            if (!(upright || side) || std::max(g.y1, g.y2) < band.t || std::min(g.y1, g.y2) > band.b) continue;
            const Px b{at, at, std::max(std::min(g.y1, g.y2), shaft ? band.t : -1e300), std::min(std::max(g.y1, g.y2), shaft ? band.b : 1e300)};
            out = out ? out->joined(b) : b;
        }
        return out;
    };
    // The page's uprights at a place across that lie within a box up and down (to a pixel): the
    // side of a load's outline there, not a neighbouring outline's, taller or lower.
    auto side_at = [&](double ax, const Px& within) {
        std::optional<Px> out;
        const double at = aside.user_to_pixel_x(ax);
        for (const Segment& g : p.lines)
            if (std::fabs(g.x1 - g.x2) < 1e-6 && std::fabs(g.x1 - at) < 0.5 && std::min(g.y1, g.y2) >= within.t - 1 &&
                std::max(g.y1, g.y2) <= within.b + 1) {
                const Px b{at, at, std::min(g.y1, g.y2), std::max(g.y1, g.y2)};
                out = out ? out->joined(b) : b;
            }
        return out;
    };
    std::vector<std::pair<double, double>> bands;  // the diagrams: one for each band
    const auto& ops = page.ops();
    std::vector<bool> taken(ops.size(), false);
    for (const DiagramLabel& l : asked) {
        if (l.rank >= kSpanLabelRank || l.parts.empty()) continue;  // a span's number or length
        Asked a;
        for (const DiagramLabel::Part& part : l.parts) a.text += (a.text.empty() ? "" : " ") + part.text;
        const bool zero_point = l.parts.front().text == "x =";
        const auto band_at = std::find(bands.begin(), bands.end(), std::pair{l.band_low, l.band_high});
        a.diagram = static_cast<int>(band_at - bands.begin());
        if (band_at == bands.end()) bands.push_back({l.band_low, l.band_high});
        a.span_px = box(l.span_left, l.band_low, l.span_right, l.band_low);
        const Px band = box(0, l.band_low, 0, l.band_high);
        a.band_t = band.t, a.band_b = band.b;
        a.span = static_cast<int>(std::lround(l.span_left * 1000));  // numbered below
        Surface meter = page.blank_copy();
        meter.state.font = l.font;
        a.blank = std::fabs(page.user_to_pixel_x(Blank_width(meter)) - page.user_to_pixel_x(0));
        if (envelopes) {
            a.kind = zero_point ? "zero point" : "value";
            a.rank = zero_point ? kZeroPointRank : Printed_magnitude(l.parts.front().text);
            const double end = std::isfinite(l.anchor_y) ? l.anchor_y : l.axis + 1;
            a.mark = box(l.anchor_x, zero_point ? l.axis - 1 : l.axis, l.anchor_x, zero_point ? l.axis + 1 : end);
            if (zero_point) {
                a.like_marks = true;
                p.marks.push_back({"zero point", a.mark});
            } else if (std::isfinite(l.anchor_y) && std::isfinite(l.axis)) {
                a.axis = aside.user_to_pixel_y(l.axis);
                // (A value of nought has no side.)
                const double at_curve = aside.user_to_pixel_y(l.anchor_y);
                a.side = std::fabs(at_curve - a.axis) < 0.5 ? 0 : at_curve < a.axis ? -1 : 1;
            }
        } else {
            a.kind = Load_kind(l.parts.front().text, l.anchor_x);
            if (a.kind.empty()) continue;  // no load's value
            a.rank = Printed_magnitude(l.parts.front().text);
            a.mark = box(l.anchor_x, l.band_low, l.anchor_x, l.band_high);
            // In a load picture every mark is a load's.
            a.any_load = true;
            if (a.kind == "moment") {
                // Its own arc: the one at its place in its diagram (each load case's diagram
                // draws its own moments at the same places), and its arrowhead: the lines drawn
                // before it that stand at either end of the arc.
                for (std::size_t k = 0; k < ops.size(); ++k) {
                    const DrawOp& op = ops[k];
                    if (op.kind == DrawOp::Kind::Arc && std::fabs(op.x1 - l.anchor_x) < 1e-3 &&
                        page.op_to_pixel_y(op, op.y1) >= band.t && page.op_to_pixel_y(op, op.y1) <= band.b) {
                        const double cx = page.op_to_pixel_x(op, op.x1), cy = page.op_to_pixel_y(op, op.y1);
                        const double r = std::fabs(page.op_to_pixel_x(op, op.x1 + op.x2) - cx);
                        a.mark = {cx - r, cx + r, cy - r, cy + r};
                        p.arcs.push_back(a.mark);
                        auto at_end = [&](double vx, double vy) {
                            return std::min(std::fabs(vx - (cx - r)), std::fabs(vx - (cx + r))) < 0.5 * r && vy >= cy - r && vy <= cy + r;
                        };
                        for (std::size_t h = k; h-- > 0;) {
                            const DrawOp& g = ops[h];
                            if (g.kind != DrawOp::Kind::Line) break;
                            const double x1 = page.op_to_pixel_x(g, g.x1), y1 = page.op_to_pixel_y(g, g.y1);
                            const double x2 = page.op_to_pixel_x(g, g.x2), y2 = page.op_to_pixel_y(g, g.y2);
                            if (!at_end(x1, y1) || !at_end(x2, y2)) break;
                            a.mark = a.mark.joined({std::min(x1, x2), std::max(x1, x2), std::min(y1, y2), std::max(y1, y2)});
                        }
                        a.like_marks = true;
                    }
                }
            } else if (a.kind == "trapezoid") {
                // Its own end: the side of its outline there, as high as its end; the other end,
                // where its start's value may not stand nearer (nor the end's value nearer the start).
                if (const std::optional<Px> side = side_at(l.anchor_x, box(l.anchor_x, l.mark_low, l.anchor_x, l.mark_high))) a.mark = *side;
                a.other_end = aside.user_to_pixel_x(Trapezoid_other_end(l.parts.front().text, l.anchor_x));
                p.marks.push_back({a.kind, a.mark});
            } else if (const std::optional<Px> arrows =
                           uprights(l.anchor_x, a.kind == "point load" && std::isfinite(l.mark_low) ? box(0, l.mark_low, 0, l.mark_high) : band,
                                    a.kind == "point load" && std::isfinite(l.mark_low))) {
                a.mark = *arrows;
                a.like_marks = a.kind == "point load";
                // A uniform load's value is its whole width's.
                if (a.kind == "uniform load") a.mark.l = a.span_px.l, a.mark.r = a.span_px.r;
            }
            if (a.kind == "uniform load" && std::isfinite(l.mark_low)) {
                // Its block (not another row's uprights at its middle), and its ends, as drawn: the
                // sides of its outline.
                a.mark = box(l.mark_left, l.mark_low, l.mark_right, l.mark_high);
                for (const double end : {l.mark_left, l.mark_right})
                    if (const std::optional<Px> side = side_at(end, box(end, l.mark_low, end, l.mark_high))) {
                        a.mark = a.mark.joined(*side);
                        p.marks.push_back({a.kind, *side});
                    }
            }
            if (a.like_marks) p.marks.push_back({a.kind, a.mark});
        }
        // Printed: the texts of a label whose anchor is this one's, its first text this one's.
        for (std::size_t i = 0; i < ops.size() && !a.drawn(); ++i) {
            if (taken[i] || ops[i].kind != DrawOp::Kind::Text || ops[i].label == 0 || ops[i].text != l.parts.front().text ||
                std::fabs(page.ops().label_anchor(ops[i].label) - l.anchor_x) > 1e-6)
                continue;
            for (std::size_t k = i; k < ops.size() && ops[k].label == ops[i].label; ++k) {
                taken[k] = true;
                if (!Has_ink(std::string(ops[k].text))) continue;
                const Px ink = Ink_px(page, ops[k]);
                a.box = a.steps.empty() ? ink : a.box.joined(ink);
                a.steps.push_back(k);
            }
        }
        if (a.drawn()) {
            a.w = a.box.width(), a.h = a.box.height();
        } else {
            const LabelBox b = Label_box(meter, l, l.x, l.top);
            const Px ink = box(b.left, b.low, b.right, b.high);
            a.w = ink.width(), a.h = ink.height();
        }
        p.labels.push_back(a);
    }
    // The spans numbered from 1, by their starts.
    std::vector<int> starts;
    for (const Asked& a : p.labels) starts.push_back(a.span);
    std::sort(starts.begin(), starts.end());
    starts.erase(std::unique(starts.begin(), starts.end()), starts.end());
    for (Asked& a : p.labels) a.span = static_cast<int>(std::lower_bound(starts.begin(), starts.end(), a.span) - starts.begin()) + 1;
    return p;
}

// The labels of both diagram sections of the report's pages judged.
inline Report Judge_report_pages(const std::vector<const Surface*>& pages) {
    Report r;
    int sections = 0, n = 0;
    for (const Surface* page : pages) {
        ++n;
        for (const DrawOp& op : page->ops()) {
            if (op.kind != DrawOp::Kind::Text) continue;
            const std::string t(op.text);
            const bool envelopes = t == "Moment and Shear" || t == "Moment og Skjær";
            if (!envelopes && t.rfind("3.2  ", 0) != 0) continue;
            ++sections;
            Judge(Paper_section(*page, op.y1, envelopes, "report page " + std::to_string(n) + (envelopes ? ", envelopes" : ", loads")), r);
        }
    }
    if (sections != 2) {
        ++r.own;
        r.own_faults << sections << " diagram sections printed, not 2\n";
    }
    return r;
}

}  // namespace tovran::label_order
