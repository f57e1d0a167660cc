// Section 6.0, the bending, shear and lateral-buckling checks span by span, and section 7.0, the
// support reactions with the bearing check of a rectangular section. A utilisation above 1.0 is
// never shown as passing: the comparison sign follows the value and the value is printed red, as
// the main window shows it.
#include <algorithm>
#include <cmath>

#include "model/model.h"
#include "platform/format.h"
#include "windows/report/report.h"

namespace tovran {

namespace {

using platform::Format;
using platform::Surface;

constexpr platform::Color Utilisation_color(float uf) { return uf > 1.0f ? platform::kColorRed : platform::kColorBlack; }

// The comparison with 1.0 as printed behind a utilisation: "<" while it passes, ">" when not.
std::string Comparison(float uf, bool shear) {
    const std::string sign = uf > 1.0f ? ">" : "<";
    return shear ? "        " + sign + "  1.0     " + "   at   xl   =   " : "        " + sign + "  1.0      " + "  at   xl   =   ";
}

// The utilisation in bold (red when above 1.0), regular again afterwards; set smaller, or as
// `narrower`, where it would reach past x_end.
void Print_utilisation(Surface& p, double x, double y, const std::string& text, const std::string& narrower, float uf,
                       double x_end) {
    p.state.font.bold = true;
    const platform::Color saved = p.state.fore_color;
    p.state.fore_color = Utilisation_color(uf);
    Print_fitted(p, x, x_end, y, text, narrower);
    p.state.fore_color = saved;
    p.state.font.bold = false;
}
void Print_utilisation(Surface& p, double x, double y, const std::string& text, float uf, double x_end = 1e9) {
    Print_utilisation(p, x, y, text, Format_scientific(uf), uf, x_end);
}

// A support's utilisation as " 0.00" while it has at most five digits before the point, where
// that form is no wider than " 0.00E+00", and in scientific notation beyond. The digits decide,
// not a measured width, so that the screen's fonts, a printer's and the approximate widths of a
// headless run all print the same text.
std::string Bearing_utilisation_text(float uf) {
    constexpr std::size_t kMostWholeDigits = 5;
    const std::string fixed = Format(uf, "0.00");
    const std::size_t first = fixed.find_first_of("0123456789");
    if (first == std::string::npos) return " " + fixed;  // not a number: as the format gives it
    const std::size_t whole = fixed.find_first_not_of("0123456789", first);
    const std::size_t digits = (whole == std::string::npos ? fixed.size() : whole) - first;
    return " " + (digits <= kMostWholeDigits ? fixed : Format_scientific(uf));
}

struct UtilisationLine {
    std::string label;
    std::string values;
    float uf;
    std::string comparison;  // empty for the buckling line
};

void Print_utilisation_line(Surface& p, double x, double y, const UtilisationLine& l) {
    p.state.font.bold = false;
    Print_at(p, x, y, l.label);
    Print_at(p, x + 38, y, "=");
    Print_fitted(p, x + 41, x + 85.5, y, l.values, l.values);
    Print_at(p, x + 86, y, "=");
    Print_utilisation(p, x + 90, y, Format(l.uf, "0.00"), l.uf, x + 99.5);
    if (!l.comparison.empty()) Print_at(p, x + 100, y, l.comparison);
}

void Styled(Surface& p, double x, double y, const std::string& text, bool bold, bool underline) {
    p.state.font.bold = bold;
    p.state.font.underline = underline;
    Print_at(p, x, y, text);
    p.state.font.bold = false;
    p.state.font.underline = false;
}

// Height of a check block, to the start of the next.
float Block_height(const Model& m) {
    const bool ltb_line = m.section_shape != SectionShape::Circle && m.ltb_check_off != kTrue;
    return ltb_line ? 43.0f : 41.0f;
}

// The reaction entry of node v: the entries count the supported nodes from the left.
int Reaction_entry(const Model& m, int v) { return m.start_support_code == Support::Free ? v - 1 : v; }

}  // namespace

// ---- Section 6.0 ---------------------------------------------------------------------------------

void Print_span_check_blocks(ReportPages& pages, Surface& p, float& x, float& y, std::int16_t& size,
                             std::int16_t& first_span, std::int16_t& last_span) {
    const Model& m = model();
    if (first_span > last_span) return;
    const double X = std::round(x);
    const bool eng = m.ui_language == Language::English;
    const bool circular = m.section_shape == SectionShape::Circle;
    const bool ltb_on = !circular && m.ltb_check_off != kTrue;
    double y0 = y;
    for (int i = first_span; i <= last_span && i <= kMaxSpans; ++i) {
        const auto s = uz(i);
        if (!Report_fits(static_cast<float>(y0), Block_height(m))) y0 = Report_next_page(pages);

        const UtilisationLine bending_pos{"UF  =  sigma_pos / fm,y,d",
                                          Format(m.sigma_m_pos[s], "0.0") + " / " + Format(m.fm_y_d, "0.0"),
                                          m.uf_bending_pos[s],
                                          Comparison(m.uf_bending_pos[s], false) + Format(m.x_uf_bending_pos[s], "0.00")};
        const UtilisationLine bending_neg{"UF  = sigma_neg / fm,y,d",
                                          Format(m.sigma_m_neg[s], "0.0") + " / " + Format(m.fm_y_d, "0.0"),
                                          m.uf_bending_neg[s],
                                          Comparison(m.uf_bending_neg[s], false) + Format(m.x_uf_bending_neg[s], "0.00")};
        const UtilisationLine shear{"UF  =  Tau / fv,d",
                                    Format(std::fabs(m.tau_max[s]), "0.0") + " / " + Format(m.fv_d, "0.0"),
                                    m.uf_shear[s], Comparison(m.uf_shear[s], true) + Format(m.x_uf_shear[s], "0.00")};

        Styled(p, X, y0, eng ? "Span no.   " : "Felt nr.   ", true, false);
        Styled(p, X + 20, y0, Signed_whole_spaced(i), true, false);
        Styled(p, X, y0 - 4, eng ? "Section Control: " : "Tverrsnitts kontroll: ", true, true);
        Print_at(p, X, y0 - 8, eng ? "Max. posetive moment:" : "Maks. posetivt moment:");
        Print_at(p, X + 40, y0 - 8, Format(m.max_moment_pos[s], "0.0") + " kNm");
        Print_utilisation_line(p, X, y0 - 12, bending_pos);
        Print_at(p, X, y0 - 16, eng ? "Max. negative moment:" : "Maks. negativt moment:");
        Print_at(p, X + 40, y0 - 16, Format(m.max_moment_neg[s], "0.0") + " kNm");
        Print_utilisation_line(p, X, y0 - 20, bending_neg);
        Print_at(p, X, y0 - 24, eng ? "Shear:" : "Skjær:");
        Print_at(p, X + 40, y0 - 24, Format(m.max_shear[s], "0.0") + " kN");
        Print_utilisation_line(p, X, y0 - 28, shear);
        Styled(p, X, y0 - 32, eng ? "Lateral buckling: " : "Vipping: ", true, true);

        if (circular) {
            Print_at(p, X, y0 - 35, eng ? " No lateral buckling, circular profile. " : "Ingen vipping, sirkulært profil. ");
        } else if (!ltb_on) {
            Print_at(p, X, y0 - 35,
                     eng ? " No lateral buckling, compression side supported. "
                         : "Ingen vipping, trykkside kontinuerlig avstivet. ");
        } else {
            const UtilisationLine ltb{"UF  = Sigma / fm,y,d x k_crit",
                                      Format(m.sigma_m_ltb[s], "0.0") + " / " + Format(m.fm_y_d, "0.0") + " x " +
                                          Format(m.ltb_kcrit[s], "0.00"),
                                      m.uf_ltb[s], ""};
            // A failing buckling check says so in words too, not in colour alone.
            UtilisationLine marked = ltb;
            if (m.uf_ltb[s] > 1.0f) marked.comparison = Comparison(m.uf_ltb[s], false) + Format(m.x_uf_ltb[s], "0.00");
            Print_utilisation_line(p, X, y0 - 37, marked);
        }
        y0 -= Block_height(m);
    }
    y = static_cast<float>(y0);
}

// ---- Section 7.0 ---------------------------------------------------------------------------------

namespace {

// The columns of a support table that vary with the section shape.
struct SupportTable {
    bool rectangular;
    float width;
    std::string reaction_pattern;  // "0.0" or "0.00"
};

void Print_support_header(Surface& p, double X, double Y, const SupportTable& t) {
    const bool eng = model().ui_language == Language::English;
    Print_at(p, X + 1, Y - 1, eng ? "Support" : "Knutepkt.");
    if (eng)
        Print_at(p, X + (t.rectangular ? 3 : 1), Y - 5, "no. ");
    else
        Print_at(p, X + 5, Y - 5, "nr ");
    if (eng)
        Print_at(p, X + 18, Y - 0.5, "Support reaction ");
    else
        Print_at(p, X + 18, Y - 1, "Oppleggskraft");
    if (!t.rectangular) return;
    Print_at(p, X + 42, Y - 1, "Sigma c,90,d");
    Print_at(p, X + 62, Y - 1, "Oppleggslengde");
    Print_at(p, X + 69, Y - 5, "(L)");
    Print_at(p, X + 93, Y - 1, "kc90");
    Print_at(p, X + 105, Y - 1, "      Uf = Sigma c,90,d / fc,90,d ");
}

// The reaction of a supported node in the reaction column.
void Print_reaction(Surface& p, double X, double row_y, float r, const SupportTable& t) {
    const std::string text = Format(r, t.reaction_pattern);
    const double blank = p.text_width(Format(r, "0.00 ")) - p.text_width(Format(r, "0.00"));
    if (p.text_width(Format(r, "0.00 ")) <= 14.5)
        Print_placed_as(p, X + 30, row_y, Format(r, "0.00 "), text);
    else
        Print_fitted_ending_at(p, X + 15.5, X + 39.5 - blank, row_y, text, Format_scientific(r));
}

void Print_bearing(Surface& p, double X, double row_y, int v) {
    const Model& m = model();
    const auto n = uz(v);
    const float stress = m.bearing_stress[n];
    Print_fitted_ending_at(p, X + 40.5, X + 51, row_y, Format(stress, "0.0"), Format_scientific(stress));
    Print_ending_at(p, X + 71, row_y, Format(m.bearing_length[n], "0"));
    Print_placed_as(p, X + 100, row_y, Format(m.kc90[n], "0.00 "), Format(m.kc90[n], "0.00"));
    const float resistance = m.bearing_resistance[n];
    const float uf = m.uf_bearing[n];
    const bool fails = uf > 1.0f;
    // A failing support reads as failing in black and white too: the mark ends inside the table,
    // the value stands before it, and the ratio before the value.
    const std::string mark = fails ? "  > 1.0" : "";
    // The value's notation follows from its digits alone; only where it stands follows from
    // the widths measured.
    const double table_end = X + 147.5;
    const std::string value = Bearing_utilisation_text(uf);
    const double mark_width = p.text_width(mark);
    const double value_start = std::min(X + 135, table_end - mark_width - p.text_width(value));
    Print_fitted_ending_at(p, X + 105.5, std::min(X + 130, value_start), row_y,
                           Format(stress, "0.0") + "/" + Format(resistance, "0.0") + " = ",
                           Format_scientific(stress) + "/" + Format(resistance, "0.0") + " = ");
    Print_utilisation(p, value_start, row_y, value, value, uf, table_end - mark_width);
    if (fails) Print_at(p, value_start + p.text_width(value), row_y, mark);
}

// A fixed end carries a moment besides its reaction: both are printed, the moment as the
// governing (largest in magnitude) value of its envelope, on two lines of its own below the
// reaction so that it stays inside the reaction column.
void Print_fixed_end(Surface& p, double X, double row_y, int entry, const SupportTable& t) {
    const Model& m = model();
    const auto e = uz(entry);
    const float mmax = m.env_reaction_moment_max[e], mmin = m.env_reaction_moment_min[e];
    const float moment = std::fabs(mmin) > std::fabs(mmax) ? mmin : mmax;
    Print_reaction(p, X, row_y, m.env_reaction_force_max[e], t);
    const double line = Line_height(p);
    Print_at(p, X + 16, row_y - line, "Innspent:");
    Print_fitted(p, X + 16, X + 39, row_y - 2 * line, "M = " + Format(moment, "0.00") + " kNm",
                 "M = " + Format_scientific(moment) + " kNm");
}

void Print_support_table(Surface& p, float& x, float& y, const SupportTable& t) {
    const Model& m = model();
    Set_report_font(p, "Times New Roman", p.state.font.size);
    p.state.draw_width = 1;
    const double X = x, Y = y;
    const platform::Color black = platform::kColorBlack;
    p.line(X, Y, X + t.width, Y, black);
    Print_support_header(p, X, Y, t);
    p.line(X, Y - 10, X + t.width, Y - 10, black);

    double row_y = Y - 11;
    double last_row_y = row_y;
    for (int v = 1; v <= m.node_count && v <= kMaxNodes; ++v) {
        last_row_y = row_y;
        Print_at(p, X + 5, row_y, Signed_whole_spaced(v));
        const bool first = v == 1, last = v == m.node_count;
        const Support support = first ? m.start_support_code : last ? m.end_support_code : Support::Simple;
        const int entry = Reaction_entry(m, v);
        if (support == Support::Free) {
            Print_ending_at(p, X + 27, row_y, "Fri");
        } else if (support == Support::Fixed) {
            Print_fixed_end(p, X, row_y, entry, t);
        } else {
            Print_reaction(p, X, row_y, entry >= 1 ? m.env_reaction_force_max[uz(entry)] : 0.0f, t);
            if (t.rectangular) Print_bearing(p, X, row_y, v);
        }
        row_y = p.current_y - 1;
    }
    // The bottom rule stays below the last text, the two lines of a fixed end's moment included.
    const double yb = std::min(last_row_y - 5, p.current_y - 1);
    p.line(X, yb, X + t.width, yb, black);
    const std::vector<double> columns = t.rectangular ? std::vector<double>{0, 15, 40, 60, 85, 105, 148}
                                                      : std::vector<double>{0, 15, 40};
    for (double c : columns) p.line(X + c, yb, X + c, Y, black);
    y = static_cast<float>(yb);
}

}  // namespace

void Print_support_table_circular(Surface& p, float& x, float& y) {
    Print_support_table(p, x, y, SupportTable{false, 40, "0.00"});
}

void Print_support_table_rectangular(Surface& p, float& x, float& y) {
    Print_support_table(p, x, y, SupportTable{true, 148, "0.0"});
}

}  // namespace tovran
