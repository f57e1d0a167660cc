/*
 * Stores the name-to-reader table behind register_var, read_var and var_known. Registering a name
 * a second time replaces its reader.
 */
#include "model/var_registry.h"

#include <map>

namespace tovran {

namespace {
std::map<std::string, VarReader>& table() {
    static std::map<std::string, VarReader> t;
    return t;
}
}  // namespace

void register_var(const std::string& name, VarReader reader) { table()[name] = std::move(reader); }

std::optional<std::string> read_var(const std::string& name, const std::vector<int>& index) {
    auto it = table().find(name);
    // An unknown name gives nothing. A known name gives whatever its reader returns, which is
    // itself empty for a bad index.
    if (it == table().end()) return std::nullopt;
    return it->second(index);
}

bool var_known(const std::string& name) { return table().count(name) != 0; }

}  // namespace tovran
