// The load diagrams of G, Q1 and Q2: the spans to scale, the bands of the four load kinds, the
// magnitudes at their places, the shapes in pixels and the direction of the arrows.
#include <cmath>
#include <string>
#include <vector>

#include "drawings_fixture.h"
#include "label_rules.h"
#include "windows/results/results_display.h"

namespace tovran::drawings_test {
namespace {

using Points = std::vector<std::pair<double, double>>;

// Pixel units of a picture (one hundredth of its size in pixels).
double Unit_x(Control& p) { return p.surface().width_twips() / 15.0 / 100; }
double Unit_y(Control& p) { return p.surface().height_twips() / 15.0 / 100; }

// The filled polygons drawn on a picture, their corners in pixels.
std::vector<Points> Polygons(Control& p) {
    std::vector<Points> out;
    const platform::Surface& s = p.surface();
    for (const DrawOp& op : s.ops())
        if (op.kind == DrawOp::Kind::Polygon) {
            Points pts;
            for (auto [x, y] : op.points) pts.emplace_back(s.op_to_pixel_x(op, x), s.op_to_pixel_y(op, y));
            out.push_back(pts);
        }
    return out;
}

#define EXPECT_NEAR_PX(a, b) EXPECT_NEAR(a, b, 1e-6)

void Expect_pixel(const std::pair<double, double>& got, double x, double y) {
    EXPECT_NEAR(got.first, x, 1e-6);
    EXPECT_NEAR(got.second, y, 1e-6);
}

class LoadDiagrams : public Drawings {};

// Every label of the five-span beam's G diagram: spans of 4, 5, 3, 6 and 4.5 m fill 2..98,
// 96 / 22.5 percent a metre; the bands of uniform, trapezoidal, point and moment loads start at
// 20, 40.5, 54 and 71.
TEST_F(LoadDiagrams, LabelsOfEveryLoadKindAtTheirPlaces) {
    Load_five_span_beam();
    Control& g = Picture("Picegenlast");
    const double per_metre = 96.0 / 22.5;
    auto span_start = [&](int s) {
        double x = 2;
        for (int i = 1; i < s; ++i) x += per_metre * kFiveSpans[static_cast<std::size_t>(i - 1)];
        return x;
    };
    const std::vector<Text> texts = Texts(g);
    // `beside`: the label may stand beside its place, as far as its width and its height, where
    // the headless picture's large text meets its arrow or its arc there.
    auto expect_at = [&](const std::string& text, double x, double y, bool beside = false) {
        SCOPED_TRACE(text);
        const auto found = Find(texts, text);
        ASSERT_FALSE(found.empty());
        double reach = 1e-3;
        for (const DrawOp& op : g.surface().ops())
            if (beside && op.kind == DrawOp::Kind::Text && op.text == text)
                reach = std::fabs(g.surface().text_width(text)) + std::fabs(g.surface().text_height(text));
        bool placed = false;
        for (const Text& t : found) placed |= std::fabs(t.x - x) < reach && std::fabs(t.y - y) < reach;
        EXPECT_TRUE(placed) << "not at " << x << ", " << y;
        EXPECT_EQ(found[0].color, platform::kColorBlue);
    };
    for (int s = 1; s <= 5; ++s)
        expect_at("2.00  ", span_start(s) + 1.65 * per_metre * kFiveSpans[static_cast<std::size_t>(s - 1)] / 4, 20);
    // Trapezoid of span 2 from 1 to 4 m; its labels 60.5 below the top edge.
    expect_at(" 1.00 ", span_start(2) + per_metre * 1 - 0.5, 100 - 60.5);
    expect_at(" 3.00 ", span_start(2) + per_metre * 4 - 4, 100 - 60.5);
    // Point load of 10 kN at 1.5 m in span 3, its label 10 + 7 above the band's base.
    expect_at(" 10.0", span_start(3) + per_metre * 1.5 - 2, 54 + 17, true);
    // Moment of 5 kNm at 2 m in span 4: 2 pixels right of x - 2, 10 above the band's base.
    expect_at(" 5.00 ", span_start(4) + per_metre * 2 - 2 + 2 / Unit_x(g), 81, true);
    // The schematic's span lengths and the legend come with it.
    EXPECT_EQ(Find(texts, "6.000").size(), 1u);
    EXPECT_EQ(Find(texts, "Permanent load (G):").size(), 1u);
    EXPECT_EQ(M().plotting_g_loads, 0);
}

// The uniform blocks of the Q1 diagram: two loads of 2 and 4 kN/m on two spans are drawn 5.5
// and 11 high (the largest one band), over the whole span; the arrows of a negative load
// point up from the base line to the top of the block.
TEST_F(LoadDiagrams, UniformBlocksScaledToTheLargestLoad) {
    Beam({"5", "5"});
    Uniform(kCaseG, 0, 1, "1");
    Uniform(kCaseQ1, 0, 1, "2");
    Uniform(kCaseQ1, 1, 2, "-4");
    Recalculate();
    Control& q1 = Picture("Picnyttelast");
    const double u = Unit_x(q1), v = Unit_y(q1), h = q1.surface().height_twips() / 15.0;
    auto px = [&](double x) { return std::nearbyint(x * u); };
    auto py = [&](double y) { return std::nearbyint(h - y * v); };
    const std::vector<Points> polygons = Polygons(q1);
    // Each load: its block, then five arrowheads.
    ASSERT_EQ(polygons.size(), 12u);
    const Points& first = polygons[0];
    ASSERT_EQ(first.size(), 4u);
    EXPECT_NEAR_PX(first[0].first, px(2));
    EXPECT_NEAR_PX(first[0].second, py(10));
    EXPECT_NEAR_PX(first[2].first, px(2) + std::nearbyint(48 * u));
    EXPECT_NEAR_PX(first[2].second, py(10) + std::nearbyint(-5.5 * v));
    const Points& second = polygons[6];
    EXPECT_NEAR_PX(second[2].second, py(10) + std::nearbyint(-11 * v));
    // Arrowheads of the positive load point down onto the base line; of the negative load up,
    // their apex at the top of the block.
    EXPECT_NEAR_PX(polygons[1][0].second, py(10));
    EXPECT_LT(polygons[1][1].second, polygons[1][0].second);
    EXPECT_NEAR_PX(polygons[7][0].second, py(21));
    EXPECT_GT(polygons[7][1].second, polygons[7][0].second);
    // Magnitudes without sign.
    EXPECT_EQ(Find(Texts(q1), "4.00  ").size(), 1u);
}

// Point loads of 1 kN and of -100 kN have arrows of one length; the negative one has its head at
// the top of the shaft. A moment's arrowhead hangs at the right end of its arc when positive,
// at the left end and 4 pixels higher when negative.
TEST_F(LoadDiagrams, PointLoadAndMomentArrowheads) {
    Beam({"4"});
    Row(kCaseG, kTablePoint, 0, {"1", "1", "1"});
    Row(kCaseG, kTablePoint, 1, {"1", "-100", "2"});
    Row(kCaseG, kTableMoment, 0, {"1", "3", "1.5"});
    Row(kCaseG, kTableMoment, 1, {"1", "-3", "3"});
    Recalculate();
    Control& g = Picture("Picegenlast");
    const double u = Unit_x(g), v = Unit_y(g), h = g.surface().height_twips() / 15.0;
    const std::vector<Text> texts = Texts(g);
    EXPECT_EQ(Find(texts, " 1.0").size(), 1u);
    EXPECT_EQ(Find(texts, " 100.0").size(), 1u);
    EXPECT_EQ(Find(texts, " 3.00 ").size(), 2u);
    // The polygons after the schematic's two rollers: two arrowheads, two moment heads.
    std::vector<Points> polygons = Polygons(g);
    ASSERT_EQ(polygons.size(), 6u);
    const double x1 = (2 + 24) * u, x2 = (2 + 48) * u;
    const Points& down = polygons[2];  // 1 kN at x = 1 m, points band at 20
    Expect_pixel(down[0], std::nearbyint(x1), std::nearbyint(h - 20 * v + 3));
    const Points& up = polygons[3];  // -100 kN: apex 3 pixels above the top of the 10-long shaft
    Expect_pixel(up[0], std::nearbyint(x2), std::nearbyint(h - 30 * v - 3));
    // Moments band at 20 + 17: positive head right of the arc, negative left and 4 higher.
    const double base = h - 37 * v, m1 = (2 + 36) * u, m3 = (2 + 72) * u;
    Expect_pixel(polygons[4][0], std::nearbyint(m1 + 15), std::nearbyint(base + 3));
    Expect_pixel(polygons[5][0], std::nearbyint(m3 - 15), std::nearbyint(base - 4 + 3));
}

// A triangular load that starts at zero takes the direction of its end value: down when
// positive, up when negative.
TEST_F(LoadDiagrams, TriangleArrowsFollowTheNonZeroEnd) {
    Beam({"5"});
    Uniform(kCaseG, 0, 1, "1");
    Row(kCaseQ1, kTableTrapezoid, 0, {"1", "0", "2", "0", "5"});
    Row(kCaseQ2, kTableTrapezoid, 0, {"1", "0", "-2", "0", "5"});
    Recalculate();
    for (const char* name : {"Picnyttelast", "Picnyttelast_2"}) {
        SCOPED_TRACE(name);
        const std::vector<Points> polygons = Polygons(Picture(name));
        ASSERT_EQ(polygons.size(), 6u);
        const bool up = std::string(name) == "Picnyttelast_2";
        // The last arrow at the high end: apex on the base line (down) or at the top (up).
        const Points& head = polygons[5];
        if (up)
            EXPECT_GT(head[1].second, head[0].second);
        else
            EXPECT_LT(head[1].second, head[0].second);
    }
}

// The two values of a trapezoidal load stand under it, the start value at its start and the end
// value 4 before its end, where they keep a blank's width apart (measured here with the text
// metrics, the blanks at the texts' ends left out). On a short load the end value takes a place
// beside the load's end: by it on the same line, or a line lower; and it stays over its own
// span. Spans of 6 and 5 m fill 2..98.
TEST_F(LoadDiagrams, AShortTrapezoidsValuesDoNotOverlap) {
    struct Case {
        int span;
        const char *q1, *q2, *x1, *x2;
        const char *start_text, *end_text;
        bool at_drawn_places;  // long enough for both values where the drawing puts them
        // Whether the end value has a place: at the end of the beam, a tenth of a metre from
        // the start, every place in its span would put it nearer the load's start than its end.
        bool end_drawn = true;
    };
    const Case cases[] = {
        {1, "2", "7", "2", "3", " 2.00 ", " 7.00 ", false},        // 1 m of the 6 m span
        {1, "2", "7", "2", "2.5", " 2.00 ", " 7.00 ", false},      // half a metre
        {1, "12.5", "0.5", "1", "1.1", " 12.50 ", " 0.50 ", false},  // a tenth of a metre
        {2, "3", "4", "4.9", "5", " 3.00 ", " 4.00 ", false, false},  // at the end of the beam
        {1, "2", "7", "0", "4", " 2.00 ", " 7.00 ", true},         // 4 m
    };
    const double per_metre = 96.0 / 11;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.x1) + " - " + c.x2 + " m of span " + std::to_string(c.span));
        Beam({"6", "5"});
        Uniform(kCaseG, 0, 1, "2");
        Row(kCaseG, kTableTrapezoid, 0, {std::to_string(c.span), c.q1, c.q2, c.x1, c.x2});
        Recalculate();
        Control& g = Picture("Picegenlast");
        const platform::Surface& s = g.surface();
        Room start{}, end{};
        double blank = 0, start_top = 0, end_top = 0;  // the tops of their lines
        bool start_drawn = false;
        for (const DrawOp& op : s.ops()) {
            if (op.kind != DrawOp::Kind::Text) continue;
            if (op.text == c.start_text) start = Ink(s, op), start_top = op.y1, start_drawn = true;
            if (op.text == c.end_text) end = Ink(s, op), blank = Blank(s, op), end_top = op.y1;
        }
        const double xl = (c.span == 2 ? 2 + 6 * per_metre : 2) + std::stod(c.x1) * per_metre;
        const double xr = (c.span == 2 ? 2 + 6 * per_metre : 2) + std::stod(c.x2) * per_metre;
        ASSERT_TRUE(start_drawn);
        // Measured from the middle of its ink, the start value stands nearer the load's start
        // than its end, the end value nearer its end: neither reads as the other end's.
        EXPECT_LT(std::fabs((start.left + start.right) / 2 - xl), std::fabs((start.left + start.right) / 2 - xr));
        if (!c.end_drawn) {
            EXPECT_EQ(blank, 0) << "the end value is drawn at " << end.left << ".." << end.right;
            continue;
        }
        ASSERT_GT(blank, 0);
        EXPECT_LT(std::fabs((end.left + end.right) / 2 - xr), std::fabs((end.left + end.right) / 2 - xl));
        EXPECT_FALSE(start.near(end, blank));
        const double span_left = c.span == 2 ? 2 + 6 * per_metre : 2;
        const double span_right = c.span == 2 ? 98 : 2 + 6 * per_metre;
        for (const Room& r : {start, end}) {
            EXPECT_GE(r.left, span_left - 1e-4);
            EXPECT_LE(r.right, span_right + 1e-4);
        }
        // The larger value on the line 60.5 below the top edge (the trapezoid band over the
        // uniform one), where the drawing puts it: it is placed first.
        EXPECT_NEAR(std::fabs(std::stod(c.q1)) >= std::fabs(std::stod(c.q2)) ? start_top : end_top, 39.5, 1e-4);
        if (c.span == 1) {
            // Beside the load's start on its line: its ink begins or ends within its own width of
            // it.
            EXPECT_LE(std::max(start.left - xl, xl - start.right), start.width() + 1e-4) << start.left << " " << start.right;
        }
        if (c.at_drawn_places) {
            EXPECT_NEAR(end.left, xr - 4 + blank, 1e-4);
            EXPECT_NEAR(end_top, 39.5, 1e-4);
        } else {
            // Beside the load's end: no further from it than its width and height, on its line
            // or a line lower (clear of the load's outline and arrows).
            const double reach = end.width() + end.height();
            EXPECT_TRUE((end.left <= xr + reach + 1e-4 && end.right >= xr - reach - 1e-4) || end_top < 39.5 - 1e-4)
                << end.left << " " << end.right << " " << end_top;
        }
    }
}

// A group whose loads are all zero draws flat shapes at finite places instead of dividing by
// zero.
TEST_F(LoadDiagrams, ZeroLoadsDrawFlat) {
    Model& m = M();
    LoadCaseArrays& g = m.load_case[kCaseG];
    g = LoadCaseArrays{};
    g.uniform_count = 1, g.uniform_span[1] = 1, g.uniform_q[1] = 0;
    g.trapezoid_count = 1, g.trapezoid_span[1] = 1, g.trapezoid_x2[1] = 2;
    Control& pic = Picture("Picegenlast");
    pic.surface().cls();
    float x = 2, y = 20;
    m.plot_origin_x = 2;
    Plot_g_loads(pic, x, y, g);
    for (const Points& p : Polygons(pic))
        for (auto [px, py] : p) EXPECT_TRUE(std::isfinite(px) && std::isfinite(py));
    EXPECT_EQ(Find(Texts(pic), "0.00  ").size(), 1u);
}

}  // namespace
}  // namespace tovran::drawings_test
