/*
 * Fills a factor set from the settings. Ultimate_load_factors resolves the class factors and psi0,
 * then the six ultimate factors of the chosen annex. Serviceability_factors resolves psi2, psi0 of
 * Q2 and kdef, then the three final-deflection factors. Both take the earlier factors by value and
 * change only what a setting selects, so an out-of-range setting keeps the older value.
 * Load_factors_usable then checks whether the result can drive a calculation.
 */
#include "calc/analysis/load_factors.h"

#include <cmath>

namespace tovran {

namespace {

// psi0: positions 0..8 are 0.2 .. 1.0; psi2: positions 0..10 are 0.0 .. 1.0. A position outside
// the list keeps the value.
void psi0_from_position(std::int16_t pos, float& psi) {
    static constexpr float kPsi0[9] = {0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0.8f, 0.9f, 1.0f};
    // Example: position 3 gives 0.5, while position 9 leaves psi unchanged.
    if (pos >= 0 && pos <= 8) psi = kPsi0[pos];
}
void psi2_from_position(std::int16_t pos, float& psi) {
    static constexpr float kPsi2[11] = {0.0f, 0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0.8f, 0.9f, 1.0f};
    if (pos >= 0 && pos <= 10) psi = kPsi2[pos];
}

// A class factor by class 1, 2, 3 (0 where the list has none); a class outside keeps it.
void class_factor(std::int16_t cls, const float (&by_class)[3], float& factor) {
    // A 0 entry means the class has no factor, so the earlier value stays; Norway class 3 keeps
    // its value, and Sweden class 2 gives 0.91.
    if (cls >= 1 && cls <= 3 && by_class[cls - 1] != 0.0f) factor = by_class[cls - 1];
}

// A product of factors formed in double precision and stored in single precision.
float product(double a, double b = 1.0, double c = 1.0) { return static_cast<float>(a * b * c); }

void set_uls(LoadFactors& f, float g_a, float g_b, float q1_a, float q1_b, float q2_a, float q2_b) {
    f.g_factor_610a = g_a;
    f.g_factor_610b = g_b;
    f.q1_factor_610a = q1_a;
    f.q1_factor_610b = q1_b;
    f.q2_factor_610a = q2_a;
    f.q2_factor_610b = q2_b;
}

}  // namespace

LoadFactors Ultimate_load_factors(const LoadFactorSettings& s, LoadFactors f) {
    class_factor(s.reliability_class_nor, {0.9f, 1.0f, 0.0f}, f.kfi_nor);
    class_factor(s.safety_class_swe, {0.83f, 0.91f, 1.0f}, f.sk_swe);
    class_factor(s.reliability_class_fin, {0.9f, 1.0f, 1.1f}, f.kfi_fin);
    class_factor(s.reliability_class_den, {0.9f, 1.0f, 1.1f}, f.kfi_den);
    psi0_from_position(s.psi0_q1_index, f.psi0_q1);
    psi0_from_position(s.psi0_q2_index, f.psi0_q2);

    // Read after the positions have been applied, so the ultimate factors use the newly chosen
    // psi0.
    const double p1 = f.psi0_q1, p2 = f.psi0_q2;
    switch (s.annex) {
        case Annex::Recommended:
            // Q1 takes the full 1.5 only in 6.10b and 1.5 psi0,1 in 6.10a, while Q2 takes 1.5
            // psi0,2 in both; psi0,1 0.7 gives a 6.10a Q1 factor of 1.05.
            set_uls(f, 1.35f, 1.1475f, product(1.5, p1), 1.5f, product(1.5, p2), product(1.5, p2));
            break;
        case Annex::Uk:
            set_uls(f, 1.35f, 1.24875f, product(1.5, p1), 1.5f, product(1.5, p2), product(1.5, p2));
            break;
        case Annex::Norway: {
            // The reliability class scales the variable actions only.
            const double k = f.kfi_nor;
            // Example: k 0.9 with psi0,1 0.7 gives a 6.10a Q1 factor of 0.9 * 1.5 * 0.7 = 0.945,
            // while G stays unscaled.
            set_uls(f, 1.35f, 1.2015f, product(k, 1.5, p1), product(k, 1.5), product(k, 1.5, p2), product(k, 1.5, p2));
            break;
        }
        case Annex::Sweden: {
            const double sk = f.sk_swe;
            // Unlike the other annexes here, sk also scales both G factors.
            set_uls(f, product(sk, 1.35), product(sk, 0.89, 1.35), product(sk, 1.5, p1), product(sk, 1.5),
                    product(sk, 1.5, p2), product(sk, 1.5, p2));
            break;
        }
        case Annex::Finland: {
            // Expression 6.10a is in effect G alone.
            const double k = f.kfi_fin;
            // 0.0001 passes the positive check in Load_factors_usable, where 0 would fail it.
            set_uls(f, product(k, 1.35), product(k, 1.15), 0.0001f, product(k, 1.5), 0.0001f, product(k, 1.5, p2));
            break;
        }
        case Annex::Denmark: {
            const double k = f.kfi_den;
            set_uls(f, product(k, 1.2), product(k), 0.0001f, product(k, 1.5), 0.0001f, product(k, 1.5, p2));
            break;
        }
        // These leave the six ultimate factors exactly as passed in.
        case Annex::User:
        case Annex::Unknown:
            break;
    }
    return f;
}

LoadFactors Serviceability_factors(const LoadFactorSettings& s, LoadFactors f) {
    psi2_from_position(s.psi2_q1_sls_index, f.psi2_q1_sls);
    psi0_from_position(s.psi0_q2_sls_index, f.psi0_q2_sls);
    psi2_from_position(s.psi2_q2_sls_index, f.psi2_q2_sls);
    // Service classes 1..3 give kdef 0.6, 0.8 and 2.0.
    class_factor(s.service_class, {0.6f, 0.8f, 2.0f}, f.kdef);
    const double kdef = f.kdef;
    // Example: kdef 0.8 with psi2,1 0.3 gives G 1.8 and Q1 1.24; psi0,2 0.7 with psi2,2 0.3 gives
    // Q2 0.7 + 0.24 = 0.94.
    f.g_factor_sls = static_cast<float>(1.0 + kdef);
    f.q1_factor_sls = static_cast<float>(1.0 + static_cast<double>(f.psi2_q1_sls) * kdef);
    f.q2_factor_sls = static_cast<float>(static_cast<double>(f.psi0_q2_sls) + static_cast<double>(f.psi2_q2_sls) * kdef);
    return f;
}

bool Load_factors_usable(const LoadFactors& f) {
    // isfinite rejects NaN and infinity, and v > 0 rejects zero and negative values.
    auto positive = [](float v) { return std::isfinite(v) && v > 0.0f; };
    // kdef must be known as well: without it the final deflection would be the elastic one.
    return positive(f.kdef) && positive(f.g_factor_sls) && positive(f.g_factor_610a) && positive(f.g_factor_610b) &&
           positive(f.q1_factor_sls) && positive(f.q1_factor_610a) && positive(f.q1_factor_610b) &&
           positive(f.q2_factor_sls) && positive(f.q2_factor_610a) && positive(f.q2_factor_610b);
}

}  // namespace tovran
