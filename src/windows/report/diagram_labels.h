#pragma once
// The value labels of the report's load diagrams (section 3.2): asked for while the diagrams are
// drawn and printed once every load, arrow and text of the section is on the page, by the
// protocol of every picture (windows/common/picture_labels.h). Page units, y upward.
#include <string>

#include "platform/surface.h"
#include "windows/common/label_placing.h"
#include "windows/common/picture_labels.h"

namespace tovran::diagrams {

// The report's labels are the diagrams' labels (windows/common/label_placing.h).
using ReportLabel = DiagramLabel;

// Where the labels of the diagrams may stand across the page: over the beam, from 2 before its
// start (x = 15) to its end (x = 185).
constexpr double kLabelsLeft = 13, kLabelsRight = 185;

// What a label of the diagrams asks for: the layout puts its first part's top-left corner at
// (x, top); it labels what stands at anchor_x (`away` +1 where a line further from its axis or
// row is a line higher), in the span from span_left to span_right; its rank tells which of two
// labels gives way (DiagramLabel::rank).
struct LabelAsk {
    double x, top, anchor_x;
    int away;
    double span_left, span_right;
    double rank;
};
// A label as asked for, in the font in force, over the beam across the page; without its parts.
ReportLabel Report_label(const platform::Surface& printer, const LabelAsk& ask);
// A value label of the load diagrams, its text alone, asked for among `labels`; returns it as
// kept, for what the drawing adds to it.
ReportLabel& Ask_value_label(PictureLabels& labels, const platform::Surface& printer, const LabelAsk& ask,
                             const std::string& text);

}  // namespace tovran::diagrams
