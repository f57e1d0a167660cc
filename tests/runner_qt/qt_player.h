#pragma once
// The scenario runner's Qt mode: the program runs with its Qt front end (offscreen), and each
// line of the script is played as Qt input events on the widgets.
#include <istream>
#include <string>

namespace tovran::scenario {

// Runs the script through the Qt widgets; prints the answers to standard output and a line
// that cannot run to standard error. Returns the exit status.
int Run_qt(int argc, char** argv, std::istream& script, const std::string& start_folder);

}  // namespace tovran::scenario
