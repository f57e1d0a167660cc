#pragma once
// The Setup window frm_Tovran_default: the national choice, the psi values of Q1 and Q2, the
// Norwegian reliability class or the Swedish safety class, and under the user's own choice the
// material factor, the crack factor and twelve load factors. Every accepted change goes to the
// model at once and recalculates; "Save to file" writes the settings to the defaults file.
#include <optional>
#include <string>

#include "platform/platform.h"
#include "platform/window_ui.h"

namespace tovran {

struct SetupWindowUi {
    explicit SetupWindowUi(platform::Form& f) : form(f) {}
    platform::Form& form;
    // Upper part: the national choice, gamma_M and kcr.
    TOVRAN_UI_CONTROL(Fra_set_annex);
    TOVRAN_UI_CONTROL(Comb_country);
    TOVRAN_UI_CONTROL(Fra_part_fac);
    TOVRAN_UI_CONTROL(Pic_part_fac);
    TOVRAN_UI_CONTROL(Lbl_sect_gamma_1);
    TOVRAN_UI_CONTROL(Lbl_sect_gamma_2);
    TOVRAN_UI_CONTROL(Txt_sect_gamma_user);
    TOVRAN_UI_CONTROL(Fra_kcr);
    TOVRAN_UI_CONTROL(Lbl_kcr1);
    TOVRAN_UI_CONTROL(Lbl_kcr2);
    TOVRAN_UI_CONTROL(Txt_kcr_user);
    TOVRAN_UI_CONTROL(Fra_kcr_tekst);
    TOVRAN_UI_CONTROL(Lbl1_kcr_tekst);
    TOVRAN_UI_CONTROL(Lbl2_kcr_tekst);
    // Lower part: psi lists and classes, or the user's load factors.
    TOVRAN_UI_CONTROL(Fra_loadcomb);
    TOVRAN_UI_CONTROL(Fra_faktorer);
    TOVRAN_UI_CONTROL(Fra_psi0);
    TOVRAN_UI_CONTROL(Lbl_psi0_1);
    TOVRAN_UI_CONTROL(Comb_psi0_1);
    TOVRAN_UI_CONTROL(Lbl_psi0_2);
    TOVRAN_UI_CONTROL(Comb_psi0_2);
    TOVRAN_UI_CONTROL(Fra_psi_sls);
    TOVRAN_UI_CONTROL(Lbl_psi0_sls);
    TOVRAN_UI_CONTROL(Lbl_psi2_sls);
    TOVRAN_UI_CONTROL(Line1);
    TOVRAN_UI_CONTROL(Line2);
    TOVRAN_UI_CONTROL(Lbl_psi_sls_1);
    TOVRAN_UI_CONTROL(Lbl_psi_sls_2);
    TOVRAN_UI_CONTROL(Comb_psi2_sls_1);
    TOVRAN_UI_CONTROL(Comb_psi0_sls_2);
    TOVRAN_UI_CONTROL(Comb_psi2_sls_2);
    TOVRAN_UI_CONTROL(Fra_class_nor);
    TOVRAN_UI_CONTROL(Opt_class_nor_1);
    TOVRAN_UI_CONTROL(Opt_class_nor_2_4);
    TOVRAN_UI_CONTROL(Lbl_kfi_1);
    TOVRAN_UI_CONTROL(Lbl_kfi_2);
    TOVRAN_UI_CONTROL(Fra_sik_class);
    TOVRAN_UI_CONTROL(Opt_class1);
    TOVRAN_UI_CONTROL(Opt_class2);
    TOVRAN_UI_CONTROL(Opt_class3);
    TOVRAN_UI_CONTROL(Lbl_kfi_sfd_1);
    TOVRAN_UI_CONTROL(Lbl_kfi_sfd_2);
    TOVRAN_UI_CONTROL(Cmd_psi0);
    TOVRAN_UI_CONTROL(Fra_user_load);
    TOVRAN_UI_CONTROL(Fra_uls_a);
    TOVRAN_UI_CONTROL(Fra_uls_b);
    TOVRAN_UI_CONTROL(Lbl_uls_a);
    TOVRAN_UI_CONTROL(lbl_uls_b);
    TOVRAN_UI_CONTROL(lbl_sls_a);
    TOVRAN_UI_CONTROL(lbl_sls_b);
    TOVRAN_UI_CONTROL(Lbl_g_a);
    TOVRAN_UI_CONTROL(Lbl_g_b);
    TOVRAN_UI_CONTROL(lbl_Q1_a);
    TOVRAN_UI_CONTROL(lbl_Q1_b);
    TOVRAN_UI_CONTROL(lbl_Q2_a);
    TOVRAN_UI_CONTROL(lbl_Q2_b);
    TOVRAN_UI_CONTROL(TxtlfE_brudd_a);
    TOVRAN_UI_CONTROL(TxtlfE_bruk_a);
    TOVRAN_UI_CONTROL(TxtlfN_brudd_a);
    TOVRAN_UI_CONTROL(TxtlfN_bruk_a);
    TOVRAN_UI_CONTROL(TxtlfN_2_brudd_a);
    TOVRAN_UI_CONTROL(TxtlfN_2_bruk_a);
    TOVRAN_UI_CONTROL(TxtlfE_brudd_b);
    TOVRAN_UI_CONTROL(TxtlfE_bruk_b);
    TOVRAN_UI_CONTROL(TxtlfN_brudd_b);
    TOVRAN_UI_CONTROL(TxtlfN_bruk_b);
    TOVRAN_UI_CONTROL(TxtlfN_2_brudd_b);
    TOVRAN_UI_CONTROL(TxtlfN_2_bruk_b);
    TOVRAN_UI_CONTROL(Cmd_ok);
    TOVRAN_UI_CONTROL(Cmd_save);
};

void Register_setup_form();

// A setting of the Setup window named for a message as the window labels it, in English or
// Norwegian ("Section Control gm", "ULS (Q1) under Loadfactors (b)", "Q1 under ULS- psi0
// values"), from its name among the settings of the defaults file ("gamma_m_user",
// "user_q1_factor_uls_b", "psi0_q1_index"). Nothing for the settings the window does not show:
// the language and the Finnish and Danish reliability classes.
std::optional<std::string> Setup_field_name(const std::string& field, bool english);

}  // namespace tovran
