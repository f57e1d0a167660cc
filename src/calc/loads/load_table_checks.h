#pragma once
// The checks of the load tables, as values. The four tables of a load case (uniform,
// trapezoidal, point and moment loads) come in as their cells read by the window, with the beam
// they load; out comes either the set of loads they hold or the first fault: the message, the
// cells to mark green and the cell to give the focus. Besides, the result says which cells a
// passed rule turns white and which rows were passed over as empty, so that the window shows
// exactly what a reading row by row shows.
//
// The rows of every table are read from the top; a row whose span cell is exactly empty is no
// load. The first row that cannot be read or that breaks a rule ends the reading of the case.
// All limits are compared in single precision, as the values are stored.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "model/codes.h"
#include "model/message_numbers.h"

namespace tovran {

// ---- Tables -------------------------------------------------------------------------------

enum LoadTable { kTableUniform = 0, kTableTrapezoid = 1, kTablePoint = 2, kTableMoment = 3 };
constexpr int kLoadTableCount = 4;
// Rows of each table: the size of the load arrays of a load case.
constexpr int kLoadTableRows[kLoadTableCount] = {5, 10, 10, 6};
// Columns of each table, the span column first: uniform span, q; trapezoidal span, q1, q2, x1,
// x2; point span, P, x; moment span, M, x.
constexpr int kLoadTableColumns[kLoadTableCount] = {2, 5, 3, 3};
constexpr int kMaxLoadTableColumns = 5;

// A cell of a table of the load case: column 0 is the span cell; rows from 0.
struct TableCell {
    LoadTable table = kTableUniform;
    int column = 0;
    int row = 0;
    bool operator==(const TableCell&) const = default;
};

// ---- Input --------------------------------------------------------------------------------

// One cell as the window read it: whether its text is empty or blank, and the number the text
// reads as, or the run-time error that reading it raised.
struct CellReading {
    bool empty = true;  // the text is exactly the empty text
    bool blank = true;  // the text holds nothing but spaces (the empty text included)
    float number = 0;   // the number the text reads as (an empty text reads as 0)
    int error = 0;      // the run-time error of a text that cannot be read; 0 when it reads

    static CellReading Empty() { return {}; }
    static CellReading Number(float v) { return {false, false, v, 0}; }
    static CellReading Unreadable(int error_number) { return {false, false, 0, error_number}; }
};

using RowReading = std::array<CellReading, kMaxLoadTableColumns>;
// A table's rows from the top; the columns beyond the table's own are not looked at.
using TableReading = std::vector<RowReading>;
// The four tables of a load case, by LoadTable.
using CaseReading = std::array<TableReading, kLoadTableCount>;

// The beam the loads stand on, as the checks need it.
struct LoadedBeam {
    int span_count = 0;
    std::array<float, 6> span_length{};  // by span number 1..5; element 0 unused
    Support first_support = Support::Simple;  // of the first node
    Support last_support = Support::Simple;   // of the last node

    // The length of span s, 0 for a span the beam does not hold.
    float length(int s) const { return s >= 1 && s <= 5 ? span_length[static_cast<std::size_t>(s)] : 0.0f; }
};

// ---- Output -------------------------------------------------------------------------------

// One accepted load: the table row it stands in, its span and its values in column order
// (uniform q; trapezoidal q1, q2, x1, x2; point P, x; moment M, x).
struct LoadRow {
    int row = 0;
    std::int16_t span = 0;
    std::array<float, 4> values{};
};

// The loads of the four tables of a case, by LoadTable, in table order.
using LoadSet = std::array<std::vector<LoadRow>, kLoadTableCount>;

// The outcome of the last run of each pair check (none when the check did not run): true when
// it found its pair.
struct PairCheckFlags {
    std::optional<bool> uniform_duplicate_found;
    std::optional<bool> partial_overlap_found;
    std::optional<bool> same_position_found;
    std::optional<bool> moments_across_support_found;
};

// A row that cannot be read or that breaks a rule.
struct LoadTableFault {
    LoadCase load_case = LoadCase::G;
    // The catalogue message of the broken rule; none for a cell whose text cannot be read,
    // which is reported by the run-time error in read_error.
    std::optional<MessageNumber> message;
    int read_error = 0;
    std::vector<TableCell> green;    // set green, in this order
    std::optional<TableCell> focus;  // then given the focus
};

struct LoadCaseCheck {
    LoadSet loads;  // every accepted row; complete only when there is no fault
    std::optional<LoadTableFault> fault;
    std::vector<TableCell> accepted;  // cells a passed rule turns white, in order
    // Rows passed over as empty (their span cell is exactly empty): the window empties their
    // other cells.
    std::vector<TableCell> empty_rows;  // column 0
    PairCheckFlags flags;
};

// ---- The checks ---------------------------------------------------------------------------

// Checks the tables of one load case in the order uniform, trapezoidal, point, moment, each row
// from the top, and stops at the first fault.
LoadCaseCheck Check_load_case(LoadCase load_case, const CaseReading& tables, const LoadedBeam& beam);

// The pair checks over the loads of one table read so far; each walks the pairs i < j with i in
// the outer loop and j in the inner, both upward, and reports the first pair that clashes. The indexes are those of
// the loads in the list.
struct LoadPair {
    std::size_t first = 0;
    std::size_t second = 0;
};
// Two uniform loads on the same span.
bool Check_uniform_duplicates(std::span<const LoadRow> loads);
// Two trapezoidal loads on the same span that overlap (loads that only touch do not); the index
// of the later one.
std::optional<std::size_t> Check_trapezoid_overlap(std::span<const LoadRow> loads);
// Two point loads or moments on the same span at exactly the same position.
std::optional<LoadPair> Check_same_position(std::span<const LoadRow> loads);
// A moment at the end of a span read before a moment at the start of the next span.
std::optional<LoadPair> Check_moments_across_support(std::span<const LoadRow> loads, const LoadedBeam& beam);

// ---- Rows without a span number -------------------------------------------------------------

// How far a row is filled: whether its span cell is exactly empty and whether any of its value
// cells holds more than blanks.
struct RowFilling {
    bool span_empty = true;
    bool value_entered = false;
};
// The rows of the four tables of a case from the top, by LoadTable.
using CaseFilling = std::array<std::vector<RowFilling>, kLoadTableCount>;

// The span cell of the first row, in the order the checks read the tables (uniform,
// trapezoidal, point, moment; rows from the top), that holds a value but no span number. Such a
// row would be passed over as no load and its values lost, so the window refuses it.
std::optional<TableCell> Find_value_without_span(const CaseFilling& tables);

}  // namespace tovran
