// The windows of the timber design: the classes window (load-duration class, service class,
// ksys), the section-properties window, and the lateral-buckling input and definition windows.
#include "windows/design/design_forms.h"

#include <cmath>
#include <memory>
#include <string>

#include "model/program.h"
#include "calc/design/design.h"
#include "windows/design/refused_entry.h"
#include "windows/design/design_display.h"
#include "windows/main/editing.h"
#include "windows/common/fields.h"
#include "windows/main/main_window.h"
#include "model/model.h"
#include "platform/format.h"
#include "windows/texts/explanatory_texts.h"

namespace tovran {

using platform::Control;
using platform::ControlKind;
using platform::Format;

namespace {

// Converts a span number to an index into the model's per-span arrays; callers here always pass s
// = i + 1 for control index i, so element 0 of those arrays is never read or written by this file.
std::size_t at(int i) { return static_cast<std::size_t>(i); }

// The same string registers the window in Register_design_forms and finds it again through form,
// form_if_registered and loaded_form, so a change must be made here only.
constexpr const char* kClassesWindow = "Frm_Tovran_fak_klass";
constexpr const char* kBucklingInputWindow = "frm_Tovran_vipp_input";

// Shows a registered window modally; nothing when the window is not part of the program.
void show_modal_if_registered(const std::string& name) {
    // form_if_registered yields null for a name never registered, and then the click does nothing;
    // otherwise show(true) opens the window modally.
    if (platform::Form* f = platform::platform().form_if_registered(name)) f->show(true);
}

// ---- Classes window -------------------------------------------------------------------------

class FrmTovranFakKlass : public platform::FormWithUi<ClassesWindowUi> {
public:
    // Each load-duration option stores class i + 1, so Opt_Lastvarighet[3] stores class 4, and
    // each service-class option likewise stores 1 to 3; both then recalculate at once. The ksys
    // field goes through Txt_ksy_LostFocus, and OK and the close box both pass through refused_
    // before unloading.
    FrmTovranFakKlass() : FormWithUi(kClassesWindow, create_controls) {
        ClassesWindowUi& u = ui();
        for (int i = 0; i <= 4; ++i)
            u.Opt_Lastvarighet[i].on_click = [i] {
                // While the model's loading flag equals kTrue, a click neither stores a class nor
                // recalculates.
                if (model().loading_in_progress == kTrue) return;
                model().load_duration_class = static_cast<std::int16_t>(i + 1);
                Run_design_calculation();
            };
        for (int i = 0; i <= 2; ++i)
            u.Opt_klimaklasse[i].on_click = [i] {
                if (model().loading_in_progress == kTrue) return;
                model().service_class = static_cast<std::int16_t>(i + 1);
                Run_design_calculation();
            };
        Control& txt = u.Txt_ksy;
        txt.on_got_focus = [&txt] { Field_got_focus(txt); };
        // The lambdas capture the control itself by reference, which holds as long as the window's
        // controls exist.
        txt.on_lost_focus = [this, &txt] { Txt_ksy_LostFocus(txt); };
        u.Cmd_lastvar.on_click = [] { show_modal_if_registered("frm_Tovran_lastvarighet"); };
        u.Cmd_klima.on_click = [] { show_modal_if_registered("frm_Tovran_klima"); };
        // OK is ignored while refused_ reports a refused entry; otherwise the window unloads first
        // and only then are the results brought up to date.
        u.cmd_OK.on_click = [this] {
            if (refused_.keeps_open()) return;
            unload();
            Bring_results_up_to_date();
        };
        // Captions are set once, at construction, in the language current then, through the same
        // helper the rest of the program can call.
        Set_classes_window_captions(u, Ui_norwegian());
    }

    // When may_close refuses, returning without unload keeps the window open; the close path
    // otherwise matches OK.
    void Form_QueryClose() override {
        if (!refused_.may_close(*this)) return;
        unload();
        Bring_results_up_to_date();
    }

    // The window is 30% of the main window's width and 32% of its height, centred horizontally
    // just below the main window's top; with a main width of 10000 the window is 3000 wide and
    // starts 3500 right of main.left().
    void Form_Load() override {
        platform::Form& main = main_window();
        const float w = 0.30f * main.width(), h = 0.32f * main.height();
        move(main.left() + main.width() / 2 - w / 2, main.top() + 0.01f * main.height(), w, h);
    }

