#include "runner/scenario.h"

#include <sys/wait.h>
#include <unistd.h>

#include <clocale>
#include <locale.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "app/recalc.h"
#include "windows/main/main_window.h"
#include "app/startup.h"
#include "calc/analysis/scratch_files.h"
#include "model/var_registry.h"
#include "platform/headless.h"
#include "platform/utf8.h"
#include "runner/session.h"
#include "runner/shown_answers.h"

namespace tovran::scenario {

namespace fs = std::filesystem;
using platform::Control;
using platform::ControlKind;
using platform::Form;

namespace {

std::string trim(const std::string& s) {
    auto b = s.find_first_not_of(" \t\r");
    auto e = s.find_last_not_of(" \t\r");
    return b == std::string::npos ? std::string() : s.substr(b, e - b + 1);
}

// "verb rest": the text after the single separating blank is kept as typed.
std::pair<std::string, std::string> split_first(const std::string& line) {
    auto sp = line.find(' ');
    if (sp == std::string::npos) return {line, ""};
    return {line.substr(0, sp), line.substr(sp + 1)};
}

// NAME or NAME(i) or NAME(i,j) -> name and indices.
std::pair<std::string, std::vector<int>> parse_indexed(const std::string& s) {
    auto open = s.find('(');
    if (open == std::string::npos) return {s, {}};
    if (s.back() != ')') throw LineError("bad index in " + s);
    std::vector<int> idx;
    std::stringstream in(s.substr(open + 1, s.size() - open - 2));
    std::string part;
    while (std::getline(in, part, ',')) {
        try {
            idx.push_back(std::stoi(trim(part)));
        } catch (const std::exception&) {
            throw LineError("bad index in " + s);
        }
    }
    return {s.substr(0, open), idx};
}

// [FORM.]NAME[(i)]
Control& resolve_control(const std::string& ref) {
    std::string form_name = "frm_Tovran_Main";
    std::string rest = ref;
    auto paren = ref.find('(');
    auto dot = ref.find('.');
    if (dot != std::string::npos && (paren == std::string::npos || dot < paren)) {
        form_name = ref.substr(0, dot);
        rest = ref.substr(dot + 1);
    }
    auto [name, idx] = parse_indexed(rest);
    if (idx.size() > 1) throw LineError("bad index in " + ref);
    platform::Form* f = nullptr;
    try {
        f = &platform::platform().form(form_name);
    } catch (const std::exception&) {
        throw LineError("unknown window " + form_name);
    }
    Control* c = f->find(name, idx.empty() ? -1 : idx[0]);
    if (!c) throw LineError("unknown control " + ref);
    return *c;
}

std::string hex_colour(platform::Color c) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "&H%08X", c);
    return buf;
}

std::string number_text(double v) { return var_format::value(v); }

std::string flag_text(bool b) { return b ? "-1" : "0"; }

std::string quoted(const std::string& s) { return "\"" + s + "\""; }

// GRID.TextMatrix(r,c), GRID.CellBackColor(r,c), GRID.Rows, GRID.Cols; nothing for another query.
std::optional<std::string> grid_query(Driver& d, const std::string& what) {
    static const char* props[] = {".TextMatrix(", ".CellBackColor(", ".Rows", ".Cols"};
    for (const char* name : props) {
        const std::string prop = name;
        const bool cell = prop.back() == '(';
        std::size_t at = cell ? what.rfind(prop) : what.size() - std::min(what.size(), prop.size());
        if (at == std::string::npos || at == 0 || what.compare(at, prop.size(), prop) != 0) continue;
        if (!cell && at + prop.size() != what.size()) continue;
        Control& g = resolve_control(what.substr(0, at));
        if (g.kind() != ControlKind::Grid) throw LineError("control " + what.substr(0, at) + " is no grid");
        if (prop == ".Rows") return what + " = " + std::to_string(d.grid_rows(g));
        if (prop == ".Cols") return what + " = " + std::to_string(d.grid_cols(g));
        auto [ignored, idx] = parse_indexed(what.substr(at + 1));
        if (idx.size() != 2 || idx[0] < 0 || idx[1] < 0 || idx[0] >= d.grid_rows(g) || idx[1] >= d.grid_cols(g))
            throw LineError("no cell " + what.substr(at + prop.size() - 1) + " in the grid");
        if (prop == ".TextMatrix(") return what + " = " + quoted(d.grid_text(g, idx[0], idx[1]));
        return what + " = " + hex_colour(d.grid_back_color(g, idx[0], idx[1]));
    }
    return std::nullopt;
}

