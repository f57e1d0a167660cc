#include "calc/analysis/scratch_files.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <condition_variable>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/record_file.h"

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

// Opens a scratch file for writing records, creating it when it does not exist. The program
// writes these files on its own, under names it chose: a symbolic link planted at such a name is
// not followed (the bytes would land in the file it leads to), nor is anything that is not a
// regular file opened; the file is then not written.
platform::RegularFile open_records(const std::filesystem::path& path) {
    return platform::RegularFile::open_for_update(path.string(), platform::RegularFile::Links::Refuse);
}

// Which entries of a result record carry a result: those of the spans, stations and supports
// of the run that made it.
struct RecordLayout {
    std::int16_t span_count = 0;
    StationCounts station_count{};
    int support_count = 0;
};

// What the writer has still to put into the two files, the folder they lie in, and whether
// anything at all. Results handed over before the writer got to earlier ones are merged into
// them so that the files come out exactly as if each had been written in turn: the newer
// records replace the older ones of the same numbers and leave the rest, and the newer entries
// of "Geometri" replace the older ones where both have one.
struct ScratchWork {
    bool any = false;
    std::filesystem::path folder;
    std::vector<Combination> records;  // record n + 1
    std::vector<RecordLayout> layouts;
    std::array<unsigned char, kGeometryRecordLength> geometry{};
    std::array<bool, kGeometryRecordLength> geometry_set{};  // bytes of "Geometri" to replace

    void clear() {
        any = false;
        records.clear();  // the memory stays for the next results
        layouts.clear();
        geometry_set.fill(false);
    }

    void put_geometry_i16(std::size_t at, std::int16_t v) {
        put_i16(geometry.data(), at, v);
        geometry_set[at] = geometry_set[at + 1] = true;
    }
    void put_geometry_f32(std::size_t at, float v) {
        put_f32(geometry.data(), at, v);
        std::fill_n(geometry_set.begin() + static_cast<std::ptrdiff_t>(at), 4, true);
    }

    void add(const BeamProblem& p, const AnalysisResults& r) {
        any = true;
        put_geometry_i16(kGeoSpanCountAt, p.span_count);
        put_geometry_i16(kGeoPatternCountAt, r.pattern_count);
        for (int s = 1; s <= std::clamp<int>(p.span_count, 0, kMaxSpans); ++s) {
            const auto sp = uz(s);
            put_geometry_f32(kGeoLengthAt + 4 * sp, p.span_length[sp]);
            put_geometry_i16(kGeoCountAt + 2 * sp, p.station_count[sp]);
            for (int k = 1; k <= std::min<int>(p.station_count[sp], kMaxStations); ++k)
                put_geometry_f32(kGeoStationAt + grid_at(s, k), p.station_x[sp][uz(k)]);
        }
        const RecordLayout layout{p.span_count, p.station_count, r.stiffness.restraints.support_count};
        for (std::size_t n = 0; n < r.patterns.size(); ++n) {
            if (n < records.size()) {
                records[n] = r.patterns[n];
                layouts[n] = layout;
            } else {
                records.push_back(r.patterns[n]);
                layouts.push_back(layout);
            }
        }
    }
};

// The combined values of every span and station in use and the reactions of every support into
// a result record that starts from zeros.
void result_record(unsigned char* rec, const RecordLayout& d, const Combination& c) {
    const int spans = std::clamp<int>(d.span_count, 0, kMaxSpans);
    for (int s = 1; s <= spans; ++s) {
        const auto sp = uz(s);
        for (int k = 1; k <= std::min<int>(d.station_count[sp], kMaxStations); ++k) {
            put_f32(rec, kShearAt + grid_at(s, k), c.shear[sp][uz(k)]);
            put_f32(rec, kMomentAt + grid_at(s, k), c.moment[sp][uz(k)]);
            put_f32(rec, kDeflectionAt + grid_at(s, k), c.deflection[sp][uz(k)]);
        }
    }
    for (int k = 1; k <= std::min<int>(d.support_count, kMaxNodes); ++k) {
        put_f32(rec, kReactionForceAt + 4 * uz(k), c.reaction_force[uz(k)]);
        put_f32(rec, kReactionMomentAt + 4 * uz(k), c.reaction_moment[uz(k)]);
    }
}

