// Section 3.1: the loads of G, Q1 and Q2 as entered, each case a bold heading over four small
// ruled tables side by side (uniform, trapezoidal, moment and point loads). A group takes the
// height of its tallest table, so that full tables (ten trapezoidal or point rows) never run
// into the group below, and a group that does not fit on the page continues on the next.
#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "model/model.h"
#include "platform/format.h"
#include "windows/report/report.h"

namespace tovran {

namespace {

using platform::Format;
using platform::Surface;

struct Column {
    float width;
    std::string heading;
    float heading_x;  // from the table's left edge
    float value_x;
};

struct LoadTable {
    float width;
    float title_x;
    std::string title;
    std::vector<Column> columns;
    std::vector<std::vector<std::string>> rows;  // one text per column
};

// The group advance of the fixed layout: the height of a table of five rows.
constexpr float kGroupAdvance = 26.0f;
// Room left between the tallest table of a group and the heading of the next.
constexpr float kGroupGap = 2.0f;

float Table_height(const LoadTable& t, float line) {
    return t.rows.empty() ? 13.0f : 10.0f + static_cast<float>(t.rows.size()) * line;
}

// A number of a cell in scientific notation (the text itself when it is none), for a value too
// wide for its cell.
std::string Narrower(const std::string& text) {
    std::string plain = text;
    for (char& ch : plain)
        if (ch == ',') ch = '.';
    const std::optional<double> v = platform::Read_plain(plain);
    if (!v) return text;
    return Format_scientific(*v);
}

// Draws one table with its top-left corner at (tx, ty); returns its width. The current point
// ends at the top-right corner.
float Draw_table(Surface& p, float tx, float ty, std::int16_t size, const LoadTable& t) {
    Set_report_font(p, "Times New Roman", size);
    const platform::Color black = platform::kColorBlack;
    p.line(tx, ty, tx + t.width, ty, black);
    Print_at(p, tx + t.title_x, ty - 0.5, t.title);
    p.line(tx, ty - 4, tx + t.width, ty - 4, black);
    for (const Column& c : t.columns) Print_at(p, tx + c.heading_x, ty - 4.5, c.heading);
    p.line(tx, ty - 8, tx + t.width, ty - 8, black);
    p.current_y = ty - 9;
    for (const auto& row : t.rows) {
        const double row_y = p.current_y;
        // A value wider than its cell is set smaller, so that it stays inside.
        float cell_right = tx;
        for (std::size_t c = 0; c < t.columns.size(); ++c) {
            cell_right += t.columns[c].width;
            Print_fitted(p, tx + t.columns[c].value_x, cell_right - 0.5, row_y, row[c], Narrower(row[c]));
        }
    }
    const double bottom = t.rows.empty() ? ty - 13 : p.current_y - 1;
    p.line(tx, bottom, tx + t.width, bottom, black);
    p.line(tx, bottom, tx, ty, black);
    float b = 0;
    for (std::size_t c = 0; c + 1 < t.columns.size(); ++c) {
        b += t.columns[c].width;
        p.line(tx + b, bottom, tx + b, ty - 4, black);
    }
    p.line(tx + t.width, bottom, tx + t.width, ty, black);
    p.current_x = tx + t.width;
    p.current_y = ty;
    return t.width;
}

std::string Span_heading() { return Ui_norwegian() ? "Felt" : "Span"; }

LoadTable Uniform_table(const LoadCaseArrays& c) {
    LoadTable t{27, 1, In_language("Uniform loads", "Jevnt fordelt last"),
                {{9, Span_heading(), 1, 1}, {18, "q", 12, 11}}, {}};
    // Always five rows; those beyond the count stay empty but take their line.
    for (int j = 1; j <= 5; ++j) {
        if (j <= c.uniform_count)
            t.rows.push_back({Signed_whole(c.uniform_span[uz(j)]), Format(c.uniform_q[uz(j)], "0.00")});
        else
            t.rows.push_back({"", ""});
    }
    return t;
}

LoadTable Trapezoid_table(const LoadCaseArrays& c) {
    LoadTable t{47, 5, In_language("Trapezoidal loads", "Trapes laster"),
                {{9, Span_heading(), 1, 1}, {9, "q1", 11, 10}, {9, "q2 ", 20, 19}, {10, "x1", 29, 28},
                 {10, "x2", 39, 38}},
                {}};
    for (int j = 1; j <= c.trapezoid_count && j <= 10; ++j) {
        const auto r = uz(j);
        t.rows.push_back({Signed_whole(c.trapezoid_span[r]), Format(c.trapezoid_q1[r], "0.00"),
                          Format(c.trapezoid_q2[r], "0.00"), Format(c.trapezoid_x1[r], "0.000"),
                          Format(c.trapezoid_x2[r], "0.00")});
    }
    return t;
}

// The moment and the point-load tables: span, value and position.
LoadTable Concentrated_table(const std::string& title, const std::string& value_heading,
                             const Arr<std::int16_t, 10>& span, const Arr<float, 10>& value,
                             const Arr<float, 10>& x, int count, int rows) {
    LoadTable t{36, 5, title, {{12, Span_heading(), 1, 1}, {12, value_heading, 14, 13}, {12, "x ", 26, 25}}, {}};
    for (int j = 1; j <= count && j <= rows; ++j) {
        const auto r = uz(j);
        t.rows.push_back({Signed_whole(span[r]), Format(value[r], "0.00"), Format(x[r], "0.00")});
    }
    return t;
}

LoadTable Moment_table(const LoadCaseArrays& c) {
    Arr<std::int16_t, 10> span{};
    Arr<float, 10> m{}, x{};
    std::copy(c.moment_span.begin(), c.moment_span.end(), span.begin());
    std::copy(c.moment_m.begin(), c.moment_m.end(), m.begin());
    std::copy(c.moment_x.begin(), c.moment_x.end(), x.begin());
    return Concentrated_table(In_language("Moment loads", "Moment laster"), "M", span, m, x, c.moment_count, 6);
}

LoadTable Point_table(const LoadCaseArrays& c) {
    return Concentrated_table(In_language("Point loads", "Punkt laster"), "P", c.point_span, c.point_p, c.point_x,
                              c.point_count, 10);
}

// The four tables of a load case, in their order across the page.
std::vector<LoadTable> Case_tables(const LoadCaseArrays& c) {
    return {Uniform_table(c), Trapezoid_table(c), Moment_table(c), Point_table(c)};
}

// The height a group takes below the tops of its tables.
float Group_advance(const std::vector<LoadTable>& tables, float line) {
    float tallest = 0;
    for (const LoadTable& t : tables) tallest = std::max(tallest, Table_height(t, line));
    return std::max(kGroupAdvance, tallest + kGroupGap);
}

// The four tables side by side, 5 units apart, with their tops at y.
void Print_case_tables(Surface& p, float x, float y, std::int16_t size, const std::vector<LoadTable>& tables) {
    float tx = x;
    for (const LoadTable& t : tables) tx += Draw_table(p, tx, y, size, t) + 5;
}

void Bold_heading(Surface& p, float x, float y, std::int16_t size, const std::string& text) {
    Set_report_font(p, "Times New Roman", size, true);
    Print_at(p, x, y, text);
    p.state.font.bold = false;
}

}  // namespace

void Print_load_tables(ReportPages& pages, Surface& p, float& x, float& y, std::int16_t& size, float& end_y,
                       std::int16_t& heading_gap) {
    const Model& m = model();
    const float X = x;
    const float gap = heading_gap;
    float Y = y;
    Set_report_font(p, "Times New Roman", size, true);
    const float line = Line_height(p);

    // G: the heading, then the tables or the note that there is no permanent load.
    const auto g_tables = Case_tables(m.load_case[kCaseG]);
    const float g_advance = Group_advance(g_tables, line);
    if (m.no_g_loads != kTrue && !Report_fits(Y - gap - 5, g_advance)) Y = Report_next_page(pages);
    p.current_x = X;
    if (m.self_weight_included == kTrue) {
        Bold_heading(p, X, Y - gap, size, In_language("Permanent loads G:", "Permanent last G:"));
        Print_at(p, X + 25, Y - gap,
                 In_language("(Selfweight of beam included as permanent load)",
                             "(Egenvekt av bjelke er inkludert som permanent last)"));
    } else {
        Bold_heading(p, X, Y - gap, size, In_language("Permanent loads G: ", "Permanent last G: "));
    }
    if (m.no_g_loads == kTrue) {
        p.current_x = X;
        p.current_y = Y - gap - 3;
        for (const std::string& s : {std::string("* "), std::string("* "),
                                     In_language("No permanent load: ", "Ingen permanent last: "), std::string("*"),
                                     std::string("*")}) {
            p.current_x = X;
            p.print(s);
        }
        Y -= 20;
    } else {
        Y -= gap + 5;
        Print_case_tables(p, X, Y, size, g_tables);
        Y -= g_advance;
    }

    // Q1 and Q2: a heading and the four tables each, whether or not the case has loads.
    const struct {
        int index;
        const char* eng;
        const char* nor;
    } variable[] = {{kCaseQ1, "Variable loads Q1: ", "Variabel last Q1: "},
                    {kCaseQ2, "Variable loads Q2: ", "Variabel last Q2: "}};
    for (const auto& v : variable) {
        const auto tables = Case_tables(m.load_case[v.index]);
        const float advance = Group_advance(tables, line);
        if (!Report_fits(Y - 4, advance)) Y = Report_next_page(pages);
        Bold_heading(p, X, Y, size, In_language(v.eng, v.nor));
        Y -= 4;
        Print_case_tables(p, X, Y, size, tables);
        Y -= advance;
    }
    y = Y;
    end_y = Y;
}

}  // namespace tovran
