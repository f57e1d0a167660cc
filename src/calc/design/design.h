#pragma once
// Timber design to EN 1995-1-1: material values and design strengths, section properties,
// modification factors, lateral torsional buckling, and the span and bearing checks.
//
// Every function here takes its inputs as values and returns its results: nothing reads or
// writes the project model and nothing is shown. The recalculation gathers the inputs from the
// model, calls these, stores the results and refreshes the windows.
//
// Lists per span hold span s at position s - 1; lists per node hold node n at position n - 1.
// Station arrays follow the analysis station table: element k is station k (1..count) and
// element 0 is unused; station 1 is the start of the span, station 2 its end, the stations
// from 3 on lie in between in ascending order of x.
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "calc/design/design_tables.h"
#include "model/codes.h"
#include "model/messages.h"

namespace tovran {

// ---------------------------------------------------------------------------
// Material, factors and strengths
// ---------------------------------------------------------------------------

// True for the beam types the program holds section and material values for; false for the
// I-joist and an unknown type, which nothing can be designed for.
bool Has_design_values(BeamType beam_type);

// Material row of the beam type and grade; nothing for the I-joist, an unknown type or a
// grade index outside its list.
const MaterialRow* Material_row_for(BeamType beam_type, int sawn_class_index, int glulam_class_index);

// gamma_M of the national choice for the beam type (EN 1995-1-1 Table 2.3 and the national
// annexes); nothing for "Use" (the user's value), an unknown code or the I-joist.
std::optional<float> Gamma_m_for(Annex annex, BeamType beam_type);

// kmod by load-duration class 1..5 and service class (1 or 2; anything else counts as 3);
// nothing for a load-duration class outside 1..5.
std::optional<float> Kmod_for(int load_duration_class, int service_class);

// Size factor kh for bending (EN 1995-1-1 3.2, 3.3, 3.4) by beam type, section shape and depth
// h in mm; nothing for the I-joist, an unknown type or h <= 0.
std::optional<float> Kh_for(BeamType beam_type, SectionShape section_shape, float h);

// Crack factor kcr for shear (EN 1995-1-1 6.1.7) by national choice and beam type; nothing for
// "Use" (the user's value) and unknown codes.
std::optional<float> Kcr_for(Annex annex, BeamType beam_type);

struct DesignStrengths {
    float fm_y_d = 0, fv_d = 0, fc90_d = 0;  // N/mm2
};
// fm,y,d = kmod fm,k ksys kh / gamma_M; fv,d = kmod fv,k ksys / gamma_M, from the second shear
// column under the recommended values; fc,90,d = kmod fc,90,k ksys / gamma_M.
DesignStrengths Design_strengths(const MaterialRow& material, Annex annex, float kmod, float ksys, float kh,
                                 float gamma_m);

// ---------------------------------------------------------------------------
// Section
// ---------------------------------------------------------------------------

// The standard size list of a beam type (empty for the I-joist, which has no dimensions, and
// for an unknown type).
std::span<const SectionSize> Section_sizes(BeamType beam_type);
// Position `index` of that list; nothing when the position is outside the list.
const SectionSize* Standard_section(BeamType beam_type, int index);
// The texts the section list shows for the beam type; nothing for an unknown type.
std::optional<std::vector<std::string>> Section_list_texts(BeamType beam_type);

struct SectionProperties {
    float iyy = 0;         // mm4
    float wyy = 0;         // mm3
    float area = 0;        // mm2
    float shear_area = 0;  // mm2
};
// Rectangle b x h (mm); the shear area is kcr b h.
SectionProperties Rectangle_properties(float b, float h, float kcr);
// Circle of diameter d (mm), pi taken as 3.14; the shear area is half the area.
SectionProperties Circle_properties(float d);
// The properties of the shape; nothing for an unknown shape.
std::optional<SectionProperties> Section_properties(SectionShape shape, float b, float h, float d, float kcr);
// Self weight in kN/m of a member of area A (mm2) and density rho (kg/m3).
float Self_weight_per_metre(float rho_k, float area_mm2);

// ---------------------------------------------------------------------------
// Lateral torsional buckling (EN 1995-1-1 6.3.3)
// ---------------------------------------------------------------------------

// Effective length lef (m) from the distance between lateral supports l (m) and lef/l, corrected
// for the level of the load: +2h at the compression edge, -0.5h at the tension edge (h in mm).
float Effective_length(float brace_spacing, float lef_factor, float h, bool load_at_tension_edge);

struct BucklingFactors {
    float sigma_crit = 0;  // N/mm2; 0 when lef <= 0 (no lateral buckling)
    float lambda_rel = 0;
    float kcrit = 1;
};
// k_crit from lambda_rel,m (expression 6.34).
float Kcrit_from_lambda(float lambda_rel);
// sigma_m,crit = 0.78 b^2 E0,05 / (h lef) (expression 6.32), lambda_rel,m = sqrt(fm,k / sigma_m,crit)
// (6.30) and k_crit. b, h in mm, lef in m. With lef <= 0 the compression edge is held along its
// whole length: no buckling, k_crit 1.
BucklingFactors Buckling_factors(float b, float h, float lef, float e0_05, float fm_k);

struct SpanBucklingInput {
    float brace_spacing = 0;  // l, distance between the lateral supports, m
    float lef_factor = 0;     // lef / l
};
struct SpanBuckling {
    float lef = 0;  // m
    BucklingFactors factors;
};
// lef and the buckling factors of every span listed.
std::vector<SpanBuckling> Lateral_buckling(std::span<const SpanBucklingInput> spans, bool load_at_tension_edge,
                                           float b, float h, float e0_05, float fm_k);

// ---------------------------------------------------------------------------
// The design values of a beam, all at once
// ---------------------------------------------------------------------------

// What the design of the beam depends on, as the project model holds it.
struct DesignInput {
    BeamType beam_type = BeamType::Unknown;
    int sawn_class_index = -1;    // grade list positions
    int glulam_class_index = -1;
    SectionShape section_shape = SectionShape::Unknown;
    bool standard_section = false;  // b and h from the standard list of the beam type
    int section_index = -1;         // position in that list
    float b = 0, h = 0;             // typed width and depth, mm (kept when the list gives none)
    float d = 0;                    // diameter, mm
    int load_duration_class = 0;    // 1..5
    int service_class = 0;          // 1..3
    float ksys = 0;
    Annex annex = Annex::Unknown;
    float gamma_m_user = 0;  // in force under "Use"
    float kcr_user = 0;      // in force under "Use"
    int span_count = 0;
    bool ltb_check = false;  // lateral torsional buckling checked
    bool load_at_tension_edge = false;
    std::vector<SpanBucklingInput> buckling;  // per span in use
};

// The first input the design tables hold no value for: a beam type without design values (the
// I-joist), a grade outside the list of its beam type, or a load-duration class outside 1..5. A
// design of such input would take the values of an earlier recalculation, or none, as this beam's.
// The message says which (in Norwegian or English); nothing when every value can be formed.
std::optional<CatalogueMessage> Design_refusal(const DesignInput& in, bool norwegian);

// The values the design computes from it.
struct DesignValues {
    float kcr = 0, kmod = 0, kh = 0;
    float gamma_m_annex = 0;  // of the national choice
    float gamma_m = 0;        // in force
    float b = 0, h = 0;       // section dimensions in force, mm
    MaterialRow material{};
    std::string strength_class_name;  // of the last sawn or glulam grade
    DesignStrengths strengths;
    SectionProperties section;
    bool section_formed = false;        // false for an unknown shape: section and self weight kept
    float self_weight = 0;              // kN/m, on every span in use
    std::vector<SpanBuckling> buckling;  // per span in use while the buckling check is on
};

// The crack factor in force: the user's under "Use", else that of the national choice; the
// kept value where neither applies.
float Kcr_in_force(Annex annex, BeamType beam_type, float kcr_user, float kept);
struct MaterialFactor {
    float annex = 0;     // gamma_M of the national choice (kept under "Use")
    float in_force = 0;  // the user's under "Use", else the national one
};
MaterialFactor Gamma_m_in_force(Annex annex, BeamType beam_type, float gamma_m_user, float kept_annex);

// Every design value of the beam, in the order the recalculation forms them: kcr, kmod, gamma_M,
// the section dimensions, the material, kh, the design strengths, the section properties with the
// self weight, and the buckling factors. A value that the input does not determine (an input that
// Design_refusal names, an unknown code, a list position outside the list) keeps its value in `kept`.
DesignValues Design_values(const DesignInput& in, DesignValues kept = {});

// ---------------------------------------------------------------------------
// Span checks (EN 1995-1-1 6.1.6, 6.1.7, 6.3.3)
// ---------------------------------------------------------------------------

// The governing station of one envelope side along a span. A later station replaces the
// governing one only with a strictly greater utilisation, so of equal values the first in station
// order stays.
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
    float sigma = 0;  // N/mm2
    float x = 0;      // m from the start of the span: where the governing moment stands
};
// The hogging moment (kNm) over the support of a cantilever end span, and where that support
// stands in the span (m from its start).
struct CantileverSupportMoment {
    float moment = 0;
    float x = 0;
};
// Lateral-buckling utilisation of a span (expression 6.33): the sagging moments of stations 3..count
// (the span ends excluded) and, for a cantilever end span, the hogging moment over its support.
// cantilever is that moment, or nothing for a span with no free end. Of equal utilisations the
// later station governs.
BucklingUtilisation Span_buckling_utilisation(std::span<const float> moment_min, std::span<const float> x,
                                              int count, std::optional<CantileverSupportMoment> cantilever,
                                              float wyy, float fm_y_d, float kcrit);

