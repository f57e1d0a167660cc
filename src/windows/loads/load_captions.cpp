// Captions of the three load windows in English and Norwegian.
#include "windows/loads/load_window_ui.h"
#include "windows/loads/loads.h"

namespace tovran {

namespace {

// The captions of one load window; `span` is shared by the span headings of all four tables, and
// the other column headings are not part of it.
struct LoadCaptions {
    const char* window;
    const char* clear;
    const char* moment;
    const char* uniform;
    const char* trapezoid;
    const char* point;
    const char* span;
};

// Indexed by load case, so kCaseG, kCaseQ1 and kCaseQ2 must lie in 0..2; the rows differ only in
// the window title.
const LoadCaptions kEng[3] = {
    {"Permanent loads (G)", "Remove all loads", "Moment loads (kNm, m)", "Uniform loads (kN/m)",
     "Trapezoidal loads (kN/m, m)", "Point loads (kN, m)", " Span"},
    {"Variable loads (Q1)", "Remove all loads", "Moment loads (kNm, m)", "Uniform loads (kN/m)",
     "Trapezoidal loads (kN/m, m)", "Point loads (kN, m)", " Span"},
    {"Variable loads (Q2)", "Remove all loads", "Moment loads (kNm, m)", "Uniform loads (kN/m)",
     "Trapezoidal loads (kN/m, m)", "Point loads (kN, m)", " Span"},
};

// Same indexing as kEng.
const LoadCaptions kNor[3] = {
    {"Permanente laster (G)", "Fjern alle laster", "Moment laster (kNm, m)", "Jevn fordelte laster (kN/m)",
     "Trapes laster (kN/m)", "Punkt laster (kN, m)", " Felt"},
    {"Variabel last (Q1)", "Fjern alle laster", "Moment laster (kNm ,m)", "Jevn fordelte laster kN/m)",
     "Trapes laster (kN/m)", "Punkt laster (kN, m)", " Felt"},
    {"Variabel last (Q2)", "Fjern alle laster", "Moment laster (kNm ,m)", "Jevn fordelte laster kN/m)",
     "Trapes laster (kN/m)", "Punkt laster (kN, m)", " Felt"},
};

// Load_window_ui creates the window, hidden, on its first use, so this call also builds a window
// that does not exist yet.
void apply(int load_case, const LoadCaptions& c) {
    LoadWindowUi& u = Load_window_ui(load_case);
    u.form.set_caption(c.window);
    u.clear.set_caption(c.clear);
    u.Fra_mom.set_caption(c.moment);
    u.Fra_jevn.set_caption(c.uniform);
    u.Fra_trap.set_caption(c.trapezoid);
    u.Fra_punkt.set_caption(c.point);
    // The value columns' headings are left as they were set when the window was created.
    for (platform::Control* heading : {&u.Lblf_m, &u.Lblf_j, &u.Lblf_t, &u.Lblf_p}) heading->set_caption(c.span);
}

}  // namespace

// Each setter pairs a case with its own row; the window's activation picks one by the current
// language.
void Set_g_load_captions_eng() { apply(kCaseG, kEng[kCaseG]); }
void Set_g_load_captions_nor() { apply(kCaseG, kNor[kCaseG]); }
void Set_q1_load_captions_eng() { apply(kCaseQ1, kEng[kCaseQ1]); }
void Set_q1_load_captions_nor() { apply(kCaseQ1, kNor[kCaseQ1]); }
void Set_q2_load_captions_eng() { apply(kCaseQ2, kEng[kCaseQ2]); }
void Set_q2_load_captions_nor() { apply(kCaseQ2, kNor[kCaseQ2]); }

}  // namespace tovran
