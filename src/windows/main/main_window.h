#pragma once
// The main window frm_Tovran_Main: the start-up object and the hub of the program.
#include <string>

#include "platform/platform.h"

namespace tovran {

// The window with its controls and handlers; the application adds the start-up to its Load event.
class FrmTovranMain : public platform::Form {
public:
    FrmTovranMain();
    void Form_Unload() override;  // ends the program
};

// The main window (loading it on first use) and a shorthand for its controls.
platform::Form& main_window();
platform::Control& MW(const std::string& name, int index = -1);

// Creates every control of the main window with its name, kind and container (no places yet).
void Create_main_window_controls(platform::Form& f);

// Each group of the main window's handlers wires its controls' events.
void Wire_field_handlers(platform::Form& f);         // focus, colour and Enter rules of the fields
void Wire_section_handlers(platform::Form& f);       // section and material input
void Wire_support_table_handlers(platform::Form& f); // support table and bearing input
void Wire_span_handlers(platform::Form& f);          // span count and span lengths
void Wire_end_support_handlers(platform::Form& f);   // the two end supports
void Wire_command_handlers(platform::Form& f);       // buttons and menus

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
