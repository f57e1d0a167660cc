// The one placer every diagram puts its labels with (label_placing.h), on small drawings worked
// out by hand: a label stays at the layout's place when that is clear, moves the least that
// keeps it apart from the texts and clear of the lines, stays in its home beside its own mark,
// and the labels are placed in rank order: none is left out for one of lower rank, none is
// left out that has a clear place, and none is printed over a text or struck by a line.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "platform/surface.h"
#include "support/unit_metrics.h"
#include "windows/common/label_placing.h"

namespace tovran {
namespace {

// A 100 x 100 picture of 15000 x 15000 twips (1000 pixels), y upward, whose texts measure 1 unit a
// character and 5 units a line: "12.5" is 4 wide, its ink 0.625..4.375 below its top, its glyphs
// 1..4 (and a pixel, a tenth of a unit, either way: what lines keep clear of); a blank 1.
using FixedMetrics = testing_support::UnitMetrics;

class Placer : public ::testing::Test {
protected:
    void SetUp() override {
        s.set_metrics(&metrics);
        s.set_size_twips(15000, 15000);
        s.scale(0, 100, 100, 0);
    }
    // "12.5" with its top-left corner at (x, top), labelling what stands at anchor_x, in a span
    // from 0 to 100 and a diagram from 0 to 100.
    static DiagramLabel Label(double x, double top, double anchor_x, int away = 1) {
        DiagramLabel l;
        l.parts.emplace_back("12.5");
        l.x = x, l.top = top, l.anchor_x = anchor_x, l.away = away;
        l.span_left = 0, l.span_right = 100, l.band_low = 0, l.band_high = 100;
        return l;
    }
    // Zero points' positions labelling ticks at `ticks`, each laid out 2 left of its tick.
    static std::vector<DiagramLabel> Zero_points(std::initializer_list<double> ticks) {
        std::vector<DiagramLabel> out;
        for (const double tick : ticks) {
            DiagramLabel z = Label(tick - 2, 50, tick);
            z.rank = kZeroPointRank;
            z.mark = Mark::Tick;
            out.push_back(z);
        }
        return out;
    }
    LabelBox Placed_box(const DiagramLabel& l) const { return Label_box(s, l, l.placed_x, l.placed_top); }
    static bool Near(const LabelBox& a, const LabelBox& b, double gap = 1) { return a.near(b, gap) || b.near(a, gap); }

