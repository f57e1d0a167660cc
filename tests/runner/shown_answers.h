#pragma once
// How the answers of the two modes of the runner are compared. Through the Qt widgets the
// program measures its texts with the real fonts, and whatever it decides from those widths
// may come out otherwise than headless: where a text stands, the size it is shrunk to, the
// notation a number takes to fit its cell (1.26 or 1.26E+00), where a line or a page breaks.
// The runs agree when they show the same: every answer alike, a drawing (`drawn`, `boxes`)
// by the flow of its words, numbers by value to the precision shown, and by the count of its
// steps other than texts; the lines of a drawing or a printed document (`lines`) by their count,
// wherever they run; a printed document by the flow of its words across its pages, each page's
// header taken once.
#include <string>

namespace tovran::scenario {

// Whether two runs' answers show the same, as above.
bool Same_shown_answers(const std::string& headless, const std::string& qt);

}  // namespace tovran::scenario
