// The one way every picture shows its value labels (picture_labels.h): labels asked for while the
// picture is drawn are printed only at the end, clear of everything drawn by then (what was drawn
// after a label was asked for included), out of the parts of symbols kept out of, with a ringed
// label's circle round it where it is printed, and the surface left as it was.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "platform/surface.h"
#include "support/unit_metrics.h"
#include "windows/common/label_placing.h"
#include "windows/common/picture_labels.h"

namespace tovran {
namespace {

using platform::DrawOp;

// A 100 x 100 picture of 1000 x 1000 pixels, y upward, whose texts measure 1 unit a character and
// 5 units a line: "12.5" is 4 wide, its ink 0.625..4.375 below its top; a blank 1.
class PictureLabelsTest : public ::testing::Test {
protected:
    // "12.5" laid out with its top-left corner at (40, 50), labelling what stands at x = 42, in a
    // span and a diagram of the whole picture.
    static DiagramLabel Label() {
        DiagramLabel l;
        l.parts.emplace_back("12.5");
        l.x = 40, l.top = 50, l.anchor_x = 42;
        l.span_left = 0, l.span_right = 100, l.band_low = 0, l.band_high = 100;
        return l;
    }
    // The texts drawn, in drawing order.
    std::vector<DrawOp> Texts() const {
        std::vector<DrawOp> out;
        for (const DrawOp& op : s.ops())
            if (op.kind == DrawOp::Kind::Text) out.push_back(op);
        return out;
    }
    // The ink of a text printed at (x, top): worked out by hand from the metrics, as wide as its
    // characters and its line less an eighth at the top and the foot.
    static LabelBox Ink(double x, double top, const std::string& text) {
        return {x, x + static_cast<double>(text.size()), top - 5 + 0.625, top - 0.625};
    }
    // Whether two inks come within a blank of each other.
    static bool Within_a_blank(const LabelBox& a, const LabelBox& b) {
        return a.left < b.right + 1 && b.left < a.right + 1 && a.low < b.high && b.low < a.high;
    }

