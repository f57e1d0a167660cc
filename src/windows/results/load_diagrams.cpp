// The load diagrams of G, Q1 and Q2 in the main window. Each draws the spans to scale, then one
// band above the other for each kind of load (grey blocks for uniform loads, grey trapezoids,
// arrows for point loads, half-circle arcs for moments), every load labelled with its size,
// and the line of load factors at the top. Filled shapes and arcs are worked out in pixels.
#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "model/model.h"
#include "model/program.h"
#include "platform/format.h"
#include "platform/platform.h"
#include "windows/common/fields.h"
#include "windows/common/label_placing.h"
#include "windows/common/picture_labels.h"
#include "windows/results/picture_pixels.h"
#include "windows/results/results_display.h"

namespace tovran {

using platform::Control;
using platform::Surface;

namespace {

constexpr int kFillSolid = 0;
constexpr int kFillTransparent = 1;
constexpr platform::Color kLoadGrey = platform::kColorGrey;
constexpr int kDistributedArrowSize = 4;
constexpr int kPointArrowSize = 6;
constexpr double kMomentArcRadius = 15;  // pixels
constexpr float kBandGap = 7;
constexpr float kGBandHeight = 10;
constexpr float kQBandHeight = 11;

}  // namespace

// Everything a load diagram is drawn from besides the picture itself: when none of it has
// changed, neither has the drawing.
struct LoadDiagramInputs {
    float x = 0, y = 0;  // the driver's margin and base level
    std::int16_t span_count = 0;
    SpanLengths span_length{};
    float plot_origin_x = 0;
    Annex annex{};
    CombinationEquation equation{};
    Language language{};
    char decimal_separator = '.';
    const platform::TextMetrics* metrics = nullptr;
    flag plotting_g = 0, plotting_q1 = 0, plotting_q2 = 0;
    std::array<float, 7> factors{};  // those of the national choices, then the user's
    Arr<std::int16_t, 5> uniform_span{};
    Arr<float, 5> uniform_q{};
    std::int16_t uniform_count = 0;
    Arr<std::int16_t, 10> trapezoid_span{};
    Arr<float, 10> trapezoid_q1{}, trapezoid_q2{}, trapezoid_x1{}, trapezoid_x2{};
    std::int16_t trapezoid_count = 0;
    Arr<std::int16_t, 10> point_span{};
    Arr<float, 10> point_p{}, point_x{};
    std::int16_t point_count = 0;
    Arr<std::int16_t, 6> moment_span{};
    Arr<float, 6> moment_m{}, moment_x{};
    std::int16_t moment_count = 0;

