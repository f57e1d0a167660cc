// The load-shape pictograms of the load windows as the user sees them: the trapezoid over the
// beam between x1 and x2, the point-load arrow pointing down onto the beam line, the moment's
// arrowhead under its arc; drawn afresh, not over themselves, each time a window opens.
#include <gtest/gtest.h>

#include <cmath>

#include "windows/loads/loads.h"
#include "render.h"
#include "support/started_program.h"

namespace tovran::qt_render {
namespace {

using platform::Control;

const QColor kWhite(255, 255, 255), kBlack(0, 0, 0), kGrey(0x80, 0x80, 0x80), kBeamBlue(0, 0, 0xFA);

// Whether some 3 x 3 block inside the rectangle is wholly of the colour: a filled shape, where
// the blended edge of a letter or a line is not.
bool has_patch(const QImage& img, QRect r, QColor c) {
    r &= img.rect();
    for (int y = r.top(); y + 2 <= r.bottom(); ++y)
        for (int x = r.left(); x + 2 <= r.right(); ++x)
            if (count(img, QRect(x, y, 3, 3), c, 6) == 9) return true;
    return false;
}

// Whether a pixel within one pixel of the point has the colour.
bool near(const QImage& img, QPoint p, QColor c) { return count(img, QRect(p - QPoint(1, 1), QSize(3, 3)), c, 60) > 0; }

int round_even(double v) { return static_cast<int>(std::nearbyint(v)); }

class PictogramRender : public testing_support::StartedProgram {
protected:
    static platform::Form& Opened(int load_case) {
        platform::Form& w = Load_window(load_case);
        w.show(false);  // activation draws the pictograms
        return w;
    }
};

TEST_F(PictogramRender, TheTrapezoidStandsOnTheBeamBetweenX1AndX2) {
    const QImage img = render(Opened(kCaseG).ctl("Pictrapes"));
    const int W = img.width(), H = img.height();
    ASSERT_GT(W, 100);
    ASSERT_GT(H, 30);
    // The beam line at half height, from 5 % to 90 %.
    EXPECT_TRUE(near(img, {W / 2, H / 2}, kBeamBlue));
    // Corners worked out in whole pixels: the bottom 5 % above the beam from 25 % to 70 % of
    // the width, the top 20 % higher at x1 and 40 % at x2.
    const int x1 = round_even(W * 0.25), x2 = x1 + round_even(W * 0.45), bottom = round_even(H * 0.45);
    const int top1 = bottom - round_even(H * 0.2), top2 = bottom - round_even(H * 0.4);
    EXPECT_TRUE(has_patch(img, QRect(x1 + 1, bottom - 4, 4, 4), kGrey)) << "bottom left";
    EXPECT_TRUE(has_patch(img, QRect(x2 - 4, bottom - 4, 4, 4), kGrey)) << "bottom right";
    EXPECT_TRUE(has_patch(img, QRect(x2 - 4, top2 + 1, 4, 5), kGrey)) << "top right";
    EXPECT_TRUE(has_patch(img, QRect(x1 + 1, top1 + 1, 4, 4), kGrey)) << "top left";
    // Nothing grey beyond its edges, and none of it below the beam.
    EXPECT_FALSE(has_patch(img, QRect(x1 - 6, top1, 5, bottom - top1), kGrey));
    EXPECT_FALSE(has_patch(img, QRect(x2 + 2, top2, 6, bottom - top2), kGrey));
    EXPECT_FALSE(has_patch(img, QRect(x1 + 1, 0, 4, top1 - 2), kGrey));
    EXPECT_FALSE(has_patch(img, QRect(0, H / 2 + 1, W, H), kGrey));
    // The label q2 beside the top of the taller end.
    EXPECT_GT(ink(img, QRect(round_even(W * 0.74), round_even(H * 0.12), 16, 14), kWhite), 5);
}

TEST_F(PictogramRender, ThePointLoadArrowPointsDownOntoTheBeam) {
    const QImage img = render(Opened(kCaseG).ctl("Picpunkt"));
    const int W = img.width(), H = img.height();
    // The tip on the beam line at 40 %, the base 10 px above it, the shaft 20 px above that.
    const int cx = round_even(W * 0.4), tip = round_even(H - H * 0.5 + 5 - 5), base = round_even(H - H * 0.5 + 5 - 15);
    EXPECT_TRUE(near(img, {cx, tip - 1}, kBlack)) << "the tip";
    EXPECT_TRUE(is(img, {cx - 3, base + 1}, kBlack, 60)) << "the base, left";
    EXPECT_TRUE(is(img, {cx + 3, base + 1}, kBlack, 60)) << "the base, right";
    EXPECT_FALSE(is(img, {cx - 3, tip - 2}, kBlack, 60)) << "narrow at the tip";
    EXPECT_TRUE(is(img, {cx, base - 10}, kBlack, 60)) << "the shaft";
    EXPECT_TRUE(is(img, {cx, base - 19}, kBlack, 60)) << "the shaft's end";
    // Nothing of it below the beam line.
    EXPECT_EQ(count(img, QRect(cx - 6, tip + 2, 13, H), kBlack, 60), 0);
}

TEST_F(PictogramRender, TheMomentArrowheadPointsDownUnderItsArc) {
    const QImage img = render(Opened(kCaseG).ctl("Picmom"));
    const int W = img.width(), H = img.height();
    // Its tip a pixel below the beam line at 50 %, its base 8 px above the tip, 8 px wide.
    const double cy = H - H * 0.5 + 5;
    const int cx = round_even(W * 0.5), tip = round_even(cy - 4), base = round_even(cy - 12);
    EXPECT_TRUE(near(img, {cx, tip - 1}, kBlack)) << "the tip";
    EXPECT_TRUE(is(img, {cx - 2, base + 1}, kBlack, 60)) << "the base, left";
    EXPECT_TRUE(is(img, {cx + 2, base + 1}, kBlack, 60)) << "the base, right";
    // A triangle of 8 x 8 pixels, not a dot.
    EXPECT_GE(count(img, QRect(cx - 5, base - 1, 11, tip - base + 3), kBlack, 60), 20);
    // The arc: centre (41 %, 50 %), radius 10 % of the width in pixels, over the top.
    const double ax = W * 0.41, ay = H * 0.5, r = W * 0.1;
    for (double angle : {0.6, 1.2, 2.5}) {
        const QPoint on(round_even(ax + r * std::cos(angle)), round_even(ay - r * std::sin(angle)));
        EXPECT_TRUE(near(img, on, kBlack)) << "the arc at " << angle << " rad";
    }
    EXPECT_EQ(count(img, QRect(round_even(ax - r * 0.7), round_even(ay + r * 0.7), 5, 3), kBlack, 60), 0)
        << "not under the beam";
}

TEST_F(PictogramRender, AWindowOpenedAgainShowsTheSamePictograms) {
    platform::Form& g = Opened(kCaseG);
    std::vector<QImage> first;
    for (const char* pic : {"Pictrapes", "Picpunkt", "Picmom"}) first.push_back(render(g.ctl(pic)));
    g.hide();
    Opened(kCaseG);
    std::size_t i = 0;
    for (const char* pic : {"Pictrapes", "Picpunkt", "Picmom"}) {
        SCOPED_TRACE(pic);
        const QImage again = render(g.ctl(pic));
        EXPECT_GT(ink(again, again.rect(), kWhite), 50);
        EXPECT_TRUE(again == first[i++]) << "the drawing was painted over itself";
        // The windows of the variable loads show the same pictures.
        EXPECT_TRUE(render(Opened(kCaseQ1).ctl(pic)) == again);
        EXPECT_TRUE(render(Opened(kCaseQ2).ctl(pic)) == again);
    }
}

}  // namespace
}  // namespace tovran::qt_render
