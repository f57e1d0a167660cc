// A load row with values but no span number is refused at the OK of its window: it would
// otherwise be passed over as no load and its values lost without a word.
#include <gtest/gtest.h>

#include <string>

#include "calc/loads/load_table_checks.h"
#include "runner/scenario.h"

namespace {

using tovran::CaseFilling;
using tovran::Find_value_without_span;
using tovran::TableCell;

struct HalfRow {
    const char* name;
    const char* window;   // the window and its OK button
    const char* button;   // the main-window button that opens it
    const char* ok;
    const char* typing;   // the values typed, without a span number
    const char* span_cell;
    const char* message;  // its title and text
};

class ValuesWithoutSpan : public ::testing::TestWithParam<HalfRow> {};

// The window stays open on the row's span cell, green; nothing is read or recalculated; once the
// span number is there the same OK closes and the load counts.
TEST_P(ValuesWithoutSpan, AreRefusedAtOkNamingTheRow) {
    const HalfRow& c = GetParam();
    const std::string w = c.window;
    const auto r = tovran::scenario::Run_text(std::string("click ") + c.button + "\n" + c.typing +
                                              "click " + w + "." + c.ok + "\n"
                                              "print " + w + ".Visible\n"
                                              "print focus\n"
                                              "print " + w + "." + c.span_cell + ".BackColor\n"
                                              "recalculations\n"
                                              "messages\n"
                                              "type " + w + "." + c.span_cell + " 2\n"
                                              "click " + w + "." + c.ok + "\n"
                                              "print " + w + ".Visible\n"
                                              "recalculations\n");
    ASSERT_EQ(r.status, 0) << r.error;
    EXPECT_EQ(r.output, w + ".Visible = -1\n"
                            "focus = " + w + "." + c.span_cell + "\n" +
                            w + "." + c.span_cell + ".BackColor = &H0000FF00\n"
                            "recalculations = 1\n"
                            "message = " + c.message + "\n" +
                            w + ".Visible = 0\n"
                            "recalculations = 2\n");
}

INSTANTIATE_TEST_SUITE_P(
    Tables, ValuesWithoutSpan,
    ::testing::Values(
        HalfRow{"Trapezoid", "frm_T_egenlast", "Cmdegenlast", "Cmdok_e",
                "type frm_T_egenlast.TxtQ1E_t(0) 2\ntype frm_T_egenlast.TxtQ2E_t(0) 7\n"
                "type frm_T_egenlast.TxtaE_t(0) 0\ntype frm_T_egenlast.TxtbE_t(0) 1\n",
                "TxtfeltE_t(0)",
                "Permanent loads (G) | Trapezoidal loads, row 1: the row has a value but no span number.\\n"
                "Enter the span number, or empty the row."},
        // The new project's uniform loads removed first; then a q alone.
        HalfRow{"Uniform", "frm_T_nyttelast", "Cmdnyttelast", "Cmdok_n",
                "click frm_T_nyttelast.cmd_n_last_clear\ntype frm_T_nyttelast.TxtQN_j(0) 2\n", "TxtfeltN_j(0)",
                "Variable loads (Q1) | Uniform loads, row 1: the row has a value but no span number.\\n"
                "Enter the span number, or empty the row."},
        HalfRow{"Point", "frm_T_egenlast", "Cmdegenlast", "Cmdok_e",
                "type frm_T_egenlast.TxtpE(1) 10\ntype frm_T_egenlast.TxtcE(1) 2.5\n",
                "TxtfeltE_p(1)",
                "Permanent loads (G) | Point loads, row 2: the row has a value but no span number.\\n"
                "Enter the span number, or empty the row."},
        HalfRow{"Moment", "frm_T_nyttelast_2", "Cmdnyttelast_2", "Cmdok_n",
                "type frm_T_nyttelast_2.TxtmN_2(0) 5\ntype frm_T_nyttelast_2.TxtdN_2(0) 1\n", "TxtfeltN_2_m(0)",
                "Variable loads (Q2) | Moment loads, row 1: the row has a value but no span number.\\n"
                "Enter the span number, or empty the row."}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

TEST(ValuesWithoutSpanCheck, TheFirstRowInReadingOrderIsNamed) {
    // Tables in the order uniform, trapezoidal, point, moment; rows from the top. A row with a
    // span number, an empty row and a blank span cell are no such row.
    CaseFilling t;
    t[tovran::kTableUniform] = {{false, true}, {true, false}};
    t[tovran::kTableTrapezoid] = {{false, true}, {false, false}};
    t[tovran::kTablePoint] = {{false, true}, {true, false}, {true, true}, {true, true}};
    t[tovran::kTableMoment] = {{true, true}};
    EXPECT_EQ(Find_value_without_span(t), (TableCell{tovran::kTablePoint, 0, 2}));
    t[tovran::kTablePoint][2].value_entered = false;
    t[tovran::kTablePoint][3].span_empty = false;
    EXPECT_EQ(Find_value_without_span(t), (TableCell{tovran::kTableMoment, 0, 0}));
    t[tovran::kTableMoment][0].value_entered = false;
    EXPECT_FALSE(Find_value_without_span(t).has_value());
}

}  // namespace
