// The load windows as the user meets them: the new-project loads, the OK button, the Enter
// and Tab chain, the cells' own reading and formatting, compaction and clearing.
#include "loads_fixture.h"

namespace tovran::loads_test {
namespace {

// Short aliases for the fixture's load cases and tables, so the case tables below fit on one line
// each.
constexpr int G = kCaseG, Q1 = kCaseQ1, Q2 = kCaseQ2;
constexpr LoadTable U = kTableUniform, T = kTableTrapezoid, Pt = kTablePoint, Mo = kTableMoment;

// Relies on the fixture's started program, whose new project puts spans 1 and 2 into table rows 0
// and 1 of the G and Q1 uniform tables, with q 2.00 and 4.00.
TEST_F(LoadsTest, NewProjectLoadsStandInTheTablesAndAreReadByTheFirstRecalculation) {
    const Model& m = M();
    for (int row = 0; row < 2; ++row) {
        EXPECT_EQ(Cell(G, U, 0, row).text(), std::to_string(row + 1));
        EXPECT_EQ(Cell(G, U, 1, row).text(), "2.00");
        EXPECT_EQ(Cell(Q1, U, 0, row).text(), std::to_string(row + 1));
        EXPECT_EQ(Cell(Q1, U, 1, row).text(), "4.00");
    }
    EXPECT_EQ(Cell(G, U, 0, 2).text(), "");
    EXPECT_EQ(Cell(Q2, U, 0, 0).text(), "");
    // Read by the first recalculation: two uniform loads of each case, no Q2.
    const LoadCaseArrays& g = m.load_case[G];
    const LoadCaseArrays& q1 = m.load_case[Q1];
    // The model arrays count from 1, so table row 0 is read into index 1 and uniform_span[2] holds
    // the span of the second row.
    EXPECT_EQ(g.uniform_count, 2);
    EXPECT_EQ(q1.uniform_count, 2);
    EXPECT_EQ(g.uniform_span[1], 1);
    EXPECT_EQ(g.uniform_span[2], 2);
    EXPECT_FLOAT_EQ(g.uniform_q[2], 2.0f);
    EXPECT_FLOAT_EQ(q1.uniform_q[1], 4.0f);
    EXPECT_EQ(m.no_g_loads, kFalse);
    EXPECT_EQ(m.no_q1_loads, kFalse);
    // Q2 has no rows, so only its no-load flag is set; G and Q1 have loads, so there is something
    // to compute.
    EXPECT_EQ(m.no_q2_loads, kTrue);
    EXPECT_EQ(m.nothing_to_compute, kFalse);
    // Only spans 1 and 2 carry loads on this two-span beam, so index 3 stays false.
    EXPECT_EQ(m.span_has_loads[1], kTrue);
    EXPECT_EQ(m.span_has_loads[2], kTrue);
    EXPECT_EQ(m.span_has_loads[3], kFalse);
    // At least one recalculation has already run by the time the test body starts, so later tests
    // compare against a saved count rather than zero.
    EXPECT_GE(Recalculation_count(), 1);
    // Start-up reads the tables without showing any of the three windows.
    for (int lc : {G, Q1, Q2}) EXPECT_FALSE(Load_window(lc).visible());
}

TEST_F(LoadsTest, OkCompactsRereadsClosesAndRecalculates) {
    Model& m = M();
    Row(Q1, U, 0, {"", ""});     // a gap above a filled row: OK closes it before reading
    Row(Q1, Pt, 3, {"2", "10", "2.5"});
    const int runs = Recalculation_count();
    // The handler is installed before the window is shown modally, so OK is pressed while the
    // window is open.
    Show_modal(Q1, [&](platform::Form&) { Press_ok(Q1); });
    EXPECT_FALSE(Load_window(Q1).visible());
    // One OK gives exactly one recalculation.
    EXPECT_EQ(Recalculation_count(), runs + 1);
    // Row 0 was emptied, so the second default row (span 2, 4.00) moved up into row 0 and row 1 is
    // blank; the point row written at row 3 likewise now sits in row 0.
    EXPECT_EQ(Cell(Q1, U, 0, 0).text(), "2");
    EXPECT_EQ(Cell(Q1, U, 1, 0).text(), "4.00");
    EXPECT_EQ(Cell(Q1, U, 0, 1).text(), "");
    EXPECT_EQ(Cell(Q1, Pt, 0, 0).text(), "2");
    EXPECT_EQ(m.load_case[Q1].uniform_count, 1);
    EXPECT_EQ(m.load_case[Q1].point_count, 1);
    // After compaction the point row is the first one read, so its P is at index 1.
    EXPECT_FLOAT_EQ(m.load_case[Q1].point_p[1], 10.0f);
}

TEST_F(LoadsTest, OkStaysOpenOnlyForAFaultInItsOwnTables) {
    Model& m = M();
    // A fault in the window's own tables: it stays open, nothing is recalculated.
    Row(G, Pt, 0, {"1", "5", "7"});
    // Not const, because the count is compared again after the mended reading.
    int runs = Recalculation_count();
    Show_modal(G, [&](platform::Form&) { Press_ok(G); });
    EXPECT_TRUE(Load_window(G).visible());
    EXPECT_EQ(Recalculation_count(), runs);
    EXPECT_EQ(P().focus(), &Cell(G, Pt, 2, 0));

    // A fault in another case: the Q1 window closes and the G window comes up for editing.
    Load_window(G).hide();
    // Q1's own tables are good, yet its OK reads every case and stops at the G fault.
    Show_modal(Q1, [&](platform::Form&) { Press_ok(Q1); });
    EXPECT_FALSE(Load_window(Q1).visible());
    EXPECT_TRUE(Load_window(G).visible());
    EXPECT_EQ(m.failed_load_case, G);
    EXPECT_EQ(Recalculation_count(), runs);

    // Mended and confirmed there: both windows closed and one recalculation.
    Cell(G, Pt, 2, 0).set_text("3.00");
    // The G window is still open from the failed reading, so OK is pressed directly without
    // Show_modal.
    Press_ok(G);
    EXPECT_FALSE(Load_window(G).visible());
    EXPECT_EQ(Recalculation_count(), runs + 1);
    EXPECT_EQ(m.load_case[G].point_count, 1);
}

TEST_F(LoadsTest, ClosingALoadWindowByTheWindowSystemKeepsItAndItsLoads) {
    // The tables are the only store of the entered loads: a close request (the close box,
    // Alt+F4) neither unloads the window nor loses a row; OK is the way out.
    for (int lc : {G, Q1, Q2}) {
        SCOPED_TRACE(lc);
        Row(lc, Pt, 0, {"1", "7.00", "2.00"});
        platform::Form* w = &Load_window(lc);
        w->show(false);
        // The close request goes through the platform's event dispatch, as a click on the close
        // box would.
        P().fire([w] { w->Form_QueryClose(); });
        // The same address means the window object was not destroyed and rebuilt by the close
        // request.
        ASSERT_EQ(&Load_window(lc), w);
        EXPECT_TRUE(w->visible());
        EXPECT_EQ(Cell(lc, Pt, 1, 0).text(), "7.00");
        // Hidden again, so the next case starts with only its own window open.
        w->hide();
    }
    // All three point rows are valid, so the reading succeeds and copies P = 7 into every case.
    ASSERT_TRUE(Read_all_loads());
    for (int lc : {G, Q1, Q2}) EXPECT_FLOAT_EQ(M().load_case[lc].point_p[1], 7.0f);
    // The new-project G row is untouched by the close requests.
    EXPECT_EQ(Cell(G, U, 1, 0).text(), "2.00");
}

TEST_F(LoadsTest, FailedReadingInARecalculationClearsResultsAndKeepsTheLastGoodLoads) {
    Model& m = M();
    // Span 7 does not exist on the two-span beam, so the reading of Q2 fails.
    Row(Q2, U, 0, {"7", "1.00"});
    const int runs = Recalculation_count();
    Run_design_calculation();
    EXPECT_EQ(Recalculation_count(), runs);  // the run stopped
    EXPECT_FALSE(Results_are_current());
    EXPECT_TRUE(Load_window(Q2).visible());
    // Q2 keeps the empty arrays of the last successful reading instead of a partial new one.
    EXPECT_EQ(m.load_case[Q2].uniform_count, 0);
    EXPECT_EQ(m.no_q2_loads, kTrue);
}

TEST_F(LoadsTest, RemoveAllLoadsEmptiesTheTablesAndZeroesTheCase) {
    Model& m = M();
    // Rows 3 and 5 are chosen away from the top, so clearing must reach every row, not just the
    // first.
    Row(G, T, 3, {"1", "1.00", "2.00", "0.00", "1.00"});
    Row(G, Mo, 5, {"2", "3.00", "1.00"});
    // Written straight into the model past any read entry, to show that clearing zeroes the whole
    // array and not only the counts.
    m.load_case[G].trapezoid_x2[4] = 1.0f;
    Control& clear = Load_window(G).ctl("cmd_e_last_clear");
    P().fire(clear.on_click);
    // Row and column counts come from each table's own description, so every cell of all four
    // tables is checked.
    for (LoadTable t : {U, T, Pt, Mo})
        for (int r = 0; r < Load_window_names(G).tables[t].rows; ++r)
            for (int c = 0; c < Load_window_names(G).tables[t].column_count; ++c)
                EXPECT_EQ(Cell(G, t, c, r).text(), "");
    const LoadCaseArrays& g = m.load_case[G];
    EXPECT_EQ(g.uniform_count + g.trapezoid_count + g.point_count + g.moment_count, 0);
    EXPECT_FLOAT_EQ(g.uniform_q[1], 0);
    EXPECT_FLOAT_EQ(g.trapezoid_x2[4], 0);
    // The picture in the main window named Picegenlast is left with no drawing steps.
    EXPECT_TRUE(MW("Picegenlast").surface().ops().empty());
    // The other cases keep their loads.
    EXPECT_EQ(Cell(Q1, U, 1, 0).text(), "4.00");
}

TEST_F(LoadsTest, CompactionMovesFilledRowsUpAndDropsRowsWithoutSpan) {
    // Starts from empty tables so that only the rows written below take part.
    Clear_all_tables();
    Row(G, Pt, 0, {"1", "1.00", "1.00"});
    Row(G, Pt, 3, {"2", "2.00", "2.00"});
    Row(G, Pt, 7, {"1", "3.00", "3.00"});
    // Marks a span cell that will be moved, to check that the point table ends with every span
    // cell white.
    Cell(G, Pt, 0, 3).set_back_color(kGreen);
    Row(G, U, 0, {"1", "1.00"});
    Row(G, U, 2, {"2", "2.00"});
    Cell(G, U, 1, 1).set_text("9.00");  // a value without a span number is no load
    Cell(G, U, 0, 0).set_back_color(kGreen);
    // Points in rows 0, 3 and 7 must end in rows 0, 1 and 2 in the same order.
    Compact_g_load_tables();
    const char* expected_points[3][3] = {{"1", "1.00", "1.00"}, {"2", "2.00", "2.00"}, {"1", "3.00", "3.00"}};
    for (int r = 0; r < 10; ++r) {
        for (int c = 0; c < 3; ++c) EXPECT_EQ(Cell(G, Pt, c, r).text(), r < 3 ? expected_points[r][c] : "");
        EXPECT_EQ(Cell(G, Pt, 0, r).back_color(), kWhite);
    }
    // Uniform row 1 had a value but no span and is dropped, so row 2 moves up to row 1 and row 2
    // is left blank.
    EXPECT_EQ(Cell(G, U, 0, 1).text(), "2");
    EXPECT_EQ(Cell(G, U, 1, 1).text(), "2.00");
    EXPECT_EQ(Cell(G, U, 0, 2).text(), "");
    EXPECT_EQ(Cell(G, U, 1, 2).text(), "");
    // The uniform table keeps the colours of its kept cells.
    EXPECT_EQ(Cell(G, U, 0, 0).back_color(), kGreen);
}

// The cells' own reading when they are left: formats, colours, the pending error, messages.
struct FieldCase {
    const char* name;
    // Passed to Start: true starts the program with a decimal comma as separator.
    bool comma;
    LoadTable table;
    // Column 0 is the span cell; the other columns hold values.
    int column;
    const char* typed;
    const char* shown;       // the text after leaving
    bool refused;            // green, focus kept, pending error set
    const char* message;     // text of the box shown, "" for none
};

// Google Test uses this to print a case in failure messages instead of raw bytes.
void PrintTo(const FieldCase& c, std::ostream* os) {
    *os << c.name << (c.comma ? " (comma)" : " (point)") << ": \"" << c.typed << "\"";
}

const FieldCase kFieldCases[] = {
    {"value_point", false, U, 1, "1.5", "1.50", false, ""},
    {"value_comma_typed", false, U, 1, "1,5", "1.50", false, ""},
    {"value_in_comma_locale", true, U, 1, "1.5", "1,50", false, ""},
    {"negative_value", false, Pt, 2, "-2", "-2.00", false, ""},
    {"letters_point_locale", false, T, 1, "abc", "0.00", false, ""},
    {"number_then_letters", false, T, 3, "12abc", "12.00", false, ""},
    {"letters_comma_locale", true, Mo, 1, "abc", "abc", true, "Input string mismatch "},
    {"overflowing_value", false, Pt, 1, "1e39", "1e39", true, "The number is too large: Point loads (kN, m), row 4, P"},
    {"span_half_to_even_down", false, Pt, 0, "2.5", "2", false, ""},
    {"span_half_to_even_up", false, Pt, 0, "3.5", "4", false, ""},
    {"span_beyond_count_left_to_reading", false, U, 0, "7", "7", false, ""},
    {"span_rounds_to_zero", false, U, 0, "0.4", "0", true, "Number is  <= 0 "},
    {"span_negative", false, T, 0, "-1", "-1", true, "Number is  <= 0 "},
    {"span_blanks_comma_locale", true, Mo, 0, "  ", "0", true, "Number is  <= 0 "},
    {"span_beyond_16_bits", false, Mo, 0, "40000", "40000", true,
     "The number is too large: Moment loads (kNm, m), row 4, Span"},
};

// Combines the started-program fixture with one FieldCase per instance.
class CellLeaving : public LoadsTest, public ::testing::WithParamInterface<FieldCase> {};

TEST_P(CellLeaving, ReadsFormatsOrRefuses) {
    const FieldCase& c = GetParam();
    // Restarts the program in the case's locale before anything is typed.
    Start(c.comma);
    Model& m = M();
    Control& cell = Cell(Q1, c.table, c.column, 3);
    Load_window(Q1).show(false);
    P().set_focus(&cell);
    // Entering a cell colours it green, before anything is typed.
    EXPECT_EQ(cell.back_color(), kGreen);
    cell.set_text(c.typed);
    // Messages are counted here so that only the ones caused by leaving the cell are checked.
    const std::size_t shown = Message_count();
    Control& elsewhere = Cell(Q1, c.table, c.column, 4);
    // Moving the focus away is what triggers the cell's own reading.
    P().set_focus(&elsewhere);
    EXPECT_EQ(cell.text(), c.shown);
    const auto messages = Messages_since(shown);
    if (*c.message) {
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].text, c.message);
    } else {
        EXPECT_TRUE(messages.empty());
    }
    EXPECT_EQ(cell.back_color(), c.refused ? kGreen : kWhite);
    EXPECT_EQ(m.input_error_pending, c.refused ? kTrue : kFalse);
    // A refused value keeps the focus on its cell; an accepted one lets it move to the cell below.
    EXPECT_EQ(P().focus(), c.refused ? &cell : &elsewhere);
}

