// Sections 1.0 and 2.0 (material, section picture and section data), the psi values of the
// design basis on the lines of the titles 3.0 and 3.1, and the buckling table of section 4.0.
#include <algorithm>
#include <cmath>

#include "model/model.h"
#include "platform/format.h"
#include "windows/report/report.h"

namespace tovran {

namespace {

using platform::Format;
using platform::Surface;

// Sets the body face of sections 1.0, 2.0 and the basis lines, at the size the caller passes in.
void Body_font(Surface& p, std::int16_t size) { Set_report_font(p, "Times New Roman", size); }

// Sawn and glulam beams lead with the strength class name. K-beam and LVL give only their label in
// parentheses, with a leading space. Every other beam type gives an empty text, so the value after
// "Material :" stays blank.
std::string Material_text(const Model& m) {
    switch (m.beam_type) {
        case BeamType::Sawn: return m.strength_class_name.str() + " (trelast)";
        case BeamType::Glulam: return m.strength_class_name.str() + " (laminert)";
        case BeamType::Kbeam: return " (K-bjelken)";
        case BeamType::Lvl: return " (Kerto-bjelken)";
        default: return "";
    }
}

// ---- Section pictures ----------------------------------------------------------------------------

constexpr platform::Color kSectionGrey = platform::Rgb(192, 192, 192);

// Draws in two passes, a filled grey box and then an unfilled black outline over it, so every
// piece of a section has a black edge.
void Filled_box(Surface& p, double x1, double y1, double x2, double y2) {
    p.box(x1, y1, x2, y2, kSectionGrey, true);
    p.box(x1, y1, x2, y2, platform::kColorBlack, false);
}

// A filled arrowhead with its tip at (x, y), pointing along (dx, dy) (a unit direction).
void Arrowhead(Surface& p, double x, double y, double dx, double dy, double size) {
    // The base centre lies `size` back from the tip along the direction. (nx, ny) is the
    // perpendicular scaled to 0.4 size, so the base is 0.8 size wide. Example: a tip at (10, 10),
    // direction (1, 0) and size 2 give corners (8, 10.8) and (8, 9.2).
    const double bx = x - dx * size, by = y - dy * size;
    const double nx = -dy * size * 0.4, ny = dx * size * 0.4;
    // The state is saved and restored so that the solid black fill set for the head does not carry
    // over into later boxes and circles.
    const platform::DrawState saved = p.state;
    p.state.fill_style = 0;
    p.state.fill_color = platform::kColorBlack;
    p.polygon({{x, y}, {bx + nx, by + ny}, {bx - nx, by - ny}});
    p.state = saved;
}

// A dimension line between two points with arrowheads at both ends.
void Dimension(Surface& p, double x1, double y1, double x2, double y2, double head) {
    p.line(x1, y1, x2, y2, platform::kColorBlack);
    const double len = std::hypot(x2 - x1, y2 - y1);
    // For a zero-length line the arrowheads are skipped, which also keeps the division below away
    // from zero.
    if (len <= 0) return;
    const double dx = (x2 - x1) / len, dy = (y2 - y1) / len;
    // Both heads point outward: the far end along the direction, the start end along its reverse.
    Arrowhead(p, x2, y2, dx, dy, head);
    Arrowhead(p, x1, y1, -dx, -dy, head);
}

void Label(Surface& p, double x, double y, const std::string& text) {
    // This is a 6-point italic, not bold font, and it stays in force after the label. That is why
    // each section sets its own body font before printing.
    Set_report_font(p, "arial", 6, false, true);
    Print_at(p, x, y, text);
}

// (x, y) is the top left of the picture box, with y upward. All offsets scale with w and h, so the
// picture ignores the model's b and h. Example: the driver's 22 x 22 box gives a section 7.92 wide
// and 13.64 high.
void Rectangle_picture(Surface& p, double x, double y, double w, double h) {
    // A little right of the middle, so that the dimension h keeps clear of the frame at the left.
    const double cx = x + w * 0.56, cy = y - h / 2;
    const double bw = w * 0.36, bh = h * 0.62;
    Filled_box(p, cx - bw / 2, cy + bh / 2, cx + bw / 2, cy - bh / 2);
    // Axes through the centre.
    p.line(cx, cy - bh / 2 - h * 0.06, cx, cy + bh / 2 + h * 0.1, platform::kColorBlack);
    // The z axis runs from below the bottom edge to above the top edge, with its head at the top
    // end. The y axis does the same from left to right.
    Arrowhead(p, cx, cy + bh / 2 + h * 0.1, 0, 1, w * 0.05);
    p.line(cx - bw / 2 - w * 0.08, cy, cx + bw / 2 + w * 0.16, cy, platform::kColorBlack);
    Arrowhead(p, cx + bw / 2 + w * 0.16, cy, 1, 0, w * 0.05);
    Label(p, cx + w * 0.03, cy + bh / 2 + h * 0.13, "z");
    Label(p, cx + bw / 2 + w * 0.12, cy + h * 0.1, "y");
    // h along the left side, b under the bottom edge.
    Dimension(p, cx - bw / 2 - w * 0.12, cy + bh / 2, cx - bw / 2 - w * 0.12, cy - bh / 2, w * 0.04);
    Label(p, cx - bw / 2 - w * 0.24, cy + h * 0.06, "h");
    Dimension(p, cx - bw / 2, cy - bh / 2 - h * 0.08, cx + bw / 2, cy - bh / 2 - h * 0.08, w * 0.04);
    Label(p, cx - w * 0.03, cy - bh / 2 - h * 0.1, "b");
}

void Circle_picture(Surface& p, double x, double y, double w, double h) {
    // The radius is 30% of the smaller side of the box, so the circle stays inside a box that is
    // not square.
    const double cx = x + w * 0.45, cy = y - h / 2, r = std::min(w, h) * 0.3;
    const platform::DrawState saved = p.state;
    // Solid fill style with the grey colour, so the circle is drawn grey with a black outline. The
    // saved state is put back right after.
    p.state.fill_style = 0;
    p.state.fill_color = kSectionGrey;
    p.circle(cx, cy, r, platform::kColorBlack);
    p.state = saved;
    // The diameter is dimensioned vertically, 0.1 w right of the circle, from its top to its
    // bottom.
    Dimension(p, cx + r + w * 0.1, cy + r, cx + r + w * 0.1, cy - r, w * 0.04);
    Label(p, cx + r + w * 0.14, cy + h * 0.06, "d");
}

void I_section_picture(Surface& p, double x, double y, double w, double h) {
    const double cx = x + w / 2, cy = y - h / 2;
    // Flanges are 40% of the width and 8% of the height thick, the overall depth is 62% of the
    // height, and the web is 6% of the width. With 22 x 22 this gives 8.8, 1.76, 13.64 and 1.32.
    const double fw = w * 0.4, ft = h * 0.08, dh = h * 0.62, web = w * 0.06;
    Filled_box(p, cx - fw / 2, cy + dh / 2, cx + fw / 2, cy + dh / 2 - ft);
    Filled_box(p, cx - fw / 2, cy - dh / 2 + ft, cx + fw / 2, cy - dh / 2);
    // The web runs between the inner faces of the two flanges, so the three boxes meet without
    // overlapping.
    Filled_box(p, cx - web / 2, cy + dh / 2 - ft, cx + web / 2, cy - dh / 2 + ft);
    // Only the axis names are placed at the four sides; no axis lines or dimensions are drawn for
    // this section.
    Label(p, cx - w * 0.02, cy + dh / 2 + h * 0.12, "z");
    Label(p, cx - w * 0.02, cy - dh / 2 - h * 0.02, "z");
    Label(p, cx - fw / 2 - w * 0.12, cy + h * 0.05, "y");
    Label(p, cx + fw / 2 + w * 0.06, cy + h * 0.05, "y");
}

}  // namespace

// ---- Section 1.0 ---------------------------------------------------------------------------------

void Print_material_data(Surface& p, float& x, float& y, std::int16_t& size) {
    // Three rows 4 units apart, in columns at X, X+42, X+92 and X+131. x, y and size are read but
    // not changed.
    const Model& m = model();
    Body_font(p, size);
    const double X = x, Y = y;
    // The label is printed from label_x and the value is right-aligned to end at end_x, so each
    // column's values line up on their right edge.
    auto pair = [&](double label_x, double line_y, const std::string& label, double end_x, const std::string& value) {
        Print_at(p, label_x, line_y, label);
        Print_ending_at(p, end_x, line_y, value);
    };
    pair(X, Y, "Material :", X + 33, Material_text(m));
    // The load duration class is printed from a fixed x rather than right-aligned.
    Print_at(p, X + 42, Y, "Lastvarighetsklasse =");
    Print_at(p, X + 72, Y, m.load_duration_text.str());
    pair(X + 92, Y, "E0,mean =", X + 122, Format(m.e0_mean, "0.0"));
    pair(X + 131, Y, "E0,05 =", X + 161, Format(m.e0_05, "0.0"));

    // The service class is cast to int so it prints as a whole number with format "0".
    pair(X, Y - 4, "Klimaklasse =", X + 33, Format(static_cast<int>(m.service_class), "0"));
    pair(X + 42, Y - 4, "kmod =", X + 82, Format(m.kmod, "0.00"));
    // The factors in force: the user's gamma_M under "Use", the national choice's otherwise.
    pair(X + 92, Y - 4, "gm =", X + 122, Format(m.gamma_m, "0.00"));
    pair(X + 131, Y - 4, "ksys =", X + 161, Format(m.ksys, "0.00"));

    pair(X, Y - 8, "fmk =", X + 33, Format(m.fm_k, "0.00") + " MPa");
    // The shear strength that fv,d was computed from.
    const float fvk = m.annex_code == Annex::Recommended ? m.fv_k_2 : m.fv_k;
    // The Recommended annex shows fv_k_2; every other annex shows fv_k.
    pair(X + 42, Y - 8, "fvk    =", X + 82, Format(fvk, "0.00") + " MPa");
    pair(X + 92, Y - 8, "fc90k =", X + 122, Format(m.fc90_k, "0.00") + " MPa");
    pair(X + 131, Y - 8, "kdef =", X + 161, Format(m.kdef, "0.00"));
}

// ---- Section 2.0 ---------------------------------------------------------------------------------

void Print_section_sketch(Surface& p, float& x, float& y, float& width, float& height) {
    const Model& m = model();
    const platform::DrawState saved = p.state;
    p.state.draw_width = 1;
    // The I-joist test comes first, so its picture is drawn whatever section_shape holds. Other
    // shapes draw nothing.
    if (m.beam_type == BeamType::IJoist)
        I_section_picture(p, x, y, width, height);
    else if (m.section_shape == SectionShape::Rectangle)
        Rectangle_picture(p, x, y, width, height);
    else if (m.section_shape == SectionShape::Circle)
        Circle_picture(p, x, y, width, height);
    p.state = saved;
}

void Print_section_data(Surface& p, float& x, float& y, std::int16_t& size) {
    const Model& m = model();
    Body_font(p, size);
    // The line width is left at 1 when the table is done.
    p.state.draw_width = 1;
    const double X = x, Y = y;
    // The table is 161 wide and 28 high. The horizontal rules are the top, the rule under the
    // heading row at Y-5, and the bottom.
    for (double ry : {Y, Y - 5, Y - 28}) p.line(X, ry, X + 161, ry, platform::kColorBlack);

    // Headings exist only for English and Norwegian. For other languages the heading row stays
    // empty, but the values and rules are still drawn.
    if (m.ui_language == Language::English) {
        Print_at(p, X + 2, Y - 1, "Profile type");
        Print_at(p, X + 24, Y - 1, "Dimensions");
        Print_at(p, X + 51, Y - 1, "Section properties.");
        Print_at(p, X + 98, Y - 1, "Design strenght (MPa)");
    } else if (m.ui_language == Language::Norwegian) {
        Print_at(p, X + 2, Y - 1, "Profil type");
        Print_at(p, X + 24, Y - 1, "Dimensjoner (mm)");
        Print_at(p, X + 51, Y - 1, "Tverrsnittsdata (mm2,mm3,mm4)");
        Print_at(p, X + 98, Y - 1, "Dimensjonerende materialfasthet (MPa)");
    }

    auto pair = [&](double label_x, double line_y, const std::string& label, double end_x, const std::string& value) {
        Print_at(p, label_x, line_y, label);
        Print_ending_at(p, end_x, line_y, value);
    };
    // A rectangle shows b and h, and a circle shows d in the middle row. Any other shape leaves
    // the dimension column empty.
    if (m.section_shape == SectionShape::Rectangle) {
        pair(X + 23, Y - 11, "b  =", X + 42, Format(m.section_b, "0.00"));
        pair(X + 23, Y - 17, "h  =", X + 42, Format(m.section_h, "0.00"));
    } else if (m.section_shape == SectionShape::Circle) {
        pair(X + 23, Y - 12, "d  =", X + 42, Format(m.section_d, "0.00"));
    }

    pair(X + 51, Y - 7, "Axx            =", X + 84, Format(m.section_area, "0.00"));
    // Iyy and Wyy go through Format_scientific, which puts the locale's decimal separator in place
    // of the point. Non-finite values fall back to the plain "0.00" format.
    pair(X + 51, Y - 11, "Iyy            =", X + 84, Format_scientific(m.section_iyy));
    pair(X + 51, Y - 15, "Wyy            =", X + 84, Format_scientific(m.section_wyy));
    pair(X + 51, Y - 19, "kh            =", X + 84, Format(m.kh, "0.00"));
    pair(X + 51, Y - 23, "kcr            =", X + 84, Format(m.kcr, "0.00"));

    // The formulas are display text only. The values come from the model as stored and are not
    // computed here.
    pair(X + 98, Y - 7, "fv,d = kmod x ksys x fv,k / gm  =", X + 159, Format(m.fv_d, "0.00"));
    pair(X + 98, Y - 12, "fm,y,d = kmod x ksys x kh x fm,k / gm  = ", X + 159, Format(m.fm_y_d, "0.00"));
    pair(X + 98, Y - 17, "fc,90,d = kmod x ksys  x fc,90,k / gm  = ", X + 159, Format(m.fc90_d, "0.00"));

    // The vertical rules run the full height, giving the columns profile, dimensions, section
    // properties and strengths.
    for (double cx : {X, X + 22, X + 49, X + 96, X + 161}) p.line(cx, Y - 28, cx, Y, platform::kColorBlack);
}

// ---- Design basis on the lines of 3.0 and 3.1 ----------------------------------------------------

namespace {
// Sets the point and the font of a basis line; false under the user's own factors, which have
// no psi values to show.
bool Start_basis_line(Surface& p, float x, float y, std::int16_t size) {
    // The point and font are set before the annex check, so they are in place even when nothing is
    // printed.
    p.current_x = x;
    p.current_y = y;
    Body_font(p, size);
    return model().annex_code != Annex::User;
}
}  // namespace

void Print_uls_basis(Surface& p, float& x, float& y, std::int16_t& size) {
    const Model& m = model();
    if (!Start_basis_line(p, x, y, size)) return;
    // The ULS line prints only in English or Norwegian. The SLS line below has no such check.
    if (m.ui_language != Language::English && m.ui_language != Language::Norwegian) return;
    const double X = x, Y = y;
    Print_at(p, X + 65, Y, "ULS : Psi0 (Q1) =");
    Print_at(p, X + 90, Y, Format(m.psi0_q1, "0.0"));
    Print_at(p, X + 100, Y, "Psi0 (Q2) =");
    Print_at(p, X + 115, Y, Format(m.psi0_q2, "0.0"));

    // The class of the national choice in force, under the name that choice gives it; the
    // recommended values and the British choice have none.
    const bool nor = m.ui_language == Language::Norwegian;
    auto with_class = [&](const char* eng, const char* nor_text, std::int16_t value) {
        // Example: Annex::Norway in English with reliability_class_nor 2 gives " ,Reliability
        // class   =   2".
        return std::string(nor ? nor_text : eng) + Format(static_cast<int>(value), "0");
    };
    std::string cls;
    switch (m.annex_code) {
        case Annex::Norway:
            cls = with_class(" ,Reliability class   =   ", "Pålitighets klasse   =   ", m.reliability_class_nor);
            break;
        case Annex::Sweden:
            cls = with_class(" ,  Safety class  =   ", "Sikkerhetsklasse   =   ", m.safety_class_swe);
            break;
        case Annex::Finland:
            cls = with_class(" ,  Safety class  =   ", "Pålitelighetsklasse   =   ", m.reliability_class_fin);
            break;
        case Annex::Denmark:
            cls = with_class(" ,  Safety class  =   ", "Konsekvensklasse   =   ", m.reliability_class_den);
            break;
        default: break;
    }
    // Annexes without a class leave cls empty, so nothing is printed at X+125.
    if (!cls.empty()) Print_at(p, X + 125, Y, cls);
}

void Print_sls_basis(Surface& p, float& x, float& y, std::int16_t& size) {
    const Model& m = model();
    if (!Start_basis_line(p, x, y, size)) return;
    const double X = x, Y = y;
    // Each value is joined to its label in one string, unlike the ULS line, which places its
    // values at their own x.
    Print_at(p, X + 65, Y, "SLS  : Psi2 (Q1) =     " + Format(m.psi2_q1_sls, "0.0"));
    Print_at(p, X + 100, Y, "Psi0 (Q2) =  " + Format(m.psi0_q2_sls, "0.0"));
    Print_at(p, X + 125, Y, "Psi2 (Q2) =   " + Format(m.psi2_q2_sls, "0.0"));
}

// ---- Section 4.0 ---------------------------------------------------------------------------------

void Print_buckling_table(Surface& p, float& x, float& y, std::int16_t& size) {
    const Model& m = model();
    // The body face, not bold, keeping whatever italic setting is already in force.
    Set_report_font(p, "Times New Roman", size, false, p.state.font.italic);
    const double X = x, Y = y;
    const platform::Color black = platform::kColorBlack;
    // The table is 101 wide. It has rules at Y, at Y-10 under the two-line headings, and at Y-32
    // at the bottom.
    p.line(X, Y, X + 101, Y, black);

    const bool eng = m.ui_language == Language::English;
    if (eng || m.ui_language == Language::Norwegian) {
        Print_at(p, X + 1, Y - 1, eng ? "Span " : "Felt ");
        Print_at(p, X + 1, Y - 5, eng ? "no. " : "nr ");
        Print_at(p, X + 9, Y - 1, eng ? "Length of span or" : "Feltlengde eller");
        Print_at(p, X + 9, Y - 5, eng ? "c/c lateral support" : "c/c stagpunkter");
        Print_at(p, X + 41, Y - 1, "lef / l");
        Print_at(p, X + 34, Y - 5, eng ? "Table 6.1, EC5" : "Tabell 6.1, EC5");
        Print_at(p, X + 58, Y - 1, eng ? "Effective" : "Effektive");
        Print_at(p, X + 58, Y - 5, eng ? "lenght, lef" : "vippelengde");
        Print_at(p, X + 76, Y - 1, "Lamda");
        Print_at(p, X + 90, Y - 1, " k_crit");
    }
    p.line(X, Y - 10, X + 101, Y - 10, black);

    // The note replaces every span row when the section is circular or when ltb_check_off equals
    // kTrue.
    const bool note = m.section_shape == SectionShape::Circle || m.ltb_check_off == kTrue;
    if (note) {
        if (eng) {
            Print_at(p, X + 20, Y - 18, "No lateral tosional buckling , circular profile");
            // Only x is reset, so the second line goes wherever the first print left current_y.
            p.current_x = X + 20;
            p.print("or compression side of span is contiuously supported");
        } else if (m.ui_language == Language::Norwegian) {
            Print_at(p, X + 20, Y - 18, "Ingen vipping , sirkulær profil");
            p.current_x = X + 20;
            p.print("eller trykksiden i felt er kontinuerlig fastholdt.");
        }
    } else {
        double row_y = Y - 11;
        // Rows are printed for spans 1 to span_count, capped at kMaxSpans. A span_count below 1
        // gives no rows.
        for (int i = 1; i <= m.span_count && i <= kMaxSpans; ++i) {
            const auto s = uz(i);
            Print_at(p, X + 13, row_y, Format(m.ltb_brace_spacing[s], "0.00"));
            Print_at(p, X + 41, row_y, Format(m.ltb_lef_factor[s], "0.00"));
            Print_at(p, X + 63, row_y, Format(m.ltb_lef[s], "0.00"));
            Print_at(p, X + 79, row_y, Format(m.ltb_lambda_rel[s], "0.00"));
            Print_at(p, X + 91, row_y, Format(m.ltb_kcrit[s], "0.00"));
            // The span number is printed last, so the next row_y is taken from where this print
            // left current_y, one unit lower. Example: the first row sits at Y-11.
            Print_at(p, X + 2, row_y, Signed_whole(i));
            row_y = p.current_y - 1;
        }
    }
    p.line(X, Y - 32, X + 101, Y - 32, black);
    // The outer rules and the span-number column run the full height.
    for (double cx : {X, X + 8, X + 101}) p.line(cx, Y - 32, cx, Y, black);
    // Under the note the inner columns stay open: their rules run through the headings only.
    const double lower_end = note ? Y - 10 : Y - 32;
    for (double cx : {X + 31, X + 56, X + 74, X + 86}) p.line(cx, lower_end, cx, Y, black);
    // The current point is left at the table's top right corner.
    p.current_x = X + 101;
    p.current_y = Y;
}

}  // namespace tovran
