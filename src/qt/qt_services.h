#pragma once
// The platform services of the real program, from Qt: message boxes, file and print dialogs,
// the printer, the settings store, the locale and text metrics (the help viewer is in
// qt_help.h). One class per service interface, each with its factory.
//
// `unattended`: a run without a user (the smoke test): message boxes are not shown but
// answered with their first button, and dialogs are cancelled.
#include <memory>

#include "platform/platform.h"

class QPageLayout;
class QPrinter;
class QString;

namespace tovran::qt {

class QtTextMetrics : public platform::TextMetrics {
public:
    // Measured with the fonts as the screen shows them (whole pixel sizes at 96 dpi), or, for
    // printed pages, at the resolution of the printer, where sizes keep their fractions.
    explicit QtTextMetrics(double device_dpi = 96.0) : device_dpi_(device_dpi) {}
    float text_width_twips(const std::string& text, const platform::Font& font) const override;
    float text_height_twips(const platform::Font& font) const override;
    platform::InkTwips text_ink_twips(const std::string& text, const platform::Font& font) const override;

private:
    double device_dpi_;
};

class QtMessageDialog : public platform::MessageDialog {
public:
    explicit QtMessageDialog(bool unattended) : unattended_(unattended) {}
    platform::MessageAnswer show(const std::string& text, platform::MessageButtons buttons,
                                 platform::MessageIcon icon, const std::string& title) override;

private:
    bool unattended_;
};

class QtFileDialogs : public platform::FileDialogs {
public:
    explicit QtFileDialogs(bool unattended) : unattended_(unattended) {}
    std::optional<std::string> open(const std::string& filter, const std::string& initial) override;
    std::optional<std::string> save(const std::string& filter, const std::string& initial) override;

private:
    std::optional<std::string> file_dialog(bool save, const std::string& filter, const std::string& initial);
    bool unattended_;
};

class QtPrinter : public platform::Printer {
public:
    explicit QtPrinter(bool unattended);
    ~QtPrinter() override;
    bool dialog() override;
    // Printouts go to this PDF file instead of a printer, on the page set-up of a print to PDF
    // whose dialog was accepted unchanged (the scenario runner's Qt mode, the tests of the
    // printed pages).
    void set_print_file(const std::string& path);
    // The page set-up the printouts are painted on.
    QPageLayout page_layout();
    // The resolution the pages are measured and painted at, in dots per inch.
    int resolution();

protected:
    void prepare_page(platform::Surface& page) override;
    void send(const std::vector<platform::Surface>& pages) override;

private:
    QPrinter& qprinter();

    bool unattended_;
    QtTextMetrics print_metrics_{1200.0};
    std::unique_ptr<QPrinter> printer_;
};

class QtSettingsStore : public platform::SettingsStore {
public:
    std::string get(const std::string& app, const std::string& section, const std::string& key,
                    const std::string& def) override;
    void save(const std::string& app, const std::string& section, const std::string& key,
              const std::string& value) override;
    std::vector<std::pair<std::string, std::string>> all(const std::string& app, const std::string& section) override;
};

// The desktop's locale as the process got it at start: a Norwegian desktop writes ",".
class QtLocale : public platform::Locale {
public:
    char decimal_separator() const override;
};

// The smallest width of a message box with this title, so that its title shows whole.
int Message_box_title_width(const QString& title);

// Qt's own texts (the buttons and labels of its dialogs) in the language the program speaks:
// Qt's Norwegian translation, where the system has one, while the program speaks Norwegian,
// and Qt's English otherwise. Called before each dialog opens.
void Use_program_language_for_qt();

// The texts of a message box's buttons in the language the program speaks (they do not depend
// on Qt's translations being installed).
QString Message_button_text(platform::MessageAnswer button);

std::unique_ptr<QtMessageDialog> make_message_dialog(bool unattended);
std::unique_ptr<QtFileDialogs> make_file_dialogs(bool unattended);
std::unique_ptr<QtPrinter> make_printer(bool unattended);
std::unique_ptr<QtSettingsStore> make_settings_store();
std::unique_ptr<QtLocale> make_locale();
std::unique_ptr<QtTextMetrics> make_text_metrics();

}  // namespace tovran::qt
