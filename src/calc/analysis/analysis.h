#pragma once
// The analysis of the continuous beam as one value function: the beam, its stations, its load
// cases and their partial factors in; the results of the stiffness solution, the EN 1990
// combinations and their envelopes out.
//
// Load cases: G is permanent, Q1 and Q2 are variable. Under combination type 1 each case is
// put on the whole beam once and the three are summed into a single combination G + Q1 + Q2;
// its positive and negative values are the envelopes. Under type 2 G and Q2 stay on the whole
// beam while Q1 follows the patterns of load_patterns.h, and the envelopes gather G by itself,
// G + Q2, and G + Q2 + Q1 for each pattern. With a single span the type makes no difference:
// it is always treated as type 1.
//
// Signs: a load case's moment is positive in sagging, a combination's in hogging; shear is the
// derivative of the load case's moment along x; deflections are mm, positive up; reactions are
// positive up and anticlockwise, numbered in the order of the supported nodes (a free end has
// none).
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "calc/analysis/load_shapes.h"
#include "calc/analysis/solver.h"
#include "model/analysis_vars.h"
#include "model/codes.h"

namespace tovran {

template <class Shape>
struct SpanLoad {
    std::int16_t span = 0;  // 1..span count; a row on another span is ignored
    Shape load;
};

// The rows of one load case, each kind in the order of its load table.
struct CaseLoads {
    std::vector<SpanLoad<UniformLoad>> uniform;
    std::vector<SpanLoad<TrapezoidLoad>> trapezoid;
    std::vector<SpanLoad<PointLoad>> point;
    std::vector<SpanLoad<MomentLoad>> moment;
};

// The factors of one load case: serviceability (final deflection) and ultimate (shear, moment,
// reactions; expression 6.10a or 6.10b).
struct CaseFactors {
    float sls = 0;
    float uls = 0;
};
using CaseFactorSet = std::array<CaseFactors, 3>;  // by LoadCase

enum class CombinationType { Single, LoadPatterns };

struct BeamProblem {
    std::int16_t span_count = 0;        // 1..5
    SpanLengths span_length{};          // m
    NodeSupports supports{};            // by node, 1..span_count + 1
    double e_modulus = 0;               // kN/m2
    Arr<double, kMaxSpans> inertia{};   // m4 by span
    StationCounts station_count{};      // the analysis station table
    StationTable station_x{};
    std::array<CaseLoads, 3> loads;     // by LoadCase
    bool self_weight_included = false;  // the self weight joins G once on every span
    Arr<float, kMaxSpans> self_weight{};  // kN/m by span
    CombinationType combination = CombinationType::Single;
    CaseFactorSet factors{};

    CaseLoads& case_loads(LoadCase c) { return loads[static_cast<std::size_t>(c)]; }
    const CaseLoads& case_loads(LoadCase c) const { return loads[static_cast<std::size_t>(c)]; }
};

using StationValues = Arr2<float, kMaxSpans, kMaxStations>;  // by span and station row
using SupportValues = Arr<float, kMaxNodes>;                  // by position among the supported nodes

// One combination of the load cases: shear (kN), moment (kNm, hogging positive) and final
// deflection (mm) at every station, reaction force (kN) and moment (kNm) of every support.
struct Combination {
    StationValues shear{}, moment{}, deflection{};
    SupportValues reaction_force{}, reaction_moment{};
};

// Per station and support, the highest and the lowest value any combination gives; 0 on the side
// of the axis no combination reaches.
struct Envelopes {
    StationValues shear_max{}, shear_min{}, moment_max{}, moment_min{}, deflection_max{}, deflection_min{};
    SupportValues reaction_force_max{}, reaction_force_min{}, reaction_moment_max{}, reaction_moment_min{};
};

// The results of one solved load case, by span and station row: the fixed-beam terms of its
// loads, the shear and moment of the end displacements and the totals (sagging positive), the
// deflection of the end displacements (m) and the total (mm), the support reactions, and the
// solution vector of node displacements (m, rad).
struct CaseResults {
    StationValues fixed_shear{}, fixed_moment{}, end_shear{}, end_moment{}, shear{}, moment{};
    Arr2<double, kMaxSpans, kMaxStations> fixed_deflection{};  // EI x w, w downward
    Arr2<double, kMaxSpans, kMaxStations> deflection_work{}, deflection{};
    SupportValues reaction_force{}, reaction_moment{};
    Arr<double, kMaxBand> load_vector{};  // the nodal loads, overwritten by the solution
    Arr<double, kMaxBand> displacement{};
};

struct AnalysisResults {
    // False when the beam is a mechanism or its stiffness is degenerate; nothing but the
    // stiffness then holds a result.
    bool solved = false;
    BeamStiffness stiffness;
    std::int16_t pattern_count = 0;     // how many load patterns ran (type 1 runs one)
    // The last combination formed for each pattern: G and Q2 everywhere with Q1 on the pattern's
    // spans (pattern 1 puts Q1 nowhere); type 1 has just its one sum G + Q1 + Q2.
    std::vector<Combination> patterns;
    Envelopes envelopes;
    CaseResults last_case;              // the last load case of the run
    bool g_distributed_load = false;    // G had a uniform load row, or the self weight was added
};

AnalysisResults Analyse_beam(const BeamProblem& problem);
// The same into results kept from an earlier run, reusing their memory (the combinations of the
// load patterns alone are some 250 KB); they come out as the value function's would.
void Analyse_beam(const BeamProblem& problem, AnalysisResults& results);

// The first value of a solved analysis that is infinite or not a number, looked for in every
// combination and then in the envelopes: station values of the spans in use (shear, moment,
// deflection) before the support values (force, moment). A load or a span far beyond any real beam
// overflows the single-precision results to infinity, and infinity less infinity is no number;
// the envelopes alone could hide it (a value that is no number joins neither side).
enum class ResultQuantity { Shear, Moment, Deflection, ReactionForce, ReactionMoment };
struct NonFiniteResult {
    ResultQuantity quantity = ResultQuantity::Shear;
    int index = 0;  // the span (1..), or for a reaction the position among the supported nodes
};
std::optional<NonFiniteResult> First_non_finite_result(const BeamProblem& problem, const AnalysisResults& results);

// One load case alone on every span, without factors: the results hold the stiffness and, as
// last_case, the results of that case; no combination and no envelope.
AnalysisResults Analyse_load_case(const BeamProblem& problem, LoadCase c);

// The factors of the national choice's nine slots or of the user's twelve, for the expression
// in use: 6.10a takes the 6.10a slots (the user's set a), anything else the 6.10b slots (set b);
// the deflection takes the serviceability slot (the user's serviceability factor of the set).
struct AnnexFactorSlots {
    std::array<float, 3> sls{}, uls_610a{}, uls_610b{};  // by LoadCase
};
struct UserFactorSets {
    std::array<float, 3> sls_a{}, sls_b{}, uls_a{}, uls_b{};  // by LoadCase
};
CaseFactorSet Case_factors(const AnnexFactorSlots& slots, CombinationEquation equation);
CaseFactorSet Case_factors(const UserFactorSets& sets, CombinationEquation equation);

}  // namespace tovran
