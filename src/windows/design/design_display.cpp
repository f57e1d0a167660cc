#include "windows/design/design_display.h"

#include <algorithm>
#include <string>

#include "calc/design/design.h"
#include "model/model.h"
#include "platform/format.h"
#include "platform/platform.h"

namespace tovran {

using platform::Control;
using platform::Format;

namespace {

Control* main_ctl(const std::string& name, int index = -1) {
    platform::Form* f = model().main_form;
    return f ? f->find(name, index) : nullptr;
}

Control* vipp_ctl(const std::string& name, int index) {
    platform::Form* f = platform::platform().loaded_form("frm_Tovran_vipp_input");
    return f ? f->find(name, index) : nullptr;
}

void set_caption(Control* c, const std::string& s) {
    if (c) c->set_caption(s);
}
void set_back(Control* c, platform::Color col) {
    if (c) c->set_back_color(col);
}

// Utilisation shown with its colour: red above 1.0, judged on the unrounded value.
void show_utilisation(Control* c, float uf, const char* pattern) {
    if (!c) return;
    c->set_fore_color(uf > 1.0f ? platform::kColorRed : platform::kColorBlack);
    c->set_caption(Format(uf, pattern));
}

std::size_t at(int i) { return static_cast<std::size_t>(i); }

}  // namespace

void Show_design_strengths() {
    const auto& m = model();
    set_caption(main_ctl("Lbl_fmd1"), "fmd =");
    for (const char* name : {"Lbl_fmd2", "Lbl_fvd2", "Lbl_fc90d2", "Lbl_fvd1", "Lbl_fmd1", "Lbl_fc90d1"})
        if (Control* c = main_ctl(name)) c->set_visible(true);
    set_caption(main_ctl("Lbl_fmd2"), Format(m.fm_y_d, "0.0"));
    set_caption(main_ctl("Lbl_fvd2"), Format(m.fv_d, "0.0"));
    set_caption(main_ctl("Lbl_fc90d2"), Format(m.fc90_d, "0.0"));
}

void Show_effective_lengths() {
    const auto& m = model();
    for (int s = 1; s <= m.span_count && s <= 5; ++s) set_caption(vipp_ctl("Lbl_leff", s - 1), Format(m.ltb_lef[at(s)], "0.00"));
}

void Show_buckling_factors() {
    const auto& m = model();
    for (int s = 1; s <= m.span_count && s <= 5; ++s) set_caption(vipp_ctl("Lbl_crit", s - 1), Format(m.ltb_kcrit[at(s)], "0.00"));
}

namespace {
const char* const kSpanRowLabels[] = {"lbl_bj", "lbl_mxl", "lbl_mom", "Lbl_txl", "lbl_tau", "lbl_vipp"};

void reset_span_rows(int rows_in_use) {
    for (int r = 0; r <= 4; ++r) {
        for (const char* name : kSpanRowLabels) {
            Control* c = main_ctl(name, r);
            if (!c) continue;
            c->set_caption("");
            c->set_back_color(r < rows_in_use ? platform::kColorLightYellow : platform::kColorButtonFace);
        }
        for (const char* name : {"lbl_mom", "lbl_tau", "lbl_vipp"})
            if (Control* c = main_ctl(name, r)) c->set_font_bold(true);
    }
}
}  // namespace

void Show_span_checks() {
    const auto& m = model();
    const int spans = std::max(0, std::min<int>(m.span_count, 5));
    reset_span_rows(spans);
    if (Control* c = main_ctl("cmd_detres")) {
        c->set_visible(true);
        c->set_enabled(true);
    }
    if (Control* c = main_ctl("Cmd_grid_krefter")) c->set_enabled(true);
    for (int s = 1; s <= spans; ++s) {
        const int row = s - 1;
        set_caption(main_ctl("lbl_bj", row), Format(s, "0"));
        if (m.section_wyy >= 1e-6f) {
            const bool neg = m.uf_bending_neg[at(s)] > m.uf_bending_pos[at(s)];
            set_caption(main_ctl("lbl_mxl", row), Format(neg ? m.x_uf_bending_neg[at(s)] : m.x_uf_bending_pos[at(s)], "0.0 "));
            show_utilisation(main_ctl("lbl_mom", row), neg ? m.uf_bending_neg[at(s)] : m.uf_bending_pos[at(s)], "0.00 ");
        }
        if (m.section_shear_area >= 1e-6f) {
            set_caption(main_ctl("Lbl_txl", row), Format(m.x_uf_shear[at(s)], "0.0 "));
            show_utilisation(main_ctl("lbl_tau", row), m.uf_shear[at(s)], "0.00 ");
        }
    }
    if (m.ltb_check_off != 0) {
        for (int r = 0; r <= 4; ++r) set_back(main_ctl("lbl_vipp", r), platform::kColorButtonFace);
        return;
    }
    for (int s = 1; s <= spans; ++s) show_utilisation(main_ctl("lbl_vipp", s - 1), m.uf_ltb[at(s)], "0.00 ");
}

void Blank_support_bearing_rows() {
    for (int r = 0; r <= 5; ++r) {
        for (const char* name : {"Lbl_opp_nr", "Lbl_kc90", "Lbl_uf_trykk"}) {
            Control* c = main_ctl(name, r);
            if (!c) continue;
            c->set_caption("");
            c->set_back_color(platform::kColorButtonFace);
        }
    }
}

void Show_support_bearing() {
    const auto& m = model();
    set_caption(main_ctl("Lbl_kc90_1"), "kc90");
    set_caption(main_ctl("Lbl_uf_trykk1"), "Uf");
    Blank_support_bearing_rows();
    for (int r = 0; r <= 5; ++r) {
        if (Control* c = main_ctl("Lbl_kc90", r)) {
            c->set_font_bold(false);
            c->set_fore_color(platform::kColorBlack);
        }
    }
    const int nodes = std::max(0, std::min<int>(m.node_count, 6));
    for (int n = 1; n <= nodes; ++n) {
        const int row = n - 1;
        set_caption(main_ctl("Lbl_opp_nr", row), Format(n, "0"));
        const bool first = n == 1, last = n == nodes;
        const Support kind = Node_support(n, nodes, m.start_support_code,
                                          m.end_support_code);
        Control* kc = main_ctl("Lbl_kc90", row);
        Control* uf = main_ctl("Lbl_uf_trykk", row);
        if (Bearing_checked(kind)) {
            set_back(kc, platform::kColorLightYellow);
            set_back(uf, platform::kColorLightYellow);
            set_caption(kc, Format(m.kc90[at(n)], "0.00"));
            if (uf) {
                uf->set_font_bold(true);
                uf->set_fore_color(m.uf_bearing[at(n)] > 1.0f ? platform::kColorRed : platform::kColorBlack);
                // With a kc,90, fc,90,d or bearing area that is not positive there is no utilisation.
                const bool computed = m.bearing_stress[at(n)] > 0 && m.kc90[at(n)] > 0 && m.fc90_d > 0;
                uf->set_caption(computed ? Format(m.uf_bearing[at(n)], "0.00") : "");
            }
            if (first || last) {
                for (const char* name : {"Txt_opp_L", "Txt_kc90"}) {
                    Control* t = main_ctl(name, row);
                    if (!t) continue;
                    if (last) t->set_enabled(true);
                    t->set_back_color(platform::kColorWhite);
                }
            }
            continue;
        }
        // A free or fixed end has no bearing check.
        set_caption(kc, "");
        if (uf) {
            uf->set_font_bold(false);
            uf->set_fore_color(platform::kColorBlack);
            uf->set_caption(kind == Support::Fixed ? "Innspent" : "Fri");
        }
        set_back(kc, platform::kColorButtonFace);
        set_back(uf, platform::kColorButtonFace);
        const int upto = last ? 5 : row;
        for (int i = row; i <= upto; ++i) {
            for (const char* name : {"Txt_opp_L", "Txt_kc90"}) {
                Control* t = main_ctl(name, i);
                if (!t) continue;
                if (i == row) t->set_back_color(platform::kColorButtonFace);
                t->set_text("");
            }
        }
    }
}

void Fill_section_list() {
    Control* list = main_ctl("Cmb_st_dim");
    const auto texts = Section_list_texts(model().beam_type);
    if (!list || !texts) return;
    list->clear();
    for (const auto& t : *texts) list->add_item(t);
}

void Blank_design_results() {
    reset_span_rows(0);
    Blank_support_bearing_rows();
    // The windows that show the checks of each span have nothing current to show.
    for (const char* name : {"cmd_detres", "Cmd_grid_krefter"})
        if (Control* c = main_ctl(name)) c->set_enabled(false);
}

}  // namespace tovran
