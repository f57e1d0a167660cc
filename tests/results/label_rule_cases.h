#pragma once
// The label rule on the beams where labels once read wrong, and the zero points of four fixed
// spans beside their ticks: checked in the headless tests with the headless metrics, and once
// more through the fonts of the window (tests/qt_render/windows), where a label's ink is what
// those fonts draw. An includer may define TOVRAN_LABEL_RULE_FONTS() to give the pictures other
// metrics when each test starts, and TOVRAN_LABEL_RULE_SHOW(name) to show a beam's pictures.
#include <gtest/gtest.h>

#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "drawings_fixture.h"
#include "label_order_windows.h"
#include "label_rules.h"
#include "random_beams.h"
#include "scenario/typed_beams.h"
#include "windows/results/results_display.h"

#ifndef TOVRAN_LABEL_RULE_FONTS
#define TOVRAN_LABEL_RULE_FONTS()
#endif
#ifndef TOVRAN_LABEL_RULE_SHOW
#define TOVRAN_LABEL_RULE_SHOW(name)
#endif

namespace tovran::drawings_test {
namespace {

// The loads of the four fixed spans of 3.6 / 4.2 / 4.2 / 3.6 m: G on every span with a trapezoid
// in each end span, Q1 a point load in each span and uniform loads in the inner two.
inline std::vector<TableRow> Four_fixed_spans_loads() {
    std::vector<TableRow> rows;
    for (int s = 1; s <= 4; ++s) rows.push_back({kCaseG, kTableUniform, {std::to_string(s), "1.2"}});
    rows.push_back({kCaseG, kTableTrapezoid, {"1", "0", "2", "0", "3.6"}});
    rows.push_back({kCaseG, kTableTrapezoid, {"4", "0", "2", "0", "3.6"}});
    for (int s = 1; s <= 4; ++s) rows.push_back({kCaseQ1, kTablePoint, {std::to_string(s), "5", s == 1 || s == 4 ? "1.8" : "2.1"}});
    for (int s : {2, 3}) rows.push_back({kCaseQ1, kTableUniform, {std::to_string(s), "1.0"}});
    return rows;
}

class LabelRules : public Drawings {
protected:
    void SetUp() override {
        Drawings::SetUp();
        TOVRAN_LABEL_RULE_FONTS();
    }
    // The beam entered as a user does, recalculated under its combination type.
    static void Enter(const RandomBeam& b) {
        Beam(b.lengths, b.start_support, b.end_support);
        if ((C("Check_profilvekt").value() == 1) != b.self_weight) Click(C("Check_profilvekt"));
        int next[3][kLoadTableCount] = {};
        for (const TableRow& r : b.rows)
            Row(r.load_case, static_cast<LoadTable>(r.table), next[r.load_case][r.table]++, r.cells);
        Recalculate();
        Click(C(b.combination_type == 1 ? "Opt_loadcomb1" : "Opt_loadcomb2"));
    }
    static std::vector<double> Lengths(const RandomBeam& b) {
        std::vector<double> out;
        for (const std::string& l : b.lengths) out.push_back(std::stod(l));
        return out;
    }
    // The rule over the five pictures of the main window.
    static RuleReport Check_all(const std::vector<double>& lengths) {
        RuleReport r;
        r.add(Check_envelope_labels(Picture("Picresult"), lengths));
        r.add(Check_envelope_labels(Picture("Picdisp"), lengths));
        const Model& m = M();
        r.add(Check_load_labels(Picture("Picegenlast"), m.load_case[kCaseG], lengths, 20, 10, true));
        r.add(Check_load_labels(Picture("Picnyttelast"), m.load_case[kCaseQ1], lengths, 10, 11, false));
        r.add(Check_load_labels(Picture("Picnyttelast_2"), m.load_case[kCaseQ2], lengths, 10, 11, false));
        return r;
    }
    // The labels of the five pictures judged by what they draw (label_order.h).
    static label_order::Report Judge_order(const std::vector<double>& lengths) {
        return label_order::Judge_main_window(testing_support::P().form("frm_Tovran_Main"), lengths);
    }
    // A beam as typed into the windows (typed_beams.h), as entered here; its new project's loads
    // are not kept.
    static RandomBeam From_typed(const typed_beams::Beam& t) {
        RandomBeam b;
        for (double l : t.lengths) b.lengths.push_back(typed_beams::Fixed(l, "%.3f"));
        b.start_support = t.start_support, b.end_support = t.end_support;
        for (const typed_beams::Load& l : t.loads) b.rows.push_back({l.load_case, static_cast<int>(l.table), l.cells});
        b.combination_type = t.load_patterns ? 2 : 1;
        return b;
    }
    static RandomBeam Beam_with(std::vector<std::string> lengths, int start, int end,
                                std::vector<TableRow> rows, int combination) {
        RandomBeam b;
        b.lengths = std::move(lengths);
        b.start_support = start, b.end_support = end;
        b.rows = std::move(rows);
        b.combination_type = combination;
        return b;
    }
};


// The labels of one beam with the texts of its zero points.
struct ZeroPoint {
    Room box;  // "x =" and the position together
    std::string position;
    double tick;
    std::vector<std::size_t> steps;  // its two texts
    double gap;                      // a blank of its font
    double anchor_y;                 // the edge of its layout place toward the axis
};

// Whether a zero point's label stands beside its tick (its ink begins or ends within its own
// width of it), or, where it does not, no place beside the tick is clear: on its side of the
// moment axis (75) within the moment diagram (49 to 100), within the tick's span.
void Expect_beside_its_tick(const ZeroPoint& z, const PictureInk& ink, const std::vector<std::pair<double, double>>& spans) {
    if (std::max(z.box.left - z.tick, z.tick - z.box.right) <= z.box.width()) return;
    const bool below = z.box.high <= 75;
    for (const auto& [left, right] : spans) {
        if (z.tick <= left || z.tick >= right) continue;
        EXPECT_FALSE(Clear_place_beside(ink, z.box, z.gap, z.tick, z.anchor_y, left, right, below ? 49 : 75, below ? 75 : 100, z.steps))
            << "x = " << z.position << " stands at " << z.box << ", away from its tick at " << z.tick
            << ", though a place beside the tick is clear";
    }
}
// The zero points' labels, each with its tick across the moment axis (75), of those drawn with
// the curves: the one whose position it prints. A tick goes without its label only where the
// label has no room of its own (a span less than 2.5 times as wide), left out rather than
// printed over another.
std::vector<ZeroPoint> Zero_points(Control& picture, const std::vector<double>& lengths) {
    const platform::Surface& s = picture.surface();
    const auto& ops = s.ops();
    std::vector<double> ticks;
    for (const DrawOp& op : ops) {
        if (op.kind != DrawOp::Kind::Line || op.x1 != op.x2) continue;
        if (op.y1 == 55 && op.y2 == 95) break;
        if (op.y1 == 74 && op.y2 == 76 && op.color == platform::kColorBlack) ticks.push_back(op.x1);
    }
    std::vector<ZeroPoint> out;
    std::vector<bool> taken(ticks.size(), false);
    double widest = 0;
    for (std::size_t i = 0; i + 1 < ops.size(); ++i)
        if (ops[i].kind == DrawOp::Kind::Text && ops[i].text == "x =") {
            const Room a = Ink(s, ops[i]), b = Ink(s, ops[i + 1]);
            const std::size_t t = Tick_of(s, ops[i], ticks, lengths, std::stod(std::string(ops[i + 1].text)), taken);
            EXPECT_LT(t, ticks.size()) << "a zero point's label without its tick";
            if (t >= ticks.size()) continue;
            taken[t] = true;
            // The layout puts "x =" 5 under the axis (or its line's top 8 over it).
            const bool below = a.high <= 75;
            const double own_top = below ? 70 : 83, low = std::min(a.low, b.low) - ops[i].y1, high = std::max(a.high, b.high) - ops[i].y1;
            out.push_back({{a.left, b.right, std::min(a.low, b.low), std::max(a.high, b.high)}, ops[i + 1].text, ticks[t], {i, i + 1},
                           Blank(s, ops[i]), below ? own_top + high : own_top + low});
            widest = std::max(widest, out.back().box.width());
        }
    // Or where its span is crowded: the labels the moment diagram shows over it, and the one left
    // out, side by side a blank apart, would be wider than the span. Or where another zero
    // point's tick in its span stands within a label's width of its own: a label beside it
    // stands as near the other's, and is read as the other's position.
    const auto spans = Span_bounds(lengths);
    for (std::size_t t = 0; t < ticks.size(); ++t)
        for (const auto& [left, right] : spans)
            if (!taken[t] && ticks[t] > left && ticks[t] < right) {
                const bool beside_another = std::any_of(ticks.begin(), ticks.end(), [&](double o) {
                    return o != ticks[t] && o > left && o < right && std::fabs(o - ticks[t]) < widest;
                });
                EXPECT_TRUE(right - left < 2.5 * widest || Crowded_span(s, left, right, widest) || beside_another)
                    << "a zero point's tick with room for its label goes without it, in a span of " << right - left;
            }
    return out;
}

// The beams on which labels once read wrong.
struct MisreadBeam {
    const char* name;
    std::vector<std::string> lengths;
    int start_support, end_support;
    std::vector<TableRow> rows;
    int combination_type;
    // Labels that find no free place beside their anchor and print over another: the pictures
    // of the headless main window are 516 x 123 pixels, a line of text a tenth of their height.
    int most_overprints;
};

TEST_F(LabelRules, TheBeamsWhereLabelsReadWrong) {
    std::vector<TableRow> short_trapezoids = {{kCaseG, kTableUniform, {"1", "2"}},
                                              {kCaseQ1, kTableTrapezoid, {"1", "7", "7", "0", "0.5"}},
                                              {kCaseQ1, kTableTrapezoid, {"1", "7", "7", "0.5", "1.0"}}};
    const MisreadBeam beams[] = {
        {"4/6.94/4/6.42 m, fixed end, load patterns", {"4", "6.94", "4", "6.42"}, 1, 2, G_and_q1_on_every_span(4), 2, 4},
        {"five spans, every load kind, load patterns", {"4", "5", "3", "6", "4.5"}, 1, 1, Five_span_rows(), 2, 12},
        {"2/5/6/12/2 m, load patterns", {"2", "5", "6", "12", "2"}, 1, 1, G_and_q1_on_every_span(5), 2, 3},
        {"point loads a centimetre apart in short spans", {"3", "1.2", "3", "0.9", "3"}, 2, 2, Point_load_clusters(), 1, 0},
        {"two neighbouring short trapezoids", {"5", "5"}, 1, 1, short_trapezoids, 1, 0},
    };
    for (const MisreadBeam& mb : beams) {
        SCOPED_TRACE(mb.name);
        const RandomBeam b = Beam_with(mb.lengths, mb.start_support, mb.end_support, mb.rows, mb.combination_type);
        Enter(b);
        ASSERT_TRUE(Results_are_current());
        const std::vector<double> lengths = Lengths(b);
        TOVRAN_LABEL_RULE_SHOW(mb.name);
        const RuleReport r = Check_all(lengths);
        EXPECT_EQ(r.faults.str(), "");
        EXPECT_LE(r.overprints, mb.most_overprints) << r.overprinted.str();
        std::cout << mb.name << ": " << r.labels << " labels, " << r.overprints << " over another, " << r.struck << " struck\n";
        const auto spans = Span_bounds(lengths);
        // Every zero point's label stands over the span of its tick, in the moment diagram, and
        // beside its tick: the tick under the label or within the label's width and height of it.
        for (const ZeroPoint& z : Zero_points(Picture("Picresult"), lengths)) {
            SCOPED_TRACE("x = " + z.position);
            for (const auto& [left, right] : spans)
                if (z.tick > left && z.tick < right && right - left >= z.box.width()) {
                    EXPECT_GE(z.box.left, left - 1e-4);
                    EXPECT_LE(z.box.right, right + 1e-4);
                }
            EXPECT_GE(z.box.low, 49 - 1e-6);
            Expect_beside_its_tick(z, Ink_of_picture(Picture("Picresult").surface()), spans);
        }
    }
    // The two short trapezoids: four values " 7.00 ", each a blank at least from the next where
    // they share a line.
    const platform::Surface& s = Picture("Picnyttelast").surface();
    std::vector<Room> sevens;
    double blank = 0;
    for (const DrawOp& op : s.ops())
        if (op.kind == DrawOp::Kind::Text && op.text == " 7.00 ") sevens.push_back(Ink(s, op)), blank = Blank(s, op);
    ASSERT_EQ(sevens.size(), 4u);
    for (std::size_t i = 0; i < sevens.size(); ++i)
        for (std::size_t j = i + 1; j < sevens.size(); ++j) EXPECT_FALSE(sevens[i].near(sevens[j], blank)) << i << " " << j;
}

// Four spans of 3.6/4.2/4.2/3.6 m fixed at both ends, Swedish choices, expression 6.10b and
// different variable load cases: G 1.2 kN/m on every span with trapezoids from 0 to 2 kN/m on the
// end spans, Q1 5 kN at mid-span of every span and 1.0 kN/m on spans 2 and 3. A zero point's
// position once stood at the start of its span, 18 units from its tick, over another zero point's:
// every label follows the rule, and every zero point's position stands beside its tick,
// its ink beginning or ending within its own width of it.
TEST_F(LabelRules, ZeroPointsOfFourFixedSpansStandBesideTheirTicks) {
    M().annex_code = Annex::Sweden;
    const std::vector<TableRow> rows = Four_fixed_spans_loads();
    Enter(Beam_with({"3.6", "4.2", "4.2", "3.6"}, 2, 2, rows, 2));
    Click(C("Opt_610b"));
    ASSERT_TRUE(Results_are_current());
    const std::vector<double> lengths = {3.6, 4.2, 4.2, 3.6};
    TOVRAN_LABEL_RULE_SHOW("four fixed spans");
    EXPECT_EQ(Check_all(lengths).faults.str(), "");
    const std::vector<ZeroPoint> zeros = Zero_points(Picture("Picresult"), lengths);
    EXPECT_GE(zeros.size(), 8u);
    const auto spans = Span_bounds(lengths);
    const PictureInk ink = Ink_of_picture(Picture("Picresult").surface());
    int beside = 0;
    for (const ZeroPoint& z : zeros) {
        SCOPED_TRACE("x = " + z.position);
        Expect_beside_its_tick(z, ink, spans);
        beside += std::max(z.box.left - z.tick, z.tick - z.box.right) <= z.box.width();
        for (const auto& [left, right] : spans)
            if (z.tick > left && z.tick < right) {
                EXPECT_GE(z.box.left, left - 1e-4);
                EXPECT_LE(z.box.right, right + 1e-4);
            }
    }
    // Each has a place beside its tick on this beam, in the headless fonts and in the window's.
    EXPECT_EQ(beside, static_cast<int>(zeros.size())) << beside << " of " << zeros.size() << " zero points beside their ticks";
}

// Span 3 of the 4/6.94/4/6.42 m beam has its two zero points, whose labels once stood in the
// shear diagram: the table above looks at them. Each is drawn, or no place beside its tick, on
// its side of the moment axis, is clear of the texts and the lines (the curves of the load
// patterns cross every place beside one of them: struck through, it would read as another number).
TEST_F(LabelRules, SpanThreesZeroPointsAreDrawn) {
    Enter(Beam_with({"4", "6.94", "4", "6.42"}, 1, 2, G_and_q1_on_every_span(4), 2));
    const auto spans = Span_bounds({4, 6.94, 4, 6.42});
    const auto [left, right] = spans[2];
    const std::vector<ZeroPoint> zeros = Zero_points(Picture("Picresult"), {4, 6.94, 4, 6.42});
    std::vector<const ZeroPoint*> drawn;
    for (const ZeroPoint& z : zeros)
        if (z.tick > left && z.tick < right) drawn.push_back(&z);
    ASSERT_FALSE(drawn.empty());
    std::vector<double> ticks;
    for (const DrawOp& op : Picture("Picresult").surface().ops()) {
        if (op.kind != DrawOp::Kind::Line || op.x1 != op.x2) continue;
        if (op.y1 == 55 && op.y2 == 95) break;
        if (op.y1 == 74 && op.y2 == 76 && op.color == platform::kColorBlack && op.x1 > left && op.x1 < right) ticks.push_back(op.x1);
    }
    EXPECT_EQ(ticks.size(), 2u);
    const PictureInk ink = Ink_of_picture(Picture("Picresult").surface());
    for (const double tick : ticks) {
        if (std::any_of(drawn.begin(), drawn.end(), [&](const ZeroPoint* z) { return z->tick == tick; })) continue;
        // A label as large as the one drawn, on its side of the axis (which the drawing does not
        // tell: on one of the two there is no clear place within its reach).
        const ZeroPoint& z = *drawn.front();
        bool clear_on_both = true;
        for (const bool below : {true, false})
            clear_on_both = clear_on_both &&
                            Clear_place_beside(ink, z.box, z.gap, tick, below ? 70 : 83, left, right, below ? 49 : 75, below ? 75 : 100, {});
        EXPECT_FALSE(clear_on_both) << "the zero point at " << tick << " goes without its label, though a place beside its tick is clear";
    }
}

// The labels of every picture read as their own, none is left out while a label of lower rank
// stands in its span and diagram where it could stand, and none is left out where a clear place
// is left for it (label_order.h): on the beams a new user typed, the four fixed spans, the beams
// where labels once read wrong and short spans between long ones.
TEST_F(LabelRules, NoLabelLeftOutForALowerOneOrWithAClearPlace) {
    struct Case {
        std::string name;
        RandomBeam beam;
        bool sweden_610b = false;
    };
    std::vector<Case> cases;
    for (const typed_beams::Example& e : typed_beams::Beams_typed_by_a_new_user()) cases.push_back({e.name, From_typed(e.beam)});
    cases.push_back({"five spans, every load kind, load patterns", Beam_with({"4", "5", "3", "6", "4.5"}, 1, 1, Five_span_rows(), 2)});
    cases.push_back({"point loads a centimetre apart in short spans",
                     Beam_with({"3", "1.2", "3", "0.9", "3"}, 2, 2, Point_load_clusters(), 1)});
    typed_beams::ShortSpanBeams short_spans(typed_beams::ShortSpanBeams::kSeed);
    for (int k = 0; k < 40; ++k) cases.push_back({"short spans, beam " + std::to_string(k), From_typed(short_spans.next(k))});
    // Last: its choices stay.
    {
        cases.push_back({"3.6/4.2/4.2/3.6 m fixed, Swedish choices, 6.10b",
                         Beam_with({"3.6", "4.2", "4.2", "3.6"}, 2, 2, Four_fixed_spans_loads(), 2), true});
    }
    label_order::Report all;
    int drawn = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name + ": " + c.beam.name());
        if (c.sweden_610b) M().annex_code = Annex::Sweden;
        Enter(c.beam);
        if (c.sweden_610b) Click(C("Opt_610b"));
        if (!Results_are_current()) continue;  // a short-span beam the tables refuse
        ++drawn;
        const label_order::Report r = Judge_order(Lengths(c.beam));
        label_order::Expect_no_faults(r);
        all.add(r);
    }
    EXPECT_GT(drawn, 35);
    std::cout << drawn << " beams: " << all.labels << " labels, " << all.left_out << " left out; " << all.own << " not read as their own, "
              << all.rank << " left out for a lower one, " << all.clear_place << " left out with a clear place\n";
}

