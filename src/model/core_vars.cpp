/*
 * Registers the model's CoreVars fields, each under a name equal to its field name, in the order
 * CoreVars declares them; main_form, main_form_alias and the two as-read texts get no entry of
 * their own. Most entries hand over the model's own field. The national choice and the language
 * instead get lambdas that build their text on each call, since the stored text of each depends on
 * two fields: the enum, and for an unknown code the text it was read as.
 */
#include "model/model.h"
#include "model/var_registry.h"

namespace tovran {

void register_core_vars() {
    // The lambdas below do not capture m; each calls model() again when it runs, so it reads the
    // model as it is then, not as it was at registration.
    Model& m = model();
    register_ref("span_count", m.span_count);
    register_ref("previous_span_count", m.previous_span_count);
    register_ref("span_length", m.span_length);
    register_ref("node_count", m.node_count);
    register_ref("start_support_code", m.start_support_code);
    register_ref("end_support_code", m.end_support_code);
    // support_code covers nodes 1..6 at their own index with element 0 unused, while the two end
    // codes just above are single values.
    register_ref("support_code", m.support_code);
    register_ref("span_draw_width", m.span_draw_width);
    register_ref("beam_type", m.beam_type);
    register_ref("sawn_class_index", m.sawn_class_index);
    register_ref("glulam_class_index", m.glulam_class_index);
    register_ref("standard_section", m.standard_section);
    register_ref("sawn_section_index", m.sawn_section_index);
    register_ref("glulam_section_index", m.glulam_section_index);
    register_ref("kerto_section_index", m.kerto_section_index);
    register_ref("kbeam_section_index", m.kbeam_section_index);
    register_ref("ranti_section_index", m.ranti_section_index);
    register_ref("section_shape", m.section_shape);
    register_ref("section_b", m.section_b);
    register_ref("section_h", m.section_h);
    register_ref("section_d", m.section_d);
    register_ref("self_weight_included", m.self_weight_included);
    register_ref("load_duration_class", m.load_duration_class);
    register_ref("load_duration_text", m.load_duration_text);
    register_ref("service_class", m.service_class);
    register_ref("ksys", m.ksys);
    register_ref("gamma_m_user", m.gamma_m_user);
    register_ref("kcr_user", m.kcr_user);
    // A national choice or language this program does not know prints as the text it was read as.
    register_var("annex_code", [](const std::vector<int>& idx) -> std::optional<std::string> {
        // Any index makes the lookup yield no value: the national choice is one code, so only the
        // bare name with an empty index list prints it.
        if (!idx.empty()) return std::nullopt;
        // Annex_code_stored gives a known code's own text, e.g. "Swe" for Sweden, or for
        // Annex::Unknown the text kept in annex_code_as_read; FixedText<kAnnexWidth> then holds it
        // at three characters, padding with blanks and cutting beyond.
        return var_format::value(FixedText<kAnnexWidth>(Annex_code_stored(model())));
    });
    register_var("ui_language", [](const std::vector<int>& idx) -> std::optional<std::string> {
        if (!idx.empty()) return std::nullopt;
        // Built the same way as annex_code: a known language gives its text, e.g. "Eng", an
        // unknown one the text in ui_language_as_read, held at three characters.
        return var_format::value(FixedText<kLanguageWidth>(Ui_language_stored(model())));
    });
    register_ref("combination_type", m.combination_type);
    register_ref("combination_equation", m.combination_equation);
    register_ref("psi0_q1_index", m.psi0_q1_index);
    register_ref("psi0_q2_index", m.psi0_q2_index);
    register_ref("psi2_q1_sls_index", m.psi2_q1_sls_index);
    register_ref("psi0_q2_sls_index", m.psi0_q2_sls_index);
    register_ref("psi2_q2_sls_index", m.psi2_q2_sls_index);
    register_ref("reliability_class_nor", m.reliability_class_nor);
    register_ref("safety_class_swe", m.safety_class_swe);
    register_ref("reliability_class_den", m.reliability_class_den);
    register_ref("reliability_class_fin", m.reliability_class_fin);
    register_ref("user_g_factor_sls_a", m.user_g_factor_sls_a);
    register_ref("user_g_factor_sls_b", m.user_g_factor_sls_b);
    register_ref("user_g_factor_uls_a", m.user_g_factor_uls_a);
    register_ref("user_g_factor_uls_b", m.user_g_factor_uls_b);
    register_ref("user_q1_factor_sls_a", m.user_q1_factor_sls_a);
    register_ref("user_q1_factor_sls_b", m.user_q1_factor_sls_b);
    register_ref("user_q1_factor_uls_a", m.user_q1_factor_uls_a);
    register_ref("user_q1_factor_uls_b", m.user_q1_factor_uls_b);
    register_ref("user_q2_factor_sls_a", m.user_q2_factor_sls_a);
    register_ref("user_q2_factor_sls_b", m.user_q2_factor_sls_b);
    register_ref("user_q2_factor_uls_a", m.user_q2_factor_uls_a);
    register_ref("user_q2_factor_uls_b", m.user_q2_factor_uls_b);
    register_ref("kc90", m.kc90);
    register_ref("bearing_length", m.bearing_length);
    register_ref("ltb_check_off", m.ltb_check_off);
    register_ref("ltb_reset_pending", m.ltb_reset_pending);
    register_ref("ltb_lef_factor", m.ltb_lef_factor);
    register_ref("ltb_brace_spacing", m.ltb_brace_spacing);
    register_ref("ltb_load_at_tension_edge", m.ltb_load_at_tension_edge);
    // project_name and beam_id are FixedText<60>, so their values hold 60 characters with trailing
    // blanks, while program_title and the other texts down to printout_kind are std::string of
    // their own length.
    register_ref("project_name", m.project_name);
    register_ref("beam_id", m.beam_id);
    register_ref("program_version", m.program_version);
    register_ref("annex_title", m.annex_title);
    register_ref("program_title", m.program_title);
    register_ref("current_file_path", m.current_file_path);
    register_ref("saved_caption", m.saved_caption);
    register_ref("last_project_folder", m.last_project_folder);
    register_ref("project_file_filter", m.project_file_filter);
    register_ref("project_file_extension", m.project_file_extension);
    register_ref("printout_kind", m.printout_kind);
    // These flags hold -1 when set and 0 when clear, following the flag type, not 1 and 0.
    register_ref("loading_in_progress", m.loading_in_progress);
    register_ref("beam_unstable", m.beam_unstable);
    register_ref("span_input_invalid", m.span_input_invalid);
    register_ref("nothing_to_compute", m.nothing_to_compute);
    register_ref("input_error_pending", m.input_error_pending);
    register_ref("decimal_comma", m.decimal_comma);
    register_ref("span_count_error", m.span_count_error);
}

}  // namespace tovran
