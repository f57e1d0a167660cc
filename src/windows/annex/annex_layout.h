#pragma once
// The main window's controls that depend on the national choice: the captions and place of the
// two expression options, the psi0 frame, the class frames, the formula button and the
// language buttons. The recalculation calls the routine of the current choice every run.
namespace tovran {

void Show_annex_controls_norway();    // "Nor": reliability class and the language buttons
void Show_annex_controls_eurocode();  // "Euc": recommended values, no class frame
void Show_annex_controls_sweden();    // "Swe": safety class
void Show_annex_controls_user();      // "Use": the user's factor sets a and b only

// The psi0 values and, for a choice with a class factor, its class, symbol and factor in the
// class frame of that choice (Fra_class_nor for "Nor"; Fra_sik_class with Sk for "Swe", Kfi
// for "Fin" and "Den"), as Set_load_factors left them in the model.
void Show_load_factors();

}  // namespace tovran
