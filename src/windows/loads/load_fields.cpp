#include "windows/loads/load_fields.h"

#include <cmath>

#include "model/errors.h"
#include "windows/common/fields.h"
#include "model/message_numbers.h"
#include "windows/texts/message_boxes.h"
#include "platform/format.h"

namespace tovran {

using platform::Control;

namespace {

// The model array that receives the provisional copy of an accepted value of column c.
float* value_element(LoadCaseArrays& a, LoadTable t, int column, std::size_t r) {
    switch (t) {
        case kTableUniform: return &a.uniform_q[r];
        case kTableTrapezoid: {
            Arr<float, 10>* cols[] = {&a.trapezoid_q1, &a.trapezoid_q2, &a.trapezoid_x1, &a.trapezoid_x2};
            return &(*cols[column - 1])[r];
        }
        case kTablePoint: return column == 1 ? &a.point_p[r] : &a.point_x[r];
        case kTableMoment: return column == 1 ? &a.moment_m[r] : &a.moment_x[r];
    }
    return nullptr;
}

std::int16_t* span_element(LoadCaseArrays& a, LoadTable t, std::size_t r) {
    switch (t) {
        case kTableUniform: return &a.uniform_span[r];
        case kTableTrapezoid: return &a.trapezoid_span[r];
        case kTablePoint: return &a.point_span[r];
        case kTableMoment: return &a.moment_span[r];
    }
    return nullptr;
}

// A cell whose text could not be read: green, the pending error set, the warning, and the
// focus back in the cell. The text stays as typed.
void refuse(Control& c, int error_number) {
    c.set_back_color(kFieldFocus);
    model().input_error_pending = kTrue;
    Show_load_cell_error(error_number, &c);
    platform::platform().set_focus(&c);
}

template <class Body>
void with_cell_trap(Control& c, Body body) {
    try {
        body();
    } catch (const RuntimeError& e) {
        refuse(c, e.number());
    } catch (const std::exception&) {
        refuse(c, kErrOverflow);
    }
}

void value_lost_focus(Control& c, int load_case, LoadTable t, int column, int row) {
    if (c.text().empty()) {
        c.set_back_color(kFieldAccepted);
        return;
    }
    with_cell_trap(c, [&] {
        const float v = Parse_number_copy(c.text());
        float& stored = *value_element(model().load_case[load_case], t, column, static_cast<std::size_t>(row + 1));
        stored = v;
        c.set_text(platform::Format(stored, "0.00"));
        c.set_back_color(kFieldAccepted);
        model().input_error_pending = kFalse;
    });
}

void span_lost_focus(Control& c, int load_case, LoadTable t, int row) {
    if (c.text().empty()) {
        c.set_back_color(kFieldAccepted);
        return;
    }
    with_cell_trap(c, [&] {
        Model& m = model();
        const std::int16_t n = Span_number_from_text(c.text());
        std::int16_t& stored = *span_element(m.load_case[load_case], t, static_cast<std::size_t>(row + 1));
        stored = n;
        c.set_text(platform::Format(static_cast<int>(n), "0"));
        if (n >= 1) {
            c.set_back_color(kFieldAccepted);
            m.input_error_pending = kFalse;
            return;
        }
        m.input_error_pending = kTrue;
        platform::platform().set_focus(&c);
        c.set_back_color(kFieldFocus);
        Show_message_current(Message_number(MessageNumber::SpanNumberNotPositive));
    });
}

// Deleting the span number empties the rest of the row at once.
void span_change(const LoadTableCells& tab, int row) {
    if (model().loading_in_progress == kTrue) return;
    Control& span = tab.span()[row];
    if (span.text().find_first_not_of(' ') != std::string::npos) return;
    for (int c = 1; c < tab.column_count(); ++c) tab.cell(c, row).set_text("");
    span.set_back_color(kFieldAccepted);
}

// Enter and Tab: along the row, then to the next row, then to the next table, ending at OK.
void key_press(const LoadWindowUi& w, int load_case, LoadTable t, int column, int row, int& key) {
    const LoadTableCells& tab = w.cells(t);
    Control& current = tab.cell(column, row);
    Control* ok = &w.ok;
    auto first_span = [&](LoadTable next) { return &w.cells(next).span()[0]; };
    // The table that follows in the chain; the variable-load windows pass from the last
    // trapezoidal row straight to the point table.
    LoadTable next_table = kTablePoint;
    if (t == kTableUniform) next_table = kTableTrapezoid;
    if (t == kTableTrapezoid) next_table = kTableMoment;
    const bool last_column = column == tab.column_count() - 1;
    const bool last_row = row == tab.rows() - 1;

    if (column == 0) {
        Control* in_line = &tab.cell(1, row);
        if (t == kTablePoint)
            Focus_next_load_field(current, in_line, nullptr, nullptr, ok, key, "fb_slast");
        else
            Focus_next_load_field(current, in_line, nullptr, first_span(next_table), ok, key, "fb_linje");
    } else if (!last_column) {
        Focus_next_load_field(current, &tab.cell(column + 1, row), nullptr, nullptr, ok, key, "mb_linje");
    } else if (!last_row) {
        Focus_next_load_field(current, nullptr, &tab.span()[row + 1], nullptr, ok, key, "sb_linje");
    } else if (t == kTablePoint) {
        Focus_next_load_field(current, nullptr, nullptr, nullptr, ok, key, "sb_slast");
    } else {
        LoadTable after = next_table;
        if (t == kTableTrapezoid && load_case != kCaseG) after = kTablePoint;
        Focus_next_load_field(current, nullptr, nullptr, first_span(after), ok, key, "sb_frame");
    }
}

}  // namespace

void Show_load_cell_error(int error_number, const Control* cell) {
    if (error_number == kErrTypeMismatch)
        Show_input_mismatch(kErrTypeMismatch);
    else if (cell)
        Show_number_too_large(*cell);
    else
        Show_field_warning("The number is too large", "Tallet er for stort");
}

std::int16_t Span_number_from_text(const std::string& text) {
    // A span cell of blanks names no span, in either locale.
    if (text.find_first_not_of(' ') == std::string::npos) return 0;
    const float v = Parse_number_copy(text);
    const float n = std::nearbyint(v);  // to the nearest, halves to the even neighbour
    if (!(n >= -32768.0f && n <= 32767.0f)) throw RuntimeError(kErrOverflow, "Overflow");
    return static_cast<std::int16_t>(n);
}

void Wire_load_cell(LoadWindowUi& w, int load_case, LoadTable t, int column, int row) {
    const LoadTableCells* tab = &w.cells(t);
    Control& c = tab->cell(column, row);
    Control* cell = &c;
    const LoadWindowUi* window = &w;
    // The focus colour shows also while the program fills the tables itself.
    c.on_got_focus = [cell] {
        cell->set_back_color(kFieldFocus);
        cell->select_all();
    };
    c.on_key_press = [=](int& key) { key_press(*window, load_case, t, column, row, key); };
    if (column == 0) {
        c.on_lost_focus = [=] { span_lost_focus(*cell, load_case, t, row); };
        c.on_change = [=] { span_change(*tab, row); };
    } else {
        c.on_lost_focus = [=] { value_lost_focus(*cell, load_case, t, column, row); };
    }
}

}  // namespace tovran
