/*
 * Creates the main window, gives its numeric fields names built from the captions of nearby
 * labels, and wires each group of event handlers. main_window() returns the model's main form once
 * it is set; until then it looks the window up on the platform by name, and main_ui and MW both go
 * through it. Closing the window first offers to save. Unloading it sets the program's ended flag,
 * unloads the listed windows and then every other loaded form, and clears the model's two pointers
 * to the main form.
 */
#include "windows/main/main_window.h"

#include <string>

#include "model/model.h"
#include "model/program.h"
#include "windows/common/fields.h"
#include "windows/files/project_file.h"

namespace tovran {

namespace {

// The main window's numeric fields by the labels the user sees by them: the span lengths under
// their frame, the section sizes under theirs, kc90 and the bearing length by support.
std::string Main_field_name(const platform::Control& c) {
    MainWindowUi& ui = platform::ui_of<MainWindowUi>(*c.form());
    const bool nor = Ui_norwegian();
    // The label number is one more than the array index, so Txtfelt[0] is named after the Frafelt
    // caption with ", span 1" added, or ", felt 1" in Norwegian.
    const std::string number = std::to_string(c.index() + 1);
    if (c.name() == "Txtfelt") return Caption_as_name(ui.Frafelt.caption()) + (nor ? ", felt " : ", span ") + number;
    if (c.name() == "Txt_kc90" || c.name() == "Txt_opp_L") {
        const platform::Control& label = c.name() == "Txt_kc90" ? ui.Lbl_kc90_1 : ui.lbl_opp_l;
        return Caption_as_name(label.caption()) + (nor ? " ved opplegg " : " at support ") + number;
    }
    // Only b, h and d get a name here, made from their own label and the caption of the section
    // frame.
    for (auto [box, label] : {std::pair{&ui.Txt_b1, &ui.Lbl_b}, std::pair{&ui.Txt_h1, &ui.Lbl_h},
                              std::pair{&ui.Txt_d, &ui.Lbl_d}})
        if (&c == box) return Caption_as_name(label->caption()) + " under " + Caption_as_name(ui.Fra_dim_main.caption());
    // Any other control of the window gets an empty name.
    return {};
}

}  // namespace

FrmTovranMain::FrmTovranMain() : FormWithUi("frm_Tovran_Main", Create_main_window_controls) {
    Register_field_namer(name(), Main_field_name);
    Wire_field_handlers(ui());
    Wire_section_handlers(ui());
    Wire_support_table_handlers(ui());
    Wire_span_handlers(ui());
    Wire_end_support_handlers(ui());
    Wire_command_handlers(ui());
}

platform::Form& main_window() {
    Model& m = model();
    // The model's pointer takes priority once set; before that, the platform supplies the form by
    // its name.
    if (m.main_form) return *m.main_form;
    return platform::platform().form("frm_Tovran_Main");
}

MainWindowUi& main_ui() { return platform::ui_of<MainWindowUi>(main_window()); }

platform::Control& MW(const std::string& name, int index) { return main_window().ctl(name, index); }

bool program_ended() { return program().ended; }

void FrmTovranMain::Form_QueryClose() {
    if (Ask_to_save_before_closing()) unload();
}

void FrmTovranMain::Form_Unload() {
    // Closing the main window ends the program: the other windows go with it.
    program().ended = true;
    auto& p = platform::platform();
    // These windows are unloaded first, by name, and only if they are loaded.
    for (const char* name : {"frm_T_egenlast", "frm_T_nyttelast", "frm_Tovran_about", "frm_Tovran_default",
                             "frm_T_comb1", "frm_T_comb2", "frm_T_grid_mom_Shear_disp_comb"}) {
        if (auto* f = p.loaded_form(name)) f->unload();
    }
    // Any form still loaded is unloaded as well, except this window, which is already in its own
    // Unload.
    for (auto* f : p.loaded_forms())
        if (f != this) f->unload();
    // With both pointers cleared, main_window() falls back to looking the window up on the
    // platform.
    model().main_form = nullptr;
    model().main_form_alias = nullptr;
}


}  // namespace tovran
