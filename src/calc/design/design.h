#pragma once
// Timber design to EN 1995-1-1: material values and design strengths, section
// properties, modification factors, lateral torsional buckling, and the span and
// bearing checks.
//
// Two layers: plain functions over plain values (the engineering, testable on their
// own), and the procedures of the recalculation, which read and write the one project
// model and are called by Run_design_calculation in its fixed order.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "calc/design/design_tables.h"
#include "model/fixed_text.h"
#include "model/messages.h"

namespace tovran {

// ---------------------------------------------------------------------------
// Plain functions
// ---------------------------------------------------------------------------

// Material row of the beam type and grade; nothing for the I-joist, an unknown type or a
// grade index outside its list.
const MaterialRow* Material_row_for(const FixedText<10>& beam_type, int sawn_class_index,
                                    int glulam_class_index);

// gamma_M of the national choice for the beam type (EN 1995-1-1 Table 2.3 and the national
// annexes); nothing for "Use" (the user's value), an unknown code or the I-joist.
std::optional<float> Gamma_m_for(const FixedText<3>& annex_code, const FixedText<10>& beam_type);

// kmod by load-duration class 1..5 and service class (1 or 2; anything else counts as 3);
// nothing for a load-duration class outside 1..5.
std::optional<float> Kmod_for(int load_duration_class, int service_class);

// Size factor kh for bending (EN 1995-1-1 3.2, 3.3, 3.4) by beam type, section shape and depth
// h in mm; nothing for the I-joist, an unknown type or h <= 0.
std::optional<float> Kh_for(const FixedText<10>& beam_type, const FixedText<4>& section_shape, float h);

// Crack factor kcr for shear (EN 1995-1-1 6.1.7) by national choice and beam type; nothing for
// "Use" (the user's value) and unknown codes.
std::optional<float> Kcr_for(const FixedText<3>& annex_code, const FixedText<10>& beam_type);

struct DesignStrengths {
    float fm_y_d, fv_d, fc90_d;
};
// fm,y,d = kmod fm,k ksys kh / gamma_M; fv,d = kmod fv,k ksys / gamma_M (second shear
// column under "Euc"); fc,90,d = kmod fc,90,k ksys / gamma_M.
DesignStrengths Design_strengths(float kmod, float ksys, float kh, float gamma_m, bool recommended_values,
                                 float fm_k, float fv_k, float fv_k_2, float fc90_k);

struct SectionProperties {
    float iyy;         // mm4
    float wyy;         // mm3
    float area;        // mm2
    float shear_area;  // mm2
};
// Rectangle b x h (mm); the shear area is kcr b h.
SectionProperties Rectangle_properties(float b, float h, float kcr);
// Circle of diameter d (mm), pi taken as 3.14; the shear area is half the area.
SectionProperties Circle_properties(float d);
// Self weight in kN/m of a member of area A (mm2) and density rho (kg/m3).
float Self_weight_per_metre(float rho_k, float area_mm2);

// Effective length lef (m) from the distance between lateral supports l (m) and lef/l, corrected
// for the level of the load: +2h at the compression edge, -0.5h at the tension edge (h in mm).
float Effective_length(float brace_spacing, float lef_factor, float h, bool load_at_tension_edge);

struct BucklingFactors {
    float sigma_crit;  // N/mm2; 0 when lef <= 0 (no lateral buckling)
    float lambda_rel;
    float kcrit;
};
// k_crit from lambda_rel,m (EN 1995-1-1 expression 6.34).
float Kcrit_from_lambda(float lambda_rel);
// sigma_m,crit = 0.78 b^2 E0,05 / (h lef) (expression 6.32), lambda_rel,m = sqrt(fm,k / sigma_m,crit)
// (6.30) and k_crit. b, h in mm, lef in m. With lef <= 0 the compression edge is held along its
// whole length: no buckling, k_crit 1.
BucklingFactors Buckling_factors(float b, float h, float lef, float e0_05, float fm_k);

// The governing station of one envelope side along a span. Stations are indexed 1..count as in
// the analysis station table; a later station replaces the governing one only with a strictly
// greater utilisation, so of equal values the first in station order stays.
struct GoverningStation {
    float uf = 0;      // utilisation
    float stress = 0;  // N/mm2
    float force = 0;   // |M| in kNm for bending; V with its sign in kN for shear
    float x = 0;       // m from the start of the span
};
// Bending, sigma = |M| 1e6 / W and UF = sigma / fm,y,d (expression 6.11 with one moment).
GoverningStation Governing_bending(std::span<const float> moment, std::span<const float> x, int count,
                                   float wyy, float fm_y_d);
// Shear, tau = 1.5 |V| 1000 / A and UF = tau / fv,d (expression 6.13 with kcr in A).
GoverningStation Governing_shear(std::span<const float> shear, std::span<const float> x, int count,
                                 float shear_area, float fv_d);
// Of the two sides, the negative one only when strictly greater.
const GoverningStation& Governing_side(const GoverningStation& pos, const GoverningStation& neg);

struct BucklingUtilisation {
    float uf = 0;
    float sigma = 0;
};
// Lateral-buckling utilisation of a span (expression 6.33): the sagging moments of stations 3..count
// (the span ends excluded) and, for a cantilever end span, the hogging moment over its support.
// cantilever_moment is that moment (kNm) or nothing for a span with no free end.
BucklingUtilisation Span_buckling_utilisation(std::span<const float> moment_min, int count,
                                              std::optional<float> cantilever_moment, float wyy,
                                              float fm_y_d, float kcrit);

struct BearingResult {
    float stress = 0;      // sigma_c,90,d, N/mm2
    float uf = 0;          // sigma_c,90,d / (kc,90 fc,90,d)
    bool computed = false;  // false when a divisor is not positive (no utilisation)
};
// Compression perpendicular to the grain at a support (expression 6.3) from the reaction R (kN),
// the bearing length and width (mm); a reaction of 0.001 kN or less gives the floor 0.001 N/mm2.
BearingResult Bearing_check(float reaction, float bearing_length, float b, float fc90_d, float kc90);

// ---------------------------------------------------------------------------
// Procedures of the recalculation (model in, model out)
// ---------------------------------------------------------------------------

// False for a beam type the system holds no section or material values for (the I-joist, or an
// unknown text). The recalculation must not run then: see Show_no_design_values.
bool Beam_type_has_design_values();
// The message for that case, per language.
CatalogueMessage No_design_values_message(bool norwegian);

void Set_kcr();
void Set_kmod();
void Set_kh();
void Set_gamma_m();
void Set_material_properties();
void Compute_design_strengths();

void Set_section_from_list();
void Set_sawn_section_size();
void Set_glulam_section_size();
void Set_kbeam_section_size();
void Set_kerto_section_size();
void Compute_rectangle_properties();
void Compute_circle_properties();

void Compute_effective_lengths();
void Compute_buckling_factors();

// Bending, shear and (when the check is on) lateral-buckling utilisation of every span in use,
// from the envelopes of this recalculation; shows the check rows of the main window.
void Check_span_utilisation();
// Bearing at every simply supported node (rectangular sections); shows the support rows.
void Check_support_bearing();

// The texts of the standard size list of the current beam type; nothing for an unknown type.
std::optional<std::vector<std::string>> Section_list_texts(const FixedText<10>& beam_type);

}  // namespace tovran
