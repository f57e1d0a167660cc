// Load patterns of Q1, combinations and envelopes over a whole run.
#include <set>

#include "calc/analysis/combinations.h"
#include "calc/analysis/scratch_files.h"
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
    m.psi0_q1_index = m.psi0_q2_index = 5;
    m.service_class = 1;
    for (int s = 1; s <= c.spans; ++s) uniform(kCaseQ1, s, 2.0f);
    run(2);
    ASSERT_EQ(m.pattern_count, static_cast<int>(c.loaded.size()));
    const auto bytes = read_bytes("Resultater");
    ASSERT_EQ(bytes.size(), c.loaded.size() * kResultsRecordLength);
    for (std::size_t p = 0; p < c.loaded.size(); ++p) {
        for (int s = 1; s <= c.spans; ++s) {
            const std::size_t rec = p * kResultsRecordLength;
            const double drop = f32_at(bytes, rec + 4 * (s + 11 * 1)) - f32_at(bytes, rec + 4 * (s + 11 * 2));
            const double expected = c.loaded[p].count(s) ? 1.5 * 2.0 * kLengths[s - 1] : 0.0;
            EXPECT_NEAR(drop, expected, 1e-4) << "pattern " << p + 1 << " span " << s;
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
    // Two equal spans of 6 m, G 2 kN/m and Q1 5 kN/m on both, "Euc" 6.10b.
    void two_spans(float g, float q1) {
        beam({6.0f, 6.0f}, "RRR");
        m.psi0_q1_index = m.psi0_q2_index = 5;
        m.service_class = 1;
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
    const double single = -extreme(m.env_moment_min, 1, false).first;
    EXPECT_TRUE(Near(single, 9 * (g + q) * l * l / 128, 2e-3));

    reset_model();
    two_spans(2.0f, 5.0f);
    run(2);
    const double pattern = -extreme(m.env_moment_min, 1, false).first;
    EXPECT_TRUE(Near(pattern, sagging_span1(g + q, g, l), 2e-3));
    EXPECT_GT(pattern, single * 1.05);
    EXPECT_TRUE(Near(m.env_moment_max[1][2], (g + q) * l * l / 8, 1e-5));
    EXPECT_TRUE(Near(m.env_moment_max[2][1], (g + q) * l * l / 8, 1e-5));
}

// Light G and heavy Q1: with Q1 on span 2 only the first support lifts.
TEST_F(Combinations, EnvelopeKeepsUpliftAndPressure) {
    const double g = 1.1475 * 0.5, q = 1.5 * 10.0, l = 6.0;
    two_spans(0.5f, 10.0f);
    run(2);
    auto ra = [&](double w1, double w2) { return w1 * l / 2 - (w1 + w2) * l / 16; };
    EXPECT_TRUE(Near(m.env_reaction_force_min[1], ra(g, g + q), 1e-5));
    EXPECT_TRUE(Near(m.env_reaction_force_max[1], ra(g + q, g), 1e-5));
    EXPECT_LT(m.env_reaction_force_min[1], 0.0f);
}

// Type 1 on a simply supported span: one combination split by sign.
TEST_F(Combinations, SingleCombinationSplitBySign) {
    beam({6.0f}, "RR");
    m.combination_equation = CombinationEquation::Eq610a;
    m.psi0_q1_index = m.psi0_q2_index = 5;
    m.service_class = 1;
    uniform(kCaseG, 1, 2.0f);
    run(1);
    // 1.35 x q L^2 / 8 sagging, stored negative; reactions 1.35 q L / 2.
    EXPECT_TRUE(Near(m.comb_moment[1][row(1, 3.0)], -1.35 * 9.0, 1e-6));
    EXPECT_TRUE(Near(m.comb_reaction_force[1], 1.35 * 6.0, 1e-6));
    EXPECT_TRUE(Near(m.comb_reaction_force[2], 1.35 * 6.0, 1e-6));
    // Final deflection (1 + kdef) x 5 q L^4 / (384 EI), downward.
    EXPECT_TRUE(Near(m.comb_deflection[1][row(1, 3.0)], -1.6 * 5 * 2.0 * 1296 / 384 / kEI * 1000, 1e-5));
    for (int k = 1; k <= m.points_per_span[1]; ++k) {
        const double x = m.point_x[1][k];
        EXPECT_EQ(m.env_moment_max[1][k], 0.0f);
        EXPECT_EQ(m.env_deflection_max[1][k], 0.0f);
        if (x < 2.99) {
            EXPECT_GT(m.env_shear_max[1][k], 0.0f);
            EXPECT_EQ(m.env_shear_min[1][k], 0.0f);
        } else if (x > 3.01) {
            EXPECT_EQ(m.env_shear_max[1][k], 0.0f);
            EXPECT_LT(m.env_shear_min[1][k], 0.0f);
        }
    }
    EXPECT_TRUE(Near(m.env_reaction_force_max[1], 8.1, 1e-6));
    EXPECT_EQ(m.env_reaction_force_min[1], 0.0f);

    reset_model();
    beam({6.0f}, "RR");
    m.combination_equation = CombinationEquation::Eq610b;
    m.psi0_q1_index = m.psi0_q2_index = 5;
    m.service_class = 1;
    uniform(kCaseG, 1, 2.0f);
    run(1);
    EXPECT_TRUE(Near(m.comb_moment[1][row(1, 3.0)], -1.1475 * 9.0, 1e-6));
}

// Under "Use" the user's set b serves 6.10b: its serviceability factor for the deflection and its
// ultimate factor for the forces and reactions.
TEST_F(Combinations, UserFactorsOfSetB) {
    beam({6.0f}, "RR");
    m.annex_code = Annex::User;
    m.combination_equation = CombinationEquation::Eq610b;
    m.user_g_factor_sls_a = 9.0f, m.user_g_factor_uls_a = 9.0f;
    m.user_g_factor_sls_b = 1.7f, m.user_g_factor_uls_b = 1.25f;
    m.user_q1_factor_sls_b = 1.1f, m.user_q1_factor_uls_b = 1.4f;
    uniform(kCaseG, 1, 2.0f);
    uniform(kCaseQ1, 1, 3.0f);
    run(1);
    EXPECT_TRUE(Near(m.comb_moment[1][row(1, 3.0)], -(1.25 * 2.0 + 1.4 * 3.0) * 36 / 8, 1e-6));
    EXPECT_TRUE(Near(m.comb_reaction_force[1], (1.25 * 2.0 + 1.4 * 3.0) * 3, 1e-6));
    EXPECT_TRUE(Near(m.comb_deflection[1][row(1, 3.0)], -(1.7 * 2.0 + 1.1 * 3.0) * 5 * 1296 / 384 / kEI * 1000, 1e-5));
}

// Under "Use" with 6.10a the user's set a serves the deflection and the forces alike.
TEST_F(Combinations, UserFactorsOfSetA) {
    beam({6.0f}, "RR");
    m.annex_code = Annex::User;
    m.combination_equation = CombinationEquation::Eq610a;
    m.user_g_factor_sls_a = 1.3f, m.user_g_factor_uls_a = 1.45f;
    m.user_g_factor_sls_b = 9.0f, m.user_g_factor_uls_b = 9.0f;
    m.user_q2_factor_sls_a = 0.6f, m.user_q2_factor_uls_a = 0.9f;
    m.user_q2_factor_sls_b = 9.0f, m.user_q2_factor_uls_b = 9.0f;
    uniform(kCaseG, 1, 2.0f);
    uniform(kCaseQ2, 1, 3.0f);
    run(1);
    EXPECT_TRUE(Near(m.comb_moment[1][row(1, 3.0)], -(1.45 * 2.0 + 0.9 * 3.0) * 36 / 8, 1e-6));
    EXPECT_TRUE(Near(m.comb_reaction_force[2], (1.45 * 2.0 + 0.9 * 3.0) * 3, 1e-6));
    EXPECT_TRUE(Near(m.comb_deflection[1][row(1, 3.0)], -(1.3 * 2.0 + 0.6 * 3.0) * 5 * 1296 / 384 / kEI * 1000, 1e-5));
}

// The combination touches the stations of the span only; an unknown case code changes nothing.
TEST_F(Combinations, OnlyTheStationsOfTheSpanAndKnownCodes) {
    beam({6.0f}, "RR");
    m.psi0_q1_index = m.psi0_q2_index = 5;
    m.service_class = 1;
    Set_load_factors();
    Set_sls_factors();
    uniform(kCaseG, 1, 2.0f);
    solve_g();
    ASSERT_EQ(m.points_per_span[1], 51);
    m.comb_moment[1][52] = m.comb_shear[1][52] = m.comb_deflection[1][52] = 7.0f;
    Combine_span_results("Egen", 1);
    Combine_reactions("Egen");
    EXPECT_EQ(m.comb_moment[1][52], 7.0f);
    EXPECT_EQ(m.comb_shear[1][52], 7.0f);
    EXPECT_EQ(m.comb_deflection[1][52], 7.0f);
    const auto moment = m.comb_moment, deflection = m.comb_deflection;
    const auto reactions = m.comb_reaction_force;
    Combine_span_results("Snow", 1);
    Combine_reactions("Snow");
    EXPECT_EQ(moment, m.comb_moment);
    EXPECT_EQ(deflection, m.comb_deflection);
    EXPECT_EQ(reactions, m.comb_reaction_force);
    // G with 6.10b: 1.1475 q L^2 / 8 stored hogging-positive, i.e. negative at mid-span.
    EXPECT_TRUE(Near(m.comb_moment[1][row(1, 3.0)], -1.1475 * 9.0, 1e-6));
}

// Type 2 with Q1 and Q2 on span 2 only: every candidate but G alone loads span 2 only, which
// lifts span 1; its largest sagging is that of G alone on both spans, 9 g L^2 / 128.
TEST_F(Combinations, SaggingOfAnUnloadedSpanComesFromGAlone) {
    const double g = 1.1475 * 2.0, l = 6.0;
    beam({6.0f, 6.0f}, "RRR");
    m.psi0_q1_index = m.psi0_q2_index = 5;
    m.service_class = 1;
    uniform(kCaseG, 1, 2.0f);
    uniform(kCaseG, 2, 2.0f);
    uniform(kCaseQ1, 2, 5.0f);
    uniform(kCaseQ2, 2, 3.0f);
    run(2);
    const auto [sagging, at] = extreme(m.env_moment_min, 1, false);
    // The peak at 3L/8 = 2.25 falls 0.03 m from the nearest station (2.28).
    EXPECT_TRUE(Near(-sagging, 9 * g * l * l / 128 - g * 0.03 * 0.03 / 2, 1e-5));
    EXPECT_NEAR(at, 2.28, 1e-4);
    // The hogging over the inner support is the largest with everything on span 2:
    // (w1 + w2) L^2 / 16 with w2 = g + 1.5 x 5 + 1.05 x 3.
    EXPECT_TRUE(Near(m.env_moment_max[1][2], (g + g + 1.5 * 5 + 1.05 * 3) * l * l / 16, 1e-5));
}

// Type 1 writes the geometry with pattern count 1 and one result record holding G + Q1 + Q2.
TEST_F(Combinations, SingleCombinationScratchRecords) {
    const double l = 6.0;
    beam({6.0f, 6.0f}, "RRR");
    m.psi0_q1_index = m.psi0_q2_index = 5;
    m.service_class = 1;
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
    m.psi0_q1_index = m.psi0_q2_index = 5;
    m.service_class = 1;
    uniform(kCaseG, 1, 2.0f);
    point(kCaseQ1, 1, 7.0f, 2.2f);
    uniform(kCaseQ2, 1, 1.0f);
    run(1);
    const auto min1 = m.env_moment_min, max1 = m.env_moment_max;
    const auto def1 = m.env_deflection_min;
    run(2);
    EXPECT_EQ(m.pattern_count, 1);
    EXPECT_EQ(min1, m.env_moment_min);
    EXPECT_EQ(max1, m.env_moment_max);
    EXPECT_EQ(def1, m.env_deflection_min);
}

// Self weight joins G once on every span, whatever the uniform rows.
TEST_F(Combinations, SelfWeightOncePerSpan) {
    for (int rows : {0, 1, 2}) {
        reset_model();
        beam({4.0f, 6.0f}, "RRR");
        m.self_weight_included = kTrue;
        m.self_weight_load[1] = m.self_weight_load[2] = 0.5f;
        m.no_g_loads = kTrue;
        if (rows >= 1) uniform(kCaseG, 2, 3.0f);
        if (rows >= 2) uniform(kCaseG, 1, 1.0f);
        solve_g();
        double total = 0;
        for (int k = 1; k <= m.support_count; ++k) total += m.case_reaction_force[k];
        const double expected = 0.5 * 10 + (rows >= 1 ? 3.0 * 6 : 0) + (rows >= 2 ? 1.0 * 4 : 0);
        EXPECT_TRUE(Near(total, expected, 1e-5)) << rows << " uniform rows";
        EXPECT_EQ(m.no_g_loads, kFalse);
    }
}

}  // namespace
}  // namespace tovran::test

