// The room a label's glyphs take, as the window's text metrics give it to the placer, is the room
// its pixels take when the window paints it: on a screen at 100 % and, run once more with a scale
// factor, on one at 150 %, where each pixel of the window is one and a half pixels of the screen
// and Qt draws the glyphs at that size. There the box Qt gives in whole window pixels is too
// large by up to a pixel on each side, and labels with room were left out.
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/surface.h"
#include "qt/qt_draw.h"
#include "qt/qt_services.h"

namespace tovran::test {
namespace {

struct Ink {
    double left, top, right, bottom;  // window pixels
};

// The pixels a text paints, drawn as the pictures draw it: its line's top-left corner at (4, 4),
// its baseline an ascent below.
Ink Painted(const platform::Font& f, const std::string& text) {
    const double ratio = qGuiApp->devicePixelRatio();
    QImage image(static_cast<int>(std::ceil(200 * ratio)), static_cast<int>(std::ceil(40 * ratio)), QImage::Format_ARGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::white);
    {
        qt::FontMeasure& m = qt::Font_measure(f);
        QPainter p(&image);
        p.setFont(m.font);
        p.setPen(Qt::black);
        p.drawText(QPointF(4, 4 + m.metrics.ascent()), qt::display_text(text, f));
    }
    int left = image.width(), top = image.height(), right = -1, bottom = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 255) {
                left = std::min(left, x), right = std::max(right, x);
                top = std::min(top, y), bottom = std::max(bottom, y);
            }
    return {left / ratio, top / ratio, (right + 1) / ratio, (bottom + 1) / ratio};
}

TEST(GlyphInk, TheMeasuredInkIsWherePixelsArePainted) {
    const double ratio = qGuiApp->devicePixelRatio();
    const double device_pixel = 1 / ratio;
    const qt::QtTextMetrics metrics;
    const platform::Font fonts[] = {{"Arial", 7}, {"Arial", 8}, {"Arial", 7, true}, {"Arial", 10}};
    // A load's value starts with a blank: its ink is its glyphs'. A decimal comma's tail below
    // the digits is ink too.
    const char* const texts[] = {"5.000", "-12.1", "x =", "0.324", "= L /  1567", "14.0", "1.20  ", " 10.0", " 2.00 ",
                                 "47,2", "-0,5", "x = 0,440", " 4,00"};
    for (const platform::Font& f : fonts)
        for (const char* text : texts) {
            SCOPED_TRACE(f.name + " " + std::to_string(f.size) + (f.bold ? " bold" : "") + " \"" + text + "\" at a scale of " +
                         std::to_string(ratio));
            const platform::InkTwips t = metrics.text_ink_twips(text, f);
            const double px = platform::Surface::kTwipsPerPixel;
            const Ink measured{4 + t.left / px, 4 + t.top / px, 4 + t.right / px, 4 + t.bottom / px};
            const Ink painted = Painted(f, text);
            // Within a pixel of the window each way: across, the glyphs' box is whole pixels of
            // the window; up and down, the rows the device fills hang on where the baseline falls
            // between its pixels. Before the glyphs were measured at the device's size, their box
            // at 150 % reached a pixel further up and down than at 100 %, and more across.
            EXPECT_NEAR(measured.left, painted.left, 1 + 1e-9);
            EXPECT_NEAR(measured.right, painted.right, 1 + 1e-9);
            EXPECT_NEAR(measured.top, painted.top, 1 + 1e-9);
            EXPECT_NEAR(measured.bottom, painted.bottom, 1 + 1e-9);
            // And as tall as the glyphs drawn, within a pixel of the device.
            EXPECT_NEAR(measured.bottom - measured.top, painted.bottom - painted.top, 2 * device_pixel + 1e-9);
        }
}

}  // namespace
}  // namespace tovran::test