std::string print_query(Session& session, Driver& d, const std::string& what) {
    if (what == "focus") return "focus = " + session.keyboard_focus_name(d);
    if (auto grid = grid_query(d, what)) return *grid;
    // NAME.List(i): an item of a list.
    if (auto at = what.rfind(".List("); at != std::string::npos && what.back() == ')') {
        std::string ref = what.substr(0, at);
        Control& c = resolve_control(ref);
        auto [unused, idx] = parse_indexed(what.substr(at + 1));
        if (idx.size() != 1 || idx[0] < 0 || idx[0] >= c.list_count()) throw LineError("no item in " + what);
        return what + " = " + quoted(c.list(idx[0]));
    }
    static const char* props[] = {".Text",     ".Caption",  ".BackColor", ".ForeColor", ".FontBold",
                                  ".Enabled",  ".Visible",  ".Value",     ".ListIndex", ".ListCount",
                                  ".Left",     ".Top",      ".Width",     ".Height"};
    for (const char* name : props) {
        std::string prop = name;
        if (what.size() > prop.size() && what.compare(what.size() - prop.size(), prop.size(), prop) == 0) {
            std::string ref = what.substr(0, what.size() - prop.size());
            // A window by its name: its visibility and caption.
            auto& p = platform::platform();
            if (p.form_registered(ref)) {
                platform::Form* f = p.loaded_form(ref);
                if (prop == ".Visible") return what + " = " + flag_text(f && f->visible());
                if (prop == ".Caption") return what + " = " + quoted(f ? f->caption() : std::string());
                throw LineError("a window has no " + prop.substr(1));
            }
            Control& c = resolve_control(ref);
            std::string v;
            if (prop == ".Text") v = quoted(c.kind() == ControlKind::Label ? c.caption() : c.text());
            else if (prop == ".Caption") v = quoted(c.caption());
            else if (prop == ".BackColor") v = hex_colour(c.back_color());
            else if (prop == ".Enabled") v = flag_text(c.enabled());
            else if (prop == ".Visible") v = flag_text(c.visible());
            else if (prop == ".ForeColor") v = hex_colour(c.fore_color());
            else if (prop == ".FontBold") v = flag_text(c.font().bold);
            else if (prop == ".Value") v = std::to_string(c.value());
            else if (prop == ".ListIndex") v = std::to_string(c.list_index());
            else if (prop == ".ListCount") v = std::to_string(c.list_count());
            else if (prop == ".Left") v = number_text(c.left());
            else if (prop == ".Top") v = number_text(c.top());
            else if (prop == ".Width") v = number_text(c.width());
            else v = number_text(c.height());
            return what + " = " + v;
        }
    }
    auto [name, idx] = parse_indexed(what);
    if (!var_known(name)) throw LineError("unknown variable " + name);
    auto v = read_var(name, idx);
    if (!v) throw LineError("bad index for " + what);
    return what + " = " + *v;
}

// What `drawn`, `boxes`, `inks` and `lines` print of a surface.
enum class Drawing { Places, Boxes, Inks, Lines };

// The room a drawn text takes, as the surface that drew it measures it: with its metrics, in the
// font and the user scale the text was drawn with.
std::pair<double, double> text_room(const platform::Surface& surface, const platform::DrawOp& op) {
    platform::Surface probe = surface.blank_copy();
    probe.state = op.state;
    probe.scale(op.scale_left, op.scale_top, op.scale_left + op.scale_width, op.scale_top + op.scale_height);
    const std::string text = op.text;
    return {probe.text_width(text), probe.text_height(text)};
}

