// The whole design of one beam with no window and no project model: the design values from the
// input, then the span and support checks from envelopes written out by hand, all against a hand
// calculation to EN 1990 and EN 1995-1-1.
//
// Sawn timber C24, 48 x 198 mm from the standard list, one simply supported span L = 3.6 m,
// service class 1, medium-term action, ksys 1.0, recommended values ("Euc"):
//   kmod = 0.8 (Table 3.1), gamma_M = 1.3 (Table 2.3), kh = 1.0 (h = 198 mm > 150 mm), kcr = 1.0
//   fm,d  = 0.8 x 24  / 1.3 = 14.769 N/mm2
//   fv,d  = 0.8 x 2.5 / 1.3 = 1.5385 N/mm2, fc,90,d = 0.8 x 2.5 / 1.3 = 1.5385 N/mm2
//   I = b h^3 / 12 = 31 049 568 mm4, W = b h^2 / 6 = 313 632 mm3, A = b h = 9 504 mm2
//   self weight = 350 kg/m3 x 0.009504 m2 x 10 m/s2 = 0.033264 kN/m
// Loads G = 0.6 kN/m (self weight included) and Q = 1.2 kN/m, EN 1990 (6.10):
//   q_d = 1.35 x 0.6 + 1.5 x 1.2 = 2.61 kN/m
//   M = q_d L^2 / 8 = 4.2282 kNm at mid-span, V = q_d L / 2 = 4.698 kN at the supports
//   sigma_m = M / W = 13.481 N/mm2, UF = 13.481 / 14.769 = 0.9128 (6.11)
//   tau = 1.5 V / (kcr b h) = 0.74148 N/mm2, UF = 0.74148 / 1.5385 = 0.4820 (6.13)
// Lateral supports at mid-span (l = 1.8 m), lef/l = 0.9, load on the top edge:
//   lef = 0.9 x 1.8 + 2 x 0.198 = 2.016 m
//   sigma_m,crit = 0.78 b^2 E0,05 / (h lef) = 0.78 x 48^2 x 7400 / (198 x 2016) = 33.316 N/mm2 (6.32)
//   lambda_rel,m = sqrt(24 / 33.316) = 0.84875 (6.30), k_crit = 1.56 - 0.75 x 0.84875 = 0.92344 (6.34)
//   UF = 13.481 / (0.92344 x 14.769) = 0.9885 (6.33)
// Bearing (6.3), R = 4.698 kN on each support:
//   node 1: 90 mm, kc,90 1.0:  sigma = 4698 / (48 x 90) = 1.0875 N/mm2, UF = 1.0875 / 1.5385 = 0.7069
//   node 2: 60 mm, kc,90 1.25: sigma = 4698 / (48 x 60) = 1.6313 N/mm2, UF = 1.6313 / (1.25 x 1.5385) = 0.8483
#include <vector>

#include "calc/analysis/analysis.h"
#include "calc/analysis/stations.h"
#include "design_fixture.h"

