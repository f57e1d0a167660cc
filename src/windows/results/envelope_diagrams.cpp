// The result diagrams of the main window: the moment and shear envelopes in one picture, the
// deflection envelope in another. Each draws the beam to scale with the maximum and the minimum
// envelope of its quantity as polylines over the analysis stations, the beam axis with its
// supports and tenth-point ticks, and the values at the governing points: moment extremes and
// zero points, end shears, deflection extremes with their span/deflection ratio.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "model/model.h"
#include "platform/format.h"
#include "windows/common/fields.h"
#include "windows/common/label_placing.h"
#include "windows/common/picture_labels.h"
#include "windows/results/results_display.h"

namespace tovran {

using platform::Control;
using platform::Surface;

namespace {

constexpr platform::Color kMaxGreen = 0x0000C000;
constexpr platform::Color kMaxBrightGreen = 0x0000FF00;
constexpr platform::Color kMinBlue = 0x00FF0000;

// Values no larger than these get no label: what is left of them is the rounding of a zero or a
// figure of "0.0" or "0.1" beside a curve that hardly leaves its axis, which tells a reader
// nothing. Where a zero is the rule (the end moment of a beam that is not fixed there, the tip
// of a cantilever that nothing loads), the bar sits just above the rounding, so that a real
// value is always labelled.
constexpr float kEndShearShown = 0.099f;            // kN, at the span ends: labelled once it shows as 0.1
constexpr float kEndMomentShown = 0.001f;           // kNm, at the end of the beam: a fixed end's moment
constexpr float kPeakDeflectionShown = 0.1f;        // mm, at an extreme within a span
constexpr float kStartTipDeflectionShown = 0.001f;  // mm, at a free start
constexpr float kEndTipDeflectionShown = 0.01f;     // mm, at a free end

// How far the bars at the supports reach above and below the axis: as far as the drawn moment.
constexpr float kBarReach = 20;

enum class Quantity { Moment, Shear, Deflection };

struct Diagram {
    Quantity quantity;
    float level;        // the axis, percent from the bottom
    float full_height;  // drawn height of the largest value, as a fraction of 100
    platform::Color max_colour, min_colour;
};

constexpr Diagram kMoment{Quantity::Moment, 75, 0.2f, kMaxGreen, kMinBlue};
constexpr Diagram kShear{Quantity::Shear, 29, 0.15f, kMaxGreen, kMinBlue};
constexpr Diagram kDeflection{Quantity::Deflection, 60, 0.3f, kMaxBrightGreen, kMinBlue};

// The stations of one span in ascending x: the span start (row 1), the interior stations (rows
// 3..n, sorted) and the span end (row 2). Entries from 1; entry 0 unused.
struct SpanStations {
    std::vector<float> position, value;
    int n = 0;
};

// Values below a millionth of the diagram's largest are the rounding noise of a zero (the
// moment beyond the last load of a cantilever) and count as zero: no zero point or "0.0" label
// is made of them.
SpanStations span_stations(int span, const Arr2<float, 5, 211>& envelope, float scale) {
    const Model& m = model();
    SpanStations st;
    st.n = m.points_per_span[uz(span)];
    st.position.assign(uz(st.n) + 1, 0);
    st.value.assign(uz(st.n) + 1, 0);
    int e = 0;
    auto take = [&](int row) {
        ++e;
        st.position[uz(e)] = m.point_x[uz(span)][uz(row)];
        const float v = envelope[uz(span)][uz(row)];
        st.value[uz(e)] = std::fabs(v) < scale * 1e-6f ? 0.0f : v;
    };
    take(1);
    for (int row = 3; row <= st.n; ++row) take(row);
    if (st.n >= 2) take(2);
    return st;
}

float span_start(int span, float margin) {
    const Model& m = model();
    float x = margin;
    for (int i = 1; i < span; ++i) x += m.result_span_width[uz(i)];
    return x;
}

std::string value_text(float v) { return platform::Format(v, "##0.0"); }

// ---- Labels ------------------------------------------------------------------------------
//
// Every label is asked for as the drawing reaches it and placed by the rule of every diagram
// (label_placing.h) once both envelopes, the ordinates, the axes and the support lines of its
// picture are drawn, so that it keeps clear of them all (picture_labels.h). Its home is its own span (support to
// support) within its diagram's band.
//
// The bands. The moment diagram's axis lies at 75 and its largest value 20 from it (55..95), the
// shear diagram's axis at 29 and its largest value 15 from it (14..44); the bars at the supports
// reach 20 either side of an axis, the shear's up to 49. So the moment diagram's labels have the
// picture from 49 up, the shear diagram's the picture below 49, and neither stands in the
// other's diagram. The deflection diagram has its picture to itself.

struct Band {
    double low, high;
};
constexpr double kMomentShearBorder = 49;  // the shear's axis (29) and the reach of its bars (20)
constexpr Band kMomentBand{kMomentShearBorder, 100};
constexpr Band kShearBand{0, kMomentShearBorder};
constexpr Band kDeflectionBand{0, 100};

Band band_of(Quantity q) {
    switch (q) {
        case Quantity::Moment: return kMomentBand;
        case Quantity::Shear: return kShearBand;
        case Quantity::Deflection: break;
    }
    return kDeflectionBand;
}

// One text of a label, in its own font and colour; x as the drawing gives it.
struct LabelText {
    std::string text;
    platform::Font font;
    platform::Color color;
    double x;
};

// A label: its texts in one line, what it labels and where it belongs.
struct Label {
    std::vector<LabelText> texts;  // left to right
    double y = 0;                  // the top of the line
    double anchor_x = 0;
    double anchor_y = std::numeric_limits<double>::quiet_NaN();  // the curve's height at the anchor
    // A value's diagram's axis: moved, it stays on its side (across it, it would read as a value
    // of the other sign).
    double axis = std::numeric_limits<double>::quiet_NaN();
    int side = 1;  // +1 above the axis, -1 below
    int span = 1;
    // A support's value that the span after the support asks for and the span before shares (a
    // support moment): it may stand over either span.
    bool either_span = false;
    double rank = 0;  // which of two labels gives way (DiagramLabel::rank)
    Mark mark = Mark::None;  // a zero point's tick
    double mark_low = std::numeric_limits<double>::quiet_NaN(), mark_high = mark_low;  // the tick's extent
};

// The labels of one picture, asked for as the drawing reaches what they label and printed once
// the whole picture is drawn (picture_labels.h): its home is its span within its diagram's band.
class ResultLabels {
public:
    ResultLabels(Surface& s, float margin, Quantity q)
        : s_(s), labels_(s, Medium::Screen), margin_(margin), band_(band_of(q)) {}
    void set_quantity(Quantity q) { band_ = band_of(q); }

