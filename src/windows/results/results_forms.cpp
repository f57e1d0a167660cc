#include "windows/main/main_window.h"
#include "windows/results/combination_pictures.h"
#include "windows/results/detailed_results.h"
#include "windows/results/result_grid.h"

namespace tovran {

// The result windows: the grid along the beam, the detailed results of one span and the two
// pictures of the load combinations.
void Register_results_forms() {
    auto& p = platform::platform();
    p.register_form("frm_T_grid_mom_Shear_disp_comb", [] { return std::make_unique<FrmTGridMomShearDispComb>(); });
    p.register_form("frm_Tovran_detailedresult", [] { return std::make_unique<FrmTovranDetailedresult>(); });
    Register_combination_forms();
}

}  // namespace tovran
