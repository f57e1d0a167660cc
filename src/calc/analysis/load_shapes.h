#pragma once
// Fixed-end load terms: the shear, moment and deflection of a span clamped at both ends under
// one load, at every station of the span. The solver adds the effect of the node displacements,
// so these are the particular part of the exact solution of the continuous beam.
//
// Every shape is given by its simple-beam shear V0(x), moment M0(x) and its clamped-end
// moments MA, MB (hogging positive for a downward load):
//   V(x) = V0(x) + (MA - MB) / L,    M(x) = M0(x) - (MA + (MB - MA) x / L).
// Shear and moment are in the station convention (moment sagging positive, shear dM/dx);
// deflection terms are EI x w with w positive downward (kN m3). Positions are in m from the
// left end of the span, distributed loads in kN/m (downward positive), point loads in kN
// (downward positive), moments in kNm (clockwise positive).
#include <cstdint>

#include "model/analysis_vars.h"

namespace tovran {

// The stations of one span as the load terms and the solver read them: row 1 is x = 0, row 2
// the span end, rows 3.. the interior stations.
struct SpanStations {
    int count = 0;
    float length = 0;                    // m
    Arr<float, kMaxStations> x{};        // as stored in the station table
    Arr<double, kMaxStations> xd{};      // x
    Arr<double, kMaxStations> rest{};    // L - x
    bool interior_ascending = false;     // rows 3..count in ascending order, as tidied
};
SpanStations Span_stations(float length, std::int16_t count, const Arr<float, kMaxStations>& x);

// The terms of the loads of one case on one span, summed in the order the loads are applied.
struct SpanTerms {
    Arr<float, kMaxStations> shear, moment;  // fixed-beam V (kN) and M (kNm) at station k
    Arr<double, kMaxStations> ei_deflection;  // EI x w at station k, w downward
    // Sets the rows of a span with count stations to 0 (the end stations always).
    void clear(int count);
};

// Uniform load over the whole span: the forces of the trapezoid from 0 to L with q1 = q2 = q;
// EI w = q x^2 (L - x)^2 / 24. A zero load adds nothing.
struct UniformLoad {
    float q = 0;
    void add_terms(const SpanStations& st, SpanTerms& t) const;
};

// Load varying linearly from q1 at x1 to q2 at x2. Forces exact: simple-beam values, MA and MB
// from the area and centroid of the simple-beam moment diagram. Deflection: the load cut into
// twenty equal segments, each a point load at its middle. A load of no length or no intensity
// is no load and adds nothing.
struct TrapezoidLoad {
    float x1 = 0, x2 = 0, q1 = 0, q2 = 0;
    bool usable() const;
    void add_terms(const SpanStations& st, SpanTerms& t) const;
    void add_forces(const SpanStations& st, SpanTerms& t) const;
    void add_deflection(const SpanStations& st, SpanTerms& t) const;
};

// Point load P at a (MA = P a b^2 / L^2, MB = P a^2 b / L^2). The forces take the load where it
// stands, an end included (a position beyond the span is taken at its end): the start row is
// always left of the load and the end row always right of it, since they hold the clamped-end
// forces, and every other station left of the load when x < a. The deflection is
// P b^2 x^2 (3aL - (3a + b) x) / (6 L^3) for x <= a and its mirror image for x > a, and nothing
// for a load within 0.001 m of an end (the node carries it).
struct PointLoad {
    float p = 0, a = 0;
    void add_terms(const SpanStations& st, SpanTerms& t) const;
};

// Concentrated moment C at a. Within 0.001 m of an end it acts on the rotation of that node
// and adds no forces at the stations; inside the span V = -6 C a b / L^3 at every station and
// M(x) = V x + C b (2a - b) / L^2, plus C from the load point on. The deflection is added for
// every position: C b x^2 (L - 3a + 2ax/L) / (2L^2) for x <= a,
// -C a (L - x)^2 (a - 2bx/L) / (2L^2) for x > a, with a taken 0.0001 m from the start or
// 0.00001 m from the end when it lies within 0.001 m of it.
struct MomentLoad {
    float c = 0, a = 0;
    enum class Acts { InSpan, OnStartNode, OnEndNode };
    Acts acts(float length) const;
    void add_terms(const SpanStations& st, SpanTerms& t) const;
};

// Whether a station at x lies left of a point load or moment at a. A station that stands for
// the load lies on it (the tidy step moved it there) and takes the values right of the jump.
// The end rows of a span go by their role instead (see PointLoad).
bool Station_left_of_load(float x, float a);

}  // namespace tovran