    void ask(const Label& l) {
        if (l.texts.empty()) return;
        DiagramLabel d;
        for (const LabelText& t : l.texts) d.parts.emplace_back(t.text, t.x - l.texts.front().x, t.font, t.color);
        d.font = l.texts.front().font;
        d.x = l.texts.front().x;
        d.top = l.y;
        d.anchor_x = l.anchor_x;
        d.anchor_y = l.anchor_y;
        d.axis = l.axis;
        d.away = l.side;
        d.rank = l.rank;
        d.mark = l.mark;
        d.mark_low = l.mark_low;
        d.mark_high = l.mark_high;
        const Model& m = model();
        d.span_left = span_start(l.span, margin_);
        d.span_right = d.span_left + m.result_span_width[uz(l.span)];
        if (l.either_span && l.span > 1) d.home_left = span_start(l.span - 1, margin_);
        d.band_low = band_.low;
        d.band_high = band_.high;
        d.outer_left = std::min(s_.scale_left(), s_.scale_left() + s_.scale_width());
        d.outer_right = std::max(s_.scale_left(), s_.scale_left() + s_.scale_width());
        labels_.ask(std::move(d));
    }
    // Places and prints the labels asked for, clear of everything the picture shows.
    void print() { labels_.print(); }

private:
    Surface& s_;
    PictureLabels labels_;
    float margin_;
    Band band_;
};

// A label whose first text is `text` at (x, y), in the surface's font and colour.
Label label_at(const Surface& s, float x, float y, const std::string& text, float anchor_x, int side, int span) {
    Label l;
    l.texts.push_back({text, s.state.font, s.state.fore_color, x});
    l.y = y;
    l.anchor_x = anchor_x;
    l.side = side;
    l.span = span;
    return l;
}

// The next text of the label's line, in the surface's font and colour.
void add_text(Label& l, const Surface& s, float x, const std::string& text) {
    l.texts.push_back({text, s.state.font, s.state.fore_color, x});
}

void small_font(Surface& s) {
    s.state.font.name = "Arial";
    s.state.font.size = 7;
}

void black_line(Surface& s, float x1, float y1, float x2, float y2) {
    s.state.draw_width = 1;
    s.line(x1, y1, x2, y2, platform::kColorBlack);
}

// "= L / " and the span/deflection ratio in red after a downward deflection's value, in its line.
void add_ratio(Label& l, Surface& s, float text_x, float ratio_x, const char* text, float span_length,
               float deflection) {
    s.state.fore_color = platform::kColorRed;
    add_text(l, s, text_x, text);
    add_text(l, s, ratio_x, platform::Format(std::fabs(span_length * 1000 / deflection), "0"));
    s.state.fore_color = platform::kColorBlack;
}

void print_zero_point_label(Control& picture, ResultLabels& labels, int span, float px, float level,
                            float position, const std::string& kind) {
    Surface& s = picture.surface();
    black_line(s, px, level - 1, px, level + 1);
    s.state.font.name = "Arial";
    s.state.fore_color = platform::kColorRed;
    const std::string p = platform::Format(position, "##0.000");
    if (kind == "over") {
        s.state.font.size = 7;
        Label l = label_at(s, px - 4, level + 8, "x =", px, 1, span);
        l.rank = kZeroPointRank;
        l.mark = Mark::Tick;
        l.mark_low = level - 1, l.mark_high = level + 1;
        s.state.font.size = 6;
        add_text(l, s, px - 1, p);
        labels.ask(l);
    } else if (kind == "under") {
        s.state.font.size = 7;
        Label l = label_at(s, px - 2, level - 5, "x =", px, -1, span);
        l.rank = kZeroPointRank;
        l.mark = Mark::Tick;
        l.mark_low = level - 1, l.mark_high = level + 1;
        add_text(l, s, px + 1, p);
        labels.ask(l);
    }
    s.state.fore_color = platform::kColorBlack;
}

void mark_zero_points(int span, Control& picture, ResultLabels& labels, int segment,
                      const std::vector<float>& positions, const std::vector<float>& values, float x1, float x2,
                      float level) {
    const Model& m = model();
    const float v = values[uz(segment)], w = values[uz(segment + 1)];
    const bool single = m.combination_type == 1 || m.span_count == 1;
    const char* kind = nullptr;
    if ((w == 0 && v < 0) || (v == 0 && w < 0))
        kind = single ? "over" : "under";
    else if ((w == 0 && v > 0) || (v == 0 && w > 0))
        kind = single ? nullptr : "over";
    if (!kind) return;
    const float px = (x1 + x2) / 2;
    const float position = (positions[uz(segment)] + positions[uz(segment + 1)]) / 2;
    print_zero_point_label(picture, labels, span, px, level, position, kind);
}

// The routine behind the three envelope drawings; the labels differ by quantity.
class EnvelopeDrawing {
public:
    EnvelopeDrawing(Control& picture, ResultLabels& labels, float margin, float level, const Arr2<float, 5, 211>& envelope,
                    float scale, bool is_max, const Diagram& d)
        : s_(picture.surface()), picture_(picture), labels_(labels), margin_(margin), level_(level),
          envelope_(envelope), scale_(scale), is_max_(is_max), d_(d) {}

