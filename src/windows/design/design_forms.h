#pragma once
// The windows of the timber design. Register_design_forms (declared with the main window)
// registers Frm_Tovran_fak_klass, frm_Tovran_Prop, frm_Tovran_vipp_input and frm_Tovran_vipp_le.
#include <string>

#include "platform/platform.h"
#include "platform/window_ui.h"

namespace tovran {

// Frm_Tovran_fak_klass: load-duration class i + 1 (option i), service class i + 1 (option i) and ksys.
struct ClassesWindowUi {
    explicit ClassesWindowUi(platform::Form& f) : form(f) {}
    platform::Form& form;
    TOVRAN_UI_CONTROL(Fra_lastvar);
    TOVRAN_UI_CONTROL(Fra_klimaklasse);
    TOVRAN_UI_CONTROL(Fra_ksy);
    TOVRAN_UI_ARRAY(Opt_Lastvarighet, 0, 4);
    TOVRAN_UI_CONTROL(Cmd_lastvar);
    TOVRAN_UI_ARRAY(Opt_klimaklasse, 0, 2);
    TOVRAN_UI_CONTROL(Cmd_klima);
    TOVRAN_UI_CONTROL(Lbl_ksy);
    TOVRAN_UI_CONTROL(Txt_ksy);
    TOVRAN_UI_CONTROL(cmd_OK);
};

// frm_Tovran_Prop: Iy-y, Wy-y and the area per span.
struct SectionPropertiesUi {
    explicit SectionPropertiesUi(platform::Form& f) : form(f) {}
    platform::Form& form;
    TOVRAN_UI_CONTROL(Fra_Iyy_Wyy);
    TOVRAN_UI_CONTROL(Lblfeltprop);
    TOVRAN_UI_ARRAY(Lblfelt_prop, 0, 4);
    TOVRAN_UI_CONTROL(Lbl_iyy);
    TOVRAN_UI_CONTROL(Lbl_wyy);
    TOVRAN_UI_CONTROL(Lbl_azz);
    TOVRAN_UI_ARRAY(Lbl_iyy_val, 0, 4);
    TOVRAN_UI_ARRAY(Lbl_wyy_val, 0, 4);
    TOVRAN_UI_ARRAY(Lbl_azz_val, 0, 4);
    TOVRAN_UI_CONTROL(cmd_OK);
};

// frm_Tovran_vipp_input: per span the distance of the lateral supports, lef/l, lef and kcrit;
// the level of the load (options 0 top, 1 bottom) and the explanation picture.
struct BucklingInputUi {
    explicit BucklingInputUi(platform::Form& f) : form(f) {}
    platform::Form& form;
    TOVRAN_UI_CONTROL(Fra_vipping);
    TOVRAN_UI_CONTROL(Pic_vipp);
    TOVRAN_UI_CONTROL(Lbl_felt_vipp);
    TOVRAN_UI_CONTROL(lbl_avstand_stag);
    TOVRAN_UI_CONTROL(Lbl_eff_vipp_fak);
    TOVRAN_UI_CONTROL(Lbl_eff_vipp);
    TOVRAN_UI_CONTROL(Lbl_crit1);
    TOVRAN_UI_ARRAY(Lbl_felt_nr_vipp, 0, 4);
    TOVRAN_UI_ARRAY(Txt_l_stag, 0, 4);
    TOVRAN_UI_ARRAY(Txt_le_fak, 0, 4);
    TOVRAN_UI_ARRAY(Lbl_leff, 0, 4);
    TOVRAN_UI_ARRAY(Lbl_crit, 0, 4);
    TOVRAN_UI_CONTROL(Fra_angrepspunkt);
    TOVRAN_UI_ARRAY(Opt_angrepspunkt, 0, 1);
    TOVRAN_UI_CONTROL(Pic_txt_input);
    TOVRAN_UI_CONTROL(Cmd_ok);
    TOVRAN_UI_CONTROL(Cmd_lef);
};

// frm_Tovran_vipp_le: the table of lef/l in English and in Norwegian.
struct BucklingDefinitionUi {
    explicit BucklingDefinitionUi(platform::Form& f) : form(f) {}
    platform::Form& form;
    TOVRAN_UI_CONTROL(Pic_le_eng);
    TOVRAN_UI_CONTROL(Pic_le_nor);
    TOVRAN_UI_CONTROL(Cmd_ok);
};

// The classes window's controls, loading the window on first use; throws when the window is
// not part of the program.
ClassesWindowUi& classes_window_ui();
// The same, or null when the window is not part of the program.
ClassesWindowUi* classes_window_ui_if_registered();
// The buckling input window's controls while the window is loaded; else null.
BucklingInputUi* loaded_buckling_input_ui();

// Captions of the classes window in Norwegian or English.
void Set_classes_window_captions(ClassesWindowUi& classes_window, bool norwegian);

// A section value in the format "0.000E+00" (e.g. 6.834E+08).
std::string Format_scientific(float v);

}  // namespace tovran
