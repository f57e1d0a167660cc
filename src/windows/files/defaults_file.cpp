// The defaults file of the program folder, read at start-up and written from Setup, and the
// recent-file items of the File menu.
#include "windows/files/defaults_file.h"

#include <filesystem>

#include "calc/records/defaults_record.h"
#include "model/program.h"
#include "platform/record_file.h"
#include "windows/main/main_window_ui.h"

namespace tovran {

namespace {
std::string defaults_path() {
    const std::string& folder = program().program_folder;
    if (folder.empty()) return kDefaultsFileName;
    return (std::filesystem::path(folder) / kDefaultsFileName).string();
}
}  // namespace

void Load_defaults_file() {
    std::string path = defaults_path();
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) {
        Set_missing_defaults();
        return;
    }
    auto record = platform::read_record(path, kDefaultsRecordLength, 1);
    if (!record) {
        platform::MsgBox("Error occurred trying to Use open Tovran_defaultdata  , please retry.",
                         platform::kMsgExclamation, "Tovran");
        Set_missing_defaults();
        return;
    }
    Decode_defaults_record(*record);
}

void Save_defaults_file() {
    if (!platform::write_record(defaults_path(), Encode_defaults_record(), 1))
        platform::MsgBox("Error occurred trying to Use write Tovran_defaultdata  , please retry.",
                         platform::kMsgExclamation, "Tovran");
}

void Refresh_recent_file_menu() {
    auto& settings = platform::platform().settings();
    const platform::ControlArray& items = main_ui().mnurecentfile;
    for (int i = 1; i <= 4; ++i) {
        std::string path = settings.get("Solmark", "Recent Files", "RecentFile" + std::to_string(i), "");
        platform::Control& item = items[i];
        if (path.empty() || settings.get("Solmark", "Recent Files", "RecentFile1", "").empty()) {
            item.set_visible(false);
            continue;
        }
        item.set_caption(std::to_string(i) + ". " + path);
        item.set_visible(true);
    }
}

}  // namespace tovran