    void draw() {
        const Model& m = model();
        if (d_.quantity == Quantity::Deflection) small_font(s_);
        for (int a = 1; a <= m.span_count && a <= 5; ++a) {
            const SpanStations st = span_stations(a, envelope_, scale_);
            const float xs = span_start(a, margin_);
            const float per_metre = m.result_span_width[uz(a)] / m.span_length[uz(a)];
            for (int k = 1; k <= st.n - 1; ++k) {
                Segment g{a, k, st,
                          xs + per_metre * st.position[uz(k)],
                          xs + per_metre * st.position[uz(k + 1)],
                          y_of(st.value[uz(k)]),
                          y_of(st.value[uz(k + 1)])};
                s_.state.draw_width = 1;
                s_.line(g.x1, g.y1, g.x2, g.y2, is_max_ ? d_.max_colour : d_.min_colour);
                switch (d_.quantity) {
                    case Quantity::Moment: moment_labels(g); break;
                    case Quantity::Shear: shear_labels(g); break;
                    case Quantity::Deflection: deflection_labels(g); break;
                }
            }
        }
    }

private:
    struct Segment {
        int a, k;
        const SpanStations& st;
        float x1, x2, y1, y2;
        float v(int e) const { return st.value[uz(e)]; }
        int n() const { return st.n; }
    };

