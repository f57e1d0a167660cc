#pragma once
// Inputs, settings, texts and state flags of the open project: geometry and supports,
// section and material choice, classes, national choice, design inputs per support and span.
#include <string>

#include "model/arrays.h"
#include "model/codes.h"
#include "model/fixed_text.h"

namespace tovran {

namespace platform { class Form; }

struct CoreVars {
    // Geometry and supports
    std::int16_t span_count = 0;
    std::int16_t previous_span_count = 0;
    Arr<float, 5> span_length{};
    std::int16_t node_count = 0;
    Support start_support_code = Support::Unknown, end_support_code = Support::Unknown;
    Arr<Support, 6> support_code = Filled<Support, 6>(Support::Unknown);
    Arr<float, 5> span_draw_width{};

    // Section and material choice
    BeamType beam_type = BeamType::Unknown;
    std::int16_t sawn_class_index = 0;
    std::int16_t glulam_class_index = 0;
    flag standard_section = 0;
    std::int16_t sawn_section_index = 0, glulam_section_index = 0, kerto_section_index = 0,
                 kbeam_section_index = 0, ranti_section_index = 0;
    SectionShape section_shape = SectionShape::Unknown;
    float section_b = 0, section_h = 0, section_d = 0;
    flag self_weight_included = 0;

    // Classes and factor settings
    std::int16_t load_duration_class = 0;
    FixedText<25> load_duration_text;
    std::int16_t service_class = 0;
    float ksys = 0;
    float gamma_m_user = 0;
    float kcr_user = 0;

    // National choice and combination settings
    Annex annex_code = Annex::Unknown;
    Language ui_language = Language::Unknown;
    // The national choice and the language as the defaults file held them: a code this program
    // does not know is named by this text in its message and written back unchanged.
    FixedText<kAnnexWidth> annex_code_as_read;
    FixedText<kLanguageWidth> ui_language_as_read;
    std::int16_t combination_type = 0;
    CombinationEquation combination_equation = CombinationEquation::Unknown;
    std::int16_t psi0_q1_index = 0, psi0_q2_index = 0;
    std::int16_t psi2_q1_sls_index = 0, psi0_q2_sls_index = 0, psi2_q2_sls_index = 0;
    std::int16_t reliability_class_nor = 0, safety_class_swe = 0;
    std::int16_t reliability_class_den = 0, reliability_class_fin = 0;
    float user_g_factor_sls_a = 0, user_g_factor_sls_b = 0, user_g_factor_uls_a = 0, user_g_factor_uls_b = 0;
    float user_q1_factor_sls_a = 0, user_q1_factor_sls_b = 0, user_q1_factor_uls_a = 0, user_q1_factor_uls_b = 0;
    float user_q2_factor_sls_a = 0, user_q2_factor_sls_b = 0, user_q2_factor_uls_a = 0, user_q2_factor_uls_b = 0;

    // Design inputs per support (node 1..6) and per span (1..5)
    Arr<float, 6> kc90{};
    Arr<float, 6> bearing_length{};  // mm, kept as typed
    flag ltb_check_off = 0;
    flag ltb_reset_pending = 0;
    Arr<float, 5> ltb_lef_factor{};
    Arr<float, 5> ltb_brace_spacing{};
    std::int16_t ltb_load_at_tension_edge = 0;

    // Texts and references of the program
    platform::Form* main_form = nullptr;
    platform::Form* main_form_alias = nullptr;
    FixedText<60> project_name;
    FixedText<60> beam_id;
    FixedText<5> program_version;
    FixedText<25> annex_title;
    std::string program_title;
    std::string current_file_path;
    std::string saved_caption;
    // The folder the next file dialog starts in: that of the file last chosen in one.
    std::string last_project_folder;
    std::string project_file_filter;
    std::string project_file_extension;
    std::string printout_kind;

    // Flags of the program state
    flag loading_in_progress = 0;
    flag beam_unstable = 0;
    flag span_input_invalid = 0;
    flag nothing_to_compute = 0;
    flag input_error_pending = 0;
    flag decimal_comma = 0;
    // A further gate of the geometry for the load diagrams; nothing in this program sets it.
    flag span_count_error = 0;
};

// The stored texts of the national choice and the language: the code's own text, or for a code
// this program does not know the text as it was read.
inline std::string Annex_code_stored(const CoreVars& m) {
    return m.annex_code == Annex::Unknown ? m.annex_code_as_read.str() : Annex_text(m.annex_code);
}
inline std::string Ui_language_stored(const CoreVars& m) {
    return m.ui_language == Language::Unknown ? m.ui_language_as_read.str() : Language_text(m.ui_language);
}

}  // namespace tovran
