// The model variables of the load input, by the names the scenario runner prints.
#include <string>

#include "model/model.h"
#include "model/var_registry.h"

namespace tovran {

void register_load_vars() {
    const Model& m = model();
    // prefixes is indexed by the case number c itself, so the loop needs kCaseG..kCaseQ2 to be
    // 0..2 in the order g, q1, q2; the same c picks the case's arrays from m.load_case.
    const char* prefixes[3] = {"g_", "q1_", "q2_"};
    for (int c = kCaseG; c <= kCaseQ2; ++c) {
        const std::string p = prefixes[c];
        const LoadCaseArrays& a = m.load_case[c];
        // Each case registers the same 21 names under its prefix, e.g. g_uniform_span,
        // q1_uniform_span and q2_uniform_span for the three cases' uniform-load spans, 63 entries
        // in all.
        register_ref(p + "uniform_span", a.uniform_span);
        register_ref(p + "uniform_q", a.uniform_q);
        register_ref(p + "uniform_count", a.uniform_count);
        register_ref(p + "trapezoid_span", a.trapezoid_span);
        register_ref(p + "trapezoid_q1", a.trapezoid_q1);
        register_ref(p + "trapezoid_q2", a.trapezoid_q2);
        register_ref(p + "trapezoid_x1", a.trapezoid_x1);
        register_ref(p + "trapezoid_x2", a.trapezoid_x2);
        register_ref(p + "trapezoid_count", a.trapezoid_count);
        register_ref(p + "point_span", a.point_span);
        register_ref(p + "point_p", a.point_p);
        register_ref(p + "point_x", a.point_x);
        register_ref(p + "point_count", a.point_count);
        register_ref(p + "moment_span", a.moment_span);
        register_ref(p + "moment_m", a.moment_m);
        register_ref(p + "moment_x", a.moment_x);
        register_ref(p + "moment_count", a.moment_count);
        // Point and moment loads also have a position count and a position list of their own,
        // registered per case like the load lists.
        register_ref(p + "point_load_pos_count", a.point_load_pos_count);
        register_ref(p + "point_load_pos", a.point_load_pos);
        register_ref(p + "moment_load_pos_count", a.moment_load_pos_count);
        register_ref(p + "moment_load_pos", a.moment_load_pos);
    }
    // The entries from here on belong to the whole load input rather than to one case, so they are
    // registered once, without a prefix.
    register_ref("no_g_loads", m.no_g_loads);
    register_ref("no_q1_loads", m.no_q1_loads);
    register_ref("no_q2_loads", m.no_q2_loads);
    register_ref("span_has_loads", m.span_has_loads);
    register_ref("partial_overlap_found", m.partial_overlap_found);
    register_ref("uniform_duplicate_found", m.uniform_duplicate_found);
    register_ref("same_position_found", m.same_position_found);
    register_ref("moments_across_support_found", m.moments_across_support_found);
    register_ref("plot_origin_x", m.plot_origin_x);
    register_ref("plot_origin_y", m.plot_origin_y);
    register_ref("plot_g_load_y", m.plot_g_load_y);
    register_ref("plot_q_load_y", m.plot_q_load_y);
}

}  // namespace tovran
