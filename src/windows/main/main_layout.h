#pragma once
// Layout of the main window frm_Tovran_Main, computed a single time when the program starts,
// from the window's outer size, in two passes: the beam, load and result area, then the design
// area. Every place and size is in twips from the top-left corner of the control's container.
#include "platform/platform.h"
#include "windows/main/main_window_ui.h"

namespace tovran {

// First pass: the three main frames, the upper input column (project texts, spans, span
// lengths, language buttons, combination rule, psi and class frames, loads), the load and
// result diagrams, the support-type lists (hidden, filled with the Norwegian items), the tab
// order of the upper fields and the percent scale of the beam and load pictures.
void Arrange_main_window();
void Arrange_main_window(MainWindowUi& ui);

// Second pass: the serviceability psi frame, the class frames moved behind it, the lower
// input column (beam type, section, factors, strengths, support data, buckling), the span and
// bearing check tables and the result buttons; last, the two strength-class lists.
void Arrange_design_area();
void Arrange_design_area(MainWindowUi& ui);

// Sets a control's tab position the way the toolkit does: the other controls of the window
// move up or down so that the positions stay a gapless sequence from 0.
void Set_tab_index(platform::Control& c, int index);

}  // namespace tovran
