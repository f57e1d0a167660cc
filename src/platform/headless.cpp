#include "platform/headless.h"

namespace tovran::platform {

std::unique_ptr<Services> make_headless_services() { return std::make_unique<HeadlessServices>(); }

HeadlessServices* headless() { return dynamic_cast<HeadlessServices*>(&platform().services()); }

int HeadlessServices::message_box(const std::string&, int style, const std::string&) {
    if (!message_answers.empty()) {
        int a = message_answers.front();
        message_answers.pop_front();
        return a;
    }
    switch (style & 7) {
        case kMsgYesNo:
        case kMsgYesNoCancel: return kAnswerYes;
        default: return kAnswerOk;
    }
}

std::optional<std::string> HeadlessServices::open_file_dialog(const std::string&, const std::string&) {
    if (file_answers.empty()) return std::nullopt;
    auto a = file_answers.front();
    file_answers.pop_front();
    return a;
}

std::optional<std::string> HeadlessServices::save_file_dialog(const std::string& f, const std::string& i) {
    return open_file_dialog(f, i);
}

bool HeadlessServices::print_dialog() {
    if (print_answers.empty()) return true;
    bool a = print_answers.front();
    print_answers.pop_front();
    return a;
}

Surface& HeadlessServices::printer() {
    if (!page_open_) {
        // A page of A4 less margins: 190 x 277 mm in twips.
        printer_.set_size_twips(190.0f / 25.4f * 1440.0f, 277.0f / 25.4f * 1440.0f);
        printer_.cls();
        page_open_ = true;
    }
    return printer_;
}

void HeadlessServices::printer_new_page() {
    printed_pages.push_back(printer().ops());
    printer_.cls();
}

void HeadlessServices::printer_end_doc() {
    if (page_open_) printed_pages.push_back(printer_.ops());
    page_open_ = false;
    ++documents_ended;
}

std::string HeadlessServices::get_setting(const std::string& app, const std::string& section, const std::string& key,
                                          const std::string& def) {
    auto it = settings.find(app + "/" + section + "/" + key);
    return it == settings.end() ? def : it->second;
}

void HeadlessServices::save_setting(const std::string& app, const std::string& section, const std::string& key,
                                    const std::string& value) {
    settings[app + "/" + section + "/" + key] = value;
}

std::vector<std::pair<std::string, std::string>> HeadlessServices::get_all_settings(const std::string& app,
                                                                                    const std::string& section) {
    std::vector<std::pair<std::string, std::string>> out;
    std::string prefix = app + "/" + section + "/";
    for (const auto& [k, v] : settings)
        if (k.rfind(prefix, 0) == 0) out.emplace_back(k.substr(prefix.size()), v);
    return out;
}

bool HeadlessServices::show_help(const std::string& path, int) {
    help_shown.push_back(path);
    return true;
}

}  // namespace tovran::platform
