/*
 * Key, focus and store handlers for the main window's own fields: the project text, the beam
 * identification, the five span-count options, the five span lengths, and the Enter chains through
 * the section dimensions and the support table. Wire_field_handlers attaches lambdas to the
 * controls once. The chains are built when the key arrives, from the current model().span_count,
 * so they follow later changes in the number of spans. While a file is loading, the project text
 * and beam id are not stored and the span-length highlight is skipped. A handler that uses a key
 * zeroes it.
 */
#include "windows/main/main_fields.h"

#include <functional>
#include <utility>
#include <vector>

#include "model/model.h"
#include "platform/platform.h"
#include "windows/common/fields.h"
#include "windows/main/main_window.h"
#include "windows/main/main_window_ui.h"

namespace tovran {

using platform::Control;

// Only '1' to '9' count as digits, so '0' is ignored. Option 0 writes a digit into the first
// length field but leaves the focus where it is. Options 1, 2 and 4 move the focus to that field
// first. Enter from option 4 wraps back to option 0; from the other options it goes to the first
// length field.
void Handle_span_option_key(int index, int& key_ascii) {
    auto& p = platform::platform();
    MainWindowUi& ui = main_ui();
    bool digit = key_ascii >= '1' && key_ascii <= '9';
    // Built for every key, but only used when the key is a digit.
    std::string d(1, static_cast<char>(key_ascii));
    switch (index) {
        case 0:
            if (key_ascii == platform::kKeyEnter) {
                key_ascii = 0;
                p.set_focus(&ui.Txtfelt[0]);
            } else if (digit) {
                ui.Txtfelt[0].set_text(d);
            }
            break;
        case 1:
        case 2:
        case 4:
            if (key_ascii == platform::kKeyEnter) {
                key_ascii = 0;
                p.set_focus(index == 4 ? &ui.Optfelt[0] : &ui.Txtfelt[0]);
            } else if (digit) {
                p.set_focus(&ui.Txtfelt[0]);
                ui.Txtfelt[0].set_text(d);
            }
            break;
        default: break;  // the "4" option takes no keys
    }
}

// Fields at or beyond span_count are ignored and keep their key. With 3 spans, Enter in field 0 or
// 1 goes to the next length field, or to the sketch if that field cannot take the focus; field 2
// goes straight to the sketch.
void Handle_span_length_key(int index, int& key_ascii) {
    const Model& m = model();
    if (key_ascii != platform::kKeyEnter && key_ascii != platform::kKeyTab) return;
    if (index >= m.span_count) return;
    key_ascii = 0;
    if (index < m.span_count - 1)
        Focus_first_available({&main_ui().Txtfelt[index + 1], &main_ui().Picfelt});
    else
        platform::platform().set_focus(&main_ui().Picfelt);
}

// Selecting all the text means a typed value replaces the old one rather than adding to it.
void Select_span_length_text(int index) {
    Control& c = main_ui().Txtfelt[index];
    if (model().loading_in_progress == kFalse) c.set_back_color(kFieldFocus);
    c.select_all();
}

void Handle_project_key(int& key_ascii) {
    if (key_ascii != platform::kKeyEnter) return;
    key_ascii = 0;
    platform::platform().set_focus(&main_ui().txtid);
}

// With 3 spans, Enter moves to Optfelt[2], the option that matches the current count. A count
// outside 1 to 5 still uses up the key but leaves the focus where it is.
void Handle_beam_id_key(int& key_ascii) {
    if (key_ascii != platform::kKeyEnter) return;
    key_ascii = 0;
    int n = model().span_count;
    if (n >= 1 && n <= 5) platform::platform().set_focus(&main_ui().Optfelt[n - 1]);
}

// Runs when the field loses the focus. The text is copied to the model as it stands, with no
// check, and the field is coloured as accepted.
void Store_project_name() {
    Control& c = main_ui().txtprosjekt;
    c.set_back_color(kFieldAccepted);
    model().project_name = c.text();
}

void Store_beam_id() {
    Control& c = main_ui().txtid;
    c.set_back_color(kFieldAccepted);
    model().beam_id = c.text();
}

namespace {

// Enter in a design field goes on to the next field that can take the focus.
void on_enter(Control& c, std::function<std::vector<Control*>()> targets) {
    // The lambda takes ownership of the target builder, and the builder is called on each Enter,
    // not when the field is wired.
    c.on_key_press = [targets = std::move(targets)](int& key) {
        if (key != platform::kKeyEnter) return;
        key = 0;
        Focus_first_available(targets());
    };
}

// After the support table: the section's dimensions, or the standard section list when the
// dimensions are not in use.
void after_support_table(MainWindowUi& ui, std::vector<Control*>& out) {
    out.push_back(&ui.Pic_dim);
    out.push_back(&ui.Cmb_st_dim);
}

// There are span_count + 1 supports, so the kc90 fields run from `from` up to span_count
// inclusive, followed by every bearing-length field from 0. For example, with 2 spans and from = 1
// the chain is Txt_kc90[1], Txt_kc90[2], Txt_opp_L[0..2], Pic_dim, Cmb_st_dim. When from is past
// span_count, the chain starts at the bearing lengths.
std::vector<Control*> kc90_chain(MainWindowUi& ui, int from) {
    const Model& m = model();
    std::vector<Control*> out;
    for (int i = from; i <= m.span_count; ++i) out.push_back(&ui.Txt_kc90[i]);
    for (int i = 0; i <= m.span_count; ++i) out.push_back(&ui.Txt_opp_L[i]);
    after_support_table(ui, out);
    return out;
}

std::vector<Control*> bearing_chain(MainWindowUi& ui, int from) {
    const Model& m = model();
    std::vector<Control*> out;
    for (int i = from; i <= m.span_count; ++i) out.push_back(&ui.Txt_opp_L[i]);
    after_support_table(ui, out);
    return out;
}

}  // namespace

void Wire_field_handlers(MainWindowUi& ui) {
    auto loading = [] { return model().loading_in_progress == kTrue; };
    Control& project = ui.txtprosjekt;
    project.on_got_focus = [&project] { Field_got_focus(project); };
    project.on_lost_focus = [loading] { if (!loading()) Store_project_name(); };
    project.on_key_press = [](int& k) { Handle_project_key(k); };
    Control& id = ui.txtid;
    id.on_got_focus = [&id] { Field_got_focus(id); };
    id.on_lost_focus = [loading] { if (!loading()) Store_beam_id(); };
    id.on_key_press = [](int& k) { Handle_beam_id_key(k); };
    for (int i = 0; i < 5; ++i) {
        ui.Optfelt[i].on_key_press = [i](int& k) { Handle_span_option_key(i, k); };
        Control& length = ui.Txtfelt[i];
        length.on_key_press = [i](int& k) { Handle_span_length_key(i, k); };
        length.on_got_focus = [i, loading] { if (!loading()) Select_span_length_text(i); };
    }
    // From b the focus goes to h, then into the kc90 chain from support 0. It only skips past h if
    // h cannot take the focus.
    on_enter(ui.Txt_b1, [&ui] {
        std::vector<Control*> out{&ui.Txt_h1};
        for (Control* k : kc90_chain(ui, 0)) out.push_back(k);
        return out;
    });
    on_enter(ui.Txt_h1, [&ui] { return kc90_chain(ui, 0); });
    // The circle diameter goes straight to the dimension panel; Cmb_st_dim is not offered as a
    // fallback.
    on_enter(ui.Txt_d, [&ui] { return std::vector<Control*>{&ui.Pic_dim}; });
    // All six support fields are wired, even those past the current span count; for those,
    // kc90_chain and bearing_chain start beyond the last support.
    for (int i = 0; i < 6; ++i) {
        on_enter(ui.Txt_kc90[i], [&ui, i] { return kc90_chain(ui, i + 1); });
        on_enter(ui.Txt_opp_L[i], [&ui, i] { return bearing_chain(ui, i + 1); });
    }
}

}  // namespace tovran
