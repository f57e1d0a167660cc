#pragma once
// The drawings of the main window: the envelope diagrams of the results, the load diagrams of
// G, Q1 and Q2 with their load-factor legends, and the two beam sketches. Every picture is drawn
// in percent of its size (x 0..100 from the left, y 0..100 upward); filled shapes and support
// symbols in pixels. Arguments are in percent unless named pixels.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "model/arrays.h"
#include "model/load_vars.h"
#include "model/model.h"
#include "platform/platform.h"

namespace tovran {

// ---- Envelope diagrams (moment and shear in `forces`, deflection in `disp`) ----------------

// Draws the three diagrams; the caller has cleared both pictures.
void Plot_result_envelopes(platform::Control& forces, platform::Control& disp);
// result_span_width(i): the spans to scale between margin and 100 - margin.
void Set_result_span_widths(float& margin);
// The axis of one diagram at `level`: end bars, the spans, ticks at the tenth points.
void Plot_beam_axis(platform::Control& picture, float& margin, float& level);

// ---- Load diagrams ------------------------------------------------------------------------

// The diagram of one load case with the given loads at left margin x and base level y; the
// picture is cleared. The permanent loads stand on spans of the lengths given (by span).
void Plot_g_loads(platform::Control& picture, float& x, float& y, const LoadCaseArrays& loads,
                  const SpanLengths& lengths = model().span_length);
void Plot_q1_loads(platform::Control& picture, float& x, float& y, const LoadCaseArrays& loads);
void Plot_q2_loads(platform::Control& picture, float& x, float& y, const LoadCaseArrays& loads);
// load_metre_scale and load_span_width from plot_origin_x and the span lengths given.
void Compute_load_scale(const SpanLengths& lengths);
// One hundredth of the picture's width and height in its current units.
void Get_pixel_units(platform::Control& picture, float& x_unit, float& y_unit);
// The filled quadrilateral of a distributed load: its corners are (x0, y) and the offsets
// (a1, a2), (a3, a4), (a5, a6) from it, upward positive; the picture is in pixel units.
void Draw_load_block(platform::Control& picture, float y, float x0, float a1, float a2, float a3, float a4, float a5,
                     float a6);
// One arrow of a distributed load with its tip at `tip`; the picture is in pixel units.
void Draw_down_arrow(platform::Control& picture, float length, float x, float tip);
void Draw_up_arrow(platform::Control& picture, float length, float x, float tip);
void Draw_point_load_arrowhead(platform::Control& picture, const Arr<float, 10>& p, int index, float x, float y);
// The vertex offsets of a block (pixels) and of an arrowhead of a given size.
void Set_block_vertices(float a1, float a2, float a3, float a4, float a5, float a6, int& count);
void Set_arrowhead_down(int size, int& count);
void Set_arrowhead_up(int size, int& count);

// ---- Load-factor legend -------------------------------------------------------------------

// The legend line of the diagram in progress (plotting_g_loads, plotting_q1_loads or
// plotting_q2_loads): the design factors of the national choice, or the user's own factors.
void Draw_load_factor_legend(platform::Control& picture, float& x, float& y, float& sls, float& f610a, float& f610b);
void Draw_user_factor_legend(platform::Control& picture, float& x, float& y, float& sls_a, float& sls_b, float& uls_a,
                             float& uls_b);
void Print_factor_legend_line(platform::Control& picture, float x, float y, float sls, float f610a, float f610b,
                              const std::string& nor_label, const std::string& eng_label);
void Print_user_factor_legend_line(platform::Control& picture, float x, float y, float sls_a, float sls_b, float uls_a,
                                   float uls_b, const std::string& nor_label, const std::string& eng_label);

// ---- Beam sketches ------------------------------------------------------------------------

// The model sketch of the main window (every span the same width, span numbers, the total
// length, supports with node numbers); the beam line lies 5 below `level`, which is lowered to it.
void Draw_beam_model(platform::Control& picture, float& margin, float& level);
// The spans a schematic is drawn for: their lengths and whether each length is printed (both
// indexed 1..5 by span).
struct SchematicSpans {
    SpanLengths length{};
    std::array<bool, 6> shown{true, true, true, true, true, true};
};
// The schematic under the permanent-load diagram: the spans to scale, ticks at the tenth points
// and the supports, the beam at `level`; a span's length printed under it where it is shown.
void Draw_beam_schematic(platform::Control& picture, float& margin, float& level,
                         const SchematicSpans& spans = {model().span_length});
// Support symbols at a node given in pixels; the picture is in pixel units. The drawing
// position is left at the end of the symbol's last line.
void Draw_roller_support(platform::Control& picture, float x, float y, float size);
void Draw_fixed_support(platform::Control& picture, float x, float y, int node);

}  // namespace tovran
