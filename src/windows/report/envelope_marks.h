#pragma once
// The characteristic points of an envelope along one span, as pure functions of the station
// table and the envelope values: the stations in order of position, the interior peaks, the
// points of zero moment and the ratio of span to deflection. The printed envelope diagrams use
// them; a diagram on screen that labels the same points can call the same functions.
#include <cstdint>
#include <vector>

#include "model/analysis_vars.h"

namespace tovran {

// One span of an envelope in order of position. Entries 1..n are used (element 0 stays empty, so
// that entry k is the k-th station from the left): entry 1 is the span's start, entry n its end.
struct SpanCurve {
    int n = 0;
    std::vector<float> position;  // m from the left end of the span
    std::vector<float> value;
};

// The stations of `span` in order of position: station 1, stations 3..count, then station 2
// (the station tables keep the span's two ends in rows 1 and 2 and the inner stations after them).
SpanCurve Span_curve_in_order(const StationCounts& counts, const StationTable& positions,
                              const Arr2<float, kMaxSpans, kMaxStations>& values, int span);

// True when entry k (1 < k < n) is a local extreme of the magnitude: larger than the entry
// before it and larger than the first entry after it that differs from it. A run of equal
// values (a constant moment between two point loads) counts once, at its first entry; a run
// that reaches the end of the span is no interior peak.
bool Is_interior_peak(const std::vector<float>& value, int n, int k);

// Where a point of zero moment between two neighbouring entries is marked, or not at all. A
// segment holds one when exactly one of its two values is exactly 0 (an envelope keeps 0 where
// no combination reaches its sign). After a single combination every zero point shows in exactly
// one of the two envelopes, at the end of a negative region, so only those are marked; after
// the load patterns of a continuous beam both envelopes mark their own regions, positive ones
// above the axis and negative ones below.
enum class ZeroMark { None, Above, Below };
ZeroMark Zero_moment_mark(float value_k, float value_next, bool patterned);

// The position given for a marked zero point: the middle of its segment, m from the span start.
float Zero_moment_position(float position_k, float position_next);

// The ratio of span to deflection, both in mm: L x 1000 / |w| (L in m, w in mm); 0 when w is 0.
double Span_deflection_ratio(float span_length_m, float deflection_mm);

}  // namespace tovran