// Every load's value reads as its own load's, whatever the kind of the loads beside it: no other
// load's mark (an arrow, an arc and its arrowhead, a trapezoid's end, a uniform block's end) is
// as near to it as its own, and a trapezoid's start value stands nearer its start than its end,
// its end value nearer its end (label_order.h); on the beams where values read as another load's
// and on short spans of every kind of load beside long ones.
TEST_F(LabelRules, EveryLoadValueReadsAsItsOwnLoads) {
    int drawn = 0, beams = 0;
    label_order::Report all;
    auto judge = [&](const std::string& name, const typed_beams::Beam& t, bool may_refuse) {
        const RandomBeam b = From_typed(t);
        SCOPED_TRACE(name + ": " + b.name());
        ++beams;
        Enter(b);
        if (!Results_are_current()) {
            EXPECT_TRUE(may_refuse) << "the beam is not drawn";
            return;
        }
        ++drawn;
        const label_order::Report r = Judge_order(Lengths(b));
        label_order::Expect_no_faults(r);
        all.add(r);
    };
    for (const typed_beams::Example& e : typed_beams::Beams_where_values_read_as_another_loads()) judge(e.name, e.beam, false);
    typed_beams::MixedLoadShortSpanBeams mixed(typed_beams::MixedLoadShortSpanBeams::kSeed);
    for (int k = 0; k < 40; ++k) judge("every kind of load in short spans, beam " + std::to_string(k), mixed.next(k), true);
    EXPECT_GT(drawn, beams * 3 / 4);
    EXPECT_GT(all.left_out, 0);  // the short spans crowd beyond room
    std::cout << drawn << " beams: " << all.labels << " labels, " << all.left_out << " left out; " << all.own << " not read as their own, "
              << all.rank << " left out for a lower one, " << all.clear_place << " left out with a clear place\n";
}

}  // namespace
}  // namespace tovran::drawings_test
