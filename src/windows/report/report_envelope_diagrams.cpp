// Section 5.1 of the report: moment, shear and deflection envelopes over the whole beam. Each
// quantity gets its own axis, with its maximum and minimum curve drawn to one shared scale, and
// labels where a reader looks: the span ends, peaks inside a span, where the moment changes
// sign, and for a sagging deflection how many times it goes into its span (L / w). The values
// are those of the last recalculation.
#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "model/model.h"
#include "platform/format.h"
#include "windows/common/fields.h"
#include "windows/report/diagram_labels.h"
#include "windows/report/envelope_marks.h"
#include "windows/report/report_diagram_parts.h"
#include "windows/report/report_diagrams.h"

namespace tovran {

using namespace diagrams;

namespace {

using Envelope = Arr2<float, kMaxSpans, kMaxStations>;

// The largest magnitude of either curve puts it this far from the axis: 100 x 0.075 = 7.5 units.
struct HeightFactors {
    float moment = 0.075f, shear = 0.075f, deflection = 0.075f;
};

// One span of a curve on the page.
struct SpanOnPage {
    SpanCurve c;
    float left = 0;  // page x of the span's start
    float width = 0, length = 0;
    float axis = 0, factor = 0, scale = 0;
    float X(int k) const { return left + width * c.position[uz(k)] / length; }
    float Y(int k) const { return axis + 100 * factor * c.value[uz(k)] / scale; }
    float v(int k) const { return c.value[uz(k)]; }
};

void Ordinate(platform::Surface& printer, const SpanOnPage& s, int k) {
    printer.line(s.X(k), s.axis, s.X(k), s.Y(k), platform::kColorBlack);
}

// The labels of the diagrams wait until every curve, ordinate and axis is drawn, and are then
// set where no drawn line crosses them and no other text lies under them: at the place asked for
// when it is clear, else moved away from the axis (up for what lies above it, down for what lies
// below) and a little sideways, and last in a smaller size. None leaves its own diagram: where
// there is no room away from the axis, the label moves towards it, beside its curve.
struct PendingLabel {
    std::vector<std::pair<double, std::string>> parts;  // page x, text
    double top = 0;                                     // the top of the line asked for
    int away = 1;                                       // +1 up, -1 down
    platform::Font font;
    double axis = 0;                       // the axis of its diagram
    double ceiling = 1e9, floor = -1e9;    // the highest top of its line, the lowest bottom of its ink
};

}  // namespace

// The labels asked for while the diagrams of section 5.1 are drawn, waiting to be placed, and
// the room of the diagram being drawn.
struct EnvelopeLabels {
    std::vector<PendingLabel> pending;
    double axis = 0, ceiling = 1e9, floor = -1e9;
};

namespace {

// Asks for texts that share one line, placed together.
void Print_labels(EnvelopeLabels& labels, platform::Surface& printer, double y,
                  std::initializer_list<std::pair<double, std::string>> parts, int away) {
    PendingLabel l;
    l.parts.assign(parts.begin(), parts.end());
    l.top = y;
    l.away = away;
    l.font = printer.state.font;
    l.axis = labels.axis;
    l.ceiling = labels.ceiling;
    l.floor = labels.floor;
    labels.pending.push_back(std::move(l));
}

// Sets the labels asked for, clear of the lines and texts already on the page.
void Place_pending_labels(EnvelopeLabels& labels, platform::Surface& printer) {
    std::vector<InkBox> taken;
    std::vector<std::array<double, 4>> lines;
    double low = 1e9, high = -1e9;
    for (const PendingLabel& l : labels.pending) {
        low = std::min(low, l.top - 20);
        high = std::max(high, l.top + 20);
    }
    const platform::DrawState saved = printer.state;
    for (const platform::DrawOp& op : printer.ops()) {
        if (op.kind == platform::DrawOp::Kind::Line && std::max(op.y1, op.y2) > low && std::min(op.y1, op.y2) < high)
            lines.push_back({op.x1, op.y1, op.x2, op.y2});
        if (op.kind == platform::DrawOp::Kind::Text && op.y1 > low && op.y1 < high &&
            op.text.find_first_not_of(' ') != std::string::npos) {
            printer.state = op.state;
            taken.push_back(Ink_of(printer, op.x1, op.y1, op.text));
        }
    }
    auto clear = [&](const std::vector<InkBox>& boxes) {
        for (const InkBox& b : boxes) {
            if (b.left < 13 || b.right > 185) return false;
            for (const InkBox& t : taken)
                if (Boxes_meet(b, t)) return false;
            for (const auto& l : lines)
                if (Segment_meets(b, l[0], l[1], l[2], l[3])) return false;
        }
        return true;
    };
    for (const PendingLabel& l : labels.pending) {
        printer.state = saved;
        printer.state.font = l.font;
        auto boxes_at = [&](double dx, double top) {
            std::vector<InkBox> b;
            for (const auto& [x, text] : l.parts) b.push_back(Ink_of(printer, x + dx, top, text));
            return b;
        };
        // Within its diagram: the top of its line no higher than the ceiling, its ink no lower
        // than the floor; moved towards the axis, not across it.
        auto inside = [&](const std::vector<InkBox>& boxes, double top, bool towards_axis) {
            if (top > l.ceiling) return false;
            for (const InkBox& b : boxes) {
                if (b.bottom < l.floor) return false;
                if (towards_axis && (l.away > 0 ? b.bottom < l.axis : b.top > l.axis)) return false;
            }
            return true;
        };
        static constexpr double kSideways[] = {0.0, -1.5, 1.5, -3.0, 3.0, -5.0, 5.0, -8.0, 8.0};
        double best_dx = 0, best_top = l.top;
        float best_size = l.font.size;
        bool found = false;
        for (float size = l.font.size; size >= l.font.size - 2 && !found; size -= 1) {
            printer.state.font.size = size;
            for (int step = 0; step <= 24 && !found; ++step) {
                const double top = l.top + l.away * 0.5 * step;
                for (double dx : kSideways) {
                    const auto boxes = boxes_at(dx, top);
                    if (!inside(boxes, top, false) || !clear(boxes)) continue;
                    best_dx = dx, best_top = top, best_size = size;
                    found = true;
                    break;
                }
            }
        }
        // No room away from the axis: the nearest clear place towards it, in the full size first.
        for (float size = l.font.size; size >= l.font.size - 2 && !found; size -= 1) {
            printer.state.font.size = size;
            double least = 1e9;
            for (int step = 1; step <= 40; ++step) {
                const double top = l.top - l.away * 0.5 * step;
                for (double dx : kSideways) {
                    const double cost = std::abs(dx) + 0.5 * step;
                    if (cost >= least) continue;
                    const auto boxes = boxes_at(dx, top);
                    if (!inside(boxes, top, true) || !clear(boxes)) continue;
                    best_dx = dx, best_top = top, best_size = size;
                    least = cost;
                    found = true;
                }
            }
        }
        // Labels that find no clear place keep the place asked for, inside the page.
        printer.state.font.size = best_size;
        if (!found) {
            const auto boxes = boxes_at(0, l.top);
            if (!boxes.empty() && boxes.back().right > 185) best_dx = 185 - boxes.back().right;
        }
        for (const InkBox& b : boxes_at(best_dx, best_top)) taken.push_back(b);
        for (const auto& [x, text] : l.parts) Print_at(printer, x + best_dx, best_top, text);
    }
    labels.pending.clear();
    printer.state = saved;
}

void Value_label(EnvelopeLabels& labels, platform::Surface& printer, float x, float y, float value) {
    Print_labels(labels, printer, y, {{x, platform::Format(value, "0.0")}}, value >= 0 ? 1 : -1);
}

// Draws the segments of every span of a curve, calling `on_segment` after each segment.
template <class OnSegment>
void Draw_curve(platform::Surface& printer, float x, float axis, const Envelope& values, float scale, float factor,
                OnSegment on_segment) {
    const Model& m = model();
    float left = x;
    for (int i = 1; i <= m.span_count; ++i) {
        SpanOnPage s;
        s.left = left;
        s.width = m.report_span_width[uz(i)];
        s.length = m.span_length[uz(i)];
        left += s.width;
        if (!(s.length > 0)) continue;  // an accepted span is never 0 long
        s.c = Span_curve_in_order(m.points_per_span, m.point_x, values, i);
        s.axis = axis;
        s.factor = factor;
        s.scale = scale;
        for (int k = 1; k <= s.c.n - 1; ++k) {
            printer.line(s.X(k), s.Y(k), s.X(k + 1), s.Y(k + 1), platform::kColorBlack);
            on_segment(s, i, k);
        }
    }
}

// The scale of a pair of envelopes: the largest magnitude of either, or 0 when there is nothing
// to draw (both zero, or a value that is not a number).
float Pair_scale(const Envelope& max_values, const Envelope& min_values) {
    const float scale = std::max(Find_max_abs_value_per_span(max_values), Find_max_abs_value_per_span(min_values));
    return std::isfinite(scale) && scale > 0 ? scale : 0.0f;
}

void Print_title(platform::Surface& printer, float x, float y, std::int16_t font_size, const char* eng,
                 const char* nor) {
    Set_report_font(printer, font_size, true);
    printer.state.font.underline = false;
    const std::string title = Report_text(eng, nor);
    if (!title.empty()) Print_at(printer, x, y, title);
    printer.state.font.bold = false;
}

}  // namespace

void Print_moment_shear_title(platform::Surface& printer, float x, float y, std::int16_t font_size) {
    Print_title(printer, x, y, font_size, "Moment and Shear", "Moment og Skjær");
}

void Print_deformation_title(platform::Surface& printer, float x, float y, std::int16_t font_size) {
    Print_title(printer, x, y, font_size, "Deformations", "Deformasjoner");
}

void Print_zero_moment_marker(EnvelopeLabels& labels, platform::Surface& printer, float xm, float axis, float position,
                              bool above) {
    printer.line(xm, axis - 1, xm, axis + 1, platform::kColorBlack);
    printer.state.font.size = 7;
    const std::string at = platform::Format(position, "0.000");
    if (above)
        Print_labels(labels, printer, axis + 4, {{xm - 4, "x ="}, {xm, at}}, 1);
    else
        Print_labels(labels, printer, axis - 2, {{xm - 2, "x ="}, {xm + 3, at}}, -1);
}

void Mark_zero_moment_points(EnvelopeLabels& labels, int span, platform::Surface& printer, int k, const SpanCurve& c,
                             float x_k, float x_next, float axis) {
    const Model& m = model();
    if (m.span_has_loads[uz(span)] != kTrue || k <= 1 || k >= c.n - 1) return;
    const bool patterned = m.combination_type == 2 && m.span_count > 1;
    const ZeroMark mark = Zero_moment_mark(c.value[uz(k)], c.value[uz(k + 1)], patterned);
    if (mark == ZeroMark::None) return;
    // The moment of a free tip is zero by statics: a zero point whose run of (nearly) zero values
    // reaches the tip is the tip itself, no crossing, however the rounding left the last stations
    // (within a millionth of a kNm, or of the span's largest value).
    float peak = 0;
    for (int j = 1; j <= c.n; ++j) peak = std::max(peak, std::fabs(c.value[uz(j)]));
    auto negligible_from = [&](int a, int b) {
        for (int j = a; j <= b; ++j)
            if (!(std::fabs(c.value[uz(j)]) <= std::max(1e-5f * peak, 1e-6f))) return false;
        return true;
    };
    const bool left_tip = span == 1 && m.start_support_code == Support::Free;
    const bool right_tip = span == m.span_count && m.end_support_code == Support::Free;
    if (right_tip && negligible_from(k + 1, c.n)) return;
    if (left_tip && negligible_from(1, k)) return;
    Print_zero_moment_marker(labels, printer, (x_k + x_next) / 2, axis,
                             Zero_moment_position(c.position[uz(k)], c.position[uz(k + 1)]), mark == ZeroMark::Above);
}

void Print_moment_curve(EnvelopeLabels& labels, platform::Surface& printer, float x, float axis, const Envelope& values,
                        float scale, std::int16_t font_size, float factor) {
    const Model& m = model();
    Set_report_font(printer, font_size, false);
    Draw_curve(printer, x, axis, values, scale, factor, [&](const SpanOnPage& s, int i, int k) {
        const int n = s.c.n;
        const bool loaded = m.span_has_loads[uz(i)] == kTrue;
        // A start value that prints as 0.0 (the rounding left at a free tip) says nothing.
        if (k == 1 && std::fabs(s.v(2)) < std::fabs(s.v(1)) && std::fabs(s.v(1)) >= 0.05f) {
            Ordinate(printer, s, 1);
            Value_label(labels, printer, s.X(1), s.v(1) > 0 ? s.Y(1) + 3 : s.Y(2), s.v(1));
        }
        if (k > 1 && k < n - 1 && loaded && Is_interior_peak(s.c.value, n, k)) {
            Ordinate(printer, s, k);
            Value_label(labels, printer, s.X(k), s.v(k) > 0 ? s.Y(k) + 3 : s.Y(k), s.v(k));
        }
        if (k == n - 1 && i == m.span_count && std::fabs(s.v(n)) > 0.001f) {
            Ordinate(printer, s, n);
            Value_label(labels, printer, s.X(n) - 5, s.v(n) > 0 ? s.Y(n) + 5 : s.Y(n) - 2, s.v(n));
        }
        Mark_zero_moment_points(labels, i, printer, k, s.c, s.X(k), s.X(k + 1), s.axis);
        Set_report_font(printer, font_size, false);
    });
}

void Print_shear_curve(EnvelopeLabels& labels, platform::Surface& printer, float x, float axis, const Envelope& values,
                       float scale, std::int16_t font_size, float factor) {
    Set_report_font(printer, font_size, false);
    Draw_curve(printer, x, axis, values, scale, factor, [&](const SpanOnPage& s, int, int k) {
        const int n = s.c.n;
        if (k == 1) {
            Ordinate(printer, s, 1);
            if (std::fabs(s.v(2)) <= std::fabs(s.v(1)) && std::fabs(s.v(1)) > 0.09f)
                Value_label(labels, printer, s.X(1), s.v(1) > 0 ? s.Y(1) + 3 : s.Y(2) - 1, s.v(1));
        }
        if (k == n - 1) {
            Ordinate(printer, s, n);
            if (std::fabs(s.v(n)) > 0.09f)
                Value_label(labels, printer, s.X(n) - 7, s.v(n - 1) > 0 ? s.Y(n - 1) + 2 : s.Y(n) - 1, s.v(n));
        }
    });
}

void Print_deflection_curve(EnvelopeLabels& labels, platform::Surface& printer, float x, float axis,
                            const Envelope& values, float scale, std::int16_t font_size, float factor) {
    const Model& m = model();
    Set_report_font(printer, font_size, false);
    // The value; a deflection downwards also gets L / w beside it.
    auto label = [&](float vx, float vy, float value, float deciding, float ratio_x, float ratio_y, float length) {
        Value_label(labels, printer, vx, vy, value);
        if (deciding < 0) {
            Print_labels(labels, printer, ratio_y,
                         {{ratio_x, "= L /  "},
                          {ratio_x + 7, platform::Format(Span_deflection_ratio(length, value), "0")}},
                         -1);
        }
    };
    Draw_curve(printer, x, axis, values, scale, factor, [&](const SpanOnPage& s, int i, int k) {
        const int n = s.c.n;
        if (k == 1 && i == 1 && m.start_support_code == Support::Free) {
            Ordinate(printer, s, 1);
            if (std::fabs(s.v(1)) > 0.099f)
                label(s.X(1), s.v(1) > 0 ? s.Y(1) + 2 : s.Y(2) - 2, s.v(1), s.v(1), s.X(1) + 10, s.Y(2) - 2, s.length);
        }
        if (k > 1 && k < n - 1 && Is_interior_peak(s.c.value, n, k)) {
            Ordinate(printer, s, k);
            if (std::fabs(s.v(k)) > 0.099f)
                label(s.X(k), s.v(k) > 0 ? s.Y(k) + 3 : s.Y(k) - 1, s.v(k), s.v(k), s.X(k) + 8, s.Y(k) - 1, s.length);
        }
        if (k == n - 1 && i == m.span_count && m.end_support_code == Support::Free) {
            Ordinate(printer, s, n);
            if (std::fabs(s.v(n)) > 0.099f) {
                const bool up = s.v(n - 1) > 0;
                label(up ? s.X(n - 1) - 4 : s.X(n - 1) - 17, up ? s.Y(n - 1) + 2 : s.Y(n) - 2, s.v(n), s.v(n - 1),
                      s.X(n - 1) - 5, s.Y(n) - 2, s.length);
            }
        }
    });
}

void Print_envelope_diagrams(platform::Surface& printer, float& x, float& y, std::int16_t& font_size) {
    const Model& m = model();
    const HeightFactors f;
    Print_moment_shear_title(printer, x, y, font_size);
    printer.state.draw_style = 0;

    // A pair of envelopes that is zero everywhere has no height to draw: its axis stands alone.
    const float moment_scale = Pair_scale(m.env_moment_max, m.env_moment_min);
    x = 15;
    const float moment_axis = y - 13;
    const float shear_axis = y - 31;
    const float deformation_title = y - 43;
    const float deflection_axis = y - 53;
    // The room of each diagram's labels: from a unit above its title (the layout asks for the
    // value of a full-height peak half a unit above the title of the deflections), or from the
    // axis above, down to the axis below, the next title, or the next section, which the report
    // starts 15 below the deflection axis.
    EnvelopeLabels labels;
    labels.axis = moment_axis;
    labels.ceiling = y + 1;
    labels.floor = shear_axis;
    printer.state.draw_width = 1;
    if (moment_scale > 0) {
        Print_moment_curve(labels, printer, x, moment_axis, m.env_moment_max, moment_scale, font_size, f.moment);
        Print_moment_curve(labels, printer, x, moment_axis, m.env_moment_min, moment_scale, font_size, f.moment);
    }
    Print_beam_axis(printer, 15, moment_axis);

    const float shear_scale = Pair_scale(m.env_shear_max, m.env_shear_min);
    labels.axis = shear_axis;
    labels.ceiling = moment_axis;
    labels.floor = deformation_title;
    x = 15;
    if (shear_scale > 0) {
        Print_shear_curve(labels, printer, x, shear_axis, m.env_shear_max, shear_scale, font_size, f.shear);
        Print_shear_curve(labels, printer, x, shear_axis, m.env_shear_min, shear_scale, font_size, f.shear);
    }
    Print_beam_axis(printer, 15, shear_axis);

    x = 15;
    Print_deformation_title(printer, 15, deformation_title, font_size);
    const float deflection_scale = Pair_scale(m.env_deflection_max, m.env_deflection_min);
    x = 15;
    labels.axis = deflection_axis;
    labels.ceiling = deformation_title + 1;
    labels.floor = deflection_axis - 15;
    if (deflection_scale > 0) {
        Print_deflection_curve(labels, printer, x, deflection_axis, m.env_deflection_max, deflection_scale, font_size,
                               f.deflection);
        Print_deflection_curve(labels, printer, x, deflection_axis, m.env_deflection_min, deflection_scale, font_size,
                               f.deflection);
    }
    // The axis leaves the current point at its right end, where the driver continues.
    Print_beam_axis(printer, 15, deflection_axis);
    const double end_x = printer.current_x, end_y = printer.current_y;
    Place_pending_labels(labels, printer);
    printer.current_x = end_x;
    printer.current_y = end_y;
    Set_report_font(printer, font_size, false);
}

}  // namespace tovran
