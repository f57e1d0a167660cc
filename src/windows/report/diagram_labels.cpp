#include "windows/report/diagram_labels.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "windows/report/report_diagram_parts.h"

namespace tovran::diagrams {

void Print_value_label(platform::Surface& printer, ValueLabelPlan* plan, const LoadLabelAsk& ask,
                       const std::string& text) {
    if (plan == nullptr) {
        Print_at(printer, ask.x, ask.top, text);
        return;
    }
    if (plan->collecting) {
        ReportLabel l;
        l.parts.push_back({text, 0});
        l.font = printer.state.font;
        l.x = l.placed_x = ask.x;
        l.top = l.placed_top = ask.top;
        l.anchor_x = ask.anchor_x;
        l.away = ask.away;
        l.span_left = ask.span_left;
        l.span_right = ask.span_right;
        l.outer_left = kLabelsLeft;
        l.outer_right = kLabelsRight;
        plan->labels.push_back(std::move(l));
        plan->label_steps.push_back(printer.ops().size());
        Print_at(printer, ask.x, ask.top, text);
        return;
    }
    const platform::Font font = printer.state.font;
    if (plan->next < plan->labels.size())
        Print_label(printer, plan->labels[plan->next++]);
    else
        Print_at(printer, ask.x, ask.top, text);
    printer.state.font = font;
}

void Place_value_labels(const platform::Surface& trial, ValueLabelPlan& plan) {
    plan.next = 0;
    if (plan.labels.empty()) return;
    double low = std::numeric_limits<double>::infinity(), high = -low;
    for (const ReportLabel& l : plan.labels) {
        low = std::min(low, l.band_low);
        high = std::max(high, l.band_high);
    }
    // The other texts of the drawing: headings, factor lines, the beam diagram's numbers.
    std::vector<bool> is_label(trial.ops().size(), false);
    for (std::size_t step : plan.label_steps)
        if (step < is_label.size()) is_label[step] = true;
    std::vector<LabelBox> texts = Drawn_texts(trial, low - 1, high + 1, is_label);
    platform::Surface meter = trial.blank_copy();
    // A label keeps out of a symbol's part, not a blank from it: the part as a text a blank
    // narrower at each end.
    meter.state.font = plan.labels.front().font;
    const double blank = Blank_width(meter);
    for (const LabelBox& b : plan.symbols)
        if (b.width() > 2 * blank) texts.push_back({b.left + blank, b.right - blank, b.low, b.high});
    Place_labels(trial, plan.labels, texts, LineIndex(Drawn_segments(trial, low - 1, high + 1)));
}

}  // namespace tovran::diagrams