namespace tovran::test {
namespace {

constexpr double kL = 3.6;                       // m
constexpr double kQd = 1.35 * 0.6 + 1.5 * 1.2;   // kN/m
constexpr double kFmd = 0.8 * 24 / 1.3;          // N/mm2
constexpr double kFvd = 0.8 * 2.5 / 1.3;         // N/mm2 (and fc,90,d)
constexpr double kW = 48.0 * 198 * 198 / 6;      // mm3
constexpr double kA = 48.0 * 198;                // mm2

DesignInput C24_beam() {
    DesignInput in = C24_48x198_input();
    in.span_count = 1;
    in.ltb_check = true;
    in.load_at_tension_edge = false;
    in.buckling = {{1.8f, 0.9f}};
    return in;
}

// Envelopes of the simply supported span under q_d, at the stations of the analysis order:
// 1 at x = 0, 2 at x = L, 3..11 at L/10 .. 9L/10. Sagging moments are negative (hogging positive).
struct HandEnvelope {
    static constexpr int kCount = 11;
    std::vector<float> x, m_max, m_min, v_max, v_min;
    HandEnvelope() : x(kCount + 1), m_max(kCount + 1), m_min(kCount + 1), v_max(kCount + 1), v_min(kCount + 1) {
        for (int k = 1; k <= kCount; ++k) {
            const double xk = k == 1 ? 0.0 : k == 2 ? kL : kL * (k - 2) / 10.0;
            const auto i = static_cast<std::size_t>(k);
            x[i] = static_cast<float>(xk);
            m_min[i] = static_cast<float>(-kQd * xk * (kL - xk) / 2);
            const double v = kQd * (kL / 2 - xk);
            (v > 0 ? v_max : v_min)[i] = static_cast<float>(v);
        }
    }
    SpanEnvelope span() const { return {kCount, x, m_max, m_min, v_max, v_min}; }
};

// The span check of the hand envelope with the section and strengths of the design.
SpanCheckInput Span_check_input(const DesignValues& v, const HandEnvelope& env) {
    SpanCheckInput in;
    in.spans = {env.span()};
    in.wyy = v.section.wyy;
    in.shear_area = v.section.shear_area;
    in.fm_y_d = v.strengths.fm_y_d;
    in.fv_d = v.strengths.fv_d;
    in.ltb_check = !v.buckling.empty();
    for (const SpanBuckling& b : v.buckling) in.kcrit.push_back(b.factors.kcrit);
    return in;
}

TEST(WholeBeam, DesignValuesOfTheC24BeamByHand) {
    const DesignValues v = Design_values(C24_beam());
    EXPECT_FLOAT_EQ(v.kmod, 0.8f);
    EXPECT_FLOAT_EQ(v.gamma_m, 1.3f);
    EXPECT_FLOAT_EQ(v.kh, 1.0f);
    EXPECT_FLOAT_EQ(v.kcr, 1.0f);
    EXPECT_FLOAT_EQ(v.b, 48);
    EXPECT_FLOAT_EQ(v.h, 198);
    EXPECT_EQ(v.strength_class_name, "C24");
    EXPECT_FLOAT_EQ(v.material.e0_mean, 11000);
    EXPECT_NEAR(v.strengths.fm_y_d, kFmd, 1e-4);
    EXPECT_NEAR(v.strengths.fv_d, kFvd, 1e-5);
    EXPECT_NEAR(v.strengths.fc90_d, kFvd, 1e-5);
    EXPECT_FLOAT_EQ(v.section.iyy, 31049568.0f);
    EXPECT_FLOAT_EQ(v.section.wyy, static_cast<float>(kW));
    EXPECT_FLOAT_EQ(v.section.area, static_cast<float>(kA));
    EXPECT_FLOAT_EQ(v.section.shear_area, static_cast<float>(kA));
    EXPECT_NEAR(v.self_weight, 0.033264, 1e-7);
    ASSERT_EQ(v.buckling.size(), 1u);
    EXPECT_NEAR(v.buckling[0].lef, 2.016, 1e-6);
    EXPECT_NEAR(v.buckling[0].factors.sigma_crit, 33.316017, 1e-4);
    EXPECT_NEAR(v.buckling[0].factors.lambda_rel, 0.848749, 1e-5);
    EXPECT_NEAR(v.buckling[0].factors.kcrit, 0.923439, 1e-5);
}

TEST(WholeBeam, SpanAndSupportChecksOfTheC24BeamByHand) {
    const DesignValues v = Design_values(C24_beam());
    const HandEnvelope env;

    const std::vector<SpanCheck> spans = Check_spans(Span_check_input(v, env));
    ASSERT_EQ(spans.size(), 1u);
    const SpanCheck& s = spans[0];

    const double m_mid = kQd * kL * kL / 8;                 // 4.2282 kNm
    const double sigma = m_mid * 1e6 / kW;                   // 13.481 N/mm2
    EXPECT_NEAR(s.bending_neg.force, m_mid, 1e-5);
    EXPECT_NEAR(s.bending_neg.stress, sigma, 1e-4);
    EXPECT_NEAR(s.bending_neg.uf, sigma / kFmd, 1e-5);       // 0.9128
    EXPECT_NEAR(s.bending_neg.x, kL / 2, 1e-6);
    EXPECT_EQ(s.bending_pos.uf, 0.0f);                       // no hogging moment on a simple span

    const double v_end = kQd * kL / 2;                       // 4.698 kN
    const double tau = 1.5 * v_end * 1e3 / kA;               // 0.74148 N/mm2
    EXPECT_NEAR(s.shear.uf, tau / kFvd, 1e-5);               // 0.4820
    EXPECT_NEAR(s.shear.force, v_end, 1e-5);                 // both ends equal: the positive side, x = 0
    EXPECT_EQ(s.shear.x, 0.0f);

    ASSERT_TRUE(s.ltb);
    EXPECT_NEAR(s.ltb->sigma, sigma, 1e-4);
    EXPECT_NEAR(s.ltb->uf, sigma / (kFmd * 0.923439), 1e-4);  // 0.9885

    SupportBearingInput b;
    b.start = b.end = Support::Simple;
    b.nodes = {{90, 1.0f}, {60, 1.25f}};
    b.reaction_max = {static_cast<float>(v_end), static_cast<float>(v_end)};
    b.b = v.b;
    b.fc90_d = v.strengths.fc90_d;
    const std::vector<SupportCheck> supports = Check_supports(b);
    ASSERT_EQ(supports.size(), 2u);
    ASSERT_TRUE(supports[0].bearing && supports[1].bearing);
    EXPECT_NEAR(supports[0].bearing->stress, 4698.0 / (48 * 90), 1e-5);         // 1.0875
    EXPECT_NEAR(supports[0].bearing->uf, 4698.0 / (48 * 90) / kFvd, 1e-5);      // 0.7069
    EXPECT_NEAR(supports[1].bearing->stress, 4698.0 / (48 * 60), 1e-5);         // 1.6313
    EXPECT_NEAR(supports[1].bearing->uf, 4698.0 / (48 * 60) / (1.25 * kFvd), 1e-5);  // 0.8483
}

TEST(WholeBeam, BucklingOffLeavesNoBucklingResults) {
    DesignInput beam = C24_beam();
    beam.ltb_check = false;
    const DesignValues v = Design_values(beam);
    EXPECT_TRUE(v.buckling.empty());
    const HandEnvelope env;
    const SpanCheck s = Check_spans(Span_check_input(v, env))[0];
    EXPECT_FALSE(s.ltb);
    EXPECT_NEAR(s.bending_neg.uf, kQd * kL * kL / 8 * 1e6 / kW / kFmd, 1e-5);  // bending as before
}

}  // namespace
}  // namespace tovran::test

