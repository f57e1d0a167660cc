#include "calc/analysis/stations.h"

#include <algorithm>
#include <cmath>

namespace tovran {

void Build_span_stations(StationCounts& counts, std::int16_t n, StationTable& table, std::int16_t span_count,
                         const SpanLengths& span_length) {
    for (int i = 1; i <= kMaxSpans; ++i) counts[static_cast<std::size_t>(i)] = 0;
    if (n < 1 || n + 1 > kMaxStations) return;
    for (int i = 1; i <= span_count && i <= kMaxSpans; ++i) {
        const auto s = static_cast<std::size_t>(i);
        const float length = span_length[s];
        const float dx = length / static_cast<float>(n);
        table[s][1] = 0.0f;
        table[s][2] = length;
        // Divisions are summed in single precision, as the stations are stored.
        float x = 0.0f;
        for (int row = 3; row <= n + 1; ++row) {
            x += dx;
            table[s][static_cast<std::size_t>(row)] = x;
        }
        counts[s] = static_cast<std::int16_t>(n + 1);
    }
}

void Add_load_position_stations(StationCounts& counts, StationTable& table, std::int16_t span_count,
                                const LoadCaseArrays (&cases)[3]) {
    for (int i = 1; i <= span_count && i <= kMaxSpans; ++i) {
        const auto s = static_cast<std::size_t>(i);
        auto append = [&](std::int16_t n, const auto& list) {
            for (int e = 1; e <= n && static_cast<std::size_t>(e) < list[s].size(); ++e) {
                if (counts[s] >= kMaxStations) return;  // table full
                ++counts[s];
                table[s][static_cast<std::size_t>(counts[s])] = list[s][static_cast<std::size_t>(e)];
            }
        };
        for (const LoadCaseArrays& c : cases) append(c.point_load_pos_count[s], c.point_load_pos);
        for (const LoadCaseArrays& c : cases) append(c.moment_load_pos_count[s], c.moment_load_pos);
    }
}

void Drop_duplicate_stations(StationList& a, std::int16_t length, std::int16_t& kept) {
    const int n = std::min<int>(length, kMaxStations);
    // A station that absorbs a later position right of it (a point load or moment just right of
    // a division) stands for that position: it moves there, so that every value it shows (the
    // shear right of the load, the moment and the deflection) belongs to one real place on the
    // beam. The moves are made once the duplicates are known, so that they do not change which
    // positions count as duplicates.
    StationList stands_for = a;
    for (int i = 1; i <= n; ++i) {
        const auto si = static_cast<std::size_t>(i);
        for (int j = i + 1; j <= n; ++j) {
            const auto sj = static_cast<std::size_t>(j);
            if (!Same_station(a[si], a[sj])) continue;
            if (a[si] > 0.0f && a[sj] > stands_for[si]) stands_for[si] = a[sj];
            a[sj] = 0.0f;
        }
    }
    kept = 0;
    for (int i = 1; i <= n; ++i) {
        const auto si = static_cast<std::size_t>(i);
        if (a[si] > 0.0f) a[static_cast<std::size_t>(++kept)] = stands_for[si];
    }
}

void Sort_stations(StationList& a, std::int16_t length) {
    const int n = std::min<int>(length, kMaxStations);
    for (int i = 1; i < n; ++i)
        for (int j = i; j <= n; ++j)
            if (a[static_cast<std::size_t>(j)] < a[static_cast<std::size_t>(i)])
                std::swap(a[static_cast<std::size_t>(i)], a[static_cast<std::size_t>(j)]);
}

void Tidy_span_stations(StationCounts& counts, std::int16_t n, StationTable& table, std::int16_t span_count) {
    const int spans = std::min<int>(span_count, kMaxSpans);
    StationList work{};
    auto load = [&](std::size_t s) {
        const int len = counts[s] - 2;
        for (int r = 1; r <= len; ++r) work[static_cast<std::size_t>(r)] = table[s][static_cast<std::size_t>(r + 2)];
        return static_cast<std::int16_t>(len);
    };
    auto store = [&](std::size_t s, int len) {
        for (int r = 1; r <= len; ++r) table[s][static_cast<std::size_t>(r + 2)] = work[static_cast<std::size_t>(r)];
    };
    for (int i = 1; i <= spans; ++i) {
        const auto s = static_cast<std::size_t>(i);
        if (counts[s] <= n + 1) continue;
        std::int16_t kept = 0;
        Drop_duplicate_stations(work, load(s), kept);
        counts[s] = static_cast<std::int16_t>(kept + 2);
        store(s, kept);
    }
    for (int i = 1; i <= spans; ++i) {
        const auto s = static_cast<std::size_t>(i);
        if (counts[s] <= 0) continue;
        const std::int16_t len = load(s);
        Sort_stations(work, len);
        store(s, len);
    }
}

}  // namespace tovran
