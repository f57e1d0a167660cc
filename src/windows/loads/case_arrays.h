#pragma once
// The loads of a case that passed its checks as the load arrays of the model hold them, and the
// loads a reading of the three load tables makes.
#include <cstdint>
#include <optional>
#include <vector>

#include "calc/analysis/stations.h"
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

// The tables of G, Q1 and Q2 as read and checked (calc/loads), in case order: the reading ends
// with the first case whose check found a fault.
struct LoadReading {
    std::vector<LoadCaseCheck> cases;
    bool passed() const { return !cases.empty() && !cases.back().fault; }
};

// What a reading makes of the loads held: the arrays of every case that passed its checks (the
// others as held) and, when all three passed and some case has a point load or a moment, the
// station tables those positions give.
struct ReadLoads {
    LoadCaseArrays cases[3];
    std::optional<BeamStations> stations;
};
// Into `out`, whose storage a previous reading may have left.
void Loads_of_reading(const LoadReading& reading, const LoadCaseArrays (&held)[3], std::int16_t span_count,
                      const SpanLengths& span_length, ReadLoads& out);

}  // namespace tovran
