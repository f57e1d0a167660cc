#pragma once
// The controls of the main window frm_Tovran_Main, resolved once when the window is built.
// Members carry the controls' own names; arrays are indexed as the window indexes them.
#include "platform/platform.h"
#include "platform/window_ui.h"

namespace tovran {

struct MainWindowUi {
    // Resolves every member on f; throws std::out_of_range naming the first control f lacks.
    explicit MainWindowUi(platform::Form& f) : form(f) {}

    platform::Form& form;

    // Menus: File, Setup, classes, Print, Help.
    TOVRAN_UI_CONTROL(mnufile);
    TOVRAN_UI_ARRAY(mnufileitem, 1, 3);
    TOVRAN_UI_ARRAY(mnurecentfile, 0, 4);
    TOVRAN_UI_CONTROL(mnuexit);
    TOVRAN_UI_CONTROL(mnusetup);
    TOVRAN_UI_CONTROL(mnuklasse);
    TOVRAN_UI_CONTROL(mnuutskrift);
    TOVRAN_UI_CONTROL(mnumax1);
    TOVRAN_UI_CONTROL(mnumax2);
    TOVRAN_UI_CONTROL(mnuHjelp);
    TOVRAN_UI_CONTROL(mnuhelpcontents);
    TOVRAN_UI_CONTROL(line);
    TOVRAN_UI_CONTROL(mnuabout);

    // The input column: project texts.
    TOVRAN_UI_CONTROL(frabjelk);
    TOVRAN_UI_CONTROL(lbl_prosjekt);
    TOVRAN_UI_CONTROL(txtprosjekt);
    TOVRAN_UI_CONTROL(lblid);
    TOVRAN_UI_CONTROL(txtid);

    // Number of spans: Optfelt(i) for i + 1 spans.
    TOVRAN_UI_CONTROL(fraantfelt);
    TOVRAN_UI_CONTROL(Picantfelt);
    TOVRAN_UI_ARRAY(Optfelt, 0, 4);

    // Language buttons.
    TOVRAN_UI_CONTROL(Fra_language);
    TOVRAN_UI_CONTROL(Cmd_eng);
    TOVRAN_UI_CONTROL(Cmd_nor);

    // Span lengths on the beam sketch, the two end-support buttons.
    TOVRAN_UI_CONTROL(Frafelt);
    TOVRAN_UI_CONTROL(Picfelt);
    TOVRAN_UI_ARRAY(Txtfelt, 0, 4);
    TOVRAN_UI_CONTROL(Cmd_start);
    TOVRAN_UI_CONTROL(Cmd_end);

    // Combination rule: expressions 6.10a and 6.10b.
    TOVRAN_UI_CONTROL(Fra_loadcomb_a_b);
    TOVRAN_UI_CONTROL(Opt_610a);
    TOVRAN_UI_CONTROL(Opt_610b);
    TOVRAN_UI_CONTROL(Cmd_610a_b);

    // Ultimate-limit-state psi0 values.
    TOVRAN_UI_CONTROL(Fra_psi0);
    TOVRAN_UI_CONTROL(Lbl_psi0_1_1);
    TOVRAN_UI_CONTROL(Lbl_psi0_1_2);
    TOVRAN_UI_CONTROL(Lbl_psi0_2_1);
    TOVRAN_UI_CONTROL(Lbl_psi0_2_2);

    // Serviceability psi0 and psi2 values.
    TOVRAN_UI_CONTROL(Fra_psi0_psi2_sls);
    TOVRAN_UI_CONTROL(Lbl_psi_sls_1);
    TOVRAN_UI_CONTROL(Lbl_psi2_sls_1);
    TOVRAN_UI_CONTROL(Lbl_psi2_sls_1_val);
    TOVRAN_UI_CONTROL(Lbl_psi_sls_2);
    TOVRAN_UI_CONTROL(Lbl_psi0_sls_2);
    TOVRAN_UI_CONTROL(Lbl_psi0_sls_2_val);
    TOVRAN_UI_CONTROL(Lbl_psi2_sls_2);
    TOVRAN_UI_CONTROL(Lbl_psi2_sls_2_val);

    // The two class frames of the national choices.
    TOVRAN_UI_CONTROL(Fra_sik_class);
    TOVRAN_UI_CONTROL(Lbl_safe_fac_sdf);
    TOVRAN_UI_CONTROL(Lbl_kfi_sfd_1);
    TOVRAN_UI_CONTROL(Lbl_kfi_sfd_2);
    TOVRAN_UI_CONTROL(Fra_class_nor);
    TOVRAN_UI_CONTROL(Lbl_safe_fac);
    TOVRAN_UI_CONTROL(Lbl_kfi_1);
    TOVRAN_UI_CONTROL(Lbl_kfi_2);

