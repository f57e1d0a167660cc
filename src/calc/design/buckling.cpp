// Lateral torsional buckling of a rectangular member in bending, EN 1995-1-1 6.3.3.
#include <cmath>

#include "calc/design/design.h"

namespace tovran {

float Effective_length(float brace_spacing, float lef_factor, float h, bool load_at_tension_edge) {
    const float lef = brace_spacing * lef_factor;
    // A load on the compression edge destabilises (+2h); on the tension edge it restrains (-0.5h).
    return load_at_tension_edge ? static_cast<float>(lef - 0.5 * h / 1000.0)
                                : static_cast<float>(lef + 2.0 * h / 1000.0);
}

float Kcrit_from_lambda(float lambda_rel) {
    if (lambda_rel <= 0.75f) return 1.0f;
    if (lambda_rel < 1.4f) return static_cast<float>(1.56 - 0.75 * lambda_rel);
    return static_cast<float>(1.0 / (static_cast<double>(lambda_rel) * lambda_rel));
}

BucklingFactors Buckling_factors(float b, float h, float lef, float e0_05, float fm_k) {
    // An effective length of zero or less (load at the tension edge of a deep section with a
    // short l lef/l): the compression edge cannot deflect sideways over any length, so there is
    // no critical stress to reach and no reduction.
    if (!(lef > 0)) return {0.0f, 0.0f, 1.0f};
    const double b2 = 0.78 * static_cast<double>(b) * b;
    const auto sigma = static_cast<float>(b2 * e0_05 / (static_cast<double>(h) * lef * 1000.0));
    const auto lambda = static_cast<float>(std::sqrt(static_cast<double>(fm_k) / sigma));
    return {sigma, lambda, Kcrit_from_lambda(lambda)};
}

std::vector<SpanBuckling> Lateral_buckling(std::span<const SpanBucklingInput> spans, bool load_at_tension_edge,
                                           float b, float h, float e0_05, float fm_k) {
    std::vector<SpanBuckling> out;
    out.reserve(spans.size());
    for (const SpanBucklingInput& s : spans) {
        const float lef = Effective_length(s.brace_spacing, s.lef_factor, h, load_at_tension_edge);
        out.push_back({lef, Buckling_factors(b, h, lef, e0_05, fm_k)});
    }
    return out;
}

}  // namespace tovran
