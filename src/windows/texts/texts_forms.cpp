#include "windows/main/main_window.h"
#include "windows/main/stand_in_form.h"

namespace tovran {

// The explanation windows are plain stand-ins until the explanatory texts are built.
void Register_text_forms() {
    Register_stand_in_form("frm_Tovran_vipp", "Lateral torsional buckling", "Vipping");
    Register_stand_in_form("frm_Tovran_opplegg", "Bearing", "Opplegg");
    Register_stand_in_form("frm_Tovran_klima", "Service class", "Klima klasse");
    Register_stand_in_form("frm_Tovran_lastvarighet", "Load-duration class", "Lastvarighetsklasse");
}

}  // namespace tovran
