#pragma once
// The detailed-results window frm_Tovran_detailedresult: the checks of one span at a time on
// Pic_detailed, the span chosen with Optspandet(0..4), and the section below with its picture;
// a free rectangular section of sawn timber or glulam takes a new b and h here, a circular one
// a new d, and the beam is recalculated.
#include "platform/platform.h"
#include "platform/window_ui.h"

namespace tovran {

struct DetailedResultsUi {
    explicit DetailedResultsUi(platform::Form& f) : form(f) {}
    platform::Form& form;
    TOVRAN_UI_CONTROL(Pic_detailed);
    TOVRAN_UI_CONTROL(Fra_profil);
    TOVRAN_UI_CONTROL(Pic_firk);
    TOVRAN_UI_CONTROL(Pic_tube);
    TOVRAN_UI_CONTROL(Pic_ranti);
    TOVRAN_UI_CONTROL(Txt_stand_dim);
    TOVRAN_UI_CONTROL(Lbl_b1);
    TOVRAN_UI_CONTROL(Txt_b1);
    TOVRAN_UI_CONTROL(Lbl_h1);
    TOVRAN_UI_CONTROL(Txt_h1);
    TOVRAN_UI_CONTROL(Lbl_tube);
    TOVRAN_UI_CONTROL(Txt_d_tube);
    TOVRAN_UI_CONTROL(fraspanbuck);
    TOVRAN_UI_ARRAY(Optspandet, 0, 4);
    TOVRAN_UI_CONTROL(cmd_ok);
};

class FrmTovranDetailedresult : public platform::FormWithUi<DetailedResultsUi> {
public:
    FrmTovranDetailedresult();
    void Form_Load() override;
    void Form_Activate() override;
    void Form_QueryClose() override;

private:
    static DetailedResultsUi create_controls(platform::Form& f);
    void Optspandet_Click(int index);
    void Show_section_controls();
    void Redraw_span();
};

}  // namespace tovran
