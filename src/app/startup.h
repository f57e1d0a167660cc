#pragma once
// Starting the program: registers the windows and loads the main window, whose Load event
// runs the start-up (defaults file, layout, new project, first recalculation).
#include <string>

namespace tovran {

// program_folder: the folder that becomes the current directory (where the defaults file and
// the scratch files lie). Empty: the current directory is kept.
void Start_program(const std::string& program_folder = "", const std::string& user_settings_folder = "");

// A failure inside an event handler is reported ("the input could not be processed"), the
// loading state ends and the program goes on.
void Install_failure_handler();

// Registers every window of the program with the platform.
void Register_all_forms();

// For tests: forgets every window and starts from a fresh program object.
void Reset_program();

}  // namespace tovran
