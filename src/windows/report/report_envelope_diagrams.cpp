// Section 5.1 of the report: the envelopes of the bending moment, the shear force and the
// deflection along the whole beam, both curves of each on a common scale about its own axis,
// labelled with the values at the span ends, the interior peaks, the points of zero moment and,
// for deflections, the ratio of span to deflection. Everything is read as the last
// recalculation left it.
#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "model/model.h"
#include "platform/format.h"
#include "windows/main/fields.h"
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

// The labels printed so far in the diagram being drawn, as boxes on the page (y upward).
struct LabelBox {
    double left, right, top, bottom;
};
std::vector<LabelBox>& Labels_of_diagram() {
    static std::vector<LabelBox> boxes;
    return boxes;
}

// Prints texts that share one line at their places. Where they would overprint a label already
// printed in this diagram (close peaks, a zero point beside a peak), the line moves down one text
// line at a time, at most three, so that every value stays readable.
void Print_labels(platform::Surface& printer, double y, std::initializer_list<std::pair<double, std::string>> parts) {
    const double h = std::abs(printer.text_height());
    auto boxes_at = [&](double top) {
        std::vector<LabelBox> b;
        for (const auto& [x, text] : parts) b.push_back({x, x + printer.text_width(text), top, top - h});
        return b;
    };
    auto clashes = [&](const std::vector<LabelBox>& wanted) {
        for (const LabelBox& a : wanted)
            for (const LabelBox& p : Labels_of_diagram())
                if (std::min(a.right, p.right) - std::max(a.left, p.left) > 0 &&
                    std::min(a.top, p.top) - std::max(a.bottom, p.bottom) > 0.25 * h)
                    return true;
        return false;
    };
    double top = y;
    for (int shift = 0; shift < 3 && clashes(boxes_at(top)); ++shift) top -= h;
    for (const LabelBox& b : boxes_at(top)) Labels_of_diagram().push_back(b);
    for (const auto& [x, text] : parts) Print_at(printer, x, top, text);
}

void Value_label(platform::Surface& printer, float x, float y, float value) {
    Print_labels(printer, y, {{x, platform::Format(value, "0.0")}});
}

