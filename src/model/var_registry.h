#pragma once
// The one table of model variable names that the scenario runner can print.
// Each subsystem registers its own variables by the names the scenario runner prints.
#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "model/codes.h"
#include "model/fixed_text.h"
#include "platform/format.h"

namespace tovran {

using VarReader = std::function<std::optional<std::string>(const std::vector<int>& index)>;

void register_var(const std::string& name, VarReader reader);
// The printed value of NAME(index...), or nothing for an unknown name or a bad index.
std::optional<std::string> read_var(const std::string& name, const std::vector<int>& index);
bool var_known(const std::string& name);
// Registers every subsystem's variables once.
void register_all_vars();

namespace var_format {
// Numbers with nine significant digits and "." as the decimal point, whatever the locale.
inline std::string value(double v) { return platform::Plain_general(v, 9); }
inline std::string value(float v) { return value(static_cast<double>(v)); }
inline std::string value(std::int16_t v) { return std::to_string(v); }
inline std::string value(int v) { return std::to_string(v); }
inline std::string value(const std::string& s) { return "\"" + s + "\""; }
template <std::size_t N>
std::string value(const FixedText<N>& s) { return value(s.str()); }
// A typed code prints as the text it is stored as, padded to its field's width.
inline std::string value(BeamType v) { return value(FixedText<kBeamTypeWidth>(Beam_type_text(v))); }
inline std::string value(SectionShape v) { return value(FixedText<kSectionShapeWidth>(Section_shape_text(v))); }
inline std::string value(Annex v) { return value(FixedText<kAnnexWidth>(Annex_text(v))); }
inline std::string value(Support v) { return value(FixedText<kSupportWidth>(Support_text(v))); }
inline std::string value(Language v) { return value(FixedText<kLanguageWidth>(Language_text(v))); }
inline std::string value(CombinationEquation v) {
    return value(FixedText<kCombinationEquationWidth>(Combination_equation_text(v)));
}

template <class T>
struct is_std_array : std::false_type {};
template <class T, std::size_t N>
struct is_std_array<std::array<T, N>> : std::true_type {};

// Reads an element of a scalar or (nested) std::array by the given indices.
template <class T>
std::optional<std::string> element(const T& v, const std::vector<int>& idx, std::size_t depth = 0) {
    if constexpr (is_std_array<T>::value) {
        if (depth >= idx.size()) return std::nullopt;
        int i = idx[depth];
        if (i < 0 || static_cast<std::size_t>(i) >= v.size()) return std::nullopt;
        return element(v[static_cast<std::size_t>(i)], idx, depth + 1);
    } else {
        if (depth != idx.size()) return std::nullopt;
        return value(v);
    }
}
}  // namespace var_format

// The model of the current program object (model.h); declared here so the registry stays a
// small header.
struct Model;
Model& model();

// Registers a field of the model, given as that field of model(). The reader finds the field
// again in whatever program object is current when it is read, so a fresh program object (a new
// test, a new start) needs no new registration.
template <class T>
void register_ref(const std::string& name, const T& field) {
    const auto* base = reinterpret_cast<const char*>(&model());
    const std::ptrdiff_t offset = reinterpret_cast<const char*>(&field) - base;
    register_var(name, [offset](const std::vector<int>& idx) {
        const auto* at = reinterpret_cast<const char*>(&model()) + offset;
        return var_format::element(*reinterpret_cast<const T*>(at), idx);
    });
}

}  // namespace tovran
