#pragma once
// What the input fields of every window share: number parsing, the life cycle of a field
// (focus colours, Enter and Tab, the storing and checking of a value when the field is left,
// the error path and its messages), and small drawing helpers (largest value, picture scale).
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "model/arrays.h"
#include "platform/platform.h"

namespace tovran {

// Reads a number typed with "." or "," whatever the locale. The empty text is 0 and stays
// as it is; otherwise leading blanks are removed and the separator the locale does not use
// is replaced, and the cleaned text is written back. In a decimal-comma locale a text that is
// not a number in full raises RuntimeError 13; in a decimal-point locale the leading number
// is read (0 when there is none). A value beyond the float range raises RuntimeError 6.
float Parse_number(std::string& text);
// The same on a copy of the text.
float Parse_number_copy(const std::string& text);

// Sets decimal_comma from the decimal separator of the platform's locale.
void Detect_decimal_separator();

// The one warning for a text that is not a number (shown only for error 13).
void Show_input_mismatch(int error_number = 13);
// The warning for any other failure: the input could not be processed.
void Show_processing_failure(const std::string& what);

// Colours of the fields.
constexpr platform::Color kFieldFocus = platform::kColorGreen;
constexpr platform::Color kFieldAccepted = platform::kColorWhite;

// The value as a field of that fixed format shows it, for judging it: a value the format shows
// as 0 ("0", "0.00", "-0.000") is 0, so that 1e-40 is refused by a "> 0" rule like 0; any
// other value is itself.
float Value_as_shown(float v, const std::string& format);

// What a numeric field does when it is left.
struct FieldRule {
    std::function<void(float)> store;    // stores the parsed value in the model at once
    std::function<bool(float)> accept;   // the field's rule
    std::function<void()> warn;          // the field's warning when the rule fails
    std::string format;                  // the fixed format of an accepted value
    std::function<void()> on_reject;     // e.g. set input_error_pending
    std::function<void()> on_accept;     // runs before the recalculation
    bool recalculate = true;             // an accepted value recalculates unless loading
    std::function<void()> after_accept;  // runs last, after the recalculation of an accepted value
    bool return_focus_on_reject = true;
};

// GotFocus of a field: green and all text selected, unless the program is loading.
void Field_got_focus(platform::Control& c);
// LostFocus of a numeric field: parse, store, check, then accept (white, rewrite, recalculate)
// or reject (warn, green, focus back). Failures take the error path. A refusal stored in the
// model (a rule with `store`) or a failure leaves the results on show out of date
// (Results_are_current is false until the next run); a rule that stores only accepted values
// keeps them current on a refusal.
void Field_lost_focus(platform::Control& c, const FieldRule& rule);
// The error path of a field: the mismatch warning for error 13, a processing-failure message
// for anything else; loading ends and the focus returns to the field.
void Field_failed(platform::Control& c, const std::exception& e);
// Runs body with the field's error trap.
void With_field_trap(platform::Control& c, const std::function<void()>& body);

// A field's warning in the current language: exclamation icon, OK, no title of its own.
void Show_field_warning(const std::string& eng, const std::string& nor);

// How a window names its numeric fields in messages: the label the user sees by the field, in
// the current language ("kc90 at support 2", "Point loads (kN, m), row 3, P"); empty for a
// control the window does not name. A window registers its namer with its form.
using FieldNamer = std::function<std::string(const platform::Control&)>;
void Register_field_namer(const std::string& form_name, FieldNamer namer);
// The name of a field as its window gives it; empty when the window names none.
std::string Field_label(const platform::Control& c);
// The title of the window a field is on, as the title bar shows it; the main window's without
// the project's path, which its title bar adds.
std::string Field_window_title(const platform::Control& c);
// A caption as a field's name: without the blanks around it and a closing "=" or ":".
std::string Caption_as_name(const std::string& caption);
// "The number is too large" for a field, under the title of its window, naming the field.
void Show_number_too_large(const platform::Control& c);

// Moves the focus to the first of the candidates that can take it (skipping disabled or
// hidden fields); returns false when none can.
bool Focus_first_available(const std::vector<platform::Control*>& candidates);

// Enter or Tab: focus to `next`, the key is consumed; other keys pass.
void Focus_next_on_enter(platform::Control& next, int& key_ascii);
// The load tables' Enter/Tab movement by group name ("fb_linje", "mb_linje", "sb_linje",
// "sb_frame", "fb_slast", "sb_slast").
void Focus_next_load_field(platform::Control& current, platform::Control* next_in_line,
                           platform::Control* next_line, platform::Control* next_table,
                           platform::Control* button, int& key_ascii, const std::string& group);

// Largest absolute value of values(1..n); 0 when n < 1.
float Find_max_abs_value(const float* values_from_1, int n);
// Largest absolute value over spans 1..span_count and their analysis stations.
float Find_max_abs_value_per_span(const Arr2<float, 5, 211>& values);

// User scale of a picture or of the printed page: left edge x1, top y1, right x2, bottom y2.
void Set_picture_scale(platform::Surface& target, float x1, float y1, float x2, float y2);
void Set_picture_scale(platform::Control& picture, float x1, float y1, float x2, float y2);

}  // namespace tovran