    FixedMetrics metrics;
    platform::Surface s;
};

TEST_F(Placer, MeasuresTheInkOfAText) {
    // " 12.5 " at (10, 50): its ink from 11 to 15, its line from 50 down to 45; its glyphs from a
    // fifth to four fifths of the line: 49 down to 46.
    const LabelBox b = Text_box(s, 10, 50, " 12.5 ");
    EXPECT_DOUBLE_EQ(b.left, 11);
    EXPECT_DOUBLE_EQ(b.right, 15);
    EXPECT_DOUBLE_EQ(b.high, 49);
    EXPECT_DOUBLE_EQ(b.low, 46);
    // What lines keep clear of: the glyphs, and a pixel of the picture (1 unit) either way.
    const LabelBox g = Glyphs(b);
    EXPECT_DOUBLE_EQ(g.high, 49);
    EXPECT_DOUBLE_EQ(g.low, 46);
    const LabelBox p = Glyphs(b, 1);
    EXPECT_DOUBLE_EQ(p.high, 50);
    EXPECT_DOUBLE_EQ(p.low, 45);
    s.scale(0, 0, 100, 100);  // y downward: the line runs down the screen all the same
    const LabelBox d = Text_box(s, 10, 50, "12.5");
    EXPECT_DOUBLE_EQ(d.low, 51);
    EXPECT_DOUBLE_EQ(d.high, 54);
}

struct PlaceCase {
    const char* what;
    std::vector<LabelBox> texts;
    std::vector<Segment> lines;
    double expected_dx, expected_dy;  // from the layout's place
    bool left_out = false;            // no place clear of both: not printed at all
};

class PlacerCases : public Placer, public ::testing::WithParamInterface<PlaceCase> {};

// "12.5" laid out at (20, 50), right of its anchor at 20 and above its axis: ink 20..24 x
// 45.625..49.375, glyphs 46..49, lines kept clear of 45.9..49.1.
TEST_P(PlacerCases, MovesTheLeastThatReadsRight) {
    const PlaceCase& c = GetParam();
    std::vector<DiagramLabel> labels = {Label(20, 50, 20)};
    Place_labels(s, labels, c.texts, LineIndex(c.lines));
    EXPECT_EQ(labels[0].left_out, c.left_out) << c.what << ": placed at " << labels[0].placed_x << ", " << labels[0].placed_top;
    if (c.left_out) return;
    // To the hair a place keeps from a line it stands just clear of.
    EXPECT_NEAR(labels[0].placed_x - 20, c.expected_dx, 1e-6) << c.what;
    EXPECT_NEAR(labels[0].placed_top - 50, c.expected_dy, 1e-6) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PlacerCases,
    ::testing::Values(
        PlaceCase{"nothing in the way: the layout's place", {}, {}, 0, 0},
        // A text exactly a blank after the ink (25..27): still clear.
        PlaceCase{"a text a blank away", {{25, 27, 46, 49}}, {}, 0, 0},
        // A text half a blank after it: the label moves an eighth of its width left (ink
        // 19.5..23.5, a blank before the text), the least of the moves that clear it.
        PlaceCase{"a text too near on the right", {{24.5, 27, 46, 49}}, {}, -0.5, 0},
        // A line through the layout's place (a curve across it at 22) and half a blank either
        // side of it: the label goes to the other side of its anchor (ink 16..20).
        PlaceCase{"a line through it", {}, {{22, 40, 22, 60}}, -4, 0},
        // Texts close on both sides of the anchor: stacked over them, four fifths of a line up
        // (ink 49.625..53.375; half a line up still meets them).
        PlaceCase{"texts either side", {{10, 19.8, 46, 49}, {20.5, 30, 46, 49}}, {}, 0, 4},
        // A text over every place on its line within reach of the anchor (its width and height,
        // 7), and lines through every place further up (0.8 to 3 lines: glyphs 50..53 up to
        // 61..64) and every place a whole line or more back towards the axis: a label with room
        // is neither printed over the text nor struck through ("12.5" with a line through it
        // reads as another number). Its glyphs fit between the lines at 37.5 and 42.5: it goes
        // just under the nearer one (ink 39.5..42.5), the least move clear of both.
        PlaceCase{"between the lines, clear of the text",
                  {{10, 30, 45, 50}},
                  {{0, 52, 100, 52}, {0, 54.5, 100, 54.5}, {0, 57.5, 100, 57.5}, {0, 60, 100, 60}, {0, 62.5, 100, 62.5},
                   {0, 42.5, 100, 42.5}, {0, 37.5, 100, 37.5}, {0, 32.5, 100, 32.5}},
                  0,
                  -6.5},
        // The same, with no gap between the lines that takes its glyphs: neither over the text
        // nor struck through, it is left out.
        PlaceCase{"no place clear of texts and lines",
                  {{10, 30, 45, 50}},
                  {{0, 52, 100, 52}, {0, 54.5, 100, 54.5}, {0, 57.5, 100, 57.5}, {0, 60, 100, 60}, {0, 62.5, 100, 62.5},
                   {0, 42.5, 100, 42.5}, {0, 40, 100, 40}, {0, 37.5, 100, 37.5}, {0, 35, 100, 35}, {0, 32.5, 100, 32.5},
                   {0, 30, 100, 30}},
                  0,
                  0,
                  true},
        // The same text, lines through every place further up only: a line back towards the
        // axis, clear of both.
        PlaceCase{"back towards the axis, clear of both",
                  {{10, 30, 45, 50}},
                  {{0, 52, 100, 52}, {0, 54.5, 100, 54.5}, {0, 57.5, 100, 57.5}, {0, 60, 100, 60}, {0, 62.5, 100, 62.5}},
                  0,
                  -5},
        // The same text, a line up through its own place only: mirrored a line up, clear of both.
        PlaceCase{"clear of both before a smaller move", {{10, 30, 45, 50}}, {{22, 50, 22, 60}}, -4, 5}),
    [](const ::testing::TestParamInfo<PlaceCase>& param) { return "Case" + std::to_string(param.index); });

TEST_F(Placer, KeepsToItsHomeAndStaysOnItsSideOfTheAxis) {
    // The only clear places beside it lie left of its span (which starts at 18) or below the
    // axis at 45: it stays where it is, over the text, and says it found no clear place.
    DiagramLabel l = Label(20, 50, 20);
    l.span_left = 18, l.axis = 45;
    std::vector<DiagramLabel> labels = {l};
    Place_labels(s, labels, {{18, 60, 45.5, 70}}, LineIndex());
    EXPECT_FALSE(labels[0].clear);
    EXPECT_TRUE(Placed_box(labels[0]).inside(With_rounding(LabelBox{18, 100, 0, 100}, 1e-6)));
}

// A sagging peak's value below its curve where another text takes the room under the curve:
// above the curve, between the curve and the axis, it reads right.
TEST_F(Placer, TakesTheOtherSideOfItsCurveWhereTheDiagramHasNoRoomBelow) {
    DiagramLabel l = Label(20, 48, 20, -1);  // ink 44..47, under the curve at 50
    l.anchor_y = 50;
    std::vector<DiagramLabel> labels = {l};
    // A text under the curve all along the span, from 0 to 48.
    Place_labels(s, labels, {{0, 100, 0, 48}}, LineIndex({{0, 50, 100, 50}}));
    const LabelBox b = Placed_box(labels[0]);
    EXPECT_GE(b.low, 50);  // above the curve
    EXPECT_TRUE(labels[0].clear);
    EXPECT_NEAR(b.left, 20, 1e-9);  // straight over its own place
}

// Two labels laid out at one place (a short span's two end values, the span narrower than a
// label) stand one above the other, over their anchor, clear of each other.
TEST_F(Placer, StacksTheLabelsOfANarrowSpan) {
    DiagramLabel a = Label(20, 50, 21), b = Label(20, 50, 22);
    for (DiagramLabel* l : {&a, &b}) l->span_left = 20, l->span_right = 23;
    std::vector<DiagramLabel> labels = {a, b};
    Place_labels(s, labels, {}, LineIndex());
    const LabelBox pa = Placed_box(labels[0]), pb = Placed_box(labels[1]);
    EXPECT_FALSE(Near(pa, pb)) << pa.low << " " << pb.low;
    EXPECT_TRUE(labels[0].clear && labels[1].clear);
    // Each over its anchor.
    EXPECT_LE(pa.left, 21);
    EXPECT_GE(pa.right, 21);
    EXPECT_LE(pb.left, 22);
    EXPECT_GE(pb.right, 22);
}

// Two labels laid out over the top of their diagram in a span hardly wider than one (20..24.5):
// each moved into the diagram, against an end of the span, the second a line lower.
TEST_F(Placer, StacksLabelsKeptInsideTheirDiagram) {
    DiagramLabel a = Label(18, 53, 20), b = Label(21.5, 53, 24.5);
    for (DiagramLabel* l : {&a, &b}) l->span_left = 20, l->span_right = 24.5, l->band_high = 50;
    std::vector<DiagramLabel> labels = {a, b};
    Place_labels(s, labels, {}, LineIndex());
    const LabelBox pa = Placed_box(labels[0]), pb = Placed_box(labels[1]);
    EXPECT_FALSE(Near(pa, pb)) << pa.left << " " << pa.low << " / " << pb.left << " " << pb.low;
    EXPECT_TRUE(labels[0].clear && labels[1].clear);
    for (const LabelBox& p : {pa, pb}) EXPECT_TRUE(p.inside(With_rounding(LabelBox{20, 24.5, 0, 50}, 1e-6)));
}

// Four point loads a few centimetres apart in a span from 25 to 45, their values laid out over
// one another under the top of their rows (50): each is drawn (the span has room for all), apart
// from the others, and the labels of each row read left to right as the loads stand.
TEST_F(Placer, DrawsEveryValueOfACrowdedLineApartAndInTheOrderOfTheLoads) {
    std::vector<DiagramLabel> labels;
    for (double anchor : {34.0, 34.4, 34.8, 35.2}) {
        DiagramLabel l = Label(anchor - 2, 51, anchor);  // ink up to 50
        l.span_left = 25, l.span_right = 45, l.band_high = 50;
        labels.push_back(l);
    }
    Place_labels(s, labels, {}, LineIndex());
    for (std::size_t i = 0; i < labels.size(); ++i) {
        ASSERT_FALSE(labels[i].left_out) << i;
        const LabelBox p = Placed_box(labels[i]);
        for (std::size_t j = 0; j < i; ++j) {
            const LabelBox o = Placed_box(labels[j]);
            EXPECT_FALSE(Near(p, o)) << i << " " << j;
            if (p.low < o.high && o.low < p.high) {
                EXPECT_GT(p.left, o.left) << i << " " << j;  // in their order
            }
        }
    }
}

// Two labels whose layout places meet: placed together, one stays and the other moves, rather
// than the first taking the only place the second had.
TEST_F(Placer, PlacesCompetingLabelsTogether) {
    DiagramLabel a = Label(20, 50, 20), b = Label(22, 50, 26);
    b.span_left = 22, b.span_right = 100;  // b's home starts at 22: it cannot go left of its anchor
    std::vector<DiagramLabel> labels = {a, b};
    Place_labels(s, labels, {{0, 100, 0, 44}, {0, 100, 56, 100}}, LineIndex());  // only its own line and half a line up free
    const LabelBox pa = Placed_box(labels[0]), pb = Placed_box(labels[1]);
    EXPECT_FALSE(Near(pa, pb));
    EXPECT_TRUE(labels[0].clear && labels[1].clear);
}

// Two labels laid out at one place, lines every two units across the whole picture but for a
// hole just big enough for one of them there: one ("12.5" in a span of 100) has room of its
// own, the other (the same in a span of 8, less than 2.5 times its width) is cramped. The
// higher rank keeps the hole, whichever it is and whichever comes first; the other has no place
// that no line runs through and is left out, never printed struck through.
TEST_F(Placer, TheOnlyClearPlaceGoesToTheHigherRankAndNoLabelIsStruckThrough) {
    std::vector<Segment> lines;
    for (int y = 1; y < 100; y += 2) {
        if (y > 44 && y < 51) {  // the hole: 38.9..45.1 x 44..51 (the glyphs 40..44 x 46..49 and a blank across)
            lines.push_back({0, double(y), 38.9, double(y)});
            lines.push_back({45.1, double(y), 100, double(y)});
        } else {
            lines.push_back({0, double(y), 100, double(y)});
        }
    }
    const LineIndex index(lines);
    for (const bool cramped_higher : {true, false})
        for (const bool roomy_first : {true, false}) {
            DiagramLabel cramped = Label(40, 50, 42), roomy = Label(40, 50, 42);
            cramped.span_left = 38, cramped.span_right = 46;
            (cramped_higher ? cramped : roomy).rank = 5;
            std::vector<DiagramLabel> labels = roomy_first ? std::vector{roomy, cramped} : std::vector{cramped, roomy};
            Place_labels(s, labels, {}, index, 0.1);
            const DiagramLabel& r = labels[roomy_first ? 0 : 1];
            const DiagramLabel& c = labels[roomy_first ? 1 : 0];
            const DiagramLabel& higher = cramped_higher ? c : r;
            const DiagramLabel& lower = cramped_higher ? r : c;
            EXPECT_TRUE(r.roomy);
            EXPECT_FALSE(c.roomy);
            EXPECT_FALSE(higher.left_out) << cramped_higher << roomy_first;
            EXPECT_DOUBLE_EQ(higher.placed_x, 40) << cramped_higher << roomy_first;
            EXPECT_DOUBLE_EQ(higher.placed_top, 50) << cramped_higher << roomy_first;
            EXPECT_TRUE(lower.left_out) << cramped_higher << roomy_first << ": at " << lower.placed_x << ", " << lower.placed_top;
        }
}

// A cramped label (a span of 6 for a label 4 wide) whose every place within its reach a line
// runs through: left out, not printed struck through ("12.5" with a line through it reads as
// another number), however little room its span gives it.
TEST_F(Placer, ACrampedLabelIsLeftOutRatherThanStruckThrough) {
    std::vector<Segment> lines;
    for (double y = 0.5; y < 100; y += 2.5) lines.push_back({0, y, 100, y});
    DiagramLabel l = Label(20, 50, 22);
    l.span_left = 19, l.span_right = 25;
    std::vector<DiagramLabel> labels = {l};
    Place_labels(s, labels, {}, LineIndex(lines), 0.1);
    EXPECT_FALSE(labels[0].roomy);
    EXPECT_TRUE(labels[0].left_out) << "at " << labels[0].placed_x << ", " << labels[0].placed_top;
    // With a gap between two lines that takes its glyphs and a pixel above and below, it stands
    // there, clear of both.
    lines.erase(std::remove_if(lines.begin(), lines.end(), [](const Segment& g) { return g.y1 == 48 || g.y1 == 45.5; }), lines.end());
    labels = {l};
    Place_labels(s, labels, {}, LineIndex(lines), 0.1);
    ASSERT_FALSE(labels[0].left_out);
    EXPECT_FALSE(LineIndex(lines).crosses(Glyphs(Placed_box(labels[0]), 0.1), 1));
}

// Two labels laid out at one place in a span of 6 (20..26) and a diagram of one line: no two
// places off each other's ink. Both are cramped (the span is less than 2.5 times as wide as a
// label): the one of the lower rank is left out, whichever comes first, rather than printed over
// the other; the other stays at its layout place.
TEST_F(Placer, LeavesOutTheLowerRankWhereTwoCrampedLabelsHaveNoPlaceOffEachOther) {
    DiagramLabel a = Label(20, 50, 21), b = Label(20, 50, 23);
    for (DiagramLabel* l : {&a, &b}) l->span_left = 20, l->span_right = 26, l->band_low = 45, l->band_high = 50.5;
    for (const bool a_higher : {true, false}) {
        a.rank = a_higher ? 12.5 : kZeroPointRank;
        b.rank = a_higher ? kZeroPointRank : 12.5;
        std::vector<DiagramLabel> labels = {a, b};
        Place_labels(s, labels, {}, LineIndex());
        const DiagramLabel& kept = labels[a_higher ? 0 : 1];
        const DiagramLabel& out = labels[a_higher ? 1 : 0];
        EXPECT_TRUE(out.left_out) << a_higher;
        EXPECT_FALSE(kept.left_out) << a_higher;
        EXPECT_DOUBLE_EQ(kept.placed_x, 20) << a_higher;
        EXPECT_DOUBLE_EQ(kept.placed_top, 50) << a_higher;
        // A label left out prints nothing.
        const std::size_t steps = s.ops().size();
        Print_label(s, out);
        EXPECT_EQ(s.ops().size(), steps);
        Print_label(s, kept);
        EXPECT_GT(s.ops().size(), steps);
    }
}

// The same two labels in a span with room (0..100) but texts on either side of 20..26: one place
// for two labels. Two numbers over each other read as neither: the higher rank takes the place,
// whichever comes first, and the other is left out, though it has room.
TEST_F(Placer, TwoLabelsWithRoomForOnePlaceLeaveOutTheLowerRank) {
    DiagramLabel a = Label(20, 50, 21), b = Label(20, 50, 23);
    for (DiagramLabel* l : {&a, &b}) l->band_low = 45, l->band_high = 50.5;
    for (const bool a_higher : {true, false}) {
        a.rank = a_higher ? 12.5 : 3;
        b.rank = a_higher ? 3 : 12.5;
        std::vector<DiagramLabel> labels = {a, b};
        Place_labels(s, labels, {{0, 19, 45, 50.5}, {27, 100, 45, 50.5}}, LineIndex());
        const DiagramLabel& kept = labels[a_higher ? 0 : 1];
        const DiagramLabel& out = labels[a_higher ? 1 : 0];
        EXPECT_TRUE(out.left_out) << a_higher;
        EXPECT_FALSE(kept.left_out) << a_higher;
        EXPECT_TRUE(kept.clear) << a_higher;
    }
}

// A cramped label of a higher rank and a label with room compete for one place: the rank, not
// the room, decides. The cramped one takes it and the one with room is left out.
TEST_F(Placer, TheRankNotTheRoomDecidesWhoTakesAPlace) {
    DiagramLabel roomy_one = Label(20, 50, 21), cramped_one = Label(20, 50, 23);
    roomy_one.band_low = cramped_one.band_low = 45;
    roomy_one.band_high = cramped_one.band_high = 50.5;
    cramped_one.span_left = 19.5, cramped_one.span_right = 26.5;
    cramped_one.rank = 100;
    roomy_one.rank = 3;
    std::vector<DiagramLabel> labels = {roomy_one, cramped_one};
    Place_labels(s, labels, {{0, 19, 45, 50.5}, {27, 100, 45, 50.5}}, LineIndex());
    EXPECT_TRUE(labels[0].left_out);
    EXPECT_FALSE(labels[1].left_out);
    EXPECT_TRUE(Placed_box(labels[1]).inside(LabelBox{19, 27, 45, 50.5}));
}

// The one test of whether two texts keep apart, with a blank of 1 and a pixel of 0.1: a blank
// across where they share a row, a pixel up and down, and two labels on one row within the wider
// one's width in the order of what they label.
TEST(ApartTest, KeepsABlankAcrossAPixelUpAndDownAndTheOrderOfTheMarks) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* what;
        LabelBox other;
        double other_gap, other_anchor;
        bool apart;
    };
    // "12.5" at 20..24 x 46..49, keeping a blank of 1, labelling what stands at 22.
    const Keeping label{{20, 24, 46, 49}, 1, 22};
    const Case cases[] = {
        {"a text a blank after it", {25, 27, 46, 49}, 0, nan, true},
        {"a text less than a blank after it", {24.9, 27, 46, 49}, 0, nan, false},
        {"a text a blank before it", {15, 19, 46, 49}, 0, nan, true},
        {"a text over it", {21, 23, 47, 48}, 0, nan, false},
        {"a text just more than a pixel above it", {20, 24, 49.11, 52}, 0, nan, true},
        {"a text less than a pixel above it", {20, 24, 49.05, 52}, 0, nan, false},
        {"a text in the next pixel row below it", {20, 24, 42, 45.95}, 0, nan, false},
        {"a text just more than a pixel below it", {20, 24, 42, 45.89}, 0, nan, true},
        {"a label whose blank is wider", {25.5, 28, 46, 49}, 2, 30, false},
        {"a label a wide blank after it", {26.1, 28, 46, 49}, 2, 30, true},
        {"a label of a mark left of its own, standing right of it on its row", {25, 29, 46, 49}, 1, 18, false},
        {"the same further than the wider width off", {29.1, 33, 46, 49}, 1, 18, true},
        {"the same on another row", {25, 29, 40, 43}, 1, 18, true},
        {"a label of the same mark right of it", {25, 29, 46, 49}, 1, 22, true},
        {"the same, its mark's place reckoned another way", {25, 29, 46, 49}, 1, 22 - 1e-7, true},
    };
    for (const Case& c : cases) {
        const Keeping other{c.other, c.other_gap, c.other_anchor};
        EXPECT_EQ(Apart(label, other, 0.1), c.apart) << c.what;
        EXPECT_EQ(Apart(other, label, 0.1), c.apart) << c.what << ", the other way round";
    }
}

