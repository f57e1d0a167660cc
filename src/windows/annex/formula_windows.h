#pragma once
// The read-only windows of the national choices: Frm_Tovran_loadcomb_ec, Frm_Tovran_loadcomb_no
// and frm_Tovran_loadcomb_sw show the combination formulas of the choice as its load factors
// compute them; frm_Tovran_cat_ec, frm_Tovran_cat_no and frm_Tovran_cat_sw the psi0 and psi2
// values by category of imposed load.
namespace tovran {

void Register_formula_and_category_forms();

}  // namespace tovran
