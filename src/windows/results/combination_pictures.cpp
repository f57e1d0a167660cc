// The combination pictures: a heading, one row of boxes per load arrangement with its label,
// and below them the beam with its span numbers and a line at every support running up through
// the rows. Drawn in the picture's percent scale, x 0..100 from the left, y 0..100 upward.
#include "windows/results/combination_pictures.h"

#include <algorithm>
#include <string>

#include "calc/analysis/load_patterns.h"
#include "model/model.h"
#include "platform/format.h"
#include "windows/common/fields.h"
#include "windows/main/main_window.h"

namespace tovran {

using platform::Control;
using platform::ControlKind;

namespace {

constexpr float kOkWidth = 855, kOkHeight = 375;

platform::Form& centred_over_main(platform::Form& f, float width, float height) {
    const platform::Form& main = main_window();
    f.move(main.left() + (main.width() - width) / 2, main.top() + (main.height() - height) / 2, width, height);
    return f;
}

void set_font(platform::Surface& s, float size) {
    s.state.font = platform::Font{};
    s.state.font.name = "Arial";
    s.state.font.size = size;
}

void print_at(platform::Surface& s, float x, float y, const std::string& text) {
    s.current_x = x;
    s.current_y = y;
    s.print(text);
}

// A row label in Arial 7 at the left edge, its top at `top`.
void row_label(platform::Surface& s, float top, const std::string& text) {
    set_font(s, 7);
    print_at(s, 1, top, text);
}

void fill_with(platform::Surface& s, platform::Color colour) {
    s.state.fill_style = 0;
    s.state.fill_color = colour;
}

// Two heading lines in Arial 8 from the top, the second again from x = 1.
void heading(platform::Surface& s, const std::string& first, const std::string& second) {
    s.current_y = 95;
    set_font(s, 8);
    s.current_x = 1;
    s.print(first);
    s.current_x = 1;
    s.print(second);
}

// The beam under the rows: per span a line, a white disc in its middle with the span number,
// then a line at every span end from `support_top` down to `support_bottom`.
struct BeamLayout {
    float x0, width, beam_y, disc_offset, disc_radius, number_offset, support_top, support_bottom;
};

void Draw_beam(platform::Surface& s, int spans, const BeamLayout& b) {
    for (int i = 1; i <= spans; ++i) {
        const float a = b.x0 + static_cast<float>(i - 1) * b.width;
        s.line(a, b.beam_y, a + b.width, b.beam_y);
        s.circle(a + b.width / 2, b.beam_y + b.disc_offset, b.disc_radius);
        set_font(s, 7);
        print_at(s, a + b.width / 2 - 1.5f, b.beam_y + b.number_offset, platform::Format(i, " 0 "));
    }
    for (int j = 1; j <= spans + 1; ++j) {
        const float x = b.x0 + static_cast<float>(j - 1) * b.width;
        s.line(x, b.support_top, x, b.support_bottom);
    }
}

std::string by_language(const std::string& eng, const std::string& nor) {
    switch (model().ui_language) {
        case Language::English: return eng;
        case Language::Norwegian: return nor;
        default: return {};
    }
}

// ---- frm_T_comb1 ------------------------------------------------------------------------------

class FrmTComb1 : public platform::FormWithUi<SingleCombinationUi> {
public:
    FrmTComb1() : FormWithUi("frm_T_comb1", create_controls) {
        ui().Cmdok.on_click = [this] {
            hide();
            unload();
        };
    }

    void Form_Load() override {
        const platform::Form& main = main_window();
        centred_over_main(*this, 0.4f * main.width(), 0.4f * main.height());
        const float w = width(), h = height();
        Control& frame = ui().Fra_loadcomb1;
        frame.move(0.02f * w, 0.03f * h, 0.95f * w, 0.84f * h);
        Control& pic = ui().Pic_loadcomb1;
        pic.move(0.02f * frame.width(), 0.05f * frame.height(), 0.95f * frame.width(), 0.8f * frame.height());
        ui().Cmdok.move(frame.left() + (frame.width() - kOkWidth) / 2, pic.top() + pic.height() + 50, kOkWidth,
                        kOkHeight);
        Set_picture_scale(pic, 0, 100, 100, 0);
    }

