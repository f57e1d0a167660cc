#pragma once
// The defaults file: the user's own in the settings folder, else the program folder's.

namespace tovran {

// Reads the user's defaults file when there is one, else the program folder's (the current
// folder when none was given). A missing file gives the missing-file settings; an unreadable one
// is reported and then does the same.
void Load_defaults_file();
// Writes the settings into the user's settings folder (created when missing), or into the
// program folder when the program has no settings folder; reports a failure.
void Save_defaults_file();

}  // namespace tovran