// drawn: the texts of a surface with their places, then the count of all its steps; boxes: the
// texts with their places and sizes; lines: every line it shows.
void write_drawing(std::ostream& out, const platform::Surface& surface, Drawing what) {
    if (what == Drawing::Lines) {
        for (const platform::DrawnLine& l : platform::Drawn_lines(surface))
            out << "line = " << number_text(l.x1) << " " << number_text(l.y1) << " " << number_text(l.x2) << " "
                << number_text(l.y2) << "\n";
        return;
    }
    const platform::DrawList& ops = surface.ops();
    for (const auto& op : ops) {
        if (op.kind != platform::DrawOp::Kind::Text) continue;
        const std::string place = number_text(op.x1) + " " + number_text(op.y1);
        if (what == Drawing::Places) {
            out << "text = " << place << " " << quoted(op.text) << "\n";
        } else if (what == Drawing::Inks) {
            // Where its glyphs put ink, as the surface's fonts draw them: across, and up and down.
            platform::Surface probe = surface.blank_copy();
            probe.state = op.state;
            probe.scale(op.scale_left, op.scale_top, op.scale_left + op.scale_width, op.scale_top + op.scale_height);
            const platform::Surface::Ink ink = probe.text_ink(std::string(op.text));
            out << "ink = " << number_text(op.x1 + std::min(ink.left, ink.right)) << " "
                << number_text(op.x1 + std::max(ink.left, ink.right)) << " " << number_text(op.y1 + std::min(ink.top, ink.bottom))
                << " " << number_text(op.y1 + std::max(ink.top, ink.bottom)) << " " << quoted(op.text) << "\n";
        } else {
            const auto [w, h] = text_room(surface, op);
            out << "box = " << place << " " << number_text(w) << " " << number_text(h) << " " << quoted(op.text) << "\n";
        }
    }
    if (what == Drawing::Places) out << "steps = " << ops.size() << "\n";
}

// drawn / boxes / lines PICTURE: what a picture shows since it was last cleared; drawn / boxes /
// lines Printer: the pages of the last printed document.
void drawing_query(std::ostream& out, const std::string& ref, Drawing what) {
    if (ref == "Printer") {
        const auto& pages = platform::platform().printer().last_document();
        for (std::size_t i = 0; i < pages.size(); ++i) {
            out << "page = " << i + 1 << "\n";
            write_drawing(out, pages[i], what);
        }
        out << "pages = " << pages.size() << "\n";
        return;
    }
    Control& c = resolve_control(ref);
    if (c.kind() != ControlKind::PictureBox) throw LineError("control " + ref + " is no picture");
    if (!c.has_surface()) {
        if (what == Drawing::Places) out << "steps = 0\n";
        return;
    }
    write_drawing(out, c.surface(), what);
}

platform::MessageAnswer answer_code(const std::string& a) {
    if (a == "OK") return platform::MessageAnswer::Ok;
    if (a == "Cancel") return platform::MessageAnswer::Cancel;
    if (a == "Yes") return platform::MessageAnswer::Yes;
    if (a == "No") return platform::MessageAnswer::No;
    throw LineError("unknown answer " + a);
}

// Where the keyboard is, for a line that needs it there: the help window, or the control.
std::string focus_name(Driver& d, const Control* c) { return d.keyboard_in_help() ? "(help viewer)" : control_ref(c); }

Key key_code(const std::string& k) {
    if (k == "Enter") return Key::Enter;
    if (k == "Tab") return Key::Tab;
    if (k == "Shift+Tab") return Key::ShiftTab;
    if (k == "Escape") return Key::Escape;
    throw LineError("unknown key " + k);
}


std::string absolute(const std::string& path, const std::string& start) {
    fs::path p(path);
    return p.is_absolute() ? p.string() : (fs::path(start) / p).string();
}

// The next character of UTF-8 text from byte `i` (advanced past it), as a code point.
char32_t next_code_point(const std::string& s, std::size_t& i) {
    auto byte = [&](std::size_t k) { return static_cast<unsigned char>(k < s.size() ? s[k] : 0); };
    unsigned char b = byte(i);
    int extra = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : 0;
    char32_t cp = extra == 0 ? b : b & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) cp = (cp << 6) | (byte(i + k) & 0x3F);
    i += static_cast<std::size_t>(extra) + 1;
    return cp;
}

// Byte offset of character `n` of UTF-8 text.
std::size_t byte_offset(const std::string& s, int n) {
    std::size_t i = 0;
    for (int k = 0; k < n && i < s.size(); ++k) next_code_point(s, i);
    return std::min(i, s.size());
}

