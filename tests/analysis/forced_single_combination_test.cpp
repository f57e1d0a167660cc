// Without permanent or without leading variable loads the recalculation analyses the single
// combination (type 1), whatever type the project holds: the loads the run reads decide, not the
// type left from before they changed.
//
// Two spans of 5 m, uniform loads on both, recommended values, expression 6.10a with psi0 = 0.7:
// G x 1.35, Q1 x 1.5 x 0.7 = 1.05, Q2 x 1.05. The end reaction of a two-span beam is 3 w L / 8
// with w on both spans and 7 w L / 16 with w on the first span only (EN 1990 load patterns of Q1).
//   G 2, Q1 4, type 2 kept:  R1 = 3/8 x 2.7 x 5 + 7/16 x 4.2 x 5 = 5.0625 + 9.1875 = 14.25 kN
//   no G, Q1 4:              R1 = 3/8 x 4.2 x 5 = 7.875 kN      (patterns would give 9.1875)
//   G 2, no Q1, Q2 -1 (lift): R1 = 3/8 x (2.7 - 1.05) x 5 = 3.09375 kN (patterns: G alone, 5.0625)
#include "model/editing_fixture.h"

namespace tovran::test {
namespace {

class ForcedSingleCombination : public testing_editing::Editing {};

TEST_F(ForcedSingleCombination, LoadsOfTheRunDecideTheCombinationType) {
    const struct {
        const char* what;
        const char *g, *q1, *q2;  // uniform load on both spans; empty: none
        int type;                 // the combination analysed
        int patterns;
        double r1;  // kN, largest reaction at support 1
    } cases[] = {
        {"G and Q1: load patterns", "2", "4", "", 2, 4, 3.0 / 8 * 2.7 * 5 + 7.0 / 16 * 4.2 * 5},
        {"no G: single", "", "4", "", 1, 1, 3.0 / 8 * 4.2 * 5},
        {"no Q1: single", "2", "", "-1", 1, 1, 3.0 / 8 * (2.7 - 1.05) * 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Start();
        Model& m = M();
        ASSERT_EQ(m.span_count, 2);
        m.psi0_q1_index = m.psi0_q2_index = 5;  // 0.7
        // The load patterns chosen while G and Q1 both have loads.
        Click(C("Opt_loadcomb2"));
        ASSERT_EQ(m.combination_type, 2);
        // Then the tables change and the next run reads them.
        Clear_g_loads();
        Clear_q1_loads();
        Clear_q2_loads();
        const std::pair<int, const char*> loads[] = {{kCaseG, c.g}, {kCaseQ1, c.q1}, {kCaseQ2, c.q2}};
        for (const auto& [load_case, q] : loads) {
            if (!*q) continue;
            for (int s = 0; s < 2; ++s) {
                Load_cell(load_case, kTableUniform, 0, s).set_text(std::to_string(s + 1));
                Load_cell(load_case, kTableUniform, 1, s).set_text(q);
            }
        }
        Run_design_calculation();
        ASSERT_TRUE(Results_are_current());
        ASSERT_FLOAT_EQ(m.psi0_q1, 0.7f);
        ASSERT_FLOAT_EQ(m.psi0_q2, 0.7f);
        EXPECT_EQ(m.pattern_count, c.patterns);
        EXPECT_EQ(m.combination_type, c.type);
        EXPECT_NEAR(m.env_reaction_force_max[1], c.r1, 1e-4);
    }
}

}  // namespace
}  // namespace tovran::test
