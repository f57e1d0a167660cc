#pragma once
// The fixed explanations the program draws into picture boxes: the load-duration classes, the
// service classes, the bearing check at the supports, the utilisation of the lateral torsional
// buckling check (explanatory windows), and the buckling-length inputs (buckling input window).
//
// A picture that receives one has the user scale x 0..100 from the left and y 0..100 from the
// bottom upward. Each operation draws its text afresh, in place of what the picture showed, in
// the picture's own font; a text with lines too long for the picture is drawn a little smaller
// (measured in the font it is drawn with), so that no line runs past the right edge.
namespace tovran {

namespace platform {
class Control;
}  // namespace platform

// The operations of the windows. The load-duration and buckling texts come in one language
// each; the others are Norwegian under the Norwegian language and English under any other.
void Print_load_duration_help_eng(platform::Control& picture);
void Print_load_duration_help_nor(platform::Control& picture);
void Print_service_class_help(platform::Control& picture);
void Print_support_help(platform::Control& picture);
void Print_lateral_buckling_help_eng(platform::Control& picture);
void Print_lateral_buckling_help_nor(platform::Control& picture);
// Into Pic_txt_input of the buckling input window, in blue.
void Print_effective_length_help(platform::Control& picture);

}  // namespace tovran
