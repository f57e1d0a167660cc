// The value labels of the printed diagrams (sections 3.2 and 5.1) follow the one rule of every
// diagram (label_checker.h) over many random beams, measured with the approximate metrics of the
// headless runs and with proportional ones; and in the examples that once read wrong.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "label_checker.h"
#include "label_order_paper.h"
#include "random_beams.h"
#include "windows/report/report.h"

namespace tovran::test {
namespace {

class ReportLabels : public RandomBeams {
protected:
    // Prints the compressed report on a printer whose pages measure with `metrics`.
    static std::vector<platform::Surface> Printed(const platform::TextMetrics* metrics) {
        MeasuringPrinter printer(metrics);
        EXPECT_TRUE(Print_report(printer));
        printer.end_doc();
        return printer.last_document();
    }
    static LabelCheckCounts Check(const std::vector<platform::Surface>& pages) { return LabelChecker(pages).check(); }
    // The texts of printed pages.
    static std::vector<PrintedText> Texts_of(const std::vector<platform::Surface>& pages) {
        std::vector<PrintedText> out;
        int n = 0;
        for (const platform::Surface& s : pages) {
            ++n;
            for (const platform::DrawOp& op : s.ops())
                if (op.kind == platform::DrawOp::Kind::Text)
                    out.push_back({n, op.x1, op.y1, std::string(op.text), op.state.font, op.color});
        }
        return out;
    }
};

TEST_F(ReportLabels, EveryLabelOfRandomBeamsInItsHomeBesideItsAnchorAndClear) {
    const ProportionalMetrics proportional;
    const struct {
        const char* name;
        const platform::TextMetrics* metrics;
    } runs[] = {{"approximate metrics", nullptr}, {"proportional metrics", &proportional}};
    for (const auto& run : runs) {
        LabelCheckCounts total;
        int beams = 0;
        for (std::uint64_t seed = 1; seed <= 300; ++seed) {
            const RandomBeam beam = Make_random_beam(seed);
            SCOPED_TRACE(std::string(run.name) + ", seed " + std::to_string(seed) + ": " + beam.describe());
            Start();
            ASSERT_TRUE(Enter(beam));
            const LabelCheckCounts c = Check(Printed(run.metrics));
            total.labels += c.labels, total.moved += c.moved, total.overprinted += c.overprinted;
            total.overprinted_with_room += c.overprinted_with_room, total.crossed += c.crossed;
            ++beams;
            if (HasFailure()) return;  // one beam's report at a time
        }
        std::printf("%s: %d beams, %d labels, %d moved, %d with no clear place (%d of them in a span of room), %d "
                    "struck through in a span of room\n",
                    run.name, beams, total.labels, total.moved, total.overprinted, total.overprinted_with_room,
                    total.crossed);
        // Crowded beams leave some labels no clear place within their reach, but few; where the
        // span has room, fewer still.
        EXPECT_LT(total.overprinted, total.labels / 25);
        EXPECT_LT(total.overprinted_with_room, total.labels / 100);
        EXPECT_LT(total.crossed, total.labels / 100);
    }
}

// A diagram section stays on its page only where all of it ends above the page's foot, its value
// labels too (placed last, often below the rest: a span's dimension, a value under its curve):
// where they alone would reach into the foot, the section starts on the next page.
TEST_F(ReportLabels, NoValueOfADiagramIsPrintedIntoTheFootOfThePage) {
    // Random beams whose diagrams fit above the foot but for their values, and a few others.
    for (const std::uint64_t seed : {1, 2, 3, 4, 10, 62, 120, 128, 144, 175, 177, 202, 250}) {
        const RandomBeam beam = Make_random_beam(seed);
        SCOPED_TRACE("seed " + std::to_string(seed) + ": " + beam.describe());
        Start();
        ASSERT_TRUE(Enter(beam));
        int n = 0;
        for (const platform::Surface& page : Printed(nullptr)) {
            ++n;
            platform::Surface s = page.blank_copy();
            for (const platform::DrawOp& op : page.ops()) {
                if (op.kind != platform::DrawOp::Kind::Text || op.label == 0) continue;
                s.state = op.state;
                EXPECT_GE(op.y1 - std::abs(s.text_height()), kReportBottom) << "page " << n << ": \"" << op.text << "\"";
            }
        }
        if (HasFailure()) return;
    }
}

// The labels of the printed diagrams of random beams read as their own, and none is left out
// while a label of lower rank is printed in its span and diagram where it could stand, or while
// a clear place is left for it (label_order.h), with either metrics.
TEST_F(ReportLabels, NoLabelOfRandomBeamsLeftOutForALowerOneOrWithAClearPlace) {
    const ProportionalMetrics proportional;
    for (const platform::TextMetrics* metrics : {static_cast<const platform::TextMetrics*>(nullptr),
                                                 static_cast<const platform::TextMetrics*>(&proportional)}) {
        label_order::Report all;
        for (std::uint64_t seed = 1; seed <= 100; ++seed) {
            const RandomBeam beam = Make_random_beam(seed);
            SCOPED_TRACE(std::string(metrics ? "proportional" : "approximate") + " metrics, seed " + std::to_string(seed) + ": " +
                         beam.describe());
            Start();
            ASSERT_TRUE(Enter(beam));
            const std::vector<platform::Surface> pages = Printed(metrics);
            std::vector<const platform::Surface*> kept;
            for (const platform::Surface& p : pages) kept.push_back(&p);
            const label_order::Report r = label_order::Judge_report_pages(kept);
            label_order::Expect_no_faults(r);
            all.add(r);
        }
        EXPECT_GT(all.labels, 1000);
        EXPECT_GT(all.left_out, 0);  // some spans are crowded beyond room
        std::printf("%s metrics: %d labels, %d left out; %d not read as their own, %d left out for a lower one, %d left out with a "
                    "clear place\n",
                    metrics ? "proportional" : "approximate", all.labels, all.left_out, all.own, all.rank, all.clear_place);
    }
}

// The beams whose printouts once read wrong, each checked by the rule and for what went wrong.
TEST_F(ReportLabels, ExamplesThatOnceReadWrong) {
    const ProportionalMetrics proportional;
    // The labels of 5.1 or 3.2 as placed, and the page they are printed on.
    struct Placed {
        std::vector<platform::Surface> pages;
        std::vector<ReportLabel> labels;
        double y = 0;  // the section's top
    };
    auto section = [](std::vector<platform::Surface> pages, bool envelopes) {
        Placed p;
        for (const platform::Surface& page : pages)
            for (const platform::DrawOp& op : page.ops()) {
                const std::string t(op.text);
                if (op.kind != platform::DrawOp::Kind::Text || (envelopes ? t != "Moment and Shear" : t.rfind("3.2  ", 0) != 0))
                    continue;
                platform::Surface aside = page.blank_copy();
                float x = 15, y = static_cast<float>(op.y1);
                std::int16_t size = 8;
                p.y = op.y1;
                if (envelopes)
                    Print_envelope_diagrams(aside, x, y, size, &p.labels);
                else
                    Print_load_diagrams(aside, x, y, size, &p.labels);
            }
        p.pages = std::move(pages);
        return p;
    };
    // The room of a placed label's parts, measured on its page.
    auto room = [](const Placed& p, const ReportLabel& l) {
        platform::Surface meter = p.pages.front().blank_copy();
        meter.state.font = l.font;
        return Label_box(meter, l, l.placed_x, l.placed_top);
    };
    auto labels_of = [](const Placed& p, const std::string& first_text) {
        std::vector<const ReportLabel*> out;
        for (const ReportLabel& l : p.labels)
            if (l.parts.front().text == first_text) out.push_back(&l);
        return out;
    };
    const double u5 = 170.0 / 15;  // page units a metre, three spans of 5 m
    // The examples (RandomBeams::Examples) and what once read wrong in them.
    const struct {
        const char* name;
        std::function<void(const std::function<Placed(bool)>&)> expect;
    } cases[] = {
        // Both zero points of span 1 of 4/6/4 m, fixed at both ends, under the load patterns:
        // their labels once ran into each other ("x = 0.840x = 1.640").
        {"zero points of 4/6/4 m fixed, load patterns",
         [&](const std::function<Placed(bool)>& print) {
             const Placed p = print(true);
             int zeros = 0;
             for (const ReportLabel& l : p.labels) {
                 if (l.parts.front().text != "x =") continue;
                 ++zeros;
                 ASSERT_EQ(l.parts.size(), 2u);
             }
             EXPECT_GE(zeros, 4);
         }},
        // Three spans of 5 m, loads on span 1 only: the shear at the end of span 2 stays in span
        // 2, left of the support at 10 m, where span 3's own end shear stands right of it.
        {"end shear of an unloaded span, 3 x 5 m",
         [&](const std::function<Placed(bool)>& print) {
             const Placed p = print(true);
             const double support = 15 + 10 * u5;
             int checked = 0;
             for (const ReportLabel& l : p.labels) {
                 if (std::fabs(l.axis - (p.y - 31)) > 1e-3) continue;  // the shears
                 const LabelBox b = room(p, l);
                 if (std::fabs(l.anchor_x - support) > 1e-3) continue;
                 ++checked;
                 if (l.span_right <= support + 1e-3)
                     EXPECT_LE(b.right, support + 1e-4) << l.parts.front().text << " of span 2 across its support";
                 else
                     EXPECT_GE(b.left, support - 1e-4) << l.parts.front().text << " of span 3 across its support";
             }
             EXPECT_GE(checked, 1);
         }},
        // A soft cantilever's deflection with its ratio: once run together or split.
        {"large deflection of a cantilever with its ratio",
         [&](const std::function<Placed(bool)>& print) {
             const Placed p = print(true);
             int ratios = 0;
             for (const ReportLabel& l : p.labels) {
                 if (l.parts.size() != 3) continue;
                 ++ratios;
                 EXPECT_EQ(l.parts[1].text, "= L /  ");
                 EXPECT_LT(std::stod(l.parts.front().text), -99.9) << "a value of four figures or more";
             }
             EXPECT_EQ(ratios, 1);
         }},
        // Two point loads and two moments on span 1 of G: no other value stands between a
        // moment's arc and the moment's own value.
        {"moments beside point loads",
         [&](const std::function<Placed(bool)>& print) {
             const Placed p = print(false);
             for (const ReportLabel* m : labels_of(p, "5.00")) {
                 const LabelBox own = room(p, *m);
                 const double arc_left = m->anchor_x - 4, arc_right = m->anchor_x + 4;
                 const double from = own.left >= arc_right ? arc_right : own.right;
                 const double to = own.left >= arc_right ? own.left : arc_left;
                 for (const ReportLabel& l : p.labels) {
                     if (&l == m) continue;
                     const LabelBox b = room(p, l);
                     const bool between = b.right > from && b.left < to && b.low < own.high && b.high > own.low;
                     EXPECT_FALSE(between) << l.parts.front().text << " between the moment at " << m->anchor_x
                                           << " and its value";
                 }
             }
         }},
        // A point load of 8 kN beside a moment of 3 kNm: their labels once stood 0.5 apart.
        {"a moment's and a point load's values apart",
         [&](const std::function<Placed(bool)>& print) {
             const Placed p = print(false);
             const auto eight = labels_of(p, "8.00"), three = labels_of(p, "3.00");
             ASSERT_EQ(eight.size(), 1u);
             ASSERT_EQ(three.size(), 1u);
             platform::Surface meter = p.pages.front().blank_copy();
             meter.state.font = eight.front()->font;
             EXPECT_FALSE(room(p, *eight.front()).near(room(p, *three.front()), Blank_width(meter)));
         }},
    };
    for (const auto& c : cases)
        for (const platform::TextMetrics* metrics : {static_cast<const platform::TextMetrics*>(nullptr),
                                                     static_cast<const platform::TextMetrics*>(&proportional)}) {
            SCOPED_TRACE(std::string(c.name) + (metrics ? ", proportional metrics" : ", approximate metrics"));
            Start();
            Example(c.name)();
            ASSERT_TRUE(Results_are_current());
            const std::vector<platform::Surface> pages = Printed(metrics);
            Check(pages);
            c.expect([&](bool envelopes) { return section(pages, envelopes); });
        }
}


// A short trapezoid's two values read in order: on one line, the start value left of the end
// value, a blank apart; each beside its own end of the load, however short the load.
TEST_F(ReportLabels, ShortTrapezoidValuesReadStartThenEnd) {
    const ProportionalMetrics proportional;
    for (const char* end : {"1.05", "1.10", "1.25", "1.50"})
        for (bool last_row : {true, false})
            for (const platform::TextMetrics* metrics : {static_cast<const platform::TextMetrics*>(nullptr),
                                                         static_cast<const platform::TextMetrics*>(&proportional)}) {
                SCOPED_TRACE(std::string("1.00 to ") + end + " m" + (last_row ? ", the last row" : ", a row below") +
                             (metrics ? ", proportional metrics" : ""));
                Start();
                Clear_loads();
                Load_row(kCaseG, kTableTrapezoid, 0, {"1", "2.00", "4.00", "1.00", end});
                if (!last_row) Load_row(kCaseG, kTableUniform, 0, {"1", "1.00"});
                Run_design_calculation();
                ASSERT_TRUE(Results_are_current());
                const std::vector<platform::Surface> pages = Printed(metrics);
                Check(pages);
                // The two values as printed, the start value the one with two decimals.
                const PrintedText* start = nullptr;
                const PrintedText* finish = nullptr;
                const std::vector<PrintedText> texts = Texts_of(pages);
                for (const PrintedText& t : texts) {
                    if (t.page != 1) continue;
                    if (t.text == "2.00") start = &t;
                    if (t.text == "4.0") finish = &t;
                }
                ASSERT_NE(start, nullptr);
                ASSERT_NE(finish, nullptr);
                platform::Surface meter = pages.front().blank_copy();
                meter.state.font = start->font;
                const double xs = 15 + 17 * 1.00, xe = 15 + 17 * std::stod(end);
                const double start_right = start->x + meter.text_width(start->text);
                const double finish_right = finish->x + meter.text_width(finish->text);
                if (std::fabs(start->y - finish->y) < 1e-6) {
                    EXPECT_LE(start_right + Blank_width(meter), finish->x + 1e-6) << "the end value left of the start value";
                }
                // Beside its end: each no further from its end of the load than its width and its
                // line (the load's outline and arrows keep it a blank off where they run).
                const double line = std::fabs(meter.text_height());
                EXPECT_LE(std::max(0.0, std::max(start->x - xs, xs - start_right)),
                          start_right - start->x + line + 1e-6);
                EXPECT_LE(std::max(0.0, std::max(finish->x - xe, xe - finish_right)),
                          finish_right - finish->x + line + 1e-6);
            }
}

// Point loads crowded in the middle case, with the rows of other cases above and below: every
// value stays among its own case's rows, though a line down, under the arrows, would be clear.
TEST_F(ReportLabels, CrowdedValuesKeepToTheirCasesRows) {
    const ProportionalMetrics proportional;
    for (const platform::TextMetrics* metrics : {static_cast<const platform::TextMetrics*>(nullptr),
                                                 static_cast<const platform::TextMetrics*>(&proportional)}) {
        SCOPED_TRACE(metrics ? "proportional metrics" : "approximate metrics");
        Start();
        Clear_loads();
        Load_row(kCaseG, kTableUniform, 0, {"1", "1.00"});
        for (int k = 0; k < 4; ++k)
            Load_row(kCaseQ1, kTablePoint, k, {"1", "12.25", RandomBeam::Text(1.0 + 0.2 * k, "%.2f")});
        Load_row(kCaseQ2, kTablePoint, 0, {"1", "3.00", "1.30"});
        Run_design_calculation();
        ASSERT_TRUE(Results_are_current());
        const LabelCheckCounts c = Check(Printed(metrics));
        EXPECT_GT(c.moved, 0);
    }
}

// A span typed as 10 000 000 000 m and a moment of 3e38 kNm are accepted; their printed diagrams
// stay finite and on their pages, their values labelled.
TEST_F(ReportLabels, HugeBeamsAndLoadsDrawNothingAtInfinity) {
    const struct {
        const char* name;
        std::function<void()> beam;
    } cases[] = {
        {"a span of 1e10 m", [] { Enter_value(C("Txtfelt", 0), "10000000000"); }},
        {"a Q1 moment of 3e38 kNm", [] { Load_row(kCaseQ1, kTableMoment, 0, {"1", "3e38", "2.5"}); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Start();
        c.beam();
        Run_design_calculation();
        ASSERT_TRUE(Results_are_current());
        const std::vector<platform::Surface> pages = Printed(nullptr);
        int n = 0;
        for (const platform::Surface& page : pages) {
            ++n;
            for (const platform::DrawOp& op : page.ops()) {
                auto on_page = [](double x, double y) {
                    return std::isfinite(x) && std::isfinite(y) && x >= 0 && x <= 200 && y >= 0 && y <= 290;
                };
                EXPECT_TRUE(on_page(op.x1, op.y1)) << "page " << n << " step " << static_cast<int>(op.kind) << " at "
                                                   << op.x1 << "," << op.y1 << " \"" << op.text << "\"";
                if (op.kind == platform::DrawOp::Kind::Line) {
                    EXPECT_TRUE(on_page(op.x2, op.y2)) << "page " << n << " line to " << op.x2 << "," << op.y2;
                }
            }
        }
        // The largest moment and the largest deflection are labelled, each in its diagram.
        std::vector<ReportLabel> labels;
        double moment_axis = 0, deflection_axis = 0;
        for (const platform::Surface& page : pages)
            for (const platform::DrawOp& op : page.ops())
                if (op.kind == platform::DrawOp::Kind::Text && op.text == "Moment and Shear") {
                    platform::Surface aside = page.blank_copy();
                    float x = 15, y = static_cast<float>(op.y1);
                    std::int16_t size = 8;
                    Print_envelope_diagrams(aside, x, y, size, &labels);
                    moment_axis = op.y1 - 13, deflection_axis = op.y1 - 53;
                }
        auto largest = [](const Arr2<float, kMaxSpans, kMaxStations>& a, const Arr2<float, kMaxSpans, kMaxStations>& b) {
            const Model& m = model();
            float v = 0;
            for (int s = 1; s <= m.span_count; ++s)
                for (int k = 1; k <= m.points_per_span[uz(s)]; ++k)
                    for (float e : {a[uz(s)][uz(k)], b[uz(s)][uz(k)]})
                        if (std::fabs(e) > std::fabs(v)) v = e;
            return platform::Format(v, "0.0");
        };
        const Model& m = model();
        for (const auto& [axis, text] : {std::pair{moment_axis, largest(m.env_moment_max, m.env_moment_min)},
                                         std::pair{deflection_axis, largest(m.env_deflection_max, m.env_deflection_min)}})
            EXPECT_TRUE(std::any_of(labels.begin(), labels.end(), [&](const ReportLabel& l) {
                return std::fabs(l.axis - axis) < 1e-3 && l.parts.front().text == text;
            })) << text << " not labelled";
        Check(pages);
    }
}

}  // namespace
}  // namespace tovran::test
