#pragma once
// The design steps of the recalculation: each gathers its inputs from the project model, calls
// the design computations, stores the results in the model's variables and refreshes what the
// windows show of them. Run_design_calculation calls them in its fixed order:
// Set_kcr (or the user's kcr), Set_kmod, Set_gamma_m (or the user's gamma_M), Set_section_from_list
// (standard sections), Set_material_properties, Set_kh, Compute_design_strengths (with the section
// properties and the self weight), Compute_effective_lengths (buckling check on), and after the
// analysis Check_span_utilisation and Check_support_bearing (rectangular sections).
#include "calc/design/design.h"

namespace tovran {

// The inputs of the design as the model holds them, codes converted from their stored texts.
DesignInput Design_input_from_model();
// The design values as the model holds them (what the last recalculation left).
DesignValues Design_values_in_model();

// The message naming an input the design tables hold no value for (see Design_refusal), in the
// language of the texts; the recalculation stops then.
std::optional<CatalogueMessage> Design_input_refusal();

// kcr of the national choice; unchanged under "Use" and for unknown codes.
void Set_kcr();
// kmod of the load-duration and service class; unchanged for a class outside 1..5.
void Set_kmod();
// gamma_M of the national choice into gamma_m_annex; unchanged under "Use" and for unknown codes.
void Set_gamma_m();
// section_b and section_h from the list position of the beam type; unchanged outside the list.
void Set_section_from_list();
// The material record of the beam type and grade; unchanged for the I-joist or a grade outside
// its list.
void Set_material_properties();
// kh of the beam type, shape and depth; unchanged where no rule applies.
void Set_kh();
// fm,y,d, fv,d and fc,90,d, then the section properties and the self weight of the spans in use.
void Compute_design_strengths();
// lef of every span in use, then Compute_buckling_factors.
void Compute_effective_lengths();
// sigma_m,crit, lambda_rel,m and k_crit of every span in use from its lef.
void Compute_buckling_factors();
// Bending, shear and (while the check is on) lateral-buckling utilisation of every span in use,
// from the envelopes of this recalculation: computed, then stored in the model and shown.
void Check_span_utilisation();
std::vector<SpanCheck> Span_checks_from_model();
void Store_span_checks(const std::vector<SpanCheck>& results);
// Bearing at every simply supported node: computed, then stored and shown.
void Check_support_bearing();
std::vector<SupportCheck> Support_checks_from_model();
void Store_support_checks(const std::vector<SupportCheck>& results);

}  // namespace tovran
