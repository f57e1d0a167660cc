#pragma once
// The value labels of the report's load diagrams (section 3.2), recorded while a trial drawing is
// made and placed by the rule every diagram follows (windows/common/label_placing.h) once every
// load, arrow and text of the drawing is on it. Page units, y upward.
#include <cstddef>
#include <limits>
#include <string>
#include <vector>

#include "platform/surface.h"
#include "windows/common/label_placing.h"

namespace tovran::diagrams {

// The report's labels are the diagrams' labels (windows/common/label_placing.h).
using ReportLabel = DiagramLabel;

// Where the labels of the diagrams may stand across the page: over the beam, from 2 before its
// start (x = 15) to its end (x = 185).
constexpr double kLabelsLeft = 13, kLabelsRight = 185;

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
