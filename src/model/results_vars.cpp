#include "model/model.h"
#include "model/var_registry.h"

namespace tovran {

void register_results_vars() {
    [[maybe_unused]] auto& m = model();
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
}

}  // namespace tovran
