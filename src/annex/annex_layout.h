#pragma once
// The main window's controls that depend on the national choice.

namespace tovran {

void Show_annex_controls_norway();
void Show_annex_controls_eurocode();
void Show_annex_controls_sweden();
void Show_annex_controls_user();

}  // namespace tovran
