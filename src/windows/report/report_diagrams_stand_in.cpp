// Stand-in of the report diagrams until they are drawn: each section leaves one line saying so.
#include "windows/report/report_diagrams.h"

#include "model/model.h"

namespace tovran {

namespace {
void say_not_drawn(platform::Surface& printer, float x, float y) {
    printer.current_x = x;
    printer.current_y = y;
    printer.print(In_language("(diagram not drawn)", "(diagram ikke tegnet)"));
}
}  // namespace

void Print_load_diagrams(platform::Surface& printer, float& x, float& y, std::int16_t&) {
    say_not_drawn(printer, x, y);
}

void Print_envelope_diagrams(platform::Surface& printer, float& x, float& y, std::int16_t&) {
    say_not_drawn(printer, x, y);
    x = 15;
}

}  // namespace tovran
