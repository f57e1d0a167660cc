#pragma once
// Filled shapes and symbols of the main window's drawings are worked out in device pixels, so
// that they keep their size whatever the size of the picture: the picture goes over to pixel
// units (origin top left, y downward), the shapes are drawn there, and the picture returns to
// its percent scale (x 0..100 from the left, y 0..100 upward). Each drawn step keeps the scale it
// was drawn with.
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "platform/surface.h"

namespace tovran {

// Whole pixels, halves to the even neighbour (the rounding of the platform's integer conversion).
inline int Round_half_even(double v) { return static_cast<int>(std::nearbyint(v)); }

// The inner size of a picture in pixels and the conversion of percent points to pixels.
struct PixelFrame {
    double width = 1, height = 1;
    double unit_x() const { return width / 100.0; }
    double unit_y() const { return height / 100.0; }
    double x(double percent_x) const { return width / 100.0 * percent_x; }
    double y(double percent_y) const { return height - height / 100.0 * percent_y; }
};

// Switches the picture to pixel units and returns its inner size.
inline PixelFrame Enter_pixel_units(platform::Surface& s) {
    const double w = s.width_twips() / 15.0, h = s.height_twips() / 15.0;
    PixelFrame f{w > 0 ? w : 1, h > 0 ? h : 1};
    s.scale(0, 0, f.width, f.height);
    return f;
}

// Back to the percent scale (0,100)-(100,0).
inline void Enter_percent_units(platform::Surface& s) { s.scale(0, 100, 100, 0); }

// Prints a text whose top-left corner is given in pixels, recorded in the percent scale so that
// every text of a drawing is listed in one scale; the picture stays in pixel units.
inline void Print_at_pixels(platform::Surface& s, const PixelFrame& f, double px, double py, const std::string& text) {
    Enter_percent_units(s);
    s.current_x = px / f.unit_x();
    s.current_y = (f.height - py) / f.unit_y();
    s.print(text);
    s.scale(0, 0, f.width, f.height);
}

}  // namespace tovran
