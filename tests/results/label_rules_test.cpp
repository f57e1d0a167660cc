// Every label of the main window's result and load diagrams follows one rule (label_rules.h):
// over many beams drawn at random, with the headless text metrics and with proportional ones
// (wide digits, narrow 'i'), so that the rule does not hang on how texts are measured; and on the
// beams where labels once read wrong.
#include <gtest/gtest.h>

#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "label_rule_cases.h"
#include "support/proportional_metrics.h"
#include "windows/results/results_display.h"

namespace tovran::drawings_test {
namespace {

using testing_support::ProportionalMetrics;

class LabelRulesOverRandomBeams : public LabelRules, public ::testing::WithParamInterface<bool> {};

TEST_P(LabelRulesOverRandomBeams, EveryLabelInItsHomeBesideItsAnchorAndClear) {
    if (GetParam()) {
        // The pictures measure with the platform's metrics from now on.
        testing_support::P().set_text_metrics(std::make_unique<ProportionalMetrics>());
        for (const char* name : {"Picresult", "Picdisp", "Picegenlast", "Picnyttelast", "Picnyttelast_2"})
            Picture(name).surface().set_metrics(&testing_support::P().text_metrics());
    }
    RandomBeams beams(20240611);
    RuleReport all;
    int drawn = 0;
    for (int i = 0; i < 150; ++i) {
        const RandomBeam b = beams.next();
        Enter(b);
        if (!Results_are_current()) continue;
        ++drawn;
        const RuleReport r = Check_all(Lengths(b));
        EXPECT_EQ(r.faults.str(), "") << "beam " << i << ": " << b.name();
        all.add(r);
    }
    // Nearly every beam is drawn, and the rule has work to do: labels take places beside their
    // own, and where nothing is free, their own place moved into their home.
    EXPECT_GT(drawn, 140);
    EXPECT_GT(all.labels, 20 * drawn);
    // Lines are in the way too: a label whose place a curve or an ordinate runs through moves.
    EXPECT_GT(all.at_own_place, all.labels / 4);
    EXPECT_LT(all.overprints, all.labels / 15);
    EXPECT_LT(all.struck, all.labels / 30);
    EXPECT_GT(all.beside, 0);
    std::cout << all.labels << " labels: " << all.at_own_place << " at their own place, " << all.beside
              << " moved, " << all.overprints << " within a blank of another text, " << all.struck
              << " struck through by a line in a span of room\n";
}

// Over 320 random beams: no label left out while one of lower rank is drawn in its span and
// diagram where it could stand, none left out with a clear place, every one read as its own.
TEST_P(LabelRulesOverRandomBeams, NoneLeftOutForALowerOneOrWithAClearPlace) {
    if (GetParam()) {
        testing_support::P().set_text_metrics(std::make_unique<ProportionalMetrics>());
        for (const char* name : {"Picresult", "Picdisp", "Picegenlast", "Picnyttelast", "Picnyttelast_2"})
            Picture(name).surface().set_metrics(&testing_support::P().text_metrics());
    }
    RandomBeams beams(20261216);
    label_order::Report all;
    int drawn = 0;
    for (int i = 0; i < 320; ++i) {
        const RandomBeam b = beams.next();
        Enter(b);
        if (!Results_are_current()) continue;
        ++drawn;
        const label_order::Report r = Judge_order(Lengths(b));
        SCOPED_TRACE("beam " + std::to_string(i) + ": " + b.name());
        label_order::Expect_no_faults(r);
        all.add(r);
    }
    EXPECT_GT(drawn, 300);
    EXPECT_EQ(all.rank, 0) << "values left out while a label of lower rank is drawn in their span and diagram";
    EXPECT_GT(all.left_out, 0);  // the beams crowd some spans beyond room
    std::cout << drawn << " beams: " << all.labels << " labels, " << all.left_out << " left out; " << all.own
              << " not read as their own, " << all.rank << " left out for a lower one, " << all.clear_place
              << " left out with a clear place\n";
}

INSTANTIATE_TEST_SUITE_P(Metrics, LabelRulesOverRandomBeams, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& p) { return p.param ? "Proportional" : "Headless"; });

}  // namespace
}  // namespace tovran::drawings_test