// The names become test names, so each must be unique and usable as an identifier.
INSTANTIATE_TEST_SUITE_P(Cells, CellLeaving, ::testing::ValuesIn(kFieldCases),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

// Clearing the span cell empties the rest of its row, as in compaction a value without a span
// counts as no load.
TEST_F(LoadsTest, ClearingASpanCellEmptiesItsRowUnlessTheProgramIsLoading) {
    Row(G, T, 2, {"1", "1.00", "2.00", "0.00", "3.00"});
    // Green as if entered; emptying the span cell also resets it to white.
    Cell(G, T, 0, 2).set_back_color(kGreen);
    Cell(G, T, 0, 2).set_text("");
    for (int c = 1; c < 5; ++c) EXPECT_EQ(Cell(G, T, c, 2).text(), "");
    EXPECT_EQ(Cell(G, T, 0, 2).back_color(), kWhite);
    // A span number typed over the old one keeps the row.
    Row(G, Pt, 1, {"1", "5.00", "2.00"});
    // Replacing a span with another non-empty one keeps the row's values.
    Cell(G, Pt, 0, 1).set_text("2");
    EXPECT_EQ(Cell(G, Pt, 1, 1).text(), "5.00");
    // While the program fills the tables nothing is emptied.
    M().loading_in_progress = kTrue;
    Cell(G, Pt, 0, 1).set_text("");
    EXPECT_EQ(Cell(G, Pt, 1, 1).text(), "5.00");
    // Reset so that later cell changes empty rows again.
    M().loading_in_progress = kFalse;
}

// Enter (and Tab) from a cell: where the focus goes.
struct ChainCase {
    int load_case;
    LoadTable table;
    int column, row;
    const char* text;  // the cell's text when the key is pressed
    // The key code sent: 13 is Enter, 9 is Tab.
    int key;
    LoadTable to_table;  // -1 column: the OK button
    int to_column, to_row;
};

TEST_F(LoadsTest, EnterAndTabFollowTheTableChain) {
    // The uniform table has rows 0 to 4 and the trapezoid table rows 0 to 9. The last cell of a
    // table, or an empty span cell, jumps to the next table's first span cell: uniform, trapezoid,
    // then moment (G only), then point, then OK.
    const ChainCase cases[] = {
        {G, U, 0, 0, "1", 13, U, 1, 0},
        {G, U, 0, 3, "", 13, T, 0, 0},      // an empty span cell leaves the table
        {G, U, 1, 0, "2.00", 9, U, 0, 1},
        {G, U, 1, 4, "2.00", 13, T, 0, 0},
        {G, T, 0, 0, "", 13, Mo, 0, 0},
        {G, T, 1, 2, "1", 13, T, 2, 2},
        {G, T, 2, 2, "1", 13, T, 3, 2},
        {G, T, 3, 2, "1", 13, T, 4, 2},
        {G, T, 4, 2, "1", 13, T, 0, 3},
        {G, T, 4, 9, "1", 13, Mo, 0, 0},
        {Q1, T, 4, 9, "1", 13, Pt, 0, 0},    // the variable-load windows pass the moment table
        {Q2, T, 4, 9, "1", 9, Pt, 0, 0},
        {Q2, Mo, 0, 0, "", 13, Pt, 0, 0},
        {G, Mo, 1, 5, "1", 13, Mo, 2, 5},
        {G, Mo, 2, 4, "1", 13, Mo, 0, 5},
        {G, Mo, 2, 5, "1", 13, Pt, 0, 0},
        {G, Pt, 0, 0, "1", 13, Pt, 1, 0},
        {Q1, Pt, 0, 4, "", 13, U, -1, 0},   // empty span cell of the point table: OK
        {G, Pt, 1, 9, "1", 13, Pt, 2, 9},
        {G, Pt, 2, 8, "1", 13, Pt, 0, 9},
        {Q2, Pt, 2, 9, "1", 13, U, -1, 0},
    };
    for (const ChainCase& c : cases) {
        platform::Form& w = Load_window(c.load_case);
        w.show(false);
        Control& from = Cell(c.load_case, c.table, c.column, c.row);
        SCOPED_TRACE(w.name() + "." + from.qualified_name() + " '" + c.text + "'");
        M().loading_in_progress = kTrue;  // keep the row as it is
        from.set_text(c.text);
        M().loading_in_progress = kFalse;
        P().set_focus(&from);
        // The key goes to the cell that has the focus, as a user's key press would.
        P().press_key(from, c.key);
        // A negative target column stands for the window's OK button.
        Control* expected = c.to_column < 0 ? &w.ctl(Load_window_names(c.load_case).ok)
                                            : &Cell(c.load_case, c.to_table, c.to_column, c.to_row);
        EXPECT_EQ(P().focus(), expected) << (P().focus() ? P().focus()->qualified_name() : "none");
        // Focus is cleared so the next case enters its cell afresh.
        P().set_focus(nullptr);
        // Undoes the green that entering the cell gave it.
        from.set_back_color(kWhite);
        w.hide();
    }
}

TEST_F(LoadsTest, TabOrderRunsUniformTrapezoidMomentPointThenButtons) {
    platform::Form& w = Load_window(G);
    // Each table takes a consecutive block: the trapezoid table's ten rows of five cells fill 20
    // to 69, the moment table's six rows of three fill 70 to 87, and the point table's ten rows of
    // three fill 90 to 119.
    EXPECT_EQ(Cell(G, U, 1, 4).tab_index(), 19);
    EXPECT_EQ(Cell(G, T, 4, 9).tab_index(), 69);
    EXPECT_EQ(Cell(G, Mo, 0, 0).tab_index(), 70);
    EXPECT_EQ(Cell(G, Mo, 2, 5).tab_index(), 87);
    EXPECT_EQ(Cell(G, Pt, 0, 0).tab_index(), 90);
    EXPECT_EQ(Cell(G, Pt, 2, 9).tab_index(), 119);
    EXPECT_EQ(w.ctl("cmd_e_last_clear").tab_index(), 120);
    EXPECT_EQ(w.ctl("Cmdok_e").tab_index(), 121);
    // The moment picture is skipped by Tab.
    EXPECT_FALSE(w.ctl("Picmom").tab_stop());
}

TEST_F(LoadsTest, WindowsAreLaidOutFromTheMainWindow) {
    const platform::Form& main = main_window();
    for (int lc : {G, Q1, Q2}) {
        const platform::Form& w = Load_window(lc);
        SCOPED_TRACE(w.name());
        EXPECT_FLOAT_EQ(w.width(), 0.51f * main.width());
        EXPECT_FLOAT_EQ(w.height(), 0.9f * main.height());
        // Centred horizontally on the main window.
        EXPECT_FLOAT_EQ(w.left(), main.left() + main.width() / 2 - w.width() / 2);
        EXPECT_FLOAT_EQ(w.top(), 0.08f * main.height());
        const Control& ok = w.ctl(Load_window_names(lc).ok);
        const Control& clear = w.ctl(Load_window_names(lc).clear);
        // The gap between the OK and clear buttons is 100 in the Q1 window and 200 in the other
        // two.
        EXPECT_FLOAT_EQ(clear.left() - ok.left() - ok.width(), lc == Q1 ? 100.0f : 200.0f);
        // Uniform cells 300 apart under their heading, the others 355.
        const Control& heading = w.ctl("Lblf_j");
        // Row 2 lies 2 × 300 = 600 below the first uniform row, which starts 360 + 4 below the
        // heading.
        EXPECT_FLOAT_EQ(Cell(lc, U, 0, 2).top(), heading.top() + 360 + 4 + 600);
        EXPECT_FLOAT_EQ(Cell(lc, U, 1, 2).height(), 322);
        EXPECT_FLOAT_EQ(Cell(lc, T, 4, 1).left(), 3000);
        // Point row 3 lies 3 × 355 below the first row, which starts 360 below its heading.
        EXPECT_FLOAT_EQ(Cell(lc, Pt, 2, 3).top(), w.ctl("lblc_p").top() + 360 + 3 * 355);
    }
}

TEST_F(LoadsTest, ActivationCaptionsByLanguage) {
    struct Case {
        const char* language;
        int load_case;
        const char* window;
        const char* clear;
        const char* span;
    };
    const Case cases[] = {
        {"Eng", G, "Permanent loads (G)", "Remove all loads", " Span"},
        {"Nor", Q1, "Variabel last (Q1)", "Fjern alle laster", " Felt"},
        {"Xyz", Q2, "Variabel last (Q2)", "Fjern alle laster", " Felt"},
    };
    for (const Case& c : cases) {
        M().ui_language = Language_from_text(c.language);
        platform::Form& w = Load_window(c.load_case);
        // The captions are set when the window is shown, so the language is changed before show.
        w.show(false);
        EXPECT_EQ(w.caption(), c.window);
        EXPECT_EQ(w.ctl(Load_window_names(c.load_case).clear).caption(), c.clear);
        EXPECT_EQ(w.ctl("Lblf_p").caption(), c.span);
        w.hide();
    }
}

}  // namespace
}  // namespace tovran::loads_test
