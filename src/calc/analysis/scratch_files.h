#pragma once
// The scratch result files "Resultater" (the combination each load pattern ends with, record
// number = pattern number) and "Geometri" (the station tables, record 1) in the current folder.
// Nothing reads them back; a folder or file that cannot be written only skips them, and so does
// a symbolic link or anything other than a regular file standing at their names.
#include <cstddef>

#include "calc/analysis/analysis.h"

namespace tovran {

// Record lengths in bytes: little-endian, packed.
constexpr std::size_t kResultsRecordLength = 28040;
constexpr std::size_t kGeometryRecordLength = 9398;

// Writes "Geometri" with the spans, the pattern count and the station table of the problem, and
// records 1..pattern count of "Resultater" from the results. Records beyond the pattern count
// and the entries of "Geometri" beyond the spans and rows in use keep what the files held.
// The files go into the folder that is current at the call; they are written on a thread of
// their own, the call returns at once, and results handed over while earlier ones are still
// waiting replace them. Whatever is left is written when the program ends.
void Write_scratch_files(const BeamProblem& problem, const AnalysisResults& results);

// Returns once every result handed over so far is in the files: call it before reading them,
// or before the folder they go to is changed or removed.
void Flush_scratch_files();

}  // namespace tovran