    // Every activation widens the window to 34% of the main width, keeping its place and height,
    // then lays out the frames from that size and finally copies the model's classes and ksys into
    // the controls.
    void Form_Activate() override {
        ClassesWindowUi& u = ui();
        platform::Form& main = main_window();
        move(left(), top(), 0.34f * main.width(), height());
        const float W = width(), H = height();
        Control& lastvar = u.Fra_lastvar;
        lastvar.move(0.02f * W, 0.02f * H, 0.48f * W, 0.85f * H);
        for (int i = 0; i <= 4; ++i)
            u.Opt_Lastvarighet[i].move(0.05f * lastvar.width(), 0.12f * lastvar.height() + 450.0f * i);
        u.Cmd_lastvar.move(0.35f * lastvar.width(), 0.85f * lastvar.height());
        Control& klima = u.Fra_klimaklasse;
        // The service-class frame sits 100 units right of the load-duration frame, at 90% of its
        // width and 1/2.5 of its height.
        klima.move(lastvar.left() + lastvar.width() + 100, lastvar.top(), 0.9f * lastvar.width(),
                   lastvar.height() / 2.5f);
        for (int i = 0; i <= 2; ++i)
            u.Opt_klimaklasse[i].move(0.1f * klima.width() + 600.0f * i, 0.3f * klima.height());
        Control& ksy = u.Fra_ksy;
        // The ksys frame keeps the fixed height given in create_controls; only its place and width
        // follow the other frames.
        ksy.move(klima.left(), klima.top() + klima.height() + 50, klima.width(), ksy.height());
        u.Cmd_klima.move(0.35f * klima.width(), 0.6f * klima.height());
        u.cmd_OK.move(0.65f * W, 0.65f * H);

        const Model& m = model();
        // Service class 3 is not offered for LVL and the I-joist (their handlers change it to 2).
        const BeamType beam_type = m.beam_type;
        // Visibility is worked out at each activation, so a beam type changed while the window was
        // closed takes effect the next time it is shown.
        u.Opt_klimaklasse[2].set_visible(!(beam_type == BeamType::Lvl || beam_type == BeamType::IJoist));
        // A class outside 1..5 (or 1..3 below) selects no option, leaving the options as they
        // were.
        if (m.load_duration_class >= 1 && m.load_duration_class <= 5)
            u.Opt_Lastvarighet[m.load_duration_class - 1].set_value(platform::kOptionTrue);
        if (m.service_class >= 1 && m.service_class <= 3)
            u.Opt_klimaklasse[m.service_class - 1].set_value(platform::kOptionTrue);
        // ksys is shown with two decimals here, while the field rule in Txt_ksy_LostFocus uses the
        // format "0.0".
        u.Txt_ksy.set_text(Format(model().ksys, "0.00 "));
        // Forgets any refused entry from an earlier showing, so OK and the close box start out
        // free to close.
        refused_.clear();
    }

private:
    // Shared by the ksys field handler, OK and Form_QueryClose: read records a refused entry,
    // keeps_open and may_close consult it, clear resets it.
    RefusedEntry refused_;

    // Creates the controls with their fixed sizes only; the frames are added first so the options,
    // buttons, label and field can be placed inside them, and all positions are set later in
    // Form_Load and Form_Activate.
    static ClassesWindowUi create_controls(platform::Form& f) {
        f.move(0, 0, 5400, 3600);
        Control& lastvar = f.add(ControlKind::Frame, "Fra_lastvar");
        Control& klima = f.add(ControlKind::Frame, "Fra_klimaklasse");
        Control& ksy = f.add(ControlKind::Frame, "Fra_ksy");
        for (Control* fr : {&lastvar, &klima, &ksy}) fr->set_fore_color(platform::kColorBlue);
        ksy.set_height(735);
        for (int i = 0; i <= 4; ++i)
            f.add(ControlKind::OptionButton, "Opt_Lastvarighet", i, &lastvar).move(0, 0, 2295, 255);
        // The two information buttons show the information sign instead of a caption.
        Control& lastvar_info = f.add(ControlKind::CommandButton, "Cmd_lastvar", -1, &lastvar);
        lastvar_info.move(0, 0, 555, 315);
        lastvar_info.set_picture("info");
        for (int i = 0; i <= 2; ++i) {
            Control& o = f.add(ControlKind::OptionButton, "Opt_klimaklasse", i, &klima);
            o.move(0, 0, 495, 195);
            // Service-class option i is captioned with its class number i + 1.
            o.set_caption(std::to_string(i + 1));
        }
        Control& klima_info = f.add(ControlKind::CommandButton, "Cmd_klima", -1, &klima);
        klima_info.move(0, 0, 555, 315);
        klima_info.set_picture("info");
        Control& label = f.add(ControlKind::Label, "Lbl_ksy", -1, &ksy);
        label.move(120, 240, 615, 255);
        label.set_caption("ksys =");
        f.add(ControlKind::TextBox, "Txt_ksy", -1, &ksy).move(960, 240, 735, 300);
        Control& ok = f.add(ControlKind::CommandButton, "cmd_OK");
        ok.move(0, 0, 735, 375);
        ok.set_caption("OK");
        return ClassesWindowUi(f);
    }

