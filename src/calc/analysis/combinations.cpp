/*
 * Adds one load case's results into the combined results held in the model, each scaled by a
 * factor pair chosen by the case code. The pair comes either from the national-annex slots or from
 * the user's factors, and in both sets the model's chosen equation picks the 6.10a or the 6.10b
 * value. Deflection takes the serviceability factor; shear, moment and reactions take the ultimate
 * one. Span results restart at the G case ("Egen"), which overwrites the stored combination, and
 * Q1 and Q2 add onto it, so G must be combined first for every span. A code matching none of the
 * three case codes leaves every result untouched.
 */
#include "calc/analysis/combinations.h"

#include <optional>

#include "model/model.h"

namespace tovran {

namespace {

// Only the 6.10a choice selects the a-factors; every other equation value falls through to the
// 6.10b set.
bool equation_a() { return model().combination_equation == CombinationEquation::Eq610a; }

// sls scales deflections; uls scales shear, moment and reactions.
struct CaseFactors {
    float sls;
    float uls;
};

// Factors of the nationally chosen design slots.
std::optional<CaseFactors> annex_factors(std::string_view code) {
    const Model& m = model();
    const bool a = equation_a();
    if (code == kCodeG) return CaseFactors{m.g_factor_sls, a ? m.g_factor_610a : m.g_factor_610b};
    if (code == kCodeQ1) return CaseFactors{m.q1_factor_sls, a ? m.q1_factor_610a : m.q1_factor_610b};
    if (code == kCodeQ2) return CaseFactors{m.q2_factor_sls, a ? m.q2_factor_610a : m.q2_factor_610b};
    // An unknown code gives no factors, and each combine routine then returns without writing
    // anything.
    return std::nullopt;
}

// The user's factors: set a for "610a", set b otherwise, for deflection and forces alike.
std::optional<CaseFactors> user_factors(std::string_view code) {
    const Model& m = model();
    const bool a = equation_a();
    if (code == kCodeG)
        return CaseFactors{a ? m.user_g_factor_sls_a : m.user_g_factor_sls_b,
                           a ? m.user_g_factor_uls_a : m.user_g_factor_uls_b};
    if (code == kCodeQ1)
        return CaseFactors{a ? m.user_q1_factor_sls_a : m.user_q1_factor_sls_b,
                           a ? m.user_q1_factor_uls_a : m.user_q1_factor_uls_b};
    if (code == kCodeQ2)
        return CaseFactors{a ? m.user_q2_factor_sls_a : m.user_q2_factor_sls_b,
                           a ? m.user_q2_factor_uls_a : m.user_q2_factor_uls_b};
    return std::nullopt;
}

// "Egen" starts the combination of a span, the variable cases add to it.
float combine(bool first, float current, double factor, double value) {
    // The product is formed in double and rounded to float once. Example: G with factor 1.35 and
    // value 10 stores 13.5; Q1 with factor 1.5 and value 4 then gives 13.5 + 6 = 19.5.
    const double term = factor * value;
    return static_cast<float>(first ? term : static_cast<double>(current) + term);
}

void combine_deflection(std::string_view code, std::int16_t span, std::optional<CaseFactors> f) {
    if (!f) return;
    Model& m = model();
    const auto sp = uz(span);
    // Only G resets a station, so values left from an earlier combination are dropped exactly when
    // G is combined.
    const bool first = code == kCodeG;
    // Stations are numbered from 1, so element 0 of each row is never read or written.
    for (int k = 1; k <= m.points_per_span[sp]; ++k)
        m.comb_deflection[sp][uz(k)] =
            combine(first, m.comb_deflection[sp][uz(k)], f->sls, m.case_deflection[sp][uz(k)]);
}

void combine_forces(std::string_view code, std::int16_t span, std::optional<CaseFactors> f) {
    if (!f) return;
    Model& m = model();
    const auto sp = uz(span);
    const bool first = code == kCodeG;
    for (int k = 1; k <= m.points_per_span[sp]; ++k) {
        // The case forces interleave two slots per station, shear in 2k-1 and moment in 2k; for
        // example, station 3 reads slots 5 and 6.
        m.comb_shear[sp][uz(k)] = combine(first, m.comb_shear[sp][uz(k)], f->uls, m.case_forces[sp][uz(2 * k - 1)]);
        m.comb_moment[sp][uz(k)] =
            combine(first, m.comb_moment[sp][uz(k)], f->uls, -static_cast<double>(m.case_forces[sp][uz(2 * k)]));
    }
}

void combine_reactions(std::optional<CaseFactors> f) {
    if (!f) return;
    Model& m = model();
    for (int k = 1; k <= m.support_count; ++k) {
        // Reactions never reset, even for G, so the combined reaction arrays must be zero before a
        // combination's first case is added.
        m.comb_reaction_force[uz(k)] = combine(false, m.comb_reaction_force[uz(k)], f->uls, m.case_reaction_force[uz(k)]);
        m.comb_reaction_moment[uz(k)] =
            combine(false, m.comb_reaction_moment[uz(k)], f->uls, m.case_reaction_moment[uz(k)]);
    }
}

}  // namespace

void Combine_deflection_sls(std::string_view code, std::int16_t span) { combine_deflection(code, span, annex_factors(code)); }
void Combine_deflection_user(std::string_view code, std::int16_t span) { combine_deflection(code, span, user_factors(code)); }
void Combine_forces(std::string_view code, std::int16_t span) { combine_forces(code, span, annex_factors(code)); }
void Combine_forces_user(std::string_view code, std::int16_t span) { combine_forces(code, span, user_factors(code)); }
void Combine_reactions(std::string_view code) { combine_reactions(annex_factors(code)); }
void Combine_reactions_user(std::string_view code) { combine_reactions(user_factors(code)); }

void Combine_span_results(std::string_view code, std::int16_t span) {
    // Only the User annex takes the user's factors; every other annex, Unknown included, reads the
    // annex slots.
    if (model().annex_code == Annex::User) {
        Combine_deflection_user(code, span);
        Combine_forces_user(code, span);
    } else {
        Combine_deflection_sls(code, span);
        Combine_forces(code, span);
    }
}

}  // namespace tovran
