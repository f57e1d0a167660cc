#pragma once
// The analysis's side of the recalculation driver: the load factors of the national choice, the
// beam problem gathered from the project model, and the results stored back into the model's
// named arrays.
#include "calc/analysis/analysis.h"
#include "calc/analysis/load_factors.h"
#include "model/model.h"

namespace tovran {

// The class factors, psi0 values and ultimate factors of the national choice into the model,
// with the factor labels of the main window. A code it does not know leaves the factors as they
// were.
void Set_load_factors();
// The psi values of the serviceability combination, kdef and the three serviceability factors.
void Set_sls_factors();
// Whether the nine design factors and kdef in the model are usable (see load_factors.h).
bool Load_factors_usable();

// The beam, its analysis stations, the loads of G, Q1 and Q2, the self weight, the combination
// type and the factors of the national choice (or the user's) as the model holds them.
BeamProblem Beam_problem_from_model(const Model& m);

// The beam model of the solver, the last load case, the combination the run ended with and the
// envelopes into the model; G's uniform loads or self weight clear no_g_loads. Of a beam that
// could not be solved only what the solver built is stored.
void Store_analysis_results(const AnalysisResults& r, Model& m);

}  // namespace tovran
