// Lateral torsional buckling of a rectangular member in bending, EN 1995-1-1 6.3.3.
#include <cmath>

#include "calc/design/design.h"
#include "windows/design/design_display.h"
#include "model/model.h"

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

void Compute_effective_lengths() {
    auto& m = model();
    for (int s = 1; s <= m.span_count && s <= 5; ++s) {
        const auto i = static_cast<std::size_t>(s);
        m.ltb_lef[i] = Effective_length(m.ltb_brace_spacing[i], m.ltb_lef_factor[i], m.section_h,
                                        m.ltb_load_at_tension_edge != 0);
    }
    Show_effective_lengths();
    Compute_buckling_factors();
}

void Compute_buckling_factors() {
    auto& m = model();
    for (int s = 1; s <= m.span_count && s <= 5; ++s) {
        const auto i = static_cast<std::size_t>(s);
        const BucklingFactors f = Buckling_factors(m.section_b, m.section_h, m.ltb_lef[i], m.e0_05, m.fm_k);
        m.ltb_sigma_crit[i] = f.sigma_crit;
        m.ltb_lambda_rel[i] = f.lambda_rel;
        m.ltb_kcrit[i] = f.kcrit;
    }
    Show_buckling_factors();
}

}  // namespace tovran
