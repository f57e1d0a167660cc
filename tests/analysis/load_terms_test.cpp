// Fixed-end load terms against the clamped beam integrated numerically: the simple-beam moment
// from statics, the clamped-end moments from zero end rotations and zero relative deflection
// (integral of M and of x M over the span both zero), and EI w by double integration.
#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "beam_fixture.h"

namespace tovran::test {
namespace {

constexpr double L = 6.5;

struct Load {
    const char* name;
    double x1 = 0, x2 = 0, q1 = 0, q2 = 0;  // distributed part (x2 > x1 when present)
    double p = 0, pa = 0;                   // point load
    double c = 0, ca = 0;                   // clockwise couple
    bool uniform_row = false;               // enter the distributed part as a uniform row
    double defl_tol = 1e-6;                 // relative to the largest |EI w|
};

// Gauss-Legendre (5 points, exact to degree 9) on [a, b] split at the given points. The nodes
// never touch a piece's ends, so a jump of the integrand at a cut does not spoil the sum.
double integrate(const std::function<double(double)>& f, double a, double b, std::vector<double> cuts) {
    static constexpr double kNode[5] = {-0.9061798459386640, -0.5384693101056831, 0.0, 0.5384693101056831,
                                        0.9061798459386640};
    static constexpr double kWeight[5] = {0.2369268850561891, 0.4786286704993665, 0.5688888888888889,
                                          0.4786286704993665, 0.2369268850561891};
    cuts.push_back(a);
    cuts.push_back(b);
    std::sort(cuts.begin(), cuts.end());
    double sum = 0;
    for (std::size_t i = 0; i + 1 < cuts.size(); ++i) {
        const double lo = std::max(a, cuts[i]), hi = std::min(b, cuts[i + 1]);
        if (hi <= lo) continue;
        constexpr int n = 4;
        const double h = (hi - lo) / n;
        for (int k = 0; k < n; ++k) {
            const double mid = lo + (k + 0.5) * h;
            for (int g = 0; g < 5; ++g) sum += kWeight[g] * f(mid + kNode[g] * h / 2) * h / 2;
        }
    }
    return sum;
}

struct Reference {
    Load ld;
    double ma = 0, mb = 0, ra = 0;
    std::vector<double> cuts;

    double q(double t) const {
        if (ld.x2 <= ld.x1 || t < ld.x1 || t > ld.x2) return 0;
        return ld.q1 + (ld.q2 - ld.q1) * (t - ld.x1) / (ld.x2 - ld.x1);
    }
    // Simple-beam moment (sagging positive) and shear.
    double m0(double x) const {
        double v = ra * x - integrate([&](double t) { return q(t) * (x - t); }, 0, x, cuts);
        if (x > ld.pa) v -= ld.p * (x - ld.pa);
        if (x >= ld.ca) v += ld.c;
        return v;
    }
    double v0(double x) const {
        double v = ra - integrate([&](double t) { return q(t); }, 0, x, cuts);
        if (x > ld.pa) v -= ld.p;
        return v;
    }
    double mom(double x) const { return m0(x) - ma - (mb - ma) * x / L; }
    double shear(double x) const { return v0(x) + (ma - mb) / L; }
    double ei_w_down(double x) const {
        return -integrate([&](double t) { return (x - t) * mom(t); }, 0, x, cuts);
    }

