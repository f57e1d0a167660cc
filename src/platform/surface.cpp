#include "platform/surface.h"

#include "platform/platform.h"
#include "platform/utf8.h"

namespace tovran::platform {

namespace {
constexpr double kTwipsPerPixel = 15.0;
}

Color resolve_color(Color c) {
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
    return static_cast<float>(utf8_length(text)) * font.size * 20.0f * 0.5f;
}

float ApproxTextMetrics::text_height_twips(const Font& font) const { return font.size * 20.0f * 1.2f; }

Surface::Surface() = default;

void Surface::set_size_twips(float width, float height) {
    width_twips_ = width;
    height_twips_ = height;
    if (!user_scale_) scale_default();
}

void Surface::scale(double x1, double y1, double x2, double y2) {
    user_scale_ = true;
    scale_left_ = x1;
    scale_top_ = y1;
    scale_width_ = x2 - x1;
    scale_height_ = y2 - y1;
    if (scale_width_ == 0) scale_width_ = 1;
    if (scale_height_ == 0) scale_height_ = 1;
}

void Surface::scale_default() {
    user_scale_ = false;
    scale_left_ = 0;
    scale_top_ = 0;
    scale_width_ = width_twips_ > 0 ? width_twips_ : 1;
    scale_height_ = height_twips_ > 0 ? height_twips_ : 1;
}

void Surface::cls() {
    ops_.clear();
    ++generation_;
    current_x = scale_left_;
    current_y = scale_top_;
}

void Surface::add(DrawOp op) {
    op.state = state;
    op.scale_left = scale_left_;
    op.scale_top = scale_top_;
    op.scale_width = scale_width_;
    op.scale_height = scale_height_;
    ops_.push_back(std::move(op));
}

void Surface::line(double x1, double y1, double x2, double y2) { line(x1, y1, x2, y2, state.fore_color); }

void Surface::line(double x1, double y1, double x2, double y2, Color c) {
    DrawOp op;
    op.kind = DrawOp::Kind::Line;
    op.x1 = x1, op.y1 = y1, op.x2 = x2, op.y2 = y2;
    op.color = c;
    add(std::move(op));
    current_x = x2;
    current_y = y2;
}

void Surface::box(double x1, double y1, double x2, double y2, Color c, bool filled) {
    DrawOp op;
    op.kind = filled ? DrawOp::Kind::FilledBox : DrawOp::Kind::Box;
    op.x1 = x1, op.y1 = y1, op.x2 = x2, op.y2 = y2;
    op.color = c;
    add(std::move(op));
    current_x = x2;
    current_y = y2;
}

void Surface::circle(double x, double y, double radius) { circle(x, y, radius, state.fore_color); }

void Surface::circle(double x, double y, double radius, Color c) {
    DrawOp op;
    op.kind = DrawOp::Kind::Circle;
    op.x1 = x, op.y1 = y, op.x2 = radius;
    op.color = c;
    add(std::move(op));
    current_x = x;
    current_y = y;
}

void Surface::arc(double x, double y, double radius, double start, double end) {
    DrawOp op;
    op.kind = DrawOp::Kind::Circle;
    op.x1 = x, op.y1 = y, op.x2 = radius;
    op.arc_start = start, op.arc_end = end;
    op.color = state.fore_color;
    add(std::move(op));
    current_x = x;
    current_y = y;
}

void Surface::polygon_pixels(const std::vector<std::pair<int, int>>& pixels) {
    std::vector<std::pair<double, double>> pts;
    pts.reserve(pixels.size());
    for (auto [px, py] : pixels) pts.emplace_back(pixel_to_user_x(px), pixel_to_user_y(py));
    polygon(pts);
}

void Surface::polygon(const std::vector<std::pair<double, double>>& user_points) {
    DrawOp op;
    op.kind = DrawOp::Kind::Polygon;
    op.points = user_points;
    op.color = state.fore_color;
    add(std::move(op));
}

void Surface::print_inline(const std::string& text) {
    DrawOp op;
    op.kind = DrawOp::Kind::Text;
    op.x1 = current_x;
    op.y1 = current_y;
    op.text = text;
    op.color = state.fore_color;
    add(std::move(op));
    current_x += text_width(text);
}

void Surface::print(const std::string& text) {
    print_inline(text);
    current_x = scale_left_;
    current_y += text_height(text);
}

static const TextMetrics& active_metrics(const TextMetrics* m) {
    static ApproxTextMetrics approx;
    return m ? *m : approx;
}

double Surface::text_width(const std::string& text) const {
    float tw = active_metrics(metrics_).text_width_twips(text, state.font);
    return width_twips_ > 0 ? tw * scale_width_ / width_twips_ : tw;
}

double Surface::text_height(const std::string&) const {
    float th = active_metrics(metrics_).text_height_twips(state.font);
    return height_twips_ > 0 ? th * scale_height_ / height_twips_ : th;
}

double Surface::user_to_pixel_x(double x) const {
    return (x - scale_left_) / scale_width_ * width_twips_ / kTwipsPerPixel;
}
double Surface::user_to_pixel_y(double y) const {
    return (y - scale_top_) / scale_height_ * height_twips_ / kTwipsPerPixel;
}
double Surface::op_to_pixel_x(const DrawOp& op, double x) const {
    return (x - op.scale_left) / op.scale_width * width_twips_ / kTwipsPerPixel;
}
double Surface::op_to_pixel_y(const DrawOp& op, double y) const {
    return (y - op.scale_top) / op.scale_height * height_twips_ / kTwipsPerPixel;
}
double Surface::pixel_to_user_x(double px) const {
    return width_twips_ > 0 ? scale_left_ + px * kTwipsPerPixel / width_twips_ * scale_width_ : px;
}
double Surface::pixel_to_user_y(double py) const {
    return height_twips_ > 0 ? scale_top_ + py * kTwipsPerPixel / height_twips_ * scale_height_ : py;
}

}  // namespace tovran::platform
