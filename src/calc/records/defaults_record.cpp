#include "calc/records/defaults_record.h"

#include "model/model.h"
#include "platform/record_file.h"

namespace tovran {

std::vector<std::uint8_t> Encode_defaults_record() {
    const Model& m = model();
    platform::RecordWriter w(kDefaultsRecordLength);
    w.text(Ui_language_stored(m), kLanguageWidth);
    w.text(Annex_code_stored(m), kAnnexWidth);
    for (std::int16_t v : {m.psi0_q1_index, m.psi0_q2_index, m.safety_class_swe, m.reliability_class_nor,
                           m.reliability_class_fin, m.reliability_class_den, m.psi2_q1_sls_index,
                           m.psi0_q2_sls_index, m.psi2_q2_sls_index})
        w.i16(v);
    for (float v : {m.gamma_m_user, m.kcr_user, m.user_g_factor_sls_a, m.user_g_factor_sls_b, m.user_g_factor_uls_a,
                    m.user_g_factor_uls_b, m.user_q1_factor_sls_a, m.user_q1_factor_sls_b, m.user_q1_factor_uls_a,
                    m.user_q1_factor_uls_b, m.user_q2_factor_sls_a, m.user_q2_factor_sls_b, m.user_q2_factor_uls_a,
                    m.user_q2_factor_uls_b})
        w.f32(v);
    return w.bytes();
}

void Decode_defaults_record(const std::vector<std::uint8_t>& record) {
    Model& m = model();
    platform::RecordReader r(record);
    m.ui_language_as_read = r.text(kLanguageWidth);
    m.ui_language = Language_from_text(m.ui_language_as_read.str());
    m.annex_code_as_read = r.text(kAnnexWidth);
    m.annex_code = Annex_from_text(m.annex_code_as_read.str());
    for (std::int16_t* v : {&m.psi0_q1_index, &m.psi0_q2_index, &m.safety_class_swe, &m.reliability_class_nor,
                            &m.reliability_class_fin, &m.reliability_class_den, &m.psi2_q1_sls_index,
                            &m.psi0_q2_sls_index, &m.psi2_q2_sls_index})
        *v = r.i16();
    for (float* v : {&m.gamma_m_user, &m.kcr_user, &m.user_g_factor_sls_a, &m.user_g_factor_sls_b,
                     &m.user_g_factor_uls_a, &m.user_g_factor_uls_b, &m.user_q1_factor_sls_a,
                     &m.user_q1_factor_sls_b, &m.user_q1_factor_uls_a, &m.user_q1_factor_uls_b,
                     &m.user_q2_factor_sls_a, &m.user_q2_factor_sls_b, &m.user_q2_factor_uls_a,
                     &m.user_q2_factor_uls_b})
        *v = r.f32();
}

void Set_missing_defaults() {
    Model& m = model();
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

}  // namespace tovran
