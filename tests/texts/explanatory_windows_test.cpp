// The explanatory windows: where they open, their captions and texts in each language, the
// subscripts placed after the letters they belong to, and the texts kept inside their pictures.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <memory>
#include <string>
#include <vector>

#include "support/proportional_metrics.h"
#include "support/started_program.h"
#include "windows/design/design_forms.h"
#include "windows/texts/explanatory_texts.h"

namespace tovran {
namespace {

using platform::Control;
using platform::DrawOp;
using platform::Form;
using testing_support::P;

// Only two colours are expected; `Expect_text` maps them to the platform's black and blue.
enum Colour { Black, Blue };

// One drawn line: where it starts in the picture's scale (0 to 100 each way, y upward), whether it
// is bold, its colour and its exact text.
struct Line {
    double x, y;
    bool bold;
    Colour colour;
    const char* text;
};

// A subscript: drawn at height y where the last `after` of the line above it ends.
struct Sub {
    // `line` is the whole line the subscript belongs to; `after` is searched with rfind, so its
    // last occurrence counts, e.g. the final "f" of the formula, not the "f" of "factor" or "Uf".
    const char* line;
    const char* after;
    double y;
    const char* text;
};

// The lines in the order they are drawn, then the subscripts in the order they are drawn;
// `Expect_text` matches drawn texts by position, so both orders matter.
struct Text {
    std::vector<Line> lines;
    std::vector<Sub> subs = {};
};

// The texts word for word as the windows must show them, blanks included.
const Text kServiceEng{{
    {2, 95, true, Black, "Definision of service classes :"},
    {2, 83, false, Black, "Class 1:"},
    {18, 83, false, Black, "The average moisture content of soft wood < 12 %"},
    {2, 71, false, Black, "Class 2 :"},
    {18, 71, false, Black, "The average moisture content of soft wood < 20 %"},
    {2, 53, false, Black, "Class 3 :"},
    {18, 53, false, Black, "Higher moisture content than service Class 2"},
}};
const Text kServiceNor{{
    {2, 95, true, Black, "Definisjon av klimaklasser :"},
    {2, 83, false, Black, "Klasse 1 :"},
    {18, 83, false, Black, "Bjelker innendørs i rom som er vanligvis oppvarmet."},
    {18, 74, false, Black, "Bjelker i yttervegger som vanligvis er oppvarmet"},
    {18, 68, false, Black, "og som er beskyttet av dampsperre på varm side"},
    {18, 62, false, Black, "og av vidsperre og luftet kledning på motsatt side."},
    {2, 53, false, Black, "Klasse 2 :"},
    {18, 53, false, Black, "Bjelker i bygninger som ikke er oppvarmet men ventilert"},
    {18, 47, false, Black, "samt bjelker i friluft som er beskyttet mot regn."},
    {2, 38, false, Black, "Klasse 3 :"},
    {18, 38, false, Black, "Bjelker som ikke er beskyttet mot regn"},
}};
const Text kDurationEng{{
    {2, 95, true, Black, "Definition of Load-duration classes :"},
    {2, 83, false, Black, "Permanent :"},
    {30, 83, false, Black, "Self-weight, (more than 10 years)"},
    {2, 74, false, Black, "Long-term :"},
    {30, 74, false, Black, "Storage, (6 months - 10 years)"},
    {2, 62, false, Black, "Medium-term :"},
    {30, 62, false, Black, "Imposed floor load, snow, (1 week - 6 months)"},
    {2, 50, false, Black, "Short-term :"},
    {30, 50, false, Black, "Wind,snow  (less than a week)"},
    {2, 38, false, Black, "Instantaneous :"},
    {30, 38, false, Black, "Wind and accidental loads"},
    {2, 29, false, Blue, "NB :"},
    {30, 23, false, Blue, "If a loacombination consist of loads from different"},
    {30, 17, false, Blue, "load-duration classes, the user must choose the load"},
    {30, 11, false, Blue, "with the shortest duration for calculating kmod"},
}};
const Text kDurationNor{{
    {2, 95, true, Black, "Definisjon av lastvarighetsklasser :"},
    {2, 83, false, Black, "Permanent :"},
    {30, 83, false, Black, "Egenlast, (mer enn 10 år)"},
    {2, 74, false, Black, "Langtidslast :"},
    {30, 74, false, Black, "Lager last, (6 måneder -10 år)"},
    {2, 62, false, Black, "Halvårslast :"},
    {30, 62, false, Black, "Gulv last, snø, (1 uke - 6 måneder)"},
    {30, 56, false, Black, "Personlast i offentlige lokaler"},
    {2, 47, false, Black, "Kortidslast :"},
    {30, 47, false, Black, "Vindlast,snø  (mindre enn en uke)"},
    {2, 38, false, Black, "Øyeblikkslast :"},
    {30, 38, false, Black, "Vind og Ulykkeslast"},
    {2, 29, false, Blue, "NB :"},
    {30, 23, false, Blue, "Dersom en lastkombinasjon består av laster fra ulike "},
    {30, 17, false, Blue, "lastvarihetsklasser, må brukeren velge lasten med "},
    {30, 11, false, Blue, "kortest varighet for beregning av kmod"},
}};
const Text kSupportEng{{
    {2, 95, false, Black, "fc90d = Allowable design bearing stress "},
    {2, 89, false, Black, "kc90 = Factor taking into account the load configuration etc."},
    {2, 79, false, Black, "The program will conservatively use kc90 = 1.0 "},
    {2, 74, false, Black, "og the user defined contact lenght in the fiber direction "},
    {2, 69, false, Black, "when calculating design actual bearing strenght "},
    {2, 64, false, Black, "perpendicular to the grain."},
    {2, 56, false, Black, "If the user want to calculate a more detailed value of kc90"},
    {2, 51, false, Black, "it can be calculated according to EC5 6.1.5 and given as input."},
}};
const Text kSupportNor{{
    {2, 95, false, Black, "fc90d= Tillatt trykkspenning "},
    {2, 89, false, Black, "kc90 =  Faktor som tar hensyn lastkonfigurasjon etc. "},
    {2, 79, false, Black, "Programmet vil konservativt bruke faktoren kc90 = 1.0 "},
    {2, 74, false, Black, "og den bruker definerte berøringslengden i fiberretningen "},
    {2, 69, false, Black, "ved beregning av tillatt trykkfasthet på tverrs "},
    {2, 64, false, Black, "av fiberretningen."},
    {2, 56, false, Black, "Ønsker brukeren en mer detaljert beregning av kc90 "},
    {2, 51, false, Black, "kan den beregnes ifølge EC5 6.1.5 og brukes som input."},
}};
// The blanks after "Sigma" and "k" and before the end leave room for the subscripts, which are
// drawn separately at y 68, below the line's y 72.
const char* const kFormulaEng = "Usage factor for torsional stability Uf= Sigma          /  k       x   f";
const char* const kReferenceEng = "Help > Contents > Beam input explains lef/l and k";
const Text kBucklingEng{{{2, 96, true, Black, "Caculation of lateral torsional stability"},
                         {2, 72, false, Black, kFormulaEng},
                         {2, 40, false, Black, kReferenceEng}},
                        {{kFormulaEng, "Sigma", 68, "m,y,d"},
                         {kFormulaEng, "k", 68, "crit"},
                         {kFormulaEng, "f", 68, "m,d"},
                         {kReferenceEng, "k", 36, "crit"}}};
// The same formula in Norwegian; its subscripts follow the same letters, so the table below names
// the same `after` texts.
const char* const kFormulaNor = "Utnyttelses grad for vippe stabilitet Uf= Sigma          /  k       x   f";
const char* const kReferenceNor = "Hjelp > Innhold > Bjelke input forklarer lef/l og k";
const Text kBucklingNor{{{2, 96, true, Black, "Beregning vipping"},
                         {2, 72, false, Black, kFormulaNor},
                         {2, 40, false, Black, kReferenceNor}},
                        {{kFormulaNor, "Sigma", 68, "m,y,d"},
                         {kFormulaNor, "k", 68, "crit"},
                         {kFormulaNor, "f", 68, "m,d"},
                         {kReferenceNor, "k", 36, "crit"}}};

// One explanatory window: the form's name, the picture control holding its text, and its caption
// and text in each language.
struct WindowCase {
    const char* name;
    const char* picture;
    const char* caption_eng;
    const char* caption_nor;
    const Text* eng;
    const Text* nor;
};

// Four windows, each tested in both languages by every table-driven test below.
const WindowCase kWindows[] = {
    {"frm_Tovran_klima", "Pic_txt_klima", "Service class", "Klima klasse", &kServiceEng, &kServiceNor},
    {"frm_Tovran_lastvarighet", "Pic_txt_lastvarighet", "Load-duration class", "Lastvarighetsklasse", &kDurationEng,
     &kDurationNor},
    {"frm_Tovran_vipp", "pic_txt_vipp", "Lateral torsional buckling", "Vipping", &kBucklingEng, &kBucklingNor},
    {"frm_Tovran_opplegg", "Pic_txt_opplegg", "Definision of support", "Definisjon av oppleggsvariable",
     &kSupportEng, &kSupportNor},
};

// Keeps only the text operations, in drawing order; the pointers refer into the surface's list and
// are used while the window is open.
std::vector<const DrawOp*> texts_of(Control& picture) {
    std::vector<const DrawOp*> out;
    for (const DrawOp& op : picture.surface().ops())
        if (op.kind == DrawOp::Kind::Text) out.push_back(&op);
    return out;
}

using testing_support::ProportionalMetrics;

class ExplanatoryWindows : public testing_support::StartedProgram {
protected:
    // Opens a window the way the user does: the class windows from the classes window.
    static Form& Open(const std::string& name) {
        // The two class windows are opened from buttons on the classes window, so that window is
        // shown first; the others come from buttons on the main window.
        if (name == "frm_Tovran_klima" || name == "frm_Tovran_lastvarighet") {
            P().form("Frm_Tovran_fak_klass").show(true);
            ClassesWindowUi& classes = classes_window_ui();
            P().fire((name == "frm_Tovran_klima" ? classes.Cmd_klima : classes.Cmd_lastvar).on_click);
        } else {
            MainWindowUi& ui = main_ui();
            P().fire((name == "frm_Tovran_vipp" ? ui.Cmd_vipp_text : ui.Cmd_opplegg).on_click);
        }
        Form* f = P().loaded_form(name);
        // Throwing instead of returning null fails the test with the window's name rather than
        // crashing on a null form.
        if (!f) throw std::runtime_error(name + " did not open");
        return *f;
    }

