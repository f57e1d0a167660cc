/*
 * Registers no section input handlers; the form it is given is left unchanged.
 */
#include "model/main_window.h"

namespace tovran {

void Wire_section_handlers(platform::Form& f) {}

}  // namespace tovran
