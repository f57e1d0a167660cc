#pragma once
// The numbered messages of the catalogue shown in a message box.
#include <cstdint>

#include "model/message_numbers.h"
#include "model/messages.h"

namespace tovran {

// Show message n of the catalogue in a message box.
void Show_message_eng(std::int16_t n);
void Show_message_nor(std::int16_t n);
// Show message n in the current language.
void Show_message_current(std::int16_t n);
inline void Show_message_current(MessageNumber n) { Show_message_current(Message_number(n)); }

}  // namespace tovran