// The actions played on the platform layer, as the windows receive them.
class HeadlessDriver : public Driver {
public:
    explicit HeadlessDriver(Session& session) : session_(session) {}

    void click_into(Control& c) override {
        take_keyboard_back();
        auto& p = platform::platform();
        if (p.focus() != &c) {
            p.set_focus(&c);
            return;
        }
        // The field has the focus already: the click leaves the caret after the text.
        c.set_selection(static_cast<int>(utf8_length(c.text())), 0);
    }
    void type_at_focus(const std::string& text) override {
        auto& p = platform::platform();
        for (std::size_t i = 0; i < text.size();) {
            std::size_t from = i;
            char32_t cp = next_code_point(text, i);
            Control* t = p.focus();
            if (!t || t->kind() != ControlKind::TextBox) return;  // the keys go nowhere
            // KeyPress sees the character first; a handler that consumes it or moves the focus
            // keeps it out of the field.
            if (cp >= 32 && cp <= 255 && cp != 127) {
                int key = static_cast<int>(cp);
                p.press_key(*t, key);
                if (key == 0 || p.focus() != t) continue;
            }
            // A control character is no text: a text box takes none (as Qt's does not).
            if (cp < 32 || (cp >= 127 && cp < 160)) continue;
            // The character replaces the selection.
            std::string s = t->text();
            std::size_t a = byte_offset(s, t->sel_start());
            std::size_t b = byte_offset(s, t->sel_start() + t->sel_length());
            int caret = t->sel_start() + 1;
            t->set_text(s.substr(0, a) + text.substr(from, i - from) + s.substr(std::max(a, b)));
            if (p.focus() == t) t->set_selection(caret, 0);
        }
    }
    void key(Control& c, Key k) override {
        auto& p = platform::platform();
        p.press_key(c, k);
        // Enter presses the button that has the focus, as in the Qt front end.
        if (k == Key::Enter && p.focus() == &c && c.kind() == ControlKind::CommandButton && c.on_click && c.enabled())
            p.fire(c.on_click);
    }
    void window_key(Form& f, Key k) override {
        take_keyboard_back();
        platform::platform().press_window_key(f, k);
    }
    void focus(Control& c) override {
        take_keyboard_back();
        platform::platform().set_focus(&c);
    }
    void click(Control& c) override {
        take_keyboard_back();
        auto& p = platform::platform();
        if (c.kind() == ControlKind::Menu) {
            // Opening the menus on the way is the Click of their items, as the program expects.
            std::vector<Control*> chain;
            for (Control* k = c.container(); k && k->kind() == ControlKind::Menu; k = k->container())
                chain.insert(chain.begin(), k);
            for (Control* k : chain)
                if (k->on_click) p.fire(k->on_click);
            if (c.on_click) p.fire(c.on_click);
            return;
        }
        if (c.can_focus()) p.set_focus(&c);
        switch (c.kind()) {
            case ControlKind::OptionButton: c.set_value(platform::kOptionTrue); break;
            case ControlKind::CheckBox: c.set_value(c.value() == 1 ? 0 : 1); break;
            default:
                if (c.on_click) p.fire(c.on_click);
                break;
        }
    }
    void choose(Control& c, int item) override {
        take_keyboard_back();
        if (c.can_focus()) platform::platform().set_focus(&c);
        c.set_list_index(item);
    }
    void answer(platform::MessageAnswer a) override { platform::headless_message_dialog()->answers.push_back(a); }
    void file(std::optional<std::string> path) override {
        platform::headless_file_dialogs()->answers.push_back(std::move(path));
    }
    void close(Form& f) override {
        platform::platform().fire([&f] { f.Form_QueryClose(); });
    }
    // The layer knows no active window: the window gets the keyboard back from the help window.
    void activate(Form&) override { take_keyboard_back(); }
    // The layer's focus, unless the keyboard is elsewhere: in the help window, or in a modal
    // window shown after the window of the focus (which the front end leaves without a control
    // that has the keyboard when it does not place the focus itself).
    Control* keyboard_focus() override {
        Control* f = platform::platform().focus();
        if (keyboard_in_help() || (f && session_.behind_modal_window(*f->form()))) return nullptr;
        return f;
    }
    bool keyboard_in_help() override {
        platform::HeadlessHelpViewer* help = platform::headless_help_viewer();
        return help && help->has_keyboard;
    }

private:
    // An action of the user in a window of the program (a click, a key to the window) makes it
    // the active window: the help window, if it had the keyboard, has it no more.
    static void take_keyboard_back() {
        if (platform::HeadlessHelpViewer* help = platform::headless_help_viewer()) help->has_keyboard = false;
    }