    // The accept closure stores the number before testing it, so on_accept stores exactly the
    // value just tested; the shared_ptr lets both closures, kept in rule, reach the same float.
    void Txt_ksy_LostFocus(Control& txt) {
        // Only an accepted ksys reaches the model; a refused one stays in the field, green.
        FieldRule rule;
        auto value = std::make_shared<float>(0.0f);
        rule.accept = [value](float v) {
            *value = v;
            // Inclusive range: 1.0 and 1.2 are accepted, 0.99 or 1.25 are refused and trigger
            // warn.
            return v >= 1.0f && v <= 1.2f;
        };
        rule.on_accept = [value] { model().ksys = *value; };
        rule.warn = [] { Show_field_warning(" ksys < 1 Or >1.2", " ksys < 1 eller >1.2"); };
        rule.format = "0.0";
        // Unlike the two buckling fields, which leave this setting at its default, the ksys rule
        // turns return_focus_on_reject off.
        rule.return_focus_on_reject = false;
        refused_.read(txt, rule);
    }
};

// ---- Section-properties window ----------------------------------------------------------------

class FrmTovranProp : public platform::FormWithUi<SectionPropertiesUi> {
public:
    FrmTovranProp() : FormWithUi("frm_Tovran_Prop", create_controls) {
        // OK only closes; the window shows values and changes nothing in the model, so no
        // recalculation follows.
        ui().cmd_OK.on_click = [this] { unload(); };
    }

    // With the designed width of 6600 and a main width of 20000, left is 10000 − 3300 = 6700 while
    // the window becomes 9000 wide.
    void Form_Load() override {
        SectionPropertiesUi& u = ui();
        platform::Form& main = main_window();
        // Centred with the designed width, then resized.
        const float left = main.width() / 2 - width() / 2;
        move(left, 0.01f * main.height(), 0.45f * main.width(), 0.25f * main.height());
        const float W = width(), H = height();
        Control& fr = u.Fra_Iyy_Wyy;
        fr.move(0.015f * W, 0.05f * H, 0.93f * W, 0.6f * H);
        u.cmd_OK.move(0.42f * W, 0.7f * H, 855, 375);
        Control& corner = u.Lblfeltprop;
        corner.move(0.027f * fr.width(), 0.15f * fr.height(), 1030, 310);
        const Control* above = &corner;
        // Each row label starts 10 units above the bottom of the one above, so their borders
        // overlap into single lines.
        for (Control* row : {&u.Lbl_iyy, &u.Lbl_wyy, &u.Lbl_azz}) {
            row->move(corner.left(), above->top() + above->height() - 10, corner.width(), 310);
            above = row;
        }
        const Control* before = &corner;
        for (int i = 0; i <= 4; ++i) {
            Control& head = u.Lblfelt_prop[i];
            // Each span heading overlaps its left neighbour by 10 units, and the three value cells
            // of that span take the heading's left and width.
            head.move(before->left() + before->width() - 10, corner.top(), 1030, corner.height());
            before = &head;
            u.Lbl_iyy_val[i].move(head.left(), u.Lbl_iyy.top(), head.width(), u.Lbl_iyy.height());
            u.Lbl_wyy_val[i].move(head.left(), u.Lbl_wyy.top(), head.width(), u.Lbl_iyy.height());
            u.Lbl_azz_val[i].move(head.left(), u.Lbl_azz.top(), head.width(), u.Lbl_iyy.height());
        }
    }

