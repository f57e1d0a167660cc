#pragma once
// Headless services of the tests and the scenario runner: message boxes and dialogs answered
// from a script, settings in memory, a printer that records its pages, a fixed locale and
// approximate text metrics.
#include <deque>
#include <functional>
#include <map>

#include "platform/platform.h"

namespace tovran::platform {

class HeadlessMessageDialog : public MessageDialog {
public:
    MessageAnswer show(const std::string& text, MessageButtons buttons, MessageIcon icon,
                       const std::string& title) override;
    // Answers for the next message boxes; without one, the first button of the box is pressed.
    std::deque<MessageAnswer> answers;
    // Called with the box (its title and text as `messages` lists them: "TITLE | TEXT"; empty for
    // the print dialog) when the answer waiting for it names a button the box has not. The box is
    // then answered with its first button (the print dialog cancelled). Without a handler such an
    // answer is a fault of the caller: std::invalid_argument.
    std::function<void(const std::string& box, MessageAnswer answer)> on_no_such_button;
    // Takes the waiting answer for a box with these buttons: nothing when none waits.
    std::optional<MessageAnswer> take_answer(const std::string& box, MessageButtons buttons);
};

class HeadlessFileDialogs : public FileDialogs {
public:
    std::optional<std::string> open(const std::string& filter, const std::string& initial) override;
    std::optional<std::string> save(const std::string& filter, const std::string& initial) override;
    // Answers for the next file dialogs; an empty optional (or none left) cancels.
    std::deque<std::optional<std::string>> answers;
    // Whether an answer is a name typed into the dialog, which chooses what Typed_file_choice
    // tells (a folder is gone into and the dialog cancelled), as a user's dialog does; otherwise
    // it is the path the dialog chose, handed to the program as it stands.
    bool typed_names = false;

private:
    std::optional<std::string> answer(bool save, const std::string& filter);
};

class HeadlessPrinter : public Printer {
public:
    bool dialog() override;
    // Answers for the next print dialogs; without one, the next answer waiting for a message box
    // (headless_message_dialog) answers it, and without that a printer is chosen.
    std::deque<bool> dialog_answers;
    // Every page sent so far, document after document, and the number of documents sent.
    std::vector<DrawList> printed_pages;
    int documents_ended = 0;

protected:
    void prepare_page(Surface& page) override;
    void send(const std::vector<Surface>& pages) override;
};

class HeadlessSettingsStore : public SettingsStore {
public:
    std::string get(const std::string& app, const std::string& section, const std::string& key,
                    const std::string& def) override;
    void save(const std::string& app, const std::string& section, const std::string& key,
              const std::string& value) override;
    std::vector<std::pair<std::string, std::string>> all(const std::string& app, const std::string& section) override;
    std::map<std::string, std::string> values;  // "app/section/key" -> value
};

class HeadlessHelpViewer : public HelpViewer {
public:
    bool show_contents(HelpLanguage language) override;
    // Every request so far, in order, whether or not it could be shown.
    std::vector<HelpLanguage> requests;
    // Whether the help window has the keyboard: it takes it when it is shown, and the user's next
    // action in a window of the program gives it back there.
    bool has_keyboard = false;
    // False: the help is missing and every request fails.
    bool available = true;
};

class HeadlessLocale : public Locale {
public:
    char decimal_separator() const override { return decimal_separator_; }
    void set_decimal_separator(char c) { decimal_separator_ = c; }

private:
    char decimal_separator_ = '.';
};

class HeadlessClock : public Clock {
public:
    std::tm now() const override { return time; }
    std::tm time = [] {
        std::tm t{};
        t.tm_year = 2026 - 1900;
        t.tm_mon = 0;
        t.tm_mday = 2;
        t.tm_hour = 3;
        t.tm_min = 4;
        t.tm_sec = 5;
        return t;
    }();
};

// The headless service in force, or null when another implementation is installed.
HeadlessMessageDialog* headless_message_dialog();
HeadlessFileDialogs* headless_file_dialogs();
HeadlessPrinter* headless_printer();
HeadlessSettingsStore* headless_settings_store();
HeadlessHelpViewer* headless_help_viewer();
HeadlessLocale* headless_locale();

}  // namespace tovran::platform
