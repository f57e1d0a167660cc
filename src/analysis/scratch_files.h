#pragma once
// The scratch result files "Resultater" (the combination of each load pattern, record number =
// pattern number) and "Geometri" (the station tables, record 1) in the current folder. Nothing
// reads them back; a folder or file that cannot be written only skips them.
#include <cstddef>
#include <cstdint>

namespace tovran {

// Record lengths in bytes: little-endian, packed.
constexpr std::size_t kResultsRecordLength = 28040;
constexpr std::size_t kGeometryRecordLength = 9398;

void Write_result_record(std::int16_t pattern);
void Write_geometry_record();

}  // namespace tovran
