#include "model/model.h"
#include "model/var_registry.h"

namespace tovran {

void register_results_vars() {
    [[maybe_unused]] auto& m = model();
}

}  // namespace tovran