    float y_of(float v) const { return level_ + 100 / scale_ * v * d_.full_height; }
    // The side of the axis a value is drawn on, where its label belongs.
    static int side(float v) { return v > 0 ? 1 : -1; }
    // The envelope drawn has a value of its own sign here.
    bool own_sign(float v) const { return is_max_ ? v > 0 : v < 0; }
    // A value's label at (x, y), for the point of the span at anchor_x.
    Label value_label(const Segment& g, float x, float y, float value, float anchor_x, int label_side) const {
        Label l = label_at(s_, x, y, value_text(value), anchor_x, label_side, g.a);
        l.anchor_y = y_of(value);  // the curve's height at the value: the label may take its other side
        l.axis = level_;
        l.rank = std::fabs(value);
        return l;
    }
    void print_value(const Segment& g, float x, float y, float value, float anchor_x, int label_side) {
        Label l = value_label(g, x, y, value, anchor_x, label_side);
        labels_.ask(l);
    }

    void moment_labels(const Segment& g) {
        const Model& m = model();
        const int k = g.k, n = g.n();
        const float v = g.v(k);
        // The span start, where its magnitude exceeds the next station's.
        if (own_sign(v)) {
            small_font(s_);
            if (k == 1 && std::fabs(g.v(1)) > std::fabs(g.v(2))) {
                // The moment at the support, which the span before shares.
                Label l = value_label(g, g.x1, g.v(1) > 0 ? g.y1 + 5 : g.y2 - 2, g.v(1), g.x1, side(g.v(1)));
                l.either_span = true;
                labels_.ask(l);
                black_line(s_, g.x1, level_, g.x1, g.y1);
            }
        }
        // An interior extreme of a span that carries load (or the self weight).
        const bool loaded = m.span_has_loads[uz(g.a)] == kTrue;
        if (own_sign(v) && (loaded || m.self_weight_included == kTrue) && k > 1 && k < n - 1 &&
            std::fabs(v) > std::fabs(g.v(k + 1)) && std::fabs(v) > std::fabs(g.v(k - 1))) {
            print_value(g, g.x1, v > 0 ? g.y1 + 5 : g.y1 - 2, v, g.x1, side(v));
            black_line(s_, g.x1, level_, g.x1, g.y1);
        }
        if (loaded && k > 1 && k < n - 1)
            mark_zero_points(g.a, picture_, labels_, k, g.st.position, g.st.value, g.x1, g.x2, level_);
        // The end of the beam, when its moment is not zero (a fixed end).
        if (own_sign(v)) {
            small_font(s_);
            if (k == n - 1 && g.a == m.span_count && std::fabs(g.v(n)) > kEndMomentShown) {
                print_value(g, g.x2 - 4, g.v(n) > 0 ? g.y2 + 5 : g.y2 - 2, g.v(n), g.x2, side(g.v(n)));
                black_line(s_, g.x2, level_, g.x2, g.y2);
            }
        }
    }

