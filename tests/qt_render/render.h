#pragma once
// Pictures painted as the program shows them, and questions about where their ink is.
#include <QColor>
#include <QImage>
#include <QPoint>
#include <QRect>

#include <functional>

#include "platform/platform.h"
#include "qt/qt_draw.h"
#include "qt/qt_widgets.h"

namespace tovran::qt_render {

// A picture box painted by its widget at its size in pixels, on its back colour.
inline QImage render(platform::Control& picture) {
    qt::PictureWidget w(picture, nullptr);
    w.resize(qt::twips_to_px(picture.width_twips()), qt::twips_to_px(picture.height_twips()));
    QPalette pal = w.palette();
    pal.setColor(QPalette::Window, qt::to_qcolor(picture.back_color()));
    w.setPalette(pal);
    return w.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// Whether a pixel has the colour, to within a few steps of each component (the edges of text
// and of shapes may blend with the background).
inline bool is(const QImage& img, QPoint p, QColor c, int tolerance = 24) {
    if (!img.rect().contains(p)) return false;
    const QColor v = img.pixelColor(p);
    return std::abs(v.red() - c.red()) <= tolerance && std::abs(v.green() - c.green()) <= tolerance &&
           std::abs(v.blue() - c.blue()) <= tolerance;
}

// Number of pixels of the colour inside a rectangle.
inline int count(const QImage& img, QRect r, QColor c, int tolerance = 24) {
    int n = 0;
    r &= img.rect();
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) n += is(img, QPoint(x, y), c, tolerance);
    return n;
}

// Number of pixels of a rectangle that differ from the colour (ink on a background).
inline int ink(const QImage& img, QRect r, QColor background) {
    return r.intersected(img.rect()).width() * r.intersected(img.rect()).height() - count(img, r, background, 8);
}

}  // namespace tovran::qt_render
