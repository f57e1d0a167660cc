#include "windows/common/fields.h"

#include <algorithm>
#include <cctype>
#include <cfloat>
#include <cmath>
#include <map>
#include <utility>

#include "model/program.h"
#include "model/errors.h"
#include "model/model.h"
#include "platform/format.h"

namespace tovran {

using platform::Control;

namespace {

bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

float to_float_checked(double v) {
    if (!std::isfinite(v) || std::fabs(v) > static_cast<double>(FLT_MAX)) throw RuntimeError(kErrOverflow, "Overflow");
    return static_cast<float>(v);
}

struct ScannedNumber {
    std::string text;       // with "." as the decimal point, as Read_plain takes it
    std::size_t used = 0;   // characters read
    bool digits = false;    // the mantissa has a digit
};

// Reads the number at the start of t: sign, digits with `separator` as the decimal separator,
// and an exponent (e or E, and with `d_exponent` also d or D) when digits follow it.
ScannedNumber scan_number(const std::string& t, char separator, bool d_exponent) {
    ScannedNumber n;
    std::size_t i = 0;
    auto digit = [&](std::size_t k) { return k < t.size() && std::isdigit(static_cast<unsigned char>(t[k])); };
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) n.text += t[i++];
    bool separator_seen = false;
    for (; i < t.size(); ++i) {
        if (digit(i)) {
            n.digits = true;
            n.text += t[i];
        } else if (t[i] == separator && !separator_seen) {
            separator_seen = true;
            n.text += '.';
        } else {
            break;
        }
    }
    n.used = i;
    if (!n.digits || i >= t.size()) return n;
    char e = t[i];
    if (!(e == 'e' || e == 'E' || (d_exponent && (e == 'd' || e == 'D')))) return n;
    std::size_t j = i + 1;
    std::string exponent = "e";
    if (j < t.size() && (t[j] == '+' || t[j] == '-')) exponent += t[j++];
    if (!digit(j)) return n;  // an exponent mark without digits is not part of the number
    while (digit(j)) exponent += t[j++];
    n.text += exponent;
    n.used = j;
    return n;
}

// The value of a scanned number; the scan only lets through what Read_plain reads.
double plain_value(const std::string& text) {
    auto v = platform::Read_plain(text);
    if (!v) throw RuntimeError(kErrTypeMismatch, "Type mismatch");
    return *v;
}

// The leading number of a text, read with "." as the decimal point; blanks, tabs and line
// feeds anywhere in it are skipped; 0 when there is none.
double leading_number(const std::string& text) {
    std::string compact;
    for (char c : text)
        if (!is_blank(c)) compact += c;
    ScannedNumber n = scan_number(compact, '.', true);
    return n.digits ? plain_value(n.text) : 0.0;
}

// A number in full in the decimal-comma locale: optional blanks, sign, digits with ","
// as the decimal separator and an optional exponent; anything else is a type mismatch.
double full_number_comma(const std::string& text) {
    std::size_t b = text.find_first_not_of(" \t");
    std::size_t e = text.find_last_not_of(" \t");
    if (b == std::string::npos) throw RuntimeError(kErrTypeMismatch, "Type mismatch");
    std::string t = text.substr(b, e - b + 1);
    ScannedNumber n = scan_number(t, ',', false);
    if (!n.digits || n.used != t.size()) throw RuntimeError(kErrTypeMismatch, "Type mismatch");
    return plain_value(n.text);
}

}  // namespace

float Parse_number(std::string& text) {
    if (text.empty()) return 0.0f;
    std::size_t b = text.find_first_not_of(' ');
    std::string t = b == std::string::npos ? std::string() : text.substr(b);
    bool comma = model().decimal_comma != 0;
    for (char& c : t) {
        if (comma && c == '.') c = ',';
        if (!comma && c == ',') c = '.';
    }
    text = t;
    if (comma) return to_float_checked(full_number_comma(t));
    return to_float_checked(leading_number(t));
}

