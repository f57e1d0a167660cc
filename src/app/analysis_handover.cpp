/*
 * Connects the project model to the beam analysis in both directions. It computes the load factors
 * from the model's national-choice settings. It builds a BeamProblem from the model's 1-based load
 * tables, station tables and factors. It copies an AnalysisResults back into the model's arrays.
 * Store_analysis_results writes each group only when the solver reached it: the stiffness when
 * assembled, the factorisation when factorised, and the case, combination and envelope values only
 * when solved, so unreached groups keep their earlier values.
 */
#include "app/analysis_handover.h"

#include <algorithm>
#include <string>

#include "platform/format.h"
#include "platform/platform.h"

namespace tovran {

namespace {

// Rows 1..count of a load table column pair as shapes on their spans.
template <class Shape, std::size_t N, class Make>
std::vector<SpanLoad<Shape>> rows(std::int16_t count, const std::array<std::int16_t, N>& span, Make make) {
    // Row 0 of every load column is never read; the row count is clamped to 0 at the bottom and to
    // N - 1 at the top. For example, a count of 5 with N = 4 gives rows 1..3, and a negative count
    // gives no rows.
    std::vector<SpanLoad<Shape>> out;
    for (std::size_t j = 1; j <= std::min<std::size_t>(uz(std::max<int>(count, 0)), N - 1); ++j)
        out.push_back({span[j], make(j)});
    return out;
}

// Each of the four load kinds is read with its own count, span column and value columns, so the
// kinds are independent of each other.
CaseLoads case_loads(const LoadCaseArrays& a) {
    CaseLoads c;
    c.uniform = rows<UniformLoad>(a.uniform_count, a.uniform_span, [&](std::size_t j) { return UniformLoad{a.uniform_q[j]}; });
    c.trapezoid = rows<TrapezoidLoad>(a.trapezoid_count, a.trapezoid_span, [&](std::size_t j) {
        return TrapezoidLoad{a.trapezoid_x1[j], a.trapezoid_x2[j], a.trapezoid_q1[j], a.trapezoid_q2[j]};
    });
    c.point = rows<PointLoad>(a.point_count, a.point_span, [&](std::size_t j) { return PointLoad{a.point_p[j], a.point_x[j]}; });
    c.moment = rows<MomentLoad>(a.moment_count, a.moment_span, [&](std::size_t j) { return MomentLoad{a.moment_m[j], a.moment_x[j]}; });
    return c;
}

// The user's choice takes four sets (serviceability a/b, ultimate a/b) from the model's user
// fields. Every other choice takes three slots from the computed factors: serviceability, 610a and
// 610b. The combination equation goes with either.
CaseFactorSet factors(const CoreVars& m, const LoadFactors& f) {
    const CombinationEquation eq = m.combination_equation;
    if (m.annex_code == Annex::User)
        return Case_factors(UserFactorSets{{m.user_g_factor_sls_a, m.user_q1_factor_sls_a, m.user_q2_factor_sls_a},
                                           {m.user_g_factor_sls_b, m.user_q1_factor_sls_b, m.user_q2_factor_sls_b},
                                           {m.user_g_factor_uls_a, m.user_q1_factor_uls_a, m.user_q2_factor_uls_a},
                                           {m.user_g_factor_uls_b, m.user_q1_factor_uls_b, m.user_q2_factor_uls_b}},
                            eq);
    return Case_factors(AnnexFactorSlots{{f.g_factor_sls, f.q1_factor_sls, f.q2_factor_sls},
                                         {f.g_factor_610a, f.q1_factor_610a, f.q2_factor_610a},
                                         {f.g_factor_610b, f.q1_factor_610b, f.q2_factor_610b}},
                        eq);
}

// Station values into the model's slots: shear at 2k - 1, moment at 2k.
void to_slots(const StationValues& shear, const StationValues& moment, Arr2<float, kMaxSpans, kMaxSlots>& slots) {
    // Span index 0 is copied as well, and stations start at 1, so slot 0 of every row is never
    // written. For example, station 3 puts its shear in slot 5 and its moment in slot 6.
    for (std::size_t s = 0; s <= kMaxSpans; ++s)
        for (std::size_t k = 1; k <= kMaxStations; ++k) {
            slots[s][2 * k - 1] = shear[s][k];
            slots[s][2 * k] = moment[s][k];
        }
}

// Each station row is copied to the front of its slot row; slots past the copied length keep what
// they held.
void to_rows(const Arr2<double, kMaxSpans, kMaxStations>& values, Arr2<double, kMaxSpans, kMaxSlots>& rows) {
    for (std::size_t s = 0; s <= kMaxSpans; ++s) std::copy(values[s].begin(), values[s].end(), rows[s].begin());
}

}  // namespace

LoadFactorSettings Load_factor_settings(const CoreVars& m) {
    LoadFactorSettings s;
    s.annex = m.annex_code;
    s.psi0_q1_index = m.psi0_q1_index;
    s.psi0_q2_index = m.psi0_q2_index;
    s.psi2_q1_sls_index = m.psi2_q1_sls_index;
    s.psi0_q2_sls_index = m.psi0_q2_sls_index;
    s.psi2_q2_sls_index = m.psi2_q2_sls_index;
    s.reliability_class_nor = m.reliability_class_nor;
    s.safety_class_swe = m.safety_class_swe;
    s.reliability_class_fin = m.reliability_class_fin;
    s.reliability_class_den = m.reliability_class_den;
    s.service_class = m.service_class;
    return s;
}

// The ultimate factors are computed first, and the serviceability step starts from that result.
// Reversing the order would give the serviceability step the held ultimate values instead of the
// new ones.
LoadFactors Load_factors_of(const CoreVars& project, const LoadFactors& held) {
    const LoadFactorSettings s = Load_factor_settings(project);
    return Serviceability_factors(s, Ultimate_load_factors(s, held));
}

void Set_load_factors() {
    Model& m = model();
    // The model is bound as its LoadFactors part, so only those fields are replaced.
    LoadFactors& f = m;
    f = Ultimate_load_factors(Load_factor_settings(m), f);
}

void Set_sls_factors() {
    Model& m = model();
    // Only the serviceability part is recomputed; the ultimate factors stay as they are in the
    // model.
    LoadFactors& f = m;
    f = Serviceability_factors(Load_factor_settings(m), f);
}

BeamProblem Beam_problem(const BeamProblemParts& parts) {
    const CoreVars& m = parts.project;
    BeamProblem p;
    p.span_count = m.span_count;
    p.span_length = m.span_length;
    p.supports = m.support_code;
    p.e_modulus = parts.e_modulus;
    p.inertia = parts.inertia;
    p.station_count = parts.stations.counts;
    p.station_x = parts.stations.x;
    // Each case's loads come from the entry of the three-element case array at the case's enum
    // value.
    for (LoadCase c : {LoadCase::G, LoadCase::Q1, LoadCase::Q2})
        p.case_loads(c) = case_loads(parts.cases[static_cast<std::size_t>(c)]);
    // Only kTrue counts as included; any other stored value means no self weight.
    p.self_weight_included = m.self_weight_included == kTrue;
    p.self_weight = parts.self_weight;
    // A combination type of 2 means load patterns; every other value means a single combination.
    p.combination = parts.combination_type == 2 ? CombinationType::LoadPatterns : CombinationType::Single;
    p.factors = factors(m, parts.factors);
    return p;
}

BeamProblem Beam_problem_from_model(const Model& m) {
    // The model serves as both the project settings and the held factors of the problem.
    StationTables stations{m.points_per_span, m.point_x};
    return Beam_problem({m, m, m.load_case, stations, m.analysis_e_modulus, m.span_inertia, m.self_weight_load,
                         m.combination_type});
}

void Store_analysis_results(const AnalysisResults& r, Model& m) {
    const BeamStiffness& k = r.stiffness;
    // An unassembled stiffness leaves the model's previous element, restraint and band data in
    // place.
    if (k.assembled) {
        m.element_start_node = k.element_start_node;
        m.element_end_node = k.element_end_node;
        m.set_restraints(k.restraints);
        m.equation_count = k.equation_count;
        m.band_width = k.band_width;
        m.band_matrix = k.band_matrix;
    }
    if (k.factorised) m.band_factor = k.band_factor;
    // An unsolved beam stops here, after the stiffness has been stored.
    if (!r.solved) return;

    const CaseResults& c = r.last_case;
    to_slots(c.fixed_shear, c.fixed_moment, m.case_fixed_forces);
    to_slots(c.end_shear, c.end_moment, m.case_end_forces);
    to_slots(c.shear, c.moment, m.case_forces);
    to_rows(c.fixed_deflection, m.case_fixed_deflection);
    to_rows(c.deflection_work, m.case_deflection_work);
    to_rows(c.deflection, m.case_deflection);
    m.case_reaction_force = c.reaction_force;
    m.case_reaction_moment = c.reaction_moment;
    m.load_vector = c.load_vector;
    m.displacement = c.displacement;

    // The pattern count is stored even when it is zero; the comb_ arrays are then left holding the
    // previous run's values.
    m.pattern_count = r.pattern_count;
    if (!r.patterns.empty()) {  // none for a single load case
        const Combination& last = r.patterns.back();
        m.comb_shear = last.shear;
        m.comb_moment = last.moment;
        m.comb_deflection = last.deflection;
        m.comb_reaction_force = last.reaction_force;
        m.comb_reaction_moment = last.reaction_moment;
    }

    const Envelopes& e = r.envelopes;
    m.env_shear_max = e.shear_max;
    m.env_shear_min = e.shear_min;
    m.env_moment_max = e.moment_max;
    m.env_moment_min = e.moment_min;
    m.env_deflection_max = e.deflection_max;
    m.env_deflection_min = e.deflection_min;
    m.env_reaction_force_max = e.reaction_force_max;
    m.env_reaction_force_min = e.reaction_force_min;
    m.env_reaction_moment_max = e.reaction_moment_max;
    m.env_reaction_moment_min = e.reaction_moment_min;
    // no_g_loads is only ever cleared here, never set, so an earlier kFalse persists.
    if (r.g_distributed_load) m.no_g_loads = kFalse;
}

}  // namespace tovran
