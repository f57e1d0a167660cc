// The four most recently opened or saved projects: kept in the settings store (application
// "Solmark", section "Recent Files", keys "RecentFile1" newest to "RecentFile4" oldest, each read
// by its name) and shown as items 1 to 4 of the File menu. The paths are data: a menu caption
// only shows them.
#include <algorithm>

#include "model/model.h"
#include "platform/platform.h"
#include "platform/record_file.h"
#include "platform/utf8.h"
#include "windows/files/project_file.h"
#include "windows/main/main_window.h"
#include "windows/main/main_window_ui.h"

namespace tovran {

namespace {

constexpr const char* kApplication = "Solmark";
constexpr const char* kSection = "Recent Files";
constexpr std::size_t kEntries = 4;

std::string key(std::size_t position) { return "RecentFile" + std::to_string(position); }

void store(const std::vector<std::string>& paths) {
    auto& settings = platform::platform().settings();
    for (std::size_t k = 1; k <= kEntries; ++k)
        settings.save(kApplication, kSection, key(k), k <= paths.size() ? paths[k - 1] : std::string());
}

// A menu caption shows "&" as the mnemonic mark; a path shows every "&" it holds. A name whose
// bytes are no UTF-8 shows U+FFFD in their place (the entry keeps its bytes).
std::string menu_text(const std::string& path) {
    std::string out;
    for (char c : utf8_shown(path)) {
        if (c == '&') out += '&';
        out += c;
    }
    return out;
}

}  // namespace

std::vector<std::string> Recent_files() {
    auto& settings = platform::platform().settings();
    std::vector<std::string> paths;
    for (std::size_t k = 1; k <= kEntries; ++k) {
        std::string p = settings.get(kApplication, kSection, key(k), "");
        if (!p.empty()) paths.push_back(std::move(p));
    }
    return paths;
}

void Refresh_recent_file_menu() {
    const std::vector<std::string> paths = Recent_files();
    const platform::ControlArray& items = main_ui().mnurecentfile;
    // Items 1..3 show their entry or stay hidden; item 4 is the separator before Exit until a
    // fourth entry takes its place.
    for (std::size_t k = 1; k <= kEntries; ++k) {
        platform::Control& item = items[static_cast<int>(k)];
        if (k <= paths.size()) {
            item.set_caption(std::to_string(k) + ". " + menu_text(paths[k - 1]));
            item.set_visible(true);
        } else if (k == kEntries) {
            item.set_caption("-");
            item.set_visible(true);
        } else {
            item.set_visible(false);
        }
    }
}

// A path saved under again moves to the top, as an opened one does: the list never shows a path
// twice.
void Push_recent_file(const std::string& path) { Add_recent_file(path); }

void Add_recent_file(const std::string& path) {
    std::vector<std::string> paths = Recent_files();
    paths.erase(std::remove(paths.begin(), paths.end(), path), paths.end());
    paths.insert(paths.begin(), path);
    if (paths.size() > kEntries) paths.resize(kEntries);
    store(paths);
}

void Remove_recent_file(const std::string& path) {
    std::vector<std::string> paths = Recent_files();
    paths.erase(std::remove(paths.begin(), paths.end(), path), paths.end());
    store(paths);
}

void Open_recent_file(std::int16_t index) {
    Model& m = model();
    const std::vector<std::string> paths = Recent_files();
    if (index < 1 || static_cast<std::size_t>(index) > paths.size()) return;
    const std::string path = paths[static_cast<std::size_t>(index) - 1];
    // Found folder by folder, as a save finds it: every file a save can write opens.
    const platform::SaveTarget target = platform::Save_target(path);
    const platform::SaveTarget::Holds found = target.holds();
    const bool present = found != platform::SaveTarget::Holds::Nothing;
    if (!target.refused_link.empty()) {
        // The entry stays: the name is the user's, and the link may be gone by the next try.
        Tell_link_not_opened(target.refused_link);
        return;
    }
    if (found != platform::SaveTarget::Holds::File) {
        // An entry whose file has gone (or is no file) is reported once and leaves the list.
        platform::MsgBox((present ? In_language("This is not a project file : -", "Dette er ingen prosjektfil : -")
                                  : In_language("Cannot find file : -", "Følgende fil finnes ikke : -")) +
                             utf8_escaped(path),
                         platform::kMsgExclamation, "Open file");
        Remove_recent_file(path);
        Refresh_recent_file_menu();
        return;
    }
    auto show_the_file_chosen = [&] {
        main_window().set_caption(m.annex_title.str() + ": " + path);
        platform::platform().set_focus(&main_ui().txtprosjekt);
    };
    if (path == m.current_file_path) {
        show_the_file_chosen();
        platform::MsgBox(" File er allerede open");
        return;
    }
    // Changes not yet saved are offered for saving before the other project takes their place;
    // Cancel leaves the caption, the focus and the project as they were.
    if (!Ask_to_save_before_replacing()) return;
    show_the_file_chosen();
    Open_project_file(path);
}

}  // namespace tovran
