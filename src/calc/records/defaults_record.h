#pragma once
// The record of the defaults file "Tovran_Default.dat": 80 bytes of standing settings (language,
// national choice, psi list positions, classes, the user's gamma_M and kcr, twelve user load
// factors).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tovran {

struct CoreVars;

constexpr std::size_t kDefaultsRecordLength = 80;
constexpr const char* kDefaultsFileName = "Tovran_Default.dat";

// The record of the model's current settings.
std::vector<std::uint8_t> Encode_defaults_record();

// The model's settings from a record of which the file held `bytes_held` bytes. Every field is
// judged as the Setup window judges its control: the language "Eng" or "Nor"; a national choice
// with factor rules ("Euc", "Nor", "Swe", "Use", and "Uk ", "Fin", "Den", which only a file
// brings); a psi0 position 0..8, a psi2 position 0..10; the Norwegian class 1..2, the Swedish,
// Finnish and Danish classes 1..3; gamma_M and kcr finite and above 0.001; the twelve user load
// factors finite and above 0.01. A field the file does not hold whole, or that fails its rule,
// takes the value of Set_missing_defaults. The names of those fields, in record order.
std::vector<std::string> Decode_defaults_record(const std::vector<std::uint8_t>& record,
                                                std::size_t bytes_held = kDefaultsRecordLength);

// The settings of a program that has no defaults file: the recommended Eurocode values with
// imposed loads of category A, class factors 1.0, gamma_M 1.25, kcr 0.67 and user load
// factors equal to the recommended ones (serviceability 1.0).
void Set_missing_defaults();

// The first of the user's own factors (gamma_M, kcr, the twelve load factors) that the Setup
// window refuses, by its field name; nothing when every one is usable.
std::optional<std::string> Refused_user_factor(const CoreVars& m);

}  // namespace tovran