    static void Close(Form& f) {
        // The OK button is named "Cmd_OK" in some windows and "Cmd_ok" in others, so both are
        // tried.
        Control& ok = f.find("Cmd_OK") ? f.ctl("Cmd_OK") : f.ctl("Cmd_ok");
        P().fire(ok.on_click);
    }

    // Every line and subscript as the picture shows it, against the text.
    static void Expect_text(Control& pic, const Text& t) {
        const auto drawn = texts_of(pic);
        // ASSERT instead of EXPECT, so that indexing `drawn` below cannot run past its end when
        // the count is wrong.
        ASSERT_EQ(drawn.size(), t.lines.size() + t.subs.size());
        platform::Surface& s = pic.surface();
        for (std::size_t i = 0; i < t.lines.size(); ++i) {
            const Line& l = t.lines[i];
            const DrawOp& op = *drawn[i];
            SCOPED_TRACE(l.text);
            EXPECT_EQ(op.text, l.text);
            EXPECT_DOUBLE_EQ(op.x1, l.x);
            EXPECT_DOUBLE_EQ(op.y1, l.y);
            EXPECT_EQ(op.state.font.bold, l.bold);
            EXPECT_EQ(op.color, l.colour == Blue ? platform::kColorBlue : platform::kColorBlack);
        }
        for (std::size_t k = 0; k < t.subs.size(); ++k) {
            const Sub& sub = t.subs[k];
            const DrawOp& op = *drawn[t.lines.size() + k];
            SCOPED_TRACE(std::string(sub.text) + " after " + sub.after);
            const std::string line = sub.line;
            // `end` is the index just past the last occurrence of `after`; for "Sigma" in the
            // English formula it is the index of the first blank after it.
            const std::size_t end = line.rfind(sub.after) + std::string(sub.after).size();
            EXPECT_EQ(op.text, sub.text);
            EXPECT_DOUBLE_EQ(op.y1, sub.y);
            // It begins where its letter ends, measured in the font of the text...
            platform::Font font = op.state.font;
            const auto& m = P().text_metrics();
            // The picture is 100 units wide, so units per twip is 100 over its width in twips;
            // lines start at x 2, so a subscript should start at 2 plus the width of the line up
            // to `end`.
            const double per_twip = 100.0 / s.width_twips();
            EXPECT_NEAR(op.x1, 2 + m.text_width_twips(line.substr(0, end), font) * per_twip, 1e-6);
            // ...and ends before the next character of the line that is not a blank.
            const std::size_t next = line.find_first_not_of(' ', end);
            if (next != std::string::npos) {
                EXPECT_LE(op.x1 + m.text_width_twips(op.text, font) * per_twip,
                          2 + m.text_width_twips(line.substr(0, next), font) * per_twip);
            }
        }
    }
};

// Every expected number follows from the start-up size of the main window, e.g. the service-class
// window is 0.4 x 15360 = 6144 wide and 0.4 x 11116.8 = 4446.72 high, its frame 0.75 x 4446.72 =
// 3335.04 high and its picture 0.9 of that, 3001.536.
TEST_F(ExplanatoryWindows, OpenWhereTheirLayoutSays) {
    // The main window at its start-up size, 15360 x 11116.8 twips; the classes window as it opened.
    struct Box {
        double l, t, w, h;
    };
    struct Case {
        const char* name;
        Box window;  // left and top relative to the rule's reference
        Box frame, picture;
        double ok_left, ok_top;
    };
    // The OK top is the frame's top plus its height plus 60 where the window's comment says so,
    // e.g. 44.4672 + 3335.04 + 60 = 3439.5072; the buckling window's top 4168.8 is (11116.8 -
    // 2779.2) / 2, which centres it.
    const Case cases[] = {
        // 0.4 x 0.4 of the main window; frame 0.75 H, picture 0.9 of it; OK 60 below the frame.
        {"frm_Tovran_klima", {4608, 60, 6144, 4446.72}, {92.16, 44.4672, 5898.24, 3335.04},
         {88.4736, 166.752, 5662.3104, 3001.536}, 2764.8, 3439.5072},
        // 0.42 x 0.45; frame 0.8 H; OK at 0.82 H.
        {"frm_Tovran_lastvarighet", {4454.4, 60, 6451.2, 5002.56}, {96.768, 50.0256, 6193.152, 4002.048},
         {92.89728, 200.1024, 5945.42592, 3601.8432}, 2903.04, 4102.0992},
        // 0.4 x 0.25, centred on the main window; frame 0.6 H, picture 0.85 of it.
        {"frm_Tovran_vipp", {4608, 4168.8, 6144, 2779.2}, {92.16, 27.792, 5898.24, 1667.52},
         {88.4736, 83.376, 5662.3104, 1417.392}, 2764.8, 1755.312},
        // 0.4 x 0.55, 1000 twips from the top of the screen.
        {"frm_Tovran_opplegg", {4608, 1000, 6144, 6114.24}, {92.16, 61.1424, 5898.24, 4585.68},
         {88.4736, 229.2840, 5662.3104, 4127.112}, 2764.8, 4706.8224},
    };
    Form& main = main_window();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Form& f = Open(c.name);
        const WindowCase& w = *std::find_if(std::begin(kWindows), std::end(kWindows),
                                            [&](const WindowCase& k) { return std::string(k.name) == c.name; });
        // The top is measured from the main window by default, from the bottom edge of the classes
        // window for the two class windows, and from the screen's top for the support window.
        double top_reference = main.top();
        if (std::string(c.name) == "frm_Tovran_klima" || std::string(c.name) == "frm_Tovran_lastvarighet") {
            const Form& classes = *P().loaded_form("Frm_Tovran_fak_klass");
            top_reference = classes.top() + classes.height();
        } else if (std::string(c.name) == "frm_Tovran_opplegg") {
            top_reference = 0;
        }
        EXPECT_NEAR(f.left(), main.left() + c.window.l, 0.01);
        EXPECT_NEAR(f.top(), top_reference + c.window.t, 0.01);
        EXPECT_NEAR(f.width(), c.window.w, 0.01);
        EXPECT_NEAR(f.height(), c.window.h, 0.01);
        Control& pic = f.ctl(w.picture);
        // The frame is the picture's container, so its box is checked through the picture.
        Control& frame = *pic.container();
        // Both boxes are checked the same way, the name telling which one failed.
        for (auto [control, box] : {std::pair{&frame, c.frame}, std::pair{&pic, c.picture}}) {
            EXPECT_NEAR(control->left(), box.l, 0.01) << control->name();
            EXPECT_NEAR(control->top(), box.t, 0.01) << control->name();
            EXPECT_NEAR(control->width(), box.w, 0.01) << control->name();
            EXPECT_NEAR(control->height(), box.h, 0.01) << control->name();
        }
        Control& ok = f.find("Cmd_OK") ? f.ctl("Cmd_OK") : f.ctl("Cmd_ok");
        EXPECT_NEAR(ok.left(), c.ok_left, 0.01);
        EXPECT_NEAR(ok.top(), c.ok_top, 0.01);
        // A white picture with y upward from its bottom edge.
        EXPECT_EQ(pic.back_color(), platform::kColorWhite);
        const platform::Surface& s = pic.surface();
        // Scale top 100 with height -100 puts y = 0 at the bottom edge and y = 100 at the top,
        // which is what the y values in the text tables assume.
        EXPECT_EQ(s.scale_left(), 0);
        EXPECT_EQ(s.scale_top(), 100);
        EXPECT_EQ(s.scale_width(), 100);
        EXPECT_EQ(s.scale_height(), -100);
        EXPECT_TRUE(f.fixed_size());
        EXPECT_FALSE(f.fixed_dialog());  // it has a close box
        EXPECT_TRUE(f.modal());
        Close(f);
    }
}

// An unknown language code must show the English caption and text.
TEST_F(ExplanatoryWindows, CaptionAndTextInEachLanguageEnglishForAnUnknownCode) {
    struct Lang {
        Language language;
        bool nor;
    };
    for (Lang lang : {Lang{Language::English, false}, Lang{Language::Norwegian, true}, Lang{Language::Unknown, false}}) {
        for (const WindowCase& w : kWindows) {
            SCOPED_TRACE(std::string(w.name) + " in " + Language_text(lang.language));
            model().ui_language = lang.language;
            Form& f = Open(w.name);
            EXPECT_EQ(f.caption(), lang.nor ? w.caption_nor : w.caption_eng);
            Expect_text(f.ctl(w.picture), lang.nor ? *w.nor : *w.eng);
            Close(f);
            // After OK the window must be unloaded, not only hidden, so the next opening builds it
            // afresh.
            EXPECT_EQ(P().loaded_form(w.name), nullptr) << "OK discards the window";
        }
    }
}

// The metrics are replaced before the window opens, so its text is laid out with the proportional
// widths.
TEST_F(ExplanatoryWindows, SubscriptsFollowTheirLettersInAProportionalFont) {
    // Placed by counting characters, "m,y,d" would stand far from "Sigma" in such a font.
    P().set_text_metrics(std::make_unique<ProportionalMetrics>());
    for (bool nor : {false, true}) {
        SCOPED_TRACE(nor ? "Norwegian" : "English");
        model().ui_language = nor ? Language::Norwegian : Language::English;
        Form& f = Open("frm_Tovran_vipp");
        Expect_text(f.ctl("pic_txt_vipp"), nor ? kBucklingNor : kBucklingEng);
        Close(f);
    }
}

// Checks every window in both languages, first with the headless metrics and then with the
// proportional ones.
TEST_F(ExplanatoryWindows, EveryLineEndsInsideItsPictureInTheLargestSizeThatFits) {
    for (bool proportional : {false, true}) {
        if (proportional) P().set_text_metrics(std::make_unique<ProportionalMetrics>());
        for (bool nor : {false, true}) {
            model().ui_language = nor ? Language::Norwegian : Language::English;
            for (const WindowCase& w : kWindows) {
                SCOPED_TRACE(std::string(w.name) + (nor ? " Norwegian" : " English") +
                             (proportional ? " proportional" : " headless"));
                Form& f = Open(w.name);
                Control& pic = f.ctl(w.picture);
                const auto& m = P().text_metrics();
                const double per_twip = 100.0 / pic.surface().width_twips();
                double widest_end = 0, widest_at_next_size = 0;
                const auto drawn = texts_of(pic);
                // All texts of a window share one size, taken from the first drawn text.
                const float size = drawn.front()->state.font.size;
                const Text& text = nor ? *w.nor : *w.eng;
                for (std::size_t i = 0; i < drawn.size(); ++i) {
                    const DrawOp* op = drawn[i];
                    EXPECT_EQ(op->state.font.size, size);
                    platform::Font bigger = op->state.font;
                    // The next larger size is a quarter of a point up; the window must have chosen
                    // the largest size whose lines still fit.
                    bigger.size += 0.25f;
                    // A subscript moves with the width of the text before it (widths here grow
                    // in proportion to the size).
                    const double x_bigger = i < text.lines.size() ? op->x1 : 2 + (op->x1 - 2) * bigger.size / size;
                    widest_end = std::max(widest_end, op->x1 + m.text_width_twips(op->text, op->state.font) * per_twip);
                    widest_at_next_size =
                        std::max(widest_at_next_size, x_bigger + m.text_width_twips(op->text, bigger) * per_twip);
                }
                // At the chosen size every text must end inside the 100-unit width.
                EXPECT_LE(widest_end, 100.0);
                // The picture's own font size, 8.25, is the upper limit; the size is only reduced,
                // never raised above it.
                EXPECT_LE(size, 8.25f);  // the picture's own size at most
                if (size < 8.25f) {
                    // When the size was reduced, one quarter point more must push some text past
                    // 99 units.
                    EXPECT_GT(widest_at_next_size, 99.0) << "a larger size would have fitted";
                }
                Close(f);
            }
        }
    }
}

// Opening a window twice must give the same position, size and text placement; the snapshot turns
// them into one string to compare.
TEST_F(ExplanatoryWindows, ReopeningGivesTheSameLayoutAndText) {
    for (const WindowCase& w : kWindows) {
        SCOPED_TRACE(w.name);
        auto snapshot = [&](Form& f) {
            std::string s = std::to_string(f.left()) + " " + std::to_string(f.top()) + " " + std::to_string(f.width()) +
                            " " + std::to_string(f.height());
            for (const DrawOp* op : texts_of(f.ctl(w.picture)))
                s += "|" + op->text + "@" + std::to_string(op->x1) + "," + std::to_string(op->y1);
            return s;
        };
        Form& first = Open(w.name);
        const std::string once = snapshot(first);
        Close(first);
        Form& again = Open(w.name);
        EXPECT_EQ(snapshot(again), once);
        Close(again);
    }
}

// The buckling input window draws its explanation on activation; every activation must redraw it
// exactly once, not add a second copy.
TEST_F(ExplanatoryWindows, BucklingInputExplainsItsInputsOnceAtEachActivation) {
    for (bool nor : {false, true}) {
        SCOPED_TRACE(nor ? "Norwegian" : "English");
        model().ui_language = nor ? Language::Norwegian : Language::English;
        Form& input = P().form("frm_Tovran_vipp_input");
        input.show(true);
        Control& pic = input.ctl("Pic_txt_input");
        const std::vector<std::string> expected =
            nor ? std::vector<std::string>{"l        =   feltlengde ", "         =   c/c sekundærbjelker ",
                                           "lef_faktor  =  lef / l,  Ref. EN-1995-1-1, tabell 6.1 ",
                                           "lef             =  l x lef_faktor",
                                           "Ved last på overkant bjelke , lef = lef + 2 x h",
                                           "Ved last i underkant bjelke , lef = lef - 0.5 x h"}
                : std::vector<std::string>{"l        =   span ", "         =   c/c secondary beams ",
                                           "lef_factor  =  lef / l,  Ref. EN-1995-1-1, table 6.1  ",
                                           "lef             =  l x lef_factor", "Load at top of beam , lef = lef + 2 x h",
                                           "Load at bottom of beam , lef = lef - 0.5 x h"};
        // The y of each line in order; every line starts at x 2.
        const double ys[] = {100, 84, 60, 44, 28, 12};
        // A second activation (the definition window closing over it) draws the text again, once.
        for (int activation = 0; activation < 2; ++activation) {
            // The second activation is fired the way the platform fires events; the drawn count
            // must still equal the six expected lines.
            if (activation) P().fire([&input] { input.Form_Activate(); });
            const auto drawn = texts_of(pic);
            ASSERT_EQ(drawn.size(), expected.size());
            for (std::size_t i = 0; i < expected.size(); ++i) {
                EXPECT_EQ(drawn[i]->text, expected[i]);
                EXPECT_DOUBLE_EQ(drawn[i]->x1, 2);
                EXPECT_DOUBLE_EQ(drawn[i]->y1, ys[i]);
                EXPECT_EQ(drawn[i]->color, platform::kColorBlue);
                EXPECT_EQ(drawn[i]->state.font.name, "Ms sans Serif");
            }
        }
        // Unloads the input window so the next language starts from a freshly loaded one.
        input.unload();
    }
}

}  // namespace
}  // namespace tovran
