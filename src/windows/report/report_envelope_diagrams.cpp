// Section 5.1 of the report: moment, shear and deflection envelopes over the whole beam. Each
// quantity gets its own axis, with its maximum and minimum curve drawn to one shared scale, and
// labels where a reader looks: the span ends, peaks inside a span, where the moment changes
// sign, and for a sagging deflection how many times it goes into its span (L / w). The values
// are those of the last recalculation.
#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "model/model.h"
#include "platform/format.h"
#include "windows/common/fields.h"
#include "windows/common/label_placing.h"
#include "windows/common/picture_labels.h"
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

// One span of a curve on the page. The heights are worked out in double from the ratio of a
// value to the scale, which is at most 1: a value near the largest a float holds still lies
// 7.5 units from the axis, not at infinity.
struct SpanOnPage {
    SpanCurve c;
    float left = 0;  // page x of the span's start
    float width = 0, length = 0;
    float axis = 0, factor = 0, scale = 0;
    // The span's home for its labels: support to support, the beam's ends widened by the room
    // its labels have always had, from 2 before its start to its end.
    double home_left = 0, home_right = 0;
    double X(int k) const { return left + width * (static_cast<double>(c.position[uz(k)]) / length); }
    double Y(int k) const { return axis + 100.0 * factor * (static_cast<double>(c.value[uz(k)]) / scale); }
    float v(int k) const { return c.value[uz(k)]; }
};

void Ordinate(platform::Surface& printer, const SpanOnPage& s, int k) {
    printer.line(s.X(k), s.axis, s.X(k), s.Y(k), platform::kColorBlack);
}

}  // namespace

// The labels asked for while the diagrams of section 5.1 are drawn, waiting until every curve,
// ordinate and axis is drawn to be placed and printed (picture_labels.h), and the diagram being
// drawn: its axis and the lowest and highest its labels' boxes may reach.
struct EnvelopeLabels {
    explicit EnvelopeLabels(platform::Surface& printer) : asked(printer, Medium::Paper) {}
    PictureLabels asked;
    double axis = 0, band_low = 0, band_high = 0;
};

namespace {

// Asks for texts that share one line, the first at x, the others at their layout places, as the
// label of what stands at anchor_x in the span `s`; `away` +1 for a label above its curve.
void Print_labels(EnvelopeLabels& labels, const platform::Surface& printer, const SpanOnPage& s, double anchor_x,
                  double x, double top, std::initializer_list<std::pair<double, std::string>> parts, int away,
                  double rank, double anchor_y = std::numeric_limits<double>::quiet_NaN()) {
    ReportLabel l = Report_label(printer, {x, top, anchor_x, away, s.home_left, s.home_right, rank});
    for (const auto& [px, text] : parts) l.parts.push_back({text, px - x});
    l.anchor_y = anchor_y;
    l.axis = labels.axis;
    l.band_low = labels.band_low;
    l.band_high = labels.band_high;
    if (rank == kZeroPointRank) l.mark = Mark::Tick, l.mark_low = s.axis - 1, l.mark_high = s.axis + 1;
    labels.asked.ask(std::move(l));
}

// The value of entry k's ordinate; `deciding` the value whose sign puts the label above its
// curve or below it.
void Value_label(EnvelopeLabels& labels, const platform::Surface& printer, const SpanOnPage& s, int k, double x,
                 double top, float value, float deciding) {
    Print_labels(labels, printer, s, s.X(k), x, top, {{x, platform::Format(value, "0.0")}}, deciding > 0 ? 1 : -1,
                 std::fabs(value), s.Y(k));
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
        s.home_left = i == 1 ? kLabelsLeft : s.left;
        s.home_right = i == m.span_count ? kLabelsRight : s.left + s.width;
        for (int k = 1; k <= s.c.n - 1; ++k) {
            // A value that is not a number has no place: its segments and labels are left out.
            if (!std::isfinite(s.Y(k)) || !std::isfinite(s.Y(k + 1))) continue;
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

void Print_zero_moment_marker(EnvelopeLabels& labels, platform::Surface& printer, const SpanOnPage& s, double xm,
                              float position, bool above) {
    printer.line(xm, s.axis - 1, xm, s.axis + 1, platform::kColorBlack);
    printer.state.font.size = 7;
    const std::string at = platform::Format(position, "0.000");
    if (above)
        Print_labels(labels, printer, s, xm, xm - 4, s.axis + 4, {{xm - 4, "x ="}, {xm, at}}, 1, kZeroPointRank);
    else
        Print_labels(labels, printer, s, xm, xm - 2, s.axis - 2, {{xm - 2, "x ="}, {xm + 3, at}}, -1, kZeroPointRank);
}

void Mark_zero_moment_points(EnvelopeLabels& labels, int span, platform::Surface& printer, int k, const SpanOnPage& s) {
    const Model& m = model();
    const SpanCurve& c = s.c;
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
    Print_zero_moment_marker(labels, printer, s, (s.X(k) + s.X(k + 1)) / 2,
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
            Value_label(labels, printer, s, 1, s.X(1), s.v(1) > 0 ? s.Y(1) + 3 : s.Y(2), s.v(1), s.v(1));
        }
        if (k > 1 && k < n - 1 && loaded && Is_interior_peak(s.c.value, n, k)) {
            Ordinate(printer, s, k);
            Value_label(labels, printer, s, k, s.X(k), s.v(k) > 0 ? s.Y(k) + 3 : s.Y(k), s.v(k), s.v(k));
        }
        if (k == n - 1 && i == m.span_count && std::fabs(s.v(n)) > 0.001f) {
            Ordinate(printer, s, n);
            Value_label(labels, printer, s, n, s.X(n) - 5, s.v(n) > 0 ? s.Y(n) + 5 : s.Y(n) - 2, s.v(n), s.v(n));
        }
        Mark_zero_moment_points(labels, i, printer, k, s);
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
                Value_label(labels, printer, s, 1, s.X(1), s.v(1) > 0 ? s.Y(1) + 3 : s.Y(2) - 1, s.v(1), s.v(1));
        }
        if (k == n - 1) {
            Ordinate(printer, s, n);
            if (std::fabs(s.v(n)) > 0.09f)
                Value_label(labels, printer, s, n, s.X(n) - 7, s.v(n - 1) > 0 ? s.Y(n - 1) + 2 : s.Y(n) - 1, s.v(n),
                            s.v(n - 1));
        }
    });
}

