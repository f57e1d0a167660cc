#pragma once
// The numbered messages of the catalogue shown in a message box.
#include <cstdint>

#include "model/messages.h"

namespace tovran {

// Show message n of the catalogue in a message box.
void Show_message_eng(std::int16_t n);
void Show_message_nor(std::int16_t n);
// Show message n in the current language (ui_language "Eng" English, "Nor" Norwegian).
void Show_message_current(std::int16_t n);

}  // namespace tovran
