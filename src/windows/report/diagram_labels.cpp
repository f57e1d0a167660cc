/*
 * Builds the diagrams' labels from a LabelAsk: the ask's placement with page-wide bounds, in the
 * printer's current font, and for value labels the text as the single part, kept by `labels`.
 */
#include "windows/report/diagram_labels.h"

#include <utility>

namespace tovran::diagrams {

ReportLabel Report_label(const platform::Surface& printer, const LabelAsk& ask) {
    ReportLabel l;
    l.font = printer.state.font;
    l.x = ask.x;
    l.top = ask.top;
    l.anchor_x = ask.anchor_x;
    l.away = ask.away;
    l.span_left = ask.span_left;
    l.span_right = ask.span_right;
    // The outer bounds are the same for every label, whatever span it asks for.
    l.outer_left = kLabelsLeft;
    l.outer_right = kLabelsRight;
    l.rank = ask.rank;
    return l;
}

ReportLabel& Ask_value_label(PictureLabels& labels, const platform::Surface& printer, const LabelAsk& ask,
                             const std::string& text) {
    ReportLabel l = Report_label(printer, ask);
    l.parts.push_back({text, 0});
    return labels.ask(std::move(l));
}

}  // namespace tovran::diagrams
