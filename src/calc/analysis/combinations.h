#pragma once
// EN 1990 combination of the load cases: each case's shear, moment and reactions times its
// ultimate factor (expression 6.10a or 6.10b) and its deflection times its serviceability
// factor (final deflection with kdef) are added into the combined results. The combined moment
// is stored hogging positive, the opposite of the per-case moments.
#include <cstdint>
#include <string_view>

namespace tovran {

// Load case codes.
inline constexpr std::string_view kCodeG = "Egen";
inline constexpr std::string_view kCodeQ1 = "Nytt";
inline constexpr std::string_view kCodeQ2 = "Nytt_2";

void Combine_span_results(std::string_view code, std::int16_t span);
void Combine_deflection_sls(std::string_view code, std::int16_t span);
void Combine_deflection_user(std::string_view code, std::int16_t span);
void Combine_forces(std::string_view code, std::int16_t span);
void Combine_forces_user(std::string_view code, std::int16_t span);
void Combine_reactions(std::string_view code);
void Combine_reactions_user(std::string_view code);

}  // namespace tovran
