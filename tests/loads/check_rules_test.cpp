// The checks of the load tables as values, without a window: for every rule a row that passes,
// a row refused at its limit and one just past it, all in single precision, with the message
// number and the cells the fault marks; then what a passing case gives back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "calc/loads/load_table_checks.h"

namespace tovran {

void PrintTo(const TableCell& c, std::ostream* os) {
    *os << "{table " << static_cast<int>(c.table) << ", column " << c.column << ", row " << c.row << "}";
}

namespace {

constexpr LoadTable U = kTableUniform, T = kTableTrapezoid, Pt = kTablePoint, Mo = kTableMoment;
constexpr LoadCase G = LoadCase::G, Q1 = LoadCase::Q1, Q2 = LoadCase::Q2;
constexpr Support Simple = Support::Simple, Free = Support::Free, Fixed = Support::Fixed;

// Two spans of different lengths, so that a rule that takes the wrong span's length shows.
constexpr float L1 = 4.0f, L2 = 6.0f;
// The limits of the rules as single-precision numbers.
constexpr float kLoad = 0.0001f;  // smallest load value
constexpr float kLen = 0.0001f;   // shortest trapezoidal load
constexpr float kZone = 0.001f;   // support zone
// The end zone of a span starts at L - 0.001 rounded to single precision.
const float kEnd1 = static_cast<float>(L1 - kZone);
const float kEnd2 = static_cast<float>(L2 - kZone);

float below(float v) { return std::nextafter(v, -std::numeric_limits<float>::infinity()); }
float above(float v) { return std::nextafter(v, std::numeric_limits<float>::infinity()); }
const float kTinyNegative = below(0.0f);
const float kTinyPositive = above(0.0f);

CellReading N(float v) { return CellReading::Number(v); }
const CellReading E = CellReading::Empty();
const CellReading Blank = {false, true, 0.0f, 0};

struct RowIn {
    LoadTable table;
    int row;
    std::vector<CellReading> cells;
};
RowIn Uni(int row, float span, float q) { return {U, row, {N(span), N(q)}}; }
RowIn Trap(int row, float span, float q1, float q2, float x1, float x2) {
    return {T, row, {N(span), N(q1), N(q2), N(x1), N(x2)}};
}
RowIn Point(int row, float span, float p, float x) { return {Pt, row, {N(span), N(p), N(x)}}; }
RowIn Mom(int row, float span, float m, float x) { return {Mo, row, {N(span), N(m), N(x)}}; }

TableCell span_cell(LoadTable t, int row) { return {t, 0, row}; }

CaseReading tables_of(const std::vector<RowIn>& rows) {
    CaseReading tables;
    for (int t = 0; t < kLoadTableCount; ++t) tables[static_cast<std::size_t>(t)].resize(kLoadTableRows[t]);
    for (const RowIn& r : rows)
        for (std::size_t c = 0; c < r.cells.size(); ++c)
            tables[r.table][static_cast<std::size_t>(r.row)][c] = r.cells[c];
    return tables;
}

LoadedBeam beam(Support first = Simple, Support last = Simple) {
    LoadedBeam b;
    b.span_count = 2;
    b.span_length[1] = L1;
    b.span_length[2] = L2;
    b.first_support = first;
    b.last_support = last;
    return b;
}

struct RuleCase {
    const char* name;
    LoadCase load_case;
    std::vector<RowIn> rows;
    int message;  // 0: the rows pass
    std::vector<TableCell> green;
    std::optional<TableCell> focus;
    Support first = Simple;
    Support last = Simple;
};

void PrintTo(const RuleCase& c, std::ostream* os) { *os << c.name << " (message " << c.message << ")"; }

// Pair rules mark two cells green and give none the focus.
const std::optional<TableCell> kNoFocus = std::nullopt;

// The usual mark: the cell green with the focus.
RuleCase refused(const char* name, LoadCase lc, std::vector<RowIn> rows, int message, TableCell cell,
                 Support first = Simple, Support last = Simple) {
    return {name, lc, std::move(rows), message, {cell}, cell, first, last};
}
RuleCase passes(const char* name, LoadCase lc, std::vector<RowIn> rows, Support first = Simple,
                Support last = Simple) {
    return {name, lc, std::move(rows), 0, {}, std::nullopt, first, last};
}

const std::vector<RuleCase>& rule_cases() {
    static const std::vector<RuleCase> cases = {
        // The span cell names a whole span number from 1 on.
        passes("Span1", Q2, {Uni(0, 1, 1)}),
        refused("Span0", G, {Uni(0, 0, 1)}, 102, span_cell(U, 0)),
        refused("SpanJustBelow1", Q1, {Point(0, below(1.0f), 1, 1)}, 102, span_cell(Pt, 0)),
        refused("SpanFraction", Q2, {Trap(0, 1.5f, 1, 1, 0, 1)}, 102, span_cell(T, 0)),
        refused("SpanBlank", G, {{Mo, 0, {Blank, N(1), N(1)}}}, 102, span_cell(Mo, 0)),

        // Uniform loads. G order 116, 114, 112, 120; Q1 and Q2 order 116, 120, 114, 112.
        passes("U116_LastSpan", G, {Uni(0, 2, 1)}),
        refused("U116_G", G, {Uni(0, 3, 1)}, 116, span_cell(U, 0)),
        refused("U116_Q", Q1, {Uni(0, 3, 1)}, 116, span_cell(U, 0)),
        passes("U120_AtLimit", G, {Uni(0, 1, kLoad)}),
        passes("U120_NegativeAtLimit", Q1, {Uni(0, 1, -kLoad)}),
        refused("U120_G", G, {Uni(0, 1, below(kLoad))}, 120, {U, 1, 0}),
        refused("U120_Q", Q2, {Uni(0, 1, -below(kLoad))}, 120, {U, 1, 0}),
        refused("U114_G", G, {Uni(0, 2, 1), Uni(1, 2, 3)}, 114, span_cell(U, 1)),
        refused("U114_Q", Q1, {Uni(0, 2, 1), Uni(1, 2, 3)}, 114, span_cell(U, 1)),
        refused("U114_Before120_G", G, {Uni(0, 1, 1), Uni(1, 1, 0)}, 114, span_cell(U, 1)),
        refused("U120_Before114_Q", Q1, {Uni(0, 1, 1), Uni(1, 1, 0)}, 120, {U, 1, 1}),
        // A gap is reported at the empty row above.
        refused("U112_G", G, {Uni(0, 1, 1), Uni(2, 2, 1)}, 112, span_cell(U, 1)),
        refused("U112_Q", Q2, {Uni(0, 1, 1), Uni(2, 2, 1)}, 112, span_cell(U, 1)),
        refused("U112_FirstRowEmpty", G, {Uni(1, 1, 1)}, 112, span_cell(U, 0)),

        // Trapezoidal loads (span, q1, q2, x1, x2). G order 137, 144, 146, 138, 140, 142, 148,
        // 150, 152; Q1 and Q2 order 137, 150, 152, 144, 138, 140, 146, 142, 148.
        {"T137_G_FocusOnly", G, {Trap(0, 3, 1, 1, 0, 1)}, 137, {}, span_cell(T, 0)},
        refused("T137_Q", Q1, {Trap(0, 3, 1, 1, 0, 1)}, 137, span_cell(T, 0)),
        passes("T144_AtLimit", G, {Trap(0, 1, 1, 1, 0, kLen)}),
        refused("T144_G", G, {Trap(0, 1, 1, 1, 0, below(kLen))}, 144, {T, 4, 0}),
        refused("T144_Q", Q1, {Trap(0, 1, 1, 1, 0, below(kLen))}, 144, {T, 4, 0}),
        passes("T146_AtSpanEnd", G, {Trap(0, 1, 1, 1, 0, L1)}),
        passes("T146_AtLongerSpanEnd", Q2, {Trap(0, 2, 1, 1, 0, L2)}),
        refused("T146_G", G, {Trap(0, 1, 1, 1, 0, above(L1))}, 146, {T, 4, 0}),
        refused("T146_Q", Q2, {Trap(0, 2, 1, 1, 0, above(L2))}, 146, {T, 4, 0}),
        refused("T138_G", G, {Trap(0, 1, 1, 1, above(L1), L1)}, 138, {T, 3, 0}),
        refused("T138_Q", Q1, {Trap(0, 1, 1, 1, above(L1), L1)}, 138, {T, 3, 0}),
        refused("T138_NegativeX1", G, {Trap(0, 1, 1, 1, kTinyNegative, 1)}, 138, {T, 3, 0}),
        refused("T140_G", G, {Trap(0, 1, 1, 1, 2, below(2))}, 140, {T, 3, 0}),
        refused("T140_Q", Q1, {Trap(0, 1, 1, 1, 2, below(2))}, 140, {T, 4, 0}),
        refused("T142_G", G, {Trap(0, 1, 1, 1, 2, 2)}, 142, {T, 3, 0}),
        passes("T142_G_OneStepLonger", G, {Trap(0, 1, 1, 1, 2, above(2))}),
        refused("T142_Q_OneStepLonger", Q2, {Trap(0, 1, 1, 1, 2, above(2))}, 142, {T, 4, 0}),
        // 0.0002 - 0.0001 is exactly 0.0001 in single precision.
        passes("T142_Q_AtLimit", Q1, {Trap(0, 1, 1, 1, kLen, 2 * kLen)}),
        refused("T142_Q", Q1, {Trap(0, 1, 1, 1, kLen, below(2 * kLen))}, 142, {T, 4, 0}),
        passes("T148_Touching", G, {Trap(0, 1, 1, 1, 0, 2), Trap(1, 1, 1, 1, 2, 4)}),
        passes("T148_OtherSpan", Q1, {Trap(0, 1, 1, 1, 0, 2), Trap(1, 2, 1, 1, 0, 2)}),
        refused("T148_StartInside", G, {Trap(0, 1, 1, 1, 0, 2), Trap(1, 1, 1, 1, below(2), 4)}, 148,
                span_cell(T, 1)),
        refused("T148_EndInside", Q1, {Trap(0, 1, 1, 1, 1, 3), Trap(1, 1, 1, 1, 0, above(1))}, 148, span_cell(T, 1)),
        refused("T148_SameStart", Q1, {Trap(0, 1, 1, 1, 1, 2), Trap(1, 1, 1, 1, 1, 3)}, 148, span_cell(T, 1)),
        refused("T148_Covering", G, {Trap(0, 1, 1, 1, 1, 2), Trap(1, 1, 1, 1, 0, 4)}, 148, span_cell(T, 1)),
        // The later load is marked in the table row it stands in, gaps counted.
        refused("T148_BelowAGap", G, {Trap(0, 1, 1, 1, 0, 2), Trap(3, 1, 1, 1, 1, 3)}, 148, span_cell(T, 3)),
        passes("T150_AtLimit", G, {Trap(0, 1, kLoad, 0, 0, 1)}),
        refused("T150_G", G, {Trap(0, 1, below(kLoad), -below(kLoad), 0, 1)}, 150, {T, 1, 0}),
        refused("T150_Q", Q1, {Trap(0, 1, below(kLoad), 0, 0, 1)}, 150, span_cell(T, 0)),
        refused("T144_Before150_G", G, {Trap(0, 1, 0, 0, 0, 0)}, 144, {T, 4, 0}),
        refused("T150_Before144_Q", Q2, {Trap(0, 1, 0, 0, 0, 0)}, 150, span_cell(T, 0)),
        passes("T152_ZeroAndNegative", G, {Trap(0, 1, 0, -1, 0, 1)}),
        refused("T152_G", G, {Trap(0, 1, 2, kTinyNegative, 0, 1)}, 152, {T, 1, 0}),
        refused("T152_Q", Q2, {Trap(0, 1, -1, kTinyPositive, 0, 1)}, 152, span_cell(T, 0)),

        // Point loads (span, P, x), order 163, 172, 168, 170, 174; 170 marks x green and gives
        // the focus to x in G, to the span cell in Q1 and Q2.
        refused("P163", G, {Point(0, 3, 1, 1)}, 163, span_cell(Pt, 0)),
        refused("P172_EmptyP", Q1, {{Pt, 0, {N(1), E, N(1)}}}, 172, span_cell(Pt, 0)),
        passes("P172_ZeroP", G, {Point(0, 1, 0, 2)}),
        refused("P168", G, {Point(0, 1, 1, above(L1))}, 168, {Pt, 2, 0}),
        refused("P168_NegativeX", Q1, {Point(0, 1, 1, kTinyNegative)}, 168, {Pt, 2, 0}, Free),
        passes("P168_AtFreeEnd", G, {Point(0, 2, 1, L2)}, Simple, Free),
        refused("P170_Start_G", G, {Point(0, 1, 1, kZone)}, 170, {Pt, 2, 0}),
        {"P170_Start_Q", Q1, {Point(0, 1, 1, kZone)}, 170, {{Pt, 2, 0}}, span_cell(Pt, 0)},
        passes("P170_JustOffStart", G, {Point(0, 1, 1, above(kZone))}),
        refused("P170_End", G, {Point(0, 1, 1, kEnd1)}, 170, {Pt, 2, 0}),
        passes("P170_JustOffEnd", G, {Point(0, 1, 1, below(kEnd1))}),
        passes("P170_JustOffLongerSpanEnd", Q2, {Point(0, 2, 1, below(kEnd2))}),
        passes("P170_FreeStart", G, {Point(0, 1, 1, 0)}, Free),
        // A free end exempts only itself: the inner support still refuses.
        refused("P170_InnerSupportBesideFreeStart", G, {Point(0, 1, 1, L1)}, 170, {Pt, 2, 0}, Free, Free),
        refused("P170_InnerSupportBesideFreeEnd", G, {Point(0, 2, 1, 0)}, 170, {Pt, 2, 0}, Free, Free),
        {"P170_FixedStart", Q2, {Point(0, 1, 1, 0)}, 170, {{Pt, 2, 0}}, span_cell(Pt, 0), Fixed},
        {"P174", G, {Point(0, 1, 1, 2.5f), Point(1, 1, 2, 2.5f)}, 174, {span_cell(Pt, 0), span_cell(Pt, 1)}, kNoFocus},
        {"P174_MarksThePair", Q2, {Point(0, 2, 1, 1), Point(1, 1, 1, 1), Point(2, 2, 3, 1)}, 174,
         {span_cell(Pt, 0), span_cell(Pt, 2)}, kNoFocus},
        passes("P174_OneStepApart", G, {Point(0, 1, 1, 2.5f), Point(1, 1, 1, above(2.5f))}),
        passes("P174_OtherSpan", Q1, {Point(0, 1, 1, 2.5f), Point(1, 2, 1, 2.5f)}),

        // Moments (span, M, x). G order 184, 190, 188, 196, 192, 194; Q1 and Q2 order 184, 190,
        // 188, 192, 194, 196.
        refused("M184", Q1, {Mom(0, 3, 1, 1)}, 184, span_cell(Mo, 0)),
        refused("M190_G", G, {Mom(0, 1, 0, 1)}, 190, span_cell(Mo, 0)),
        passes("M190_G_AnyMomentButZero", G, {Mom(0, 1, kTinyPositive, 1)}),
        refused("M190_Q", Q1, {Mom(0, 1, below(kLoad), 1)}, 190, span_cell(Mo, 0)),
        passes("M190_Q_AtLimit", Q2, {Mom(0, 1, -kLoad, 1)}),
        refused("M190_Q_EmptyM", Q1, {{Mo, 0, {N(1), E, N(1)}}}, 190, span_cell(Mo, 0)),
        refused("M188", G, {Mom(0, 1, 1, above(L1))}, 188, {Mo, 2, 0}),
        refused("M188_NegativeX", Q2, {Mom(0, 1, 1, kTinyNegative)}, 188, {Mo, 2, 0}),
        passes("M188_AtSimpleSupports", G, {Mom(0, 1, 1, 0), Mom(1, 2, 1, L2)}),
        refused("M196_Start", G, {Mom(0, 1, 1, kZone)}, 196, span_cell(Mo, 0), Fixed),
        passes("M196_JustOffStart", G, {Mom(0, 1, 1, above(kZone))}, Fixed),
        refused("M196_End", Q1, {Mom(0, 2, 1, kEnd2)}, 196, span_cell(Mo, 0), Simple, Fixed),
        passes("M196_JustOffEnd", Q1, {Mom(0, 2, 1, below(kEnd2))}, Simple, Fixed),
        passes("M196_FixedEndsLeaveTheInnerSupport", Q2, {Mom(0, 1, 1, L1)}, Fixed, Fixed),
        {"M192", G, {Mom(0, 1, 1, 2.5f), Mom(1, 1, -1, 2.5f)}, 192, {span_cell(Mo, 0), span_cell(Mo, 1)}, kNoFocus},
        passes("M192_OneStepApart", Q1, {Mom(0, 1, 1, 2.5f), Mom(1, 1, -1, below(2.5f))}),
        {"M194", G, {Mom(0, 1, 1, above(kEnd1)), Mom(1, 2, 1, below(kZone))}, 194,
         {span_cell(Mo, 0), span_cell(Mo, 1)}, kNoFocus},
        {"M194_Q", Q2, {Mom(0, 1, 1, L1), Mom(2, 2, 1, 0)}, 194, {span_cell(Mo, 0), span_cell(Mo, 2)}, kNoFocus},
        passes("M194_AtLimits", G, {Mom(0, 1, 1, kEnd1), Mom(1, 2, 1, kZone)}),
        // Only a moment at the end of a span read first is found.
        passes("M194_StartOfNextSpanFirst", G, {Mom(0, 2, 1, 0), Mom(1, 1, 1, L1)}),
    };
    return cases;
}

class RuleChecks : public ::testing::TestWithParam<RuleCase> {};

TEST_P(RuleChecks, MessageAndMarks) {
    const RuleCase& c = GetParam();
    const LoadCaseCheck check = Check_load_case(c.load_case, tables_of(c.rows), beam(c.first, c.last));
    if (c.message == 0) {
        ASSERT_FALSE(check.fault.has_value()) << static_cast<int>(check.fault->message.value_or(MessageNumber{}));
        std::size_t loads = 0;
        for (const auto& table : check.loads) loads += table.size();
        EXPECT_EQ(loads, c.rows.size());
        return;
    }
    ASSERT_TRUE(check.fault.has_value());
    const LoadTableFault& f = *check.fault;
    EXPECT_EQ(f.load_case, c.load_case);
    ASSERT_TRUE(f.message.has_value());
    EXPECT_EQ(static_cast<int>(*f.message), c.message);
    EXPECT_EQ(f.read_error, 0);
    EXPECT_EQ(f.green, c.green);
    EXPECT_EQ(f.focus, c.focus);
}

INSTANTIATE_TEST_SUITE_P(EveryRule, RuleChecks, ::testing::ValuesIn(rule_cases()),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

TEST(LoadTableChecks, ACellThatCannotBeReadEndsTheCaseAtThatCellAfterTheRowsAbove) {
    struct Case {
        const char* name;
        std::vector<RowIn> rows;
        int message;     // a rule broken first, or 0
        int read_error;  // else the error of the cell
        TableCell cell;
    };
    const Case cases[] = {
        {"span cell", {{U, 0, {CellReading::Unreadable(13), N(1)}}}, 0, 13, span_cell(U, 0)},
        {"value cell", {{T, 0, {N(1), N(1), N(1), N(0), CellReading::Unreadable(6)}}}, 0, 6, {T, 4, 0}},
        // The first unreadable cell of the row, in column order.
        {"first of two",
         {{Pt, 0, {N(1), CellReading::Unreadable(13), CellReading::Unreadable(6)}}},
         0,
         13,
         {Pt, 1, 0}},
        // A blank span cell is refused as no span number before it is read.
        {"blank span", {{Mo, 0, {{false, true, 0, 13}, N(1), N(1)}}}, 102, 0, span_cell(Mo, 0)},
        // A row above that breaks a rule is reported first.
        {"rule above", {Uni(0, 3, 1), {U, 1, {N(2), CellReading::Unreadable(13)}}}, 116, 0, span_cell(U, 0)},
        // A row without a span number is no load, whatever its other cells hold.
        {"empty row", {{Pt, 0, {E, CellReading::Unreadable(13), N(1)}}, Point(1, 7, 1, 1)}, 163, 0, span_cell(Pt, 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const LoadCaseCheck check = Check_load_case(Q1, tables_of(c.rows), beam());
        ASSERT_TRUE(check.fault.has_value());
        const LoadTableFault& f = *check.fault;
        EXPECT_EQ(f.message ? static_cast<int>(*f.message) : 0, c.message);
        EXPECT_EQ(f.read_error, c.read_error);
        EXPECT_EQ(f.green, std::vector<TableCell>{c.cell});
        EXPECT_EQ(f.focus, c.cell);
    }
}

TEST(LoadTableChecks, APassingCaseGivesItsLoadsInTableOrderWithTheirRows) {
    const CaseReading tables = tables_of({
        Uni(0, 2, 3.5f), Uni(1, 1, -2),
        Trap(0, 1, 1, 2, 0.5f, 1.5f), Trap(2, 2, 0, -4, 1, 6),  // row 1 empty
        Point(4, 2, 10, 3),
        Mom(0, 1, -7, 2), Mom(1, 2, 7, 0),
    });
    const LoadCaseCheck check = Check_load_case(Q2, tables, beam());
    ASSERT_FALSE(check.fault.has_value());
    auto loads = [&](LoadTable t) { return check.loads[t]; };
    ASSERT_EQ(loads(U).size(), 2u);
    EXPECT_EQ(loads(U)[0].span, 2);
    EXPECT_EQ(loads(U)[0].values[0], 3.5f);
    EXPECT_EQ(loads(U)[1].span, 1);
    EXPECT_EQ(loads(U)[1].values[0], -2.0f);
    ASSERT_EQ(loads(T).size(), 2u);
    EXPECT_EQ(loads(T)[1].row, 2);
    EXPECT_EQ(loads(T)[1].span, 2);
    EXPECT_EQ(loads(T)[1].values, (std::array<float, 4>{0, -4, 1, 6}));
    ASSERT_EQ(loads(Pt).size(), 1u);
    EXPECT_EQ(loads(Pt)[0].row, 4);
    EXPECT_EQ(loads(Pt)[0].values[0], 10.0f);
    EXPECT_EQ(loads(Pt)[0].values[1], 3.0f);
    ASSERT_EQ(loads(Mo).size(), 2u);
    EXPECT_EQ(loads(Mo)[0].values[0], -7.0f);

    // The rows passed over as empty: uniform 2-4, trapezoidal 1 and 3-9, point 0-3 and 5-9,
    // moment 2-5.
    std::vector<TableCell> expected_empty;
    for (int r : {2, 3, 4}) expected_empty.push_back(span_cell(U, r));
    for (int r : {1, 3, 4, 5, 6, 7, 8, 9}) expected_empty.push_back(span_cell(T, r));
    for (int r : {0, 1, 2, 3, 5, 6, 7, 8, 9}) expected_empty.push_back(span_cell(Pt, r));
    for (int r : {2, 3, 4, 5}) expected_empty.push_back(span_cell(Mo, r));
    EXPECT_EQ(check.empty_rows, expected_empty);

    // Each pair check left its last outcome: nothing found.
    EXPECT_EQ(check.flags.uniform_duplicate_found, false);
    EXPECT_EQ(check.flags.partial_overlap_found, false);
    EXPECT_EQ(check.flags.same_position_found, false);
    EXPECT_EQ(check.flags.moments_across_support_found, false);
}

TEST(LoadTableChecks, TheFirstFaultEndsTheCase) {
    // A faulty uniform row and a faulty trapezoidal row: only the first is reported, and no
    // later table is read.
    const LoadCaseCheck check =
        Check_load_case(G, tables_of({Uni(0, 1, 1), Uni(1, 1, 1), Trap(0, 9, 1, 1, 0, 1), Point(0, 1, 1, 2)}), beam());
    ASSERT_TRUE(check.fault.has_value());
    EXPECT_EQ(check.fault->message, MessageNumber::UniformSpanTwice);
    EXPECT_TRUE(check.loads[T].empty());
    EXPECT_TRUE(check.loads[Pt].empty());
    EXPECT_EQ(check.flags.uniform_duplicate_found, true);
    EXPECT_FALSE(check.flags.partial_overlap_found.has_value());
    EXPECT_FALSE(check.flags.same_position_found.has_value());
}

TEST(LoadTableChecks, APassedRuleTurnsItsCellWhite) {
    // Per table and case, the cells the rules of one good row turn white, in the order of the
    // rules: a point load on span 1, a moment on span 1, uniform and trapezoidal loads.
    struct Case {
        const char* name;
        LoadCase load_case;
        RowIn row;
        std::vector<TableCell> white;
    };
    const TableCell span{U, 0, 0}, q{U, 1, 0};
    const TableCell t_span{T, 0, 0}, t_q1{T, 1, 0}, x1{T, 3, 0}, x2{T, 4, 0};
    const TableCell p_span{Pt, 0, 0}, p_x{Pt, 2, 0};
    const TableCell m_span{Mo, 0, 0}, m_x{Mo, 2, 0};
    const Case cases[] = {
        {"uniform G", G, Uni(0, 1, 1), {}},
        {"uniform Q", Q1, Uni(0, 1, 1), {span, q, span}},
        // G: 144, 146 x2; 138, 140, 142 x1; 150, 152 q1.
        {"trapezoid G", G, Trap(0, 1, 1, 1, 0, 1), {x2, x2, x1, x1, x1, t_q1, t_q1}},
        // Q: 137, 150, 152 span; 144 x2; 138 x1; 140, 146 x2; 142 x1.
        {"trapezoid Q", Q2, Trap(0, 1, 1, 1, 0, 1), {t_span, t_span, t_span, x2, x1, x2, x2, x1}},
        // 163, 172 span; 168, 170 x; 174 span.
        {"point", G, Point(0, 1, 1, 1), {p_span, p_span, p_x, p_x, p_span}},
        // G: 184, 190 span; 188 x; 196, 192, 194 span.
        {"moment", G, Mom(0, 1, 1, 1), {m_span, m_span, m_x, m_span, m_span, m_span}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const LoadCaseCheck check = Check_load_case(c.load_case, tables_of({c.row}), beam());
        ASSERT_FALSE(check.fault.has_value());
        std::vector<TableCell> white;
        for (const TableCell& cell : check.accepted)
            if (cell.table == c.row.table && cell.row == 0) white.push_back(cell);
        EXPECT_EQ(white, c.white);
    }
    // The variable loads' trapezoidal tables also whiten the cells of an empty row.
    const LoadCaseCheck q_check = Check_load_case(Q1, tables_of({Trap(1, 1, 1, 1, 0, 1)}), beam());
    ASSERT_FALSE(q_check.fault.has_value());
    const std::vector<TableCell> first_row_cells = {{T, 1, 0}, {T, 2, 0}, {T, 3, 0}, {T, 4, 0}};
    ASSERT_GE(q_check.accepted.size(), first_row_cells.size());
    EXPECT_TRUE(std::equal(first_row_cells.begin(), first_row_cells.end(), q_check.accepted.begin()));
    const LoadCaseCheck g_check = Check_load_case(G, tables_of({Trap(1, 1, 1, 1, 0, 1)}), beam());
    EXPECT_EQ(g_check.accepted.size(), 7u);
}

}  // namespace
}  // namespace tovran
