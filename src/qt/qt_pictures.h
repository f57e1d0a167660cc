#pragma once
// The pictures of the picture buttons, painted at the size they are shown in (no image files):
// "flag_uk" and "flag_no" (the language flags), "formula" (a sum sign), "loadcomb" (a beam under
// a distributed load), "info" (an i in a circle) and "lef" (a beam under a dimension of its
// effective length).
#include <QPixmap>
#include <QSize>
#include <QString>

namespace tovran::qt {

// The named picture, size in device-independent pixels; a null pixmap for an unknown name.
QPixmap paint_picture(const QString& name, QSize size, double device_pixel_ratio = 1.0);

}  // namespace tovran::qt
