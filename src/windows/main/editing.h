#pragma once
#include <vector>
// Editing the beam in the main window: the section and material choice, the support table,
// the span geometry, the two end supports and the commands. The event handlers are wired by
// the Wire_*_handlers functions of main_window.h; the routines below are the ones other parts
// of the program (start-up, opening a project, the recalculation) and the tests call.
#include <cstdint>
#include <string>

#include "windows/common/fields.h"
#include "windows/loads/loads.h"

namespace tovran {

namespace platform {
class Control;
class Form;
}  // namespace platform

// ---- Support table ----------------------------------------------------------------------

// Writes the support rows of the main window afresh for the nodes the beam has now: kc90 1.0
// and bearing length 90 at every simple support, no input at a free or fixed end or for a
// circular section.
void Reset_support_table();

// ---- Span geometry ----------------------------------------------------------------------

// The span-length field `Txtfelt(index)` was left: store, check every span, repair the loads,
// reread them and recalculate.
void Read_span_length(int index);
void Check_and_apply_span_lengths();
// Checks and stores every visible span length; span_input_invalid; rebuilds the stations.
void Check_span_lengths();
void Repair_loads_and_redraw_beam();
// Drops (or cuts back) the loads of G, Q1 and Q2 that the span lengths leave outside their span.
void Repair_loads_after_span_length();
// Everything a new span count changes before the check of the lengths.
void Apply_span_count();
void Update_combination_options();
void Update_span_fields();
void Reset_supports();
// Drops the loads of G, Q1 and Q2 on spans beyond span_count.
void Clear_loads_of_removed_spans();
// span_draw_width(i) := (100 - 2 margin) / 5 for spans 1..span_count.
void Set_span_draw_widths(float& margin);
// The beam sketch of the main window drawn afresh.
void Redraw_beam_sketch();

// ---- End supports -----------------------------------------------------------------------

// Sets the code of the first or last node from a list index (0 free, 1 simple, 2 fixed; any
// other index keeps the code), rebuilds the restraints, warns when the beam became unstable,
// and redraws the sketch.
void Set_start_support(std::int16_t list_index);
void Set_end_support(std::int16_t list_index);
// The end-support change at node 1 (start) or node_count (end), from the list's selection.
void Change_end_support(bool start_end);
// The warning that the supports leave the beam unstable (fewer than two restrained freedoms).
void Warn_beam_unstable();
// A load a support change took out of its table: load case (0 G, 1 Q1, 2 Q2), point load or
// moment, table row from 0, span and position (m).
struct RemovedLoad {
    int load_case = 0;
    bool point = true;
    int row = 0;
    int span = 0;
    float x = 0;
};
// Drop the moment loads standing on a fixed end and the point loads standing on a supported
// end, in the tables of G, Q1 and Q2; only the end that changed is tested, and a row of span 1
// only against the start of the beam, also on a single span (a load at the tip of a former
// cantilever stays, and the check of its table reports it). The loads dropped.
std::vector<RemovedLoad> Clear_moment_loads_at_fixed_ends(bool start_end);
std::vector<RemovedLoad> Clear_point_loads_at_supported_ends(bool start_end);
// Places the two support buttons over the ends of the beam sketch (percent of Picfelt) and
// the two support lists under them (width of the frame Frafelt, twips).
void Place_support_buttons(platform::Control* picture, float left, float top);
void Place_support_lists(float width);

// ---- Commands ---------------------------------------------------------------------------

// The compressed (detailed = false) or detailed printout. Prints only results that belong to
// the input on show; otherwise says why, as Results_can_be_shown does.
void Print_command(bool detailed);
// True when the results on show belong to the input on show: the last run ended, nothing was
// refused since, and the beam could be computed.
bool Results_belong_to_input();
// The same, and otherwise says why: a load table that breaks a rule of the tables is told by its
// own message, once, with its window shown and its cell marked; anything else by message 500.
// The result windows and the printout open only then.
bool Results_can_be_shown();
// Shows a window of the program modally by name; nothing when it is not registered.
void Show_window_modal(const std::string& name);

// ---- Helpers shared by the editing handlers ---------------------------------------------

// True while the program itself fills the controls (start-up, opening a project).
bool Loading();
// A support column of the main window that takes no input: both fields emptied, disabled and
// in the button-face colour.
void Set_support_column_no_input(int column);
// The rule of a numeric field that takes values > 0 (>= 0 when zero_allowed): stores into
// target, warns in the current language, rewrites an accepted value in format; a refused
// value stays in the model (the field life cycle marks the results on show as not current).
FieldRule Positive_field_rule(float& target, const std::string& warning_eng, const std::string& warning_nor,
                              const std::string& format, bool zero_allowed);

// The cells of the load tables that the geometry repairs read and write are those of the load
// windows' structs of controls (Load_window_ui): column 0 of every table is the span cell;
// the position of a point load or moment is column 2, the start and end of a trapezoid are
// columns 3 and 4. Row k of a table is element k of each column.
constexpr int kLoadPositionColumn = 2, kTrapezoidStartColumn = 3, kTrapezoidEndColumn = 4;
// A cell of a load table (load case 0 G, 1 Q1, 2 Q2); nothing when the load window is not
// registered or has no such cell.
platform::Control* Load_table_cell(int load_case, LoadTable table, int column, int row);
// The number of rows of a table of a load case.
int Load_table_rows(int load_case, LoadTable table);
// The number in a cell; false for an empty cell or one that is not a number.
bool Read_cell_number(const platform::Control& cell, float& value);
// The span number of a load row (nearest whole number); 0 for an empty or unreadable cell.
int Load_row_span(const platform::Control& span_cell);

// ---- Services of other subsystems used by the commands ----------------------------------
// Declared here with a stand-in until their own subsystems define them.

// The printed report drawn for the printer the print dialog chose (section 8.0 when printout_kind
// is "max2"); false when it refused to print (message 500 shown).
bool Print_report();
// File > Open (1), Save (2), Save As (3).
void Run_file_menu_command(std::int16_t item);
// Opens the project of recent-file item index.
void Open_recent_file(std::int16_t index);

}  // namespace tovran
