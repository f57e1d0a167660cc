#include "qt/qt_pictures.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <algorithm>
#include <cmath>

namespace tovran::qt {

namespace {

// Each picture is drawn into the rectangle (0,0)-(w,h) in pixels.
using PaintFn = void (*)(QPainter&, double w, double h);

// The Union Flag, stretched over the whole rectangle: on a blue field the white diagonals with
// the thinner red ones, and the white-bordered red cross. Drawn on a 60 x 30 grid.
void paint_flag_uk(QPainter& p, double w, double h) {
    p.scale(w / 60.0, h / 30.0);
    p.fillRect(QRectF(0, 0, 60, 30), QColor(0x01, 0x21, 0x69));
    p.setClipRect(QRectF(0, 0, 60, 30));
    QPen white(Qt::white, 6);
    p.setPen(white);
    p.drawLine(QPointF(0, 0), QPointF(60, 30));
    p.drawLine(QPointF(60, 0), QPointF(0, 30));
    QPen red(QColor(0xC8, 0x10, 0x2E), 2);
    p.setPen(red);
    p.drawLine(QPointF(0, 0), QPointF(60, 30));
    p.drawLine(QPointF(60, 0), QPointF(0, 30));
    p.setPen(Qt::NoPen);
    p.fillRect(QRectF(25, 0, 10, 30), Qt::white);
    p.fillRect(QRectF(0, 10, 60, 10), Qt::white);
    p.fillRect(QRectF(27, 0, 6, 30), red.color());
    p.fillRect(QRectF(0, 12, 60, 6), red.color());
}

// The Norwegian flag on its 22 x 16 grid: a red field, a white Nordic cross four units wide
// with a blue cross two units wide inside it, the upright left of the middle.
void paint_flag_no(QPainter& p, double w, double h) {
    p.scale(w / 22.0, h / 16.0);
    p.fillRect(QRectF(0, 0, 22, 16), QColor(0xBA, 0x0C, 0x2F));
    p.fillRect(QRectF(6, 0, 4, 16), Qt::white);
    p.fillRect(QRectF(0, 6, 22, 4), Qt::white);
    QColor blue(0x00, 0x20, 0x5B);
    p.fillRect(QRectF(7, 0, 2, 16), blue);
    p.fillRect(QRectF(0, 7, 22, 2), blue);
}

// A sum sign with a small term beside it, standing for "the formula".
void paint_formula(QPainter& p, double w, double h) {
    double s = std::min(w, h) * 0.8;  // height of the sign
    double x0 = (w - s * 1.25) / 2, y0 = (h - s) / 2;
    QPolygonF sigma;
    sigma << QPointF(x0 + s * 0.65, y0 + s * 0.12) << QPointF(x0 + s * 0.65, y0) << QPointF(x0, y0)
          << QPointF(x0 + s * 0.38, y0 + s * 0.5) << QPointF(x0, y0 + s) << QPointF(x0 + s * 0.65, y0 + s)
          << QPointF(x0 + s * 0.65, y0 + s * 0.88);
    QPen pen(QColor(0x10, 0x10, 0x60), std::max(1.2, s / 9));
    pen.setJoinStyle(Qt::MiterJoin);
    p.setPen(pen);
    p.drawPolyline(sigma);
    // A small x beside the sign: the summed term.
    double tx = x0 + s * 0.8, ty = y0 + s * 0.45, ts = s * 0.35;
    pen.setWidthF(std::max(1.0, s / 12));
    p.setPen(pen);
    p.drawLine(QPointF(tx, ty), QPointF(tx + ts, ty + ts));
    p.drawLine(QPointF(tx + ts, ty), QPointF(tx, ty + ts));
}

// A beam from left to right at beam_y, resting on two triangular supports at its ends.
void paint_beam_on_supports(QPainter& p, double left, double right, double beam_y, double h) {
    const QColor beam(0x20, 0x20, 0x20);
    p.setPen(QPen(beam, std::max(1.5, h * 0.09)));
    p.drawLine(QPointF(left - 1, beam_y), QPointF(right + 1, beam_y));
    double sup = std::max(3.0, h * 0.2);
    p.setPen(QPen(beam, 1));
    p.setBrush(Qt::NoBrush);
    for (double x : {left, right}) {
        QPolygonF tri;
        tri << QPointF(x, beam_y + 1) << QPointF(x - sup * 0.6, beam_y + sup) << QPointF(x + sup * 0.6, beam_y + sup);
        p.drawPolygon(tri);
    }
}

// A beam on two supports under a distributed load: a row of arrows joined at their tails.
void paint_loadcomb(QPainter& p, double w, double h) {
    const QColor load(0xC0, 0x10, 0x10);
    double left = w * 0.12, right = w * 0.88;
    double beam_y = h * 0.68;
    double top = h * 0.12;
    // The load: its outline and its arrows.
    p.setPen(QPen(load, 1));
    p.drawLine(QPointF(left, top), QPointF(right, top));
    const int arrows = std::max(3, static_cast<int>((right - left) / 5));
    double head = std::max(2.0, h * 0.12);
    for (int i = 0; i <= arrows; ++i) {
        double x = left + (right - left) * i / arrows;
        double tip = beam_y - 1.5;
        p.setPen(QPen(load, 1));
        p.drawLine(QPointF(x, top), QPointF(x, tip - head));
        QPolygonF arrow;
        arrow << QPointF(x - head * 0.6, tip - head) << QPointF(x + head * 0.6, tip - head) << QPointF(x, tip);
        p.setPen(Qt::NoPen);
        p.setBrush(load);
        p.drawPolygon(arrow);
    }
    paint_beam_on_supports(p, left, right, beam_y, h);
}

// A beam on two supports under the span's effective length: a double arrow over the whole
// span, with end marks, standing for the definition of lef/l.
void paint_lef(QPainter& p, double w, double h) {
    const QColor dim(0x10, 0x3C, 0x96);
    // Thin lines on pixel centres stay sharp.
    auto centre = [](double v) { return std::floor(v) + 0.5; };
    double left = centre(w * 0.12), right = centre(w * 0.88);
    double beam_y = h * 0.62;
    double line_y = centre(h * 0.22);
    double head = std::max(3.0, h * 0.2);
    // The end marks reach from above the dimension line down to the beam.
    p.setPen(QPen(dim, 1));
    for (double x : {left, right}) p.drawLine(QPointF(x, line_y - head), QPointF(x, beam_y - 2));
    p.drawLine(QPointF(left + head, line_y), QPointF(right - head, line_y));
    p.setPen(Qt::NoPen);
    p.setBrush(dim);
    for (double tip : {left, right}) {
        const double back = tip == left ? tip + head * 1.5 : tip - head * 1.5;
        QPolygonF arrow;
        arrow << QPointF(tip, line_y) << QPointF(back, line_y - head * 0.7) << QPointF(back, line_y + head * 0.7);
        p.drawPolygon(arrow);
    }
    paint_beam_on_supports(p, left, right, beam_y, h);
}

// The information sign: a white "i" in a blue circle.
void paint_info(QPainter& p, double w, double h) {
    double d = std::min(w, h) - 1;
    QRectF circle((w - d) / 2, (h - d) / 2, d, d);
    p.setPen(QPen(QColor(0x10, 0x3C, 0x96), 1));
    p.setBrush(QColor(0x1E, 0x5A, 0xC8));
    p.drawEllipse(circle);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    double cx = circle.center().x(), stem = std::max(1.5, d * 0.16);
    double dot = stem * 1.15;
    p.drawEllipse(QPointF(cx, circle.top() + d * 0.27), dot / 2 + 0.2, dot / 2 + 0.2);
    p.drawRect(QRectF(cx - stem / 2, circle.top() + d * 0.42, stem, d * 0.38));
}

PaintFn painter_of(const QString& name) {
    if (name == QLatin1String("flag_uk")) return paint_flag_uk;
    if (name == QLatin1String("flag_no")) return paint_flag_no;
    if (name == QLatin1String("formula")) return paint_formula;
    if (name == QLatin1String("loadcomb")) return paint_loadcomb;
    if (name == QLatin1String("info")) return paint_info;
    if (name == QLatin1String("lef")) return paint_lef;
    return nullptr;
}

}  // namespace

QPixmap paint_picture(const QString& name, QSize size, double device_pixel_ratio) {
    PaintFn fn = painter_of(name);
    if (!fn || size.isEmpty()) return {};
    const double dpr = device_pixel_ratio > 0 ? device_pixel_ratio : 1.0;
    QPixmap pm(QSize(static_cast<int>(std::ceil(size.width() * dpr)), static_cast<int>(std::ceil(size.height() * dpr))));
    pm.setDevicePixelRatio(dpr);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing, true);
    fn(p, size.width(), size.height());
    p.end();
    return pm;
}

}  // namespace tovran::qt
