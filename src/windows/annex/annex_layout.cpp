#include "windows/annex/annex_layout.h"

#include "windows/main/main_window.h"

namespace tovran {

namespace {

struct AnnexLayout {
    const char* option_a;  // captions of Opt_610a and Opt_610b
    const char* option_b;
    double option_left;    // Left of both options, as a fraction of the width of their frame
    bool psi0;             // Fra_psi0 and Cmd_610a_b
    bool class_nor;        // Fra_class_nor
    bool class_swe;        // Fra_sik_class
    bool language;         // Fra_language, Cmd_eng, Cmd_nor
};

constexpr AnnexLayout kNorway{"6.10a", "6.10b", 0.05, true, true, false, true};
constexpr AnnexLayout kEurocode{"6.10a", "6.10b", 0.05, true, false, false, false};
constexpr AnnexLayout kSweden{"6.10a", "6.10b", 0.05, true, false, true, false};
constexpr AnnexLayout kUser{"a", "b", 0.3, false, false, false, false};

void Show_annex_controls(const AnnexLayout& l) {
    platform::Form& f = main_window();
    platform::Control& a = f.ctl("Opt_610a");
    platform::Control& b = f.ctl("Opt_610b");
    a.set_caption(l.option_a);
    b.set_caption(l.option_b);
    a.set_left(static_cast<float>(l.option_left * f.ctl("Fra_loadcomb_a_b").width()));
    b.set_left(a.left());
    f.ctl("Fra_psi0").set_visible(l.psi0);
    f.ctl("Cmd_610a_b").set_visible(l.psi0);
    f.ctl("Fra_class_nor").set_visible(l.class_nor);
    f.ctl("Fra_sik_class").set_visible(l.class_swe);
    for (const char* n : {"Fra_language", "Cmd_eng", "Cmd_nor"}) f.ctl(n).set_visible(l.language);
}

}  // namespace

void Show_annex_controls_norway() { Show_annex_controls(kNorway); }
void Show_annex_controls_eurocode() { Show_annex_controls(kEurocode); }
void Show_annex_controls_sweden() { Show_annex_controls(kSweden); }
void Show_annex_controls_user() { Show_annex_controls(kUser); }

}  // namespace tovran