    void Form_Activate() override {
        Draw_single_combination(ui().Pic_loadcomb1);
        const std::string caption =
            by_language("Permanent- + total variable load", "Permanent- + total variabel last");
        if (!caption.empty()) set_caption(caption);
    }

private:
    static SingleCombinationUi create_controls(platform::Form& f) {
        f.set_caption("Permanent- + total variable load");
        Control& frame = f.add(ControlKind::Frame, "Fra_loadcomb1");
        f.add(ControlKind::PictureBox, "Pic_loadcomb1", -1, &frame).set_back_color(platform::kColorWhite);
        f.add(ControlKind::CommandButton, "Cmdok", -1, &frame).set_caption("OK");
        return SingleCombinationUi(f);
    }
};

// ---- frm_T_comb2 ------------------------------------------------------------------------------

class FrmTComb2 : public platform::FormWithUi<PatternCombinationUi> {
public:
    FrmTComb2() : FormWithUi("frm_T_comb2", create_controls) {
        ui().Cmdok.on_click = [this] {
            hide();
            unload();
        };
    }

    void Form_Load() override {
        const platform::Form& main = main_window();
        centred_over_main(*this, 0.4f * main.width(), 0.85f * main.height());
        Set_picture_scale(ui().Pic_loadcomb2, 0, 100, 100, 0);
    }

