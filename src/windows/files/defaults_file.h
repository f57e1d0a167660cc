#pragma once
// The defaults file of the program folder.

namespace tovran {

// Reads the defaults file of the program folder (the current folder when none was given). A
// missing file gives the missing-file settings; an unreadable one is reported and then does the
// same.
void Load_defaults_file();
// Writes the settings into the defaults file of the program folder; reports a failure.
void Save_defaults_file();

}  // namespace tovran
