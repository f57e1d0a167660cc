// The support table of the main window: per support its number, kc90 and the bearing length,
// which the bearing check perpendicular to the grain reads at every simple support of a
// rectangular section.
#include <algorithm>
#include <string>

#include "windows/main/editing.h"
#include "windows/common/fields.h"
#include "windows/main/main_window.h"
#include "windows/main/main_window_ui.h"
#include "model/model.h"
#include "platform/format.h"

namespace tovran {

using platform::Control;

namespace {

constexpr int kColumns = 6;

bool end_takes_no_bearing(Support code) { return code == Support::Free || code == Support::Fixed; }

}  // namespace

bool Loading() { return model().loading_in_progress == kTrue; }

void Set_support_column_no_input(int column) {
    MainWindowUi& ui = main_ui();
    for (Control* c : {&ui.Txt_kc90[column], &ui.Txt_opp_L[column]}) {
        c->set_back_color(platform::kColorButtonFace);
        c->set_text("");
        c->set_enabled(false);
    }
}

void Reset_support_table() {
    Model& m = model();
    MainWindowUi& ui = main_ui();
    const int nodes = std::clamp<int>(m.node_count, 0, kColumns);
    for (int i = 0; i < kColumns; ++i) {
        for (Control* c : {&ui.Txt_kc90[i], &ui.Txt_opp_L[i]}) {
            c->set_enabled(true);
            c->set_text("");
            c->set_back_color(kFieldAccepted);
        }
        ui.Lbl_opp_nr_val[i].set_caption("");
    }
    for (int i = 0; i < nodes; ++i) ui.Lbl_opp_nr_val[i].set_caption(platform::Format(i + 1, "0"));
    for (int i = nodes; i < kColumns; ++i)
        for (Control* c : {&ui.Txt_kc90[i], &ui.Txt_opp_L[i]}) {
            c->set_enabled(false);
            c->set_back_color(platform::kColorButtonFace);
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
        ui.Txt_kc90[k - 1].set_text(platform::Format(m.kc90[n], "0.0"));
        ui.Txt_opp_L[k - 1].set_text(platform::Format(m.bearing_length[n], "0.0"));
    }
    if (m.section_shape == SectionShape::Circle)
        for (int i = 0; i < kColumns; ++i) Set_support_column_no_input(i);
}

void Wire_support_table_handlers(MainWindowUi& ui) {
    // The fields store and check also while the program loads; their Enter keys are wired
    // with the other fields of the window.
    for (int i = 0; i < kColumns; ++i) {
        const auto n = static_cast<std::size_t>(i + 1);
        Control& kc90 = ui.Txt_kc90[i];
        kc90.on_got_focus = [&kc90] { Field_got_focus(kc90); };
        kc90.on_lost_focus = [&kc90, n] {
            Field_lost_focus(kc90, Positive_field_rule(model().kc90[n], " kc90 < 0 ", "kc90 < 0 ", "0.00", true));
        };
        Control& length = ui.Txt_opp_L[i];
        length.on_got_focus = [&length] { Field_got_focus(length); };
        length.on_lost_focus = [&length, n] {
            Field_lost_focus(length, Positive_field_rule(model().bearing_length[n], "Support length =< 0 ",
                                                         "Oppleggslengde =< 0 ", "0", false));
        };
    }
}

}  // namespace tovran
