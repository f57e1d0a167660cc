// Compaction of the load tables (filled rows to the top) and clearing of a load case.
#include <vector>

#include "windows/common/fields.h"
#include "windows/loads/load_window_ui.h"
#include "windows/loads/loads.h"

namespace tovran {

namespace {

// Moves the rows whose span text is not empty to the top of the columns, keeping their order;
// the rows below are emptied in every column. columns[0] is the span column.
void compact_rows(std::initializer_list<TextColumn*> columns, int n) {
    std::vector<TextColumn*> cols(columns);
    std::vector<std::vector<std::string>> kept(cols.size());
    for (int p = 1; p <= n; ++p) {
        if ((*cols[0])[static_cast<std::size_t>(p)].empty()) continue;
        for (std::size_t c = 0; c < cols.size(); ++c) kept[c].push_back((*cols[c])[static_cast<std::size_t>(p)]);
    }
    for (std::size_t c = 0; c < cols.size(); ++c)
        for (int p = 1; p <= n; ++p)
            (*cols[c])[static_cast<std::size_t>(p)] =
                static_cast<std::size_t>(p) <= kept[c].size() ? kept[c][static_cast<std::size_t>(p - 1)] : "";
}

// Compacts one table of a window through text copies. A row's span cell is copied before its
// values: a span cell left blank empties its row, and that must happen before, not after, the
// row's values arrive.
void compact_table(int load_case, LoadTable table, bool whiten_span) {
    const LoadTableCells& tab = Load_window_ui(load_case).cells(table);
    const int rows = tab.rows();
    TextColumn cols[5];
    for (int c = 0; c < tab.column_count(); ++c)
        for (int r = 0; r < rows; ++r) cols[c][static_cast<std::size_t>(r + 1)] = tab.cell(c, r).text();
    switch (tab.column_count()) {
        case 2: Compact_two_column_rows(cols[0], cols[1], rows); break;
        case 3: Compact_three_column_rows(cols[0], cols[1], cols[2], rows); break;
        default: Compact_five_column_rows(cols[0], cols[1], cols[2], cols[3], cols[4], rows); break;
    }
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < tab.column_count(); ++c) tab.cell(c, r).set_text(cols[c][static_cast<std::size_t>(r + 1)]);
        if (whiten_span) tab.span()[r].set_back_color(kFieldAccepted);
    }
}

void compact_window(int load_case) {
    compact_table(load_case, kTablePoint, true);
    compact_table(load_case, kTableMoment, true);
    compact_table(load_case, kTableUniform, false);
    compact_table(load_case, kTableTrapezoid, false);
}

// Empties the cells of one table, zeroing each cell's array element after it.
template <class SpanColumn, class ValueColumn>
void clear_table(int load_case, LoadTable table, std::int16_t& count, SpanColumn& span,
                 std::initializer_list<ValueColumn*> values) {
    const LoadTableCells& tab = Load_window_ui(load_case).cells(table);
    count = 0;
    for (int r = 0; r < tab.rows(); ++r) {
        const auto e = static_cast<std::size_t>(r + 1);
        tab.span()[r].set_text("");
        span[e] = 0;
        int c = 1;
        for (ValueColumn* v : values) {
            tab.cell(c++, r).set_text("");
            (*v)[e] = 0;
        }
    }
}

void clear_case(int load_case) {
    LoadCaseArrays& a = model().load_case[load_case];
    clear_table(load_case, kTableUniform, a.uniform_count, a.uniform_span, {&a.uniform_q});
    clear_table(load_case, kTableTrapezoid, a.trapezoid_count, a.trapezoid_span,
                {&a.trapezoid_q1, &a.trapezoid_q2, &a.trapezoid_x1, &a.trapezoid_x2});
    clear_table(load_case, kTablePoint, a.point_count, a.point_span, {&a.point_p, &a.point_x});
    clear_table(load_case, kTableMoment, a.moment_count, a.moment_span, {&a.moment_m, &a.moment_x});
    Load_diagram(load_case).surface().cls();
}

}  // namespace

void Compact_two_column_rows(TextColumn& span, TextColumn& value, int n) { compact_rows({&span, &value}, n); }

void Compact_three_column_rows(TextColumn& span, TextColumn& value, TextColumn& position, int n) {
    compact_rows({&span, &value, &position}, n);
}

void Compact_five_column_rows(TextColumn& span, TextColumn& q1, TextColumn& q2, TextColumn& x1, TextColumn& x2,
                              int n) {
    compact_rows({&span, &q1, &q2, &x1, &x2}, n);
}

void Compact_g_load_tables() { compact_window(kCaseG); }
void Compact_q1_load_tables() { compact_window(kCaseQ1); }
void Compact_q2_load_tables() { compact_window(kCaseQ2); }

void Clear_g_loads() { clear_case(kCaseG); }
void Clear_q1_loads() { clear_case(kCaseQ1); }
void Clear_q2_loads() { clear_case(kCaseQ2); }

}  // namespace tovran
