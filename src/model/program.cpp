/*
 * Keeps the one program object and coordinates recalculation requests and the list of refused
 * field values. Run_design_calculation uses the running flag and the own-write count to keep out
 * re-entry, and it repeats the run when a request arrives during one. The Note_ functions keep one
 * refused entry per field, and Refused_value_standing prunes that list before reporting from it.
 */
#include "model/program.h"

#include <algorithm>
#include <memory>

#include "platform/platform.h"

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
    // EndRun clears running on every exit, including an exception, so a failed run does not block
    // later requests.
    struct EndRun {
        RecalculationState& s;
        ~EndRun() { s.running = false; }
    } end_run{state};
    // Requests made during a run, for example by a handler that the run's own writes fire, only
    // set the flag. However many arrive, they cause exactly one more pass.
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

void Note_refused_value(platform::Control& field) {
    // Removing any earlier entry first leaves one entry per field, holding the latest refused
    // text.
    Note_accepted_value(field);
    program().refused_values.push_back({&field, field.text()});
}

void Note_accepted_value(const platform::Control& field) {
    auto& values = program().refused_values;
    std::erase_if(values, [&field](const RefusedValue& r) { return r.field == &field; });
}

void Note_unread_text(const platform::Control& field) {
    for (RefusedValue& r : program().refused_values)
        if (r.field == &field) r.text = field.text();
}

bool Refusal_already_told(const platform::Control& field, const std::string& shown) {
    const auto& values = program().refused_values;
    return std::any_of(values.begin(), values.end(),
                       [&](const RefusedValue& r) { return r.field == &field && r.text == shown; });
}

const RefusedValue* Refused_value_standing() {
    auto& values = program().refused_values;
    const platform::Control* editing = platform::platform().focus();
    // An entry is dropped when its field is not being edited and now shows other text. The pointer
    // returned below points into this list, so it is valid only until the list next changes.
    std::erase_if(values, [editing](const RefusedValue& r) { return r.field != editing && r.field->text() != r.text; });
    for (const RefusedValue& r : values)
        if (r.field->can_focus()) return &r;
    return nullptr;
}

}  // namespace tovran
