/*
 * Registers no support table handlers; the form it is given is left unchanged.
 */
#include "model/main_window.h"

namespace tovran {

void Wire_support_table_handlers(platform::Form& f) {}

}  // namespace tovran
