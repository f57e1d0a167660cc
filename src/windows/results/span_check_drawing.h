#pragma once
// The design checks of one span drawn as lines of text on the detailed-results picture, in
// character cells (one unit across 120 twips, one down 240 twips, y downward): the title, the
// bending and shear checks and the lateral buckling check, each utilisation factor in bold,
// red above 1.0 and green otherwise.
#include <cstdint>

#include "platform/platform.h"

namespace tovran {

constexpr platform::Color kUfAboveLimit = 0x000000C0;
constexpr platform::Color kUfWithinLimit = 0x00008000;

// The colour of a utilisation factor, decided on the stored value: exactly 1.0 is within.
platform::Color Uf_colour(float uf);

// Gives a picture the character-cell scale of its size.
void Set_character_cell_scale(platform::Control& picture);

// Draws span 1..5 on `picture` (the caller clears it first).
void Draw_span_checks(platform::Control& picture, std::int16_t& span);

}  // namespace tovran
