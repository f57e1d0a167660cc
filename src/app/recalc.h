#pragma once
// The single entry of the recalculation: every accepted input ends here.
#include <optional>
#include <string>

#include "model/arrays.h"
#include "model/program.h"

namespace tovran {

// Recomputes everything from the project model in its fixed order and refreshes every view.
// Start-up installs it as the program's recalculation; the windows reach it through
// Run_design_calculation (model/program.h).
void Recalculate_everything();

// The input check: -1 into result (and returned) when the beam is unstable, a span length is
// invalid or there is nothing to compute; else 0.
flag Check_calculation_blocked(flag& result);

// annex_title, program_title and the main window's caption from the language, the national
// choice and the file path.
void Set_window_caption();

// The plausibility test of the design inputs: the message (current language) naming the first
// implausible input, or nothing when every input is usable.
std::optional<std::string> Implausible_input();

// Clears the result rows and diagrams of the main window (a run that cannot finish shows
// no results of other input).
void Clear_result_views();

// Takes the results off the screen, as a run that stops does, once they no longer belong to the
// input (an entry refused anywhere); the next run that ends shows them again. The platform calls
// it after every event and before every message.
void Withdraw_results_not_current();

}  // namespace tovran
