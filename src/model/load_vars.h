#pragma once
// Load arrays of the three load cases G, Q1 and Q2, rebuilt from the load windows'
// tables on every reading, with their load-position lists and reading flags.
#include "model/arrays.h"
#include "model/codes.h"

namespace tovran {

// One load case's arrays. Rows are 1-based; rows 1..count are filled in table order.
struct LoadCaseArrays {
    Arr<std::int16_t, 5> uniform_span{};
    Arr<float, 5> uniform_q{};  // kN/m over the whole span
    std::int16_t uniform_count = 0;
    Arr<std::int16_t, 10> trapezoid_span{};
    Arr<float, 10> trapezoid_q1{}, trapezoid_q2{};  // kN/m at x1 and at x2
    Arr<float, 10> trapezoid_x1{}, trapezoid_x2{};  // m from the left end of the span
    std::int16_t trapezoid_count = 0;
    Arr<std::int16_t, 10> point_span{};
    Arr<float, 10> point_p{};  // kN, downward positive
    Arr<float, 10> point_x{};
    std::int16_t point_count = 0;
    Arr<std::int16_t, 6> moment_span{};
    Arr<float, 6> moment_m{};  // kNm, clockwise positive
    Arr<float, 6> moment_x{};
    std::int16_t moment_count = 0;
    // Load-position lists per span: point loads (entries 1..20) and moments (1..12).
    Arr<std::int16_t, 5> point_load_pos_count{};
    Arr2<float, 5, 20> point_load_pos{};
    Arr<std::int16_t, 5> moment_load_pos_count{};
    Arr2<float, 5, 12> moment_load_pos{};
};

enum LoadCaseIndex { kCaseG = 0, kCaseQ1 = 1, kCaseQ2 = 2 };

// The index of a load case in load_case[] and its windows, and the case of an index.
constexpr int Case_index(LoadCase c) { return static_cast<int>(c); }
constexpr LoadCase Case_of_index(int i) { return static_cast<LoadCase>(i); }
static_assert(Case_index(LoadCase::G) == kCaseG && Case_index(LoadCase::Q1) == kCaseQ1 &&
              Case_index(LoadCase::Q2) == kCaseQ2);

struct LoadVars {
    // load_case[kCaseG] holds g_uniform_span ... g_moment_load_pos, and so on for q1, q2.
    LoadCaseArrays load_case[3];
    flag no_g_loads = 0, no_q1_loads = 0, no_q2_loads = 0;
    flag partial_overlap_found = 0, uniform_duplicate_found = 0;
    flag same_position_found = 0, moments_across_support_found = 0;
    Arr<flag, 5> span_has_loads{};
    Arr<float, 5> span_uniform_load_sum{};
    // Drawing parameters of the load diagrams, percent of the picture: the left margin and the
    // level of the beam schematic, and the base levels of the G and of the Q1/Q2 diagrams.
    float plot_origin_x = 0, plot_origin_y = 0;
    float plot_g_load_y = 0, plot_q_load_y = 0;
    // The load case whose table failed the last reading (kCaseG..kCaseQ2), or -1 when the last
    // reading passed.
    std::int16_t failed_load_case = -1;
};

}  // namespace tovran
