/*
 * Helpers behind the platform services: turning a typed file name into the file chosen, finding a
 * file filter's extension, mapping message-box buttons, icons and answers to and from classic
 * style numbers, reading local time, and a printer that collects drawn pages. The printer opens a
 * document at the first page() call, keeps each finished page on new_page(), and on end_doc()
 * sends all pages and keeps them as the last document. abort_doc() drops the open pages unsent.
 */
#include "platform/services.h"

#include <filesystem>
#include <stdexcept>

namespace tovran::platform {

// A folder yields nothing. When opening, anything at the name is returned as typed, even a
// dangling link, since symlink_status does not follow it. Otherwise the extension is added only
// when the last path part has no dot: "notes" with "dat" becomes "notes.dat", and so does
// "dir.v2/notes", while "a/notes.txt" is kept.
std::optional<std::string> Typed_file_choice(const std::string& typed, bool save, const std::string& extension) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (fs::is_directory(typed, ec)) return std::nullopt;
    // Anything there by the name typed (a link too, which the program then judges itself).
    if (!save && fs::exists(fs::symlink_status(typed, ec))) return typed;
    const std::size_t slash = typed.rfind('/');
    const bool has_extension = typed.find('.', slash == std::string::npos ? 0 : slash + 1) != std::string::npos;
    if (has_extension || extension.empty()) return typed;
    return typed + "." + extension;
}

std::string Filter_extension(const std::string& filter) {
    // The first pattern: the whole filter, or the part after the first "|".
    std::string first = filter;
    // For "Data files|*.dat|All|*.*" this takes "*.dat". With only one bar, find gives npos and
    // substr runs to the end.
    if (const std::size_t bar = filter.find('|'); bar != std::string::npos)
        first = filter.substr(bar + 1, filter.find('|', bar + 1) - bar - 1);
    if (first.size() < 3 || first.compare(0, 2, "*.") != 0) return {};
    const std::string extension = first.substr(2);
    // A pattern such as "*.*" or "*.dat;*.txt" names no single extension, so none is given.
    if (extension.find_first_of("*?;. ") != std::string::npos) return {};
    return extension;
}

// The default answer is the first button shown: Yes in a Yes/No set, OK otherwise.
MessageAnswer first_button(MessageButtons buttons) {
    switch (buttons) {
        case MessageButtons::YesNo:
        case MessageButtons::YesNoCancel: return MessageAnswer::Yes;
        case MessageButtons::Ok:
        case MessageButtons::OkCancel: break;
    }
    return MessageAnswer::Ok;
}

bool has_button(MessageButtons buttons, MessageAnswer answer) {
    switch (buttons) {
        case MessageButtons::Ok: return answer == MessageAnswer::Ok;
        case MessageButtons::OkCancel: return answer == MessageAnswer::Ok || answer == MessageAnswer::Cancel;
        case MessageButtons::YesNo: return answer == MessageAnswer::Yes || answer == MessageAnswer::No;
        // A Yes/No/Cancel set offers every answer except OK.
        case MessageButtons::YesNoCancel: return answer != MessageAnswer::Ok;
    }
    return false;
}

const char* button_name(MessageAnswer answer) {
    switch (answer) {
        case MessageAnswer::Ok: return "OK";
        case MessageAnswer::Cancel: return "Cancel";
        case MessageAnswer::Yes: return "Yes";
        case MessageAnswer::No: return "No";
    }
    return "?";
}

MessageButtons classic_buttons(int style) {
    // The low three bits pick the buttons; any other value in them throws rather than showing a
    // different set.
    switch (style & 7) {
        case kMsgOkOnly: return MessageButtons::Ok;
        case kMsgOkCancel: return MessageButtons::OkCancel;
        case kMsgYesNoCancel: return MessageButtons::YesNoCancel;
        case kMsgYesNo: return MessageButtons::YesNo;
        default: break;
    }
    throw std::invalid_argument("message style " + std::to_string(style) + ": buttons not offered");
}

MessageIcon classic_icon(int style) {
    // Bits 0x10 to 0x70 pick the icon; zero means none.
    switch (style & 0x70) {
        case 0: return MessageIcon::None;
        case kMsgCritical: return MessageIcon::Critical;
        case kMsgQuestion: return MessageIcon::Question;
        case kMsgExclamation: return MessageIcon::Exclamation;
        case kMsgInformation: return MessageIcon::Information;
        default: break;
    }
    throw std::invalid_argument("message style " + std::to_string(style) + ": icon not offered");
}

int classic_answer(MessageAnswer answer) {
    switch (answer) {
        case MessageAnswer::Ok: return kAnswerOk;
        case MessageAnswer::Cancel: return kAnswerCancel;
        case MessageAnswer::Yes: return kAnswerYes;
        case MessageAnswer::No: return kAnswerNo;
    }
    // Reached only for a value outside the enumeration, which then counts as Cancel.
    return kAnswerCancel;
}

// ---- Clock ------------------------------------------------------------------------------

std::tm SystemClock::now() const {
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    // If localtime_r fails, the zero-initialised tm is returned.
    localtime_r(&t, &tm);
    return tm;
}

std::unique_ptr<Clock> make_system_clock() { return std::make_unique<SystemClock>(); }

// ---- Printer ----------------------------------------------------------------------------

Surface& Printer::page() {
    if (!open_) {
        kept_.clear();
        page_.reset();
        prepare_page(page_);
        page_.cls();
        open_ = true;
    }
    return page_;
}

void Printer::new_page() {
    // A copy of the current page is kept; calling page() first opens the document if needed.
    kept_.push_back(page());
    page_.cls();
}

void Printer::end_doc() {
    if (!open_) return;
    // The page still open becomes the document's last page.
    kept_.push_back(page_);
    open_ = false;
    std::vector<Surface> pages = std::move(kept_);
    kept_.clear();
    page_.cls();
    send(pages);
    last_document_ = std::move(pages);
}

std::vector<std::reference_wrapper<const DrawList>> Printer::document_pages() const {
    std::vector<std::reference_wrapper<const DrawList>> out;
    for (const Surface& p : last_document_) out.emplace_back(p.ops());
    return out;
}

// The previous last_document_ stays as it was.
void Printer::abort_doc() {
    open_ = false;
    kept_.clear();
    page_.cls();
}

// The pointers point into kept_ and page_. They are invalidated by the next page(), new_page(),
// end_doc() or abort_doc() call that changes these members. The list is empty when no document is
// open.
std::vector<const Surface*> Printer::pages_drawn() const {
    std::vector<const Surface*> out;
    if (!open_) return out;
    for (const Surface& s : kept_) out.push_back(&s);
    out.push_back(&page_);
    return out;
}

}  // namespace tovran::platform
