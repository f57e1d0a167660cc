// Point loads at and near the free tip of a cantilever, against the statics of the cantilever.
// A cantilever is statically determinate: the shear and moment at a section follow from the
// loads between the section and the free tip alone, and the deflection from the textbook
// formulas of the clamped cantilever. The station just left of a load shows the shear left of
// the jump, the station at the load the shear right of it, wherever the load stands.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "analysis/beam_fixture.h"

namespace tovran::test {
namespace {

constexpr int kG = 0;
constexpr float kL = 2.0f;   // m
constexpr float kQ = 3.0f;   // kN/m, uniform over the span
constexpr float kP = 5.0f;   // kN

// Clamped at x = 0, free at x = L; the point load P at a, the uniform q over the span.
// Sagging moment positive, shear dM/dx, deflection downward (m).
struct ClampedLeft {
    double l, q, p, a;
    double shear(double x, bool left_of_load) const { return (left_of_load ? p : 0.0) + q * (l - x); }
    double moment(double x) const { return -(x < a ? p * (a - x) : 0.0) - q * (l - x) * (l - x) / 2.0; }
    double deflection(double x) const {
        const double wp = x <= a ? p * x * x * (3.0 * a - x) / 6.0 : p * a * a * (3.0 * x - a) / 6.0;
        const double wq = q * x * x * (6.0 * l * l - 4.0 * l * x + x * x) / 24.0;
        return (wp + wq) / kEI;
    }
};

// Free at x = 0, clamped at x = L: the mirror image of the above.
struct ClampedRight {
    ClampedLeft mirror;
    double shear(double x, bool left_of_load) const { return -mirror.shear(mirror.l - x, !left_of_load); }
    double moment(double x) const { return mirror.moment(mirror.l - x); }
    double deflection(double x) const { return mirror.deflection(mirror.l - x); }
};

struct TipCase {
    const char* name;
    const char* supports;  // "IF": free right end; "FI": free left end
    float a;               // position of the point load, m
    // Stations to read: x and whether it lies left of the load.
    std::vector<std::pair<float, bool>> stations;
};

void PrintTo(const TipCase& tc, std::ostream* os) { *os << tc.name; }

class CantileverTipLoad : public BeamTest, public ::testing::WithParamInterface<TipCase> {};

const TipCase kTipCases[] = {
    // Load on the free right tip: the station 1 mm inside carries P, the tip itself nothing.
    {"RightTip", "IF", kL, {{kL - 0.001f, true}, {kL, false}, {1.96f, true}, {0.0f, true}}},
    // Half a millimetre inside the right tip: the load's own station is right of it.
    {"JustInsideRightTip", "IF", kL - 0.0005f, {{kL - 0.0015f, true}, {kL - 0.0005f, false}, {kL, false}}},
    // Well inside the span, as a reference for the two above.
    {"InsideRightEnd", "IF", 1.9f, {{1.899f, true}, {1.9f, false}, {1.96f, false}, {0.0f, true}}},
    // Load on the free left tip: x = 0 is the free face (nothing acts on it from the left); the
    // first station inside carries P.
    {"LeftTip", "FI", 0.0f, {{0.0f, true}, {0.04f, false}, {kL, false}}},
    {"JustInsideLeftTip", "FI", 0.0005f, {{0.0f, true}, {0.0005f, false}, {0.04f, false}}},
    {"InsideLeftEnd", "FI", 0.1f, {{0.099f, true}, {0.1f, false}, {kL, false}}},
};

TEST_P(CantileverTipLoad, MatchesCantileverStatics) {
    const TipCase& tc = GetParam();
    beam({kL}, tc.supports);
    uniform(kG, 1, kQ);
    point(kG, 1, kP, tc.a);
    solve_g();
    const bool free_right = std::string(tc.supports) == "IF";
    const ClampedLeft left_clamp{kL, kQ, kP, tc.a};
    const ClampedRight right_clamp{{kL, kQ, kP, kL - tc.a}};
    for (const auto& [x, left_of_load] : tc.stations) {
        SCOPED_TRACE("x = " + std::to_string(x));
        const double shear = free_right ? left_clamp.shear(x, left_of_load) : right_clamp.shear(x, left_of_load);
        const double moment = free_right ? left_clamp.moment(x) : right_clamp.moment(x);
        const double down = free_right ? left_clamp.deflection(x) : right_clamp.deflection(x);
        EXPECT_TRUE(Near(V(1, x), shear, 1e-3));
        EXPECT_NEAR(M(1, x), moment, 1e-4);
        EXPECT_TRUE(Near(w(1, x), -1000.0 * down, 1e-3));
    }
}

INSTANTIATE_TEST_SUITE_P(Positions, CantileverTipLoad, ::testing::ValuesIn(kTipCases),
                         [](const auto& case_info) { return std::string(case_info.param.name); });

// The double cantilever 1.5 + 5.0 + 1.5 m on two supports, uniform q on every span and P at both
// tips, G alone. The overhangs are determinate; the middle span carries the support moments
// Mh = P o + q o^2 / 2 at both ends, so that a tip deflects by the rotation over the support plus
// its own cantilever deflection:
//   EI w'(support) = Mh L / 2 - q L^3 / 24,  EI w_tip = EI w' o + P o^3 / 3 + q o^4 / 8 (o the overhang) (downward).
TEST_F(BeamTest, DoubleCantileverWithTipLoads) {
    const double o = 1.5, l = 5.0, q = 2.0, pl = 5.0;  // o: the overhang
    beam({1.5f, 5.0f, 1.5f}, "FRRF");
    for (int s = 1; s <= 3; ++s) uniform(kG, s, static_cast<float>(q));
    point(kG, 3, static_cast<float>(pl), 1.5f);
    point(kG, 1, static_cast<float>(pl), 0.0f);
    solve_g();

    const double mh = pl * o + q * o * o / 2.0;
    const double rotation = (mh * l / 2.0 - q * l * l * l / 24.0) / kEI;
    const double tip = rotation * o + (pl * o * o * o / 3.0 + q * o * o * o * o / 8.0) / kEI;
    const double tip_mm = -1000.0 * tip;

    // Right overhang, distance d from the tip: V = P + q d left of the load, M = -(P d + q d^2 / 2).
    struct Row {
        double x;
        double v, m;
    };
    const double d1 = 0.001, d2 = 0.15;
    for (const Row& row : {Row{1.5 - d1, pl + q * d1, -(pl * d1 + q * d1 * d1 / 2)},
                           Row{1.5 - d2, pl + q * d2, -(pl * d2 + q * d2 * d2 / 2)}, Row{0.0, pl + q * o, -mh}}) {
        SCOPED_TRACE("span 3, x = " + std::to_string(row.x));
        EXPECT_TRUE(Near(V(3, row.x), row.v, 1e-3));
        EXPECT_NEAR(M(3, row.x), row.m, 0.006);
    }
    // The tip: no shear and no moment act on the free face; the whole deflection of the tip.
    const int end = 2;
    EXPECT_NEAR(c().shear[3][end], 0.0, 1e-3);
    EXPECT_NEAR(c().moment[3][end], 0.0, 1e-3);
    EXPECT_TRUE(Near(c().deflection[3][end], tip_mm, 1e-3));
    // 1 mm inside the tip: less the slope of the tip over 1 mm.
    const double tip_slope = rotation + (pl * o * o / 2.0 + q * o * o * o / 6.0) / kEI;
    EXPECT_TRUE(Near(w(3, 1.499), -1000.0 * (tip - 0.001 * tip_slope), 1e-3));

    // Left overhang, mirror image: V = -(P + q x) right of the load, nothing on the free face.
    EXPECT_NEAR(V(1, 0.0), 0.0, 1e-3);
    EXPECT_NEAR(M(1, 0.0), 0.0, 1e-3);
    EXPECT_TRUE(Near(w(1, 0.0), tip_mm, 1e-3));
    EXPECT_TRUE(Near(V(1, 0.03), -(pl + q * 0.03), 1e-3));
    EXPECT_NEAR(M(1, 0.03), -(pl * 0.03 + q * 0.03 * 0.03 / 2), 0.006);
    EXPECT_TRUE(Near(V(1, 1.5), -(pl + q * o), 1e-3));

    // The middle span: support moments -Mh, midspan Mh less the simple-beam q L^2 / 8.
    EXPECT_NEAR(M(2, 0.0), -mh, 0.006);
    EXPECT_NEAR(M(2, 2.5), q * l * l / 8.0 - mh, 0.006);
    EXPECT_TRUE(Near(V(2, 0.0), q * l / 2.0, 1e-3));
}

// The envelopes of the loads G, Q1 (load patterns) and Q2 at the tips: the station just left of
// the right tip load holds the factored tip load, whatever pattern governs. Under 6.10b (G 1.1475,
// Q1 1.5, Q2 1.05) the shear just left of the load is largest with Q1 on the overhang.
TEST_F(BeamTest, DoubleCantileverEnvelopeJustLeftOfTipLoad) {
    beam({1.5f, 5.0f, 1.5f}, "FRRF");
    for (int s = 1; s <= 3; ++s) {
        uniform(kG, s, 2.0f);
        uniform(1, s, 4.0f);
    }
    point(2, 3, 5.0f, 1.5f);
    point(2, 1, 5.0f, 0.0f);
    run(2);
    const double d = 0.001;
    const double largest = 1.05 * 5.0 + (1.1475 * 2.0 + 1.5 * 4.0) * d;
    const double smallest = 1.05 * 5.0 + 1.1475 * 2.0 * d;
    const int k = row(3, 1.5 - d);
    EXPECT_TRUE(Near(env().shear_max[3][k], largest, 1e-3));
    EXPECT_TRUE(Near(env().shear_min[3][k], 0.0, 1e-6));  // never negative
    // Every combination holds at least G and Q2 there.
    for (const Combination& comb : r.patterns) EXPECT_GE(comb.shear[3][k], smallest - 1e-3);
    // The tip itself: no shear.
    EXPECT_NEAR(env().shear_max[3][2], 0.0, 1e-3);
    EXPECT_NEAR(env().shear_min[3][2], 0.0, 1e-3);
    // Mirror image at the left tip, on the first station inside it.
    const int first = row(1, 0.03);
    EXPECT_TRUE(Near(env().shear_min[1][first], -(1.05 * 5.0 + (1.1475 * 2.0 + 1.5 * 4.0) * 0.03), 1e-3));
}

}  // namespace
}  // namespace tovran::test
