// The painting of a picture's display list, pixel by pixel: the user scale and its upward y,
// filled boxes, circles that stay round, shapes drawn in pixel units among drawing in percent,
// and text placed by the top-left corner of its cell.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "render.h"

namespace tovran::qt_render {
namespace {

using platform::Control;
using platform::ControlKind;
using platform::Surface;

const QColor kWhite(255, 255, 255), kBlack(0, 0, 0), kRed(255, 0, 0), kGreen(0, 255, 0), kBlue(0, 0, 255);

// One pixel to check after a case is drawn: inked true means the pixel must have the colour, false
// means it must not.
struct Spot {
    QPoint at;
    QColor colour;
    bool inked;  // whether the pixel has the colour
};

// A drawing step on the surface, with the trace text and the spots the painted picture must show.
struct Case {
    const char* what;
    std::function<void(Surface&)> draw;
    std::vector<Spot> spots;
};

// A picture of 200 x 100 pixels in the percent scale (0,100)-(100,0): x = 2 px a unit from the
// left, y = 1 px a unit from the bottom.
class SurfaceRender : public ::testing::Test {
protected:
    void SetUp() override {
        form_ = std::make_unique<platform::Form>("frm_render");
        pic_ = &form_->add(ControlKind::PictureBox, "Pic");
        // 3000 x 1500 here gives the 200 x 100 pixel image the first test asserts.
        pic_->move(0, 0, 3000, 1500);
        pic_->set_back_color(platform::kColorWhite);
        pic_->surface().scale(0, 100, 100, 0);
    }
    std::unique_ptr<platform::Form> form_;
    Control* pic_ = nullptr;
};

TEST_F(SurfaceRender, StepsArePaintedWhereTheirScalePutsThem) {
    const std::vector<Case> cases = {
        {"a line at 80 % height is 20 px from the top",
         [](Surface& s) { s.line(10, 80, 90, 80, platform::kColorRed); },
         {{{100, 20}, kRed, true}, {{100, 80}, kRed, false}}},
        {"a filled box from (10, 90) to (30, 60) spans x 20..60, y 10..40",
         [](Surface& s) { s.box(10, 90, 30, 60, platform::kColorBlue, true); },
         {{{40, 25}, kBlue, true}, {{22, 12}, kBlue, true}, {{57, 37}, kBlue, true}, {{40, 75}, kBlue, false},
          {{65, 25}, kBlue, false}}},
        {"a triangle drawn in pixel units stays there after the return to percent",
         [](Surface& s) {
             // Pixel units with y downward: (0,0) is the top-left corner and (200,100) the
             // bottom-right.
             s.scale(0, 0, 200, 100);
             // Fill style 0 fills the shape with the fill colour; the open-shape case uses 1,
             // which leaves the inside to the background.
             s.state.fill_style = 0;
             s.state.fill_color = platform::kColorGreen;
             s.polygon_pixels({{100, 10}, {140, 10}, {120, 40}});
             // y = 5 here is pixel row 5. Drawn in the upward percent scale it would land on row
             // 95, which the case checks stays clear.
             s.line(0, 5, 200, 5, platform::kColorRed);
             // Back to percent: the triangle keeps the pixels it was painted on, and later steps
             // use the new scale again.
             s.scale(0, 100, 100, 0);
             s.line(0, 50, 100, 50, platform::kColorBlue);
         },
         {{{120, 20}, kGreen, true}, {{120, 80}, kGreen, false}, {{50, 5}, kRed, true}, {{50, 95}, kRed, false},
          {{50, 50}, kBlue, true}}},
        {"a circle's radius is measured across and it stays round",
         [](Surface& s) {
             s.state.fill_style = 0;
             s.state.fill_color = platform::kColorBlue;
             // The radius is taken in x units, 10 x 2 = 20 px. The circle is 20 px tall as well,
             // though y has only 1 px a unit: (100, 35) lies inside and (100, 26) lies outside.
             s.circle(50, 50, 10, platform::kColorBlack);  // 20 px
         },
         {{{100, 50}, kBlue, true}, {{100, 35}, kBlue, true}, {{85, 50}, kBlue, true}, {{100, 26}, kBlue, false},
          {{100, 74}, kBlue, false}}},
        {"an arc from 0 to 3.14 rad is the upper half of its circle, open below",
         [](Surface& s) {
             s.scale(0, 0, 200, 100);
             s.state.fill_style = 1;
             // In pixel scale the centre is (100, 50) and the top (100, 30) is inked. (86, 64)
             // lies about 20 px down and left, on the lower half, and stays clear.
             s.arc(100, 50, 20, 0, 3.14);
         },
         {{{100, 30}, kBlack, true}, {{100, 70}, kBlack, false}, {{80, 40}, kBlack, false}, {{120, 40}, kBlack, false},
          {{86, 64}, kBlack, false}}},
        {"an open shape leaves its inside to the background",
         [](Surface& s) {
             s.state.fill_style = 1;
             s.state.fill_color = platform::kColorBlue;
             // (10,90)-(40,60) becomes x 20..80, y 10..40. The top edge passes through (50, 10)
             // and the inside (50, 25) stays white.
             s.polygon({{10, 90}, {40, 90}, {40, 60}, {10, 60}});
         },
         {{{50, 10}, kBlack, true}, {{50, 25}, kBlue, false}, {{50, 25}, kWhite, true}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Surface& s = pic_->surface();
        // Each case starts from a cleared picture, the percent scale and a default state, so no
        // scale or fill from the case before reaches it.
        s.cls();
        s.scale(0, 100, 100, 0);
        s.state = platform::DrawState{};
        c.draw(s);
        const QImage img = render(*pic_);
        ASSERT_EQ(img.size(), QSize(200, 100));
        for (const Spot& spot : c.spots)
            EXPECT_EQ(is(img, spot.at, spot.colour), spot.inked)
                << "pixel " << spot.at.x() << "," << spot.at.y() << " is " << img.pixelColor(spot.at).name().toStdString();
    }
}

TEST_F(SurfaceRender, TextHangsBelowItsPointInAnUpwardScale) {
    Surface& s = pic_->surface();
    s.state.font.name = "arial";
    s.state.font.size = 12;
    // (50, 50) in percent is pixel (100, 50), the top-left corner of the text's cell.
    s.current_x = 50;
    s.current_y = 50;
    s.print("WWW");
    const QImage img = render(*pic_);
    // The cell's top-left corner is at pixel (100, 50): the letters lie right of and below it.
    EXPECT_GT(ink(img, QRect(100, 50, 50, 20), kWhite), 30);
    // Rows 25..48 above the corner hold no ink, so the text hangs down from its point rather than
    // rising from it.
    EXPECT_EQ(ink(img, QRect(100, 25, 50, 24), kWhite), 0);
    // Columns 60..97, left of the corner, stay blank.
    EXPECT_EQ(ink(img, QRect(60, 50, 38, 20), kWhite), 0);
}

TEST_F(SurfaceRender, AClearedPictureShowsOnlyWhatWasDrawnAfterwards) {
    Surface& s = pic_->surface();
    s.box(10, 90, 30, 60, platform::kColorBlue, true);
    // The blue box drawn before the clear must leave no blue pixel at all.
    s.cls();
    s.line(10, 80, 90, 80, platform::kColorRed);
    const QImage img = render(*pic_);
    EXPECT_EQ(count(img, img.rect(), kBlue), 0);
    EXPECT_TRUE(is(img, {100, 20}, kRed));
}

}  // namespace
}  // namespace tovran::qt_render
