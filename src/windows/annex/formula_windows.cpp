// The read-only windows of the national choices: the combination formulas of EN 1990 (6.10a,
// 6.10b and the final deflection) and the psi0 / psi2 values by category of imposed load.
#include "windows/annex/formula_windows.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "model/model.h"
#include "platform/window_ui.h"
#include "windows/main/main_window.h"

namespace tovran {

using platform::Control;
using platform::ControlKind;

namespace {

// ---- Combination formulas ----------------------------------------------------------------------

struct FormulaWindowUi {
    // Holds the form whose controls the TOVRAN_UI_CONTROL members name; create_controls returns
    // one of these after adding each control named here.
    explicit FormulaWindowUi(platform::Form& f) : form(f) {}
    platform::Form& form;
    TOVRAN_UI_CONTROL(Fra_outer);
    TOVRAN_UI_CONTROL(Lbl_head_1);
    TOVRAN_UI_CONTROL(Lbl_head_2);
    TOVRAN_UI_CONTROL(Fra_inner);
    TOVRAN_UI_CONTROL(Fra_uls);
    TOVRAN_UI_CONTROL(Lbl_610a);
    TOVRAN_UI_CONTROL(Lbl_610a_formula);
    TOVRAN_UI_CONTROL(Lbl_610b);
    TOVRAN_UI_CONTROL(Lbl_610b_formula);
    TOVRAN_UI_CONTROL(Fra_sls);
    TOVRAN_UI_CONTROL(Lbl_sls_formula);
    TOVRAN_UI_CONTROL(Cmd_ok);
};

// A designed place in twips: left and top within the container, then the size.
struct Rect {
    float left, top, width, height;
};

struct Titles {
    const char* window;
    const char* head_1;
    const char* head_2;
};

// Designed places of the controls, in twips within their frames (the frames and formulas are
// widened to their frame when the window is laid out).
struct FormulaPlaces {
    // The braced tables below fill these nine places by position, so their order must match this
    // one.
    Rect outer, head_1, head_2, inner, uls, formula, sls, sls_formula, ok;
};

constexpr FormulaPlaces kRecommendedPlaces{{0, 0, 5175, 5415},      {360, 240, 4215, 375},  {360, 240, 4215, 975},
                                           {240, 1320, 4695, 3135}, {120, 240, 4335, 1335}, {960, 240, 3135, 375},
                                           {120, 1800, 4575, 975},  {120, 360, 4335, 375},  {2040, 4680, 855, 495}};
// The Nordic places serve both the Norwegian and the Swedish window.
constexpr FormulaPlaces kNordicPlaces{{0, 0, 5535, 5055},     {360, 240, 4455, 255},  {480, 480, 4335, 255},
                                      {120, 960, 5175, 2895}, {120, 240, 4935, 1335}, {960, 240, 3735, 375},
                                      {120, 1800, 5055, 855}, {120, 360, 4935, 375},  {2400, 4200, 855, 495}};

// What differs between the three windows: the formulas, the designed height and places, and the
// titles.
struct FormulaWindowKind {
    const char* name;
    // The formulas as the load factors of the choice compute them.
    const char* formula_610a;
    const char* formula_610b;
    const char* sls_title;
    // The designed window height in twips; Form_Load keeps it unless the OK button needs more.
    float height;
    const FormulaPlaces* places;
    Titles english;
    const Titles* norwegian;  // the titles under the Norwegian language; null: the English ones
};

// The serviceability formula is the same in all three windows; only the title of its frame
// differs.
constexpr const char* kSlsFormula = "G *(1+kdef) + Q1*(1+ps2_1*kdef) + Q2*(ps0_2+ps2_2*kdef)";
constexpr const char* kHeadEnglish = "The following combinations of basic loads and loadfactors";
// Only the Norwegian window points at these, so it is the only one whose titles change under the
// Norwegian language.
constexpr Titles kNorwegianTitles{"Design situasjon 6.10a og 6.10b, Norge",
                                  "Følgende kombinasjoner av basis laster og lastfaktorer",
                                  "er brukt for å etablere design situasjon 6.10a og 6.10b"};

const FormulaWindowKind kFormulaWindows[] = {
    {"Frm_Tovran_loadcomb_ec",
     "1.35*G + 1.5*psi0_1*Q1 +1.5*psi0_2*Q2",
     "0.85*1.35*G + 1.5*Q1 +1.5*psi0_2*Q2",
     "SLS (Characteristic combination)",
     5280,
     &kRecommendedPlaces,
     {"Loadcombination 6.10a og 6.10b , EC", kHeadEnglish, "are used to establish design situasjon 6.10a og 6.10.b"},
     nullptr},
    // Under the Norwegian choice Kfi scales the variable actions only: G keeps 1.35 and 0.89 x 1.35.
    {"Frm_Tovran_loadcomb_no",
     "1.35*G + Kfi*1.5*psi0_1*Q1 + Kfi*1.5*psi0_2*Q2",
     "0.89*1.35*G + Kfi*1.5*Q1 + Kfi*1.5*psi0_2*Q2",
     "SLS ",
     5265,
     &kNordicPlaces,
     {"Design situation 6.10a og 6.10b, Norway", kHeadEnglish,
      "are used to establish design situation 6.10a and 6.10b"},
     &kNorwegianTitles},
    // Under the Swedish choice Sk scales every term, the Q2 term of 6.10b included.
    {"frm_Tovran_loadcomb_sw",
     "Sk*1.35*G + Sk*1.5*psi0_1*Q1 + Sk*1.5*psi0_2*Q2",
     "Sk*0.89*1.35*G + Sk*1.5*Q1 + Sk*1.5*psi0_2*Q2",
     "SLS ",
     5370,
     &kNordicPlaces,
     {"Design situation 6.10a og 6.10b, Sweden", kHeadEnglish,
      "are used to establish design situation 6.10a and 6.10b"},
     nullptr},
};

void place(Control& c, const Rect& r) { c.move(r.left, r.top, r.width, r.height); }

// A formula or row title: single border, the window colours of the system.
Control& boxed_label(platform::Form& f, const char* name, Control& in, const Rect& r, const std::string& caption) {
    // The label is added inside the given frame, so its Rect is measured within that frame rather
    // than the window.
    Control& c = f.add(ControlKind::Label, name, -1, &in);
    place(c, r);
    c.set_border(true);
    c.set_back_color(platform::kColorWindow);
    c.set_fore_color(platform::kColorWindowText);
    c.set_caption(caption);
    return c;
}

// One class serves all three formula windows: kind_ selects the formulas, titles and places, and
// FormWithUi gives named access to the controls that create_controls made.
class FormulaWindow : public platform::FormWithUi<FormulaWindowUi> {
public:
    explicit FormulaWindow(const FormulaWindowKind& s)
        : FormWithUi(s.name, [&s](platform::Form& f) { return create_controls(f, s); }), kind_(s) {
        // OK only unloads; the window edits nothing, so there is nothing to read back.
        ui().Cmd_ok.on_click = [this] { unload(); };
    }

