#include "windows/texts/help.h"

#include <filesystem>

#include "model/program.h"
#include "model/model.h"
#include "platform/platform.h"

namespace tovran {

void Show_help_contents() {
    std::filesystem::path path = std::filesystem::path(program().program_folder) / "Tovran_Help_EC5.chm";
    if (platform::platform().help_viewer().show(path.string(), 1)) return;
    bool nor = Ui_norwegian();
    platform::MsgBox(nor ? "Hjelpefilen Tovran_Help_EC5.chm finnes ikke." : "The help file Tovran_Help_EC5.chm is not available.",
                     platform::kMsgInformation, nor ? "Hjelp" : "Help");
}

void Print_effective_length_help(platform::Control& picture) {
    platform::Surface& s = picture.surface();
    s.state.fore_color = platform::kColorBlue;
    s.state.font.name = "Ms sans Serif";
    bool nor = Ui_norwegian();
    const char* lines_nor[] = {"l        =   feltlengde ",
                               "         =   c/c sekundærbjelker ",
                               "lef_faktor  =  lef / l,  Ref. EN-1995-1-1, tabell 6.1 ",
                               "lef             =  l x lef_faktor",
                               "Ved last på overkant bjelke , lef = lef + 2 x h",
                               "Ved last i underkant bjelke , lef = lef - 0.5 x h"};
    const char* lines_eng[] = {"l        =   span ",
                               "         =   c/c secondary beams ",
                               "lef_factor  =  lef / l,  Ref. EN-1995-1-1, table 6.1  ",
                               "lef             =  l x lef_factor",
                               "Load at top of beam , lef = lef + 2 x h",
                               "Load at bottom of beam , lef = lef - 0.5 x h"};
    const double ys[] = {100, 84, 60, 44, 28, 12};
    for (int i = 0; i < 6; ++i) {
        s.current_x = 2;
        s.current_y = ys[i];
        s.print(nor ? lines_nor[i] : lines_eng[i]);
    }
}

}  // namespace tovran
