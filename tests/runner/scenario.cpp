#include "runner/scenario.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "app/recalc.h"
#include "windows/main/main_window.h"
#include "app/startup.h"
#include "model/var_registry.h"
#include "platform/headless.h"

namespace tovran::scenario {

namespace fs = std::filesystem;
using platform::Control;
using platform::ControlKind;

namespace {

struct LineError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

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

void require_usable(Control& c, const std::string& ref) {
    if (!c.shown() || !c.form()->visible()) throw LineError("control " + ref + " is hidden");
    for (const Control* k = &c; k; k = k->container())
        if (!k->enabled()) throw LineError("control " + ref + " is disabled");
}

std::string hex_colour(platform::Color c) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "&H%08X", c);
    return buf;
}

std::string flag_text(bool b) { return b ? "-1" : "0"; }

std::string quoted(const std::string& s) { return "\"" + s + "\""; }

std::string focus_name() {
    Control* c = platform::platform().focus();
    if (!c) return "(none)";
    std::string q = c->qualified_name();
    return c->form()->name() == "frm_Tovran_Main" ? q : c->form()->name() + "." + q;
}

std::string print_query(const std::string& what) {
    if (what == "focus") return "focus = " + focus_name();
    static const char* props[] = {".Text", ".Caption", ".BackColor", ".Enabled", ".Visible", ".Value", ".ListIndex"};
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
            else if (prop == ".Value") v = std::to_string(c.value());
            else v = std::to_string(c.list_index());
            return what + " = " + v;
        }
    }
    auto [name, idx] = parse_indexed(what);
    if (!var_known(name)) throw LineError("unknown variable " + name);
    auto v = read_var(name, idx);
    if (!v) throw LineError("bad index for " + what);
    return what + " = " + *v;
}

int answer_code(const std::string& a) {
    if (a == "OK") return platform::kAnswerOk;
    if (a == "Cancel") return platform::kAnswerCancel;
    if (a == "Yes") return platform::kAnswerYes;
    if (a == "No") return platform::kAnswerNo;
    throw LineError("unknown answer " + a);
}

std::string absolute(const std::string& path, const std::string& start) {
    fs::path p(path);
    return p.is_absolute() ? p.string() : (fs::path(start) / p).string();
}

}  // namespace

Result Run(std::istream& script, const std::string& start_folder_in) {
    Result result;
    std::string start_folder = fs::absolute(start_folder_in).string();
    std::vector<std::string> lines;
    for (std::string l; std::getline(script, l);) {
        if (!l.empty() && l.back() == '\r') l.pop_back();
        lines.push_back(l);
    }
    std::ostringstream out;

    // Settings that apply before the program starts.
    char separator = '.';
    std::string defaults;
    std::size_t first_action = 0;
    for (; first_action < lines.size(); ++first_action) {
        std::string t = trim(lines[first_action]);
        if (t.empty() || t[0] == '#') continue;
        auto [verb, rest] = split_first(t);
        if (verb == "locale") {
            if (rest != "comma" && rest != "point") {
                result.status = 2;
                result.error = "line " + std::to_string(first_action + 1) + ": unknown locale " + rest;
                return result;
            }
            separator = rest == "comma" ? ',' : '.';
        } else if (verb == "defaults") {
            defaults = absolute(rest, start_folder);
        } else {
            break;
        }
    }

    // A fresh working folder.
    std::string tmpl = (fs::temp_directory_path() / "tovran-scenario-XXXXXX").string();
    std::vector<char> buf(tmpl.begin(), tmpl.end());
    buf.push_back('\0');
    if (!mkdtemp(buf.data())) {
        result.status = 2;
        result.error = "cannot create a working folder";
        return result;
    }
    std::string work = buf.data();
    fs::path previous = fs::current_path();
    if (!defaults.empty()) {
        std::error_code ec;
        fs::copy_file(defaults, fs::path(work) / "Tovran_Default.dat", ec);
        if (ec) {
            result.status = 2;
            result.error = "cannot read the defaults file " + defaults;
            return result;
        }
    }

    Reset_program();
    platform::platform().set_services(platform::make_headless_services());
    auto* services = platform::headless();
    services->set_decimal_separator(separator);
    Start_program(work);

    for (std::size_t i = first_action; i < lines.size(); ++i) {
        std::string t = lines[i];
        std::string trimmed = trim(t);
        if (trimmed.empty() || trimmed[0] == '#') continue;
        // Keep the text of `type` as typed: only the line's leading blanks are dropped.
        std::string line = t.substr(t.find_first_not_of(" \t"));
        auto [verb, rest] = split_first(line);
        try {
            auto& p = platform::platform();
            if (verb == "type") {
                auto [ref, text] = split_first(rest);
                Control& c = resolve_control(ref);
                require_usable(c, ref);
                p.set_focus(&c);
                c.select_all();
                c.set_text(text);
            } else if (verb == "key") {
                auto [ref, key] = split_first(rest);
                Control& c = resolve_control(ref);
                key = trim(key);
                if (key != "Enter" && key != "Tab") throw LineError("unknown key " + key);
                p.press_key(c, key == "Enter" ? platform::kKeyEnter : platform::kKeyTab);
            } else if (verb == "focus") {
                Control& c = resolve_control(trim(rest));
                require_usable(c, rest);
                p.set_focus(&c);
            } else if (verb == "click") {
                std::string ref = trim(rest);
                Control& c = resolve_control(ref);
                require_usable(c, ref);
                if (c.kind() != ControlKind::Menu && c.can_focus()) p.set_focus(&c);
                switch (c.kind()) {
                    case ControlKind::OptionButton:
                        c.set_value(platform::kOptionTrue);
                        break;
                    case ControlKind::CheckBox:
                        c.set_value(c.value() == 1 ? 0 : 1);
                        break;
                    default:
                        if (c.on_click) p.fire(c.on_click);
                        break;
                }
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
                if (c.can_focus()) p.set_focus(&c);
                c.set_list_index(item);
            } else if (verb == "answer") {
                services->message_answers.push_back(answer_code(trim(rest)));
            } else if (verb == "file") {
                std::string path = trim(rest);
                if (path.empty())
                    services->file_answers.push_back(std::nullopt);
                else
                    services->file_answers.push_back(absolute(path, start_folder));
            } else if (verb == "close") {
                std::string name = trim(rest);
                platform::Form* f = p.loaded_form(name);
                if (!f) throw LineError("window " + name + " is not open");
                f->Form_QueryClose();
            } else if (verb == "print") {
                out << print_query(trim(rest)) << "\n";
            } else if (verb == "messages") {
                for (const auto& m : p.shown_messages()) out << "message = " << m.title << " | " << m.text << "\n";
            } else if (verb == "recalculations") {
                out << "recalculations = " << Recalculation_count() << "\n";
            } else if (verb == "locale" || verb == "defaults") {
                throw LineError(verb + " must come before anything else");
            } else {
                throw LineError("unknown action " + verb);
            }
        } catch (const LineError& e) {
            result.status = 2;
            result.error = "line " + std::to_string(i + 1) + ": " + e.what();
            break;
        } catch (const std::exception& e) {
            result.status = 2;
            result.error = "line " + std::to_string(i + 1) + ": " + e.what();
            break;
        }
    }
    result.output = out.str();
    std::error_code ec;
    fs::current_path(previous, ec);
    fs::remove_all(work, ec);
    return result;
}

Result Run_text(const std::string& script, const std::string& start_folder) {
    std::istringstream in(script);
    return Run(in, start_folder);
}

}  // namespace tovran::scenario
