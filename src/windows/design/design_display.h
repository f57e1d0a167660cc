#pragma once
// What the design routines show: the strength and check labels of the main window and the
// lef and k_crit labels of the buckling input window. Kept apart from the computations so
// those run and test without any window; every step here reads the model only and does
// nothing while its window is not loaded (a loaded window has all its controls).
#include <optional>
#include <string>

namespace tovran {

// Lbl_fmd1/2, Lbl_fvd1/2, Lbl_fc90d1/2 of the main window.
void Show_design_strengths();
// Lbl_leff(0..4) and Lbl_crit(0..4) of the buckling input window, when it is loaded.
void Show_effective_lengths();
void Show_buckling_factors();
// The span-check rows lbl_bj, lbl_mxl, lbl_mom, Lbl_txl, lbl_tau, lbl_vipp and the buttons
// cmd_detres, Cmd_grid_krefter of the main window.
void Show_span_checks();
// The support rows Lbl_opp_nr, Lbl_kc90, Lbl_uf_trykk with their headings, and the end fields
// of the support table (Txt_opp_L, Txt_kc90).
void Show_support_bearing();
// Replaces the items of the main window's Cmb_st_dim by the standard size list of beam_type;
// an unknown beam type leaves the list as it is.
void Fill_section_list();
// The support rows empty on the button-face colour (circular section: no bearing check).
void Blank_support_bearing_rows();
// Every span-check and support row empty on the button-face colour and the buttons of the
// result windows disabled, for a recalculation that stopped without results.
void Blank_design_results();

// The message (current language) for section properties I, W or A that are no finite number
// (dimensions so large that their powers leave the range of numbers), or nothing when all
// three are finite.
std::optional<std::string> Section_properties_out_of_range();

}  // namespace tovran
