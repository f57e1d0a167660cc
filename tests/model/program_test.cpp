// The program object: one recalculation at a time, whatever the handlers ask for while it runs.
#include <gtest/gtest.h>

#include <string>

#include "model/program.h"
#include "runner/scenario.h"

namespace {

using namespace tovran;

class ProgramObject : public ::testing::Test {
protected:
    void SetUp() override { Start_fresh_program(); }
    void TearDown() override { Start_fresh_program(); }
};

TEST_F(ProgramObject, ARequestDuringARunRunsOnceAfterItNeverInsideIt) {
    int runs = 0, depth = 0, deepest = 0;
    program().design_calculation = [&] {
        ++runs;
        deepest = std::max(deepest, ++depth);
        if (runs == 1) {
            // Two handlers fired by the first run ask for a recalculation.
            Run_design_calculation();
            Run_design_calculation();
        }
        --depth;
    };
    Run_design_calculation();
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(deepest, 1);
    EXPECT_FALSE(program().recalculation.running);
}

TEST_F(ProgramObject, ARequestFromTheRunsOwnWriteIsCoveredByThatRun) {
    int runs = 0;
    program().design_calculation = [&] {
        ++runs;
        RecalculationOwnWrite own;
        Run_design_calculation();
    };
    Run_design_calculation();
    EXPECT_EQ(runs, 1);
}

TEST_F(ProgramObject, AFailingRunLeavesTheProgramReadyForTheNext) {
    int runs = 0;
    program().design_calculation = [&] {
        if (++runs == 1) throw std::runtime_error("failed");
    };
    EXPECT_THROW(Run_design_calculation(), std::runtime_error);
    Run_design_calculation();
    EXPECT_EQ(runs, 2);
}

TEST_F(ProgramObject, AFreshProgramForgetsEverything) {
    program().model.span_count = 4;
    program().recalculation.completed = 7;
    program().program_folder = "/somewhere";
    program().ended = true;
    Start_fresh_program();
    EXPECT_EQ(program().model.span_count, 0);
    EXPECT_EQ(Recalculation_count(), 0);
    EXPECT_EQ(program().program_folder, "");
    EXPECT_FALSE(program().ended);
    EXPECT_FALSE(Results_are_current());
}

// One OK of a load window is one recalculation, also when the reading forces the combination
// type (G or Q1 without loads) through the option's own Click.
TEST(LoadWindowOk, IsOneRecalculation) {
    const char* cases[] = {
        "click Cmdnyttelast\nclick frm_T_nyttelast.Cmdok_n\n",
        "click Opt_loadcomb2\nrecalculations\nclick Cmdnyttelast\nclick frm_T_nyttelast.cmd_n_last_clear\n"
        "click frm_T_nyttelast.Cmdok_n\nprint combination_type\n",
    };
    for (const char* actions : cases) {
        auto r = scenario::Run_text(std::string("recalculations\n") + actions + "recalculations\n");
        ASSERT_EQ(r.status, 0) << r.output;
        const auto first = r.output.find("recalculations = ");
        const auto last = r.output.rfind("recalculations = ");
        const int before = std::stoi(r.output.substr(first + 17));
        const int after = std::stoi(r.output.substr(last + 17));
        const int extra = std::string(actions).find("Opt_loadcomb2") != std::string::npos ? 1 : 0;
        EXPECT_EQ(after, before + extra + 1) << actions << r.output;
    }
}

}  // namespace
