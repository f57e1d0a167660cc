// The envelope diagrams of the main window: every printed extreme, zero point and
// span/deflection ratio against the closed-form results of the beams drawn.
#include <algorithm>
#include <optional>
#include <cmath>
#include <string>
#include <vector>

#include "drawings_fixture.h"
#include "five_span_beam.h"
#include "windows/results/results_display.h"

namespace tovran::drawings_test {
namespace {

constexpr double kSpan = 5.0;
// A label that meets another at the place its value gives it (above a peak, below a trough)
// takes a place beside it, and stays this near to that place.
constexpr double kNear = 6.0;
// A label whose place is not clear (a line through it, no room under the moment diagram's floor
// at 49) moves at most its width and its height from what it labels: a value of four characters
// some 4 units wide and 7 high.
constexpr double kReach = 11.0;

struct Expected {
    double x, y;
    std::string text;
    platform::Color color = platform::kColorBlack;
    double near = kNear;
};

void Expect_texts(Control& picture, const std::vector<Expected>& expected) {
    const std::vector<Text> got = Texts(picture);
    ASSERT_EQ(got.size(), expected.size()) << picture.name();
    for (std::size_t i = 0; i < got.size(); ++i) {
        SCOPED_TRACE(expected[i].text);
        EXPECT_EQ(got[i].text, expected[i].text);
        EXPECT_NEAR(got[i].x, expected[i].x, expected[i].near);
        EXPECT_NEAR(got[i].y, expected[i].y, expected[i].near);
        EXPECT_EQ(got[i].color, expected[i].color);
    }
}

class EnvelopeDiagrams : public Drawings {};

// One span of 5 m, simply supported, G 2 and Q1 4 kN/m: M = qL^2/8 at mid-span (sagging, drawn
// below the axis), V = qL/2 at the ends, w = 5 qL^4 / 384 EI at mid-span with L/w beside it.
TEST_F(EnvelopeDiagrams, SimplySupportedSpanUnderUniformLoad) {
    Beam({"5"});
    Uniform(kCaseG, 0, 1, "2");
    Uniform(kCaseQ1, 0, 1, "4");
    Recalculate();
    const double q = Uls(2, 4), moment = q * kSpan * kSpan / 8, shear = q * kSpan / 2;
    const double w = 5 * Sls(2, 4) * std::pow(kSpan, 4) / (384 * EI()) * 1000;  // mm
    // The moment of the minimum envelope at x = 50 (mid-span) reaches the full height 20 below
    // the axis at 75; the shears are 15 from the axis at 29, at the span's ends. Below the
    // moment's trough (55) its label stands where the layout puts it (50, 53), clear of
    // everything: its glyphs reach down to the moment diagram's floor at 49, not below. The
    // shear at the start runs through the place 5 above its value: the label goes under the line.
    Expect_texts(Picture("Picresult"), {{50, 53, Fmt(-moment, "##0.0")},
                                        {3, 39, Fmt(shear, "##0.0")},
                                        {93, 12, Fmt(-shear, "##0.0")}});
    Expect_texts(Picture("Picdisp"), {{47, 28, Fmt(-w, "##0.0")},
                                      {53, 28, "= L / ", platform::kColorRed},
                                      {57, 28, Fmt(kSpan * 1000 / w, "0"), platform::kColorRed}});
}

// Two spans of 5 m under uniform load, one combination: the support moment qL^2/8 at the start
// of span 2 only; the span moments at the stations 1.9 m from the ends (the station nearest
// 3L/8); one zero point per span at 0.75 L from the end support; end shears 3qL/8 and 5qL/8
// (reaction 10qL/8 at the inner support); the deflection at 2.1 m (nearest 0.4215 L).
TEST_F(EnvelopeDiagrams, TwoEqualSpansUnderUniformLoad) {
    ASSERT_EQ(M().span_count, 2);  // the new project: 2 x 5 m, G 2 and Q1 4 kN/m on both
    ASSERT_EQ(M().combination_type, 1);
    const double q = Uls(2, 4), support = q * kSpan * kSpan / 8;
    const double span_moment = q * (3 * kSpan / 8 * 1.9 - 1.9 * 1.9 / 2);
    const double y_span = 75 - 20 * span_moment / support;
    const double mid = 2 + 48;
    Expect_texts(Picture("Picresult"),
                 // Right of the support line it stands on.
                 {{mid, 100, Fmt(support, "##0.0"), platform::kColorBlack, kReach},
                  {2 + 9.6 * 1.9, y_span - 2, Fmt(-span_moment, "##0.0")},
                  {2 + 9.6 * 3.75 - 4, 83, "x =", platform::kColorRed},
                  {2 + 9.6 * 3.75 - 1, 83, "3.750", platform::kColorRed},
                  {mid + 9.6 * 1.25 - 4, 83, "x =", platform::kColorRed},
                  {mid + 9.6 * 1.25 - 1, 83, "1.250", platform::kColorRed},
                  {mid + 9.6 * 3.1, y_span - 2, Fmt(-span_moment, "##0.0")},
                  {3, 29 + 15 * 3.0 / 5 + 5, Fmt(3 * q * kSpan / 8, "##0.0")},
                  // The shear line of span 1 runs through its place over the inner support.
                  {mid + 1, 49, Fmt(5 * q * kSpan / 8, "##0.0"), platform::kColorBlack, kReach},
                  {mid - 5, 12, Fmt(-5 * q * kSpan / 8, "##0.0")},
                  {98 - 5, 29 - 15 * 3.0 / 5 - 2, Fmt(-3 * q * kSpan / 8, "##0.0")}});
    // The zero points' sizes: "x =" 7 pt, the position 6 pt.
    const auto zero = Find(Texts(Picture("Picresult")), "3.750");
    ASSERT_EQ(zero.size(), 1u);
    EXPECT_EQ(zero[0].size, 6);

    const double x = 2.1;
    const double w = Sls(2, 4) * x * (std::pow(kSpan, 3) - 3 * kSpan * x * x + 2 * x * x * x) / (48 * EI()) * 1000;
    const std::string ratio = Fmt(kSpan * 1000 / w, "0");
    Expect_texts(Picture("Picdisp"), {{2 + 9.6 * x - 3, 28, Fmt(-w, "##0.0")},
                                      {2 + 9.6 * x + 3, 28, "= L / ", platform::kColorRed},
                                      {2 + 9.6 * x + 7, 28, ratio, platform::kColorRed},
                                      {mid + 9.6 * (kSpan - x) - 3, 28, Fmt(-w, "##0.0")},
                                      {mid + 9.6 * (kSpan - x) + 3, 28, "= L / ", platform::kColorRed},
                                      {mid + 9.6 * (kSpan - x) + 7, 28, ratio, platform::kColorRed}});
}

// The same beam with the load patterns of Q1: the hogging envelope's zero point lies where the
// hogging reaches furthest into the span (G alone on the span, G + Q1 on the other), labelled
// above the axis; the sagging envelope's where the sagging reaches furthest (G + Q1 on the span,
// G alone on the other), below it. Support moment (w1 + w2) L^2 / 16, zero point of the span
// moment at L - 2 M / (w L).
TEST_F(EnvelopeDiagrams, ZeroPointsOfBothEnvelopesUnderLoadPatterns) {
    Click(C("Opt_loadcomb2"));
    ASSERT_EQ(M().combination_type, 2);
    const double g = Uls(2, 0), gq = Uls(2, 4);
    const double support = (g + gq) * kSpan * kSpan / 16;
    const double hogging_from = kSpan - 2 * support / (g * kSpan);   // 2.78 m
    const double sagging_to = kSpan - 2 * support / (gq * kSpan);    // 4.13 m
    // The label gives the middle of the station interval (0.1 m) that holds the zero point.
    auto middle = [](double x) { return std::floor(x / 0.1) * 0.1 + 0.05; };
    const std::vector<Text> texts = Texts(Picture("Picresult"));
    struct Zero {
        double position, px;
        double y;
    };
    const Zero zeros[] = {
        {middle(hogging_from), 2 + 9.6 * middle(hogging_from), 83},
        {middle(sagging_to), 2 + 9.6 * middle(sagging_to), 70},
        {kSpan - middle(hogging_from), 50 + 9.6 * (kSpan - middle(hogging_from)), 83},
        {kSpan - middle(sagging_to), 50 + 9.6 * (kSpan - middle(sagging_to)), 70},
    };
    std::size_t labels = 0;
    for (const Text& t : texts)
        if (t.color == platform::kColorRed && t.text != "x =") ++labels;
    EXPECT_EQ(labels, std::size(zeros));
    for (const Zero& z : zeros) {
        const auto found = Find(texts, Fmt(z.position, "##0.000"));
        ASSERT_EQ(found.size(), 1u) << z.position;
        const bool over = z.y == 83;
        EXPECT_NEAR(found[0].x, z.px + (over ? -1 : 1), kNear);
        EXPECT_NEAR(found[0].y, z.y, kNear);
        // Over the axis or under it, as the zero point's kind says.
        EXPECT_EQ(found[0].y > 75, over);
        EXPECT_EQ(found[0].size, over ? 6 : 7);
    }
}

// A cantilever of 3 m fixed at its start with a load of 4 kN near its tip, at a = 2.9 m: the
// root moment P a at the beam start, and nothing else in the moment diagram (the moment is zero
// beyond the load); the tip deflection P a^2 (3L - a) / 6EI at the free end with its ratio to the
// span.
TEST_F(EnvelopeDiagrams, CantileverWithTipLoad) {
    Beam({"3"}, 2, 0);
    Row(kCaseG, kTablePoint, 0, {"1", "4", "2.9"});
    Recalculate();
    ASSERT_EQ(M().load_case[kCaseG].point_count, 1);
    const double length = 3, p = 4, a = 2.9;
    const double root = Uls(p, 0) * a;
    const double w = Sls(p, 0) * a * a * (3 * length - a) / (6 * EI()) * 1000;
    std::vector<Text> moment_texts;
    for (const Text& t : Texts(Picture("Picresult")))
        if (t.y > 52) moment_texts.push_back(t);
    ASSERT_EQ(moment_texts.size(), 1u);
    EXPECT_EQ(moment_texts[0].text, Fmt(root, "##0.0"));
    // At the top edge of the picture, where the drawing puts it.
    EXPECT_NEAR(moment_texts[0].x, 2, kNear);
    EXPECT_NEAR(moment_texts[0].y, 100, 2 * kNear);
    // The station before the tip: the last of the fifty equal parts.
    const double before_tip = 2 + 96 / length * 2.94;
    Expect_texts(Picture("Picdisp"), {{before_tip - 12, 24, Fmt(-w, "##0.0")},
                                      {before_tip - 6, 24, "= L /  ", platform::kColorRed},
                                      {before_tip - 1, 24, Fmt(length * 1000 / w, "0"), platform::kColorRed}});
}

// Five spans with every load kind in G, Q1 and Q2 under one combination: the support moments
// printed at the starts of spans 2 to 5 and the shears at every span's ends are those of the
// equation of three moments.
TEST_F(EnvelopeDiagrams, FiveSpansWithEveryLoadKindAgainstThreeMoments) {
    Load_five_span_beam();
    ASSERT_EQ(M().combination_type, 1);
    ASSERT_EQ(M().self_weight_included, 0);
    const FiveSpanSolution r = Solve_five_spans(Factored_loads({Uls(1, 0), Uls(0, 1), Uls(0, 0, 1)}));
    const std::vector<Text> texts = Texts(Picture("Picresult"));
    // A label near the place the value belongs to shows it (a label may move from its own
    // diagram's half towards the other one's, so the value tells them apart).
    auto shown_near = [&](double x, bool moment, double value) {
        for (const Text& t : texts)
            if (std::fabs(t.x - x) < kReach && std::fabs(t.y - (moment ? 75 : 29)) < 30 && t.color != platform::kColorRed &&
                std::fabs(std::stod(t.text) - value) < 0.06)
                return true;
        return false;
    };
    double start = 2;
    for (std::size_t a = 1; a <= 5; ++a) {
        SCOPED_TRACE("span " + std::to_string(a));
        const double width = 96 / 22.5 * kFiveSpans[a - 1];
        // Hogging drawn positive, one decimal.
        if (a > 1) {
            EXPECT_TRUE(shown_near(start, true, -r.support[a - 1])) << r.support[a - 1];
        }
        EXPECT_TRUE(shown_near(start + 1, false, r.shear_start[a])) << r.shear_start[a];
        EXPECT_TRUE(shown_near(start + width - 5, false, r.shear_end[a])) << r.shear_end[a];
        start += width;
    }
}

// Envelopes that are zero at every station (nothing reaches the drawing with a scale): each
// diagram is its axis alone, bars, spans and ticks, at finite places and without labels.
TEST_F(EnvelopeDiagrams, AllZeroDiagramDrawsItsAxisOnly) {
    Model& m = M();
    for (auto* env : {&m.env_moment_max, &m.env_moment_min, &m.env_shear_max, &m.env_shear_min,
                      &m.env_deflection_max, &m.env_deflection_min})
        *env = {};
    Control& forces = Picture("Picresult");
    Control& disp = Picture("Picdisp");
    forces.surface().cls();
    disp.surface().cls();
    Plot_result_envelopes(forces, disp);
    // Per diagram of two spans: the first bar, each span's axis and end bar, nine ticks a span.
    const std::size_t axis_steps = 1 + 2 * 2 + 9 * 2;
    EXPECT_EQ(forces.surface().ops().size(), 2 * axis_steps);
    EXPECT_EQ(disp.surface().ops().size(), axis_steps);
    for (Control* p : {&forces, &disp})
        for (const DrawOp& op : p->surface().ops()) {
            EXPECT_EQ(op.kind, DrawOp::Kind::Line);
            EXPECT_TRUE(std::isfinite(op.y1) && std::isfinite(op.y2));
        }
}

}  // namespace
}  // namespace tovran::drawings_test

namespace tovran::drawings_test {
namespace {

// Labels at the right end of the beam (the last span's end values and its span/deflection
// ratio) stay whole inside their picture, measured in the font they are drawn with.
TEST_F(EnvelopeDiagrams, EveryLabelStaysInsideItsPicture) {
    Load_five_span_beam();
    for (const char* name : {"Picresult", "Picdisp"}) {
        SCOPED_TRACE(name);
        platform::Surface& s = Picture(name).surface();
        platform::Surface probe;
        probe.set_metrics(&platform::platform().text_metrics());
        probe.set_size_twips(s.width_twips(), s.height_twips());
        int labels = 0;
        for (const platform::DrawOp& op : s.ops()) {
            if (op.kind != platform::DrawOp::Kind::Text) continue;
            probe.scale(op.scale_left, op.scale_top, op.scale_left + op.scale_width, op.scale_top + op.scale_height);
            probe.state = op.state;
            ++labels;
            EXPECT_GE(op.x1, op.scale_left - 1e-6) << op.text;
            EXPECT_LE(op.x1 + probe.text_width(op.text), op.scale_left + op.scale_width + 1e-6) << op.text;
        }
        EXPECT_GT(labels, 5);
    }
}

}  // namespace
}  // namespace tovran::drawings_test
