// The support table of the main window: per support its number, kc90 and the bearing length,
// which the bearing check perpendicular to the grain reads at every simple support of a
// rectangular section.
#include <algorithm>
#include <string>

#include "windows/main/editing.h"
#include "windows/main/fields.h"
#include "windows/main/main_window.h"
#include "model/model.h"
#include "platform/format.h"

namespace tovran {

using platform::Control;

namespace {

constexpr int kColumns = 6;

bool end_takes_no_bearing(const FixedText<1>& code) { return code == "F" || code == "I"; }

}  // namespace

bool Loading() { return model().loading_in_progress == kTrue; }

void Set_support_column_no_input(int column) {
    for (const char* name : {"Txt_kc90", "Txt_opp_L"}) {
        Control& c = MW(name, column);
        c.set_back_color(platform::kColorButtonFace);
        c.set_text("");
        c.set_enabled(false);
    }
}

void Reset_support_table() {
    Model& m = model();
    const int nodes = std::clamp<int>(m.node_count, 0, kColumns);
    for (int i = 0; i < kColumns; ++i) {
        for (const char* name : {"Txt_kc90", "Txt_opp_L"}) {
            Control& c = MW(name, i);
            c.set_enabled(true);
            c.set_text("");
            c.set_back_color(kFieldAccepted);
        }
        MW("Lbl_opp_nr_val", i).set_caption("");
    }
    for (int i = 0; i < nodes; ++i) MW("Lbl_opp_nr_val", i).set_caption(platform::Format(i + 1, "0"));
    for (int i = nodes; i < kColumns; ++i)
        for (const char* name : {"Txt_kc90", "Txt_opp_L"}) {
            Control& c = MW(name, i);
            c.set_enabled(false);
            c.set_back_color(platform::kColorButtonFace);
        }
    for (int k = 1; k <= nodes; ++k) {
        const auto n = static_cast<std::size_t>(k);
        const bool no_input = (k == 1 && end_takes_no_bearing(m.start_support_code)) ||
                              (k == nodes && end_takes_no_bearing(m.end_support_code));
        if (no_input) {
            // A free or fixed end has no bearing check; its values in the model stay.
            Set_support_column_no_input(k - 1);
            continue;
        }
        m.bearing_length[n] = 90;
        m.kc90[n] = 1.0f;
        MW("Txt_kc90", k - 1).set_text(platform::Format(m.kc90[n], "0.0"));
        MW("Txt_opp_L", k - 1).set_text(platform::Format(m.bearing_length[n], "0.0"));
    }
    if (m.section_shape == "Tube")
        for (int i = 0; i < kColumns; ++i) Set_support_column_no_input(i);
}

void Wire_support_table_handlers(platform::Form& f) {
    // The fields store and check also while the program loads; their Enter keys are wired
    // with the other fields of the window.
    for (int i = 0; i < kColumns; ++i) {
        const auto n = static_cast<std::size_t>(i + 1);
        if (Control* c = f.find("Txt_kc90", i)) {
            c->on_got_focus = [c] { Field_got_focus(*c); };
            c->on_lost_focus = [c, n] {
                Field_lost_focus(*c, Positive_field_rule(model().kc90[n], " kc90 < 0 ", "kc90 < 0 ", "0.00", true));
            };
        }
        if (Control* c = f.find("Txt_opp_L", i)) {
            c->on_got_focus = [c] { Field_got_focus(*c); };
            c->on_lost_focus = [c, n] {
                Field_lost_focus(*c, Positive_field_rule(model().bearing_length[n], "Support length =< 0 ",
                                                 "Oppleggslengde =< 0 ", "0", false));
            };
        }
    }
}

}  // namespace tovran
