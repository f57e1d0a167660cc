// The result diagrams of the main window: the moment and shear envelopes in one picture, the
// deflection envelope in another. Each draws the beam to scale with the maximum and the minimum
// envelope of its quantity as polylines over the analysis stations, the beam axis with its
// supports and tenth-point ticks, and the values at the governing points: moment extremes and
// zero points, end shears, deflection extremes with their span/deflection ratio.
#include <algorithm>
#include <cmath>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "model/model.h"
#include "platform/format.h"
#include "windows/common/fields.h"
#include "windows/results/results_display.h"

namespace tovran {

using platform::Control;
using platform::Surface;

namespace {

constexpr platform::Color kMaxGreen = 0x0000C000;
constexpr platform::Color kMaxBrightGreen = 0x0000FF00;
constexpr platform::Color kMinBlue = 0x00FF0000;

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

// How far a text starting at x would run past the right edge of the picture (0 when it fits).
double overrun(const Surface& s, double x, const std::string& text) {
    const double right = s.scale_left() + s.scale_width();
    return std::max(0.0, x + s.text_width(text) - right);
}

// ---- Labels ------------------------------------------------------------------------------
//
// The values are not printed where the curve is drawn: each label is first noted with the place
// the drawing would give it and the side of the axis its value lies on, and placed when every
// line of the picture is drawn. A label keeps its place when that is free; otherwise it moves
// away from its curve (up above a peak, down below a trough) and sideways, to the nearest place
// where it meets no line and no other label and lies whole inside the picture.

// Part of a label: the value, or one of the texts printed beside it in the same line.
struct LabelPart {
    std::string text;
    platform::Font font;
    platform::Color color;
    double dx;  // from the label's left edge
    double width, height;
};

struct PendingLabel {
    std::vector<LabelPart> parts;
    double x = 0, y = 0;  // the place the drawing gives the first part (top-left corner)
    int side = 1;         // +1 the label belongs above its curve, -1 below
    double width() const { return parts.empty() ? 0 : parts.back().dx + parts.back().width; }
    double height() const {
        double h = 0;
        for (const LabelPart& p : parts) h = std::max(h, p.height);
        return h;
    }
};

// The labels of the picture being drawn; none: labels are printed at once.
std::vector<PendingLabel>* pending_labels = nullptr;

// A label's size for placing it, in user units: the fixed approximation of the text metrics,
// widened to hold the widest figures of the fonts the screen uses, so that every front end
// places the labels alike and the real text fits in the space kept for it.
constexpr double kLabelWidthAllowance = 1.2;
double label_width(const Surface& s, const std::string& text) {
    static const platform::ApproxTextMetrics approx;
    const double tw = approx.text_width_twips(text, s.state.font) * kLabelWidthAllowance;
    return s.width_twips() > 0 ? tw * std::fabs(s.scale_width()) / s.width_twips() : tw;
}
double label_height(const Surface& s) {
    static const platform::ApproxTextMetrics approx;
    const double th = approx.text_height_twips(s.state.font);
    return s.height_twips() > 0 ? th * std::fabs(s.scale_height()) / s.height_twips() : th;
}

void print_part(Surface& s, double x, double y, const LabelPart& part) {
    s.state.font = part.font;
    s.state.fore_color = part.color;
    s.current_x = x;
    s.current_y = y;
    s.print(part.text);
}

// A label at (x, y) on the side given, in the surface's font and colour.
void print_at(Surface& s, float x, float y, const std::string& text, int side) {
    LabelPart part{text, s.state.font, s.state.fore_color, 0, label_width(s, text), label_height(s)};
    if (!pending_labels) {
        print_part(s, x - overrun(s, x, text), y, part);
        return;
    }
    PendingLabel label;
    label.x = x;
    label.y = y;
    label.side = side;
    label.parts.push_back(std::move(part));
    pending_labels->push_back(std::move(label));
}

// A text printed after the last label, in the same line: it moves with it.
void print_beside(Surface& s, float x, const std::string& text) {
    LabelPart part{text, s.state.font, s.state.fore_color, 0, label_width(s, text), label_height(s)};
    if (!pending_labels || pending_labels->empty()) {
        // Printed at once: in the line of the text printed last.
        const double y = s.ops().empty() ? s.current_y : s.ops().back().y1;
        print_part(s, x - overrun(s, x, text), y, part);
        return;
    }
    PendingLabel& label = pending_labels->back();
    // A small gap after the part before, however wide the fonts make it.
    const double gap = 0.2 * label_width(s, " ");
    part.dx = std::max(static_cast<double>(x) - label.x, label.width() + gap);
    label.parts.push_back(std::move(part));
}

struct Box {
    double left, bottom, right, top;
    bool meets(const Box& o) const { return left < o.right && o.left < right && bottom < o.top && o.bottom < top; }
};

bool segment_meets(const platform::DrawOp& line, const Box& b) {
    return platform::Segment_meets_box(line.x1, line.y1, line.x2, line.y2, b.left, b.bottom, b.right, b.top);
}

// Places the noted labels of a picture clear of its lines and of each other, and prints them.
void place_labels(Surface& s, std::vector<PendingLabel>& labels) {
    const double left = std::min(s.scale_left(), s.scale_left() + s.scale_width());
    const double right = std::max(s.scale_left(), s.scale_left() + s.scale_width());
    // The lines by the columns of the picture they pass through, so that a box is tested
    // against the lines near it only.
    constexpr int kColumns = 200;
    const double column_width = (right - left) / kColumns;
    auto column_of = [&](double x) { return std::clamp(static_cast<int>((x - left) / column_width), 0, kColumns - 1); };
    std::vector<std::vector<const platform::DrawOp*>> columns(kColumns);
    for (const platform::DrawOp& op : s.ops())
        if (op.kind == platform::DrawOp::Kind::Line)
            for (int c = column_of(std::min(op.x1, op.x2)); c <= column_of(std::max(op.x1, op.x2)); ++c)
                columns[static_cast<std::size_t>(c)].push_back(&op);
    const double bottom = std::min(s.scale_top(), s.scale_top() + s.scale_height());
    const double top = std::max(s.scale_top(), s.scale_top() + s.scale_height());
    // A label keeps this distance from lines and other labels, so that it reads clearly.
    const double clear_x = 0.004 * (right - left), clear_y = 0.006 * (top - bottom);
    const double step = 0.01 * (top - bottom);
    std::vector<Box> placed;
    auto box_at = [](const PendingLabel& l, double x, double y) {
        // y is the top of the text; the user axis points up.
        return Box{x, y - l.height(), x + l.width(), y};
    };
    // How many lines and labels the box meets, counted up to `enough`.
    auto conflicts = [&](const Box& b, int enough) {
        const Box wide{b.left - clear_x, b.bottom - clear_y, b.right + clear_x, b.top + clear_y};
        int n = 0;
        for (const Box& other : placed)
            if (other.meets(wide) && ++n >= enough) return n;
        // A line in several columns is counted once: at the first column of the box it is in.
        const int first = column_of(wide.left), last = column_of(wide.right);
        for (int c = first; c <= last; ++c)
            for (const platform::DrawOp* line : columns[static_cast<std::size_t>(c)]) {
                if (c > first && column_of(std::min(line->x1, line->x2)) < c) continue;
                if (std::max(line->x1, line->x2) < wide.left || std::min(line->x1, line->x2) > wide.right ||
                    std::max(line->y1, line->y2) < wide.bottom || std::min(line->y1, line->y2) > wide.top)
                    continue;
                if (segment_meets(*line, wide) && ++n >= enough) return n;
            }
        return n;
    };
    // The places tried, nearest first: away from the curve and sideways, in steps of the
    // picture's height and of a quarter of the label's width; towards the curve (and beyond it)
    // counts double.
    struct Place {
        int away, side_step;
        double cost;
    };
    // Labels of one size share their list, from one run to the next (the sizes come from the
    // fonts and the text lengths, a handful in all).
    static std::map<std::pair<double, double>, std::vector<Place>> by_size;
    auto places_for = [&](double w) -> const std::vector<Place>& {
        const std::pair<double, double> key{w, step};
        auto found = by_size.find(key);
        if (found != by_size.end()) return found->second;
        if (by_size.size() > 256) by_size.clear();
        std::vector<Place>& places = by_size[key];
        for (int away = -100; away <= 100; ++away)
            for (int side_step = -40; side_step <= 40; ++side_step)
                places.push_back({away, side_step,
                                  step * std::abs(away) * (away < 0 ? 2 : 1) + 0.25 * w * std::abs(side_step)});
        std::stable_sort(places.begin(), places.end(), [](const Place& a, const Place& b) { return a.cost < b.cost; });
        return places;
    };
    std::deque<PendingLabel> work(labels.begin(), labels.end());
    while (!work.empty()) {
        PendingLabel l = std::move(work.front());
        work.pop_front();
        const double w = l.width();
        double best_x = std::clamp(l.x, left, std::max(left, right - w)), best_y = l.y;
        int best = -1;
        for (const Place& p : places_for(w)) {
            const double x = std::clamp(l.x + 0.25 * w * p.side_step, left, std::max(left, right - w));
            const double y = l.y + l.side * step * p.away;
            const Box b = box_at(l, x, y);
            if (b.bottom < bottom || b.top > top) continue;
            const int n = conflicts(b, best < 0 ? 1 << 30 : best);
            if (best < 0 || n < best) best = n, best_x = x, best_y = y;
            if (n == 0) break;
        }
        // A value with its ratio that finds no free place as one line goes as two labels: the
        // value, then the ratio, each placed on its own.
        if (best != 0 && l.parts.size() > 1) {
            PendingLabel tail = l;
            tail.parts.erase(tail.parts.begin());
            const double shift = tail.parts.front().dx;
            tail.x += shift;
            for (LabelPart& part : tail.parts) part.dx -= shift;
            l.parts.resize(1);
            work.push_front(std::move(tail));
            work.push_front(std::move(l));
            continue;
        }
        placed.push_back(box_at(l, best_x, best_y));
        for (const LabelPart& part : l.parts) print_part(s, best_x + part.dx, best_y, part);
    }
    s.state.fore_color = platform::kColorBlack;
}

void small_font(Surface& s) {
    s.state.font.name = "Arial";
    s.state.font.size = 7;
}

void black_line(Surface& s, float x1, float y1, float x2, float y2) {
    s.state.draw_width = 1;
    s.line(x1, y1, x2, y2, platform::kColorBlack);
}

// " = L / " and the span/deflection ratio in red after a downward deflection's value, in its line.
void print_ratio(Surface& s, float text_x, float ratio_x, float y, const char* text, float span_length,
                 float deflection) {
    s.state.fore_color = platform::kColorRed;
    const std::string ratio = platform::Format(std::fabs(span_length * 1000 / deflection), "0");
    if (pending_labels && !pending_labels->empty()) {
        print_beside(s, text_x, text);
        print_beside(s, ratio_x, ratio);
    } else {
        const double shift = overrun(s, ratio_x, ratio);  // the pair moves left together
        print_at(s, static_cast<float>(text_x - shift), y, text, -1);
        print_at(s, static_cast<float>(ratio_x - shift), y, ratio, -1);
    }
    s.state.fore_color = platform::kColorBlack;
}

// The routine behind the three envelope drawings; the labels differ by quantity.
class EnvelopeDrawing {
public:
    EnvelopeDrawing(Control& picture, float margin, float level, const Arr2<float, 5, 211>& envelope, float scale,
                    bool is_max, const Diagram& d)
        : s_(picture.surface()), picture_(picture), margin_(margin), level_(level), envelope_(envelope),
          scale_(scale), is_max_(is_max), d_(d) {}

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

