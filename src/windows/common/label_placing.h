#pragma once
// What the drawings share in placing their value labels: the size a label is given when it is
// placed, and two labels on one line kept from printing over each other.
#include <limits>
#include <string>

#include "platform/surface.h"

namespace tovran {

// The width of a text in the surface's font, in its user units, for placing it: the fixed
// approximation of the text metrics, widened to hold the widest figures of the fonts the screen
// uses, so that every front end places the labels alike and the real text fits in the space
// kept for it.
double Label_placing_width(const platform::Surface& s, const std::string& text);
// The height of a line of text in the surface's font, in its user units, likewise.
double Label_placing_height(const platform::Surface& s);

// The left edges of two texts printed on one line, the first meant left of the second.
struct LabelPair {
    double first, second;
};

// The two texts where the drawing wants them (first_x, second_x), unless the second would print
// over the first: then it starts `gap` after the first ends. Where that takes the second past
// `right_edge`, both move left together, but not the first past `left_edge`.
LabelPair Place_label_pair(double first_x, double first_width, double second_x, double second_width, double gap,
                           double left_edge = -std::numeric_limits<double>::infinity(),
                           double right_edge = std::numeric_limits<double>::infinity());

}  // namespace tovran
