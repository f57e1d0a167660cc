#include "model/model.h"
#include "model/var_registry.h"

namespace tovran {

void register_results_vars() {
    auto& m = model();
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
