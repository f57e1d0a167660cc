#pragma once
// Shared drawing helpers of the Qt front end: colours, fonts and the painting of a surface's
// display list, used alike by the picture boxes on screen and by the printer pages.
#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QPalette>
#include <QRectF>
#include <QString>

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/surface.h"

class QPainter;

namespace tovran::qt {

// Screen geometry: 15 twips make one pixel at 96 dots per inch.
constexpr double kTwipsPerPixel = platform::Surface::kTwipsPerPixel;
constexpr double kScreenDpi = 96.0;

inline int twips_to_px(double twips) { return static_cast<int>(twips / kTwipsPerPixel + (twips >= 0 ? 0.5 : -0.5)); }

// A colour &H00BBGGRR (system colours resolved to the values they stand for).
QColor to_qcolor(platform::Color c);

// The light colours the windows were designed in, complete in every role and colour group, so
// that nothing of a desktop's own colour scheme (a dark one, say) shows through where the
// program sets no colour itself: window and button faces, fields, texts, selection, the
// indicators of options and check boxes, and the disabled state.
QPalette designed_palette();

// The installed family that stands in for a font name of the design ("MS Sans Serif" ->
// "Liberation Sans", "Times New Roman" -> "Liberation Serif", ...).
QString map_font_family(const std::string& name);
bool is_symbol_font(const std::string& name);

// A Qt font for a design font, sized for a device of the given dots per inch (96 for the
// screen, so that text keeps in step with the twip geometry whatever the screen's own dpi).
QFont to_qfont(const platform::Font& f, double device_dpi = kScreenDpi);

// A design font as Qt has it for one device resolution, made once and kept for the run: the
// font, its metrics (for the screen, as a QFontMetricsF without a device measures) and the
// widths of the texts measured with it so far (device pixels, by the text as given).
struct FontMeasure {
    QFont font;
    QFontMetricsF metrics;
    // How many device pixels a pixel has: more than one on a screen with a scale factor, where
    // the glyphs are drawn from their outlines at the device's size (not fitted to whole pixels):
    // their box is then the device pixels their outlines reach into, not whole pixels.
    double device_pixels = 1;
    std::unordered_map<std::string, double> widths;
    std::unordered_map<std::string, QRectF> inks;
    // The width of a text in this font, measured once.
    double width(const std::string& utf8, const platform::Font& design);
    // The box its glyphs fill, from the top-left corner of its line, measured once (a decimal
    // comma reaching down only as far as the digits' foot); empty for a text without glyphs.
    QRectF ink(const std::string& utf8, const platform::Font& design);
};
FontMeasure& Font_measure(const platform::Font& f, double device_dpi = kScreenDpi);

// The text as it should read in the given font: the letters of the "Symbol" font are its
// Greek letters ("g" is gamma).
QString display_text(const std::string& utf8, const platform::Font& f);

// Paints the display list of a surface. device_per_pixel is the number of device pixels per
// screen pixel of 1/96 inch (1 on screen; printer resolution / 96 on a printer page). Where
// `texts` is given, the room each text's glyphs take on the device goes into it.
void paint_surface(QPainter& p, const platform::Surface& s, double device_per_pixel, std::vector<QRectF>* texts = nullptr);
// The same for the steps `select` picks alone (one value label, the lines without the texts),
// each painted as paint_surface paints it; an empty `select` picks every step.
using StepFilter = std::function<bool(const platform::DrawOp&)>;
void paint_surface_steps(QPainter& p, const platform::Surface& s, double device_per_pixel, const StepFilter& select,
                         std::vector<QRectF>* texts = nullptr);

}  // namespace tovran::qt
