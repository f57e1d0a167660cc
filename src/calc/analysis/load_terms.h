#pragma once
// Fixed-end load terms: the shear, moment and deflection of each span clamped at both ends
// under its loads. The solver adds the effect of the node displacements, so these are the
// particular part of the exact solution of the continuous beam.
//
// Every shape is given by its simple-beam shear V0(x), moment M0(x) and its clamped-end
// moments MA, MB (hogging positive for a downward load):
//   V(x) = V0(x) + (MA - MB) / L,    M(x) = M0(x) - (MA + (MB - MA) x / L).
// Deflection terms are EI x w, w positive downward.
#include <cstdint>
#include <utility>
#include <vector>

#include "model/analysis_vars.h"

namespace tovran {

using SpanForces = Arr2<float, kMaxSpans, kMaxSlots>;
using SpanDeflections = Arr2<double, kMaxSpans, kMaxSlots>;

// Point load P (down) at a; a is moved to 0.001 m from an end when closer.
void Point_load_fixed_forces(std::int16_t span, float length, float x, std::int16_t k, float p, float& a,
                             SpanForces& forces);
// Linearly varying load q1 at x1 to q2 at x2 (exact MA, MB from the area and centroid of M0).
void Trapezoid_fixed_forces(std::int16_t span, float length, float x, std::int16_t k, float x1, float x2,
                            float q1, float q2, SpanForces& forces);
// Concentrated moment C (clockwise) inside the span at a.
void Moment_load_fixed_forces(std::int16_t span, float length, float x, std::int16_t k, float c, float& a,
                              SpanForces& forces);

void Point_load_fixed_deflection(std::int16_t span, float length, float x, std::int16_t k, float p, float& a,
                                 SpanDeflections& defl);
void Uniform_load_fixed_deflection(std::int16_t span, float length, float x, std::int16_t k, float q,
                                   SpanDeflections& defl);
void Trapezoid_fixed_deflection(std::int16_t span, float length, float x, std::int16_t k, float x1, float x2,
                                float q1, float q2, SpanDeflections& defl);
void Moment_load_fixed_deflection(std::int16_t span, float length, float x, std::int16_t k, float c, float& a,
                                  SpanDeflections& defl);

// While set, every concentrated moment that a walk applies at a node is also appended here as
// (equation, moment), in the order applied, so that a walk's effect can be replayed exactly.
void Set_nodal_moment_log(std::vector<std::pair<int, float>>* log);

// The walks over the load tables.
void G_fixed_forces();
void G_fixed_deflections();
void Q1_span_fixed_forces(std::int16_t span);
void Q2_span_fixed_forces(std::int16_t span);
void Q1_span_fixed_deflections(std::int16_t span);
void Q2_span_fixed_deflections(std::int16_t span);

}  // namespace tovran