    void Form_Activate() override {
        SectionPropertiesUi& u = ui();
        const Model& m = model();
        set_caption(Ui_norwegian() ? "Tverrsnittsverdier " : "Section properties");
        u.Fra_Iyy_Wyy.set_caption("(mm4), (mm3), (mm2)");
        // All fifteen value cells are emptied first, so columns beyond the current span count, or
        // all of them when nothing is shown, stay blank.
        for (const platform::ControlArray* values : {&u.Lbl_iyy_val, &u.Lbl_wyy_val, &u.Lbl_azz_val})
            for (Control& c : *values) c.set_caption("");
        // A beam type without section dimensions (the I-joist) has no section values to show,
        // nor has a section whose last run did not end (a refused entry, values out of range).
        const bool shown = Has_design_values(m.beam_type) && Results_belong_to_input() &&
                           !Section_properties_out_of_range();
        // The model holds one set of section values, so every shown span column gets the same
        // three numbers; columns beyond the fifth have no cells and are skipped.
        const int columns = shown ? m.span_count : 0;
        for (int i = 0; i < columns && i <= 4; ++i) {
            u.Lbl_iyy_val[i].set_caption(Format_scientific(m.section_iyy));
            u.Lbl_wyy_val[i].set_caption(Format_scientific(m.section_wyy));
            u.Lbl_azz_val[i].set_caption(Format_scientific(m.section_area));
        }
        // OK is the window's only control and has the keyboard: Enter closes the window.
        if (u.cmd_OK.can_focus()) platform::platform().set_focus(&u.cmd_OK);
    }

private:
    static SectionPropertiesUi create_controls(platform::Form& f) {
        f.move(0, 0, 6600, 2400);
        Control& fr = f.add(ControlKind::Frame, "Fra_Iyy_Wyy");
        // Every table cell is a bordered label with alignment 2, placed in the frame; the value
        // cells are additionally given a light yellow background.
        auto cell = [&](const char* name, int index, const std::string& caption) -> Control& {
            Control& c = f.add(ControlKind::Label, name, index, &fr);
            c.set_border(true);
            c.set_alignment(2);
            c.set_caption(caption);
            return c;
        };
        cell("Lblfeltprop", -1, "Felt nr");
        for (int i = 0; i <= 4; ++i) cell("Lblfelt_prop", i, std::to_string(i + 1));
        cell("Lbl_iyy", -1, "Iy-y");
        cell("Lbl_wyy", -1, "Wy-y");
        cell("Lbl_azz", -1, "Ax-x");
        for (const char* n : {"Lbl_iyy_val", "Lbl_wyy_val", "Lbl_azz_val"})
            for (int i = 0; i <= 4; ++i) cell(n, i, "").set_back_color(platform::kColorLightYellow);
        f.add(ControlKind::CommandButton, "cmd_OK").set_caption("OK");
        return SectionPropertiesUi(f);
    }
};

// ---- Buckling input window -----------------------------------------------------------------

class FrmTovranVippInput : public platform::FormWithUi<BucklingInputUi> {
public:
    // Each span has a distance field (Txt_l_stag) and a factor field (Txt_le_fak), both read
    // through refused_ on losing focus and both moving on with Enter; the load-level options store
    // and recalculate, OK closes through refused_, and Cmd_lef opens the lef/l definition window
    // modally.
    FrmTovranVippInput() : FormWithUi(kBucklingInputWindow, create_controls) {
        BucklingInputUi& u = ui();
        for (int i = 0; i <= 4; ++i) {
            Control& l = u.Txt_l_stag[i];
            l.on_got_focus = [&l] { Field_got_focus(l); };
            l.on_lost_focus = [this, &l, i] { Txt_l_stag_LostFocus(l, i); };
            // The key arrives by reference so that enter_moves_on can set it to 0 and swallow the
            // Enter.
            l.on_key_press = [this, i](int& key) { enter_moves_on(ui().Txt_l_stag, i, key); };
        }
        for (int i = 0; i <= 4; ++i) {
            Control& f = u.Txt_le_fak[i];
            f.on_got_focus = [&f] { Field_got_focus(f); };
            f.on_lost_focus = [this, &f, i] { Txt_le_fak_LostFocus(f, i); };
            f.on_key_press = [this, i](int& key) { enter_moves_on(ui().Txt_le_fak, i, key); };
        }
        for (int i = 0; i <= 1; ++i)
            u.Opt_angrepspunkt[i].on_click = [i] {
                // Option 0 (top of beam) stores 0, option 1 (bottom of beam) stores 1; unlike the
                // classes window there is no check of the loading flag.
                model().ltb_load_at_tension_edge = static_cast<std::int16_t>(i);
                Run_design_calculation();
            };
        u.Cmd_ok.on_click = [this] {
            if (refused_.keeps_open()) return;
            unload();  // the window is gone; only the recalculation follows
            Run_design_calculation();
        };
        // The definition window is looked up with form, not form_if_registered;
        // Register_design_forms registers it together with this window.
        u.Cmd_lef.on_click = [] { platform::platform().form("frm_Tovran_vipp_le").show(true); };
    }

    // The window is 32% by 50% of the main window and centred on it both ways; a 20000 by 12000
    // main window gives 6400 by 6000, placed 6800 right and 3000 below the main window's corner.
    void Form_Load() override {
        BucklingInputUi& u = ui();
        platform::Form& main = main_window();
        const float w = 0.32f * main.width(), h = 0.5f * main.height();
        move(main.left() + (main.width() - w) / 2, main.top() + (main.height() - h) / 2, w, h);
        const float W = width(), H = height();
        Control& fr = u.Fra_vipping;
        fr.move(0.02f * W, 0.02f * H, 0.9f * W, 0.35f * H);
        Control& pic = u.Pic_vipp;
        pic.move(0.015f * fr.width(), 0.1f * fr.height(), 0.96f * fr.width(), 0.88f * fr.height());
        Control& level = u.Fra_angrepspunkt;
        level.move(fr.left(), fr.top() + fr.height() + 50, fr.width(), 0.4f * fr.height());
        Control& o0 = u.Opt_angrepspunkt[0];
        o0.move(0.05f * level.width(), 0.3f * level.height());
        u.Opt_angrepspunkt[1].move(o0.left() + o0.width() + 200, 0.3f * level.height());
        Control& txt = u.Pic_txt_input;
        txt.move(fr.left(), 0.53f * H, 0.75f * W, 0.27f * H);
        // The drawing surface of the help picture is sized to the control here; Form_Activate
        // later sets its scale and prints into it.
        txt.surface().set_size_twips(txt.width(), txt.height());
        u.Cmd_ok.move(0.35f * W, 0.82f * H);
        u.Cmd_lef.move(0.6f * W, 0.82f * H);

        // The table of span columns.
        Control& head = u.Lbl_felt_vipp;
        // Table layout inside Pic_vipp: the heading cell with four row labels stacked 300 apart
        // below it, then one 585-wide column per span to their right.
        head.move(0.02f * pic.width(), 0.05f * pic.height(), 1200, 300);
        const Control* above = &head;
        for (Control* row : {&u.lbl_avstand_stag, &u.Lbl_eff_vipp_fak, &u.Lbl_eff_vipp, &u.Lbl_crit1}) {
            row->move(head.left(), above->top() + above->height(), head.width(), 300);
            above = row;
        }
        for (int i = 0; i <= 4; ++i) {
            Control& col = u.Lbl_felt_nr_vipp[i];
            // Column i starts 585·i right of the heading, so with the heading 1200 wide column 2
            // starts at head.left() + 2370.
            col.move(head.left() + head.width() + 585.0f * i, head.top(), 585, 300);
            u.Txt_l_stag[i].move(col.left(), u.lbl_avstand_stag.top(), col.width(), 300);
            u.Txt_le_fak[i].move(col.left(), u.Lbl_eff_vipp_fak.top(), col.width(), 300);
            // The lef labels are 625 wide, wider than the 585 columns, and shift left by 5 units
            // per span, so neighbouring labels overlap slightly.
            u.Lbl_leff[i].move(col.left() - 5.0f * i, u.Lbl_eff_vipp.top(), 625, 300);
        }
        for (int i = 0; i <= 4; ++i) {
            const Control& leff = u.Lbl_leff[i];
            // kcrit labels line up under the lef labels, shifted right by 40 for span 2 and 30 for
            // spans 3 to 5, and are 650, 625 or 600 wide.
            const float left = i == 0 ? leff.left() : leff.left() + (i == 1 ? 40.0f : 30.0f);
            const float crit_w = i == 0 ? 650.0f : i == 4 ? 600.0f : 625.0f;
            u.Lbl_crit[i].move(left, u.Lbl_crit1.top(), crit_w, 300);
        }
    }

