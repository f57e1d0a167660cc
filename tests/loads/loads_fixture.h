#pragma once
// A started program (two spans of 5.000 m, simple supports, the new-project loads) for the
// tests of the load windows, driven the way a user or a table writer drives them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/recalc.h"
#include "windows/loads/load_window_ui.h"
#include "windows/loads/loads.h"
#include "windows/main/main_window.h"
#include "model/model.h"
#include "app/startup.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "support/started_program.h"

namespace tovran::loads_test {

using platform::Control;
constexpr platform::Color kGreen = platform::kColorGreen;
constexpr platform::Color kWhite = platform::kColorWhite;

using testing_support::P;
inline Model& M() { return model(); }

class LoadsTest : public testing_support::StartedProgram {
protected:
    static Control& Cell(int load_case, LoadTable table, int column, int row) {
        return Load_cell(load_case, table, column, row);
    }
    // Writes a row of a table, span cell first (as the table writers do).
    static void Row(int load_case, LoadTable table, int row, const std::vector<std::string>& cells) {
        for (std::size_t c = 0; c < cells.size(); ++c) Cell(load_case, table, static_cast<int>(c), row).set_text(cells[c]);
    }
    static void Clear_all_tables() {
        Clear_g_loads();
        Clear_q1_loads();
        Clear_q2_loads();
    }
    static void Set_end_supports(const char* start_text, const char* end_text) {
        Model& m = M();
        const Support start = Support_from_text(start_text), end = Support_from_text(end_text);
        m.support_code[1] = start;
        m.start_support_code = start;
        m.support_code[static_cast<std::size_t>(m.node_count)] = end;
        m.end_support_code = end;
    }
    // Opens a load window as the main window does: shown modally; the headless platform runs
    // the handler given for it (which presses keys, OK, ...) and returns.
    static void Show_modal(int load_case, std::function<void(platform::Form&)> handler) {
        P().set_modal_handler(Load_window_names(load_case).form, std::move(handler));
        Load_window(load_case).show(true);
    }
    static void Press_ok(int load_case) {
        Control& ok = Load_window_ui(load_case).ok;
        P().set_focus(&ok);
        P().fire(ok.on_click);
    }
};

}  // namespace tovran::loads_test
