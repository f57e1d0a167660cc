#pragma once
// The record of the defaults file "Tovran_Default.dat": 80 bytes of standing settings (language,
// national choice, psi list positions, classes, the user's gamma_M and kcr, twelve user load
// factors).
#include <cstdint>
#include <string>
#include <vector>

namespace tovran {

constexpr std::size_t kDefaultsRecordLength = 80;
constexpr const char* kDefaultsFileName = "Tovran_Default.dat";

// The record of the model's current settings, and the model's settings from a record.
std::vector<std::uint8_t> Encode_defaults_record();
void Decode_defaults_record(const std::vector<std::uint8_t>& record);

// The settings of a program that has no defaults file: the recommended Eurocode values with
// imposed loads of category A, class factors 1.0, gamma_M 1.25, kcr 0.67 and user load
// factors equal to the recommended ones (serviceability 1.0).
void Set_missing_defaults();

}  // namespace tovran
