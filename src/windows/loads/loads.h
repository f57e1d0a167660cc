#pragma once
// Load input: the three load windows (G, Q1, Q2) with their tables of uniform, trapezoidal,
// point and moment loads, the reading of those tables into the load arrays of the model with
// the checks of every row, compaction and clearing of the tables, and the pictograms that
// explain the columns.
//
// What the windows' tables hold is what the loads are: the model's load arrays are only a copy,
// made again by Read_all_loads at each recalculation and each OK of a load window.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "calc/loads/load_table_checks.h"
#include "windows/loads/case_arrays.h"
#include "model/model.h"
#include "platform/platform.h"
#include "windows/results/results_display.h"

namespace tovran {

// ---- Windows and tables ----------------------------------------------------------------

// Window names of the three load cases.
constexpr const char* kFormG = "frm_T_egenlast";
constexpr const char* kFormQ1 = "frm_T_nyttelast";
constexpr const char* kFormQ2 = "frm_T_nyttelast_2";

// Control names of one table: its frame, its columns (the span column first) and its rows.
struct LoadTableNames {
    const char* frame;
    const char* columns[5];
    int column_count;
    int rows;
};

// Control names of one load window.
struct LoadWindowNames {
    const char* form;
    LoadTableNames tables[4];  // by LoadTable
    const char* ok;
    const char* clear;
};

// The names the window of a load case is built with; code reaches its controls through
// Load_window_ui (load_window_ui.h).
const LoadWindowNames& Load_window_names(int load_case);
// The window of a load case (created, hidden, on first access).
platform::Form& Load_window(int load_case);
// A cell of a table of a load case: column 0 is the span cell; rows from 0.
platform::Control& Load_cell(int load_case, LoadTable table, int column, int row);

void Register_load_forms();

// Captions of the load windows in English or Norwegian (window, "Remove all loads", the four
// frames and the span headings); the window's activation calls them by the current language.
void Set_g_load_captions_eng();
void Set_g_load_captions_nor();
void Set_q1_load_captions_eng();
void Set_q1_load_captions_nor();
void Set_q2_load_captions_eng();
void Set_q2_load_captions_nor();

// ---- Reading the loads ------------------------------------------------------------------

// The three tables read and checked; nothing is written.
LoadReading Read_load_tables();

// Shows a reading and, when every table passed, makes the loads it made (see Loads_of_reading)
// the model's: the load arrays with the station positions of the point loads and moments, the
// analysis and display station tables, the no-load flags, the combination choices. The diagram
// of each case that passed is drawn from its loads in `loads`. A fault is reported: its cell
// marked, its message shown, input_error_pending -1 and its window made visible; no load array
// and no no-load flag is written then, so that they stay as the last successful reading left
// them and nothing downstream works on loads that no table holds. True when every table passed.
bool Show_load_reading(const LoadReading& reading, const ReadLoads& loads);

// Reads the tables and shows the reading with the loads it makes of those the model holds.
bool Read_all_loads();
// The same when every table passes. A fault is not told: nothing is marked, shown or stored,
// and the windows stay as they are, for a reading that follows to report it. True when every
// table passed.
bool Read_all_loads_if_sound();
// Recalculates, a faulty load table told once: by the recalculation's own reading of the loads,
// or, when the run stops before it reads them, by a reading after it. The callers that change
// what the loads depend on read them first with Read_all_loads_if_sound.
void Recalculate_telling_load_fault_once();
// While a span length is refused, the permanent-load picture on show is drawn again for the
// span lengths it was drawn for, naming the length only of the spans shown: the loads, stations
// and widths stay those of the last reading, and the model's span lengths as they are.
void Redraw_permanent_loads_as_drawn(const SchematicSpans& drawn);

// The OK of a load window, before anything else: a row of the case with a value but no span
// number is refused. Its span cell turns green and gets the focus, and a message names the
// table and the row. False when such a row was found.
bool Refuse_values_without_span(int load_case);

// ---- Compacting and clearing ------------------------------------------------------------

// Closes the gaps of the four tables of a window: filled rows first, in their order.
void Compact_g_load_tables();
void Compact_q1_load_tables();
void Compact_q2_load_tables();
// Empties every table of a window, zeroes the load arrays of its case and clears its diagram.
void Clear_g_loads();
void Clear_q1_loads();
void Clear_q2_loads();

// Row compaction on text columns, positions 1..n (element 0 unused).
using TextColumn = Arr<std::string, 10>;
void Compact_two_column_rows(TextColumn& span, TextColumn& value, int n);
void Compact_three_column_rows(TextColumn& span, TextColumn& value, TextColumn& position, int n);
void Compact_five_column_rows(TextColumn& span, TextColumn& q1, TextColumn& q2, TextColumn& x1, TextColumn& x2,
                              int n);

// ---- Pictograms -------------------------------------------------------------------------

void Draw_pictogram_beam_line(platform::Control& picture, float x1, float x2, float y1, float y2);
void Draw_trapezoid_load_icon(platform::Control& picture);
void Draw_point_load_icon(platform::Control& picture);
void Draw_moment_load_icon(platform::Control& picture);

}  // namespace tovran
