// The beam sketch takes the keyboard (Tab stops at it); while it has it, it shows so, as every
// other control does: a dotted frame just inside its edge, behind the texts drawn there, gone
// again when the focus moves on.
#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include "program_windows.h"

namespace tovran::test {

namespace {

QImage Painted(QWidget& w) { return w.grab().toImage().convertToFormat(QImage::Format_RGB32); }

}  // namespace

TEST(SketchFocus, TheBeamSketchShowsADottedFrameWhileItHasTheKeyboard) {
    ProgramWindows p(QGuiApplication::palette());
    qt::FormWindow& main = p.window("frm_Tovran_Main");
    main.activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &main; }, 1000));
    QWidget& sketch = p.widget("frm_Tovran_Main", "Picfelt");
    platform::platform().set_focus(&p.main().ctl("txtprosjekt"));
    p.Settle();
    const QImage before = Painted(sketch);

    platform::platform().set_focus(&p.main().ctl("Picfelt"));
    p.Settle();
    ASSERT_EQ(QApplication::focusWidget(), &sketch);
    const QImage focused = Painted(sketch);
    ASSERT_EQ(focused.size(), before.size());

    // What changed lies on a frame no more than 4 pixels inside the edge, and runs along each of
    // the four sides, dotted: about every second pixel of it, at least a quarter of each side.
    const int w = focused.width(), h = focused.height();
    int top = 0, bottom = 0, left = 0, right = 0, inside = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (focused.pixel(x, y) == before.pixel(x, y)) continue;
            const bool near_top = y < 4, near_bottom = y >= h - 4, near_left = x < 4, near_right = x >= w - 4;
            top += near_top;
            bottom += near_bottom;
            left += near_left;
            right += near_right;
            inside += !(near_top || near_bottom || near_left || near_right);
        }
    EXPECT_EQ(inside, 0);
    EXPECT_GE(top, w / 4);
    EXPECT_GE(bottom, w / 4);
    EXPECT_GE(left, h / 4);
    EXPECT_GE(right, h / 4);
    EXPECT_LE(top, w * 3 / 4) << "a dotted line, not a solid one";

    // It passes behind the texts: the span numbers, drawn against the top edge, keep every pixel
    // of their glyphs and a pixel round them (the ink: pixels off the background in the unfocused
    // picture's top rows, where nothing but those numbers is drawn).
    const QRgb background = before.pixel(w / 2, 1);
    int ink = 0, struck = 0;
    for (int y = 0; y < 6; ++y)
        for (int x = 4; x < w - 4; ++x) {
            if (before.pixel(x, y) == background) continue;
            ++ink;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    const int nx = x + dx, ny = y + dy;
                    if (nx >= 0 && ny >= 0 && nx < w && ny < h && focused.pixel(nx, ny) != before.pixel(nx, ny)) ++struck;
                }
        }
    EXPECT_GT(ink, 0) << "the span numbers reach the frame's rows";
    EXPECT_EQ(struck, 0) << "the frame runs through a span number";

    // The focus moved on: the frame is gone.
    platform::platform().set_focus(&p.main().ctl("txtprosjekt"));
    p.Settle();
    EXPECT_EQ(Painted(sketch), before);
}

}  // namespace tovran::test
