// The numbers of the report against hand calculations: a simply supported glulam beam and a
// propped cantilever under uniform G and Q1, recommended Eurocode values, expression 6.10a.
//
// GL24h 90 x 450, span 5.000 m, G = 2 kN/m, Q1 = 4 kN/m:
//   q_d = 1.35 x 2 + 1.5 x 0.7 x 4 = 6.9 kN/m (EN 1990 6.10a with psi0 = 0.7)
//   simple span: R = q_d L / 2 = 17.25 kN, M = q_d L^2 / 8 = 21.5625 kNm
//   W = 90 x 450^2 / 6 = 3.0375e6 mm3, sigma = 7.099 MPa
//   fm,d = kmod ksys kh fm,k / gM = 0.8 x 1.1 x (600/450)^0.1 x 24 / 1.25 = 17.389 MPa, UF = 0.408
//   tau = 1.5 V / (kcr b h) = 1.5 x 17250 / (1.0 x 90 x 450) = 0.639 MPa
//   bearing sigma = R / (b x 90) = 2.130 MPa
//   final deflection (EN 1995 2.3.2.2): q = (1 + kdef) G + (1 + kdef psi2) Q1 = 1.6 x 2 + 1.18 x 4
//     = 7.92 kN/m, w = 5 q L^4 / (384 E I) = 8.13 mm with E = 11600 MPa, I = 90 x 450^3 / 12
//   propped cantilever (fixed at the left): R_fixed = 5 q L / 8 = 21.5625 kN, R_pin = 3 q L / 8 =
//     12.9375 kN, M_fixed = q L^2 / 8 = 21.5625 kNm
#include <algorithm>
#include <cmath>

#include "report/report_fixture.h"

