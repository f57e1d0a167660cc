// The values printed on the main window's result diagrams can be read: every label lies whole
// inside its picture and follows the placing rule (label_rules.h: in its home, beside its
// anchor, clear of the texts before it wherever a place was free). A zero point's label ("x =
// ...") stands over its own span, by its tick; over its tick where the span is narrower than the
// label. The boxes are measured here from the display list with the headless text metrics,
// independently of how the drawing placed them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "drawings_fixture.h"
#include "label_rules.h"
#include "platform/platform.h"

namespace tovran::drawings_test {
namespace {

using platform::DrawOp;

// Every fault of a picture's labels, one line each: a label that leaves the picture, or breaks
// the placing rule.
std::string Label_faults(Control& picture, const std::vector<double>& lengths) {
    const platform::Surface& s = picture.surface();
    std::ostringstream faults;
    for (const DrawOp& op : s.ops()) {
        if (op.kind != DrawOp::Kind::Text) continue;
        const Rect b = Box_of(s, op);
        if (b.left < -1e-6 || b.right > 100 + 1e-6 || b.bottom < -1e-6 || b.top > 100 + 1e-6)
            faults << "\"" << b.text << "\" leaves the picture\n";
    }
    faults << Check_envelope_labels(picture, lengths).faults.str();
    return faults.str();
}

// The moment diagram's axis and the reach of its support bars.
constexpr double kMomentAxis = 75;
constexpr double kBarReach = 20;

// A zero point's label as the moment diagram shows it.
struct ZeroLabel {
    std::size_t sign, value;  // its "x =" and its position among the picture's texts
    Rect box;                 // both texts
    double tick_x;            // its tick on the axis
    int span;                 // the span the tick stands in, 1..
    double span_left, span_right;
    bool over;                // the kind printed above the axis ("x =" 4 left of the tick, 8 above)
    bool at_own_place;        // at the height the drawing gives it, near its own place
};

// The zero points' labels of the moment diagram, each with its tick and span. The ticks are the
// short black marks across the axis drawn with the curves, before the axis and its station
// ticks; a label's tick is the one whose position it prints. A tick may go without its label
// only where the label has no room of its own (a span less than 2.5 times as wide as it), left
// out rather than printed over another.
std::vector<ZeroLabel> Zero_labels(Control& picture, const std::vector<double>& lengths) {
    const platform::Surface& s = picture.surface();
    std::vector<double> ticks;
    std::vector<Rect> boxes;
    std::vector<std::string> texts;
    std::vector<const DrawOp*> text_ops;
    bool axis_drawn = false;
    for (const DrawOp& op : s.ops()) {
        if (op.kind == DrawOp::Kind::Text) {
            boxes.push_back(Box_of(s, op));
            texts.push_back(op.text);
            text_ops.push_back(&op);
        }
        if (op.kind != DrawOp::Kind::Line || op.x1 != op.x2) continue;
        if (op.y1 == kMomentAxis - kBarReach && op.y2 == kMomentAxis + kBarReach) axis_drawn = true;
        if (!axis_drawn && op.y1 == kMomentAxis - 1 && op.y2 == kMomentAxis + 1 && op.color == platform::kColorBlack)
            ticks.push_back(op.x1);
    }
    double total = 0;
    for (double l : lengths) total += l;
    // The span of a tick (1..), its ends, and the position in it, in metres from its start.
    struct Spot {
        int span = 0;
        double left = 0, right = 0, at = 0;
    };
    auto spot_of = [&](double tick) {
        Spot p;
        double start = 2;
        for (std::size_t k = 0; k < lengths.size(); ++k) {
            const double width = 96 * lengths[k] / total;
            if (tick > start && tick < start + width)
                p = {static_cast<int>(k) + 1, start, start + width, (tick - start) / width * lengths[k]};
            start += width;
        }
        return p;
    };
    std::vector<bool> labelled(ticks.size(), false);
    double widest = 0;
    std::vector<ZeroLabel> out;
    for (std::size_t i = 0; i + 1 < texts.size(); ++i) {
        if (texts[i] != "x =") continue;
        ZeroLabel z{};
        z.sign = i, z.value = i + 1;
        const Rect& a = boxes[i];
        const Rect& b = boxes[i + 1];
        z.box = {std::min(a.left, b.left), std::min(a.bottom, b.bottom), std::max(a.right, b.right),
                 std::max(a.top, b.top), texts[i] + " " + texts[i + 1]};
        widest = std::max(widest, z.box.right - z.box.left);
        // The position printed is its tick's, in metres from the span start.
        const std::size_t tick = Tick_of(s, *text_ops[i], ticks, lengths, std::atof(texts[i + 1].c_str()), labelled);
        EXPECT_LT(tick, ticks.size()) << "no tick at the position of " << z.box.text;
        if (tick == ticks.size()) continue;
        labelled[tick] = true;
        z.tick_x = ticks[tick];
        const Spot p = spot_of(z.tick_x);
        z.span = p.span, z.span_left = p.left, z.span_right = p.right;
        EXPECT_GT(z.span, 0) << "the tick of " << z.box.text << " stands on no span";
        z.over = a.top > kMomentAxis;
        const double own_x = z.tick_x - (z.over ? 4 : 2), own_y = kMomentAxis + (z.over ? 8 : -5);
        z.at_own_place = std::fabs(a.top - own_y) < 1e-4 && std::fabs(a.left - own_x) <= z.box.right - z.box.left;
        out.push_back(z);
    }
    for (std::size_t t = 0; t < ticks.size(); ++t) {
        if (labelled[t]) continue;
        const Spot p = spot_of(ticks[t]);
        // Another zero point's tick in its span within a label's width of its own: a label beside
        // it stands as near the other's, and is read as the other's position.
        const bool beside_another = std::any_of(ticks.begin(), ticks.end(), [&](double o) {
            return o != ticks[t] && spot_of(o).span == p.span && std::fabs(o - ticks[t]) < widest;
        });
        EXPECT_TRUE(p.right - p.left < 2.5 * widest || Crowded_span(s, p.left, p.right, widest) || beside_another)
            << "the zero point at " << p.at << " m of span " << p.span << " has room for its label but goes without it";
    }
    return out;
}

class LabelClearance : public Drawings {
protected:
    void Expect_clear_labels(const std::vector<double>& lengths) {
        for (const char* name : {"Picresult", "Picdisp"}) {
            SCOPED_TRACE(name);
            ASSERT_FALSE(Texts(Picture(name)).empty());
            EXPECT_EQ(Label_faults(Picture(name), lengths), "");
        }
    }
    void Expect_clear_labels() { Expect_clear_labels(Lengths()); }
    static std::vector<double> Lengths() {
        std::vector<double> out;
        for (int i = 1; i <= M().span_count; ++i) out.push_back(M().span_length[static_cast<std::size_t>(i)]);
        return out;
    }
};

// The new project: two spans of 5 m, G and Q1 on both.
TEST_F(LabelClearance, TheNewProject) {
    ASSERT_TRUE(Results_are_current());
    Expect_clear_labels();
}

// Five spans under the load patterns of Q1: both envelopes carry extremes and zero points close
// to one another.
TEST_F(LabelClearance, FiveSpansUnderLoadPatterns) {
    Load_five_span_beam();
    Click(C("Opt_loadcomb2"));
    ASSERT_EQ(M().combination_type, 2);
    ASSERT_TRUE(Results_are_current());
    Expect_clear_labels();
}

// A beam with a cantilever at its start, loaded only on the span behind the support: the tip
// rises, and the upward deflection is printed above its curve.
TEST_F(LabelClearance, ACantileverThatDeflectsUpward) {
    Beam({"2", "6"}, 0, 1);
    Uniform(kCaseG, 0, 2, "2");
    Uniform(kCaseQ1, 0, 2, "4");
    Recalculate();
    ASSERT_TRUE(Results_are_current());
    ASSERT_GT(M().env_deflection_max[1][1], 0.0f);  // the tip at x = 0 rises
    Expect_clear_labels();
}

// Beams whose zero points lie near supports, on short spans and close together, under one
// combination and under the load patterns of Q1: every zero point's label stands over its own
// span (the span its tick stands in, worked out here from the span lengths); where the label is
// wider than its span it stands over its tick. Besides, every label follows the rule, as above,
// and on the beams with room for them no label prints over another.
struct ZeroLabelBeam {
    const char* name;
    std::vector<std::string> lengths;
    int start_support, end_support;  // 0 free, 1 simply supported, 2 fixed
    std::vector<TableRow> rows;      // load table rows: case, table, cells
    int combination_type;
    bool all_clear;                  // no label prints over another
};

// The five-span beam of 5, 5, 3, 3 and 3 m (two spans of the new project and three added ones)
// with G of 3.5 kN/m on span 1 and a point load of 10 kN at 3 m there: span 2's zero point at
// 4.650 m lies 0.35 m before the support.
std::vector<TableRow> Two_loaded_spans_of_five() {
    return {{kCaseG, kTableUniform, {"1", "3.5"}},  {kCaseG, kTableUniform, {"2", "2"}},
            {kCaseG, kTablePoint, {"1", "10", "3"}}, {kCaseQ1, kTableUniform, {"1", "4"}},
            {kCaseQ1, kTableUniform, {"2", "4"}}};
}

std::vector<TableRow> Uniform_on_every_span(int spans, const std::string& g, const std::string& q1) {
    std::vector<TableRow> rows;
    for (int i = 1; i <= spans; ++i) {
        rows.push_back({kCaseG, kTableUniform, {std::to_string(i), g}});
        rows.push_back({kCaseQ1, kTableUniform, {std::to_string(i), q1}});
    }
    return rows;
}

std::vector<ZeroLabelBeam> Zero_label_beams() {
    std::vector<TableRow> point_loads = Uniform_on_every_span(4, "1.5", "1");
    for (const char* span : {"1", "2", "3", "4"}) point_loads.push_back({kCaseQ1, kTablePoint, {span, "12", "1.5"}});
    std::vector<TableRow> fixed = Uniform_on_every_span(2, "3", "2");
    fixed.push_back({kCaseQ1, kTableTrapezoid, {"2", "0", "8", "0.5", "3.5"}});
    // A heavy point load on a short span between two long, lightly loaded ones (which hold the
    // short span's ends almost fixed) sags it between two zero points close to its supports.
    const std::vector<TableRow> heavy_short_span = {{kCaseG, kTableUniform, {"1", "0.1"}},
                                                    {kCaseG, kTableUniform, {"3", "0.1"}},
                                                    {kCaseQ1, kTablePoint, {"2", "50", "0.25"}}};
    return {
        {"5/5/3/3/3, one combination", {"5", "5", "3", "3", "3"}, 1, 1, Two_loaded_spans_of_five(), 1, true},
        // Crowded beyond the few places beside the anchors: a label here and there takes its own
        // place over another rather than travel.
        {"5/5/3/3/3, load patterns", {"5", "5", "3", "3", "3"}, 1, 1, Two_loaded_spans_of_five(), 2, false},
        {"five spans with every load kind, one combination", {"4", "5", "3", "6", "4.5"}, 1, 1, Five_span_rows(), 1,
         false},
        {"five spans with every load kind, load patterns", {"4", "5", "3", "6", "4.5"}, 1, 1, Five_span_rows(), 2,
         false},
        {"a short span between long ones", {"6", "2", "6"}, 1, 1, Uniform_on_every_span(3, "2", "5"), 2, true},
        {"a span too short for its label", {"12", "0.5", "12"}, 1, 1, heavy_short_span, 1, false},
        {"short and long spans with point loads", {"3", "7", "3", "7"}, 1, 1, point_loads, 2, false},
        {"a cantilever before a span", {"2", "6"}, 0, 1, Uniform_on_every_span(2, "2", "4"), 2, true},
        {"both ends fixed", {"4", "4"}, 2, 2, fixed, 2, true},
    };
}

TEST_F(LabelClearance, ZeroPointLabelsStandOverTheirOwnSpans) {
    for (const ZeroLabelBeam& beam : Zero_label_beams()) {
        SCOPED_TRACE(beam.name);
        Beam(beam.lengths, beam.start_support, beam.end_support);
        int next[3][kLoadTableCount] = {};
        for (const TableRow& r : beam.rows)
            Row(r.load_case, static_cast<LoadTable>(r.table), next[r.load_case][r.table]++, r.cells);
        Recalculate();
        Click(C(beam.combination_type == 1 ? "Opt_loadcomb1" : "Opt_loadcomb2"));
        ASSERT_EQ(M().combination_type, beam.combination_type);
        ASSERT_TRUE(Results_are_current());
        std::vector<double> lengths;
        for (const std::string& l : beam.lengths) lengths.push_back(std::stod(l));
        const std::vector<ZeroLabel> zeros = Zero_labels(Picture("Picresult"), lengths);
        EXPECT_FALSE(zeros.empty());
        for (const ZeroLabel& z : zeros) {
            SCOPED_TRACE(z.box.text + " of span " + std::to_string(z.span));
            if (z.box.right - z.box.left <= z.span_right - z.span_left) {
                EXPECT_GE(z.box.left, z.span_left - 1e-4);
                EXPECT_LE(z.box.right, z.span_right + 1e-4);
            } else {
                // Wider than its span: over the span, so over its tick, in the moment diagram.
                EXPECT_NEAR((z.box.left + z.box.right) / 2, (z.span_left + z.span_right) / 2, 1e-4);
                EXPECT_LE(z.box.left, z.tick_x);
                EXPECT_GE(z.box.right, z.tick_x);
                EXPECT_GE(z.box.bottom, 49 - 1e-6);
            }
        }
        Expect_clear_labels(lengths);
        if (beam.all_clear) {
            EXPECT_EQ(Check_envelope_labels(Picture("Picresult"), lengths).overprinted.str(), "");
        }
    }
}

}  // namespace
}  // namespace tovran::drawings_test
