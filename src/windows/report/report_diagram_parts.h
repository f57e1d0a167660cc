#pragma once
// Drawing routines shared by the report's diagrams: the beam diagram of section 3.2 with its
// axis, supports and dimensions, the triangle fills of arrowheads and supports, the page x of a
// point of the beam and the fonts of the diagrams. Page units, y upward; the beam is drawn 170
// units long from the x handed in, each span `report_span_width` wide.
#include <cstdint>
#include <string>

#include "model/arrays.h"
#include "platform/surface.h"

namespace tovran {

// The labels of a picture (windows/common/picture_labels.h).
class PictureLabels;

// Helpers of the diagrams, kept apart from the other report sections' own.
namespace diagrams {

// The page x of position `a` (m) of span `span`, the beam starting at page x `x`.
float Beam_page_x(float x, int span, float a);
// The page x where span `span` starts.
float Span_start_page_x(float x, int span);

// The text of the report's language: English for "Eng", Norwegian for "Nor", and nothing (an
// empty text, which the callers do not print) for any other code.
std::string Report_text(const char* eng, const char* nor);

// Prints `text` with the top of its line at (x, y).
void Print_at(platform::Surface& printer, double x, double y, const std::string& text);

// The font of every value written into a diagram: "Ms Sans Serif", 7 points, not bold.
void Set_label_font(platform::Surface& printer);
// "Times New Roman" at `size` points, with the given weight and not italic.
void Set_report_font(platform::Surface& printer, float size, bool bold);

}  // namespace diagrams

// The beam diagram with its axis at level y: axis, dimension line, station ticks, supports. The
// span lengths and the circled span numbers are asked for among `labels`, with the load values.
void Print_beam_diagram(platform::Surface& printer, float x, float y, PictureLabels& labels);
// The beam axis at level y from x over the drawn widths of all spans, in line width 3; leaves
// the line width at 1 and the current point at the right end of the axis.
void Print_beam_axis(platform::Surface& printer, float x, float y);
void Print_span_dimensions(platform::Surface& printer, float x, float y, PictureLabels& labels);
void Print_station_ticks(platform::Surface& printer, float x, float y);
void Print_supports(platform::Surface& printer, float x, float y);
void Print_simple_support(platform::Surface& printer, float x, float y, float s);
void Print_fixed_support(platform::Surface& printer, float x, float y, int node);

// Twenty horizontal lines filling an equilateral triangle of side s and height h (h = s sin 60):
// pointing up with its point at (x, y) and its base at y - h, or pointing down with its base at
// y and its point at (x, y - h). They draw in the line width in force.
void Fill_up_triangle(platform::Surface& printer, float x, float y, float s, float h);
void Fill_down_triangle(platform::Surface& printer, float x, float y, float s, float h);

// One row of loads of a case at row level y, rows 1..count of the case's arrays; the value labels
// are asked for among `labels`.
void Print_moment_load_row(platform::Surface& printer, float x, float y, const Arr<std::int16_t, 6>& span,
                           const Arr<float, 6>& moment, const Arr<float, 6>& position, std::int16_t count,
                           PictureLabels& labels);
void Print_point_load_row(platform::Surface& printer, float x, float y, const Arr<std::int16_t, 10>& span,
                          const Arr<float, 10>& load, const Arr<float, 10>& position, std::int16_t count,
                          PictureLabels& labels);
void Print_trapezoid_load_row(platform::Surface& printer, float x, float y, const Arr<float, 10>& q1,
                              const Arr<float, 10>& q2, const Arr<float, 10>& x1, const Arr<float, 10>& x2,
                              const Arr<std::int16_t, 10>& span, std::int16_t count,
                              PictureLabels& labels);
void Print_uniform_load_row(platform::Surface& printer, float x, float y, const Arr<float, 5>& q,
                            const Arr<std::int16_t, 5>& span, std::int16_t count,
                            PictureLabels& labels);

// A closed outline through four points, the sides 2-3 and 4-1 heavier; leaves the line width at 2.
void Print_load_outline(platform::Surface& printer, float x1, float y1, float x2, float y2, float x3, float y3,
                        float x4, float y4);
// A vertical arrow from y_low to y_high with a filled head of side s: direction 1 pointing down
// (head at y_low), 2 pointing up (head at y_high); leaves the line width at 1.
void Print_load_arrow(platform::Surface& printer, float x, float y_low, float y_high, float s, int direction);
// A filled triangle of side s pointing down to (x, y), without shaft.
void Print_moment_arrowhead(platform::Surface& printer, float x, float y, float s);

}  // namespace tovran