    // Every field and value of all five columns is first emptied, greyed and disabled; then only
    // the first min(span_count, 5) columns are enabled and filled from the model, so a span count
    // of 0 or less leaves the table fully disabled.
    void Form_Activate() override {
        BucklingInputUi& u = ui();
        const Model& m = model();
        const bool nor = Ui_norwegian();
        set_caption(nor ? "Vippeparametre" : "Parametre for lateral torsional buckling");
        u.Fra_vipping.set_caption(nor ? "Effektive vippelengde (m)og kcrit" : "Effective length of beam (m) and kcrit");
        u.Fra_angrepspunkt.set_caption(nor ? "Angrepspunkt for last" : "Location of load");
        u.Opt_angrepspunkt[0].set_caption(nor ? "Top av bjelke" : "Top of beam");
        u.Opt_angrepspunkt[1].set_caption(nor ? "Underkantav bjelke" : "Bottom of beam");

        const int spans = std::min<int>(m.span_count, 5);
        for (int i = 0; i <= 4; ++i) u.Lbl_felt_nr_vipp[i].set_caption("");
        // Only columns in use get a span number as heading; the rest stay blank.
        for (int s = 1; s <= spans; ++s) u.Lbl_felt_nr_vipp[s - 1].set_caption(Format(s, " 0"));
        const platform::ControlArray* const fields[] = {&u.Txt_l_stag, &u.Txt_le_fak};
        const platform::ControlArray* const values[] = {&u.Lbl_leff, &u.Lbl_crit};
        for (int i = 0; i <= 4; ++i) {
            for (const platform::ControlArray* row : fields) {
                Control& t = (*row)[i];
                t.set_text("");
                t.set_back_color(platform::kColorButtonFace);
                t.set_enabled(false);
            }
            for (const platform::ControlArray* row : values) {
                Control& l = (*row)[i];
                l.set_caption("");
                l.set_back_color(platform::kColorButtonFace);
                l.set_enabled(false);
            }
        }
        for (int s = 1; s <= spans; ++s) {
            const int i = s - 1;
            for (const platform::ControlArray* row : fields) {
                (*row)[i].set_enabled(true);
                (*row)[i].set_back_color(platform::kColorWindow);
            }
            for (const platform::ControlArray* row : values) {
                (*row)[i].set_enabled(true);
                (*row)[i].set_back_color(platform::kColorLightYellow);
            }
            // The model's buckling arrays are read by span number s, not by the control index i.
            u.Txt_l_stag[i].set_text(Format(m.ltb_brace_spacing[at(s)], "0.00"));
            u.Txt_le_fak[i].set_text(Format(m.ltb_lef_factor[at(s)], "0.00"));
            u.Lbl_leff[i].set_caption(Format(m.ltb_lef[at(s)], "0.00"));
            u.Lbl_crit[i].set_caption(Format(m.ltb_kcrit[at(s)], "0.00"));
        }
        // Choosing the option raises its Click when it changes, which stores and recalculates.
        u.Opt_angrepspunkt[m.ltb_load_at_tension_edge != 0 ? 1 : 0].set_value(platform::kOptionTrue);
        Control& txt = u.Pic_txt_input;
        // The help picture uses the same 0..100 coordinate frame as draw_table, with (0, 100) as
        // its top-left corner.
        Set_picture_scale(txt, 0, 100, 100, 0);
        Print_effective_length_help(txt);
        // A new showing starts with no refused entry; the focus then goes to the first distance
        // field only when it can take it, which it cannot with no span in use.
        refused_.clear();
        if (u.Txt_l_stag[0].can_focus()) platform::platform().set_focus(&u.Txt_l_stag[0]);
    }

