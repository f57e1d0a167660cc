#include "windows/main/main_window.h"

#include "model/program.h"
#include "windows/files/project_file.h"

namespace tovran {

FrmTovranMain::FrmTovranMain() : FormWithUi("frm_Tovran_Main", Create_main_window_controls) {
    Wire_field_handlers(ui());
    Wire_section_handlers(ui());
    Wire_support_table_handlers(ui());
    Wire_span_handlers(ui());
    Wire_end_support_handlers(ui());
    Wire_command_handlers(ui());
}

platform::Form& main_window() {
    Model& m = model();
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
    for (const char* name : {"frm_T_egenlast", "frm_T_nyttelast", "frm_Tovran_about", "frm_Tovran_default",
                             "frm_T_comb1", "frm_T_comb2", "frm_T_grid_mom_Shear_disp_comb"}) {
        if (auto* f = p.loaded_form(name)) f->unload();
    }
    for (auto* f : p.loaded_forms())
        if (f != this) f->unload();
    model().main_form = nullptr;
    model().main_form_alias = nullptr;
}


}  // namespace tovran
