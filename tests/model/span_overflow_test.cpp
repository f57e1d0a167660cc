// A span length beyond any number the program holds is refused like a missing one.
#include <gtest/gtest.h>

#include "runner/scenario.h"

namespace {

TEST(SpanLength, AnOverflowingNumberIsRefusedAtItsField) {
    auto r = tovran::scenario::Run_text(
        "type Txtfelt(0) 1e40\n"
        "focus txtid\n"
        "print span_input_invalid\n"
        "print span_length(1)\n"
        "print focus\n"
        "print Txtfelt(0).BackColor\n"
        "messages\n"
        "recalculations\n");
    ASSERT_EQ(r.status, 0) << r.error;
    EXPECT_EQ(r.output,
              "span_input_invalid = -1\n"
              "span_length(1) = 5\n"
              "focus = Txtfelt(0)\n"
              "Txtfelt(0).BackColor = &H0000FF00\n"
              "message = Tovran | The number is too large: Length of spans (m), span 1\n"
              "recalculations = 1\n");
}

}  // namespace
