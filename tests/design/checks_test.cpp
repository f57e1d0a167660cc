// Span checks (EN 1995-1-1 6.1.6 bending, 6.1.7 shear, 6.3.3 lateral buckling) and the bearing
// check (6.1.5) from given envelope values, with the rows they show in the main window.
#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "windows/design/design_display.h"
#include "design_fixture.h"
#include "support/started_program.h"

namespace tovran::test {
namespace {


class CheckTest : public DesignTest {
protected:
    void SetUp() override {
        DesignTest::SetUp();
        form = std::make_unique<testing_support::BareMainForm>();
        model().main_form = form.get();
        // The state the checks start from: the support table filled, the buttons of the result
        // windows hidden and disabled.
        for (platform::ControlArray* column : {&form->ui().Txt_opp_L, &form->ui().Txt_kc90})
            for (platform::Control& cell : *column) cell.set_text("90");
        form->ui().cmd_detres.set_visible(false);
        form->ui().Cmd_grid_krefter.set_enabled(false);
    }
    platform::Control& c(const char* name, int i = -1) { return form->ctl(name, i); }

    // Stations of a span of length L in the analysis order: 0, L, then the interior ones.
    static void set_stations(int span, float length, int divisions) {
        auto& m = model();
        const auto s = static_cast<std::size_t>(span);
        m.points_per_span[s] = static_cast<std::int16_t>(divisions + 1);
        m.point_x[s][1] = 0;
        m.point_x[s][2] = length;
        for (int k = 1; k < divisions; ++k) m.point_x[s][static_cast<std::size_t>(k + 2)] = length * k / divisions;
    }

