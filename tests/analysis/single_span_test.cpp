// One span under each load shape and support arrangement, against textbook beam formulas.
// Per-case convention: moment sagging positive, shear dM/dx, deflection mm upward; reactions
// upward and counterclockwise positive.
#include <cmath>
#include <functional>
#include <limits>

#include "beam_fixture.h"

namespace tovran::test {
namespace {

constexpr double L = 6.0, q = 3.0, P = 12.0, C = 8.0;
constexpr double kSkip = std::numeric_limits<double>::quiet_NaN();
double mm(double ei_times_w_up) { return ei_times_w_up / kEI * 1000.0; }

// Simply supported beam, clockwise couple C at a: EI y'' = M with y up, y(0) = y(L) = 0.
double ss_couple_ei_y(double x, double a) {
    const double c1 = C * (a - L / 3.0 - a * a / (2.0 * L));
    if (x <= a) return -C * x * x * x / (6.0 * L) + c1 * x;
    return C * (x * x / 2.0 - x * x * x / (6.0 * L)) + (c1 - C * a) * x + C * a * a / 2.0;
}

// EI x the tip deflection (downward) of a cantilever fixed at x = 0 under q on [a, b]:
// q times the integral of t^2 (3L - t) / 6 over the loaded part.
double cantilever_tip_ei(double a, double b) {
    return q / 6.0 * (L * (b * b * b - a * a * a) - (b * b * b * b - a * a * a * a) / 4.0);
}
// Propped cantilever (fixed at 0, prop at L): the prop takes the tip deflection back,
// R L^3 / (3 EI) = tip deflection of the cantilever.
double prop_reaction_partial(double a, double b) { return 3.0 * cantilever_tip_ei(a, b) / (L * L * L); }
// Clockwise couple C at a on the propped cantilever: the cantilever tip rotates by C a / EI
// after deflecting C a^2 / (2 EI), so R = 3 C a (2L - a) / (2 L^3).
constexpr double kCoupleAt = 2.0;
double prop_reaction_couple() { return 3.0 * C * kCoupleAt * (2 * L - kCoupleAt) / (2 * L * L * L); }
double propped_couple_ei_y(double x) {
    const double a = kCoupleAt, r = prop_reaction_couple();
    const double cantilever = x <= a ? -C * x * x / 2 : -C * a * (x - a / 2);
    return cantilever + r * x * x * (3 * L - x) / 6;
}
// Fixed-fixed beam, uniform q on [a, b]: MA = q / L^2 times the integral of t (L - t)^2 over
// [a, b] (the point-load formula P a b^2 / L^2 summed); MB = MA when b = L - a.
double fixed_partial_ma(double a, double b) {
    auto f = [](double t) { return L * L * t * t / 2 - 2 * L * t * t * t / 3 + t * t * t * t / 4; };
    return q * (f(b) - f(a)) / (L * L);
}

struct Probe {
    double x, v, mom, w;  // NaN: not checked
};

struct Case {
    const char* name;
    const char* supports;
    std::function<void(BeamTest&)> load;
    std::vector<Probe> probes;
    std::vector<double> reaction_force, reaction_moment;  // by position among supported nodes
    double tol = 1e-4;
};

class SingleSpan : public BeamTest, public ::testing::WithParamInterface<Case> {};

const Case kCases[] = {
    {"SimpleUniform", "RR", [](BeamTest& b) { b.uniform(kCaseG, 1, q); },
     {{0, q * L / 2, 0, 0}, {3, 0, q * L * L / 8, mm(-5 * q * std::pow(L, 4) / 384)}, {6, -q * L / 2, 0, 0}},
     {q * L / 2, q * L / 2}, {0, 0}},
    {"SimplePoint", "RR", [](BeamTest& b) { b.point(kCaseG, 1, P, 2.0); },
     {{1.999, P * 4 / L, kSkip, kSkip}, {2.0, -P * 2 / L, P * 2 * 4 / L, mm(-P * 4 * 16 / (3 * L))}},
     {P * 4 / L, P * 2 / L}, {0, 0}},
    {"SimpleTriangular", "RR", [](BeamTest& b) { b.trapezoid(kCaseG, 1, 0.0f, 6.0f, 0.0f, q); },
     {{0, q * L / 6, 0, 0}, {3, q * L / 6 - q * 9 / (2 * L), q * L * 3 / 6 - q * 27 / (6 * L), mm(-5 * q * std::pow(L, 4) / 768)}},
     {q * L / 6, q * L / 3}, {0, 0}, 2e-4},
    {"SimplePartialUniform", "RR", [](BeamTest& b) { b.trapezoid(kCaseG, 1, 1.5f, 4.5f, q, q); },
     {{1.2, q * 1.5, q * 1.5 * 1.2, kSkip},
      {3, 0, q * 1.5 * 3 - q * 1.5 * 1.5 / 2, mm(-q * 3 * (8 * L * L * L - 4 * L * 9 + 27) / 384)}},
     {q * 1.5, q * 1.5}, {0, 0}, 2e-4},
    {"SimpleCouple", "RR", [](BeamTest& b) { b.moment(kCaseG, 1, C, 2.0); },
     {{1.2, -C / L, -C * 1.2 / L, mm(ss_couple_ei_y(1.2, 2.0))},
      {1.999, -C / L, -C * 1.999 / L, kSkip},
      {2.0, -C / L, C * (1 - 2.0 / L), kSkip},
      {4.2, -C / L, C * (1 - 4.2 / L), mm(ss_couple_ei_y(4.2, 2.0))}},
     {-C / L, C / L}, {0, 0}},
    {"CantileverUniform", "IF", [](BeamTest& b) { b.uniform(kCaseG, 1, q); },
     {{0, q * L, -q * L * L / 2, 0}, {6, 0, 0, mm(-q * std::pow(L, 4) / 8)},
      {3, q * 3, -q * 9 / 2, mm(-q * 9 * (6 * L * L - 4 * L * 3 + 9) / 24)}},
     {q * L}, {q * L * L / 2}},
    {"CantileverTipPoint", "IF", [](BeamTest& b) { b.point(kCaseG, 1, P, 6.0); },
     {{0, P, -P * L, 0}, {6, kSkip, kSkip, mm(-P * L * L * L / 3)}},
     {P}, {P * L}, 2e-3},
    {"CantileverTipCouple", "IF", [](BeamTest& b) { b.moment(kCaseG, 1, C, 6.0); },
     {{0, 0, -C, 0}, {3, 0, -C, mm(-C * 9 / 2)}, {6, kSkip, kSkip, mm(-C * L * L / 2)}},
     {0}, {C}},
    // Cantilever, uniform q on [1.5, 4.5]: R = 3q, M(0) = -3q x 3.
    {"CantileverPartial", "IF", [](BeamTest& b) { b.trapezoid(kCaseG, 1, 1.5f, 4.5f, q, q); },
     {{0, 3 * q, -9 * q, 0}, {3, 1.5 * q, -q * 1.5 * 1.5 / 2, kSkip}, {6, 0, 0, mm(-cantilever_tip_ei(1.5, 4.5))}},
     {3 * q}, {9 * q}, 5e-4},
    // Cantilever, load rising from 0 at the clamp to q at the tip: tip deflection 11 q L^4 / 120.
    {"CantileverTriangular", "IF", [](BeamTest& b) { b.trapezoid(kCaseG, 1, 0.0f, 6.0f, 0.0f, q); },
     {{0, q * L / 2, -q * L * L / 3, 0},
      {3, q * (L * L - 9) / (2 * L), -q * (L * L * L / 3 - 3 * L * L / 2 + 4.5) / L, kSkip},
      {6, 0, 0, mm(-11 * q * std::pow(L, 4) / 120)}},
     {q * L / 2}, {q * L * L / 3}, 5e-4},
    // Free start, clamped end: the reaction moment turns clockwise (negative).
    {"CantileverFreeStart", "FI", [](BeamTest& b) { b.uniform(kCaseG, 1, q); },
     {{0, 0, 0, mm(-q * std::pow(L, 4) / 8)},
      {3, -3 * q, -q * 9 / 2, mm(-q * 9 * (6 * L * L - 4 * L * 3 + 9) / 24)},
      {6, -q * L, -q * L * L / 2, 0}},
     {q * L}, {-q * L * L / 2}},
    {"ProppedUniform", "IR", [](BeamTest& b) { b.uniform(kCaseG, 1, q); },
     {{0, 5 * q * L / 8, -q * L * L / 8, 0}, {3.72, kSkip, kSkip, kSkip}, {3, kSkip, kSkip, mm(-q * std::pow(L, 4) / 192)}},
     {5 * q * L / 8, 3 * q * L / 8}, {q * L * L / 8, 0}},
    {"ProppedPointMirror", "RI", [](BeamTest& b) { b.point(kCaseG, 1, P, 3.0); },
     {{0, 5 * P / 16, 0, 0}, {3, kSkip, 5 * P * L / 32, mm(-7 * P * L * L * L / 768)}, {6, kSkip, -3 * P * L / 16, 0}},
     {5 * P / 16, 11 * P / 16}, {0, -3 * P * L / 16}},
    // Propped cantilever, load rising to the prop: RA = 9qL/40, RB = 11qL/40, MA = -7qL^2/120;
    // EI y = MA x^2/2 + RA x^3/6 - q x^5 / (120 L).
    {"ProppedTriangular", "IR", [](BeamTest& b) { b.trapezoid(kCaseG, 1, 0.0f, 6.0f, 0.0f, q); },
     {{0, 9 * q * L / 40, -7 * q * L * L / 120, 0},
      {3, kSkip, kSkip, mm(-7 * q * L * L / 120 * 4.5 + 9 * q * L / 40 * 4.5 - q * 243 / (120 * L))},
      {6, -11 * q * L / 40, 0, 0}},
     {9 * q * L / 40, 11 * q * L / 40}, {7 * q * L * L / 120, 0}, 5e-4},
    {"ProppedPartial", "IR", [](BeamTest& b) { b.trapezoid(kCaseG, 1, 1.5f, 4.5f, q, q); },
     {{0, 3 * q - prop_reaction_partial(1.5, 4.5), prop_reaction_partial(1.5, 4.5) * L - 9 * q, 0},
      {3, 1.5 * q - prop_reaction_partial(1.5, 4.5), 3 * prop_reaction_partial(1.5, 4.5) - q * 1.5 * 1.5 / 2, kSkip},
      {6, -prop_reaction_partial(1.5, 4.5), 0, 0}},
     {3 * q - prop_reaction_partial(1.5, 4.5), prop_reaction_partial(1.5, 4.5)},
     {9 * q - prop_reaction_partial(1.5, 4.5) * L, 0}},
    {"ProppedCouple", "IR", [](BeamTest& b) { b.moment(kCaseG, 1, C, static_cast<float>(kCoupleAt)); },
     {{0, -prop_reaction_couple(), prop_reaction_couple() * L - C, 0},
      {1.2, -prop_reaction_couple(), prop_reaction_couple() * (L - 1.2) - C, mm(propped_couple_ei_y(1.2))},
      {1.999, kSkip, prop_reaction_couple() * (L - 1.999) - C, kSkip},
      {2.0, kSkip, prop_reaction_couple() * (L - 2.0), kSkip},
      {4.2, -prop_reaction_couple(), prop_reaction_couple() * (L - 4.2), mm(propped_couple_ei_y(4.2))}},
     {-prop_reaction_couple(), prop_reaction_couple()}, {C - prop_reaction_couple() * L, 0}},
    {"FixedUniform", "II", [](BeamTest& b) { b.uniform(kCaseG, 1, q); },
     {{0, q * L / 2, -q * L * L / 12, 0}, {3, 0, q * L * L / 24, mm(-q * std::pow(L, 4) / 384)}, {6, -q * L / 2, -q * L * L / 12, 0}},
     {q * L / 2, q * L / 2}, {q * L * L / 12, -q * L * L / 12}},
    {"FixedPoint", "II", [](BeamTest& b) { b.point(kCaseG, 1, P, 2.0); },
     {{0, P * 16 * 10 / 216, -P * 2 * 16 / 36, 0},
      {2, kSkip, P * 16 * 10 / 216 * 2 - P * 2 * 16 / 36, mm(-P * 8 * 64 / (3 * 216))},
      {6, kSkip, -P * 4 * 4 / 36, 0}},
     {P * 16 * 10 / 216, P - P * 16 * 10 / 216}, {P * 2 * 16 / 36, -P * 4 * 4 / 36}},
    // Fixed both ends, load rising from 0 to q: MA = qL^2/30, MB = qL^2/20, RA = 3qL/20; the
    // mid-span deflection is half that of the uniform load, q L^4 / 768.
    {"FixedTriangular", "II", [](BeamTest& b) { b.trapezoid(kCaseG, 1, 0.0f, 6.0f, 0.0f, q); },
     {{0, 3 * q * L / 20, -q * L * L / 30, 0},
      {3, 3 * q * L / 20 - q * 9 / (2 * L), -q * L * L / 30 + 3 * q * L / 20 * 3 - q * 27 / (6 * L),
       mm(-q * std::pow(L, 4) / 768)},
      {6, -7 * q * L / 20, -q * L * L / 20, 0}},
     {3 * q * L / 20, 7 * q * L / 20}, {q * L * L / 30, -q * L * L / 20}, 5e-4},
    // Fixed both ends, uniform q on [1.5, 4.5]: EI y = -MA x^2/2 + RA x^3/6 - q (x - 1.5)^4 / 24.
    {"FixedPartial", "II", [](BeamTest& b) { b.trapezoid(kCaseG, 1, 1.5f, 4.5f, q, q); },
     {{0, 1.5 * q, -fixed_partial_ma(1.5, 4.5), 0},
      {1.2, 1.5 * q, 1.5 * q * 1.2 - fixed_partial_ma(1.5, 4.5), kSkip},
      {3, 0, 1.5 * q * 3 - fixed_partial_ma(1.5, 4.5) - q * 1.5 * 1.5 / 2,
       mm(-fixed_partial_ma(1.5, 4.5) * 4.5 + 1.5 * q * 4.5 - q * std::pow(1.5, 4) / 24)},
      {6, -1.5 * q, -fixed_partial_ma(1.5, 4.5), 0}},
     {1.5 * q, 1.5 * q}, {fixed_partial_ma(1.5, 4.5), -fixed_partial_ma(1.5, 4.5)}, 5e-4},
    {"FixedCoupleMid", "II", [](BeamTest& b) { b.moment(kCaseG, 1, C, 3.0); },
     {{0, -1.5 * C / L, C / 4, 0}, {2.999, kSkip, -C / 2, kSkip}, {3, -1.5 * C / L, C / 2, 0}, {6, kSkip, -C / 4, 0}},
     {-1.5 * C / L, 1.5 * C / L}, {-C / 4, -C / 4}, 2e-3},
};

TEST_P(SingleSpan, MatchesTextbookFormulas) {
    const Case& c = GetParam();
    beam({static_cast<float>(L)}, c.supports);
    c.load(*this);
    solve_g();
    for (const Probe& probe : c.probes) {
        SCOPED_TRACE("x = " + std::to_string(probe.x));
        if (!std::isnan(probe.v)) {
            EXPECT_TRUE(Near(V(1, probe.x), probe.v, c.tol)) << "shear";
        }
        if (!std::isnan(probe.mom)) {
            EXPECT_TRUE(Near(M(1, probe.x), probe.mom, c.tol)) << "moment";
        }
        if (!std::isnan(probe.w)) {
            EXPECT_TRUE(Near(w(1, probe.x), probe.w, c.tol)) << "deflection";
        }
    }
    ASSERT_EQ(supports().support_count, static_cast<int>(c.reaction_force.size()));
    for (std::size_t k = 0; k < c.reaction_force.size(); ++k) {
        EXPECT_TRUE(Near(this->c().reaction_force[k + 1], c.reaction_force[k], c.tol)) << "force reaction " << k + 1;
        EXPECT_TRUE(Near(this->c().reaction_moment[k + 1], c.reaction_moment[k], c.tol)) << "moment reaction " << k + 1;
    }
    for (int k = 1; k <= count(1); ++k) {
        ASSERT_TRUE(std::isfinite(this->c().deflection[1][k]));
        ASSERT_TRUE(std::isfinite(this->c().moment[1][k]));
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, SingleSpan, ::testing::ValuesIn(kCases),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

using SingleSpanEdges = BeamTest;

// The largest sagging moment of a propped cantilever under uniform load, 9qL^2/128 at 5L/8;
// the nearest station (0.03 m away on a 0.12 m grid) sees q (0.03)^2 / 2 less.
TEST_F(SingleSpanEdges, ProppedCantileverMaximumSagging) {
    beam({6.0f}, "IR");
    uniform(kCaseG, 1, 3.0f);
    solve_g();
    double best = 0, at = 0;
    for (int k = 1; k <= count(1); ++k)
        if (c().moment[1][k] > best) best = c().moment[1][k], at = x_at(1, k);
    EXPECT_TRUE(Near(best, 9 * 3.0 * 36 / 128 - 3.0 * 0.03 * 0.03 / 2, 1e-5));
    EXPECT_NEAR(at, 5 * 6.0 / 8, 0.06);
}

// A clockwise couple directly at the left node of a simply supported span.
TEST_F(SingleSpanEdges, CoupleAtLeftNode) {
    beam({6.0f}, "RR");
    moment(kCaseG, 1, 8.0f, 0.0005f);
    solve_g();
    EXPECT_TRUE(Near(c().reaction_force[1], -8.0 / 6, 1e-5));
    EXPECT_TRUE(Near(c().reaction_force[2], 8.0 / 6, 1e-5));
    EXPECT_TRUE(Near(c().reaction_moment[1], -8.0, 1e-5));
    EXPECT_TRUE(Near(M(1, 0.0), 8.0, 1e-5));
    EXPECT_TRUE(Near(M(1, 3.0), 4.0, 1e-5));
    EXPECT_TRUE(Near(M(1, 6.0), 0.0, 1e-5));
}

// With a free first node the reactions start at node 2 and the free end's deflection is row 1.
TEST_F(SingleSpanEdges, OverhangAtFreeStart) {
    beam({2.0f, 6.0f}, "FRR");
    uniform(kCaseG, 1, 3.0f);
    uniform(kCaseG, 2, 3.0f);
    solve_g();
    ASSERT_EQ(supports().support_count, 2);
    EXPECT_EQ(supports().support_node[1], 2);
    EXPECT_TRUE(Near(c().reaction_force[1], 16.0, 1e-5));
    EXPECT_TRUE(Near(c().reaction_force[2], 8.0, 1e-5));
    // Tip: rotation of the support (q L^3/24 - |M| L/3) / EI over the arm, less q a^4/(8 EI).
    const double theta_cw = 3.0 * 216 / 24 - 6.0 * 6 / 3;
    EXPECT_TRUE(Near(c().deflection[1][1], mm(theta_cw * 2 - 3.0 * 16 / 8), 1e-4));
    EXPECT_TRUE(Near(M(1, 2.0), -6.0, 1e-5));
}

}  // namespace
}  // namespace tovran::test
