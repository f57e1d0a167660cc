#include <string>

#include "windows/common/fields.h"
#include "windows/main/main_window.h"
#include "windows/results/combination_pictures.h"
#include "windows/results/detailed_results.h"
#include "windows/results/result_grid.h"

namespace tovran {

namespace {

// The section boxes of the detailed results by their labels: "b", "h", "d".
std::string Detailed_field_name(const platform::Control& c) {
    const char* label = c.name() == "Txt_b1" ? "Lbl_b1" : c.name() == "Txt_h1" ? "Lbl_h1" : c.name() == "Txt_d_tube" ? "Lbl_tube" : nullptr;
    return label ? Caption_as_name(c.form()->ctl(label).caption()) : std::string();
}

}  // namespace

// The result windows: the grid along the beam, the detailed results of one span and the two
// pictures of the load combinations.
void Register_results_forms() {
    auto& p = platform::platform();
    p.register_form("frm_T_grid_mom_Shear_disp_comb", [] { return std::make_unique<FrmTGridMomShearDispComb>(); });
    p.register_form("frm_Tovran_detailedresult", [] { return std::make_unique<FrmTovranDetailedresult>(); });
    Register_field_namer("frm_Tovran_detailedresult", Detailed_field_name);
    Register_combination_forms();
}

}  // namespace tovran