    // Sizes the window from the main window on every load, then widens the frames to the new
    // width; the designed places supply only the starting tops and heights.
    void Form_Load() override {
        FormulaWindowUi& u = ui();
        platform::Form& main = main_window();
        // Example: a main window 12000 twips wide gives a window 4440 wide, which the move below
        // centres at main.left() + 3780.
        const float w = 0.37f * main.width();
        // The window reaches at least below its OK button (the recommended window's designed
        // height would cut the button off).
        const Control& ok = u.Cmd_ok;
        const float needed = ok.top() + ok.height() + 120 + platform::kTitleBarTwips + platform::kBorderTwips;
        // Recommended window: 4680 + 495 + 120 = 5295 already exceeds its 5280 designed height
        // before the title bar and border are added, so the maximum picks the computed height.
        const float h = std::max(kind_.height, needed);
        move(main.left() + (main.width() - w) / 2, main.top() + (main.height() - h) / 2, w, h);
        Control& outer = u.Fra_outer;
        const float client_height = h - platform::kTitleBarTwips - platform::kBorderTwips;
        // The outer frame is clipped to the client area so that its lower edge shows; its left and
        // width follow the new window width.
        outer.move(0.019f * w, outer.top(), 0.95f * w, std::min(outer.height(), client_height));
        // The headings follow the outer frame's new size: 5% in from its left, the first at 5% of
        // its height and the second directly under it.
        u.Lbl_head_1.set_left(0.05f * outer.width());
        u.Lbl_head_2.set_left(u.Lbl_head_1.left());
        u.Lbl_head_1.set_top(0.05f * outer.height());
        u.Lbl_head_2.set_top(u.Lbl_head_1.top() + u.Lbl_head_1.height());
        // The frames and formulas span the window's width, 120 twips in from the right edge of
        // their frame, so that no formula is cut and no edge falls on its frame's edge.
        auto span = [](Control& c) { c.set_width(c.container()->width() - c.left() - 120); };
        // Order matters: Fra_inner is widened before the frames inside it, and those before their
        // formulas, because span reads each container's width as already updated.
        for (Control* c :
             {&u.Fra_inner, &u.Fra_uls, &u.Fra_sls, &u.Lbl_610a_formula, &u.Lbl_610b_formula, &u.Lbl_sls_formula})
            span(*c);
    }

