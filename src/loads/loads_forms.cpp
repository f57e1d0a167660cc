#include "model/main_window.h"

namespace tovran {

void Register_load_forms() {}

}  // namespace tovran
