#include "model/main_window.h"

namespace tovran {

void Register_annex_forms() {}

}  // namespace tovran
