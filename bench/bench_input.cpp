/*
 * Types the largest input into the program's forms as text, the way a user fills them, and redraws
 * the pictures from the model that input leaves. Enter_full_input sets the span option and lengths
 * on the main window, fills the G, Q1 and Q2 load windows through fill_load_window, chooses load
 * arrangement 2, recalculates and checks the model against what was typed.
 * Redraw_result_and_load_pictures draws from that recalculated model.
 */
#include "bench_input.h"

#include <string>

#include "app/recalc.h"
#include "model/model.h"
#include "platform/format.h"
#include "platform/platform.h"
#include "windows/main/main_window.h"
#include "windows/main/main_window_ui.h"
#include "windows/results/results_display.h"

namespace tovran::bench {

namespace {

// Fills every load table of one load window: a uniform load on each of the five spans, two
// trapezoids and two point loads per span, six moments (two on span 3).
void fill_load_window(const char* window, const char* tag, const float lengths[6], float shift) {
    platform::Form& f = platform::platform().form(window);
    auto put = [&](const std::string& column, int row, float value, const char* format) {
        f.ctl(column, row).set_text(platform::Format(value, format));
    };
    const std::string t = tag;
    for (int s = 1; s <= 5; ++s) {
        put("Txtfelt" + t + "_j", s - 1, static_cast<float>(s), "0");
        put("TxtQ" + t + "_j", s - 1, 1.5f, "0.00");
        for (int k = 0; k < 2; ++k) {
            // Trapezoid and point rows run 0 to 9, two per span: span s takes rows 2(s-1) and
            // 2(s-1)+1, so span 3 fills rows 4 and 5.
            const int row = 2 * (s - 1) + k;
            const float l = lengths[s];
            put("Txtfelt" + t + "_t", row, static_cast<float>(s), "0");
            put("TxtQ1" + t + "_t", row, 1.0f, "0.00");
            put("TxtQ2" + t + "_t", row, 2.5f, "0.00");
            put("Txta" + t + "_t", row, l * (k == 0 ? 0.1f : 0.55f), "0.00");
            put("Txtb" + t + "_t", row, l * (k == 0 ? 0.45f : 0.9f), "0.00");
            put("Txtfelt" + t + "_p", row, static_cast<float>(s), "0");
            // The point columns take the tag as suffix, except that any tag other than E or N
            // takes N_2. In the Q1 window, shift 0.04 puts the first point of span 2 at 5.6 x 0.27
            // + 0.04 = 1.552, typed as 1.55.
            put(std::string("Txtp") + (t == "E" ? "E" : t == "N" ? "N" : "N_2"), row, 3.0f + k, "0.00");
            put(std::string("Txtc") + (t == "E" ? "E" : t == "N" ? "N" : "N_2"), row,
                l * (k == 0 ? 0.27f : 0.71f) + shift, "0.00");
        }
    }
    const std::string suffix = t == "E" ? "E" : t == "N" ? "N" : "N_2";
    for (int j = 0; j < 6; ++j) {
        // Rows 0 to 4 put one moment on each of spans 1 to 5 at 0.43 of the span; row 5 puts a
        // second moment on span 3 at 0.62.
        const int s = j < 5 ? j + 1 : 3;
        put("Txtfelt" + t + "_m", j, static_cast<float>(s), "0");
        put("Txtm" + suffix, j, 1.5f, "0.00");
        put("Txtd" + suffix, j, lengths[s] * (j < 5 ? 0.43f : 0.62f) + shift, "0.00");
    }
}

}  // namespace

bool Enter_full_input() {
    auto& p = platform::platform();
    platform::Form& main = tovran::main_window();
    main.ctl("Optfelt", 4).set_value(platform::kOptionTrue);
    const float* lengths = kFullInputSpans;
    for (int s = 1; s <= 5; ++s) {
        platform::Control& field = main.ctl("Txtfelt", s - 1);
        // Focus enters each field before its text is set and moves to another control afterwards,
        // as a user leaves the field.
        p.set_focus(&field);
        field.set_text(platform::Format(lengths[s], "0.000"));
        p.set_focus(&main.ctl("txtprosjekt"));
    }
    fill_load_window("frm_T_egenlast", "E", lengths, 0.0f);
    fill_load_window("frm_T_nyttelast", "N", lengths, 0.04f);
    fill_load_window("frm_T_nyttelast_2", "N_2", lengths, 0.08f);
    main.ctl("Opt_loadcomb2").set_value(platform::kOptionTrue);
    // One recalculation, so that the check below and later redraws have results to read.
    tovran::Run_design_calculation();
    const Model& m = tovran::model();
    // Returns false if the model holds a span count, arrangement or row count other than the one
    // typed, or if the results are not current. For example, one refused point row leaves
    // point_count at 9.
    return m.span_count == 5 && m.combination_type == 2 && m.load_case[kCaseQ2].moment_count == 6 &&
           m.load_case[kCaseG].point_count == 10 && tovran::Results_are_current();
}

void Redraw_result_and_load_pictures() {
    Model& m = tovran::model();
    MainWindowUi& ui = main_ui();
    platform::Control* load_pictures[3] = {&ui.Picegenlast, &ui.Picnyttelast, &ui.Picnyttelast_2};
    ui.Picresult.surface().cls();
    ui.Picdisp.surface().cls();
    Plot_result_envelopes(ui.Picresult, ui.Picdisp);
    for (platform::Control* pic : load_pictures) pic->surface().cls();
    // The plot origins are stored in the model before drawing. In the G picture the loads sit at y
    // 20, below the schematic at y 10. Q1 and Q2 each have a picture of their own and use y 10.
    m.plot_origin_x = 2, m.plot_origin_y = 10, m.plot_g_load_y = 20, m.plot_q_load_y = 10;
    Draw_beam_schematic(*load_pictures[0], m.plot_origin_x, m.plot_origin_y);
    Plot_g_loads(*load_pictures[0], m.plot_origin_x, m.plot_g_load_y, m.load_case[kCaseG]);
    Plot_q1_loads(*load_pictures[1], m.plot_origin_x, m.plot_q_load_y, m.load_case[kCaseQ1]);
    Plot_q2_loads(*load_pictures[2], m.plot_origin_x, m.plot_q_load_y, m.load_case[kCaseQ2]);
}

}  // namespace tovran::bench
