/*
 * Registers the results of the timber design routines under names equal to their DesignVars field
 * names, group by group as the struct declares them. The grade name, material values, factors and
 * section values are single entries; self weight, buckling and span-check entries are arrays per
 * span, and the bearing entries arrays per node.
 */
#include "model/model.h"
#include "model/var_registry.h"

namespace tovran {

void register_design_vars() {
    auto& m = model();
    // Material record and partial factor
    register_ref("strength_class_name", m.strength_class_name);
    register_ref("fm_k", m.fm_k);
    register_ref("ft0_k", m.ft0_k);
    register_ref("ft90_k", m.ft90_k);
    register_ref("fc0_k", m.fc0_k);
    register_ref("fc90_k", m.fc90_k);
    register_ref("fv_k", m.fv_k);
    // fv_k_2 is the shear column of "Euc" and fv_k that of the other national choices; both are
    // registered whatever the choice.
    register_ref("fv_k_2", m.fv_k_2);
    register_ref("e0_05", m.e0_05);
    register_ref("e0_mean", m.e0_mean);
    register_ref("e90_mean", m.e90_mean);
    register_ref("g_mean", m.g_mean);
    register_ref("rho_k", m.rho_k);
    // gamma_m_annex is the national choice's factor for the beam type and gamma_m the one in
    // force, so the two differ under "Use" when the user's factor is another number.
    register_ref("gamma_m_annex", m.gamma_m_annex);
    register_ref("gamma_m", m.gamma_m);
    // Factors and design strengths
    register_ref("kmod", m.kmod);
    register_ref("kh", m.kh);
    register_ref("kcr", m.kcr);
    register_ref("fm_y_d", m.fm_y_d);
    register_ref("fv_d", m.fv_d);
    register_ref("fc90_d", m.fc90_d);
    // Section properties
    register_ref("section_iyy", m.section_iyy);
    register_ref("section_wyy", m.section_wyy);
    register_ref("section_area", m.section_area);
    register_ref("section_shear_area", m.section_shear_area);
    register_ref("self_weight_load", m.self_weight_load);
    // Lateral torsional buckling
    register_ref("ltb_lef", m.ltb_lef);
    register_ref("ltb_sigma_crit", m.ltb_sigma_crit);
    register_ref("ltb_lambda_rel", m.ltb_lambda_rel);
    register_ref("ltb_kcrit", m.ltb_kcrit);
    // Span checks
    register_ref("uf_bending_pos", m.uf_bending_pos);
    register_ref("sigma_m_pos", m.sigma_m_pos);
    register_ref("max_moment_pos", m.max_moment_pos);
    register_ref("x_uf_bending_pos", m.x_uf_bending_pos);
    register_ref("uf_bending_neg", m.uf_bending_neg);
    register_ref("sigma_m_neg", m.sigma_m_neg);
    register_ref("max_moment_neg", m.max_moment_neg);
    register_ref("x_uf_bending_neg", m.x_uf_bending_neg);
    register_ref("uf_shear", m.uf_shear);
    register_ref("tau_max", m.tau_max);
    register_ref("max_shear", m.max_shear);
    register_ref("x_uf_shear", m.x_uf_shear);
    register_ref("uf_ltb", m.uf_ltb);
    register_ref("sigma_m_ltb", m.sigma_m_ltb);
    register_ref("x_uf_ltb", m.x_uf_ltb);
    // Bearing check
    register_ref("bearing_stress", m.bearing_stress);
    register_ref("bearing_resistance", m.bearing_resistance);
    register_ref("uf_bearing", m.uf_bearing);
}

}  // namespace tovran
