#pragma once
// Captions of the main window and the classes dialog in English or Norwegian.
//
// The beam part (menus, frames and labels of the upper input column, the load and result
// frames, the support-type lists) and the design part (lower input column, check tables,
// the load-duration text and the classes dialog) are written separately: the language
// buttons rewrite only the beam part, the recalculation both.
namespace tovran {

// Beam part of the main window; also empties and refills both support-type lists (items 0, 1, 2
// stand for the support codes "F", "R", "I"), leaving nothing selected.
void Set_main_captions_eng();
void Set_main_captions_nor();

// Design part of the main window, load_duration_text with the label that shows it, and the
// classes dialog (loaded hidden when it is not loaded yet).
void Set_design_captions_eng();
void Set_design_captions_nor();

}  // namespace tovran
