// Stand-in of the printed report until it is built: the first lines of its page header.
#include "windows/main/editing.h"
#include "windows/main/fields.h"
#include "model/model.h"
#include "platform/platform.h"

namespace tovran {

void Print_report() {
    const Model& m = model();
    platform::Surface& page = platform::platform().printer().page();
    Set_picture_scale(page, 0, 290, 200, 0);
    page.current_x = 10;
    page.current_y = 280;
    page.print(m.project_name.str());
    page.current_x = 10;
    page.print(m.beam_id.str());
}

}  // namespace tovran