    bool operator==(const LoadDiagramInputs&) const = default;
};

// The drawing a driver made last for one load case: the picture as the driver found it and as
// it left it, and what it was drawn from.
struct LoadDiagramDrawing {
    bool made = false;
    LoadDiagramInputs inputs;
    platform::Surface before, after;
};

struct LoadDiagramMemory {
    // The vertex buffer handed to the polygon fill: a block uses 4 vertices, an arrowhead 3.
    std::vector<std::pair<int, int>> polygon;
    std::array<LoadDiagramDrawing, 3> drawings;  // by load case
};

namespace {

LoadDiagramMemory& memory() {
    auto& kept = program().load_diagrams;
    if (!kept) kept = std::make_shared<LoadDiagramMemory>();
    return *kept;
}

std::vector<std::pair<int, int>>& load_polygon() { return memory().polygon; }

// Left end of span s in the diagram, percent: the margin plus the widths of the spans before.
float span_start(float x, int s) {
    const Model& m = model();
    for (int i = 1; i < s && i <= 5; ++i) x += m.load_span_width[uz(i)];
    return x;
}

// The largest magnitude among values(1..count); a single value is its own magnitude.
float largest_magnitude(const Arr<float, 10>& values, int count) {
    return count == 1 ? std::fabs(values[1]) : Find_max_abs_value(values.data(), count);
}
float largest_magnitude(const Arr<float, 5>& values, int count) {
    return count == 1 ? std::fabs(values[1]) : Find_max_abs_value(values.data(), count);
}

// Ordinate per kN/m: the largest load of the group is drawn one band high. A group whose every
// load is zero is drawn flat rather than at an infinite height.
float ordinate_scale(float largest) { return largest > 0 ? model().load_band_height / largest : 0; }

void fill_load_polygon(Surface& s) { s.polygon_pixels(load_polygon()); }

// Centres a triangle of load_polygon on (cx, cy): every vertex is the centre plus its offset
// minus 3 pixels, taken to whole pixels.
void centre_arrowhead(double cx, double cy) {
    for (auto& [vx, vy] : load_polygon()) {
        vx = Round_half_even(cx + vx - 3);
        vy = Round_half_even(cy + vy - 3);
    }
}

void set_label_font(Surface& s) {
    s.state.font.name = "Arial";
    s.state.font.size = 7;
}

// What a load's value labels: the load (anchor_x), the side of it the value stands on (+1 above,
// -1 below) and the span the load stands on.
struct LoadLabelHome {
    float anchor_x;
    int side;
    float span_left, span_right;
    // The top of what the value labels, where the label may stand over it instead (a moment's
    // arc): none for a load whose value stands beside it.
    double anchor_y = std::numeric_limits<double>::quiet_NaN();
    // What it is: a point load's arrow, a moment's arc, an end of a trapezoid, a uniform load's
    // block.
    Mark mark = Mark::None;
    double mark_left = std::numeric_limits<double>::quiet_NaN(), mark_right = mark_left;
    double mark_low = mark_left, mark_high = mark_left;  // an arrow's or an arc's extent up and down
};

// The value labels of one load diagram, asked for as the drawing reaches each load and placed
// together once every load, arrow and legend of the diagram is drawn, by the rule of every
// diagram (label_placing.h, picture_labels.h): the place the drawing gives a label or one beside
// its load, over the load's span in the picture, clear of every other text and line where it can
// be.
class LoadLabels {
public:
    explicit LoadLabels(Surface& s) : s_(s), labels_(s, Medium::Screen) {}

