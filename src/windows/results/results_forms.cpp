#include "windows/main/main_window.h"
#include "windows/main/stand_in_form.h"

namespace tovran {

// The result windows are shown as plain stand-ins until the results display is built.
void Register_results_forms() {
    Register_stand_in_form("frm_T_grid_mom_Shear_disp_comb", "Results", "Resultater");
    Register_stand_in_form("frm_Tovran_detailedresult", "Detailed results", "Detaljerte resultater");
    Register_stand_in_form("frm_T_comb1", "Load combination", "Lastkombinasjon");
    Register_stand_in_form("frm_T_comb2", "Load combinations", "Lastkombinasjoner");
}

}  // namespace tovran
