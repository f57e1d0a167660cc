#pragma once
// A plain window for a part of the program that is not built yet: its caption in the current
// language, one line saying so, and an OK button that closes it. It reads and changes nothing.
#include <string>

#include "platform/platform.h"

namespace tovran {

class StandInForm : public platform::Form {
public:
    StandInForm(const std::string& name, std::string caption_eng, std::string caption_nor);
    void Form_Load() override;

private:
    std::string caption_eng_, caption_nor_;
};

// Registers a stand-in window under its name.
void Register_stand_in_form(const std::string& name, const std::string& caption_eng, const std::string& caption_nor);

}  // namespace tovran