    // The titles are chosen on every activation, so a language change shows the next time the
    // window comes forward; a kind without Norwegian titles always shows English.
    void Form_Activate() override {
        const Titles& t =
            kind_.norwegian && model().ui_language == Language::Norwegian ? *kind_.norwegian : kind_.english;
        set_caption(t.window);
        ui().Lbl_head_1.set_caption(t.head_1);
        ui().Lbl_head_2.set_caption(t.head_2);
    }

private:
    static FormulaWindowUi create_controls(platform::Form& f, const FormulaWindowKind& s) {
        const FormulaPlaces& at = *s.places;
        // The form starts at 0,0; Form_Load later moves it over the main window.
        f.move(0, 0, at.outer.width, s.height);  // the width follows the main window on loading
        f.set_caption(s.english.window);
        Control& outer = f.add(ControlKind::Frame, "Fra_outer");
        place(outer, at.outer);
        for (auto [name, r] : {std::pair{"Lbl_head_1", at.head_1}, std::pair{"Lbl_head_2", at.head_2}}) {
            Control& head = f.add(ControlKind::Label, name, -1, &outer);
            place(head, r);
            head.set_fore_color(platform::kColorBlue);
        }
        Control& inner = f.add(ControlKind::Frame, "Fra_inner", -1, &outer);
        place(inner, at.inner);
        Control& uls = f.add(ControlKind::Frame, "Fra_uls", -1, &inner);
        place(uls, at.uls);
        uls.set_caption("ULS");
        // The row titles have fixed places shared by both layouts; only the formula boxes take
        // theirs from the table.
        boxed_label(f, "Lbl_610a", uls, {120, 240, 735, 375}, "6.10a :");
        boxed_label(f, "Lbl_610a_formula", uls, at.formula, s.formula_610a);
        boxed_label(f, "Lbl_610b", uls, {120, 720, 735, 375}, "6.10b :");
        // The 6.10b formula reuses the 6.10a formula's left, width and height one row lower at
        // 720, level with its row title.
        boxed_label(f, "Lbl_610b_formula", uls, {at.formula.left, 720, at.formula.width, at.formula.height},
                    s.formula_610b);
        Control& sls = f.add(ControlKind::Frame, "Fra_sls", -1, &inner);
        place(sls, at.sls);
        sls.set_caption(s.sls_title);
        boxed_label(f, "Lbl_sls_formula", sls, at.sls_formula, kSlsFormula);
        // OK sits in the outer frame, so Form_Load's height check measures its top from that
        // frame, whose top is 0 in both tables.
        Control& ok = f.add(ControlKind::CommandButton, "Cmd_ok", -1, &outer);
        place(ok, at.ok);
        ok.set_caption("OK");
        return FormulaWindowUi(f);
    }

