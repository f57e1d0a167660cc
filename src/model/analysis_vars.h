#pragma once
// Variables computed by the beam analysis: the hand-over of E and I, the station tables,
// the stiffness solver and its per-case results, the load factors, the combined results
// and the envelopes. Arrays are indexed from 1 by span, node, station or slot; element 0
// stays unused.
#include <cstdint>

#include "model/arrays.h"
#include "model/codes.h"
#include "model/fixed_text.h"

namespace tovran {

// Array limits of the analysis.
constexpr int kMaxSpans = 5;
constexpr int kMaxNodes = 6;
constexpr int kMaxStations = 211;       // rows of a station table per span
constexpr int kMaxSlots = 422;          // shear and moment slots per span (2 per station)
constexpr int kMaxBand = 100;           // band store of the stiffness matrix
constexpr int kMaxRestraints = 12;

using StationCounts = Arr<std::int16_t, kMaxSpans>;
using StationTable = Arr2<float, kMaxSpans, kMaxStations>;
using SpanLengths = Arr<float, kMaxSpans>;

// The support of every node, 1..span count + 1.
using NodeSupports = Arr<Support, kMaxNodes>;

// The supported nodes and the restrained freedoms of the stiffness solver.
struct Restraints {
    std::int16_t support_count = 0;
    Arr<std::int16_t, kMaxNodes> support_node{};  // node numbers of the supported nodes, ascending
    Arr2<std::int16_t, 2, kMaxRestraints> restraint_list{};  // (1, k) node, (2, k) freedom (1 deflection, 2 rotation)
    std::int16_t restraint_total = 0;
};

// The load factors of the national choice: psi values, class factors, kdef, and per load case
// the factor of the final deflection and those of expressions 6.10a and 6.10b.
struct LoadFactors {
    float psi0_q1 = 0, psi0_q2 = 0;
    float psi2_q1_sls = 0, psi0_q2_sls = 0, psi2_q2_sls = 0;
    float kfi_nor = 0, sk_swe = 0, kfi_fin = 0, kfi_den = 0;
    float kdef = 0;
    float g_factor_sls = 0, g_factor_610a = 0, g_factor_610b = 0;
    float q1_factor_sls = 0, q1_factor_610a = 0, q1_factor_610b = 0;
    float q2_factor_sls = 0, q2_factor_610a = 0, q2_factor_610b = 0;
};

struct AnalysisVars : LoadFactors {
    // Input check of the recalculation: -1 when it must not run.
    flag calculation_blocked = 0;

    // Hand-over from the design values: E0,mean x 1000 (kN/m2) and Iy-y / 1000^4 (m4) per span.
    double analysis_e_modulus = 0;
    Arr<double, kMaxSpans> span_inertia{};

    // Station tables: analysis (50 divisions plus load positions), display (10), report (10 plus
    // load positions). Row 1 is x = 0, row 2 the span end, rows 3.. the interior stations.
    StationCounts points_per_span{};
    StationTable point_x{};
    StationCounts plot_points_per_span{};
    StationTable plot_point_x{};
    StationCounts print_points_per_span{};
    StationTable print_point_x{};

    // Beam model of the stiffness solver.
    Arr<std::int16_t, kMaxNodes> element_start_node{}, element_end_node{};
    std::int16_t equation_count = 0;
    std::int16_t support_count = 0;
    Arr<std::int16_t, kMaxNodes> support_node{};
    Arr2<std::int16_t, 2, kMaxRestraints> restraint_list{};  // (1, k) node, (2, k) freedom
    std::int16_t restraint_total = 0;
    void set_restraints(const Restraints& r) {
        support_count = r.support_count;
        support_node = r.support_node;
        restraint_list = r.restraint_list;
        restraint_total = r.restraint_total;
    }
    std::int16_t band_width = 0;
    Arr<double, kMaxBand> band_matrix{}, band_factor{};
    Arr<double, kMaxBand> load_vector{}, displacement{};

    // Results of the current load case. Force arrays: slot 2k-1 shear (kN), slot 2k moment (kNm,
    // sagging positive) at station k. Deflection arrays by station k.
    Arr2<float, kMaxSpans, kMaxSlots> case_fixed_forces{}, case_end_forces{}, case_forces{};
    Arr2<double, kMaxSpans, kMaxSlots> case_fixed_deflection{};  // EI x w, w downward, kN m3
    Arr2<double, kMaxSpans, kMaxSlots> case_deflection_work{};   // m, upward
    Arr2<double, kMaxSpans, kMaxSlots> case_deflection{};        // mm, upward
    Arr<float, kMaxNodes> case_reaction_force{}, case_reaction_moment{};  // by position in support_node

    // Load patterns of the current run (1 under combination type 1).
    std::int16_t pattern_count = 0;

    // Combined results of the current combination: shear kN, moment kNm (hogging positive),
    // final deflection mm (upward positive); reactions by position in support_node.
    Arr2<float, kMaxSpans, kMaxStations> comb_shear{}, comb_moment{}, comb_deflection{};
    Arr<float, kMaxNodes> comb_reaction_force{}, comb_reaction_moment{};

    // Envelopes over every combination of the run.
    Arr2<float, kMaxSpans, kMaxStations> env_shear_max{}, env_shear_min{};
    Arr2<float, kMaxSpans, kMaxStations> env_moment_max{}, env_moment_min{};
    Arr2<float, kMaxSpans, kMaxStations> env_deflection_max{}, env_deflection_min{};
    Arr<float, kMaxNodes> env_reaction_force_max{}, env_reaction_force_min{};
    Arr<float, kMaxNodes> env_reaction_moment_max{}, env_reaction_moment_min{};
};

// Set to 0 the per-case results, the combined results and the envelopes of the model: a
// recalculation that cannot finish leaves no results standing.
void Clear_case_results();
void Clear_combination_results();
void Clear_envelopes();

}  // namespace tovran
