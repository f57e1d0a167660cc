// Reading the tables: the load stations, the no-load flags and combination choices, cells that
// cannot be read, and the pictograms beside the tables.
#include <algorithm>
#include <cmath>

#include "calc/analysis/stations.h"
#include "loads_fixture.h"

namespace tovran::loads_test {
namespace {

constexpr int G = kCaseG, Q1 = kCaseQ1, Q2 = kCaseQ2;
constexpr LoadTable U = kTableUniform, Pt = kTablePoint, Mo = kTableMoment;

std::vector<float> stations_of(int span) {
    const Model& m = M();
    std::vector<float> out;
    for (int k = 1; k <= m.points_per_span[static_cast<std::size_t>(span)]; ++k)
        out.push_back(m.point_x[static_cast<std::size_t>(span)][static_cast<std::size_t>(k)]);
    return out;
}
bool has_station(int span, float x) {
    auto s = stations_of(span);
    return std::any_of(s.begin(), s.end(), [x](float v) { return std::fabs(v - x) < 1e-5f; });
}

TEST_F(LoadsTest, PointLoadsAndMomentsBecomeStations) {
    // 5.000 m spans in 50 parts: 0, 5, 0.1 ... 4.9. A load at x adds x - 0.001 and x; a
    // position on a division is dropped as a duplicate.
    Row(G, Pt, 0, {"1", "10", "2.5"});
    Row(Q2, Pt, 0, {"2", "5", "1.234"});
    Row(Q1, Mo, 0, {"2", "3", "4.05"});
    ASSERT_TRUE(Read_all_loads());
    EXPECT_EQ(M().points_per_span[1], 52);
    EXPECT_TRUE(has_station(1, 2.499f));
    EXPECT_EQ(M().points_per_span[2], 55);
    for (float x : {1.233f, 1.234f, 4.049f, 4.05f}) EXPECT_TRUE(has_station(2, x)) << x;
    auto s2 = stations_of(2);
    EXPECT_TRUE(std::is_sorted(s2.begin() + 2, s2.end()));
    // The display stations never take load positions.
    EXPECT_EQ(M().plot_points_per_span[1], 11);
    EXPECT_EQ(M().load_case[Q2].point_load_pos_count[2], 2);
}

TEST_F(LoadsTest, NoStationOfADeletedLoadOutlivesAShortenedSpan) {
    Model& m = M();
    Row(Q2, Pt, 0, {"1", "5", "4.5"});
    ASSERT_TRUE(Read_all_loads());
    ASSERT_TRUE(has_station(1, 4.5f));
    // Span 1 shortened to 4.000 m: the stations are rebuilt, the Q2 load removed; a G moment
    // read before the Q2 tables rebuilds the stations again.
    m.span_length[1] = 4.0f;
    Build_span_stations(m.points_per_span, 50, m.point_x, m.span_count, m.span_length);
    Build_span_stations(m.plot_points_per_span, 10, m.plot_point_x, m.span_count, m.span_length);
    Cell(Q2, Pt, 0, 0).set_text("");
    Row(G, Mo, 0, {"1", "2", "1.5"});
    ASSERT_TRUE(Read_all_loads());
    for (float x : stations_of(1)) EXPECT_LE(x, 4.0f);
    EXPECT_TRUE(has_station(1, 1.5f));
}

TEST_F(LoadsTest, NoLoadFlagsForceTheFirstCombinationType) {
    Model& m = M();
    Clear_q1_loads();
    ASSERT_TRUE(Read_all_loads());
    EXPECT_EQ(m.no_q1_loads, kTrue);
    EXPECT_EQ(m.combination_type, 1);
    EXPECT_EQ(MW("Opt_loadcomb1").value(), platform::kOptionTrue);
    EXPECT_FALSE(MW("Opt_loadcomb1").enabled());
    EXPECT_FALSE(MW("Opt_loadcomb2").enabled());
    EXPECT_EQ(m.nothing_to_compute, kFalse);

    // Nothing in any table: nothing to compute, unless the self weight counts as G.
    Clear_g_loads();
    ASSERT_TRUE(Read_all_loads());
    EXPECT_EQ(m.no_g_loads, kTrue);
    EXPECT_EQ(m.nothing_to_compute, kTrue);
    m.self_weight_included = kTrue;
    ASSERT_TRUE(Read_all_loads());
    EXPECT_EQ(m.no_g_loads, kFalse);
    EXPECT_EQ(m.nothing_to_compute, kFalse);

    // A variable load on one span only enables the second type on a beam of several spans.
    Row(Q2, U, 0, {"1", "1.00"});
    ASSERT_TRUE(Read_all_loads());
    EXPECT_TRUE(MW("Cmd_loadcomb2").enabled());
}

TEST_F(LoadsTest, ACellThatCannotBeReadEndsTheReadingAtThatCell) {
    struct Case {
        bool comma;
        int load_case;
        LoadTable table;
        int column;
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {true, Q1, Pt, 1, "abc", "Input string mismatch "},
        {true, Q2, Mo, 0, "x1", "Input string mismatch "},
        {false, G, U, 1, "1e39", "The number is too large: Uniform loads (kN/m), row 1, q"},
        {false, Q1, Pt, 0, "99999", "Span nr. > number of spans"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Start(c.comma);
        std::vector<std::string> row = {"1", "1", "1"};
        if (c.table == U) row.resize(2);
        row[static_cast<std::size_t>(c.column)] = c.text;
        Row(c.load_case, c.table, 0, row);
        const std::size_t shown = Message_count();
        EXPECT_FALSE(Read_all_loads());
        auto messages = Messages_since(shown);
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].text, c.message);
        Control& cell = Cell(c.load_case, c.table, c.column, 0);
        EXPECT_EQ(P().focus(), &cell);
        EXPECT_EQ(cell.back_color(), kGreen);
        EXPECT_EQ(cell.text(), c.text);
    }
}

TEST_F(LoadsTest, AFaultEndsTheReadingEvenWhenTheCellItTakesTheFocusFromAcceptsItsValue) {
    // The user left the focus in a G cell with a good value in the G window; the reading finds
    // span 3 in the Q1 table of a two-span beam. Moving the focus to the faulty cell lets the G
    // cell accept its value, which must neither let the faulty row in nor report success.
    Model& m = M();
    Row(Q1, U, 2, {"3", "1.00"});
    Load_window(G).show(false);
    Control& g_cell = Cell(G, U, 1, 0);
    P().set_focus(&g_cell);
    ASSERT_EQ(P().focus(), &g_cell);
    const std::size_t shown = Message_count();

    EXPECT_FALSE(Read_all_loads());

    EXPECT_EQ(m.input_error_pending, kTrue);
    EXPECT_EQ(m.failed_load_case, Q1);
    EXPECT_TRUE(Load_window(Q1).visible());
    EXPECT_EQ(P().focus(), &Cell(Q1, U, 0, 2));
    const auto messages = Messages_since(shown);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "Span number > number of spans");
    // The loads of the last good reading: two uniform Q1 loads, none on a third span.
    EXPECT_EQ(m.load_case[Q1].uniform_count, 2);
    EXPECT_EQ(m.span_has_loads[3], kFalse);
}

