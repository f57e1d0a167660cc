#pragma once
// The help file and the printed explanation of the buckling inputs.

namespace tovran {

namespace platform {
class Control;
}  // namespace platform

// Opens "Tovran_Help_EC5.chm" of the program folder at its table of contents; says so when the
// help cannot be shown.
void Show_help_contents();

// Prints the six explanation lines of the buckling inputs into the picture Pic_txt_input of the
// buckling input window (its user scale is set by that window; the picture is not cleared here).
void Print_effective_length_help(platform::Control& picture);

}  // namespace tovran
