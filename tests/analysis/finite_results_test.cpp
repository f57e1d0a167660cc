// The first result of the analysis that is not a finite number, found in the combinations as
// well as in the envelopes, for beams far beyond any real one.
#include <limits>

#include "beam_fixture.h"

namespace tovran::test {
namespace {

using Q = ResultQuantity;

class FiniteResults : public BeamTest {
public:
    std::optional<NonFiniteResult> analyse(int combination_type) {
        p.combination = combination_type == 2 ? CombinationType::LoadPatterns : CombinationType::Single;
        stations();
        r = Analyse_beam(p);
        EXPECT_TRUE(r.solved);
        return First_non_finite_result(p, r);
    }
};

// Hand estimates of the largest values (factor 1.1475 on G under 6.10b):
//   G 2e38 kN/m on 5 m: V = qL/2 = 5e38 > 3.4e38, the float maximum;
//   G 2 kN/m on 1e20 m: M = qL^2/8 = 2.5e39 overflows, and with it the terms the shear is
//   formed from (which quantity the solution shows first is the solver's affair);
//   G 2 kN/m on 5 m with EI = 1e-36 kNm2: M = 6.25 kNm, w = 5qL^4/384EI = 1.6e40 mm overflows;
//   G point P = 3.4e38 kN at mid-span of the second of two 5 m spans: the reactions are -3/32 P,
//   22/32 P and 13/32 P, so every shear (at most 19/32 x 1.1475 P = 0.68 P) and reaction stays
//   finite, while the moment under the load, 13/32 x 2.5 m x 1.1475 P = 1.17 P, overflows.
TEST_F(FiniteResults, TheFirstQuantityThatOverflowsIsNamedWithItsSpan) {
    struct Case {
        const char* name;
        std::vector<float> lengths;
        double ei_scale;
        float uniform_g;
        float point_g;
        int type;
        bool overflows;
        std::optional<Q> quantity;  // nothing: any quantity
        int index;
    };
    const Case cases[] = {
        {"an ordinary beam", {5.0f, 5.0f}, 1.0, 2.0f, 0.0f, 1, false, std::nullopt, 0},
        {"an ordinary beam in load patterns", {5.0f, 5.0f}, 1.0, 2.0f, 0.0f, 2, false, std::nullopt, 0},
        {"a uniform load near the float maximum", {5.0f}, 1.0, 2e38f, 0.0f, 1, true, Q::Shear, 1},
        {"a span of 1e20 m", {1e20f}, 1.0, 2.0f, 0.0f, 1, true, std::nullopt, 1},
        {"a stiffness of nearly nothing", {5.0f}, 1e-36 / kEI, 2.0f, 0.0f, 1, true, Q::Deflection, 1},
        {"a point load near the float maximum", {5.0f, 5.0f}, 1.0, 0.0f, 3.4e38f, 2, true, Q::Moment, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        beam(c.lengths, std::string(c.lengths.size() + 1, 'R'), kE, kI * c.ei_scale);
        if (c.uniform_g != 0)
            for (int s = 1; s <= p.span_count; ++s) uniform(kCaseG, s, c.uniform_g);
        if (c.point_g != 0) point(kCaseG, 2, c.point_g, 2.5f);
        uniform(kCaseQ1, 1, 1.0f);
        const auto found = analyse(c.type);
        ASSERT_EQ(found.has_value(), c.overflows);
        if (!found) continue;
        if (c.quantity) { EXPECT_EQ(found->quantity, *c.quantity); }
        EXPECT_EQ(found->index, c.index);
    }
}

// A value that is no number joins neither side of the envelopes: it is found in the
// combination it stands in. The reactions are named by their position among the supports.
TEST_F(FiniteResults, ANaNThatTheEnvelopesDroppedIsFoundInItsCombination) {
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* name;
        void (*spoil)(AnalysisResults&, float, float);
        Q quantity;
        int index;
    };
    const Case cases[] = {
        {"shear of span 2 in the last pattern",
         [](AnalysisResults& a, float n, float) { a.patterns.back().shear[2][7] = n; }, Q::Shear, 2},
        {"moment of span 1 in the first pattern",
         [](AnalysisResults& a, float n, float) { a.patterns.front().moment[1][1] = n; }, Q::Moment, 1},
        {"deflection envelope of span 2",
         [](AnalysisResults& a, float, float i) { a.envelopes.deflection_min[2][3] = -i; }, Q::Deflection, 2},
        {"reaction force of support 3",
         [](AnalysisResults& a, float, float i) { a.envelopes.reaction_force_max[3] = i; }, Q::ReactionForce, 3},
        {"reaction moment of support 1 in a pattern",
         [](AnalysisResults& a, float n, float) { a.patterns[1].reaction_moment[1] = n; }, Q::ReactionMoment, 1},
    };
    beam({5.0f, 5.0f}, "RRR");
    uniform(kCaseG, 1, 2.0f);
    uniform(kCaseG, 2, 2.0f);
    uniform(kCaseQ1, 1, 3.0f);
    ASSERT_FALSE(analyse(2).has_value());
    ASSERT_GE(r.patterns.size(), 2u);
    const AnalysisResults sound = r;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AnalysisResults spoilt = sound;
        c.spoil(spoilt, nan, inf);
        const auto found = First_non_finite_result(p, spoilt);
        ASSERT_TRUE(found.has_value());
        EXPECT_EQ(found->quantity, c.quantity);
        EXPECT_EQ(found->index, c.index);
    }
    // Beyond the stations and supports in use nothing counts.
    AnalysisResults beyond = sound;
    beyond.patterns.back().shear[2][static_cast<std::size_t>(count(2)) + 1] = nan;
    beyond.envelopes.reaction_force_max[4] = nan;
    EXPECT_FALSE(First_non_finite_result(p, beyond).has_value());
}

}  // namespace
}  // namespace tovran::test