    void moment_labels(const Segment& g) {
        const Model& m = model();
        const int k = g.k, n = g.n();
        const float v = g.v(k);
        // The span start, where its magnitude exceeds the next station's.
        if (own_sign(v)) {
            small_font(s_);
            if (k == 1 && std::fabs(g.v(1)) > std::fabs(g.v(2))) {
                print_at(s_, g.x1, g.v(1) > 0 ? g.y1 + 5 : g.y2 - 2, value_text(g.v(1)), side(g.v(1)));
                black_line(s_, g.x1, level_, g.x1, g.y1);
            }
        }
        // An interior extreme of a span that carries load (or the self weight).
        const bool loaded = m.span_has_loads[uz(g.a)] == kTrue;
        if (own_sign(v) && (loaded || m.self_weight_included == kTrue) && k > 1 && k < n - 1 &&
            std::fabs(v) > std::fabs(g.v(k + 1)) && std::fabs(v) > std::fabs(g.v(k - 1))) {
            print_at(s_, g.x1, v > 0 ? g.y1 + 5 : g.y1 - 2, value_text(v), side(v));
            black_line(s_, g.x1, level_, g.x1, g.y1);
        }
        if (loaded && k > 1 && k < n - 1) Mark_moment_zero_points(g.a, picture_, k, g.st.position, g.st.value, g.x1, g.x2, level_);
        // The end of the beam, when its moment is not zero (a fixed end).
        if (own_sign(v)) {
            small_font(s_);
            if (k == n - 1 && g.a == m.span_count && std::fabs(g.v(n)) > 0.001f) {
                print_at(s_, g.x2 - 4, g.v(n) > 0 ? g.y2 + 5 : g.y2 - 2, value_text(g.v(n)), side(g.v(n)));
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
            if (governs && std::fabs(v1) > 0.099f) print_at(s_, g.x1 + 1, v1 > 0 ? g.y1 + 5 : g.y2 - 2, value_text(v1), side(v1));
        }
        if (k == n - 1) {
            black_line(s_, g.x2, level_, g.x2, g.y2);
            const float vn = g.v(n), vb = g.v(n - 1);
            const bool governs = is_max_ ? std::fabs(vn) < std::fabs(vb) : std::fabs(vn) >= std::fabs(vb);
            if (governs && std::fabs(vb) > 0.099f) print_at(s_, g.x2 - 5, vb > 0 ? g.y1 + 5 : g.y2 - 2, value_text(vn), side(vb));
        }
    }

    void deflection_labels(const Segment& g) {
        const Model& m = model();
        const int k = g.k, n = g.n();
        // A free start: the tip of the first span.
        if (m.start_support_code == Support::Free && g.a == 1 && k == 1) {
            black_line(s_, g.x1, level_, g.x1, g.y1);
            const float v1 = g.v(1);
            if (own_sign(v1) && std::fabs(v1) > 0.001f) {
                print_at(s_, g.x1, v1 > 0 ? g.y1 + 5 : g.y2 - 6, value_text(v1), side(v1));
                if (v1 < 0) print_ratio(s_, g.x1 + 8, g.x1 + 12, g.y2 - 6, "= L / ", m.span_length[1], v1);
            }
        }
        // An interior extreme.
        const float v = g.v(k);
        if (k > 1 && k < n - 1 && std::fabs(v) > std::fabs(g.v(k + 1)) && std::fabs(v) > std::fabs(g.v(k - 1))) {
            if (own_sign(v) && std::fabs(v) > 0.1f) {
                print_at(s_, g.x1 - 3, v > 0 ? g.y1 + 6 : g.y1 - 2, value_text(v), side(v));
                if (v < 0) print_ratio(s_, g.x1 + 3, g.x1 + 7, g.y1 - 2, "= L / ", m.span_length[uz(g.a)], v);
            }
            black_line(s_, g.x1, level_, g.x1, g.y1);
        }
        // A free end: the tip of the last span.
        if (k == n - 1 && g.a == m.span_count && m.end_support_code == Support::Free) {
            black_line(s_, g.x2, level_, g.x2, g.y2);
            const float vn = g.v(n), vb = g.v(n - 1);
            if (own_sign(vb) && std::fabs(vn) > 0.01f) {
                print_at(s_, vn > 0 ? g.x1 - 6 : g.x1 - 12, vn > 0 ? g.y1 + 5 : g.y2 - 6, value_text(vn), side(vn));
                if (vb < 0) print_ratio(s_, g.x1 - 6, g.x1 - 1, g.y2 - 6, "= L /  ", m.span_length[uz(g.a)], vn);
            }
        }
    }

    Surface& s_;
    Control& picture_;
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

void plot_envelope(Control& picture, float& margin, float& level, const Arr2<float, 5, 211>& envelope, float& scale,
                   std::int16_t& is_max, const Diagram& d) {
    // Both envelopes zero everywhere: the diagram is its axis alone.
    if (!(scale > 0)) return;
    EnvelopeDrawing(picture, margin, level, envelope, scale, is_max == kTrue, d).draw();
}

void plot_diagram(Control& picture, float& margin, const Diagram& d, const Arr2<float, 5, 211>& max_env,
                  const Arr2<float, 5, 211>& min_env,
                  void (*plot)(Control&, float&, float&, const Arr2<float, 5, 211>&, float&, std::int16_t&)) {
    float scale = diagram_scale(max_env, min_env);
    float level = d.level;
    std::int16_t is_max = kTrue;
    plot(picture, margin, level, max_env, scale, is_max);
    is_max = kFalse;
    plot(picture, margin, level, min_env, scale, is_max);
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

void Plot_moment_envelope(Control& picture, float& margin, float& level, const Arr2<float, 5, 211>& envelope,
                          float& scale, std::int16_t& is_max) {
    plot_envelope(picture, margin, level, envelope, scale, is_max, kMoment);
}

void Plot_shear_envelope(Control& picture, float& margin, float& level, const Arr2<float, 5, 211>& envelope,
                         float& scale, std::int16_t& is_max) {
    plot_envelope(picture, margin, level, envelope, scale, is_max, kShear);
}

void Plot_deflection_envelope(Control& picture, float& margin, float& level, const Arr2<float, 5, 211>& envelope,
                              float& scale, std::int16_t& is_max) {
    plot_envelope(picture, margin, level, envelope, scale, is_max, kDeflection);
}

void Plot_result_envelopes(Control& forces, Control& disp) {
    const Model& m = model();
    float margin = 2;
    Set_result_span_widths(margin);
    Set_picture_scale(forces, 0, 100, 100, 0);
    Set_picture_scale(disp, 0, 100, 100, 0);
    // The labels of a picture are placed once all its lines are drawn.
    std::vector<PendingLabel> labels;
    struct Collecting {
        explicit Collecting(std::vector<PendingLabel>& l) { pending_labels = &l; }
        ~Collecting() { pending_labels = nullptr; }
    };
    {
        Collecting collecting(labels);
        plot_diagram(forces, margin, kMoment, m.env_moment_max, m.env_moment_min, Plot_moment_envelope);
        plot_diagram(forces, margin, kShear, m.env_shear_max, m.env_shear_min, Plot_shear_envelope);
    }
    place_labels(forces.surface(), labels);
    labels.clear();
    {
        Collecting collecting(labels);
        plot_diagram(disp, margin, kDeflection, m.env_deflection_max, m.env_deflection_min, Plot_deflection_envelope);
    }
    place_labels(disp.surface(), labels);
}

void Mark_moment_zero_points(int span, Control& picture, int segment, const std::vector<float>& positions,
                             const std::vector<float>& values, float x1, float x2, float level) {
    const Model& m = model();
    const float v = values[uz(segment)], w = values[uz(segment + 1)];
    const bool single = m.combination_type == 1 || m.span_count == 1;
    const char* kind = nullptr;
    if ((w == 0 && v < 0) || (v == 0 && w < 0))
        kind = single ? "over" : "under";
    else if ((w == 0 && v > 0) || (v == 0 && w > 0))
        kind = single ? nullptr : "over";
    if (!kind) return;
    float px = (x1 + x2) / 2;
    float position = (positions[uz(segment)] + positions[uz(segment + 1)]) / 2;
    Print_zero_point_label(picture, px, level, position, kind);
}

void Print_zero_point_label(Control& picture, float& px, float& level, float& position, const std::string& kind) {
    Surface& s = picture.surface();
    black_line(s, px, level - 1, px, level + 1);
    s.state.font.name = "Arial";
    s.state.fore_color = platform::kColorRed;
    const std::string p = platform::Format(position, "##0.000");
    if (kind == "over") {
        s.state.font.size = 7;
        print_at(s, px - 4, level + 8, "x =", 1);
        s.state.font.size = 6;
        print_beside(s, px - 1, p);
    } else if (kind == "under") {
        s.state.font.size = 7;
        print_at(s, px - 2, level - 5, "x =", -1);
        print_beside(s, px + 1, p);
    }
    s.state.fore_color = platform::kColorBlack;
}

void Plot_beam_axis(Control& picture, float& margin, float& level) {
    const Model& m = model();
    Surface& s = picture.surface();
    black_line(s, margin, level - 20, margin, level + 20);
    for (int a = 1; a <= m.span_count && a <= 5; ++a) {
        const float xs = span_start(a, margin), xe = xs + m.result_span_width[uz(a)];
        s.line(xs, level, xe, level);
        black_line(s, xe, level - 20, xe, level + 20);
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