    // The close box and Escape: what the fields refused never reached the model, so the window
    // goes with the values last accepted, unless the closing itself read a text it refuses.
    void Form_QueryClose() override {
        if (!refused_.may_close(*this)) return;
        unload();
        Bring_results_up_to_date();
    }

private:
    RefusedEntry refused_;

    // Rows and fields live inside the picture box, which itself lies in the frame; every table
    // label and field is centred with alignment 2.
    static BucklingInputUi create_controls(platform::Form& f) {
        f.move(0, 0, 6000, 5400);
        Control& fr = f.add(ControlKind::Frame, "Fra_vipping");
        Control& pic = f.add(ControlKind::PictureBox, "Pic_vipp", -1, &fr);
        auto label = [&](const char* name, int index, const std::string& caption) {
            Control& c = f.add(ControlKind::Label, name, index, &pic);
            c.set_caption(caption);
            c.set_alignment(2);
        };
        label("Lbl_felt_vipp", -1, "Felt nr.");
        label("lbl_avstand_stag", -1, "l");
        label("Lbl_eff_vipp_fak", -1, "lef/l");
        label("Lbl_eff_vipp", -1, "lef");
        label("Lbl_crit1", -1, "kcrit");
        for (int i = 0; i <= 4; ++i) label("Lbl_felt_nr_vipp", i, "");
        // The two rows of fields, tab positions 10.. and 20..
        for (auto [name, first_tab] : {std::pair{"Txt_l_stag", 10}, std::pair{"Txt_le_fak", 20}})
            for (int i = 0; i <= 4; ++i) {
                Control& t = f.add(ControlKind::TextBox, name, i, &pic);
                t.set_alignment(2);
                // Tab indices 10 to 14 and 20 to 24 make Tab walk the whole l row before the lef/l
                // row.
                t.set_tab_index(first_tab + i);
            }
        for (int i = 0; i <= 4; ++i) label("Lbl_leff", i, "");
        for (int i = 0; i <= 4; ++i) label("Lbl_crit", i, "");

        Control& level = f.add(ControlKind::Frame, "Fra_angrepspunkt");
        for (int i = 0; i <= 1; ++i)
            f.add(ControlKind::OptionButton, "Opt_angrepspunkt", i, &level).move(0, 0, 1800, 255);
        f.add(ControlKind::PictureBox, "Pic_txt_input");
        Control& ok = f.add(ControlKind::CommandButton, "Cmd_ok");
        ok.move(0, 0, 855, 375);
        ok.set_caption("OK");
        Control& lef = f.add(ControlKind::CommandButton, "Cmd_lef");
        lef.move(0, 0, 495, 375);
        lef.set_picture("lef");  // a beam and its effective length, for the definition of lef/l
        return BucklingInputUi(f);
    }

    // Enter moves to the same field of the next span; after the last span in use, from the l
    // row to the first lef/l field and from the lef/l row to the table picture.
    void enter_moves_on(const platform::ControlArray& row, int i, int& key) {
        // Keys other than Enter pass through untouched; Enter is consumed by zeroing the key.
        if (key != platform::kKeyEnter) return;
        key = 0;
        BucklingInputUi& u = ui();
        const int spans = std::min<int>(model().span_count, 5);
        Control* next = nullptr;
        // With three spans, Enter in the third l field moves to the first lef/l field, and in the
        // third lef/l field to the picture box; rows are told apart by address.
        if (i + 1 < spans)
            next = &row[i + 1];
        else if (&row == &u.Txt_l_stag)
            next = &u.Txt_le_fak[0];
        else
            next = &u.Pic_vipp;
        platform::platform().set_focus(next);
    }

    // The span number s selects both the span length tested and the brace-spacing element stored.
    void Txt_l_stag_LostFocus(Control& field, int i) {
        const int s = i + 1;
        FieldRule rule;
        auto value = std::make_shared<float>(0.0f);
        rule.accept = [s, value](float v) {
            // The distance is shown to two decimals: an entry equal to the span length as shown
            // (a default such as 3.456 m shown as "3.46") stands for the span length itself.
            const float span = model().span_length[at(s)];
            // The test compares the two-decimal texts, so with a span of 3.456 m an entry of 3.46
            // becomes 3.456 and passes, while 3.47 stays above the span and is refused.
            if (Format(span, "0.00") == Format(v, "0.00")) v = span;
            *value = v;
            // The lower bound excludes 0.30 itself; the upper bound admits the span length.
            return v > 0.3f && v <= span;
        };
        rule.on_accept = [s, value] { model().ltb_brace_spacing[at(s)] = *value; };
        rule.warn = [] { Show_field_warning(" l_stag =< 0.30 m or > span", " l_stag =< 0.3 m eller > feltlengde"); };
        rule.format = "0.00";
        refused_.read(field, rule);
    }

