// The checks of the load table rows: for every rule a row that breaks it, with its message in
// both languages, the cell it marks and the end of the reading there; and rows that just pass.

#include "loads_fixture.h"
#include "model/messages.h"

namespace tovran::loads_test {
namespace {

constexpr int G = kCaseG, Q1 = kCaseQ1, Q2 = kCaseQ2;
constexpr LoadTable U = kTableUniform, T = kTableTrapezoid, Pt = kTablePoint, Mo = kTableMoment;

struct TableRow {
    LoadTable table;
    int row;
    std::vector<std::string> cells;
};

struct CheckCase {
    const char* name;
    int load_case;
    std::vector<TableRow> rows;
    int message;              // 0: the rows pass
    TableCell green{};          // marked green
    bool focused = true;      // and given the focus
    TableCell also_green{U, -1, 0};  // a second green cell (pair rules), column -1 for none
    const char* start = "R";
    const char* end = "R";
};

void PrintTo(const CheckCase& c, std::ostream* os) {
    *os << c.name << " (load case " << c.load_case << ", message " << c.message << ")";
}

// Two spans of 5.000 m. Trapezoidal rows: span, q1, q2, x1, x2; point and moment rows: span,
// value, x.
const CheckCase kCases[] = {
    // Uniform, G order 116, 114, 112, 120; Q order 116, 120, 114, 112.
    {"G116", G, {{U, 0, {"3", "1.00"}}}, 116, {U, 0, 0}},
    {"G114", G, {{U, 0, {"2", "1.00"}}, {U, 1, {"2", "3.00"}}}, 114, {U, 0, 1}},
    {"G112", G, {{U, 0, {"1", "1.00"}}, {U, 2, {"2", "1.00"}}}, 112, {U, 0, 1}},
    {"G120", G, {{U, 0, {"1", "0.00"}}}, 120, {U, 1, 0}},
    {"Q1_116", Q1, {{U, 0, {"3", "1.00"}}}, 116, {U, 0, 0}},
    {"Q1_120", Q1, {{U, 0, {"1", "0.00"}}}, 120, {U, 1, 0}},
    {"Q1_120_before_114", Q1, {{U, 0, {"1", "1.00"}}, {U, 1, {"1", ""}}}, 120, {U, 1, 1}},
    {"Q2_114", Q2, {{U, 0, {"2", "1.00"}}, {U, 1, {"2", "3.00"}}}, 114, {U, 0, 1}},
    {"Q2_112", Q2, {{U, 0, {"1", "1.00"}}, {U, 2, {"2", "1.00"}}}, 112, {U, 0, 1}},
    {"G_uniform_pass", G, {{U, 0, {"1", "-1.00"}}, {U, 1, {"2", "0.01"}}}, 0},

    // Trapezoidal, G.
    {"G137", G, {{T, 0, {"3", "1", "1", "0", "1"}}}, 137, {T, 0, 0}},
    {"G144", G, {{T, 0, {"1", "1", "1", "0", "0.00"}}}, 144, {T, 4, 0}},
    {"G146", G, {{T, 0, {"1", "1", "1", "0", "5.01"}}}, 146, {T, 4, 0}},
    {"G138", G, {{T, 0, {"1", "1", "1", "5.5", "5"}}}, 138, {T, 3, 0}},
    {"G138_negative_x1", G, {{T, 0, {"1", "1", "1", "-1", "2"}}}, 138, {T, 3, 0}},
    {"G140", G, {{T, 0, {"1", "1", "1", "3", "2"}}}, 140, {T, 3, 0}},
    {"G142", G, {{T, 0, {"1", "1", "1", "2.00", "2.00"}}}, 142, {T, 3, 0}},
    {"G148", G, {{T, 0, {"1", "1", "1", "0", "2"}}, {T, 1, {"1", "1", "1", "1", "3"}}}, 148, {T, 0, 1}},
    {"G148_inside", G, {{T, 0, {"1", "1", "1", "0", "4"}}, {T, 1, {"1", "1", "1", "1", "2"}}}, 148, {T, 0, 1}},
    {"G150", G, {{T, 0, {"1", "0", "0", "0", "2"}}}, 150, {T, 1, 0}},
    {"G152", G, {{T, 0, {"1", "2", "-1", "0", "2"}}}, 152, {T, 1, 0}},
    {"G_trapezoid_pass",
     G,
     {{T, 0, {"1", "1", "1", "0", "2"}},
      {T, 1, {"1", "0", "-1", "2", "4"}},     // touches the first; one value zero
      {T, 2, {"2", "1", "2", "3", "5.00"}}},  // ends exactly at the span end
     0},

    // Trapezoidal, Q order 137, 150, 152, 144, 138, 140, 146, 142, 148.
    {"Q1_137", Q1, {{T, 0, {"3", "1", "1", "0", "1"}}}, 137, {T, 0, 0}},
    {"Q1_150", Q1, {{T, 0, {"1", "0", "0", "0", "2"}}}, 150, {T, 0, 0}},
    {"Q1_152", Q1, {{T, 0, {"1", "2", "-1", "0", "2"}}}, 152, {T, 0, 0}},
    {"Q1_144", Q1, {{T, 0, {"1", "1", "1", "0", "0"}}}, 144, {T, 4, 0}},
    {"Q1_138", Q1, {{T, 0, {"1", "1", "1", "6", "7"}}}, 138, {T, 3, 0}},
    {"Q1_140", Q1, {{T, 0, {"1", "1", "1", "3", "2"}}}, 140, {T, 4, 0}},
    {"Q2_146", Q2, {{T, 0, {"1", "1", "1", "1", "6"}}}, 146, {T, 4, 0}},
    {"Q2_142", Q2, {{T, 0, {"1", "1", "1", "2.00", "2.00"}}}, 142, {T, 4, 0}},
    {"Q2_148", Q2, {{T, 0, {"2", "1", "1", "1", "3"}}, {T, 1, {"2", "1", "1", "1", "2"}}}, 148, {T, 0, 1}},
    {"Q1_trapezoid_pass", Q1, {{T, 0, {"1", "1", "1", "0", "2"}}, {T, 1, {"1", "1", "1", "2", "5"}}}, 0},

    // Point loads, order 163, 172, 168, 170, 174; 170 focuses x in G and the span cell in Q.
    {"G163", G, {{Pt, 0, {"3", "1", "1"}}}, 163, {Pt, 0, 0}},
    {"G172", G, {{Pt, 0, {"1", "", "1"}}}, 172, {Pt, 0, 0}},
    {"G168", G, {{Pt, 0, {"1", "1", "5.01"}}}, 168, {Pt, 2, 0}},
    {"G168_negative_x", G, {{Pt, 0, {"1", "1", "-1"}}}, 168, {Pt, 2, 0}, true, {U, -1, 0}, "F"},
    {"G170_start", G, {{Pt, 0, {"1", "1", "0"}}}, 170, {Pt, 2, 0}},
    {"G170_fixed_start", G, {{Pt, 0, {"1", "1", "0.001"}}}, 170, {Pt, 2, 0}, true, {U, -1, 0}, "I"},
    {"G170_end", G, {{Pt, 0, {"2", "1", "4.999"}}}, 170, {Pt, 2, 0}},
    // A free start exempts its own end only: the inner support of span 1 still refuses.
    {"G170_inner_support_beside_free_start", G, {{Pt, 0, {"1", "1", "5"}}}, 170, {Pt, 2, 0}, true, {U, -1, 0}, "F"},
    {"Q1_170", Q1, {{Pt, 0, {"2", "1", "5"}}}, 170, {Pt, 2, 0}, false, {Pt, 0, 0}},
    {"G174", G, {{Pt, 0, {"1", "1", "2.5"}}, {Pt, 1, {"1", "2", "2.5"}}}, 174, {Pt, 0, 0}, false, {Pt, 0, 1}},
    {"Q2_174", Q2, {{Pt, 0, {"2", "1", "1"}}, {Pt, 1, {"1", "1", "1"}}, {Pt, 2, {"2", "3", "1"}}}, 174, {Pt, 0, 0},
     false, {Pt, 0, 2}},
    {"G_point_pass",
     G,
     {{Pt, 0, {"1", "0.00", "0.0015"}},  // a P of 0 and a load just off the support
      {Pt, 1, {"1", "-2", "4.998"}},
      {Pt, 2, {"2", "1", "2.5"}}},       // the same x on another span
     0},
    {"G_point_free_ends_pass", G, {{Pt, 0, {"1", "1", "0"}}, {Pt, 1, {"2", "1", "5"}}}, 0, {}, true, {U, -1, 0},
     "F", "F"},

    // Moments, G order 184, 190, 188, 196, 192, 194; Q order 184, 190, 188, 192, 194, 196.
    {"G184", G, {{Mo, 0, {"3", "1", "1"}}}, 184, {Mo, 0, 0}},
    {"G190", G, {{Mo, 0, {"1", "0.00", "1"}}}, 190, {Mo, 0, 0}},
    {"Q1_190_empty", Q1, {{Mo, 0, {"1", "", "1"}}}, 190, {Mo, 0, 0}},
    {"G188", G, {{Mo, 0, {"1", "1", "5.5"}}}, 188, {Mo, 2, 0}},
    {"Q2_188_negative_x", Q2, {{Mo, 0, {"1", "1", "-0.5"}}}, 188, {Mo, 2, 0}},
    {"G196", G, {{Mo, 0, {"1", "1", "0"}}}, 196, {Mo, 0, 0}, true, {U, -1, 0}, "I"},
    {"Q1_196_end", Q1, {{Mo, 0, {"2", "1", "5"}}}, 196, {Mo, 0, 0}, true, {U, -1, 0}, "R", "I"},
    {"G192", G, {{Mo, 0, {"1", "1", "2.5"}}, {Mo, 1, {"1", "-1", "2.5"}}}, 192, {Mo, 0, 0}, false, {Mo, 0, 1}},
    {"G194", G, {{Mo, 0, {"1", "1", "5"}}, {Mo, 1, {"2", "1", "0"}}}, 194, {Mo, 0, 0}, false, {Mo, 0, 1}},
    {"Q1_194", Q1, {{Mo, 0, {"1", "1", "5"}}, {Mo, 1, {"2", "1", "0"}}}, 194, {Mo, 0, 0}, false, {Mo, 0, 1}},
    {"G_moment_pass",
     G,
     {{Mo, 0, {"2", "1", "0"}}, {Mo, 1, {"1", "1", "5"}}, {Mo, 2, {"1", "-3", "0"}}},  // start of span 2 read first
     0},

    // The span cell names a whole span number from 1 on.
    {"G_span_zero", G, {{U, 0, {"0", "1.00"}}}, 102, {U, 0, 0}},
    {"Q1_span_negative", Q1, {{Pt, 0, {"-1", "1", "1"}}}, 102, {Pt, 0, 0}},
    {"Q2_span_fraction", Q2, {{T, 0, {"1.5", "1", "1", "0", "1"}}}, 102, {T, 0, 0}},
    {"G_span_blanks", G, {{Mo, 0, {"  ", "1", "1"}}}, 102, {Mo, 0, 0}},
};

class TableChecks : public LoadsTest, public ::testing::WithParamInterface<CheckCase> {};

TEST_P(TableChecks, RuleMessageMarkAndEndOfReading) {
    const CheckCase& c = GetParam();
    for (const char* language : {"Eng", "Nor"}) {
        SCOPED_TRACE(language);
        Start();
        Model& m = M();
        m.ui_language = Language_from_text(language);
        Set_end_supports(c.start, c.end);
        Clear_all_tables();
        // The loads the model holds from the last good reading.
        ASSERT_TRUE(Read_all_loads());
        const LoadCaseArrays before = m.load_case[c.load_case];
        for (const TableRow& r : c.rows) Row(c.load_case, r.table, r.row, r.cells);
        // A faulty Q2 moment row at the very end: reached only when the reading went on.
        if (c.message != 0) Row(Q2, Mo, 5, {"9", "1", "1"});
        P().set_focus(nullptr);
        const std::size_t shown = Message_count();

        const bool passed = Read_all_loads();

        const auto messages = Messages_since(shown);
        if (c.message == 0) {
            EXPECT_TRUE(passed);
            EXPECT_TRUE(messages.empty()) << messages.front().text;
            EXPECT_EQ(m.input_error_pending, kFalse);
            continue;
        }
        EXPECT_FALSE(passed);
        EXPECT_EQ(m.input_error_pending, kTrue);
        EXPECT_EQ(m.failed_load_case, c.load_case);
        EXPECT_TRUE(Load_window(c.load_case).visible());
        ASSERT_EQ(messages.size(), 1u);
        // The catalogue itself is checked text by text in the messages test; here the box shows the
        // catalogue's message of the rule's number in the current language.
        const CatalogueMessage t = Catalogue_message(c.message, std::string(language) == "Nor");
        ASSERT_FALSE(t.text.empty()) << c.message;
        EXPECT_EQ(messages[0].title, t.title);
        EXPECT_EQ(messages[0].text, t.text);

        Control& marked = Cell(c.load_case, c.green.table, c.green.column, c.green.row);
        EXPECT_EQ(marked.back_color(), kGreen) << marked.qualified_name();
        if (c.also_green.column >= 0) {
            EXPECT_EQ(Cell(c.load_case, c.also_green.table, c.also_green.column, c.also_green.row).back_color(), kGreen);
        }
        if (c.focused) {
            EXPECT_EQ(P().focus(), &marked);
        } else if (c.load_case == Q1 && c.message == 170) {
            EXPECT_EQ(P().focus(), &Cell(c.load_case, Pt, 0, c.green.row));
        } else {
            EXPECT_EQ(P().focus(), nullptr);
        }
        // The faulty rows stay as typed, and the model keeps the loads of the last good reading.
        for (const TableRow& r : c.rows)
            for (std::size_t col = 0; col < r.cells.size(); ++col)
                EXPECT_EQ(Cell(c.load_case, r.table, static_cast<int>(col), r.row).text(), r.cells[col]);
        const LoadCaseArrays& after = m.load_case[c.load_case];
        EXPECT_EQ(after.uniform_count, before.uniform_count);
        EXPECT_EQ(after.trapezoid_count, before.trapezoid_count);
        EXPECT_EQ(after.point_count, before.point_count);
        EXPECT_EQ(after.moment_count, before.moment_count);
        EXPECT_EQ(after.uniform_span, before.uniform_span);
    }
}

INSTANTIATE_TEST_SUITE_P(EveryRule, TableChecks, ::testing::ValuesIn(kCases),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

}  // namespace
}  // namespace tovran::loads_test
