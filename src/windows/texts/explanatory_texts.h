#pragma once
// The fixed explanations the program draws into picture boxes: the load-duration classes, the
// service classes, the bearing check at the supports, the utilisation of the lateral torsional
// buckling check (explanatory windows), and the buckling-length inputs (buckling input window).
//
// Each explanation is data: its lines with their places and styles, and the subscripts that
// stand below a line. A picture that receives one has the user scale x 0..100 from the left and
// y 0..100 from the bottom upward; a line's place is the top-left corner of its text.
#include <span>
#include <string>

namespace tovran {

namespace platform {
class Control;
}  // namespace platform

enum class LineStyle {
    Plain,
    Bold,  // this line only
    Blue,  // from this line to the end of the explanation
};

struct ExplanationLine {
    double x;
    double y;
    LineStyle style;
    const char* text;
};

// A subscript, drawn as a short text of its own at height y below line `line` (an index into
// the lines): it begins where the last `after` of that line ends, measured in the font the line
// is drawn with, so that it follows its letter whatever the widths of the font.
struct ExplanationSubscript {
    int line;
    const char* after;
    double y;
    const char* text;
};

struct Explanation {
    std::span<const ExplanationLine> lines;
    std::span<const ExplanationSubscript> subscripts = {};
    const char* font_name = nullptr;  // null: the picture's own font
};

// The explanations in English and in Norwegian.
const Explanation& Load_duration_explanation(bool nor);
const Explanation& Service_class_explanation(bool nor);
const Explanation& Support_explanation(bool nor);
const Explanation& Lateral_buckling_explanation(bool nor);
const Explanation& Effective_length_explanation(bool nor);

// The start of the subscript's line up to and including its last `after` (the whole line when
// the line has none).
std::string Subscript_anchor(const Explanation& text, const ExplanationSubscript& sub);

// Draws an explanation into a picture whose user scale is set, in place of what it showed. Lines
// too long for the picture in its own font size make the whole text a little smaller (measured in
// the font it is drawn with), so that no line runs past the right edge.
void Draw_explanation(platform::Control& picture, const Explanation& text);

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
