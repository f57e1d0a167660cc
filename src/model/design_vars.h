#pragma once
// Variables computed by the timber design routines: material values of the grade,
// partial factor, modification factors, design strengths, section properties,
// lateral torsional buckling results and the results of the span and bearing checks.
// Units: strengths and moduli N/mm2, density kg/m3, section values in mm, lengths along
// the beam in m, moments kNm, forces kN. Per-span arrays are indexed by span 1..5 and
// per-support arrays by node 1..6; element 0 is unused.
#include "model/arrays.h"
#include "model/fixed_text.h"

namespace tovran {

struct DesignVars {
    // Material record of the grade (one material for the whole beam).
    FixedText<5> strength_class_name;  // name of the grade, sawn timber and glulam only
    float fm_k = 0;      // bending strength fm,k
    float ft0_k = 0;     // tension parallel ft,0,k (held, not used)
    float ft90_k = 0;    // tension perpendicular ft,90,k (held, not used)
    float fc0_k = 0;     // compression parallel fc,0,k (held, not used)
    float fc90_k = 0;    // compression perpendicular fc,90,k
    float fv_k = 0;      // shear strength, first column (all national choices but "Euc")
    float fv_k_2 = 0;    // shear strength, second column ("Euc")
    float e0_05 = 0;     // 5 % modulus E0,05
    float e0_mean = 0;   // mean modulus E0,mean
    float e90_mean = 0;  // E90,mean (held, not used)
    float g_mean = 0;    // shear modulus Gmean (held, not used)
    float rho_k = 0;     // density, kg/m3

    // Partial factor of the material.
    float gamma_m_annex = 0;  // gamma_M of the national choice for the beam type
    float gamma_m = 0;        // gamma_M in force (the user's under "Use")

    // Modification factors in force.
    float kmod = 0;  // load duration and service class
    float kh = 0;    // size factor for bending
    float kcr = 0;   // crack factor for shear

    // Design strengths.
    float fm_y_d = 0;  // bending
    float fv_d = 0;    // shear
    float fc90_d = 0;  // compression perpendicular to the grain

    // Section properties (one section for all spans).
    float section_iyy = 0;         // Iy-y, mm4
    float section_wyy = 0;         // Wy-y, mm3
    float section_area = 0;        // A, mm2
    float section_shear_area = 0;  // area the shear check divides by, mm2 (kcr b h for a rectangle)
    Arr<float, 5> self_weight_load{};  // self weight per span, kN/m

    // Lateral torsional buckling, per span.
    Arr<float, 5> ltb_lef{};          // effective length lef, m
    Arr<float, 5> ltb_sigma_crit{};   // critical bending stress sigma_m,crit (0: no buckling, lef <= 0)
    Arr<float, 5> ltb_lambda_rel{};   // relative slenderness lambda_rel,m
    Arr<float, 5> ltb_kcrit{};        // reduction factor k_crit

    // Span checks, per span.
    Arr<float, 5> uf_bending_pos{};    // largest bending utilisation from the positive (hogging) envelope
    Arr<float, 5> sigma_m_pos{};       // bending stress at that station
    Arr<float, 5> max_moment_pos{};    // absolute moment at that station, kNm
    Arr<float, 5> x_uf_bending_pos{};  // position of that station, m
    Arr<float, 5> uf_bending_neg{};    // the same from the negative (sagging) envelope
    Arr<float, 5> sigma_m_neg{};
    Arr<float, 5> max_moment_neg{};
    Arr<float, 5> x_uf_bending_neg{};
    Arr<float, 5> uf_shear{};          // governing shear utilisation
    Arr<float, 5> tau_max{};           // shear stress at that station
    Arr<float, 5> max_shear{};         // shear force there, with its sign, kN
    Arr<float, 5> x_uf_shear{};        // position, m
    Arr<float, 5> uf_ltb{};            // lateral-buckling utilisation (written while the check is on)
    Arr<float, 5> sigma_m_ltb{};       // bending stress that governs the buckling check
    Arr<float, 5> x_uf_ltb{};          // position of that stress, m (written while the check is on)

    // Bearing check, per support (simply supported nodes only).
    Arr<float, 6> bearing_stress{};  // sigma_c,90,d, N/mm2
    Arr<float, 6> bearing_resistance{};  // kc,90 fc,90,d, N/mm2
    Arr<float, 6> uf_bearing{};      // sigma_c,90,d / (kc,90 fc,90,d)
};

}  // namespace tovran