    std::unique_ptr<testing_support::BareMainForm> form;
};

// ---- Governing station rule ---------------------------------------------------------------

TEST(GoverningStation, FirstInStationOrderWinsTiesAndBelowThresholdIsZero) {
    // Stations: 1 x=0, 2 x=4, 3 x=1, 4 x=2, 5 x=3.
    const std::vector<float> x{0, 0, 4, 1, 2, 3};
    const float w = 1.0e6f, fmd = 10.0f;  // 1 kNm -> 1 N/mm2 -> UF 0.1
    {
        const std::vector<float> m{0, 0, 5, 3, 5, 5};  // ties at stations 2, 4 and 5
        const GoverningStation g = Governing_bending(m, x, 5, w, fmd);
        EXPECT_FLOAT_EQ(g.uf, 0.5f);
        EXPECT_FLOAT_EQ(g.x, 4.0f);  // station 2, not the later inner stations
    }
    {
        const std::vector<float> m{0, -2, 0, -3, -6, -1};  // strictly larger later wins, |M| used
        const GoverningStation g = Governing_bending(m, x, 5, w, fmd);
        EXPECT_FLOAT_EQ(g.uf, 0.6f);
        EXPECT_FLOAT_EQ(g.force, 6.0f);
        EXPECT_FLOAT_EQ(g.x, 2.0f);
    }
    {
        const std::vector<float> m{0, 0.00009f, 0, 0, 0, 0};  // below 0.0001 kNm: nothing
        const GoverningStation g = Governing_bending(m, x, 5, w, fmd);
        EXPECT_EQ(g.uf, 0.0f);
        EXPECT_EQ(g.x, 0.0f);
    }
    GoverningStation pos{0.7f, 1, 1, 1.0f}, neg{0.7f, 1, 1, 2.0f};
    EXPECT_EQ(Governing_side(pos, neg).x, 1.0f);  // equal: the positive side
    neg.uf = 0.71f;
    EXPECT_EQ(Governing_side(pos, neg).x, 2.0f);
}

TEST(SpanChecks, BendingAndShearUtilisationFromEnvelopeValues) {
    // 90 x 450 glulam: W = 3 037 500 mm3; fm,y,d 18.9: M = 50 kNm -> 16.461 N/mm2 -> 0.8709.
    const std::vector<float> x{0, 0, 5, 2.5f};
    const std::vector<float> moment{0, 0, 0, -50};
    const GoverningStation b = Governing_bending(moment, x, 3, 3037500, 18.9f);
    EXPECT_NEAR(b.stress, 16.4609, 1e-3);
    EXPECT_NEAR(b.uf, 0.87095, 1e-4);
    EXPECT_FLOAT_EQ(b.x, 2.5f);
    // Shear area kcr b h = 27 135 mm2, fv,d 2.1: tau = 1.5 V / A.
    const std::vector<float> vmax{0, 30, 0, 0}, vmin{0, 0, -35, 0};
    const GoverningStation p = Governing_shear(vmax, x, 3, 27135, 2.1f);
    const GoverningStation n = Governing_shear(vmin, x, 3, 27135, 2.1f);
    EXPECT_NEAR(p.uf, 0.78970, 1e-4);
    EXPECT_NEAR(n.stress, 1.93477, 1e-4);
    EXPECT_NEAR(n.uf, 0.92132, 1e-4);
    const GoverningStation& g = Governing_side(p, n);
    EXPECT_FLOAT_EQ(g.force, -35.0f);  // the signed force of the governing side
    EXPECT_FLOAT_EQ(g.x, 5.0f);
}

TEST(SpanChecks, BucklingCoversSaggingInnerStationsAndTheCantileverSupport) {
    const float w = 1.0e6f, fmd = 10.0f, kcrit = 0.5f;  // 1 kNm -> 1 N/mm2 -> UF 0.2
    const std::vector<float> mmin{0, -9, -9, -2, -3, -1};  // the span ends (stations 1, 2) are not read
    const std::vector<float> x{0, 0, 4, 1, 2, 3};
    BucklingUtilisation u = Span_buckling_utilisation(mmin, x, 5, std::nullopt, w, fmd, kcrit);
    EXPECT_FLOAT_EQ(u.uf, 0.6f);
    EXPECT_FLOAT_EQ(u.sigma, 3.0f);
    EXPECT_FLOAT_EQ(u.x, 2.0f);
    // The support moment of a cantilever, where the support stands (here the end of the span).
    u = Span_buckling_utilisation(mmin, x, 5, CantileverSupportMoment{4.0f, 4.0f}, w, fmd, kcrit);
    EXPECT_FLOAT_EQ(u.uf, 0.8f);
    EXPECT_FLOAT_EQ(u.x, 4.0f);
    // Of equal utilisations the later station governs: a sagging moment as large as the support's.
    u = Span_buckling_utilisation(std::vector<float>{0, -9, -9, -2, -4, -1}, x, 5, CantileverSupportMoment{4.0f, 0.0f},
                                  w, fmd, kcrit);
    EXPECT_FLOAT_EQ(u.uf, 0.8f);
    EXPECT_FLOAT_EQ(u.x, 2.0f);
}

// ---- Whole check over the model ----------------------------------------------------------

TEST_F(CheckTest, SimplySupportedSpanUnderUniformLoad) {
    // One span L = 5 m, design load q = 10 kN/m: M = q x (L - x) / 2 sagging (stored negative),
    // V = q (L/2 - x). max M = qL^2/8 = 31.25 kNm at 2.5 m, V = 25 kN at the ends.
    auto& m = model();
    m.span_count = 1;
    m.node_count = 2;
    m.start_support_code = m.end_support_code = Support::Simple;
    m.support_code[1] = m.support_code[2] = Support::Simple;
    m.ltb_check_off = kTrue;
    run_design_steps();  // GL24h "Nor": fm,y,d 18.9012, fv,d 2.0661, W 3 037 500, A_v 27 135
    set_stations(1, 5.0f, 50);
    for (int k = 1; k <= 51; ++k) {
        const float x = m.point_x[1][static_cast<std::size_t>(k)];
        m.env_moment_min[1][static_cast<std::size_t>(k)] = -10.0f * x * (5.0f - x) / 2.0f;
        const float v = 10.0f * (2.5f - x);
        (v > 0 ? m.env_shear_max : m.env_shear_min)[1][static_cast<std::size_t>(k)] = v;
    }
    Check_span_utilisation();
    const double sigma = 31.25e6 / 3037500.0;
    EXPECT_NEAR(m.uf_bending_neg[1], sigma / 18.90122, 1e-4);
    EXPECT_NEAR(m.x_uf_bending_neg[1], 2.5f, 1e-5);
    EXPECT_EQ(m.uf_bending_pos[1], 0.0f);
    EXPECT_EQ(m.x_uf_bending_pos[1], 0.0f);
    const double tau = 1.5 * 25e3 / 27135.0;
    EXPECT_NEAR(m.uf_shear[1], tau / 2.066087, 1e-4);
    EXPECT_FLOAT_EQ(m.max_shear[1], 25.0f);  // ends equal: the positive side, at x = 0
    EXPECT_FLOAT_EQ(m.x_uf_shear[1], 0.0f);

    EXPECT_EQ(c("lbl_bj", 0).caption(), "1");
    EXPECT_EQ(c("lbl_mxl", 0).caption(), "2.5 ");
    EXPECT_EQ(c("lbl_mom", 0).caption(), "0.54 ");
    EXPECT_EQ(c("Lbl_txl", 0).caption(), "0.0 ");
    EXPECT_EQ(c("lbl_tau", 0).caption(), "0.67 ");
    EXPECT_EQ(c("lbl_tau", 0).fore_color(), platform::kColorBlack);
    EXPECT_EQ(c("lbl_vipp", 0).caption(), "");
    for (int r = 0; r <= 4; ++r) EXPECT_EQ(c("lbl_vipp", r).back_color(), platform::kColorButtonFace);
    EXPECT_EQ(c("lbl_mom", 0).back_color(), platform::kColorLightYellow);
    EXPECT_EQ(c("lbl_mom", 1).back_color(), platform::kColorButtonFace);
    EXPECT_EQ(c("lbl_bj", 1).caption(), "");
    EXPECT_TRUE(c("cmd_detres").visible());
    EXPECT_TRUE(c("Cmd_grid_krefter").enabled());
}

TEST_F(CheckTest, RedAboveOneJudgedOnTheUnroundedValue) {
    auto& m = model();
    m.span_count = 2;
    m.ltb_check_off = kFalse;
    m.section_wyy = 1.0e6f;
    m.section_shear_area = 1.0e6f;
    m.uf_bending_pos = {0, 1.0f, 1.004f};
    m.uf_ltb = {0, 0.996f, 1.004f};
    m.uf_shear = {0, 2.0f, 0.5f};
    Show_span_checks();
    EXPECT_EQ(c("lbl_mom", 0).caption(), "1.00 ");
    EXPECT_EQ(c("lbl_mom", 0).fore_color(), platform::kColorBlack);
    EXPECT_EQ(c("lbl_mom", 1).caption(), "1.00 ");
    EXPECT_EQ(c("lbl_mom", 1).fore_color(), platform::kColorRed);
    EXPECT_EQ(c("lbl_vipp", 0).fore_color(), platform::kColorBlack);
    EXPECT_EQ(c("lbl_vipp", 1).caption(), "1.00 ");
    EXPECT_EQ(c("lbl_vipp", 1).fore_color(), platform::kColorRed);
    EXPECT_EQ(c("lbl_tau", 0).fore_color(), platform::kColorRed);
    EXPECT_TRUE(c("lbl_vipp", 1).font().bold);
}

TEST_F(CheckTest, CantileverFirstSpanBucklingReadsTheSupportMoment) {
    auto& m = model();
    m.span_count = 2;
    m.support_code[1] = Support::Free;
    m.ltb_check_off = kFalse;
    m.section_wyy = 1.0e6f;
    m.fm_y_d = 10.0f;
    m.ltb_kcrit = {0, 1.0f, 1.0f};
    set_stations(1, 2.0f, 4);
    set_stations(2, 4.0f, 4);
    m.env_moment_max[1][2] = 8.0f;   // hogging over node 2 -> UF 0.8
    m.env_moment_min[1][4] = -3.0f;  // small sag in the cantilever
    m.env_moment_min[2][4] = -5.0f;  // span 2: UF 0.5
    Check_span_utilisation();
    EXPECT_FLOAT_EQ(m.uf_ltb[1], 0.8f);
    EXPECT_FLOAT_EQ(m.sigma_m_ltb[1], 8.0f);
    EXPECT_FLOAT_EQ(m.uf_ltb[2], 0.5f);
    EXPECT_EQ(c("lbl_vipp", 0).caption(), "0.80 ");
}

// ---- Bearing -------------------------------------------------------------------------------

TEST(Bearing, StressAndUtilisationByHand) {
    // R 40.5 kN on 90 x 90 mm: 5.0 N/mm2; kc,90 1.0, fc,90,d 2.5 -> 2.0.
    BearingResult r = Bearing_check(40.5f, 90, 90, 2.5f, 1.0f);
    EXPECT_FLOAT_EQ(r.stress, 5.0f);
    EXPECT_FLOAT_EQ(r.uf, 2.0f);
    // kc,90 1.5 raises the capacity.
    EXPECT_NEAR(Bearing_check(40.5f, 90, 90, 2.5f, 1.5f).uf, 4.0f / 3.0f, 1e-6);
    // No pressure (uplift only): floor stress 0.001 N/mm2.
    r = Bearing_check(-3.0f, 90, 90, 2.5f, 1.0f);
    EXPECT_FLOAT_EQ(r.stress, 0.001f);
    EXPECT_FLOAT_EQ(r.uf, 0.0004f);
    // kc,90 of 0 or a zero bearing length: no utilisation, no division by zero.
    EXPECT_FALSE(Bearing_check(40.5f, 90, 90, 2.5f, 0.0f).computed);
    EXPECT_FALSE(Bearing_check(40.5f, 0, 90, 2.5f, 1.0f).computed);
}

TEST_F(CheckTest, BearingRowsFirstNodeFreeLastNodeFixed) {
    auto& m = model();
    m.span_count = 3;
    m.node_count = 4;
    m.start_support_code = Support::Free;
    m.end_support_code = Support::Fixed;
    m.section_b = 90;
    m.fc90_d = 2.5f;
    for (std::size_t n = 1; n <= 6; ++n) {
        m.bearing_length[n] = 90;
        m.kc90[n] = 1.0f;
    }
    // Supported nodes 2, 3, 4 are elements 1, 2, 3 of the reaction envelope.
    m.env_reaction_force_max = {0, 40.5f, 20.25f, 99.0f, 0, 0, 0};
    Check_support_bearing();
    EXPECT_EQ(c("Lbl_uf_trykk", 0).caption(), "Fri");
    EXPECT_EQ(c("Lbl_uf_trykk", 0).fore_color(), platform::kColorBlack);
    EXPECT_FLOAT_EQ(m.uf_bearing[2], 2.0f);
    EXPECT_EQ(c("Lbl_uf_trykk", 1).caption(), "2.00");
    EXPECT_EQ(c("Lbl_uf_trykk", 1).fore_color(), platform::kColorRed);
    EXPECT_EQ(c("Lbl_kc90", 1).caption(), "1.00");
    EXPECT_FLOAT_EQ(m.uf_bearing[3], 1.0f);
    EXPECT_EQ(c("Lbl_uf_trykk", 2).fore_color(), platform::kColorBlack);
    EXPECT_EQ(c("Lbl_uf_trykk", 3).caption(), "Innspent");
    for (int i = 3; i <= 5; ++i) {
        EXPECT_EQ(c("Txt_opp_L", i).text(), "") << i;
        EXPECT_EQ(c("Txt_kc90", i).text(), "") << i;
    }
    EXPECT_EQ(c("Txt_opp_L", 0).text(), "");
    EXPECT_EQ(c("Txt_opp_L", 1).text(), "90");  // inner fields untouched
    EXPECT_EQ(c("Lbl_opp_nr", 4).caption(), "");
    EXPECT_EQ(c("Lbl_opp_nr", 4).back_color(), platform::kColorButtonFace);
    EXPECT_EQ(c("Lbl_kc90_1").caption(), "kc90");
    EXPECT_EQ(c("Lbl_uf_trykk1").caption(), "Uf");
}

TEST_F(CheckTest, BearingWithZeroKc90ShowsNoUtilisation) {
    auto& m = model();
    m.span_count = 1;
    m.node_count = 2;
    m.start_support_code = m.end_support_code = Support::Simple;
    m.section_b = 90;
    m.fc90_d = 2.5f;
    m.bearing_length = {0, 90, 90};
    m.kc90 = {0, 0.0f, 1.0f};
    m.env_reaction_force_max = {0, 40.5f, 40.5f};
    Check_support_bearing();
    EXPECT_EQ(c("Lbl_uf_trykk", 0).caption(), "");
    EXPECT_EQ(c("Lbl_uf_trykk", 1).caption(), "2.00");
}

TEST_F(CheckTest, SectionListFollowsTheBeamType) {
    form->ui().Cmb_st_dim.add_item("old");
    model().beam_type = BeamType::IJoist;
    Fill_section_list();
    EXPECT_EQ(c("Cmb_st_dim").list_count(), 10);
    EXPECT_EQ(c("Cmb_st_dim").list(0), "IB 200");
    model().beam_type = BeamType::Kbeam;
    Fill_section_list();
    EXPECT_EQ(c("Cmb_st_dim").list_count(), 6);
    model().beam_type = BeamType::Unknown;
    Fill_section_list();
    EXPECT_EQ(c("Cmb_st_dim").list_count(), 6);
}

}  // namespace
}  // namespace tovran::test