    explicit Reference(const Load& l) : ld(l) {
        cuts = {ld.x1, ld.x2, ld.pa, ld.ca};
        if (ld.p == 0) ld.pa = 2 * L;  // no point load: never passed
        if (ld.c == 0) ld.ca = 2 * L;
        // Reactions of the simple beam from moments about the right end.
        ra = (integrate([&](double t) { return q(t) * (L - t); }, 0, L, cuts) + ld.p * (L - ld.pa) * (ld.p != 0) -
              ld.c * (ld.c != 0)) / L;
        // Integral of M = 0 and of x M = 0 give (MA + MB) L / 2 = A and MA L^2/6 + MB L^2/3 = S.
        const double a = integrate([&](double t) { return m0(t); }, 0, L, cuts);
        const double s = integrate([&](double t) { return t * m0(t); }, 0, L, cuts);
        mb = (s - a * L / 3) / (L * L / 6);
        ma = 2 * a / L - mb;
    }
};

class LoadTerms : public BeamTest, public ::testing::WithParamInterface<Load> {};

TEST_P(LoadTerms, MatchClampedBeamIntegration) {
    const Load& ld = GetParam();
    beam({static_cast<float>(L)}, "II");
    if (ld.x2 > ld.x1) {
        if (ld.uniform_row)
            uniform(kCaseG, 1, static_cast<float>(ld.q1));
        else
            trapezoid(kCaseG, 1, static_cast<float>(ld.x1), static_cast<float>(ld.x2), static_cast<float>(ld.q1),
                      static_cast<float>(ld.q2));
    }
    if (ld.p != 0) point(kCaseG, 1, static_cast<float>(ld.p), static_cast<float>(ld.pa));
    if (ld.c != 0) moment(kCaseG, 1, static_cast<float>(ld.c), static_cast<float>(ld.ca));
    solve_g();

    const Reference ref(ld);
    double wmax = 0;
    for (int k = 1; k <= count(1); ++k) wmax = std::max(wmax, std::fabs(ref.ei_w_down(x_at(1, k))));
    for (int k = 1; k <= count(1); ++k) {
        const double x = x_at(1, k);
        // Right at a point load or couple the side is a matter of the station rule; skip it.
        if ((ld.p != 0 && std::fabs(x - ld.pa) < 2e-3) || (ld.c != 0 && std::fabs(x - ld.ca) < 2e-3)) continue;
        SCOPED_TRACE("x = " + std::to_string(x));
        EXPECT_TRUE(Near(c().fixed_shear[1][k], ref.shear(x), 2e-5));
        EXPECT_TRUE(Near(c().fixed_moment[1][k], ref.mom(x), 2e-5));
        EXPECT_NEAR(c().fixed_deflection[1][k], ref.ei_w_down(x), ld.defl_tol * wmax + 1e-9);
    }
    // The fixed-end moments themselves (hogging at both ends for downward loads).
    EXPECT_TRUE(Near(c().fixed_moment[1][1], -ref.ma, 2e-5));
    EXPECT_TRUE(Near(c().fixed_moment[1][2], -ref.mb, 2e-5));
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, LoadTerms,
    ::testing::Values(Load{"Uniform", 0, L, 2.0, 2.0, 0, 0, 0, 0, true},
                      Load{"TrapezoidFullSpan", 0, L, 2.0, 2.0, 0, 0, 0, 0, false, 2e-3},
                      Load{"PartialUniform", 1.3, 4.1, 3.0, 3.0, 0, 0, 0, 0, false, 2e-3},
                      Load{"Triangular", 0, L, 0.0, 5.0, 0, 0, 0, 0, false, 2e-3},
                      Load{"RisingTrapezoid", 0.7, 5.2, 2.0, 6.0, 0, 0, 0, 0, false, 2e-3},
                      Load{"FallingTrapezoid", 1.0, 3.0, 6.0, 1.0, 0, 0, 0, 0, false, 2e-3},
                      Load{"UpwardPartial", 2.2, 6.5, -1.5, -4.0, 0, 0, 0, 0, false, 2e-3},
                      Load{"Point", 0, 0, 0, 0, 20.0, 2.3},
                      Load{"Couple", 0, 0, 0, 0, 0, 0, 9.0, 4.1},
                      Load{"CoupleNegative", 0, 0, 0, 0, 0, 0, -5.0, 1.7}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

// A point load at mid-span of a clamped beam: MA = MB = PL/8, the shear jumps from P/2 at the
// station 0.001 m left of the load to -P/2 at the load, M(L/2) = PL/8, EI w(L/2) = PL^3/192.
TEST_F(BeamTest, PointLoadAtMidSpanOfClampedBeam) {
    const double l = 6.5, pl = 20.0;
    beam({6.5f}, "II");
    point(kCaseG, 1, 20.0f, 3.25f);
    solve_g();
    auto at = [&](double x) {
        for (int k = 1; k <= count(1); ++k)
            if (std::fabs(x_at(1, k) - x) < 1e-5) return k;
        ADD_FAILURE() << "no station at " << x;
        return 1;
    };
    EXPECT_TRUE(Near(c().fixed_moment[1][1], -pl * l / 8, 1e-6));
    EXPECT_TRUE(Near(c().fixed_moment[1][2], -pl * l / 8, 1e-6));
    EXPECT_TRUE(Near(c().fixed_shear[1][at(3.249)], pl / 2, 1e-6));
    EXPECT_TRUE(Near(c().fixed_shear[1][at(3.25)], -pl / 2, 1e-6));
    EXPECT_TRUE(Near(c().fixed_moment[1][at(3.25)], pl * l / 8, 1e-6));
    EXPECT_TRUE(Near(c().fixed_deflection[1][at(3.25)], pl * l * l * l / 192, 1e-6));
}

// A trapezoid over the whole span with equal intensities is a uniform row, to the last digit in
// the forces; its deflection (twenty point loads) agrees with q x^2 (L - x)^2 / 24 closely.
TEST_F(BeamTest, FullSpanTrapezoidIsTheUniformLoad) {
    beam({6.5f, 6.5f}, "RRR");
    uniform(kCaseG, 1, 2.5f);
    trapezoid(kCaseG, 2, 0.0f, 6.5f, 2.5f, 2.5f);
    solve_g();
    ASSERT_EQ(count(1), count(2));
    for (int k = 1; k <= count(1); ++k) {
        EXPECT_EQ(c().fixed_shear[1][k], c().fixed_shear[2][k]);
        EXPECT_EQ(c().fixed_moment[1][k], c().fixed_moment[2][k]);
        EXPECT_NEAR(c().fixed_deflection[2][k], c().fixed_deflection[1][k], 2e-3 * 2.5 * std::pow(6.5, 4) / 384);
    }
}

// A point load on a support is taken 0.001 m into the span: nearly all of it goes to that
// support, and it adds no deflection term.
TEST_F(BeamTest, PointLoadOnSupport) {
    beam({4.0f, 6.0f}, "RRR");
    point(kCaseG, 2, 10.0f, 0.0f);
    solve_g();
    EXPECT_NEAR(c().fixed_shear[2][1], 10.0 * 5.999 / 6.0, 0.01);
    for (int k = 1; k <= count(2); ++k) EXPECT_EQ(c().fixed_deflection[2][k], 0.0);
    EXPECT_NEAR(c().reaction_force[2], 10.0, 0.01);
}

// Couples within 0.001 m of a node act on the rotation of that node and add no station terms;
// two at the inner node of two simply supported spans (4 m and 6 m) add up to C = 4.5 kNm,
// which the node shares by the stiffnesses 3EI/L of the spans: -0.6 C hogging left of the node,
// +0.4 C sagging right of it, both falling linearly to 0 at the outer supports.
TEST_F(BeamTest, CouplesAtANodeActOnItsRotation) {
    const double cn = 4.5;
    beam({4.0f, 6.0f}, "RRR");
    moment(kCaseG, 2, 3.0f, 0.0005f);
    moment(kCaseG, 1, 1.5f, 3.9996f);
    EXPECT_EQ((MomentLoad{3.0f, 0.0005f}.acts(6.0f)), MomentLoad::Acts::OnStartNode);
    EXPECT_EQ((MomentLoad{1.5f, 3.9996f}.acts(4.0f)), MomentLoad::Acts::OnEndNode);
    EXPECT_EQ((MomentLoad{1.5f, 3.998f}.acts(4.0f)), MomentLoad::Acts::InSpan);
    solve_g();
    for (int s = 1; s <= 2; ++s)
        for (int k = 1; k <= count(s); ++k) {
            EXPECT_EQ(c().fixed_shear[s][k], 0.0f);
            EXPECT_EQ(c().fixed_moment[s][k], 0.0f);
        }
    EXPECT_TRUE(Near(M(1, 4.0), -0.6 * cn, 1e-5));
    EXPECT_TRUE(Near(M(1, 2.0), -0.3 * cn, 1e-5));
    EXPECT_TRUE(Near(M(2, 0.0), 0.4 * cn, 1e-5));
    EXPECT_TRUE(Near(M(2, 3.0), 0.2 * cn, 1e-5));
    EXPECT_TRUE(Near(c().reaction_force[1], -0.6 * cn / 4, 1e-5));
    EXPECT_TRUE(Near(c().reaction_force[2], 0.6 * cn / 4 - 0.4 * cn / 6, 1e-5));
    EXPECT_TRUE(Near(c().reaction_force[3], 0.4 * cn / 6, 1e-5));
    // The rotation is free at a simple support: the couple itself is its moment reaction.
    EXPECT_TRUE(Near(c().reaction_moment[2], -cn, 1e-5));
}

}  // namespace
}  // namespace tovran::test
