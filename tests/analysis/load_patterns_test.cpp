// Load patterns of Q1, combinations and envelopes over a whole run.
#include <set>

#include "beam_fixture.h"

namespace tovran::test {
namespace {

const std::vector<float> kLengths = {4.0f, 5.5f, 3.5f, 6.0f, 4.5f};

struct PatternCase {
    int spans;
    std::vector<std::set<int>> loaded;  // spans carrying Q1 in patterns 1..count
};

class LoadPatterns : public BeamTest, public ::testing::WithParamInterface<PatternCase> {};

// Q1 alone, uniform on every span: in result record p the drop of shear over span s is the
// factored load on the span when pattern p loads it, and 0 otherwise.
TEST_P(LoadPatterns, Q1OnTheSpansOfEachPattern) {
    ScratchFolder folder;
    const auto& c = GetParam();
    beam(std::vector<float>(kLengths.begin(), kLengths.begin() + c.spans), std::string(c.spans + 1, 'R'));
    for (int s = 1; s <= c.spans; ++s) uniform(kCaseQ1, s, 2.0f);
    run(2);
    ASSERT_EQ(r.pattern_count, static_cast<int>(c.loaded.size()));
    const auto bytes = read_bytes("Resultater");
    ASSERT_EQ(bytes.size(), c.loaded.size() * kResultsRecordLength);
    for (std::size_t n = 0; n < c.loaded.size(); ++n) {
        for (int s = 1; s <= c.spans; ++s) {
            const std::size_t rec = n * kResultsRecordLength;
            const double drop = f32_at(bytes, rec + 4 * (s + 11 * 1)) - f32_at(bytes, rec + 4 * (s + 11 * 2));
            const double expected = c.loaded[n].count(s) ? 1.5 * 2.0 * kLengths[s - 1] : 0.0;
            EXPECT_NEAR(drop, expected, 1e-4) << "pattern " << n + 1 << " span " << s;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    SpanCounts, LoadPatterns,
    ::testing::Values(
        PatternCase{2, {{}, {1, 2}, {1}, {2}}},
        PatternCase{3, {{}, {1, 2, 3}, {1}, {2}, {3}, {1, 3}, {1, 2}, {2, 3}}},
        PatternCase{4, {{}, {1, 2, 3, 4}, {1}, {2}, {3}, {4}, {1, 3}, {2, 4}, {1, 2}, {2, 3}, {3, 4}, {1, 2, 4}, {1, 3, 4}}},
        PatternCase{5, {{}, {1, 2, 3, 4, 5}, {1}, {2}, {3}, {4}, {5}, {1, 3, 5}, {2, 4}, {1, 2}, {2, 3}, {3, 4}, {4, 5},
                        {1, 2, 4}, {1, 3, 4}, {2, 4, 5}, {2, 3, 5}}}),
    [](const auto& param_info) { return std::to_string(param_info.param.spans) + "Spans"; });

class Combinations : public BeamTest {
public:
    ScratchFolder folder;
    // Two equal spans of 6 m, G and Q1 uniform on both, "Euc" 6.10b.
    void two_spans(float g, float q1, const char* supports = "RRR") {
        beam({6.0f, 6.0f}, supports);
        uniform(kCaseG, 1, g);
        uniform(kCaseG, 2, g);
        uniform(kCaseQ1, 1, q1);
        uniform(kCaseQ1, 2, q1);
    }
    // Largest sagging of span 1 of two equal spans carrying w1 and w2 (three-moment equation).
    static double sagging_span1(double w1, double w2, double l) {
        const double mb = -(w1 + w2) * l * l / 16;
        const double ra = w1 * l / 2 + mb / l;
        return ra * ra / (2 * w1);
    }
};

// A pattern run finds the larger sagging of Q1 on one span alone, which the single
// combination of type 1 misses; the hogging over the inner support is the full load's.
TEST_F(Combinations, PatternEnvelopeExceedsSingleCombination) {
    const double g = 1.1475 * 2.0, q = 1.5 * 5.0, l = 6.0;
    two_spans(2.0f, 5.0f);
    run(1);
    const double single = -extreme(env().moment_min, 1, false).first;
    EXPECT_TRUE(Near(single, 9 * (g + q) * l * l / 128, 2e-3));

    two_spans(2.0f, 5.0f);
    run(2);
    const double pattern = -extreme(env().moment_min, 1, false).first;
    EXPECT_TRUE(Near(pattern, sagging_span1(g + q, g, l), 2e-3));
    EXPECT_GT(pattern, single * 1.05);
    EXPECT_TRUE(Near(env().moment_max[1][2], (g + q) * l * l / 8, 1e-5));
    EXPECT_TRUE(Near(env().moment_max[2][1], (g + q) * l * l / 8, 1e-5));
}

// Light G and heavy Q1: with Q1 on span 2 only the first support lifts.
TEST_F(Combinations, EnvelopeKeepsUpliftAndPressure) {
    const double g = 1.1475 * 0.5, q = 1.5 * 10.0, l = 6.0;
    two_spans(0.5f, 10.0f);
    run(2);
    auto ra = [&](double w1, double w2) { return w1 * l / 2 - (w1 + w2) * l / 16; };
    EXPECT_TRUE(Near(env().reaction_force_min[1], ra(g, g + q), 1e-5));
    EXPECT_TRUE(Near(env().reaction_force_max[1], ra(g + q, g), 1e-5));
    EXPECT_LT(env().reaction_force_min[1], 0.0f);
}

// Type 1 on a simply supported span: one combination split by sign.
TEST_F(Combinations, SingleCombinationSplitBySign) {
    beam({6.0f}, "RR");
    p.factors = Euc_factors(CombinationEquation::Eq610a);
    uniform(kCaseG, 1, 2.0f);
    run(1);
    // 1.35 x q L^2 / 8 sagging, stored negative; reactions 1.35 q L / 2.
    EXPECT_TRUE(Near(comb().moment[1][row(1, 3.0)], -1.35 * 9.0, 1e-6));
    EXPECT_TRUE(Near(comb().reaction_force[1], 1.35 * 6.0, 1e-6));
    EXPECT_TRUE(Near(comb().reaction_force[2], 1.35 * 6.0, 1e-6));
    // Final deflection (1 + kdef) x 5 q L^4 / (384 EI), downward.
    EXPECT_TRUE(Near(comb().deflection[1][row(1, 3.0)], -1.6 * 5 * 2.0 * 1296 / 384 / kEI * 1000, 1e-5));
    for (int k = 1; k <= count(1); ++k) {
        const double x = x_at(1, k);
        EXPECT_EQ(env().moment_max[1][k], 0.0f);
        EXPECT_EQ(env().deflection_max[1][k], 0.0f);
        if (x < 2.99) {
            EXPECT_GT(env().shear_max[1][k], 0.0f);
            EXPECT_EQ(env().shear_min[1][k], 0.0f);
        } else if (x > 3.01) {
            EXPECT_EQ(env().shear_max[1][k], 0.0f);
            EXPECT_LT(env().shear_min[1][k], 0.0f);
        }
    }
    EXPECT_TRUE(Near(env().reaction_force_max[1], 8.1, 1e-6));
    EXPECT_EQ(env().reaction_force_min[1], 0.0f);

    beam({6.0f}, "RR");
    p.factors = Euc_factors(CombinationEquation::Eq610b);
    uniform(kCaseG, 1, 2.0f);
    run(1);
    EXPECT_TRUE(Near(comb().moment[1][row(1, 3.0)], -1.1475 * 9.0, 1e-6));
}

// The user's factors: set b serves 6.10b, set a serves 6.10a, each for the deflection
// (serviceability factor) and for the forces and reactions (ultimate factor) alike.
TEST_F(Combinations, UserFactorSets) {
    UserFactorSets user;
    user.sls_a = {1.3f, 9.0f, 0.6f};
    user.uls_a = {1.45f, 9.0f, 0.9f};
    user.sls_b = {1.7f, 1.1f, 9.0f};
    user.uls_b = {1.25f, 1.4f, 9.0f};
    beam({6.0f}, "RR");
    p.factors = Case_factors(user, CombinationEquation::Eq610b);
    uniform(kCaseG, 1, 2.0f);
    uniform(kCaseQ1, 1, 3.0f);
    run(1);
    EXPECT_TRUE(Near(comb().moment[1][row(1, 3.0)], -(1.25 * 2.0 + 1.4 * 3.0) * 36 / 8, 1e-6));
    EXPECT_TRUE(Near(comb().reaction_force[1], (1.25 * 2.0 + 1.4 * 3.0) * 3, 1e-6));
    EXPECT_TRUE(Near(comb().deflection[1][row(1, 3.0)], -(1.7 * 2.0 + 1.1 * 3.0) * 5 * 1296 / 384 / kEI * 1000, 1e-5));

    beam({6.0f}, "RR");
    p.factors = Case_factors(user, CombinationEquation::Eq610a);
    uniform(kCaseG, 1, 2.0f);
    uniform(kCaseQ2, 1, 3.0f);
    run(1);
    EXPECT_TRUE(Near(comb().moment[1][row(1, 3.0)], -(1.45 * 2.0 + 0.9 * 3.0) * 36 / 8, 1e-6));
    EXPECT_TRUE(Near(comb().reaction_force[2], (1.45 * 2.0 + 0.9 * 3.0) * 3, 1e-6));
    EXPECT_TRUE(Near(comb().deflection[1][row(1, 3.0)], -(1.3 * 2.0 + 0.6 * 3.0) * 5 * 1296 / 384 / kEI * 1000, 1e-5));
}

// The nine slots of a national choice: 6.10a or 6.10b for the forces, the serviceability slot
// for the deflection whatever the expression.
TEST(CaseFactorSelection, SlotsOfTheExpression) {
    const AnnexFactorSlots slots{{1.6f, 1.18f, 0.82f}, {1.35f, 1.05f, 0.9f}, {1.1475f, 1.5f, 0.75f}};
    const CaseFactorSet a = Case_factors(slots, CombinationEquation::Eq610a);
    const CaseFactorSet b = Case_factors(slots, CombinationEquation::Eq610b);
    for (std::size_t c = 0; c < 3; ++c) {
        EXPECT_EQ(a[c].sls, slots.sls[c]);
        EXPECT_EQ(b[c].sls, slots.sls[c]);
        EXPECT_EQ(a[c].uls, slots.uls_610a[c]);
        EXPECT_EQ(b[c].uls, slots.uls_610b[c]);
    }
}

// The combination fills the stations of each span only; rows beyond the count stay 0.
TEST_F(Combinations, OnlyTheStationsOfTheSpan) {
    beam({6.0f}, "RR");
    uniform(kCaseG, 1, 2.0f);
    run(1);
    ASSERT_EQ(count(1), 51);
    for (int k = 52; k <= kMaxStations; ++k) {
        EXPECT_EQ(comb().moment[1][k], 0.0f);
        EXPECT_EQ(comb().shear[1][k], 0.0f);
        EXPECT_EQ(comb().deflection[1][k], 0.0f);
    }
    // G with 6.10b: 1.1475 q L^2 / 8 stored hogging-positive, i.e. negative at mid-span.
    EXPECT_TRUE(Near(comb().moment[1][row(1, 3.0)], -1.1475 * 9.0, 1e-6));
}

// Type 2 with Q1 and Q2 on span 2 only: every candidate but G alone loads span 2 only, which
// lifts span 1; its largest sagging is that of G alone on both spans, 9 g L^2 / 128.
TEST_F(Combinations, SaggingOfAnUnloadedSpanComesFromGAlone) {
    const double g = 1.1475 * 2.0, l = 6.0;
    beam({6.0f, 6.0f}, "RRR");
    uniform(kCaseG, 1, 2.0f);
    uniform(kCaseG, 2, 2.0f);
    uniform(kCaseQ1, 2, 5.0f);
    uniform(kCaseQ2, 2, 3.0f);
    run(2);
    const auto [sagging, at] = extreme(env().moment_min, 1, false);
    // The peak at 3L/8 = 2.25 falls 0.03 m from the nearest station (2.28).
    EXPECT_TRUE(Near(-sagging, 9 * g * l * l / 128 - g * 0.03 * 0.03 / 2, 1e-5));
    EXPECT_NEAR(at, 2.28, 1e-4);
    // The hogging over the inner support is the largest with everything on span 2:
    // (w1 + w2) L^2 / 16 with w2 = g + 1.5 x 5 + 1.05 x 3.
    EXPECT_TRUE(Near(env().moment_max[1][2], (g + g + 1.5 * 5 + 1.05 * 3) * l * l / 16, 1e-5));
}

// Two equal spans, clamped at the first node, simply supported at the others, w1 and w2 on the
// spans: the equation of three moments with a span of no length at the clamp,
//   2 MA + MB = -w1 L^2 / 4,   MA + 4 MB = -(w1 + w2) L^2 / 4,
// gives MA = -(3 w1 - w2) L^2 / 28, and the clamp exerts the moment -MA (counterclockwise
// positive). With G on both spans and Q1 by pattern (6.10b: 1.1475 G, 1.5 Q1) the largest
// comes with Q1 on span 1 alone, the most negative with Q1 on span 2 alone.
TEST_F(Combinations, ClampMomentEnvelopeOverThePatterns) {
    const double l = 6.0, g = 1.1475 * 1.0, q = 1.5 * 4.0;
    auto clamp = [&](double w1, double w2) { return (3 * w1 - w2) * l * l / 28; };
    two_spans(1.0f, 4.0f, "IRR");
    run(2);
    ASSERT_EQ(supports().support_node[1], 1);
    EXPECT_TRUE(Near(env().reaction_moment_max[1], clamp(g + q, g), 1e-5));
    EXPECT_TRUE(Near(env().reaction_moment_min[1], clamp(g, g + q), 1e-5));
    ASSERT_LT(clamp(g, g + q), 0.0);
    // The same at the clamp's station, hogging positive.
    EXPECT_TRUE(Near(env().moment_max[1][1], clamp(g + q, g), 1e-5));
    EXPECT_TRUE(Near(env().moment_min[1][1], clamp(g, g + q), 1e-5));
    // Pattern by pattern: G alone (and G + Q2 without Q2), Q1 on both spans, on 1, on 2.
    const double expected[] = {clamp(g, g), clamp(g + q, g + q), clamp(g + q, g), clamp(g, g + q)};
    ASSERT_EQ(r.patterns.size(), 4u);
    for (std::size_t n = 0; n < 4; ++n)
        EXPECT_TRUE(Near(r.patterns[n].reaction_moment[1], expected[n], 1e-5)) << "pattern " << n + 1;

    // The single combination of type 1 has Q1 on both spans.
    run(1);
    EXPECT_TRUE(Near(env().reaction_moment_max[1], clamp(g + q, g + q), 1e-5));
    EXPECT_EQ(env().reaction_moment_min[1], 0.0f);
}

// Type 1 writes the geometry with pattern count 1 and one result record holding G + Q1 + Q2.
TEST_F(Combinations, SingleCombinationScratchRecords) {
    const double l = 6.0;
    beam({6.0f, 6.0f}, "RRR");
    uniform(kCaseG, 1, 2.0f);
    uniform(kCaseG, 2, 2.0f);
    uniform(kCaseQ1, 1, 5.0f);
    uniform(kCaseQ2, 2, 3.0f);
    run(1);
    const auto geo = read_bytes("Geometri");
    EXPECT_EQ(i16_at(geo, 2), 1);
    const auto res = read_bytes("Resultater");
    ASSERT_EQ(res.size(), kResultsRecordLength);
    // Three-moment equation of two equal spans: MB = -(w1 + w2) L^2 / 16; RA = w1 L / 2 + MB / L.
    const double w1 = 1.1475 * 2 + 1.5 * 5, w2 = 1.1475 * 2 + 1.05 * 3;
    const double mb = -(w1 + w2) * l * l / 16;
    EXPECT_TRUE(Near(f32_at(res, 27984 + 4 * 1), w1 * l / 2 + mb / l, 1e-5));
    EXPECT_TRUE(Near(f32_at(res, 27984 + 4 * 3), w2 * l / 2 + mb / l, 1e-5));
    EXPECT_TRUE(Near(f32_at(res, 9328 + 4 * (2 + 11 * 1)), -mb, 1e-5));
}

// One span under type 2 is computed as type 1.
TEST_F(Combinations, OneSpanPatternRunIsSingleCombination) {
    beam({6.0f}, "IR");
    uniform(kCaseG, 1, 2.0f);
    point(kCaseQ1, 1, 7.0f, 2.2f);
    uniform(kCaseQ2, 1, 1.0f);
    run(1);
    const Envelopes single = env();
    run(2);
    EXPECT_EQ(r.pattern_count, 1);
    EXPECT_EQ(single.moment_min, env().moment_min);
    EXPECT_EQ(single.moment_max, env().moment_max);
    EXPECT_EQ(single.deflection_min, env().deflection_min);
}

// Self weight joins G once on every span, whatever the uniform rows.
TEST_F(Combinations, SelfWeightOncePerSpan) {
    for (int rows : {0, 1, 2}) {
        beam({4.0f, 6.0f}, "RRR");
        p.self_weight_included = true;
        p.self_weight[1] = p.self_weight[2] = 0.5f;
        if (rows >= 1) uniform(kCaseG, 2, 3.0f);
        if (rows >= 2) uniform(kCaseG, 1, 1.0f);
        solve_g();
        double total = 0;
        for (int k = 1; k <= supports().support_count; ++k) total += c().reaction_force[k];
        const double expected = 0.5 * 10 + (rows >= 1 ? 3.0 * 6 : 0) + (rows >= 2 ? 1.0 * 4 : 0);
        EXPECT_TRUE(Near(total, expected, 1e-5)) << rows << " uniform rows";
        EXPECT_TRUE(r.g_distributed_load);
    }
}

}  // namespace
}  // namespace tovran::test

namespace tovran::test {
namespace {

// G and Q2 are solved once for all patterns; every pattern's combination must be exactly G + Q2
// + Q1 on its spans as the three cases give them solved on their own.
TEST_F(Combinations, EveryPatternIsGPlusQ2PlusItsQ1) {
    auto loaded_beam = [&](const std::set<int>& q1_spans) {
        beam({4.4f, 5.3f, 3.1f}, "IRRF");
        for (int c = kCaseG; c <= kCaseQ2; ++c) {
            const float d = 0.05f * static_cast<float>(c);
            for (int s = 1; s <= 3; ++s) {
                if (c == kCaseQ1 && !q1_spans.count(s)) continue;
                uniform(c, s, 1.0f + d);
                trapezoid(c, s, 0.4f + d, 3.0f, 2.0f, 0.5f);
                point(c, s, 4.0f, 1.7f + d);
                moment(c, s, -2.0f, 2.3f + d);
            }
            if (c != kCaseQ1 || q1_spans.count(2)) moment(c, 2, 1.5f, 0.0004f);  // at the inner node
        }
    };
    loaded_beam({1, 2, 3});
    run(2);
    const AnalysisResults patterns = r;
    const CaseFactorSet f = p.factors;
    const StationCounts station_count = p.station_count;  // the stations of every load
    const StationTable station_x = p.station_x;
    const std::vector<std::set<int>> spans = {{}, {1, 2, 3}, {1}, {2}, {3}, {1, 3}, {1, 2}, {2, 3}};
    ASSERT_EQ(patterns.patterns.size(), spans.size());
    for (std::size_t n = 0; n < spans.size(); ++n) {
        SCOPED_TRACE("pattern " + std::to_string(n + 1));
        loaded_beam(spans[n]);
        p.station_count = station_count;
        p.station_x = station_x;
        const CaseResults g = Analyse_load_case(p, LoadCase::G).last_case;
        const CaseResults q2 = Analyse_load_case(p, LoadCase::Q2).last_case;
        const CaseResults q1 = Analyse_load_case(p, LoadCase::Q1).last_case;
        // Products in double precision, every running sum stored in single precision.
        auto sum = [&](float vg, float vq2, float vq1, float CaseFactors::*factor, bool q1_on) {
            const auto fg = f[0].*factor, f1 = f[1].*factor, f2 = f[2].*factor;
            float v = static_cast<float>(double(fg) * vg);
            v = static_cast<float>(double(v) + double(f2) * vq2);
            return q1_on ? static_cast<float>(double(v) + double(f1) * vq1) : v;
        };
        const Combination& got = patterns.patterns[n];
        for (int s = 1; s <= 3; ++s)
            for (int k = 1; k <= count(s); ++k) {
                EXPECT_EQ(got.shear[s][k], sum(g.shear[s][k], q2.shear[s][k], q1.shear[s][k], &CaseFactors::uls, n > 0));
                EXPECT_EQ(got.moment[s][k],
                          sum(-g.moment[s][k], -q2.moment[s][k], -q1.moment[s][k], &CaseFactors::uls, n > 0));
            }
        for (int k = 1; k <= 3; ++k)
            EXPECT_EQ(got.reaction_force[k], sum(g.reaction_force[k], q2.reaction_force[k], q1.reaction_force[k],
                                                 &CaseFactors::uls, n > 0));
    }
}

}  // namespace
}  // namespace tovran::test
