// The captions of the three load windows, written at each activation in the language in force
// (Norwegian for any code but "Eng"), word for word with their blanks.
#include <gtest/gtest.h>

#include <string>

#include "support/started_program.h"

namespace tovran {
namespace {

using testing_support::P;

// Expected texts for one language: the window title, the clear button, the four load frames, and
// the span heading that the four column labels share.
struct Captions {
    const char* window;
    const char* clear;
    const char* uniform;
    const char* trapezoid;
    const char* point;
    const char* moment;
    const char* span;
};

// The two load windows for Q1 and Q2 name their clear button alike, so the button name is kept per
// window.
struct WindowCase {
    const char* name;
    const char* clear_button;
    Captions eng, nor;
};

// Texts are compared exactly, so blanks, spacing and brackets must be copied as the windows write
// them.
const WindowCase kCases[] = {
    {"frm_T_egenlast", "cmd_e_last_clear",
     {"Permanent loads (G)", "Remove all loads", "Uniform loads (kN/m)", "Trapezoidal loads (kN/m, m)",
      "Point loads (kN, m)", "Moment loads (kNm, m)", " Span"},
     {"Permanente laster (G)", "Fjern alle laster", "Jevn fordelte laster (kN/m)", "Trapes laster (kN/m)",
      "Punkt laster (kN, m)", "Moment laster (kNm, m)", " Felt"}},
    {"frm_T_nyttelast", "cmd_n_last_clear",
     {"Variable loads (Q1)", "Remove all loads", "Uniform loads (kN/m)", "Trapezoidal loads (kN/m, m)",
      "Point loads (kN, m)", "Moment loads (kNm, m)", " Span"},
     {"Variabel last (Q1)", "Fjern alle laster", "Jevn fordelte laster kN/m)", "Trapes laster (kN/m)",
      "Punkt laster (kN, m)", "Moment laster (kNm ,m)", " Felt"}},
    {"frm_T_nyttelast_2", "cmd_n_last_clear",
     {"Variable loads (Q2)", "Remove all loads", "Uniform loads (kN/m)", "Trapezoidal loads (kN/m, m)",
      "Point loads (kN, m)", "Moment loads (kNm, m)", " Span"},
     {"Variabel last (Q2)", "Fjern alle laster", "Jevn fordelte laster kN/m)", "Trapes laster (kN/m)",
      "Punkt laster (kN, m)", "Moment laster (kNm ,m)", " Felt"}},
};

class LoadCaptions : public testing_support::StartedProgram {};

// English comes again after the unknown code, so a window that kept its last captions would fail
// instead of rewriting them.
TEST_F(LoadCaptions, EveryActivationWritesTheLanguageInForce) {
    // English, Norwegian, an unknown code, and English again: each opening shows its language.
    for (Language language : {Language::English, Language::Norwegian, Language::Unknown, Language::English}) {
        // The language is set on the model before the window is shown, since the captions are
        // written at activation.
        model().ui_language = language;
        for (const WindowCase& w : kCases) {
            SCOPED_TRACE(std::string(w.name) + " " + Language_text(language));
            // Any language other than English expects the Norwegian texts, so Language::Unknown
            // checks against `w.nor`.
            const Captions& c = language == Language::English ? w.eng : w.nor;
            platform::Form& f = P().form(w.name);
            f.show(false);
            // Captions are read only after `show`, once the activation has written them.
            EXPECT_EQ(f.caption(), c.window);
            EXPECT_EQ(f.ctl(w.clear_button).caption(), c.clear);
            EXPECT_EQ(f.ctl("Fra_jevn").caption(), c.uniform);
            EXPECT_EQ(f.ctl("Fra_trap").caption(), c.trapezoid);
            EXPECT_EQ(f.ctl("Fra_punkt").caption(), c.point);
            EXPECT_EQ(f.ctl("Fra_mom").caption(), c.moment);
            for (const char* heading : {"Lblf_j", "Lblf_t", "Lblf_p", "Lblf_m"})
                EXPECT_EQ(f.ctl(heading).caption(), c.span) << heading;
            // Hiding each window lets the next round's `show` activate it again.
            f.hide();
        }
    }
}

}  // namespace
}  // namespace tovran
