#pragma once
// Partial factors of the national choice for EN 1990 expressions 6.10a and 6.10b, the psi
// values, the class factors and the factors of the final deflection with kdef.
namespace tovran {

// Class factors, psi0 values and the six ultimate factors of the national choice. A code it
// does not know leaves the factors as they were.
void Set_load_factors();
// psi values of the serviceability combination, kdef and the three serviceability factors.
void Set_sls_factors();
// True when every one of the nine design factors is a positive number. After a national choice
// or class outside the known codes, with no earlier valid choice to keep, they are not, and the
// recalculation must stop instead of designing for zero actions.
bool Load_factors_usable();

}  // namespace tovran