    void Form_Activate() override { Draw_pattern_combinations(ui().Pic_loadcomb2); }

private:
    static PatternCombinationUi create_controls(platform::Form& f) {
        f.set_caption("Permanent- + different variable loads ");
        Control& frame = f.add(ControlKind::Frame, "Fra_loadcomb2");
        f.add(ControlKind::PictureBox, "Pic_loadcomb2", -1, &frame).set_back_color(platform::kColorWhite);
        f.add(ControlKind::CommandButton, "Cmdok").set_caption("OK");
        return PatternCombinationUi(f);
    }
};

// The window's caption, size and inner layout for the number of spans.
struct PatternWindowLayout {
    float window_height, frame_height, frame_top, picture_height, picture_top, ok_gap;
};

void Layout_pattern_window(const PatternWindowLayout& l) {
    platform::Form* window = platform::platform().loaded_form("frm_T_comb2");
    PatternCombinationUi* u = platform::ui_of<PatternCombinationUi>(window);
    if (!u) return;
    static const char* const kNames[][2] = {{"two", "to"}, {"three", "tre"}, {"four", "fire"}, {"five", "fem"}};
    const int n = model().span_count;
    if (n >= 2 && n <= 5) {
        const std::string caption = by_language(std::string("Loadcombinations for a ") + kNames[n - 2][0] + " span beam.",
                                                std::string("Lastkombinasjoner for en bjelke med ") + kNames[n - 2][1] +
                                                    " felt.");
        if (!caption.empty()) window->set_caption(caption);
    }
    const platform::Form& main = main_window();
    // The window keeps its top-left corner.
    window->move(window->left(), window->top(), 0.4f * main.width(), l.window_height * main.height());
    const float w = window->width(), h = window->height();
    Control& frame = u->Fra_loadcomb2;
    frame.move(0.02f * w, l.frame_top * h, 0.95f * w, l.frame_height * h);
    Control& pic = u->Pic_loadcomb2;
    pic.move(0.02f * frame.width(), l.picture_top * frame.height(), 0.96f * frame.width(),
             l.picture_height * frame.height());
    Set_picture_scale(pic, 0, 100, 100, 0);
    u->Cmdok.move(frame.left() + (frame.width() - kOkWidth) / 2, pic.top() + pic.height() + l.ok_gap, kOkWidth,
                  kOkHeight);
}

}  // namespace

std::vector<int> Q1_pattern_spans(int spans, int row) {
    const auto patterns = Load_patterns(spans);
    // Pattern 1 of the analysis carries no Q1; the picture's rows start with the next one.
    if (row < 1 || static_cast<std::size_t>(row) >= patterns.size()) return {};
    std::vector<int> loaded;
    for (char digit : patterns[static_cast<std::size_t>(row)]) loaded.push_back(digit - '0');
    std::sort(loaded.begin(), loaded.end());
    return loaded;
}

int Q1_pattern_count(int spans) {
    const auto patterns = Load_patterns(spans);
    return patterns.empty() ? 0 : static_cast<int>(patterns.size()) - 1;
}

void Draw_span_boxes(Control& picture, float x, float y, int count, float width, float height) {
    platform::Surface& s = picture.surface();
    for (int i = 1; i <= count; ++i)
        s.box(x + static_cast<float>(i - 1) * width, y, x + static_cast<float>(i) * width, y + height,
              platform::kColorBlack, false);
}

void Draw_single_combination(Control& picture) {
    platform::Surface& s = picture.surface();
    const int n = model().span_count;
    heading(s, by_language("The permanent load G is combined with the total variable load",
                           "Den permanente last G er kombinert med den totale variable last"),
            by_language("Q1 + Q2 into one load case, as descibed below :",
                        "Q1 + Q2 til ett lasttilfelle, som beskrevet nedenfor :"));
    constexpr float x0 = 27, y = 60, step = 10, h = 4;
    static const float kWidths[] = {35, 23.3f, 18, 14};
    if (n < 2 || n > 5) return;  // the button that opens the picture needs two spans or more
    const float w = kWidths[n - 2];
    const struct {
        float y;
        const char* eng;
        const char* nor;
        platform::Color fill;
    } rows[] = {{y, "Permanent load G", "Permanent last G", kGBoxColour},
                {y - step, "Variable load Q1", "Variabel last Q1", kQ1BoxColour},
                {y - 2 * step, "Variable load Q2", "Variabel last Q2", kQ2BoxColour}};
    for (const auto& row : rows) {
        row_label(s, row.y + h, by_language(row.eng, row.nor));
        fill_with(s, row.fill);
        Draw_span_boxes(picture, x0, row.y, n, w, h);
    }
    s.state.fill_color = platform::kColorWhite;
    s.state.fore_color = platform::kColorBlack;
    Draw_beam(s, n, {x0, w, 30, 1, 1.8f, 4.3f, 64, 28});
}

void Draw_pattern_combinations(Control& picture) {
    platform::Surface& s = picture.surface();
    const int n = model().span_count;
    if (n < 2 || n > 5) return;  // the button that opens the picture needs two spans or more
    static const PatternWindowLayout kLayouts[] = {{0.45f, 0.88f, 0.02f, 0.8f, 0.05f, 200},
                                                   {0.55f, 0.9f, 0.02f, 0.83f, 0.04f, 240},
                                                   {0.75f, 0.94f, 0.02f, 0.88f, 0.04f, 240},
                                                   {0.89f, 0.94f, 0.02f, 0.88f, 0.04f, 240}};
    Layout_pattern_window(kLayouts[n - 2]);
    heading(s, by_language("The permanent load G is combined with different variable",
                           "Den permanente last G er kombinert med ulike variable"),
            by_language("loadcases based upon Q1 and variable load Q2 as described below:",
                        "lasttilfelle basert på Q1 og variabel last Q2 som beskrevet nedenfor:"));
    constexpr float x0 = 28, h = 2;
    // The first row at y = 85, or lower where the two heading lines of a low picture (2 and 3
    // spans) reach down to it, so that the heading, the G row and its label do not overlap.
    const float first_y = std::min(85.0f, static_cast<float>(s.current_y) - 1 - h);
    // The rows of 2, 3 and 5 spans would reach past the right edge (x = 104, 103.9, 104) and
    // those of 5 spans below the bottom edge: such widths are narrowed to end at x = 99, where
    // the last support line still shows, and the rows of 5 spans stand closer, so the Q2 row,
    // the beam and its span numbers show. The rows of 4 spans end at the edge as they are.
    static const float kWidths[] = {38, 25.3f, 18, 15.2f};
    float w = kWidths[n - 2];
    if (x0 + static_cast<float>(n) * w > 100) w = (99 - x0) / static_cast<float>(n);
    const float step = n == 5 ? 4.5f : 5.0f;
    const int m = Q1_pattern_count(n);
    auto row_y = [&](int k) { return first_y - step * static_cast<float>(k - 1); };

    row_label(s, row_y(1) + h,
              n == 2 ? by_language("Permanent load, G", "Permanent last, G") : by_language("Permanent load G", "Permanent last G"));
    fill_with(s, kGBoxColour);
    Draw_span_boxes(picture, x0, row_y(1), n, w, h);
    for (int k = 1; k <= m; ++k) {
        const float y = row_y(k + 1);
        row_label(s, y + h, by_language("Variable load Q1 no." + std::to_string(k), "Variabel last Q1 nr." + std::to_string(k)));
        fill_with(s, kQ1BoxColour);
        for (int span : Q1_pattern_spans(n, k)) Draw_span_boxes(picture, x0 + static_cast<float>(span - 1) * w, y, 1, w, h);
    }
    const float q2_y = row_y(m + 2);
    row_label(s, q2_y + h, by_language("Variable load Q2", "Variabel last Q2"));
    fill_with(s, kQ2BoxColour);
    Draw_span_boxes(picture, x0, q2_y, n, w, h);
    s.state.fill_color = platform::kColorWhite;
    const float beam_y = q2_y - 5;
    Draw_beam(s, n, {x0, w, beam_y, 1, 1.6f, 2, first_y + h, beam_y - 2});
}

void Register_combination_forms() {
    platform::platform().register_form("frm_T_comb1", [] { return std::make_unique<FrmTComb1>(); });
    platform::platform().register_form("frm_T_comb2", [] { return std::make_unique<FrmTComb2>(); });
}

}  // namespace tovran
