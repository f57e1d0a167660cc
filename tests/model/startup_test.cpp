// The program as it stands after start-up: the new project, the main window's fields and the
// first recalculation.
#include <gtest/gtest.h>

#include "runner/scenario.h"

namespace {

// Runs the script through the scenario runner and records a failure with the runner's error text
// when the status is not 0, yet still returns the output, so the comparison below also shows what
// was printed.
std::string run(const std::string& script) {
    auto r = tovran::scenario::Run_text(script);
    EXPECT_EQ(r.status, 0) << r.error;
    return r.output;
}

// Reads the model values and the main window's state straight after start-up, without any input
// first.
TEST(Startup, NewProjectDefaults) {
    std::string out = run(
        "print span_count\n"
        "print span_length(1)\n"
        "print span_length(2)\n"
        "print node_count\n"
        "print support_code(3)\n"
        "print annex_code\n"
        "print ui_language\n"
        "print current_file_path\n"
        "print combination_type\n"
        "print combination_equation\n"
        "print beam_type\n"
        "print section_b\n"
        "print section_h\n"
        "print ksys\n"
        "print ltb_check_off\n"
        "print loading_in_progress\n"
        "recalculations\n"
        "print focus\n"
        "print txtprosjekt.BackColor\n"
        "print Txtfelt(0).Text\n"
        "messages\n");
    // The whole output is compared at once, so any extra line fails the test; since the expected
    // text ends without a message line, start-up must raise no message. Float values print with
    // enough digits to read back the exact float, which is why 1.1 shows as 1.10000002.
    EXPECT_EQ(out,
              "span_count = 2\n"
              "span_length(1) = 5\n"
              "span_length(2) = 5\n"
              "node_count = 3\n"
              "support_code(3) = \"R\"\n"
              "annex_code = \"Euc\"\n"
              "ui_language = \"Eng\"\n"
              "current_file_path = \"New File\"\n"
              "combination_type = 1\n"
              "combination_equation = \"610a\"\n"
              "beam_type = \"lam_bjelke\"\n"
              "section_b = 90\n"
              "section_h = 450\n"
              "ksys = 1.10000002\n"
              "ltb_check_off = -1\n"
              "loading_in_progress = 0\n"
              "recalculations = 1\n"
              "focus = txtprosjekt\n"
              "txtprosjekt.BackColor = &H0000FF00\n"
              "Txtfelt(0).Text = \"5.000\"\n");
}

}  // namespace
