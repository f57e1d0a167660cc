/*
 * Orders one span's stations by position into a 1-based curve, and from neighbouring values finds
 * interior peaks and zero-moment marks; the span-to-deflection ratio stands apart.
 */
#include "windows/report/envelope_marks.h"

#include <cmath>

namespace tovran {

SpanCurve Span_curve_in_order(const StationCounts& counts, const StationTable& positions,
                              const Arr2<float, kMaxSpans, kMaxStations>& values, int span) {
    SpanCurve c;
    const auto s = uz(span);
    const int count = counts[s];
    if (count < 2) return c;
    c.n = count;
    // Sized count + 1 so that entries 1..count index directly; element 0 stays 0.
    c.position.assign(uz(count) + 1, 0.0f);
    c.value.assign(uz(count) + 1, 0.0f);
    auto put = [&](int entry, int station) {
        c.position[uz(entry)] = positions[s][uz(station)];
        c.value[uz(entry)] = values[s][uz(station)];
    };
    put(1, 1);
    for (int station = 3; station <= count; ++station) put(station - 1, station);
    // With count 4, entries 1..4 take stations 1, 3, 4, 2: the inner stations move down one entry
    // and station 2 comes last.
    put(count, 2);
    return c;
}

bool Is_interior_peak(const std::vector<float>& value, int n, int k) {
    if (k <= 1 || k >= n) return false;
    const float here = std::fabs(value[uz(k)]);
    // A negated comparison, so a NaN magnitude is no peak either.
    if (!(here > std::fabs(value[uz(k - 1)]))) return false;
    for (int j = k + 1; j <= n; ++j) {
        const float next = std::fabs(value[uz(j)]);
        // The first later value that differs decides, so equal values after k count as one
        // plateau.
        if (next != here) return next < here;
    }
    return false;
}

ZeroMark Zero_moment_mark(float value_k, float value_next, bool patterned) {
    const bool zero_k = value_k == 0.0f, zero_next = value_next == 0.0f;
    if (zero_k == zero_next) return ZeroMark::None;
    const float other = zero_next ? value_k : value_next;
    if (other < 0) return patterned ? ZeroMark::Below : ZeroMark::Above;
    if (other > 0) return patterned ? ZeroMark::Above : ZeroMark::None;
    return ZeroMark::None;  // not a number
}

float Zero_moment_position(float position_k, float position_next) { return (position_k + position_next) / 2; }

double Span_deflection_ratio(float span_length_m, float deflection_mm) {
    if (deflection_mm == 0.0f) return 0.0;
    // For example 6 m over 12 mm gives 6000 / 12 = 500, whatever the deflection's sign.
    return std::fabs(static_cast<double>(span_length_m) * 1000.0 / static_cast<double>(deflection_mm));
}

}  // namespace tovran
