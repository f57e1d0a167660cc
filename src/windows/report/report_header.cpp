// The boxed page header of every report page and the numbered section titles.
#include <algorithm>
#include <cmath>
#include <ctime>
#include <string>
#include <string_view>
#include <vector>

#include "model/model.h"
#include "platform/platform.h"
#include "platform/utf8.h"
#include "windows/report/report.h"

namespace tovran {

namespace {

using platform::Surface;

// Characters first..first+count-1 (counted from 1) of a text.
std::string Characters(const std::string& s, std::size_t first, std::size_t count) {
    const std::string head = utf8_left(s, first - 1);
    return utf8_left(std::string_view(s).substr(head.size()), count);
}

struct ProductTexts {
    std::string product;
    std::string national;
};

ProductTexts Product_texts(Language language, Annex annex) {
    const bool nor = language == Language::Norwegian;
    switch (annex) {
        case Annex::Recommended: return {nor ? "Tovran " : "Tovran", ""};
        case Annex::Norway: return {nor ? "Tovran " : "Tovran", nor ? " + NA(Norge)" : " + NA/Norway"};
        case Annex::Sweden: return {nor ? "Tovran " : "Tovran", nor ? " + NA/Sverige" : " + NA/Sweden"};
        case Annex::User: return {"Tovran", "User defined"};
        // Choices that only a project or defaults file can bring name their annex too.
        case Annex::Uk: return {"Tovran", nor ? " + NA(Storbritannia)" : " + NA/United Kingdom"};
        case Annex::Finland: return {"Tovran", nor ? " + NA(Finland)" : " + NA/Finland"};
        case Annex::Denmark: return {"Tovran", nor ? " + NA(Danmark)" : " + NA/Denmark"};
        case Annex::Unknown: break;
    }
    return {"Tovran", ""};
}

std::string Short_date(const std::tm& tm) {
    char buf[32];
    const bool comma = platform::platform().locale().decimal_separator() == ',';
    std::strftime(buf, sizeof buf, comma ? "%d.%m.%Y" : "%d/%m/%Y", &tm);
    return buf;
}

std::string Clock_time(const std::tm& tm) {
    char buf[16];
    std::strftime(buf, sizeof buf, "%H:%M:%S", &tm);
    return buf;
}

void Header_text(Surface& p, double x, double y, float size, bool bold, const std::string& text) {
    Set_report_font(p, "arial", size, bold);
    Print_at(p, x, y, text);
}

// A text of a cell that keeps every character (the project's and the beam's): printed smaller
// where its letters are too wide for the cell at their size, or where its descenders would reach
// the line below the cell (y_low, a line of the frame's width), so that its ink stays between
// x and x_end and above that line.
void Header_text_in_cell(Surface& p, double x, double x_end, double y, double y_low, float size,
                         const std::string& text) {
    Set_report_font(p, "arial", size);
    const double half_pen =
        0.5 * p.state.draw_width * p.line_width_pixels * std::abs(p.pixel_to_user_y(1) - p.pixel_to_user_y(0));
    auto fits = [&] {
        const Surface::Ink ink = p.text_ink(text);
        const double low = y + std::min(ink.top, ink.bottom), high = y + std::max(ink.top, ink.bottom);
        const double bottom = y_low < y ? low : high;  // the ink's side towards the line below
        return x + std::max(ink.left, ink.right) <= x_end && (y_low < y ? bottom > y_low + half_pen : bottom < y_low - half_pen);
    };
    while (!fits() && p.state.font.size > 1) p.state.font.size -= 0.25f;
    Print_at(p, x, y, text);
}

// The file path in the header's file cell, from x to x_end: shortened in its middle where it is
// too long (a byte that is no UTF-8 shows as the replacement character, as the File menu shows it).
void Print_file_path(Surface& p, double x, double x_end, double y, const std::string& path) {
    Set_report_font(p, "arial", 8);
    auto fits = [&](const std::string& t) { return p.text_width(t) <= x_end - x; };
    Print_at(p, x, y, Shortened_path(utf8_shown(path), fits));
}

void Plain(Surface& p) {
    p.state.font.bold = false;
    p.state.font.italic = false;
}

// A title line in "Times New Roman" at the body size, regular again afterwards unless the style
// is kept; no text in a language other than the two.
void Title(Surface& p, float x, float y, std::int16_t size, bool bold, bool italic, const std::string& eng,
           const std::string& nor, bool keep_style = false) {
    p.current_x = x;
    p.current_y = y;
    Set_report_font(p, "Times New Roman", size, bold, italic);
    const Language lang = model().ui_language;
    if (lang == Language::English)
        p.print(eng);
    else if (lang == Language::Norwegian)
        p.print(nor);
    if (!keep_style) Plain(p);
}

// The characters of a text, each a whole UTF-8 sequence (one that is not well-formed alone).
std::vector<std::string_view> Characters_of(std::string_view s) {
    std::vector<std::string_view> out;
    for (std::size_t i = 0; i < s.size();) {
        const std::size_t n = utf8_sequence(s, i).length;
        out.push_back(s.substr(i, n));
        i += n;
    }
    return out;
}

}  // namespace

const char* const kEllipsis = "\xE2\x80\xA6";

std::string Shortened_name(const std::string& name, const std::function<bool(const std::string&)>& fits) {
    if (fits(name)) return name;
    const std::vector<std::string_view> chars = Characters_of(name);
    const std::size_t count = chars.size();
    if (count < 2) return name;
    // The extension: from the last point on, unless the point starts the name.
    std::size_t extension = 0;
    for (std::size_t i = count; i-- > 1;)
        if (chars[i] == ".") {
            extension = count - i;
            break;
        }
    // Of `kept` characters the end holds half (the extension at least) and the start the rest,
    // one at least. One character more never makes the text narrower.
    auto shown = [&](std::size_t kept, std::size_t end_least) {
        const std::size_t end = std::min(kept - 1, std::max(end_least, kept / 2));
        std::string t;
        for (std::size_t i = 0; i < kept - end; ++i) t += chars[i];
        t += kEllipsis;
        for (std::size_t i = count - end; i < count; ++i) t += chars[i];
        return t;
    };
    // With its extension whole where the start can keep a character beside it, else the start
    // and the end alike.
    const std::size_t end_least =
        extension > 0 && extension + 1 < count && fits(shown(extension + 1, extension)) ? extension : 0;
    std::size_t low = end_least + 1, high = count - 1;  // shown(low) is the shortest form
    if (!fits(shown(low, end_least))) return shown(low, end_least);
    while (low < high) {
        const std::size_t mid = (low + high + 1) / 2;
        if (fits(shown(mid, end_least)))
            low = mid;
        else
            high = mid - 1;
    }
    return shown(low, end_least);
}

std::string Shortened_path(const std::string& path, const std::function<bool(const std::string&)>& fits) {
    if (fits(path)) return path;
    // The path in pieces, each piece with the separator that ends it.
    std::vector<std::string> parts;
    std::string piece;
    for (char c : path) {
        piece += c;
        if (c == '/' || c == '\\') {
            parts.push_back(piece);
            piece.clear();
        }
    }
    const std::string name = piece;
    const std::size_t folders = parts.size();
    const std::string separator = folders > 0 ? std::string(1, parts.back().back()) : std::string("/");
    // Fewer folders kept at each round; of the same number, the root (or drive) and then those
    // nearer the name first.
    for (std::size_t kept = folders; kept-- > 0;) {
        for (std::size_t h = 0; h <= kept; ++h) {
            const std::size_t head = h == kept ? 0 : h + 1;
            const std::size_t tail = kept - head;
            std::string candidate;
            for (std::size_t i = 0; i < head; ++i) candidate += parts[i];
            candidate += kEllipsis + separator;
            for (std::size_t i = folders - tail; i < folders; ++i) candidate += parts[i];
            candidate += name;
            if (fits(candidate)) return candidate;
        }
    }
    // The name alone is too long: its middle gives way, behind the mark of the folders left out.
    const std::string folders_left_out = folders > 0 ? kEllipsis + separator : std::string();
    if (const std::string shown = Shortened_name(name, [&](const std::string& t) { return fits(folders_left_out + t); });
        fits(folders_left_out + shown))
        return folders_left_out + shown;
    return Shortened_name(name, fits);
}

void Print_page_header(Surface& p, float& x, float& y, std::int16_t& page_number) {
    const Model& m = model();
    const bool nor = m.ui_language == Language::Norwegian;
    const double X = x, Y = y;

    p.current_x = X;
    p.current_y = Y;
    p.state.draw_width = 6;
    const double frame[11][4] = {
        {X, Y, X + 170, Y},
        {X + 62, Y - 8, X + 170, Y - 8},
        {X, Y - 15, X + 170, Y - 15},
        {X, Y - 19, X + 170, Y - 19},
        {X + 147, Y - 11.5, X + 170, Y - 11.5},
        {X, Y - 5.5, X + 62, Y - 5.5},
        {X, Y - 19, X, Y},
        {X + 62, Y - 15, X + 62, Y},
        {X + 147, Y - 15, X + 147, Y - 8},
        {X + 158, Y, X + 158, Y - 8},
        {X + 170, Y, X + 170, Y - 19},
    };
    for (const auto& l : frame) p.line(l[0], l[1], l[2], l[3], platform::kColorBlack);

    const ProductTexts product = Product_texts(m.ui_language, m.annex_code);
    Header_text(p, X + 1, Y - 0.2, 14, true, product.product);
    if (!product.national.empty()) Header_text(p, X + 25, Y - 1.8, 8, true, product.national);
    Header_text(p, X + 1, Y - 5.8, 8, false, (nor ? "Versjon  " : "Version  ") + m.program_version.str());
    Header_text(p, X + 1, Y - 8.7, 8, false,
                nor ? "Beregning av en bjelke ifølge EC5." : "Analysis of a beam according to EC5.");
    Header_text(p, X + 63, Y - 0.8, 8, false, nor ? "Prosjekt:" : "Project:");
    Header_text_in_cell(p, X + 75, X + 157, Y - 0.8, Y - 8, 8, Characters(m.project_name.str(), 1, 37));
    Header_text_in_cell(p, X + 75, X + 157, Y - 4, Y - 8, 8, Characters(m.project_name.str(), 38, 23));
    Header_text(p, X + 159, Y - 0.7, 8, false, nor ? "Side:" : "Page:");
    Header_text(p, X + 159, Y - 4, 8, false, Signed_whole(page_number));
    Header_text(p, X + 63, Y - 8.7, 8, false, nor ? "Identifikation:" : "Identification:");
    Header_text_in_cell(p, X + 81, X + 146, Y - 8.7, Y - 15, 8, Characters(m.beam_id.str(), 1, 29));
    Header_text_in_cell(p, X + 81, X + 146, Y - 12, Y - 15, 8, Characters(m.beam_id.str(), 30, 31));
    Header_text(p, X + 1, Y - 15.7, 8, false, "File:");
    Print_file_path(p, X + 8, X + 169, Y - 15.7, m.current_file_path);

    const std::tm now = platform::platform().clock().now();
    const std::string date_label = nor ? "Dato:" : "Date:";
    Header_text(p, X + 148, Y - 8.7, 7, false, date_label);
    Header_text(p, X + 148 + p.text_width(date_label) + 2, Y - 8.7, 7, false, Short_date(now));
    const std::string time_label = nor ? "Tid:" : "Time:";
    Header_text(p, X + 148, Y - 12, 7, false, time_label);
    Header_text(p, X + 148 + p.text_width(time_label) + 2, Y - 12, 7, false, Clock_time(now));
}

void Print_title_1_0(Surface& p, float& x, float& y, std::int16_t& size) {
    const std::string text = model().self_weight_included == kTrue ? "1.0  Material data (MPa, Kg/m3) "
                                                                    : "1.0  Material data (MPa) ";
    Title(p, x, y, size, true, true, text, text);
}

void Print_title_2_0(Surface& p, float& x, float& y, std::int16_t& size) {
    Title(p, x, y, size, true, true, "2.0  Section Properties (mm) ", "2.0  Tverrsnitts data (mm)");
}

void Print_title_3_0(Surface& p, float& x, float& y, std::int16_t& size) {
    Title(p, x, y, size, true, true, "3.0  Beam geometry and loadings (m,kN,kN/m,kNm) ",
          "3.0  Bjelke geometri og laster (m,kN,kN/m,kNm)");
}

void Print_title_3_1(Surface& p, float& x, float& y, std::int16_t& size) {
    // Bold stays on: the producer that follows sets its own style.
    Title(p, x, y, size, true, false, "3.1 Load input ", "3.1  Last input", true);
}

void Print_title_3_2(Surface& p, float& x, float& y, std::int16_t& size) {
    Title(p, x, y, size, true, false, "3.2  Plots of beam and loadings ", "3.2  Plot av bjelke og laster");
}

void Print_title_4_0(Surface& p, float& x, float& y, std::int16_t& size) {
    Title(p, x, y, size, true, true, "4.0 Lateral torsional buckling", "4.0 Vippeparametre ");
    const bool top = model().ltb_load_at_tension_edge == 0;
    p.current_x = x + 60;
    p.current_y = y;
    Plain(p);
    const Language lang = model().ui_language;
    if (lang == Language::English)
        p.print(top ? "(Load applied at the top of the beam (compression side)"
                    : "(Load applied at the bottom of the beam (tension side)");
    else if (lang == Language::Norwegian)
        p.print(top ? "(All last virker på ok. bjelke (trykk side))" : "(All last virker på uk. bjelke (strekk side))");
}

void Print_title_5_0(Surface& p, float& x, float& y, std::int16_t& size) {
    const Model& m = model();
    const bool a = m.combination_equation == CombinationEquation::Eq610a;
    if (m.annex_code == Annex::User)
        Title(p, x, y, size, true, true, a ? "5.0 Results: Design situation (a)" : "5.0 Results: Design situation (b)",
              a ? "5.0 Resultater: Design situasjon (a)" : "5.0 Resultater: Design situasjon (b)");
    else
        Title(p, x, y, size, true, true,
              a ? "5.0 Results: Design situation (6.10a)" : "5.0 Results: Design situation (6.10b)",
              a ? "5.0 Resultater: Design situasjon (6.10a)" : "5.0 Results: Design situasjon (6.10b)");
    Plain(p);
}

void Print_title_5_1(Surface& p, float& x, float& y, std::int16_t& size) {
    const Model& m = model();
    const double title_y = y;
    Title(p, x, y, size, true, true, "5.1  Diagrams (kN, kNm, mm)", "5.1  Diagrammer (kN, kNm, mm) ");
    const bool noted = m.no_g_loads == 0 && m.no_q1_loads == 0;
    p.current_x = 60;
    p.current_y = title_y;
    Plain(p);
    if (!noted) return;
    const bool all_spans = m.combination_type == 1;
    const Language lang = m.ui_language;
    if (lang == Language::English)
        p.print(all_spans ? "(Based upon Permanet load and total Variable load in all span)"
                          : "(Based upon Permanet load and different Variable load cases)");
    else if (lang == Language::Norwegian)
        p.print(all_spans ? "(Basert på Permanent last og total Variabel last i alle felt)"
                          : "(Basert på Permanent last og ulike Variabel lasttilfelle)");
}

void Print_title_6_0(Surface& p, float& x, float& y, std::int16_t& size) {
    Title(p, x, y, size, true, true, "6.0 Stress and stability controll ", "6.0 Spennings- og vippekontroll");
}

void Print_title_7_0_rectangular(Surface& p, float& x, float& y, std::int16_t& size) {
    Title(p, x, y, size, true, true, "7.0 Support reactions and pressure control",
          "7.0 Oppleggskrefter og kontroll av flatetrykk  (kN, mm)");
    y = static_cast<float>(p.current_y);
}

void Print_title_7_0_circular(Surface& p, float& x, float& y, std::int16_t& size) {
    Title(p, x, y, size, true, true, "7.0 Support reactions", "7.0 Oppleggskrefter (kN)");
    y = static_cast<float>(p.current_y);
}

void Print_title_8_0(Surface& p, float& x, float& y, std::int16_t& size) {
    Title(p, x, y, size, true, true, "8.0 Max. and min. forces and deformations(m, kN, kNm, mm) ",
          "8.0 Maks. og min. krefter og deformasjoner (m, kN, kNm, mm)");
}

}  // namespace tovran
