#include "calc/analysis/load_factors.h"

#include <cmath>
#include <string>

#include "model/model.h"

namespace tovran {

namespace {

// psi0: positions 0..8 are 0.2 .. 1.0; psi2: positions 0..10 are 0.0 .. 1.0. A position outside
// the list keeps the value.
void psi0_from_position(std::int16_t pos, float& psi) {
    static constexpr float kPsi0[9] = {0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0.8f, 0.9f, 1.0f};
    if (pos >= 0 && pos <= 8) psi = kPsi0[pos];
}
void psi2_from_position(std::int16_t pos, float& psi) {
    static constexpr float kPsi2[11] = {0.0f, 0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0.8f, 0.9f, 1.0f};
    if (pos >= 0 && pos <= 10) psi = kPsi2[pos];
}

// A product of factors formed in double precision and stored in single precision.
float product(double a, double b = 1.0, double c = 1.0) { return static_cast<float>(a * b * c); }

void set_uls(float g_a, float g_b, float q1_a, float q1_b, float q2_a, float q2_b) {
    Model& m = model();
    m.g_factor_610a = g_a;
    m.g_factor_610b = g_b;
    m.q1_factor_610a = q1_a;
    m.q1_factor_610b = q1_b;
    m.q2_factor_610a = q2_a;
    m.q2_factor_610b = q2_b;
}

}  // namespace

void Set_load_factors() {
    Model& m = model();
    // Class factors of every choice; a class outside the list keeps its factor.
    switch (m.reliability_class_nor) {
        case 1: m.kfi_nor = 0.9f; break;
        case 2: m.kfi_nor = 1.0f; break;
        default: break;
    }
    switch (m.safety_class_swe) {
        case 1: m.sk_swe = 0.83f; break;
        case 2: m.sk_swe = 0.91f; break;
        case 3: m.sk_swe = 1.0f; break;
        default: break;
    }
    switch (m.reliability_class_fin) {
        case 1: m.kfi_fin = 0.9f; break;
        case 2: m.kfi_fin = 1.0f; break;
        case 3: m.kfi_fin = 1.1f; break;
        default: break;
    }
    switch (m.reliability_class_den) {
        case 1: m.kfi_den = 0.9f; break;
        case 2: m.kfi_den = 1.0f; break;
        case 3: m.kfi_den = 1.1f; break;
        default: break;
    }
    psi0_from_position(m.psi0_q1_index, m.psi0_q1);
    psi0_from_position(m.psi0_q2_index, m.psi0_q2);

    const double p1 = m.psi0_q1, p2 = m.psi0_q2;
    const std::string_view code = Annex_text(m.annex_code);
    if (code == "Euc") {
        set_uls(1.35f, 1.1475f, product(1.5, p1), 1.5f, product(1.5, p2), product(1.5, p2));
    } else if (code == "Uk ") {
        set_uls(1.35f, 1.24875f, product(1.5, p1), 1.5f, product(1.5, p2), product(1.5, p2));
    } else if (code == "Nor") {
        // The reliability class scales the variable actions only.
        const double k = m.kfi_nor;
        set_uls(1.35f, 1.2015f, product(k, 1.5, p1), product(k, 1.5), product(k, 1.5, p2), product(k, 1.5, p2));
    } else if (code == "Swe") {
        const double sk = m.sk_swe;
        set_uls(product(sk, 1.35), product(sk, 0.89, 1.35), product(sk, 1.5, p1), product(sk, 1.5),
                product(sk, 1.5, p2), product(sk, 1.5, p2));
    } else if (code == "Fin") {
        const double k = m.kfi_fin;
        set_uls(product(k, 1.35), product(k, 1.15), 0.0001f, product(k, 1.5), 0.0001f, product(k, 1.5, p2));
    } else if (code == "Den") {
        const double k = m.kfi_den;
        set_uls(product(k, 1.2), product(k), 0.0001f, product(k, 1.5), 0.0001f, product(k, 1.5, p2));
    }
}

void Set_sls_factors() {
    Model& m = model();
    psi2_from_position(m.psi2_q1_sls_index, m.psi2_q1_sls);
    psi0_from_position(m.psi0_q2_sls_index, m.psi0_q2_sls);
    psi2_from_position(m.psi2_q2_sls_index, m.psi2_q2_sls);
    switch (m.service_class) {
        case 1: m.kdef = 0.6f; break;
        case 2: m.kdef = 0.8f; break;
        case 3: m.kdef = 2.0f; break;
        default: break;
    }
    const double kdef = m.kdef;
    m.g_factor_sls = static_cast<float>(1.0 + kdef);
    m.q1_factor_sls = static_cast<float>(1.0 + static_cast<double>(m.psi2_q1_sls) * kdef);
    m.q2_factor_sls = static_cast<float>(static_cast<double>(m.psi0_q2_sls) + static_cast<double>(m.psi2_q2_sls) * kdef);
}

bool Load_factors_usable() {
    const Model& m = model();
    auto positive = [](float f) { return std::isfinite(f) && f > 0.0f; };
    // kdef must be known as well: without it the final deflection would be the elastic one.
    return positive(m.kdef) && positive(m.g_factor_sls) && positive(m.g_factor_610a) &&
           positive(m.g_factor_610b) && positive(m.q1_factor_sls) && positive(m.q1_factor_610a) &&
           positive(m.q1_factor_610b) && positive(m.q2_factor_sls) && positive(m.q2_factor_610a) &&
           positive(m.q2_factor_610b);
}

}  // namespace tovran