    Session& session_;
};

// The Qt mode's answers for the same script, when the tests ask for both modes.
Result run_qt_binary(const std::string& binary, const std::string& script, const std::string& start_folder);

}  // namespace

std::string control_ref(const Control* c) {
    if (!c) return "(none)";
    std::string q = c->qualified_name();
    return c->form()->name() == "frm_Tovran_Main" ? q : c->form()->name() + "." + q;
}

// ---- Session ------------------------------------------------------------------------------------

Session::Session(std::istream& script, const std::string& start_folder) {
    start_ = fs::absolute(start_folder).string();
    for (std::string l; std::getline(script, l);) {
        if (!l.empty() && l.back() == '\r') l.pop_back();
        lines_.push_back(l);
    }
}

Session::~Session() {
    Flush_scratch_files();  // the last results go into the working folder before it goes
    std::error_code ec;
    if (!previous_.empty()) fs::current_path(previous_, ec);
    if (!work_.empty()) fs::remove_all(work_, ec);
}

bool Session::prepare() {
    // Settings that apply before the program starts.
    for (; next_ < lines_.size(); ++next_) {
        std::string t = trim(lines_[next_]);
        if (t.empty() || t[0] == '#') continue;
        auto [verb, rest] = split_first(t);
        if (verb == "locale") {
            if (rest != "comma" && rest != "point") {
                result_.status = 2;
                result_.error = "line " + std::to_string(next_ + 1) + ": unknown locale " + rest;
                return false;
            }
            separator_ = rest == "comma" ? ',' : '.';
            // The program runs under that system locale: it must exist on this machine.
            locale_t probe = newlocale(LC_ALL_MASK, system_locale(), locale_t(0));
            if (probe == locale_t(0)) {
                result_.status = 2;
                result_.error = "line " + std::to_string(next_ + 1) + ": the system locale " + system_locale() +
                                " is not installed (tools/setup.sh generates it)";
                return false;
            }
            freelocale(probe);
        } else if (verb == "defaults") {
            defaults_ = absolute(rest, start_);
        } else {
            break;
        }
    }
    // A fresh working folder.
    std::string tmpl = (fs::temp_directory_path() / "tovran-scenario-XXXXXX").string();
    std::vector<char> buf(tmpl.begin(), tmpl.end());
    buf.push_back('\0');
    if (!mkdtemp(buf.data())) {
        result_.status = 2;
        result_.error = "cannot create a working folder";
        return false;
    }
    work_ = buf.data();
    previous_ = fs::current_path();
    if (!defaults_.empty()) {
        std::error_code ec;
        fs::copy_file(defaults_, fs::path(work_) / "Tovran_Default.dat", ec);
        if (ec) {
            result_.status = 2;
            result_.error = "cannot read the defaults file " + defaults_;
            return false;
        }
    }
    return true;
}

void Session::fail(const std::string& message) {
    if (stopped_) return;
    stopped_ = true;
    result_.status = 2;
    result_.error = "line " + std::to_string(current_ + 1) + ": " + message;
}

void Session::fail_no_such_button(const std::string& box, platform::MessageAnswer answer) {
    fail((box.empty() ? std::string("the print dialog") : "the message box \"" + box + "\"") + " has no button " +
         platform::button_name(answer));
}

bool Session::behind_modal_window(const Form& f) {
    note_modal_windows();
    return !f.visible() || blocking_window(f) != nullptr;
}

std::string Session::keyboard_focus_name(Driver& d) {
    Control* f = platform::platform().focus();
    return focus_name(d, f && behind_modal_window(*f->form()) ? nullptr : f);
}

