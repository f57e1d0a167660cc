#pragma once
// Captions of the main window and the classes window in English or Norwegian.

namespace tovran {

void Set_main_captions_eng();
void Set_main_captions_nor();
void Set_design_captions_eng();
void Set_design_captions_nor();

}  // namespace tovran
