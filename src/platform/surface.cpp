/*
 * Records drawing calls as compact display lists and reads them back for painting, measuring and
 * line tests. Each Surface drawing call converts its arguments to user coordinates, snapshots its
 * scale and DrawState, and appends one Step to its DrawList; the texts, polygon points and arc
 * angles go into shared buffers that the Step indexes. Readers get DrawOp views through
 * DrawList::step or the cached kept(), and those views point back into the list's buffers.
 * Drawn_lines flattens every non-text step into straight segments in the drawing's own scale, and
 * Segment_meets_box tests such a segment against a label's box.
 */
#include "platform/surface.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "platform/platform.h"
#include "platform/utf8.h"

namespace tovran::platform {

Color resolve_color(Color c) {
    // Plain colours, whose high bit is clear, pass through unchanged; system colours are chosen by
    // their low byte, e.g. kColorWindow 0x80000005 gives white, and any other index falls back to
    // the button-face grey.
    if ((c & 0x80000000u) == 0) return c;
    switch (c & 0xFF) {
        case 0x0F: return Rgb(240, 240, 240);  // button face
        case 0x05: return Rgb(255, 255, 255);  // window
        case 0x08: return Rgb(0, 0, 0);        // window text
        case 0x12: return Rgb(0, 0, 0);        // button text
        default: return Rgb(240, 240, 240);
    }
}

float ApproxTextMetrics::text_width_twips(const std::string& text, const Font& font) const {
    // One point is 20 twips, so "abc" in the default 8.25-point font measures 3 * 8.25 * 20 * 0.5
    // = 247.5 twips, with the character count taken from utf8_length.
    return static_cast<float>(utf8_length(text)) * font.size * 20.0f * 0.5f;
}

InkTwips TextMetrics::text_ink_twips(const std::string& text, const Font& font) const {
    // Ink runs across from the advance of the leading blanks to the advance up to the last
    // non-blank, e.g. "  ab " in approximate 8.25-point metrics spans 165 to 330 twips.
    const std::size_t first = text.find_first_not_of(' ');
    const float line = text_height_twips(font);
    if (first == std::string::npos) {
        const float end = text_width_twips(text, font);
        // A text of blanks alone gets a zero-width box at its full advance.
        return {end, 0.2f * line, end, 0.8f * line};
    }
    const float left = first == 0 ? 0.0f : text_width_twips(text.substr(0, first), font);
    const float right = text_width_twips(text.substr(0, text.find_last_not_of(' ') + 1), font);
    return {left, 0.2f * line, right, 0.8f * line};
}

// 8.25 points give 8.25 * 20 * 1.2 = 198 twips a line.
float ApproxTextMetrics::text_height_twips(const Font& font) const { return font.size * 20.0f * 1.2f; }

// ---- DrawList ---------------------------------------------------------------------------

DrawList::DrawList(const DrawList& o)
    : steps_(o.steps_), states_(o.states_), scales_(o.scales_), texts_(o.texts_), points_(o.points_),
      last_state_(o.last_state_), labels_(o.labels_), label_anchors_(o.label_anchors_) {}

// kept_ is neither copied nor moved, because its DrawOps refer into the source's buffers; the new
// list rebuilds them from its own buffers on first use.
DrawList::DrawList(DrawList&& o) noexcept
    : steps_(std::move(o.steps_)), states_(std::move(o.states_)), scales_(std::move(o.scales_)),
      texts_(std::move(o.texts_)), points_(std::move(o.points_)), last_state_(o.last_state_), labels_(o.labels_),
      label_anchors_(std::move(o.label_anchors_)) {
    // Emptying the source also resets its counters and anchors, so they match its now-empty
    // buffers.
    o.clear();
}

DrawList& DrawList::operator=(const DrawList& o) {
    if (this != &o) {
        steps_ = o.steps_;
        states_ = o.states_;
        scales_ = o.scales_;
        texts_ = o.texts_;
        points_ = o.points_;
        last_state_ = o.last_state_;
        labels_ = o.labels_;
        label_anchors_ = o.label_anchors_;
        // The cached views still point into the buffers that were replaced, so they must be
        // rebuilt.
        kept_current_ = false;
    }
    return *this;
}

DrawList& DrawList::operator=(DrawList&& o) noexcept {
    if (this != &o) {
        steps_ = std::move(o.steps_);
        states_ = std::move(o.states_);
        scales_ = std::move(o.scales_);
        texts_ = std::move(o.texts_);
        points_ = std::move(o.points_);
        last_state_ = o.last_state_;
        labels_ = o.labels_;
        label_anchors_ = std::move(o.label_anchors_);
        kept_current_ = false;
        o.clear();
    }
    return *this;
}

DrawOp DrawList::step(std::size_t i) const {
    const Step& st = steps_[i];
    const Scale& sc = scales_[st.scale];
    // The state is bound by reference into states_, so the returned op is valid only until the
    // list grows or is cleared.
    DrawOp op{.kind = st.kind,
              .x1 = st.x1,
              .y1 = st.y1,
              .x2 = st.x2,
              .y2 = st.y2,
              .points = {},  // filled below for the kinds that have them
              .text = {},
              .color = st.color,
              .state = states_[st.state],
              .scale_left = sc.left,
              .scale_top = sc.top,
              .scale_width = sc.width,
              .scale_height = sc.height,
              .label = st.label,
              .roomy = st.roomy};
    switch (st.kind) {
        case DrawOp::Kind::Text: op.text = std::string_view(texts_).substr(st.data, st.count); break;
        case DrawOp::Kind::Polygon: op.points = std::span(points_).subspan(st.data, st.count); break;
        case DrawOp::Kind::Arc:
            // An arc keeps its start and end angles as one pair in points_, and st.data is the
            // index of that pair.
            op.start_angle = points_[st.data].first;
            op.end_angle = points_[st.data].second;
            break;
        default: break;
    }
    return op;
}

const std::vector<DrawOp>& DrawList::kept() const {
    // The cache is rebuilt in full after any add, clear, truncate or assignment, so interleaving
    // reads and drawing costs a rebuild each time.
    if (!kept_current_) {
        kept_.clear();
        kept_.reserve(steps_.size());
        for (std::size_t i = 0; i < steps_.size(); ++i) kept_.push_back(step(i));
        kept_current_ = true;
    }
    return kept_;
}

void DrawList::clear() {
    steps_.clear();
    states_.clear();
    scales_.clear();
    texts_.clear();
    points_.clear();
    last_state_ = 0;
    labels_ = 0;
    label_anchors_.clear();
    kept_.clear();
    kept_current_ = false;
}

DrawList::Step& DrawList::add(DrawOp::Kind kind, Color c, const DrawState& state, const Scale& scale) {
    kept_current_ = false;
    // emplace_back value-initialises the Step, so data and count stay zero for kinds that do not
    // set them.
    Step& st = steps_.emplace_back();
    st.kind = kind;
    st.color = c;
    st.state = state_index(state);
    // Only a scale different from the last stored one is added, so a run of steps in one scale
    // shares one entry; returning to an earlier scale stores it again.
    if (scales_.empty() || !(scales_.back() == scale)) scales_.push_back(scale);
    st.scale = static_cast<std::uint32_t>(scales_.size() - 1);
    st.label = 0;
    st.roomy = false;
    return st;
}

std::uint32_t DrawList::state_index(const DrawState& s) {
    // Mostly the state of the step before; else one of the few a drawing switches between.
    if (last_state_ < states_.size() && states_[last_state_] == s) return last_state_;
    // A state found neither as the last one nor among the 64 newest entries is appended again, so
    // states_ may hold duplicates; lookups still match because equal states compare equal.
    constexpr std::size_t kSearched = 64;
    const std::size_t from = states_.size() > kSearched ? states_.size() - kSearched : 0;
    for (std::size_t i = states_.size(); i-- > from;)
        if (states_[i] == s) return last_state_ = static_cast<std::uint32_t>(i);
    states_.push_back(s);
    return last_state_ = static_cast<std::uint32_t>(states_.size() - 1);
}

// ---- Surface ----------------------------------------------------------------------------

Surface::Surface() = default;


void Surface::set_size_twips(float width, float height) {
    width_twips_ = width;
    height_twips_ = height;
    // Without a user scale the default scale follows the new size; a scale set by scale() is kept
    // as it was.
    if (!user_scale_) scale_default();
}

void Surface::scale(double x1, double y1, double x2, double y2) {
    user_scale_ = true;
    scale_left_ = x1;
    scale_top_ = y1;
    scale_width_ = x2 - x1;
    scale_height_ = y2 - y1;
    // A zero span becomes 1 so the unit conversions never divide by zero; a negative span is kept,
    // e.g. scale(0, 100, 200, 0) gives top 100 and height -100, so user y runs up.
    if (scale_width_ == 0) scale_width_ = 1;
    if (scale_height_ == 0) scale_height_ = 1;
}

void Surface::scale_default() {
    user_scale_ = false;
    scale_left_ = 0;
    scale_top_ = 0;
    // An unsized surface gets a 1-unit scale, so conversions still divide by a non-zero number.
    scale_width_ = width_twips_ > 0 ? width_twips_ : 1;
    scale_height_ = height_twips_ > 0 ? height_twips_ : 1;
}

void Surface::reset() {
    // The list is moved aside before the assignment and then cleared, so its buffers keep their
    // capacity for the next document.
    DrawList keep = std::move(list_);
    *this = Surface();
    list_ = std::move(keep);
    list_.clear();
}

Surface Surface::blank_copy() const {
    Surface out;
    out.width_twips_ = width_twips_;
    out.height_twips_ = height_twips_;
    out.scale_left_ = scale_left_;
    out.scale_top_ = scale_top_;
    out.scale_width_ = scale_width_;
    out.scale_height_ = scale_height_;
    out.user_scale_ = user_scale_;
    out.metrics_ = metrics_;
    // The list, the open value label and extent_only keep the values of a fresh surface.
    out.generation_ = generation_;
    out.current_x = current_x;
    out.current_y = current_y;
    out.state = state;
    out.line_width_pixels = line_width_pixels;
    return out;
}

void DrawList::truncate(const Extent& e) {
    // Each size is capped with min, so an extent larger than the list leaves that buffer as it is.
    steps_.resize(std::min(e.steps, steps_.size()));
    states_.resize(std::min(e.states, states_.size()));
    scales_.resize(std::min(e.scales, scales_.size()));
    texts_.resize(std::min(e.texts, texts_.size()));
    points_.resize(std::min(e.points, points_.size()));
    label_anchors_.resize(std::min(e.anchors, label_anchors_.size()));
    last_state_ = e.last_state;
    labels_ = e.labels;
    kept_.clear();
    kept_current_ = false;
}

Surface::Before Surface::before_drawing() {
    Before before;
    before.drawn = list_.extent();
    // Moving the list out empties it, so the copy taken next carries no drawing; the list is then
    // put back untouched.
    DrawList drawn = std::move(list_);
    before.settings = std::make_unique<Surface>(*this);  // (a copy of an empty list)
    list_ = std::move(drawn);
    return before;
}

void Surface::take_off(Before&& before) {
    // The list must be moved aside before the assignment, which would otherwise replace it with
    // the snapshot's empty list.
    DrawList drawn = std::move(list_);
    drawn.truncate(before.drawn);
    Surface::operator=(std::move(*before.settings));
    list_ = std::move(drawn);
}

void Surface::cls() {
    list_.clear();
    // The counter changes on every clear, even of an empty list, so the front end can tell a fresh
    // drawing from more steps added to the same one.
    ++generation_;
    current_x = scale_left_;
    current_y = scale_top_;
}

DrawList::Step& Surface::add(DrawOp::Kind kind, Color c) {
    // Each step records the scale in force now, so a later scale() does not move what is already
    // drawn.
    return list_.add(kind, c, state, {scale_left_, scale_top_, scale_width_, scale_height_});
}

void Surface::line(double x1, double y1, double x2, double y2) { line(x1, y1, x2, y2, state.fore_color); }

void Surface::line(double x1, double y1, double x2, double y2, Color c) {
    DrawList::Step& st = add(DrawOp::Kind::Line, c);
    st.x1 = x1, st.y1 = y1, st.x2 = x2, st.y2 = y2;
    current_x = x2;
    current_y = y2;
}

void Surface::box(double x1, double y1, double x2, double y2, Color c, bool filled) {
    DrawList::Step& st = add(filled ? DrawOp::Kind::FilledBox : DrawOp::Kind::Box, c);
    st.x1 = x1, st.y1 = y1, st.x2 = x2, st.y2 = y2;
    current_x = x2;
    current_y = y2;
}

void Surface::circle(double x, double y, double radius) { circle(x, y, radius, state.fore_color); }

void Surface::circle(double x, double y, double radius, Color c) {
    DrawList::Step& st = add(DrawOp::Kind::Circle, c);
    st.x1 = x, st.y1 = y, st.x2 = radius;
    current_x = x;
    current_y = y;
}

void Surface::arc(double x, double y, double radius, double start_angle, double end_angle) {
    // The angles are stored before add so that the step's data index points at them.
    const auto at = static_cast<std::uint32_t>(list_.points_.size());
    list_.points_.emplace_back(start_angle, end_angle);
    DrawList::Step& st = add(DrawOp::Kind::Arc, state.fore_color);
    st.x1 = x, st.y1 = y, st.x2 = radius;
    st.data = at;
    st.count = 1;
    current_x = x;
    current_y = y;
}

void Surface::polygon_pixels(const std::vector<std::pair<int, int>>& pixels) {
    const auto at = static_cast<std::uint32_t>(list_.points_.size());
    // Pixels are converted to user units at the current scale, so the polygon is stored like any
    // other in user coordinates.
    for (auto [px, py] : pixels) list_.points_.emplace_back(pixel_to_user_x(px), pixel_to_user_y(py));
    DrawList::Step& st = add(DrawOp::Kind::Polygon, state.fore_color);
    st.data = at;
    st.count = static_cast<std::uint32_t>(pixels.size());
}

void Surface::polygon(const std::vector<std::pair<double, double>>& user_points) {
    const auto at = static_cast<std::uint32_t>(list_.points_.size());
    list_.points_.insert(list_.points_.end(), user_points.begin(), user_points.end());
    DrawList::Step& st = add(DrawOp::Kind::Polygon, state.fore_color);
    st.data = at;
    st.count = static_cast<std::uint32_t>(user_points.size());
}

void Surface::print_inline(const std::string& text) {
    const auto at = static_cast<std::uint32_t>(list_.texts_.size());
    list_.texts_ += text;
    DrawList::Step& st = add(DrawOp::Kind::Text, state.fore_color);
    st.x1 = current_x;
    st.y1 = current_y;
    st.data = at;
    // count is in bytes of texts_, not characters.
    st.count = static_cast<std::uint32_t>(text.size());
    st.label = label_;
    st.roomy = label_roomy_;
    // CurrentX advances by the text's width in user units, so the next inline print continues
    // after it.
    current_x += text_width(text);
}

void Surface::print(const std::string& text) {
    print_inline(text);
    current_x = scale_left_;
    // The drop uses the font's line height and ignores the text itself.
    current_y += text_height(text);
}

static const TextMetrics& active_metrics(const TextMetrics* m) {
    // A surface with no metrics set measures with this shared approximation.
    static ApproxTextMetrics approx;
    return m ? *m : approx;
}

double Surface::text_width(const std::string& text) const {
    float tw = active_metrics(metrics_).text_width_twips(text, state.font);
    // Twips are scaled by units per twip, e.g. 247.5 twips on a 1000-twip surface scaled 0 to 100
    // gives 24.75 units; an unsized surface answers in twips.
    return width_twips_ > 0 ? tw * scale_width_ / width_twips_ : tw;
}

double Surface::text_height(const std::string&) const {
    float th = active_metrics(metrics_).text_height_twips(state.font);
    return height_twips_ > 0 ? th * scale_height_ / height_twips_ : th;
}

Surface::Ink Surface::text_ink(const std::string& text) const {
    const InkTwips ink = active_metrics(metrics_).text_ink_twips(text, state.font);
    const double across = width_twips_ > 0 ? scale_width_ / width_twips_ : 1;
    // A negative scale height turns the factor negative, so top and bottom follow the user y axis
    // whichever way it points.
    const double down = height_twips_ > 0 ? scale_height_ / height_twips_ : 1;
    return {ink.left * across, ink.right * across, ink.top * down, ink.bottom * down};
}

void Surface::begin_label(bool roomy, double anchor_x) {
    // Past the last number a step can hold, labels share it: no drawing has that many.
    if (list_.labels_ < 0xFFFF) {
        // Labels are numbered from 1, and the anchor of label n sits at index n - 1, which
        // label_anchor relies on.
        ++list_.labels_;
        list_.label_anchors_.push_back(anchor_x);
    }
    // When the cap is reached, the texts printed later join the last label.
    label_ = list_.labels_;
    label_roomy_ = roomy;
}


namespace {

// The chords of an arc of a step's circle: round on the surface, its radius measured along
// the x axis, angles counter-clockwise on the screen from start to end as the painter draws it.
void add_chords(std::vector<DrawnLine>& out, const Surface& s, const DrawOp& op, double start, double end) {
    double sweep = end - start;
    // An end angle below the start wraps once round, so an arc from 3pi/2 to pi/2 sweeps pi; a
    // zero or NaN sweep draws nothing.
    if (sweep < 0) sweep += 2 * std::numbers::pi;
    if (!(sweep > 0)) return;
    // Pixels per user unit along each axis, signed as the scale runs; a surface without a size
    // draws its units square.
    const bool sized = s.width_twips() > 0 && s.height_twips() > 0;
    // Dividing by the step's own scale width gives pixels per user unit with its sign, so a y axis
    // running up flips the sine below.
    const double per_x = sized ? s.width_twips() / Surface::kTwipsPerPixel / op.scale_width : (op.scale_width < 0 ? -1 : 1);
    const double per_y = sized ? s.height_twips() / Surface::kTwipsPerPixel / op.scale_height : (op.scale_height < 0 ? -1 : 1);
    // The radius is measured in pixels along x and mapped back through each axis, so the circle
    // stays round in pixels even when the scale is not square.
    const double radius_pixels = std::fabs(op.x2 * per_x);
    // Up on the screen is towards a smaller pixel row.
    auto x_at = [&](double t) { return op.x1 + radius_pixels * std::cos(t) / per_x; };
    auto y_at = [&](double t) { return op.y1 - radius_pixels * std::sin(t) / per_y; };
    constexpr double kLargestChord = std::numbers::pi / 12;
    // A full circle gives 2pi / (pi/12) = 24 chords; the small epsilon keeps an exact multiple of
    // 15 degrees from gaining an extra chord through rounding.
    const int n = std::max(1, static_cast<int>(std::ceil(sweep / kLargestChord - 1e-9)));
    double x = x_at(start), y = y_at(start);
    for (int i = 1; i <= n; ++i) {
        // The last point is placed at start + sweep exactly, so the chords close on the arc's end
        // without drift.
        const double t = i == n ? start + sweep : start + sweep * i / n;
        const double nx = x_at(t), ny = y_at(t);
        out.push_back({x, y, nx, ny});
        x = nx, y = ny;
    }
}

}  // namespace

DrawOp Own_scale_step(const DrawList& list) {
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list.kind(i) == DrawOp::Kind::Text) return list.step(i);
    // The list must not be empty: a list without texts takes step 0.
    return list.step(0);
}

