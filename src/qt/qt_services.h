#pragma once
// The platform services of the real program: message boxes, file and print dialogs, the
// printer, the settings store, the help viewer, the locale and text metrics, all from Qt.
#include <memory>

#include "platform/platform.h"

class QPrinter;
class QPainter;

namespace tovran::qt {

class QtTextMetrics : public platform::TextMetrics {
public:
    float text_width_twips(const std::string& text, const platform::Font& font) const override;
    float text_height_twips(const platform::Font& font) const override;
};

class QtServices : public platform::Services {
public:
    QtServices();
    ~QtServices() override;

    int message_box(const std::string& text, int style, const std::string& title) override;
    std::optional<std::string> open_file_dialog(const std::string& filter, const std::string& initial) override;
    std::optional<std::string> save_file_dialog(const std::string& filter, const std::string& initial) override;
    bool print_dialog() override;
    platform::Surface& printer() override;
    void printer_new_page() override;
    void printer_end_doc() override;
    std::string get_setting(const std::string& app, const std::string& section, const std::string& key,
                            const std::string& def) override;
    void save_setting(const std::string& app, const std::string& section, const std::string& key,
                      const std::string& value) override;
    std::vector<std::pair<std::string, std::string>> get_all_settings(const std::string& app,
                                                                      const std::string& section) override;
    bool show_help(const std::string& path, int command) override;
    char decimal_separator() override;
    const platform::TextMetrics& text_metrics() override { return metrics_; }

    // A run without a user (the smoke test): message boxes are not shown but answered with
    // their first button, and dialogs are cancelled.
    void set_unattended(bool b) { unattended_ = b; }
    // The decimal separator to report instead of the locale's ('.' or ','; 0: the locale's),
    // for the scenario runner's `locale` line.
    void set_decimal_separator(char c) { decimal_separator_ = c; }
    // Printouts go to this PDF file instead of a printer (the scenario runner's Qt mode).
    void set_print_file(const std::string& path);

private:
    std::optional<std::string> file_dialog(bool save, const std::string& filter, const std::string& initial);
    QPrinter& qprinter();
    void paint_page();

    QtTextMetrics metrics_;
    bool unattended_ = false;
    char decimal_separator_ = 0;
    std::unique_ptr<QPrinter> printer_;
    std::unique_ptr<QPainter> page_painter_;
    platform::Surface page_;
    bool page_open_ = false;
};

}  // namespace tovran::qt
