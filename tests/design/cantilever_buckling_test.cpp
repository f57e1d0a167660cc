// Lateral torsional buckling of a cantilever, EN 1995-1-1 6.3.3: the moment that governs is the
// hogging moment over the support that holds the cantilever, not the zero moment at its free tip,
// whichever end of the beam is free.
//
// Sawn timber C24, 48 x 198 mm, recommended values, medium-term action, service class 1, ksys 1.0:
//   fm,d = 0.8 x 24 / 1.3 = 14.769 N/mm2, W = 48 x 198^2 / 6 = 313 632 mm3 (as in whole_beam_test)
// Cantilever a = 3.0 m, lateral supports only at the support (l = a), lef/l = 0.5 (Table 6.1,
// cantilever under uniform load), the load on the top edge as entered, + 2h:
//   lef = 0.5 x 3.0 + 2 x 0.198 = 1.896 m
//   sigma_m,crit = 0.78 b^2 E0,05 / (h lef) = 0.78 x 48^2 x 7400 / (198 x 1896) = 35.4246 N/mm2 (6.32)
//   lambda_rel,m = sqrt(fm,k / sigma_m,crit) = sqrt(24 / 35.4246) = 0.82310 (6.30)
//   k_crit = 1.56 - 0.75 lambda_rel,m = 0.94267 (6.34)
// G = 0.15 and Q1 = 0.3 kN/m with 1.35 and 1.5: q_d = 0.6525 kN/m; the support moment of the
// cantilever M = q_d a^2 / 2 = 2.93625 kNm, statically determinate, so the same over the last
// support of a continuous beam with a 3 m overhang:
//   sigma_m,d = M / W = 9.3621 N/mm2, UF = sigma_m,d / (k_crit fm,d) = 0.67244 (6.33)
#include <cmath>
#include <vector>

#include "calc/analysis/analysis.h"
#include "calc/analysis/stations.h"
#include "design_fixture.h"
#include "model/editing_fixture.h"

