/*
 * Folds the combined shear, moment, deflection and reactions held in the model into max and min
 * envelope arrays. The Envelope_ functions compare against what the envelopes already hold, so
 * those arrays must be cleared once and then grow over every pattern. The Split_ functions instead
 * write one entry per station straight from the single combination and leave the other entry as it
 * was. The max entries collect positive values; the min entries collect the largest magnitude
 * among zero and negative values.
 */
#include "calc/analysis/envelopes.h"

#include <cmath>

#include "model/model.h"

namespace tovran {

namespace {

// A positive value raises the max entry, any other value may deepen the min entry; an exact 0
// changes nothing.
void grow(float v, float& max_entry, float& min_entry) {
    // Example: max 5 and v 7 gives max 7; v -3 with min -2 gives min -3; a later v -1 leaves -3 in
    // place.
    if (v > 0.0f) {
        if (max_entry < v) max_entry = v;
    } else if (std::fabs(v) > std::fabs(min_entry)) {
        min_entry = v;
    }
}

// One combination: positive to the max entry (from 0 on when zero_is_max), the rest to min.
void split(float v, float& max_entry, float& min_entry, bool zero_is_max = false) {
    // Only one entry is written per call, and the other keeps its earlier value. Without
    // zero_is_max a 0 goes to min; Split_forces_by_sign passes true only for the moment, so a zero
    // moment lands in max.
    if (v > 0.0f || (zero_is_max && v == 0.0f))
        max_entry = v;
    else
        min_entry = v;
}

}  // namespace

void Envelope_deflection(std::int16_t span) {
    Model& m = model();
    const auto s = uz(span);
    for (int k = 1; k <= m.points_per_span[s]; ++k)
        grow(m.comb_deflection[s][uz(k)], m.env_deflection_max[s][uz(k)], m.env_deflection_min[s][uz(k)]);
}

void Envelope_forces(std::int16_t span) {
    Model& m = model();
    const auto s = uz(span);
    for (int k = 1; k <= m.points_per_span[s]; ++k) {
        grow(m.comb_shear[s][uz(k)], m.env_shear_max[s][uz(k)], m.env_shear_min[s][uz(k)]);
        grow(m.comb_moment[s][uz(k)], m.env_moment_max[s][uz(k)], m.env_moment_min[s][uz(k)]);
    }
}

void Envelope_reactions() {
    Model& m = model();
    for (int k = 1; k <= m.support_count; ++k) {
        grow(m.comb_reaction_force[uz(k)], m.env_reaction_force_max[uz(k)], m.env_reaction_force_min[uz(k)]);
        grow(m.comb_reaction_moment[uz(k)], m.env_reaction_moment_max[uz(k)], m.env_reaction_moment_min[uz(k)]);
    }
}

void Split_deflection_by_sign(std::int16_t span) {
    Model& m = model();
    const auto s = uz(span);
    for (int k = 1; k <= m.points_per_span[s]; ++k)
        split(m.comb_deflection[s][uz(k)], m.env_deflection_max[s][uz(k)], m.env_deflection_min[s][uz(k)]);
}

void Split_forces_by_sign(std::int16_t span) {
    Model& m = model();
    const auto s = uz(span);
    for (int k = 1; k <= m.points_per_span[s]; ++k) {
        split(m.comb_shear[s][uz(k)], m.env_shear_max[s][uz(k)], m.env_shear_min[s][uz(k)]);
        split(m.comb_moment[s][uz(k)], m.env_moment_max[s][uz(k)], m.env_moment_min[s][uz(k)], true);
    }
}

void Split_reactions_by_sign() {
    Model& m = model();
    for (int k = 1; k <= m.support_count; ++k) {
        split(m.comb_reaction_force[uz(k)], m.env_reaction_force_max[uz(k)], m.env_reaction_force_min[uz(k)]);
        split(m.comb_reaction_moment[uz(k)], m.env_reaction_moment_max[uz(k)], m.env_reaction_moment_min[uz(k)]);
    }
}

}  // namespace tovran
