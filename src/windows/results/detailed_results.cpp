// The detailed-results window. Choosing a span clears the picture and draws that span's checks;
// a section dimension typed here goes through the field life cycle of every input field
// (green while edited, refused with its warning, accepted in whole millimetres), is written into
// the main window's box of the same dimension, recalculates the beam and redraws the span.
#include "windows/results/detailed_results.h"

#include <algorithm>
#include <memory>
#include <string>
#include <tuple>

#include "windows/design/refused_entry.h"
#include <vector>

#include "model/model.h"
#include "model/program.h"
#include "platform/format.h"
#include "windows/common/fields.h"
#include "windows/main/main_window.h"
#include "windows/main/main_window_ui.h"
#include "windows/results/span_check_drawing.h"

namespace tovran {

using platform::Control;
using platform::ControlKind;

namespace {

constexpr platform::Color kTimber = platform::Rgb(238, 212, 160);

// The three pictures of the section kinds, drawn once on their 0..100 percent scale.
enum class SectionPicture { Rectangle, Circle, IJoist };

void dimension_line(platform::Surface& s, double x1, double y1, double x2, double y2) {
    s.line(x1, y1, x2, y2, platform::kColorBlack);
    // Ticks across each end.
    const bool vertical = x1 == x2;
    for (auto [x, y] : {std::pair{x1, y1}, std::pair{x2, y2}}) {
        if (vertical)
            s.line(x - 3, y, x + 3, y, platform::kColorBlack);
        else
            s.line(x, y - 3, x, y + 3, platform::kColorBlack);
    }
}

void label(platform::Surface& s, double x, double y, const char* text) {
    s.current_x = x;
    s.current_y = y;
    s.print_inline(text);
}

void Draw_section_picture(Control& picture, SectionPicture kind) {
    platform::Surface& s = picture.surface();
    s.cls();
    Set_picture_scale(picture, 0, 100, 100, 0);
    s.state.font.name = "Arial";
    s.state.font.size = 7;
    s.state.fore_color = platform::kColorBlack;
    s.state.fill_style = 0;
    s.state.fill_color = kTimber;
    switch (kind) {
        case SectionPicture::Rectangle:
            s.box(34, 18, 72, 86, platform::kColorBlack, false);
            dimension_line(s, 24, 18, 24, 86);
            label(s, 10, 60, "h");
            dimension_line(s, 34, 10, 72, 10);
            label(s, 78, 18, "b");
            break;
        case SectionPicture::Circle:
            s.circle(53, 54, 27, platform::kColorBlack);
            dimension_line(s, 26, 10, 80, 10);
            label(s, 84, 18, "d");
            break;
        case SectionPicture::IJoist:
            s.box(34, 76, 72, 86, platform::kColorBlack, false);
            s.box(34, 18, 72, 28, platform::kColorBlack, false);
            s.box(49, 28, 57, 76, platform::kColorBlack, false);
            dimension_line(s, 24, 18, 24, 86);
            label(s, 10, 60, "h");
            break;
    }
    // The axes: y to the right, z upward.
    s.state.fill_style = 1;
    const double cx = 53, cy = kind == SectionPicture::Circle ? 54 : 52;
    s.line(28, cy, 92, cy, platform::kColorBlack);
    s.line(cx, 8, cx, 98, platform::kColorBlack);
    label(s, 88, cy + 16, "y");
    label(s, cx + 4, 100, "z");
}

// What the box of each dimension writes and says.
struct DimensionBox {
    float CoreVars::*target;
    const char* main_box;
    const char* refusal_eng;
    const char* refusal_nor;
};

constexpr DimensionBox kWidthBox{&CoreVars::section_b, "Txt_b1", " b =< 0 ", "b =< 0 "};
constexpr DimensionBox kDepthBox{&CoreVars::section_h, "Txt_h1", " h =< 0 ", "h =< 0 "};
constexpr DimensionBox kDiameterBox{&CoreVars::section_d, "Txt_d", " d =< 0 ", " d =< 0 "};

}  // namespace

FrmTovranDetailedresult::FrmTovranDetailedresult() : FormWithUi("frm_Tovran_detailedresult", create_controls) {
    DetailedResultsUi& u = ui();
    for (int i = 0; i <= 4; ++i) u.Optspandet[i].on_click = [this, i] { Optspandet_Click(i); };
    // OK, and Enter on a span option or on the drawing, close the window and bring the results
    // up to date; the section boxes keep their own Enter, which takes the value and moves on.
    u.cmd_ok.on_click = [this] {
        unload();
        Bring_results_up_to_date();
    };
    auto enter_closes = [this](int& key) {
        if (key != platform::kKeyEnter) return;
        key = 0;
        unload();
        Bring_results_up_to_date();
    };
    for (Control& o : u.Optspandet) o.on_key_press = enter_closes;
    u.Pic_detailed.on_key_press = enter_closes;
    auto loading = [] { return model().loading_in_progress == kTrue; };
    for (auto [box, next, d] : {std::tuple{&u.Txt_b1, &u.Txt_h1, &kWidthBox}, std::tuple{&u.Txt_h1, &u.Pic_detailed, &kDepthBox},
                                std::tuple{&u.Txt_d_tube, &u.Pic_detailed, &kDiameterBox}}) {
        box->on_got_focus = [box] { Field_got_focus(*box); };
        box->on_key_press = [next](int& key) {
            if (key != platform::kKeyEnter) return;
            key = 0;
            platform::platform().set_focus(next);
        };
        box->on_lost_focus = [this, box, d, loading] {
            if (loading()) return;
            FieldRule rule;
            // Only an accepted value reaches the model (as typed) and the main window (in
            // whole millimetres). The box shows whole millimetres, so a size that rounds to
            // 0 mm is judged as the 0 it shows and refused like 0 itself.
            auto value = std::make_shared<float>(0.0f);
            rule.accept = [value](float v) {
                *value = v;
                return v > 0;
            };
            rule.warn = [d] { Show_field_warning(d->refusal_eng, d->refusal_nor); };
            // While the box holds a refused size, no result of another size stays on show.
            rule.on_reject = [this] {
                Invalidate_results();
                ui().Pic_detailed.surface().cls();
            };
            rule.format = "0";
            rule.on_accept = [value, d] {
                model().*d->target = *value;
                MW(d->main_box).set_text(platform::Format(*value, "0"));
            };
            rule.after_accept = [this] { Redraw_span(); };
            Field_lost_focus(*box, rule);
        };
    }
}

DetailedResultsUi FrmTovranDetailedresult::create_controls(platform::Form& f) {
    f.move(0, 0, 9600, 5985);
    f.set_caption("Detaljerte resultater");
    Control& pic = f.add(ControlKind::PictureBox, "Pic_detailed");
    pic.set_back_color(platform::kColorWhite);
    Control& profile = f.add(ControlKind::Frame, "Fra_profil");
    profile.set_caption("Profiltype");
    profile.set_fore_color(platform::kColorBlue);
    for (const char* name : {"Pic_firk", "Pic_tube", "Pic_ranti"}) {
        Control& p = f.add(ControlKind::PictureBox, name, -1, &profile);
        p.move(0, 0, 1050, 1020);  // 70 x 68 pixels
        p.set_back_color(platform::kColorWhite);
        p.set_tab_stop(false);
    }
    Control& list_text = f.add(ControlKind::TextBox, "Txt_stand_dim", -1, &profile);
    list_text.move(0, 0, 1095, 285);
    list_text.set_alignment(2);
    list_text.set_enabled(false);  // read-only
    auto label = [&](const char* name, const char* caption) -> Control& {
        Control& l = f.add(ControlKind::Label, name, -1, &profile);
        l.move(0, 0, 405, 225);
        l.set_caption(caption);
        return l;
    };
    label("Lbl_b1", "b =");
    f.add(ControlKind::TextBox, "Txt_b1", -1, &profile).move(0, 0, 855, 285);
    label("Lbl_h1", "h =");
    f.add(ControlKind::TextBox, "Txt_h1", -1, &profile).move(0, 0, 855, 285);
    label("Lbl_tube", "d =").move(1200, 720, 405, 225);
    f.add(ControlKind::TextBox, "Txt_d_tube", -1, &profile).move(1680, 720, 855, 285);
    Control& spans = f.add(ControlKind::Frame, "fraspanbuck");
    spans.set_caption("Felt nr.");
    spans.set_fore_color(platform::kColorBlue);
    for (int i = 0; i <= 4; ++i) f.add(ControlKind::OptionButton, "Optspandet", i, &spans).set_caption(std::to_string(i + 1));
    Control& ok = f.add(ControlKind::CommandButton, "cmd_ok");
    ok.move(0, 0, 1200, 405);
    ok.set_caption("OK");
    DetailedResultsUi u(f);
    Draw_section_picture(u.Pic_firk, SectionPicture::Rectangle);
    Draw_section_picture(u.Pic_tube, SectionPicture::Circle);
    Draw_section_picture(u.Pic_ranti, SectionPicture::IJoist);
    return u;
}

void FrmTovranDetailedresult::Form_Load() {
    DetailedResultsUi& u = ui();
    const platform::Form& main = main_window();
    // Centred over the main window at its new size.
    const float w = main.width() * 0.6f, h = main.height() / 1.6f;
    move(main.left() + (main.width() - w) / 2, main.top() + (main.height() - h) / 2, w, h);
    Control& pic = u.Pic_detailed;
    pic.move(0.015f * w, 0.02f * h, 0.96f * w, 0.65f * h);
    Set_character_cell_scale(pic);
    Control& profile = u.Fra_profil;
    profile.move(0.01f * w, pic.top() + pic.height() + 100, 3800, 1500);
    const float fw = profile.width(), fh = profile.height();
    for (Control* p : {&u.Pic_ranti, &u.Pic_tube, &u.Pic_firk}) p->move(0.02f * fw, 0.2f * fh, 1000, p->height());
    u.Txt_stand_dim.move(0.3f * fw, 0.4f * fh);
    u.Lbl_b1.move(0.3f * fw, 0.4f * fh);
    u.Txt_b1.move(0.4f * fw, 0.4f * fh);
    u.Lbl_h1.move(0.65f * fw, u.Lbl_b1.top());
    u.Txt_h1.move(0.75f * fw, u.Txt_b1.top());
    Control& spans = u.fraspanbuck;
    spans.move(profile.left() + profile.width() + 100, pic.top() + pic.height() + 100, 3500, profile.height() / 2);
    float left = 0.05f * spans.width();
    for (Control& o : u.Optspandet) {
        o.move(left, 0.35f * spans.height(), 375, 375);
        left += o.width() + 300;
    }
    u.cmd_ok.move(spans.left() + spans.width() / 3, spans.top() + spans.height() + 200, 1200, u.cmd_ok.height());

    const Language language = model().ui_language;
    if (language == Language::English || language == Language::Norwegian) {
        const bool eng = language == Language::English;
        set_caption(eng ? "Detailed results" : "Detaljerte resultater");
        spans.set_caption(eng ? "Span no." : "Felt nr.");
        profile.set_caption(eng ? "Profile" : "Profil");
    }
}

// The boxes store only accepted dimensions; a text that could not be read leaves the results
// marked out of date, and they are brought back in line with the model as the window goes.
void FrmTovranDetailedresult::Form_QueryClose() {
    unload();
    Bring_results_up_to_date();
}

void FrmTovranDetailedresult::Form_Activate() {
    DetailedResultsUi& u = ui();
    Model& m = model();
    m.detail_span = 1;
    for (int i = 0; i <= 4; ++i) u.Optspandet[i].set_visible(i < m.span_count);
    // Choosing span 1 draws it; an option already chosen is drawn again all the same.
    Control& first = u.Optspandet[m.detail_span - 1];
    if (first.value() == platform::kOptionTrue)
        Optspandet_Click(m.detail_span - 1);
    else
        first.set_value(platform::kOptionTrue);
    Show_section_controls();
    // The keyboard starts on the chosen span: the arrow keys go from span to span, Tab on to
    // the section boxes and OK, and Enter closes the window.
    if (modal() && first.can_focus()) platform::platform().set_focus(&first);
}

void FrmTovranDetailedresult::Show_section_controls() {
    DetailedResultsUi& u = ui();
    const Model& m = model();
    const bool sawn_or_glulam = m.beam_type == BeamType::Sawn || m.beam_type == BeamType::Glulam;
    std::vector<Control*> shown;
    if (sawn_or_glulam && m.section_shape == SectionShape::Rectangle && m.standard_section != kTrue) {
        shown = {&u.Pic_firk, &u.Lbl_b1, &u.Txt_b1, &u.Lbl_h1, &u.Txt_h1};
        u.Txt_b1.set_text(platform::Format(m.section_b, "0"));
        u.Txt_h1.set_text(platform::Format(m.section_h, "0"));
    } else if (sawn_or_glulam && m.section_shape != SectionShape::Rectangle) {
        shown = {&u.Pic_tube, &u.Lbl_tube, &u.Txt_d_tube};
        u.Txt_d_tube.set_text(platform::Format(m.section_d, "0"));
    } else {
        shown = {m.beam_type == BeamType::IJoist ? &u.Pic_ranti : &u.Pic_firk, &u.Txt_stand_dim};
        u.Txt_stand_dim.set_text(main_ui().Cmb_st_dim.text());
    }
    for (Control* c : {&u.Pic_firk, &u.Pic_tube, &u.Pic_ranti, &u.Txt_stand_dim, &u.Lbl_b1, &u.Txt_b1, &u.Lbl_h1,
                       &u.Txt_h1, &u.Lbl_tube, &u.Txt_d_tube})
        c->set_visible(std::find(shown.begin(), shown.end(), c) != shown.end());
}

void FrmTovranDetailedresult::Redraw_span() {
    DetailedResultsUi& u = ui();
    Model& m = model();
    u.Pic_detailed.surface().cls();
    if (m.section_shape == SectionShape::Rectangle || m.section_shape == SectionShape::Circle)
        Draw_span_checks(u.Pic_detailed, m.detail_span);
}

void FrmTovranDetailedresult::Optspandet_Click(int index) {
    Model& m = model();
    m.detail_span = static_cast<std::int16_t>(index + 1);
    Redraw_span();
    for (int i = 0; i <= 4; ++i) ui().Optspandet[i].set_visible(i < m.span_count);
}

}  // namespace tovran
