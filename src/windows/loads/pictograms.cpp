// The pictograms beside the trapezoidal, point and moment tables: where x, x1 and x2 are
// measured from and what q1, q2, P and +M stand for. Lines and labels are drawn in percent of
// the picture; the filled trapezoid and arrowheads in device pixels, so the arrowheads keep
// their size whatever the size of the picture.
#include <cmath>
#include <utility>
#include <vector>

#include "windows/loads/loads.h"
#include "windows/common/fields.h"

namespace tovran {

using platform::Control;
using platform::Surface;

namespace {

constexpr platform::Color kBeamBlue = 0x00FA0000;
constexpr platform::Color kDimensionRed = 0x000000FA;
constexpr platform::Color kArrowBlack = 0x00000000;
constexpr platform::Color kTrapezoidGrey = 0x00808080;
constexpr int kFillSolid = 0;
constexpr int kFillTransparent = 1;

struct Segment {
    float x1, y1, x2, y2;
};

void draw_dimensions(Surface& s, std::initializer_list<Segment> lines) {
    for (const Segment& l : lines) s.line(l.x1, l.y1, l.x2, l.y2, kDimensionRed);
}

void draw_label(Surface& s, const char* text, float x, float y) {
    s.state.font.name = "arial";
    s.state.font.size = 8;
    s.current_x = x;
    s.current_y = y;
    s.print(text);
}

// Whole pixels, halves to the even neighbour.
int to_pixel(double v) { return static_cast<int>(std::nearbyint(v)); }

// Inner size of the picture in pixels; the picture is switched to pixel units (y downward).
std::pair<double, double> pixel_mode(Surface& s) {
    const double w = s.width_twips() / 15.0;
    const double h = s.height_twips() / 15.0;
    s.scale(0, 0, w > 0 ? w : 1, h > 0 ? h : 1);
    return {w, h};
}

// Corners given as offsets from an origin, each offset and each sum taken to whole pixels.
std::vector<std::pair<int, int>> corners(double cx, double cy, std::initializer_list<std::pair<double, double>> offs) {
    std::vector<std::pair<int, int>> out;
    for (auto [dx, dy] : offs) out.emplace_back(to_pixel(to_pixel(dx) + cx), to_pixel(to_pixel(dy) + cy));
    return out;
}

// Fills a polygon whose corners are whole pixels of the picture, which is in pixel units. Each
// drawn step keeps the scale it was drawn with, so the corners stay where they were worked out
// when the picture returns to its percent scale.
void fill_polygon(Surface& s, platform::Color fill, const std::vector<std::pair<int, int>>& points) {
    s.state.fill_style = kFillSolid;
    s.state.draw_width = 1;
    s.state.fill_color = fill;
    s.polygon_pixels(points);
}

// A downward arrowhead of size a centred on cx: its base base_up pixels above cy, its tip a
// pixels below the base.
std::vector<std::pair<int, int>> arrowhead(double cx, double cy, double a, double base_up) {
    const double ox = cx - a / 2, oy = cy - base_up;
    return corners(ox, oy, {{0, 0}, {a, 0}, {static_cast<double>(to_pixel(a / 2)), a}});
}

}  // namespace

void Draw_pictogram_beam_line(Control& picture, float x1, float x2, float y1, float y2) {
    picture.surface().line(x1, y1, x2, y2, kBeamBlue);
}

void Draw_trapezoid_load_icon(Control& picture) {
    Surface& s = picture.surface();
    Draw_pictogram_beam_line(picture, 5, 90, 50, 50);
    draw_dimensions(s, {{5, 35, 25, 35}, {5, 20, 5, 65}, {25, 30, 25, 40}, {5, 20, 70, 20}, {70, 15, 70, 25}});
    draw_label(s, "x1", 17, 52);
    draw_label(s, "x2", 45, 40);
    draw_label(s, "q1", 17, 85);
    draw_label(s, "q2", 74, 88);
    // The load shape from x1 = 25 % to x2 = 70 %, 5 % above the beam, 20 % high at x1 and
    // 40 % at x2. Left in pixel units; the caller restores the percent scale.
    auto [w, h] = pixel_mode(s);
    const double cx = w * 25 / 100, cy = h - h * 55 / 100;
    fill_polygon(s, kTrapezoidGrey,
                 corners(cx, cy, {{0, 0}, {w * 45 / 100, 0}, {w * 45 / 100, -h * 40 / 100}, {0, -h * 20 / 100}}));
}

void Draw_point_load_icon(Control& picture) {
    Surface& s = picture.surface();
    Draw_pictogram_beam_line(picture, 5, 90, 50, 50);
    draw_dimensions(s, {{5, 30, 40, 30}, {5, 15, 5, 60}, {40, 25, 40, 35}});
    draw_label(s, "x", 25, 47);
    draw_label(s, "P", 30, 85);
    // Arrow of 10 pixels with its tip on the beam line at x = 40 % and a 20-pixel shaft.
    auto [w, h] = pixel_mode(s);
    const double cx = w * 40 / 100, cy = h - h * 50 / 100 + 5;
    fill_polygon(s, kArrowBlack, arrowhead(cx, cy, 10, 15));
    s.line(cx, cy - 15, cx, cy - 35, kArrowBlack);
    Set_picture_scale(picture, 0, 100, 100, 0);
}

void Draw_moment_load_icon(Control& picture) {
    Surface& s = picture.surface();
    Draw_pictogram_beam_line(picture, 5, 90, 50, 50);
    draw_dimensions(s, {{5, 25, 40, 25}, {5, 10, 5, 55}, {40, 15, 40, 35}});
    draw_label(s, "x", 25, 50);
    draw_label(s, "+M", 37, 85);
    // Arrowhead of 8 pixels at x = 50 %, its tip 1 pixel below the beam line.
    auto [w, h] = pixel_mode(s);
    const double cx = w * 50 / 100, cy = h - h * 50 / 100 + 5;
    fill_polygon(s, kArrowBlack, arrowhead(cx, cy, 8, 12));
    Set_picture_scale(picture, 0, 100, 100, 0);
    // The arc over the top: centre (41, 50), radius 10 % of the width, circular in pixels,
    // from 0.3 to 3.0 rad counter-clockwise; drawn as a chain of short chords.
    s.state.fill_style = kFillTransparent;
    const double px = w * 41 / 100, py = h * 50 / 100, r = w * 10 / 100;
    auto at = [&](double angle) {
        return std::pair{s.pixel_to_user_x(px + r * std::cos(angle)), s.pixel_to_user_y(py - r * std::sin(angle))};
    };
    constexpr int kChords = 27;
    auto prev = at(0.3);
    for (int i = 1; i <= kChords; ++i) {
        auto next = at(0.3 + (3.0 - 0.3) * i / kChords);
        s.line(prev.first, prev.second, next.first, next.second, s.state.fore_color);
        prev = next;
    }
    Set_picture_scale(picture, 0, 100, 100, 0);
}

}  // namespace tovran
