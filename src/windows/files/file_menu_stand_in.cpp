// Stand-in of the project-file commands until project files are built: each command says
// plainly that nothing was opened or saved, so no one takes the project for saved.
#include "windows/main/editing.h"
#include "windows/main/main_window.h"
#include "model/model.h"
#include "platform/platform.h"

namespace tovran {

namespace {
void not_available() {
    Model& m = model();
    bool nor = Ui_norwegian();
    platform::MsgBox(nor ? "Åpning og lagring av prosjektfiler finnes ikke i denne versjonen. Prosjektet er ikke lagret."
                         : "Opening and saving project files is not available in this version. The project has not "
                           "been saved.",
                     platform::kMsgExclamation, "Tovran");
    if (m.main_form && !m.saved_caption.empty()) m.main_form->set_caption(m.saved_caption);
}
}  // namespace

void Run_file_menu_command(std::int16_t /*item*/) { not_available(); }
void Open_recent_file(std::int16_t /*index*/) { not_available(); }

}  // namespace tovran
