#pragma once
// Variables computed by the results routines.
#include <cstdint>

#include "model/arrays.h"
#include "model/fixed_text.h"

namespace tovran {

struct ResultsVars {
    // ---- The drawings of the main window: envelopes, load diagrams, beam sketches ----------
    // Drawn width of each span (percent of the picture width) in the envelope diagrams.
    Arr<float, 5> result_span_width{};
    // The load diagram last drawn: span widths and percent of the width per metre of beam,
    // the height of one band (the largest load ordinate and the point-load arrows) and the
    // gap between bands.
    Arr<float, 5> load_span_width{};
    float load_metre_scale = 0;
    float load_band_height = 0;
    float load_band_gap = 0;
    // -1 while the diagram of that load case is being drawn (at most one at a time).
    flag plotting_g_loads = 0, plotting_q1_loads = 0, plotting_q2_loads = 0;
    // Drawn width of each span in the beam schematic under the G diagram, to scale.
    Arr<float, 5> schematic_span_width{};
    // ---- end of the drawings' variables ---------------------------------------------------
    // ---- Result grid, detailed results and their span check drawing ----
    // The first and the last grid row of each span (1..5) as the last filling of the result
    // grid laid them out; its scrolling keeps the span numbers in view by them.
    Arr<std::int16_t, 5> grid_span_first_row{};
    Arr<std::int16_t, 5> grid_span_last_row{};
    // The span the detailed-results window shows, 1..5.
    std::int16_t detail_span = 1;
    // The span check drawing's running places in character cells (left margin, base line and
    // the line being printed) and the colours of its four utilisation values.
    std::int16_t detail_left = 2;
    float detail_top = 0.4f;
    float detail_line = 0;
    float uf_colour_pos = 0, uf_colour_neg = 0, uf_colour_shear = 0, uf_colour_ltb = 0;
};

}  // namespace tovran
