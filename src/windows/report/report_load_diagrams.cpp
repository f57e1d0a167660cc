// Section 3.2 of the report: one diagram per load case that has loads (G, Q1, Q2), each a
// heading with the case's load factors and up to four rows of loads (moments, point loads,
// trapezoidal loads, uniform loads), then the beam diagram. Horizontally the diagrams use the
// report's diagram scale, so that a load stands above its place on the beam; vertically the
// sizes are fixed, only the heights of distributed loads follow the load. The value labels stand
// where the layout puts them unless one would print over another label, a text or a line; such
// a label takes a place beside its load, within its span and its case's rows (diagram_labels.h).
#include <algorithm>
#include <string>
#include <cmath>
#include <vector>

#include "model/model.h"
#include "platform/format.h"
#include "windows/report/diagram_labels.h"
#include "windows/report/report_diagram_parts.h"
#include "windows/report/report_diagrams.h"

namespace tovran {

using namespace diagrams;

namespace {

using L = ReportLayout;

constexpr float kSin60 = 0.8660254f;

// The texts and factors of one load case's heading.
struct CaseHeading {
    const char* eng;
    const char* nor;
    float sls, uls_610a, uls_610b;                          // national choice
    float user_sls_a, user_sls_b, user_uls_a, user_uls_b;  // under "Use"
    const char* situation_a;
    const char* situation_b;
};

CaseHeading Heading_of(int load_case) {
    const Model& m = model();
    switch (load_case) {
        case kCaseG:
            return {"Permanent load  :", "Permanent last  :", m.g_factor_sls, m.g_factor_610a, m.g_factor_610b,
                    m.user_g_factor_sls_a, m.user_g_factor_sls_b, m.user_g_factor_uls_a, m.user_g_factor_uls_b,
                    "Design situation a :", "Design situation b :"};
        case kCaseQ1:
            return {"Variable load Q1:", "Variabel last Q1:", m.q1_factor_sls, m.q1_factor_610a, m.q1_factor_610b,
                    m.user_q1_factor_sls_a, m.user_q1_factor_sls_b, m.user_q1_factor_uls_a, m.user_q1_factor_uls_b,
                    "Design situation a:", "Design situation b:"};
        default:
            return {"Variable load (Q2)  :", "Variabel last (Q2)  :", m.q2_factor_sls, m.q2_factor_610a,
                    m.q2_factor_610b, m.user_q2_factor_sls_a, m.user_q2_factor_sls_b, m.user_q2_factor_uls_a,
                    m.user_q2_factor_uls_b, "Design situation a:", "Design situation b:"};
    }
}

// The factor line on the heading's line, in English whatever the language.
void Print_factor_line(platform::Surface& printer, float x, float y, const CaseHeading& h) {
    const Model& m = model();
    const bool set_a = m.combination_equation == CombinationEquation::Eq610a;
    const bool user = m.annex_code == Annex::User;
    Print_at(printer, x + 65, y, "SLS =");
    const float sls = user ? (set_a ? h.user_sls_a : h.user_sls_b) : h.sls;
    Print_at(printer, x + 75, y, platform::Format(sls, "0.00"));
    Print_at(printer, x + 85, y, "ULS =");
    if (!user) {
        Print_at(printer, x + 95, y, set_a ? "Eq. 6.10a :" : "Eq. 6.10b :");
        Print_at(printer, x + 112, y, platform::Format(set_a ? h.uls_610a : h.uls_610b, "0.00"));
    } else {
        Print_at(printer, x + 95, y, set_a ? h.situation_a : h.situation_b);
        Print_at(printer, x + 122, y, platform::Format(set_a ? h.user_uls_a : h.user_uls_b, "0.00"));
    }
}

// What a value label of a load on `span` asks for: the layout's place, the load's page x and
// the span on the page, the first from the beam's start: a load's value keeps over the beam, out
// of the page's margin.
LabelAsk Ask(float x, int span, double at_x, double top, double anchor_x, int away, float value) {
    const double left = Span_start_page_x(x, span);
    const double right = left + model().report_span_width[uz(std::clamp(span, 1, kMaxSpans))];
    return {at_x, top, anchor_x, away, left, right, std::fabs(value)};
}

// Direction of an arrow: 1 pointing down (a downward load), 2 pointing up.
constexpr int kDown = 1;
constexpr int kUp = 2;

// The heights of a row of distributed loads: the largest magnitude of the row is drawn
// `plot_load_height` high.
float Height_per_load(float largest) { return largest > 0 ? L::plot_load_height / largest : 0.0f; }

// The load diagrams of one case: heading with the load factors, then the rows of loads; y goes
// down to the level of the last row drawn (3 below the heading when the case has none).
void Print_case_diagram(platform::Surface& printer, float x, float& y, std::int16_t font_size, int load_case,
                        PictureLabels& labels) {
    const Model& m = model();
    const CaseHeading h = Heading_of(load_case);
    Set_report_font(printer, font_size, true);
    const std::string heading = Report_text(h.eng, h.nor);
    if (!heading.empty()) Print_at(printer, x, y, heading);
    // How far below its line's top the heading's digits and capitals end, as its font draws them.
    const platform::Surface::Ink heading_ink = printer.text_ink("0123456789");
    const double heading_top = y, heading_foot = std::max(std::fabs(heading_ink.top), std::fabs(heading_ink.bottom));
    printer.state.font.bold = false;
    Print_factor_line(printer, x, y, h);
    y -= 3;
    const std::size_t first_label = labels.count();
    const LoadCaseArrays& a = m.load_case[load_case];
    if (a.moment_count > 0) {
        y -= 6;
        Print_moment_load_row(printer, x, y, a.moment_span, a.moment_m, a.moment_x, a.moment_count, labels);
    }
    if (a.point_count > 0) {
        y -= L::plot_point_row_step;
        Print_point_load_row(printer, x, y, a.point_span, a.point_p, a.point_x, a.point_count, labels);
    }
    if (a.trapezoid_count > 0) {
        y -= L::plot_trapezoid_row_step - 2;
        Print_trapezoid_load_row(printer, x, y, a.trapezoid_q1, a.trapezoid_q2, a.trapezoid_x1, a.trapezoid_x2,
                                 a.trapezoid_span, a.trapezoid_count, labels);
    }
    if (a.uniform_count > 0) {
        y -= L::plot_uniform_row_step + 1;
        Print_uniform_load_row(printer, x, y, a.uniform_q, a.uniform_span, a.uniform_count, labels);
    }
    // The labels of the case keep below its heading line and above what follows, which starts at
    // least 4 below its last row (the next heading, or the beam diagram's ticks).
    for (ReportLabel& l : labels.since(first_label)) {
        l.band_high = heading_top - heading_foot;
        l.band_low = y - 4;
    }
}

}  // namespace

void Print_load_outline(platform::Surface& printer, float x1, float y1, float x2, float y2, float x3, float y3,
                        float x4, float y4) {
    printer.state.draw_width = 1;
    printer.line(x1, y1, x2, y2);
    printer.state.draw_width = 2;
    printer.line(x2, y2, x3, y3);
    printer.state.draw_width = 1;
    printer.line(x3, y3, x4, y4);
    printer.state.draw_width = 2;
    printer.line(x4, y4, x1, y1);
}

void Print_moment_arrowhead(platform::Surface& printer, float x, float y, float s) {
    const float h = s * kSin60;
    printer.line(x, y, x - s / 2, y + h);
    printer.line(x - s / 2, y + h, x + s / 2, y + h);
    printer.line(x + s / 2, y + h, x, y);
    printer.state.draw_width = 5;
    Fill_down_triangle(printer, x, y + h, s, h);
    printer.state.draw_width = 1;
}

void Print_load_arrow(platform::Surface& printer, float x, float y_low, float y_high, float s, int direction) {
    const float h = s * kSin60;
    if (direction == kDown) {
        // The head of a moment's arc, with a shaft.
        Print_moment_arrowhead(printer, x, y_low, s);
        printer.line(x, y_low + h, x, y_high);
    } else {
        printer.line(x, y_high, x + s / 2, y_high - h);
        printer.line(x + s / 2, y_high - h, x - s / 2, y_high - h);
        printer.line(x - s / 2, y_high - h, x, y_high);
        printer.state.draw_width = 5;
        Fill_up_triangle(printer, x, y_high, s, h);
        printer.state.draw_width = 1;
        printer.line(x, y_low, x, y_high - h);
    }
}


void Print_moment_load_row(platform::Surface& printer, float x, float y, const Arr<std::int16_t, 6>& span,
                           const Arr<float, 6>& moment, const Arr<float, 6>& position, std::int16_t count,
                           PictureLabels& labels) {
    for (int k = 1; k <= count && k <= 6; ++k) {
        const float xm = Beam_page_x(x, span[uz(k)], position[uz(k)]);
        // A clockwise (positive) moment has its arrowhead under the right end of the arc.
        const float side = moment[uz(k)] > 0 ? L::plot_moment_radius : -L::plot_moment_radius;
        Print_moment_arrowhead(printer, xm + side, y, L::plot_moment_arrowhead);
        printer.arc(xm, y + L::plot_moment_arrowhead * kSin60, L::plot_moment_radius, 0, 3.14);
        // Another load's value under the middle half of the arc, down to where the next row's
        // values stand, would read as the moment's.
        const double half = L::plot_moment_radius / 2;
        LabelBox under{xm - half, xm + half, y - 2, y + L::plot_moment_arrowhead * kSin60 + L::plot_moment_radius};
        under.owner = xm;  // its own value may stand there
        labels.keep_out(under);
        Set_label_font(printer);
        ReportLabel& l = Ask_value_label(labels, printer, Ask(x, span[uz(k)], xm + 6.5, y + 2, xm, 1, moment[uz(k)]),
                                         platform::Format(std::fabs(moment[uz(k)]), "0.00"));
        // Its mark: the arc and its arrowhead.
        l.mark = Mark::Arc;
        l.mark_left = std::min(xm - L::plot_moment_radius, xm + side - L::plot_moment_arrowhead / 2);
        l.mark_right = std::max(xm + L::plot_moment_radius, xm + side + L::plot_moment_arrowhead / 2);
        // Up and down, the circle of its arc.
        l.mark_low = y + L::plot_moment_arrowhead * kSin60 - L::plot_moment_radius;
        l.mark_high = y + L::plot_moment_arrowhead * kSin60 + L::plot_moment_radius;
    }
}

void Print_point_load_row(platform::Surface& printer, float x, float y, const Arr<std::int16_t, 10>& span,
                          const Arr<float, 10>& load, const Arr<float, 10>& position, std::int16_t count,
                          PictureLabels& labels) {
    for (int k = 1; k <= count && k <= 10; ++k) {
        const float xp = Beam_page_x(x, span[uz(k)], position[uz(k)]);
        Print_load_arrow(printer, xp, y - 3, y - 3 + L::plot_point_arrow_length, L::plot_point_arrowhead,
                         load[uz(k)] > 0 ? kDown : kUp);
        Set_label_font(printer);
        ReportLabel& l = Ask_value_label(labels, printer, Ask(x, span[uz(k)], xp - 3, y + 4, xp, 1, load[uz(k)]),
                                         platform::Format(std::fabs(load[uz(k)]), "0.00"));
        l.mark = Mark::Arrow;
        l.mark_low = y - 3;
        l.mark_high = y - 3 + L::plot_point_arrow_length;
    }
}

void Print_trapezoid_load_row(platform::Surface& printer, float x, float y, const Arr<float, 10>& q1,
                              const Arr<float, 10>& q2, const Arr<float, 10>& x1, const Arr<float, 10>& x2,
                              const Arr<std::int16_t, 10>& span, std::int16_t count, PictureLabels& labels) {
    float largest = 0;
    for (int k = 1; k <= count && k <= 10; ++k)
        largest = std::max({largest, std::fabs(q1[uz(k)]), std::fabs(q2[uz(k)])});
    const float f = Height_per_load(largest);
    for (int k = 1; k <= count && k <= 10; ++k) {
        const auto r = uz(k);
        const float xs = Beam_page_x(x, span[r], x1[r]), xe = Beam_page_x(x, span[r], x2[r]);
        const float ts = y + f * std::fabs(q1[r]), te = y + f * std::fabs(q2[r]);
        Print_load_outline(printer, xs, y, xe, y, xe, te, xs, ts);
        Set_label_font(printer);
        // Each end is its value's own mark: across, its place; up and down, its height.
        auto end_of_load = [&](ReportLabel& l, float end) {
            l.mark = Mark::End;
            l.mark_low = y, l.mark_high = end;
        };
        end_of_load(Ask_value_label(labels, printer, Ask(x, span[r], xs, y - 0.2, xs, -1, q1[r]), platform::Format(q1[r], "0.00")), ts);
        end_of_load(Ask_value_label(labels, printer, Ask(x, span[r], xe - 4, y - 0.2, xe, -1, q2[r]), platform::Format(q2[r], "0.0")), te);
        if (!(xe > xs)) continue;  // an accepted row always ends after it starts
        const float d = (xe - xs) / 4;
        for (int i = 1; i <= 3; ++i) {
            // Each arrow points the way the load acts where it stands: a triangle rising from 0
            // to a downward load pushes down all along, one falling to an upward load lifts.
            const float q_here = q1[r] + (q2[r] - q1[r]) * static_cast<float>(i) / 4;
            const float top = ts + static_cast<float>(i) * d * (te - ts) / (xe - xs);
            Print_load_arrow(printer, xs + static_cast<float>(i) * d, y, top, L::plot_load_arrowhead,
                             q_here < 0 ? kUp : kDown);
        }
    }
}

void Print_uniform_load_row(platform::Surface& printer, float x, float y, const Arr<float, 5>& q,
                            const Arr<std::int16_t, 5>& span, std::int16_t count, PictureLabels& labels) {
    const Model& m = model();
    float largest = 0;
    for (int k = 1; k <= count && k <= 5; ++k) largest = std::max(largest, std::fabs(q[uz(k)]));
    const float f = Height_per_load(largest);
    for (int k = 1; k <= count && k <= 5; ++k) {
        const auto r = uz(k);
        const float xs = Span_start_page_x(x, span[r]);
        const float xe = xs + m.report_span_width[uz(std::clamp<int>(span[r], 1, kMaxSpans))];
        const float top = y + 1 + f * std::fabs(q[r]);
        Print_load_outline(printer, xs, y + 1, xe, y + 1, xe, top, xs, top);
        Set_label_font(printer);
        ReportLabel& l = Ask_value_label(labels, printer, Ask(x, span[r], (xs + xe) / 2, y, (xs + xe) / 2, -1, q[r]),
                                         platform::Format(std::fabs(q[r]), "0.00"));
        l.mark = Mark::Block;
        l.mark_left = xs, l.mark_right = xe;  // the block and its arrows
        l.mark_low = y + 1, l.mark_high = top;
        for (int i = 1; i <= 3; ++i)
            Print_load_arrow(printer, xs + static_cast<float>(i) * (xe - xs) / 4, y + 1, top,
                             L::plot_load_arrowhead, q[r] > 0 ? kDown : kUp);
    }
}

namespace {

void Print_section(platform::Surface& printer, float x, float& y, std::int16_t font_size, PictureLabels& labels) {
    const Model& m = model();
    if (m.no_g_loads == kFalse) {
        y -= 4;
        Print_case_diagram(printer, x, y, font_size, kCaseG, labels);
    }
    if (m.no_q1_loads == kFalse) {
        y -= 4;
        Print_case_diagram(printer, x, y, font_size, kCaseQ1, labels);
    }
    if (m.no_q2_loads == kFalse) {
        y -= 5;
        Print_case_diagram(printer, x, y, font_size, kCaseQ2, labels);
    }
    y -= 5;
    Print_beam_diagram(printer, x, y, labels);
}

}  // namespace

void Print_load_diagrams(platform::Surface& printer, float& x, float& y, std::int16_t& font_size,
                         std::vector<ReportLabel>* placed) {
    // Every load, arrow and text of the section is drawn before its labels are placed and printed.
    PictureLabels labels(printer, Medium::Paper);
    Print_section(printer, x, y, font_size, labels);
    const std::vector<ReportLabel> printed = labels.print();
    if (placed) placed->insert(placed->end(), printed.begin(), printed.end());
}

}  // namespace tovran