    void Txt_le_fak_LostFocus(Control& field, int i) {
        const int s = i + 1;
        FieldRule rule;
        auto value = std::make_shared<float>(0.0f);
        rule.accept = [value](float v) {
            *value = v;
            // Inclusive range: 0.2 and 2.0 are accepted as lef/l factors.
            return v >= 0.2f && v <= 2.0f;
        };
        rule.on_accept = [s, value] { model().ltb_lef_factor[at(s)] = *value; };
        rule.warn = [] { Show_field_warning("lef_faktor < 0.2 or > 2.0 ", " lef_faktor < 0.2 or > 2.0  "); };
        rule.format = "0.00";
        refused_.read(field, rule);
    }
};

// ---- Definition of lef/l ---------------------------------------------------------------------

class FrmTovranVippLe : public platform::FormWithUi<BucklingDefinitionUi> {
public:
    // OK only closes; the window shows a fixed table and changes nothing.
    FrmTovranVippLe() : FormWithUi("frm_Tovran_vipp_le", create_controls) {
        ui().Cmd_ok.on_click = [this] { unload(); };
    }

    // The window keeps its left, sits at half the main window's height, and draws both language
    // tables once; since visibility is set only here, the shown language is the one current when
    // the window loads.
    void Form_Load() override {
        BucklingDefinitionUi& u = ui();
        platform::Form& main = main_window();
        move(left(), 0.5f * main.height(), 0.51f * main.width(), 0.35f * main.height());
        const float W = width(), H = height();
        u.Pic_le_eng.move(0.01f * W, 0.02f * H, 0.96f * W, 0.7f * H);
        u.Pic_le_nor.move(0.01f * W, 0.03f * H, 0.96f * W, 0.63f * H);
        u.Cmd_ok.move(0.4f * W, 0.75f * H);
        const bool nor = Ui_norwegian();
        draw_table(u.Pic_le_eng, false);
        draw_table(u.Pic_le_nor, true);
        u.Pic_le_eng.set_visible(!nor);
        u.Pic_le_nor.set_visible(nor);
    }

    // Only the two known languages set a caption; any other language value leaves the caption
    // unchanged.
    void Form_Activate() override {
        if (model().ui_language == Language::English) set_caption("Definision of lef/l");
        if (model().ui_language == Language::Norwegian) set_caption("Definisjon av lef/l");
    }

    // The input window that opened this one becomes the active window again: it shows the
    // stored values afresh and takes the focus back into its first distance field.
    void Form_Unload() override {
        // Nothing is done while the program is ending; otherwise, only when the input window is
        // loaded and visible, its Form_Activate is handed to fire rather than called directly.
        if (program_ended()) return;
        auto& p = platform::platform();
        platform::Form* input = p.loaded_form(kBucklingInputWindow);
        if (input && input->visible()) p.fire([input] { input->Form_Activate(); });
    }

private:
    static BucklingDefinitionUi create_controls(platform::Form& f) {
        f.move(0, 0, 7800, 4200);
        f.add(ControlKind::PictureBox, "Pic_le_eng");
        f.add(ControlKind::PictureBox, "Pic_le_nor");
        Control& ok = f.add(ControlKind::CommandButton, "Cmd_ok");
        ok.set_caption("Ok");
        ok.move(0, 0, 855, 375);
        return BucklingDefinitionUi(f);
    }

