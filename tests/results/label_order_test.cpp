// The judge of the labels' order (label_order.h) on pictures made up here in pixels: it finds
// what it looks for, and nothing else.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "label_order.h"

namespace tovran::label_order {
namespace {

// A picture of 200 x 100 pixels, one span across it; labels 20 x 8 pixels, a blank 3 pixels wide.
class LabelOrderJudge : public ::testing::Test {
protected:
    // Builds a label that is asked for but not drawn: it has no box and no steps. The rank is
    // folded into its text, so "value" at 5 reads "value 5.000000". Its one span covers the whole
    // 200-pixel width, and its band covers the full 100-pixel height. Only zero points and point
    // loads keep apart from marks like their own.
    static Asked Label(const std::string& kind, double rank, const Px& mark) {
        Asked a;
        a.text = kind + " " + std::to_string(rank);
        a.kind = kind;
        a.rank = rank;
        a.span = 1;
        a.span_px = {0, 200, 0, 0};
        a.band_t = 0, a.band_b = 100;
        a.mark = mark;
        a.like_marks = kind == "zero point" || kind == "point load";
        a.w = 20, a.h = 8, a.blank = 3;
        return a;
    }
    // Drawn with its ink at `box`, as text step `step` of the picture.
    static Asked Drawn(Asked a, const Px& box, std::size_t step, Picture& p) {
        // Records the text step in the picture's texts as well as in the label, so that the
        // label's steps name a text that the picture really holds.
        a.box = box;
        a.steps = {step};
        p.texts.push_back({step, box});
        return a;
    }
    // A tick across an axis at y 50.
    static Px Tick(double x) { return {x, x, 49, 51}; }
    static Picture Blank() {
        Picture p;
        p.name = "made up";
        return p;
    }
    // Lines everywhere but round one place: rows 4 pixels apart, those between 28 and 48 but
    // left of 85 and right of 115, and uprights there. A label clears them only within
    // [89..111 x 30..46].
    static Picture Walled() {
        // Rows at y 0, 4, ..., 100; those up to 28 and from 48 on run the full width. With the
        // split rows at 32 to 44 and the two uprights from 28 to 48, the only gap in the lines is
        // the hole 85..115 by 28..48.
        Picture p = Blank();
        for (double y = 0; y <= 100; y += 4) {
            if (y <= 28 || y >= 48) {
                p.lines.push_back({0, y, 200, y});
            } else {
                p.lines.push_back({0, y, 85, y});
                p.lines.push_back({115, y, 200, y});
            }
        }
        p.lines.push_back({85, 28, 85, 48});
        p.lines.push_back({115, 28, 115, 48});
        return p;
    }
};

// Each case builds its picture only when the loop calls it, then gives the counts it expects in
// the report's own, rank and clear_place.
TEST_F(LabelOrderJudge, CountsWhatItLooksForAndNothingElse) {
    const struct {
        const char* what;
        std::function<Picture()> picture;
        int own, rank, clear_place;
    } cases[] = {
        {"a zero point's label over its tick",
         [] {
             Picture p = Blank();
             p.marks = {{"zero point", Tick(100)}, {"zero point", Tick(160)}};
             // The ink lies 92..112 across, centred on the tick at 100 and 60 pixels from the
             // other tick. It ends 3 pixels above the tick's top at 49.
             p.labels = {Drawn(Label("zero point", -1, Tick(100)), {92, 112, 38, 46}, 0, p)};
             return p;
         },
         0, 0, 0},
        {"a zero point's label nearer another zero point's tick",
         [] {
             Picture p = Blank();
             p.marks = {{"zero point", Tick(100)}, {"zero point", Tick(130)}};
             // The ink's middle at 128 is 2 pixels from the tick at 130 but 28 from its own tick
             // at 100, so one own fault is expected.
             p.labels = {Drawn(Label("zero point", -1, Tick(100)), {118, 138, 38, 46}, 0, p)};
             return p;
         },
         1, 0, 0},
        // In a load picture every mark is a load's: a point load's value under another kind of
        // load's mark (a trapezoid's end 2 pixels over it, its own arrow 12 pixels away) reads as
        // that load's; where its own is the nearer, as its own.
        {"a point load's value nearer a trapezoid's end than its arrow",
         [] {
             Picture p = Blank();
             Asked a = Label("point load", 5, {100, 100, 10, 20});
             a.any_load = true;
             p.marks = {{"point load", a.mark}, {"trapezoid", {104, 104, 40, 50}}};
             // The ink's top at 52 is 2 pixels under the trapezoid's end, which reaches down to
             // 50.
             p.labels = {Drawn(a, {95, 115, 52, 60}, 0, p)};
             return p;
         },
         1, 0, 0},
        {"a point load's value nearer its arrow than a trapezoid's end",
         [] {
             Picture p = Blank();
             Asked a = Label("point load", 5, {100, 100, 10, 20});
             a.any_load = true;
             p.marks = {{"point load", a.mark}, {"trapezoid", {104, 104, 40, 50}}};
             // The ink sits 22..30: 2 pixels under its arrow's end at 20 and 10 pixels above the
             // trapezoid's end, which starts at 40.
             p.labels = {Drawn(a, {95, 115, 22, 30}, 0, p)};
             return p;
         },
         0, 0, 0},
        {"a point load's value by an arrow of another kind of load drawn where its own is",
         [] {
             Picture p = Blank();
             Asked a = Label("point load", 5, {100, 100, 10, 50});
             a.any_load = true;
             // The trapezoid's end stands half a pixel from the arrow and lies inside the arrow's
             // height, so the case expects no own fault.
             p.marks = {{"point load", a.mark}, {"trapezoid", {100.5, 100.5, 30, 50}}};
             p.labels = {Drawn(a, {101, 121, 40, 48}, 0, p)};
             return p;
         },
         0, 0, 0},
        {"a moment's value nearer another uniform load's block end",
         [] {
             Picture p = Blank();
             Asked a = Label("moment", 5, {60, 90, 10, 25});
             a.any_load = true;
             // The ink ends at 58, 2 pixels above the block end at 120, which starts at 60; the
             // moment's mark ends at 25, far above.
             p.marks = {{"moment", a.mark}, {"uniform load", {120, 120, 60, 80}}, {"uniform load", {60, 60, 60, 80}}};
             p.labels = {Drawn(a, {100, 120, 50, 58}, 0, p)};
             return p;
         },
         1, 0, 0},
        // Each end of a trapezoid is its own value's mark: the start's value, its ink's middle
        // nearer the end, reads as the end's.
        {"a trapezoid's start value nearer its end",
         [] {
             Picture p = Blank();
             Asked a = Label("trapezoid", 5, {100, 100, 30, 50});
             // The ink's middle is 125: 25 pixels from the start at 100 but 15 from the other end
             // at 140, so two own faults are expected.
             a.any_load = true, a.other_end = 140;
             p.marks = {{"trapezoid", a.mark}, {"trapezoid", {140, 140, 20, 50}}};
             p.labels = {Drawn(a, {115, 135, 10, 18}, 0, p)};
             return p;
         },
         2, 0, 0},
        {"a trapezoid's start value at its start",
         [] {
             Picture p = Blank();
             Asked a = Label("trapezoid", 5, {100, 100, 30, 50});
             a.any_load = true, a.other_end = 140;
             p.marks = {{"trapezoid", a.mark}, {"trapezoid", {140, 140, 20, 50}}};
             // Here the middle is 102, 2 pixels from its own start and 38 from the end.
             p.labels = {Drawn(a, {92, 112, 20, 28}, 0, p)};
             return p;
         },
         0, 0, 0},
        {"a label further than its width from its mark",
         [] {
             Picture p = Blank();
             // The ink starts 25 pixels right of the mark, more than the label's 20-pixel width.
             p.labels = {Drawn(Label("value", 5, {100, 100, 30, 50}), {125, 145, 30, 38}, 0, p)};
             return p;
         },
         1, 0, 0},
        {"a label in the next span",
         [] {
             Picture p = Blank();
             Asked a = Label("value", 5, {100, 100, 30, 50});
             // The span ends at 105, and the ink runs on to 124, past that edge.
             a.span_px = {40, 105, 0, 0};
             p.labels = {Drawn(a, {104, 124, 30, 38}, 0, p)};
             return p;
         },
         1, 0, 0},
        {"a label left out with room all round its mark",
         [] {
             Picture p = Blank();
             // The label is never drawn, and nothing stands anywhere in the blank picture, so one
             // clear-place fault is expected.
             p.labels = {Label("value", 5, {100, 100, 30, 50})};
             return p;
         },
         0, 0, 1},
        {"a label left out whose one clear place is left free",
         [] {
             Picture p = Walled();
             // The hole 85..115 by 28..48 is open around the mark at 100 and stays empty, so the
             // omission is still counted.
             p.labels = {Label("value", 5, {100, 100, 30, 50})};
             return p;
         },
         0, 0, 1},
        {"a label left out where lines fill every place within its reach",
         [] {
             Picture p = Blank();
             // Rows 4 pixels apart leave no gap tall enough for an 8-pixel label, so no clear
             // place exists and no fault is expected.
             for (double y = 0; y <= 100; y += 4) p.lines.push_back({0, y, 200, y});
             p.labels = {Label("value", 5, {100, 100, 30, 50})};
             return p;
         },
         0, 0, 0},
        {"a value left out whose only place a zero point's label holds",
         [] {
             Picture p = Walled();
             p.marks = {{"zero point", Tick(100)}};
             // The drawn zero point fills the hole's only clear place. The case expects one rank
             // fault and no clear-place fault.
             p.labels = {Label("value", 5, {100, 100, 30, 50}), Drawn(Label("zero point", -1, Tick(100)), {90, 110, 34, 42}, 0, p)};
             return p;
         },
         0, 1, 0},
        {"a zero point left out whose only place a value's label holds",
         [] {
             Picture p = Walled();
             p.marks = {{"zero point", Tick(100)}};
             // Swapping the two labels of the case before it: the case expects no fault of any
             // kind.
             p.labels = {Label("zero point", -1, Tick(100)), Drawn(Label("value", 5, {100, 100, 30, 50}), {90, 110, 34, 42}, 0, p)};
             return p;
         },
         0, 0, 0},
        {"a load left out whose only place a larger load's label of its kind holds",
         [] {
             Picture p = Walled();
             // The holder is of the same kind with a larger rank (3 against 2), and no fault is
             // expected.
             p.labels = {Label("uniform load", 2, {100, 100, 30, 50}), Drawn(Label("uniform load", 3, {100, 100, 30, 50}), {90, 110, 34, 42}, 0, p)};
             return p;
         },
         0, 0, 0},
        {"a load left out whose only place a smaller load's label of another kind holds",
         [] {
             Picture p = Walled();
             // The holder is of another kind and has the smaller rank (1 against 9); still no
             // fault is expected.
             p.labels = {Label("moment", 9, {100, 100, 30, 50}), Drawn(Label("uniform load", 1, {100, 100, 30, 50}), {90, 110, 34, 42}, 0, p)};
             return p;
         },
         0, 0, 0},
        {"a value left out whose only clear place is across its axis",
         [] {
             Picture p = Blank();
             // Rows fill everything below the axis at 50 from 52 down, while the space above the
             // axis stays free.
             for (double y = 52; y <= 100; y += 4) p.lines.push_back({0, y, 200, y});
             Asked a = Label("value", 5, {100, 100, 50, 70});
             a.axis = 50, a.side = 1;  // down the picture
             p.labels = {a};
             return p;
         },
         0, 0, 0},
        {"a label left out whose only clear place lies under another moment's arc",
         [] {
             Picture p = Walled();
             // The arc spans the hole's width across, 10..25 down, above the hole's top at 28.
             p.arcs = {{85, 115, 10, 25}};
             p.labels = {Label("point load", 5, {100, 100, 60, 80})};
             return p;
         },
         0, 0, 0},
        {"a point load left out whose only clear place stands between its arrow and another",
         [] {
             Picture p = Walled();
             // Both arrows stand inside the hole, 4 pixels apart.
             p.marks = {{"point load", {100, 100, 30, 50}}, {"point load", {104, 104, 30, 50}}};
             p.labels = {Label("point load", 5, {100, 100, 30, 50})};
             return p;
         },
         0, 0, 0},
    };
    // Every case gets a fresh picture and a fresh report. The trace names the case in any failure,
    // and the report's fault text is printed with each count.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Report r;
        Judge(c.picture(), r);
        EXPECT_EQ(r.own, c.own) << r.faults();
        EXPECT_EQ(r.rank, c.rank) << r.faults();
        EXPECT_EQ(r.clear_place, c.clear_place) << r.faults();
    }
}

}  // namespace
}  // namespace tovran::label_order
