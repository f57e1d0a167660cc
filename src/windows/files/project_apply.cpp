// A project file read and checked is put into effect: the model, the main window, the three load
// windows and the classes window take its values in two halves, the analysis part and then the
// design part. Every value the file holds is taken, also those of a national choice, a section
// kind or a buckling state not in force, so that what is on show after opening is what a later
// Save writes again, and nothing of the project that was open before stays behind.
#include <cmath>

#include "calc/analysis/solver.h"
#include "calc/analysis/stations.h"
#include "calc/design/design.h"
#include "calc/loads/load_table_checks.h"
#include "model/model.h"
#include "model/program.h"
#include "platform/format.h"
#include "windows/common/fields.h"
#include "windows/design/design_display.h"
#include "windows/design/design_forms.h"
#include "windows/files/project_file.h"
#include "windows/loads/load_window_ui.h"
#include "windows/loads/loads.h"
#include "windows/main/editing.h"
#include "windows/main/main_window_ui.h"
#include "windows/main/new_project.h"
#include "windows/texts/captions.h"

namespace tovran {

using platform::Control;
using platform::Format;
using platform::kOptionTrue;

namespace {

void enable(std::initializer_list<Control*> controls, bool on) {
    for (Control* c : controls) c->set_enabled(on);
}

// A span number as the model holds it: the record's reader has found it whole and within the
// range of the program's span numbers. One the beam lacks is taken too, for the load tables'
// rules to tell.
std::int16_t span_of(float v) { return static_cast<std::int16_t>(std::nearbyint(v)); }

// ---- Loads -------------------------------------------------------------------------------

// Writes the rows of one table into its window (span "0", values "0.00") and into the model's
// arrays; the count takes the record's count.
template <class SpanIn, class SpanOut, class... Columns>
void apply_table(const LoadTableCells& cells, std::int16_t count, const SpanIn& span, std::int16_t& model_count,
                 SpanOut& model_span, const Columns&... columns) {
    model_count = count;
    for (std::size_t row = 1; row <= static_cast<std::size_t>(count); ++row) {
        const int box = static_cast<int>(row) - 1;
        model_span[row] = span_of(span[row]);
        cells.span()[box].set_text(Format(static_cast<int>(model_span[row]), "0"));
        int column = 1;
        auto value = [&](const auto& c) {
            (*c.second)[row] = (*c.first)[row];
            cells.cell(column++, box).set_text(Format((*c.first)[row], "0.00"));
        };
        (value(columns), ...);
    }
}

void apply_load_case(int k, const RecordLoadCase& c) {
    LoadCaseArrays& a = model().load_case[k];
    const LoadWindowUi& w = Load_window_ui(k);
    auto col = [](const auto& from, auto& to) { return std::pair{&from, &to}; };
    apply_table(w.uniform, c.uniform_count, c.uniform_span, a.uniform_count, a.uniform_span,
                col(c.uniform_q, a.uniform_q));
    apply_table(w.trapezoid, c.trapezoid_count, c.trapezoid_span, a.trapezoid_count, a.trapezoid_span,
                col(c.trapezoid_q1, a.trapezoid_q1), col(c.trapezoid_q2, a.trapezoid_q2),
                col(c.trapezoid_x1, a.trapezoid_x1), col(c.trapezoid_x2, a.trapezoid_x2));
    apply_table(w.point, c.point_count, c.point_span, a.point_count, a.point_span, col(c.point_p, a.point_p),
                col(c.point_x, a.point_x));
    apply_table(w.moment, c.moment_count, c.moment_span, a.moment_count, a.moment_span, col(c.moment_m, a.moment_m),
                col(c.moment_x, a.moment_x));
}

bool case_has_rows(const RecordLoadCase& c) {
    return c.uniform_count + c.trapezoid_count + c.point_count + c.moment_count > 0;
}

// ---- Design part -------------------------------------------------------------------------

void apply_beam_type(MainWindowUi& ui, const ProjectRecord& r) {
    Model& m = model();
    m.beam_type = r.beam_type;
    // Both grade lists show the grades of the file, whichever kind is chosen.
    ui.Comb_trelast_kv.set_list_index(r.sawn_class_index);
    ui.Comb_laminert_kv.set_list_index(r.glulam_class_index);
    switch (r.beam_type) {
        case BeamType::Sawn: ui.Opt_trelast.set_value(kOptionTrue); break;
        case BeamType::Glulam: ui.Opt_laminert.set_value(kOptionTrue); break;
        case BeamType::Kbeam: ui.Opt_kbjelke.set_value(kOptionTrue); break;
        case BeamType::Lvl: ui.Opt_kerto.set_value(kOptionTrue); break;
        case BeamType::IJoist: ui.Opt_ranti.set_value(kOptionTrue); break;
        case BeamType::Unknown: break;
    }
    ui.Comb_trelast_kv.set_enabled(r.beam_type == BeamType::Sawn);
    ui.Comb_laminert_kv.set_enabled(r.beam_type == BeamType::Glulam);
}

std::int16_t section_position(const ProjectRecord& r) {
    switch (r.beam_type) {
        case BeamType::Sawn: return r.sawn_section_index;
        case BeamType::Glulam: return r.glulam_section_index;
        case BeamType::Kbeam: return r.kbeam_section_index;
        case BeamType::Lvl: return r.kerto_section_index;
        case BeamType::IJoist: return r.ranti_section_index;
        case BeamType::Unknown: break;
    }
    return 0;
}

void apply_section(MainWindowUi& ui, const ProjectRecord& r) {
    Model& m = model();
    m.standard_section = r.standard_section;
    m.section_shape = r.section_shape;
    // The standard list of the file's kind of timber, at the file's position, also while free
    // dimensions are chosen: a later change to the list shows the right sizes.
    Fill_section_list();
    ui.Cmb_st_dim.set_list_index(section_position(r));
    // The typed sizes, also those of the shape not in use.
    ui.Txt_b1.set_text(Format(m.section_b, "0"));
    ui.Txt_h1.set_text(Format(m.section_h, "0"));
    // Each size in the format its field gives an entered value.
    ui.Txt_d.set_text(Format(m.section_d, "0"));

    if (r.standard_section == kTrue) {
        ui.Opt_stand.set_value(kOptionTrue);
        enable({&ui.Fra_st_dim, &ui.Cmb_st_dim}, true);
        enable({&ui.Fra_val_dim, &ui.Opt_rect, &ui.Lbl_b, &ui.Txt_b1, &ui.Lbl_h, &ui.Txt_h1, &ui.Lbl_d, &ui.Txt_d,
                &ui.Opt_circle},
               false);
        if (r.beam_type == BeamType::Kbeam || r.beam_type == BeamType::Lvl || r.beam_type == BeamType::IJoist)
            ui.Opt_valg.set_enabled(false);
        return;
    }
    ui.Opt_valg.set_value(kOptionTrue);
    enable({&ui.Fra_st_dim, &ui.Cmb_st_dim}, false);
    ui.Fra_val_dim.set_enabled(true);
    if (r.section_shape == SectionShape::Rectangle) {
        ui.Opt_rect.set_enabled(true);
        ui.Opt_rect.set_value(kOptionTrue);
        enable({&ui.Lbl_b, &ui.Lbl_h, &ui.Txt_b1, &ui.Txt_h1}, true);
        enable({&ui.Txt_d, &ui.Lbl_d}, false);
    } else {
        enable({&ui.Txt_b1, &ui.Txt_h1}, false);
        // The rectangle stays at hand, as after choosing the circle by hand.
        enable({&ui.Txt_d, &ui.Lbl_d, &ui.Opt_circle, &ui.Opt_rect}, true);
        ui.Opt_circle.set_value(kOptionTrue);
    }
}

void apply_support_rows(MainWindowUi& ui, const ProjectRecord& r) {
    Model& m = model();
    // The values of every support are the file's; the rows show them for a rectangle.
    for (std::size_t n = 1; n <= 6; ++n) {
        m.kc90[n] = r.kc90[n];
        m.bearing_length[n] = r.bearing_length[n];
    }
    for (int k = 0; k < 6; ++k) {
        for (Control* c : {&ui.Lbl_opp_nr_val[k], &ui.Txt_kc90[k], &ui.Txt_opp_L[k]})
            c->set_back_color(platform::kColorButtonFace);
        ui.Lbl_opp_nr_val[k].set_caption("");
        ui.Txt_kc90[k].set_text("");
        ui.Txt_opp_L[k].set_text("");
    }
    if (r.section_shape != SectionShape::Rectangle) {
        // A round section has no bearing check: no column takes input, as after choosing it.
        for (int k = 0; k < 6; ++k) Set_support_column_no_input(k);
        return;
    }
    const int supports = m.node_count;
    for (int i = 1; i <= supports && i <= 6; ++i) {
        const auto n = static_cast<std::size_t>(i);
        ui.Lbl_opp_nr_val[i - 1].set_caption(Format(i, "0"));
        for (Control* c : {&ui.Txt_kc90[i - 1], &ui.Txt_opp_L[i - 1]}) {
            c->set_enabled(true);
            c->set_back_color(kFieldAccepted);
        }
        ui.Txt_kc90[i - 1].set_text(Format(m.kc90[n], "0.00"));
        ui.Txt_opp_L[i - 1].set_text(Format(m.bearing_length[n], "0"));
    }
    for (int k = supports; k < 6; ++k)
        for (Control* c : {&ui.Txt_kc90[k], &ui.Txt_opp_L[k]}) {
            c->set_back_color(platform::kColorButtonFace);
            c->set_enabled(false);
        }
    // A free or fixed end takes no bearing input, as after choosing it by hand; its values
    // stay in the model for the file.
    for (int i : {1, static_cast<int>(m.node_count)})
        if (i >= 1 && i <= 6 && m.support_code[uz(i)] != Support::Simple) Set_support_column_no_input(i - 1);
}

void apply_buckling(MainWindowUi& ui, const ProjectRecord& r) {
    Model& m = model();
    m.ltb_check_off = r.ltb_check_off;
    if (r.ltb_check_off == kTrue) {
        ui.Check_vipping.set_value(0);
        // The check can be switched on for every section that has one: a rectangle of a
        // timber with design values (not a round section, not the I-joist).
        ui.Check_vipping.set_enabled(r.section_shape == SectionShape::Rectangle && Has_design_values(r.beam_type));
        ui.Cmd_input_vipping.set_visible(false);
        ui.Cmd_vipp_text.set_visible(false);
        // The file holds no buckling input: a later tick starts from the input of a new
        // project, not from the project that was open before.
        Reset_buckling_inputs();
        m.ltb_load_at_tension_edge = 0;
        return;
    }
    for (std::size_t s = 1; s <= static_cast<std::size_t>(m.span_count); ++s) {
        m.ltb_lef_factor[s] = r.ltb_lef_factor[s];
        m.ltb_brace_spacing[s] = r.ltb_brace_spacing[s];
    }
    m.ltb_load_at_tension_edge = static_cast<std::int16_t>(std::nearbyint(r.ltb_load_at_tension_edge));
    ui.Cmd_input_vipping.set_visible(true);
    ui.Cmd_vipp_text.set_visible(true);
    ui.Check_vipping.set_value(1);
    ui.Check_vipping.set_enabled(true);
}

}  // namespace

void Apply_project_analysis_part(const ProjectRecord& r) {
    Model& m = model();
    MainWindowUi& ui = main_ui();
    m.loading_in_progress = kTrue;
    // Every field is written afresh: no refused value stands any longer.
    program().refused_values.clear();

    // Texts and language.
    m.project_name = r.project_name;
    m.beam_id = r.beam_id;
    ui.txtprosjekt.set_text(m.project_name.str());
    ui.txtid.set_text(m.beam_id.str());
    m.ui_language = r.ui_language;
    if (m.ui_language == Language::English)
        Set_main_captions_eng();
    else
        Set_main_captions_nor();

    // Geometry.
    m.span_count = r.span_count;
    ui.Optfelt[m.span_count - 1].set_value(kOptionTrue);
    m.node_count = static_cast<std::int16_t>(m.span_count + 1);
    m.support_count = m.node_count;
    for (int k = 0; k < 5; ++k) {
        Control& t = ui.Txtfelt[k];
        t.set_enabled(true);
        t.set_text("");
        t.set_back_color(kFieldAccepted);
        t.set_visible(k < m.span_count);
    }
    for (std::size_t s = 1; s <= static_cast<std::size_t>(m.span_count); ++s) {
        m.span_length[s] = r.span_length[s];
        ui.Txtfelt[static_cast<int>(s) - 1].set_text(Format(m.span_length[s], "0.000"));
    }
    m.span_input_invalid = kFalse;
    m.span_count_error = kFalse;
    Keep_beam_stations(m, Beam_stations(m.span_count, m.span_length));
    // The file's buckling input and support rows are the project's own: a reset that an
    // earlier span-length entry left pending does not apply to them.
    m.ltb_reset_pending = kFalse;

    // Supports.
    m.start_support_code = r.start_support_code;
    m.end_support_code = r.end_support_code;
    for (int n = 2; n < m.node_count; ++n) m.support_code[uz(n)] = Support::Simple;
    m.support_code[1] = m.start_support_code;
    m.support_code[uz(m.node_count)] = m.end_support_code;
    const Restraints restraints = Build_restraint_list(m.span_count, m.support_code);
    m.set_restraints(restraints);
    m.beam_unstable = Beam_is_mechanism(restraints) ? kTrue : kFalse;

    // The beam sketch.
    float margin = 3;
    Set_span_draw_widths(margin);
    // The support buttons and lists where a change of the span count puts them.
    Place_support_buttons(&ui.Picfelt, 3, 25);
    Place_support_lists(ui.Frafelt.width());
    Redraw_beam_sketch();

    // National choice and combination settings; every class of the file, whichever choice is
    // in force.
    m.annex_code = r.annex_code;
    m.annex_code_as_read = Annex_text(r.annex_code);
    m.combination_equation = r.combination_equation;
    (r.combination_equation == CombinationEquation::Eq610a ? ui.Opt_610a : ui.Opt_610b).set_value(kOptionTrue);
    m.combination_type = r.combination_type;
    (r.combination_type == 1 ? ui.Opt_loadcomb1 : ui.Opt_loadcomb2).set_value(kOptionTrue);
    // The psi positions, every class of the file whichever choice is in force, and the user's
    // load factors.
    Analysis_part_fields([&](auto model_field, auto record_field) { m.*model_field = r.*record_field; });

    // Loads.
    Clear_g_loads();
    Clear_q1_loads();
    Clear_q2_loads();
    m.self_weight_included = r.self_weight_included;
    ui.Check_profilvekt.set_value(r.self_weight_included == kTrue ? 1 : 0);
    Design_factor_fields([&](float LoadFactors::*p) { m.*p = r.factors.*p; });
    for (int k = 0; k < 3; ++k) apply_load_case(k, r.loads[static_cast<std::size_t>(k)]);
    const bool any_load = case_has_rows(r.loads[kCaseG]) || case_has_rows(r.loads[kCaseQ1]) ||
                          case_has_rows(r.loads[kCaseQ2]);
    if (!any_load && r.self_weight_included != kTrue) {
        m.input_error_pending = kTrue;
    } else {
        m.input_error_pending = kFalse;
        // A table that breaks a rule of the load tables is left for the recalculation that
        // follows to tell, once; until then the loads are the file's as written above, and
        // there is something to compute.
        if (!Read_all_loads_if_sound()) m.nothing_to_compute = kFalse;
    }
    ui.Cmdegenlast.set_enabled(true);
    ui.Cmdnyttelast.set_enabled(true);

    // The combination choices follow the loads of Q1 as the reading left them.
    const LoadCaseArrays& q1 = m.load_case[kCaseQ1];
    if (q1.uniform_count + q1.trapezoid_count + q1.point_count + q1.moment_count == 0) {
        enable({&ui.Opt_loadcomb1, &ui.Opt_loadcomb2, &ui.Cmd_loadcomb2}, false);
        return;
    }
    m.combination_type = r.combination_type;
    (r.combination_type == 1 ? ui.Opt_loadcomb1 : ui.Opt_loadcomb2).set_value(kOptionTrue);
    if (m.span_count == 1) {
        ui.Opt_loadcomb1.set_enabled(true);
        platform::platform().set_focus(&ui.Opt_loadcomb1);
        enable({&ui.Opt_loadcomb2, &ui.Cmd_loadcomb2}, false);
    } else {
        enable({&ui.Opt_loadcomb1, &ui.Opt_loadcomb2}, true);
        ui.Cmd_loadcomb2.set_enabled(m.combination_type != 1);
    }
}

void Apply_project_design_part(const ProjectRecord& r) {
    Model& m = model();
    MainWindowUi& ui = main_ui();
    m.loading_in_progress = kTrue;

    ClassesWindowUi& classes = classes_window_ui();
    m.load_duration_class = r.load_duration_class;
    classes.Opt_Lastvarighet[m.load_duration_class - 1].set_value(kOptionTrue);
    m.service_class = r.service_class;
    classes.Opt_klimaklasse[m.service_class - 1].set_value(kOptionTrue);
    // The user's factors, ksys, the serviceability psi positions, both grades, every section
    // position and the sizes of both shapes.
    Design_part_fields([&](auto model_field, auto record_field) { m.*model_field = r.*record_field; });

    apply_beam_type(ui, r);
    apply_section(ui, r);
    apply_support_rows(ui, r);
    apply_buckling(ui, r);
}

}  // namespace tovran