bool Session::step(Driver& d) {
    while (!done()) {
        std::size_t i = next_++;
        const std::string& t = lines_[i];
        std::string trimmed = trim(t);
        if (trimmed.empty() || trimmed[0] == '#') continue;
        current_ = i;
        // Keep the text of `type` as typed: only the line's leading blanks are dropped.
        std::string line = t.substr(t.find_first_not_of(" \t"));
        try {
            // Once the main window has closed there is no program to play the line on; going
            // on would load a second one.
            if (program_ended()) throw LineError("the program has ended");
            note_modal_windows();
            run_line(d, line);
        } catch (const std::exception& e) {
            current_ = i;
            fail(e.what());
        }
        note_modal_windows();
        return !done();
    }
    return false;
}

void Session::note_modal_windows() {
    auto& p = platform::platform();
    auto open = [&p](const std::string& n) {
        Form* f = p.loaded_form(n);
        return f && f->visible() && f->modal();
    };
    modal_windows_.erase(std::remove_if(modal_windows_.begin(), modal_windows_.end(),
                                        [&](const std::string& n) { return !open(n); }),
                         modal_windows_.end());
    for (Form* f : p.loaded_forms())
        if (open(f->name()) &&
            std::find(modal_windows_.begin(), modal_windows_.end(), f->name()) == modal_windows_.end())
            modal_windows_.push_back(f->name());
}

Form* Session::blocking_window(const Form& f) const {
    // A modal window blocks every window but itself and the modal windows shown after it.
    auto own = std::find(modal_windows_.begin(), modal_windows_.end(), f.name());
    auto after = own == modal_windows_.end() ? modal_windows_.begin() : own + 1;
    if (after == modal_windows_.end()) return nullptr;
    return platform::platform().loaded_form(modal_windows_.back());
}

void Session::require_reachable(Form& f, const std::string& name) {
    if (!f.visible()) throw LineError("window " + name + " is not open");
    if (Form* m = blocking_window(f)) throw LineError("window " + name + " is behind the modal window " + m->name());
}

void Session::require_usable(Control& c, const std::string& ref) {
    if (!c.shown() || !c.form()->visible()) throw LineError("control " + ref + " is hidden");
    for (const Control* k = &c; k; k = k->container())
        if (!k->enabled()) throw LineError("control " + ref + " is disabled");
    if (Form* m = blocking_window(*c.form()))
        throw LineError("control " + ref + " is behind the modal window " + m->name());
}

Control& Session::text_box_at_focus(Driver& d, const std::string& what) {
    Control* f = d.keyboard_focus();
    if (!f || f->kind() != ControlKind::TextBox)
        throw LineError(what + ": the keyboard focus is in " + focus_name(d, f) + ", not in a text box");
    return *f;
}

