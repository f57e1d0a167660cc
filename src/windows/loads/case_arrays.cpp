/*
 * Turns checked load-table rows into the model's per-case load arrays, and a reading of the G, Q1
 * and Q2 tables into arrays plus station tables. Case_arrays starts from the held arrays, zeroes
 * the entries it refills, fills each table from entry 1 and then rebuilds the point and moment
 * positions. Loads_of_reading applies it to each case that passed and keeps the held arrays for
 * the rest.
 */
#include "windows/loads/case_arrays.h"

#include "calc/analysis/stations.h"

namespace tovran {

namespace {

// Counts and positions of spans 1 to 5 go to zero, so the positions added afterwards start from an
// empty list.
void clear_position_list(Arr<std::int16_t, 5>& counts, auto& positions) {
    for (std::size_t s = 1; s <= 5; ++s) {
        counts[s] = 0;
        for (auto& p : positions[s]) p = 0;
    }
}

template <class SpanColumn, class... ValueColumns>
void fill_table(const std::vector<LoadRow>& loads, std::int16_t& count, SpanColumn& span, ValueColumns&... values) {
    count = 0;
    for (const LoadRow& load : loads) {
        // Pre-increment makes the index 1-based: the first row lands in entry 1, and count ends as
        // the number of rows.
        const auto k = static_cast<std::size_t>(++count);
        span[k] = load.span;
        // The fold assigns the value columns left to right, so a trapezoid row gives q1, q2, x1
        // and x2 from values 0 to 3.
        std::size_t c = 0;
        ((values[k] = load.values[c++]), ...);
    }
}

}  // namespace

LoadCaseArrays Case_arrays(const LoadSet& loads, LoadCaseArrays a, std::int16_t span_count) {
    // Only the uniform entries of spans in use, at most 5, are zeroed; trapezoid entries beyond
    // the new count keep what was held.
    for (int s = 1; s <= span_count && s <= 5; ++s) {
        a.uniform_span[static_cast<std::size_t>(s)] = 0;
        a.uniform_q[static_cast<std::size_t>(s)] = 0;
    }
    fill_table(loads[kTableUniform], a.uniform_count, a.uniform_span, a.uniform_q);
    fill_table(loads[kTableTrapezoid], a.trapezoid_count, a.trapezoid_span, a.trapezoid_q1, a.trapezoid_q2,
               a.trapezoid_x1, a.trapezoid_x2);
    for (std::size_t i = 1; i <= 10; ++i) a.point_span[i] = 0, a.point_p[i] = 0, a.point_x[i] = 0;
    fill_table(loads[kTablePoint], a.point_count, a.point_span, a.point_p, a.point_x);
    for (std::size_t i = 1; i <= 6; ++i) a.moment_span[i] = 0, a.moment_m[i] = 0, a.moment_x[i] = 0;
    fill_table(loads[kTableMoment], a.moment_count, a.moment_span, a.moment_m, a.moment_x);

    // Positions are rebuilt only after the point and moment tables are filled, because each call
    // reads entry k's span and position.
    clear_position_list(a.point_load_pos_count, a.point_load_pos);
    clear_position_list(a.moment_load_pos_count, a.moment_load_pos);
    for (std::int16_t k = 1; k <= a.point_count; ++k)
        Add_point_load_stations(a.point_load_pos, a.point_load_pos_count, a.point_span, a.point_x, k);
    for (std::int16_t k = 1; k <= a.moment_count; ++k)
        Add_point_load_stations(a.moment_load_pos, a.moment_load_pos_count, a.moment_span, a.moment_x, k);
    return a;
}

bool Case_is_empty(const LoadCaseArrays& a) {
    return a.uniform_count == 0 && a.trapezoid_count == 0 && a.point_count == 0 && a.moment_count == 0;
}

void Loads_of_reading(const LoadReading& reading, const LoadCaseArrays (&held)[3], std::int16_t span_count,
                      const SpanLengths& span_length, ReadLoads& out) {
    for (std::size_t c = 0; c < 3; ++c) {
        // A case the reading never reached, or whose check found a fault, keeps its held arrays.
        const bool passed = c < reading.cases.size() && !reading.cases[c].fault;
        out.cases[c] = passed ? Case_arrays(reading.cases[c].loads, held[c], span_count) : held[c];
    }
    // Any failed case, or no point-load or moment position, leaves no station table at all.
    if (reading.passed() && Cases_have_load_positions(out.cases))
        out.stations = Beam_stations(span_count, span_length, &out.cases);
    else
        out.stations.reset();
}

}  // namespace tovran