std::vector<DrawnLine> Drawn_lines(const Surface& s) {
    std::vector<DrawnLine> out;
    const DrawList& list = s.ops();
    if (list.empty()) return out;
    out.reserve(list.size());  // a line or a text each, mostly
    const DrawOp own = Own_scale_step(list);
    // (Read from the steps as kept: a step made whole only for a circle or an arc.)
    for (std::size_t k = 0; k < list.size(); ++k) {
        // Steps are read from the raw table so that a DrawOp is built only for circles and arcs,
        // which need angles and scales.
        const DrawList::Step& st = list.steps_[k];
        if (st.kind == DrawOp::Kind::Text) continue;  // no lines
        const std::size_t first = out.size();
        switch (st.kind) {
            case DrawOp::Kind::Line: out.push_back({st.x1, st.y1, st.x2, st.y2}); break;
            case DrawOp::Kind::Box:
            case DrawOp::Kind::FilledBox:
                out.push_back({st.x1, st.y1, st.x2, st.y1});
                out.push_back({st.x2, st.y1, st.x2, st.y2});
                out.push_back({st.x2, st.y2, st.x1, st.y2});
                out.push_back({st.x1, st.y2, st.x1, st.y1});
                break;
            case DrawOp::Kind::Circle: add_chords(out, s, list.step(k), 0, 2 * std::numbers::pi); break;
            case DrawOp::Kind::Arc: {
                const DrawOp op = list.step(k);
                add_chords(out, s, op, op.start_angle, op.end_angle);
                break;
            }
            case DrawOp::Kind::Polygon: {
                const std::size_t n = st.count;
                const std::pair<double, double>* points = list.points_.data() + st.data;
                // Two points make one edge; more are closed back to the first.
                const std::size_t edges = n < 2 ? 0 : n == 2 ? 1 : n;
                for (std::size_t i = 0; i < edges; ++i) {
                    const auto& a = points[i];
                    const auto& b = points[(i + 1) % n];
                    out.push_back({a.first, a.second, b.first, b.second});
                }
                break;
            }
            case DrawOp::Kind::Text: break;
        }
        // A draw width of 0 or less still counts as one unit.
        const int width = std::max(1, list.states_[st.state].draw_width);
        for (std::size_t i = first; i < out.size(); ++i) out[i].width = width;
        const DrawList::Scale& sc = list.scales_[st.scale];
        if (sc.left == own.scale_left && sc.top == own.scale_top && sc.width == own.scale_width && sc.height == own.scale_height)
            continue;
        // Points map linearly from the step's scale to the drawing's own, e.g. x = 50 in a 0 to
        // 100 scale becomes 500 in a 0 to 1000 one.
        auto x = [&](double v) { return own.scale_left + (v - sc.left) / sc.width * own.scale_width; };
        auto y = [&](double v) { return own.scale_top + (v - sc.top) / sc.height * own.scale_height; };
        for (std::size_t i = first; i < out.size(); ++i)
            out[i] = {x(out[i].x1), y(out[i].y1), x(out[i].x2), y(out[i].y2), out[i].width};
    }
    return out;
}

bool Segment_meets_box(double x1, double y1, double x2, double y2, double left, double bottom, double right,
                       double top) {
    double t0 = 0, t1 = 1;
    const double dx = x2 - x1, dy = y2 - y1;
    // The four entries pair the left, right, bottom and top edges, and t runs from 0 at (x1, y1)
    // to 1 at (x2, y2).
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {x1 - left, right - x1, y1 - bottom, top - y1};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            // A segment parallel to an edge meets the box only if it lies on the inner side of
            // that edge.
            if (q[i] < 0) return false;
            continue;
        }
        const double t = q[i] / p[i];
        // A negative p means the segment enters across that edge, so t0 rises; a positive p means
        // it leaves, so t1 falls. For example (0, 0) to (10, 0) against left 2, right 4, bottom
        // -1, top 1 leaves t in [0.2, 0.4], so the result is true.
        if (p[i] < 0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        if (t0 > t1) return false;
    }
    return true;
}

}  // namespace tovran::platform
