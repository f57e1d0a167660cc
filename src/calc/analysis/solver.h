#pragma once
// Direct stiffness method for the continuous beam: one Euler-Bernoulli bending element per
// span, two freedoms per node (deflection up, rotation counterclockwise; freedom d of node n is
// equation 2n + d - 2). The matrix is assembled with the restrained freedoms replaced by unit
// rows, held as a symmetric band and factorised once (K = U^T D U); each load case then costs
// one substitution.
#include <array>
#include <cstdint>

#include "model/analysis_vars.h"

namespace tovran {

// The ten upper-triangle values of the element stiffness, in the order
// K11 K12 K22 K13 K14 K23 K24 K33 K34 K44:
// 12EI/L^3, 6EI/L^2, 4EI/L, -12EI/L^3, 6EI/L^2, -6EI/L^2, 2EI/L, 12EI/L^3, -6EI/L^2, 4EI/L.
using ElementStiffness = std::array<double, 10>;
enum ElementEntry { K11, K12, K22, K13, K14, K23, K24, K33, K34, K44 };
ElementStiffness Element_stiffness(float length, double e, double inertia);

// Node 1 and the last node by their codes ("R": deflection held; "I": deflection and rotation
// held; anything else: free); every inner node of a beam of two or more spans is a simple
// support whatever its code. A beam with restraint_total 1 or less is a mechanism.
Restraints Build_restraint_list(std::int16_t span_count, const NodeSupports& supports);
// True when the restraints leave the beam free to move as a mechanism (fewer than two restrained
// freedoms): nothing can be computed for it.
inline bool Beam_is_mechanism(const Restraints& r) { return r.restraint_total < 2; }

// The assembled and factorised stiffness of one beam, the same for every load case.
struct BeamStiffness {
    Arr<std::int16_t, kMaxNodes> element_start_node{}, element_end_node{};
    Restraints restraints;
    std::int16_t equation_count = 0;
    std::int16_t band_width = 0;
    Arr<double, kMaxBand> band_matrix{};  // factorised in place
    Arr<double, kMaxBand> band_factor{};  // a copy of the factor, once factorised
    std::array<ElementStiffness, kMaxSpans + 1> element{};
    // False when the spans, E or I cannot make a stiffness (nothing assembled), or a pivot is not
    // a positive finite number: the beam is a mechanism or E I is degenerate; no load case may be
    // solved then.
    bool assembled = false;
    bool factorised = false;
};

BeamStiffness Assemble_and_factorise(std::int16_t span_count, const SpanLengths& span_length, double e_modulus,
                                     const Arr<double, kMaxSpans>& inertia, const NodeSupports& supports);

// Forward and back substitution with the factor, in place on y (entries 1..n).
void Solve_band_system(std::int16_t n, std::int16_t b, const Arr<double, kMaxBand>& factor, Arr<double, kMaxBand>& y);

// f = K u of span s from the node displacements, in freedom directions (up, counterclockwise):
// force and moment at the start node, force and moment at the end node.
std::array<float, 4> Element_end_forces(const BeamStiffness& k, int span, const Arr<double, kMaxBand>& displacement);

}  // namespace tovran
