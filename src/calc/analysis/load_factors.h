#pragma once
// Partial factors of the national choice for EN 1990 expressions 6.10a and 6.10b, the psi
// values, the class factors and the factors of the final deflection with kdef.
#include <cstdint>

#include "model/analysis_vars.h"
#include "model/codes.h"

namespace tovran {

// What the factors are chosen by: list positions of the psi values, the classes, the service
// class. A position or class outside its list leaves its value as it was.
struct LoadFactorSettings {
    Annex annex = Annex::Unknown;
    std::int16_t psi0_q1_index = 0, psi0_q2_index = 0;  // 0..8: 0.2 .. 1.0
    std::int16_t psi2_q1_sls_index = 0;                 // 0..10: 0.0 .. 1.0
    std::int16_t psi0_q2_sls_index = 0;                 // 0..8
    std::int16_t psi2_q2_sls_index = 0;                 // 0..10
    std::int16_t reliability_class_nor = 0;               // 1, or 2 for classes 2 - 4
    std::int16_t safety_class_swe = 0, reliability_class_fin = 0, reliability_class_den = 0;  // 1..3
    std::int16_t service_class = 0;                       // 1..3
};

// The class factors of every choice, psi0 of Q1 and Q2, and the six ultimate factors of the
// national choice (EN 1990 Table A1.2(B) and the national annexes); a choice without factors of
// its own ("Use" among them) keeps the six of `kept`, as does every value a setting outside its
// list leaves.
LoadFactors Ultimate_load_factors(const LoadFactorSettings& s, LoadFactors kept);
// psi values of the serviceability combination, kdef, and the factors of the final deflection:
// G 1 + kdef, Q1 1 + psi2,1 kdef, Q2 psi0,2 + psi2,2 kdef.
LoadFactors Serviceability_factors(const LoadFactorSettings& s, LoadFactors kept);
// True when kdef and every one of the nine design factors is a positive number. After a national
// choice or class outside the known codes, with no earlier valid choice to keep, they are not,
// and the recalculation must stop instead of designing for zero actions.
bool Load_factors_usable(const LoadFactors& f);

}  // namespace tovran
