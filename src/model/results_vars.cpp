/*
 * Registers the main window's drawing variables and the result grid and detail variables under
 * their field names. The scenario runner can then print them from the current model.
 */
#include "model/model.h"
#include "model/var_registry.h"

namespace tovran {

void register_results_vars() {
    auto& m = model();
    // The drawings of the main window.
    register_ref("result_span_width", m.result_span_width);
    register_ref("load_span_width", m.load_span_width);
    register_ref("load_metre_scale", m.load_metre_scale);
    register_ref("load_band_height", m.load_band_height);
    register_ref("load_band_gap", m.load_band_gap);
    register_ref("plotting_g_loads", m.plotting_g_loads);
    register_ref("plotting_q1_loads", m.plotting_q1_loads);
    register_ref("plotting_q2_loads", m.plotting_q2_loads);
    register_ref("schematic_span_width", m.schematic_span_width);
    // Result grid, detailed results and their span check drawing.
    register_ref("grid_span_first_row", m.grid_span_first_row);
    register_ref("grid_span_last_row", m.grid_span_last_row);
    register_ref("detail_span", m.detail_span);
    register_ref("detail_left", m.detail_left);
    register_ref("detail_top", m.detail_top);
    register_ref("detail_line", m.detail_line);
    register_ref("uf_colour_pos", m.uf_colour_pos);
    register_ref("uf_colour_neg", m.uf_colour_neg);
    register_ref("uf_colour_shear", m.uf_colour_shear);
    register_ref("uf_colour_ltb", m.uf_colour_ltb);
}

}  // namespace tovran
