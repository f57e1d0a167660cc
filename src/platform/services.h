#pragma once
// The services of the platform as small interfaces, one per service: message dialog, file
// dialogs, printer, settings store, help viewer, locale and text metrics. Each backend
// implements every interface once and has a factory function for each (the headless ones
// below, the Qt ones in src/qt/qt_services.h); the Platform holds one of each.
#include <ctime>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/surface.h"

namespace tovran::platform {

// ---- Message dialog ---------------------------------------------------------------------

enum class MessageButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class MessageIcon { None, Critical, Question, Exclamation, Information };
enum class MessageAnswer { Ok, Cancel, Yes, No };

class MessageDialog {
public:
    virtual ~MessageDialog() = default;
    // Shows the message and waits for the user's answer.
    virtual MessageAnswer show(const std::string& text, MessageButtons buttons, MessageIcon icon,
                               const std::string& title) = 0;
};

// The answer of the first button of a box, the one pressed when nobody answers.
MessageAnswer first_button(MessageButtons buttons);
// Whether a box with these buttons has the button of this answer.
bool has_button(MessageButtons buttons, MessageAnswer answer);
// The button's name as it reads in English: "OK", "Cancel", "Yes", "No".
const char* button_name(MessageAnswer answer);

// The classic message styles of the message catalogue: a number for the buttons plus one for
// the icon, and a number for each answer.
enum MsgStyle : int {
    kMsgOkOnly = 0,
    kMsgOkCancel = 1,
    kMsgYesNoCancel = 3,
    kMsgYesNo = 4,
    kMsgCritical = 16,
    kMsgQuestion = 32,
    kMsgExclamation = 48,
    kMsgInformation = 64,
};
enum MsgAnswer : int { kAnswerOk = 1, kAnswerCancel = 2, kAnswerYes = 6, kAnswerNo = 7 };

// Conversions between the classic numbers and the typed ones. A style with buttons or an
// icon this platform does not offer is a fault of the program: std::invalid_argument.
MessageButtons classic_buttons(int style);
MessageIcon classic_icon(int style);
int classic_answer(MessageAnswer answer);

// A message as it was shown, with its classic style (for the tests and the scenario runner).
struct ShownMessage {
    std::string title;
    std::string text;
    int style = 0;
};

// ---- File dialogs -----------------------------------------------------------------------

class FileDialogs {
public:
    virtual ~FileDialogs() = default;
    // The chosen path, or nothing when cancelled.
    virtual std::optional<std::string> open(const std::string& filter, const std::string& initial) = 0;
    virtual std::optional<std::string> save(const std::string& filter, const std::string& initial) = 0;
};

// What a file dialog chooses for the path of a name the user typed into it, the same for every
// dialog of the program: nothing for an existing folder (the dialog goes into it and waits for
// a name there); for opening, the file of that name when there is one, otherwise the name with
// "." and `extension` added when it has no extension; for saving, the name with "." and
// `extension` added when it has no extension. A name has an extension when its last part holds
// a dot; one typed with another extension than `extension` is kept as typed.
std::optional<std::string> Typed_file_choice(const std::string& typed, bool save, const std::string& extension);

// The extension a dialog's filter offers first: "tvrn" for "*.tvrn" or "Projects|*.tvrn|All|*.*";
// empty when the first pattern names none.
std::string Filter_extension(const std::string& filter);

// ---- Printer ----------------------------------------------------------------------------

// A document is drawn page by page onto the page surface and kept as display lists; only
// end_doc sends the finished pages to the device, all at once, so that a document whose
// drawing fails half-way is dropped with abort_doc and nothing half-printed goes out.
class Printer {
public:
    virtual ~Printer() = default;
    // The print dialog: true when a printer was chosen.
    virtual bool dialog() = 0;
    // The page being drawn (the document's first page is opened on first use). The surface stays
    // the same object for the whole document: a new page keeps its user scale and drawing state.
    Surface& page();
    // Keeps the page drawn so far and opens a fresh one.
    void new_page();
    // Sends every page of the document to the device; they stay readable as the last document.
    // A device failure throws, and the document is dropped.
    void end_doc();
    // Drops the document being drawn: nothing is sent.
    void abort_doc();
    // The pages of the document being drawn, the open page last (empty when none is open).
    std::vector<const Surface*> pages_drawn() const;
    // The pages of the last document sent, and their display lists.
    const std::vector<Surface>& last_document() const { return last_document_; }
    std::vector<std::reference_wrapper<const DrawList>> document_pages() const;

protected:
    // Gives a fresh document's page surface its size (the printable area) and text metrics.
    virtual void prepare_page(Surface& page) = 0;
    // Puts the finished pages on the device.
    virtual void send(const std::vector<Surface>& pages) = 0;

private:
    Surface page_;
    bool open_ = false;
    std::vector<Surface> kept_;
    std::vector<Surface> last_document_;
};

// ---- Settings store ---------------------------------------------------------------------

// Per-user settings keyed by application, section and key.
class SettingsStore {
public:
    virtual ~SettingsStore() = default;
    virtual std::string get(const std::string& app, const std::string& section, const std::string& key,
                            const std::string& def) = 0;
    virtual void save(const std::string& app, const std::string& section, const std::string& key,
                      const std::string& value) = 0;
    virtual std::vector<std::pair<std::string, std::string>> all(const std::string& app,
                                                                 const std::string& section) = 0;
};

// ---- Help viewer ------------------------------------------------------------------------

// The languages the program's help is written in.
enum class HelpLanguage { English, Norwegian };

// The program's help: a few pages with a table of contents, shown in a window of their own that
// the program neither owns nor waits for.
class HelpViewer {
public:
    virtual ~HelpViewer() = default;
    // Shows the help at its table of contents in the language; a second call brings the same
    // window to the front, at the contents again. False when the help could not be shown.
    virtual bool show_contents(HelpLanguage language) = 0;
};

// ---- Locale -----------------------------------------------------------------------------

class Locale {
public:
    virtual ~Locale() = default;
    // The decimal separator of the user's locale: '.' or ','.
    virtual char decimal_separator() const = 0;
};

// ---- Clock ------------------------------------------------------------------------------

// The local date and time (the printed report carries the moment it was printed).
class Clock {
public:
    virtual ~Clock() = default;
    virtual std::tm now() const = 0;
};

// The system's local time.
class SystemClock : public Clock {
public:
    std::tm now() const override;
};

// ---- Headless factories (headless.h has the classes with their scripts and records) -------

std::unique_ptr<MessageDialog> make_headless_message_dialog();
std::unique_ptr<FileDialogs> make_headless_file_dialogs();
std::unique_ptr<Printer> make_headless_printer();
std::unique_ptr<SettingsStore> make_headless_settings_store();
std::unique_ptr<HelpViewer> make_headless_help_viewer();
std::unique_ptr<Locale> make_headless_locale();
std::unique_ptr<TextMetrics> make_headless_text_metrics();
// A clock that stands still (2026-01-02 03:04:05 unless set), so that headless runs print the same.
std::unique_ptr<Clock> make_headless_clock();
std::unique_ptr<Clock> make_system_clock();

}  // namespace tovran::platform
