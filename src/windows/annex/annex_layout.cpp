/*
 * Sets the main window's controls that follow the national choice from one constant AnnexLayout
 * record per choice, and fills the class and psi0 labels from the model. Each public
 * Show_annex_controls_* routine hands its record to the shared Show_annex_controls, which captions
 * and places both options and shows or hides the psi0, class and language controls.
 * Show_load_factors only reads the model and writes label captions; it neither shows nor hides any
 * frame.
 */
#include "windows/annex/annex_layout.h"

#include <cstdint>

#include "model/codes.h"
#include "model/model.h"
#include "platform/format.h"
#include "windows/main/main_window_ui.h"

namespace tovran {

namespace {

struct AnnexLayout {
    const char* option_a;  // captions of Opt_610a and Opt_610b
    const char* option_b;
    // Example: the user record's 0.3 over a frame 4000 wide puts both options at 1200; the other
    // choices' 0.05 puts them at 200.
    double option_left;    // Left of both options, as a fraction of the width of their frame
    bool psi0;             // Fra_psi0 and Cmd_610a_b
    bool class_nor;        // Fra_class_nor
    bool class_swe;        // Fra_sik_class
    bool language;         // Fra_language, Cmd_eng, Cmd_nor
};

// The fields follow AnnexLayout's order: option captions, left fraction, then psi0, Norwegian
// class, Swedish class and language.
constexpr AnnexLayout kNorway{"6.10a", "6.10b", 0.05, true, true, false, true};
constexpr AnnexLayout kEurocode{"6.10a", "6.10b", 0.05, true, false, false, false};
constexpr AnnexLayout kSweden{"6.10a", "6.10b", 0.05, true, false, true, false};
constexpr AnnexLayout kUser{"a", "b", 0.3, false, false, false, false};

void Show_annex_controls(const AnnexLayout& l) {
    MainWindowUi& ui = main_ui();
    platform::Control& a = ui.Opt_610a;
    platform::Control& b = ui.Opt_610b;
    a.set_caption(l.option_a);
    b.set_caption(l.option_b);
    a.set_left(static_cast<float>(l.option_left * ui.Fra_loadcomb_a_b.width()));
    // b copies a's computed left, so the two options always stand in one column.
    b.set_left(a.left());
    ui.Fra_psi0.set_visible(l.psi0);
    ui.Cmd_610a_b.set_visible(l.psi0);
    ui.Fra_class_nor.set_visible(l.class_nor);
    ui.Fra_sik_class.set_visible(l.class_swe);
    for (platform::Control* c : {&ui.Fra_language, &ui.Cmd_eng, &ui.Cmd_nor}) c->set_visible(l.language);
}

// The class frame shared by Sweden, Finland and Denmark.
void show_class_labels(MainWindowUi& ui, std::int16_t cls, const char* symbol, float factor) {
    ui.Lbl_safe_fac_sdf.set_caption(platform::Format(static_cast<int>(cls), "0"));
    ui.Lbl_kfi_sfd_1.set_caption(symbol);
    ui.Lbl_kfi_sfd_2.set_caption(platform::Format(factor, "0.00"));
}

}  // namespace

void Show_load_factors() {
    const Model& m = model();
    MainWindowUi& ui = main_ui();
    ui.Lbl_psi0_1_2.set_caption(platform::Format(m.psi0_q1, "0.0"));
    ui.Lbl_psi0_2_2.set_caption(platform::Format(m.psi0_q2, "0.0"));
    switch (m.annex_code) {
        case Annex::Norway:
            // Only class 1 reads "1"; any other stored value shows as the "2 - 4" group.
            ui.Lbl_safe_fac.set_caption(m.reliability_class_nor == 1 ? "1" : "2 - 4");
            ui.Lbl_kfi_1.set_caption("Kfi =");
            ui.Lbl_kfi_2.set_caption(platform::Format(m.kfi_nor, "0.00"));
            break;
        case Annex::Sweden: show_class_labels(ui, m.safety_class_swe, "Sk =", m.sk_swe); break;
        case Annex::Finland: show_class_labels(ui, m.reliability_class_fin, "Kfi =", m.kfi_fin); break;
        case Annex::Denmark: show_class_labels(ui, m.reliability_class_den, "Kfi =", m.kfi_den); break;
        // The recommended and user choices leave the class labels as they were.
        default: break;  // no class frame
    }
}

void Show_annex_controls_norway() { Show_annex_controls(kNorway); }
void Show_annex_controls_eurocode() { Show_annex_controls(kEurocode); }
void Show_annex_controls_sweden() { Show_annex_controls(kSweden); }
void Show_annex_controls_user() { Show_annex_controls(kUser); }

}  // namespace tovran