void Session::run_line(Driver& d, const std::string& line) {
    auto [verb, rest] = split_first(line);
    auto& p = platform::platform();
    if (verb == "type") {
        auto [ref, text] = split_first(rest);
        Control& c = resolve_control(ref);
        require_usable(c, ref);
        if (c.kind() != ControlKind::TextBox) throw LineError("control " + ref + " is no text box");
        d.click_into(c);
        // A field that did not get the focus (a refused field took it back, a handler moved it
        // on) would not receive the keys: the line cannot run as written.
        if (Control* has = d.keyboard_focus(); has != &c)
            throw LineError("type " + ref + ": the keyboard focus is in " + focus_name(d, has) + ", not in " +
                            control_ref(&c));
        d.type_at_focus(text);
    } else if (verb == "keys") {
        text_box_at_focus(d, "keys");
        d.type_at_focus(rest);
    } else if (verb == "key") {
        auto [ref, key_name] = split_first(rest);
        Key k = key_code(trim(key_name));
        if (p.form_registered(ref)) {
            // A key in a window where no control has the focus.
            Form& f = p.form(ref);
            require_reachable(f, ref);
            // The window gets the keyboard first (from the help window, say): the control of it
            // that has the focus would get the key.
            if (Control* has = p.focus(); has && has->form() == &f)
                throw LineError("key " + ref + ": the keyboard focus is in " + control_ref(has));
            d.window_key(f, k);
            return;
        }
        Control& c = resolve_control(ref);
        Control* has = d.keyboard_focus();
        if (has != &c)
            throw LineError("key " + ref + ": the keyboard focus is in " + focus_name(d, has) + ", not in " +
                            control_ref(&c));
        d.key(c, k);
    } else if (verb == "focus") {
        std::string ref = trim(rest);
        Control& c = resolve_control(ref);
        require_usable(c, ref);
        if (!c.can_focus()) throw LineError("control " + ref + " takes no focus");
        d.focus(c);
    } else if (verb == "click") {
        std::string ref = trim(rest);
        Control& c = resolve_control(ref);
        require_usable(c, ref);
        // A separator between menu items is no command: a click on it does nothing.
        if (c.kind() == ControlKind::Menu && c.caption() == "-") return;
        d.click(c);
    } else if (verb == "choose") {
        auto [ref, n] = split_first(rest);
        Control& c = resolve_control(ref);
        require_usable(c, ref);
        int item = 0;
        try {
            item = std::stoi(trim(n));
        } catch (const std::exception&) {
            throw LineError("bad item " + n);
        }
        if (item < 0 || item >= c.list_count()) throw LineError("no item " + n + " in " + ref);
        d.choose(c, item);
    } else if (verb == "answer") {
        d.answer(answer_code(trim(rest)));
    } else if (verb == "file") {
        std::string path = trim(rest);
        d.file(path.empty() ? std::nullopt : std::optional<std::string>(absolute(path, start_)));
    } else if (verb == "close" || verb == "activate") {
        std::string name = trim(rest);
        Form* f = p.loaded_form(name);
        if (!f || !f->visible()) throw LineError("window " + name + " is not open");
        require_reachable(*f, name);
        if (verb == "close")
            d.close(*f);
        else
            d.activate(*f);
    } else if (verb == "print") {
        out_ << print_query(*this, d, trim(rest)) << "\n";
    } else if (verb == "drawn" || verb == "boxes" || verb == "inks" || verb == "lines") {
        drawing_query(out_, trim(rest),
                      verb == "drawn"   ? Drawing::Places
                      : verb == "boxes" ? Drawing::Boxes
                      : verb == "inks"  ? Drawing::Inks
                                        : Drawing::Lines);
    } else if (verb == "messages") {
        // One line each: a line break inside a message shows as "\n".
        auto one_line = [](std::string text) {
            for (std::size_t at = 0; (at = text.find('\n', at)) != std::string::npos; at += 2) text.replace(at, 1, "\\n");
            return text;
        };
        for (const auto& m : p.shown_messages())
            out_ << "message = " << one_line(m.title) << " | " << one_line(m.text) << "\n";
    } else if (verb == "size") {
        // The size of a file, as the file system has it; "none" when there is no such file.
        Flush_scratch_files();
        const std::string path = absolute(trim(rest), start_);
        std::error_code ec;
        const bool file = fs::is_regular_file(path, ec);
        const auto bytes = file ? fs::file_size(path, ec) : 0;
        out_ << "size = " << (file && !ec ? std::to_string(bytes) : std::string("none")) << "\n";
    } else if (verb == "recalculations") {
        out_ << "recalculations = " << Recalculation_count() << "\n";
    } else if (verb == "locale" || verb == "defaults") {
        throw LineError(verb + " must come before anything else");
    } else {
        throw LineError("unknown action " + verb);
    }
}

Result Session::finish() {
    Result r = result_;
    r.output = out_.str();
    Flush_scratch_files();
    std::error_code ec;
    if (!previous_.empty()) fs::current_path(previous_, ec);
    if (!work_.empty()) fs::remove_all(work_, ec);
    previous_.clear();
    work_.clear();
    return r;
}

// ---- The headless run ----------------------------------------------------------------------------

namespace {

// The C library's locale of the process for the length of one run, as the real program gets it
// from the desktop; the one before is restored afterwards.
class ProcessLocale {
public:
    explicit ProcessLocale(const char* name) {
        if (const char* old = std::setlocale(LC_ALL, nullptr)) previous_ = old;
        std::setlocale(LC_ALL, name);
    }
    ~ProcessLocale() {
        if (!previous_.empty()) std::setlocale(LC_ALL, previous_.c_str());
    }
    ProcessLocale(const ProcessLocale&) = delete;
    ProcessLocale& operator=(const ProcessLocale&) = delete;

private:
    std::string previous_;
};

}  // namespace

