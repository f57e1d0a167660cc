// The File menu's Open, Save and Save As. A file is opened only when its whole record passes its
// checks, and then applied whole; a refused file changes nothing. A project is saved by building
// the whole record in memory and writing it as the file's first record in one step, so that a
// failure leaves the old file as it was; whatever a longer file holds after the record stays.
// The path, the caption and the recent-file list change only after a successful open or save.
#include <cstdlib>
#include <filesystem>

#include "calc/design/design.h"
#include "model/message_numbers.h"
#include "model/messages.h"
#include "model/model.h"
#include "model/program.h"
#include "platform/format.h"
#include "platform/record_file.h"
#include "platform/utf8.h"
#include "windows/common/fields.h"
#include "windows/files/project_file.h"
#include "windows/loads/loads.h"
#include "windows/main/editing.h"
#include "windows/main/main_window.h"
#include "windows/main/main_window_ui.h"

namespace tovran {

namespace fs = std::filesystem;
using platform::Format;

namespace {

constexpr int kOpenItem = 1, kSaveItem = 2, kSaveAsItem = 3;

std::string open_title() { return "Open file"; }
std::string save_as_title() { return In_language("Save As file", "Lagre som fil"); }

// A project is saved only with values the windows accepted: while a field shows a value its
// rule refused (which the model holds), the save says so and takes the user to that field.
bool refused_value_blocks_save(const std::string& title) {
    const RefusedValue* refused = Refused_value_standing();
    if (!refused) return false;
    platform::MsgBox(In_language("The value \"" + refused->text +
                                     "\" was refused and still stands in its field. Correct it before saving; "
                                     "the project was not saved.",
                                 "Verdien \"" + refused->text +
                                     "\" ble avvist og står fortsatt i feltet. Rett den før du lagrer; "
                                     "prosjektet ble ikke lagret."),
                     platform::kMsgExclamation, title);
    platform::platform().set_focus(refused->field);
    return true;
}

// A save or an open that would follow a link another user put in a shared folder does nothing,
// and says so, naming the link.
void tell_link_not_followed(MessageNumber message, const std::string& link) {
    const CatalogueMessage msg = Catalogue_message(Message_number(message), Ui_norwegian());
    platform::MsgBox(msg.text + utf8_escaped(link), platform::kMsgOkOnly, msg.title);
}

// A new file is made only under a name that is text: a name whose bytes are no UTF-8 would show
// otherwise in every other program, and one with U+FFFD in it is most likely such a name as a
// dialog showed it, whose bytes were lost on the way. The user is told so, and nothing is
// written. A file that is there already keeps its name, whatever its bytes.
bool new_name_kept(const std::string& path) {
    static const std::string kLost = "\xEF\xBF\xBD";
    const std::string name = fs::path(path).filename().string();
    if (utf8_valid(name) && name.find(kLost) == std::string::npos) return true;
    platform::MsgBox(In_language("A new file cannot be given the name \"" + utf8_escaped(name) +
                                     "\": some of its characters are not text, or were lost on the way from the "
                                     "file dialog. Choose another name; the project was not saved.",
                                 "En ny fil kan ikke få navnet \"" + utf8_escaped(name) +
                                     "\": noen av tegnene er ikke tekst, eller gikk tapt på veien fra "
                                     "fildialogen. Velg et annet navn; prosjektet ble ikke lagret."),
                     platform::kMsgExclamation, save_as_title());
    return false;
}

int list_size(BeamType t) {
    const auto texts = Section_list_texts(t);
    return texts ? static_cast<int>(texts->size()) : 0;
}

RecordListSizes program_lists() {
    RecordListSizes s;
    const MainWindowUi& ui = main_ui();
    s.sawn_classes = ui.Comb_trelast_kv.list_count();
    s.glulam_classes = ui.Comb_laminert_kv.list_count();
    s.sawn_sections = list_size(BeamType::Sawn);
    s.glulam_sections = list_size(BeamType::Glulam);
    s.kerto_sections = list_size(BeamType::Lvl);
    s.kbeam_sections = list_size(BeamType::Kbeam);
    s.ranti_sections = list_size(BeamType::IJoist);
    return s;
}

// The bytes of record 1 of a file; nothing when the file cannot be read or is no regular file (a
// FIFO, a device or a folder is refused at once, without waiting). A file longer than a record
// gives its first record; a shorter one all it holds.
std::optional<std::vector<std::uint8_t>> read_first_record(const std::string& path) {
    return platform::read_file_part(path, 0, kProjectRecordLength);
}

void restore_caption() {
    const Model& m = model();
    if (!m.saved_caption.empty()) main_window().set_caption(m.saved_caption);
}

void set_file_caption(const std::string& path) {
    const Model& m = model();
    main_window().set_caption(m.program_title + "  :  " + path);
}

std::string folder_of(const std::string& path) { return fs::path(path).parent_path().string(); }

void Open_command() {
    Model& m = model();
    // The question comes before the file dialog: Cancel leaves everything as it was, and a file
    // chosen afterwards is not lost to a save that fails.
    if (!Ask_to_save_before_replacing()) return;
    const std::optional<std::string> chosen =
        platform::platform().file_dialogs().open(m.project_file_filter, Dialog_start_folder());
    if (!chosen) {
        if (Ui_norwegian())
            platform::MsgBox("Avbryt ble trykket", platform::kMsgInformation, " Åpne fil");
        else
            platform::MsgBox("Cancel were pressed   ", platform::kMsgInformation, "Open file");
        return;
    }
    const std::string path = *chosen;
    if (path.empty() || path == m.project_file_filter) return;
    m.last_project_folder = folder_of(path);
    // Found folder by folder, as a save finds it: every file a save can write opens, and a link a
    // save refuses is named as a save names it.
    const platform::SaveTarget target = platform::Save_target(path);
    if (!target.refused_link.empty()) {
        Tell_link_not_opened(target.refused_link);
        return;
    }
    const platform::SaveTarget::Holds found = target.holds();
    if (found == platform::SaveTarget::Holds::Nothing) {
        platform::MsgBox(In_language("Cannot find file : -", "Følgende fil finnes ikke : -") + utf8_escaped(path),
                         platform::kMsgExclamation, open_title());
        return;
    }
    if (found != platform::SaveTarget::Holds::File) {
        platform::MsgBox(In_language("This is not a project file : -", "Dette er ingen prosjektfil : -") + utf8_escaped(path),
                         platform::kMsgExclamation, open_title());
        return;
    }
    if (path == m.current_file_path) {
        platform::MsgBox(In_language(" File is allready open", " Filen er  åpen"));
        return;
    }
    Open_project_file(path);
}

// Writes the project to the file `target` found for the name `path`, and tells what went wrong.
bool save_project_to(const platform::SaveTarget& target, const std::string& path) {
    // Whether a file stood there: only then, and only when the write left it alone, can the
    // message say that it is unchanged.
    const bool file_was_there = target.holds_a_file();
    platform::WriteFailure why = platform::WriteFailure::None;
    if (platform::write_record(target, Project_file_bytes(), 1, &why)) {
        if (why == platform::WriteFailure::Unflushed)
            platform::MsgBox(
                In_language("The project was saved, but the disk did not confirm that the folder holding the file "
                            "was written: the save may not outlive a power cut. Save again to be sure : -",
                            "Prosjektet ble lagret, men disken bekreftet ikke at mappen med filen ble skrevet: "
                            "lagringen overlever kanskje ikke et strømbrudd. Lagre på nytt for å være sikker : -") +
                    utf8_escaped(path),
                platform::kMsgExclamation, "");
        Note_project_saved();
        return true;
    }
    if (why == platform::WriteFailure::RefusedLink) {
        tell_link_not_followed(MessageNumber::LinkNotFollowed, target.refused_link);
    } else if (why == platform::WriteFailure::NameTooLong) {
        std::string name(1, '"');
        name.append(utf8_escaped(target.too_long_name)).append("\" ");
        const std::string size = std::to_string(target.too_long_name.size());
        const std::string most = std::to_string(target.longest_name);
        platform::MsgBox(In_language("The project was not saved: the name " + name + "is " + size +
                                         " bytes long, and its file system takes names of at most " + most +
                                         " bytes : -" + utf8_escaped(path) + "\nChoose a shorter name.",
                                     "Prosjektet ble ikke lagret: navnet " + name + "er " + size +
                                         " byte langt, og filsystemet tar navn på høyst " + most + " byte : -" +
                                         utf8_escaped(path) + "\nVelg et kortere navn."),
                         platform::kMsgExclamation, "");
    } else if (why == platform::WriteFailure::WriteProtected) {
        platform::MsgBox(In_language("The project was not saved: the file is write-protected : -" + utf8_escaped(path) +
                                         "\nThe file is unchanged. Save As can save the project under another name.",
                                     "Prosjektet ble ikke lagret: filen er skrivebeskyttet : -" + utf8_escaped(path) +
                                         "\nFilen er uendret. Lagre som kan lagre prosjektet under et annet navn."),
                         platform::kMsgExclamation, "");
    } else {
        // What became of a file that was there: left alone, or begun to be written in place.
        const std::string what_is_left =
            why == platform::WriteFailure::PartlyWritten
                ? In_language("\nThe file that was there was only partly written and may be damaged.",
                              "\nFilen som lå der, ble bare delvis skrevet og kan være skadet.")
            : file_was_there ? In_language("\nThe file that was there is unchanged.", "\nFilen som lå der, er uendret.")
                             : std::string();
        platform::MsgBox(In_language("The project was not saved: the file could not be written : -",
                                     "Prosjektet ble ikke lagret: filen kunne ikke skrives : -") +
                             utf8_escaped(path) + what_is_left,
                         platform::kMsgExclamation, "");
    }
    return false;
}

bool Save_as_command() {
    Model& m = model();
    if (refused_value_blocks_save(save_as_title())) return false;
    const std::optional<std::string> chosen =
        platform::platform().file_dialogs().save(m.project_file_filter, Dialog_start_folder());
    if (!chosen) {
        platform::MsgBox(In_language("Cancel were pressed", "Avbryt ble trykket"), platform::kMsgInformation,
                         save_as_title());
        return false;
    }
    const std::string path = *chosen;
    if (path.empty() || path == m.project_file_filter) return false;
    m.last_project_folder = folder_of(path);
    // The name is looked up once, links and all: the question names the file that the save then
    // writes, which is the one a link leads to.
    const platform::SaveTarget target = platform::Save_target(path);
    if (!target.refused_link.empty()) {
        tell_link_not_followed(MessageNumber::LinkNotFollowed, target.refused_link);
        return false;
    }
    // The name checked is the one the new file would take (where a link leads, for a link).
    if (target.holds() == platform::SaveTarget::Holds::Nothing &&
        !new_name_kept(target.name().empty() ? path : target.name()))
        return false;
    if (target.holds_a_file()) {
        const std::string question =
            In_language(" already exists.\nDo you want to replace it?", " finnes fra før.\nVil du erstatte den?");
        const int answer = platform::MsgBox(utf8_escaped(target.file) + question,
                                            platform::kMsgYesNo + platform::kMsgExclamation, save_as_title());
        if (answer != platform::kAnswerYes) return false;
    }
    if (!save_project_to(target, path)) return false;
    m.current_file_path = path;
    set_file_caption(path);
    Push_recent_file(path);
    Refresh_recent_file_menu();
    return true;
}

}  // namespace

void Tell_link_not_opened(const std::string& link) { tell_link_not_followed(MessageNumber::LinkNotOpened, link); }

ProjectReading Check_project_file(const std::vector<std::uint8_t>& bytes) {
    return Read_project_record(bytes, program_lists());
}

bool Open_project_file(const std::string& path) {
    Model& m = model();
    const std::optional<std::vector<std::uint8_t>> bytes = read_first_record(path);
    if (!bytes) {
        platform::MsgBox("The file could not be read : -" + utf8_escaped(path), platform::kMsgExclamation,
                         open_title());
        restore_caption();
        return false;
    }
    const ProjectReading reading = Check_project_file(*bytes);
    if (!reading.record) {
        platform::MsgBox("Input file not compatible with Tovran" + std::string("Version  ") + m.program_version.str() +
                             "\n\n" + reading.refusal,
                         platform::kMsgOkOnly, "");
        restore_caption();
        m.loading_in_progress = kFalse;
        return false;
    }
    m.current_file_path = path;
    set_file_caption(path);
    Apply_project_analysis_part(*reading.record);
    Apply_project_design_part(*reading.record);
    // A load table that the file fills against the tables' rules (a file of an earlier version
    // kept a point load beyond a span it shortened) is told by the recalculation's reading of the
    // loads, which shows its window for the repair.
    Recalculate_telling_load_fault_once();
    m.loading_in_progress = kFalse;
    Note_project_saved();
    Add_recent_file(path);
    Refresh_recent_file_menu();
    return true;
}

std::vector<std::uint8_t> Project_file_bytes() {
    Model& m = model();
    const MainWindowUi& ui = main_ui();
    m.project_name = ui.txtprosjekt.text();
    m.beam_id = ui.txtid.text();
    return Encode_project_record(Project_record_from_model(m));
}

bool Save_project_file(const std::string& path) { return save_project_to(platform::Save_target(path), path); }

namespace {

bool unsaved_marker(const std::string& path) { return path == "New File" || path == "New file"; }

}  // namespace

std::vector<std::uint8_t> Project_record_on_show() {
    Model& m = model();
    const auto name = m.project_name;
    const auto id = m.beam_id;
    std::vector<std::uint8_t> bytes = Project_file_bytes();
    m.project_name = name;
    m.beam_id = id;
    return bytes;
}

void Note_project_saved() { program().saved_project = Project_record_on_show(); }

bool Project_changed_since_saved() { return Project_record_on_show() != program().saved_project; }

bool Ask_to_save_before_closing() {
    if (!Project_changed_since_saved()) return true;
    const std::string& path = model().current_file_path;
    const std::string name = unsaved_marker(path) ? path : utf8_escaped(fs::path(path).filename().string());
    const int answer = platform::MsgBox(In_language("Save changes to " + name + "?", "Lagre endringene i " + name + "?"),
                                        platform::kMsgYesNoCancel + platform::kMsgExclamation, "");
    if (answer == platform::kAnswerYes) return Save_command();
    return answer == platform::kAnswerNo;
}

bool Ask_to_save_before_replacing() {
    if (!Ask_to_save_before_closing()) return false;
    // A Save As on the way has given the project a new name: a file refused after this returns
    // to the caption of the project as it now stands.
    model().saved_caption = main_window().caption();
    return true;
}

bool Save_command() {
    const Model& m = model();
    if (refused_value_blocks_save(In_language("Save file", "Lagre fil"))) return false;
    if (unsaved_marker(m.current_file_path)) return Save_as_command();
    return Save_project_file(m.current_file_path);
}

std::string Dialog_start_folder() {
    const std::string& last = model().last_project_folder;
    if (!last.empty()) return last;
    const char* home = std::getenv("HOME");
    if (home && *home) return home;
    std::error_code ec;
    return fs::current_path(ec).string();
}

void Run_file_menu_command(std::int16_t item) {
    switch (item) {
        case kOpenItem: Open_command(); break;
        case kSaveItem: Save_command(); break;
        case kSaveAsItem: Save_as_command(); break;
        default: break;
    }
}

}  // namespace tovran
