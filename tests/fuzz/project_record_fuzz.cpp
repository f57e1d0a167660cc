// A libFuzzer target of the project-file reader, for runs far longer than the seeded mutation
// tests. Every input is read as the first record of a file: either as it is, or (when its first
// byte is odd) laid over a valid record at an offset the next two bytes give, so that most runs
// explore records that are nearly valid. A record read must write and read back unchanged.
//
// Build and run with clang (the whole program is built with the fuzzer's instrumentation):
//   cmake -S . -B build-fuzz -DCMAKE_CXX_COMPILER=clang++ -DTOVRAN_FUZZ=ON -DTOVRAN_BUILD_QT=OFF
//         -DTOVRAN_BUILD_TESTS=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo
//   cmake --build build-fuzz -j3 --target fuzz_project_record
//   mkdir -p build-fuzz/corpus && build-fuzz/fuzz_project_record -max_total_time=600 build-fuzz/corpus
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "calc/records/project_record.h"
#include "files/project_fixture.h"

namespace {

// The program's lists: 6 sawn and 8 glulam grades; 27, 40, 60, 6 and 10 standard sections.
const tovran::RecordListSizes kLists{6, 8, 27, 40, 60, 6, 10};

std::vector<std::uint8_t> file_of(const std::uint8_t* data, std::size_t size) {
    if (size < 3 || data[0] % 2 == 0) return {data, data + size};
    std::vector<std::uint8_t> bytes = tovran::testing_support::Project_fixture(data[1] & 1).bytes();
    const std::size_t at = (static_cast<std::size_t>(data[1]) | static_cast<std::size_t>(data[2]) << 8) % bytes.size();
    for (std::size_t i = 3; i < size && at + i - 3 < bytes.size(); ++i) bytes[at + i - 3] ^= data[i];
    return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::uint8_t> file = file_of(data, size);
    const tovran::ProjectReading reading = tovran::Read_project_record(file, kLists);
    if (!reading.record) {
        if (reading.refusal.empty()) std::abort();  // a refusal always says why
        return 0;
    }
    const std::vector<std::uint8_t> written = tovran::Encode_project_record(*reading.record);
    if (written.size() != tovran::kProjectRecordLength) std::abort();
    const tovran::ProjectReading again = tovran::Read_project_record(written, kLists);
    if (!again.record || tovran::Encode_project_record(*again.record) != written) std::abort();
    return 0;
}
