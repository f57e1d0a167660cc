// Span geometry of the main window: the number of spans (options Optfelt) and the span lengths
// (fields Txtfelt). A new length is checked together with every other span, the station tables
// are rebuilt, the loads that the new length leaves outside their span are dropped or cut back,
// the loads are reread and the beam recalculated. A new span count resets the supports, gives
// added spans 3.000 m, drops the loads of removed spans and detaches the project from its file.
#include <array>
#include <cmath>
#include <string>

#include "model/program.h"
#include "calc/analysis/solver.h"
#include "calc/analysis/stations.h"
#include "windows/loads/load_window_ui.h"
#include "windows/loads/loads.h"
#include "windows/main/editing.h"
#include "model/errors.h"
#include "windows/common/fields.h"
#include "windows/main/main_window.h"
#include "windows/main/main_window_ui.h"
#include "model/model.h"
#include "windows/main/new_project.h"
#include "platform/format.h"
#include "windows/results/results_display.h"

namespace tovran {

using platform::Control;

namespace {

// What a span-length change altered of the user's input, one line per change in each language,
// told in one message once the change is through.
struct SpanChangeNotes {
    std::string eng, nor;
    void add(const std::string& e, const std::string& n) {
        eng += "\n  " + e;
        nor += "\n  " + n;
    }
};

const char* const kCaseNames[] = {"G", "Q1", "Q2"};

// Drops every point load or moment (by table) whose position, read from the same row as its
// span, is at or beyond the end of its span.
void Drop_loads_beyond_span(int load_case, LoadTable table, SpanChangeNotes& notes) {
    const Model& m = model();
    for (int row = 0; row < Load_table_rows(load_case, table); ++row) {
        Control* span_cell = Load_table_cell(load_case, table, 0, row);
        Control* x_cell = Load_table_cell(load_case, table, kLoadPositionColumn, row);
        if (!span_cell || !x_cell) return;
        const int span = Load_row_span(*span_cell);
        float x = 0;
        if (span < 1 || span > m.span_count || !Read_cell_number(*x_cell, x)) continue;
        if (x < m.span_length[uz(span)]) continue;
        span_cell->set_text("");
        const bool point = table == kTablePoint;
        const std::string where = std::to_string(row + 1), at_x = platform::Format(x, "0.000");
        notes.add(std::string(kCaseNames[load_case]) + (point ? " point load" : " moment") + " in row " + where +
                      " (span " + std::to_string(span) + ", x = " + at_x + " m) removed",
                  std::string(kCaseNames[load_case]) + (point ? " punktlast" : " moment") + " i linje " + where +
                      " (felt " + std::to_string(span) + ", x = " + at_x + " m) fjernet");
    }
}

// A trapezoid that starts at or beyond the end of its span is dropped; one that ends beyond
// it is cut back to the span end.
void Repair_trapezoids(int load_case, SpanChangeNotes& notes) {
    const Model& m = model();
    for (int row = 0; row < Load_table_rows(load_case, kTableTrapezoid); ++row) {
        Control* span_cell = Load_table_cell(load_case, kTableTrapezoid, 0, row);
        Control* a_cell = Load_table_cell(load_case, kTableTrapezoid, kTrapezoidStartColumn, row);
        Control* b_cell = Load_table_cell(load_case, kTableTrapezoid, kTrapezoidEndColumn, row);
        if (!span_cell || !a_cell || !b_cell) return;
        const int span = Load_row_span(*span_cell);
        float a = 0, b = 0;
        if (span < 1 || span > m.span_count || !Read_cell_number(*a_cell, a) || !Read_cell_number(*b_cell, b))
            continue;
        const float length = m.span_length[uz(span)];
        if (a < length && b < length) continue;
        const std::string head_eng = std::string(kCaseNames[load_case]) + " trapezoidal load in row " +
                                     std::to_string(row + 1) + " (span " + std::to_string(span) + ")";
        const std::string head_nor = std::string(kCaseNames[load_case]) + " trapeslast i linje " +
                                     std::to_string(row + 1) + " (felt " + std::to_string(span) + ")";
        if (a >= length) {
            span_cell->set_text("");
            notes.add(head_eng + " removed", head_nor + " fjernet");
        } else if (b > length) {
            const std::string end = platform::Format(length, "0.000");
            notes.add(head_eng + " now ends at " + end + " m", head_nor + " slutter nå ved " + end + " m");
        }
        if (b > length) b_cell->set_text(platform::Format(length, "0.000"));
    }
}

void Repair_loads_collecting(SpanChangeNotes& notes) {
    // All three load cases: no load may be left beyond the end of a shortened span.
    for (int c = 0; c < 3; ++c) {
        Drop_loads_beyond_span(c, kTablePoint, notes);
        Repair_trapezoids(c, notes);
        Drop_loads_beyond_span(c, kTableMoment, notes);
    }
}

void Show_span_length_missing() {
    if (Ui_norwegian())
        platform::MsgBox("Feltlengde mangler", platform::kMsgExclamation, "Feltlengde");
    else
        platform::MsgBox("Length of span is missing", platform::kMsgExclamation, "Lenght of span");
}

void Set_main_caption_unsaved() {
    const Model& m = model();
    main_window().set_caption(m.program_title + "  :  " + m.current_file_path);
}

void Span_count_click(int index) {
    if (Loading()) return;
    model().span_count = static_cast<std::int16_t>(index + 1);
    Apply_span_count();
    Check_span_lengths();
    Reset_span_dependent_inputs();
    Run_design_calculation();
}

// The lengths the station tables were last built for: the lengths in effect.
std::array<float, 6> Lengths_in_effect() {
    const Model& m = model();
    std::array<float, 6> out{};
    for (int k = 1; k <= m.span_count && k <= 5; ++k)
        out[uz(k)] = m.plot_points_per_span[uz(k)] >= 2 ? m.plot_point_x[uz(k)][2] : -1.0f;
    return out;
}

// While a span length is refused, the load diagrams stay as drawn for the lengths in effect; the
// sketch under the permanent loads names only the lengths still entered, as the beam sketch
// shows no total then: a span whose field is refused or holds another length gets none.
void Withhold_lengths_not_entered() {
    const Model& m = model();
    SchematicSpans drawn{Lengths_in_effect(), {}};
    for (int k = 1; k <= m.span_count && k <= 5; ++k) {
        float entered = 0;
        drawn.shown[uz(k)] = Read_cell_number(main_ui().Txtfelt[k - 1], entered) && entered > 0 &&
                             platform::Format(entered, "##0.000") == platform::Format(drawn.length[uz(k)], "##0.000");
    }
    Redraw_permanent_loads_as_drawn(drawn);
}

void Span_length_lost_focus(int index) {
    if (Loading()) return;
    Read_span_length(index);
}

// A brace spacing equal to the old span length means "braced at the supports only" and follows
// the span; one longer than the new span cannot be and becomes the span length. kc90, the
// bearing lengths and lef/l do not depend on the length and stay as typed.
void Repair_brace_spacings(const std::array<float, 6>& before, SpanChangeNotes& notes) {
    Model& m = model();
    for (int k = 1; k <= m.span_count && k <= 5; ++k) {
        const float old_length = before[uz(k)];
        const float length = m.span_length[uz(k)];
        float& spacing = m.ltb_brace_spacing[uz(k)];
        if (old_length == length) continue;
        if (old_length > 0 && std::fabs(spacing - old_length) <= 0.0005f) {
            spacing = length;
            continue;
        }
        if (spacing <= length) continue;
        const std::string was = platform::Format(spacing, "0.00"), now = platform::Format(length, "0.000");
        notes.add("span " + std::to_string(k) + ": distance between lateral braces l " + was + " m -> " + now + " m",
                  "felt " + std::to_string(k) + ": avstand mellom stag l " + was + " m -> " + now + " m");
        spacing = length;
    }
}

void Show_span_change_notes(const SpanChangeNotes& notes) {
    if (notes.eng.empty()) return;
    platform::MsgBox(Ui_norwegian() ? "Den nye feltlengden har endret disse inndataene:" + notes.nor
                                    : "The new span length has changed this input:" + notes.eng,
                     platform::kMsgInformation, Ui_norwegian() ? "Feltlengde" : "Length of span");
}

}  // namespace

Control* Load_table_cell(int load_case, LoadTable table, int column, int row) {
    if (load_case < 0 || load_case > 2) return nullptr;
    const LoadWindowUi* window = Load_window_ui_if_registered(load_case);
    if (!window) return nullptr;
    const LoadTableCells& cells = window->cells(table);
    if (column < 0 || column >= cells.column_count() || row < 0 || row >= cells.rows()) return nullptr;
    return &cells.cell(column, row);
}

int Load_table_rows(int load_case, LoadTable table) {
    if (load_case < 0 || load_case > 2) return 0;
    return kLoadTableRows[table];
}

bool Read_cell_number(const Control& cell, float& value) {
    if (cell.text().empty()) return false;
    try {
        value = Parse_number_copy(cell.text());
        return true;
    } catch (const RuntimeError&) {
        return false;  // the reading of the loads reports the cell
    }
}

int Load_row_span(const Control& span_cell) {
    float v = 0;
    if (!Read_cell_number(span_cell, v)) return 0;
    return static_cast<int>(std::lround(v));
}

void Redraw_beam_sketch() {
    Control& picture = main_ui().Picfelt;
    picture.surface().cls();
    float margin = 10, y = 90;
    Draw_beam_model(picture, margin, y);
    Set_picture_scale(picture, 0, 100, 100, 0);
}

void Read_span_length(int index) {
    Model& m = model();
    Control& field = main_ui().Txtfelt[index];
    try {
        const float v = Parse_number_copy(field.text());
        // The same refused length left once more has been told already: the field stays green
        // and refused, and the user may go on elsewhere.
        if (!(v > 0) && Refusal_already_told(field, platform::Format(v, "0.000"))) {
            field.set_text(platform::Format(v, "0.000"));
            field.set_back_color(kFieldFocus);
            return;
        }
        m.span_length[uz(index + 1)] = v;
        field.set_text(platform::Format(v, "0.000"));
        m.span_input_invalid = kFalse;
        Check_and_apply_span_lengths();
    } catch (const RuntimeError& e) {
        m.loading_in_progress = kFalse;
        if (e.number() == kErrTypeMismatch) {
            m.span_input_invalid = kTrue;
            Withhold_lengths_not_entered();
            Show_input_mismatch(kErrTypeMismatch);
        } else if (e.number() == kErrOverflow) {
            // A length beyond any number the program holds is refused like a missing one.
            m.span_input_invalid = kTrue;
            Invalidate_results();
            Withhold_lengths_not_entered();
            Show_number_too_large(field);
            field.set_back_color(kFieldFocus);
            if (field.can_focus()) platform::platform().set_focus(&field);
        } else {
            Show_processing_failure(e.what());
        }
    } catch (const std::exception& e) {
        m.loading_in_progress = kFalse;
        Show_processing_failure(e.what());
    }
}

void Check_and_apply_span_lengths() {
    Model& m = model();
    const std::array<float, 6> before = Lengths_in_effect();
    Check_span_lengths();
    if (m.span_input_invalid == kTrue) return;
    // kc90 and the bearing lengths belong to the supports, which a new length leaves where they
    // are: they stay. Of the buckling input only a brace spacing the new span cannot hold is
    // touched.
    SpanChangeNotes notes;
    Repair_brace_spacings(before, notes);
    Repair_loads_collecting(notes);
    Redraw_beam_sketch();
    Show_span_change_notes(notes);
    if (Loading()) {
        Read_all_loads();
        return;
    }
    Read_all_loads_if_sound();
    Recalculate_telling_load_fault_once();
}

void Check_span_lengths() {
    Model& m = model();
    MainWindowUi& ui = main_ui();
    for (int k = 1; k <= m.span_count && k <= 5; ++k) {
        Control& field = ui.Txtfelt[k - 1];
        m.span_length[uz(k)] = Parse_number_copy(field.text());
        if (!field.text().empty() && m.span_length[uz(k)] > 0) {
            Note_accepted_value(field);
            field.set_back_color(kFieldAccepted);
            m.span_input_invalid = kFalse;
            continue;
        }
        m.span_input_invalid = kTrue;
        Note_refused_value(field);
        if (field.can_focus()) platform::platform().set_focus(&field);
        // The sketch names no length the user sees refused, also while the message is up.
        Withhold_lengths_not_entered();
        Show_span_length_missing();
        field.set_back_color(kFieldFocus);
        Invalidate_results();
        return;
    }
    Keep_beam_stations(m, Beam_stations(m.span_count, m.span_length));
}

void Repair_loads_and_redraw_beam() {
    Repair_loads_after_span_length();
    Redraw_beam_sketch();
}

void Repair_loads_after_span_length() {
    SpanChangeNotes unused;
    Repair_loads_collecting(unused);
}

void Apply_span_count() {
    Model& m = model();
    MainWindowUi& ui = main_ui();
    for (Control* p : {&ui.Picfelt, &ui.Picegenlast, &ui.Picnyttelast, &ui.Picresult, &ui.Picdisp}) p->surface().cls();
    m.current_file_path = Ui_norwegian() ? "New file" : "New File";
    m.program_title = m.annex_title.str();
    Set_main_caption_unsaved();
    m.node_count = static_cast<std::int16_t>(m.span_count + 1);
    m.support_count = static_cast<std::int16_t>(m.span_count + 1);
    ui.Optfelt[m.span_count - 1].set_value(platform::kOptionTrue);
    Update_combination_options();
    Update_span_fields();
    float margin = 3;
    Set_span_draw_widths(margin);
    Place_support_buttons(&ui.Picfelt, 3, 25);
    Place_support_lists(ui.Frafelt.width());
    Reset_supports();
    if (m.span_count < m.previous_span_count) Clear_loads_of_removed_spans();
    m.input_error_pending = kFalse;
    m.partial_overlap_found = kFalse;
    Redraw_beam_sketch();
}

void Update_combination_options() {
    const Model& m = model();
    MainWindowUi& ui = main_ui();
    if (m.span_count == 1) {
        ui.Opt_loadcomb1.set_enabled(true);
        platform::platform().set_focus(&ui.Opt_loadcomb1);
        ui.Opt_loadcomb2.set_enabled(false);
        ui.Cmd_loadcomb2.set_enabled(false);
        return;
    }
    ui.Opt_loadcomb1.set_enabled(true);
    ui.Opt_loadcomb2.set_enabled(true);
    if (m.combination_type != 1) ui.Cmd_loadcomb2.set_enabled(true);
}

void Update_span_fields() {
    Model& m = model();
    MainWindowUi& ui = main_ui();
    for (int i = 0; i < 5; ++i) {
        Control& c = ui.Txtfelt[i];
        c.set_enabled(true);
        c.set_text("");
        c.set_back_color(kFieldAccepted);
    }
    for (int i = 0; i < 5; ++i) ui.Txtfelt[i].set_visible(i < m.span_count);
    for (int k = m.previous_span_count + 1; k <= m.span_count && k <= 5; ++k)
        if (k >= 1) m.span_length[uz(k)] = 3.0f;
    for (int i = 0; i < m.span_count && i < 5; ++i) {
        Control& c = ui.Txtfelt[i];
        c.set_text(platform::Format(m.span_length[uz(i + 1)], "0.000"));
        c.set_back_color(kFieldAccepted);
    }
    m.span_input_invalid = kFalse;
}

void Reset_supports() {
    Model& m = model();
    for (int n = 1; n <= m.node_count && n <= 6; ++n) m.support_code[uz(n)] = Support::Simple;
    m.start_support_code = Support::Simple;
    m.end_support_code = Support::Simple;
    m.set_restraints(Build_restraint_list(m.span_count, m.support_code));
    m.beam_unstable = kFalse;
}

void Clear_loads_of_removed_spans() {
    const Model& m = model();
    for (int c = 0; c < 3; ++c)
        for (LoadTable table : {kTableUniform, kTablePoint, kTableTrapezoid, kTableMoment})
            for (int row = 0; row < Load_table_rows(c, table); ++row)
                if (Control* cell = Load_table_cell(c, table, 0, row); cell && Load_row_span(*cell) > m.span_count)
                    cell->set_text("");
}

void Wire_span_handlers(MainWindowUi& ui) {
    for (int i = 0; i < 5; ++i) {
        ui.Optfelt[i].on_click = [i] { Span_count_click(i); };
        ui.Txtfelt[i].on_lost_focus = [i] { Span_length_lost_focus(i); };
    }
}

void Set_span_draw_widths(float& margin) {
    Model& m = model();
    for (int i = 1; i <= m.span_count && i <= 5; ++i)
        m.span_draw_width[static_cast<std::size_t>(i)] = (100.0f - 2.0f * margin) / 5.0f;
}

}  // namespace tovran
