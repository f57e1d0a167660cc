#include "model/program.h"

#include <memory>

namespace tovran {

namespace {
std::unique_ptr<Program>& instance() {
    static std::unique_ptr<Program> p = std::make_unique<Program>();
    return p;
}
}  // namespace

Program& program() { return *instance(); }

void Start_fresh_program() { instance() = std::make_unique<Program>(); }

void Run_design_calculation() {
    Program& p = program();
    if (!p.design_calculation) return;
    RecalculationState& state = p.recalculation;
    if (state.own_writes > 0) return;
    if (state.running) {
        state.requested_while_running = true;
        return;
    }
    state.running = true;
    struct EndRun {
        RecalculationState& s;
        ~EndRun() { s.running = false; }
    } end_run{state};
    do {
        state.requested_while_running = false;
        p.design_calculation();
    } while (state.requested_while_running);
}

RecalculationOwnWrite::RecalculationOwnWrite() { ++program().recalculation.own_writes; }
RecalculationOwnWrite::~RecalculationOwnWrite() { --program().recalculation.own_writes; }

int Recalculation_count() { return program().recalculation.completed; }

bool Results_are_current() {
    const Program& p = program();
    return p.recalculation.results_current && p.model.input_error_pending != kTrue;
}

void Invalidate_results() { program().recalculation.results_current = false; }

}  // namespace tovran
