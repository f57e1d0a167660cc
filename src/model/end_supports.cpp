/*
 * Wire_end_support_handlers takes the main form and does nothing with it.
 */
#include "model/main_window.h"

namespace tovran {

void Wire_end_support_handlers(platform::Form& f) {}

}  // namespace tovran