// Where a point of a drawn step is painted, in percent of the picture (x from the left, y
// upward): each step is painted in the scale it was drawn with.
std::pair<double, double> painted(const platform::Surface& s, const platform::DrawOp& op, double x, double y) {
    return {s.op_to_pixel_x(op, x) / (s.width_twips() / 15) * 100,
            100 - s.op_to_pixel_y(op, y) / (s.height_twips() / 15) * 100};
}

// Painted corners of a polygon, in percent.
std::vector<std::pair<double, double>> polygon_of(const platform::Surface& s, std::size_t nth) {
    std::size_t seen = 0;
    for (const auto& op : s.ops())
        if (op.kind == platform::DrawOp::Kind::Polygon && seen++ == nth) {
            std::vector<std::pair<double, double>> out;
            for (auto [x, y] : op.points) out.push_back(painted(s, op, x, y));
            return out;
        }
    return {};
}

TEST_F(LoadsTest, PictogramsShowTheLoadShapes) {
    M().ui_language = Language::English;
    platform::Form& w = Load_window(G);
    w.show(false);  // activation draws the three pictograms
    const platform::Surface& trap = w.ctl("Pictrapes").surface();
    ASSERT_FALSE(trap.ops().empty());
    const auto& beam = trap.ops().front();
    EXPECT_EQ(beam.color, 0x00FA0000u);
    EXPECT_DOUBLE_EQ(beam.x1, 5);
    EXPECT_DOUBLE_EQ(beam.y1, 50);
    EXPECT_DOUBLE_EQ(beam.x2, 90);
    // The trapezoid (25, 55), (70, 55), (70, 95), (25, 75), to within a pixel.
    const auto corners = polygon_of(trap, 0);
    ASSERT_EQ(corners.size(), 4u);
    const double expected[4][2] = {{25, 55}, {70, 55}, {70, 95}, {25, 75}};
    const double px_x = 100 / (trap.width_twips() / 15), px_y = 100 / (trap.height_twips() / 15);
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(corners[i].first, expected[i][0], 1.01 * px_x) << i;
        EXPECT_NEAR(corners[i].second, expected[i][1], 1.01 * px_y) << i;
    }
    std::vector<std::string> labels;
    for (const auto& op : trap.ops())
        if (op.kind == platform::DrawOp::Kind::Text) labels.push_back(op.text);
    EXPECT_EQ(labels, (std::vector<std::string>{"x1", "x2", "q1", "q2"}));

    // The point-load arrow: its tip on the beam line at x = 40 %, its base 10 pixels above.
    const platform::Surface& point = w.ctl("Picpunkt").surface();
    const auto head = polygon_of(point, 0);
    ASSERT_EQ(head.size(), 3u);
    const double h_px = point.height_twips() / 15;
    EXPECT_NEAR(head[2].first, 40, 100 / (point.width_twips() / 15));
    EXPECT_NEAR(head[2].second, 50, 100 / h_px);
    EXPECT_NEAR(head[0].second - head[2].second, 10 * 100 / h_px, 1e-9);

    // The black shaft stands 20 pixels high on the base of the arrowhead.
    const platform::DrawOp* shaft = nullptr;
    for (const auto& op : point.ops())
        if (op.kind == platform::DrawOp::Kind::Line && op.color == 0x00000000u) shaft = &op;
    ASSERT_NE(shaft, nullptr);
    const auto foot = painted(point, *shaft, shaft->x1, shaft->y1), top = painted(point, *shaft, shaft->x2, shaft->y2);
    EXPECT_NEAR(foot.first, 40, 100 / (point.width_twips() / 15));
    EXPECT_NEAR(foot.second, head[0].second, 100 / h_px);  // the base is taken to whole pixels
    EXPECT_NEAR(top.second - foot.second, 20 * 100 / h_px, 1e-9);

    // The moment arrowhead points down at x = 50 %, its tip a pixel below the beam line.
    const platform::Surface& mom = w.ctl("Picmom").surface();
    const auto mhead = polygon_of(mom, 0);
    ASSERT_EQ(mhead.size(), 3u);
    const double mh_px = mom.height_twips() / 15;
    EXPECT_NEAR(mhead[2].first, 50, 100 / (mom.width_twips() / 15));
    EXPECT_NEAR(mhead[2].second, 50, 2 * 100 / mh_px);
    EXPECT_LT(mhead[2].second, 50);
    EXPECT_NEAR(mhead[0].second - mhead[2].second, 8 * 100 / mh_px, 1e-9);

    // The moment arc ends at x = 41 + 10 cos 0.3 and 41 + 10 cos 3.0.
    double min_x = 100, max_x = 0;
    for (const auto& op : mom.ops())
        if (op.kind == platform::DrawOp::Kind::Line && op.color == mom.state.fore_color) {
            min_x = std::min({min_x, op.x1, op.x2});
            max_x = std::max({max_x, op.x1, op.x2});
        }
    EXPECT_NEAR(max_x, 41 + 10 * std::cos(0.3), 1e-6);
    EXPECT_NEAR(min_x, 41 + 10 * std::cos(3.0), 1e-6);

    // The pictures are left in their percent scale.
    EXPECT_DOUBLE_EQ(mom.scale_top(), 100);
    EXPECT_DOUBLE_EQ(trap.scale_height(), -100);
}

TEST_F(LoadsTest, EachActivationDrawsThePictogramsAfresh) {
    platform::Form& w = Load_window(Q1);
    w.show(false);
    std::vector<std::size_t> first;
    for (const char* pic : {"Picmom", "Pictrapes", "Picpunkt"}) first.push_back(w.ctl(pic).surface().ops().size());
    w.hide();
    w.show(false);
    std::size_t i = 0;
    for (const char* pic : {"Picmom", "Pictrapes", "Picpunkt"}) EXPECT_EQ(w.ctl(pic).surface().ops().size(), first[i++]) << pic;
}

}  // namespace
}  // namespace tovran::loads_test
