#pragma once
// The combination the loads leave to choose.

namespace tovran {

// Without permanent or without leading variable loads there is nothing to arrange in patterns:
// only the single combination (type 1) is possible. False when the user's choice stands.
inline bool Loads_force_single_combination(bool no_g_loads, bool no_q1_loads) { return no_g_loads || no_q1_loads; }

}  // namespace tovran