    void shear_labels(const Segment& g) {
        const int k = g.k, n = g.n();
        small_font(s_);
        if (k == 1) {
            black_line(s_, g.x1, level_, g.x1, g.y1);
            const float v1 = g.v(1), v2 = g.v(2);
            const bool governs = is_max_ ? std::fabs(v1) > std::fabs(v2) : std::fabs(v2) >= std::fabs(v1);
            if (governs && std::fabs(v1) > kEndShearShown)
                print_value(g, g.x1 + 1, v1 > 0 ? g.y1 + 5 : g.y2 - 2, v1, g.x1, side(v1));
        }
        if (k == n - 1) {
            black_line(s_, g.x2, level_, g.x2, g.y2);
            const float vn = g.v(n), vb = g.v(n - 1);
            const bool governs = is_max_ ? std::fabs(vn) < std::fabs(vb) : std::fabs(vn) >= std::fabs(vb);
            if (governs && std::fabs(vb) > kEndShearShown)
                print_value(g, g.x2 - 5, vb > 0 ? g.y1 + 5 : g.y2 - 2, vn, g.x2, side(vb));
        }
    }

    void deflection_labels(const Segment& g) {
        const Model& m = model();
        const int k = g.k, n = g.n();
        // A free start: the tip of the first span.
        if (m.start_support_code == Support::Free && g.a == 1 && k == 1) {
            black_line(s_, g.x1, level_, g.x1, g.y1);
            const float v1 = g.v(1);
            if (own_sign(v1) && std::fabs(v1) > kStartTipDeflectionShown) {
                Label l = value_label(g, g.x1, v1 > 0 ? g.y1 + 5 : g.y2 - 6, v1, g.x1, side(v1));
                if (v1 < 0) add_ratio(l, s_, g.x1 + 8, g.x1 + 12, "= L / ", m.span_length[1], v1);
                labels_.ask(l);
            }
        }
        // An interior extreme.
        const float v = g.v(k);
        if (k > 1 && k < n - 1 && std::fabs(v) > std::fabs(g.v(k + 1)) && std::fabs(v) > std::fabs(g.v(k - 1))) {
            if (own_sign(v) && std::fabs(v) > kPeakDeflectionShown) {
                Label l = value_label(g, g.x1 - 3, v > 0 ? g.y1 + 6 : g.y1 - 2, v, g.x1, side(v));
                if (v < 0) add_ratio(l, s_, g.x1 + 3, g.x1 + 7, "= L / ", m.span_length[uz(g.a)], v);
                labels_.ask(l);
            }
            black_line(s_, g.x1, level_, g.x1, g.y1);
        }
        // A free end: the tip of the last span.
        if (k == n - 1 && g.a == m.span_count && m.end_support_code == Support::Free) {
            black_line(s_, g.x2, level_, g.x2, g.y2);
            const float vn = g.v(n), vb = g.v(n - 1);
            if (own_sign(vb) && std::fabs(vn) > kEndTipDeflectionShown) {
                Label l = value_label(g, vn > 0 ? g.x1 - 6 : g.x1 - 12, vn > 0 ? g.y1 + 5 : g.y2 - 6, vn, g.x2, side(vn));
                if (vb < 0) add_ratio(l, s_, g.x1 - 6, g.x1 - 1, "= L /  ", m.span_length[uz(g.a)], vn);
                labels_.ask(l);
            }
        }
    }

