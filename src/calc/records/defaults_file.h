#pragma once
// The defaults file "Tovran_Default.dat": one 80-byte record of standing settings (language,
// national choice, psi list positions, classes, the user's gamma_M and kcr, twelve user load
// factors), read at start-up and written by "Save to file" in the Setup window.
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

// Reads the defaults file of the program folder (the current folder at start-up). A missing
// file gives the missing-file settings; an unreadable one is reported and then does the same.
void Load_defaults_file();
// Writes the settings into the defaults file of the program folder; reports a failure.
void Save_defaults_file();
// The folder the defaults file lies in (set by start-up).
void Set_program_folder(const std::string& folder);
const std::string& Program_folder();

// span_draw_width(i) := (100 - 2 margin) / 5 for spans 1..span_count.
void Set_span_draw_widths(float& margin);

// The recent-file items of the File menu from the settings store.
void Refresh_recent_file_menu();

}  // namespace tovran