// The envelopes of one span (station arrays as above).
struct SpanEnvelope {
    int count = 0;                   // stations 1..count
    std::span<const float> x;        // m from the start of the span
    std::span<const float> moment_max, moment_min;  // kNm, hogging positive
    std::span<const float> shear_max, shear_min;    // kN
};
struct SpanCheckInput {
    std::vector<SpanEnvelope> spans;  // per span in use
    float wyy = 0;         // mm3
    float shear_area = 0;  // mm2
    float fm_y_d = 0, fv_d = 0;
    bool ltb_check = false;
    std::vector<float> kcrit;  // per span, read while the buckling check is on
    bool first_node_free = false, last_node_free = false;
};
struct SpanCheck {
    GoverningStation bending_pos, bending_neg;  // from the positive and the negative envelope
    GoverningStation shear;                     // the governing side
    std::optional<BucklingUtilisation> ltb;     // while the buckling check is on
};
std::vector<SpanCheck> Check_spans(const SpanCheckInput& in);

// ---------------------------------------------------------------------------
// Bearing at the supports (EN 1995-1-1 6.1.5)
// ---------------------------------------------------------------------------

struct BearingResult {
    float stress = 0;       // sigma_c,90,d, N/mm2
    float resistance = 0;   // kc,90 fc,90,d, N/mm2
    float uf = 0;           // sigma_c,90,d / (kc,90 fc,90,d)
    bool computed = false;  // false when a divisor is not positive (no utilisation)
};
// Compression perpendicular to the grain at a support (expression 6.3) from the reaction R (kN),
// the bearing length and width (mm); a reaction of 0.001 kN or less gives the floor 0.001 N/mm2.
BearingResult Bearing_check(float reaction, float bearing_length, float b, float fc90_d, float kc90);

