// Section 8.0 of the detailed printout: the envelopes of shear force, moment and deflection at
// the report stations of every span, and the envelopes of the support reactions. Rows that do
// not fit on the page continue on the next, below the page header and the column headings.
#include <cmath>
#include <string>
#include <vector>

#include "model/model.h"
#include "platform/format.h"
#include "windows/report/report.h"

namespace tovran {

namespace {

using platform::Format;
using platform::Surface;

void Bold_line(Surface& p, double y, std::initializer_list<std::pair<double, std::string>> texts) {
    p.state.font.bold = true;
    for (const auto& [x, t] : texts) Print_at(p, x, y, t);
    p.state.font.bold = false;
}

void Line_of(Surface& p, double y, std::initializer_list<std::pair<double, std::string>> texts) {
    for (const auto& [x, t] : texts) Print_at(p, x, y, t);
}

// The station table's title and its headings (a line of quantities, a line of Max./Min.) from y;
// the current point ends one line below the Max./Min. line.
void Station_headings(Surface& p, double x, double y) {
    const bool eng = model().ui_language == Language::English;
    const std::string max = eng ? "Max." : "Maks.";
    Bold_line(p, y,
              {{49, eng ? "F o r c e s   a n d   M o m e n t s" : "K r e f t e r   o g   M o m e n t e r"},
               {111, eng ? "D e f o r m a t i o n s" : "D e f o r m a s j o n e r"}});
    const double l2 = p.current_y;
    Line_of(p, l2,
            {{x, eng ? "Span no." : "Felt nr."}, {27, "xl (m)"}, {50, eng ? "Shear force" : "Skjærkraft"}, {82, "Moment"}});
    const double l3 = p.current_y;
    Line_of(p, l3, {{45, max}, {61, "Min."}, {76, max}, {93, "Min."}, {117, max}, {130, "Min."}});
}

// A value that ends at `end` and starts no further left than `start`: shrunk, or in scientific
// notation, where it is wider than its column.
void Cell(Surface& p, double start, double end, double y, float v, const char* pattern) {
    const std::string trailing = pattern[std::char_traits<char>::length(pattern) - 1] == ' ' ? " " : "";
    Print_fitted_ending_at(p, start, end, y, Format(v, pattern), Format_scientific(v) + trailing);
}

// One row of the station table for analysis station st of span s. The ends of a span show every
// value; an inner row a maximum only when positive and a minimum only when negative. A row close
// to its neighbour (the station just left of a load) shows its place with three decimals.
void Station_row(Surface& p, double row_y, int s, int st, bool span_end, bool with_span_number, bool fine) {
    const Model& m = model();
    const auto si = uz(s), k = uz(st);
    p.current_y = row_y;
    if (with_span_number) Print_at(p, 20, row_y, Format(s, "0"));
    const float xl = m.point_x[si][k];
    const char* place = fine ? "0.000" : "0.00";
    Print_placed_as(p, 35, row_y, Format(xl, place) + " ", Format(xl, place));
    auto max_cell = [&](float v, double start, double end, const char* pattern) {
        if (span_end || v > 0) Cell(p, start, end, row_y, v, pattern);
    };
    auto min_cell = [&](float v, double start, double end, const char* pattern) {
        if (span_end || v < 0) Cell(p, start, end, row_y, v, pattern);
    };
    max_cell(m.env_shear_max[si][k], 36, 51, "0.00 ");
    min_cell(m.env_shear_min[si][k], 52, 67, "0.00 ");
    max_cell(m.env_moment_max[si][k], 68, 83, "0.00 ");
    min_cell(m.env_moment_min[si][k], 84, 100, "0.00 ");
    max_cell(m.env_deflection_max[si][k], 101, 122, "0.0");
    min_cell(m.env_deflection_min[si][k], 123, 134, "0.0");
    // The next row goes one line lower even when this one left cells empty.
    p.current_x = 0;
    p.current_y = row_y - Line_height(p);
}

// True when two stations of span s print the same values in every column.
bool Same_values(const Model& m, int s, int a, int b) {
    const auto si = uz(s);
    for (const auto* env : {&m.env_shear_max, &m.env_shear_min, &m.env_moment_max, &m.env_moment_min})
        if (Format((*env)[si][uz(a)], "0.00") != Format((*env)[si][uz(b)], "0.00")) return false;
    for (const auto* env : {&m.env_deflection_max, &m.env_deflection_min})
        if (Format((*env)[si][uz(a)], "0.0") != Format((*env)[si][uz(b)], "0.0")) return false;
    return true;
}

// True when analysis station st of span s stands at one of the inner report stations. A station
// just inside a free end that prints what the end row prints is the free end itself, no row of
// its own; beside a load at the tip it holds the values left of the load and keeps its row.
bool Is_report_station(const Model& m, int s, int st) {
    const auto si = uz(s);
    const float x = m.point_x[si][uz(st)];
    const bool start_free = s == 1 && m.start_support_code == Support::Free;
    const bool end_free = s == m.span_count && m.end_support_code == Support::Free;
    if (start_free && x < 0.0015f && Same_values(m, s, st, 1)) return false;
    if (end_free && m.span_length[si] - x < 0.0015f && Same_values(m, s, st, 2)) return false;
    for (int t = 3; t <= m.print_points_per_span[si]; ++t)
        if (std::fabs(m.print_point_x[si][uz(t)] - x) < 0.0001f) return true;
    return false;
}

// The stations of span s that get a row, in order of position: the start, the inner report
// stations, the end.
std::vector<int> Rows_of_span(const Model& m, int s) {
    std::vector<int> rows{1};
    for (int st = 3; st <= m.points_per_span[uz(s)] && st <= kMaxStations; ++st)
        if (Is_report_station(m, s, st)) rows.push_back(st);
    rows.push_back(2);
    return rows;
}

}  // namespace

void Print_station_result_tables(ReportPages& pages, Surface& p, float& x, float& y, std::int16_t& size,
                                 std::int16_t& first_span, std::int16_t& last_span) {
    const Model& m = model();
    Set_report_font(p, "Times New Roman", size);
    const double X = x;
    const float line = Line_height(p);
    Station_headings(p, X, y);
    double next_y = p.current_y - 4;  // the first row of a block, 4 below the last line printed

    // A row continues on a new page, under the headings repeated, when it would leave the page;
    // the first row there names its span again.
    bool continued = false;
    auto place_row = [&](double row_y) {
        continued = false;
        if (Report_fits(static_cast<float>(row_y), line)) return row_y;
        const double top = Report_next_page(pages);
        Set_report_font(p, "Times New Roman", size);
        Station_headings(p, X, top);
        continued = true;
        return p.current_y - 4;
    };
    for (int s = first_span; s <= last_span && s <= kMaxSpans; ++s) {
        const std::vector<int> rows = Rows_of_span(m, s);
        const auto place = [&](std::size_t r) { return m.point_x[uz(s)][uz(rows[r])]; };
        for (std::size_t r = 0; r < rows.size(); ++r) {
            const double row_y = place_row(r == 0 ? next_y : p.current_y);
            const bool near_before = r > 0 && std::fabs(place(r) - place(r - 1)) < 0.01f;
            const bool near_after = r + 1 < rows.size() && std::fabs(place(r + 1) - place(r)) < 0.01f;
            Station_row(p, row_y, s, rows[r], rows[r] <= 2, r == 0 || continued, near_before || near_after);
        }
        next_y = p.current_y - 4;
    }
}

void Print_support_reaction_tables(ReportPages& pages, Surface& p, float& x, float& y, std::int16_t& size) {
    const Model& m = model();
    Set_report_font(p, "Times New Roman", size);
    const bool eng = m.ui_language == Language::English;
    const double X = x;
    double Y = y;
    // The table stays on one page: three heading lines and a row per node.
    if (!Report_fits(static_cast<float>(Y), static_cast<float>(3 + m.node_count) * Line_height(p))) {
        Y = Report_next_page(pages);
        Set_report_font(p, "Times New Roman", size);
    }
    Bold_line(p, Y, {{49, eng ? "S u p p o r t   R e a c t i o n s" : "O p p l e g g s k r e f t e r"}});
    const std::string max = eng ? "Max." : "Maks.";
    const double l2 = p.current_y;
    Line_of(p, l2, {{X, eng ? "Support no." : "Oppleggs nr."}, {52, eng ? "Force" : "Kraft"}, {82, "Moment"}});
    const double l3 = p.current_y;
    Line_of(p, l3, {{45, max}, {61, "Min."}, {76, max}, {93, "Min."}});

    for (int v = 1; v <= m.node_count && v <= kMaxNodes; ++v) {
        const double row_y = p.current_y;
        // The entries count the supported nodes from the left; a node without support has none.
        const bool first = v == 1, last = v == m.node_count;
        const Support support = first ? m.start_support_code : last ? m.end_support_code : Support::Simple;
        const int entry = m.start_support_code == Support::Free ? v - 1 : v;
        const bool supported = support != Support::Free && entry >= 1 && entry <= kMaxNodes;
        auto value = [&](const Arr<float, kMaxNodes>& a) { return supported ? a[uz(entry)] : 0.0f; };
        Print_at(p, 20, row_y, Format(v, "0 "));
        Cell(p, 36, 51, row_y, value(m.env_reaction_force_max), "0.00 ");
        Cell(p, 52, 67, row_y, value(m.env_reaction_force_min), "0.00 ");
        Cell(p, 68, 83, row_y, value(m.env_reaction_moment_max), "0.00 ");
        Cell(p, 84, 99, row_y, value(m.env_reaction_moment_min), "0.00 ");
    }
}

}  // namespace tovran