float Parse_number_copy(const std::string& text) {
    std::string copy = text;
    return Parse_number(copy);
}

void Detect_decimal_separator() {
    // A locale whose numbers do not use the point writes them with the comma.
    model().decimal_comma = platform::platform().locale().decimal_separator() != '.' ? kTrue : kFalse;
}

void Show_input_mismatch(int error_number) {
    const Model& m = model();
    std::string text;
    if (m.ui_language == Language::English)
        text = "Input string mismatch ";
    else if (m.ui_language == Language::Norwegian)
        text = "Ikke akseptabel karakter ";
    else
        return;
    if (error_number != kErrTypeMismatch) return;
    platform::MsgBox(text, platform::kMsgExclamation, "");
}

void Show_processing_failure(const std::string& what) {
    std::string text = Ui_norwegian() ? "Inndata kunne ikke behandles: " + what
                                   : "The input could not be processed: " + what;
    platform::MsgBox(text, platform::kMsgExclamation, "");
}

void Show_field_warning(const std::string& eng, const std::string& nor) {
    platform::MsgBox(Ui_norwegian() ? nor : eng, platform::kMsgExclamation, "");
}

namespace {
std::map<std::string, FieldNamer>& field_namers() {
    static std::map<std::string, FieldNamer> namers;
    return namers;
}
}  // namespace

void Register_field_namer(const std::string& form_name, FieldNamer namer) {
    field_namers()[form_name] = std::move(namer);
}

std::string Field_label(const Control& c) {
    if (!c.form()) return {};
    const auto found = field_namers().find(c.form()->name());
    return found == field_namers().end() || !found->second ? std::string() : found->second(c);
}

std::string Field_window_title(const Control& c) {
    const platform::Form* f = c.form();
    if (!f) return {};
    const Model& m = model();
    const std::string program_title = Caption_as_name(m.program_title);
    if (f == m.main_form && !program_title.empty()) return program_title;
    return f->caption();
}

std::string Caption_as_name(const std::string& caption) {
    std::string name = caption;
    auto trim = [&name] {
        const std::size_t b = name.find_first_not_of(' ');
        name = b == std::string::npos ? std::string() : name.substr(b, name.find_last_not_of(' ') - b + 1);
    };
    trim();
    if (!name.empty() && (name.back() == '=' || name.back() == ':')) name.pop_back();
    trim();
    return name;
}

void Show_number_too_large(const Control& c) {
    std::string text = Ui_norwegian() ? "Tallet er for stort" : "The number is too large";
    const std::string label = Field_label(c);
    if (!label.empty()) text += ": " + label;
    platform::MsgBox(text, platform::kMsgExclamation, Field_window_title(c));
}

void Field_got_focus(Control& c) {
    if (model().loading_in_progress == kTrue) return;
    c.set_back_color(kFieldFocus);
    c.select_all();
}

void Field_failed(Control& c, const std::exception& e) {
    Model& m = model();
    m.loading_in_progress = kFalse;
    // The field holds a text the model does not: the results on show do not match the window.
    Invalidate_results();
    Note_unread_text(c);
    if (auto* re = dynamic_cast<const RuntimeError*>(&e); re && re->number() == kErrTypeMismatch)
        Show_input_mismatch(kErrTypeMismatch);
    else if (re && re->number() == kErrOverflow)
        Show_number_too_large(c);
    else
        Show_processing_failure(e.what());
    if (c.can_focus()) platform::platform().set_focus(&c);
}

void With_field_trap(Control& c, const std::function<void()>& body) {
    try {
        body();
    } catch (const std::exception& e) {
        Field_failed(c, e);
    }
}

