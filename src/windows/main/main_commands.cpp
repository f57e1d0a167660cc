// The menus and command buttons of the main window: the File menu, Setup, the classes window,
// the two printouts, help and about; the load buttons, the result and explanation windows, the
// language buttons and the two EN 1990 expressions. Every window but the main window is shown
// modally.
#include <string>

#include "model/program.h"
#include "windows/design/design_display.h"
#include "windows/loads/loads.h"
#include "windows/main/editing.h"
#include "windows/common/fields.h"
#include "windows/main/main_window.h"
#include "windows/main/main_window_ui.h"
#include "windows/texts/message_boxes.h"
#include "model/model.h"
#include "windows/texts/captions.h"
#include "windows/texts/help.h"

namespace tovran {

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
    if (m.annex_code == Annex::Recommended)
        Show_window_modal("Frm_Tovran_loadcomb_ec");
    else if (m.annex_code == Annex::Sweden)
        Show_window_modal("frm_Tovran_loadcomb_sw");
    else if (m.annex_code == Annex::Norway)
        Show_window_modal("Frm_Tovran_loadcomb_no");
}

void Language_click(bool english) {
    if (Loading()) return;
    model().ui_language = english ? Language::English : Language::Norwegian;
    if (english)
        Set_main_captions_eng();
    else
        Set_main_captions_nor();
    Run_design_calculation();
}

void Equation_click(CombinationEquation equation) {
    if (Loading()) return;
    model().combination_equation = equation;
    Run_design_calculation();
}

}  // namespace

void Show_window_modal(const std::string& name) {
    if (platform::Form* f = platform::platform().form_if_registered(name)) f->show(true);
}

// The result windows and the printout show only results that belong to the input on show;
// otherwise the user is told why nothing is shown.
bool Results_belong_to_input() {
    const Model& m = model();
    return Results_are_current() && m.beam_unstable != kTrue && m.span_input_invalid != kTrue &&
           m.nothing_to_compute != kTrue;
}

bool Results_can_be_shown() {
    if (Results_belong_to_input()) return true;
    // A faulty load table is what keeps the results away: its own message says where, and its
    // window opens at the cell, as the reading of the loads tells it.
    if (!Read_load_tables().passed())
        Read_all_loads();
    else
        Show_message_current(MessageNumber::CalculationBlocked);
    return false;
}

// The section values are those of the last run: shown only when that run belongs to the input
// on show; otherwise the window opens empty after saying why.
static void Section_properties_click() {
    if (auto out_of_range = Section_properties_out_of_range(); out_of_range && !Results_belong_to_input())
        platform::MsgBox(*out_of_range, platform::kMsgExclamation, In_language("Design calculation", "Beregning"));
    else
        Results_can_be_shown();
    Show_window_modal("frm_Tovran_Prop");
}

void Print_command(bool detailed) {
    Model& m = model();
    if (!Results_can_be_shown()) return;
    auto& printer = platform::platform().printer();
    try {
        if (!printer.dialog()) return;  // cancelled: nothing printed
        m.printout_kind = detailed ? "max2" : "";
        // The pages are drawn whole before the printer gets any of them.
        if (!Print_report()) {
            printer.abort_doc();
            return;
        }
        printer.end_doc();
    } catch (const std::exception& e) {
        // Nothing half-printed is sent: the document is dropped and the user told so.
        printer.abort_doc();
        Show_field_warning("The printout was cancelled, nothing was printed: " + std::string(e.what()),
                           "Utskriften ble avbrutt, ingenting ble skrevet ut: " + std::string(e.what()));
    }
}

void Wire_command_handlers(MainWindowUi& ui) {
    for (std::int16_t i = 1; i <= 3; ++i) ui.mnufileitem[i].on_click = [i] { File_command(i); };
    for (std::int16_t i = 0; i <= 4; ++i) ui.mnurecentfile[i].on_click = [i] { Recent_file_command(i); };
    ui.mnuexit.on_click = [] { main_window().Form_QueryClose(); };
    ui.mnusetup.on_click = [] { Show_window_modal("frm_Tovran_default"); };
    ui.mnuklasse.on_click = [] { Show_window_modal("Frm_Tovran_fak_klass"); };
    ui.mnumax1.on_click = [] { Print_command(false); };
    ui.mnumax2.on_click = [] { Print_command(true); };
    ui.mnuhelpcontents.on_click = [] { Show_help_contents(); };
    ui.mnuabout.on_click = [] { Show_window_modal("frm_Tovran_about"); };

    auto g_window = [] { Load_button_click("frm_T_nyttelast", "frm_T_egenlast"); };
    auto q1_window = [] { Load_button_click("frm_T_egenlast", "frm_T_nyttelast"); };
    ui.Cmdegenlast.on_click = g_window;
    ui.Picegenlast.on_click = g_window;
    ui.Cmdnyttelast.on_click = q1_window;
    ui.Picnyttelast.on_click = q1_window;
    ui.Cmdnyttelast_2.on_click = [] { Load_button_click("frm_T_egenlast", "frm_T_nyttelast_2"); };
    ui.Cmd_grid_krefter.on_click = [] {
        if (Results_can_be_shown()) Show_window_modal("frm_T_grid_mom_Shear_disp_comb");
    };
    ui.cmd_detres.on_click = [] {
        if (Results_can_be_shown()) Show_window_modal("frm_Tovran_detailedresult");
    };
    ui.Cmd_loadcomb2.on_click = Combination_pictures_click;
    ui.Cmd_input_vipping.on_click = [] { Show_window_modal("frm_Tovran_vipp_input"); };
    ui.Cmd_vipp_text.on_click = [] { Show_window_modal("frm_Tovran_vipp"); };
    ui.Cmd_opplegg.on_click = [] { Show_window_modal("frm_Tovran_opplegg"); };
    ui.Cmd_tverrsnitt.on_click = Section_properties_click;
    ui.Cmd_610a_b.on_click = Combination_formulas_click;
    ui.Cmd_eng.on_click = [] { Language_click(true); };
    ui.Cmd_nor.on_click = [] { Language_click(false); };
    ui.Opt_610a.on_click = [] { Equation_click(CombinationEquation::Eq610a); };
    ui.Opt_610b.on_click = [] { Equation_click(CombinationEquation::Eq610b); };
}

}  // namespace tovran
