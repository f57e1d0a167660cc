#pragma once
// The scratch result files "Resultater" (the combination each load pattern ends with, record
// number = pattern number) and "Geometri" (the station tables, record 1) in the current folder.
// Nothing reads them back; a folder or file that cannot be written only skips them.
#include <cstddef>

#include "calc/analysis/analysis.h"

namespace tovran {

// Record lengths in bytes: little-endian, packed.
constexpr std::size_t kResultsRecordLength = 28040;
constexpr std::size_t kGeometryRecordLength = 9398;

// Writes "Geometri" with the spans, the pattern count and the station table of the problem, and
// records 1..pattern count of "Resultater" from the results. Records beyond the pattern count
// and the entries of "Geometri" beyond the spans and rows in use keep what the files held.
void Write_scratch_files(const BeamProblem& problem, const AnalysisResults& results);

}  // namespace tovran