    // Loads and self weight.
    TOVRAN_UI_CONTROL(fralast);
    TOVRAN_UI_CONTROL(Pic_loadings);
    TOVRAN_UI_CONTROL(Cmdegenlast);
    TOVRAN_UI_CONTROL(Cmdnyttelast);
    TOVRAN_UI_CONTROL(Cmdnyttelast_2);
    TOVRAN_UI_CONTROL(Check_profilvekt);

    // Combination type.
    TOVRAN_UI_CONTROL(fraloadcomb);
    TOVRAN_UI_CONTROL(Opt_loadcomb1);
    TOVRAN_UI_CONTROL(Opt_loadcomb2);
    TOVRAN_UI_CONTROL(Cmd_loadcomb2);

    // The end-support list (the start list lies on the window).
    TOVRAN_UI_CONTROL(lst_opplegg_end);

    // Beam type and strength class.
    TOVRAN_UI_CONTROL(Fra_beam);
    TOVRAN_UI_CONTROL(Opt_trelast);
    TOVRAN_UI_CONTROL(Comb_trelast_kv);
    TOVRAN_UI_CONTROL(Opt_laminert);
    TOVRAN_UI_CONTROL(Comb_laminert_kv);
    TOVRAN_UI_CONTROL(Opt_kbjelke);
    TOVRAN_UI_CONTROL(Opt_kerto);
    TOVRAN_UI_CONTROL(Cmd_tverrsnitt);
    TOVRAN_UI_CONTROL(Opt_ranti);

    // Section: standard list or free dimensions.
    TOVRAN_UI_CONTROL(Fra_dim_main);
    TOVRAN_UI_CONTROL(Opt_stand);
    TOVRAN_UI_CONTROL(Opt_valg);
    TOVRAN_UI_CONTROL(Fra_st_dim);
    TOVRAN_UI_CONTROL(Cmb_st_dim);
    TOVRAN_UI_CONTROL(Fra_val_dim);
    TOVRAN_UI_CONTROL(Pic_dim);
    TOVRAN_UI_CONTROL(Opt_rect);
    TOVRAN_UI_CONTROL(Lbl_b);
    TOVRAN_UI_CONTROL(Txt_b1);
    TOVRAN_UI_CONTROL(Lbl_h);
    TOVRAN_UI_CONTROL(Txt_h1);
    TOVRAN_UI_CONTROL(Opt_circle);
    TOVRAN_UI_CONTROL(Lbl_d);
    TOVRAN_UI_CONTROL(Txt_d);

    // Classes and factors.
    TOVRAN_UI_CONTROL(Fra_Fak);
    TOVRAN_UI_CONTROL(Pic_fak);
    TOVRAN_UI_CONTROL(Lbl_klima_1);
    TOVRAN_UI_CONTROL(Lbl_klima_2);
    TOVRAN_UI_CONTROL(Lbl_lastvarig1);
    TOVRAN_UI_CONTROL(Lbl_lastvarig2);
    TOVRAN_UI_CONTROL(Lbl_gamma1);
    TOVRAN_UI_CONTROL(Lbl_m);
    TOVRAN_UI_CONTROL(Lbl_gamma2);
    TOVRAN_UI_CONTROL(Lbl_ksy1);
    TOVRAN_UI_CONTROL(Lbl_ksy2);
    TOVRAN_UI_CONTROL(Lbl_khy1);
    TOVRAN_UI_CONTROL(Lbl_khy2);
    TOVRAN_UI_CONTROL(Lbl_kmod1);
    TOVRAN_UI_CONTROL(Lbl_kmod2);
    TOVRAN_UI_CONTROL(Lbl_kdef1);
    TOVRAN_UI_CONTROL(Lbl_kdef2);
    TOVRAN_UI_CONTROL(Lbl_kcr1);
    TOVRAN_UI_CONTROL(Lbl_kcr2);
    TOVRAN_UI_CONTROL(Lbl_kmod_m1);
    TOVRAN_UI_CONTROL(Lbl_kmod_m2);
    TOVRAN_UI_CONTROL(lbl_kmod_s1);
    TOVRAN_UI_CONTROL(Lbl_kmod_s2);