// Whether a label reads as the value of its own mark: within its own width of it, and no other
// mark of its kind as near.
TEST(ReadsAsItsOwnTest, StandsWithinItsWidthOfItsMarkAndNearerItThanAnyOther) {
    struct Case {
        const char* what;
        LabelBox ink;
        std::vector<MarkSpan> others;
        bool reads;
    };
    const MarkSpan own{30, 30};  // a tick at 30; the label is 4 wide
    const Case cases[] = {
        {"over its tick", {28, 32, 0, 3}, {}, true},
        {"its ink ending its width before it", {22, 26, 0, 3}, {}, true},
        {"its ink ending more than its width before it", {21.9, 25.9, 0, 3}, {}, false},
        {"its ink beginning its width after it", {34, 38, 0, 3}, {}, true},
        {"its ink beginning more than its width after it", {34.1, 38.1, 0, 3}, {}, false},
        {"beside its tick, another further", {31, 35, 0, 3}, {{37, 37}}, true},
        {"beside its tick, another nearer", {31, 35, 0, 3}, {{34, 34}}, false},
        {"over its tick and another's", {28, 32, 0, 3}, {{31, 31}}, false},
        {"as near one as the other", {31, 35, 0, 3}, {{36, 36}}, false},
        {"beside a moment's arc, nearer its own mark", {31, 35, 0, 3}, {{37, 40}}, true},
        {"within another moment's arc", {31, 35, 0, 3}, {{33, 41}}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(Reads_as_its_own(c.ink, own, c.others), c.reads) << c.what;
}

// A span's support moment (a value) and three zero points of the same span compete for a row
// that takes one label: the value is drawn, at its place, whatever order they come in, and the
// zero points that have no place beside their ticks are left out.
TEST_F(Placer, AValueIsNeverLeftOutForAZeroPoint) {
    std::vector<DiagramLabel> labels = Zero_points({22.0, 26.5, 30.0});
    DiagramLabel value = Label(24, 50, 24);
    value.rank = 35.3;
    labels.push_back(value);
    for (DiagramLabel& l : labels) l.span_left = 20, l.span_right = 32, l.band_low = 45.5, l.band_high = 49.5;
    for (int turn = 0; turn < 4; ++turn) {
        std::rotate(labels.begin(), labels.begin() + 1, labels.end());
        std::vector<DiagramLabel> placed = labels;
        Place_labels(s, placed, {}, LineIndex(), 0.1);
        for (const DiagramLabel& l : placed) {
            if (l.rank != 35.3) continue;
            EXPECT_FALSE(l.left_out) << turn;
            EXPECT_DOUBLE_EQ(l.placed_x, 24) << turn;
            EXPECT_DOUBLE_EQ(l.placed_top, 50) << turn;
        }
        for (const DiagramLabel& l : placed)
            if (!l.left_out && l.rank == kZeroPointRank) {
                EXPECT_FALSE(Near(Placed_box(l), Label_box(s, value, 24, 50))) << turn;
            }
    }
}

// Of two places that cost alike, a label takes the one that leaves the layout place of a label
// still to come. "12.5" laid out at 20..24 over its mark at 22 finds a narrow text (21.5..22.5,
// from 40 to 60) in its way: its nearest clear places are 4 either way, 16..20 and 24..28, as
// far from its mark and as dear as each other. A value of lower rank laid out beside it, 4 wide,
// stands where one of them would meet it (at 12..16, a blank from 16..20; or at 28..32): the
// first takes the other place, and the second stays at its own.
TEST_F(Placer, OfPlacesAlikeTakesTheOneThatLeavesTheNextLabelsPlace) {
    const std::vector<LabelBox> texts = {{21.5, 22.5, 40, 60}};
    for (const double next_x : {12.0, 28.0}) {
        SCOPED_TRACE(next_x);
        DiagramLabel first = Label(20, 50, 22), next = Label(next_x, 50, next_x + 2);
        first.rank = 10, next.rank = 5;
        std::vector<DiagramLabel> labels = {first, next};
        Place_labels(s, labels, texts, LineIndex());
        EXPECT_FALSE(labels[0].left_out);
        EXPECT_DOUBLE_EQ(labels[0].placed_x, next_x < 20 ? 24 : 16);
        EXPECT_DOUBLE_EQ(labels[0].placed_top, 50);
        EXPECT_FALSE(labels[1].left_out);
        EXPECT_EQ(labels[1].candidate, 0) << "moved to " << labels[1].placed_x << ", " << labels[1].placed_top;
    }
}

// The larger value first, whichever is asked for first: two values for one place, the smaller
// left out; and a label placed stays where it is when the labels after it find no room.
TEST_F(Placer, TheLargerValueTakesThePlaceAndKeepsIt) {
    for (const bool larger_first : {true, false}) {
        DiagramLabel large = Label(20, 50, 22), small = Label(21, 50, 23);
        large.rank = 21.4, small.rank = 0.84;
        for (DiagramLabel* l : {&large, &small}) l->span_left = 19, l->span_right = 26, l->band_low = 45.5, l->band_high = 49.5;
        std::vector<DiagramLabel> labels = larger_first ? std::vector{large, small} : std::vector{small, large};
        Place_labels(s, labels, {}, LineIndex(), 0.1);
        const DiagramLabel& l = labels[larger_first ? 0 : 1];
        EXPECT_FALSE(l.left_out) << larger_first;
        EXPECT_DOUBLE_EQ(l.placed_x, 20) << larger_first;
        EXPECT_DOUBLE_EQ(l.placed_top, 50) << larger_first;
        EXPECT_TRUE(labels[larger_first ? 1 : 0].left_out) << larger_first;
    }
}

// Two labels laid out at one place in a span narrower than a label, on a screen whose pixel is 1
// unit: stacked, the second keeps a whole pixel from the first up or down, not the hair of a
// drawing without pixels.
TEST_F(Placer, StackedLabelsKeepAPixelApart) {
    DiagramLabel a = Label(20, 50, 21), b = Label(20, 50, 22);
    a.rank = 2;
    for (DiagramLabel* l : {&a, &b}) l->span_left = 20, l->span_right = 23;
    std::vector<DiagramLabel> labels = {a, b};
    Place_labels(s, labels, {{10, 30, 52, 54.5}}, LineIndex(), 1);
    ASSERT_FALSE(labels[0].left_out || labels[1].left_out);
    const LabelBox pa = Placed_box(labels[0]), pb = Placed_box(labels[1]);
    EXPECT_DOUBLE_EQ(labels[0].placed_top, 50);
    EXPECT_GT(std::max(pa.low - pb.high, pb.low - pa.high), 1) << pa.low << " " << pb.low;
}

// Point loads at 46.7 and 52.2 whose values' places over their own arrows a text takes: the
// value of the load at 46.7 does not stand at the other load's arrow, where it would read as that
// load's value; it stands beside its own or is left out. Two loads at one place share an arrow:
// each value may stand over it.
TEST_F(Placer, AValueDoesNotStandAtAnotherLoadsArrow) {
    DiagramLabel ten = Label(44.7, 50, 46.7), eight = Label(50.2, 40, 52.2);
    ten.rank = 10, eight.rank = 8;
    ten.mark = eight.mark = Mark::Arrow;
    // A text over every place left of 50.5 near both arrows: the places of "10.0" beside its own
    // arrow (its ink beginning within its width, 4, of it) are all at the arrow at 52.2.
    const std::vector<LabelBox> texts = {{36, 49.5, 30, 70}};
    std::vector<DiagramLabel> labels = {ten, eight};
    Place_labels(s, labels, texts, LineIndex(), 0.1);
    const DiagramLabel& t = labels[0];
    if (!t.left_out) {
        const LabelBox b = Placed_box(t);
        EXPECT_TRUE(Reads_as_its_own(b, {46.7, 46.7}, std::vector<MarkSpan>{{52.2, 52.2}})) << b.left << ".." << b.right;
    }
    EXPECT_TRUE(t.left_out);
    // Without the other arrow, the same value stands there, beside the text.
    labels = {ten};
    Place_labels(s, labels, texts, LineIndex(), 0.1);
    ASSERT_FALSE(labels[0].left_out);
    EXPECT_GT(Placed_box(labels[0]).right, 52.2);
    // A load at the same place shares the arrow: no other mark.
    DiagramLabel shared = eight;
    shared.anchor_x = 46.7, shared.x = 44.7;
    labels = {ten, shared};
    Place_labels(s, labels, texts, LineIndex(), 0.1);
    EXPECT_FALSE(labels[0].left_out);
}

// The zero points of one span, their ticks 5 apart: each label stands beside its own tick, never
// nearer another zero point's tick, though a text takes the place over its own.
TEST_F(Placer, AZeroPointDoesNotStandAtAnotherZeroPointsTick) {
    std::vector<DiagramLabel> labels = Zero_points({30.0, 35.0, 40.0});
    const std::vector<LabelBox> texts = {{33, 37, 40, 60}};  // over the middle tick's places
    Place_labels(s, labels, texts, LineIndex(), 0.1);
    const std::vector<double> ticks = {30, 35, 40};
    for (std::size_t i = 0; i < labels.size(); ++i) {
        if (labels[i].left_out) continue;
        std::vector<MarkSpan> others;
        for (std::size_t j = 0; j < ticks.size(); ++j)
            if (j != i) others.push_back({ticks[j], ticks[j]});
        const LabelBox b = Placed_box(labels[i]);
        EXPECT_TRUE(Reads_as_its_own(b, {ticks[i], ticks[i]}, others)) << i << ": " << b.left << ".." << b.right;
    }
    EXPECT_FALSE(labels[0].left_out);
    EXPECT_FALSE(labels[2].left_out);
}

// The labels, texts and lines of a picture, for a fault's message.
std::string Describe(const std::vector<DiagramLabel>& labels, const std::vector<LabelBox>& texts, const std::vector<Segment>& lines) {
    std::ostringstream o;
    for (const DiagramLabel& l : labels)
        o << "label at " << l.x << ", " << l.top << " of " << l.anchor_x << " (" << l.span_left << ".." << l.span_right << "), rank "
          << l.rank << (l.left_out ? ": left out\n" : ": at ") << (l.left_out ? "" : std::to_string(l.placed_x) + ", " + std::to_string(l.placed_top) + "\n");
    for (const LabelBox& t : texts) o << "text " << t.left << ".." << t.right << " x " << t.low << ".." << t.high << "\n";
    for (const Segment& g : lines) o << "line " << g.x1 << "," << g.y1 << " to " << g.x2 << "," << g.y2 << "\n";
    return o.str();
}

// Small random pictures: texts, lines across and upright, spans and labels of every rank. A
// label left out has no place within its reach, in its home and beside its own mark, that keeps
// apart from the texts and from every label placed before it (those of a higher rank, and of
// its own rank those further left) and that no line runs through: found by a search of its own
// over a fine grid of places. And no label is placed over another or struck through by a line.
TEST_F(Placer, LeavesOutOnlyALabelThatHasNoClearPlace) {
    std::mt19937 random(58);
    std::uniform_real_distribution<double> u(0, 1);
    const double pixel = 0.1;
    int left_out = 0, placed = 0;
    for (int trial = 0; trial < 60; ++trial) {
        std::vector<LabelBox> texts;
        for (int k = static_cast<int>(u(random) * 4); k > 0; --k) {
            const double x = 30 + 40 * u(random), y = 40 + 20 * u(random);
            texts.push_back({x, x + 2 + 6 * u(random), y, y + 1 + 3 * u(random)});
        }
        std::vector<Segment> lines;
        for (int k = static_cast<int>(u(random) * 4); k > 0; --k) {
            const double x = 30 + 40 * u(random), y = 40 + 20 * u(random);
            if (u(random) < 0.5)
                lines.push_back({x - 10, y, x + 10, y});
            else
                lines.push_back({x, y - 8, x, y + 8});
        }
        const double span_left = 35 + 5 * u(random), span_right = span_left + 6 + 25 * u(random);
        std::vector<DiagramLabel> labels;
        for (int k = 3 + static_cast<int>(u(random) * 6); k > 0; --k) {
            const double anchor = span_left + (span_right - span_left) * u(random);
            DiagramLabel l = Label(anchor - 4 * u(random), 48 + 6 * u(random), anchor);
            l.span_left = span_left, l.span_right = span_right, l.band_low = 30, l.band_high = 70;
            l.rank = u(random) < 0.3 ? kZeroPointRank : std::floor(10 * u(random));
            if (l.rank == kZeroPointRank) l.mark = Mark::Tick;
            labels.push_back(l);
        }
        const LineIndex index(lines);
        Place_labels(s, labels, texts, index, pixel);
        auto before = [&](const DiagramLabel& a, const DiagramLabel& b) {  // a placed before b
            return a.rank > b.rank || (a.rank == b.rank && a.anchor_x < b.anchor_x);
        };
        for (std::size_t i = 0; i < labels.size(); ++i) {
            const DiagramLabel& l = labels[i];
            std::vector<MarkSpan> others;
            // Ticks less than a pixel apart across are drawn as one: a label reads as either's.
            const double pixel_across =
                pixel * std::fabs(s.pixel_to_user_x(1) - s.pixel_to_user_x(0)) / std::fabs(s.pixel_to_user_y(1) - s.pixel_to_user_y(0));
            for (const DiagramLabel& o : labels)
                if (o.mark == l.mark && std::fabs(o.anchor_x - l.anchor_x) >= pixel_across) others.push_back({o.anchor_x, o.anchor_x});
            auto keeps_the_rules = [&](const LabelBox& b, bool all) {
                if (!b.inside(With_rounding({span_left, span_right, 30, 70}, 1e-6))) return false;
                if (l.mark != Mark::None && !Reads_as_its_own(b, {l.anchor_x, l.anchor_x}, others)) return false;
                if (index.crosses(Glyphs(b, pixel), 1)) return false;
                for (const LabelBox& t : texts)
                    if (!Apart({b, 1 + pixel, l.anchor_x}, {t}, pixel)) return false;
                for (std::size_t j = 0; j < labels.size(); ++j)
                    if (j != i && !labels[j].left_out && (all || before(labels[j], l)) &&
                        !Apart({b, 1 + pixel, l.anchor_x}, {Placed_box(labels[j]), 1 + pixel, labels[j].anchor_x}, pixel))
                        return false;
                return true;
            };
            if (!l.left_out) {
                ++placed;
                EXPECT_TRUE(keeps_the_rules(Placed_box(l), true)) << "trial " << trial << ", label " << i;
                continue;
            }
            ++left_out;
            // Its reach: its width and five quarters of its glyphs' height from its anchor, the
            // foot of its glyphs at the layout's place.
            const LabelBox at = Label_box(s, l, l.x, l.top);
            const double reach = at.width() + 1.25 * at.height();
            for (double top = l.top - reach; top <= l.top + reach; top += 0.1)
                for (double x = l.anchor_x - at.width() - reach; x <= l.anchor_x + reach; x += 0.1) {
                    const LabelBox b = Label_box(s, l, x, top);
                    const double dx = std::max({b.left - l.anchor_x, 0.0, l.anchor_x - b.right});
                    const double dy = std::max({b.low - at.low, 0.0, at.low - b.high});
                    if (std::hypot(dx, dy) > reach || b.low - 1 < 30 || b.high + 1 > 70) continue;
                    ASSERT_FALSE(keeps_the_rules(b, false))
                        << "trial " << trial << ": label " << i << " (rank " << l.rank << ") is left out, but has a clear place at " << x
                        << ", " << top << "\n"
                        << Describe(labels, texts, lines);
                }
        }
    }
    EXPECT_GT(left_out, 10);
    EXPECT_GT(placed, 100);
}

// A span number's circle (radius 2 round the origin) against a text's box: it meets the box's
// glyphs (its box), or its upright sides come within half a blank
// (here 1) of the text's ends.
TEST(RingTest, MeetsTheGlyphsItRunsThroughOrStandsBesideAsAStroke) {
    struct Case {
        const char* what;
        LabelBox text;
        bool meets;
    };
    const Case cases[] = {
        {"its own number inside it", {-0.5, 0.5, -0.5, 0.5}, false},
        {"a text over its top", {-1, 1, 1.5, 3}, true},
        {"a text above it", {-1, 1, 2.2, 3.2}, false},
        {"a text whose glyphs start just above its top", {-1, 1, 2.05, 2.95}, false},
        {"a text whose glyphs it just reaches", {-1, 1, 1.95, 2.95}, true},
        {"a text half a blank right of it", {2.3, 4, -0.5, 0.5}, true},
        {"a text a blank and more right of it", {2.6, 4, -0.5, 0.5}, false},
        {"a text half a blank over its top", {-1, 1, 2.4, 3.4}, false},
    };
    LabelBox ring{-2, 2, -1, 1};
    ring.ring = 2;
    for (const Case& c : cases) {
        EXPECT_EQ(LabelBox::Ring_meets(ring, c.text, 1), c.meets) << c.what;
        // Moved together, they keep what they were to each other.
        EXPECT_EQ(LabelBox::Ring_meets(ring.moved(10, -5), c.text.moved(10, -5), 1), c.meets) << c.what;
    }
    // A circle's pen inks the pixels its path runs through, up to a pixel (0.1) beyond it, and a
    // pixel more is kept from the glyphs: those 0.15 clear of its path touch it, those 0.25 clear
    // do not.
    const LabelBox just_above{-1, 1, 2.15, 3.15}, a_pixel_above{-1, 1, 2.25, 3.25};
    EXPECT_TRUE(LabelBox::Ring_meets(ring, just_above, 1, 0.1));
    EXPECT_FALSE(LabelBox::Ring_meets(ring, a_pixel_above, 1, 0.1));
    EXPECT_TRUE(ring.near(just_above, 1, 0.1));
    EXPECT_FALSE(ring.near(a_pixel_above, 1, 0.1));
    // The room a label may take, joined from its places, holds its circle too (from 2 below the
    // centre to 2 above), so that the texts its circle may run through are looked at.
    const LabelBox room = ring.joined({5, 6, 0, 0.5});
    EXPECT_DOUBLE_EQ(room.low, -2);
    EXPECT_DOUBLE_EQ(room.high, 2);
    EXPECT_DOUBLE_EQ(room.right, 6);
}

// The lines indexed by x find what a scan of all of them finds.
TEST(LineIndexTest, FindsWhatAScanFinds) {
    std::mt19937 random(7);
    std::uniform_real_distribution<double> at(0, 200), step(-3, 3);
    std::vector<Segment> lines;
    for (int i = 0; i < 500; ++i) {
        const double x = at(random), y = at(random) / 2;
        lines.push_back({x, y, x + step(random) * (i % 10 == 0 ? 40 : 1), y + step(random)});
    }
    const LineIndex index(lines);
    int met = 0;
    for (int i = 0; i < 2000; ++i) {
        const double x = at(random), y = at(random) / 2;
        const LabelBox b{x, x + 4, y, y + 2};
        bool scan = false;
        for (const Segment& g : lines)
            scan = scan || platform::Segment_meets_box(g.x1, g.y1, g.x2, g.y2, b.left - 0.5, b.low, b.right + 0.5, b.high);
        EXPECT_EQ(index.crosses(b, 0.5), scan) << i;
        met += scan;
    }
    EXPECT_GT(met, 100);
    EXPECT_LT(met, 1900);
}

TEST(LabelHome, IsTheSpanOrAsWideAsTheLabelOverTheSpan) {
    const LabelBox wide = Label_home(10, 30, 5, 0, 4);
    EXPECT_DOUBLE_EQ(wide.left, 10);
    EXPECT_DOUBLE_EQ(wide.right, 30);
    const LabelBox narrow = Label_home(10, 12, 6, 0, 4);
    EXPECT_DOUBLE_EQ(narrow.left, 8);
    EXPECT_DOUBLE_EQ(narrow.right, 14);
    // At the picture's edge the home stays on the picture.
    const LabelBox edge = Label_home(0, 2, 6, 0, 4, 0, 100);
    EXPECT_DOUBLE_EQ(edge.left, 0);
    EXPECT_DOUBLE_EQ(edge.right, 6);
}

}  // namespace
}  // namespace tovran
