// The defaults file of the program folder, read at start-up and written from Setup.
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

}  // namespace tovran
