#pragma once
// Headless services: message boxes and dialogs answered from a script, settings in memory,
// a printer that records its pages, and a fixed locale.
#include <deque>
#include <map>

#include "platform/platform.h"

namespace tovran::platform {

class HeadlessServices : public Services {
public:
    int message_box(const std::string& text, int style, const std::string& title) override;
    std::optional<std::string> open_file_dialog(const std::string& filter, const std::string& initial) override;
    std::optional<std::string> save_file_dialog(const std::string& filter, const std::string& initial) override;
    bool print_dialog() override;
    Surface& printer() override;
    void printer_new_page() override;
    void printer_end_doc() override;
    std::string get_setting(const std::string& app, const std::string& section, const std::string& key,
                            const std::string& def) override;
    void save_setting(const std::string& app, const std::string& section, const std::string& key,
                      const std::string& value) override;
    std::vector<std::pair<std::string, std::string>> get_all_settings(const std::string& app,
                                                                      const std::string& section) override;
    bool show_help(const std::string& path, int command) override;
    char decimal_separator() override { return decimal_separator_; }
    const TextMetrics& text_metrics() override { return metrics_; }

    // Script of the test.
    void set_decimal_separator(char c) { decimal_separator_ = c; }
    // Answers for the next message boxes (kAnswerOk, kAnswerYes, ...); without one, the first
    // button of the box is pressed.
    std::deque<int> message_answers;
    // Answers for the next file dialogs; an empty optional cancels.
    std::deque<std::optional<std::string>> file_answers;
    std::deque<bool> print_answers;
    // Every page printed so far (the current one last), and the help calls made.
    std::vector<std::vector<DrawOp>> printed_pages;
    int documents_ended = 0;
    std::vector<std::string> help_shown;
    std::map<std::string, std::string> settings;  // "app/section/key" -> value

private:
    char decimal_separator_ = '.';
    ApproxTextMetrics metrics_;
    Surface printer_;
    bool page_open_ = false;
};

// The headless services in force, or null when another implementation is installed.
HeadlessServices* headless();

}  // namespace tovran::platform