    const FormulaWindowKind& kind_;
};

// ---- psi0 / psi2 by category of imposed load -----------------------------------------------------

// The rows in their order; the second snow row is the recommended window's only.
constexpr std::array<const char*, 10> kCategoryRows{"Lbl_a", "Lbl_b", "Lbl_c",  "Lbl_d",  "Lbl_e",
                                                    "Lbl_f", "Lbl_g", "Lbl_h1", "Lbl_h2", "Lbl_w"};
// EN 1990 Table A1.1: psi0 and psi2 of the rows above (the wind row has no psi2).
constexpr std::array<const char*, 10> kPsi0{"0.7", "0.7", "0.7", "0.7", "1.0", "0.7", "0.7", "0.7", "0.5", "0.6"};
// The indexes of these arrays line up with kCategoryRows: index 8 is the second snow row and index
// 9 the wind row.
constexpr std::array<const char*, 10> kPsi2{"0.3", "0.3", "0.6", "0.6", "0.8", "0.6", "0.3", "0.2", "0.0", nullptr};

// The texts one window shows in one language; rows[r] captions the label kCategoryRows[r].
struct CategoryTexts {
    const char* window;
    const char* frame;
    std::array<const char*, 10> rows;  // null: no such row
};

const CategoryTexts kCategoryEc{
    "Recommended values of psi0/psi2 values, Eurocode",
    "Imposed loads in buildings",
    {"A : Domestic, residential areas", "B : Office areas", "C : Congregation areas", "D : Shopping areas",
     "E : Storage areas", "F : Traffic areas, vechicle weight < 30kN", "G : Traffic areas, vechicle weight > 30kN",
     "H, Roof : Snow , altitude H > 1000 m a.s.l", "H, Roof : Snow, altitude H =< 1000 m a.s.l", "Wind loads"}};
// Shared by the Norwegian window's English texts and the Swedish window; index 8 is null because
// neither has a second snow row.
constexpr std::array<const char*, 10> kCategoryRowsEnglish{"A : Domestic, residential areas",
                                                           "B : Office areas",
                                                           "C : Congregation areas",
                                                           "D : Shopping areas",
                                                           "E : Storage areas",
                                                           "F : Traffic areas, vechicle weight < 30kN",
                                                           "G : Traffic areas, vechicle weight > 30kN",
                                                           "H, Roof : Snow ",
                                                           nullptr,
                                                           "Wind load"};
const CategoryTexts kCategoryNoEnglish{"Recommended values of psi0/psi2 factors, Norway",
                                       "Imposed loads in buildings category", kCategoryRowsEnglish};
const CategoryTexts kCategorySw{"Recommended values of psi0/psi2 factors, Sweden",
                                "Imposed loads in buildings category", kCategoryRowsEnglish};
const CategoryTexts kCategoryNoNorwegian{
    "Anbefalte verdier for psi0/Psi2 faktorer, Norge",
    "Nyttelastkategorier for bygninger",
    {"A : Boliger", "B : Kontorer", "C : Forsamlingslokaler", "D : Butikker", "E : Lager",
     "F : Trafikk arealer, kjøretøyvekt < 30kN", "G :  Trafikk arealer, kjøretøyvekt > 30kN", "H, Tak : Snø ", nullptr,
     "Vind laster"}};

struct CategoryWindowKind {
    const char* name;
    const CategoryTexts* english;
    const CategoryTexts* norwegian;  // null: the window shows English texts in both languages
    float picture_top;               // as a fraction of the frame's height
    // Decides whether Lbl_h2 and its psi labels are created at all; only the recommended window
    // has them.
    bool two_snow_rows;
};

const CategoryWindowKind kCategoryWindows[] = {
    {"frm_Tovran_cat_ec", &kCategoryEc, nullptr, 0.1f, true},
    {"frm_Tovran_cat_no", &kCategoryNoEnglish, &kCategoryNoNorwegian, 0.05f, false},
    {"frm_Tovran_cat_sw", &kCategorySw, nullptr, 0.05f, false},
};

// Unlike the formula windows, this one finds its controls by name, using find wherever a row may
// not have been created for this kind.
class CategoryWindow : public platform::Form {
public:
    explicit CategoryWindow(const CategoryWindowKind& s) : Form(s.name), kind_(s) {
        create_controls();
        ctl("Cmd_ok").on_click = [this] { unload(); };
    }

    // Sizes the window from the main window (40% by 54%), then places the frame, the picture
    // inside it, and the rows stacked down the picture.
    void Form_Load() override {
        platform::Form& main = main_window();
        const float w = 0.4f * main.width(), h = 0.54f * main.height();
        move(main.left() + (main.width() - w) / 2, main.top() + (main.height() - h) / 2, w, h);
        Control& frame = ctl("Fra_build_cat");
        // Example: a window 4000 by 5000 gets a frame at 80,150 sized 3680 by 3900.
        frame.move(0.02f * w, 0.03f * h, 0.92f * w, 0.78f * h);
        const float fw = frame.width(), fh = frame.height();
        Control& pic = ctl("Pic_build_cat");
        // With picture_top 0.1, a height of 0.9 of the frame reaches exactly the frame's lower
        // edge.
        pic.move(0.05f * fw, kind_.picture_top * fh, 0.9f * fw, 0.9f * fh);
        const Control* previous = nullptr;
        for (std::size_t r = 0; r < kCategoryRows.size(); ++r) {
            Control* name = find(kCategoryRows[r]);
            // A row not created for this kind (Lbl_h2 outside the recommended window) is skipped,
            // and previous stays on the last row placed.
            if (!name) continue;
            Control& psi0 = ctl(std::string(kCategoryRows[r]) + "_psi0");
            Control* psi2 = find(std::string(kCategoryRows[r]) + "_psi2");
            // Lbl_a is always created, so it is the first row placed; each later row copies its
            // left and width and the psi columns of Lbl_a.
            if (!previous) {
                name->move(0.02f * fw, 0.05f * fh, 0.6f * pic.width(), name->height());
                psi0.move(0.6f * fw, name->top());
                if (psi2) psi2->move(0.75f * fw, name->top());
            } else {
                const Control& first = ctl("Lbl_a");
                // Example: with a frame 3900 high, Lbl_a sits at 195 with height 300, so Lbl_b
                // goes to 195 + 300 + 100 = 595; Lbl_f is 345 high, so the row after it drops 45
                // further.
                name->move(first.left(), previous->top() + previous->height() + 100, first.width(), name->height());
                psi0.move(ctl("Lbl_a_psi0").left(), name->top());
                if (psi2) psi2->move(ctl("Lbl_a_psi2").left(), name->top());
            }
            // The psi2 column keeps its right edge inside the picture.
            if (psi2) psi2->set_width(std::min(psi2->width(), pic.width() - psi2->left()));
            // kPsi0 and kPsi2 are read at the same index r, so each value lands on its own row.
            psi0.set_caption(std::string("psi0 = ") + kPsi0[r]);
            if (psi2) psi2->set_caption(std::string("psi2 = ") + kPsi2[r]);
            previous = name;
        }
        Control& ok = ctl("Cmd_ok");
        // OK goes 100 twips below the frame; its left is 40% of the frame's width, measured from
        // the window's edge.
        ok.move(0.4f * fw, frame.top() + fh + 100);
    }

