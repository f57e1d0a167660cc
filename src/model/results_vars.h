#pragma once
// Variables computed by the results routines.
#include "model/arrays.h"
#include "model/fixed_text.h"

namespace tovran {

struct ResultsVars {
};

}  // namespace tovran
