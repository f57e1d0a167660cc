#pragma once
// The main window frm_Tovran_Main: the start-up object and the hub of the program.
#include <string>

#include "platform/platform.h"
#include "windows/main/main_window_ui.h"

namespace tovran {

// The window with its controls and handlers; the application adds the start-up to its Load event.
class FrmTovranMain : public platform::FormWithUi<MainWindowUi> {
public:
    FrmTovranMain();
    void Form_Unload() override;  // ends the program
    // The close box and File > Exit: unsaved changes are offered for saving first.
    void Form_QueryClose() override;
};

// The main window (loading it on first use). main_ui() (main_window_ui.h) reaches its controls;
// MW looks one up by name.
platform::Form& main_window();
platform::Control& MW(const std::string& name, int index = -1);

// Creates every control of the main window with its name, kind and container (no places yet)
// and resolves them into the window's struct of controls.
MainWindowUi Create_main_window_controls(platform::Form& f);

// Each group of the main window's handlers wires its controls' events.
void Wire_field_handlers(MainWindowUi& ui);         // focus, colour and Enter rules of the fields
void Wire_section_handlers(MainWindowUi& ui);       // section and material input
void Wire_support_table_handlers(MainWindowUi& ui); // support table and bearing input
void Wire_span_handlers(MainWindowUi& ui);          // span count and span lengths
void Wire_end_support_handlers(MainWindowUi& ui);   // the two end supports
void Wire_command_handlers(MainWindowUi& ui);       // buttons and menus

// Each group of windows registers itself with the platform (on first access a window is created).
void Register_about_form();
void Register_load_forms();
void Register_design_forms();
void Register_results_forms();
void Register_annex_forms();
void Register_text_forms();

// Set when the program has asked to end (the main window was unloaded).
bool program_ended();

}  // namespace tovran
