// Continuous beams on simple supports under uniform load, against the equation of three moments
// (Clapeyron), solved here independently of the stiffness method.
#include <cmath>
#include <vector>

#include "beam_fixture.h"

namespace tovran::test {
namespace {

constexpr double q = 4.0;

// Support moments (sagging positive) of a beam simply supported at every node, uniform q:
// M(i-1) L(i) + 2 M(i) (L(i) + L(i+1)) + M(i+1) L(i+1) = -q (L(i)^3 + L(i+1)^3) / 4.
std::vector<double> three_moments(const std::vector<double>& len) {
    const std::size_t n = len.size();
    std::vector<double> mom(n + 1, 0.0);  // node moments, ends 0
    if (n < 2) return mom;
    const std::size_t u = n - 1;
    std::vector<std::vector<double>> a(u, std::vector<double>(u + 1, 0.0));
    for (std::size_t i = 0; i < u; ++i) {
        const double l1 = len[i], l2 = len[i + 1];
        if (i > 0) a[i][i - 1] = l1;
        a[i][i] = 2 * (l1 + l2);
        if (i + 1 < u) a[i][i + 1] = l2;
        a[i][u] = -q * (l1 * l1 * l1 + l2 * l2 * l2) / 4;
    }
    for (std::size_t i = 0; i < u; ++i)  // Gauss elimination, diagonally dominant
        for (std::size_t r = i + 1; r < u; ++r) {
            const double f = a[r][i] / a[i][i];
            for (std::size_t c = i; c <= u; ++c) a[r][c] -= f * a[i][c];
        }
    for (std::size_t i = u; i-- > 0;) {
        double s = a[i][u];
        for (std::size_t c = i + 1; c < u; ++c) s -= a[i][c] * mom[c + 1];
        mom[i + 1] = s / a[i][i];
    }
    return mom;
}

struct Case {
    const char* name;
    std::vector<double> lengths;
};

class ContinuousBeam : public BeamTest, public ::testing::WithParamInterface<Case> {};

TEST_P(ContinuousBeam, UniformLoadOnAllSpans) {
    const auto& len = GetParam().lengths;
    std::vector<float> lf(len.begin(), len.end());
    beam(lf, std::string(len.size() + 1, 'R'));
    for (std::size_t s = 1; s <= len.size(); ++s) uniform(kCaseG, static_cast<int>(s), static_cast<float>(q));
    solve_g();
    const auto mom = three_moments(len);
    std::vector<double> reaction(len.size() + 2, 0.0);
    for (std::size_t i = 0; i < len.size(); ++i) {
        const int s = static_cast<int>(i + 1);
        const double l = len[i], ml = mom[i], mr = mom[i + 1];
        const double vl = q * l / 2 + (mr - ml) / l, vr = -q * l / 2 + (mr - ml) / l;
        reaction[i + 1] += vl;
        reaction[i + 2] -= vr;
        SCOPED_TRACE("span " + std::to_string(s));
        EXPECT_TRUE(Near(M(s, 0.0), ml, 1e-5));
        EXPECT_TRUE(Near(M(s, l), mr, 1e-5));
        EXPECT_TRUE(Near(V(s, 0.0), vl, 1e-5));
        EXPECT_TRUE(Near(V(s, l), vr, 1e-5));
        // Largest sagging M(l) + vl^2 / (2q) at x0 = vl / q; the best station is within half a
        // division of x0 and short of the peak by at most q (dx/2)^2 / 2.
        const double x0 = vl / q, peak = ml + vl * vl / (2 * q), dx = l / 50;
        const auto [best, at] = [&] {
            double b = -1e9, x = 0;
            for (int k = 1; k <= count(s); ++k)
                if (c().moment[s][k] > b) b = c().moment[s][k], x = x_at(s, k);
            return std::pair{b, x};
        }();
        EXPECT_LE(best, peak + 1e-4);
        EXPECT_GE(best, peak - q * dx * dx / 8 - 1e-4);
        EXPECT_LE(std::fabs(at - x0), dx / 2 + 1e-4);
        // Mid-span: simple-beam deflection plus the effect of the two end moments.
        const double w_down = 5 * q * std::pow(l, 4) / 384 + (ml + mr) * l * l / 16;
        EXPECT_TRUE(Near(w(s, l / 2), -w_down / kEI * 1000, 1e-4));
    }
    ASSERT_EQ(supports().support_count, static_cast<int>(len.size() + 1));
    for (std::size_t k = 1; k <= len.size() + 1; ++k)
        EXPECT_TRUE(Near(c().reaction_force[k], reaction[k], 1e-5)) << "support " << k;
}

INSTANTIATE_TEST_SUITE_P(Spans, ContinuousBeam,
                         ::testing::Values(Case{"TwoEqual", {6.0, 6.0}}, Case{"TwoUnequal", {4.0, 6.5}},
                                           Case{"ThreeEqual", {5.5, 5.5, 5.5}},
                                           Case{"ThreeUnequal", {4.0, 6.0, 5.0}},
                                           Case{"FiveUnequal", {3.0, 7.2, 4.4, 6.0, 2.5}}),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

// The handbook coefficients of equal spans.
TEST_F(BeamTest, EqualSpanCoefficients) {
    const double l = 6.0;
    beam({6.0f, 6.0f}, "RRR");
    uniform(kCaseG, 1, 4.0f);
    uniform(kCaseG, 2, 4.0f);
    solve_g();
    EXPECT_TRUE(Near(M(1, l), -q * l * l / 8, 1e-5));
    EXPECT_TRUE(Near(c().reaction_force[1], 3 * q * l / 8, 1e-5));
    EXPECT_TRUE(Near(c().reaction_force[2], 5 * q * l / 4, 1e-5));
    EXPECT_TRUE(Near(c().reaction_force[3], 3 * q * l / 8, 1e-5));
    EXPECT_TRUE(Near(w(1, 3.0), -q * std::pow(l, 4) / 192 / kEI * 1000, 1e-4));

    beam({5.0f, 5.0f, 5.0f}, "RRRR");
    for (int s = 1; s <= 3; ++s) uniform(kCaseG, s, 4.0f);
    solve_g();
    EXPECT_TRUE(Near(M(1, 5.0), -q * 25 / 10, 1e-5));
    EXPECT_TRUE(Near(M(2, 2.5), q * 25 * 0.025, 1e-4));
    EXPECT_TRUE(Near(c().reaction_force[1], 0.4 * q * 5, 1e-5));
    EXPECT_TRUE(Near(c().reaction_force[2], 1.1 * q * 5, 1e-5));
}

// band_width is 4 for every beam; equation_count 2 per node.
TEST_F(BeamTest, BandSize) {
    for (int n = 1; n <= 5; ++n) {
        beam(std::vector<float>(static_cast<std::size_t>(n), 4.0f), std::string(static_cast<std::size_t>(n + 1), 'R'));
        const BeamStiffness k = Assemble_and_factorise(p.span_count, p.span_length, p.e_modulus, p.inertia, p.supports);
        ASSERT_TRUE(k.factorised);
        EXPECT_EQ(k.band_width, 4);
        EXPECT_EQ(k.equation_count, 2 * (n + 1));
    }
}

}  // namespace
}  // namespace tovran::test
