// A run that stops with a message of its own (a result beyond the range of numbers) tells it
// once: leaving other fields unchanged recalculates but tells nothing new; a change of input
// that still stops the run tells it again, and so does the same stop after a complete run.
#include <gtest/gtest.h>

#include <string>

#include "runner/scenario.h"

namespace {

int Count(const std::string& text, const std::string& what) {
    int n = 0;
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

const std::string kStop = "message = Design calculation | kc90 at support 2 is too large";

TEST(StopMessages, AreToldOnceForOneInput) {
    struct Step {
        const char* what;
        const char* lines;
        int told;  // stop messages shown by the end of the step
    };
    const Step steps[] = {
        {"the overflowing kc90 entered", "type Txt_kc90(1) 3e38\nkey Txt_kc90(1) Enter\n", 1},
        {"other fields left unchanged",
         "focus Txt_kc90(0)\nfocus txtid\nfocus Txt_kc90(0)\nkey Txt_kc90(0) Tab\nkey Txt_kc90(1) Shift+Tab\n", 1},
        {"another input, still overflowing", "click Opt_610b\n", 2},
        {"corrected: the run completes", "type Txt_kc90(1) 1.5\nkey Txt_kc90(1) Enter\n", 2},
        {"the same overflow once more", "type Txt_kc90(1) 3e38\nkey Txt_kc90(1) Enter\n", 3},
    };
    std::string script;
    for (const Step& s : steps) {
        script += s.lines;
        const auto r = tovran::scenario::Run_text(script + "messages\n");
        ASSERT_EQ(r.status, 0) << s.what << ": " << r.error;
        EXPECT_EQ(Count(r.output, kStop), s.told) << s.what << "\n" << r.output;
    }
}

}  // namespace
