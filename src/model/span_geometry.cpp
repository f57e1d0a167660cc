/*
 * Registers no span geometry handlers; the form it is given is left unchanged.
 */
#include "model/main_window.h"

namespace tovran {

void Wire_span_handlers(platform::Form& f) {}

}  // namespace tovran
