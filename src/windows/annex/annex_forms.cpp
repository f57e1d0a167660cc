#include "windows/main/main_window.h"
#include "windows/main/stand_in_form.h"

namespace tovran {

// The Setup window and the formula windows are plain stand-ins until the national-annex
// settings are built.
void Register_annex_forms() {
    Register_stand_in_form("frm_Tovran_default", "Setup", "Oppsett");
    Register_stand_in_form("Frm_Tovran_loadcomb_ec", "Load combinations EN 1990", "Lastkombinasjoner EN 1990");
    Register_stand_in_form("frm_Tovran_loadcomb_sw", "Load combinations EN 1990 + NA Sweden",
                           "Lastkombinasjoner EN 1990 + NA Sverige");
    Register_stand_in_form("Frm_Tovran_loadcomb_no", "Load combinations EN 1990 + NA Norway",
                           "Lastkombinasjoner EN 1990 + NA Norge");
}

}  // namespace tovran
