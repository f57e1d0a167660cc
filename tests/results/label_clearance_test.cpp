// The values printed on the main window's result diagrams can be read: no label's box meets a
// line of its picture (curve, axis, support line, ordinate, tick) or another label, and every
// label lies whole inside its picture. The boxes are measured here from the display list with the
// headless text metrics, independently of how the drawing placed them.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "drawings_fixture.h"
#include "platform/platform.h"

namespace tovran::drawings_test {
namespace {

using platform::DrawOp;

struct Rect {
    double left, bottom, right, top;
    std::string text;
};

// The box a text covers, in the user units it was drawn in (the top-left corner is its place).
Rect Box_of(const platform::Surface& s, const DrawOp& op) {
    platform::Surface probe;
    probe.set_metrics(&platform::platform().text_metrics());
    probe.set_size_twips(s.width_twips(), s.height_twips());
    probe.scale(op.scale_left, op.scale_top, op.scale_left + op.scale_width, op.scale_top + op.scale_height);
    probe.state = op.state;
    const double w = probe.text_width(op.text), h = probe.text_height(op.text);
    return {std::min(op.x1, op.x1 + w), std::min(op.y1, op.y1 + h), std::max(op.x1, op.x1 + w),
            std::max(op.y1, op.y1 + h), op.text};
}

// Whether the segment passes through the inside of the box: sampled finely along its length.
bool Crosses(const DrawOp& line, const Rect& r) {
    constexpr int kSamples = 400;
    for (int i = 0; i <= kSamples; ++i) {
        const double t = static_cast<double>(i) / kSamples;
        const double x = line.x1 + t * (line.x2 - line.x1), y = line.y1 + t * (line.y2 - line.y1);
        if (x > r.left && x < r.right && y > r.bottom && y < r.top) return true;
    }
    return false;
}

bool Overlap(const Rect& a, const Rect& b) {
    return a.left < b.right && b.left < a.right && a.bottom < b.top && b.bottom < a.top;
}

// Every fault of a picture's labels, one line each.
std::string Label_faults(Control& picture) {
    const platform::Surface& s = picture.surface();
    std::vector<Rect> boxes;
    std::vector<const DrawOp*> lines;
    for (const DrawOp& op : s.ops()) {
        if (op.kind == DrawOp::Kind::Text) boxes.push_back(Box_of(s, op));
        if (op.kind == DrawOp::Kind::Line) lines.push_back(&op);
    }
    std::ostringstream faults;
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        const Rect& b = boxes[i];
        if (b.left < -1e-6 || b.right > 100 + 1e-6 || b.bottom < -1e-6 || b.top > 100 + 1e-6)
            faults << "\"" << b.text << "\" leaves the picture\n";
        for (const DrawOp* line : lines)
            if (Crosses(*line, b)) {
                faults << "\"" << b.text << "\" at " << b.left << " " << b.top << " meets the line " << line->x1 << " "
                       << line->y1 << " - " << line->x2 << " " << line->y2 << "\n";
                break;
            }
        for (std::size_t j = i + 1; j < boxes.size(); ++j)
            if (Overlap(b, boxes[j]))
                faults << "\"" << b.text << "\" overprints \"" << boxes[j].text << "\"\n";
    }
    return faults.str();
}

class LabelClearance : public Drawings {
protected:
    void Expect_clear_labels() {
        for (const char* name : {"Picresult", "Picdisp"}) {
            SCOPED_TRACE(name);
            ASSERT_FALSE(Texts(Picture(name)).empty());
            EXPECT_EQ(Label_faults(Picture(name)), "");
        }
    }
};

// The new project: two spans of 5 m, G and Q1 on both.
TEST_F(LabelClearance, TheNewProject) {
    ASSERT_TRUE(Results_are_current());
    Expect_clear_labels();
}

// Five spans under the load patterns of Q1: both envelopes carry extremes and zero points close
// to one another.
TEST_F(LabelClearance, FiveSpansUnderLoadPatterns) {
    Load_five_span_beam();
    Click(C("Opt_loadcomb2"));
    ASSERT_EQ(M().combination_type, 2);
    ASSERT_TRUE(Results_are_current());
    Expect_clear_labels();
}

// A beam with a cantilever at its start, loaded only on the span behind the support: the tip
// rises, and the upward deflection is printed above its curve.
TEST_F(LabelClearance, ACantileverThatDeflectsUpward) {
    Beam({"2", "6"}, 0, 1);
    Uniform(kCaseG, 0, 2, "2");
    Uniform(kCaseQ1, 0, 2, "4");
    Recalculate();
    ASSERT_TRUE(Results_are_current());
    ASSERT_GT(M().env_deflection_max[1][1], 0.0f);  // the tip at x = 0 rises
    Expect_clear_labels();
}

}  // namespace
}  // namespace tovran::drawings_test
