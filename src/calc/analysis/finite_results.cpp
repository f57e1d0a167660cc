// The guard between the analysis and everything that shows its results: the first value that
// is not a finite number.
#include <algorithm>
#include <cmath>

#include "calc/analysis/analysis.h"

namespace tovran {

namespace {

// Pairs a reported quantity with member pointers to its per-pattern combined rows and its two
// envelope rows, so one loop checks every station quantity the same way.
struct StationQuantity {
    ResultQuantity quantity;
    const StationValues Combination::*combined;
    const StationValues Envelopes::*max, Envelopes::*min;
};
constexpr StationQuantity kStationQuantities[] = {
    {ResultQuantity::Shear, &Combination::shear, &Envelopes::shear_max, &Envelopes::shear_min},
    {ResultQuantity::Moment, &Combination::moment, &Envelopes::moment_max, &Envelopes::moment_min},
    {ResultQuantity::Deflection, &Combination::deflection, &Envelopes::deflection_max, &Envelopes::deflection_min},
};

struct SupportQuantity {
    ResultQuantity quantity;
    const SupportValues Combination::*combined;
    const SupportValues Envelopes::*max, Envelopes::*min;
};
constexpr SupportQuantity kSupportQuantities[] = {
    {ResultQuantity::ReactionForce, &Combination::reaction_force, &Envelopes::reaction_force_max,
     &Envelopes::reaction_force_min},
    {ResultQuantity::ReactionMoment, &Combination::reaction_moment, &Envelopes::reaction_moment_max,
     &Envelopes::reaction_moment_min},
};

// Checks stations 1..count of one span row and skips slot 0. count is clamped to 0..kMaxStations,
// so a negative count checks nothing and returns true, while a count of 5 checks elements 1 to 5.
bool finite_rows(const StationValues& v, std::size_t span, int count) {
    const auto& row = v[span];
    const auto end = row.begin() + 1 + std::clamp<std::ptrdiff_t>(count, 0, static_cast<std::ptrdiff_t>(kMaxStations));
    return std::all_of(row.begin() + 1, end, [](float x) { return std::isfinite(x); });
}

}  // namespace

std::optional<NonFiniteResult> First_non_finite_result(const BeamProblem& p, const AnalysisResults& r) {
    // An unsolved analysis is not examined at all and reports nothing.
    if (!r.solved) return std::nullopt;
    // Clamping keeps every index inside the fixed arrays even when the problem's counts are out of
    // range.
    const int spans = std::clamp<int>(p.span_count, 0, kMaxSpans);
    const int supports = std::clamp<int>(r.stiffness.restraints.support_count, 0, kMaxNodes);
    // The search runs by quantity in table order and then by ascending span, so NaNs in the shear
    // of span 3 and the moment of span 1 report shear, span 3.
    for (const StationQuantity& q : kStationQuantities) {
        for (int s = 1; s <= spans; ++s) {
            const auto si = static_cast<std::size_t>(s);
            const int count = p.station_count[si];
            bool finite = finite_rows(r.envelopes.*q.max, si, count) && finite_rows(r.envelopes.*q.min, si, count);
            // Every stored pattern's combination is checked as well, not only the envelopes.
            for (const Combination& c : r.patterns) finite = finite && finite_rows(c.*q.combined, si, count);
            if (!finite) return NonFiniteResult{q.quantity, s};
        }
    }
    for (const SupportQuantity& q : kSupportQuantities) {
        for (int w = 1; w <= supports; ++w) {
            const auto wi = static_cast<std::size_t>(w);
            bool finite = std::isfinite((r.envelopes.*q.max)[wi]) && std::isfinite((r.envelopes.*q.min)[wi]);
            for (const Combination& c : r.patterns) finite = finite && std::isfinite((c.*q.combined)[wi]);
            // For reactions the reported index is the support number w, not a span.
            if (!finite) return NonFiniteResult{q.quantity, w};
        }
    }
    return std::nullopt;
}

}  // namespace tovran
