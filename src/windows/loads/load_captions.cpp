// Captions of the three load windows in English and Norwegian.
#include "windows/loads/loads.h"

namespace tovran {

namespace {

struct LoadCaptions {
    const char* window;
    const char* clear;
    const char* moment;
    const char* uniform;
    const char* trapezoid;
    const char* point;
    const char* span;
};

const LoadCaptions kEng[3] = {
    {"Permanent loads (G)", "Remove all loads", "Moment loads (kNm, m)", "Uniform loads (kN/m)",
     "Trapezoidal loads (kN/m, m)", "Point loads (kN, m)", " Span"},
    {"Variable loads (Q1)", "Remove all loads", "Moment loads (kNm, m)", "Uniform loads (kN/m)",
     "Trapezoidal loads (kN/m, m)", "Point loads (kN, m)", " Span"},
    {"Variable loads (Q2)", "Remove all loads", "Moment loads (kNm, m)", "Uniform loads (kN/m)",
     "Trapezoidal loads (kN/m, m)", "Point loads (kN, m)", " Span"},
};

const LoadCaptions kNor[3] = {
    {"Permanente laster (G)", "Fjern alle laster", "Moment laster (kNm, m)", "Jevn fordelte laster (kN/m)",
     "Trapes laster (kN/m)", "Punkt laster (kN, m)", " Felt"},
    {"Variabel last (Q1)", "Fjern alle laster", "Moment laster (kNm ,m)", "Jevn fordelte laster kN/m)",
     "Trapes laster (kN/m)", "Punkt laster (kN, m)", " Felt"},
    {"Variabel last (Q2)", "Fjern alle laster", "Moment laster (kNm ,m)", "Jevn fordelte laster kN/m)",
     "Trapes laster (kN/m)", "Punkt laster (kN, m)", " Felt"},
};

void apply(int load_case, const LoadCaptions& c) {
    platform::Form& f = Load_window(load_case);
    const LoadWindowNames& n = Load_window_names(load_case);
    f.set_caption(c.window);
    f.ctl(n.clear).set_caption(c.clear);
    f.ctl("Fra_mom").set_caption(c.moment);
    f.ctl("Fra_jevn").set_caption(c.uniform);
    f.ctl("Fra_trap").set_caption(c.trapezoid);
    f.ctl("Fra_punkt").set_caption(c.point);
    for (const char* heading : {"Lblf_m", "Lblf_j", "Lblf_t", "Lblf_p"}) f.ctl(heading).set_caption(c.span);
}

}  // namespace

void Set_g_load_captions_eng() { apply(kCaseG, kEng[kCaseG]); }
void Set_g_load_captions_nor() { apply(kCaseG, kNor[kCaseG]); }
void Set_q1_load_captions_eng() { apply(kCaseQ1, kEng[kCaseQ1]); }
void Set_q1_load_captions_nor() { apply(kCaseQ1, kNor[kCaseQ1]); }
void Set_q2_load_captions_eng() { apply(kCaseQ2, kEng[kCaseQ2]); }
void Set_q2_load_captions_nor() { apply(kCaseQ2, kNor[kCaseQ2]); }

}  // namespace tovran
