#include "app/startup.h"

#include <filesystem>

#include "app/recalc.h"
#include "calc/analysis/stations.h"
#include "calc/design/design_tables.h"
#include "windows/files/defaults_file.h"
#include "windows/files/project_file.h"
#include "windows/loads/loads.h"
#include "windows/main/editing.h"
#include "windows/common/fields.h"
#include "windows/main/main_layout.h"
#include "windows/main/main_window.h"
#include "model/model.h"
#include "windows/main/new_project.h"
#include "model/var_registry.h"
#include "platform/format.h"
#include "platform/headless.h"
#include "platform/record_file.h"
#include "windows/texts/captions.h"

namespace tovran {

using platform::Format;

void Install_failure_handler() {
    platform::platform().on_handler_failure = [](const std::exception& e) {
        model().loading_in_progress = kFalse;
        Invalidate_results();
        Show_processing_failure(e.what());
    };
    platform::platform().on_settle = Withdraw_results_not_current;
}

namespace {

// The main window of the running program: its Load event is the start-up.
class ProgramMainWindow : public FrmTovranMain {
public:
    void Form_Load() override;
};

}  // namespace

void Register_all_forms() {
    auto& p = platform::platform();
    p.register_form("frm_Tovran_Main", [] { return std::make_unique<ProgramMainWindow>(); });
    Register_about_form();
    Register_load_forms();
    Register_design_forms();
    Register_results_forms();
    Register_annex_forms();
    Register_text_forms();
}

void Start_program(const std::string& program_folder, const std::string& user_settings_folder) {
    // A write the system refuses (a file-size limit) fails with an error the program reports,
    // rather than ending the program and the user's unsaved input with it.
    platform::Keep_oversized_writes_from_ending_program();
    register_all_vars();
    program().user_settings_folder = user_settings_folder;
    program().design_calculation = Recalculate_everything;
    Register_all_forms();
    Install_failure_handler();
    if (!program_folder.empty()) {
        std::error_code ec;
        std::filesystem::current_path(program_folder, ec);
        program().program_folder = program_folder;
    }
    platform::platform().form("frm_Tovran_Main");  // its Load event starts the program
}

void Reset_program() {
    platform::platform().reset();
    if (platform::headless_locale()) platform::platform().use_headless_services();
    Start_fresh_program();
}

void ProgramMainWindow::Form_Load() {
    Model& m = model();
    // The version, the main window known to the model, the standard window size.
    m.program_version = "1.1.0";
    m.main_form = this;
    m.main_form_alias = this;
    move(0, 0, 1024.0f * 15.0f, 741.12f * 15.0f);
    // The stored defaults, the language they imply, the project files and the recent files.
    Load_defaults_file();
    m.ui_language = m.annex_code == Annex::Norway ? Language::Norwegian : Language::English;
    m.project_file_filter = "*.tvrn";
    m.project_file_extension = "tvrn";
    Refresh_recent_file_menu();
    // Layout and the new project while the program fills the controls itself.
    m.loading_in_progress = kTrue;
    Arrange_main_window();
    Arrange_design_area();
    Init_new_project();
    Init_new_project_design();
    // The beam sketch's scale, the window shown, the locale read, the first run, the focus.
    Set_picture_scale(ui().Picfelt, 0, 100, 100, 0);
    show(false);
    Detect_decimal_separator();
    Run_design_calculation();
    platform::platform().set_focus(&ui().txtprosjekt);
    m.loading_in_progress = kFalse;
    Note_project_saved();
}

}  // namespace tovran