    // The magnitude `value` of a load in blue Arial 7, whatever units the picture is in
    // meanwhile: the drawing gives its top-left corner at (x, y), percent.
    void ask(float x, float y, const std::string& text, float value, const LoadLabelHome& at) {
        const platform::Font font = s_.state.font;
        set_label_font(s_);
        DiagramLabel l;
        l.parts.push_back({text, 0, std::nullopt, platform::kColorBlue});
        l.font = s_.state.font;
        s_.state.font = font;
        l.x = x;
        l.top = y;
        l.anchor_x = at.anchor_x;
        l.anchor_y = at.anchor_y;
        l.away = at.side;
        l.span_left = at.span_left;
        l.span_right = at.span_right;
        l.band_low = 0;
        l.band_high = 100;
        l.outer_left = 0;
        l.outer_right = 100;
        l.rank = std::fabs(value);
        l.mark = at.mark;
        l.mark_left = at.mark_left;
        l.mark_right = at.mark_right;
        l.mark_low = at.mark_low;
        l.mark_high = at.mark_high;
        labels_.ask(std::move(l));
    }
    // Places the labels asked for and prints them, in percent units; the picture's scale is
    // left as it was.
    void print() {
        if (labels_.count() == 0) return;
        const double left = s_.scale_left(), top = s_.scale_top(), width = s_.scale_width(),
                     height = s_.scale_height();
        Enter_percent_units(s_);
        labels_.print();
        s_.scale(left, top, left + width, top + height);
    }

private:
    Surface& s_;
    PictureLabels labels_;
};

std::string uniform_value_text(float v) { return platform::Format(std::fabs(v), "#0.00  "); }
std::string trapezoid_value_text(float v) { return platform::Format(std::fabs(v), " #0.00 "); }
std::string point_value_text(float v) { return platform::Format(std::fabs(v), " #0.0"); }
std::string moment_value_text(float v) { return platform::Format(std::fabs(v), " #0.00 "); }

// The span a load of span s stands on, in percent of the picture.
LoadLabelHome on_span(float x, int s, float anchor_x, int side) {
    const float left = span_start(x, s);
    return {anchor_x, side, left, left + model().load_span_width[uz(s)]};
}

// Which way the arrows of a distributed load point: up for a negative load. A trapezoid takes
// the sign of its start value, or of its end value when it starts at zero.
bool points_up(float start, float end) { return start < 0 || (start == 0 && end < 0); }

struct CaseDrawing {
    flag Model::*plotting;
    float band_height;
    int load_case;
    float Model::*sls;
    float Model::*f610a;
    float Model::*f610b;
    float Model::*user_sls_a;
    float Model::*user_sls_b;
    float Model::*user_uls_a;
    float Model::*user_uls_b;
};

bool same_step(const platform::DrawOp& a, const platform::DrawOp& b) {
    return a.kind == b.kind && a.x1 == b.x1 && a.y1 == b.y1 && a.x2 == b.x2 && a.y2 == b.y2 &&
           a.start_angle == b.start_angle && a.end_angle == b.end_angle &&
           std::equal(a.points.begin(), a.points.end(), b.points.begin(), b.points.end()) && a.text == b.text &&
           a.color == b.color && a.state == b.state && a.scale_left == b.scale_left && a.scale_top == b.scale_top &&
           a.scale_width == b.scale_width && a.scale_height == b.scale_height;
}

// Two surfaces in the same state: size, scale, position, drawing state and every step drawn.
bool same_surface(const Surface& a, const Surface& b) {
    if (a.width_twips() != b.width_twips() || a.height_twips() != b.height_twips() ||
        a.scale_left() != b.scale_left() || a.scale_top() != b.scale_top() || a.scale_width() != b.scale_width() ||
        a.scale_height() != b.scale_height() || a.current_x != b.current_x || a.current_y != b.current_y ||
        !(a.state == b.state) || a.line_width_pixels != b.line_width_pixels || a.ops().size() != b.ops().size())
        return false;
    for (std::size_t i = 0; i < a.ops().size(); ++i)
        if (!same_step(a.ops().step(i), b.ops().step(i))) return false;
    return true;
}

LoadDiagramInputs inputs_of(float x, float y, const CaseDrawing& c, const LoadCaseArrays& a,
                            const SpanLengths& lengths) {
    const Model& m = model();
    LoadDiagramInputs in;
    in.x = x, in.y = y;
    in.span_count = m.span_count;
    in.span_length = lengths;
    in.plot_origin_x = m.plot_origin_x;
    in.annex = m.annex_code;
    in.equation = m.combination_equation;
    in.language = m.ui_language;
    in.decimal_separator = platform::platform().locale().decimal_separator();
    in.metrics = &platform::platform().text_metrics();
    in.plotting_g = m.plotting_g_loads, in.plotting_q1 = m.plotting_q1_loads, in.plotting_q2 = m.plotting_q2_loads;
    in.factors = {m.*c.sls, m.*c.f610a, m.*c.f610b, m.*c.user_sls_a, m.*c.user_sls_b, m.*c.user_uls_a, m.*c.user_uls_b};
    in.uniform_span = a.uniform_span, in.uniform_q = a.uniform_q, in.uniform_count = a.uniform_count;
    in.trapezoid_span = a.trapezoid_span, in.trapezoid_q1 = a.trapezoid_q1, in.trapezoid_q2 = a.trapezoid_q2;
    in.trapezoid_x1 = a.trapezoid_x1, in.trapezoid_x2 = a.trapezoid_x2, in.trapezoid_count = a.trapezoid_count;
    in.point_span = a.point_span, in.point_p = a.point_p, in.point_x = a.point_x, in.point_count = a.point_count;
    in.moment_span = a.moment_span, in.moment_m = a.moment_m, in.moment_x = a.moment_x;
    in.moment_count = a.moment_count;
    return in;
}

void draw_case(Control& picture, float& x, float& y, const CaseDrawing& c, const LoadCaseArrays& a,
               const SpanLengths& lengths);

// A diagram whose loads, spans, factors and picture are as when it was last drawn is not drawn
// again: the picture takes back the drawing made then (the front end, which painted it then,
// has nothing new to paint). Anything else draws it afresh and keeps that drawing.
void plot_case(Control& picture, float& x, float& y, const CaseDrawing& c, const LoadCaseArrays& loads,
               const SpanLengths& lengths) {
    Model& m = model();
    LoadDiagramDrawing& kept = memory().drawings[uz(c.load_case)];
    Surface& s = picture.surface();
    LoadDiagramInputs in = inputs_of(x, y, c, loads, lengths);
    if (kept.made && kept.inputs == in && same_surface(kept.before, s)) {
        s = kept.after;
        // What drawing leaves in the model besides the picture.
        Compute_load_scale(lengths);
        m.load_band_height = c.band_height;
        m.load_band_gap = kBandGap;
        m.*c.plotting = kFalse;
        return;
    }
    kept.made = false;
    kept.before = s;
    draw_case(picture, x, y, c, loads, lengths);
    kept.after = s;
    kept.inputs = std::move(in);
    kept.made = true;
}

// ---- The four kinds of load -------------------------------------------------------------

void plot_uniform_loads(Control& picture, LoadLabels& labels, float x, float y, const Arr<float, 5>& q,
                        const Arr<std::int16_t, 5>& span, std::int16_t count) {
    Model& m = model();
    Surface& s = picture.surface();
    const float scale = ordinate_scale(largest_magnitude(q, count));
    for (int i = 1; i <= count && i <= 5; ++i) {
        const float x0 = span_start(x, span[uz(i)]);
        const float w = m.load_span_width[uz(span[uz(i)])];
        const float h = std::fabs(q[uz(i)]) * scale;
        Enter_pixel_units(s);
        s.state.fill_style = kFillSolid;
        s.state.fill_color = kLoadGrey;
        s.state.draw_width = 1;
        Draw_load_block(picture, y, x0, w, 0, w, h, 0, h);
        for (int k = 0; k <= 4; ++k) {
            const float xa = x0 + static_cast<float>(k) * w / 4;
            if (q[uz(i)] < 0)
                Draw_up_arrow(picture, h, xa, y + h);
            else
                Draw_down_arrow(picture, h, xa, y);
        }
        // The value hangs under the block's base line, left of the span's middle.
        LoadLabelHome home = on_span(x, span[uz(i)], x0 + w / 2, -1);
        home.mark = Mark::Block;
        home.mark_left = x0, home.mark_right = x0 + w;  // the block and its arrows
        home.mark_low = y, home.mark_high = y + h;
        labels.ask(x0 + 1.65f * w / 4, y, uniform_value_text(q[uz(i)]), q[uz(i)], home);
    }
}

void plot_trapezoidal_loads(Control& picture, LoadLabels& labels, float x, float y, const Arr<float, 10>& q1,
                            const Arr<float, 10>& q2, const Arr<float, 10>& x1, const Arr<float, 10>& x2,
                            const Arr<std::int16_t, 10>& span, std::int16_t count) {
    Model& m = model();
    Surface& s = picture.surface();
    const float scale = ordinate_scale(std::max(largest_magnitude(q1, count), largest_magnitude(q2, count)));
    const float label_level = m.plotting_g_loads == kTrue ? y + 20 : y + 38;
    for (int i = 1; i <= count && i <= 10; ++i) {
        const float xl = span_start(x, span[uz(i)]) + m.load_metre_scale * x1[uz(i)];
        const float w = m.load_metre_scale * (x2[uz(i)] - x1[uz(i)]);
        const float hl = std::fabs(q1[uz(i)]) * scale, hr = std::fabs(q2[uz(i)]) * scale;
        Enter_pixel_units(s);
        s.state.fill_style = kFillSolid;
        s.state.fill_color = kLoadGrey;
        s.state.draw_width = 1;
        Draw_load_block(picture, y, xl, w, 0, w, hr, 0, hl);
        const bool up = points_up(q1[uz(i)], q2[uz(i)]);
        for (int k = 0; k <= 4; ++k) {
            const float xa = xl + static_cast<float>(k) * w / 4;
            const float hk = hl + static_cast<float>(k) * (hr - hl) / 4;
            if (up)
                Draw_up_arrow(picture, hk, xa, y + hk);
            else
                Draw_down_arrow(picture, hk, xa, y);
        }
        // The values stand over the trapezoid, or under it when the uniform loads' band lies below;
        // the start value by the load's start, the end value by its end.
        const float top = 100 - label_level;
        const int side = top > y ? 1 : -1;
        LoadLabelHome start = on_span(x, span[uz(i)], xl, side), end = on_span(x, span[uz(i)], xl + w, side);
        // Each value's own mark is its end: across, its end's place; up and down, its arrow.
        start.mark = end.mark = Mark::End;
        start.mark_low = end.mark_low = y;
        start.mark_high = y + hl, end.mark_high = y + hr;
        labels.ask(xl - 0.5f, top, trapezoid_value_text(q1[uz(i)]), q1[uz(i)], start);
        labels.ask(xl + w - 4, top, trapezoid_value_text(q2[uz(i)]), q2[uz(i)], end);
    }
}

void plot_point_loads(Control& picture, LoadLabels& labels, float x, float y, const Arr<std::int16_t, 10>& span,
                      const Arr<float, 10>& p, const Arr<float, 10>& pos, std::int16_t count) {
    Model& m = model();
    Surface& s = picture.surface();
    const float length = m.load_band_height;
    for (int i = 1; i <= count && i <= 10; ++i) {
        const float xp = span_start(x, span[uz(i)]) + m.load_metre_scale * pos[uz(i)];
        Draw_point_load_arrowhead(picture, p, i, xp, y);
        Set_picture_scale(picture, 0, 100, 100, 0);
        s.line(xp, y, xp, y + length, platform::kColorBlack);
        LoadLabelHome home = on_span(x, span[uz(i)], xp, 1);
        home.mark = Mark::Arrow;
        home.mark_low = y;
        home.mark_high = y + length;
        labels.ask(xp - 2, y + length + 7, point_value_text(p[uz(i)]), p[uz(i)], home);
    }
}

void plot_moment_loads(Control& picture, LoadLabels& labels, float x, float y, const Arr<std::int16_t, 6>& span,
                       const Arr<float, 6>& mv, const Arr<float, 6>& pos, std::int16_t count) {
    Model& m = model();
    Surface& s = picture.surface();
    for (int i = 1; i <= count && i <= 6; ++i) {
        const float xm = span_start(x, span[uz(i)]) + m.load_metre_scale * pos[uz(i)];
        const PixelFrame f = Enter_pixel_units(s);
        const double px = f.x(xm), py = f.y(y);
        s.state.fill_style = kFillSolid;
        s.state.fill_color = platform::kColorBlack;
        s.state.draw_width = 1;
        int n = 0;
        Set_arrowhead_down(kPointArrowSize, n);
        if (mv[uz(i)] < 0)
            centre_arrowhead(px - kMomentArcRadius, py - 4);
        else
            centre_arrowhead(px + kMomentArcRadius, py);
        fill_load_polygon(s);
        s.state.fill_style = kFillTransparent;
        s.state.fore_color = platform::kColorBlack;
        s.arc(px, py - 3, kMomentArcRadius, 0, 3.14);
        // Two pixels right of xm - 2; it may also stand over the arc, whose top is its anchor.
        LoadLabelHome home = on_span(x, span[uz(i)], xm, 1);
        home.anchor_y = y + (3 + kMomentArcRadius) / f.unit_y();
        // Its mark: the arc and its arrowhead, as drawn.
        double head_left = px, head_right = px, head_bottom = py - 3;
        for (const auto& [vx, vy] : load_polygon())
            head_left = std::min<double>(head_left, vx), head_right = std::max<double>(head_right, vx),
            head_bottom = std::max<double>(head_bottom, vy);
        home.mark = Mark::Arc;
        home.mark_low = y + (py - head_bottom) / f.unit_y();
        home.mark_high = home.anchor_y;
        home.mark_left = xm + (std::min(px - kMomentArcRadius, head_left) - px) / f.unit_x();
        home.mark_right = xm + (std::max(px + kMomentArcRadius, head_right) - px) / f.unit_x();
        labels.ask(static_cast<float>(xm - 2 + 2 / f.unit_x()), y + 10, moment_value_text(mv[uz(i)]), mv[uz(i)], home);
    }
}

void draw_case(Control& picture, float& x, float& y, const CaseDrawing& c, const LoadCaseArrays& a,
               const SpanLengths& lengths) {
    Model& m = model();
    LoadLabels labels(picture.surface());
    m.*c.plotting = kTrue;
    Compute_load_scale(lengths);
    if (m.annex_code != Annex::User)
        Draw_load_factor_legend(picture, x, y, m.*c.sls, m.*c.f610a, m.*c.f610b);
    else
        Draw_user_factor_legend(picture, x, y, m.*c.user_sls_a, m.*c.user_sls_b, m.*c.user_uls_a, m.*c.user_uls_b);
    m.load_band_height = c.band_height;
    m.load_band_gap = kBandGap;
    const float band = m.load_band_height + m.load_band_gap;
    const bool uniform = a.uniform_count > 0, trapezoid = a.trapezoid_count > 0, point = a.point_count > 0;

    if (uniform) plot_uniform_loads(picture, labels, x, y, a.uniform_q, a.uniform_span, a.uniform_count);
    Set_picture_scale(picture, 0, 100, 100, 0);
    if (trapezoid) {
        float level = uniform ? y + m.load_band_height + 1.5f * m.load_band_gap : y;
        plot_trapezoidal_loads(picture, labels, x, level, a.trapezoid_q1, a.trapezoid_q2, a.trapezoid_x1,
                               a.trapezoid_x2, a.trapezoid_span, a.trapezoid_count);
    }
    Set_picture_scale(picture, 0, 100, 100, 0);
    if (point) {
        float level = y + static_cast<float>(int{uniform} + int{trapezoid}) * band;
        plot_point_loads(picture, labels, x, level, a.point_span, a.point_p, a.point_x, a.point_count);
    }
    Set_picture_scale(picture, 0, 100, 100, 0);
    if (a.moment_count > 0) {
        float level = y + static_cast<float>(int{uniform} + int{trapezoid} + int{point}) * band;
        plot_moment_loads(picture, labels, x, level, a.moment_span, a.moment_m, a.moment_x, a.moment_count);
    }
    labels.print();
    Set_picture_scale(picture, 0, 100, 100, 0);
    m.*c.plotting = kFalse;
}

}  // namespace

// ---- Scale and drivers ------------------------------------------------------------------

void Compute_load_scale(const SpanLengths& lengths) {
    Model& m = model();
    float total = 0;
    for (int i = 1; i <= m.span_count && i <= 5; ++i) total += lengths[uz(i)];
    m.load_metre_scale = total > 0 ? (100 - 2 * m.plot_origin_x) / total : 0;
    for (int i = 1; i <= m.span_count && i <= 5; ++i) m.load_span_width[uz(i)] = m.load_metre_scale * lengths[uz(i)];
}

void Plot_g_loads(Control& picture, float& x, float& y, const LoadCaseArrays& loads, const SpanLengths& lengths) {
    plot_case(picture, x, y,
              {&Model::plotting_g_loads, kGBandHeight, kCaseG, &Model::g_factor_sls, &Model::g_factor_610a,
               &Model::g_factor_610b, &Model::user_g_factor_sls_a, &Model::user_g_factor_sls_b,
               &Model::user_g_factor_uls_a, &Model::user_g_factor_uls_b},
              loads, lengths);
}

void Plot_q1_loads(Control& picture, float& x, float& y, const LoadCaseArrays& loads) {
    plot_case(picture, x, y,
              {&Model::plotting_q1_loads, kQBandHeight, kCaseQ1, &Model::q1_factor_sls, &Model::q1_factor_610a,
               &Model::q1_factor_610b, &Model::user_q1_factor_sls_a, &Model::user_q1_factor_sls_b,
               &Model::user_q1_factor_uls_a, &Model::user_q1_factor_uls_b},
              loads, model().span_length);
}

void Plot_q2_loads(Control& picture, float& x, float& y, const LoadCaseArrays& loads) {
    Set_picture_scale(picture, 0, 100, 100, 0);
    plot_case(picture, x, y,
              {&Model::plotting_q2_loads, kQBandHeight, kCaseQ2, &Model::q2_factor_sls, &Model::q2_factor_610a,
               &Model::q2_factor_610b, &Model::user_q2_factor_sls_a, &Model::user_q2_factor_sls_b,
               &Model::user_q2_factor_uls_a, &Model::user_q2_factor_uls_b},
              loads, model().span_length);
}

// ---- Drawing pieces ---------------------------------------------------------------------

void Get_pixel_units(Control& picture, float& x_unit, float& y_unit) {
    const Surface& s = picture.surface();
    x_unit = static_cast<float>(s.scale_width() / 100);
    y_unit = static_cast<float>(s.scale_height() / 100);
}

void Draw_load_block(Control& picture, float y, float x0, float a1, float a2, float a3, float a4, float a5,
                     float a6) {
    Surface& s = picture.surface();
    float u = 0, v = 0;
    Get_pixel_units(picture, u, v);
    int n = 0;
    Set_block_vertices(a1 * u, a2 * v, a3 * u, a4 * v, a5 * u, a6 * v, n);
    const double ox = x0 * u, oy = s.scale_height() - y * v;
    for (auto& [vx, vy] : load_polygon()) {
        vx = Round_half_even(vx + ox);
        vy = Round_half_even(vy + oy);
    }
    fill_load_polygon(s);
}

void Draw_down_arrow(Control& picture, float length, float x, float tip) {
    Surface& s = picture.surface();
    float u = 0, v = 0;
    Get_pixel_units(picture, u, v);
    const double px = x * u, pt = s.scale_height() - tip * v;
    s.state.fill_color = platform::kColorBlack;
    s.state.fore_color = platform::kColorBlack;
    load_polygon() = {{Round_half_even(px), Round_half_even(pt)},
                    {Round_half_even(px + 2), Round_half_even(pt - 4)},
                    {Round_half_even(px - 2), Round_half_even(pt - 4)}};
    fill_load_polygon(s);
    s.line(px, pt, px, pt - length * v, platform::kColorBlack);
}

void Draw_up_arrow(Control& picture, float length, float x, float tip) {
    Surface& s = picture.surface();
    float u = 0, v = 0;
    Get_pixel_units(picture, u, v);
    const double px = x * u, pt = s.scale_height() - tip * v;
    s.state.fill_color = platform::kColorBlack;
    load_polygon() = {{Round_half_even(px), Round_half_even(pt)},
                    {Round_half_even(px + 2), Round_half_even(pt + 4)},
                    {Round_half_even(px - 2), Round_half_even(pt + 4)}};
    fill_load_polygon(s);
    s.line(px, pt, px, pt + length * v, platform::kColorBlack);
}

void Draw_point_load_arrowhead(Control& picture, const Arr<float, 10>& p, int index, float x, float y) {
    Surface& s = picture.surface();
    const PixelFrame f = Enter_pixel_units(s);
    s.state.fill_style = kFillSolid;
    s.state.fill_color = platform::kColorBlack;
    s.state.draw_width = 1;
    int n = 0;
    if (p[uz(index)] < 0) {
        Set_arrowhead_up(kPointArrowSize, n);
        centre_arrowhead(f.x(x), f.y(y + model().load_band_height));
    } else {
        Set_arrowhead_down(kPointArrowSize, n);
        centre_arrowhead(f.x(x), f.y(y));
    }
    fill_load_polygon(s);
}

void Set_block_vertices(float a1, float a2, float a3, float a4, float a5, float a6, int& count) {
    load_polygon() = {{0, 0},
                    {Round_half_even(a1), Round_half_even(a2)},
                    {Round_half_even(a3), Round_half_even(-a4)},
                    {Round_half_even(a5), Round_half_even(-a6)}};
    count = 4;
}

namespace {
// Height of an arrowhead of width s: round(60 sin(1 degree) s), a little over its width.
int arrowhead_height(int size) {
    return Round_half_even(60.0f * std::sin(3.1415927f / 180.0f) * static_cast<float>(size));
}
}  // namespace

void Set_arrowhead_down(int size, int& count) {
    const int h = arrowhead_height(size);
    load_polygon() = {{Round_half_even(size / 2.0), h}, {size, 0}, {0, 0}};
    count = 3;
}

void Set_arrowhead_up(int size, int& count) {
    const int h = arrowhead_height(size);
    load_polygon() = {{Round_half_even(size / 2.0), 0}, {size, h}, {0, h}};
    count = 3;
}

}  // namespace tovran
