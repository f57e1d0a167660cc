#include "calc/records/defaults_record.h"

#include <cmath>

#include "model/model.h"
#include "platform/record_file.h"

namespace tovran {

namespace {

// A list position or class field and the values its control offers.
struct IntegerField {
    const char* name;
    std::int16_t CoreVars::*value;
    std::int16_t lowest, highest;
};
// A factor and the value it must exceed (a finite number in any case).
struct FactorField {
    const char* name;
    float CoreVars::*value;
    float above;
};

constexpr IntegerField kIntegerFields[] = {
    {"psi0_q1_index", &CoreVars::psi0_q1_index, 0, 8},
    {"psi0_q2_index", &CoreVars::psi0_q2_index, 0, 8},
    {"safety_class_swe", &CoreVars::safety_class_swe, 1, 3},
    {"reliability_class_nor", &CoreVars::reliability_class_nor, 1, 2},
    {"reliability_class_fin", &CoreVars::reliability_class_fin, 1, 3},
    {"reliability_class_den", &CoreVars::reliability_class_den, 1, 3},
    {"psi2_q1_sls_index", &CoreVars::psi2_q1_sls_index, 0, 10},
    {"psi0_q2_sls_index", &CoreVars::psi0_q2_sls_index, 0, 8},
    {"psi2_q2_sls_index", &CoreVars::psi2_q2_sls_index, 0, 10},
};

constexpr float kMaterialFactorFloor = 0.001f;  // gamma_M and kcr
constexpr float kLoadFactorFloor = 0.01f;       // the user load factors

constexpr FactorField kFactorFields[] = {
    {"gamma_m_user", &CoreVars::gamma_m_user, kMaterialFactorFloor},
    {"kcr_user", &CoreVars::kcr_user, kMaterialFactorFloor},
    {"user_g_factor_sls_a", &CoreVars::user_g_factor_sls_a, kLoadFactorFloor},
    {"user_g_factor_sls_b", &CoreVars::user_g_factor_sls_b, kLoadFactorFloor},
    {"user_g_factor_uls_a", &CoreVars::user_g_factor_uls_a, kLoadFactorFloor},
    {"user_g_factor_uls_b", &CoreVars::user_g_factor_uls_b, kLoadFactorFloor},
    {"user_q1_factor_sls_a", &CoreVars::user_q1_factor_sls_a, kLoadFactorFloor},
    {"user_q1_factor_sls_b", &CoreVars::user_q1_factor_sls_b, kLoadFactorFloor},
    {"user_q1_factor_uls_a", &CoreVars::user_q1_factor_uls_a, kLoadFactorFloor},
    {"user_q1_factor_uls_b", &CoreVars::user_q1_factor_uls_b, kLoadFactorFloor},
    {"user_q2_factor_sls_a", &CoreVars::user_q2_factor_sls_a, kLoadFactorFloor},
    {"user_q2_factor_sls_b", &CoreVars::user_q2_factor_sls_b, kLoadFactorFloor},
    {"user_q2_factor_uls_a", &CoreVars::user_q2_factor_uls_a, kLoadFactorFloor},
    {"user_q2_factor_uls_b", &CoreVars::user_q2_factor_uls_b, kLoadFactorFloor},
};

bool factor_usable(float v, float above) { return std::isfinite(v) && v > above; }

// The national choices that have factor rules: the four the Setup window offers, and the
// British, Finnish and Danish ones that only a file brings (as a project file may).
bool annex_with_factor_rules(Annex a) { return a != Annex::Unknown; }

void missing_defaults(CoreVars& m) {
    m.ui_language = Language::English;
    m.annex_code = Annex::Recommended;
    // Imposed loads of category A: psi0 = 0.7 (item 5 of "0.2".."1.0"), psi2 = 0.3 (item 3 of "0.0".."1.0").
    m.psi0_q1_index = 5;
    m.psi0_q2_index = 5;
    m.psi0_q2_sls_index = 5;
    m.psi2_q1_sls_index = 3;
    m.psi2_q2_sls_index = 3;
    // The classes whose factors are 1.0.
    m.reliability_class_nor = 2;
    m.safety_class_swe = 3;
    m.reliability_class_fin = 2;
    m.reliability_class_den = 2;
    m.gamma_m_user = 1.25f;
    m.kcr_user = 0.67f;
    // EN 1990 recommended values: 6.10a 1.35 G + 1.5 psi0 Q; 6.10b 0.85 x 1.35 G + 1.5 Q1 + 1.5 psi0 Q2.
    m.user_g_factor_uls_a = 1.35f;
    m.user_g_factor_uls_b = 1.1475f;
    m.user_q1_factor_uls_a = 1.05f;
    m.user_q1_factor_uls_b = 1.5f;
    m.user_q2_factor_uls_a = 1.05f;
    m.user_q2_factor_uls_b = 1.05f;
    for (float* v : {&m.user_g_factor_sls_a, &m.user_g_factor_sls_b, &m.user_q1_factor_sls_a,
                     &m.user_q1_factor_sls_b, &m.user_q2_factor_sls_a, &m.user_q2_factor_sls_b})
        *v = 1.0f;
}

}  // namespace

std::vector<std::uint8_t> Encode_defaults_record() {
    const Model& m = model();
    platform::RecordWriter w(kDefaultsRecordLength);
    w.text(Ui_language_stored(m), kLanguageWidth);
    w.text(Annex_code_stored(m), kAnnexWidth);
    for (const IntegerField& f : kIntegerFields) w.i16(m.*f.value);
    for (const FactorField& f : kFactorFields) w.f32(m.*f.value);
    return w.bytes();
}

std::vector<std::string> Decode_defaults_record(const std::vector<std::uint8_t>& record, std::size_t bytes_held) {
    Model& m = model();
    CoreVars recommended;
    missing_defaults(recommended);
    std::vector<std::string> refused;
    platform::RecordReader r(record);
    // A field is read only when the file holds every byte of it; reading beyond the end gives
    // zeros, which are no setting of the user's.
    auto held = [&](std::size_t width) { return r.position() + width <= bytes_held; };

    const bool language_held = held(kLanguageWidth);
    m.ui_language_as_read = r.text(kLanguageWidth);
    m.ui_language = Language_from_text(m.ui_language_as_read.str());
    if (!language_held || m.ui_language == Language::Unknown) {
        refused.push_back("ui_language");
        m.ui_language = recommended.ui_language;
    }
    const bool annex_held = held(kAnnexWidth);
    m.annex_code_as_read = r.text(kAnnexWidth);
    m.annex_code = Annex_from_text(m.annex_code_as_read.str());
    if (!annex_held || !annex_with_factor_rules(m.annex_code)) {
        refused.push_back("annex_code");
        m.annex_code = recommended.annex_code;
    }
    for (const IntegerField& f : kIntegerFields) {
        const bool whole = held(2);
        const std::int16_t v = r.i16();
        const bool ok = whole && v >= f.lowest && v <= f.highest;
        m.*f.value = ok ? v : recommended.*f.value;
        if (!ok) refused.push_back(f.name);
    }
    for (const FactorField& f : kFactorFields) {
        const bool whole = held(4);
        const float v = r.f32();
        const bool ok = whole && factor_usable(v, f.above);
        m.*f.value = ok ? v : recommended.*f.value;
        if (!ok) refused.push_back(f.name);
    }
    return refused;
}

void Set_missing_defaults() { missing_defaults(model()); }

std::optional<std::string> Refused_user_factor(const CoreVars& m) {
    for (const FactorField& f : kFactorFields)
        if (!factor_usable(m.*f.value, f.above)) return f.name;
    return std::nullopt;
}

}  // namespace tovran
