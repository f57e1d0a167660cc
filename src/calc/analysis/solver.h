#pragma once
// Direct stiffness method for the continuous beam: one Euler-Bernoulli bending element per
// span, two freedoms per node (deflection up, rotation counterclockwise). The matrix is
// assembled with the restrained freedoms replaced by unit rows, held as a symmetric band and
// factorised once (K = U^T D U); each load case then costs one substitution.
#include <array>
#include <cstdint>

#include "model/analysis_vars.h"

namespace tovran {

// The ten upper-triangle values of the element stiffness, in the order
// K11 K12 K22 K13 K14 K23 K24 K33 K34 K44.
using ElementStiffness = std::array<double, 10>;

// Assembles and factorises the stiffness matrix of the current geometry, supports and section.
// Returns false when a pivot is not a positive finite number: the beam is unstable or its
// stiffness is degenerate (E x I not positive), and no load case may be solved. The caller then
// reports message 500 and produces no results.
bool Assemble_and_factorise();

void Number_element_nodes();
void Build_restraint_list();
// k = 12EI/L^3, 6EI/L^2, 4EI/L, -12EI/L^3, 6EI/L^2, -6EI/L^2, 2EI/L, 12EI/L^3, -6EI/L^2, 4EI/L.
void Element_stiffness(std::int16_t span, float length, const Arr<double, kMaxSpans>& inertia, double e,
                       ElementStiffness& k);
void Assemble_band_matrix();
// Factorises band_matrix in place (no pivoting) and copies it to band_factor. Returns false at
// the first pivot that is not positive and finite.
bool Factorise_band_matrix(std::int16_t n, std::int16_t b);

void Build_load_vector();
void Solve_load_case();
void Solve_band_system(std::int16_t n, std::int16_t b, Arr<double, kMaxBand>& y);

void Analyse_span_results(std::int16_t span);
void Add_support_reactions(std::int16_t span);
void Span_forces_at_stations(std::int16_t span);
void Span_deflection_at_stations(std::int16_t span);

}  // namespace tovran
