// The analysis run into results kept from an earlier, larger run: nothing of the earlier beam may
// show through, and the figures are the textbook ones.
#include <cstring>

#include "analysis/beam_fixture.h"

namespace tovran::test {
namespace {

template <class T>
bool Same_bytes(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

class ReusedResults : public BeamTest {
protected:
    // The largest run first: five spans under load patterns, every case loaded.
    void Fill_with_a_large_run(AnalysisResults& kept) {
        beam({4.2f, 5.6f, 3.8f, 6.1f, 4.7f}, "IRRRRR");
        for (int c = 0; c < 3; ++c)
            for (int s = 1; s <= 5; ++s) {
                uniform(c, s, 2.0f + c);
                point(c, s, 7.0f, 1.3f);
            }
        p.combination = CombinationType::LoadPatterns;
        stations();
        Analyse_beam(p, kept);
        ASSERT_TRUE(kept.solved);
        ASSERT_EQ(kept.pattern_count, 17);
    }
    static void Expect_same(const AnalysisResults& a, const AnalysisResults& b) {
        EXPECT_EQ(a.solved, b.solved);
        EXPECT_EQ(a.pattern_count, b.pattern_count);
        ASSERT_EQ(a.patterns.size(), b.patterns.size());
        for (std::size_t i = 0; i < a.patterns.size(); ++i) EXPECT_TRUE(Same_bytes(a.patterns[i], b.patterns[i])) << i;
        EXPECT_TRUE(Same_bytes(a.envelopes, b.envelopes));
        EXPECT_TRUE(Same_bytes(a.last_case, b.last_case));
        EXPECT_EQ(a.g_distributed_load, b.g_distributed_load);
    }
};

// Two equal spans with a uniform G: the hogging moment over the middle support is q L^2 / 8,
// times the 6.10b factor of G (1.1475); the end reactions 3 q L / 8, the middle one 10 q L / 8.
TEST_F(ReusedResults, SmallerBeamAfterLargerMatchesTextbookAndFreshRun) {
    AnalysisResults kept;
    Fill_with_a_large_run(kept);
    const float q = 10.0f, l = 4.0f;
    beam({l, l}, "RRR");
    uniform(0, 1, q);
    uniform(0, 2, q);
    p.combination = CombinationType::Single;
    stations();
    Analyse_beam(p, kept);
    ASSERT_TRUE(kept.solved);
    ASSERT_EQ(kept.pattern_count, 1);
    const Combination& comb = kept.patterns.back();
    const double g = 1.1475;
    EXPECT_TRUE(Near(comb.moment[1][row(1, l)], g * q * l * l / 8, 1e-4));
    EXPECT_TRUE(Near(comb.reaction_force[1], g * 3 * q * l / 8, 1e-4));
    EXPECT_TRUE(Near(comb.reaction_force[2], g * 10 * q * l / 8, 1e-4));
    // The third span of the earlier beam is gone, not left behind.
    EXPECT_EQ(comb.moment[3][1], 0.0f);
    EXPECT_EQ(kept.envelopes.moment_max[4][10], 0.0f);
    Expect_same(kept, Analyse_beam(p));
}

// A mechanism after a solved beam: nothing of the solved one stays.
TEST_F(ReusedResults, MechanismAfterSolvedBeamHoldsNoResults) {
    AnalysisResults kept;
    Fill_with_a_large_run(kept);
    beam({4.0f}, "FF");
    stations();
    Analyse_beam(p, kept);
    EXPECT_FALSE(kept.solved);
    Expect_same(kept, Analyse_beam(p));
}

}  // namespace
}  // namespace tovran::test
