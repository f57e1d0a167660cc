#pragma once
// A plain window for a part of the program that is not built yet: its caption in the current
// language, one line saying so, and an OK button that closes it. It reads and changes nothing.
#include <string>

#include "platform/platform.h"
#include "platform/window_ui.h"

namespace tovran {

struct StandInUi {
    explicit StandInUi(platform::Form& f) : form(f) {}
    platform::Form& form;
    TOVRAN_UI_CONTROL(Lbl_info);
    TOVRAN_UI_CONTROL(Cmdok);
};

class StandInForm : public platform::FormWithUi<StandInUi> {
public:
    StandInForm(const std::string& name, std::string caption_eng, std::string caption_nor);
    void Form_Load() override;

private:
    static StandInUi create_controls(platform::Form& f);
    std::string caption_eng_, caption_nor_;
};

// Registers a stand-in window under its name.
void Register_stand_in_form(const std::string& name, const std::string& caption_eng, const std::string& caption_nor);

}  // namespace tovran
