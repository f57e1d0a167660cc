// The menus and command buttons of the main window: the File menu, Setup, the classes window,
// the two printouts, help and about; the load buttons, the result and explanation windows, the
// language buttons and the two EN 1990 expressions. Every window but the main window is shown
// modally.
#include <string>

#include "model/program.h"
#include "windows/main/editing.h"
#include "windows/main/fields.h"
#include "windows/main/main_window.h"
#include "windows/texts/message_boxes.h"
#include "model/model.h"
#include "windows/texts/captions.h"
#include "windows/texts/help.h"

namespace tovran {

using platform::Control;

namespace {

void Hide_window(const char* name) {
    if (platform::Form* f = platform::platform().loaded_form(name)) f->hide();
}

// The load windows open only while every span length is valid.
void Load_button_click(const char* hide, const char* show) {
    if (model().span_input_invalid == kTrue) return;
    Hide_window(hide);
    Show_window_modal(show);
}

void File_command(std::int16_t item) {
    model().saved_caption = main_window().caption();
    Run_file_menu_command(item);
}

void Recent_file_command(std::int16_t index) {
    model().saved_caption = main_window().caption();
    Open_recent_file(index);
}

void Combination_pictures_click() {
    Show_window_modal(model().combination_type == 1 ? "frm_T_comb1" : "frm_T_comb2");
}

void Combination_formulas_click() {
    if (Loading()) return;
    const Model& m = model();
    if (m.annex_code == "Euc")
        Show_window_modal("Frm_Tovran_loadcomb_ec");
    else if (m.annex_code == "Swe")
        Show_window_modal("frm_Tovran_loadcomb_sw");
    else if (m.annex_code == "Nor")
        Show_window_modal("Frm_Tovran_loadcomb_no");
}

void Language_click(bool english) {
    if (Loading()) return;
    model().ui_language = english ? "Eng" : "Nor";
    if (english)
        Set_main_captions_eng();
    else
        Set_main_captions_nor();
    Run_design_calculation();
}

void Equation_click(const char* equation) {
    if (Loading()) return;
    model().combination_equation = equation;
    Run_design_calculation();
}

void on_click(platform::Form& f, const std::string& name, int index, std::function<void()> handler) {
    if (Control* c = f.find(name, index)) c->on_click = std::move(handler);
}

void on_click(platform::Form& f, const std::string& name, std::function<void()> handler) {
    on_click(f, name, -1, std::move(handler));
}

}  // namespace

void Show_window_modal(const std::string& name) {
    if (platform::Form* f = platform::platform().form_if_registered(name)) f->show(true);
}

void Print_command(bool detailed) {
    Model& m = model();
    // A printout shows only results that belong to the input on show.
    if (!Results_are_current() || m.beam_unstable == kTrue || m.span_input_invalid == kTrue ||
        m.nothing_to_compute == kTrue) {
        Show_message_current(500);
        return;
    }
    auto& services = platform::platform().services();
    try {
        if (!services.print_dialog()) return;  // cancelled: nothing printed
        m.printout_kind = detailed ? "max2" : "";
        Print_report();
        services.printer_end_doc();
    } catch (const std::exception& e) {
        Show_processing_failure(e.what());
    }
}

void Wire_command_handlers(platform::Form& f) {
    for (std::int16_t i = 1; i <= 3; ++i) on_click(f, "mnufileitem", i, [i] { File_command(i); });
    for (std::int16_t i = 0; i <= 4; ++i) on_click(f, "mnurecentfile", i, [i] { Recent_file_command(i); });
    on_click(f, "mnuexit", [] { main_window().unload(); });
    on_click(f, "mnusetup", [] { Show_window_modal("frm_Tovran_default"); });
    on_click(f, "mnuklasse", [] { Show_window_modal("Frm_Tovran_fak_klass"); });
    on_click(f, "mnumax1", [] { Print_command(false); });
    on_click(f, "mnumax2", [] { Print_command(true); });
    on_click(f, "mnuhelpcontents", [] { Show_help_contents(); });
    on_click(f, "mnuabout", [] { Show_window_modal("frm_Tovran_about"); });

    auto g_window = [] { Load_button_click("frm_T_nyttelast", "frm_T_egenlast"); };
    auto q1_window = [] { Load_button_click("frm_T_egenlast", "frm_T_nyttelast"); };
    on_click(f, "Cmdegenlast", g_window);
    on_click(f, "Picegenlast", g_window);
    on_click(f, "Cmdnyttelast", q1_window);
    on_click(f, "Picnyttelast", q1_window);
    on_click(f, "Cmdnyttelast_2", [] { Load_button_click("frm_T_egenlast", "frm_T_nyttelast_2"); });
    on_click(f, "Cmd_grid_krefter", [] { Show_window_modal("frm_T_grid_mom_Shear_disp_comb"); });
    on_click(f, "cmd_detres", [] { Show_window_modal("frm_Tovran_detailedresult"); });
    on_click(f, "Cmd_loadcomb2", Combination_pictures_click);
    on_click(f, "Cmd_input_vipping", [] { Show_window_modal("frm_Tovran_vipp_input"); });
    on_click(f, "Cmd_vipp_text", [] { Show_window_modal("frm_Tovran_vipp"); });
    on_click(f, "Cmd_opplegg", [] { Show_window_modal("frm_Tovran_opplegg"); });
    on_click(f, "Cmd_tverrsnitt", [] { Show_window_modal("frm_Tovran_Prop"); });
    on_click(f, "Cmd_610a_b", Combination_formulas_click);
    on_click(f, "Cmd_eng", [] { Language_click(true); });
    on_click(f, "Cmd_nor", [] { Language_click(false); });
    on_click(f, "Opt_610a", [] { Equation_click("610a"); });
    on_click(f, "Opt_610b", [] { Equation_click("610b"); });
}

}  // namespace tovran
