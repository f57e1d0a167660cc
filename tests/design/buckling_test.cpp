// Lateral torsional buckling, EN 1995-1-1 6.3.3: sigma_m,crit = 0.78 b^2 E0,05 / (h lef) (6.32),
// lambda_rel,m = sqrt(fm,k / sigma_m,crit) (6.30), k_crit by (6.34).
#include <cmath>

#include "design_fixture.h"

namespace tovran::test {
namespace {

struct BucklingCase {
    const char* what;
    float b, h, e0_05, fm_k;  // section and material
    float l, lef_factor;
    bool tension_edge;
    float lef, sigma_crit, lambda_rel, kcrit;
};

// A failing case names itself.
void PrintTo(const BucklingCase& c, std::ostream* os) { *os << c.what; }

class Buckling : public ::testing::TestWithParam<BucklingCase> {};

TEST_P(Buckling, EffectiveLengthCriticalStressSlendernessAndKcrit) {
    const BucklingCase& c = GetParam();
    const float lef = Effective_length(c.l, c.lef_factor, c.h, c.tension_edge);
    EXPECT_NEAR(lef, c.lef, 1e-5);
    const BucklingFactors f = Buckling_factors(c.b, c.h, lef, c.e0_05, c.fm_k);
    EXPECT_NEAR(f.sigma_crit, c.sigma_crit, 1e-3 * c.sigma_crit);
    EXPECT_NEAR(f.lambda_rel, c.lambda_rel, 1e-4);
    EXPECT_NEAR(f.kcrit, c.kcrit, 1e-4);
}

// GL24c (E0,05 9400, fm,k 24) 90 x 450; K-beam (E0,05 7400, fm,k 24) 36 x 300.
// lef = l lef/l + 2h (top) or - 0.5h (bottom).
INSTANTIATE_TEST_SUITE_P(
    ThreeRangesBothEdges, Buckling,
    ::testing::Values(
        // lambda <= 0.75: k_crit 1
        BucklingCase{"stocky, top", 90, 450, 9400, 24, 2.0f, 0.9f, false, 2.7f, 48.88f, 0.70071f, 1.0f},
        BucklingCase{"stocky, bottom", 90, 450, 9400, 24, 2.0f, 0.9f, true, 1.575f, 83.7943f, 0.53518f, 1.0f},
        // 0.75 < lambda < 1.4: k_crit = 1.56 - 0.75 lambda
        BucklingCase{"5 m span, top", 90, 450, 9400, 24, 5.0f, 0.9f, false, 5.4f, 24.44f, 0.99096f, 0.81678f},
        BucklingCase{"5 m span, bottom", 90, 450, 9400, 24, 5.0f, 0.9f, true, 4.275f, 30.8716f, 0.88171f,
                     0.89872f},
        // lambda >= 1.4: k_crit = 1 / lambda^2
        BucklingCase{"slender, top", 36, 300, 7400, 24, 10.0f, 1.0f, false, 10.6f, 2.35236f, 3.19414f, 0.098015f},
        BucklingCase{"slender, bottom", 36, 300, 7400, 24, 10.0f, 1.0f, true, 9.85f, 2.53148f, 3.07906f,
                     0.105478f}),
    [](const auto& test_param) {
        std::string n = test_param.param.what;
        for (char& ch : n)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

TEST(Kcrit, RangeBounds) {
    EXPECT_EQ(Kcrit_from_lambda(0.75f), 1.0f);
    EXPECT_NEAR(Kcrit_from_lambda(0.76f), 1.56 - 0.75 * 0.76, 1e-6);
    EXPECT_NEAR(Kcrit_from_lambda(1.0f), 0.81, 1e-6);
    EXPECT_NEAR(Kcrit_from_lambda(1.4f), 1.0 / (1.4 * 1.4), 1e-5);  // 0.5102, not 0.51
    EXPECT_NEAR(Kcrit_from_lambda(2.0f), 0.25, 1e-7);
}

TEST(Kcrit, NoEffectiveLengthMeansNoBuckling) {
    // Load at the tension edge of a 630 mm section held at 0.31 m with lef/l 0.2:
    // lef = 0.062 - 0.315 < 0. No NaN: k_crit 1 and no slenderness.
    for (float lef : {Effective_length(0.31f, 0.2f, 630, true), 0.0f}) {
        const BucklingFactors f = Buckling_factors(90, 630, lef, 9400, 24);
        EXPECT_EQ(f.kcrit, 1.0f);
        EXPECT_EQ(f.lambda_rel, 0.0f);
        EXPECT_FALSE(std::isnan(f.sigma_crit));
    }
}

TEST_F(DesignTest, EffectiveLengthsOfSpansInUseOnly) {
    auto& m = model();
    m.glulam_class_index = 0;  // GL24c
    m.span_count = 3;
    run_design_steps();
    for (std::size_t s = 1; s <= 5; ++s) {
        m.ltb_brace_spacing[s] = 5.0f;
        m.ltb_lef_factor[s] = 0.9f;
        m.ltb_kcrit[s] = -1.0f;
    }
    m.ltb_brace_spacing[3] = 0.31f;  // short bay at the tension edge: lef < 0
    m.ltb_lef_factor[3] = 0.2f;
    m.ltb_load_at_tension_edge = 1;
    m.ltb_check_off = kFalse;
    run_design_steps();
    EXPECT_NEAR(m.ltb_lef[1], 4.275f, 1e-5);
    EXPECT_NEAR(m.ltb_kcrit[1], 0.89872f, 1e-4);
    EXPECT_LT(m.ltb_lef[3], 0.0f);
    EXPECT_EQ(m.ltb_kcrit[3], 1.0f);
    EXPECT_EQ(m.ltb_kcrit[4], -1.0f);  // spans not in use are not touched
    EXPECT_EQ(m.ltb_kcrit[5], -1.0f);
}

}  // namespace
}  // namespace tovran::test
