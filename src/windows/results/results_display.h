#pragma once
// Drawings of the main window's beam sketch and result envelopes.
#include "platform/platform.h"

namespace tovran {

// The geometry sketch in the picture's percent scale: spans side by side with their numbers,
// a support symbol and number at every node. Lowers y by 5.
void Draw_beam_model(platform::Control& picture, float& margin, float& y);

// The moment and shear envelopes into `forces` and the deflection envelope into `disp`,
// each scaled to its largest absolute value. The pictures are not cleared here.
void Plot_result_envelopes(platform::Control& forces, platform::Control& disp);

}  // namespace tovran
