#pragma once
// The loads of a case that passed its checks as the load arrays of the model hold them.
#include <cstdint>

#include "calc/loads/load_table_checks.h"
#include "model/load_vars.h"

namespace tovran {

// The arrays of a case from the checked rows, on top of those held: the uniform entries of the
// spans in use and every point and moment entry start from zero, each table fills from entry 1
// with its count, and the positions of the point loads and moments are recorded for the
// stations. Entries beyond a count keep what they held.
LoadCaseArrays Case_arrays(const LoadSet& loads, LoadCaseArrays held, std::int16_t span_count);

// True when the case holds no load in any of its four tables.
bool Case_is_empty(const LoadCaseArrays& a);

}  // namespace tovran