namespace tovran::test {
namespace {

// The whole calculation with no window and no project model: the design values, the analysis of
// the beam under G and Q with the factors of 6.10 written out by hand, and the span checks from
// the analysis's own envelopes; the same hand calculation as above.
TEST(WholeBeam, AnalysisAndChecksChainedAsValues) {
    const DesignValues v = Design_values(C24_beam());
    BeamProblem p;
    p.span_count = 1;
    p.span_length[1] = static_cast<float>(kL);
    p.supports[1] = p.supports[2] = Support::Simple;
    p.e_modulus = static_cast<double>(v.material.e0_mean) * 1000.0;
    p.inertia[1] = static_cast<double>(v.section.iyy) / 1.0e12;
    Build_span_stations(p.station_count, 50, p.station_x, p.span_count, p.span_length);
    p.case_loads(LoadCase::G).uniform.push_back({1, UniformLoad{0.6f}});
    p.case_loads(LoadCase::Q1).uniform.push_back({1, UniformLoad{1.2f}});
    p.factors[static_cast<std::size_t>(LoadCase::G)] = {1.0f, 1.35f};
    p.factors[static_cast<std::size_t>(LoadCase::Q1)] = {1.0f, 1.5f};

    const AnalysisResults r = Analyse_beam(p);
    ASSERT_TRUE(r.solved);
    const Envelopes& e = r.envelopes;
    const int count = p.station_count[1];
    auto row = [](const StationValues& a) { return std::span<const float>(a[1]); };
    SpanCheckInput in;
    in.spans = {SpanEnvelope{count, std::span<const float>(p.station_x[1]), row(e.moment_max), row(e.moment_min),
                             row(e.shear_max), row(e.shear_min)}};
    in.wyy = v.section.wyy;
    in.shear_area = v.section.shear_area;
    in.fm_y_d = v.strengths.fm_y_d;
    in.fv_d = v.strengths.fv_d;
    const std::vector<SpanCheck> spans = Check_spans(in);
    ASSERT_EQ(spans.size(), 1u);

    const double m_mid = kQd * kL * kL / 8;  // 4.2282 kNm at the mid-span station (50 divisions)
    EXPECT_NEAR(spans[0].bending_neg.force, m_mid, 1e-4);
    EXPECT_NEAR(spans[0].bending_neg.uf, m_mid * 1e6 / kW / kFmd, 1e-5);  // 0.9128
    EXPECT_NEAR(spans[0].bending_neg.x, kL / 2, 1e-5);
    const double v_end = kQd * kL / 2;       // 4.698 kN
    EXPECT_NEAR(spans[0].shear.uf, 1.5 * v_end * 1e3 / kA / kFvd, 1e-5);  // 0.4820
    // The reactions the bearing check reads: q_d L / 2 on each support.
    EXPECT_NEAR(e.reaction_force_max[1], v_end, 1e-4);
    EXPECT_NEAR(e.reaction_force_max[2], v_end, 1e-4);
}

}  // namespace
}  // namespace tovran::test
