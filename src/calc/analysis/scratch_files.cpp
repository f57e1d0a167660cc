#include "calc/analysis/scratch_files.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <fstream>
#include <vector>

namespace tovran {

namespace {

// Byte offsets inside the records. The station arrays (11 x 212 four-byte values, spans 0..10
// by stations 0..211) are laid out span by span within each station: element (s, k) lies at
// byte 4 (s + 11 k).
constexpr std::size_t kGrid = 4 * 11 * 212;  // 9328 bytes
constexpr std::size_t kShearAt = 0, kMomentAt = kGrid, kDeflectionAt = 2 * kGrid;
constexpr std::size_t kReactionForceAt = 3 * kGrid, kReactionMomentAt = 3 * kGrid + 28;
constexpr std::size_t kGeoSpanCountAt = 0, kGeoPatternCountAt = 2, kGeoLengthAt = 4, kGeoCountAt = 48,
                      kGeoStationAt = 70;
static_assert(kReactionMomentAt + 28 == kResultsRecordLength);
static_assert(kGeoStationAt + kGrid == kGeometryRecordLength);

std::size_t grid_at(int s, int k) { return 4 * (uz(s) + 11 * uz(k)); }

// Little-endian stores, whatever the host order.
void put_i16(unsigned char* r, std::size_t at, std::int16_t v) {
    const auto u = static_cast<std::uint16_t>(v);
    r[at] = static_cast<unsigned char>(u & 0xFF);
    r[at + 1] = static_cast<unsigned char>(u >> 8);
}
void put_f32(unsigned char* r, std::size_t at, float v) {
    std::uint32_t u;
    std::memcpy(&u, &v, 4);
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(r + at, &u, 4);
    } else {
        for (int b = 0; b < 4; ++b) r[at + uz(b)] = static_cast<unsigned char>((u >> (8 * b)) & 0xFF);
    }
}

// Opens a random-access file for writing records, creating it when it does not exist.
bool open_records(std::fstream& f, const char* path) {
    f.open(path, std::ios::in | std::ios::out | std::ios::binary);
    if (f.is_open()) return true;
    f.clear();
    f.open(path, std::ios::out | std::ios::binary);  // a new file
    return f.is_open();
}

// The combined values of every span and station in use and the reactions of every support into
// a result record that starts from zeros.
void result_record(unsigned char* rec, const BeamProblem& p, const AnalysisResults& r, const Combination& c) {
    const int spans = std::clamp<int>(p.span_count, 0, kMaxSpans);
    for (int s = 1; s <= spans; ++s) {
        const auto sp = uz(s);
        for (int k = 1; k <= std::min<int>(p.station_count[sp], kMaxStations); ++k) {
            put_f32(rec, kShearAt + grid_at(s, k), c.shear[sp][uz(k)]);
            put_f32(rec, kMomentAt + grid_at(s, k), c.moment[sp][uz(k)]);
            put_f32(rec, kDeflectionAt + grid_at(s, k), c.deflection[sp][uz(k)]);
        }
    }
    for (int k = 1; k <= std::min<int>(r.stiffness.restraints.support_count, kMaxNodes); ++k) {
        put_f32(rec, kReactionForceAt + 4 * uz(k), c.reaction_force[uz(k)]);
        put_f32(rec, kReactionMomentAt + 4 * uz(k), c.reaction_moment[uz(k)]);
    }
}

void Write_geometry_record(const BeamProblem& p, const AnalysisResults& r) {
    std::array<unsigned char, kGeometryRecordLength> rec{};
    std::fstream f;
    if (!open_records(f, "Geometri")) return;
    // The record is read first, so that spans and rows this beam does not use stay as they were.
    f.read(reinterpret_cast<char*>(rec.data()), static_cast<std::streamsize>(rec.size()));
    f.clear();
    put_i16(rec.data(), kGeoSpanCountAt, p.span_count);
    put_i16(rec.data(), kGeoPatternCountAt, r.pattern_count);
    for (int s = 1; s <= std::clamp<int>(p.span_count, 0, kMaxSpans); ++s) {
        const auto sp = uz(s);
        put_f32(rec.data(), kGeoLengthAt + 4 * sp, p.span_length[sp]);
        put_i16(rec.data(), kGeoCountAt + 2 * sp, p.station_count[sp]);
        for (int k = 1; k <= std::min<int>(p.station_count[sp], kMaxStations); ++k)
            put_f32(rec.data(), kGeoStationAt + grid_at(s, k), p.station_x[sp][uz(k)]);
    }
    f.seekp(0);
    f.write(reinterpret_cast<const char*>(rec.data()), static_cast<std::streamsize>(rec.size()));
}

}  // namespace

void Write_scratch_files(const BeamProblem& problem, const AnalysisResults& results) {
    if (!results.solved) return;
    Write_geometry_record(problem, results);
    std::fstream f;
    if (!open_records(f, "Resultater")) return;
    // Records 1 to the pattern count, one after the other from the start of the file, in one write.
    std::vector<unsigned char> records(kResultsRecordLength * results.patterns.size(), 0);
    for (std::size_t p = 0; p < results.patterns.size(); ++p)
        result_record(records.data() + p * kResultsRecordLength, problem, results, results.patterns[p]);
    f.write(reinterpret_cast<const char*>(records.data()), static_cast<std::streamsize>(records.size()));
}

}  // namespace tovran
