#pragma once
// The windows of the timber design. Register_design_forms (declared with the main window)
// registers Frm_Tovran_fak_klass, frm_Tovran_Prop, frm_Tovran_vipp_input and frm_Tovran_vipp_le.
#include <string>

#include "platform/platform.h"

namespace tovran {

// Captions of the classes window in Norwegian or English.
void Set_classes_window_captions(platform::Form& classes_window, bool norwegian);

// A section value in the format "0.000E+00" (e.g. 6.834E+08).
std::string Format_scientific(float v);

}  // namespace tovran
