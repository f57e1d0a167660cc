// A new project in the main window and the load windows: the two-span beam of program start,
// its loads, section and material, and the resets of the per-span buckling input.
#include "windows/main/new_project.h"

#include "calc/analysis/stations.h"
#include "calc/design/design_tables.h"
#include "model/model.h"
#include "model/program.h"
#include "platform/format.h"
#include "windows/design/design_forms.h"
#include "windows/loads/load_window_ui.h"
#include "windows/loads/loads.h"
#include "windows/main/editing.h"
#include "windows/main/main_window_ui.h"
#include "windows/texts/captions.h"

namespace tovran {

using platform::Format;

namespace {

bool english() { return model().ui_language == Language::English; }

// Writes the file path, project name and beam id in the current interface language; these strings
// are the defaults of a new project.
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

// Sets up the starting beam: two 5 m spans on three simple supports, uniform G and Q1 loads on
// both spans, rule 6.10a and combination type 1, with texts and captions in the current language.
void Init_new_project() {
    Model& m = model();
    MainWindowUi& ui = main_ui();
    // Every field is written afresh: no refused value stands any longer.
    program().refused_values.clear();
    set_project_texts();
    ui.txtprosjekt.set_text(english() ? "Project 1" : "Prosjekt 1");
    ui.txtid.set_text(english() ? "Beam 1" : "Bjelk 1");
    if (english())
        Set_main_captions_eng();
    else
        Set_main_captions_nor();
    // The caption is the title, two spaces, a colon, two spaces and the path, for example title +
    // "  :  New File".
    ui.form.set_caption(m.program_title + "  :  " + m.current_file_path);

    m.span_count = 2;
    // Optfelt[i] stands for i + 1 spans, so index 1 selects two spans.
    ui.Optfelt[1].set_value(platform::kOptionTrue);
    m.span_length[1] = 5.0f;
    m.span_length[2] = 5.0f;
    // All five length fields are cleared and enabled, and only the first span_count (indices 0 and
    // 1) stay visible.
    for (int k = 0; k < 5; ++k) {
        platform::Control& t = ui.Txtfelt[k];
        t.set_enabled(true);
        t.set_text("");
        t.set_visible(k < m.span_count);
    }
    for (int k = 0; k < m.span_count; ++k)
        ui.Txtfelt[k].set_text(Format(m.span_length[static_cast<std::size_t>(k + 1)], "0.000"));
    // Two spans give three nodes, and each node carries a support.
    m.node_count = 3;
    m.support_count = 3;
    float margin = 3;
    Set_span_draw_widths(margin);
    Place_support_buttons_two_spans(3, 30);
    Place_support_lists_two_spans(ui.Frafelt.width());
    // All three supports are set to Simple before the stations are derived; the interior and end
    // codes are then written again from the start and end codes.
    for (int n = 1; n <= 3; ++n) m.support_code[static_cast<std::size_t>(n)] = Support::Simple;
    Keep_beam_stations(m, Beam_stations(m.span_count, m.span_length));
    for (int n = 2; n <= m.node_count - 1; ++n) m.support_code[static_cast<std::size_t>(n)] = Support::Simple;
    m.start_support_code = Support::Simple;
    m.end_support_code = Support::Simple;
    m.support_code[1] = m.start_support_code;
    m.support_code[static_cast<std::size_t>(m.node_count)] = m.end_support_code;
    m.beam_unstable = kFalse;

    Redraw_beam_sketch();

    ui.Opt_610a.set_value(platform::kOptionTrue);
    m.combination_equation = CombinationEquation::Eq610a;

    // The three load cases are emptied before the defaults go in, so no load from an earlier
    // project remains.
    Clear_g_loads();
    Clear_q1_loads();
    Clear_q2_loads();
    const LoadTableCells& g = Load_window_ui(kCaseG).uniform;
    const LoadTableCells& q1 = Load_window_ui(kCaseQ1).uniform;
    // Model rows 1..2 map to table rows 0..1. Each row holds the span number and an intensity: G
    // is 2.0, shown as "2.00", and Q1 is 4.0, shown as "4.00".
    for (int i = 1; i <= 2; ++i) {
        auto r = static_cast<std::size_t>(i);
        m.load_case[kCaseG].uniform_span[r] = static_cast<std::int16_t>(i);
        m.load_case[kCaseG].uniform_q[r] = 2.0f;
        g.span()[i - 1].set_text(Format(i, "0"));
        g.cell(1, i - 1).set_text(Format(2.0f, "0.00"));
        m.load_case[kCaseQ1].uniform_span[r] = static_cast<std::int16_t>(i);
        m.load_case[kCaseQ1].uniform_q[r] = 4.0f;
        q1.span()[i - 1].set_text(Format(i, "0"));
        q1.cell(1, i - 1).set_text(Format(4.0f, "0.00"));
    }
    m.input_error_pending = kFalse;
    ui.Picegenlast.surface().cls();
    ui.Picnyttelast.surface().cls();
    m.partial_overlap_found = kFalse;
    m.uniform_duplicate_found = kFalse;
    ui.Cmdegenlast.set_enabled(true);
    ui.Cmdnyttelast.set_enabled(true);
    m.combination_type = 1;
    ui.Opt_loadcomb1.set_value(platform::kOptionTrue);
}

// Sets the design defaults: glulam of the first grade, standard section 9, a 90 x 600 rectangle,
// load-duration class 3, service class 1, ksys 1.1, three support rows and lateral buckling
// switched off.
void Init_new_project_design() {
    Model& m = model();
    MainWindowUi& ui = main_ui();
    set_project_texts();
    ui.txtprosjekt.set_text(m.project_name.str());
    ui.txtid.set_text(m.beam_id.str());

    m.beam_type = BeamType::Glulam;
    ui.Opt_laminert.set_value(platform::kOptionTrue);
    m.glulam_class_index = 0;
    ui.Comb_laminert_kv.set_list_index(0);
    m.standard_section = kTrue;
    ui.Opt_trelast.set_value(0);
    // The grade the sawn-timber list shows is the one the project holds (and saves).
    m.sawn_class_index = 1;
    ui.Comb_trelast_kv.set_list_index(1);
    ui.Comb_trelast_kv.set_enabled(false);

    m.load_duration_class = 3;
    m.load_duration_text = "Halvårslast";
    ClassesWindowUi& classes = classes_window_ui();
    // The option arrays start at 0 and the classes at 1, so class 3 selects Opt_Lastvarighet[2].
    classes.Opt_Lastvarighet[m.load_duration_class - 1].set_value(platform::kOptionTrue);
    m.service_class = 1;
    classes.Opt_klimaklasse[m.service_class - 1].set_value(platform::kOptionTrue);
    m.ksys = 1.1f;
    classes.Txt_ksy.set_text(Format(m.ksys, "0.00"));

    m.beam_type = BeamType::Glulam;
    ui.Comb_trelast_kv.set_enabled(false);
    platform::Control& sizes = ui.Cmb_st_dim;
    sizes.clear();
    for (const auto& s : Glulam_section_sizes()) sizes.add_item(s.text);
    // List position 9 is the tenth glulam size, and the model keeps the same index.
    sizes.set_list_index(9);
    m.glulam_section_index = 9;

    ui.Opt_rect.set_value(platform::kOptionTrue);
    m.section_shape = SectionShape::Rectangle;
    m.section_b = 90;
    m.section_h = 600;
    ui.Txt_b1.set_text(Format(m.section_b, "0"));
    ui.Txt_h1.set_text(Format(m.section_h, "0"));
    m.section_d = 400;
    ui.Txt_d.set_text(Format(m.section_d, "0"));
    ui.Txt_d.set_enabled(false);

    ui.Opt_stand.set_value(platform::kOptionTrue);
    m.standard_section = kTrue;
    ui.Fra_st_dim.set_enabled(true);
    ui.Cmb_st_dim.set_enabled(true);
    for (platform::Control* c : {&ui.Fra_val_dim, &ui.Lbl_b, &ui.Txt_b1, &ui.Lbl_h, &ui.Txt_h1, &ui.Lbl_d, &ui.Txt_d,
                                 &ui.Opt_circle, &ui.Opt_rect})
        c->set_enabled(false);

    for (int k = 0; k <= 5; ++k) {
        platform::Control& nr = ui.Lbl_opp_nr_val[k];
        nr.set_back_color(platform::kColorButtonFace);
        nr.set_caption("");
        ui.Txt_kc90[k].set_text("");
        ui.Txt_opp_L[k].set_text("");
    }
    auto last = static_cast<std::size_t>(m.support_count);
    // Nodes 1, 2 and the last node get kc90 1.0 and a 90 bearing length; with three supports the
    // last node is node 3.
    m.kc90[1] = m.kc90[2] = m.kc90[last] = 1.0f;
    m.bearing_length[1] = m.bearing_length[2] = m.bearing_length[last] = 90.0f;
    // Rows 0..2 show supports 1..3; row 0 shows "1", "1.00" and "90".
    for (int k = 0; k <= 2; ++k) {
        auto node = static_cast<std::size_t>(k + 1);
        ui.Lbl_opp_nr_val[k].set_caption(std::to_string(k + 1));
        ui.Txt_kc90[k].set_text(Format(m.kc90[node], "0.00"));
        ui.Txt_opp_L[k].set_text(Format(m.bearing_length[node], "0"));
    }
    // Rows from support_count to 5 are greyed and disabled; with three supports these are rows 3,
    // 4 and 5.
    for (int k = m.support_count; k <= 5; ++k) {
        for (platform::Control* c : {&ui.Txt_kc90[k], &ui.Txt_opp_L[k]}) {
            c->set_back_color(platform::kColorButtonFace);
            c->set_enabled(false);
        }
    }

    m.ltb_check_off = kTrue;
    ui.Check_vipping.set_value(0);
    // All five spans get the brace spacing equal to their span length; Reset_buckling_inputs then
    // rewrites only the spans in use.
    for (int i = 1; i <= 5; ++i) {
        auto s = static_cast<std::size_t>(i);
        m.ltb_lef_factor[s] = 0.9f;
        m.ltb_brace_spacing[s] = m.span_length[s];
    }
    m.ltb_load_at_tension_edge = 0;
    ui.Cmd_input_vipping.set_visible(false);
    ui.Cmd_vipp_text.set_visible(false);
    Reset_buckling_inputs();
}

void Place_support_buttons_two_spans(float left, float top) {
    const Model& m = model();
    MainWindowUi& ui = main_ui();
    ui.Cmd_start.move(left, top);
    // The end button sits at left plus the drawn widths of both spans, minus 5.
    ui.Cmd_end.move(left + m.span_draw_width[1] + m.span_draw_width[2] - 5, top);
}

void Place_support_lists_two_spans(float width) {
    MainWindowUi& ui = main_ui();
    platform::Control& a = ui.lst_opplegg_start;
    // Example with width 6300: the start list goes to x 441, and the end list goes to 2000 + 378 =
    // 2378.
    a.move(0.07f * width, a.top());
    platform::Control& b = ui.lst_opplegg_end;
    b.move(2 * width / 6.3f + 0.06f * width, b.top());
}

void Reset_buckling_inputs() {
    Model& m = model();
    // Only spans 1..span_count are reset, capped at 5: lef factor 0.9 and brace spacing equal to
    // the span length.
    for (int i = 1; i <= m.span_count && i <= 5; ++i) m.ltb_lef_factor[static_cast<std::size_t>(i)] = 0.9f;
    for (int i = 1; i <= m.span_count && i <= 5; ++i)
        m.ltb_brace_spacing[static_cast<std::size_t>(i)] = m.span_length[static_cast<std::size_t>(i)];
}

// To be used when spans change: both the buckling inputs and the support table follow the span
// layout.
void Reset_span_dependent_inputs() {
    Reset_buckling_inputs();
    Reset_support_table();
}

}  // namespace tovran
