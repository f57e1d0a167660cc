// The pictures of the load combinations: the rows of boxes of every arrangement of the loads,
// their labels and colours, and everything inside the picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "model/model.h"
#include "runner/scenario.h"
#include "support/started_program.h"
#include "windows/main/main_window_ui.h"
#include "windows/results/combination_pictures.h"

namespace tovran {
namespace {

using testing_support::P;

// The loaded spans of the Q1 rows no.1, no.2 ... for 2 to 5 spans, as the engineer's table of
// load arrangements lists them.
const std::vector<std::vector<int>> kQ1Rows[] = {
    {{1, 2}, {1}, {2}},
    {{1, 2, 3}, {1}, {2}, {3}, {1, 3}, {1, 2}, {2, 3}},
    {{1, 2, 3, 4}, {1}, {2}, {3}, {4}, {1, 3}, {2, 4}, {1, 2}, {2, 3}, {3, 4}, {1, 2, 4}, {1, 3, 4}},
    {{1, 2, 3, 4, 5}, {1}, {2}, {3}, {4}, {5}, {1, 3, 5}, {2, 4}, {1, 2}, {2, 3}, {3, 4}, {4, 5}, {1, 2, 4}, {1, 3, 4},
     {2, 4, 5}, {2, 3, 5}},
};

// Pattern numbers start at 1, so pattern k of a beam with s spans is compared with row k - 1 of
// kQ1Rows[s - 2]. The count must match the table's row count first, or the loop below would read
// past the table's row.
TEST(CombinationPatterns, TheQ1RowsAreTheArrangementsOfTheTable) {
    for (int spans = 2; spans <= 5; ++spans) {
        const auto& rows = kQ1Rows[spans - 2];
        ASSERT_EQ(Q1_pattern_count(spans), static_cast<int>(rows.size())) << spans;
        for (std::size_t k = 0; k < rows.size(); ++k)
            EXPECT_EQ(Q1_pattern_spans(spans, static_cast<int>(k) + 1), rows[k]) << spans << " spans, no." << k + 1;
    }
    // A single span has nothing to arrange, so the count is 0 rather than one row.
    EXPECT_EQ(Q1_pattern_count(1), 0);
}

// Each test here starts from a fresh started program and reads back what the picture control drew
// as a list of draw operations, not pixels.
class CombinationPictures : public testing_support::StartedProgram {
protected:
    // Opens a picture window for a number of spans and returns its drawing.
    const platform::Surface& open(const char* window, const char* picture, int spans) {
        // Optfelt is indexed from 0, so two spans sets Optfelt[1]. The span option is set before
        // the form is shown, so the drawing read afterwards is the one for this number of spans.
        main_ui().Optfelt[spans - 1].set_value(platform::kOptionTrue);
        platform::Form& f = P().form(window);
        f.show(true);
        // The returned reference points into the form's control. It is read before the form is
        // unloaded at the end of each loop pass.
        return f.ctl(picture).surface();
    }
    // Only solidly filled boxes (fill_style 0) of the one colour count, so outlines and other rows
    // are left out. The pointers keep drawing order, so front() is the first box drawn and back()
    // the last.
    static std::vector<const platform::DrawOp*> boxes_filled(const platform::Surface& s, platform::Color fill) {
        std::vector<const platform::DrawOp*> out;
        for (const auto& op : s.ops())
            if (op.kind == platform::DrawOp::Kind::Box && op.state.fill_style == 0 && op.state.fill_color == fill)
                out.push_back(&op);
        return out;
    }
    // Returns the first text drawn with exactly this string, spaces included, or nullptr if none.
    static const platform::DrawOp* text(const platform::Surface& s, const std::string& t) {
        for (const auto& op : s.ops())
            if (op.kind == platform::DrawOp::Kind::Text && op.text == t) return &op;
        return nullptr;
    }
};

TEST_F(CombinationPictures, TheSingleCombinationHasThreeRowsOverEverySpan) {
    for (int spans = 2; spans <= 5; ++spans) {
        SCOPED_TRACE(std::to_string(spans) + " spans");
        const platform::Surface& s = open("frm_T_comb1", "Pic_loadcomb1", spans);
        // The width of one span's box for 2, 3, 4 and 5 spans. With three spans the row ends at 27
        // + 3 x 23.3 = 96.9, inside the picture's 100.
        const float widths[] = {35, 23.3f, 18, 14};
        // The three rows are drawn from y = 60 down in steps of 10. Each label stands at x = 1, 4
        // above its row.
        for (auto [fill, y, label] : {std::tuple{kGBoxColour, 60.0, "Permanent load G"},
                                      std::tuple{kQ1BoxColour, 50.0, "Variable load Q1"},
                                      std::tuple{kQ2BoxColour, 40.0, "Variable load Q2"}}) {
            const auto boxes = boxes_filled(s, fill);
            ASSERT_EQ(boxes.size(), static_cast<std::size_t>(spans));
            EXPECT_NEAR(boxes.front()->x1, 27, 1e-4);
            EXPECT_NEAR(boxes.front()->y1, y, 1e-4);
            EXPECT_NEAR(boxes.back()->x2, 27 + spans * widths[spans - 2], 1e-3);
            EXPECT_LE(boxes.back()->x2, 100);
            const platform::DrawOp* l = text(s, label);
            ASSERT_NE(l, nullptr) << label;
            EXPECT_NEAR(l->x1, 1, 1e-6);
            EXPECT_NEAR(l->y1, y + 4, 1e-4);
        }
        // The span numbers are printed with a space on each side, " 1 " to " 5 ".
        for (int i = 1; i <= spans; ++i) EXPECT_NE(text(s, " " + std::to_string(i) + " "), nullptr) << i;
        // Unloading lets the next pass open the window again for a different span count.
        P().form("frm_T_comb1").unload();
    }
}

TEST_F(CombinationPictures, ThePatternPictureShowsEveryArrangementInsideThePicture) {
    for (int spans = 2; spans <= 5; ++spans) {
        SCOPED_TRACE(std::to_string(spans) + " spans");
        // Combination type 2 makes the window draw the arrangement picture rather than the single
        // combination.
        model().combination_type = 2;
        const platform::Surface& s = open("frm_T_comb2", "Pic_loadcomb2", spans);
        const auto& rows = kQ1Rows[spans - 2];
        // One Q1 box per loaded span over all rows. For three spans: 3 + 1 + 1 + 1 + 2 + 2 + 2 =
        // 12 boxes.
        std::size_t loaded = 0;
        for (const auto& r : rows) loaded += r.size();
        EXPECT_EQ(boxes_filled(s, kQ1BoxColour).size(), loaded);
        EXPECT_EQ(boxes_filled(s, kGBoxColour).size(), static_cast<std::size_t>(spans));
        EXPECT_EQ(boxes_filled(s, kQ2BoxColour).size(), static_cast<std::size_t>(spans));
        // Every step lies inside the picture: the last span, the Q2 row and the beam included.
        for (const auto& op : s.ops()) {
            // Texts are checked only for their top, kept at 2 or more. Every other operation must
            // stay within x = 100 and no lower than -0.5.
            if (op.kind == platform::DrawOp::Kind::Text) {
                EXPECT_GE(op.y1, 2.0) << op.text;
                continue;
            }
            EXPECT_LE(std::max(op.x1, op.x2), 100.0 + 1e-4) << static_cast<int>(op.kind);
            if (op.kind != platform::DrawOp::Kind::Circle)
                EXPECT_GE(std::min(op.y1, op.y2), -0.5) << static_cast<int>(op.kind);
            else
                EXPECT_GE(op.y1 - op.x2, 0.0);
        }
        // The first row is G at y = 85, lower only where the heading reaches down to it; one
        // row of Q1 per arrangement follows below it.
        const double g_top = boxes_filled(s, kGBoxColour).front()->y1 + 2;
        // The two heading lines give the line spacing as first->y1 - second->y1. The top of the G
        // row must lie at least one such spacing below the second line.
        const platform::DrawOp* first = text(s, "The permanent load G is combined with different variable");
        const platform::DrawOp* second = text(s, "loadcases based upon Q1 and variable load Q2 as described below:");
        ASSERT_TRUE(first && second);
        EXPECT_LE(g_top, second->y1 - (first->y1 - second->y1) + 1e-4) << "the G row overlaps the heading";
        // With four or five spans the G boxes start at y = 85, so their top plus 2 gives 87.
        if (spans >= 4) { EXPECT_NEAR(g_top, 87, 1e-4); }
        // Only the two-span picture writes its G label with a comma.
        const char* g_label = spans == 2 ? "Permanent load, G" : "Permanent load G";
        ASSERT_NE(text(s, g_label), nullptr);
        // The last Q1 label is numbered by the table's row count, e.g. "no.3" for two spans and
        // "no.16" for five.
        const std::string last = "Variable load Q1 no." + std::to_string(rows.size());
        ASSERT_NE(text(s, last), nullptr);
        ASSERT_NE(text(s, "Variable load Q2"), nullptr);
        // Indexed by spans - 2, like kQ1Rows.
        const char* captions[] = {"two", "three", "four", "five"};
        EXPECT_EQ(P().form("frm_T_comb2").caption(),
                  std::string("Loadcombinations for a ") + captions[spans - 2] + " span beam.");
        P().form("frm_T_comb2").unload();
    }
}

TEST_F(CombinationPictures, FourSpansKeepTheirPlacesAndFiveSpansRowSevenLoadsSpansOneThreeFive) {
    model().combination_type = 2;
    const platform::Surface& four = open("frm_T_comb2", "Pic_loadcomb2", 4);
    // With four spans the Q2 row lies at y = 20 and its last box ends exactly at the picture's
    // edge, 100.
    EXPECT_NEAR(boxes_filled(four, kQ2BoxColour).front()->y1, 20, 1e-4);
    EXPECT_NEAR(boxes_filled(four, kQ2BoxColour).back()->x2, 100, 1e-4);
    P().form("frm_T_comb2").unload();
    const platform::Surface& five = open("frm_T_comb2", "Pic_loadcomb2", 5);
    const platform::DrawOp* label = text(five, "Variable load Q1 no.7");
    ASSERT_NE(label, nullptr);
    // A Q1 box belongs to the row of label no.7 when its y1 plus 2 equals the label's y1. Row 7 of
    // five spans loads spans 1, 3 and 5.
    std::vector<double> starts;
    for (const auto* b : boxes_filled(five, kQ1BoxColour))
        if (std::fabs(b->y1 + 2 - label->y1) < 1e-4) starts.push_back(b->x1);
    // Five spans share 28 to 99, so w = 71 / 5 = 14.2 and the boxes start at 28, 56.4 and 84.8.
    const double w = (99.0 - 28.0) / 5;
    ASSERT_EQ(starts.size(), 3u);
    EXPECT_NEAR(starts[0], 28, 1e-4);
    EXPECT_NEAR(starts[1], 28 + 2 * w, 1e-4);
    EXPECT_NEAR(starts[2], 28 + 4 * w, 1e-4);
}

// In this script a form's Visible prints as -1 when shown and 0 when hidden. Without Opt_loadcomb2
// the same button opens frm_T_comb1; after it, frm_T_comb2.
TEST(CombinationWindows, TheButtonOpensThePictureOfTheCombinationType) {
    auto r = scenario::Run_text(
        "click Cmd_loadcomb2\n"
        "print frm_T_comb1.Visible\n"
        "print frm_T_comb1.Caption\n"
        "click frm_T_comb1.Cmdok\n"
        "print frm_T_comb1.Visible\n"
        "click Opt_loadcomb2\n"
        "click Cmd_loadcomb2\n"
        "print frm_T_comb2.Caption\n"
        "drawn frm_T_comb2.Pic_loadcomb2\n"
        "close frm_T_comb2\n"
        "print frm_T_comb2.Visible\n");
    ASSERT_EQ(r.status, 0) << r.error;
    const std::string& o = r.output;
    EXPECT_NE(o.find("frm_T_comb1.Visible = -1\n"), std::string::npos) << o;
    EXPECT_NE(o.find("frm_T_comb1.Caption = \"Permanent- + total variable load\"\n"), std::string::npos) << o;
    EXPECT_NE(o.find("frm_T_comb1.Visible = 0\n"), std::string::npos) << o;
    EXPECT_NE(o.find("frm_T_comb2.Caption = \"Loadcombinations for a two span beam.\"\n"), std::string::npos) << o;
    EXPECT_NE(o.find(" \"Permanent load, G\"\n"), std::string::npos) << o;
    EXPECT_NE(o.find("\"Variable load Q1 no.3\"\n"), std::string::npos) << o;
    EXPECT_NE(o.find("frm_T_comb2.Visible = 0\n"), std::string::npos) << o;
}

// The language is set in the model before any window opens, so captions and picture texts both
// come out in Norwegian.
TEST_F(CombinationPictures, NorwegianTextsThroughout) {
    model().ui_language = Language::Norwegian;
    const platform::Surface& single = open("frm_T_comb1", "Pic_loadcomb1", 3);
    EXPECT_EQ(P().form("frm_T_comb1").caption(), "Permanent- + total variabel last");
    EXPECT_NE(text(single, "Den permanente last G er kombinert med den totale variable last"), nullptr);
    EXPECT_NE(text(single, "Variabel last Q2"), nullptr);
    P().form("frm_T_comb1").unload();
    const platform::Surface& patterns = open("frm_T_comb2", "Pic_loadcomb2", 2);
    EXPECT_EQ(P().form("frm_T_comb2").caption(), "Lastkombinasjoner for en bjelke med to felt.");
    EXPECT_NE(text(patterns, "Permanent last, G"), nullptr);
    EXPECT_NE(text(patterns, "Variabel last Q1 nr.3"), nullptr);
    EXPECT_NE(text(patterns, "lasttilfelle basert på Q1 og variabel last Q2 som beskrevet nedenfor:"), nullptr);
}

}  // namespace
}  // namespace tovran
