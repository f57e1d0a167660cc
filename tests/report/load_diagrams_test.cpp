// The printed load diagrams and the beam diagram: a five-span beam with every kind of load in
// every load case, entered in the load tables, each load drawn at its place on the beam and
// labelled with its value; the row levels, the factor lines and the supports.
//
// Spans 3, 4, 5, 4 and 3 m (19 m drawn 170 units long): the page x of position a in span s is
// X(s, a) = 15 + (the lengths of spans 1..s-1 + a) x 170 / 19.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numeric>
#include <string>
#include <vector>

#include "diagram_fixture.h"
#include "windows/report/report_diagram_parts.h"
#include "windows/report/report_diagrams.h"

namespace tovran::report_diagrams_test {
namespace {

constexpr double kSin60 = 0.86602540378;
const std::vector<double> kLengths = {3, 4, 5, 4, 3};

double X(int span, double a) {
    const double before = std::accumulate(kLengths.begin(), kLengths.begin() + (span - 1), 0.0);
    return 15 + (before + a) * 170 / 19;
}

class LoadDiagrams : public DiagramTest {
protected:
    void Five_spans() {
        Beam({"3.000", "4.000", "5.000", "4.000", "3.000"}, 'R', 'R');
        No_loads();
        // G: uniform on span 1, a triangle rising from 0 on span 3, a point load on span 2, a
        // clockwise moment on span 4.
        Row(kCaseG, kTableUniform, 0, {"1", "2.00"});
        Row(kCaseG, kTableTrapezoid, 0, {"3", "0.00", "3.00", "1.00", "4.00"});
        Row(kCaseG, kTablePoint, 0, {"2", "10.00", "1.50"});
        Row(kCaseG, kTableMoment, 0, {"4", "5.00", "2.00"});
        // Q1: two uniform loads (scaled together), an upward triangle, an upward point load and
        // an anticlockwise moment.
        Row(kCaseQ1, kTableUniform, 0, {"5", "4.00"});
        Row(kCaseQ1, kTableUniform, 1, {"3", "1.00"});
        Row(kCaseQ1, kTableTrapezoid, 0, {"1", "0.00", "-2.00", "0.50", "2.50"});
        Row(kCaseQ1, kTablePoint, 0, {"4", "-5.00", "1.00"});
        Row(kCaseQ1, kTableMoment, 0, {"2", "-3.00", "2.50"});
        // Q2: one of each on spans 1, 4 and 5.
        Row(kCaseQ2, kTableUniform, 0, {"4", "1.50"});
        Row(kCaseQ2, kTableTrapezoid, 0, {"5", "2.00", "2.00", "0.00", "1.50"});
        Row(kCaseQ2, kTablePoint, 0, {"5", "7.00", "2.00"});
        Row(kCaseQ2, kTableMoment, 0, {"1", "2.00", "1.00"});
        Recalculate();
    }
    // Section 3.2 below a title at y = 150; returns the y it leaves (the beam axis).
    float Print(float title_y = 150) {
        Report_layout();
        float x = 15, y = title_y;
        std::int16_t size = 8;
        Print_load_diagrams(page, x, y, size);
        EXPECT_EQ(x, 15);
        return y;
    }
    // An arrow's head: pointing down with its point at (x, y), or up with its point at (x, y).
    int Heads_down(double x, double y, double s) const { return Lines(x, y, x - s / 2, y + s * kSin60); }
    int Heads_up(double x, double y, double s) const { return Lines(x, y, x + s / 2, y - s * kSin60); }
    const DrawOp* Arc_at(double x, double y) const {
        for (const DrawOp& op : page.ops())
            if (op.kind == DrawOp::Kind::Arc && std::fabs(op.x1 - x) < kTol && std::fabs(op.y1 - y) < kTol) return &op;
        return nullptr;
    }
};

// Row levels from the title at 150: G heading 146, its moments 137, point loads 133,
// trapezoids 125, uniform loads 117; Q1 heading 113 (rows 104, 100, 92, 84); Q2 heading 79
// (rows 70, 66, 58, 50); the beam axis 45.
TEST_F(LoadDiagrams, EveryLoadOfEveryCaseAtItsPlaceWithItsValue) {
    Five_spans();
    ASSERT_EQ(M().load_case[kCaseQ2].point_count, 1);
    EXPECT_FLOAT_EQ(Print(), 45);

    // Headings, bold, at the left margin.
    for (auto [text, y] : {std::pair{"Permanent load  :", 146.0}, {"Variable load Q1:", 113.0},
                           {"Variable load (Q2)  :", 79.0}}) {
        EXPECT_EQ(Text_at_or_none(15, y), text);
        ASSERT_NE(Text_at(15, y), nullptr);
        EXPECT_TRUE(Text_at(15, y)->state.font.bold);
        EXPECT_EQ(Text_at(15, y)->state.font.name, "Times New Roman");
    }

    // Moments: the arc over the position, its arrowhead 4 units right (clockwise) or left.
    struct MomentCase {
        int span;
        double a, y;
        const char* label;
        double head_side;
    };
    for (const MomentCase& c : {MomentCase{4, 2.0, 137, "5.00", 4}, MomentCase{2, 2.5, 104, "3.00", -4},
                                MomentCase{1, 1.0, 70, "2.00", 4}}) {
        SCOPED_TRACE(c.label);
        const double xm = X(c.span, c.a);
        const DrawOp* arc = Arc_at(xm, c.y + 2 * kSin60);
        ASSERT_NE(arc, nullptr);
        EXPECT_FLOAT_EQ(arc->x2, 4);
        EXPECT_FLOAT_EQ(arc->start_angle, 0);
        EXPECT_FLOAT_EQ(arc->end_angle, 3.14);
        EXPECT_EQ(Heads_down(xm + c.head_side, c.y, 2), 1);
        EXPECT_EQ(Heads_down(xm - c.head_side, c.y, 2), 0);
        EXPECT_EQ(Text_at_or_none(xm + 6.5, c.y + 2), c.label);
        EXPECT_EQ(Text_at(xm + 6.5, c.y + 2)->state.font.name, "Ms Sans Serif");
        EXPECT_EQ(Text_at(xm + 6.5, c.y + 2)->state.font.size, 7);
    }

    // Point loads: an arrow 4 long from 3 below the row to 1 above it, the magnitude above.
    struct PointCase {
        int span;
        double a, y;
        const char* label;
        bool down;
    };
    for (const PointCase& c : {PointCase{2, 1.5, 133, "10.00", true}, PointCase{4, 1.0, 100, "5.00", false},
                               PointCase{5, 2.0, 66, "7.00", true}}) {
        SCOPED_TRACE(c.label);
        const double xp = X(c.span, c.a);
        if (c.down) {
            EXPECT_EQ(Heads_down(xp, c.y - 3, 2), 1);
            EXPECT_EQ(Lines(xp, c.y - 3 + 2 * kSin60, xp, c.y + 1), 1);  // the shaft up from the head
        } else {
            EXPECT_EQ(Heads_up(xp, c.y + 1, 2), 1);
            EXPECT_EQ(Lines(xp, c.y - 3, xp, c.y + 1 - 2 * kSin60), 1);
        }
        EXPECT_EQ(Text_at_or_none(xp - 3, c.y + 4), c.label);
    }

    // Trapezoidal loads: the outline from x1 to x2, the larger of a case's ordinates 3 high,
    // the start value with two decimals and its sign, the end value with one.
    struct TrapezoidCase {
        int span;
        double a1, a2, y, h1, h2;
        const char* start_label;
        const char* end_label;
        std::vector<bool> arrows_down;
    };
    const TrapezoidCase trapezoids[] = {
        // A triangle rising from 0 pushes down all along: three arrows down.
        {3, 1.0, 4.0, 125, 0, 3, "0.00", "3.0", {true, true, true}},
        // A triangle falling from 0 to -2 (upward) is drawn above the base like any other, its
        // arrows pointing up.
        {1, 0.5, 2.5, 92, 0, 3, "0.00", "-2.0", {false, false, false}},
        {5, 0.0, 1.5, 58, 3, 3, "2.00", "2.0", {true, true, true}},
    };
    for (const TrapezoidCase& c : trapezoids) {
        SCOPED_TRACE(c.start_label);
        const double xs = X(c.span, c.a1), xe = X(c.span, c.a2);
        EXPECT_EQ(Lines(xs, c.y, xe, c.y), 1);
        EXPECT_EQ(Lines(xe, c.y, xe, c.y + c.h2), 1);
        EXPECT_EQ(Lines(xe, c.y + c.h2, xs, c.y + c.h1), 1);
        EXPECT_EQ(Lines(xs, c.y + c.h1, xs, c.y), 1);
        EXPECT_EQ(Line_op(xe, c.y, xe, c.y + c.h2)->state.draw_width, 2);
        EXPECT_EQ(Text_at_or_none(xs, c.y - 0.2), c.start_label);
        EXPECT_EQ(Text_at_or_none(xe - 4, c.y - 0.2), c.end_label);
        const double d = (xe - xs) / 4;
        for (int i = 1; i <= 3; ++i) {
            const double xa = xs + i * d, top = c.y + c.h1 + i * d * (c.h2 - c.h1) / (xe - xs);
            if (c.arrows_down[static_cast<std::size_t>(i - 1)])
                EXPECT_EQ(Heads_down(xa, c.y, 1), 1) << i;
            else
                EXPECT_EQ(Heads_up(xa, top, 1), 1) << i;
        }
    }

    // Uniform loads over the whole span, on the line 1 above the row; two loads of one case
    // scaled together (4 kN/m 3 high, 1 kN/m 0.75 high); the value from the middle of the span.
    struct UniformCase {
        int span;
        double y, height;
        const char* label;
    };
    for (const UniformCase& c : {UniformCase{1, 117, 3, "2.00"}, UniformCase{5, 84, 3, "4.00"},
                                 UniformCase{3, 84, 0.75, "1.00"}, UniformCase{4, 50, 3, "1.50"}}) {
        SCOPED_TRACE(c.label);
        const double xs = X(c.span, 0), xe = X(c.span + 1, 0);
        EXPECT_EQ(Lines(xs, c.y + 1, xe, c.y + 1), 1);
        EXPECT_EQ(Lines(xe, c.y + 1 + c.height, xs, c.y + 1 + c.height), 1);
        EXPECT_EQ(Text_at_or_none((xs + xe) / 2, c.y), c.label);
        for (int i = 1; i <= 3; ++i) EXPECT_EQ(Heads_down(xs + i * (xe - xs) / 4, c.y + 1, 1), 1) << i;
    }

    // The factor line of G under the recommended values and expression 6.10a: the final
    // deflection with 1 + kdef = 1.6 (service class 1), and 1.35 for G in 6.10a.
    EXPECT_EQ(Text_at_or_none(80, 146), "SLS =");
    EXPECT_EQ(Text_at_or_none(90, 146), "1.60");
    EXPECT_EQ(Text_at_or_none(100, 146), "ULS =");
    EXPECT_EQ(Text_at_or_none(110, 146), "Eq. 6.10a :");
    EXPECT_EQ(Text_at_or_none(127, 146), "1.35");
    EXPECT_FALSE(Text_at(80, 146)->state.font.bold);
}

// The beam diagram under the loads: axis, supports with node numbers, the tenth-point ticks,
// the dimension line with the lengths and the circled span numbers.
TEST_F(LoadDiagrams, BeamDiagramOfFiveSpans) {
    Five_spans();
    const float axis = Print();
    const double yd = axis - 7;
    for (int span = 1; span <= 5; ++span) {
        SCOPED_TRACE(span);
        const double xs = X(span, 0), xe = X(span + 1, 0), xm = (xs + xe) / 2;
        const DrawOp* a = Line_op(xs, axis, xe, axis);
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->state.draw_width, 3);
        EXPECT_EQ(Lines(xs, yd, xe, yd), 1);
        EXPECT_EQ(Text_at_or_none(xm, yd + 3), F(kLengths[static_cast<std::size_t>(span - 1)], "0.000"));
        EXPECT_EQ(Text_at_or_none(xm - 2.3, yd + 5.3), " " + std::to_string(span) + " ");
        for (int j = 1; j <= 9; ++j) {
            const double xt = xs + (xe - xs) * j / 10;
            EXPECT_EQ(Lines(xt, axis - 1, xt, axis + 1), 1) << j;
        }
    }
    for (int node = 1; node <= 6; ++node) {
        SCOPED_TRACE(node);
        const double xn = X(node, 0), h = 3 * kSin60;
        EXPECT_EQ(Text_at_or_none(xn, axis - 3), " " + std::to_string(node));
        EXPECT_EQ(Lines(xn - 1.5, axis - h, xn + 1.5, axis - h), 1);  // the triangle's base
        EXPECT_EQ(Lines(xn - 3.5, axis - h, xn + 4, axis - h), 1);    // the ground line
        EXPECT_EQ(Lines(xn, yd - 1, xn, yd + 1), 1);                  // the dimension tick
    }
    int circles = 0;
    for (const DrawOp& op : page.ops())
        if (op.kind == DrawOp::Kind::Circle) {
            ++circles;
            EXPECT_FLOAT_EQ(op.x2, 1.7);
            EXPECT_NEAR(op.y1, yd + 4, kTol);
        }
    EXPECT_EQ(circles, 5);
    EXPECT_EQ(page.state.draw_width, 1);
}

// Only G loaded: the beam axis lies 4 + 3 + 8 (the uniform row) + 5 below the title; a fixed
// start draws its wall with the strokes to the left, a free end no symbol but its node number.
TEST_F(LoadDiagrams, OnlyGLoadedOnACantilever) {
    Beam({"3.000"}, 'I', 'F');
    No_loads();
    Row(kCaseG, kTableUniform, 0, {"1", "2.00"});
    Recalculate();
    ASSERT_EQ(M().no_q1_loads, kTrue);
    EXPECT_FLOAT_EQ(Print(150), 130);
    EXPECT_EQ(Texts("Variable load Q1:").size(), 0u);
    const DrawOp* wall = Line_op(15, 127, 15, 133);
    ASSERT_NE(wall, nullptr);
    EXPECT_EQ(wall->state.draw_width, 2);
    for (double d : {-3.0, -1.5, 0.0, 1.5, 3.0}) EXPECT_EQ(Lines(15, 130 + d, 13, 130 + d), 1) << d;
    EXPECT_EQ(Text_at_or_none(185, 127), " 2");
    EXPECT_EQ(Lines(185 - 1.5, 130 - 3 * kSin60, 185 + 1.5, 130 - 3 * kSin60), 0);
}

// Under the user's own factors the factor line names the design situation of the set in use;
// G has a blank before the colon, Q1 and Q2 none. The headings follow the language.
TEST_F(LoadDiagrams, UserFactorLinesAndNorwegianHeadings) {
    Model& m = M();
    Unit_factors();
    m.user_g_factor_sls_b = 1.1f;
    m.user_g_factor_uls_b = 1.2f;
    m.user_q1_factor_uls_b = 1.6f;
    m.combination_equation = CombinationEquation::Eq610b;
    m.ui_language = Language::Norwegian;
    Recalculate();  // the new project: G and Q1 on both spans
    Print(150);
    EXPECT_EQ(Text_at_or_none(15, 146), "Permanent last  :");
    EXPECT_EQ(Text_at_or_none(90, 146), "1.10");
    EXPECT_EQ(Text_at_or_none(110, 146), "Design situation b :");
    EXPECT_EQ(Text_at_or_none(137, 146), "1.20");
    // G has only its uniform row: Q1's heading 4 below the row at 146 - 3 - 8.
    EXPECT_EQ(Text_at_or_none(15, 131), "Variabel last Q1:");
    EXPECT_EQ(Text_at_or_none(110, 131), "Design situation b:");
    EXPECT_EQ(Text_at_or_none(137, 131), "1.60");
}

// ---- value labels of loads that stand close together ------------------------------------------

// The new project's two spans of 5 m (170 units for 10 m): position a of span s lies at
// 15 + (5 (s - 1) + a) x 17.
double X2(int span, double a) { return 15 + (5.0 * (span - 1) + a) * 17; }

// One load of G as entered in its table, and the label it gets: its text, the level its top
// is asked for at and the extent of the drawn symbol it belongs to (a moment's arc, a point
// load's arrowhead, a trapezoid's side).
struct CloseLoad {
    LoadTable table;
    std::vector<std::string> cells;
};
struct ExpectedLabel {
    std::string text;
    double top, symbol_left, symbol_right;
};

class CloseLoadLabels : public LoadDiagrams {
protected:
    // The labels G's loads ask for, from the rows' levels below G's heading at 146: moments 9
    // below it, point loads 4 lower, trapezoids 8 lower again.
    static std::vector<ExpectedLabel> Labels_of(const std::vector<CloseLoad>& loads) {
        bool has[4] = {};
        for (const CloseLoad& l : loads) has[l.table] = true;
        double y = 146 - 3;
        const double moments = has[kTableMoment] ? (y -= 6) : y;
        const double points = has[kTablePoint] ? (y -= 4) : y;
        const double trapezoids = has[kTableTrapezoid] ? (y -= 8) : y;
        std::vector<ExpectedLabel> out;
        for (const CloseLoad& l : loads) {
            const int span = std::stoi(l.cells[0]);
            auto number = [&](std::size_t i) { return std::stod(l.cells[i]); };
            if (l.table == kTableMoment) {
                const double xm = X2(span, number(2));
                out.push_back({F(std::fabs(number(1)), "0.00"), moments + 2, xm - 4, xm + 4});
            } else if (l.table == kTablePoint) {
                const double xp = X2(span, number(2));
                out.push_back({F(std::fabs(number(1)), "0.00"), points + 4, xp - 1, xp + 1});
            } else if (l.table == kTableTrapezoid) {
                const double xs = X2(span, number(3)), xe = X2(span, number(4));
                out.push_back({F(number(1), "0.00"), trapezoids - 0.2, xs, xs});
                out.push_back({F(number(2), "0.0"), trapezoids - 0.2, xe, xe});
            }
        }
        return out;
    }

