#include "windows/common/picture_labels.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace tovran {

LabelBand Band_of(std::span<const DiagramLabel> labels) {
    LabelBand band{std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()};
    for (const DiagramLabel& l : labels) {
        band.low = std::min(band.low, l.band_low);
        band.high = std::max(band.high, l.band_high);
    }
    return band;
}

DiagramLabel& PictureLabels::ask(DiagramLabel l) {
    asked_.push_back(std::move(l));
    return asked_.back();
}

std::vector<DiagramLabel> PictureLabels::print() {
    std::vector<DiagramLabel> labels = std::move(asked_);
    asked_.clear();
    const std::vector<LabelBox> keep_out = std::move(keep_out_);
    keep_out_.clear();
    if (labels.empty() || s_.extent_only) return labels;

    // On paper a diagram's band ends at a heading or at another load case's rows: no label
    // stands past it, at the layout's place or another.
    for (DiagramLabel& l : labels) l.layout_in_home = medium_ == Medium::Screen;
    const LabelBand band = Band_of(labels);
    std::vector<LabelBox> texts = Drawn_texts(s_, band.low - 1, band.high + 1);
    platform::Surface meter = s_.blank_copy();
    meter.state.font = labels.front().font;
    const double blank = Blank_width(meter);
    for (const LabelBox& b : keep_out)
        if (b.width() > 2 * blank) {
            LabelBox kept = b;
            kept.left += blank, kept.right -= blank;
            texts.push_back(kept);
        }
    // On paper a line is as wide as its pen, a unit of its width a dot of the printer: the
    // labels keep from its edge, not from its middle.
    const double pen_unit = medium_ == Medium::Paper ? 0.5 * Screen_pixel(s_) * s_.line_width_pixels : 0;
    std::vector<Segment> lines = Drawn_segments(s_, band.low - 1, band.high + 1, pen_unit);
    // The inside of the filled shapes is kept off as lines are, in rows a quarter of a line apart.
    for (const Segment& g : Fill_hatches(s_, std::fabs(meter.text_height()) / 4, band.low - 1, band.high + 1)) lines.push_back(g);
    Place_labels(s_, labels, texts, LineIndex(std::move(lines)),
                 medium_ == Medium::Screen ? Screen_pixel(s_) : Screen_pixel(s_) / kPrinterDotsPerPixel);

    const platform::DrawState state = s_.state;
    const double x = s_.current_x, y = s_.current_y;
    for (const DiagramLabel& l : labels) {
        Print_label(s_, l);
        if (l.ring > 0 && !l.left_out) {
            s_.state.font = l.font;
            s_.state.fill_style = 1;  // an open circle
            s_.circle(l.placed_x + l.ring_dx, l.placed_top + l.ring_dy, l.ring);
            s_.state = state;
        }
    }
    s_.current_x = x;
    s_.current_y = y;
    return labels;
}

}  // namespace tovran