    // Design strengths.
    TOVRAN_UI_CONTROL(Fra_spenning);
    TOVRAN_UI_CONTROL(Pic_spenning);
    TOVRAN_UI_CONTROL(Lbl_fmd1);
    TOVRAN_UI_CONTROL(Lbl_fmk_kmod_kh_ksy);
    TOVRAN_UI_CONTROL(Lbl_gamma_m_3);
    TOVRAN_UI_CONTROL(Lbl_m_3);
    TOVRAN_UI_CONTROL(Lbl_fmd2);
    TOVRAN_UI_CONTROL(Lbl_fvd1);
    TOVRAN_UI_CONTROL(Lbl_fvk_kmod_ksy);
    TOVRAN_UI_CONTROL(Lbl_gamma_m_4);
    TOVRAN_UI_CONTROL(Lbl_m_4);
    TOVRAN_UI_CONTROL(Lbl_fvd2);
    TOVRAN_UI_CONTROL(Lbl_fc90d1);
    TOVRAN_UI_CONTROL(Lbl_fc90k_kmod_ksy);
    TOVRAN_UI_CONTROL(Lbl_gamma_m_5);
    TOVRAN_UI_CONTROL(Lbl_m_5);
    TOVRAN_UI_CONTROL(Lbl_fc90d2);

    // Support data: number, kc90 and bearing length per support.
    TOVRAN_UI_CONTROL(Fra_oppleggsdata);
    TOVRAN_UI_CONTROL(Pic_oppleggsdata);
    TOVRAN_UI_CONTROL(Lbl_oppleggs_nr);
    TOVRAN_UI_CONTROL(Lbl_kc90_1);
    TOVRAN_UI_CONTROL(lbl_opp_l);
    TOVRAN_UI_ARRAY(Lbl_opp_nr_val, 0, 5);
    TOVRAN_UI_ARRAY(Txt_kc90, 0, 5);
    TOVRAN_UI_ARRAY(Txt_opp_L, 0, 5);
    TOVRAN_UI_CONTROL(Cmd_opplegg);

    // Lateral torsional buckling.
    TOVRAN_UI_CONTROL(Fra_vipping);
    TOVRAN_UI_CONTROL(Check_vipping);
    TOVRAN_UI_CONTROL(Cmd_input_vipping);
    TOVRAN_UI_CONTROL(Cmd_vipp_text);

    // The start-support list.
    TOVRAN_UI_CONTROL(lst_opplegg_start);

    // Load diagrams.
    TOVRAN_UI_CONTROL(frageolast);
    TOVRAN_UI_CONTROL(Picegenlast);
    TOVRAN_UI_CONTROL(Picnyttelast);
    TOVRAN_UI_CONTROL(Picnyttelast_2);
    TOVRAN_UI_CONTROL(Fraegenlast);
    TOVRAN_UI_CONTROL(franyttelast);

    // Result diagrams.
    TOVRAN_UI_CONTROL(Fraresult);
    TOVRAN_UI_CONTROL(Picresult);
    TOVRAN_UI_CONTROL(Picdisp);
    TOVRAN_UI_CONTROL(Frakrefter);
    TOVRAN_UI_CONTROL(Fradisp);

    // Span checks: one row per span.
    TOVRAN_UI_CONTROL(Fracodesjekk);
    TOVRAN_UI_CONTROL(Lblbj);
    TOVRAN_UI_ARRAY(lbl_bj, 0, 4);
    TOVRAN_UI_CONTROL(Lblcontrmom);
    TOVRAN_UI_CONTROL(Lblmxl);
    TOVRAN_UI_ARRAY(lbl_mxl, 0, 4);
    TOVRAN_UI_CONTROL(Lblmom);
    TOVRAN_UI_ARRAY(lbl_mom, 0, 4);
    TOVRAN_UI_CONTROL(Lblcontrtau);
    TOVRAN_UI_CONTROL(Lbltxl);
    TOVRAN_UI_ARRAY(Lbl_txl, 0, 4);
    TOVRAN_UI_CONTROL(Lbltau);
    TOVRAN_UI_ARRAY(lbl_tau, 0, 4);
    TOVRAN_UI_CONTROL(Lblcontrvipp);
    TOVRAN_UI_CONTROL(Lblvipp);
    TOVRAN_UI_ARRAY(lbl_vipp, 0, 4);

    // Bearing checks: one row per support.
    TOVRAN_UI_CONTROL(Fra_opplegg_last);
    TOVRAN_UI_CONTROL(Lbl_opp_nr1);
    TOVRAN_UI_ARRAY(Lbl_opp_nr, 0, 5);
    TOVRAN_UI_CONTROL(Lbl_kc901);
    TOVRAN_UI_ARRAY(Lbl_kc90, 0, 5);
    TOVRAN_UI_CONTROL(Lbl_uf_trykk1);
    TOVRAN_UI_ARRAY(Lbl_uf_trykk, 0, 5);

    // Result buttons.
    TOVRAN_UI_CONTROL(cmd_detres);
    TOVRAN_UI_CONTROL(Cmd_grid_krefter);

    // Hidden helpers; `test` serves the detection of the decimal separator.
    TOVRAN_UI_CONTROL(Picture1);
    TOVRAN_UI_CONTROL(test);
};

// The main window's controls (loading the window on first use).
MainWindowUi& main_ui();

}  // namespace tovran
