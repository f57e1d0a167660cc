#include "model/main_window.h"

namespace tovran {

void Register_design_forms() {}

}  // namespace tovran