namespace tovran::test {

namespace {

constexpr double kQd = 1.35 * 2 + 1.5 * 0.7 * 4;
constexpr double kL = 5.0;
const double kW = 90.0 * 450 * 450 / 6;
const double kFmd = 0.8 * 1.1 * std::pow(600.0 / 450.0, 0.1) * 24 / 1.25;

// A printed number equals the hand value to the last decimal it shows.
void Expect_printed(const std::optional<PrintedText>& t, double hand, int decimals, const std::string& what) {
    ASSERT_TRUE(t.has_value()) << what;
    const double half_unit = 0.5 * std::pow(10.0, -decimals) + 1e-6;
    EXPECT_NEAR(Number(t->text), hand, half_unit) << what << ": \"" << t->text << "\"";
}

}  // namespace

class ReportNumbers : public ReportTest {
protected:
    // The text printed on the line of `anchor` (found at anchor_x on a page) that ends or starts
    // nearest to x.
    static std::optional<PrintedText> Cell_on_line(const std::string& anchor, double anchor_x, double x, int nth = 1) {
        int seen = 0;
        for (const PrintedText& a : Texts()) {
            if (a.text != anchor || std::abs(a.x - anchor_x) > 0.01 || ++seen < nth) continue;
            std::optional<PrintedText> best;
            for (const PrintedText& t : Line_at(a.page, a.y))
                if (&t != &a && t.text != anchor && (!best || std::abs(t.x - x) < std::abs(best->x - x))) best = t;
            return best;
        }
        return std::nullopt;
    }
};

TEST_F(ReportNumbers, SimpleSpanPrintsTheHandCalculation) {
    One_span("5.000", "2", "4");
    Print(true);
    ASSERT_FALSE(Pages().empty());
    SCOPED_TRACE(Dump());

    const double r = kQd * kL / 2, m = kQd * kL * kL / 8;
    // 6.0: the sagging moment, its stress and utilisation, the shear stress.
    Expect_printed(Cell_on_line("Max. negative moment:", 15, 55), m, 1, "largest sagging moment");
    auto sigma_line = Cell_on_line("UF  = sigma_neg / fm,y,d", 15, 56);
    ASSERT_TRUE(sigma_line);
    EXPECT_NEAR(Number(sigma_line->text.substr(0, sigma_line->text.find(" /"))), m * 1e6 / kW, 0.05);
    Expect_printed(Cell_on_line("UF  = sigma_neg / fm,y,d", 15, 105), m * 1e6 / kW / kFmd, 2, "bending UF");
    Expect_printed(Cell_on_line("Shear:", 15, 55), r, 1, "shear force (its magnitude)");
    auto tau_line = Cell_on_line("UF  =  Tau / fv,d", 15, 56);
    ASSERT_TRUE(tau_line);
    EXPECT_NEAR(Number(tau_line->text.substr(0, tau_line->text.find(" /"))), 1.5 * r * 1000 / (90 * 450), 0.05);

    // 7.0: both reactions and the bearing stress.
    Expect_printed(Cell_on_line(" 1 ", 20, 36), r, 1, "reaction of support 1");
    Expect_printed(Cell_on_line(" 2 ", 20, 36), r, 1, "reaction of support 2");
    Expect_printed(Cell_on_line(" 1 ", 20, 60), r * 1000 / (90 * 90), 1, "bearing stress");

    // 8.0: the end shear, the moment and the deflection at midspan, the reactions.
    Expect_printed(Cell_on_line("0.00", 27.57, 42, 1), r, 2, "shear at the left end");
    Expect_printed(Cell_on_line("2.50", 27.57, 90), -m, 2, "moment at midspan");
    const double q_sls = 1.6 * 2 + 1.18 * 4;
    const double w = 5 * q_sls * std::pow(5000.0, 4) / (384 * 11600.0 * (90.0 * std::pow(450.0, 3) / 12));
    Expect_printed(Cell_on_line("2.50", 27.57, 128), -w, 1, "deflection at midspan");
    Expect_printed(Cell_on_line("1 ", 20, 45), r, 2, "support 1, largest reaction");
    Expect_printed(Cell_on_line("2 ", 20, 45), r, 2, "support 2, largest reaction");
}

TEST_F(ReportNumbers, FixedEndPrintsItsReactionAndMoment) {
    One_span("5.000", "2", "4");
    Pick_support(true, 2);  // fixed at the left
    Print(true);
    SCOPED_TRACE(Dump());
    const double r_fixed = 5 * kQd * kL / 8, r_pin = 3 * kQd * kL / 8, m_fixed = kQd * kL * kL / 8;

    Expect_printed(Cell_on_line(" 1 ", 20, 36), r_fixed, 1, "reaction of the fixed end");
    Expect_printed(Cell_on_line(" 2 ", 20, 36), r_pin, 1, "reaction of the pinned end");
    // The clamp's moment stands in the reaction column, on the lines below its reaction.
    std::optional<PrintedText> node;
    for (const PrintedText& t : Texts())
        if (t.text == " 1 " && std::abs(t.x - 20) < 0.01 && !node) node = t;
    auto clamp = Find("Innspent:");
    ASSERT_TRUE(node && clamp);
    EXPECT_EQ(clamp->page, node->page);
    EXPECT_LT(clamp->y, node->y);
    EXPECT_GT(clamp->x, 30.0);
    std::optional<PrintedText> moment;
    for (const PrintedText& t : Texts())
        if (t.page == clamp->page && t.text.rfind("M = ", 0) == 0 && t.y < clamp->y) moment = t;
    ASSERT_TRUE(moment);
    EXPECT_NEAR(std::abs(Number(moment->text.substr(4))), m_fixed, 0.005 + 1e-6) << moment->text;

    // 8.0: the moment columns hold the envelope their headings name, largest under "Max.".
    auto mmax = Cell_on_line("1 ", 20, 80), mmin = Cell_on_line("1 ", 20, 96);
    ASSERT_TRUE(mmax && mmin);
    EXPECT_GE(Number(mmax->text), Number(mmin->text));
    EXPECT_NEAR(std::max(std::abs(Number(mmax->text)), std::abs(Number(mmin->text))), m_fixed, 0.005 + 1e-6);
    EXPECT_FLOAT_EQ(static_cast<float>(Number(mmax->text)),
                    std::round(model().env_reaction_moment_max[1] * 100) / 100);
}

// A utilisation above 1.0 reads ">  1.0" and is printed red, in the check blocks and the bearing
// column; a passing one "<  1.0" in black.
TEST_F(ReportNumbers, ComparisonFollowsTheUtilisation) {
    const struct {
        const char* q1;
        bool bending_fails;
    } cases[] = {{"4", false}, {"40", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.q1);
        One_span("5.000", "2", c.q1);
        Print(false);
        auto uf = Cell_on_line("UF  = sigma_neg / fm,y,d", 15, 105);
        auto comparison = Cell_on_line("UF  = sigma_neg / fm,y,d", 15, 115);
        ASSERT_TRUE(uf && comparison);
        EXPECT_EQ(Number(uf->text) > 1.0, c.bending_fails);
        EXPECT_EQ(comparison->text.substr(0, 11), c.bending_fails ? "        >  " : "        <  ");
        EXPECT_EQ(uf->color, c.bending_fails ? platform::kColorRed : platform::kColorBlack);
        EXPECT_TRUE(uf->font.bold);
        // The bearing check fails in both (2.13 MPa on 90 mm against fc,90,d = 1.69 MPa).
        // The value is red and marked in words after it, for a grey copy.
        std::optional<PrintedText> node;
        for (const PrintedText& t : Texts())
            if (t.text == " 1 " && std::abs(t.x - 20) < 0.01) node = t;
        ASSERT_TRUE(node);
        const auto line = Line_at(node->page, node->y);
        ASSERT_GE(line.size(), 2u);
        const PrintedText& bearing = line[line.size() - 2];
        EXPECT_GT(Number(bearing.text), 1.0);
        EXPECT_EQ(bearing.color, platform::kColorRed);
        EXPECT_EQ(line.back().text, "  > 1.0");
    }
}

}  // namespace tovran::test