// The support of node n of node_count: the first and last take their codes, inner nodes are
// simply supported.
Support Node_support(int n, int node_count, Support start, Support end);
// A node the bearing check covers: every kind but a free or a fixed end.
bool Bearing_checked(Support kind);

struct NodeBearing {
    float bearing_length = 0;  // mm
    float kc90 = 0;
};
struct SupportBearingInput {
    Support start = Support::Unknown, end = Support::Unknown;  // the end nodes
    std::vector<NodeBearing> nodes;     // per node
    std::vector<float> reaction_max;    // largest reaction (kN) per supported node, in node order
    float b = 0;                        // width, mm
    float fc90_d = 0;
};
struct SupportCheck {
    Support kind = Support::Unknown;
    std::optional<BearingResult> bearing;  // simply supported nodes only
};
// One result per node.
std::vector<SupportCheck> Check_supports(const SupportBearingInput& in);

// ---------------------------------------------------------------------------
// Results that are no finite number
// ---------------------------------------------------------------------------

// The first stress or utilisation of the checks that is not a finite number (a divisor that
// underflowed to nearly nothing, a force beyond the float range), by span or node from 1.
enum class CheckQuantity {
    BendingStress,
    BendingUtilisation,
    ShearStress,
    ShearUtilisation,
    BucklingStress,
    BucklingUtilisation,
    BearingStress,
    BearingResistance,
    BearingUtilisation,
};
struct NonFiniteCheck {
    CheckQuantity quantity = CheckQuantity::BendingStress;
    int index = 0;
};
std::optional<NonFiniteCheck> First_non_finite_check(const std::vector<SpanCheck>& spans,
                                                     const std::vector<SupportCheck>& supports);

}  // namespace tovran
