// The controls of the main window and its two layout passes.
//
// Create_main_window_controls builds every control with its name, kind, container, designed
// place, caption and appearance. The layout passes then derive the places and sizes from the
// window's outer size. A place that the passes do not set keeps the designed value given
// here, and some rules read designed values of other controls, so the designed sizes below
// are part of the layout.
#include "windows/main/main_layout.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "windows/common/fields.h"
#include "windows/main/main_window.h"
#include "windows/main/main_window_ui.h"

namespace tovran {

using platform::Control;
using platform::ControlKind;
using platform::Form;

namespace {

using K = ControlKind;

constexpr platform::Color kCaptionBlue = platform::kColorBlue;  // &H00FF0000

// A designed place in form units, passed to move exactly as given. The default {} puts a control
// at 0,0 with zero size until a layout pass sets it.
struct Designed {
    float left = 0, top = 0, width = 0, height = 0;
};

// Adds controls in designed order; the order is the designed tab order.
class Builder {
public:
    // Controls are added in call order, and the Builder keeps only a reference to the form.
    explicit Builder(Form& f) : f_(f) {}

    // The container is looked up by name, so it must already have been added; nullptr puts the
    // control directly on the form. An index of -1 makes a single control, and 0 or more makes an
    // element of a control array. An empty caption leaves the caption untouched.
    Control& add(K kind, const char* name, const char* in, Designed d = {}, const char* caption = "",
                 int index = -1) {
        Control* container = in ? &f_.ctl(in) : nullptr;
        Control& c = f_.add(kind, name, index, container);
        c.move(d.left, d.top, d.width, d.height);
        if (*caption) c.set_caption(caption);
        return c;
    }
    // A control array with elements 0..count-1 that share their designed place.
    void array(K kind, const char* name, int count, const char* in, Designed d = {}, const char* caption = "") {
        // Every element gets the same place; the layout passes then spread them out.
        for (int i = 0; i < count; ++i) add(kind, name, in, d, caption, i);
    }
    // A menu title or item; items lie in their menu.
    Control& menu(const char* name, const char* parent, const char* caption, int index = -1) {
        // Menus have no designed place. A null parent makes a top-level menu title.
        Control* container = parent ? &f_.ctl(parent) : nullptr;
        Control& c = f_.add(K::Menu, name, index, container);
        c.set_caption(caption);
        return c;
    }

private:
    Form& f_;
};

void Create_menus(Builder& b) {
    b.menu("mnufile", nullptr, "&File");
    // Indices 1 to 3 are the ones Wire_command_handlers loops over for the File items.
    b.menu("mnufileitem", "mnufile", "&Open", 1);
    b.menu("mnufileitem", "mnufile", "&Save", 2);
    b.menu("mnufileitem", "mnufile", "&Save As", 3);
    // The recent-file block: a separator, three hidden placeholders and a second separator
    // that the fourth remembered file replaces.
    b.menu("mnurecentfile", "mnufile", "-", 0);
    // Elements 1 to 3 of mnurecentfile start hidden; with the separators at 0 and 4 they make up
    // the five elements that Wire_command_handlers wires.
    for (int i = 1; i <= 3; ++i)
        b.menu("mnurecentfile", "mnufile", ("&oldfile" + std::to_string(i)).c_str(), i).set_visible(false);
    b.menu("mnurecentfile", "mnufile", "-", 4);
    b.menu("mnuexit", "mnufile", "&Exit");
    b.menu("mnusetup", nullptr, "&Setup");
    b.menu("mnuklasse", nullptr, "&Klasse/faktorer");
    b.menu("mnuutskrift", nullptr, "&Print");
    b.menu("mnumax1", "mnuutskrift", "&Compressed printout");
    b.menu("mnumax2", "mnuutskrift", "&Detailed printout");
    b.menu("mnuHjelp", nullptr, "&Help");
    b.menu("mnuhelpcontents", "mnuHjelp", "&Contents");
    b.menu("line", "mnuHjelp", "-");
    b.menu("mnuabout", "mnuHjelp", "&About Tovran");
}

// Upper half of the input column: project texts, spans, language, combination rule, psi and
// class frames, loads and combination type.
void Create_upper_input_column(Builder& b) {
    // The input column, which holds both halves of the input. Arrange_main_window gives it its
    // place and size, and every rule in that pass scales from it.
    b.add(K::Frame, "frabjelk", nullptr, {}, "Bjelke input");
    // Labels that the passes move with only a left and top keep their designed width and height
    // from here. The text box's height of 285 is replaced by 0.02 of the column.
    b.add(K::Label, "lbl_prosjekt", "frabjelk", {0, 0, 615, 225}, "Prosjekt");
    b.add(K::TextBox, "txtprosjekt", "frabjelk", {0, 0, 0, 285});
    b.add(K::Label, "lblid", "frabjelk", {0, 0, 1635, 180}, "Identifikasjon");
    b.add(K::TextBox, "txtid", "frabjelk", {0, 0, 0, 285});

    b.add(K::Frame, "fraantfelt", "frabjelk", {}, "Antall bjelkefelt");
    b.add(K::PictureBox, "Picantfelt", "fraantfelt");
    // Arrange_main_window sets only the top and height of the options and keeps these lefts and
    // widths, so these values are the final horizontal layout.
    const float opt_left[5] = {240, 840, 1560, 2160, 2760};
    const float opt_width[5] = {375, 500, 375, 500, 500};
    const char* opt_caption[5] = {"1", "2", "3", "4", "5"};
    // The element index 0 to 4 matches the index that Handle_span_option_key receives.
    for (int i = 0; i < 5; ++i)
        b.add(K::OptionButton, "Optfelt", "Picantfelt", {opt_left[i], 0, opt_width[i], 255}, opt_caption[i], i);

    b.add(K::Frame, "Fra_language", "frabjelk", {}, "Språk");
    // The passes move the language buttons with only a left and top, so 495 x 375 is their final
    // size.
    b.add(K::CommandButton, "Cmd_eng", "Fra_language", {0, 0, 495, 375});
    b.add(K::CommandButton, "Cmd_nor", "Fra_language", {0, 0, 495, 375});

    b.add(K::Frame, "Frafelt", "frabjelk", {}, "Feltlengder (m)");
    b.add(K::PictureBox, "Picfelt", "Frafelt");
    // All five start at 0,0. Arrange_main_window gives each one 700 x 285 and its own left.
    b.array(K::TextBox, "Txtfelt", 5, "Picfelt");
    // Both support buttons are children of the beam sketch. Place_support_buttons moves them again
    // over the sketch's end nodes.
    b.add(K::CommandButton, "Cmd_start", "Picfelt", {600, 480, 855, 325}, "Opplager");
    b.add(K::CommandButton, "Cmd_end", "Picfelt", {2040, 480, 855, 325}, "Opplager");

    b.add(K::Frame, "Fra_loadcomb_a_b", "frabjelk", {}, "Design situasjon");
    // The width of 0 is replaced by 0.6 of the frame; the designed height of 195 is kept.
    b.add(K::OptionButton, "Opt_610a", "Fra_loadcomb_a_b", {0, 0, 0, 195}, "Eq. 6.10a");
    b.add(K::OptionButton, "Opt_610b", "Fra_loadcomb_a_b", {0, 0, 0, 195}, "EQ. 6.10b ");
    b.add(K::CommandButton, "Cmd_610a_b", "Fra_loadcomb_a_b", {0, 0, 555, 315});

    b.add(K::Frame, "Fra_psi0", "frabjelk", {}, "ULS - psi0 verdier");
    // The heights of 375 and 255 are kept; Arrange_main_window sets the lefts, tops and widths.
    b.add(K::Label, "Lbl_psi0_1_1", "Fra_psi0", {0, 0, 0, 375}, " Q1:");
    b.add(K::Label, "Lbl_psi0_1_2", "Fra_psi0", {0, 0, 0, 255});
    b.add(K::Label, "Lbl_psi0_2_1", "Fra_psi0", {0, 0, 0, 375}, " Q2:");
    b.add(K::Label, "Lbl_psi0_2_2", "Fra_psi0", {0, 0, 0, 255});

    b.add(K::Frame, "Fra_psi0_psi2_sls", "frabjelk", {}, "SLS - psi0/psi2 verdier");
    b.add(K::Label, "Lbl_psi_sls_1", "Fra_psi0_psi2_sls", {0, 0, 0, 375}, " Q1:");
    b.add(K::Label, "Lbl_psi2_sls_1", "Fra_psi0_psi2_sls", {0, 0, 0, 255}, "psi2=");
    b.add(K::Label, "Lbl_psi2_sls_1_val", "Fra_psi0_psi2_sls", {0, 0, 0, 255});
    b.add(K::Label, "Lbl_psi_sls_2", "Fra_psi0_psi2_sls", {0, 0, 0, 375}, " Q2:");
    b.add(K::Label, "Lbl_psi0_sls_2", "Fra_psi0_psi2_sls", {0, 0, 0, 255}, "psi0=");
    b.add(K::Label, "Lbl_psi0_sls_2_val", "Fra_psi0_psi2_sls", {0, 0, 0, 255});
    b.add(K::Label, "Lbl_psi2_sls_2", "Fra_psi0_psi2_sls", {0, 0, 0, 255}, "psi2=");
    b.add(K::Label, "Lbl_psi2_sls_2_val", "Fra_psi0_psi2_sls", {0, 0, 0, 255});

    // This frame and Fra_class_nor are given the same rectangle in both layout passes.
    b.add(K::Frame, "Fra_sik_class", "frabjelk", {}, "Säk. klass");
    b.add(K::Label, "Lbl_safe_fac_sdf", "Fra_sik_class", {0, 0, 495, 285});
    b.add(K::Label, "Lbl_kfi_sfd_1", "Fra_sik_class", {0, 0, 375, 285}, "Sk=");
    b.add(K::Label, "Lbl_kfi_sfd_2", "Fra_sik_class", {0, 0, 495, 285});

    b.add(K::Frame, "Fra_class_nor", "frabjelk", {}, "Pålit. klasse");
    b.add(K::Label, "Lbl_safe_fac", "Fra_class_nor", {0, 0, 495, 285});
    b.add(K::Label, "Lbl_kfi_1", "Fra_class_nor", {0, 0, 495, 285}, "Kfi=");
    b.add(K::Label, "Lbl_kfi_2", "Fra_class_nor", {0, 0, 495, 285});

    b.add(K::Frame, "fralast", "frabjelk", {}, "Laster");
    b.add(K::PictureBox, "Pic_loadings", "fralast");
    b.add(K::CommandButton, "Cmdegenlast", "Pic_loadings", {}, "G");
    b.add(K::CommandButton, "Cmdnyttelast", "Pic_loadings", {}, " Q1");
    b.add(K::CommandButton, "Cmdnyttelast_2", "Pic_loadings", {}, "Q2");
    // The checkbox is moved with only a left and top, so it keeps 1095 x 435.
    b.add(K::CheckBox, "Check_profilvekt", "Pic_loadings", {0, 0, 1095, 435}, "Include selfweight");

    b.add(K::Frame, "fraloadcomb", "frabjelk", {}, "Type lastkombinasjon");
    b.add(K::OptionButton, "Opt_loadcomb1", "fraloadcomb", {}, "Permanent- + total variable load");
    b.add(K::OptionButton, "Opt_loadcomb2", "fraloadcomb", {}, "Permanent- + different variable loads ");
    b.add(K::CommandButton, "Cmd_loadcomb2", "fraloadcomb", {0, 0, 555, 315});

    // The end list lives inside the input column. Arrange_main_window keeps this designed left and
    // copies its top and size from the start list; Place_support_lists later sets its left from
    // the node count.
    b.add(K::ListBox, "lst_opplegg_end", "frabjelk", {3960, 0, 850, 800});
}

// Lower half of the input column: beam type, section, factors, strengths, supports, buckling.
void Create_design_input(Builder& b) {
    b.add(K::Frame, "Fra_beam", "frabjelk", {}, "Bjelketype");
    b.add(K::OptionButton, "Opt_trelast", "Fra_beam", {0, 0, 900, 225}, "Trelast");
    // The strength lists keep this designed size, since the pass moves them with only a left and
    // top. Arrange_design_area fills them.
    b.add(K::ComboBox, "Comb_trelast_kv", "Fra_beam", {0, 0, 855, 315});
    b.add(K::OptionButton, "Opt_laminert", "Fra_beam", {0, 0, 900, 255}, "Laminert");
    b.add(K::ComboBox, "Comb_laminert_kv", "Fra_beam", {0, 0, 855, 315}).set_text("Combo1");
    b.add(K::OptionButton, "Opt_kbjelke", "Fra_beam", {0, 0, 900, 255}, "K-bjelke");
    b.add(K::OptionButton, "Opt_kerto", "Fra_beam", {0, 0, 700, 255}, "Kerto");
    b.add(K::CommandButton, "Cmd_tverrsnitt", "Fra_beam", {0, 0, 975, 495}, "Tverrsnitts data");
    // A hidden option that Arrange_design_area still places beside the section button.
    b.add(K::OptionButton, "Opt_ranti", "Fra_beam", {0, 0, 700, 255}, "Ranti").set_visible(false);

    b.add(K::Frame, "Fra_dim_main", "frabjelk", {}, "Dimensjoner");
    // Neither layout pass moves Opt_stand or Opt_valg, so these designed places are final.
    b.add(K::OptionButton, "Opt_stand", "Fra_dim_main", {120, 240, 975, 255}, "Standard");
    b.add(K::OptionButton, "Opt_valg", "Fra_dim_main", {120, 600, 975, 255}, "Valgfri");
    b.add(K::Frame, "Fra_st_dim", "Fra_dim_main", {}, "Standard").set_fore_color(kCaptionBlue);
    b.add(K::ComboBox, "Cmb_st_dim", "Fra_st_dim", {0, 0, 1215, 315});
    b.add(K::Frame, "Fra_val_dim", "Fra_dim_main", {}, "Valgfri").set_fore_color(kCaptionBlue);
    b.add(K::PictureBox, "Pic_dim", "Fra_val_dim");
    b.add(K::OptionButton, "Opt_rect", "Pic_dim", {0, 0, 735, 255}, "Rek.");
    b.add(K::Label, "Lbl_b", "Pic_dim", {0, 0, 255, 225}, "b");
    // The pass sets b to 500 wide again and h to b + 20, which is 520, and d to b's width. The
    // height of 285 is kept for all three.
    b.add(K::TextBox, "Txt_b1", "Pic_dim", {0, 0, 500, 285});
    b.add(K::Label, "Lbl_h", "Pic_dim", {0, 0, 255, 225}, "h");
    b.add(K::TextBox, "Txt_h1", "Pic_dim", {0, 0, 520, 285});
    b.add(K::OptionButton, "Opt_circle", "Pic_dim", {0, 0, 615, 255}, "Sirk.");
    b.add(K::Label, "Lbl_d", "Pic_dim", {0, 0, 255, 225}, "d");
    b.add(K::TextBox, "Txt_d", "Pic_dim", {0, 0, 500, 285});

    b.add(K::Frame, "Fra_Fak", "frabjelk", {}, "Klasser/faktorer");
    b.add(K::PictureBox, "Pic_fak", "Fra_Fak");
    // The factor labels keep these designed sizes wherever the pass moves them with only a left
    // and top, so these sizes set the gaps between the columns.
    b.add(K::Label, "Lbl_klima_1", "Pic_fak", {0, 0, 1095, 225}, "Klima klasse=");
    b.add(K::Label, "Lbl_klima_2", "Pic_fak", {0, 0, 150, 255});
    b.add(K::Label, "Lbl_lastvarig1", "Pic_fak", {0, 0, 1095, 345}, "Last varighet=");
    b.add(K::Label, "Lbl_lastvarig2", "Pic_fak", {0, 0, 3000, 255});
    // This label is drawn in the Symbol font set by Apply_designed_appearance. Its right edge
    // places Lbl_m.
    b.add(K::Label, "Lbl_gamma1", "Pic_fak", {0, 0, 150, 345}, "g");
    b.add(K::Label, "Lbl_m", "Pic_fak", {0, 0, 450, 225}, "m =");
    b.add(K::Label, "Lbl_gamma2", "Pic_fak", {0, 0, 405, 255});
    b.add(K::Label, "Lbl_ksy1", "Pic_fak", {0, 0, 375, 225}, "ksys=");
    b.add(K::Label, "Lbl_ksy2", "Pic_fak", {0, 0, 405, 255});
    b.add(K::Label, "Lbl_khy1", "Pic_fak", {0, 0, 375, 225}, "kh=");
    b.add(K::Label, "Lbl_khy2", "Pic_fak", {0, 0, 405, 255});
    b.add(K::Label, "Lbl_kmod1", "Pic_fak", {0, 0, 615, 225}, "kmod=");
    b.add(K::Label, "Lbl_kmod2", "Pic_fak", {0, 0, 405, 255});
    b.add(K::Label, "Lbl_kdef1", "Pic_fak", {0, 0, 615, 225}, "kdef=");
    b.add(K::Label, "Lbl_kdef2", "Pic_fak", {0, 0, 405, 225});
    b.add(K::Label, "Lbl_kcr1", "Pic_fak", {0, 0, 495, 225}, "kcr=");
    b.add(K::Label, "Lbl_kcr2", "Pic_fak", {0, 0, 405, 255});
    // These four hidden labels are never moved by either pass.
    for (const char* n : {"Lbl_kmod_m1", "Lbl_kmod_m2", "lbl_kmod_s1", "Lbl_kmod_s2"})
        b.add(K::Label, n, "Pic_fak", {0, 0, 405, 225}).set_visible(false);

    b.add(K::Frame, "Fra_spenning", "frabjelk", {}, "Dimensjonerende materialfasthet");
    b.add(K::PictureBox, "Pic_spenning", "Fra_spenning");
    b.add(K::Label, "Lbl_fmd1", "Pic_spenning", {0, 0, 405, 225}, "fm,d");
    b.add(K::Label, "Lbl_fmk_kmod_kh_ksy", "Pic_spenning", {0, 0, 1760, 255}, "fm,k x kmod x kh x ksys /");
    b.add(K::Label, "Lbl_gamma_m_3", "Pic_spenning", {0, 0, 135, 345}, "g");
    b.add(K::Label, "Lbl_m_3", "Pic_spenning", {0, 0, 255, 225}, "m =");
    b.add(K::Label, "Lbl_fmd2", "Pic_spenning", {0, 0, 460, 255});
    b.add(K::Label, "Lbl_fvd1", "Pic_spenning", {0, 0, 495, 225}, "fv,d");
    b.add(K::Label, "Lbl_fvk_kmod_ksy", "Pic_spenning", {0, 0, 1815, 255}, "= fv,k x kmod x ksys /");
    b.add(K::Label, "Lbl_gamma_m_4", "Pic_spenning", {0, 0, 135, 345}, "g");
    b.add(K::Label, "Lbl_m_4", "Pic_spenning", {0, 0, 255, 225}, "m =");
    b.add(K::Label, "Lbl_fvd2", "Pic_spenning", {0, 0, 460, 255});
    // Although hidden, this label's place and designed width of 550 decide where the fc,90 formula
    // label begins, through right(fc1).
    b.add(K::Label, "Lbl_fc90d1", "Pic_spenning", {0, 0, 550, 225}, "fc,90,d").set_visible(false);
    b.add(K::Label, "Lbl_fc90k_kmod_ksy", "Pic_spenning", {0, 0, 1635, 255}, "= fc,90,k x kmod x ksys /");
    b.add(K::Label, "Lbl_gamma_m_5", "Pic_spenning", {0, 0, 135, 345}, "g");
    b.add(K::Label, "Lbl_m_5", "Pic_spenning", {0, 0, 255, 225}, "m =");
    b.add(K::Label, "Lbl_fc90d2", "Pic_spenning", {0, 0, 460, 255});

    b.add(K::Frame, "Fra_oppleggsdata", "frabjelk", {}, "Oppleggs data");
    b.add(K::PictureBox, "Pic_oppleggsdata", "Fra_oppleggsdata");
    b.add(K::Label, "Lbl_oppleggs_nr", "Pic_oppleggsdata", {0, 0, 735, 270}, "Opplegg nr.");
    b.add(K::Label, "Lbl_kc90_1", "Pic_oppleggsdata", {0, 0, 735, 270}, "kc90");
    b.add(K::Label, "lbl_opp_l", "Pic_oppleggsdata", {0, 0, 735, 270}, "Lengde");
    // There are six of each, one per support for up to five spans. Arrange_design_area lays each
    // array out as touching 480-wide columns.
    b.array(K::Label, "Lbl_opp_nr_val", 6, "Pic_oppleggsdata", {0, 0, 480, 270});
    b.array(K::TextBox, "Txt_kc90", 6, "Pic_oppleggsdata", {0, 0, 480, 270});
    b.array(K::TextBox, "Txt_opp_L", 6, "Pic_oppleggsdata", {0, 0, 480, 270});
    b.add(K::CommandButton, "Cmd_opplegg", "Pic_oppleggsdata", {0, 0, 555, 315});

    b.add(K::Frame, "Fra_vipping", "frabjelk", {}, "Vipping");
    b.add(K::CheckBox, "Check_vipping", "Fra_vipping", {0, 0, 495, 255}, "ja");
    b.add(K::CommandButton, "Cmd_input_vipping", "Fra_vipping", {0, 0, 735, 255}, "Input");
    b.add(K::CommandButton, "Cmd_vipp_text", "Fra_vipping", {0, 0, 555, 315});
}

// The load diagrams and the results frame with its check tables.
void Create_diagrams_and_results(Builder& b) {
    // The start list sits directly on the form, not in the input column. Arrange_main_window gives
    // it its place and size, and the end list copies its top and size from this one.
    b.add(K::ListBox, "lst_opplegg_start", nullptr, {0, 0, 850, 800});

    b.add(K::Frame, "frageolast", nullptr, {}, "Geometri og laster");
    b.add(K::PictureBox, "Picegenlast", "frageolast");
    b.add(K::PictureBox, "Picnyttelast", "frageolast");
    b.add(K::PictureBox, "Picnyttelast_2", "frageolast");
    // These frames are hidden and neither layout pass moves them.
    b.add(K::Frame, "Fraegenlast", "frageolast").set_visible(false);
    b.add(K::Frame, "franyttelast", "frageolast").set_visible(false);

    b.add(K::Frame, "Fraresult", nullptr, {}, "Resultater");
    b.add(K::PictureBox, "Picresult", "Fraresult");
    b.add(K::PictureBox, "Picdisp", "Fraresult");
    b.add(K::Frame, "Frakrefter", "Fraresult").set_visible(false);
    b.add(K::Frame, "Fradisp", "Fraresult").set_visible(false);

    // Span checks: one column per check, headings over five rows (one per span).
    b.add(K::Frame, "Fracodesjekk", "Fraresult", {}, "Tverrsnitts- og vippekontroll");
    // Only tops and heights are set for the span-check cells, so these designed lefts are final.
    // The columns start at 120, 720, 1320, 1920, 2520 and 3120, 600 apart with widths of 615.
    b.add(K::Label, "Lblbj", "Fracodesjekk", {120, 0, 615, 482}, "Felt nr.");
    b.array(K::Label, "lbl_bj", 5, "Fracodesjekk", {120, 0, 615, 300});
    b.add(K::Label, "Lblcontrmom", "Fracodesjekk", {720, 0, 1215, 255}, "Bøyning");
    b.add(K::Label, "Lblmxl", "Fracodesjekk", {720, 0, 615, 255}, "x (m)");
    b.array(K::Label, "lbl_mxl", 5, "Fracodesjekk", {720, 0, 615, 300});
    b.add(K::Label, "Lblmom", "Fracodesjekk", {1320, 0, 615, 255}, "Uf");
    b.array(K::Label, "lbl_mom", 5, "Fracodesjekk", {1320, 0, 615, 300});
    b.add(K::Label, "Lblcontrtau", "Fracodesjekk", {1920, 0, 1215, 255}, "Skjær");
    b.add(K::Label, "Lbltxl", "Fracodesjekk", {1920, 0, 615, 255}, "x (m)");
    b.array(K::Label, "Lbl_txl", 5, "Fracodesjekk", {1920, 0, 615, 300});
    b.add(K::Label, "Lbltau", "Fracodesjekk", {2520, 0, 615, 255}, "Uf");
    b.array(K::Label, "lbl_tau", 5, "Fracodesjekk", {2520, 0, 615, 300});
    // The buckling heading and its single sub-heading share the same left and width.
    b.add(K::Label, "Lblcontrvipp", "Fracodesjekk", {3120, 0, 760, 255}, " Vipping               ");
    b.add(K::Label, "Lblvipp", "Fracodesjekk", {3120, 0, 760, 255}, "Uf");
    b.array(K::Label, "lbl_vipp", 5, "Fracodesjekk", {3120, 0, 765, 300});

    // Bearing checks: one row per support.
    b.add(K::Frame, "Fra_opplegg_last", "Fraresult", {}, "Kontroll av oppleggstrykk");
    // The width of 0 becomes 0.27 of the frame. The kc90 and Uf columns are then placed from this
    // label's right edge.
    b.add(K::Label, "Lbl_opp_nr1", "Fra_opplegg_last", {120, 0, 0, 250}, "Opplegg");
    b.array(K::Label, "Lbl_opp_nr", 6, "Fra_opplegg_last", {120, 0, 0, 235});
    b.add(K::Label, "Lbl_kc901", "Fra_opplegg_last", {0, 0, 0, 250}, "kc90");
    b.array(K::Label, "Lbl_kc90", 6, "Fra_opplegg_last", {0, 0, 0, 235});
    b.add(K::Label, "Lbl_uf_trykk1", "Fra_opplegg_last", {0, 0, 0, 250}, "Uf");
    b.array(K::Label, "Lbl_uf_trykk", 6, "Fra_opplegg_last", {0, 0, 0, 235});

    // Both result buttons keep 1095 x 495; only their lefts and tops are set.
    b.add(K::CommandButton, "cmd_detres", "Fraresult", {0, 0, 1095, 495}, "Detaljerte resultater");
    b.add(K::CommandButton, "Cmd_grid_krefter", "Fraresult", {0, 0, 1095, 495}, "Resultater langs bjelken");

    // Picture1 is hidden, gets a border in Apply_designed_appearance, and is taken out of the tab
    // order.
    b.add(K::PictureBox, "Picture1", nullptr, {0, 0, 495, 495}).set_visible(false);
    // A hidden label of the window's design that nothing writes into any more (the decimal
    // separator comes from the platform's locale).
    b.add(K::Label, "test", nullptr, {0, 0, 495, 255}).set_visible(false);
}

// Fonts, colours and borders of the window design.
void Apply_designed_appearance(MainWindowUi& u) {
    // Only the size is changed; the other font fields keep the defaults of platform::Font.
    platform::Font frame_font;
    frame_font.size = 9.75f;
    for (Control* c : {&u.frabjelk, &u.frageolast, &u.Fraresult}) {
        c->set_font(frame_font);
        c->set_fore_color(kCaptionBlue);
    }
    // Used for the four labels that carry a single letter beside the m labels in the factor and
    // strength frames.
    platform::Font gamma_font;
    gamma_font.name = "Symbol";
    gamma_font.size = 11.25f;
    for (Control* c : {&u.Lbl_gamma1, &u.Lbl_gamma_m_3, &u.Lbl_gamma_m_4, &u.Lbl_gamma_m_5}) c->set_font(gamma_font);

    // Pictures with a border and the window colour; the panels that only group controls
    // have no border and the button face of the frame around them.
    for (Control* c : {&u.Picegenlast, &u.Picnyttelast, &u.Picnyttelast_2, &u.Picresult, &u.Picdisp, &u.Picture1}) {
        c->set_border(true);
        c->set_back_color(platform::kColorWindow);
        c->set_fore_color(platform::kColorWindowText);
    }
    u.Picfelt.set_fore_color(platform::kColorWindowText);

    // The check values (five span rows, six support rows): light yellow with a single border;
    // the bearing utilisation bold.
    for (const platform::ControlArray* a : {&u.lbl_bj, &u.lbl_mxl, &u.lbl_mom, &u.Lbl_txl, &u.lbl_tau, &u.lbl_vipp,
                                            &u.Lbl_opp_nr, &u.Lbl_kc90, &u.Lbl_uf_trykk})
        for (Control& c : *a) {
            c.set_back_color(platform::kColorLightYellow);
            c.set_border(true);
        }
    // These six-element arrays cover every support row in both the bearing-check table and the
    // support-data table.
    for (int i = 0; i < 6; ++i) {
        u.Lbl_uf_trykk[i].set_font_bold(true);
        u.Lbl_opp_nr_val[i].set_border(true);
        u.Lbl_opp_nr_val[i].set_alignment(2);
        u.Txt_kc90[i].set_alignment(2);
        u.Txt_opp_L[i].set_alignment(2);
    }
}

// Both read a control's place in its container's units. The passes chain them so that one control
// starts where another ends.
float right(const Control& c) { return c.left() + c.width(); }
float bottom(const Control& c) { return c.top() + c.height(); }

}  // namespace

// The four builders run in a fixed order, and that order sets the designed tab order. MainWindowUi
// is built only after every control exists, and the appearance is applied through it.
MainWindowUi Create_main_window_controls(Form& f) {
    Builder b(f);
    Create_menus(b);
    Create_upper_input_column(b);
    Create_design_input(b);
    Create_diagrams_and_results(b);
    MainWindowUi u(f);
    Apply_designed_appearance(u);
    // The picture buttons: two flags for the languages, the formula and load-combination
    // pictures and the explanation buttons.
    for (auto [button, picture] : {std::pair{&u.Cmd_eng, "flag_uk"}, std::pair{&u.Cmd_nor, "flag_no"},
                                   std::pair{&u.Cmd_610a_b, "formula"}, std::pair{&u.Cmd_loadcomb2, "loadcomb"},
                                   std::pair{&u.Cmd_opplegg, "info"}, std::pair{&u.Cmd_vipp_text, "info"}})
        button->set_picture(picture);
    return u;
}

// Every non-menu control except c is sorted by its current tab index, with ties keeping the form's
// control order. c is inserted at the index, clamped to the range 0 to the count, and then every
// control is renumbered 0 to n-1. For example, with five others at 0 to 4 and index 2, c becomes 2
// and the old 2 to 4 become 3 to 5. INT_MAX puts c last and a negative index puts it first.
void Set_tab_index(Control& c, int index) {
    Form& f = *c.form();
    std::vector<Control*> order;
    for (const auto& k : f.controls())
        if (k->kind() != ControlKind::Menu && k.get() != &c) order.push_back(k.get());
    std::stable_sort(order.begin(), order.end(),
                     [](const Control* a, const Control* b) { return a->tab_index() < b->tab_index(); });
    std::size_t at = std::min<std::size_t>(static_cast<std::size_t>(std::max(index, 0)), order.size());
    order.insert(order.begin() + static_cast<std::ptrdiff_t>(at), &c);
    for (std::size_t i = 0; i < order.size(); ++i) order[i]->set_tab_index(static_cast<int>(i));
}

// Arranges the window held by main_ui().
void Arrange_main_window() { Arrange_main_window(main_ui()); }

// The whole layout scales from the form's outer W and H. Many rules read places set earlier in
// this same pass, such as prj's width and the bottom of spans, so reordering the statements
// changes the result.
void Arrange_main_window(MainWindowUi& u) {
    const double W = u.form.width(), H = u.form.height();

    // Input column and project texts.
    Control& col = u.frabjelk;
    // For example, with W = 15000 the column has a left of 75 and a width of 6750, and is 0.93 H
    // high from the top.
    col.move(0.005 * W, 0, 0.45 * W, 0.93 * H);
    double w = col.width(), h = col.height();
    Control& prj = u.txtprosjekt;
    u.lbl_prosjekt.move(0.02 * w, 0.02 * h);
    // The project name is as high as the identification below it (0.015 of the column would
    // be lower than a line of its text): both fields show their text alike, framed.
    prj.move(0.02 * w, 0.04 * h, 0.97 * w, 0.02 * h);
    // The identification label and field are placed from the project field's bottom, at +10 and
    // +180, and the field takes the project field's width.
    u.lblid.move(0.02 * w, bottom(prj) + 10);
    u.txtid.move(0.02 * w, bottom(prj) + 180, prj.width(), 0.02 * h);

    // Number of spans; the options take their Top from the panel's Top in its frame.
    Control& spans = u.fraantfelt;
    spans.move(0.02 * w, 0.115 * h, 0.5 * w, 0.065 * h);
    Control& span_panel = u.Picantfelt;
    // The panel takes 96% of the frame's width and 60% of its height, starting 2% from the left
    // and 30% from the top.
    span_panel.move(0.02 * spans.width(), 0.3 * spans.height(), 0.96 * spans.width(), 0.6 * spans.height());
    for (int i = 0; i < 5; ++i) {
        Control& o = u.Optfelt[i];
        // For example, with h = 8000 the frame is 520 high, and the panel has a top of 156 and a
        // height of 312. Each option then gets a top of 56 and a height of 104, and keeps its
        // designed left and width.
        o.move(o.left(), span_panel.top() - 100, o.width(), span_panel.height() / 3);
    }

    // Span lengths on the beam sketch: a fixed step of 1050 per field.
    Control& lengths = u.Frafelt;
    // The lengths frame sits 30 below the span frame and is as wide as the project field.
    lengths.move(spans.left(), bottom(spans) + 30, prj.width(), 0.15 * h);
    Control& sketch = u.Picfelt;
    sketch.move(0.01 * lengths.width(), 0.15 * lengths.height(), 0.97 * lengths.width(), 0.8 * lengths.height());
    constexpr float kSpanFieldHeight = 285;  // one line of text
    for (int i = 0; i < 5; ++i) {
        Control& t = u.Txtfelt[i];
        t.set_width(700);
        t.set_height(kSpanFieldHeight);
    }
    // For example, with a sketch left of 50 the fields start at 800, 1850, 2900, 3950 and 5000,
    // all at 0.2 of the sketch's height.
    for (int i = 0; i < 5; ++i) u.Txtfelt[i].move(sketch.left() + 750 + 1050 * i, 0.2 * sketch.height());

    // Support lists: hidden, placed under the sketch frame, filled with the Norwegian items.
    Control& list_start = u.lst_opplegg_start;
    Control& list_end = u.lst_opplegg_end;
    list_start.set_visible(false);
    list_end.set_visible(false);
    // The start list is 850 x 800 and is placed 190 above the bottom of the lengths frame.
    list_start.move(0.015 * lengths.width(), bottom(lengths) - 190, 850, 800);
    list_end.move(list_end.left(), list_start.top(), list_start.width(), list_start.height());
    for (Control* l : {&list_start, &list_end})
        for (const char* item : {"Fri", "Rulle", "Innspent"}) l->add_item(item);

    // Language buttons right of the span count.
    Control& lang = u.Fra_language;
    lang.move(right(spans) + 150, spans.top(), 0.2 * w, spans.height());
    Control& eng = u.Cmd_eng;
    // The language buttons keep their designed 495 x 375, and the Norwegian one sits 150 right of
    // the English one.
    eng.move(0.05 * lang.width(), 0.3 * lang.height());
    u.Cmd_nor.move(right(eng) + 150, eng.top());

    // Combination rule, psi0 and the two class frames in one row.
    Control& rule = u.Fra_loadcomb_a_b;
    // The rule frame sits 50 below the lengths frame. The psi0 and class frames take its top and
    // height, 50 apart.
    rule.move(lengths.left(), bottom(lengths) + 50, 0.225 * w, 0.11 * h);
    {
        const double fw = rule.width(), fh = rule.height();
        Control& a = u.Opt_610a;
        // Both options take 0.6 of the frame's width and keep their designed heights.
        a.move(0.05 * fw, 0.28 * fh, 0.6 * fw, a.height());
        Control& b = u.Opt_610b;
        b.move(a.left(), 0.6 * fh, a.width(), b.height());
        u.Cmd_610a_b.move(0.56 * fw, 0.43 * fh);
    }
    Control& psi0 = u.Fra_psi0;
    psi0.move(right(rule) + 50, rule.top(), 0.25 * w, rule.height());
    {
        const double fw = psi0.width(), fh = psi0.height();
        Control& q1 = u.Lbl_psi0_1_1;
        q1.move(0.05 * fw, 0.25 * fh, 0.7 * fw, q1.height());
        Control& q1v = u.Lbl_psi0_1_2;
        q1v.move(right(q1) + 75, q1.top(), 0.15 * fw, q1v.height());
        Control& q2 = u.Lbl_psi0_2_1;
        q2.move(q1.left(), 0.6 * fh, q1.width(), q2.height());
        Control& q2v = u.Lbl_psi0_2_2;
        q2v.move(q1v.left(), q2.top(), q1v.width(), q2v.height());
    }
    // Both class frames cover the same rectangle; the national choice shows at most one.
    struct ClassFrame {
        Control& frame;
        Control& klass;
        Control& name;
        Control& value;
    };
    for (const ClassFrame& cf : {ClassFrame{u.Fra_sik_class, u.Lbl_safe_fac_sdf, u.Lbl_kfi_sfd_1, u.Lbl_kfi_sfd_2},
                                 ClassFrame{u.Fra_class_nor, u.Lbl_safe_fac, u.Lbl_kfi_1, u.Lbl_kfi_2}}) {
        Control& fr = cf.frame;
        // Both frames get this same rectangle. Arrange_design_area later moves them right of the
        // SLS frame and narrows them to 0.16 w, while their labels keep the places given here.
        fr.move(right(psi0) + 50, psi0.top(), 0.21 * w, psi0.height());
        cf.klass.move(0.38 * fr.width(), 0.3 * fr.height());
        cf.name.move(0.05 * fr.width(), 0.7 * fr.height());
        cf.value.move(0.38 * fr.width(), cf.name.top());
    }

    // Loads and combination type.
    Control& loads = u.fralast;
    // The loads frame sits 30 below the psi0 row and is 0.3 as wide as the lengths frame.
    loads.move(lengths.left(), bottom(psi0) + 30, 0.3 * lengths.width(), 0.12 * h);
    Control& load_panel = u.Pic_loadings;
    load_panel.move(0.02 * loads.width(), 0.19 * loads.height(), 0.95 * loads.width(), 0.75 * loads.height());
    {
        const double pw = load_panel.width(), ph = load_panel.height();
        Control& g = u.Cmdegenlast;
        // The three load buttons are each 0.26 of the panel wide and 120 apart, and share the G
        // button's top and height.
        g.move(0.02 * pw, 0.03 * ph, 0.26 * pw, 0.49 * ph);
        Control& q1 = u.Cmdnyttelast;
        q1.move(right(g) + 120, g.top(), g.width(), g.height());
        u.Cmdnyttelast_2.move(right(q1) + 120, g.top(), g.width(), g.height());
        // The checkbox goes 20 under the G button and keeps its designed size.
        u.Check_profilvekt.move(g.left(), bottom(g) + 20);
    }
    Control& comb = u.fraloadcomb;
    // The combination frame sits 70 right of the loads frame, with the same top and height.
    comb.move(right(loads) + 70, loads.top(), 0.4 * w, loads.height());
    {
        const double fw = comb.width(), fh = comb.height();
        Control& o1 = u.Opt_loadcomb1;
        o1.move(0.03 * fw, 0.2 * fh, 0.72 * fw, 0.3 * fh);
        u.Opt_loadcomb2.move(o1.left(), 0.6 * fh, o1.width(), o1.height());
        u.Cmd_loadcomb2.move(0.76 * fw, 0.4 * fh);
    }

    // Load diagrams, stacked 20 apart.
    Control& geo = u.frageolast;
    // The diagram frame fills the right part of the window from 0.46 W and shares the input
    // column's top.
    geo.move(0.46 * W, col.top(), 0.52 * W, 0.48 * H);
    Control& pg = u.Picegenlast;
    pg.move(0.015 * geo.width(), 0.045 * geo.height(), 0.97 * geo.width(), 0.33 * geo.height());
    Control& pq1 = u.Picnyttelast;
    // The pictures are stacked 20 apart. G gets 0.33 of the frame's height and the two Q pictures
    // 0.3 each.
    pq1.move(pg.left(), bottom(pg) + 20, pg.width(), 0.3 * geo.height());
    u.Picnyttelast_2.move(pq1.left(), bottom(pq1) + 20, pq1.width(), pq1.height());

    // Result diagrams under the load diagrams.
    Control& res = u.Fraresult;
    // The results frame sits 10 below the diagram frame, is as wide, and is 0.45 H high.
    res.move(geo.left(), bottom(geo) + 10, geo.width(), 0.45 * H);
    Control& pr = u.Picresult;
    pr.move(0.02 * res.width(), 0.044 * res.height(), 0.97 * res.width(), 0.37 * res.height());
    // The displacement picture sits 20 under the force picture and gets 0.15 of the frame's
    // height.
    u.Picdisp.move(0.02 * res.width(), bottom(pr) + 20, 0.97 * res.width(), 0.15 * res.height());

    // Tab order of the upper fields; pictures and picture buttons leave the tab order.
    int tab = 0;
    // Each call renumbers everything, so the successive inserts at 0, 1, 2 and so on build a
    // prefix: project, id, options 2 to 6, lengths 7 to 11, then start 12 and end 13.
    Set_tab_index(u.txtprosjekt, tab++);
    Set_tab_index(u.txtid, tab++);
    for (int i = 0; i < 5; ++i) Set_tab_index(u.Optfelt[i], tab++);
    for (int i = 0; i < 5; ++i) Set_tab_index(u.Txtfelt[i], tab++);
    Set_tab_index(u.Cmd_start, tab++);
    Set_tab_index(u.Cmd_end, tab++);
    // The beam sketch leaves its designed place (see below), which the others close up.
    Set_tab_index(u.Picfelt, std::numeric_limits<int>::max());
    // These positions count in the renumbered order, six places after the end button at 13.
    Set_tab_index(u.Cmdegenlast, 20);
    Set_tab_index(u.Cmdnyttelast, 21);
    Set_tab_index(u.Check_profilvekt, 22);
    for (Control* c : {&u.Opt_loadcomb1, &u.Opt_loadcomb2, &u.Picegenlast, &u.Picnyttelast, &u.Pic_loadings,
                       &u.Picfelt, &u.Cmd_grid_krefter, &u.Picantfelt, &u.Picture1, &u.Cmd_loadcomb2})
        c->set_tab_stop(false);
    // The beam sketch, which the last span field hands the focus to, stands in the order where
    // the fields end: it shares its position with the start support button, its child, made
    // after it, so Tab from the sketch goes on to the support buttons and Shift+Tab back to the
    // fields.
    u.Picfelt.set_tab_index(u.Cmd_start.tab_index());

    // Percent scale: x 0..100 from the left, y 0..100 from the bottom.
    for (Control* c : {&u.Picfelt, &u.Picegenlast, &u.Picnyttelast}) Set_picture_scale(*c, 0, 100, 100, 0);
}

// Arranges the design area of the window held by main_ui().
void Arrange_design_area() { Arrange_design_area(main_ui()); }

// This pass reads places set by Arrange_main_window, such as the psi0 and rule frames, fralast,
// Frafelt, Picdisp and Fraresult, so it has to run after that pass.
void Arrange_design_area(MainWindowUi& u) {
    Control& col = u.frabjelk;
    const double w = col.width(), h = col.height();

    // Serviceability psi values beside the psi0 frame.
    Control& psi0 = u.Fra_psi0;
    Control& sls = u.Fra_psi0_psi2_sls;
    // The SLS frame is 400 wider than psi0 and takes psi0's height and the rule frame's top.
    sls.move(right(psi0) + 50, u.Fra_loadcomb_a_b.top(), psi0.width() + 400, psi0.height());
    {
        const double fw = sls.width(), fh = sls.height();
        Control& r1 = u.Lbl_psi_sls_1;
        r1.move(0.01 * fw, 0.25 * fh, 0.7 * fw, r1.height());
        Control& p21 = u.Lbl_psi2_sls_1;
        p21.move(0.55 * fw, r1.top(), 0.2 * fw, p21.height());
        Control& v21 = u.Lbl_psi2_sls_1_val;
        v21.move(0.76 * fw, r1.top(), 0.2 * fw, v21.height());
        Control& r2 = u.Lbl_psi_sls_2;
        r2.move(0.03 * fw, 0.6 * fh, 0.7 * fw, r2.height());
        Control& p02 = u.Lbl_psi0_sls_2;
        p02.move(0.16 * fw, r2.top(), 0.2 * fw, p02.height());
        Control& v02 = u.Lbl_psi0_sls_2_val;
        v02.move(0.35 * fw, r2.top(), 0.2 * fw, v02.height());
        Control& p22 = u.Lbl_psi2_sls_2;
        p22.move(p21.left(), r2.top(), 0.2 * fw, p22.height());
        Control& v22 = u.Lbl_psi2_sls_2_val;
        v22.move(v21.left(), r2.top(), 0.2 * fw, v22.height());
    }

    // The class frames move behind it and narrow; their labels stay.
    for (Control* fr : {&u.Fra_sik_class, &u.Fra_class_nor})
        fr->move(right(sls) + 50, fr->top(), 0.16 * w, fr->height());

    // Beam type: one line of controls, the section button 70 higher.
    Control& beam = u.Fra_beam;
    Control& lengths = u.Frafelt;
    // The beam-type frame sits 20 under the loads frame and is as wide as the lengths frame.
    beam.move(lengths.left(), bottom(u.fralast) + 20, lengths.width(), 0.08 * h);
    {
        Control& sawn = u.Opt_trelast;
        // All controls on this line share the sawn-timber option's top. The option widths are set
        // to 900 for the sawn-timber, glulam and K-beam options and 700 for Kerto.
        sawn.move(0.02 * beam.width(), 0.35 * beam.height(), 900, sawn.height());
        const float y = sawn.top();
        Control& sawn_list = u.Comb_trelast_kv;
        sawn_list.move(right(sawn), y);
        Control& glulam = u.Opt_laminert;
        glulam.move(right(sawn_list) + 150, y, sawn.width(), glulam.height());
        Control& glulam_list = u.Comb_laminert_kv;
        glulam_list.move(right(glulam) + 30, glulam.top());
        Control& kbeam = u.Opt_kbjelke;
        kbeam.move(right(glulam_list) + 50, y, 900, kbeam.height());
        Control& kerto = u.Opt_kerto;
        kerto.move(right(kbeam) + 100, y, 700, kerto.height());
        // The section button is raised 70 above the line and sits 50 right of Kerto. The hidden
        // Ranti option is placed 100 right of Kerto.
        u.Cmd_tverrsnitt.move(right(kerto) + 50, y - 70);
        Control& ranti = u.Opt_ranti;
        ranti.move(right(kerto) + 100, y, 700, ranti.height());
    }

    // Cross-section: standard list or free dimensions.
    Control& dim = u.Fra_dim_main;
    dim.move(beam.left(), bottom(beam) + 20, beam.width(), 0.1 * h);
    Control& st = u.Fra_st_dim;
    // The standard frame takes 0.21 of the width at 0.17. The free-dimension frame follows 50 to
    // its right, 0.6 wide.
    st.move(0.17 * dim.width(), 0.15 * dim.height(), 0.21 * dim.width(), 0.75 * dim.height());
    u.Cmb_st_dim.move(0.1 * st.width(), 0.3 * st.height());
    Control& val = u.Fra_val_dim;
    val.move(right(st) + 50, st.top(), 0.6 * dim.width(), st.height());
    Control& pd = u.Pic_dim;
    pd.move(0.015 * val.width(), 0.3 * val.height(), 0.95 * val.width(), 0.6 * val.height());
    {
        Control& rect = u.Opt_rect;
        rect.move(0.01 * pd.width(), 0.2 * pd.height());
        const float y = rect.top();
        Control& lb = u.Lbl_b;
        // Along the line come the b label, the 500-wide b field, the h label, the 520-wide h
        // field, the circle option, the d label and the 500-wide d field. Each one starts at the
        // previous one's right edge, with gaps of 20, 10, 30 and 100 where these are added.
        lb.move(right(rect) + 20, y);
        Control& tb = u.Txt_b1;
        tb.move(right(lb) + 10, y, 500, tb.height());
        Control& lh = u.Lbl_h;
        lh.move(right(tb) + 30, y);
        Control& th = u.Txt_h1;
        th.move(right(lh), y, tb.width() + 20, th.height());
        Control& circ = u.Opt_circle;
        circ.move(right(th) + 100, y);
        Control& ld = u.Lbl_d;
        ld.move(right(circ), lb.top());
        Control& td = u.Txt_d;
        td.move(right(ld), ld.top(), tb.width(), td.height());
    }

    // Factors: three lines sharing the columns of the first.
    Control& fak = u.Fra_Fak;
    Control& dimension = u.Fra_dim_main;
    // The factor frame sits 20 under the dimension frame and is half the column wide.
    fak.move(dimension.left(), bottom(dimension) + 20, 0.5 * w, 0.11 * h);
    Control& pf = u.Pic_fak;
    pf.move(0.01 * fak.width(), 0.15 * fak.height(), 0.98 * fak.width(), 0.82 * fak.height());
    {
        const double pw = pf.width(), ph = pf.height();
        Control& klima1 = u.Lbl_klima_1;
        klima1.move(0.02 * pw, 0.08 * ph);
        Control& klima2 = u.Lbl_klima_2;
        klima2.move(right(klima1), klima1.top(), 150, klima2.height());
        Control& dur1 = u.Lbl_lastvarig1;
        dur1.move(0.4 * pw, klima1.top());
        Control& dur2 = u.Lbl_lastvarig2;
        dur2.move(0.73 * pw, dur1.top(), 3000, dur2.height());
        Control& g1 = u.Lbl_gamma1;
        g1.move(klima1.left(), 0.32 * ph, 150, g1.height());
        Control& m = u.Lbl_m;
        // The m label starts 50 left of the single-letter label's right edge and 100 lower. The
        // value follows 200 after it.
        m.move(right(g1) - 50, g1.top() + 100, 450, m.height());
        Control& g2 = u.Lbl_gamma2;
        g2.move(right(m) + 200, g1.top() + 100);
        Control& ksy1 = u.Lbl_ksy1;
        // The second and third factor lines reuse the lefts of the first line's duration labels,
        // at 0.4 and 0.73 of the panel.
        ksy1.move(dur1.left(), g2.top());
        Control& ksy2 = u.Lbl_ksy2;
        ksy2.move(right(ksy1) + 80, ksy1.top());
        Control& khy1 = u.Lbl_khy1;
        khy1.move(dur2.left(), ksy1.top());
        Control& khy2 = u.Lbl_khy2;
        // The kh value and all later values take the width of the ksys value, which is its
        // designed 405.
        khy2.move(right(khy1), khy1.top(), ksy2.width(), khy2.height());
        Control& kmod1 = u.Lbl_kmod1;
        kmod1.move(g1.left(), 0.72 * ph);
        Control& kmod2 = u.Lbl_kmod2;
        kmod2.move(g2.left(), kmod1.top(), khy2.width(), kmod2.height());
        Control& kdef1 = u.Lbl_kdef1;
        kdef1.move(ksy1.left(), kmod1.top());
        Control& kdef2 = u.Lbl_kdef2;
        kdef2.move(ksy2.left(), kdef1.top(), ksy2.width(), kdef2.height());
        Control& kcr1 = u.Lbl_kcr1;
        kcr1.move(khy1.left(), kdef1.top());
        Control& kcr2 = u.Lbl_kcr2;
        kcr2.move(khy2.left(), kdef1.top(), ksy2.width(), kcr2.height());
    }

    // Design strengths: three lines 85 apart, gamma raised by 70, values at 0.84 w.
    Control& sp = u.Fra_spenning;
    // The strength frame sits 50 right of the factor frame, with the same top and height, and is
    // 0.46 w wide.
    sp.move(right(fak) + 50, fak.top(), 0.46 * w, fak.height());
    Control& ps = u.Pic_spenning;
    ps.move(0.01 * sp.width(), 0.19 * sp.height(), 0.98 * sp.width(), 0.75 * sp.height());
    {
        const double pw = ps.width(), ph = ps.height();
        Control& fmd1 = u.Lbl_fmd1;
        fmd1.move(0.015 * pw, 0.008 * ph);
        Control& fmk = u.Lbl_fmk_kmod_kh_ksy;
        fmk.move(right(fmd1), fmd1.top());
        // The single-letter label is raised 70 and overlaps the formula's end by 10. The m label
        // starts 110 past the formula's end.
        u.Lbl_gamma_m_3.move(right(fmk) - 10, fmk.top() - 70);
        u.Lbl_m_3.move(right(fmk) + 110, fmk.top());
        Control& fmd2 = u.Lbl_fmd2;
        // All three values share a left of 0.84 of the panel and a width of 460.
        fmd2.move(0.84 * pw, fmd1.top(), 460, fmd2.height());

        Control& fvd1 = u.Lbl_fvd1;
        // With fmd1's designed height of 225, the shear line starts 310 below the bending line.
        fvd1.move(fmd1.left(), bottom(fmd1) + 85);
        Control& fvk = u.Lbl_fvk_kmod_ksy;
        fvk.move(fmk.left(), fvd1.top());
        Control& g4 = u.Lbl_gamma_m_4;
        // This single-letter label starts 400 left of the shear formula's right end, and its m
        // label follows at its right edge.
        g4.move(right(fvk) - 400, fvk.top() - 70);
        u.Lbl_m_4.move(right(g4), fvk.top());
        Control& fvd2 = u.Lbl_fvd2;
        fvd2.move(fmd2.left(), fvd1.top(), fmd2.width(), fvd2.height());

        Control& fc1 = u.Lbl_fc90d1;
        // The hidden fc,90 name label still sets the fc,90 formula's left through its designed
        // width of 550.
        fc1.move(fmd1.left(), bottom(fvd1) + 85);
        Control& fck = u.Lbl_fc90k_kmod_ksy;
        fck.move(right(fc1), fc1.top());
        Control& g5 = u.Lbl_gamma_m_5;
        g5.move(right(fck) - 40, fck.top() - 70);
        u.Lbl_m_5.move(right(g5), fck.top());
        Control& fc2 = u.Lbl_fc90d2;
        fc2.move(fmd2.left(), fc1.top(), fmd2.width(), fc2.height());
    }

    // Support data: a grid of six touching columns 480 wide under the row labels.
    Control& sup = u.Fra_oppleggsdata;
    // The support-data frame starts right at the factor frame's bottom, with no gap, and is 0.65 w
    // wide.
    sup.move(0.02 * w, bottom(fak), 0.65 * w, 0.11 * h);
    Control& psup = u.Pic_oppleggsdata;
    psup.move(0.01 * sup.width(), 0.17 * sup.height(), 0.98 * sup.width(), 0.8 * sup.height());
    {
        Control& nr = u.Lbl_oppleggs_nr;
        // The three row labels are stacked with no gaps, each 270 high and keeping its designed
        // width of 735.
        nr.move(0.02 * psup.width(), 0.05 * psup.height(), nr.width(), 270);
        Control& kc = u.Lbl_kc90_1;
        kc.move(nr.left(), bottom(nr), kc.width(), nr.height());
        Control& len = u.lbl_opp_l;
        len.move(kc.left(), bottom(kc), len.width(), nr.height());

        Control& nr0 = u.Lbl_opp_nr_val[0];
        nr0.move(right(nr), nr.top());
        for (int i = 0; i < 6; ++i) {
            Control& e = u.Lbl_opp_nr_val[i];
            e.move(e.left(), nr.top(), 480, nr.height());
        }
        // For example, with w = 6750 the panel is about 4300 wide and nr starts at about 86. The
        // columns then start at 821, 1301, 1781, 2261, 2741 and 3221.
        for (int i = 1; i < 6; ++i) u.Lbl_opp_nr_val[i].set_left(right(u.Lbl_opp_nr_val[i - 1]));

        struct Row {
            const platform::ControlArray& fields;
            const Control& heading;
        };
        // The kc90 and bearing-length rows reuse the same column lefts, starting at right(nr),
        // with width nr0.width() (480) and each heading's top and height.
        for (const Row& row : {Row{u.Txt_kc90, kc}, Row{u.Txt_opp_L, len}}) {
            row.fields[0].move(right(nr), row.heading.top());
            for (int i = 0; i < 6; ++i) {
                Control& e = row.fields[i];
                e.move(e.left(), row.heading.top(), nr0.width(), row.heading.height());
            }
            for (int i = 1; i < 6; ++i) row.fields[i].set_left(right(row.fields[i - 1]));
        }
        Control& last_kc = u.Txt_kc90[5];
        // The explanation button sits 120 right of the sixth kc90 field.
        u.Cmd_opplegg.move(right(last_kc) + 120, last_kc.top());
    }

    // Lateral torsional buckling right of the support data.
    Control& vipp = u.Fra_vipping;
    // The buckling frame sits 50 right of the support-data frame, with the same top.
    vipp.move(right(sup) + 50, sup.top(), 0.315 * w, 0.11 * h);
    {
        Control& chk = u.Check_vipping;
        chk.move(0.05 * vipp.width(), 0.4 * vipp.height());
        u.Cmd_input_vipping.move(0.26 * vipp.width(), chk.top());
        u.Cmd_vipp_text.move(0.66 * vipp.width(), chk.top());
    }

    // Span checks under the deflection diagram: rows step 250 and are 300 high.
    Control& res = u.Fraresult;
    Control& code = u.Fracodesjekk;
    // Picdisp lies in Fraresult as this frame does, so its bottom is a valid top here.
    code.move(0.02 * res.width(), bottom(u.Picdisp), 0.5 * res.width(), 0.42 * res.height());
    {
        Control& bj = u.Lblbj;
        bj.move(bj.left(), 0.12 * code.height(), bj.width(), 482);
        // Each row starts 250 further down from the bottom of the control above, so rows 300 high
        // overlap by 50. With the heading at T and 482 high, the rows start at T+482, T+732, T+982
        // and so on.
        auto rows = [](const platform::ControlArray& values, const Control& above, float height) {
            for (int i = 0; i < 5; ++i) {
                Control& r = values[i];
                r.move(r.left(), bottom(above) + 250 * i, r.width(), height);
            }
        };
        rows(u.lbl_bj, bj, 300);
        // This reads back the 300 just set, so every column's rows match the span-number rows.
        const float row_height = u.lbl_bj[0].height();
        struct Column {
            Control& heading;                                 // the check's heading, on the line of Lblbj
            std::vector<Control*> sub;                        // the column headings under it
            std::vector<const platform::ControlArray*> values;  // their value rows
        };
        for (const Column& col2 : {Column{u.Lblcontrmom, {&u.Lblmxl, &u.Lblmom}, {&u.lbl_mxl, &u.lbl_mom}},
                                   Column{u.Lblcontrtau, {&u.Lbltxl, &u.Lbltau}, {&u.Lbl_txl, &u.lbl_tau}},
                                   Column{u.Lblcontrvipp, {&u.Lblvipp}, {&u.lbl_vipp}}}) {
            // Each sub-heading is raised 20 into its 255-high heading, so its top is the heading's
            // top plus 235.
            col2.heading.set_top(bj.top());
            for (std::size_t k = 0; k < col2.sub.size(); ++k) {
                Control& sub = *col2.sub[k];
                sub.set_top(bottom(col2.heading) - 20);
                rows(*col2.values[k], sub, row_height);
            }
        }
    }

    // Bearing checks right of the span checks: rows step 226 and are 235 high.
    Control& bear = u.Fra_opplegg_last;
    bear.move(right(code) + 50, code.top(), 0.32 * res.width(), code.height());
    {
        const double fw = bear.width(), fh = bear.height();
        Control& nr1 = u.Lbl_opp_nr1;
        nr1.move(nr1.left(), 0.18 * fh, 0.27 * fw, 250);
        for (int i = 0; i < 6; ++i) {
            Control& r = u.Lbl_opp_nr[i];
            // Rows start 226 apart but are 235 high, so they overlap by 9, and each is 12 wider
            // than the heading.
            r.move(r.left(), bottom(nr1) + 226 * i, nr1.width() + 12, 235);
        }
        Control& kc1 = u.Lbl_kc901;
        kc1.move(right(nr1), nr1.top(), 0.32 * fw, nr1.height());
        for (int i = 0; i < 6; ++i) {
            const Control& r = u.Lbl_opp_nr[i];
            // The kc90 cells follow the support-number rows' tops and heights and are 15 wider
            // than their heading.
            u.Lbl_kc90[i].move(kc1.left(), r.top(), kc1.width() + 15, r.height());
        }
        Control& uf1 = u.Lbl_uf_trykk1;
        uf1.move(right(kc1), kc1.top(), kc1.width(), kc1.height());
        for (int i = 0; i < 6; ++i) {
            const Control& r = u.Lbl_opp_nr[i];
            u.Lbl_uf_trykk[i].move(uf1.left(), r.top(), uf1.width(), r.height());
        }
    }

    // Result buttons at the right edge.
    Control& det = u.cmd_detres;
    // The detailed-results button sits 300 below the bearing frame's top and the along-beam button
    // 1000 below it, both 30 right of that frame.
    det.move(right(bear) + 30, bear.top() + 300);
    u.Cmd_grid_krefter.move(det.left(), bear.top() + 1000);

    // Strength classes; the list position is the class index of the model.
    Control& sawn = u.Comb_trelast_kv;
    // Clearing first means each call leaves exactly these classes in the list.
    sawn.clear();
    for (const char* g : {"C14", "C18", "C24", "C27", "C30", "C40"}) sawn.add_item(g);
    Control& glulam = u.Comb_laminert_kv;
    glulam.clear();
    for (const char* g : {"GL24c", "GL28c", "GL32c", "GL36c", "GL24h", "GL28h", "GL32h", "GL36h"})
        glulam.add_item(g);
}

}  // namespace tovran