// Draws the segments of every span of a curve, calling `labels` after each segment.
template <class Labels>
void Draw_curve(platform::Surface& printer, float x, float axis, const Envelope& values, float scale, float factor,
                Labels labels) {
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
            labels(s, i, k);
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

void Print_zero_moment_marker(platform::Surface& printer, float xm, float axis, float position, bool above) {
    printer.line(xm, axis - 1, xm, axis + 1, platform::kColorBlack);
    printer.state.font.size = 7;
    const std::string at = platform::Format(position, "0.000");
    if (above)
        Print_labels(printer, axis + 4, {{xm - 4, "x ="}, {xm, at}});
    else
        Print_labels(printer, axis - 2, {{xm - 2, "x ="}, {xm + 3, at}});
}

void Mark_zero_moment_points(int span, platform::Surface& printer, int k, const SpanCurve& c, float x_k,
                             float x_next, float axis) {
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
    Print_zero_moment_marker(printer, (x_k + x_next) / 2, axis,
                             Zero_moment_position(c.position[uz(k)], c.position[uz(k + 1)]), mark == ZeroMark::Above);
}

void Print_moment_curve(platform::Surface& printer, float x, float axis, const Envelope& values, float scale,
                        std::int16_t font_size, float factor) {
    const Model& m = model();
    Set_report_font(printer, font_size, false);
    Draw_curve(printer, x, axis, values, scale, factor, [&](const SpanOnPage& s, int i, int k) {
        const int n = s.c.n;
        const bool loaded = m.span_has_loads[uz(i)] == kTrue;
        if (k == 1 && std::fabs(s.v(2)) < std::fabs(s.v(1))) {
            Ordinate(printer, s, 1);
            Value_label(printer, s.X(1), s.v(1) > 0 ? s.Y(1) + 3 : s.Y(2), s.v(1));
        }
        if (k > 1 && k < n - 1 && loaded && Is_interior_peak(s.c.value, n, k)) {
            Ordinate(printer, s, k);
            Value_label(printer, s.X(k), s.v(k) > 0 ? s.Y(k) + 3 : s.Y(k), s.v(k));
        }
        if (k == n - 1 && i == m.span_count && std::fabs(s.v(n)) > 0.001f) {
            Ordinate(printer, s, n);
            Value_label(printer, s.X(n) - 5, s.v(n) > 0 ? s.Y(n) + 5 : s.Y(n) - 2, s.v(n));
        }
        Mark_zero_moment_points(i, printer, k, s.c, s.X(k), s.X(k + 1), s.axis);
        Set_report_font(printer, font_size, false);
    });
}

void Print_shear_curve(platform::Surface& printer, float x, float axis, const Envelope& values, float scale,
                       std::int16_t font_size, float factor) {
    Set_report_font(printer, font_size, false);
    Draw_curve(printer, x, axis, values, scale, factor, [&](const SpanOnPage& s, int, int k) {
        const int n = s.c.n;
        if (k == 1) {
            Ordinate(printer, s, 1);
            if (std::fabs(s.v(2)) <= std::fabs(s.v(1)) && std::fabs(s.v(1)) > 0.09f)
                Value_label(printer, s.X(1), s.v(1) > 0 ? s.Y(1) + 3 : s.Y(2) - 1, s.v(1));
        }
        if (k == n - 1) {
            Ordinate(printer, s, n);
            if (std::fabs(s.v(n)) > 0.09f)
                Value_label(printer, s.X(n) - 7, s.v(n - 1) > 0 ? s.Y(n - 1) + 2 : s.Y(n) - 1, s.v(n));
        }
    });
}

void Print_deflection_curve(platform::Surface& printer, float x, float axis, const Envelope& values, float scale,
                            std::int16_t font_size, float factor) {
    const Model& m = model();
    Set_report_font(printer, font_size, false);
    // The value, and beside a downward deflection the ratio of span to deflection.
    auto label = [&](float vx, float vy, float value, float deciding, float ratio_x, float ratio_y, float length) {
        Value_label(printer, vx, vy, value);
        if (deciding < 0) {
            Print_at(printer, ratio_x, ratio_y, "= L /  ");
            Print_at(printer, ratio_x + 7, ratio_y, platform::Format(Span_deflection_ratio(length, value), "0"));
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
    Labels_of_diagram().clear();
    printer.state.draw_width = 1;
    if (moment_scale > 0) {
        Print_moment_curve(printer, x, moment_axis, m.env_moment_max, moment_scale, font_size, f.moment);
        Print_moment_curve(printer, x, moment_axis, m.env_moment_min, moment_scale, font_size, f.moment);
    }
    Print_beam_axis(printer, 15, moment_axis);

    const float shear_scale = Pair_scale(m.env_shear_max, m.env_shear_min);
    const float shear_axis = y - 31;
    Labels_of_diagram().clear();
    x = 15;
    if (shear_scale > 0) {
        Print_shear_curve(printer, x, shear_axis, m.env_shear_max, shear_scale, font_size, f.shear);
        Print_shear_curve(printer, x, shear_axis, m.env_shear_min, shear_scale, font_size, f.shear);
    }
    Print_beam_axis(printer, 15, shear_axis);

    x = 15;
    Print_deformation_title(printer, 15, y - 43, font_size);
    const float deflection_scale = Pair_scale(m.env_deflection_max, m.env_deflection_min);
    x = 15;
    const float deflection_axis = y - 53;
    Labels_of_diagram().clear();
    if (deflection_scale > 0) {
        Print_deflection_curve(printer, x, deflection_axis, m.env_deflection_max, deflection_scale, font_size,
                               f.deflection);
        Print_deflection_curve(printer, x, deflection_axis, m.env_deflection_min, deflection_scale, font_size,
                               f.deflection);
    }
    // The axis leaves the current point at its right end, where the driver continues.
    Print_beam_axis(printer, 15, deflection_axis);
    Set_report_font(printer, font_size, false);
}

}  // namespace tovran