void Print_deflection_curve(EnvelopeLabels& labels, platform::Surface& printer, float x, float axis,
                            const Envelope& values, float scale, std::int16_t font_size, float factor) {
    const Model& m = model();
    Set_report_font(printer, font_size, false);
    // The value of entry k; a deflection downwards also gets "= L /" and the ratio after it, in
    // the same line: one label.
    auto label = [&](const SpanOnPage& s, int k, double vx, double vy, float value, float deciding, double ratio_x) {
        const std::string text = platform::Format(value, "0.0");
        if (deciding < 0)
            Print_labels(labels, printer, s, s.X(k), vx, vy,
                         {{vx, text},
                          {ratio_x, "= L /  "},
                          {ratio_x + 7, platform::Format(Span_deflection_ratio(s.length, value), "0")}},
                         -1, std::fabs(value), s.Y(k));
        else
            Value_label(labels, printer, s, k, vx, vy, value, deciding);
    };
    Draw_curve(printer, x, axis, values, scale, factor, [&](const SpanOnPage& s, int i, int k) {
        const int n = s.c.n;
        if (k == 1 && i == 1 && m.start_support_code == Support::Free) {
            Ordinate(printer, s, 1);
            if (std::fabs(s.v(1)) > 0.099f)
                label(s, 1, s.X(1), s.v(1) > 0 ? s.Y(1) + 2 : s.Y(2) - 2, s.v(1), s.v(1), s.X(1) + 10);
        }
        if (k > 1 && k < n - 1 && Is_interior_peak(s.c.value, n, k)) {
            Ordinate(printer, s, k);
            if (std::fabs(s.v(k)) > 0.099f)
                label(s, k, s.X(k), s.v(k) > 0 ? s.Y(k) + 3 : s.Y(k) - 1, s.v(k), s.v(k), s.X(k) + 8);
        }
        if (k == n - 1 && i == m.span_count && m.end_support_code == Support::Free) {
            Ordinate(printer, s, n);
            if (std::fabs(s.v(n)) > 0.099f) {
                const bool up = s.v(n - 1) > 0;
                label(s, n, up ? s.X(n - 1) - 4 : s.X(n - 1) - 17, up ? s.Y(n - 1) + 2 : s.Y(n) - 2, s.v(n), s.v(n - 1),
                      s.X(n - 1) - 5);
            }
        }
    });
}

void Print_envelope_diagrams(platform::Surface& printer, float& x, float& y, std::int16_t& font_size,
                             std::vector<ReportLabel>* placed) {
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
    // The room of each diagram's labels, for their glyphs (their lines less the leading above
    // and below the digits, as the font draws them): from the heading's line, or from the highest top
    // the layout gives a label of the diagram (3 above its curve's largest height, 7.5), down to
    // the lowest (the deepest curve less 1 for the shears, less 2 at a free end of the
    // deflections; the moments' beam-end label, 2 under a sagging end, finds its room within).
    Set_report_font(printer, font_size, false);
    // How far below a line's top its digits begin and end.
    const platform::Surface::Ink digits = printer.text_ink("0123456789");
    const double leading = std::min(std::fabs(digits.top), std::fabs(digits.bottom));
    const double foot = std::max(std::fabs(digits.top), std::fabs(digits.bottom));
    EnvelopeLabels labels(printer);
    labels.axis = moment_axis;
    labels.band_high = y - leading;
    labels.band_low = moment_axis - 7.5 - foot;
    printer.state.draw_width = 1;
    if (moment_scale > 0) {
        Print_moment_curve(labels, printer, x, moment_axis, m.env_moment_max, moment_scale, font_size, f.moment);
        Print_moment_curve(labels, printer, x, moment_axis, m.env_moment_min, moment_scale, font_size, f.moment);
    }
    Print_beam_axis(printer, 15, moment_axis);

    const float shear_scale = Pair_scale(m.env_shear_max, m.env_shear_min);
    labels.axis = shear_axis;
    labels.band_high = shear_axis + 10.5 - leading;
    labels.band_low = shear_axis - 8.5 - foot;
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
    labels.band_high = deflection_axis + 10.5 - leading;
    labels.band_low = deflection_axis - 9.5 - foot;
    if (deflection_scale > 0) {
        Print_deflection_curve(labels, printer, x, deflection_axis, m.env_deflection_max, deflection_scale, font_size,
                               f.deflection);
        Print_deflection_curve(labels, printer, x, deflection_axis, m.env_deflection_min, deflection_scale, font_size,
                               f.deflection);
    }
    // The axis leaves the current point at its right end, where the driver continues.
    Print_beam_axis(printer, 15, deflection_axis);
    const std::vector<ReportLabel> printed = labels.asked.print();
    if (placed) placed->insert(placed->end(), printed.begin(), printed.end());
    Set_report_font(printer, font_size, false);
}

}  // namespace tovran
