/*
 * Implements the headless platform services. Each factory makes one service, and each accessor
 * finds the service installed in platform() by dynamic_cast, giving null when another
 * implementation is there. Scripted answers are popped from the front of each service's deque, one
 * per dialog. The printer falls back on the message-box answers when it has none of its own, so a
 * single queue can script a sequence of boxes and print dialogs.
 */
#include "platform/headless.h"

#include <stdexcept>

namespace tovran::platform {

std::unique_ptr<MessageDialog> make_headless_message_dialog() { return std::make_unique<HeadlessMessageDialog>(); }
std::unique_ptr<FileDialogs> make_headless_file_dialogs() { return std::make_unique<HeadlessFileDialogs>(); }
std::unique_ptr<Printer> make_headless_printer() { return std::make_unique<HeadlessPrinter>(); }
std::unique_ptr<SettingsStore> make_headless_settings_store() { return std::make_unique<HeadlessSettingsStore>(); }
std::unique_ptr<HelpViewer> make_headless_help_viewer() { return std::make_unique<HeadlessHelpViewer>(); }
std::unique_ptr<Locale> make_headless_locale() { return std::make_unique<HeadlessLocale>(); }
std::unique_ptr<TextMetrics> make_headless_text_metrics() { return std::make_unique<ApproxTextMetrics>(); }
std::unique_ptr<Clock> make_headless_clock() { return std::make_unique<HeadlessClock>(); }

HeadlessMessageDialog* headless_message_dialog() {
    return dynamic_cast<HeadlessMessageDialog*>(&platform().message_dialog());
}
HeadlessFileDialogs* headless_file_dialogs() { return dynamic_cast<HeadlessFileDialogs*>(&platform().file_dialogs()); }
HeadlessPrinter* headless_printer() { return dynamic_cast<HeadlessPrinter*>(&platform().printer()); }
HeadlessSettingsStore* headless_settings_store() {
    return dynamic_cast<HeadlessSettingsStore*>(&platform().settings());
}
HeadlessHelpViewer* headless_help_viewer() { return dynamic_cast<HeadlessHelpViewer*>(&platform().help_viewer()); }
HeadlessLocale* headless_locale() { return dynamic_cast<HeadlessLocale*>(&platform().locale()); }

std::optional<MessageAnswer> HeadlessMessageDialog::take_answer(const std::string& box, MessageButtons buttons) {
    // With nothing waiting, the caller chooses its default; show presses the box's first button.
    if (answers.empty()) return std::nullopt;
    // The answer is consumed even when it is refused below, so a wrong answer never holds up the
    // ones queued behind it.
    const MessageAnswer a = answers.front();
    answers.pop_front();
    if (has_button(buttons, a)) return a;
    // Refused with no handler: the exception names the box, or "the print dialog" when the box
    // name is empty.
    if (!on_no_such_button)
        throw std::invalid_argument(std::string("an answer ") + button_name(a) + " for a box without that button: " +
                                    (box.empty() ? std::string("the print dialog") : box));
    // With a handler, the box is then answered as if no answer had waited.
    on_no_such_button(box, a);
    return std::nullopt;
}

MessageAnswer HeadlessMessageDialog::show(const std::string& text, MessageButtons buttons, MessageIcon,
                                          const std::string& title) {
    // The box is identified as "TITLE | TEXT", the same string on_no_such_button receives.
    return take_answer(title + " | " + text, buttons).value_or(first_button(buttons));
}

std::optional<std::string> HeadlessFileDialogs::answer(bool save, const std::string& filter) {
    if (answers.empty()) return std::nullopt;
    auto a = answers.front();
    answers.pop_front();
    // A cancel, or any path when names are not typed, reaches the program unchanged. The
    // initial-folder argument of open and save is never used.
    if (!a || !typed_names) return a;
    // A typed name goes through the same decision a real dialog makes, using the extension taken
    // from the dialog's filter.
    return Typed_file_choice(*a, save, Filter_extension(filter));
}

std::optional<std::string> HeadlessFileDialogs::open(const std::string& filter, const std::string&) {
    return answer(false, filter);
}

std::optional<std::string> HeadlessFileDialogs::save(const std::string& filter, const std::string&) {
    return answer(true, filter);
}

bool HeadlessPrinter::dialog() {
    if (dialog_answers.empty()) {
        // An answer given for the next message box or dialog answers this one: OK prints, Cancel
        // cancels; the dialog has no other button, and an answer naming one is refused (and
        // cancels).
        HeadlessMessageDialog* boxes = headless_message_dialog();
        // With nothing scripted anywhere, the dialog is accepted and printing goes ahead.
        if (!boxes || boxes->answers.empty()) return true;
        // Cancel gives false. So does a refused answer that a handler took, because take_answer
        // then yields nothing, which is not Ok.
        return boxes->take_answer("", MessageButtons::OkCancel) == MessageAnswer::Ok;
    }
    bool a = dialog_answers.front();
    dialog_answers.pop_front();
    return a;
}

void HeadlessPrinter::prepare_page(Surface& page) {
    // A page of A4 less 10 mm margins: 190 x 277 mm in twips. The Qt printer takes its page from
    // the print dialog instead, so places on paper follow from the printer the user picks.
    page.set_size_twips(static_cast<float>(190.0 / 25.4 * 1440.0), static_cast<float>(277.0 / 25.4 * 1440.0));
    page.line_width_pixels = 96.0 / 600.0;
}

void HeadlessPrinter::send(const std::vector<Surface>& pages) {
    // Only each page's recorded drawing operations are kept, appended across documents;
    // documents_ended counts the send calls.
    for (const Surface& s : pages) printed_pages.push_back(s.ops());
    ++documents_ended;
}

std::string HeadlessSettingsStore::get(const std::string& app, const std::string& section, const std::string& key,
                                       const std::string& def) {
    // Keys are flat strings joined with "/", so get, save and all share one map.
    auto it = values.find(app + "/" + section + "/" + key);
    return it == values.end() ? def : it->second;
}

void HeadlessSettingsStore::save(const std::string& app, const std::string& section, const std::string& key,
                                 const std::string& value) {
    values[app + "/" + section + "/" + key] = value;
}

std::vector<std::pair<std::string, std::string>> HeadlessSettingsStore::all(const std::string& app,
                                                                           const std::string& section) {
    std::vector<std::pair<std::string, std::string>> out;
    std::string prefix = app + "/" + section + "/";
    for (const auto& [k, v] : values)
        if (k.rfind(prefix, 0) == 0) out.emplace_back(k.substr(prefix.size()), v);
    return out;
}

bool HeadlessHelpViewer::show_contents(HelpLanguage language) {
    requests.push_back(language);
    // The keyboard moves to help only when help exists; a failed request is still recorded in
    // `requests`.
    if (available) has_keyboard = true;
    return available;
}

}  // namespace tovran::platform
