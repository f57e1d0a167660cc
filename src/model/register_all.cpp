/*
 * Runs each subsystem's variable registration in a fixed order, once per process; every later call
 * returns at once.
 */
#include "model/var_registry.h"

namespace tovran {

void register_core_vars();
void register_load_vars();
void register_analysis_vars();
void register_design_vars();
void register_results_vars();
void register_report_vars();

void register_all_vars() {
    // Because the guard is static, a fresh program object does not register again.
    static bool done = false;
    if (done) return;
    done = true;
    register_core_vars();
    register_load_vars();
    register_analysis_vars();
    register_design_vars();
    register_results_vars();
    register_report_vars();
}

}  // namespace tovran
