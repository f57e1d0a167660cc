#pragma once
// The headless scenario runner: plays a script of user actions against the program and
// prints what the script asks for (see the scenario contract in the project's design notes).
#include <functional>
#include <istream>
#include <optional>
#include <string>

namespace tovran::scenario {

struct Result {
    int status = 0;      // 0 every line ran; 2 a line could not run
    std::string output;  // the printed lines
    std::string error;   // the message naming the failing line
};

// Runs the script. Relative paths are taken from `start_folder` (the folder the runner was
// started from). The program starts in a fresh temporary working folder. When the environment
// variable TOVRAN_SCENARIO_QT names the runner of a Qt build, the script also runs through
// the Qt widgets (`--qt`) as well. The two runs agree when they end alike and their answers
// show the same (runner/shown_answers.h: through the widgets texts are measured with the real
// fonts): the result is then the headless run's, otherwise status 3 with both answers.
Result Run(std::istream& script, const std::string& start_folder);
Result Run_text(const std::string& script, const std::string& start_folder = ".");
// The same, with `before_each_run` called before the headless run and again before the Qt run,
// for scripts whose files must be in the same state at the start of each (a folder emptied).
Result Run_text(const std::string& script, const std::string& start_folder,
                const std::function<void()>& before_each_run);
// The run through the Qt widgets alone, with its own places and sizes of drawn texts; nothing
// when no Qt runner is named (TOVRAN_SCENARIO_QT).
std::optional<Result> Run_qt_text(const std::string& script, const std::string& start_folder = ".");
// The headless run alone.
Result Run_headless(std::istream& script, const std::string& start_folder);

}  // namespace tovran::scenario
