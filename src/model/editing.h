#pragma once
// Editing the beam in the main window: routines other parts of the program call.

namespace tovran {

// Renumbers and refills the support rows of the main window for the current nodes.
void Reset_support_table();

}  // namespace tovran
