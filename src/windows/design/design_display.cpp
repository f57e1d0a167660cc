/*
 * Fills the main window's design-result labels and the buckling input window's per-span columns
 * from the values the model already holds, and blanks them again when nothing current is shown.
 * The routines that touch the main window look up its controls first and return doing nothing
 * while it is not loaded. Display rows count from zero, while the model's span and node arrays are
 * read at the one-based number, so span s goes to row s - 1 and reads index s. The span table
 * holds at most five rows and the bearing table six; the reset helpers clear captions and colours
 * before any row is filled, so rows left over from a larger model do not linger.
 */
#include "windows/design/design_display.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "calc/design/design.h"
#include "model/model.h"
#include "platform/format.h"
#include "platform/platform.h"
#include "windows/design/design_forms.h"
#include "windows/main/main_window_ui.h"

namespace tovran {

using platform::Control;
using platform::Format;

namespace {

// The main window's controls; null while the main window is not loaded (the design steps also
// run without any window), and then there is nothing to show.
MainWindowUi* shown_main_ui() { return model().main_form ? &main_ui() : nullptr; }

// Utilisation shown with its colour: red above 1.0, judged on the unrounded value.
void show_utilisation(Control& c, float uf, const char* pattern) {
    // Because the test uses the unrounded value, 1.004 is shown as "1.00" but still in red, while
    // exactly 1.0 stays black.
    c.set_fore_color(uf > 1.0f ? platform::kColorRed : platform::kColorBlack);
    c.set_caption(Format(uf, pattern));
}

// Turns a one-based span or node number into an index of a model array; callers pass only numbers
// from 1 up.
std::size_t at(int i) { return static_cast<std::size_t>(i); }

}  // namespace

void Show_design_strengths() {
    MainWindowUi* ui = shown_main_ui();
    if (!ui) return;
    const auto& m = model();
    ui->Lbl_fmd1.set_caption("fmd =");
    for (Control* c : {&ui->Lbl_fmd2, &ui->Lbl_fvd2, &ui->Lbl_fc90d2, &ui->Lbl_fvd1, &ui->Lbl_fmd1, &ui->Lbl_fc90d1})
        c->set_visible(true);
    ui->Lbl_fmd2.set_caption(Format(m.fm_y_d, "0.0"));
    ui->Lbl_fvd2.set_caption(Format(m.fv_d, "0.0"));
    ui->Lbl_fc90d2.set_caption(Format(m.fc90_d, "0.0"));
}

namespace {
// One value per span in a column of the buckling input window, while that window is loaded.
void show_per_span(platform::ControlArray BucklingInputUi::*column, const Arr<float, 5>& values) {
    BucklingInputUi* ui = loaded_buckling_input_ui();
    if (!ui) return;
    // Stops at the model's span count or at five columns, whichever comes first: with span_count
    // 7, only columns 0 to 4 are filled, from values[1] to values[5].
    for (int s = 1; s <= model().span_count && s <= 5; ++s) (ui->*column)[s - 1].set_caption(Format(values[at(s)], "0.00"));
}
}  // namespace

void Show_effective_lengths() { show_per_span(&BucklingInputUi::Lbl_leff, model().ltb_lef); }

void Show_buckling_factors() { show_per_span(&BucklingInputUi::Lbl_crit, model().ltb_kcrit); }

namespace {
void reset_span_rows(MainWindowUi& ui, int rows_in_use) {
    // All five rows are cleared, not only the rows in use; those at or past rows_in_use get the
    // button-face colour. With rows_in_use 2, rows 0 and 1 turn light yellow and rows 2 to 4 turn
    // grey.
    for (int r = 0; r <= 4; ++r) {
        for (const platform::ControlArray* row_labels :
             {&ui.lbl_bj, &ui.lbl_mxl, &ui.lbl_mom, &ui.Lbl_txl, &ui.lbl_tau, &ui.lbl_vipp}) {
            Control& c = (*row_labels)[r];
            c.set_caption("");
            c.set_back_color(r < rows_in_use ? platform::kColorLightYellow : platform::kColorButtonFace);
        }
        for (const platform::ControlArray* bold : {&ui.lbl_mom, &ui.lbl_tau, &ui.lbl_vipp}) (*bold)[r].set_font_bold(true);
    }
}

void blank_support_bearing_rows(MainWindowUi& ui) {
    for (int r = 0; r <= 5; ++r) {
        for (const platform::ControlArray* row_labels : {&ui.Lbl_opp_nr, &ui.Lbl_kc90, &ui.Lbl_uf_trykk}) {
            Control& c = (*row_labels)[r];
            c.set_caption("");
            c.set_back_color(platform::kColorButtonFace);
        }
    }
}
}  // namespace

void Show_span_checks() {
    MainWindowUi* ui = shown_main_ui();
    if (!ui) return;
    const auto& m = model();
    // Clamped to 0..5, so a negative span count fills no row and a count above five fills only
    // five.
    const int spans = std::max(0, std::min<int>(m.span_count, 5));
    reset_span_rows(*ui, spans);
    ui->cmd_detres.set_visible(true);
    ui->cmd_detres.set_enabled(true);
    ui->Cmd_grid_krefter.set_enabled(true);
    for (int s = 1; s <= spans; ++s) {
        const int row = s - 1;
        ui->lbl_bj[row].set_caption(Format(s, "0"));
        // Without a section modulus of at least 1e-6 the bending cells stay blank from the reset.
        // Of the two utilisations, the larger one is shown with its position; on a tie the
        // positive one is used.
        if (m.section_wyy >= 1e-6f) {
            const bool neg = m.uf_bending_neg[at(s)] > m.uf_bending_pos[at(s)];
            ui->lbl_mxl[row].set_caption(Format(neg ? m.x_uf_bending_neg[at(s)] : m.x_uf_bending_pos[at(s)], "0.0 "));
            show_utilisation(ui->lbl_mom[row], neg ? m.uf_bending_neg[at(s)] : m.uf_bending_pos[at(s)], "0.00 ");
        }
        if (m.section_shear_area >= 1e-6f) {
            ui->Lbl_txl[row].set_caption(Format(m.x_uf_shear[at(s)], "0.0 "));
            show_utilisation(ui->lbl_tau[row], m.uf_shear[at(s)], "0.00 ");
        }
    }
    // With the lateral-torsional check off, the whole column is greyed, and the return leaves its
    // cells empty.
    if (m.ltb_check_off != 0) {
        for (Control& c : ui->lbl_vipp) c.set_back_color(platform::kColorButtonFace);
        return;
    }
    for (int s = 1; s <= spans; ++s) show_utilisation(ui->lbl_vipp[s - 1], m.uf_ltb[at(s)], "0.00 ");
}

void Blank_support_bearing_rows() {
    if (MainWindowUi* ui = shown_main_ui()) blank_support_bearing_rows(*ui);
}

void Show_support_bearing() {
    MainWindowUi* ui = shown_main_ui();
    if (!ui) return;
    const auto& m = model();
    ui->Lbl_kc90_1.set_caption("kc90");
    ui->Lbl_uf_trykk1.set_caption("Uf");
    blank_support_bearing_rows(*ui);
    for (Control& c : ui->Lbl_kc90) {
        c.set_font_bold(false);
        c.set_fore_color(platform::kColorBlack);
    }
    // Clamped to 0..6 for the same reason as the span count, and `last` is then the highest node
    // shown.
    const int nodes = std::max(0, std::min<int>(m.node_count, 6));
    for (int n = 1; n <= nodes; ++n) {
        const int row = n - 1;
        ui->Lbl_opp_nr[row].set_caption(Format(n, "0"));
        const bool first = n == 1, last = n == nodes;
        const Support kind = Node_support(n, nodes, m.start_support_code, m.end_support_code);
        Control& kc = ui->Lbl_kc90[row];
        Control& uf = ui->Lbl_uf_trykk[row];
        if (Bearing_checked(kind)) {
            kc.set_back_color(platform::kColorLightYellow);
            uf.set_back_color(platform::kColorLightYellow);
            kc.set_caption(Format(m.kc90[at(n)], "0.00"));
            uf.set_font_bold(true);
            uf.set_fore_color(m.uf_bearing[at(n)] > 1.0f ? platform::kColorRed : platform::kColorBlack);
            // With a kc,90, fc,90,d or bearing area that is not positive there is no utilisation.
            const bool computed = m.bearing_stress[at(n)] > 0 && m.kc90[at(n)] > 0 && m.fc90_d > 0;
            uf.set_caption(computed ? Format(m.uf_bearing[at(n)], "0.00") : "");
            // Only end nodes have their length and kc90 input boxes turned white, and only the
            // last node's boxes are also enabled.
            if (first || last) {
                for (Control* t : {&ui->Txt_opp_L[row], &ui->Txt_kc90[row]}) {
                    if (last) t->set_enabled(true);
                    t->set_back_color(platform::kColorWhite);
                }
            }
            continue;
        }
        // A free or fixed end has no bearing check.
        kc.set_caption("");
        uf.set_font_bold(false);
        uf.set_fore_color(platform::kColorBlack);
        uf.set_caption(kind == Support::Fixed ? "Innspent" : "Fri");
        kc.set_back_color(platform::kColorButtonFace);
        uf.set_back_color(platform::kColorButtonFace);
        // At a free or fixed last node, every row from its own to row 5 has its input boxes
        // emptied, though only its own row is greyed. With 3 nodes and the last one fixed, rows 2
        // to 5 are emptied.
        const int upto = last ? 5 : row;
        for (int i = row; i <= upto; ++i) {
            for (Control* t : {&ui->Txt_opp_L[i], &ui->Txt_kc90[i]}) {
                if (i == row) t->set_back_color(platform::kColorButtonFace);
                t->set_text("");
            }
        }
    }
}

void Fill_section_list() {
    MainWindowUi* ui = shown_main_ui();
    const auto texts = Section_list_texts(model().beam_type);
    // The texts are looked up even without a window; when there are none for the beam type, the
    // list keeps its current items.
    if (!ui || !texts) return;
    ui->Cmb_st_dim.clear();
    for (const auto& t : *texts) ui->Cmb_st_dim.add_item(t);
}

std::optional<std::string> Section_properties_out_of_range() {
    const Model& m = model();
    // All four properties must be finite; any infinity or NaN gives the message, in the language
    // the window is shown in.
    if (std::isfinite(m.section_iyy) && std::isfinite(m.section_wyy) && std::isfinite(m.section_area) &&
        std::isfinite(m.section_shear_area))
        return std::nullopt;
    return Ui_norwegian()
               ? "Tverrsnittsverdiene (I, W, A) er utenfor tallområdet programmet kan regne med. Kontroller "
                 "lastene, spennviddene og tverrsnittet; ingen resultater vises."
               : "The section properties (I, W, A) are beyond the range of numbers the program can compute "
                 "with. Check the loads, the span lengths and the section; no results are shown.";
}

void Blank_design_results() {
    MainWindowUi* ui = shown_main_ui();
    if (!ui) return;
    // Passing 0 rows in use greys all five span rows as well as clearing them.
    reset_span_rows(*ui, 0);
    blank_support_bearing_rows(*ui);
    // The windows that show the checks of each span have nothing current to show.
    ui->cmd_detres.set_enabled(false);
    ui->Cmd_grid_krefter.set_enabled(false);
}

}  // namespace tovran