namespace tovran::test {
namespace {

// Bearing with a kc,90 that underflows to nearly nothing: sigma = 10 kN x 1000 / (90 mm x
// 90 mm) = 1.23 N/mm2 over a capacity of 1e-40 x 2.5 N/mm2 gives an infinite utilisation.
TEST(NonFiniteChecks, TheFirstStressOrUtilisationThatIsNoNumberIsNamed) {
    const BearingResult underflow = Bearing_check(10.0f, 90.0f, 90.0f, 2.5f, 1e-40f);
    ASSERT_TRUE(underflow.computed);
    ASSERT_FALSE(std::isfinite(underflow.uf));
    const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
    using Q = CheckQuantity;
    struct Case {
        const char* name;
        void (*spoil)(std::vector<SpanCheck>&, std::vector<SupportCheck>&, float, float);
        std::optional<Q> quantity;
        int index;
    };
    const Case cases[] = {
        {"all finite", [](auto&, auto&, float, float) {}, std::nullopt, 0},
        {"bending stress, span 2", [](auto& s, auto&, float i, float) { s[1].bending_neg.stress = i; },
         Q::BendingStress, 2},
        {"bending moment, span 1", [](auto& s, auto&, float i, float) { s[0].bending_pos.force = -i; },
         Q::BendingStress, 1},
        {"bending utilisation, span 1", [](auto& s, auto&, float, float n) { s[0].bending_pos.uf = n; },
         Q::BendingUtilisation, 1},
        {"shear stress, span 2", [](auto& s, auto&, float, float n) { s[1].shear.stress = n; }, Q::ShearStress, 2},
        {"shear utilisation, span 1", [](auto& s, auto&, float i, float) { s[0].shear.uf = i; }, Q::ShearUtilisation,
         1},
        {"buckling stress, span 2",
         [](auto& s, auto&, float i, float) {
             s[1].ltb = BucklingUtilisation{0.5f, i};
         },
         Q::BucklingStress, 2},
        {"buckling utilisation, span 1",
         [](auto& s, auto&, float, float n) {
             s[0].ltb = BucklingUtilisation{n, 3.0f};
         },
         Q::BucklingUtilisation, 1},
        {"bearing stress, node 3", [](auto&, auto& b, float i, float) { b[2].bearing->stress = i; }, Q::BearingStress,
         3},
        {"bearing resistance, node 2", [](auto&, auto& b, float i, float) { b[1].bearing->resistance = i; },
         Q::BearingResistance, 2},
        {"bearing utilisation, node 1", [](auto&, auto& b, float i, float) { b[0].bearing->uf = i; },
         Q::BearingUtilisation, 1},
        // A utilisation that was not computed (a divisor not positive) is not shown either.
        {"bearing utilisation not computed",
         [](auto&, auto& b, float i, float) {
             b[1].bearing->uf = i;
             b[1].bearing->computed = false;
         },
         std::nullopt, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<SpanCheck> spans(2);
        std::vector<SupportCheck> supports(3);
        for (SupportCheck& s : supports) s.bearing = Bearing_check(10.0f, 90.0f, 90.0f, 2.5f, 1.0f);
        c.spoil(spans, supports, inf, nan);
        const auto found = First_non_finite_check(spans, supports);
        ASSERT_EQ(found.has_value(), c.quantity.has_value());
        if (!found) continue;
        EXPECT_EQ(found->quantity, *c.quantity);
        EXPECT_EQ(found->index, c.index);
    }
}

}  // namespace
}  // namespace tovran::test
