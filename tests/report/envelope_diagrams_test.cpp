// The printed envelope diagrams of the moment, the shear force and the deflection, for beams
// entered through the program and recalculated, against the textbook formulas of the beams:
// every printed extreme, zero point and span/deflection ratio at its place on the page.
//
// The user's own load factors are all 1, so the envelopes are those of the characteristic
// loads. The stored moment is hogging positive: a sagging moment is printed negative, below the
// axis. The deflection is in mm, upward positive. The diagrams are drawn from y = 200: the
// moment axis at 187, the shear axis at 169 and the deflection axis at 147; the largest value
// of each pair of curves lies 7.5 units from its axis.
#include <algorithm>
#include <string>
#include <vector>

#include "diagram_fixture.h"
#include "windows/report/envelope_marks.h"
#include "windows/report/report_diagrams.h"

namespace tovran::report_diagrams_test {
namespace {

constexpr float kTop = 200;
constexpr double kMomentAxis = 187, kShearAxis = 169, kDeflectionAxis = 147;

class EnvelopeDiagrams : public DiagramTest {
protected:
    // A beam loaded by one uniform G on every span, recalculated with unit factors and printed.
    void Uniform_beam(const std::vector<std::string>& lengths, char start, char end, const std::string& q) {
        Beam(lengths, start, end);
        No_loads();
        for (std::size_t s = 0; s < lengths.size(); ++s)
            Row(kCaseG, kTableUniform, static_cast<int>(s), {std::to_string(s + 1), q});
        Unit_factors();
        Recalculate();
        ASSERT_EQ(M().self_weight_included, kFalse);
        Print();
    }
    void Print() {
        Report_layout();
        float x = 15, y = kTop;
        std::int16_t size = 8;
        Print_envelope_diagrams(page, x, y, size);
        EXPECT_EQ(x, 15);
        EXPECT_EQ(y, kTop);
    }
    // EI of the span in kN m2, as the analysis used it; the section is the new project's glulam
    // 90 x 450, I = b h^3 / 12.
    double EI() const {
        EXPECT_NEAR(M().span_inertia[1], 0.09 * 0.45 * 0.45 * 0.45 / 12, 1e-10);
        return M().analysis_e_modulus * M().span_inertia[1];
    }
    // Every text on the page, as "text@x,y" with the places rounded to 0.001.
    std::vector<std::string> Page_texts() const {
        std::vector<std::string> out;
        for (const DrawOp* op : All_texts()) out.push_back(Where(op->text, op->x1, op->y1));
        return out;
    }
    // A label as the diagram asks for it: its text and the place it is drawn for.
    struct Placed {
        std::string text;
        double x, y;
        bool towards_axis = false;
    };
    static Placed At(const std::string& text, double x, double y) { return {text, x, y}; }
    // A label whose diagram has no room for it away from the axis, beside the curve nearer the
    // axis instead.
    static Placed Towards_axis(const std::string& text, double x, double y) { return {text, x, y, true}; }
    // The page holds exactly the expected texts, each at the place asked for or, where that place
    // is taken by a line or another text, moved a little sideways (8.5 units at most) and away
    // from the nearest axis (12.5 units at most), never towards it; or, for a label asked for
    // towards the axis, moved towards it and not across.
    void Expect_labels_near(const std::vector<Placed>& expected) const {
        std::vector<const DrawOp*> printed = All_texts();
        EXPECT_EQ(printed.size(), expected.size());
        for (const Placed& e : expected) {
            double axis = kMomentAxis;
            for (double a : {kShearAxis, kDeflectionAxis})
                if (std::abs(e.y - a) < std::abs(e.y - axis)) axis = a;
            auto it = std::find_if(printed.begin(), printed.end(), [&](const DrawOp* op) {
                if (op->text != e.text || std::abs(op->x1 - e.x) > 8.5) return false;
                if (e.towards_axis) return std::abs(op->y1 - axis) <= std::abs(e.y - axis) + 1e-3 && (op->y1 - axis) * (e.y - axis) > 0;
                return std::abs(op->y1 - e.y) <= 12.5 && std::abs(op->y1 - axis) >= std::abs(e.y - axis) - 1e-3 &&
                       (op->y1 - axis) * (e.y - axis) >= 0;
            });
            EXPECT_NE(it, printed.end()) << Where(e.text, e.x, e.y) << " not printed near its place";
            if (it != printed.end()) printed.erase(it);
        }
        for (const DrawOp* op : printed) ADD_FAILURE() << "unexpected " << Where(op->text, op->x1, op->y1);
    }
    using DiagramTest::Where;
    static std::string Where(const std::string& text, double x, double y) {
        char buf[96];
        std::snprintf(buf, sizeof buf, "%s@%.3f,%.3f", text.c_str(), x, y);
        return buf;
    }
};

using ::testing::UnorderedElementsAreArray;

// L = 5 m, q = 4 kN/m: M = qL^2/8 = 12.5 kNm at mid-span, V = qL/2 = 10 kN at the supports,
// w = 5qL^4/(384 EI) at mid-span.
TEST_F(EnvelopeDiagrams, SimplySupportedSpanUnderUniformLoad) {
    Uniform_beam({"5.000"}, 'R', 'R', "4.00");
    const double w = 5 * 4.0 * 625 / (384 * EI()) * 1000;  // mm
    const double ratio = 5000 / w;
    // Mid-span is x = 100 on the page; each extreme is the scale of its diagram (7.5 units).
    Expect_labels_near({
                                  At("Moment and Shear", 15, 200),
                                  At("Deformations", 15, 157),
                                  At("-12.5", 100, kMomentAxis - 7.5),
                                  At("10.0", 15, kShearAxis + 7.5 + 3),
                                  At("-10.0", 185 - 7, kShearAxis - 7.5 - 1),
                                  At(F(-w, "0.0"), 100, kDeflectionAxis - 7.5 - 1),
                                  At("= L /  ", 108, kDeflectionAxis - 7.5 - 1),
                                  At(F(ratio, "0"), 115, kDeflectionAxis - 7.5 - 1),
                              });
    EXPECT_EQ(F(-w, "0.0"), "-4.1");  // E0,mean of GL24c 11 600 N/mm2
    // The ordinates of the labelled peaks, and the shear diagram closed at both ends.
    EXPECT_EQ(Lines(100, kMomentAxis, 100, kMomentAxis - 7.5), 1);
    EXPECT_EQ(Lines(100, kDeflectionAxis, 100, kDeflectionAxis - 7.5), 1);
    EXPECT_EQ(Lines(15, kShearAxis, 15, kShearAxis + 7.5), 1);
    EXPECT_EQ(Lines(185, kShearAxis, 185, kShearAxis - 7.5), 1);
    // The three axes, heavy, over the whole 170 units; the curves in width 1.
    for (double axis : {kMomentAxis, kShearAxis, kDeflectionAxis}) {
        const DrawOp* a = Line_op(15, axis, 185, axis);
        ASSERT_NE(a, nullptr) << axis;
        EXPECT_EQ(a->state.draw_width, 3);
    }
    EXPECT_EQ(page.current_x, 185);
    EXPECT_EQ(page.current_y, kDeflectionAxis);
    EXPECT_EQ(page.state.draw_width, 1);
    EXPECT_EQ(page.state.font.name, "Times New Roman");
    EXPECT_FALSE(page.state.font.bold);
}

// Two spans of 5 m, q = 4 kN/m on both: support moment qL^2/8 = 12.5 kNm (hogging), end
// reactions 3qL/8 = 7.5 kN, shear 5qL/8 = 12.5 kN on each side of the middle support, zero
// moment at 0.75 L = 3.750 m from the end (and 1.250 m into the second span). Between stations
// 0.1 m apart the largest span moment M(x) = 3qLx/8 - qx^2/2 is at x = 1.9 m (the true peak is
// at 1.875 m), and the largest deflection w(x) = q x (L^3 - 3 L x^2 + 2 x^3) / (48 EI) at
// x = 2.1 m (the true peak at 0.4215 L).
TEST_F(EnvelopeDiagrams, TwoEqualSpansUnderUniformLoad) {
    Uniform_beam({"5.000", "5.000"}, 'R', 'R', "4.00");
    const double q = 4, L = 5, u = 17;  // u: page units per metre
    auto m_span = [&](double x) { return 3 * q * L * x / 8 - q * x * x / 2; };
    auto w_span = [&](double x) { return q * x * (L * L * L - 3 * L * x * x + 2 * x * x * x) / (48 * EI()) * 1000; };
    const double y_peak = kMomentAxis - 7.5 * m_span(1.9) / 12.5;
    const double w = w_span(2.1);
    Expect_labels_near({
                                  At("Moment and Shear", 15, 200),
                                  At("Deformations", 15, 157),
                                  // The support moment, labelled as the start of span 2.
                                  At("12.5", 100, kMomentAxis + 7.5 + 3),
                                  At(F(-m_span(1.9), "0.0"), 15 + u * 1.9, y_peak),
                                  At(F(-m_span(1.9), "0.0"), 100 + u * 3.1, y_peak),
                                  // The points of zero moment, above the axis after one combination.
                                  At("x =", 15 + u * 3.75 - 4, kMomentAxis + 4),
                                  At("3.750", 15 + u * 3.75, kMomentAxis + 4),
                                  At("x =", 100 + u * 1.25 - 4, kMomentAxis + 4),
                                  At("1.250", 100 + u * 1.25, kMomentAxis + 4),
                                  At("7.5", 15, kShearAxis + 4.5 + 3),
                                  At("-12.5", 100 - 7, kShearAxis - 7.5 - 1),
                                  At("12.5", 100, kShearAxis + 7.5 + 3),
                                  At("-7.5", 185 - 7, kShearAxis - 4.5 - 1),
                                  At(F(-w, "0.0"), 15 + u * 2.1, kDeflectionAxis - 7.5 - 1),
                                  At("= L /  ", 15 + u * 2.1 + 8, kDeflectionAxis - 7.5 - 1),
                                  At(F(L * 1000 / w, "0"), 15 + u * 2.1 + 15, kDeflectionAxis - 7.5 - 1),
                                  At(F(-w, "0.0"), 100 + u * 2.9, kDeflectionAxis - 7.5 - 1),
                                  At("= L /  ", 100 + u * 2.9 + 8, kDeflectionAxis - 7.5 - 1),
                                  At(F(L * 1000 / w, "0"), 100 + u * 2.9 + 15, kDeflectionAxis - 7.5 - 1),
                              });
    EXPECT_EQ(F(-m_span(1.9), "0.0"), "-7.0");
    // The zero markers' ticks across the axis, in the label font size 7.
    EXPECT_EQ(Lines(15 + u * 3.75, kMomentAxis - 1, 15 + u * 3.75, kMomentAxis + 1), 1);
    ASSERT_FALSE(Texts("3.750").empty());
    EXPECT_EQ(Texts("3.750").front()->state.font.size, 7);
    EXPECT_EQ(Texts("12.5").front()->state.font.size, 8);
}

// A cantilever of 3 m fixed at its start, q = 2 kN/m: M = qL^2/2 = 9 kNm and V = qL = 6 kN at
// the clamp, tip deflection w = qL^4/(8 EI) labelled at the free end with L / w.
TEST_F(EnvelopeDiagrams, CantileverUnderUniformLoad) {
    Uniform_beam({"3.000"}, 'I', 'F', "2.00");
    const double w = 2.0 * 81 / (8 * EI()) * 1000;
    const double x_before_tip = 15 + 170 * 2.94 / 3;  // the last station before the tip
    const double y_tip = kDeflectionAxis - 7.5 - 2;
    // The clamp's moment has no room above its curve under the heading: it stands beside the
    // curve below.
    Expect_labels_near({
                                  At("Moment and Shear", 15, 200),
                                  At("Deformations", 15, 157),
                                  Towards_axis("9.0", 15, kMomentAxis + 7.5 + 3),
                                  At("6.0", 15, kShearAxis + 7.5 + 3),
                                  At(F(-w, "0.0"), x_before_tip - 17, y_tip),
                                  At("= L /  ", x_before_tip - 5, y_tip),
                                  At(F(3000 / w, "0"), x_before_tip + 2, y_tip),
                              });
    // The free end's ordinate closes the deflection curve.
    EXPECT_EQ(Lines(185, kDeflectionAxis, 185, kDeflectionAxis - 7.5), 1);
}

// The mirrored cantilever, free at its start and fixed at its end: the clamp's moment is the
// beam end's label, its shear the last span end's, and the free start carries the tip
// deflection with L / w. From the free end, w(x) = q (x^4 - 4 L^3 x + 3 L^4) / (24 EI).
TEST_F(EnvelopeDiagrams, CantileverFixedAtItsEnd) {
    Uniform_beam({"3.000"}, 'F', 'I', "2.00");
    const double q = 2, L = 3;
    auto w_at = [&](double x) { return q * (x * x * x * x - 4 * L * L * L * x + 3 * L * L * L * L) / (24 * EI()) * 1000; };
    const double w = w_at(0), y_next = kDeflectionAxis - 7.5 * w_at(0.06) / w;
    Expect_labels_near({
                                  At("Moment and Shear", 15, 200),
                                  At("Deformations", 15, 157),
                                  At("9.0", 185 - 5, kMomentAxis + 7.5 + 5),
                                  At("-6.0", 185 - 7, kShearAxis - 7.5 - 1),
                                  At(F(-w, "0.0"), 15, y_next - 2),
                                  At("= L /  ", 25, y_next - 2),
                                  At(F(L * 1000 / w, "0"), 32, y_next - 2),
                              });
    EXPECT_EQ(Lines(15, kDeflectionAxis, 15, kDeflectionAxis - 7.5), 1);
}

// A fixed start carries the largest moment of its beam, whose label the layout asks for 3 above
// the curve, just under the "Moment and Shear" heading: it stays in its diagram, under the
// heading and above the axis, beside the clamp, and no line runs through it. Hogging moments at
// the clamp, from the textbook formulas: a cantilever qL^2/2; a propped cantilever qL^2/8; a
// beam fixed at both ends qL^2/12; a propped cantilever under P at a from the clamp (b = L - a)
// P a b (L + b) / (2 L^2); two spans of L, q on the first only, by the three-moment equation
// (2 M_A + M_B = q L^2 / 4, M_A + 4 M_B = q L^2 / 4): M_A = 3 q L^2 / 28.
TEST_F(EnvelopeDiagrams, ClampMomentStaysInItsDiagram) {
    const struct {
        const char* name;
        std::vector<std::string> lengths;
        char end;
        std::vector<std::string> uniform, point;
        double moment;
    } cases[] = {
        {"cantilever, uniform load", {"3.000"}, 'F', {"1", "2.00"}, {}, 2.0 * 3 * 3 / 2},
        {"propped cantilever, uniform load", {"5.000"}, 'R', {"1", "4.00"}, {}, 4.0 * 5 * 5 / 8},
        {"fixed at both ends, uniform load", {"6.000"}, 'I', {"1", "2.00"}, {}, 2.0 * 6 * 6 / 12},
        {"propped cantilever, point load near the clamp", {"4.000"}, 'R', {}, {"1", "10.00", "0.80"},
         10 * 0.8 * 3.2 * (4 + 3.2) / (2 * 16)},
        {"two spans, uniform load on the first", {"5.000", "5.000"}, 'R', {"1", "3.00"}, {}, 3 * 3.0 * 25 / 28},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        page.cls();
        Beam(c.lengths, 'I', c.end);
        No_loads();
        if (!c.uniform.empty()) Row(kCaseG, kTableUniform, 0, c.uniform);
        if (!c.point.empty()) Row(kCaseG, kTablePoint, 0, c.point);
        Unit_factors();
        Recalculate();
        Print();
        const auto heading = Texts("Moment and Shear");
        ASSERT_EQ(heading.size(), 1u);
        const Box title = Box_of(*heading.front(), kLeading);
        // The label nearest the clamp above the moment axis.
        const DrawOp* label = nullptr;
        for (const DrawOp* op : All_texts())
            if (op != heading.front() && op->x1 >= 14 && op->x1 <= 15 + 8.5 && op->y1 > kMomentAxis &&
                op->y1 < kTop + 15 && (!label || op->x1 < label->x1))
                label = op;
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(std::string(label->text), F(c.moment, "0.0"));
        const Box ink = Box_of(*label, kLeading);
        EXPECT_LE(ink.top, title.bottom) << Where(*label) << ": not below the heading";
        EXPECT_GE(ink.bottom, kMomentAxis) << Where(*label) << ": across the axis";
        EXPECT_FALSE(Crossed_by_a_line(*label)) << Where(*label);
        // Nothing of the section stands above the heading's line.
        for (const DrawOp* op : All_texts()) EXPECT_LE(op->y1, kTop + 1e-3) << Where(*op);
    }
}

// Two point loads P = 10 kN at the third points of a 6 m span: the moment is P L / 3 = 20 kNm
// all the way between them, labelled once.
TEST_F(EnvelopeDiagrams, ConstantMomentBetweenTwoPointLoadsIsOnePeak) {
    Beam({"6.000"}, 'R', 'R');
    No_loads();
    Row(kCaseG, kTablePoint, 0, {"1", "10.00", "2.00"});
    Row(kCaseG, kTablePoint, 1, {"1", "10.00", "4.00"});
    Unit_factors();
    Recalculate();
    Print();
    EXPECT_EQ(Texts("-20.0").size(), 1u);
    ASSERT_FALSE(Texts("-20.0").empty());
    EXPECT_NEAR(Texts("-20.0").front()->x1, 15 + 170 * 2.0 / 6, kTol);
}

// The new project's two spans of 5 m, g = 2 and q = 4 kN/m on both, with the load patterns of
// Q1 (unit factors). By the equation of three moments, with q on one span only the support
// moment is -(2g + q) L^2 / 16 = -12.5 kNm: with q on the other span the hogging region of the
// unloaded one reaches from the support to L - (2g + q) L / (8 g) = 2.5 m from its far end, and
// with q on the span itself its sagging region ends L - (2g + q) L / (8 (g + q)) = 0.833 m from
// the support. Patterned envelopes mark the ends of the hogging regions above the axis and those
// of the sagging regions below it, each within half a station (0.05 m) of the hand value.
TEST_F(EnvelopeDiagrams, PatternedZeroPointsAboveAndBelowTheAxis) {
    Unit_factors();
    Click(C("Opt_loadcomb2"));
    Recalculate();
    ASSERT_EQ(M().combination_type, 2);
    Print();
    const double u = 17;
    struct Marker {
        double x_page;  // where the marker's hand position lies on the page
        bool above;
        double position;
    };
    const Marker markers[] = {{15 + u * 2.5, true, 2.5},
                              {100 + u * 2.5, true, 2.5},
                              {15 + u * (5 - 0.8333), false, 5 - 0.8333},
                              {100 + u * 0.8333, false, 0.8333}};
    int above = 0, below = 0;
    for (const DrawOp* op : All_texts()) {
        if (op->text != "x =") continue;
        (op->y1 > kMomentAxis ? above : below)++;
    }
    EXPECT_EQ(above, 2);
    EXPECT_EQ(below, 2);
    for (const Marker& mk : markers) {
        SCOPED_TRACE(mk.position);
        // The position printed nearest to the hand place, on its side of the axis.
        const DrawOp* best = nullptr;
        for (const DrawOp* op : All_texts())
            if (op->text != "x =" && (op->y1 > kMomentAxis) == mk.above && op->state.font.size == 7 &&
                (!best || std::fabs(op->x1 - mk.x_page) < std::fabs(best->x1 - mk.x_page)))
                best = op;
        ASSERT_NE(best, nullptr);
        EXPECT_NEAR(std::stod(best->text), mk.position, 0.051);
        // Its tick stands on the axis at the place printed; the text stands near it.
        const double tick = 15 + (mk.x_page > 100 ? 85 : 0) + u * std::stod(best->text);
        EXPECT_EQ(Lines(tick, kMomentAxis - 1, tick, kMomentAxis + 1), 1);
        EXPECT_NEAR(best->x1, tick, 8.5 + 3);
    }
}

// Envelopes that are zero everywhere have no scale: the diagrams keep their axes and titles and
// draw no curve (a division by a scale of 0 would put every point at infinity).
TEST_F(EnvelopeDiagrams, ZeroEnvelopesDrawTheirAxesOnly) {
    Uniform_beam({"5.000"}, 'R', 'R', "4.00");
    page.cls();
    Clear_envelopes();
    Print();
    EXPECT_EQ(All_texts().size(), 2u);
    EXPECT_EQ(Count(DrawOp::Kind::Line), 3);
    for (double axis : {kMomentAxis, kShearAxis, kDeflectionAxis}) EXPECT_EQ(Lines(15, axis, 185, axis), 1);
}

// ---- the characteristic points as pure functions ----------------------------------------------

TEST(EnvelopeMarks, ZeroMomentMarksByRegionAndAnalysis) {
    struct Case {
        float v, next;
        bool patterned;
        ZeroMark mark;
    };
    const Case cases[] = {
        {-2, 0, false, ZeroMark::Above}, {-2, 0, true, ZeroMark::Below}, {2, 0, false, ZeroMark::None},
        {2, 0, true, ZeroMark::Above},   {0, -2, false, ZeroMark::Above}, {0, -2, true, ZeroMark::Below},
        {0, 2, false, ZeroMark::None},   {0, 2, true, ZeroMark::Above},  {0, 0, true, ZeroMark::None},
        {1, -1, true, ZeroMark::None},   {-1, -2, false, ZeroMark::None},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Zero_moment_mark(c.v, c.next, c.patterned), c.mark) << c.v << " " << c.next << " " << c.patterned;
    EXPECT_FLOAT_EQ(Zero_moment_position(3.7f, 3.8f), 3.75f);
}

TEST(EnvelopeMarks, InteriorPeaks) {
    // Entries 1..n; element 0 unused.
    const std::vector<float> rise_fall = {0, 0, 2, -5, 3, 1};
    EXPECT_TRUE(Is_interior_peak(rise_fall, 5, 3));    // |-5| above both neighbours
    EXPECT_FALSE(Is_interior_peak(rise_fall, 5, 2));
    EXPECT_FALSE(Is_interior_peak(rise_fall, 5, 4));
    // A constant moment between two point loads is one peak, at its first entry.
    const std::vector<float> plateau = {0, 0, 4, 6, 6, 6, 4, 0};
    EXPECT_TRUE(Is_interior_peak(plateau, 7, 3));
    EXPECT_FALSE(Is_interior_peak(plateau, 7, 4));
    EXPECT_FALSE(Is_interior_peak(plateau, 7, 5));
    // A plateau that climbs on, or runs to the end of the span, is no peak.
    EXPECT_FALSE(Is_interior_peak({0, 0, 4, 4, 5, 1}, 5, 2));
    EXPECT_FALSE(Is_interior_peak({0, 0, 4, 4, 4}, 4, 2));
    // The span's end entries are never interior.
    EXPECT_FALSE(Is_interior_peak({0, 9, 1, 0}, 3, 1));
}

TEST(EnvelopeMarks, StationsInOrderOfPositionAndRatio) {
    StationCounts counts{};
    StationTable x{};
    Arr2<float, kMaxSpans, kMaxStations> v{};
    counts[2] = 4;  // span 2: 0, 6 (the end), then 1.5 and 3 inside
    x[2][1] = 0, x[2][2] = 6, x[2][3] = 1.5f, x[2][4] = 3;
    v[2][1] = 10, v[2][2] = 40, v[2][3] = 20, v[2][4] = 30;
    const SpanCurve c = Span_curve_in_order(counts, x, v, 2);
    ASSERT_EQ(c.n, 4);
    EXPECT_EQ(c.position, (std::vector<float>{0, 0, 1.5f, 3, 6}));
    EXPECT_EQ(c.value, (std::vector<float>{0, 10, 20, 30, 40}));
    EXPECT_DOUBLE_EQ(Span_deflection_ratio(5.0f, -20.0f), 250.0);
    EXPECT_DOUBLE_EQ(Span_deflection_ratio(5.0f, 0.0f), 0.0);
}

}  // namespace
}  // namespace tovran::report_diagrams_test