    void Form_Activate() override {
        const CategoryTexts& t =
            kind_.norwegian && model().ui_language == Language::Norwegian ? *kind_.norwegian : *kind_.english;
        set_caption(t.window);
        ctl("Fra_build_cat").set_caption(t.frame);
        // A caption is set only where the row exists and the language's table has a text for it,
        // so a null entry leaves the label unchanged.
        for (std::size_t r = 0; r < kCategoryRows.size(); ++r)
            if (Control* name = find(kCategoryRows[r]); name && t.rows[r]) name->set_caption(t.rows[r]);
    }

    // The Setup window that opened this one becomes the active window again.
    void Form_Unload() override {
        // Nothing is reactivated while the program is ending.
        if (program_ended()) return;
        auto& p = platform::platform();
        // Only a Setup window that is already loaded and visible is reactivated.
        platform::Form* setup = p.loaded_form("frm_Tovran_default");
        // Its Form_Activate reapplies the stored settings; the call goes through the platform's
        // fire rather than being made directly.
        if (setup && setup->visible()) p.fire([setup] { setup->Form_Activate(); });
    }

private:
    void create_controls() {
        // The designed size only; Form_Load resizes and places everything.
        move(0, 0, 6000, 6000);
        Control& frame = add(ControlKind::Frame, "Fra_build_cat");
        Control& pic = add(ControlKind::PictureBox, "Pic_build_cat", -1, &frame);
        pic.set_back_color(platform::kColorWhite);
        for (std::size_t r = 0; r < kCategoryRows.size(); ++r) {
            // Index 8 is Lbl_h2; windows with one snow row never create it, which is why Form_Load
            // and Form_Activate look the rows up with find.
            if (r == 8 && !kind_.two_snow_rows) continue;
            const std::string row = kCategoryRows[r];
            auto label = [&](const std::string& name, float w, float h) {
                Control& c = add(ControlKind::Label, name, -1, &pic);
                c.move(0, 0, w, h);
                c.set_back_color(platform::kColorWhite);
                c.set_fore_color(platform::kColorWindowText);
            };
            // Each label starts at 0,0 with only a size; Lbl_f is 345 high instead of 300.
            label(row, 3000, row == "Lbl_f" ? 345 : 300);
            label(row + "_psi0", 855, 300);
            // The wind row has no psi2 value, so no psi2 label is made for it.
            if (kPsi2[r]) label(row + "_psi2", 855, 300);
        }
        // OK belongs to the window rather than the frame, so Form_Load places it below the frame.
        Control& ok = add(ControlKind::CommandButton, "Cmd_ok");
        ok.move(0, 0, 855, 495);
        ok.set_caption("OK");
    }

    const CategoryWindowKind& kind_;
};

}  // namespace

// Registers one factory per kind under its window name; each factory makes a new window bound to
// its entry in the static table.
void Register_formula_and_category_forms() {
    auto& p = platform::platform();
    for (const FormulaWindowKind& s : kFormulaWindows)
        p.register_form(s.name, [&s] { return std::make_unique<FormulaWindow>(s); });
    for (const CategoryWindowKind& s : kCategoryWindows)
        p.register_form(s.name, [&s] { return std::make_unique<CategoryWindow>(s); });
}

}  // namespace tovran
