// The two drawings of the beam itself: the model sketch over the span-length fields (every span
// the same width, span numbers, one dimension line with the total length, support symbols and
// node numbers) and the schematic under the permanent-load diagram (the spans to scale with
// their lengths, ticks at the tenth points, support symbols).
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "model/model.h"
#include "platform/format.h"
#include "windows/common/fields.h"
#include "windows/common/label_placing.h"
#include "windows/common/picture_labels.h"
#include "windows/main/editing.h"
#include "windows/results/picture_pixels.h"
#include "windows/results/results_display.h"

namespace tovran {

using platform::Control;
using platform::Surface;

namespace {

constexpr int kFillSolid = 0;
// Height of a roller triangle per pixel of its width: 60 x sin(1 degree), the sketches' own
// proportion (a little over the width) rather than an equilateral triangle's.
const float kRollerHeightFactor = 60.0f * std::sin(3.1415927f / 180.0f);

// The model sketch: beam line below the given level, dimension line below the beam, span
// numbers above it.
constexpr float kModelBeamBelowLevel = 5;
constexpr float kModelDimensionBelowBeam = 47;
constexpr float kModelSpanNumberAbove = 18;
constexpr int kModelRollerSize = 8;
constexpr int kSchematicRollerSize = 6;

float span_total(int span_count, const SpanLengths& lengths) {
    float total = 0;
    for (int i = 1; i <= span_count; ++i) total += lengths[uz(i)];
    return total;
}

void draw_model_spans(Surface& s, float margin, float beam) {
    const Model& m = model();
    float x0 = margin;
    for (int i = 1; i <= m.span_count; ++i) {
        const float w = m.span_draw_width[uz(i)];
        const float x1 = x0 + w;
        s.current_x = x1 - w / 2;
        s.current_y = beam + kModelSpanNumberAbove;
        s.print(platform::Format(i, " 0 "));
        s.line(x0, beam, x1, beam);
        x0 = x1;
    }
}

void draw_model_dimension(Surface& s, float margin, float beam) {
    const Model& m = model();
    const float d = beam - kModelDimensionBelowBeam;
    float x0 = margin, total = 0;
    for (int i = 1; i <= m.span_count; ++i) {
        const float w = m.span_draw_width[uz(i)];
        s.line(x0, d + 2, x0 + w, d + 2);
        total += m.span_length[uz(i)];
        x0 += w;
    }
    const float xe = x0;
    s.line(margin, d - 2, margin, d + 6);
    s.line(xe, d - 2, xe, d + 6);
    s.line(margin - 0.7f, d - 2, margin + 0.7f, d + 6);
    s.line(xe - 0.7f, d - 2, xe + 0.7f, d + 6);
    // A refused span length has no total: the number would add a value the beam does not have.
    if (m.span_input_invalid == kTrue) return;
    s.current_x = (xe + margin) / 2 - 4;
    s.current_y = d + 18;
    s.print(platform::Format(total, " 0.000 "));
}

// The support symbols at every node, at the drawn widths given; with node numbers in the model
// sketch. The picture is in pixel units meanwhile.
void draw_supports(Control& picture, float margin, float level, const Arr<float, 5>& widths, int roller_size,
                   bool node_numbers) {
    const Model& m = model();
    Surface& s = picture.surface();
    const PixelFrame f = Enter_pixel_units(s);
    float x = margin;
    for (int k = 1; k <= m.node_count && k <= 6; ++k) {
        if (k > 1) x += widths[uz(k - 1)];
        const float px = static_cast<float>(f.x(x)), py = static_cast<float>(f.y(level));
        s.state.fill_style = kFillSolid;
        s.state.fill_color = platform::kColorBlack;
        s.state.draw_width = 1;
        const Support code = m.support_code[uz(k)];
        double nx = 0, ny = 0;
        if (code == Support::Free) {
            nx = px - 8, ny = py + 2;
        } else if (code == Support::Simple) {
            Draw_roller_support(picture, px, py, static_cast<float>(roller_size));
            nx = s.current_x - 15, ny = s.current_y + 2;
        } else if (code == Support::Fixed) {
            Draw_fixed_support(picture, px, py, k);
            nx = s.current_x - 15, ny = s.current_y + 2;
        } else {
            continue;  // an unknown code draws neither a symbol nor a number
        }
        if (node_numbers) Print_at_pixels(s, f, nx, ny, " " + std::to_string(k) + " ");
    }
    Enter_percent_units(s);
}

}  // namespace

void Draw_roller_support(Control& picture, float x, float y, float size) {
    Surface& s = picture.surface();
    const float fs = kRollerHeightFactor * size;
    const int p[3][2] = {{Round_half_even(size / 2), 0},
                         {Round_half_even(size), Round_half_even(fs)},
                         {0, Round_half_even(fs)}};
    std::vector<std::pair<int, int>> points;
    for (const auto& pt : p)
        points.emplace_back(Round_half_even(x + static_cast<float>(pt[0]) - size / 2),
                            Round_half_even(y + static_cast<float>(pt[1])));
    s.polygon_pixels(points);
    s.line(x - 10, y + fs, x + 10, y + fs);
}

void Draw_fixed_support(Control& picture, float x, float y, int node) {
    Surface& s = picture.surface();
    const int sides[2] = {node == 1 ? -1 : 0, node == model().node_count ? 1 : 0};
    for (int side : sides) {
        if (side == 0) continue;
        s.line(x, y - 10, x, y + 10);
        for (int d = -10; d <= 10; d += 5) s.line(x, y + d, x + 5.0f * side, y + d);
    }
}

void Draw_beam_model(Control& picture, float& margin, float& level) {
    Surface& s = picture.surface();
    // The beam line lies 5 below the level handed in; the caller's level is lowered to it.
    level -= kModelBeamBelowLevel;
    const float beam = level;
    Set_span_draw_widths(margin);
    draw_model_spans(s, margin, beam);
    draw_model_dimension(s, margin, beam);
    draw_supports(picture, margin, beam, model().span_draw_width, kModelRollerSize, true);
    Set_picture_scale(picture, 0, 100, 100, 0);
}

void Draw_beam_schematic(Control& picture, float& margin, float& level, const SchematicSpans& spans) {
    Model& m = model();
    Surface& s = picture.surface();
    const SpanLengths& length = spans.length;
    // Widths to scale between the margins.
    const float total = span_total(m.span_count, length);
    for (int i = 1; i <= m.span_count; ++i)
        m.schematic_span_width[uz(i)] = (100 - 2 * margin) / total * length[uz(i)];
    // Beam line.
    float x0 = margin;
    for (int i = 1; i <= m.span_count; ++i) {
        s.line(x0, level, x0 + m.schematic_span_width[uz(i)], level);
        x0 += m.schematic_span_width[uz(i)];
    }
    // Span lengths under the beam, each in the middle of its span; placed once the ticks and the
    // supports are drawn, so that they keep clear of them.
    s.state.font.name = "arial";
    s.state.font.size = 7;
    PictureLabels lengths(s, Medium::Screen);
    x0 = margin;
    for (int i = 1; i <= m.span_count; ++i) {
        const float sw = m.schematic_span_width[uz(i)];
        if (spans.shown[uz(i)]) {
            DiagramLabel l;
            l.parts.emplace_back(platform::Format(length[uz(i)], "##0.000"));
            l.font = s.state.font;
            l.x = x0 + sw / 2 - 1.8f;
            l.top = level - 2;
            l.anchor_x = x0 + sw / 2;
            l.away = -1;
            l.span_left = x0;
            l.span_right = x0 + sw;
            l.band_low = -1;  // the picture's foot: the layout's place reaches a hair below it
            l.band_high = level;
            l.outer_left = 0;
            l.outer_right = 100;
            l.rank = kSpanLabelRank;
            lengths.ask(std::move(l));
        }
        x0 += sw;
    }
    // Ticks at the display stations; the middle of the span heavier.
    x0 = margin;
    for (int i = 1; i <= m.span_count; ++i) {
        const float sw = m.schematic_span_width[uz(i)];
        for (int j = 3; j <= m.plot_points_per_span[uz(i)] && j <= 211; ++j) {
            const float x = x0 + sw / length[uz(i)] * m.plot_point_x[uz(i)][uz(j)];
            if (j == 7) {
                s.state.draw_width = 2;
                s.line(x, level - 1.5f, x, level + 1.5f);
            } else {
                s.line(x, level - 1.2f, x, level + 1.5f);
            }
            s.state.draw_width = 1;
        }
        x0 += sw;
    }
    draw_supports(picture, margin, level, m.schematic_span_width, kSchematicRollerSize, false);
    Set_picture_scale(picture, 0, 100, 100, 0);
    lengths.print();
}

}  // namespace tovran
