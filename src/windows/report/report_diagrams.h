#pragma once
// The drawn diagrams of the printed report: the loads and the beam of section 3.2, the
// envelopes of section 5.1. Page units as the report driver sets them (the page 200 x 290,
// y upward); the whole beam is drawn 170 units long from x = 15 with the scale
// `report_plot_scale` and the widths `report_span_width` of the model, which the driver sets
// before the first page.
#include <cstdint>

#include "platform/surface.h"

#include <vector>

namespace tovran {

struct DiagramLabel;
namespace diagrams {
using ReportLabel = DiagramLabel;
}

// Section 3.2 below its title: one diagram per load case that has loads, then the beam diagram.
// With `placed`, the value labels as placed are added to it.
void Print_load_diagrams(platform::Surface& printer, float& x, float& y, std::int16_t& font_size,
                         std::vector<diagrams::ReportLabel>* placed = nullptr);

// Section 5.1 below its title: the moment, shear and deflection envelopes. Sets x to 15, leaves
// y unchanged and the current point below the last diagram. With `placed`, the labels as placed
// are added to it.
void Print_envelope_diagrams(platform::Surface& printer, float& x, float& y, std::int16_t& font_size,
                             std::vector<diagrams::ReportLabel>* placed = nullptr);

}  // namespace tovran
