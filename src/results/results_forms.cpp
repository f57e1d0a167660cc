#include "model/main_window.h"

namespace tovran {

void Register_results_forms() {}

}  // namespace tovran