namespace tovran::test {

// The bearing column with kc,90 other than 1 (6.1.5): the simple span above, kc,90 = 1.5 at
// support 1 and 1.0 at support 2; b = 90 mm on a bearing length of 90 mm:
//   A_ef = 90 x 90 = 8100 mm2, sigma_c,90,d = R / A_ef = 17 250 / 8100 = 2.130 N/mm2
//   fc,90,d = kmod ksys fc,90,k / gM = 0.8 x 1.1 x 2.4 / 1.25 = 1.6896 N/mm2
//   support 1: kc,90 fc,90,d = 2.534 N/mm2, UF = R / (kc,90 fc,90,d A_ef) = 0.840
//   support 2: kc,90 fc,90,d = 1.690 N/mm2, UF = 1.260
TEST_F(ReportNumbers, BearingResistanceIncludesKc90) {
    One_span("5.000", "2", "4");
    Enter_value(C("Txt_kc90", 0), "1.5");
    ASSERT_FLOAT_EQ(model().kc90[1], 1.5f);
    Print(false);
    SCOPED_TRACE(Dump());
    const double r = kQd * kL / 2, area = 90.0 * 90.0, fc90d = 0.8 * 1.1 * 2.4 / 1.25;
    const struct {
        const char* node;
        double kc90;
    } supports[] = {{" 1 ", 1.5}, {" 2 ", 1.0}};
    for (const auto& s : supports) {
        SCOPED_TRACE(s.node);
        // The ratio "sigma/resistance = " stands before the utilisation at x+135.
        std::optional<PrintedText> node;
        for (const PrintedText& t : Texts())
            if (t.text == s.node && std::abs(t.x - 20) < 0.01 && !node) node = t;
        ASSERT_TRUE(node);
        const std::vector<PrintedText> row = Line_at(node->page, node->y);
        auto ratio = std::find_if(row.begin(), row.end(), [](const PrintedText& t) {
            return t.text.find('/') != std::string::npos && t.text.find(" = ") != std::string::npos;
        });
        ASSERT_TRUE(ratio != row.end() && ratio + 1 != row.end());
        const std::size_t slash = ratio->text.find('/');
        ASSERT_NE(slash, std::string::npos) << ratio->text;
        EXPECT_NEAR(Number(ratio->text.substr(0, slash)), r * 1000 / area, 0.05 + 1e-6) << ratio->text;
        EXPECT_NEAR(Number(ratio->text.substr(slash + 1)), s.kc90 * fc90d, 0.05 + 1e-6) << ratio->text;
        // The utilisation follows the ratio, in bold.
        const PrintedText& uf = *(ratio + 1);
        EXPECT_TRUE(uf.font.bold);
        Expect_printed(uf, r * 1000 / (s.kc90 * fc90d * area), 2, "bearing UF");
        Expect_printed(Cell_on_line(s.node, 20, 106), s.kc90, 2, "kc90");
    }
}

// The buckling line names the station whose utilisation it prints. Two spans of 5 m lifted by
// Q1 = -40 kN/m alone (6.10a, psi0 = 0.7): q_d = -42 kN/m, so the moments of a two-span beam under
// uniform load, M(x) = q_d (3 L x / 8 - x^2 / 2), turn sagging next to the inner support. The
// check reads the stations inside a span, not its ends: in span 1 the one nearest the support,
// x = 4.90 m, with M = 42 x (4.9^2 / 2 - 3 x 5 x 4.9 / 8) = 118.34 kNm (the support itself, with
// q L^2 / 8 = 131.25 kNm, is not among them), in span 2 mirrored at x = 0.10 m.
//   sigma = 118.34e6 / 3.0375e6 = 38.96 N/mm2, far above fm,d k_crit: the position is printed.
TEST_F(ReportNumbers, BucklingLineNamesTheGoverningStation) {
    Clear_loads();
    Load_row(kCaseQ1, kTableUniform, 0, {"1", "-40"});
    Load_row(kCaseQ1, kTableUniform, 1, {"2", "-40"});
    Run_design_calculation();
    Click(C("Check_vipping"));
    ASSERT_EQ(model().ltb_check_off, kFalse);
    Print(false);
    SCOPED_TRACE(Dump());
    const double m_station = 42 * (4.9 * 4.9 / 2 - 3 * 5 * 4.9 / 8);
    std::vector<std::vector<PrintedText>> lines;
    for (const PrintedText& t : Texts())
        if (t.text == "UF  = Sigma / fm,y,d x k_crit" && std::abs(t.x - 15) < 0.01) lines.push_back(Line_at(t.page, t.y));
    ASSERT_EQ(lines.size(), 2u);
    const char* positions[] = {"4.90", "0.10"};
    for (std::size_t s = 0; s < 2; ++s) {
        SCOPED_TRACE("span " + std::to_string(s + 1));
        const std::vector<PrintedText>& line = lines[s];
        auto values = std::find_if(line.begin(), line.end(), [](const PrintedText& t) { return std::abs(t.x - 56) < 0.01; });
        ASSERT_NE(values, line.end());
        EXPECT_NEAR(Number(values->text.substr(0, values->text.find(" /"))), m_station * 1e6 / kW, 0.05 + 1e-6)
            << values->text;
        const std::string& comparison = line.back().text;
        EXPECT_EQ(comparison.substr(0, 11), "        >  ") << comparison;
        EXPECT_EQ(comparison.substr(comparison.size() - 4), positions[s]) << comparison;
    }
}

}  // namespace tovran::test
