// The recalculation's hand-over: the beam problem as the project model holds it, and the results
// back into the model's named arrays.
#include <gtest/gtest.h>

#include "app/analysis_handover.h"

namespace tovran::test {
namespace {

class Handover : public ::testing::Test {
public:
    void SetUp() override { reset_model(); }
    void TearDown() override { reset_model(); }
    Model& m = model();
};

// Under "Use" the user's set of the expression (a for "610a", b otherwise); under a national
// choice its serviceability slot and its 6.10a or 6.10b slot.
TEST_F(Handover, FactorsOfTheChoiceAndExpression) {
    m.user_g_factor_sls_a = 1.1f, m.user_g_factor_uls_a = 1.2f, m.user_q2_factor_sls_a = 1.3f;
    m.user_g_factor_sls_b = 2.1f, m.user_g_factor_uls_b = 2.2f, m.user_q2_factor_uls_b = 2.3f;
    m.g_factor_sls = 3.1f, m.g_factor_610a = 3.2f, m.g_factor_610b = 3.3f;
    m.q1_factor_sls = 4.1f, m.q1_factor_610a = 4.2f, m.q1_factor_610b = 4.3f;
    struct Case {
        const char *annex, *equation;
        float g_sls, g_uls, q2_sls, q2_uls, q1_uls;
    };
    for (const Case& c : {Case{"Use", "610a", 1.1f, 1.2f, 1.3f, 0.0f, 0.0f}, Case{"Use", "610b", 2.1f, 2.2f, 0.0f, 2.3f, 0.0f},
                          Case{"Euc", "610a", 3.1f, 3.2f, 0.0f, 0.0f, 4.2f}, Case{"Nor", "610b", 3.1f, 3.3f, 0.0f, 0.0f, 4.3f}}) {
        SCOPED_TRACE(std::string(c.annex) + " " + c.equation);
        m.annex_code = Annex_from_text(c.annex);
        m.combination_equation = Combination_equation_from_text(c.equation);
        const CaseFactorSet f = Beam_problem_from_model(m).factors;
        EXPECT_EQ(f[0].sls, c.g_sls);
        EXPECT_EQ(f[0].uls, c.g_uls);
        EXPECT_EQ(f[2].sls, c.q2_sls);
        EXPECT_EQ(f[2].uls, c.q2_uls);
        EXPECT_EQ(f[1].uls, c.q1_uls);
    }
}

// The support codes become supports, the rows 1..count of each table become loads on their spans.
TEST_F(Handover, SupportsAndLoadRows) {
    m.span_count = 2;
    m.support_code[1] = Support::Fixed;
    m.support_code[2] = Support::Simple;
    m.support_code[3] = Support::Free;
    LoadCaseArrays& q1 = m.load_case[kCaseQ1];
    q1.point_count = 2;
    q1.point_span[1] = 2, q1.point_p[1] = 5.0f, q1.point_x[1] = 1.5f;
    q1.point_span[2] = 1, q1.point_p[2] = 3.0f, q1.point_x[2] = 0.5f;
    q1.point_span[3] = 1, q1.point_p[3] = 9.0f;  // beyond the count
    m.combination_type = 2;
    const BeamProblem p = Beam_problem_from_model(m);
    EXPECT_EQ(p.supports[1], Support::Fixed);
    EXPECT_EQ(p.supports[2], Support::Simple);
    EXPECT_EQ(p.supports[3], Support::Free);
    const auto& points = p.case_loads(LoadCase::Q1).point;
    ASSERT_EQ(points.size(), 2u);
    EXPECT_EQ(points[0].span, 2);
    EXPECT_EQ(points[0].load.p, 5.0f);
    EXPECT_EQ(points[1].load.a, 0.5f);
    EXPECT_EQ(p.combination, CombinationType::LoadPatterns);
}

// The results go into the model's arrays: per-case forces in their slots (shear 2k - 1, moment
// 2k), the combination the run ended with and the envelopes.
TEST_F(Handover, ResultsIntoTheNamedArrays) {
    AnalysisResults r;
    r.stiffness.assembled = r.stiffness.factorised = r.solved = true;
    r.stiffness.restraints.support_count = 2;
    r.last_case.shear[1][3] = 1.5f;
    r.last_case.moment[1][3] = -2.5f;
    r.last_case.deflection[2][4] = -3.5;
    r.pattern_count = 4;
    r.patterns.resize(4);
    r.patterns[3].moment[2][2] = 7.5f;
    r.envelopes.reaction_moment_min[1] = -8.5f;
    r.g_distributed_load = true;
    m.no_g_loads = kTrue;
    m.case_forces[1][200] = 9.0f;  // an earlier run's value beyond the rows of this one
    Store_analysis_results(r, m);
    EXPECT_EQ(m.support_count, 2);
    EXPECT_EQ(m.case_forces[1][5], 1.5f);
    EXPECT_EQ(m.case_forces[1][6], -2.5f);
    EXPECT_EQ(m.case_forces[1][200], 0.0f);
    EXPECT_EQ(m.case_deflection[2][4], -3.5);
    EXPECT_EQ(m.pattern_count, 4);
    EXPECT_EQ(m.comb_moment[2][2], 7.5f);
    EXPECT_EQ(m.env_reaction_moment_min[1], -8.5f);
    EXPECT_EQ(m.no_g_loads, kFalse);
}

}  // namespace
}  // namespace tovran::test
