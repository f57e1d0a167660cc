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

// While a batch is open, the two writers keep their records in memory and the batch writes each
// file once when it closes. A record rewritten several times during the batch ends as its last
// version, so the files end byte for byte as if every write had gone to disk at once. Batches
// may nest; the outermost one writes.
class ScratchBatch {
public:
    ScratchBatch();
    ~ScratchBatch();
    ScratchBatch(const ScratchBatch&) = delete;
    ScratchBatch& operator=(const ScratchBatch&) = delete;
};

}  // namespace tovran
