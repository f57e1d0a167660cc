#pragma once
// The analysis's side of the recalculation driver: the load factors of the national choice, the
// beam problem gathered from the project model, and the results stored back into the model's
// named arrays.
#include "calc/analysis/analysis.h"
#include "calc/analysis/load_factors.h"
#include "calc/analysis/stations.h"
#include "model/model.h"

namespace tovran {

// The settings the load factors of a project are chosen by.
LoadFactorSettings Load_factor_settings(const CoreVars& project);
// The class factors, psi0 values and ultimate factors of the national choice, then the psi
// values of the serviceability combination, kdef and the three serviceability factors; a code
// it does not know leaves the factors held.
LoadFactors Load_factors_of(const CoreVars& project, const LoadFactors& held);
// The same into the model (for a driver outside the recalculation).
void Set_load_factors();
void Set_sls_factors();

// The beam, its analysis stations, the loads of G, Q1 and Q2, the self weight, the combination
// type and the factors of the national choice (or the user's) as the model holds them.
BeamProblem Beam_problem_from_model(const Model& m);

// The parts of a beam problem that the design and the loads of a run supply.
struct BeamProblemParts {
    const CoreVars& project;
    const LoadFactors& factors;
    const LoadCaseArrays (&cases)[3];
    const StationTables& stations;
    double e_modulus;
    const Arr<double, kMaxSpans>& inertia;
    const Arr<float, kMaxSpans>& self_weight;
    std::int16_t combination_type;
};
BeamProblem Beam_problem(const BeamProblemParts& parts);

// The beam model of the solver, the last load case, the combination the run ended with and the
// envelopes into the model; G's uniform loads or self weight clear no_g_loads. Of a beam that
// could not be solved only what the solver built is stored.
void Store_analysis_results(const AnalysisResults& r, Model& m);

}  // namespace tovran
