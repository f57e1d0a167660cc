#pragma once
// The behaviour of every cell of the load tables: focus colour, Enter and Tab along the
// table chain, reading and formatting on leaving, and the emptying of a row whose span
// number is deleted.
#include "windows/loads/load_window_ui.h"
#include "windows/loads/loads.h"

namespace tovran {

// Wires GotFocus, KeyPress, LostFocus and (span cells) Change of one cell.
void Wire_load_cell(LoadWindowUi& window, int load_case, LoadTable table, int column, int row);

// The warning for a cell text that cannot be read: the mismatch box for a text that is no
// number (error 13), the overflow warning for a number beyond the range of its type, naming the
// cell when there is one.
void Show_load_cell_error(int error_number, const platform::Control* cell);

// Reads a span text as a whole number the way the span cells store it: the nearest integer,
// a half going to the even neighbour; raises the overflow error beyond the 16-bit range.
std::int16_t Span_number_from_text(const std::string& text);

}  // namespace tovran
