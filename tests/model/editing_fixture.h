#pragma once
// A started program for the tests of the main window's editing handlers, driven the way a user
// drives it: click into a field, type, leave it; click options, buttons and list items.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/recalc.h"
#include "windows/loads/loads.h"
#include "windows/main/editing.h"
#include "windows/main/main_window.h"
#include "model/model.h"
#include "app/startup.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "support/started_program.h"

namespace tovran::testing_editing {

using platform::Control;
using platform::kColorButtonFace;
using platform::kColorGreen;
using platform::kColorWhite;

using testing_support::P;

class Editing : public testing_support::StartedProgram {
protected:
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

    // The cell names of the load tables, as the load windows name them (0 G, 1 Q1, 2 Q2).
    struct TableNames {
        const char* uniform_span;
        const char* trapezoid_span;
        const char* trapezoid_q1;
        const char* trapezoid_q2;
        const char* trapezoid_start;
        const char* trapezoid_end;
        const char* point_span;
        const char* point_load;
        const char* point_x;
        const char* moment_span;
        const char* moment_load;
        const char* moment_x;
    };
    static TableNames Names(int load_case) {
        const LoadWindowNames& w = Load_window_names(load_case);
        const auto& u = w.tables[kTableUniform].columns;
        const auto& t = w.tables[kTableTrapezoid].columns;
        const auto& p = w.tables[kTablePoint].columns;
        const auto& mo = w.tables[kTableMoment].columns;
        return {u[0], t[0], t[1], t[2], t[3], t[4], p[0], p[1], p[2], mo[0], mo[1], mo[2]};
    }
    // A cell of a load table by its name.
    static Control& Cell(int load_case, const char* column, int row) {
        Control* c = P().form(Load_window_names(load_case).form).find(column, row);
        if (!c) throw std::runtime_error(std::string("no load cell ") + column);
        return *c;
    }
    static void Point_load(int load_case, int row, int span, const std::string& p, const std::string& x) {
        const TableNames t = Names(load_case);
        Cell(load_case, t.point_span, row).set_text(std::to_string(span));
        Cell(load_case, t.point_load, row).set_text(p);
        Cell(load_case, t.point_x, row).set_text(x);
    }
    static void Moment_load(int load_case, int row, int span, const std::string& mo, const std::string& x) {
        const TableNames t = Names(load_case);
        Cell(load_case, t.moment_span, row).set_text(std::to_string(span));
        Cell(load_case, t.moment_load, row).set_text(mo);
        Cell(load_case, t.moment_x, row).set_text(x);
    }
    static void Trapezoid_load(int load_case, int row, int span, const std::string& a, const std::string& b) {
        const TableNames t = Names(load_case);
        Cell(load_case, t.trapezoid_span, row).set_text(std::to_string(span));
        Cell(load_case, t.trapezoid_q1, row).set_text("1.00");
        Cell(load_case, t.trapezoid_q2, row).set_text("2.00");
        Cell(load_case, t.trapezoid_start, row).set_text(a);
        Cell(load_case, t.trapezoid_end, row).set_text(b);
    }
    static std::string Span_cell(int load_case, const char* column, int row) {
        return Cell(load_case, column, row).text();
    }
};

}  // namespace tovran::testing_editing
