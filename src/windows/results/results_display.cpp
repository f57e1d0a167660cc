// Plain versions of the main window's drawings: the beam sketch and the envelope curves.
// The full diagrams (scales, values, hatching, arrows) come with the results display.
#include "windows/results/results_display.h"

#include <algorithm>
#include <vector>

#include "windows/main/editing.h"
#include "windows/main/fields.h"
#include "model/model.h"

namespace tovran {

namespace {

// Stations of a span in ascending order of x (row 1 is x = 0, row 2 the span end).
std::vector<int> ascending_rows(int span) {
    // Lists stations 1..n and stable-sorts them by x, so the span end (station 2) moves to the
    // back and stations with equal x keep their order; for x = 0, L, 0.3L, 0.6L this gives 1, 3,
    // 4, 2.
    const Model& m = model();
    int n = m.points_per_span[static_cast<std::size_t>(span)];
    std::vector<int> rows;
    for (int k = 1; k <= n; ++k) rows.push_back(k);
    std::stable_sort(rows.begin(), rows.end(), [&](int a, int b) {
        return m.point_x[static_cast<std::size_t>(span)][static_cast<std::size_t>(a)] <
               m.point_x[static_cast<std::size_t>(span)][static_cast<std::size_t>(b)];
    });
    return rows;
}

// Sums span_length over spans 1..span_count; with no spans it stays 0, and plot_side then draws
// nothing.
float total_length() {
    const Model& m = model();
    float t = 0;
    for (int s = 1; s <= m.span_count; ++s) t += m.span_length[static_cast<std::size_t>(s)];
    return t;
}

// One envelope side as a polyline across the beam, between x 5..95 and around the base line y0.
void plot_side(platform::Surface& s, const Arr2<float, 5, 211>& values, float scale, double y0, double height,
               platform::Color colour) {
    const Model& m = model();
    float total = total_length();
    // Returning here keeps both divisions below away from a zero total length or a zero scale.
    if (total <= 0 || scale <= 0) return;
    // start holds the summed length of the spans already drawn, so each station's x is measured
    // from the beam's start.
    double start = 0;
    bool have = false;
    double px = 0, py = 0;
    for (int span = 1; span <= m.span_count; ++span) {
        for (int k : ascending_rows(span)) {
            double x = start + m.point_x[static_cast<std::size_t>(span)][static_cast<std::size_t>(k)];
            // Maps the beam onto 5..95 of the picture: total 10 and x 5 give 50.
            double sx = 5 + 90 * x / total;
            // A value equal to scale lands height above the base line: y0 70 and height 25 put it
            // at 95, and minus scale at 45.
            double sy = y0 + height * values[static_cast<std::size_t>(span)][static_cast<std::size_t>(k)] / scale;
            // px and py carry over between spans, so one polyline runs through every span; only
            // the very first point has no segment.
            if (have) s.line(px, py, sx, sy, colour);
            px = sx, py = sy, have = true;
        }
        start += m.span_length[static_cast<std::size_t>(span)];
    }
}

}  // namespace

void Draw_beam_model(platform::Control& picture, float& margin, float& y) {
    const Model& m = model();
    Set_span_draw_widths(margin);
    platform::Surface& s = picture.surface();
    float x = margin;
    s.state.fore_color = platform::kColorBlack;
    // Each span is drawn at its span_draw_width from the margin, with its number printed 8 above
    // its midpoint.
    for (int span = 1; span <= m.span_count; ++span) {
        float w = m.span_draw_width[static_cast<std::size_t>(span)];
        s.line(x, y, x + w, y);
        s.current_x = x + w / 2;
        s.current_y = y + 8;
        s.print_inline(std::to_string(span));
        x += w;
    }
    // A second pass over the nodes: node k stands at the left end of span k, and the last node at
    // the right end of the beam.
    x = margin;
    for (int node = 1; node <= m.node_count; ++node) {
        const Support code = m.support_code[static_cast<std::size_t>(node)];
        if (code == Support::Simple) {
            s.polygon({{x, y}, {x - 2, y - 8}, {x + 2, y - 8}});
        } else if (code == Support::Fixed) {
            s.line(x, y + 8, x, y - 8);
        }
        s.current_x = x - 1;
        s.current_y = y - 12;
        s.print_inline(std::to_string(node));
        // The last node has no span after it, so x is not advanced past it.
        if (node <= m.span_count) x += m.span_draw_width[static_cast<std::size_t>(node)];
    }
    // level is handed back 5 lower for the caller's next drawing.
    y -= 5;
}

void Plot_result_envelopes(platform::Control& forces, platform::Control& disp) {
    const Model& m = model();
    platform::Surface& f = forces.surface();
    platform::Surface& d = disp.surface();
    Set_picture_scale(f, 0, 100, 100, 0);
    Set_picture_scale(d, 0, 100, 100, 0);
    f.line(5, 70, 95, 70, platform::kColorBlack);
    f.line(5, 25, 95, 25, platform::kColorBlack);
    d.line(5, 50, 95, 50, platform::kColorBlack);
    // Each diagram has one scale for its max and min curves, so both sides are drawn at the same
    // amplitude.
    float mmax = std::max(Find_max_abs_value_per_span(m.env_moment_max), Find_max_abs_value_per_span(m.env_moment_min));
    float vmax = std::max(Find_max_abs_value_per_span(m.env_shear_max), Find_max_abs_value_per_span(m.env_shear_min));
    float dmax = std::max(Find_max_abs_value_per_span(m.env_deflection_max),
                          Find_max_abs_value_per_span(m.env_deflection_min));
    // Moments are stored hogging-positive: hogging is drawn upward.
    plot_side(f, m.env_moment_max, mmax, 70, 25, platform::kColorBlue);
    plot_side(f, m.env_moment_min, mmax, 70, 25, platform::kColorBlue);
    plot_side(f, m.env_shear_max, vmax, 25, 20, platform::kColorRed);
    plot_side(f, m.env_shear_min, vmax, 25, 20, platform::kColorRed);
    plot_side(d, m.env_deflection_max, dmax, 50, 40, platform::Rgb(0, 128, 0));
    plot_side(d, m.env_deflection_min, dmax, 50, 40, platform::Rgb(0, 128, 0));
}

}  // namespace tovran
