/*
 * Gives each analysis variable of the shared model a name through register_ref and empties the
 * three result groups. The registration function binds names to the members of the single object
 * that model() returns, so later lookups reach the live values. The three Clear functions reset
 * the per-case results, the combined results and the envelopes, each by assigning a
 * value-initialized object. They leave the inputs, the station tables and the solver's beam model
 * untouched.
 */
#include "model/model.h"
#include "model/var_registry.h"

namespace tovran {

void register_analysis_vars() {
    auto& m = model();
// The member name is stringized, so each registered name is exactly the member's own name; the
// macro is undefined after the list so the name does not leak into later code.
#define TOVRAN_REG(name) register_ref(#name, m.name)
    TOVRAN_REG(calculation_blocked);
    TOVRAN_REG(analysis_e_modulus);
    TOVRAN_REG(span_inertia);

    TOVRAN_REG(points_per_span);
    TOVRAN_REG(point_x);
    TOVRAN_REG(plot_points_per_span);
    TOVRAN_REG(plot_point_x);
    TOVRAN_REG(print_points_per_span);
    TOVRAN_REG(print_point_x);

    TOVRAN_REG(element_start_node);
    TOVRAN_REG(element_end_node);
    TOVRAN_REG(equation_count);
    TOVRAN_REG(support_count);
    TOVRAN_REG(support_node);
    TOVRAN_REG(restraint_list);
    TOVRAN_REG(restraint_total);
    TOVRAN_REG(band_width);
    TOVRAN_REG(band_matrix);
    TOVRAN_REG(band_factor);
    TOVRAN_REG(load_vector);
    TOVRAN_REG(displacement);

    TOVRAN_REG(case_fixed_forces);
    TOVRAN_REG(case_end_forces);
    TOVRAN_REG(case_forces);
    TOVRAN_REG(case_fixed_deflection);
    TOVRAN_REG(case_deflection_work);
    TOVRAN_REG(case_deflection);
    TOVRAN_REG(case_reaction_force);
    TOVRAN_REG(case_reaction_moment);

    TOVRAN_REG(pattern_count);

    TOVRAN_REG(psi0_q1);
    TOVRAN_REG(psi0_q2);
    TOVRAN_REG(psi2_q1_sls);
    TOVRAN_REG(psi0_q2_sls);
    TOVRAN_REG(psi2_q2_sls);
    TOVRAN_REG(kfi_nor);
    TOVRAN_REG(sk_swe);
    TOVRAN_REG(kfi_fin);
    TOVRAN_REG(kfi_den);
    TOVRAN_REG(kdef);
    TOVRAN_REG(g_factor_sls);
    TOVRAN_REG(g_factor_610a);
    TOVRAN_REG(g_factor_610b);
    TOVRAN_REG(q1_factor_sls);
    TOVRAN_REG(q1_factor_610a);
    TOVRAN_REG(q1_factor_610b);
    TOVRAN_REG(q2_factor_sls);
    TOVRAN_REG(q2_factor_610a);
    TOVRAN_REG(q2_factor_610b);

    TOVRAN_REG(comb_shear);
    TOVRAN_REG(comb_moment);
    TOVRAN_REG(comb_deflection);
    TOVRAN_REG(comb_reaction_force);
    TOVRAN_REG(comb_reaction_moment);

    TOVRAN_REG(env_shear_max);
    TOVRAN_REG(env_shear_min);
    TOVRAN_REG(env_moment_max);
    TOVRAN_REG(env_moment_min);
    TOVRAN_REG(env_deflection_max);
    TOVRAN_REG(env_deflection_min);
    TOVRAN_REG(env_reaction_force_max);
    TOVRAN_REG(env_reaction_force_min);
    TOVRAN_REG(env_reaction_moment_max);
    TOVRAN_REG(env_reaction_moment_min);
#undef TOVRAN_REG
}

// Besides the case results, this empties the solver's load vector and displacements. band_matrix,
// band_factor, the restraints and the station tables keep their values.
void Clear_case_results() {
    Model& m = model();
    m.case_fixed_forces = {};
    m.case_end_forces = {};
    m.case_forces = {};
    m.case_fixed_deflection = {};
    m.case_deflection_work = {};
    m.case_deflection = {};
    m.load_vector = {};
    m.displacement = {};
    m.case_reaction_force = {};
    m.case_reaction_moment = {};
}

// Resets only the results of the current combination; the envelopes over all combinations are
// cleared separately by Clear_envelopes.
void Clear_combination_results() {
    Model& m = model();
    m.comb_shear = {};
    m.comb_moment = {};
    m.comb_deflection = {};
    m.comb_reaction_force = {};
    m.comb_reaction_moment = {};
}

// Empties both the maximum and the minimum arrays of shear, moment, deflection and both reactions.
void Clear_envelopes() {
    Model& m = model();
    m.env_shear_max = {};
    m.env_shear_min = {};
    m.env_moment_max = {};
    m.env_moment_min = {};
    m.env_deflection_max = {};
    m.env_deflection_min = {};
    m.env_reaction_force_max = {};
    m.env_reaction_force_min = {};
    m.env_reaction_moment_max = {};
    m.env_reaction_moment_min = {};
}

}  // namespace tovran
