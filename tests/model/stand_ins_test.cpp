// The commands whose subsystems are not built yet stand in plainly: they change nothing and
// never pretend that a project was saved.
#include <gtest/gtest.h>

#include "runner/scenario.h"

namespace {

TEST(StandIns, SavingSaysPlainlyThatNothingWasSaved) {
    auto r = tovran::scenario::Run_text(
        "click mnufileitem(2)\n"
        "print current_file_path\n"
        "messages\n");
    ASSERT_EQ(r.status, 0) << r.error;
    EXPECT_NE(r.output.find("current_file_path = \"New File\""), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("The project has not been saved."), std::string::npos) << r.output;
}

}  // namespace
