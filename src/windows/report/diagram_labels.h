#pragma once
// The value labels of the report's diagrams (the loads of section 3.2, the envelopes of section
// 5.1), placed by the rule every diagram follows (windows/common/label_placing.h): each label
// belongs to something drawn (its anchor) and has a home, its own span inside its own diagram.
// It takes the place the layout gives it when that place lies in its home, keeps a blank's
// width from every other text and no drawn line runs through its glyphs; else the first such
// place of a few beside its anchor (the other side of it, a line further from the axis or the
// row, a line nearer); else the layout's place kept inside its home, where it may print over
// another. Texts are measured with the page's own metrics, in the font that prints them.
// Page units, y upward.
#include <cstddef>
#include <limits>
#include <string>
#include <vector>

#include "platform/surface.h"
#include "windows/common/label_placing.h"

namespace tovran::diagrams {

// The ink of one line of text: its measured width (less a little at each end, where the glyphs
// keep clear of it) and its line without the font's leading and descenders.
struct InkBox {
    double left, right, bottom, top;
};
InkBox Ink_of(const platform::Surface& printer, double x, double top, const std::string& text);
bool Segment_meets(const InkBox& b, double x1, double y1, double x2, double y2);

// The lines of a drawing, an arc or a circle as a chain of short chords.
struct Segment {
    double x1, y1, x2, y2;
};
std::vector<Segment> Drawn_segments(const platform::DrawList& ops, double low, double high);

// The room of a text as labels keep apart: as wide as its ink (leading and trailing blanks
// left out) and its line without the upper and lower eighth (the font's leading), in the
// surface's font.
LabelBox Text_box(const platform::Surface& printer, double x, double top, const std::string& text);

// The page's printable width.
constexpr double kPageLeft = 0, kPageRight = 200;

// One label: texts printed on one line in one font, each after the one before.
struct ReportLabel {
    struct Part {
        std::string text;
        double dx = 0;  // the layout's place, from the first part's
    };
    std::vector<Part> parts;
    platform::Font font;
    double x = 0, top = 0;  // the layout's place of the first part: the top-left corner of its line
    double anchor_x = 0;    // what it labels: an ordinate, a tick, a load
    int away = 1;           // +1: a line further from its axis or row is a line higher; -1 lower
    // With an axis, a label moved from the layout's place stays on its side of it.
    double axis = std::numeric_limits<double>::quiet_NaN();
    // Its home: its span on the page (an end span's outer end where the diagram allows labels
    // beyond the beam) and its diagram, the lowest bottom and the highest top of its box; where
    // the span is narrower than the label, over its anchor within outer_left..outer_right.
    double span_left = 0, span_right = 0, band_low = 0, band_high = 0;
    double outer_left = kPageLeft, outer_right = kPageRight;

    // Where it is printed: the first part's top-left corner; the place taken (0 the layout's, a
    // higher number one beside the anchor, -1 the layout's kept inside the home).
    double placed_x = 0, placed_top = 0;
    int candidate = 0;
};

// The left edge of each part when the first starts at x: each at its layout place, or a blank
// after the ink of the part before where that is further right.
std::vector<double> Part_lefts(const platform::Surface& meter, const ReportLabel& l, double x);
// The room of the whole label, its first part starting at (x, top).
LabelBox Label_box(const platform::Surface& meter, const ReportLabel& l, double x, double top);
// The home of a label as wide as `width`: its span, or over its anchor where the span is narrower.
LabelBox Home_of(const ReportLabel& l, double width);

// Places the labels on a drawing whose lines are `lines` and whose other texts take `texts`:
// first every label whose layout place is clear of everything, the layout's places of the
// others included; then the others in order, each at the first clear place offered.
void Place_report_labels(const platform::Surface& meter, std::vector<ReportLabel>& labels,
                         const std::vector<LabelBox>& texts, const std::vector<Segment>& lines);

// Prints a placed label's parts.
void Print_report_label(platform::Surface& printer, const ReportLabel& l);

// The labels of one printing of the load diagrams. While `collecting`, a label is recorded and
// drawn where the layout puts it; once placed, the same labels, asked for in the same order,
// are drawn at their places.
struct ValueLabelPlan {
    bool collecting = true;
    std::vector<ReportLabel> labels;
    // The steps of the trial drawing that print the labels, so that they are not taken for
    // other texts.
    std::vector<std::size_t> label_steps;
    // Parts of symbols that the labels keep out of: the middle of a moment's arc, under which a
    // value reads as the moment's.
    std::vector<LabelBox> symbols;
    std::size_t next = 0;
};

// A value label of the load diagrams in the font in force: printed at (x, top), or at its place
// when the plan has one. Its anchor is the load's page x, its span from span_left to span_right.
struct LoadLabelAsk {
    double x, top, anchor_x;
    int away;
    double span_left, span_right;
};
void Print_value_label(platform::Surface& printer, ValueLabelPlan* plan, const LoadLabelAsk& ask,
                       const std::string& text);

// Places the labels recorded on `trial`, the drawing they were recorded in.
void Place_value_labels(const platform::Surface& trial, ValueLabelPlan& plan);

}  // namespace tovran::diagrams