    testing_support::UnitPicture picture;
    platform::Surface& s = picture.s;
};

TEST_F(PictureLabelsTest, PrintsNothingUntilTheEndThenEachLabelOnceAtItsPlace) {
    PictureLabels labels(s, Medium::Paper);
    labels.ask(Label());
    DiagramLabel other = Label();
    other.parts.front().text = "7.0";
    other.x = 70;
    other.anchor_x = 71;
    labels.ask(other);
    s.line(0, 20, 100, 20);
    EXPECT_EQ(s.ops().size(), 1u) << "a label asked for is not printed while the picture is drawn";

    const std::vector<DiagramLabel> placed = labels.print();
    const std::vector<DrawOp> texts = Texts();
    ASSERT_EQ(texts.size(), 2u);
    ASSERT_EQ(placed.size(), 2u);
    // Both layout places are clear: each label stands at its own.
    EXPECT_EQ(std::string(texts[0].text), "12.5");
    EXPECT_DOUBLE_EQ(texts[0].x1, 40);
    EXPECT_DOUBLE_EQ(texts[0].y1, 50);
    EXPECT_EQ(std::string(texts[1].text), "7.0");
    EXPECT_DOUBLE_EQ(texts[1].x1, 70);
    EXPECT_DOUBLE_EQ(texts[1].y1, 50);
    EXPECT_DOUBLE_EQ(placed[1].placed_x, 70);

    // Nothing is left to print a second time.
    EXPECT_TRUE(labels.print().empty());
    EXPECT_EQ(Texts().size(), 2u);
}

// What the picture draws after the label was asked for, over the label's layout place.
struct DrawnLater {
    const char* what;
    bool text;        // a text "999999" at (38, 50); else a line across the picture at y = 47.5
    bool on_screen;
};

class KeepsClearOfWhatIsDrawnLater : public PictureLabelsTest, public ::testing::WithParamInterface<DrawnLater> {};

TEST_P(KeepsClearOfWhatIsDrawnLater, ThoughItWasDrawnAfterTheLabelWasAskedFor) {
    const DrawnLater& c = GetParam();
    PictureLabels labels(s, c.on_screen ? Medium::Screen : Medium::Paper);
    labels.ask(Label());
    if (c.text) {
        s.current_x = 38;
        s.current_y = 50;
        s.print("999999");
    } else {
        s.line(0, 47.5, 100, 47.5);
    }
    labels.print();
    const std::vector<DrawOp> texts = Texts();
    ASSERT_EQ(texts.size(), c.text ? 2u : 1u);
    const DrawOp& label = texts.back();
    ASSERT_EQ(std::string(label.text), "12.5");
    const LabelBox ink = Ink(label.x1, label.y1, "12.5");
    EXPECT_FALSE(ink.left == 40 && label.y1 == 50) << "the label stayed where something was drawn later";
    if (c.text) {
        EXPECT_FALSE(Within_a_blank(ink, Ink(38, 50, "999999"))) << label.x1 << " " << label.y1;
    } else {
        // A line keeps off the digits, a fifth to four fifths of the line down (and a pixel of a
        // thousand over the picture's hundred units on a screen).
        const double pixel = c.on_screen ? 0.1 : 0;
        EXPECT_TRUE(label.y1 - 4 - pixel > 47.5 || label.y1 - 1 + pixel < 47.5)
            << "the line runs through the label at " << label.y1;
    }
}

INSTANTIATE_TEST_SUITE_P(Later, KeepsClearOfWhatIsDrawnLater,
                         ::testing::Values(DrawnLater{"a text on paper", true, false},
                                           DrawnLater{"a line on paper", false, false},
                                           DrawnLater{"a line on a screen", false, true}),
                         [](const ::testing::TestParamInfo<DrawnLater>& param) {
                             std::string n = param.param.what;
                             for (char& ch : n)
                                 if (ch == ' ') ch = '_';
                             return n;
                         });

TEST_F(PictureLabelsTest, KeepsOutOfThePartsOfSymbolsWiderThanTwoBlanks) {
    // A part over the label's layout place (ink 40..44 wide, 45.625..49.375 high): the label keeps
    // out of it less a blank at either end, so out of 39..45 for a part from 38 to 46.
    const struct {
        const char* what;
        LabelBox part;
        bool moves;
    } cases[] = {
        {"a wide part", {38, 46, 46, 49, 0, 0, 0}, true},
        {"a part of two blanks", {41, 43, 46, 49, 0, 0, 0}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        s.cls();
        PictureLabels labels(s, Medium::Paper);
        labels.ask(Label());
        labels.keep_out(c.part);
        const std::vector<DiagramLabel> placed = labels.print();
        ASSERT_EQ(placed.size(), 1u);
        const LabelBox ink = Ink(placed[0].placed_x, placed[0].placed_top, "12.5");
        if (c.moves) {
            const LabelBox kept{c.part.left + 1, c.part.right - 1, c.part.low, c.part.high};
            EXPECT_FALSE(ink.left < kept.right && kept.left < ink.right && ink.low < kept.high && kept.low < ink.high)
                << "the label at " << placed[0].placed_x << "," << placed[0].placed_top << " stands in the symbol";
        } else {
            EXPECT_DOUBLE_EQ(placed[0].placed_x, 40);
            EXPECT_DOUBLE_EQ(placed[0].placed_top, 50);
        }
    }
}

TEST_F(PictureLabelsTest, DrawsARingRoundItsLabelWhereItIsPrintedAndLeavesTheSurfaceAsItWas) {
    s.state.font.name = "Arial";
    s.state.fill_style = 0;
    s.state.fore_color = platform::kColorRed;
    s.current_x = 3;
    s.current_y = 4;
    PictureLabels labels(s, Medium::Paper);
    DiagramLabel l = Label();
    l.parts.front().text = " 2 ";
    l.ring = 2, l.ring_dx = 1.5, l.ring_dy = -2.5;
    labels.ask(l);
    // Something where the layout puts it: the label and its ring move together.
    s.current_x = 40;
    s.current_y = 50;
    s.print("88");
    const platform::DrawState before = s.state;
    s.current_x = 3;
    s.current_y = 4;
    const std::vector<DiagramLabel> placed = labels.print();
    ASSERT_EQ(placed.size(), 1u);
    const DrawOp* number = nullptr;
    const DrawOp* ring = nullptr;
    for (const DrawOp& op : s.ops()) {
        if (op.kind == DrawOp::Kind::Text && std::string(op.text) == " 2 ") number = &op;
        if (op.kind == DrawOp::Kind::Circle) ring = &op;
    }
    ASSERT_NE(number, nullptr);
    ASSERT_NE(ring, nullptr);
    EXPECT_FALSE(number->x1 == 40 && number->y1 == 50);
    EXPECT_DOUBLE_EQ(ring->x1, number->x1 + 1.5);
    EXPECT_DOUBLE_EQ(ring->y1, number->y1 - 2.5);
    EXPECT_DOUBLE_EQ(ring->x2, 2);
    EXPECT_EQ(ring->state.fill_style, 1) << "the ring is an open circle";
    // The picture goes on drawing as it was.
    EXPECT_TRUE(s.state == before);
    EXPECT_DOUBLE_EQ(s.current_x, 3);
    EXPECT_DOUBLE_EQ(s.current_y, 4);
}

TEST(LabelBand, ReachesFromTheLowestBottomToTheHighestTop) {
    const struct {
        std::vector<std::pair<double, double>> bands;
        double low, high;
    } cases[] = {
        {{{0, 10}}, 0, 10},
        {{{0, 10}, {-5, 3}, {2, 20}}, -5, 20},
        {{{2, 20}, {-5, 3}, {0, 10}}, -5, 20},
        {{{-30, -20}, {-25, -21}}, -30, -20},
    };
    for (const auto& c : cases) {
        std::vector<DiagramLabel> labels;
        for (const auto& [low, high] : c.bands) {
            labels.emplace_back();
            labels.back().band_low = low;
            labels.back().band_high = high;
        }
        const LabelBand band = Band_of(labels);
        EXPECT_EQ(band.low, c.low);
        EXPECT_EQ(band.high, c.high);
    }
    EXPECT_GT(Band_of({}).low, Band_of({}).high) << "no labels reach nowhere";
}

}  // namespace
}  // namespace tovran
