// The printed load diagrams and the beam diagram: a five-span beam with every kind of load in
// every load case, entered in the load tables, each load drawn at its place on the beam and
// labelled with its value; the row levels, the factor lines and the supports.
//
// Spans 3, 4, 5, 4 and 3 m (19 m drawn 170 units long): the page x of position a in span s is
// X(s, a) = 15 + (the lengths of spans 1..s-1 + a) x 170 / 19.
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

}  // namespace
}  // namespace tovran::report_diagrams_test
