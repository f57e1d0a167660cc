// The one rule every diagram places its labels by: the first offered place that lies in the
// label's home and keeps a blank's width from the texts already placed; else the first place
// moved into the home.
#include <gtest/gtest.h>

#include <vector>

#include "windows/common/label_placing.h"

namespace tovran {
namespace {

constexpr double kGap = 1.0;
const LabelBox kHome{0, 20, 0, 10};

struct PlaceCase {
    const char* what;
    std::vector<LabelBox> taken;
    std::vector<LabelBox> candidates;
    int expected_candidate;
    LabelBox expected_box;
};

class LabelPlacerTable : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(LabelPlacerTable, TakesTheFirstClearPlaceInItsHome) {
    const PlaceCase& c = GetParam();
    LabelPlacer placer;
    for (const LabelBox& t : c.taken) placer.take(t);
    const auto placed = placer.place(c.candidates, kHome, kGap);
    EXPECT_EQ(placed.candidate, c.expected_candidate) << c.what;
    EXPECT_DOUBLE_EQ(placed.box.left, c.expected_box.left) << c.what;
    EXPECT_DOUBLE_EQ(placed.box.right, c.expected_box.right) << c.what;
    EXPECT_DOUBLE_EQ(placed.box.low, c.expected_box.low) << c.what;
    EXPECT_DOUBLE_EQ(placed.box.high, c.expected_box.high) << c.what;
    // What was placed is in the way of the next label.
    ASSERT_FALSE(placer.taken().empty());
    EXPECT_DOUBLE_EQ(placer.taken().back().left, c.expected_box.left) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LabelPlacerTable,
    ::testing::Values(
        PlaceCase{"nothing in the way", {}, {{2, 6, 1, 2}, {8, 12, 1, 2}}, 0, {2, 6, 1, 2}},
        // 6 + a blank's width reaches past 6.5: too close, although the boxes do not meet.
        PlaceCase{"closer than a blank", {{6.5, 9, 1, 2}}, {{2, 6, 1, 2}, {2, 6, 3, 4}}, 1, {2, 6, 3, 4}},
        PlaceCase{"exactly a blank apart", {{7, 9, 1, 2}}, {{2, 6, 1, 2}}, 0, {2, 6, 1, 2}},
        PlaceCase{"a line above is no obstacle", {{2, 6, 2, 3}}, {{2, 6, 1, 2}}, 0, {2, 6, 1, 2}},
        PlaceCase{"outside the home", {}, {{18, 22, 1, 2}, {14, 18, 1, 2}}, 1, {14, 18, 1, 2}},
        PlaceCase{"no clear place: the first kept inside", {{0, 20, 0, 10}}, {{18, 22, 11, 12}, {0, 4, 0, 1}},
                  -1, {16, 20, 9, 10}},
        PlaceCase{"wider than its home: left edge on the home's", {}, {{-5, 25, 1, 2}}, -1, {0, 30, 1, 2}}),
    [](const ::testing::TestParamInfo<PlaceCase>& param) { return "Case" + std::to_string(param.index); });

// A label right of its anchor at 5, a text a blank's width too close on its right: the label
// goes to the other side of the anchor (mirrored: 2 x 5 - 5.5 - 8.5 = -4 across). With its whole
// line taken, it goes a line up, straight above its own place.
TEST(LabelPlacerBeside, GivesTheMoveToThePlaceTakenAndTakesItOnlyWhenPlacing) {
    const LabelBox own{5.5, 8.5, 1, 2};
    LabelPlacer placer;
    placer.take({8, 10, 1, 2});
    const LabelPlacer::Offset chosen = placer.choose_beside(own, 5, 1.5, kHome, kGap);
    EXPECT_DOUBLE_EQ(chosen.dx, -4);
    EXPECT_DOUBLE_EQ(chosen.dy, 0);
    EXPECT_EQ(placer.taken().size(), 1u) << "choosing takes nothing";
    const LabelPlacer::Offset placed = placer.place_beside(own, 5, 1.5, kHome, kGap);
    EXPECT_DOUBLE_EQ(placed.dx, -4);
    ASSERT_EQ(placer.taken().size(), 2u);
    EXPECT_DOUBLE_EQ(placer.taken().back().left, 1.5);

    LabelPlacer full;
    full.take({0, 20, 0.5, 2.5});
    const LabelPlacer::Offset up = full.place_beside(own, 5, 1.5, kHome, kGap);
    EXPECT_DOUBLE_EQ(up.dx, 0);
    EXPECT_NEAR(up.dy, 1.5, 1e-12);  // a whole line: the rounding kept off the places cancels
}

TEST(LabelHome, IsTheSpanOrAsWideAsTheLabelOverItsAnchor) {
    const LabelBox wide = Label_home(10, 30, 12, 5, 0, 4);
    EXPECT_DOUBLE_EQ(wide.left, 10);
    EXPECT_DOUBLE_EQ(wide.right, 30);
    const LabelBox narrow = Label_home(10, 12, 11, 6, 0, 4);
    EXPECT_DOUBLE_EQ(narrow.left, 8);
    EXPECT_DOUBLE_EQ(narrow.right, 14);
    // At the picture's edge the home stays on the picture.
    const LabelBox edge = Label_home(0, 2, 0.5, 6, 0, 4, 0, 100);
    EXPECT_DOUBLE_EQ(edge.left, 0);
    EXPECT_DOUBLE_EQ(edge.right, 6);
}

TEST(TextRoom, ExtendsRightAndDownOnTheScreenWhateverTheScale) {
    platform::ApproxTextMetrics metrics;
    platform::Surface s;
    s.set_metrics(&metrics);
    s.set_size_twips(1500, 1500);
    s.scale(0, 100, 100, 0);  // y upward
    const double w = s.text_width("12.5"), h = std::abs(s.text_height("12.5"));
    const LabelBox up = Text_room(s, 10, 50, "12.5");
    EXPECT_DOUBLE_EQ(up.left, 10);
    EXPECT_DOUBLE_EQ(up.right, 10 + w);
    EXPECT_DOUBLE_EQ(up.high, 50);
    EXPECT_DOUBLE_EQ(up.low, 50 - h);
    s.scale(0, 0, 100, 100);  // y downward
    const LabelBox down = Text_room(s, 10, 50, "12.5");
    EXPECT_DOUBLE_EQ(down.low, 50);
    EXPECT_DOUBLE_EQ(down.high, 50 + h);
}

}  // namespace
}  // namespace tovran
