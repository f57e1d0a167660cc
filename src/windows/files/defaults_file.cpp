// The defaults file of the program folder, read at start-up and written from Setup.
#include "windows/files/defaults_file.h"

#include <filesystem>
#include <string>
#include <vector>

#include "calc/records/defaults_record.h"
#include "model/model.h"
#include "model/program.h"
#include "platform/record_file.h"
#include "windows/annex/setup_window.h"
#include "windows/main/main_window_ui.h"

namespace tovran {

namespace {
namespace fs = std::filesystem;

std::string program_defaults_path() {
    const std::string& folder = program().program_folder;
    if (folder.empty()) return kDefaultsFileName;
    return (fs::path(folder) / kDefaultsFileName).string();
}

// The file "Save to file" writes: in the user's settings folder when the program has one (an
// installed program folder is read-only), else in the program folder.
std::string saved_defaults_path() {
    const std::string& folder = program().user_settings_folder;
    if (folder.empty()) return program_defaults_path();
    return (fs::path(folder) / kDefaultsFileName).string();
}
}  // namespace

void Load_defaults_file() {
    // The user's own file when there is one, else the program folder's.
    std::error_code ec;
    std::string path = saved_defaults_path();
    bool users_file = !program().user_settings_folder.empty() && fs::exists(path, ec);
    if (!users_file) path = program_defaults_path();
    if (!fs::exists(path, ec)) {
        Set_missing_defaults();
        return;
    }
    // Only a regular file is read: a FIFO, a device or a folder at the path is refused at once
    // (reading a FIFO would wait for a writer, and start-up with it, for ever).
    auto record = platform::read_file_part(path, 0, kDefaultsRecordLength);
    if (!record) {
        platform::MsgBox("Error occurred trying to Use open Tovran_defaultdata  , please retry.",
                         platform::kMsgExclamation, "Tovran");
        Set_missing_defaults();
        return;
    }
    // The bytes the file holds: a field beyond its end is missing, not a setting of zero.
    const std::size_t held = record->size();
    record->resize(kDefaultsRecordLength, 0);
    // One message for the file: every setting it held that the program cannot use, now the
    // recommended value, named as the Setup window labels it, in the language start-up derives
    // from the national choice. A setting no window shows takes its recommended value without
    // a word: the user could neither see nor change it.
    const std::vector<std::string> refused = Decode_defaults_record(*record, held);
    const bool norwegian = model().annex_code == Annex::Norway;
    std::string fields;
    for (const std::string& f : refused)
        if (const auto name = Setup_field_name(f, !norwegian)) fields += (fields.empty() ? "" : ", ") + *name;
    if (fields.empty()) return;
    const std::string file = kDefaultsFileName;
    const std::string where = users_file ? (norwegian ? " i innstillingsmappen din" : " in your settings folder")
                                         : (norwegian ? " i programmappen" : " in the program folder");
    platform::MsgBox(norwegian ? "Filen " + file + where + " har ugyldige eller manglende innstillinger: " + fields +
                                     ". De anbefalte verdiene brukes i stedet."
                               : "The file " + file + where +
                                     " holds settings that are missing or "
                                     "cannot be used: " +
                                     fields + ". The recommended values are used instead.",
                     platform::kMsgExclamation, norwegian ? "Standardinnstillinger" : "Default settings");
}

void Save_defaults_file() {
    // The file dialogs of the File menu start in the folder that was current at the last save.
    std::error_code ec;
    const fs::path current = fs::current_path(ec);
    if (!ec) model().last_project_folder = current.string();
    if (!program().user_settings_folder.empty()) fs::create_directories(program().user_settings_folder, ec);
    if (!platform::write_record(saved_defaults_path(), Encode_defaults_record(), 1))
        platform::MsgBox("Error occurred trying to Use write Tovran_defaultdata  , please retry.",
                         platform::kMsgExclamation, "Tovran");
}

}  // namespace tovran
