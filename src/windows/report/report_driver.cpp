// The report driver: rebuilds the report's own stations and the diagram scale, and calls the
// section producers in the order of the page plan. Pages 1 and 2 (and 3 for three or more spans)
// have fixed places for their sections; where a section does not fit the room left on its page
// it continues on a new page with the page header, so that no row is lost below the bottom of
// the page or printed over another.
#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "calc/analysis/stations.h"
#include "model/message_numbers.h"
#include "model/model.h"
#include "model/program.h"
#include "platform/format.h"
#include "platform/platform.h"
#include "windows/common/fields.h"
#include "windows/main/editing.h"
#include "windows/report/report.h"
#include "windows/report/report_diagrams.h"
#include "windows/texts/message_boxes.h"

namespace tovran {

namespace {

using platform::Surface;
using L = ReportLayout;

constexpr std::int16_t kBodySize = 8;


// The sum of the span lengths in use.
double Total_length(const Model& m) {
    double total = 0;
    for (int i = 1; i <= m.span_count && i <= kMaxSpans; ++i) total += m.span_length[uz(i)];
    return total;
}

// The lowest y an open arc reaches: its angles count upward on the page, which is +y when the
// scale the arc was drawn in has y growing upward. The arc is followed in small steps.
double Arc_lowest_y(const platform::DrawOp& op) {
    const double up = op.scale_height < 0 ? 1.0 : -1.0;
    const double r = std::fabs(op.x2);
    double sweep = op.end_angle - op.start_angle;
    if (!std::isfinite(sweep)) return op.y1 - r;
    if (sweep < 0) sweep += 2 * 3.14159265358979;
    double lowest = op.y1 + r;
    constexpr int kSteps = 90;
    for (int i = 0; i <= kSteps; ++i) {
        const double a = op.start_angle + sweep * i / kSteps;
        lowest = std::min(lowest, op.y1 + up * r * std::sin(a));
    }
    return lowest;
}

// The lowest y a drawing reaches from its step `first` on (a text counts down to the bottom of its
// line).
double Lowest_y(const Surface& s, std::size_t first = 0) {
    double lowest = s.scale_top();
    const double line = Line_height(s);
    const platform::DrawList& list = s.ops();
    for (std::size_t k = first; k < list.size(); ++k) {
        const platform::DrawOp op = list.step(k);
        switch (op.kind) {
            case platform::DrawOp::Kind::Text: lowest = std::min(lowest, op.y1 - line); break;
            case platform::DrawOp::Kind::Circle: lowest = std::min(lowest, op.y1 - std::fabs(op.x2)); break;
            case platform::DrawOp::Kind::Arc: lowest = std::min(lowest, Arc_lowest_y(op)); break;
            case platform::DrawOp::Kind::Polygon:
                for (auto [px, py] : op.points) lowest = std::min(lowest, py);
                break;
            default: lowest = std::min({lowest, op.y1, op.y2}); break;
        }
    }
    return lowest;
}

// A diagram producer draws as far down as its content needs: it is drawn on the page and kept
// where it ends above the page's foot; where it does not, it is taken off again, the page left as
// it was, to start on a new page. It is first drawn without its value labels, which only ever
// reach further down: where it does not fit so, it does not fit whole.
template <class Producer>
bool Drawn_where_it_fits(Surface& page, Producer&& draw) {
    const std::size_t first = page.ops().size();
    for (const bool whole : {false, true}) {
        Surface::Before before = page.before_drawing();
        page.extent_only = !whole;
        draw(page);
        page.extent_only = false;
        const bool fits = Lowest_y(page, first) >= kReportBottom;
        if (whole && fits) return true;
        page.take_off(std::move(before));
        if (!fits) return false;
    }
    return false;
}

void Page_header(Surface& p, std::int16_t page_number) {
    float x = 15, y = 285;
    Print_page_header(p, x, y, page_number);
}

void Print_first_page(ReportPages& pages, Surface& p, Model& m) {
    std::int16_t size = kBodySize;
    const float top = L::report_page_top;
    float x = 15, y = 0;
    Page_header(p, pages.page_number);

    y = top - static_cast<float>(L::first_section_offset);
    Print_title_1_0(p, x, y, size);
    y -= static_cast<float>(L::material_gap);
    Print_material_data(p, x, y, size);

    x = 15;
    y = top - static_cast<float>(L::section2_offset);
    Print_title_2_0(p, x, y, size);
    {
        float sx = 13, sy = y - static_cast<float>(L::section_data_gap) - 5, w = 22, h = 22;
        Print_section_sketch(p, sx, sy, w, h);
    }
    y -= static_cast<float>(L::section_data_gap);
    Print_section_data(p, x, y, size);

    x = 15;
    y = top - static_cast<float>(L::section3_offset);
    Print_title_3_0(p, x, y, size);
    Print_uls_basis(p, x, y, size);

    x = 15;
    y -= static_cast<float>(L::load_section_gap);
    Print_title_3_1(p, x, y, size);
    Print_sls_basis(p, x, y, size);
    std::int16_t gap = 3;
    Print_load_tables(pages, p, x, y, size, m.load_tables_end_y, gap);

    x = 15;
    y = m.load_tables_end_y;
    const bool fits = Drawn_where_it_fits(p, [&](Surface& s) {
        float dx = x, dy = y;
        std::int16_t ds = size;
        Print_title_3_2(s, dx, dy, ds);
        Print_load_diagrams(s, dx, dy, ds);
    });
    if (fits) return;
    y = Report_next_page(pages);
    Print_title_3_2(p, x, y, size);
    Print_load_diagrams(p, x, y, size);
}

void Print_second_page(ReportPages& pages, Surface& p, Model& m) {
    std::int16_t size = kBodySize;
    const float top = L::report_page_top;
    Report_next_page(pages);

    float x = 15, y = top - static_cast<float>(L::first_section_offset);
    Print_title_4_0(p, x, y, size);
    y -= 4;
    Print_buckling_table(p, x, y, size);

    x = 15;
    y = top - 65;
    Print_title_5_0(p, x, y, size);
    y = static_cast<float>(p.current_y) - 1;
    Print_title_5_1(p, x, y, size);
    y = static_cast<float>(p.current_y) - 3;
    float dx = x, dy = y;
    std::int16_t ds = size;
    const bool fits = Drawn_where_it_fits(p, [&](Surface& s) {
        dx = x, dy = y, ds = size;
        Print_envelope_diagrams(s, dx, dy, ds);
    });
    if (fits) {
        x = dx, y = dy, size = ds;
    } else {
        // 5.0 and 5.1 stay with their diagrams.
        y = Report_next_page(pages);
        Print_title_5_0(p, x, y, size);
        y = static_cast<float>(p.current_y) - 1;
        Print_title_5_1(p, x, y, size);
        y = static_cast<float>(p.current_y) - 3;
        Print_envelope_diagrams(p, x, y, size);
    }

    // Section 6.0: the title with at least the first check block below it.
    x = 15;
    y = static_cast<float>(p.current_y) - 15;
    if (!Report_fits(y, Line_height(p) + 5 + 43)) y = Report_next_page(pages);
    Print_title_6_0(p, x, y, size);
    y = static_cast<float>(p.current_y) - 5;
    std::int16_t first = 1, last = static_cast<std::int16_t>(std::min<int>(m.span_count, 2));
    Print_span_check_blocks(pages, p, x, y, size, first, last);
    if (m.span_count >= 3) {
        // The blocks of spans 3 on start on a page of their own, clear of its header.
        const float continued = Report_next_page(pages);
        y = std::min(continued, static_cast<float>(p.current_y) - 5);
        x = 15;
        first = 3;
        last = m.span_count;
        Print_span_check_blocks(pages, p, x, y, size, first, last);
    }

    // Section 7.0: the title and its whole table on one page (six rows at most).
    x = 15;
    y = static_cast<float>(p.current_y) - 5;
    // A fixed end takes two lines more for its moment.
    const int fixed_ends = (m.start_support_code == Support::Fixed) + (m.end_support_code == Support::Fixed);
    const float table_height =
        2 + 11 + static_cast<float>(m.node_count) * (Line_height(p) + 1) + 2 * fixed_ends * Line_height(p) + 5;
    if (!Report_fits(y, Line_height(p) + table_height)) y = Report_next_page(pages);
    if (m.section_shape == SectionShape::Circle) {
        Print_title_7_0_circular(p, x, y, size);
        y = static_cast<float>(p.current_y) - 2;
        Print_support_table_circular(p, x, y);
    } else {
        Print_title_7_0_rectangular(p, x, y, size);
        y = static_cast<float>(p.current_y) - 2;
        Print_support_table_rectangular(p, x, y);
    }
}

void Print_detail_page(ReportPages& pages, Surface& p, Model& m) {
    std::int16_t size = kBodySize;
    Report_next_page(pages);
    float x = 15, y = L::report_page_top - static_cast<float>(L::detail_section_offset);
    Print_title_8_0(p, x, y, size);
    y -= static_cast<float>(L::detail_table_gap);
    std::int16_t first = 1, last = m.span_count;
    Print_station_result_tables(pages, p, x, y, size, first, last);
    x = 15;
    y = static_cast<float>(p.current_y);
    Print_support_reaction_tables(pages, p, x, y, size);
}

bool Report_refused(const Model& m) {
    if (!Results_belong_to_input() || m.span_count < 1 || m.span_count > kMaxSpans) return true;
    const double total = Total_length(m);
    return !(std::isfinite(total) && total > 0);
}

}  // namespace

// ---- Pages ----------------------------------------------------------------------------------------

bool Report_fits(float y, float height) { return y - height >= kReportBottom; }

float Report_next_page(ReportPages& pages) {
    pages.printer.new_page();
    ++pages.page_number;
    Surface& printer = pages.printer.page();
    Page_header(printer, pages.page_number);
    Set_report_font(printer, "Times New Roman", kBodySize);
    printer.state.draw_width = 1;
    return kReportContinueY;
}

// ---- Driver ------------------------------------------------------------------------------------

void Set_report_plot_scale() {
    Model& m = model();
    const double total = Total_length(m);
    if (!(std::isfinite(total) && total > 0)) throw std::domain_error("the beam has no positive length");
    for (int i = 1; i <= m.span_count && i <= kMaxSpans; ++i)
        m.report_span_width[uz(i)] = static_cast<float>(170.0 / total * m.span_length[uz(i)]);
    m.report_plot_scale = static_cast<float>(170.0 / total);
}

bool Print_report(platform::Printer& printer) {
    Model& m = model();
    // The report shows only results that belong to the input on show, of a beam with a length.
    if (Report_refused(m)) {
        Show_message_current(MessageNumber::CalculationBlocked);
        return false;
    }
    ReportPages pages{printer, 1};

    // The report's own stations, the page scale and the diagram scale.
    const StationTables print = Span_stations(kPrintDivisions, m.span_count, m.span_length, &m.load_case);
    m.print_points_per_span = print.counts;
    m.print_point_x = print.x;
    Surface& p = printer.page();
    Set_picture_scale(p, 0, 290, 200, 0);
    Set_report_plot_scale();

    Print_first_page(pages, p, m);
    Print_second_page(pages, p, m);
    if (m.printout_kind == "max2") Print_detail_page(pages, p, m);
    return true;
}

bool Print_report() { return Print_report(platform::platform().printer()); }

// ---- Drawing helpers ----------------------------------------------------------------------------

void Set_report_font(Surface& printer, const char* name, float size, bool bold, bool italic) {
    printer.state.font.name = name;
    printer.state.font.size = size;
    printer.state.font.bold = bold;
    printer.state.font.italic = italic;
    printer.state.font.underline = false;
}

void Print_at(Surface& printer, double x, double y, const std::string& text) {
    printer.current_x = x;
    printer.current_y = y;
    printer.print(text);
}

void Print_ending_at(Surface& printer, double x_end, double y, const std::string& text) {
    Print_at(printer, x_end - printer.text_width(text), y, text);
}

void Print_placed_as(Surface& printer, double x_end, double y, const std::string& measured, const std::string& text) {
    Print_at(printer, x_end - printer.text_width(measured), y, text);
}

namespace {

// The text and size that fit a width: the text in the current size, or shrunk in half-point
// steps by a quarter at most, or the narrower form in the largest size down to 5 points that
// holds it (5 points when none does).
std::pair<std::string, float> Fitting(Surface& printer, double width, const std::string& text,
                                      const std::string& narrower) {
    const float size = printer.state.font.size;
    for (int form = 0; form < 2; ++form) {
        const std::string& candidate = form == 0 ? text : narrower;
        const float smallest = form == 0 ? std::max(5.0f, 0.75f * size) : 5.0f;
        for (float s = size; s >= smallest; s -= 0.5f) {
            printer.state.font.size = s;
            if (printer.text_width(candidate) <= width) {
                printer.state.font.size = size;
                return {candidate, s};
            }
        }
    }
    printer.state.font.size = size;
    return {narrower, std::min(size, 5.0f)};
}

}  // namespace

namespace {

// Prints a text that must stay within a width, from x (ending false) or ending at x (true).
void Print_within(Surface& printer, double x, bool ending, double width, double y, const std::string& text,
                  const std::string& narrower) {
    const float size = printer.state.font.size;
    const auto [fitted, s] = Fitting(printer, width, text, narrower);
    printer.state.font.size = s;
    if (ending)
        Print_ending_at(printer, x, y, fitted);
    else
        Print_at(printer, x, y, fitted);
    printer.state.font.size = size;
    printer.current_y = y - Line_height(printer);
}

}  // namespace

void Print_fitted(Surface& printer, double x, double x_end, double y, const std::string& text,
                  const std::string& narrower) {
    Print_within(printer, x, false, x_end - x, y, text, narrower);
}

void Print_fitted_ending_at(Surface& printer, double x_start, double x_end, double y, const std::string& text,
                            const std::string& narrower) {
    Print_within(printer, x_end, true, x_end - x_start, y, text, narrower);
}

std::string Signed_whole(int n) {
    std::string s(1, n < 0 ? '-' : ' ');
    s += std::to_string(std::abs(n));
    return s;
}
std::string Signed_whole_spaced(int n) { return Signed_whole(n) + " "; }

std::string Format_scientific(double value) {
    if (!std::isfinite(value)) return platform::Format(value, "0.00");
    std::string s = platform::Plain_scientific(value, 2);
    const char sep = platform::platform().locale().decimal_separator();
    for (char& c : s)
        if (c == '.') c = sep;
    return s;
}

float Line_height(const Surface& printer) { return static_cast<float>(std::fabs(printer.text_height())); }

}  // namespace tovran
