#pragma once
// Drawing surfaces of picture boxes and printer pages: a user scale, the drawing state and
// a display list of what was drawn, in user coordinates. The front end paints the list.
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tovran::platform {

// Colours are &H00BBGGRR values. System colours have the high bit set and are kept apart from
// plain colours: kColorButtonFace is the system button face, not a grey.
using Color = std::uint32_t;
constexpr Color kColorButtonFace = 0x8000000F;
constexpr Color kColorWindow = 0x80000005;
constexpr Color kColorWindowText = 0x80000008;
constexpr Color kColorGreen = 0x0000FF00;
constexpr Color kColorWhite = 0x00FFFFFF;
constexpr Color kColorBlack = 0x00000000;
constexpr Color kColorRed = 0x000000FF;
constexpr Color kColorBlue = 0x00FF0000;
constexpr Color kColorGrey = 0x00C0C0C0;
constexpr Color kColorLightYellow = 0x00C0FFFF;

constexpr Color Rgb(int r, int g, int b) {
    return static_cast<Color>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}
// The plain RGB value a system colour stands for (for painting).
Color resolve_color(Color c);

struct Font {
    std::string name = "MS Sans Serif";
    float size = 8.25f;  // points
    bool bold = false;
    bool italic = false;
    bool underline = false;

    bool operator==(const Font&) const = default;
};

// Where a text's glyphs put ink, in twips from the top-left corner of its line (right and down):
// the box its font's glyphs fill when the text is drawn there.
struct InkTwips {
    float left = 0, top = 0, right = 0, bottom = 0;
};

// Text metrics in twips (1/1440 inch).
class TextMetrics {
public:
    virtual ~TextMetrics() = default;
    virtual float text_width_twips(const std::string& text, const Font& font) const = 0;
    virtual float text_height_twips(const Font& font) const = 0;
    // The ink of a text as its font draws it. Metrics that know no glyphs take the advance of
    // the text without its blanks at either end across, and the digits' and capitals' height up
    // and down: from a fifth to four fifths of the line. A text of blanks alone has an empty
    // box after them.
    virtual InkTwips text_ink_twips(const std::string& text, const Font& font) const;
};

// A deterministic approximation for headless runs: an average character is half the font size
// wide, a line 1.2 times the font size high.
class ApproxTextMetrics : public TextMetrics {
public:
    float text_width_twips(const std::string& text, const Font& font) const override;
    float text_height_twips(const Font& font) const override;
};

struct DrawState {
    Color fore_color = kColorBlack;
    Color fill_color = kColorBlack;
    int fill_style = 1;  // 0 solid, 1 transparent
    int draw_width = 1;  // pixels
    int draw_style = 0;  // 0 solid, 1 dash, 2 dot, ...
    Font font;

    bool operator==(const DrawState&) const = default;
};

// The text of a drawn step: a view of the list's text buffer that becomes a string wherever one
// is wanted.
struct StepText : std::string_view {
    StepText() = default;
    StepText(std::string_view v) : std::string_view(v) {}
    operator std::string() const { return std::string(data(), size()); }
    friend std::string operator+(std::string a, StepText b) { return a.append(b); }
    friend std::string operator+(StepText a, const std::string& b) { return std::string(a).append(b); }
    friend std::string operator+(const char* a, StepText b) { return std::string(a).append(b); }
};

// One step of a display list as its readers see it. It looks into the list it came from: its
// text, points and drawing state stay valid while that list is neither cleared nor drawn on.
struct DrawOp {
    enum class Kind : std::uint8_t { Line, Box, FilledBox, Circle, Arc, Polygon, Text };
    Kind kind = Kind::Line;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // user coordinates; circle, arc: centre (x1, y1), radius x2
    // Arc: from start_angle counter-clockwise to end_angle, radians as the surface shows them
    // (0 to the right, pi / 2 up on the screen, whatever the direction of the user y axis).
    double start_angle = 0, end_angle = 0;
    std::span<const std::pair<double, double>> points;  // polygon, user coordinates
    StepText text;
    Color color = kColorBlack;  // line or text colour
    const DrawState& state;
    // The user scale in force when the step was drawn: a later change of scale does not move
    // what is already drawn.
    double scale_left = 0, scale_top = 0, scale_width = 1, scale_height = 1;
    // A text that is part of a value label: the label's number in the list (from 1; 0 for any
    // other step), and whether its span gives it room of its own.
    std::uint32_t label = 0;
    bool roomy = false;
};

class Surface;
struct DrawnLine;
std::vector<DrawnLine> Drawn_lines(const Surface& s);

// What a surface has drawn since it was last cleared. The steps are small and of one size; the
// drawing states and user scales they were drawn with sit in small tables of their own (a
// report page switches between a handful of fonts and draws in a few scales), the texts and
// polygon points in buffers beside them. Clearing keeps the memory for the next drawing.
class DrawList {
public:
    DrawList() = default;
    DrawList(const DrawList& o);
    DrawList(DrawList&& o) noexcept;
    DrawList& operator=(const DrawList& o);
    DrawList& operator=(DrawList&& o) noexcept;
    ~DrawList() = default;

    std::size_t size() const { return steps_.size(); }
    bool empty() const { return steps_.empty(); }

    // The steps as objects that stay put until the list changes, for readers that keep a step
    // while they look at others (made when first asked for after a change).
    const DrawOp& operator[](std::size_t i) const { return kept()[i]; }
    const DrawOp& front() const { return kept().front(); }
    const DrawOp& back() const { return kept().back(); }
    std::vector<DrawOp>::const_iterator begin() const { return kept().begin(); }
    std::vector<DrawOp>::const_iterator end() const { return kept().end(); }

    // The steps one by one without keeping them: for painting and measuring a whole list.
    DrawOp step(std::size_t i) const;
    // The kind of step i, without making the step: for readers that want steps of a few kinds.
    DrawOp::Kind kind(std::size_t i) const { return steps_[i].kind; }
    class Steps {
    public:
        class iterator {
        public:
            using iterator_category = std::input_iterator_tag;
            using value_type = DrawOp;
            using difference_type = std::ptrdiff_t;
            using reference = DrawOp;
            using pointer = void;
            iterator() = default;
            iterator(const DrawList* list, std::size_t i) : list_(list), i_(i) {}
            DrawOp operator*() const { return list_->step(i_); }
            iterator& operator++() {
                ++i_;
                return *this;
            }
            iterator operator++(int) {
                iterator old = *this;
                ++i_;
                return old;
            }
            bool operator==(const iterator& o) const { return i_ == o.i_; }

        private:
            const DrawList* list_ = nullptr;
            std::size_t i_ = 0;
        };
        explicit Steps(const DrawList& list) : list_(&list) {}
        iterator begin() const { return {list_, 0}; }
        iterator end() const { return {list_, list_->size()}; }

    private:
        const DrawList* list_;
    };
    Steps steps() const { return Steps(*this); }

    // Empties the list; its memory stays for what is drawn next.
    void clear();

    // How much the list holds: what taking off a drawing (truncate) leaves it as it was at.
    struct Extent {
        std::size_t steps = 0, states = 0, scales = 0, texts = 0, points = 0, anchors = 0;
        std::uint32_t last_state = 0;
        std::uint16_t labels = 0;
    };
    Extent extent() const {
        return {steps_.size(), states_.size(), scales_.size(), texts_.size(), points_.size(), label_anchors_.size(), last_state_, labels_};
    }
    // Takes off what was drawn after the list held `e`.
    void truncate(const Extent& e);

    // Where the value label of that number (DrawOp::label) points: the place across of what it
    // labels, in the scale it was printed in.
    double label_anchor(std::uint32_t label) const { return label >= 1 && label <= label_anchors_.size() ? label_anchors_[label - 1] : 0; }

private:
    friend class Surface;
    friend std::vector<DrawnLine> Drawn_lines(const Surface& s);  // reads the steps as they are kept
    struct Scale {
        double left, top, width, height;
        bool operator==(const Scale&) const = default;
    };
    struct Step {
        double x1, y1, x2, y2;
        Color color;
        std::uint32_t data;   // text: first byte in texts_; polygon, arc: first point in points_
        std::uint32_t count;  // text: bytes; polygon: points; arc: 1 (start and end angle)
        std::uint32_t state;  // in states_
        std::uint32_t scale;  // in scales_
        DrawOp::Kind kind;
        bool roomy;
        std::uint16_t label;  // the value label a text belongs to, from 1; 0 none
    };

    Step& add(DrawOp::Kind kind, Color c, const DrawState& state, const Scale& scale);
    std::uint32_t state_index(const DrawState& s);
    const std::vector<DrawOp>& kept() const;

    std::vector<Step> steps_;
    std::vector<DrawState> states_;
    std::vector<Scale> scales_;
    std::string texts_;
    std::vector<std::pair<double, double>> points_;
    std::uint32_t last_state_ = 0;
    std::uint16_t labels_ = 0;  // value labels begun
    std::vector<double> label_anchors_;  // of each
    // The steps made into objects, while they match the list.
    mutable std::vector<DrawOp> kept_;
    mutable bool kept_current_ = false;
};

class Surface {
public:
    Surface();
    Surface(const Surface&) = default;
    Surface(Surface&&) = default;
    Surface& operator=(const Surface&) = default;
    Surface& operator=(Surface&&) = default;
    virtual ~Surface() = default;

    // Size of the surface in twips (the picture box or the printable page).
    void set_size_twips(float width, float height);
    float width_twips() const { return width_twips_; }
    float height_twips() const { return height_twips_; }

    // User scale: (x1, y1) is the top-left corner, (x2, y2) the bottom-right.
    void scale(double x1, double y1, double x2, double y2);
    void scale_default();  // twips, origin top-left
    double scale_left() const { return scale_left_; }
    double scale_top() const { return scale_top_; }
    double scale_width() const { return scale_width_; }
    double scale_height() const { return scale_height_; }

    void cls();  // clears the list and puts CurrentX/Y at the top-left
    // The surface as it is before a drawing (its size, scale, drawing state and position, and how
    // much it holds), and taking that drawing off again: the surface is then as it was.
    struct Before;
    Before before_drawing();
    void take_off(Before&& before);
    // Back to a fresh surface (no size, default scale and drawing state, nothing drawn), keeping
    // the memory of the list for the next document.
    void reset();
    // A surface with this one's size, scale, drawing state, position and metrics but nothing
    // drawn: for trying out a drawing without touching the page.
    Surface blank_copy() const;
    void line(double x1, double y1, double x2, double y2);
    void line(double x1, double y1, double x2, double y2, Color c);
    void box(double x1, double y1, double x2, double y2, Color c, bool filled);
    void circle(double x, double y, double radius, Color c);
    void circle(double x, double y, double radius);
    // An open arc of the circle round (x, y), counter-clockwise from start_angle to end_angle.
    void arc(double x, double y, double radius, double start_angle, double end_angle);
    // A filled polygon (winding rule) with points in pixels of the surface.
    void polygon_pixels(const std::vector<std::pair<int, int>>& pixels);
    void polygon(const std::vector<std::pair<double, double>>& user_points);
    // Prints at CurrentX/CurrentY; afterwards CurrentX returns to the left edge and CurrentY
    // moves down one line, as a Print statement does.
    void print(const std::string& text);
    // Prints and leaves the position after the text (a Print ending in ';').
    void print_inline(const std::string& text);

    double text_width(const std::string& text) const;   // user units
    double text_height(const std::string& text = "") const;  // user units
    // Where the glyphs of a text printed at (x, y) put ink, from x across and from y along the
    // user y axis (whichever way it points), in user units.
    struct Ink {
        double left, right, top, bottom;
    };
    Ink text_ink(const std::string& text) const;

    // The texts printed between these two are one value label (`roomy`: its span gives it room
    // of its own; `anchor_x`: where across is what it labels): the drawing's readers tell labels
    // from the picture's other texts by it.
    void begin_label(bool roomy, double anchor_x = 0);
    void end_label() { label_ = 0, label_roomy_ = false; }

    // Conversions between user units and pixels.
    static constexpr double kTwipsPerPixel = 15.0;
    double user_to_pixel_x(double x) const { return (x - scale_left_) / scale_width_ * width_twips_ / kTwipsPerPixel; }
    double user_to_pixel_y(double y) const { return (y - scale_top_) / scale_height_ * height_twips_ / kTwipsPerPixel; }
    double pixel_to_user_x(double px) const {
        return width_twips_ > 0 ? scale_left_ + px * kTwipsPerPixel / width_twips_ * scale_width_ : px;
    }
    double pixel_to_user_y(double py) const {
        return height_twips_ > 0 ? scale_top_ + py * kTwipsPerPixel / height_twips_ * scale_height_ : py;
    }
    // Pixels of a point of a drawn step, in the scale the step was drawn with.
    double op_to_pixel_x(const DrawOp& op, double x) const {
        return (x - op.scale_left) / op.scale_width * width_twips_ / kTwipsPerPixel;
    }
    double op_to_pixel_y(const DrawOp& op, double y) const {
        return (y - op.scale_top) / op.scale_height * height_twips_ / kTwipsPerPixel;
    }

    double current_x = 0;
    double current_y = 0;
    DrawState state;
    // Drawn only to see how far down it reaches: the value labels, placed and printed after all
    // the rest of a picture, may be left out (they only ever reach further).
    bool extent_only = false;
    // Screen pixels (1/96 inch) that one unit of the line width covers: 1 on screen; a printer
    // page counts its line widths in device pixels of the printer.
    double line_width_pixels = 1.0;

    const DrawList& ops() const { return list_; }
    // Number of times the surface was cleared (for the front end to know when to repaint).
    std::uint64_t generation() const { return generation_; }

    void set_metrics(const TextMetrics* m) { metrics_ = m; }

private:
    DrawList::Step& add(DrawOp::Kind kind, Color c);

    float width_twips_ = 0, height_twips_ = 0;
    double scale_left_ = 0, scale_top_ = 0, scale_width_ = 1, scale_height_ = 1;
    bool user_scale_ = false;
    DrawList list_;
    std::uint64_t generation_ = 0;
    const TextMetrics* metrics_ = nullptr;
    std::uint16_t label_ = 0;  // the value label being printed, 0 none
    bool label_roomy_ = false;
};

struct Surface::Before {
    std::unique_ptr<Surface> settings;  // nothing drawn
    DrawList::Extent drawn;
};

// A straight piece of what a surface shows.
struct DrawnLine {
    double x1, y1, x2, y2;
    int width = 1;  // the pen's, in units of the surface's line width (DrawWidth)
};

// The step whose user scale is the drawing's own: its first text (a drawing that steps into
// pixels for a moment lists its texts in its own scale all the same), else its first step. The
// list must not be empty.
DrawOp Own_scale_step(const DrawList& list);

// Every line a surface shows, in drawing order: lines as drawn, the four edges of each box
// (filled or open) and of each polygon, circles and arcs as equal chords of at most 15
// degrees, round on the surface as they are painted whatever the aspect of its scale. Texts
// draw no lines. All in the drawing's own scale: the user scale its texts were drawn in (the
// first step's where it has none), whatever scale a step was drawn in.
std::vector<DrawnLine> Drawn_lines(const Surface& s);

// Whether the segment from (x1, y1) to (x2, y2) runs through the box spanned by left..right and
// bottom..top (Liang-Barsky clipping); used to keep labels off drawn lines.
bool Segment_meets_box(double x1, double y1, double x2, double y2, double left, double bottom, double right,
                       double top);

}  // namespace tovran::platform
