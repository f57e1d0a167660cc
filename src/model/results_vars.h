#pragma once
// Variables computed by the results routines.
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
};

}  // namespace tovran
