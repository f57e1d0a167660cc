#include "model/main_window.h"

namespace tovran {

void Register_text_forms() {}

}  // namespace tovran