namespace tovran::test {
namespace {

// The pattern run keeps the fixed-end terms of G, Q2 and each span's Q1 for all patterns; the
// results must be exactly those of walking the load tables anew for every case.
TEST_F(Combinations, KeptLoadTermsGiveIdenticalResults) {
    beam({4.4f, 5.3f}, "IRF");
    m.psi0_q1_index = m.psi0_q2_index = 4;
    m.service_class = 2;
    for (int c = kCaseG; c <= kCaseQ2; ++c) {
        const float d = 0.05f * static_cast<float>(c);
        uniform(c, 1, 1.0f + d);
        trapezoid(c, 2, 0.4f + d, 3.1f, 2.0f, 0.5f);
        trapezoid(c, 1, 1.0f, 2.0f + d, 0.0f, 3.0f);
        point(c, 1, 4.0f, 1.7f + d);
        point(c, 2, 2.5f, 5.3f - d);
        moment(c, 2, 1.5f, 0.0004f);  // at the inner node
        moment(c, 1, -2.0f, 3.3f + d);
    }
    run(2);
    const auto env_v = m.env_shear_min, env_m = m.env_moment_max, env_w = m.env_deflection_min;
    const auto env_r = m.env_reaction_moment_max;
    // The same patterns case by case, every walk done afresh.
    Clear_envelopes();
    for (std::int16_t p = 1; p <= 4; ++p) {
        Clear_case_results();
        Clear_combination_results();
        Run_g_and_q2_cases(p);
        if (p == 1) continue;
        Clear_case_results();
        if (p == 2)
            Run_q1_all_spans(p);
        else
            Run_q1_single_span(p);
    }
    EXPECT_EQ(env_v, m.env_shear_min);
    EXPECT_EQ(env_m, m.env_moment_max);
    EXPECT_EQ(env_w, m.env_deflection_min);
    EXPECT_EQ(env_r, m.env_reaction_moment_max);
}

}  // namespace
}  // namespace tovran::test
