// The legend line along the top of each load diagram: the load case and its partial factors for
// the serviceability and the ultimate limit state under the combination expression in force.
#include <string>

#include "model/model.h"
#include "platform/format.h"
#include "windows/results/results_display.h"

namespace tovran {

using platform::Control;
using platform::Surface;

namespace {

void print_at(Surface& s, float x, float y, const std::string& text) {
    s.current_x = x;
    s.current_y = y;
    s.print(text);
}

// The case label of the diagram in progress, in the language of the interface.
void print_case_label(Surface& s, float x, float y, const std::string& nor, const std::string& eng) {
    s.state.fore_color = platform::kColorBlack;
    s.state.font.size = 9;
    s.state.font.bold = false;
    print_at(s, x, y + 90, model().ui_language == Language::English ? eng : nor);
}

// One label and its factor: the label blue, the factor black, both 7 pt.
void print_factor(Surface& s, float label_x, float value_x, float y, const std::string& label, float value) {
    s.state.font.size = 7;
    s.state.fore_color = platform::kColorBlue;
    print_at(s, label_x, y, label);
    s.state.fore_color = platform::kColorBlack;
    print_at(s, value_x, y, platform::Format(value, "##0.00"));
}

struct CaseLabels {
    const char* nor;
    const char* eng;
};

// Draws the line of whichever case is being drawn; the permanent load's line sits 10 lower,
// since its diagram's base level is 10 higher.
template <class PrintLine>
void draw_legend(Control& picture, float x, float y, PrintLine print_line) {
    const Model& m = model();
    Surface& s = picture.surface();
    s.current_x = x;
    s.current_y = y + 90;
    s.state.fore_color = platform::kColorBlue;
    s.state.font.name = "Arial";
    s.state.font.size = 8;
    if (m.plotting_q1_loads == kTrue) print_line(picture, x, y, CaseLabels{"Variabel last Q1:", "Variable load Q1:"});
    if (m.plotting_q2_loads == kTrue) print_line(picture, x, y, CaseLabels{"Variabel last Q2:", "Variable load Q2: "});
    if (m.plotting_g_loads == kTrue)
        print_line(picture, x, y - 10, CaseLabels{"Permanent last (G):", "Permanent load (G):"});
    s.state.fore_color = platform::kColorBlack;
}

bool expression_a() { return model().combination_equation == CombinationEquation::Eq610a; }

}  // namespace

void Print_factor_legend_line(Control& picture, float x, float y, float sls, float f610a, float f610b,
                              const std::string& nor_label, const std::string& eng_label) {
    Surface& s = picture.surface();
    print_case_label(s, x, y, nor_label, eng_label);
    print_factor(s, x + 38, x + 43, y + 88, "SLS:", sls);
    s.state.fore_color = platform::kColorBlue;
    print_at(s, x + 48, y + 88, "ULS:");
    if (expression_a())
        print_factor(s, x + 53, x + 63, y + 88, "Eq. 6.10a:", f610a);
    else
        print_factor(s, x + 53, x + 63, y + 88, "Eq. 6.10b:", f610b);
}

void Print_user_factor_legend_line(Control& picture, float x, float y, float sls_a, float sls_b, float uls_a,
                                   float uls_b, const std::string& nor_label, const std::string& eng_label) {
    Surface& s = picture.surface();
    const bool a = expression_a();
    print_case_label(s, x, y, nor_label, eng_label);
    print_factor(s, x + 35, x + 40, y + 88, "SLS:", a ? sls_a : sls_b);
    s.state.fore_color = platform::kColorBlue;
    print_at(s, x + 55, y + 88, "ULS:");
    if (a)
        print_factor(s, x + 62, x + 80, y + 88, "Design situation a:", uls_a);
    else
        print_factor(s, x + 62, x + 80, y + 88, "Design situation b:", uls_b);
}

void Draw_load_factor_legend(Control& picture, float& x, float& y, float& sls, float& f610a, float& f610b) {
    draw_legend(picture, x, y, [&](Control& p, float lx, float ly, CaseLabels l) {
        Print_factor_legend_line(p, lx, ly, sls, f610a, f610b, l.nor, l.eng);
    });
}

void Draw_user_factor_legend(Control& picture, float& x, float& y, float& sls_a, float& sls_b, float& uls_a,
                             float& uls_b) {
    draw_legend(picture, x, y, [&](Control& p, float lx, float ly, CaseLabels l) {
        Print_user_factor_legend_line(p, lx, ly, sls_a, sls_b, uls_a, uls_b, l.nor, l.eng);
    });
}

}  // namespace tovran
