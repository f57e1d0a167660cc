#pragma once
// The one project model: the inputs, settings and results of the open project, one struct per
// subsystem. The windows and the driver read and write it; the computations get values from it.
#include "model/analysis_vars.h"
#include "model/design_vars.h"
#include "model/load_vars.h"
#include "model/core_vars.h"
#include "model/report_vars.h"
#include "model/results_vars.h"

namespace tovran {

struct Model : CoreVars, LoadVars, AnalysisVars, DesignVars, ResultsVars, ReportVars {};

// The program-wide instance.
Model& model();

// Back to the state of program start (every number 0, every text empty); for tests.
void reset_model();

// True when the texts are Norwegian; English otherwise.
bool Ui_norwegian();
// The text of the current language.
std::string In_language(const std::string& eng, const std::string& nor);

}  // namespace tovran
