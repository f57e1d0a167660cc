// The beam sketches (the model sketch over the span fields, the schematic under the G diagram)
// and the load-factor legend of the load diagrams.
#include <cmath>
#include <string>
#include <vector>

#include "drawings_fixture.h"
#include "windows/results/results_display.h"

namespace tovran::drawings_test {
namespace {

struct Segment {
    double x1, y1, x2, y2;
    int width;
};

// Lines drawn on a picture in percent (those drawn in pixels converted to percent).
std::vector<Segment> Lines(Control& p) {
    std::vector<Segment> out;
    const platform::Surface& s = p.surface();
    const double w = s.width_twips() / 15.0, h = s.height_twips() / 15.0;
    for (const DrawOp& op : s.ops())
        if (op.kind == DrawOp::Kind::Line)
            out.push_back({s.op_to_pixel_x(op, op.x1) / w * 100, 100 - s.op_to_pixel_y(op, op.y1) / h * 100,
                           s.op_to_pixel_x(op, op.x2) / w * 100, 100 - s.op_to_pixel_y(op, op.y2) / h * 100,
                           op.state.draw_width});
    return out;
}

class Sketches : public Drawings {};

// Five spans: the model beam runs from 10 to 90 at 85 with the span numbers at 18, 34, 50, 66,
// 82; the total length sits over the middle of the dimension line at 38.
TEST_F(Sketches, ModelSketchOfFiveSpans) {
    Beam({"2", "8", "3", "4", "1"});
    Control& p = Picture("Picfelt");
    const std::vector<Text> texts = Texts(p);
    for (int i = 1; i <= 5; ++i) {
        const auto t = Find(texts, " " + std::to_string(i) + " ");
        ASSERT_GE(t.size(), 1u);
        EXPECT_NEAR(t[0].x, 2 + 16 * i, 1e-4);  // span number first, then the node number
        EXPECT_NEAR(t[0].y, 103, 1e-4);
    }
    const auto total = Find(texts, " 18.000 ");
    ASSERT_EQ(total.size(), 1u);
    EXPECT_NEAR(total[0].x, 46, 1e-4);
    EXPECT_NEAR(total[0].y, 56, 1e-4);
    // Node numbers: six, the roller's 5 pixels left of and 10.377 below its node.
    const double w = p.surface().width_twips() / 15.0, h = p.surface().height_twips() / 15.0;
    const auto node6 = Find(texts, " 6 ");
    ASSERT_EQ(node6.size(), 1u);
    EXPECT_NEAR(node6[0].x, (90 * w / 100 - 5) / w * 100, 1e-3);
    EXPECT_NEAR(node6[0].y, 100 - (h - 85 * h / 100 + 60 * std::sin(3.1415927 / 180) * 8 + 2) / h * 100, 1e-2);
}

// Both ends fixed: the bars at the ends with their stubs outward, rollers inside; the node
// numbers of fixed ends 20 (first) and 10 (last) pixels left of the node, 12 below.
TEST_F(Sketches, FixedEndsHaveOutwardStubs) {
    Beam({"5", "5"}, 2, 2);
    Control& p = Picture("Picfelt");
    const double w = p.surface().width_twips() / 15.0;
    const double stub = 5 / w * 100;
    int left = 0, right = 0;
    for (const Segment& l : Lines(p)) {
        if (std::fabs(l.x1 - 10) < 1e-4 && std::fabs(l.x2 - (10 - stub)) < 1e-4) ++left;
        if (std::fabs(l.x1 - 42) < 1e-4 && std::fabs(l.x2 - (42 + stub)) < 1e-4) ++right;
    }
    EXPECT_EQ(left, 5);
    EXPECT_EQ(right, 5);
    const auto first = Find(Texts(p), " 1 ");
    ASSERT_EQ(first.size(), 2u);  // the span number, then the node number
    EXPECT_NEAR(first[1].x, (10 * w / 100 - 20) / w * 100, 1e-3);
    const auto last = Find(Texts(p), " 3 ");
    ASSERT_EQ(last.size(), 1u);
    EXPECT_NEAR(last[0].x, (42 * w / 100 - 10) / w * 100, 1e-3);
}

// Spans of 2 and 8 m in the schematic: 19.2 and 76.8 wide, their lengths below the beam, nine
// ticks a span with the middle one heavier.
TEST_F(Sketches, SchematicToScaleWithTicks) {
    Beam({"2", "8"});
    Uniform(kCaseG, 0, 1, "1");
    Recalculate();
    EXPECT_FLOAT_EQ(M().schematic_span_width[1], 19.2f);
    EXPECT_FLOAT_EQ(M().schematic_span_width[2], 76.8f);
    Control& g = Picture("Picegenlast");
    const std::vector<Text> texts = Texts(g);
    const auto a = Find(texts, "2.000"), b = Find(texts, "8.000");
    ASSERT_EQ(a.size(), 1u);
    ASSERT_EQ(b.size(), 1u);
    EXPECT_NEAR(a[0].x, 2 + 9.6 - 1.8, 1e-4);
    EXPECT_NEAR(b[0].x, 21.2 + 38.4 - 1.8, 1e-4);
    EXPECT_NEAR(a[0].y, 8, 1e-4);
    int ticks = 0, heavy = 0;
    for (const Segment& l : Lines(g))
        if (l.x1 == l.x2 && std::fabs(l.y2 - 11.5) < 1e-4) {
            ++ticks;
            if (l.width == 2) {
                ++heavy;
                EXPECT_NEAR(l.y1, 8.5, 1e-4);
            } else {
                EXPECT_NEAR(l.y1, 8.8, 1e-4);
            }
        }
    EXPECT_EQ(ticks, 18);
    EXPECT_EQ(heavy, 2);
}

// In a decimal-comma locale the total and the span lengths are written with a comma.
TEST_F(Sketches, LengthsFollowTheLocalesDecimalSeparator) {
    Start(true);
    Beam({"5", "7,5"});
    Uniform(kCaseG, 0, 1, "1");
    Recalculate();
    EXPECT_EQ(Find(Texts(Picture("Picfelt")), " 12,500 ").size(), 1u);
    const std::vector<Text> g = Texts(Picture("Picegenlast"));
    EXPECT_EQ(Find(g, "5,000").size(), 1u);
    EXPECT_EQ(Find(g, "7,500").size(), 1u);
}

class Legend : public Drawings {
protected:
    static std::vector<std::string> Line_texts(Control& p) {
        std::vector<std::string> out;
        for (const Text& t : Texts(p))
            if (t.y >= 98) out.push_back(t.text);
        return out;
    }
};

// Q1 under the Norwegian choice, expression 6.10b, Norwegian interface; G under the user's own
// factors with 6.10b; the English Q2 label ends in a blank.
TEST_F(Legend, FactorsOfTheChoiceAndExpressionInForce) {
    Model& m = M();
    m.combination_equation = CombinationEquation::Eq610b;
    m.ui_language = Language::Norwegian;
    m.annex_code = Annex::Norway;
    m.q1_factor_sls = 0.9f, m.q1_factor_610b = 1.5f;
    Control& q1 = Picture("Picnyttelast");
    q1.surface().cls();
    float x = 2, y = 10;
    Plot_q1_loads(q1, x, y, m.load_case[kCaseQ1]);
    EXPECT_EQ(Line_texts(q1), (std::vector<std::string>{"Variabel last Q1:", "SLS:", "0.90", "ULS:", "Eq. 6.10b:", "1.50"}));
    const auto uls = Find(Texts(q1), "1.50");
    ASSERT_EQ(uls.size(), 1u);
    EXPECT_NEAR(uls[0].x, 65, 1e-4);
    EXPECT_NEAR(uls[0].y, 98, 1e-4);

    m.annex_code = Annex::User;
    m.user_g_factor_sls_a = 1, m.user_g_factor_sls_b = 1.1f, m.user_g_factor_uls_a = 1.2f, m.user_g_factor_uls_b = 1.35f;
    Control& g = Picture("Picegenlast");
    g.surface().cls();
    float gy = 20;
    Plot_g_loads(g, x, gy, m.load_case[kCaseG]);
    EXPECT_EQ(Line_texts(g),
              (std::vector<std::string>{"Permanent last (G):", "SLS:", "1.10", "ULS:", "Design situation b:", "1.35"}));
    const auto situation = Find(Texts(g), "Design situation b:");
    ASSERT_EQ(situation.size(), 1u);
    EXPECT_NEAR(situation[0].x, 64, 1e-4);

    m.ui_language = Language::English;
    m.annex_code = Annex::Recommended;
    Control& q2 = Picture("Picnyttelast_2");
    q2.surface().cls();
    Plot_q2_loads(q2, x, y, m.load_case[kCaseQ2]);
    EXPECT_EQ(Line_texts(q2).front(), "Variable load Q2: ");
}

}  // namespace
}  // namespace tovran::drawings_test
