// The two end supports of the beam: free, simply supported or fixed. A button
// under each end of the beam sketch opens a list of the three types; a pick sets the end's code,
// rebuilds the restraints, warns when the beam can no longer carry load (fewer than two
// restrained freedoms), resets the bearing input of that support, drops the loads that now stand
// on the support, rereads the loads and recalculates.
#include <string>
#include <vector>

#include "model/program.h"
#include "calc/analysis/solver.h"
#include "windows/design/design_display.h"
#include "windows/loads/loads.h"
#include "windows/main/editing.h"
#include "windows/common/fields.h"
#include "windows/main/main_window.h"
#include "windows/main/main_window_ui.h"
#include "model/model.h"
#include "platform/format.h"

namespace tovran {

using platform::Control;

namespace {

// Loads closer to an end than this stand on the support.
constexpr float kEndTolerance = 0.01f;

// The results of the beam as it was: no longer on show once its supports changed and no run
// follows.
void Clear_results_on_show() {
    Invalidate_results();
    main_ui().Picresult.surface().cls();
    main_ui().Picdisp.surface().cls();
    Blank_design_results();
}

void Set_end_code(Support& end_code, int node, std::int16_t list_index) {
    Model& m = model();
    switch (list_index) {
        case 0: end_code = Support::Free; break;
        case 1: end_code = Support::Simple; break;
        case 2: end_code = Support::Fixed; break;
        default: break;  // no valid pick: the code stays
    }
    m.support_code[uz(node)] = end_code;
    const Restraints restraints = Build_restraint_list(m.span_count, m.support_code);
    m.set_restraints(restraints);
    if (Beam_is_mechanism(restraints)) {
        Warn_beam_unstable();
        m.beam_unstable = kTrue;
        Clear_results_on_show();  // nothing is recalculated for an unstable beam
    } else {
        m.beam_unstable = kFalse;
    }
    Redraw_beam_sketch();
}

// Drops, in the tables of G, Q1 and Q2, the loads of one kind that stand on the end that
// changed. A load stands on the start when it lies on span 1 closer than 0.01 m to x = 0, and
// on the end when it lies on the last span, other than span 1, closer than 0.01 m to its end
// (on a single span the rows are tested against the start only); the span and the position are
// both read from the load's own row.
std::vector<RemovedLoad> Clear_loads_at_end(bool start_end, bool point_loads, bool (*stands_on)(Support)) {
    const Model& m = model();
    std::vector<RemovedLoad> removed;
    const int node = start_end ? 1 : m.node_count;
    if (node < 1 || node > 6 || !stands_on(m.support_code[uz(node)])) return removed;
    const int span = start_end ? 1 : m.span_count;
    if (span < 1 || span > 5 || (!start_end && span == 1)) return removed;
    // The limit is formed as the 32-bit positions are stored.
    const float end_limit = static_cast<float>(static_cast<double>(m.span_length[uz(span)]) - 0.01);
    const LoadTable table = point_loads ? kTablePoint : kTableMoment;
    for (int c = 0; c < 3; ++c) {
        for (int row = 0; row < Load_table_rows(c, table); ++row) {
            Control* span_cell = Load_table_cell(c, table, 0, row);
            Control* x_cell = Load_table_cell(c, table, kLoadPositionColumn, row);
            if (!span_cell || !x_cell) break;
            float x = 0;
            if (Load_row_span(*span_cell) != span || !Read_cell_number(*x_cell, x)) continue;
            const bool on_support = start_end ? x < kEndTolerance : x > end_limit;
            if (!on_support) continue;
            span_cell->set_text("");
            removed.push_back({c, point_loads, row, span, x});
        }
    }
    return removed;
}

// One message naming every load a support change took away (load case, table, row, span and
// position), so that no load the user entered goes without a word.
void Report_removed_loads(const std::vector<RemovedLoad>& removed) {
    if (removed.empty()) return;
    static const char* const kCaseNames[] = {"G", "Q1", "Q2"};
    std::string eng, nor;
    for (const RemovedLoad& r : removed) {
        const std::string load_case = kCaseNames[r.load_case];
        const std::string row = std::to_string(r.row + 1), span = std::to_string(r.span);
        const std::string x = platform::Format(r.x, "0.000");
        eng += (eng.empty() ? "" : "; ") + load_case + (r.point ? " point load" : " moment load") + " in row " + row +
               " (span " + span + ", x = " + x + " m)";
        nor += (nor.empty() ? "" : "; ") + load_case + (r.point ? " punktlast" : " momentlast") + " i linje " + row +
               " (felt " + span + ", x = " + x + " m)";
    }
    platform::MsgBox(Ui_norwegian()
                         ? "Disse lastene står nå på et opplegg og er fjernet fra lasttabellene: " + nor + "."
                         : "These loads now stand on a support and were removed from the load tables: " + eng + ".",
                     platform::kMsgExclamation, Ui_norwegian() ? "Oppleggsbetingelser" : "Support conditions");
}

bool fixed(Support code) { return code == Support::Fixed; }

void Support_button_click(MainWindowUi& ui, bool start_end) {
    if (Loading()) return;
    ui.lst_opplegg_start.set_visible(start_end);
    ui.lst_opplegg_end.set_visible(!start_end);
    // The list takes the keyboard, so that a support type can be picked with the arrow keys
    // and Enter as well as with the mouse.
    Control& list = start_end ? ui.lst_opplegg_start : ui.lst_opplegg_end;
    if (list.can_focus()) platform::platform().set_focus(&list);
}

Control& Support_list(bool start_end) {
    MainWindowUi& ui = main_ui();
    return start_end ? ui.lst_opplegg_start : ui.lst_opplegg_end;
}

// The keyboard goes back from a list to its button (the list is put away).
void Focus_back_to_support_button(bool start_end) {
    MainWindowUi& ui = main_ui();
    Control& button = start_end ? ui.Cmd_start : ui.Cmd_end;
    if (button.can_focus()) platform::platform().set_focus(&button);
}

void Support_list_click(bool start_end) {
    if (Loading()) return;
    auto& p = platform::platform();
    Control& list = Support_list(start_end);
    const bool had_keyboard = p.focus() == &list;
    Change_end_support(start_end);
    // Unless the change itself sent the focus elsewhere (a load table that now fails its check).
    if (had_keyboard && !list.visible() && (p.focus() == nullptr || p.focus() == &list))
        Focus_back_to_support_button(start_end);
}

// Escape puts a list away without a pick.
void Support_list_key(bool start_end, int& key) {
    if (key != platform::kKeyEscape) return;
    key = 0;
    Focus_back_to_support_button(start_end);
    Support_list(start_end).set_visible(false);
}

// The support column of an end follows its new code: input for a simple support of a
// rectangular section, none for a free or fixed end or a round section.
void Update_end_column(int node) {
    const Model& m = model();
    const int column = node - 1;
    if (m.support_code[uz(node)] != Support::Simple || m.section_shape == SectionShape::Circle) {
        Set_support_column_no_input(column);
        return;
    }
    MainWindowUi& ui = main_ui();
    for (Control* c : {&ui.Txt_kc90[column], &ui.Txt_opp_L[column]}) {
        c->set_enabled(true);
        c->set_back_color(kFieldAccepted);
    }
}

}  // namespace

void Warn_beam_unstable() {
    if (model().ui_language == Language::Norwegian)
        platform::MsgBox("Det er beskrevet for lite nullforskyvninger, bjelken er ustabil", platform::kMsgExclamation,
                         "Oppleggsbetingelser");
    else
        platform::MsgBox("Number of restraints are insufficient,the beam is unstable", platform::kMsgExclamation,
                         "Support conditions");
}

void Set_start_support(std::int16_t list_index) { Set_end_code(model().start_support_code, 1, list_index); }

void Set_end_support(std::int16_t list_index) {
    Model& m = model();
    Set_end_code(m.end_support_code, m.node_count, list_index);
}

void Change_end_support(bool start_end) {
    Model& m = model();
    MainWindowUi& ui = main_ui();
    Control& list = start_end ? ui.lst_opplegg_start : ui.lst_opplegg_end;
    const auto index = static_cast<std::int16_t>(list.list_index());
    if (start_end)
        Set_start_support(index);
    else
        Set_end_support(index);
    const int node = start_end ? 1 : m.node_count;
    m.bearing_length[uz(node)] = 90;
    m.kc90[uz(node)] = 1.0f;
    ui.Txt_opp_L[node - 1].set_text(platform::Format(m.bearing_length[uz(node)], "0.0"));
    ui.Txt_kc90[node - 1].set_text(platform::Format(m.kc90[uz(node)], "0.00"));
    Update_end_column(node);
    list.set_visible(false);
    std::vector<RemovedLoad> removed = Clear_moment_loads_at_fixed_ends(start_end);
    for (const RemovedLoad& r : Clear_point_loads_at_supported_ends(start_end)) removed.push_back(r);
    Report_removed_loads(removed);
    Compact_g_load_tables();
    Compact_q1_load_tables();
    Compact_q2_load_tables();
    // A table that fails its check has been reported and shown (a load the new support now
    // carries, kept where the repair keeps it): the recalculation would only read it again and
    // report it a second time.
    const bool loads_read = Read_all_loads();
    if (m.beam_unstable == kTrue) return;
    if (loads_read)
        Run_design_calculation();
    else
        Clear_results_on_show();
}

std::vector<RemovedLoad> Clear_moment_loads_at_fixed_ends(bool start_end) {
    return Clear_loads_at_end(start_end, false, fixed);
}

std::vector<RemovedLoad> Clear_point_loads_at_supported_ends(bool start_end) {
    return Clear_loads_at_end(start_end, true, Supported);
}

void Place_support_buttons(Control* /*picture*/, float left, float top) {
    const Model& m = model();
    MainWindowUi& ui = main_ui();
    Control& start = ui.Cmd_start;
    Control& end = ui.Cmd_end;
    end.set_visible(false);
    start.set_visible(false);
    start.set_left(left);
    start.set_top(top);
    float end_left = left;
    // The end button stands over the last node, supported or free.
    for (int i = 1; i <= m.node_count - 1 && i <= 5; ++i) end_left += m.span_draw_width[uz(i)] - 2.5f;
    end.set_left(end_left);
    end.set_top(top);
    start.set_visible(true);
    end.set_visible(true);
}

void Place_support_lists(float w) {
    const Model& m = model();
    MainWindowUi& ui = main_ui();
    Control& start = ui.lst_opplegg_start;
    Control& end = ui.lst_opplegg_end;
    start.set_visible(false);
    end.set_visible(false);
    start.set_left(0.07f * w);
    switch (m.node_count) {
        case 2: end.set_left(0.215f * w); break;
        case 3: end.set_left(2 * w / 6.2f + 0.055f * w); break;
        case 4: end.set_left(3 * w / 6.3f + 0.055f * w); break;
        case 5: end.set_left(4 * w / 6.3f + 0.055f * w); break;
        case 6: end.set_left(5 * w / 6.3f + 0.055f * w); break;
        default: break;
    }
}

void Wire_end_support_handlers(MainWindowUi& ui) {
    ui.Cmd_start.on_click = [&ui] { Support_button_click(ui, true); };
    ui.Cmd_end.on_click = [&ui] { Support_button_click(ui, false); };
    ui.lst_opplegg_start.on_click = [] { Support_list_click(true); };
    ui.lst_opplegg_end.on_click = [] { Support_list_click(false); };
    ui.lst_opplegg_start.on_key_press = [](int& key) { Support_list_key(true, key); };
    ui.lst_opplegg_end.on_key_press = [](int& key) { Support_list_key(false, key); };
}

}  // namespace tovran
