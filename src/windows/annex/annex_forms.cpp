#include "windows/annex/formula_windows.h"
#include "windows/annex/setup_window.h"
#include "windows/main/main_window.h"

namespace tovran {

// The Setup window and the read-only windows of the national choices.
void Register_annex_forms() {
    Register_setup_form();
    Register_formula_and_category_forms();
}

}  // namespace tovran