    Surface& s_;
    Control& picture_;
    ResultLabels& labels_;
    float margin_, level_;
    const Arr2<float, 5, 211>& envelope_;
    float scale_;
    bool is_max_;
    const Diagram& d_;
};

// The common scale of a diagram's two envelopes: the larger of their largest magnitudes.
float diagram_scale(const Arr2<float, 5, 211>& max_env, const Arr2<float, 5, 211>& min_env) {
    const float a = Find_max_abs_value_per_span(max_env), b = Find_max_abs_value_per_span(min_env);
    return a > b ? a : b;
}

void plot_envelope(Control& picture, ResultLabels& labels, float margin, float level, const Arr2<float, 5, 211>& envelope,
                   float scale, bool is_max, const Diagram& d) {
    // Both envelopes zero everywhere: the diagram is its axis alone.
    if (!(scale > 0)) return;
    EnvelopeDrawing(picture, labels, margin, level, envelope, scale, is_max, d).draw();
}

void plot_diagram(Control& picture, ResultLabels& labels, float& margin, const Diagram& d,
                  const Arr2<float, 5, 211>& max_env, const Arr2<float, 5, 211>& min_env) {
    const float scale = diagram_scale(max_env, min_env);
    float level = d.level;
    labels.set_quantity(d.quantity);
    plot_envelope(picture, labels, margin, level, max_env, scale, true, d);
    plot_envelope(picture, labels, margin, level, min_env, scale, false, d);
    Plot_beam_axis(picture, margin, level);
}

}  // namespace

void Set_result_span_widths(float& margin) {
    Model& m = model();
    float total = 0;
    for (int i = 1; i <= m.span_count && i <= 5; ++i) total += m.span_length[uz(i)];
    for (int i = 1; i <= m.span_count && i <= 5; ++i)
        m.result_span_width[uz(i)] = total > 0 ? (100 - 2 * margin) / total * m.span_length[uz(i)] : 0;
}

void Plot_result_envelopes(Control& forces, Control& disp) {
    const Model& m = model();
    float margin = 2;
    Set_result_span_widths(margin);
    Set_picture_scale(forces, 0, 100, 100, 0);
    Set_picture_scale(disp, 0, 100, 100, 0);
    // Each picture's labels keep clear of one another.
    ResultLabels force_labels(forces.surface(), margin, Quantity::Moment);
    ResultLabels deflection_labels(disp.surface(), margin, Quantity::Deflection);
    plot_diagram(forces, force_labels, margin, kMoment, m.env_moment_max, m.env_moment_min);
    plot_diagram(forces, force_labels, margin, kShear, m.env_shear_max, m.env_shear_min);
    plot_diagram(disp, deflection_labels, margin, kDeflection, m.env_deflection_max, m.env_deflection_min);
    force_labels.print();
    deflection_labels.print();
}

void Plot_beam_axis(Control& picture, float& margin, float& level) {
    const Model& m = model();
    Surface& s = picture.surface();
    black_line(s, margin, level - kBarReach, margin, level + kBarReach);
    for (int a = 1; a <= m.span_count && a <= 5; ++a) {
        const float xs = span_start(a, margin), xe = xs + m.result_span_width[uz(a)];
        s.line(xs, level, xe, level);
        black_line(s, xe, level - kBarReach, xe, level + kBarReach);
    }
    for (int a = 1; a <= m.span_count && a <= 5; ++a) {
        const float xs = span_start(a, margin), per_metre = m.result_span_width[uz(a)] / m.span_length[uz(a)];
        for (int row = 3; row <= m.plot_points_per_span[uz(a)] && row <= 211; ++row) {
            const float x = xs + per_metre * m.plot_point_x[uz(a)][uz(row)];
            if (row == 7) {
                s.state.draw_width = 2;
                s.line(x, level - 2, x, level + 2, platform::kColorBlack);
            } else {
                s.state.draw_width = 1;
                s.line(x, level - 1, x, level + 1);
            }
            s.state.draw_width = 1;
        }
    }
}

}  // namespace tovran
