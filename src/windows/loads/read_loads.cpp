// Reading the load tables of the three load windows into the load arrays of the model. The
// window reads the cells, the checks of the tables (calc/loads) say which loads they hold or
// where the first fault is, and the window shows that outcome: it marks the cells, draws the
// cases that passed from the loads they make, and shows the message of a fault or stores the
// loads.
#include <array>
#include <string>

#include "calc/analysis/stations.h"
#include "calc/analysis/combination_rule.h"
#include "windows/loads/case_arrays.h"
#include "calc/loads/load_table_checks.h"
#include "model/errors.h"
#include "model/message_numbers.h"
#include "model/messages.h"
#include "model/model.h"
#include "windows/loads/load_fields.h"
#include "windows/loads/load_window_ui.h"
#include "windows/loads/loads.h"
#include "model/program.h"
#include "windows/common/fields.h"
#include "windows/main/main_window.h"
#include "windows/results/results_display.h"
#include "windows/texts/message_boxes.h"

namespace tovran {

using platform::Control;
using platform::Form;

namespace {

Control& table_cell(LoadCase lc, const TableCell& c) { return Load_cell(Case_index(lc), c.table, c.column, c.row); }

// ---- The cells in -----------------------------------------------------------------------

// A cell as the checks take it: the number its text reads as, or the error reading it raised.
// The cell's own text is left as it is.
CellReading read_cell(const std::string& text) {
    CellReading r;
    r.empty = text.empty();
    r.blank = text.find_first_not_of(' ') == std::string::npos;
    try {
        r.number = Parse_number_copy(text);
    } catch (const RuntimeError& e) {
        r.error = e.number();
    }
    return r;
}

// The cells of the four tables of a load case; the value cells of a row without a span number
// are no load and are not read.
CaseReading read_case_cells(LoadCase lc) {
    const LoadWindowUi& w = Load_window_ui(Case_index(lc));
    CaseReading tables;
    for (int t = 0; t < kLoadTableCount; ++t) {
        const LoadTableCells& tab = w.cells(static_cast<LoadTable>(t));
        TableReading& rows = tables[static_cast<std::size_t>(t)];
        rows.resize(static_cast<std::size_t>(tab.rows()));
        for (int r = 0; r < tab.rows(); ++r) {
            RowReading& row = rows[static_cast<std::size_t>(r)];
            if (tab.span()[r].text().empty()) continue;
            for (int c = 0; c < tab.column_count(); ++c)
                row[static_cast<std::size_t>(c)] = read_cell(tab.cell(c, r).text());
        }
    }
    return tables;
}

Support node_support(const Model& m, int node) {
    return node >= 1 && node <= 6 ? m.support_code[static_cast<std::size_t>(node)]
                                  : Support::Unknown;
}

LoadedBeam loaded_beam(const Model& m) {
    LoadedBeam b;
    b.span_count = m.span_count;
    for (std::size_t s = 1; s <= 5; ++s) b.span_length[s] = m.span_length[s];
    b.first_support = node_support(m, 1);
    b.last_support = node_support(m, m.node_count);
    return b;
}

// ---- The outcome shown ------------------------------------------------------------------

void keep_flag(flag& f, const std::optional<bool>& found) {
    if (found) f = *found ? kTrue : kFalse;
}

// Reports the fault that ends a reading: the pending error, the window of the load case made
// visible (not modal), the marks and the message.
void report_fault(const LoadTableFault& f) {
    Model& m = model();
    m.input_error_pending = kTrue;
    m.failed_load_case = static_cast<std::int16_t>(Case_index(f.load_case));
    Form& w = Load_window(Case_index(f.load_case));
    if (!w.visible()) w.show(false);
    for (const TableCell& c : f.green) table_cell(f.load_case, c).set_back_color(kFieldFocus);
    if (f.focus) {
        Control& c = table_cell(f.load_case, *f.focus);
        if (c.can_focus()) platform::platform().set_focus(&c);
    }
    if (f.message)
        Show_message_current(Message_number(*f.message));
    else
        Show_load_cell_error(f.read_error, f.focus ? &table_cell(f.load_case, *f.focus) : nullptr);
}

// Shows the check of a case in its window: the rows passed over as empty lose their values, the
// cells that passed their rules turn white, a fault is reported. False on a fault.
bool show_check(LoadCase lc, const LoadCaseCheck& check) {
    Model& m = model();
    for (const TableCell& row : check.empty_rows)
        for (int c = 1; c < kLoadTableColumns[row.table]; ++c) table_cell(lc, {row.table, c, row.row}).set_text("");
    for (const TableCell& c : check.accepted) table_cell(lc, c).set_back_color(kFieldAccepted);
    keep_flag(m.uniform_duplicate_found, check.flags.uniform_duplicate_found);
    keep_flag(m.partial_overlap_found, check.flags.partial_overlap_found);
    keep_flag(m.same_position_found, check.flags.same_position_found);
    keep_flag(m.moments_across_support_found, check.flags.moments_across_support_found);
    if (!check.fault) return true;
    report_fault(*check.fault);
    return false;
}

// ---- The diagrams ----------------------------------------------------------------------

bool diagrams_blocked() { return model().span_input_invalid == kTrue || model().span_count_error == kTrue; }

// A variable case without loads is "no loads"; the permanent case only when the self weight
// does not count as G either.
bool case_without_loads(LoadCase lc, const LoadCaseArrays& a) {
    return Case_is_empty(a) && (lc != LoadCase::G || model().self_weight_included != kTrue);
}

// The window, the combination choices and the diagram of a variable case that passed.
void show_variable_case(LoadCase lc, const LoadCaseArrays& a) {
    Model& m = model();
    Load_window(Case_index(lc)).hide();
    if (Case_is_empty(a)) return;
    const bool several_spans = m.span_count > 1;
    MainWindowUi& main = main_ui();
    main.Opt_loadcomb1.set_enabled(true);
    main.Opt_loadcomb2.set_enabled(several_spans);
    main.Cmd_loadcomb2.set_enabled(several_spans);
    if (diagrams_blocked()) return;
    Control& pic = Load_diagram(Case_index(lc));
    pic.surface().cls();
    m.plot_origin_x = 2;
    m.plot_q_load_y = 10;
    if (lc == LoadCase::Q1)
        Plot_q1_loads(pic, m.plot_origin_x, m.plot_q_load_y, a);
    else
        Plot_q2_loads(pic, m.plot_origin_x, m.plot_q_load_y, a);
    Set_picture_scale(pic, 0, 100, 100, 0);
}

// The permanent-load picture: the schematic of the beam on the spans given, with the span lengths
// shown, and the loads over it.
void draw_permanent_case(const LoadCaseArrays& a, const SchematicSpans& spans) {
    Model& m = model();
    Control& pic = Load_diagram(kCaseG);
    pic.surface().cls();
    m.plot_origin_x = 2;
    m.plot_origin_y = 10;
    Draw_beam_schematic(pic, m.plot_origin_x, m.plot_origin_y, spans);
    Set_picture_scale(pic, 0, 100, 100, 0);
    m.plot_origin_x = 2;
    m.plot_g_load_y = 20;
    Plot_g_loads(pic, m.plot_origin_x, m.plot_g_load_y, a, spans.length);
}

// The diagram of the permanent case that passed.
void show_permanent_case(const LoadCaseArrays& a) {
    if (case_without_loads(LoadCase::G, a) || diagrams_blocked()) return;
    draw_permanent_case(a, {model().span_length});
}

// ---- The loads stored -------------------------------------------------------------------

// The loads of a reading that passed become the model's; the spans they stand on are loaded.
void store_loads(const LoadReading& reading, const ReadLoads& loads) {
    Model& m = model();
    for (auto& f : m.span_has_loads) f = kFalse;
    for (int c = kCaseG; c <= kCaseQ2; ++c) {
        m.load_case[c] = loads.cases[c];
        for (const auto& table : reading.cases[static_cast<std::size_t>(c)].loads)
            for (const LoadRow& load : table)
                if (load.span >= 1 && load.span <= 5) m.span_has_loads[static_cast<std::size_t>(load.span)] = kTrue;
    }
    auto no_loads = [&](LoadCase lc) { return case_without_loads(lc, loads.cases[Case_index(lc)]) ? kTrue : kFalse; };
    m.no_g_loads = no_loads(LoadCase::G);
    m.no_q1_loads = no_loads(LoadCase::Q1);
    m.no_q2_loads = no_loads(LoadCase::Q2);
    // The analysis stations take the positions of the point loads and moments of all three cases.
    if (loads.stations) Keep_beam_stations(m, *loads.stations);
}

}  // namespace

void Redraw_permanent_loads_as_drawn(const SchematicSpans& drawn) {
    const Model& m = model();
    const LoadCaseArrays& g = m.load_case[kCaseG];
    // Only a drawing on show is redrawn, and only for the beam its loads were read for.
    if (Load_diagram(kCaseG).surface().ops().empty() || case_without_loads(LoadCase::G, g) ||
        m.span_count_error == kTrue)
        return;
    for (int k = 1; k <= m.span_count && k <= 5; ++k)
        if (!(drawn.length[uz(k)] > 0)) return;
    draw_permanent_case(g, drawn);
}

bool Refuse_values_without_span(int load_case) {
    const LoadWindowUi& w = Load_window_ui(load_case);
    CaseFilling filling;
    for (int t = 0; t < kLoadTableCount; ++t) {
        const LoadTableCells& tab = w.cells(static_cast<LoadTable>(t));
        auto& rows = filling[static_cast<std::size_t>(t)];
        rows.resize(static_cast<std::size_t>(tab.rows()));
        for (int r = 0; r < tab.rows(); ++r) {
            RowFilling& row = rows[static_cast<std::size_t>(r)];
            row.span_empty = tab.span()[r].text().empty();
            for (int c = 1; c < tab.column_count(); ++c)
                if (tab.cell(c, r).text().find_first_not_of(' ') != std::string::npos) row.value_entered = true;
        }
    }
    const std::optional<TableCell> found = Find_value_without_span(filling);
    if (!found) return true;
    static const char* const kTableEng[] = {"Uniform loads", "Trapezoidal loads", "Point loads", "Moment loads"};
    static const char* const kTableNor[] = {"Jevnt fordelte laster", "Trapeslaster", "Punktlaster", "Momentlaster"};
    Control& span_cell = Load_cell(load_case, found->table, 0, found->row);
    span_cell.set_back_color(kFieldFocus);
    if (span_cell.can_focus()) platform::platform().set_focus(&span_cell);
    const std::string row = std::to_string(found->row + 1);
    platform::MsgBox(In_language(std::string(kTableEng[found->table]) + ", row " + row +
                                     ": the row has a value but no span number.\n"
                                     "Enter the span number, or empty the row.",
                                 std::string(kTableNor[found->table]) + ", linje " + row +
                                     ": linjen har en verdi, men mangler feltnummer.\n"
                                     "Skriv inn feltnummeret, eller tøm linjen."),
                     platform::kMsgExclamation, Load_window(load_case).caption());
    return false;
}

LoadReading Read_load_tables() {
    LoadReading reading;
    const LoadedBeam beam = loaded_beam(model());
    for (LoadCase lc : {LoadCase::G, LoadCase::Q1, LoadCase::Q2}) {
        reading.cases.push_back(Check_load_case(lc, read_case_cells(lc), beam));
        if (reading.cases.back().fault) break;
    }
    return reading;
}

bool Show_load_reading(const LoadReading& reading, const ReadLoads& loads) {
    Model& m = model();
    m.failed_load_case = -1;
    m.input_error_pending = kFalse;
    // The loads take effect only when every table passed; then they do before the windows close,
    // so that a value a cell accepts as its window closes lands on top of them.
    if (reading.passed()) store_loads(reading, loads);

    for (int lc = kCaseG; lc < static_cast<int>(reading.cases.size()); ++lc) {
        const auto load_case = static_cast<LoadCase>(lc);
        Load_diagram(lc).surface().cls();
        // The outcome of the check decides: the focus moved by the fault's report may have left
        // a cell whose handler reset the pending error.
        if (!show_check(load_case, reading.cases[static_cast<std::size_t>(lc)])) {
            m.input_error_pending = kTrue;
            m.failed_load_case = static_cast<std::int16_t>(lc);
            Form& w = Load_window(lc);
            if (!w.visible()) w.show(false);
            return false;
        }
        if (load_case == LoadCase::G)
            show_permanent_case(loads.cases[lc]);
        else
            show_variable_case(load_case, loads.cases[lc]);
    }

    if (Loads_force_single_combination(m.no_g_loads == kTrue, m.no_q1_loads == kTrue)) {
        m.combination_type = 1;
        MainWindowUi& main = main_ui();
        {
            RecalculationOwnWrite own;  // every caller recalculates next, with type 1
            main.Opt_loadcomb1.set_value(platform::kOptionTrue);
        }
        main.Opt_loadcomb1.set_enabled(false);
        main.Opt_loadcomb2.set_enabled(false);
    }
    if (m.no_g_loads == kTrue && m.no_q1_loads == kTrue && m.no_q2_loads == kTrue) {
        main_ui().Picresult.surface().cls();
        main_ui().Picdisp.surface().cls();
        m.nothing_to_compute = kTrue;
    } else {
        m.nothing_to_compute = kFalse;
    }
    return true;
}

namespace {

bool show_reading(const LoadReading& reading) {
    const Model& m = model();
    ReadLoads loads;
    Loads_of_reading(reading, m.load_case, m.span_count, m.span_length, loads);
    return Show_load_reading(reading, loads);
}

}  // namespace

bool Read_all_loads() { return show_reading(Read_load_tables()); }

bool Read_all_loads_if_sound() {
    const LoadReading reading = Read_load_tables();
    return reading.passed() && show_reading(reading);
}

void Recalculate_telling_load_fault_once() {
    Model& m = model();
    m.failed_load_case = -1;
    Run_design_calculation();
    if (m.failed_load_case < 0 && !Read_load_tables().passed()) Read_all_loads();
}

}  // namespace tovran
