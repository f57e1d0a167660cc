// Partial factors of each national choice, worked out by hand from EN 1990 Table A1.2(B) and the
// national annexes' class factors.
#include <gtest/gtest.h>

#include "app/analysis_handover.h"
#include "app/startup.h"
#include "beam_fixture.h"
#include "calc/analysis/load_factors.h"
#include "platform/headless.h"
#include "windows/main/main_window.h"

namespace tovran::test {
namespace {

// One row per national choice; the six floats are the expected ultimate factors of G, Q1 and Q2
// under 6.10a and 6.10b, each compared within 1e-6.
struct FactorCase {
    const char* name;
    const char* annex;
    std::int16_t cls;           // class of the choice (Nor, Swe, Fin, Den)
    std::int16_t psi0_1, psi0_2;  // list positions
    float g_a, g_b, q1_a, q1_b, q2_a, q2_b;
};

class Factors : public ::testing::TestWithParam<FactorCase> {};

// The factors from nothing chosen before: both routines over the settings of the case.
LoadFactors factors_for(const LoadFactorSettings& s, LoadFactors kept = {}) {
    // The ultimate factors are worked out from kept first, and that result is what the
    // serviceability step starts from. So both sets in the return come from one pass over the
    // settings.
    return Serviceability_factors(s, Ultimate_load_factors(s, kept));
}

TEST_P(Factors, UltimateFactorsOfTheChoice) {
    const auto& c = GetParam();
    LoadFactorSettings s;
    s.annex = Annex_from_text(c.annex);
    // One class value goes into all four national class fields, so the test sets it the same way
    // whichever annex the case names.
    s.reliability_class_nor = s.safety_class_swe = s.reliability_class_fin = s.reliability_class_den = c.cls;
    // Class 3 is not on the Norwegian list (see ClassOutsideTheListKeepsItsFactor). The Norwegian
    // field therefore gets 2, which keeps it on a listed class.
    if (c.cls == 3) s.reliability_class_nor = 2;
    s.psi0_q1_index = c.psi0_1;
    s.psi0_q2_index = c.psi0_2;
    // Service class 1, which gives kdef 0.6 in SlsFactors, so the serviceability step also has a
    // listed class.
    s.service_class = 1;
    const LoadFactors f = factors_for(s);
    EXPECT_NEAR(f.g_factor_610a, c.g_a, 1e-6);
    EXPECT_NEAR(f.g_factor_610b, c.g_b, 1e-6);
    EXPECT_NEAR(f.q1_factor_610a, c.q1_a, 1e-6);
    EXPECT_NEAR(f.q1_factor_610b, c.q1_b, 1e-6);
    EXPECT_NEAR(f.q2_factor_610a, c.q2_a, 1e-6);
    EXPECT_NEAR(f.q2_factor_610b, c.q2_b, 1e-6);
    // Beyond matching the hand values, every listed choice must also pass the usability check.
    EXPECT_TRUE(Load_factors_usable(f));
}

// Each instance is named after FactorCase::name, so a failure reports the national choice and
// class.
INSTANTIATE_TEST_SUITE_P(
    Annexes, Factors,
    ::testing::Values(
        // psi0 positions 5 (0.7) and 5: 1.5 x 0.7 = 1.05.
        FactorCase{"Euc", "Euc", 2, 5, 5, 1.35f, 1.1475f, 1.05f, 1.5f, 1.05f, 1.05f},
        FactorCase{"Uk", "Uk ", 2, 3, 0, 1.35f, 1.24875f, 0.75f, 1.5f, 0.3f, 0.3f},
        // Kfi 0.9 scales the variable actions only: 0.9 x 1.5 x 0.7 = 0.945.
        FactorCase{"NorClass1", "Nor", 1, 5, 8, 1.35f, 1.2015f, 0.945f, 1.35f, 1.35f, 1.35f},
        FactorCase{"NorClass2to4", "Nor", 2, 5, 5, 1.35f, 1.2015f, 1.05f, 1.5f, 1.05f, 1.05f},
        // Sk 0.83: 0.83 x 1.35 = 1.1205, 0.83 x 0.89 x 1.35 = 0.997245, 0.83 x 1.5 x 0.6 = 0.747.
        FactorCase{"SweClass1", "Swe", 1, 5, 4, 1.1205f, 0.997245f, 0.8715f, 1.245f, 0.747f, 0.747f},
        FactorCase{"SweClass2", "Swe", 2, 5, 5, 1.2285f, 1.093365f, 0.9555f, 1.365f, 0.9555f, 0.9555f},
        FactorCase{"SweClass3", "Swe", 3, 5, 5, 1.35f, 1.2015f, 1.05f, 1.5f, 1.05f, 1.05f},
        // Finland and Denmark: 6.10a is G alone (0.0001 on the variable actions).
        FactorCase{"FinClass3", "Fin", 3, 5, 5, 1.485f, 1.265f, 0.0001f, 1.65f, 0.0001f, 1.155f},
        FactorCase{"FinClass1", "Fin", 1, 5, 5, 1.215f, 1.035f, 0.0001f, 1.35f, 0.0001f, 0.945f},
        FactorCase{"FinClass2", "Fin", 2, 5, 5, 1.35f, 1.15f, 0.0001f, 1.5f, 0.0001f, 1.05f},
        FactorCase{"DenClass1", "Den", 1, 5, 5, 1.08f, 0.9f, 0.0001f, 1.35f, 0.0001f, 0.945f},
        FactorCase{"DenClass2", "Den", 2, 5, 5, 1.2f, 1.0f, 0.0001f, 1.5f, 0.0001f, 1.05f},
        // 1.1 x 1.2 = 1.32; 1.1 x 1.5 x 0.4 = 0.66.
        FactorCase{"DenClass3", "Den", 3, 5, 2, 1.32f, 1.1f, 0.0001f, 1.65f, 0.0001f, 0.66f},
        // The ends of the psi0 list: 0.2 and 1.0.
        FactorCase{"EucPsiListEnds", "Euc", 2, 0, 8, 1.35f, 1.1475f, 0.3f, 1.5f, 1.5f, 1.5f}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

// The psi fields are list positions; kdef, g, q1 and q2 are the expected serviceability values.
struct SlsCase {
    std::int16_t service_class, psi2_q1, psi0_q2, psi2_q2;
    float kdef, g, q1, q2;
};

class SlsFactors : public ::testing::TestWithParam<SlsCase> {};

// Final deflection: (1 + kdef) G + (1 + psi2,1 kdef) Q1 + (psi0,2 + psi2,2 kdef) Q2.
TEST_P(SlsFactors, FinalDeflectionFactors) {
    const auto& c = GetParam();
    LoadFactorSettings s;
    s.annex = Annex::Recommended;
    s.service_class = c.service_class;
    s.psi2_q1_sls_index = c.psi2_q1;
    s.psi0_q2_sls_index = c.psi0_q2;
    s.psi2_q2_sls_index = c.psi2_q2;
    // Starts from empty factors, so only this call's settings shape the result.
    const LoadFactors f = Serviceability_factors(s, {});
    EXPECT_FLOAT_EQ(f.kdef, c.kdef);
    EXPECT_NEAR(f.g_factor_sls, c.g, 1e-6);
    EXPECT_NEAR(f.q1_factor_sls, c.q1, 1e-6);
    EXPECT_NEAR(f.q2_factor_sls, c.q2, 1e-6);
}

// First row traced through the formula: g = 1 + 0.6 = 1.6, q1 = 1 + 0.3 x 0.6 = 1.18, q2 = 0.7 +
// 0.2 x 0.6 = 0.82.
INSTANTIATE_TEST_SUITE_P(ServiceClasses, SlsFactors,
                         ::testing::Values(SlsCase{1, 3, 5, 2, 0.6f, 1.6f, 1.18f, 0.82f},
                                           SlsCase{2, 0, 0, 0, 0.8f, 1.8f, 1.0f, 0.2f},
                                           SlsCase{3, 3, 8, 10, 2.0f, 3.0f, 1.6f, 3.0f}));

// An unknown annex with nothing kept gives unusable factors. With usable factors kept, the earlier
// set comes back whole.
TEST(FactorChoice, UnknownCodeKeepsLastValidFactorsOrIsUnusable) {
    LoadFactorSettings s;
    s.annex = Annex_from_text("Xyz");
    s.service_class = 1;
    EXPECT_FALSE(Load_factors_usable(factors_for(s)));

    s.annex = Annex::Recommended;
    s.psi0_q1_index = s.psi0_q2_index = 5;
    const LoadFactors valid = factors_for(s);
    ASSERT_TRUE(Load_factors_usable(valid));
    s.annex = Annex_from_text("Xyz");
    // Position 8 would make psi0 1.0 and Q1 under 6.10a 1.5. The expected 1.05 shows the new psi0
    // is not taken while the annex is unknown.
    s.psi0_q1_index = 8;
    const LoadFactors kept = factors_for(s, valid);
    EXPECT_TRUE(Load_factors_usable(kept));
    EXPECT_FLOAT_EQ(kept.g_factor_610a, 1.35f);
    EXPECT_NEAR(kept.q1_factor_610a, 1.05f, 1e-6);
}

TEST(FactorChoice, ClassOutsideTheListKeepsItsFactor) {
    LoadFactorSettings s;
    s.annex = Annex::Norway;
    s.reliability_class_nor = 3;  // not a Norwegian class
    s.psi0_q1_index = s.psi0_q2_index = 5;
    s.service_class = 1;
    EXPECT_FALSE(Load_factors_usable(factors_for(s)));  // no class ever chosen: Kfi unknown
    s.reliability_class_nor = 1;
    const LoadFactors class1 = factors_for(s);
    // Class 7 and service class 9 lie outside their lists. Kfi 0.9 from class 1 and kdef 0.6 from
    // service class 1 carry over from the kept factors.
    s.reliability_class_nor = 7;
    s.service_class = 9;
    const LoadFactors f = factors_for(s, class1);
    EXPECT_FLOAT_EQ(f.kfi_nor, 0.9f);
    EXPECT_FLOAT_EQ(f.kdef, 0.6f);
    EXPECT_TRUE(Load_factors_usable(f));
}

TEST(FactorChoice, PsiWithoutSelectionKeepsPreviousValue) {
    LoadFactorSettings s;
    s.annex = Annex::Recommended;
    s.psi0_q1_index = 2;
    s.psi2_q1_sls_index = 4;
    s.service_class = 1;
    const LoadFactors before = factors_for(s);
    // -1 marks a list with nothing selected. Psi0 stays at 0.4 from position 2, and psi2 stays at
    // 0.4 from position 4.
    s.psi0_q1_index = -1;
    s.psi2_q1_sls_index = -1;
    const LoadFactors f = factors_for(s, before);
    EXPECT_FLOAT_EQ(f.psi0_q1, 0.4f);
    EXPECT_FLOAT_EQ(f.psi2_q1_sls, 0.4f);
}

}  // namespace
}  // namespace tovran::test
