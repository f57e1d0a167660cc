#include "model/model.h"

#include <memory>
#include <string>

namespace tovran {

namespace {
std::unique_ptr<Model>& instance() {
    static std::unique_ptr<Model> m = std::make_unique<Model>();
    return m;
}
}  // namespace

Model& model() { return *instance(); }

void reset_model() { *instance() = Model{}; }

bool Ui_norwegian() { return model().ui_language == "Nor"; }

std::string In_language(const std::string& eng, const std::string& nor) { return Ui_norwegian() ? nor : eng; }

}  // namespace tovran
