// Each check of a span is a block of two lines: the governing value, then the formula with the
// stress and the strength it is compared with, the utilisation in its colour, the limit and the
// place along the span. The picture measures in character cells, so every text sits on fixed
// columns whatever the font.
#include "windows/results/span_check_drawing.h"

#include <cmath>
#include <string>

#include "model/model.h"
#include "platform/format.h"

namespace tovran {

using platform::Control;
using platform::Format;

namespace {

constexpr double kTwipsPerCellAcross = 120.0;
constexpr double kTwipsPerCellDown = 240.0;

// Columns of the check lines, in character cells from the left margin.
constexpr int kValueColumn = 20;       // the governing value of a block
constexpr float kEqualsColumn = 42;    // fixed, not measured from the margin
constexpr int kUfColumn = 44;          // the utilisation factor
constexpr int kLimitColumn = 46;       // "< 1.0" and the place

std::string f2(float v) { return Format(v, "0.00"); }

// A text of the current language; nothing for a language the drawing does not know.
std::string by_language(const char* eng, const char* nor) {
    switch (model().ui_language) {
        case Language::English: return eng;
        case Language::Norwegian: return nor;
        default: return {};
    }
}

struct CheckBlock {
    std::string label, value, formula, ratio, uf, limit, position;
    platform::Color colour;
};

struct SectionLines {
    CheckBlock blocks[3];
};

struct BucklingLines {
    std::string length, slenderness, kcrit, ratio, uf;
    platform::Color colour;
};

SectionLines Compose_section_check_lines(int span) {
    Model& m = model();
    const std::size_t s = uz(span);
    const std::string strength = f2(m.fm_y_d);
    SectionLines lines{{
        {by_language("Max. posetive moment:  ", "Maks. posetivt moment:  "), f2(m.max_moment_pos[s]) + " kNm",
         "UF  =  sigma_pos / fm,y,d               =     ", f2(m.sigma_m_pos[s]) + " / " + strength,
         f2(m.uf_bending_pos[s]), "        <  1.0      ", f2(m.x_uf_bending_pos[s]), Uf_colour(m.uf_bending_pos[s])},
        {by_language("Max. negative moment:  ", "Maks. negativt moment:  "), f2(m.max_moment_neg[s]) + " kNm",
         "UF  =  sigma_neg / fm,y,d               =     ", f2(m.sigma_m_neg[s]) + " / " + strength,
         f2(m.uf_bending_neg[s]), "        <  1.0      ", f2(m.x_uf_bending_neg[s]), Uf_colour(m.uf_bending_neg[s])},
        {by_language("Max. Shear:  ", "Maks. skjærkraft:  "), f2(m.max_shear[s]) + " kN",
         "UF  =  Tau / fv,d                              =     ", f2(std::fabs(m.tau_max[s])) + " / " + f2(m.fv_d),
         f2(m.uf_shear[s]), "        <  1.0     ", f2(m.x_uf_shear[s]), Uf_colour(m.uf_shear[s])},
    }};
    m.uf_colour_pos = static_cast<float>(lines.blocks[0].colour);
    m.uf_colour_neg = static_cast<float>(lines.blocks[1].colour);
    m.uf_colour_shear = static_cast<float>(lines.blocks[2].colour);
    return lines;
}

BucklingLines Compose_buckling_check_lines(int span) {
    Model& m = model();
    const std::size_t s = uz(span);
    BucklingLines b;
    // The effective length as computed: lef/l times the braced length, plus 2h for a load on the
    // compressed edge or less 0.5h for one on the tension edge.
    const std::string factor = Format(m.ltb_lef_factor[s], "0.00") + " x ";
    const bool top = m.ltb_load_at_tension_edge == 0;
    b.length = "leff  = " + factor +
               by_language("span length (distance between braces)", "Feltlengde (avstand mellom stag)") +
               (top ? " + 2 x h = " : " - 0.5 x h = ") + Format(m.ltb_lef[s], "0.0") + "  m";
    b.slenderness = "lamda   =  " + f2(m.ltb_lambda_rel[s]);
    b.kcrit = "k_crit   =  " + f2(m.ltb_kcrit[s]);
    b.ratio = f2(m.sigma_m_ltb[s]) + " / " + f2(m.fm_y_d) + " x " + f2(m.ltb_kcrit[s]);
    b.uf = f2(m.uf_ltb[s]);
    b.colour = Uf_colour(m.uf_ltb[s]);
    m.uf_colour_ltb = static_cast<float>(b.colour);
    return b;
}

void text_at(platform::Surface& p, double x, double y, const std::string& text) {
    p.current_x = x;
    p.current_y = y;
    if (!text.empty()) p.print_inline(text);
}

// The utilisation factor in bold and its colour; then plain black again.
void uf_at(platform::Surface& p, double x, double y, const std::string& uf, platform::Color colour) {
    p.state.font.bold = true;
    p.state.fore_color = colour;
    text_at(p, x, y, uf);
    p.state.font.bold = false;
    p.state.fore_color = platform::kColorBlack;
}

void Print_section_check_lines(platform::Surface& p, const SectionLines& lines) {
    Model& m = model();
    const int left = m.detail_left;
    for (int i = 0; i < 3; ++i) {
        const CheckBlock& b = lines.blocks[i];
        p.state.font.bold = true;
        text_at(p, left, m.detail_line, b.label);
        p.state.font.bold = false;
        text_at(p, left + kValueColumn, m.detail_line, b.value);
        m.detail_line += 1.1f;
        text_at(p, left, m.detail_line, b.formula + b.ratio);
        text_at(p, kEqualsColumn, m.detail_line, "=");
        uf_at(p, left + kUfColumn, m.detail_line, b.uf, b.colour);
        text_at(p, left + kLimitColumn, m.detail_line, b.limit + "  at   xl   =   " + b.position);
        if (i < 2) m.detail_line += 1.4f;
    }
}

void Print_buckling_check_lines(platform::Surface& p, const BucklingLines& b) {
    Model& m = model();
    const int left = m.detail_left;
    p.state.font.bold = false;
    m.detail_line += 1.2f;
    text_at(p, left, m.detail_line, b.length);
    text_at(p, left, m.detail_line + 1, b.slenderness);
    text_at(p, left, m.detail_line + 2, b.kcrit);
    const float uf_line = m.detail_line + 3.5f;
    text_at(p, left, uf_line, "UF  = Sigma / fm,y,d x k_crit  =      " + b.ratio);
    text_at(p, kEqualsColumn, uf_line, "= ");
    uf_at(p, left + kUfColumn, uf_line, b.uf, b.colour);
}

// A heading: bold and underlined; the underline ends with it.
void heading_at(platform::Surface& p, double x, double y, const std::string& text) {
    p.state.font.underline = true;
    p.state.font.bold = true;
    text_at(p, x, y, text);
    p.state.font.underline = false;
}

}  // namespace

platform::Color Uf_colour(float uf) { return uf > 1.0f ? kUfAboveLimit : kUfWithinLimit; }

void Set_character_cell_scale(Control& picture) {
    platform::Surface& s = picture.surface();
    s.scale(0, 0, s.width_twips() / kTwipsPerCellAcross, s.height_twips() / kTwipsPerCellDown);
}

void Draw_span_checks(Control& picture, std::int16_t& span) {
    Model& m = model();
    if (span < 1 || span > kMaxSpans) return;  // the per-span results hold spans 1..5
    platform::Surface& p = picture.surface();
    Set_character_cell_scale(picture);
    p.state.fore_color = platform::kColorBlack;
    const SectionLines section = Compose_section_check_lines(span);
    const bool buckling = m.section_shape != SectionShape::Circle && m.ltb_check_off != kTrue;
    BucklingLines ltb;
    if (buckling) ltb = Compose_buckling_check_lines(span);
    m.detail_left = 2;
    m.detail_top = 0.4f;
    const int left = m.detail_left;

    // Title and span number, bold.
    p.state.font.bold = true;
    const float title = m.detail_top + 0.6f;
    text_at(p, left, title, by_language("Span no.   ", "Felt nr.   "));
    text_at(p, 10, title, " " + std::to_string(span) + " ");

    m.detail_line = m.detail_top + 1.9f;
    heading_at(p, left, m.detail_line, by_language("Section Control: ", "Tverrsnitts kontroll :  "));
    m.detail_line += 1.2f;
    Print_section_check_lines(p, section);

    m.detail_line += 1.4f;
    heading_at(p, left, m.detail_line, by_language("Lateral buckling: ", "Vipping: "));
    if (!buckling) {
        m.detail_line += 1.2f;
        p.state.font.bold = false;
        text_at(p, left, m.detail_line,
                by_language(" No lateral buckling, circular profile or compression side continuously supported: ",
                            "Ingen vipping, sirkulært profil eller trykkside kontinuerlig avstivet:: "));
    } else {
        Print_buckling_check_lines(p, ltb);
    }
}

}  // namespace tovran