    // EN 1995-1-1 Table 6.1: lef/l for a beam with torsionally restrained supports loaded at
    // its centre of gravity.
    static void draw_table(Control& pic, bool nor) {
        platform::Surface& s = pic.surface();
        s.set_size_twips(pic.width(), pic.height());
        // Rows are printed from y = 95 downward, so y grows toward the top of the picture.
        s.scale(0, 100, 100, 0);
        s.cls();
        struct Row {
            const char* beam;
            const char* load;
            const char* ratio;
        };
        const Row eng[] = {{"Type of beam", "Type of loading", "lef/l"},
                           {"Simply supported", "Constant moment", "1.0"},
                           {"", "Uniformly distributed load", "0.9"},
                           {"", "Concentrated force at the middle of the span", "0.8"},
                           {"Cantilever", "Uniformly distributed load", "0.5"},
                           {"", "Concentrated force at the free end", "0.8"}};
        const Row nor_rows[] = {{"Bjelketype", "Lasttype", "lef/l"},
                                {"Fritt opplagt", "Konstant moment", "1.0"},
                                {"", "Jevnt fordelt last", "0.9"},
                                {"", "Konsentrert kraft midt i spennet", "0.8"},
                                {"Utkrager", "Jevnt fordelt last", "0.5"},
                                {"", "Konsentrert kraft i fri ende", "0.8"}};
        const Row* rows = nor ? nor_rows : eng;
        double y = 95;
        // Six rows at y = 95, 82, 69, 56, 43 and 30, each underlined 11 lower: the first at 84,
        // the last at 19, just above the note printed at y = 14.
        for (int r = 0; r < 6; ++r, y -= 13) {
            // Three columns start at x = 2, 30 and 88: beam type, loading and the ratio.
            for (auto [x, text] : {std::pair{2.0, rows[r].beam}, std::pair{30.0, rows[r].load},
                                   std::pair{88.0, rows[r].ratio}}) {
                s.current_x = x;
                s.current_y = y;
                s.print(text);
            }
            s.line(0, y - 11, 100, y - 11);
        }
        s.current_x = 2;
        s.current_y = 14;
        s.print(nor ? "Forholdet gjelder for en bjelke med torsjonsstive opplegg, belastet i tyngdepunktet."
                    : "The ratio holds for a beam with torsionally restrained supports, loaded at its centre of gravity.");
    }
};

}  // namespace

// Looks the classes window up with form and returns its control set.
ClassesWindowUi& classes_window_ui() {
    return platform::ui_of<ClassesWindowUi>(platform::platform().form(kClassesWindow));
}

// Like classes_window_ui, but the lookup goes through form_if_registered.
ClassesWindowUi* classes_window_ui_if_registered() {
    return platform::ui_of<ClassesWindowUi>(platform::platform().form_if_registered(kClassesWindow));
}

// Finds the buckling input window only when it is loaded, matching the display routines, which
// leave an unloaded window alone.
BucklingInputUi* loaded_buckling_input_ui() {
    return platform::ui_of<BucklingInputUi>(platform::platform().loaded_form(kBucklingInputWindow));
}

// Option captions follow the order of the load-duration classes: index i is class i + 1, from
// permanent to instantaneous.
void Set_classes_window_captions(ClassesWindowUi& u, bool nor) {
    u.form.set_caption(nor ? "Klasser /faktorer" : "Classes/factors");
    u.Fra_lastvar.set_caption(nor ? "Lastvarighets klasse" : "Load_duration class");
    const char* const eng_opts[] = {"Permanent action", "Long term action", "Medium term action", "Short term action",
                                    "Instantaneous action"};
    const char* const nor_opts[] = {"Permanent last", "Langtid last", "Halvårs last", "Kort tids last",
                                    "Øyeblikks last"};
    for (int i = 0; i <= 4; ++i) u.Opt_Lastvarighet[i].set_caption(nor ? nor_opts[i] : eng_opts[i]);
    u.Fra_klimaklasse.set_caption(nor ? "Klima klasse" : "Service class");
    u.Fra_ksy.set_caption(nor ? "System styrke faktor" : "Load sharing factor");
}

// Example: 12345.6 gives e = 4 and mantissa "1.235", hence "1.235E+04"; −0.00042 gives e = −4 and
// "-4.200E-04".
std::string Format_scientific(float v) {
    // "0.000E+00": the mantissa rounded to three decimals, the exponent signed with two digits.
    // No number has no exponent: nothing is shown.
    if (!std::isfinite(v)) return "";
    // Zero is handled apart because log10(0) has no finite value.
    if (v == 0) return Format(0.0f, "0.000") + "E+00";
    int e = static_cast<int>(std::floor(std::log10(std::fabs(static_cast<double>(v)))));
    std::string mant = Format(static_cast<float>(v / std::pow(10.0, e)), "0.000");
    // Example: 9999.7 first gives e = 3 and mantissa "10.000"; raising e to 4 gives "1.000", so
    // the result is "1.000E+04".
    if (mant.rfind("10", 0) == 0 || mant.rfind("-10", 0) == 0) {  // 9.9996 rounds up to the next decade
        ++e;
        mant = Format(static_cast<float>(v / std::pow(10.0, e)), "0.000");
    }
    char exp[16];
    // For any finite float, e lies between −45 and 38, so the exponent always has exactly two
    // digits.
    std::snprintf(exp, sizeof exp, "E%c%02d", e < 0 ? '-' : '+', std::abs(e));
    return mant + exp;
}

namespace {

// The fields of the classes and buckling windows by their labels: ksys, and the brace spacing l
// and the factor lef/l of a span.
std::string Design_field_name(const Control& c) {
    // The field name is the caption of the row label passed through Caption_as_name; a span field
    // adds ", span" or ", felt" and its span number, index + 1; any other control gets an empty
    // name.
    const platform::Form& f = *c.form();
    if (c.name() == "Txt_ksy") return Caption_as_name(f.ctl("Lbl_ksy").caption());
    const char* label = c.name() == "Txt_l_stag" ? "lbl_avstand_stag" : c.name() == "Txt_le_fak" ? "Lbl_eff_vipp_fak" : nullptr;
    if (!label) return {};
    return Caption_as_name(f.ctl(label).caption()) + (Ui_norwegian() ? ", felt " : ", span ") +
           std::to_string(c.index() + 1);
}

}  // namespace

// The namer serves the two windows with input fields; each register_form call hands the platform a
// factory that makes a new window object when that name is needed, so this must run before any of
// these windows is shown by name.
void Register_design_forms() {
    auto& p = platform::platform();
    for (const char* window : {kClassesWindow, kBucklingInputWindow}) Register_field_namer(window, Design_field_name);
    p.register_form(kClassesWindow, [] { return std::make_unique<FrmTovranFakKlass>(); });
    p.register_form("frm_Tovran_Prop", [] { return std::make_unique<FrmTovranProp>(); });
    p.register_form(kBucklingInputWindow, [] { return std::make_unique<FrmTovranVippInput>(); });
    p.register_form("frm_Tovran_vipp_le", [] { return std::make_unique<FrmTovranVippLe>(); });
}

}  // namespace tovran
