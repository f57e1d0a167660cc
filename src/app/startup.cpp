#include "app/startup.h"

#include <filesystem>

#include "app/recalc.h"
#include "calc/analysis/stations.h"
#include "calc/design/design_tables.h"
#include "calc/records/defaults_file.h"
#include "windows/loads/loads.h"
#include "windows/main/editing.h"
#include "windows/main/fields.h"
#include "windows/main/main_layout.h"
#include "windows/main/main_window.h"
#include "model/model.h"
#include "app/startup_routines.h"
#include "model/var_registry.h"
#include "platform/format.h"
#include "platform/headless.h"
#include "windows/texts/captions.h"

namespace tovran {

using platform::Format;

namespace {

bool english() { return model().ui_language == "Eng"; }

void set_project_texts() {
    Model& m = model();
    if (english()) {
        m.current_file_path = "New File";
        m.project_name = "Project 1";
        m.beam_id = "Beam 1";
    } else {
        m.current_file_path = "New file";
        m.project_name = "Prosjekt 1";
        m.beam_id = "Bjelk 1";
    }
}

}  // namespace

void Install_failure_handler() {
    platform::platform().on_handler_failure = [](const std::exception& e) {
        model().loading_in_progress = kFalse;
        Invalidate_results();
        Show_processing_failure(e.what());
    };
}

void Start_program(const std::string& program_folder) {
    register_all_vars();
    Register_all_forms();
    Install_failure_handler();
    if (!program_folder.empty()) {
        std::error_code ec;
        std::filesystem::current_path(program_folder, ec);
        Set_program_folder(program_folder);
    }
    platform::platform().form("frm_Tovran_Main");  // its Load event starts the program
}

void Reset_program() {
    platform::platform().reset();
    if (platform::headless()) platform::platform().set_services(platform::make_headless_services());
    reset_model();
    Reset_recalculation_state();
}

void FrmTovranMain::Form_Load() {
    Model& m = model();
    // 1.-4.
    m.program_version = "1.1.0";
    m.main_form = this;
    m.main_form_alias = this;
    move(0, 0, 1024.0f * 15.0f, 741.12f * 15.0f);
    // 5.-8.
    Load_defaults_file();
    m.ui_language = m.annex_code == "Nor" ? "Nor" : "Eng";
    m.project_file_filter = "*.tvrn";
    m.project_file_extension = "tvrn";
    Refresh_recent_file_menu();
    // 9.-11.
    m.loading_in_progress = kTrue;
    Arrange_main_window();
    Arrange_design_area();
    Init_new_project();
    Init_new_project_design();
    // 12.-17.
    Set_picture_scale(ctl("Picfelt"), 0, 100, 100, 0);
    show(false);
    Detect_decimal_separator();
    Run_design_calculation();
    platform::platform().set_focus(&ctl("txtprosjekt"));
    m.loading_in_progress = kFalse;
}

void Init_new_project() {
    Model& m = model();
    platform::Form& f = main_window();
    set_project_texts();
    f.ctl("txtprosjekt").set_text(english() ? "Project 1" : "Prosjekt 1");
    f.ctl("txtid").set_text(english() ? "Beam 1" : "Bjelk 1");
    if (english())
        Set_main_captions_eng();
    else
        Set_main_captions_nor();
    f.set_caption(m.program_title + "  :  " + m.current_file_path);

    m.span_count = 2;
    f.ctl("Optfelt", 1).set_value(platform::kOptionTrue);
    m.span_length[1] = 5.0f;
    m.span_length[2] = 5.0f;
    for (int k = 0; k < 5; ++k) {
        platform::Control& t = f.ctl("Txtfelt", k);
        t.set_enabled(true);
        t.set_text("");
        t.set_visible(k < m.span_count);
    }
    for (int k = 0; k < m.span_count; ++k)
        f.ctl("Txtfelt", k).set_text(Format(m.span_length[static_cast<std::size_t>(k + 1)], "0.000"));
    m.node_count = 3;
    m.support_count = 3;
    float margin = 3;
    Set_span_draw_widths(margin);
    Place_support_buttons_two_spans(3, 30);
    Place_support_lists_two_spans(f.ctl("Frafelt").width());
    for (int n = 1; n <= 3; ++n) m.support_code[static_cast<std::size_t>(n)] = "R";
    Build_span_stations(m.points_per_span, 50, m.point_x, m.span_count, m.span_length);
    Build_span_stations(m.plot_points_per_span, 10, m.plot_point_x, m.span_count, m.span_length);
    for (int n = 2; n <= m.node_count - 1; ++n) m.support_code[static_cast<std::size_t>(n)] = "R";
    m.start_support_code = "R";
    m.end_support_code = "R";
    m.support_code[1] = m.start_support_code;
    m.support_code[static_cast<std::size_t>(m.node_count)] = m.end_support_code;
    m.beam_unstable = kFalse;

    Redraw_beam_sketch();

    f.ctl("Opt_610a").set_value(platform::kOptionTrue);
    m.combination_equation = "610a";

    Clear_g_loads();
    Clear_q1_loads();
    Clear_q2_loads();
    platform::Form& g = platform::platform().form("frm_T_egenlast");
    platform::Form& q1 = platform::platform().form("frm_T_nyttelast");
    for (int i = 1; i <= 2; ++i) {
        auto r = static_cast<std::size_t>(i);
        m.load_case[kCaseG].uniform_span[r] = static_cast<std::int16_t>(i);
        m.load_case[kCaseG].uniform_q[r] = 2.0f;
        g.ctl("TxtfeltE_j", i - 1).set_text(Format(i, "0"));
        g.ctl("TxtQE_j", i - 1).set_text(Format(2.0f, "0.00"));
        m.load_case[kCaseQ1].uniform_span[r] = static_cast<std::int16_t>(i);
        m.load_case[kCaseQ1].uniform_q[r] = 4.0f;
        q1.ctl("TxtfeltN_j", i - 1).set_text(Format(i, "0"));
        q1.ctl("TxtQN_j", i - 1).set_text(Format(4.0f, "0.00"));
    }
    m.input_error_pending = kFalse;
    f.ctl("Picegenlast").surface().cls();
    f.ctl("Picnyttelast").surface().cls();
    m.partial_overlap_found = kFalse;
    m.uniform_duplicate_found = kFalse;
    f.ctl("Cmdegenlast").set_enabled(true);
    f.ctl("Cmdnyttelast").set_enabled(true);
    m.combination_type = 1;
    f.ctl("Opt_loadcomb1").set_value(platform::kOptionTrue);
}

void Init_new_project_design() {
    Model& m = model();
    platform::Form& f = main_window();
    set_project_texts();
    f.ctl("txtprosjekt").set_text(m.project_name.str());
    f.ctl("txtid").set_text(m.beam_id.str());

    m.beam_type = "lam_bjelke";
    f.ctl("Opt_laminert").set_value(platform::kOptionTrue);
    m.glulam_class_index = 0;
    f.ctl("Comb_laminert_kv").set_list_index(0);
    m.standard_section = kTrue;
    f.ctl("Opt_trelast").set_value(0);
    f.ctl("Comb_trelast_kv").set_list_index(1);
    f.ctl("Comb_trelast_kv").set_enabled(false);

    m.load_duration_class = 3;
    m.load_duration_text = "Halvårslast";
    platform::Form& classes = platform::platform().form("Frm_Tovran_fak_klass");
    classes.ctl("Opt_Lastvarighet", m.load_duration_class - 1).set_value(platform::kOptionTrue);
    m.service_class = 1;
    classes.ctl("Opt_klimaklasse", m.service_class - 1).set_value(platform::kOptionTrue);
    m.ksys = 1.1f;
    classes.ctl("Txt_ksy").set_text(Format(m.ksys, "0.00"));

    m.beam_type = "lam_bjelke";
    f.ctl("Comb_trelast_kv").set_enabled(false);
    platform::Control& sizes = f.ctl("Cmb_st_dim");
    sizes.clear();
    for (const auto& s : Glulam_section_sizes()) sizes.add_item(s.text);
    sizes.set_list_index(9);
    m.glulam_section_index = 9;

    f.ctl("Opt_rect").set_value(platform::kOptionTrue);
    m.section_shape = "Firk";
    m.section_b = 90;
    m.section_h = 600;
    f.ctl("Txt_b1").set_text(Format(m.section_b, "0"));
    f.ctl("Txt_h1").set_text(Format(m.section_h, "0"));
    m.section_d = 400;
    f.ctl("Txt_d").set_text(Format(m.section_d, "0"));
    f.ctl("Txt_d").set_enabled(false);

    f.ctl("Opt_stand").set_value(platform::kOptionTrue);
    m.standard_section = kTrue;
    f.ctl("Fra_st_dim").set_enabled(true);
    f.ctl("Cmb_st_dim").set_enabled(true);
    for (const char* name : {"Fra_val_dim", "Lbl_b", "Txt_b1", "Lbl_h", "Txt_h1", "Lbl_d", "Txt_d", "Opt_circle",
                             "Opt_rect"})
        f.ctl(name).set_enabled(false);

    for (int k = 0; k <= 5; ++k) {
        platform::Control& nr = f.ctl("Lbl_opp_nr_val", k);
        nr.set_back_color(platform::kColorButtonFace);
        nr.set_caption("");
        f.ctl("Txt_kc90", k).set_text("");
        f.ctl("Txt_opp_L", k).set_text("");
    }
    auto last = static_cast<std::size_t>(m.support_count);
    m.kc90[1] = m.kc90[2] = m.kc90[last] = 1.0f;
    m.bearing_length[1] = m.bearing_length[2] = m.bearing_length[last] = 90.0f;
    for (int k = 0; k <= 2; ++k) {
        auto node = static_cast<std::size_t>(k + 1);
        f.ctl("Lbl_opp_nr_val", k).set_caption(std::to_string(k + 1));
        f.ctl("Txt_kc90", k).set_text(Format(m.kc90[node], "0.00"));
        f.ctl("Txt_opp_L", k).set_text(Format(m.bearing_length[node], "0"));
    }
    for (int k = m.support_count; k <= 5; ++k) {
        for (const char* name : {"Txt_kc90", "Txt_opp_L"}) {
            platform::Control& c = f.ctl(name, k);
            c.set_back_color(platform::kColorButtonFace);
            c.set_enabled(false);
        }
    }

    m.ltb_check_off = kTrue;
    f.ctl("Check_vipping").set_value(0);
    for (int i = 1; i <= 5; ++i) {
        auto s = static_cast<std::size_t>(i);
        m.ltb_lef_factor[s] = 0.9f;
        m.ltb_brace_spacing[s] = m.span_length[s];
    }
    m.ltb_load_at_tension_edge = 0;
    f.ctl("Cmd_input_vipping").set_visible(false);
    f.ctl("Cmd_vipp_text").set_visible(false);
    Reset_buckling_inputs();
}

void Place_support_buttons_two_spans(float left, float top) {
    const Model& m = model();
    platform::Form& f = main_window();
    f.ctl("Cmd_start").move(left, top);
    f.ctl("Cmd_end").move(left + m.span_draw_width[1] + m.span_draw_width[2] - 5, top);
}

void Place_support_lists_two_spans(float width) {
    platform::Form& f = main_window();
    platform::Control& a = f.ctl("lst_opplegg_start");
    a.move(0.07f * width, a.top());
    platform::Control& b = f.ctl("lst_opplegg_end");
    b.move(2 * width / 6.3f + 0.06f * width, b.top());
}

void Reset_buckling_inputs() {
    Model& m = model();
    for (int i = 1; i <= m.span_count && i <= 5; ++i) m.ltb_lef_factor[static_cast<std::size_t>(i)] = 0.9f;
    for (int i = 1; i <= m.span_count && i <= 5; ++i)
        m.ltb_brace_spacing[static_cast<std::size_t>(i)] = m.span_length[static_cast<std::size_t>(i)];
}

void Reset_span_dependent_inputs() {
    Reset_buckling_inputs();
    Reset_support_table();
}

}  // namespace tovran
