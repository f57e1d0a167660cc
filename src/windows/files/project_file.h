#pragma once
// Project files: a record read is checked whole and then applied to the model and the windows
// (the analysis part, then the design part); the File menu's Open, Save and Save As; and the
// recent-file list of the File menu, kept in the settings store.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "calc/records/project_record.h"

namespace tovran {

// ---- Reading and applying ----------------------------------------------------------------

// Reads and checks the bytes of a project file: the record's own checks and the list positions
// against the program's lists. The project, or why it was refused. The rules of the load tables
// are not the record's: a file whose rows break one opens, and its load window is shown for the
// repair (see Open_project_file).
ProjectReading Check_project_file(const std::vector<std::uint8_t>& bytes);

// Put a checked record into effect: the texts, language, geometry, supports, national choice,
// combination settings, factors and loads; then the classes, timber and section, support rows
// and lateral buckling input.
void Apply_project_analysis_part(const ProjectRecord& r);
void Apply_project_design_part(const ProjectRecord& r);

// Reads the file, checks it whole and, when it passes, applies it and recalculates; when it
// fails nothing is applied and the message says why. A load table that breaks a rule of the
// tables is told once, with its window shown (not modal) and its cell marked, and no results are
// shown until it is repaired. True when the project was opened.
bool Open_project_file(const std::string& path);
// Tells that a file was not opened because its path walks through a link that another user put
// in a shared folder (see platform::Save_target), naming the link as a save names it.
void Tell_link_not_opened(const std::string& link);

// ---- Writing -----------------------------------------------------------------------------

// The record of the project on show: the project and beam texts from their fields, the rest
// from the model.
std::vector<std::uint8_t> Project_file_bytes();
// The same record, as Save would write it, leaving the model as it was.
std::vector<std::uint8_t> Project_record_on_show();
// Writes the project as record 1 of the file, in one step once the new file is complete, and
// keeps every byte a longer file holds after the record; says so plainly when that fails. True
// when the file was written.
bool Save_project_file(const std::string& path);

// Save as File > Save does (Save As for a project that has no file yet). True when the project
// was written.
bool Save_command();
// The folder the file dialogs start in: the last project folder, else the user's home folder.
std::string Dialog_start_folder();

// ---- Changes not yet saved -----------------------------------------------------------------

// Takes the project on show as the one saved (after a save, an open, and at start-up).
void Note_project_saved();
// True when the project on show differs from the one last saved or opened.
bool Project_changed_since_saved();
// Before the program ends: a project with changes not yet saved asks whether to save them
// (Yes saves, No does not, Cancel keeps the program running). True when the program may end
// (nothing to save, saved, or the user chose not to save).
bool Ask_to_save_before_closing();
// The same question before another project is opened in place of the one on show. True when it
// may be replaced; false after Cancel or a save that failed or was cancelled.
bool Ask_to_save_before_replacing();

// ---- The recent-file list ----------------------------------------------------------------

// The paths of the list, newest first (at most four).
std::vector<std::string> Recent_files();
// The list shown in the File menu.
void Refresh_recent_file_menu();
// Puts a saved path on top (Save As), taking it out of its old place.
void Push_recent_file(const std::string& path);
// Puts an opened path on top, taking it out of its old place.
void Add_recent_file(const std::string& path);
// Takes a path out of the list.
void Remove_recent_file(const std::string& path);
// Opens the file of menu item index (1..4).
void Open_recent_file(std::int16_t index);

}  // namespace tovran
