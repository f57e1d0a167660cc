#pragma once
// The controls of the three load windows (frm_T_egenlast, frm_T_nyttelast, frm_T_nyttelast_2),
// resolved once when a window is built.
//
// The three windows share one layout. Their frames, pictograms and column headings carry the
// same names in each window and are members of their own names; the cells of the tables and the
// two buttons are named after the load case (TxtfeltE_j in the G window, TxtfeltN_j in the Q1
// window, ...) and are members named by their part, resolved from the load case's table of
// names (Load_window_names). Code reaches every control through a member, so a misspelt part
// does not compile, and a window that lacks a control of its case fails when it is built.
#include <vector>

#include "platform/platform.h"
#include "platform/window_ui.h"
#include "windows/loads/loads.h"

namespace tovran {

// The cells of one load table: column 0 holds the span numbers, the others the values; each
// column is a control array of the rows 0..rows()-1.
class LoadTableCells {
public:
    // Throws std::out_of_range naming the first cell the window lacks.
    LoadTableCells(const platform::Form& f, const LoadTableNames& names);

    int column_count() const { return static_cast<int>(columns_.size()); }
    int rows() const { return rows_; }
    // Column `c`; throws std::out_of_range for a column the table does not have.
    const platform::ControlArray& column(int c) const;
    const platform::ControlArray& span() const { return columns_.front(); }
    // Throws std::out_of_range outside the table.
    platform::Control& cell(int c, int row) const { return column(c)[row]; }

private:
    std::vector<platform::ControlArray> columns_;
    int rows_;
};

struct LoadWindowUi {
    // Resolves every member on f with the cell and button names of `names`; throws
    // std::out_of_range naming the first control f lacks.
    LoadWindowUi(platform::Form& f, const LoadWindowNames& names);

    platform::Form& form;

    // Uniform loads.
    TOVRAN_UI_CONTROL(Fra_jevn);
    TOVRAN_UI_CONTROL(Lblf_j);
    TOVRAN_UI_CONTROL(Lblq_j);
    // Trapezoidal loads.
    TOVRAN_UI_CONTROL(Fra_trap);
    TOVRAN_UI_CONTROL(Pictrapes);
    TOVRAN_UI_CONTROL(Lblf_t);
    TOVRAN_UI_CONTROL(Lblq1_t);
    TOVRAN_UI_CONTROL(Lblq2_t);
    TOVRAN_UI_CONTROL(lbla1_t);
    TOVRAN_UI_CONTROL(lblb1_t);
    // Point loads.
    TOVRAN_UI_CONTROL(Fra_punkt);
    TOVRAN_UI_CONTROL(Picpunkt);
    TOVRAN_UI_CONTROL(Lblf_p);
    TOVRAN_UI_CONTROL(Lblp_p);
    TOVRAN_UI_CONTROL(lblc_p);
    // Moments.
    TOVRAN_UI_CONTROL(Fra_mom);
    TOVRAN_UI_CONTROL(Picmom);
    TOVRAN_UI_CONTROL(Lblf_m);
    TOVRAN_UI_CONTROL(Lblm_m);
    TOVRAN_UI_CONTROL(Lbld_m);

    // Named by their part; the names are those of the window's load case.
    platform::Control& ok;     // Cmdok_e, Cmdok_n
    platform::Control& clear;  // "Remove all loads": cmd_e_last_clear, cmd_n_last_clear
    LoadTableCells uniform;    // TxtfeltE_j, TxtQE_j; TxtfeltN_j, ...
    LoadTableCells trapezoid;  // TxtfeltE_t, TxtQ1E_t, TxtQ2E_t, TxtaE_t, TxtbE_t; ...
    LoadTableCells point;      // TxtfeltE_p, TxtpE, TxtcE; ...
    LoadTableCells moment;     // TxtfeltE_m, TxtmE, TxtdE; ...

    // The parts of a table by its number.
    const LoadTableCells& cells(LoadTable t) const;
    platform::Control& cell(LoadTable t, int column, int row) const { return cells(t).cell(column, row); }
    platform::Control& frame(LoadTable t) const;
    // The column headings of a table, the span heading first.
    std::vector<platform::Control*> headings(LoadTable t) const;
};

// The controls of the window of a load case (creating the window, hidden, on first use).
LoadWindowUi& Load_window_ui(int load_case);
// The same, or null when the load windows are not part of the program.
LoadWindowUi* Load_window_ui_if_registered(int load_case);

// The main window's load diagram of a load case: Picegenlast, Picnyttelast, Picnyttelast_2.
platform::Control& Load_diagram(int load_case);

}  // namespace tovran
