#pragma once
// Stations along each span: the positions at which shear, moment and deflection are evaluated.
// Row 1 of a table is x = 0, row 2 the span end, rows 3.. the interior stations (ascending once
// tidied). Point loads and concentrated moments add a station just left of the load and one at
// the load, so that the jump of shear or moment falls between two stations.
#include <cmath>
#include <cstdint>
#include <tuple>

#include "model/analysis_vars.h"
#include "model/load_vars.h"

namespace tovran {

// Two stations closer than this are one station.
constexpr float kStationTolerance = 0.0001f;

// The duplicate rule of the tidy step: two positions closer than the tolerance are one station.
// The station kept takes the rightmost position of those it stands for, so a division just left
// of a load moves onto the load.
inline bool Same_station(float a, float b) { return std::fabs(a - b) < kStationTolerance; }
// Distance of the extra station left of a point load or moment, m.
constexpr double kLoadStationOffset = 0.001;

// Equal divisions per span of the three station tables: the analysis evaluates at 50, the
// main window's diagrams and the report at 10.
constexpr std::int16_t kAnalysisDivisions = 50;
constexpr std::int16_t kPlotDivisions = 10;
constexpr std::int16_t kPrintDivisions = 10;

// One station table with its row count per span.
struct StationTables {
    StationCounts counts{};
    StationTable x{};
};

// The stations of every span in use (1..span_count): n equal divisions and, when load cases are
// given, the positions their point loads and moments recorded (see Add_point_load_stations),
// tidied once. The only place a station table is built.
StationTables Span_stations(std::int16_t n, std::int16_t span_count, const SpanLengths& span_length,
                           const LoadCaseArrays (*cases)[3] = nullptr);

// The analysis and display tables of a beam. The analysis table takes the load positions of
// the cases given; the display table has the equal divisions alone.
struct BeamStations {
    StationTables analysis, plot;
};
BeamStations Beam_stations(std::int16_t span_count, const SpanLengths& span_length,
                           const LoadCaseArrays (*cases)[3] = nullptr);
// Both tables into the station variables of the model.
inline void Keep_beam_stations(AnalysisVars& m, const BeamStations& s) {
    m.points_per_span = s.analysis.counts;
    m.point_x = s.analysis.x;
    m.plot_points_per_span = s.plot.counts;
    m.plot_point_x = s.plot.x;
}

// True when some case of the three has a point load or a moment: only then do the analysis
// stations take load positions.
bool Cases_have_load_positions(const LoadCaseArrays (&cases)[3]);

// A fresh table with n equal divisions on every span in use (spans 1..span_count).
void Build_span_stations(StationCounts& counts, std::int16_t n, StationTable& table, std::int16_t span_count,
                         const SpanLengths& span_length);

// Records the two station positions (x - 0.001 and x) of load row j in a position list.
template <class PositionList, class SpanColumn, class XColumn>
void Add_point_load_stations(PositionList& positions, StationCounts& counts, const SpanColumn& load_span,
                             const XColumn& load_x, std::int16_t j) {
    constexpr std::size_t kEntries = std::tuple_size_v<typename PositionList::value_type> - 1;
    constexpr std::size_t kRows = std::tuple_size_v<SpanColumn> - 1;
    if (j < 1 || static_cast<std::size_t>(j) > kRows) return;
    const int s = load_span[static_cast<std::size_t>(j)];
    if (s < 1 || s > kMaxSpans) return;
    const auto si = static_cast<std::size_t>(s);
    const float x = load_x[static_cast<std::size_t>(j)];
    const float left = static_cast<float>(static_cast<double>(x) - kLoadStationOffset);
    for (float pos : {left, x}) {
        if (counts[si] < 0 || static_cast<std::size_t>(counts[si]) >= kEntries) return;  // list full
        ++counts[si];
        positions[si][static_cast<std::size_t>(counts[si])] = pos;
    }
}

// Appends the load positions of G, Q1 and Q2 (point loads, then moments) to every span in use.
void Add_load_position_stations(StationCounts& counts, StationTable& table, std::int16_t span_count,
                                const LoadCaseArrays (&cases)[3]);

// Drops duplicate and non-positive interior stations of spans with load positions (a station
// that stands for a position right of it moves there) and sorts the interior stations of every
// span in use.
void Tidy_span_stations(StationCounts& counts, std::int16_t n, StationTable& table, std::int16_t span_count);

// Work list of interior stations, entries 1..length.
using StationList = Arr<float, kMaxStations>;
void Drop_duplicate_stations(StationList& a, std::int16_t length, std::int16_t& kept);
void Sort_stations(StationList& a, std::int16_t length);

}  // namespace tovran
