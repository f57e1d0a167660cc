#pragma once
// Envelopes: per station the largest positive and the most negative combined shear, moment
// and deflection; per supported node the same for the reaction force and moment.
#include <cstdint>

namespace tovran {

// Combination type 2: grow the envelopes by the current combination.
void Envelope_deflection(std::int16_t span);
void Envelope_forces(std::int16_t span);
void Envelope_reactions();
// Combination type 1: the single combination split by sign.
void Split_deflection_by_sign(std::int16_t span);
void Split_forces_by_sign(std::int16_t span);
void Split_reactions_by_sign();

}  // namespace tovran
