/*
 * Shows the help viewer's table of contents in the interface language, or a message box in that
 * language when the viewer cannot show it.
 */
#include "windows/texts/help.h"

#include "model/model.h"
#include "platform/platform.h"

namespace tovran {

void Show_help_contents() {
    const bool nor = Ui_norwegian();
    auto& viewer = platform::platform().help_viewer();
    // A true result means the viewer showed the help; only false falls through to the message.
    if (viewer.show_contents(nor ? platform::HelpLanguage::Norwegian : platform::HelpLanguage::English)) return;
    platform::MsgBox(nor ? "Hjelpen kan ikke vises: hjelpesidene mangler i denne utgaven av programmet."
                         : "The help cannot be shown: its pages are missing from this build of the program.",
                     platform::kMsgExclamation, nor ? "Hjelp" : "Help");
}

}  // namespace tovran
