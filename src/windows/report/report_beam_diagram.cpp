// The beam diagram that closes the load plots of the report: the axis to the diagram scale,
// ticks at the tenth points, supports with their node numbers, and the dimension line with the
// span lengths and the circled span numbers; and the drawing helpers the other diagrams share.
#include <cmath>

#include "model/model.h"
#include "platform/format.h"
#include "windows/report/diagram_labels.h"
#include "windows/report/report_diagram_parts.h"

namespace tovran {

namespace {
constexpr float kSin60 = 0.8660254f;
constexpr float kSqrt3 = 1.7320508f;
}  // namespace

namespace diagrams {

float Span_start_page_x(float x, int span) {
    const Model& m = model();
    float start = x;
    for (int j = 1; j < span && j <= kMaxSpans; ++j) start += m.report_span_width[uz(j)];
    return start;
}

float Beam_page_x(float x, int span, float a) { return Span_start_page_x(x, span) + model().report_plot_scale * a; }

std::string Report_text(const char* eng, const char* nor) {
    switch (model().ui_language) {
        case Language::English: return eng;
        case Language::Norwegian: return nor;
        case Language::Unknown: break;
    }
    return {};
}

void Print_at(platform::Surface& printer, double x, double y, const std::string& text) {
    printer.current_x = x;
    printer.current_y = y;
    printer.print(text);
}

void Set_label_font(platform::Surface& printer) {
    printer.state.font.name = "Ms Sans Serif";
    printer.state.font.size = 7;
    printer.state.font.bold = false;
}

void Set_report_font(platform::Surface& printer, float size, bool bold) {
    printer.state.font.name = "Times New Roman";
    printer.state.font.size = size;
    printer.state.font.bold = bold;
    printer.state.font.italic = false;
}

}  // namespace diagrams

using namespace diagrams;

void Fill_up_triangle(platform::Surface& printer, float x, float y, float s, float h) {
    for (int i = 1; i <= 20; ++i) {
        const float step = static_cast<float>(i) * h / 20;
        printer.line(x - s / 2 + step / kSqrt3, y - h + step, x + s / 2 - step / kSqrt3, y - h + step);
    }
}

void Fill_down_triangle(platform::Surface& printer, float x, float y, float s, float h) {
    for (int i = 1; i <= 20; ++i) {
        const float step = static_cast<float>(i) * h / 20;
        printer.line(x - s / 2 + step / kSqrt3, y - step, x + s / 2 - step / kSqrt3, y - step);
    }
}

void Print_beam_axis(platform::Surface& printer, float x, float y) {
    const Model& m = model();
    printer.state.draw_width = 3;
    float start = x;
    for (int i = 1; i <= m.span_count; ++i) {
        const float end = start + m.report_span_width[uz(i)];
        printer.line(start, y, end, y);
        start = end;
    }
    printer.state.draw_width = 1;
}

void Print_span_dimensions(platform::Surface& printer, float x, float y, PictureLabels& labels) {
    const Model& m = model();
    const float yd = y - 7;
    for (int i = 1; i <= m.span_count; ++i) {
        const float start = Span_start_page_x(x, i);
        printer.line(start, yd, start + m.report_span_width[uz(i)], yd);
    }
    printer.state.draw_width = 3;
    for (int node = 1; node <= m.span_count + 1; ++node) {
        const float xn = Span_start_page_x(x, node);
        printer.line(xn, yd - 1, xn, yd + 1);
        printer.line(xn - 1, yd - 1, xn + 1, yd + 1);
    }
    printer.state.draw_width = 1;
    Set_label_font(printer);
    const std::size_t first_label = labels.count();
    for (int i = 1; i <= m.span_count; ++i) {
        const float start = Span_start_page_x(x, i), end = start + m.report_span_width[uz(i)];
        const float xm = start + m.report_span_width[uz(i)] / 2;
        // A short span's length and number move as a load's value does, the number with its
        // circle, over the beam.
        const double home_left = start;
        Ask_value_label(labels, printer, {xm, yd + 3.0, xm, -1, home_left, end, kSpanLabelRank},
                        platform::Format(m.span_length[uz(i)], "0.000"));
        // The circle goes round the number where it is printed: it is the number's width, not a
        // line to keep clear of.
        ReportLabel& number =
            Ask_value_label(labels, printer, {xm - 2.3, yd + 5.3, xm - 1.0, -1, home_left, end, kSpanLabelRank},
                            platform::Format(i, " 0 "));
        number.ring = 1.7;
        number.ring_dx = 1.3;
        number.ring_dy = -1.3;
    }
    for (ReportLabel& l : labels.since(first_label)) {
        l.band_high = y - 0.5;
        l.band_low = yd - 6;
        l.anchor_y = yd;  // they may stand under the dimension line
    }
}

void Print_station_ticks(platform::Surface& printer, float x, float y) {
    const Model& m = model();
    for (int s = 1; s <= m.span_count; ++s) {
        const float length = m.span_length[uz(s)];
        if (!(length > 0)) continue;  // an accepted span is never 0 long
        const float start = Span_start_page_x(x, s);
        for (int j = 3; j <= m.plot_points_per_span[uz(s)]; ++j) {
            const float xt = start + m.report_span_width[uz(s)] / length * m.plot_point_x[uz(s)][uz(j)];
            printer.line(xt, y - 1, xt, y + 1);
        }
    }
}

void Print_simple_support(platform::Surface& printer, float x, float y, float s) {
    const float h = s * kSin60;
    printer.state.draw_width = 3;
    printer.line(x - s / 2, y - h, x + s / 2, y - h);
    printer.line(x + s / 2, y - h, x, y);
    printer.line(x, y, x - s / 2, y - h);
    printer.state.draw_width = 5;
    Fill_up_triangle(printer, x, y, s, h);
    printer.state.draw_width = 3;
    printer.line(x - s - 0.5f, y - h, x + s + 1, y - h);  // the ground line, longer to the right
    printer.state.draw_width = 1;
}

void Print_fixed_support(platform::Surface& printer, float x, float y, int node) {
    const Model& m = model();
    float stroke = 0;  // the strokes of the wall point away from the beam
    if (node == 1)
        stroke = -2;
    else if (node == m.node_count)
        stroke = 2;
    else
        return;
    printer.state.draw_width = 2;
    printer.line(x, y - 3, x, y + 3);
    printer.state.draw_width = 1;
    for (float d : {-3.0f, -1.5f, 0.0f, 1.5f, 3.0f}) printer.line(x, y + d, x + stroke, y + d);
}

void Print_supports(platform::Surface& printer, float x, float y) {
    const Model& m = model();
    for (int k = 1; k <= m.node_count && k <= kMaxNodes; ++k) {
        const float xn = Span_start_page_x(x, k);
        Print_at(printer, xn, y - 3, platform::Format(k, " 0"));
        switch (m.support_code[uz(k)]) {
            case Support::Simple: Print_simple_support(printer, xn, y, 3); break;
            case Support::Fixed: Print_fixed_support(printer, xn, y, k); break;
            case Support::Free:
            case Support::Unknown: break;
        }
    }
}

void Print_beam_diagram(platform::Surface& printer, float x, float y, PictureLabels& labels) {
    Print_beam_axis(printer, x, y);
    Print_span_dimensions(printer, x, y, labels);
    Print_station_ticks(printer, x, y);
    Print_supports(printer, x, y);
}

}  // namespace tovran
