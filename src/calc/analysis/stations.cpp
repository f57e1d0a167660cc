#include "calc/analysis/stations.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>
#include <map>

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
    // Positions in list order: each is dropped when it lies within the tolerance of a position
    // before it as that one stands (a dropped position stands as 0). Of the positions a kept one
    // drops, it moves onto the rightmost, so that every value it shows (the shear right of a
    // load, the moment and the deflection) belongs to one real place on the beam; a position
    // at 0 or left of it drops its neighbours but stays out of the table.
    // The positions seen so far are held by value, each with the first index holding it; the
    // dropping one is the first in list order among those within the tolerance, and the rule
    // is monotone in the distance, so only the neighbours by value need a look.
    std::map<float, int> seen;
    StationList stands_for = a;
    std::array<bool, kMaxStations + 1> dropped{};
    for (int j = 1; j <= n; ++j) {
        const auto sj = static_cast<std::size_t>(j);
        const float v = a[sj];
        if (std::isnan(v)) continue;  // no number: neither drops nor is dropped; never kept
        int first = 0;
        const auto at = seen.lower_bound(v);
        for (auto r = at; r != seen.end() && Same_station(r->first, v); ++r)
            if (first == 0 || r->second < first) first = r->second;
        for (auto l = at; l != seen.begin() && Same_station(std::prev(l)->first, v); --l)
            if (first == 0 || std::prev(l)->second < first) first = std::prev(l)->second;
        if (first == 0) {
            seen.emplace(v, j);
            continue;
        }
        const auto sf = static_cast<std::size_t>(first);
        if (!dropped[sf] && a[sf] > 0.0f && v > stands_for[sf]) stands_for[sf] = v;
        dropped[sj] = true;
        seen.emplace(0.0f, j);  // a dropped position stands as 0
    }
    kept = 0;
    for (int i = 1; i <= n; ++i) {
        const auto si = static_cast<std::size_t>(i);
        if (!dropped[si] && a[si] > 0.0f) a[static_cast<std::size_t>(++kept)] = stands_for[si];
    }
}

void Sort_stations(StationList& a, std::int16_t length) {
    const int n = std::min<int>(length, kMaxStations);
    if (n > 1) std::sort(a.begin() + 1, a.begin() + 1 + n);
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

bool Cases_have_load_positions(const LoadCaseArrays (&cases)[3]) {
    return std::any_of(std::begin(cases), std::end(cases),
                       [](const LoadCaseArrays& c) { return c.point_count > 0 || c.moment_count > 0; });
}

StationTables Span_stations(std::int16_t n, std::int16_t span_count, const SpanLengths& span_length,
                           const LoadCaseArrays (*cases)[3]) {
    StationTables t;
    Build_span_stations(t.counts, n, t.x, span_count, span_length);
    if (cases) {
        Add_load_position_stations(t.counts, t.x, span_count, *cases);
        Tidy_span_stations(t.counts, n, t.x, span_count);
    }
    return t;
}

BeamStations Beam_stations(std::int16_t span_count, const SpanLengths& span_length, const LoadCaseArrays (*cases)[3]) {
    return {Span_stations(kAnalysisDivisions, span_count, span_length, cases),
            Span_stations(kPlotDivisions, span_count, span_length)};
}

}  // namespace tovran
