#pragma once
// The one project model of the program: every routine reads and writes it directly.
#include "model/analysis_vars.h"
#include "model/design_vars.h"
#include "model/load_vars.h"
#include "model/core_vars.h"
#include "model/results_vars.h"

namespace tovran {

struct Model : CoreVars, LoadVars, AnalysisVars, DesignVars, ResultsVars {};

// The program-wide instance.
Model& model();

// Back to the state of program start (every number 0, every text empty); for tests.
void reset_model();

// True when the texts are Norwegian; English otherwise.
bool Ui_norwegian();
// The text of the current language.
std::string In_language(const std::string& eng, const std::string& nor);

}  // namespace tovran
