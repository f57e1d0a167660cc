#pragma once
// Keeping the values written into the report's diagrams legible: the ink of a printed text as
// a box, what a drawing already holds near a place (lines and texts), and the value labels of
// the load diagrams, which are first drawn where the layout puts them and then, where one would
// stand on another label, a text or a line, moved the least that clears it while staying beside
// the load it belongs to. Page units, y upward.
#include <cstddef>
#include <string>
#include <vector>

#include "platform/surface.h"

namespace tovran::diagrams {

// The ink of one line of text: its measured width (less a little at each end, where the glyphs
// keep clear of it) and its line without the font's leading and descenders.
struct InkBox {
    double left, right, bottom, top;
};
InkBox Ink_of(const platform::Surface& printer, double x, double top, const std::string& text);
bool Boxes_meet(const InkBox& a, const InkBox& b);
bool Segment_meets(const InkBox& b, double x1, double y1, double x2, double y2);

// The lines of a drawing, an arc or a circle as a chain of short chords.
struct Segment {
    double x1, y1, x2, y2;
};
std::vector<Segment> Drawn_segments(const platform::DrawList& ops, double low, double high);

// One value label of the load diagrams: its text and font, the place the layout gives it, and
// the vertical room of its diagram (between the heading above and what follows below).
struct ValueLabel {
    std::string text;
    platform::Font font;
    double x = 0, top = 0;                // asked for: top-left corner of the text
    double ceiling = 1e9, floor = -1e9;   // the room of its diagram, for the text's box
    std::size_t op = 0;                   // its step in the trial drawing
};

// The labels of one printing of the load diagrams. While `collecting`, a label is recorded and
// drawn where asked; once placed, the same labels, asked for in the same order, are drawn at
// their places.
struct ValueLabelPlan {
    bool collecting = true;
    std::vector<ValueLabel> labels;
    struct Place {
        double x, top;
        float size;
    };
    std::vector<Place> places;
    std::size_t next = 0;
};

// Prints a value label in the font in force at (x, top), or at its place when the plan has one.
void Print_value_label(platform::Surface& printer, ValueLabelPlan* plan, double x, double top,
                       const std::string& text);

// Places the labels recorded on `trial`, the drawing they were recorded in. A label whose place
// is clear keeps it; the others, the last drawn first, take the nearest clear place within a few
// units of it (a smaller size last), or keep their own when there is none.
void Place_value_labels(const platform::Surface& trial, ValueLabelPlan& plan);

// The box of a text as the labels keep apart: its line without the upper and lower eighth (the
// font's leading), as wide as measured.
InkBox Text_box(const platform::Surface& printer, double x, double top, const std::string& text);

}  // namespace tovran::diagrams
