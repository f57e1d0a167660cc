#include "windows/texts/explanatory_texts.h"

#include <algorithm>
#include <cstring>
#include <span>
#include <string>

#include "model/model.h"
#include "platform/platform.h"

namespace tovran {

namespace {

// Each explanation is data: its lines with their places (the top-left corner of the text) and
// styles, and the subscripts that stand below a line.
enum class LineStyle {
    Plain,
    Bold,  // this line only
    Blue,  // from this line to the end of the explanation
};

struct ExplanationLine {
    double x;
    double y;
    LineStyle style;
    const char* text;
};

// A subscript, drawn as a short text of its own at height y below line `line` (an index into
// the lines): it begins where the last `after` of that line ends, measured in the font the line
// is drawn with, so that it follows its letter whatever the widths of the font.
struct ExplanationSubscript {
    int line;
    const char* after;
    double y;
    const char* text;
};

struct Explanation {
    std::span<const ExplanationLine> lines;
    std::span<const ExplanationSubscript> subscripts = {};
    const char* font_name = nullptr;  // null: the picture's own font
};

constexpr LineStyle P = LineStyle::Plain;
constexpr LineStyle B = LineStyle::Bold;
constexpr LineStyle Blue = LineStyle::Blue;

// ---- Load-duration classes: the class at x 2, its description at x 30, a blue note ----------

constexpr ExplanationLine kLoadDurationEng[] = {
    {2, 95, B, "Definition of Load-duration classes :"},
    {2, 83, P, "Permanent :"},
    {30, 83, P, "Self-weight, (more than 10 years)"},
    {2, 74, P, "Long-term :"},
    {30, 74, P, "Storage, (6 months - 10 years)"},
    {2, 62, P, "Medium-term :"},
    {30, 62, P, "Imposed floor load, snow, (1 week - 6 months)"},
    {2, 50, P, "Short-term :"},
    {30, 50, P, "Wind,snow  (less than a week)"},
    {2, 38, P, "Instantaneous :"},
    {30, 38, P, "Wind and accidental loads"},
    {2, 29, Blue, "NB :"},
    {30, 23, Blue, "If a loacombination consist of loads from different"},
    {30, 17, Blue, "load-duration classes, the user must choose the load"},
    {30, 11, Blue, "with the shortest duration for calculating kmod"},
};

constexpr ExplanationLine kLoadDurationNor[] = {
    {2, 95, B, "Definisjon av lastvarighetsklasser :"},
    {2, 83, P, "Permanent :"},
    {30, 83, P, "Egenlast, (mer enn 10 år)"},
    {2, 74, P, "Langtidslast :"},
    {30, 74, P, "Lager last, (6 måneder -10 år)"},
    {2, 62, P, "Halvårslast :"},
    {30, 62, P, "Gulv last, snø, (1 uke - 6 måneder)"},
    {30, 56, P, "Personlast i offentlige lokaler"},
    {2, 47, P, "Kortidslast :"},
    {30, 47, P, "Vindlast,snø  (mindre enn en uke)"},
    {2, 38, P, "Øyeblikkslast :"},
    {30, 38, P, "Vind og Ulykkeslast"},
    {2, 29, Blue, "NB :"},
    {30, 23, Blue, "Dersom en lastkombinasjon består av laster fra ulike "},
    {30, 17, Blue, "lastvarihetsklasser, må brukeren velge lasten med "},
    {30, 11, Blue, "kortest varighet for beregning av kmod"},
};

// ---- Service classes: the class at x 2, its description at x 18 -----------------------------

constexpr ExplanationLine kServiceClassEng[] = {
    {2, 95, B, "Definision of service classes :"},
    {2, 83, P, "Class 1:"},
    {18, 83, P, "The average moisture content of soft wood < 12 %"},
    {2, 71, P, "Class 2 :"},
    {18, 71, P, "The average moisture content of soft wood < 20 %"},
    {2, 53, P, "Class 3 :"},
    {18, 53, P, "Higher moisture content than service Class 2"},
};

constexpr ExplanationLine kServiceClassNor[] = {
    {2, 95, B, "Definisjon av klimaklasser :"},
    {2, 83, P, "Klasse 1 :"},
    {18, 83, P, "Bjelker innendørs i rom som er vanligvis oppvarmet."},
    {18, 74, P, "Bjelker i yttervegger som vanligvis er oppvarmet"},
    {18, 68, P, "og som er beskyttet av dampsperre på varm side"},
    {18, 62, P, "og av vidsperre og luftet kledning på motsatt side."},
    {2, 53, P, "Klasse 2 :"},
    {18, 53, P, "Bjelker i bygninger som ikke er oppvarmet men ventilert"},
    {18, 47, P, "samt bjelker i friluft som er beskyttet mot regn."},
    {2, 38, P, "Klasse 3 :"},
    {18, 38, P, "Bjelker som ikke er beskyttet mot regn"},
};

// ---- Bearing at the supports: kc90 and the bearing length ---------------------------------

constexpr ExplanationLine kSupportEng[] = {
    {2, 95, P, "fc90d = Allowable design bearing stress "},
    {2, 89, P, "kc90 = Factor taking into account the load configuration etc."},
    {2, 79, P, "The program will conservatively use kc90 = 1.0 "},
    {2, 74, P, "og the user defined contact lenght in the fiber direction "},
    {2, 69, P, "when calculating design actual bearing strenght "},
    {2, 64, P, "perpendicular to the grain."},
    {2, 56, P, "If the user want to calculate a more detailed value of kc90"},
    {2, 51, P, "it can be calculated according to EC5 6.1.5 and given as input."},
};

constexpr ExplanationLine kSupportNor[] = {
    {2, 95, P, "fc90d= Tillatt trykkspenning "},
    {2, 89, P, "kc90 =  Faktor som tar hensyn lastkonfigurasjon etc. "},
    {2, 79, P, "Programmet vil konservativt bruke faktoren kc90 = 1.0 "},
    {2, 74, P, "og den bruker definerte berøringslengden i fiberretningen "},
    {2, 69, P, "ved beregning av tillatt trykkfasthet på tverrs "},
    {2, 64, P, "av fiberretningen."},
    {2, 56, P, "Ønsker brukeren en mer detaljert beregning av kc90 "},
    {2, 51, P, "kan den beregnes ifølge EC5 6.1.5 og brukes som input."},
};

// ---- Lateral torsional buckling: the utilisation written out, its subscripts below the blank
// runs that make room for them, and the reference whose last letter k takes "crit" ----------

constexpr ExplanationLine kBucklingEng[] = {
    {2, 96, B, "Caculation of lateral torsional stability"},
    {2, 72, P, "Usage factor for torsional stability Uf= Sigma          /  k       x   f"},
    {2, 40, P, "Help > Contents > Beam input explains lef/l and k"},
};

constexpr ExplanationLine kBucklingNor[] = {
    {2, 96, B, "Beregning vipping"},
    {2, 72, P, "Utnyttelses grad for vippe stabilitet Uf= Sigma          /  k       x   f"},
    {2, 40, P, "Hjelp > Innhold > Bjelke input forklarer lef/l og k"},
};

// Both languages: m,y,d after Sigma, crit after k and m,d after f of the formula; crit after
// the k that ends the reference.
constexpr ExplanationSubscript kBucklingSubscripts[] = {
    {1, "Sigma", 68, "m,y,d"},
    {1, "k", 68, "crit"},
    {1, "f", 68, "m,d"},
    {2, "k", 36, "crit"},
};

// ---- Buckling-length inputs: the second line's "=" stands under the first one's ------------

constexpr ExplanationLine kEffectiveLengthEng[] = {
    {2, 100, Blue, "l        =   span "},
    {2, 84, Blue, "         =   c/c secondary beams "},
    {2, 60, Blue, "lef_factor  =  lef / l,  Ref. EN-1995-1-1, table 6.1  "},
    {2, 44, Blue, "lef             =  l x lef_factor"},
    {2, 28, Blue, "Load at top of beam , lef = lef + 2 x h"},
    {2, 12, Blue, "Load at bottom of beam , lef = lef - 0.5 x h"},
};

constexpr ExplanationLine kEffectiveLengthNor[] = {
    {2, 100, Blue, "l        =   feltlengde "},
    {2, 84, Blue, "         =   c/c sekundærbjelker "},
    {2, 60, Blue, "lef_faktor  =  lef / l,  Ref. EN-1995-1-1, tabell 6.1 "},
    {2, 44, Blue, "lef             =  l x lef_faktor"},
    {2, 28, Blue, "Ved last på overkant bjelke , lef = lef + 2 x h"},
    {2, 12, Blue, "Ved last i underkant bjelke , lef = lef - 0.5 x h"},
};

constexpr const char* kEffectiveLengthFont = "Ms sans Serif";

const Explanation kLoadDuration[2] = {{kLoadDurationEng}, {kLoadDurationNor}};
const Explanation kServiceClass[2] = {{kServiceClassEng}, {kServiceClassNor}};
const Explanation kSupport[2] = {{kSupportEng}, {kSupportNor}};
const Explanation kBuckling[2] = {{kBucklingEng, kBucklingSubscripts}, {kBucklingNor, kBucklingSubscripts}};
const Explanation kEffectiveLength[2] = {{kEffectiveLengthEng, {}, kEffectiveLengthFont},
                                         {kEffectiveLengthNor, {}, kEffectiveLengthFont}};

// The right edge no text may pass, in the picture's units.
constexpr double kRightEdge = 99;
// The smallest size a text is made to fit (points); smaller would not be legible.
constexpr float kSmallestSize = 6.0f;

// The start of the subscript's line up to and including its last `after` (the whole line when
// the line has none).
std::string Subscript_anchor(const Explanation& e, const ExplanationSubscript& sub) {
    const std::string line = e.lines[static_cast<std::size_t>(sub.line)].text;
    const std::size_t at = line.rfind(sub.after);
    if (at == std::string::npos) return line;
    return line.substr(0, at + std::strlen(sub.after));
}

// Width of a text in the surface's font, bold or not, at a size.
double width_at(platform::Surface& s, const std::string& text, float size, bool bold) {
    const platform::Font keep = s.state.font;
    s.state.font.size = size;
    s.state.font.bold = bold;
    const double w = s.text_width(text);
    s.state.font = keep;
    return w;
}

// Whether every line and subscript ends left of the right edge at the size.
bool fits(platform::Surface& s, const Explanation& e, float size) {
    for (const ExplanationLine& l : e.lines)
        if (l.x + width_at(s, l.text, size, l.style == LineStyle::Bold) > kRightEdge) return false;
    for (const ExplanationSubscript& sub : e.subscripts) {
        const ExplanationLine& l = e.lines[static_cast<std::size_t>(sub.line)];
        if (l.x + width_at(s, Subscript_anchor(e, sub), size, false) + width_at(s, sub.text, size, false) > kRightEdge)
            return false;
    }
    return true;
}

// The largest size up to the one set, in quarter points, at which the text fits.
float fitting_size(platform::Surface& s, const Explanation& e) {
    float size = s.state.font.size;
    while (size > kSmallestSize && !fits(s, e, size)) size = std::max(kSmallestSize, size - 0.25f);
    return size;
}

void print_at(platform::Surface& s, double x, double y, const char* text) {
    s.current_x = x;
    s.current_y = y;
    s.print(text);
}

const Explanation& pick(const Explanation (&both)[2], bool nor) { return both[nor ? 1 : 0]; }

void Draw_explanation(platform::Control& picture, const Explanation& e) {
    platform::Surface& s = picture.surface();
    // Drawn afresh at each activation of its window: text painted over itself grows bolder.
    s.cls();
    // The picture's own font, in the largest size up to its own at which the text fits.
    s.state.font.name = e.font_name ? e.font_name : picture.font().name;
    s.state.font.size = picture.font().size;
    s.state.font.size = fitting_size(s, e);
    for (const ExplanationLine& l : e.lines) {
        if (l.style == LineStyle::Blue) s.state.fore_color = platform::kColorBlue;
        s.state.font.bold = l.style == LineStyle::Bold;
        print_at(s, l.x, l.y, l.text);
        s.state.font.bold = false;
    }
    for (const ExplanationSubscript& sub : e.subscripts) {
        const ExplanationLine& l = e.lines[static_cast<std::size_t>(sub.line)];
        print_at(s, l.x + s.text_width(Subscript_anchor(e, sub)), sub.y, sub.text);
    }
}

}  // namespace

void Print_load_duration_help_eng(platform::Control& picture) { Draw_explanation(picture, kLoadDuration[0]); }
void Print_load_duration_help_nor(platform::Control& picture) { Draw_explanation(picture, kLoadDuration[1]); }
void Print_service_class_help(platform::Control& picture) { Draw_explanation(picture, pick(kServiceClass, Ui_norwegian())); }
void Print_support_help(platform::Control& picture) { Draw_explanation(picture, pick(kSupport, Ui_norwegian())); }
void Print_lateral_buckling_help_eng(platform::Control& picture) { Draw_explanation(picture, kBuckling[0]); }
void Print_lateral_buckling_help_nor(platform::Control& picture) { Draw_explanation(picture, kBuckling[1]); }
void Print_effective_length_help(platform::Control& picture) {
    Draw_explanation(picture, pick(kEffectiveLength, Ui_norwegian()));
}

}  // namespace tovran
