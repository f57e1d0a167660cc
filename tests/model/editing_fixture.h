#pragma once
// A started program for the tests of the main window's editing handlers, driven the way a user
// drives it: click into a field, type, leave it; click options, buttons and list items.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analysis/recalc.h"
#include "model/editing.h"
#include "model/main_window.h"
#include "model/model.h"
#include "model/startup.h"
#include "platform/headless.h"
#include "platform/platform.h"

namespace tovran::testing_editing {

using platform::Control;
using platform::kColorButtonFace;
using platform::kColorGreen;
using platform::kColorWhite;

inline platform::Platform& P() { return platform::platform(); }

class Editing : public ::testing::Test {
protected:
    void SetUp() override { Start(); }
    // The windows go before the platform's own members at the end of the run.
    void TearDown() override { Reset_program(); }

    // Program start; a decimal-comma locale when comma is set.
    void Start(bool comma = false) {
        Reset_program();
        platform::headless()->set_decimal_separator(comma ? ',' : '.');
        Start_program();
    }

    static Control& C(const std::string& name, int index = -1) { return MW(name, index); }
    static Model& M() { return model(); }

    // Clicks into a field, selects all and types.
    static void Type(Control& c, const std::string& text) {
        P().set_focus(&c);
        c.set_text(text);
    }
    // Leaves the field that has the focus for the beam sketch.
    static void Leave() { P().set_focus(&C("Picfelt")); }
    static void Enter_value(Control& c, const std::string& text) {
        Type(c, text);
        Leave();
    }
    // A click as the mouse does it: the focus first (when the control can take it), then Click
    // (an option or check box by its value, which fires Click when it changes).
    static void Click(Control& c) {
        if (c.can_focus() && c.kind() != platform::ControlKind::Menu) P().set_focus(&c);
        switch (c.kind()) {
            case platform::ControlKind::OptionButton: c.set_value(platform::kOptionTrue); break;
            case platform::ControlKind::CheckBox: c.set_value(c.value() == 1 ? 0 : 1); break;
            default:
                if (c.on_click) P().fire(c.on_click);
        }
    }
    // Picks an end-support type: the button opens the list, the pick sets it (0 F, 1 R, 2 I).
    static void Pick_support(bool start_end, int index) {
        Click(C(start_end ? "Cmd_start" : "Cmd_end"));
        Control& list = C(start_end ? "lst_opplegg_start" : "lst_opplegg_end");
        if (list.list_index() == index) list.set_list_index(-1);
        list.set_list_index(index);
    }
    static void Choose_span_count(int n) { Click(C("Optfelt", n - 1)); }

    static std::size_t Message_count() { return P().shown_messages().size(); }
    static std::vector<platform::ShownMessage> Messages_since(std::size_t from) {
        const auto& all = P().shown_messages();
        return {all.begin() + static_cast<std::ptrdiff_t>(from), all.end()};
    }

    // A cell of a load table (0 G, 1 Q1, 2 Q2).
    static Control& Cell(int load_case, const char* column, int row) {
        Control* c = Load_table_cell(load_case, column, row);
        if (!c) throw std::runtime_error(std::string("no load cell ") + column);
        return *c;
    }
    static const LoadTableCells& Names(int load_case) { return Load_table_cells(load_case); }
    static void Point_load(int load_case, int row, int span, const std::string& p, const std::string& x) {
        const char* load_column = load_case == 0 ? "TxtpE" : load_case == 1 ? "TxtpN" : "TxtpN_2";
        Cell(load_case, Names(load_case).point_span, row).set_text(std::to_string(span));
        Cell(load_case, load_column, row).set_text(p);
        Cell(load_case, Names(load_case).point_x, row).set_text(x);
    }
    static void Moment_load(int load_case, int row, int span, const std::string& mo, const std::string& x) {
        const char* load_column = load_case == 0 ? "TxtmE" : load_case == 1 ? "TxtmN" : "TxtmN_2";
        Cell(load_case, Names(load_case).moment_span, row).set_text(std::to_string(span));
        Cell(load_case, load_column, row).set_text(mo);
        Cell(load_case, Names(load_case).moment_x, row).set_text(x);
    }
    static void Trapezoid_load(int load_case, int row, int span, const std::string& a, const std::string& b) {
        static const char* q1[] = {"TxtQ1E_t", "TxtQ1N_t", "TxtQ1N_2_t"};
        static const char* q2[] = {"TxtQ2E_t", "TxtQ2N_t", "TxtQ2N_2_t"};
        Cell(load_case, Names(load_case).trapezoid_span, row).set_text(std::to_string(span));
        Cell(load_case, q1[load_case], row).set_text("1.00");
        Cell(load_case, q2[load_case], row).set_text("2.00");
        Cell(load_case, Names(load_case).trapezoid_start, row).set_text(a);
        Cell(load_case, Names(load_case).trapezoid_end, row).set_text(b);
    }
    static std::string Span_cell(int load_case, const char* column, int row) {
        return Cell(load_case, column, row).text();
    }
};

}  // namespace tovran::testing_editing