float Value_as_shown(float v, const std::string& format) {
    if (format.empty() || !std::isfinite(v)) return v;
    const std::string shown = platform::Format(v, format);
    bool digit = false;
    for (char ch : shown) {
        if (!std::isdigit(static_cast<unsigned char>(ch))) continue;
        if (ch != '0') return v;
        digit = true;
    }
    return digit ? 0.0f : v;
}

void Field_lost_focus(Control& c, const FieldRule& rule) {
    With_field_trap(c, [&] {
        // A value the field would show as 0 is stored and judged as the 0 it shows.
        float v = Value_as_shown(Parse_number_copy(c.text()), rule.format);
        if (rule.store) rule.store(v);
        if (rule.accept && !rule.accept(v)) {
            // The same refused text left once more has been told already: the field stays
            // green and refused, and the user may go on elsewhere.
            const bool told = Refusal_already_told(c, c.text());
            // A refused value stored in the model: the results on show no longer belong to it,
            // and no project file may take it until the field holds an accepted value.
            if (rule.store) {
                Invalidate_results();
                Note_refused_value(c);
            }
            if (told) {
                c.set_back_color(kFieldFocus);
                return;
            }
            if (rule.on_reject) rule.on_reject();
            if (rule.warn) rule.warn();
            c.set_back_color(kFieldFocus);
            if (rule.return_focus_on_reject && c.can_focus()) platform::platform().set_focus(&c);
            return;
        }
        Note_accepted_value(c);
        c.set_back_color(kFieldAccepted);
        if (!rule.format.empty()) c.set_text(platform::Format(v, rule.format));
        if (rule.on_accept) rule.on_accept();
        if (rule.recalculate && model().loading_in_progress != kTrue) Run_design_calculation();
        if (rule.after_accept) rule.after_accept();
    });
}

bool Focus_first_available(const std::vector<Control*>& candidates) {
    for (Control* c : candidates) {
        if (c && c->can_focus()) {
            platform::platform().set_focus(c);
            return true;
        }
    }
    return false;
}

void Focus_next_on_enter(Control& next, int& key_ascii) {
    if (key_ascii != platform::kKeyEnter && key_ascii != platform::kKeyTab) return;
    key_ascii = 0;
    platform::platform().set_focus(&next);
}

void Focus_next_load_field(Control& current, Control* next_in_line, Control* next_line, Control* next_table,
                           Control* button, int& key_ascii, const std::string& group) {
    if (key_ascii != platform::kKeyEnter && key_ascii != platform::kKeyTab) return;
    key_ascii = 0;
    Control* target = nullptr;
    bool empty = current.text().empty();
    if (group == "fb_linje")
        target = empty ? next_table : next_in_line;
    else if (group == "mb_linje")
        target = next_in_line;
    else if (group == "sb_linje")
        target = next_line;
    else if (group == "sb_frame")
        target = next_table;
    else if (group == "fb_slast")
        target = empty ? button : next_in_line;
    else if (group == "sb_slast")
        target = button;
    if (target) Focus_first_available({target, button});
}

float Find_max_abs_value(const float* values_from_1, int n) {
    float best = 0;
    for (int i = 1; i <= n; ++i) best = std::max(best, std::fabs(values_from_1[i]));
    return best;
}

float Find_max_abs_value_per_span(const Arr2<float, 5, 211>& values) {
    const Model& m = model();
    float best = 0;
    for (int s = 1; s <= m.span_count && s <= 5; ++s)
        for (int k = 1; k <= m.points_per_span[static_cast<std::size_t>(s)] && k <= 211; ++k)
            best = std::max(best, std::fabs(values[static_cast<std::size_t>(s)][static_cast<std::size_t>(k)]));
    return best;
}

void Set_picture_scale(platform::Surface& target, float x1, float y1, float x2, float y2) {
    target.scale(x1, y1, x2, y2);
}

void Set_picture_scale(Control& picture, float x1, float y1, float x2, float y2) {
    Set_picture_scale(picture.surface(), x1, y1, x2, y2);
}

}  // namespace tovran
