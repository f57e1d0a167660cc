#include "calc/analysis/scratch_files.h"

#include <cstring>
#include <fstream>
#include <vector>

#include "model/model.h"

namespace tovran {

namespace {

// Byte offsets inside the records. A (0..10, 0..211) array of 32-bit values is stored with the
// first index running fastest: element (s, k) at 4 (s + 11 k).
constexpr std::size_t kGrid = 4 * 11 * 212;  // 9328 bytes
constexpr std::size_t kShearAt = 0, kMomentAt = kGrid, kDeflectionAt = 2 * kGrid;
constexpr std::size_t kReactionForceAt = 3 * kGrid, kReactionMomentAt = 3 * kGrid + 28;
constexpr std::size_t kGeoSpanCountAt = 0, kGeoPatternCountAt = 2, kGeoLengthAt = 4, kGeoCountAt = 48,
                      kGeoStationAt = 70;
static_assert(kReactionMomentAt + 28 == kResultsRecordLength);
static_assert(kGeoStationAt + kGrid == kGeometryRecordLength);

std::size_t grid_at(int s, int k) { return 4 * (uz(s) + 11 * uz(k)); }

// Little-endian stores, whatever the host order.
void put_u16(std::vector<unsigned char>& r, std::size_t at, std::int16_t v) {
    const auto u = static_cast<std::uint16_t>(v);
    r[at] = static_cast<unsigned char>(u & 0xFF);
    r[at + 1] = static_cast<unsigned char>(u >> 8);
}
void put_f32(std::vector<unsigned char>& r, std::size_t at, float v) {
    std::uint32_t u;
    std::memcpy(&u, &v, 4);
    for (int b = 0; b < 4; ++b) r[at + uz(b)] = static_cast<unsigned char>((u >> (8 * b)) & 0xFF);
}

// Opens a random-access file for writing records, creating it when it does not exist.
bool open_records(std::fstream& f, const char* path) {
    f.open(path, std::ios::in | std::ios::out | std::ios::binary);
    if (f.is_open()) return true;
    f.clear();
    f.open(path, std::ios::out | std::ios::binary);  // a new file
    return f.is_open();
}

// Writes record n (1-based); any failure leaves the run untouched.
void put_record(std::fstream& f, std::size_t length, std::size_t n, const std::vector<unsigned char>& rec) {
    if (!f || n < 1) return;
    f.seekp(static_cast<std::streamoff>(length * (n - 1)));
    if (f) f.write(reinterpret_cast<const char*>(rec.data()), static_cast<std::streamsize>(length));
}

void put_record(const char* path, std::size_t length, std::int16_t n, const std::vector<unsigned char>& rec) {
    std::fstream f;
    if (n >= 1 && open_records(f, path)) put_record(f, length, uz(n), rec);
}

// Records held by an open batch.
struct Batch {
    int depth = 0;
    std::vector<std::vector<unsigned char>> results;  // index p - 1; capacity kept between batches
    std::vector<bool> written;                        // index p - 1
    bool geometry = false;
};
Batch batch;

void write_geometry_now();

}  // namespace

void Write_result_record(std::int16_t pattern) {
    const Model& m = model();
    if (pattern < 1) return;
    std::vector<unsigned char> scratch;
    if (batch.depth > 0 && batch.results.size() < uz(pattern)) {
        batch.results.resize(uz(pattern));
        batch.written.resize(uz(pattern), false);
    }
    std::vector<unsigned char>& rec = batch.depth > 0 ? batch.results[uz(pattern) - 1] : scratch;
    if (batch.depth > 0) batch.written[uz(pattern) - 1] = true;
    rec.assign(kResultsRecordLength, 0);
    for (int s = 1; s <= std::min<int>(m.span_count, kMaxSpans); ++s) {
        const auto sp = uz(s);
        for (int k = 1; k <= std::min<int>(m.points_per_span[sp], kMaxStations); ++k) {
            put_f32(rec, kShearAt + grid_at(s, k), m.comb_shear[sp][uz(k)]);
            put_f32(rec, kMomentAt + grid_at(s, k), m.comb_moment[sp][uz(k)]);
            put_f32(rec, kDeflectionAt + grid_at(s, k), m.comb_deflection[sp][uz(k)]);
        }
    }
    for (int k = 1; k <= std::min<int>(m.support_count, kMaxNodes); ++k) {
        put_f32(rec, kReactionForceAt + 4 * uz(k), m.comb_reaction_force[uz(k)]);
        put_f32(rec, kReactionMomentAt + 4 * uz(k), m.comb_reaction_moment[uz(k)]);
    }
    if (batch.depth == 0) put_record("Resultater", kResultsRecordLength, pattern, rec);
}

void Write_geometry_record() {
    if (batch.depth > 0)
        batch.geometry = true;  // the station tables do not change during the batch
    else
        write_geometry_now();
}

namespace {
void write_geometry_now() {
    const Model& m = model();
    std::vector<unsigned char> rec(kGeometryRecordLength, 0);
    {
        // Entries beyond the current spans and rows keep what the file held.
        std::ifstream in("Geometri", std::ios::binary);
        if (in.is_open()) in.read(reinterpret_cast<char*>(rec.data()), static_cast<std::streamsize>(rec.size()));
    }
    put_u16(rec, kGeoSpanCountAt, m.span_count);
    put_u16(rec, kGeoPatternCountAt, m.pattern_count);
    for (int s = 1; s <= std::min<int>(m.span_count, kMaxSpans); ++s) {
        const auto sp = uz(s);
        put_f32(rec, kGeoLengthAt + 4 * sp, m.span_length[sp]);
        put_u16(rec, kGeoCountAt + 2 * sp, m.points_per_span[sp]);
        for (int k = 1; k <= std::min<int>(m.points_per_span[sp], kMaxStations); ++k)
            put_f32(rec, kGeoStationAt + grid_at(s, k), m.point_x[sp][uz(k)]);
    }
    put_record("Geometri", kGeometryRecordLength, 1, rec);
}
}  // namespace

ScratchBatch::ScratchBatch() { ++batch.depth; }

ScratchBatch::~ScratchBatch() {
    if (--batch.depth > 0) return;
    if (batch.geometry) write_geometry_now();
    std::fstream f;
    bool open = false;
    for (std::size_t p = 1; p <= batch.results.size(); ++p) {
        if (!batch.written[p - 1]) continue;
        if (!open && !(open = open_records(f, "Resultater"))) break;
        put_record(f, kResultsRecordLength, p, batch.results[p - 1]);
    }
    batch.written.assign(batch.written.size(), false);
    batch.geometry = false;
}

}  // namespace tovran
