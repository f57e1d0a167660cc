#pragma once
// The largest input the program takes, entered the way a user enters it, shared by the headless
// benchmarks and the ones that run through the Qt widgets.
#include <filesystem>

#include "calc/analysis/scratch_files.h"

namespace tovran::bench {

// Makes a temporary folder the working folder for as long as it lives.
struct InTempFolder {
    std::filesystem::path old = std::filesystem::current_path();
    std::filesystem::path dir = std::filesystem::temp_directory_path() / "tovran_bench";
    InTempFolder() {
        std::filesystem::create_directories(dir);
        std::filesystem::current_path(dir);
    }
    ~InTempFolder() {
        Flush_scratch_files();
        std::filesystem::current_path(old);
    }
};

// The span lengths the full input enters (m), by span 1..5.
inline constexpr float kFullInputSpans[6] = {0, 4.2f, 5.6f, 3.8f, 6.1f, 4.7f};

// Five spans, load arrangement 2 with its 17 patterns of Q1, every load table of G, Q1 and Q2
// full; recalculated once. False when the program did not take it.
bool Enter_full_input();

// The two result pictures and the three load pictures (the G picture with the beam schematic)
// drawn again from the model as it stands, as one input redraws them, every value label placed
// on the way.
void Redraw_result_and_load_pictures();

}  // namespace tovran::bench