namespace tovran::test {
namespace {

constexpr double kFmd = 0.8 * 24 / 1.3;
constexpr double kW = 48.0 * 198 * 198 / 6;
constexpr double kOverhang = 3.0;
constexpr double kQd = 1.35 * 0.15 + 1.5 * 0.3;
constexpr double kSigmaCrit = 0.78 * 48 * 48 * 7400 / (198 * 1896.0);
const double kLambda = std::sqrt(24 / kSigmaCrit);
const double kKcrit = 1.56 - 0.75 * kLambda;
constexpr double kSupportMoment = kQd * kOverhang * kOverhang / 2;

struct CantileverCase {
    const char* what;
    std::vector<Support> supports;  // by node
    std::vector<float> spans;       // m
    int cantilever;                 // the span with the free end
    float support_x;                // where its support stands in it, m from the span's start
};

DesignInput C24_48x198(const CantileverCase& c) {
    DesignInput in = C24_48x198_input();
    in.span_count = static_cast<int>(c.spans.size());
    in.ltb_check = true;
    for (std::size_t s = 0; s < c.spans.size(); ++s)
        in.buckling.push_back({c.spans[s], static_cast<int>(s) + 1 == c.cantilever ? 0.5f : 0.9f});
    return in;
}

TEST(CantileverBuckling, TheSupportMomentGovernsAtEitherFreeEnd) {
    const CantileverCase cases[] = {
        {"right-hand cantilever (fixed, free)", {Support::Fixed, Support::Free}, {3.0f}, 1, 0.0f},
        {"left-hand cantilever (free, fixed)", {Support::Free, Support::Fixed}, {3.0f}, 1, 3.0f},
        {"overhang at the right (simple, simple, free)", {Support::Simple, Support::Simple, Support::Free},
         {4.0f, 3.0f}, 2, 0.0f},
        {"overhang at the left (free, simple, simple)", {Support::Free, Support::Simple, Support::Simple},
         {3.0f, 4.0f}, 1, 3.0f},
    };
    for (const CantileverCase& c : cases) {
        SCOPED_TRACE(c.what);
        const DesignValues v = Design_values(C24_48x198(c));
        ASSERT_EQ(v.buckling.size(), c.spans.size());
        const SpanBuckling& b = v.buckling[static_cast<std::size_t>(c.cantilever - 1)];
        EXPECT_NEAR(b.lef, 1.896, 1e-6);
        EXPECT_NEAR(b.factors.sigma_crit, kSigmaCrit, 1e-4);
        EXPECT_NEAR(b.factors.lambda_rel, kLambda, 1e-5);
        EXPECT_NEAR(b.factors.kcrit, kKcrit, 1e-5);

        // The beam analysed under q_d = 1.35 G + 1.5 Q1 on every span.
        BeamProblem p;
        p.span_count = static_cast<std::int16_t>(c.spans.size());
        for (std::size_t s = 0; s < c.spans.size(); ++s) p.span_length[s + 1] = c.spans[s];
        for (std::size_t n = 0; n < c.supports.size(); ++n) p.supports[n + 1] = c.supports[n];
        p.e_modulus = static_cast<double>(v.material.e0_mean) * 1000.0;
        for (std::size_t s = 1; s <= c.spans.size(); ++s) p.inertia[s] = static_cast<double>(v.section.iyy) / 1.0e12;
        Build_span_stations(p.station_count, 50, p.station_x, p.span_count, p.span_length);
        for (std::int16_t s = 1; s <= p.span_count; ++s) {
            p.case_loads(LoadCase::G).uniform.push_back({s, UniformLoad{0.15f}});
            p.case_loads(LoadCase::Q1).uniform.push_back({s, UniformLoad{0.3f}});
        }
        p.factors[static_cast<std::size_t>(LoadCase::G)] = {1.0f, 1.35f};
        p.factors[static_cast<std::size_t>(LoadCase::Q1)] = {1.0f, 1.5f};
        const AnalysisResults r = Analyse_beam(p);
        ASSERT_TRUE(r.solved);

        SpanCheckInput in;
        const Envelopes& e = r.envelopes;
        for (std::size_t s = 1; s <= c.spans.size(); ++s)
            in.spans.push_back({p.station_count[s], p.station_x[s], e.moment_max[s], e.moment_min[s], e.shear_max[s],
                                e.shear_min[s]});
        in.wyy = v.section.wyy;
        in.shear_area = v.section.shear_area;
        in.fm_y_d = v.strengths.fm_y_d;
        in.fv_d = v.strengths.fv_d;
        in.ltb_check = true;
        for (const SpanBuckling& sb : v.buckling) in.kcrit.push_back(sb.factors.kcrit);
        in.first_node_free = c.supports.front() == Support::Free;
        in.last_node_free = c.supports.back() == Support::Free;
        const std::vector<SpanCheck> checks = Check_spans(in);
        ASSERT_EQ(checks.size(), c.spans.size());
        const SpanCheck& k = checks[static_cast<std::size_t>(c.cantilever - 1)];

        // The hogging moment over the support is also the bending check's largest positive moment.
        EXPECT_NEAR(k.bending_pos.force, kSupportMoment, 1e-4);
        EXPECT_NEAR(k.bending_pos.x, c.support_x, 1e-6);
        ASSERT_TRUE(k.ltb);
        EXPECT_NEAR(k.ltb->sigma, kSupportMoment * 1e6 / kW, 1e-4);               // 9.3621 N/mm2
        EXPECT_NEAR(k.ltb->uf, kSupportMoment * 1e6 / kW / (kFmd * kKcrit), 1e-5);  // 0.67244
        EXPECT_NEAR(k.ltb->x, c.support_x, 1e-6);
    }
}

// The same through the whole program: the new project's glulam GL24c 90 x 450 (recommended
// values, 6.10a, kmod 0.8, ksys 1.1, gamma_M 1.25) as a 3 m cantilever under G = 2 kN/m alone,
// the buckling check on with its reset input (l = 3.0 m, lef/l = 0.9, load on the top edge):
//   kh = (600 / 450)^0.1 = 1.029186, fm,d = 0.8 x 1.1 x 1.029186 x 24 / 1.25 = 17.3891 N/mm2
//   lef = 0.9 x 3.0 + 2 x 0.45 = 3.6 m, sigma_m,crit = 0.78 x 90^2 x 9400 / (450 x 3600) = 36.66 N/mm2
//   lambda_rel,m = sqrt(24 / 36.66) = 0.80911, k_crit = 1.56 - 0.75 x 0.80911 = 0.95316
//   M = 1.35 x 2 x 3^2 / 2 = 12.15 kNm, sigma_m,d = 12.15e6 / 3.0375e6 = 4.0 N/mm2
//   UF = 4.0 / (0.95316 x 17.3891) = 0.24133
class CantileverInTheProgram : public testing_editing::Editing {};

TEST_F(CantileverInTheProgram, BucklingRowShowsTheSupportMoment) {
    const struct {
        const char* what;
        int start, end;  // support list positions: 0 free, 2 fixed
        float support_x;
    } cases[] = {{"free at the right", 2, 0, 0.0f}, {"free at the left", 0, 2, 3.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Start();
        Choose_span_count(1);
        Pick_support(true, c.start);
        Pick_support(false, c.end);
        Enter_value(C("Txtfelt", 0), "3.000");
        Clear_g_loads();
        Clear_q1_loads();
        Clear_q2_loads();
        Load_cell(kCaseG, kTableUniform, 0, 0).set_text("1");
        Load_cell(kCaseG, kTableUniform, 1, 0).set_text("2");
        Click(C("Check_vipping"));
        Run_design_calculation();
        ASSERT_TRUE(Results_are_current());
        const Model& m = M();
        ASSERT_EQ(m.ltb_check_off, kFalse);
        EXPECT_NEAR(m.ltb_lef[1], 3.6, 1e-5);
        EXPECT_NEAR(m.ltb_kcrit[1], 0.953165, 1e-5);
        EXPECT_NEAR(m.sigma_m_ltb[1], 4.0, 1e-4);
        EXPECT_NEAR(m.uf_ltb[1], 4.0 / (0.953165 * 17.389127), 1e-5);
        EXPECT_NEAR(m.x_uf_ltb[1], c.support_x, 1e-6);
        EXPECT_EQ(C("lbl_vipp", 0).caption(), "0.24 ");
    }
}

}  // namespace
}  // namespace tovran::test
