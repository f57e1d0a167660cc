/*
 * Reaches the project model through the current program object and picks texts by the interface
 * language.
 */
#include "model/model.h"

#include <string>

#include "model/program.h"

namespace tovran {

Model& model() { return program().model; }

void reset_model() { program().model = Model{}; }

bool Ui_norwegian() { return model().ui_language == Language::Norwegian; }

std::string In_language(const std::string& eng, const std::string& nor) { return Ui_norwegian() ? nor : eng; }

}  // namespace tovran