    // No two texts of the page print over each other, and no drawn line or arc runs through
    // the glyphs of a value label (its box less a fifth of the line and a little at each end).
    void Expect_texts_apart() const {
        std::vector<const DrawOp*> texts;
        for (const DrawOp* op : All_texts())
            if (op->text.find_first_not_of(' ') != std::string::npos) texts.push_back(op);
        for (std::size_t i = 0; i < texts.size(); ++i)
            for (std::size_t j = i + 1; j < texts.size(); ++j)
                EXPECT_FALSE(Meet(Box_of(*texts[i], kLeading), Box_of(*texts[j], kLeading)))
                    << Where(*texts[i]) << " over " << Where(*texts[j]);
        for (const DrawOp* t : texts)
            if (t->state.font.name == "Ms Sans Serif") { EXPECT_FALSE(Crossed_by_a_line(*t)) << Where(*t); }
    }
    // Every label is printed beside its load: its box starts or ends within 7 units of the
    // load's symbol, and its line within 3 units above or below the level the layout gives it.
    // `may_go`: those that may be left out, where no place beside their load reads as theirs.
    void Expect_labels_beside(const std::vector<ExpectedLabel>& expected, const std::vector<std::size_t>& may_go = {}) const {
        std::vector<const DrawOp*> free = All_texts();
        for (std::size_t k = 0; k < expected.size(); ++k) {
            const ExpectedLabel& e = expected[k];
            if (std::find(may_go.begin(), may_go.end(), k) != may_go.end()) continue;
            auto gap = [&](const DrawOp* op) {
                const Box b = Box_of(*op, kLeading);
                return std::max({0.0, b.left - e.symbol_right, e.symbol_left - b.right});
            };
            auto it = std::find_if(free.begin(), free.end(), [&](const DrawOp* op) {
                return op->text == e.text && std::fabs(op->y1 - e.top) <= 3 && gap(op) <= 7;
            });
            EXPECT_NE(it, free.end()) << e.text << " not printed beside its load at " << e.symbol_left << ".."
                                      << e.symbol_right << ", level " << e.top;
            if (it != free.end()) free.erase(it);
        }
    }
};

// Loads close together on span 1 of G: every value label clear of the others and of the drawn
// symbols, each beside its own load.
TEST_F(CloseLoadLabels, LabelsOfLoadsCloseTogetherKeepApart) {
    const struct {
        const char* name;
        std::vector<CloseLoad> loads;
        std::vector<std::size_t> may_go = {};
        // Labels whose level is the layout's moved by this (the index of the label, the move).
        std::vector<std::pair<std::size_t, double>> moved = {};
    } cases[] = {
        // The moment at 2.70 m asks for its label where the point load at 3.00 m has its own.
        {"point loads at 0.80 and 3.00 m, moments at 1.30 and 2.70 m",
         {{kTablePoint, {"1", "10", "0.80"}},
          {kTablePoint, {"1", "10", "3.00"}},
          {kTableMoment, {"1", "5", "1.30"}},
          {kTableMoment, {"1", "5", "2.70"}}}},
        // The point load's value at the layout's level, the moment's row, stands as near the
        // moment's arc as its own arrow: it stands beside its arrow's shaft, a row lower.
        {"a moment and a point load at one place", {{kTableMoment, {"1", "-12.5", "2.00"}}, {kTablePoint, {"1", "7.5", "2.00"}}}, {}, {{1, -4}}},
        {"two point loads 0.2 m apart", {{kTablePoint, {"1", "12.25", "2.00"}}, {kTablePoint, {"1", "-3.5", "2.20"}}}},
        // The middle value's places over its arrow on its row are nearer the others' arrows, or
        // taken by their values, and its arrow runs through those a row lower: left out, it is
        // not read as another load's value.
        {"three point loads 0.25 m apart",
         {{kTablePoint, {"1", "10", "1.00"}}, {kTablePoint, {"1", "10", "1.25"}}, {kTablePoint, {"1", "10", "1.50"}}},
         {1}},
        // The label of the first stands across the arrowhead of the second.
        {"two moments 0.3 m apart", {{kTableMoment, {"1", "5", "2.00"}}, {kTableMoment, {"1", "5", "2.30"}}}},
        // The end value of the first stands where the second's start value does.
        {"two trapezoids end to start",
         {{kTableTrapezoid, {"1", "2.00", "4.00", "1.00", "1.50"}},
          {kTableTrapezoid, {"1", "-4.00", "-1.00", "1.50", "2.50"}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        page.cls();
        Beam({"5.000", "5.000"}, 'R', 'R');
        No_loads();
        int rows[4] = {};
        for (const CloseLoad& l : c.loads) Row(kCaseG, l.table, rows[l.table]++, l.cells);
        Recalculate();
        ASSERT_EQ(M().no_q1_loads, kTrue);
        Print(150);
        Expect_texts_apart();
        std::vector<ExpectedLabel> expected = Labels_of(c.loads);
        for (const auto& [k, dy] : c.moved) expected[k].top += dy;
        Expect_labels_beside(expected, c.may_go);
    }
}

// In the example of two point loads and two moments, the labels stay where the layout puts
// them: the crowded pair, the moment's value at 2.70 m two units above the load's at 3.00 m,
// overlap across by less than a unit, their glyphs (three fifths of a line, 1.5 units) apart.
TEST_F(CloseLoadLabels, ClearLabelsStayAtTheirPlaces) {
    Beam({"5.000", "5.000"}, 'R', 'R');
    No_loads();
    Row(kCaseG, kTablePoint, 0, {"1", "10", "0.80"});
    Row(kCaseG, kTablePoint, 1, {"1", "10", "3.00"});
    Row(kCaseG, kTableMoment, 0, {"1", "5", "1.30"});
    Row(kCaseG, kTableMoment, 1, {"1", "5", "2.70"});
    Recalculate();
    Print(150);
    // Moments at 137, point loads at 133.
    EXPECT_EQ(Text_at_or_none(X2(1, 1.30) + 6.5, 139), "5.00");
    EXPECT_EQ(Text_at_or_none(X2(1, 0.80) - 3, 137), "10.00");
    EXPECT_EQ(Text_at_or_none(X2(1, 2.70) + 6.5, 139), "5.00");
    // The load's value at 3.00 m: at the layout's place, across its arrow, the arc and the
    // arrowhead of the moment at 2.70 m (reaching to 0.1 before the arrow) are as near it as its
    // arrow: it stands right of its arrow on its line, within its width (6.5) of it.
    int right_of_arrow = 0;
    std::string tens;
    for (const DrawOp* op : All_texts()) {
        if (std::string(op->text) != "10.00") continue;
        tens += " " + Where(*op);
        if (std::fabs(op->y1 - 137) < 1e-6 && op->x1 > X2(1, 3.00) && op->x1 < X2(1, 3.00) + 6.5) ++right_of_arrow;
    }
    EXPECT_EQ(right_of_arrow, 1) << tens;
    Expect_texts_apart();
}

// A point load a centimetre from the first support: its value, laid out 3 left of its arrow,
// keeps over the beam (from x = 15), not in the page's margin before it.
TEST_F(CloseLoadLabels, AValueAtTheBeamsStartKeepsOverTheBeam) {
    Beam({"5.000"}, 'R', 'R');
    No_loads();
    Row(kCaseG, kTablePoint, 0, {"1", "10", "0.01"});
    Recalculate();
    Print(150);
    int found = 0;
    for (const DrawOp* op : All_texts())
        if (std::string(op->text) == "10.00") {
            ++found;
            EXPECT_GE(Box_of(*op, kLeading).left, 15 - 1e-6) << Where(*op);
        }
    EXPECT_EQ(found, 1);
}

}  // namespace
}  // namespace tovran::report_diagrams_test