Result Run_headless(std::istream& script, const std::string& start_folder) {
    Session session(script, start_folder);
    if (!session.prepare()) return session.finish();
    ProcessLocale process_locale(session.system_locale());
    Reset_program();
    platform::platform().use_headless_services();
    platform::headless_locale()->set_decimal_separator(session.decimal_separator());
    // A `file` line types its name into the dialog, as through the widgets.
    platform::headless_file_dialogs()->typed_names = true;
    // An answer naming a button the box has not stops the script, as in the Qt mode.
    platform::headless_message_dialog()->on_no_such_button = [&session](const std::string& box,
                                                                         platform::MessageAnswer a) {
        session.fail_no_such_button(box, a);
    };
    Start_program(session.work_folder());
    HeadlessDriver driver(session);
    while (session.step(driver)) {
    }
    return session.finish();
}

namespace {

std::string shell_quoted(const std::string& s) {
    std::string out = "'";
    for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

Result run_qt_binary(const std::string& binary, const std::string& script, const std::string& start_folder) {
    Result r;
    fs::path dir = fs::temp_directory_path() / ("tovran-qt-run-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    fs::path script_file = dir / "script.txt", err_file = dir / "stderr.txt";
    std::ofstream(script_file, std::ios::binary) << script;
    std::string cmd = "cd " + shell_quoted(fs::absolute(start_folder).string()) + " && QT_QPA_PLATFORM=offscreen " +
                      shell_quoted(binary) + " --qt " + shell_quoted(script_file.string()) + " 2>" +
                      shell_quoted(err_file.string());
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) {
        r.status = -1;
        r.error = "cannot start " + binary;
        return r;
    }
    char buf[4096];
    std::size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) r.output.append(buf, n);
    int status = pclose(p);
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream err(err_file);
    std::stringstream e;
    e << err.rdbuf();
    r.error = e.str();
    while (!r.error.empty() && r.error.back() == '\n') r.error.pop_back();
    std::error_code ec;
    fs::remove_all(dir, ec);
    return r;
}

}  // namespace

namespace {

std::string read_script(std::istream& script_in) {
    std::stringstream copy;
    copy << script_in.rdbuf();
    return copy.str();
}

const char* qt_runner() {
    const char* qt_binary = std::getenv("TOVRAN_SCENARIO_QT");
    return qt_binary && *qt_binary ? qt_binary : nullptr;
}

Result run_modes(std::istream& script_in, const std::string& start_folder,
                 const std::function<void()>& before_each_run) {
    if (before_each_run) before_each_run();
    // With TOVRAN_SCENARIO_QT naming the runner of a Qt build, the script is played through the
    // Qt widgets as well, and any difference in what the answers show is the result.
    const char* qt_binary = qt_runner();
    if (!qt_binary) return Run_headless(script_in, start_folder);
    const std::string script = read_script(script_in);
    std::istringstream in(script);
    Result headless = Run_headless(in, start_folder);
    if (before_each_run) before_each_run();
    Result qt = run_qt_binary(qt_binary, script, start_folder);
    if (qt.status == headless.status && qt.error == headless.error && Same_shown_answers(headless.output, qt.output))
        return headless;
    Result diff = qt;
    diff.status = 3;
    diff.error = "the Qt mode answers otherwise than the headless mode\n--- headless (status " +
                 std::to_string(headless.status) + ")\n" + headless.output + headless.error + "\n--- Qt (status " +
                 std::to_string(qt.status) + ")\n" + qt.output + qt.error + "\n--- script\n" + script;
    return diff;
}

}  // namespace

Result Run(std::istream& script_in, const std::string& start_folder) { return run_modes(script_in, start_folder, {}); }

Result Run_text(const std::string& script, const std::string& start_folder) {
    std::istringstream in(script);
    return Run(in, start_folder);
}

Result Run_text(const std::string& script, const std::string& start_folder,
                const std::function<void()>& before_each_run) {
    std::istringstream in(script);
    return run_modes(in, start_folder, before_each_run);
}

std::optional<Result> Run_qt_text(const std::string& script, const std::string& start_folder) {
    const char* qt_binary = qt_runner();
    if (!qt_binary) return std::nullopt;
    return run_qt_binary(qt_binary, script, start_folder);
}

}  // namespace tovran::scenario