// A write that cannot be made is skipped: nothing reads these files back.
void write_geometry_record(const ScratchWork& w) {
    std::array<unsigned char, kGeometryRecordLength> rec{};
    const platform::RegularFile f = open_records(w.folder / "Geometri");
    // The record is read first, so that spans and rows this beam does not use stay as they were
    // (zero where the file is new or shorter).
    if (!f.read_at(0, rec.data(), rec.size())) return;
    for (std::size_t i = 0; i < rec.size(); ++i)
        if (w.geometry_set[i]) rec[i] = w.geometry[i];
    f.write_at(0, rec.data(), rec.size());
}

void write_files(const ScratchWork& w, std::vector<unsigned char>& records) {
    write_geometry_record(w);
    const platform::RegularFile f = open_records(w.folder / "Resultater");
    if (!f.is_open()) return;
    // Records 1 to the pattern count, one after the other from the start of the file, in one write.
    records.assign(kResultsRecordLength * w.records.size(), 0);
    for (std::size_t n = 0; n < w.records.size(); ++n)
        result_record(records.data() + n * kResultsRecordLength, w.layouts[n], w.records[n]);
    f.write_at(0, records.data(), records.size());
}

// Writes the files on a thread of its own, so that a recalculation does not wait for the disk.
// Only the latest results are worth writing: results handed over while older ones still wait
// take their place. The thread starts with the first results and ends with the program, after
// writing what is left.
class ScratchWriter {
public:
    ScratchWriter() : thread_([this] { run(); }) {}
    ~ScratchWriter() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_all();
        thread_.join();
    }

    void hand_over(const BeamProblem& p, const AnalysisResults& r) {
        std::error_code ec;
        std::filesystem::path folder = std::filesystem::current_path(ec);
        if (ec) folder.clear();  // a folder that is gone: the names stay relative to it
        std::unique_lock lock(mutex_);
        // Files of another folder are other files: what waits for the old folder goes there first.
        if (waiting_.any && waiting_.folder != folder)
            done_.wait(lock, [this] { return !waiting_.any; });
        if (!waiting_.any) waiting_.folder = std::move(folder);
        waiting_.add(p, r);
        lock.unlock();
        wake_.notify_all();
    }

    void flush() {
        std::unique_lock lock(mutex_);
        done_.wait(lock, [this] { return !waiting_.any && !writing_; });
    }

private:
    void run() {
        std::unique_lock lock(mutex_);
        for (;;) {
            wake_.wait(lock, [this] { return waiting_.any || stopping_; });
            if (!waiting_.any) return;  // stopping, with nothing left to write
            std::swap(waiting_, current_);
            waiting_.clear();
            writing_ = true;
            done_.notify_all();
            lock.unlock();
            write_files(current_, records_);
            lock.lock();
            writing_ = false;
            done_.notify_all();
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_, done_;
    ScratchWork waiting_;   // handed over, not yet taken up (guarded by mutex_)
    ScratchWork current_;   // being written (the writer's own)
    std::vector<unsigned char> records_;  // the writer's record buffer, kept between writes
    bool writing_ = false, stopping_ = false;
    std::thread thread_;  // last: starts once the rest is in place
};

std::atomic<bool> writer_started{false};

ScratchWriter& writer() {
    static ScratchWriter w;
    writer_started.store(true, std::memory_order_release);
    return w;
}

}  // namespace

void Write_scratch_files(const BeamProblem& problem, const AnalysisResults& results) {
    if (!results.solved) return;
    writer().hand_over(problem, results);
}

void Flush_scratch_files() {
    // Before the first results there is nothing to wait for (and no thread to start).
    if (writer_started.load(std::memory_order_acquire)) writer().flush();
}

}  // namespace tovran
