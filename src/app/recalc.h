#pragma once
// The single entry of the recalculation: every accepted input ends here.
#include <optional>
#include <string>

#include "model/arrays.h"

namespace tovran {

// Recomputes everything from the project model in its fixed order and refreshes every view.
void Run_design_calculation();

// The input check: -1 into result (and returned) when the beam is unstable, a span length is
// invalid or there is nothing to compute; else 0.
flag Check_calculation_blocked(flag& result);

// annex_title, program_title and the main window's caption from the language, the national
// choice and the file path.
void Set_window_caption();

// The plausibility test of the design inputs: the message (current language) naming the first
// implausible input, or nothing when every input is usable.
std::optional<std::string> Implausible_input();

// How many recalculations ran to their end since program start.
int Recalculation_count();
// Back to program start (for tests that start the program again).
void Reset_recalculation_state();

// True when the results on show belong to the input in the model: the last recalculation ran
// to its end, no input has been refused since, and no load table holds a refused entry.
bool Results_are_current();
// Called when an input was stored but refused: the results on show no longer match the model.
void Invalidate_results();

// Clears the result rows and diagrams of the main window (a run that cannot finish shows
// no results of other input).
void Clear_result_views();

}  // namespace tovran
