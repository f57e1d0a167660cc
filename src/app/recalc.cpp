#include "app/recalc.h"

#include <any>
#include <cmath>

#include "app/recalc_run.h"
#include "model/model.h"
#include "model/program.h"
#include "windows/design/design_display.h"
#include "windows/main/editing.h"
#include "windows/main/main_window.h"
#include "windows/texts/captions.h"

namespace tovran {

flag Check_calculation_blocked(flag& result) {
    const Model& m = model();
    result = (m.beam_unstable == kTrue || m.span_input_invalid == kTrue || m.nothing_to_compute == kTrue) ? kTrue
                                                                                                         : kFalse;
    return result;
}

void Set_window_caption() {
    Model& m = model();
    if (m.ui_language == Language::Norwegian) {
        m.annex_title = "Tovran + NA/Norge";
    } else if (m.annex_code == Annex::Recommended) {
        m.annex_title = "Tovran";
    } else if (m.annex_code == Annex::Norway) {
        m.annex_title = "Tovran + NA/Norway";
    } else if (m.annex_code == Annex::Sweden) {
        m.annex_title = "Tovran + NA/Sweden";
    } else if (m.annex_code == Annex::User) {
        m.annex_title = std::string("Tovran") + " + User defined";
    } else {
        // Another code keeps the title it had.
        if (m.main_form) m.main_form->set_caption(m.program_title + " : " + m.current_file_path);
        return;
    }
    m.program_title = m.annex_title.str();
    if (m.main_form) m.main_form->set_caption(m.program_title + " : " + m.current_file_path);
}

void Clear_result_views() {
    // Before the main window exists there is nothing to clear.
    if (!model().main_form) return;
    program().recalculation.results_on_show = false;
    MainWindowUi& ui = main_ui();
    ui.Picresult.surface().cls();
    ui.Picdisp.surface().cls();
    Blank_design_results();
    // The results frame names the combination of the results it shows; without results it is
    // the plain title.
    ui.Fraresult.set_caption(In_language("Results", "Resultater"));
}

void Withdraw_results_not_current() {
    const RecalculationState& state = program().recalculation;
    // A run in progress shows its own results when it ends.
    if (!state.results_on_show || state.running || Results_belong_to_input()) return;
    Clear_result_views();
    // The sketch's total length is that of the spans as entered; with a span refused there is none.
    if (model().span_input_invalid == kTrue) Redraw_beam_sketch();
}

std::optional<std::string> Implausible_input() {
    const Model& m = model();
    return Implausible_input(m, m.section_b, m.section_h);
}

void Recalculate_everything() {
    // The results and their storage stay with the program from run to run.
    std::any& kept = program().recalculation_storage;
    if (!kept.has_value()) kept = RunResults{};
    RunResults& results = *std::any_cast<RunResults>(&kept);

    const RunInput input = Gather_run_input();
    Compute_run(input, results);
    Show_run(input, results);
}

}  // namespace tovran
