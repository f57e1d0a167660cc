#include "model/model.h"

#include <memory>

namespace tovran {

namespace {
std::unique_ptr<Model>& instance() {
    static std::unique_ptr<Model> m = std::make_unique<Model>();
    return m;
}
}  // namespace

Model& model() { return *instance(); }

void reset_model() { *instance() = Model{}; }

}  // namespace tovran
