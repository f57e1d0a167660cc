#include "windows/main/stand_in_form.h"

#include "windows/main/main_window.h"
#include "model/model.h"

namespace tovran {

StandInForm::StandInForm(const std::string& name, std::string caption_eng, std::string caption_nor)
    : FormWithUi(name, create_controls), caption_eng_(std::move(caption_eng)), caption_nor_(std::move(caption_nor)) {
    // OK only hides the window; nothing is read or stored.
    ui().Cmdok.on_click = [this] { hide(); };
}

StandInUi StandInForm::create_controls(platform::Form& f) {
    using platform::ControlKind;
    f.add(ControlKind::Label, "Lbl_info").move(240, 240, 5400, 600);
    platform::Control& ok = f.add(ControlKind::CommandButton, "Cmdok");
    ok.move(2400, 1080, 1200, 375);
    ok.set_caption("OK");
    return StandInUi(f);
}

void StandInForm::Form_Load() {
    bool nor = Ui_norwegian();
    platform::Form& main = main_window();
    float w = 6000, h = 2100;
    // Centred across the main window and one third down it: a main window 9000 wide at left 0 puts
    // this one at left 1500.
    move(main.left() + (main.width() - w) / 2, main.top() + (main.height() - h) / 3, w, h);
    set_caption(nor ? caption_nor_ : caption_eng_);
    ui().Lbl_info.set_caption(nor ? "Dette vinduet finnes ikke i denne versjonen."
                                  : "This window is not available in this version.");
}

void Register_stand_in_form(const std::string& name, const std::string& caption_eng, const std::string& caption_nor) {
    // The lambda captures by value, so the factory keeps its own copies of the name and captions
    // after this call returns.
    platform::platform().register_form(
        name, [=] { return std::make_unique<StandInForm>(name, caption_eng, caption_nor); });
}

}  // namespace tovran
