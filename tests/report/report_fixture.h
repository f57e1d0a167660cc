#pragma once
// Shared set-up of the report tests: the program started headless as the real one starts, the
// printouts made through the Print menu, and the recorded pages searched by their texts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "model/editing_fixture.h"
#include "platform/headless.h"
#include "windows/common/label_placing.h"
#include "windows/loads/loads.h"

namespace tovran::test {

using testing_support::P;

// A text as printed: its place on the page (top-left, page units) and its font.
struct PrintedText {
    int page = 0;  // from 1
    double x = 0, y = 0;
    std::string text;
    platform::Font font;
    platform::Color color = 0;
};

// Nothing of any page reaches below its bottom, and no text is printed over another. With the
// real metrics of the fonts (`measured_widths`) the glyphs of two texts (from a fifth to four
// fifths of the line down, as wide as measured) overlap by no more than a touch (a twentieth of a
// line); with the approximate metrics of the headless runs, which
// overstate widths, texts starting at the same x (the rows of a column) stand 0.8 line apart or
// at the very same place.
inline void Expect_tidy_report(const std::vector<platform::Surface>& pages, bool measured_widths) {
    int n = 0;
    for (const platform::Surface& page : pages) {
        ++n;
        platform::Surface s = page;
        std::vector<const platform::DrawOp*> texts;
        for (const platform::DrawOp& op : page.ops()) {
            s.state = op.state;
            const double line = std::abs(s.text_height());
            const double low = op.kind == platform::DrawOp::Kind::Text ? op.y1 - line : std::min(op.y1, op.y2);
            if (op.kind != platform::DrawOp::Kind::Polygon) {
                EXPECT_GE(low, 0.0) << "page " << n << " " << op.text;
            }
            // Every text keeps apart from every other: the report's lines, the header and the
            // values written into the diagrams alike.
            if (op.kind == platform::DrawOp::Kind::Text && op.text.find_first_not_of(' ') != std::string::npos)
                texts.push_back(&op);
        }
        for (std::size_t i = 0; i < texts.size(); ++i)
            for (std::size_t j = i + 1; j < texts.size(); ++j) {
                const auto& a = *texts[i];
                const auto& b = *texts[j];
                // Trailing blanks (of a fixed-width text) leave no ink.
                auto ink = [](const std::string& t) { return t.substr(0, t.find_last_not_of(' ') + 1); };
                s.state = a.state;
                const double wa = s.text_width(ink(a.text)), ha = std::abs(s.text_height());
                s.state = b.state;
                const double wb = s.text_width(ink(b.text)), hb = std::abs(s.text_height());
                const double over_y = std::min(a.y1 - kLeading * ha, b.y1 - kLeading * hb) -
                                      std::max(a.y1 - (1 - kLeading) * ha, b.y1 - (1 - kLeading) * hb);
                bool clash = false;
                const double over_x = std::min(a.x1 + wa, b.x1 + wb) - std::max(a.x1, b.x1);
                if (measured_widths) {
                    clash = over_x > 0.5 && over_y > 0.05 * std::min(ha, hb);
                } else {
                    const double dy = std::abs(a.y1 - b.y1);
                    clash = std::abs(a.x1 - b.x1) < 0.01 && dy > 0.01 && dy < 0.8 * std::min(ha, hb);
                }
                EXPECT_FALSE(clash) << "page " << n << ": \"" << a.text << "\" at " << a.x1 << "," << a.y1
                                    << " and \"" << b.text << "\" at " << b.x1 << "," << b.y1 << ", across " << over_x;
            }
    }
}

// True when the segment from (x1, y1) to (x2, y2) passes through the box (left..right, bottom..top):
// an end inside the box, or the segment crossing one of the box's four sides.
inline bool Segment_crosses_box(double x1, double y1, double x2, double y2, double left, double right, double bottom,
                                double top) {
    auto inside = [&](double x, double y) { return x >= left && x <= right && y >= bottom && y <= top; };
    if (inside(x1, y1) || inside(x2, y2)) return true;
    // Which side of the line through a and b the point c lies on.
    auto side = [](double ax, double ay, double bx, double by, double cx, double cy) {
        const double cross = (bx - ax) * (cy - ay) - (by - ay) * (cx - ax);
        return (cross > 0) - (cross < 0);
    };
    const double corners[4][2] = {{left, bottom}, {right, bottom}, {right, top}, {left, top}};
    for (int i = 0; i < 4; ++i) {
        const double* a = corners[i];
        const double* b = corners[(i + 1) % 4];
        if (side(x1, y1, x2, y2, a[0], a[1]) * side(x1, y1, x2, y2, b[0], b[1]) <= 0 &&
            side(a[0], a[1], b[0], b[1], x1, y1) * side(a[0], a[1], b[0], b[1], x2, y2) <= 0)
            return true;
    }
    return false;
}

// No drawn line (nor the edge of a box) runs through the ink of a text: the text's box as wide as
// measured, from a little below the top of its line (the font's internal leading) to a little
// above its bottom (the descenders), so that a rule that underlines a row or a table's edge
// beside its text does not count. Meant for the real metrics of the fonts.
inline void Expect_texts_clear_of_lines(const std::vector<platform::Surface>& pages) {
    int n = 0;
    for (const platform::Surface& page : pages) {
        ++n;
        platform::Surface s = page;
        struct Segment {
            double x1, y1, x2, y2;
        };
        std::vector<Segment> lines;
        for (const platform::DrawOp& op : page.ops()) {
            if (op.kind == platform::DrawOp::Kind::Line) lines.push_back({op.x1, op.y1, op.x2, op.y2});
            if (op.kind == platform::DrawOp::Kind::Box || op.kind == platform::DrawOp::Kind::FilledBox) {
                lines.push_back({op.x1, op.y1, op.x2, op.y1});
                lines.push_back({op.x2, op.y1, op.x2, op.y2});
                lines.push_back({op.x2, op.y2, op.x1, op.y2});
                lines.push_back({op.x1, op.y2, op.x1, op.y1});
            }
        }
        for (const platform::DrawOp& op : page.ops()) {
            if (op.kind != platform::DrawOp::Kind::Text) continue;
            const std::string ink(op.text.substr(0, op.text.find_last_not_of(' ') + 1));
            const std::size_t lead = ink.find_first_not_of(' ');
            if (lead == std::string::npos) continue;
            s.state = op.state;
            const double h = std::abs(s.text_height());
            const double left = op.x1 + s.text_width(ink.substr(0, lead)) + 0.2;
            const double right = op.x1 + s.text_width(ink) - 0.2;
            const double top = op.y1 - 0.2 * h, bottom = op.y1 - 0.8 * h;
            for (const Segment& l : lines)
                EXPECT_FALSE(Segment_crosses_box(l.x1, l.y1, l.x2, l.y2, left, right, bottom, top))
                    << "page " << n << ": \"" << op.text << "\" at " << op.x1 << "," << op.y1 << " crossed by the line "
                    << l.x1 << "," << l.y1 << " - " << l.x2 << "," << l.y2;
        }
    }
}

// The number printed in a text (its locale mark read as a point).
inline double Number(const std::string& text) {
    std::string t = text;
    for (char& ch : t)
        if (ch == ',') ch = '.';
    return std::stod(t);
}

class ReportTest : public testing_editing::Editing {
protected:
    static platform::HeadlessPrinter& Printer() { return *platform::headless_printer(); }

    // Clicks the compressed or the detailed printout of the Print menu.
    static void Print(bool detailed) { Click(C(detailed ? "mnumax2" : "mnumax1")); }

    // Writes a row of a load table (cells from the span cell on, row from 0); the loads are
    // read at the next recalculation.
    static void Load_row(int load_case, LoadTable table, int row, const std::vector<std::string>& cells) {
        for (std::size_t c = 0; c < cells.size(); ++c)
            Load_cell(load_case, table, static_cast<int>(c), row).set_text(cells[c]);
    }
    static void Clear_loads() {
        Clear_g_loads();
        Clear_q1_loads();
        Clear_q2_loads();
    }
    // Every kind of load in every case on five spans: five uniform rows, ten trapezoidal and ten
    // point rows, six moments.
    static void Full_load_tables(int load_case) {
        for (int j = 0; j < 5; ++j) Load_cell(load_case, kTableUniform, 0, j).set_text(std::to_string(j + 1));
        for (int j = 0; j < 5; ++j) Load_cell(load_case, kTableUniform, 1, j).set_text("1.5");
        for (int j = 0; j < 10; ++j) {
            const std::string span = std::to_string(j % 5 + 1);
            const bool second = j >= 5;
            const std::vector<std::string> trapezoid = {span, second ? "-1.00" : "1.00", second ? "-0.50" : "2.50", second ? "2.100" : "0.250",
                                                        second ? "3.00" : "1.25"};
            for (int c = 0; c < 5; ++c) Load_cell(load_case, kTableTrapezoid, c, j).set_text(trapezoid[static_cast<size_t>(c)]);
            const std::vector<std::string> point = {span, second ? "-3.5" : "12.25", second ? "2.6" : "1.1"};
            for (int c = 0; c < 3; ++c) Load_cell(load_case, kTablePoint, c, j).set_text(point[static_cast<size_t>(c)]);
        }
        for (int j = 0; j < 6; ++j) {
            const std::vector<std::string> moment = {std::to_string(j % 5 + 1), "-0.5", j >= 5 ? "3.3" : "0.7"};
            for (int c = 0; c < 3; ++c) Load_cell(load_case, kTableMoment, c, j).set_text(moment[static_cast<size_t>(c)]);
        }
    }
    // Cantilevers of 1.5 m at both ends of a 5 m span, uniform G = 2 and Q1 = 4 kN/m on all three
    // spans and a point load of 5 kN in Q2 at each tip, the variable loads span by span.
    static void Double_cantilever() {
        Choose_span_count(3);
        Pick_support(true, 0);
        Pick_support(false, 0);
        Enter_value(C("Txtfelt", 0), "1.500");
        Enter_value(C("Txtfelt", 1), "5.000");
        Enter_value(C("Txtfelt", 2), "1.500");
        Clear_loads();
        for (int s = 0; s < 3; ++s) {
            Load_row(kCaseG, kTableUniform, s, {std::to_string(s + 1), "2"});
            Load_row(kCaseQ1, kTableUniform, s, {std::to_string(s + 1), "4"});
        }
        Load_row(kCaseQ2, kTablePoint, 0, {"3", "5", "1.5"});
        Load_row(kCaseQ2, kTablePoint, 1, {"1", "5", "0"});
        Run_design_calculation();
        Click(C("Opt_loadcomb2"));
    }
    // Five spans with one uniform G row and every Q1 and Q2 table full.
    static void Light_g_full_q() {
        Choose_span_count(5);
        Clear_loads();
        Load_row(kCaseG, kTableUniform, 0, {"1", "1"});
        Full_load_tables(kCaseQ1);
        Full_load_tables(kCaseQ2);
        Run_design_calculation();
    }
    // The new project's two spans of 5 m under its uniform G and Q1, with two point loads of
    // 10 kN at 0.80 and 3.00 m and two moments of 5 kNm at 1.30 and 2.70 m on span 1 in G: the
    // label of the moment at 2.70 m stands where the layout puts the label of the load at
    // 3.00 m. A fixed start (`fixed_start`) makes the clamp's moment the largest of the beam.
    static void Span_one_example(bool fixed_start) {
        if (fixed_start) Pick_support(true, 2);
        Load_row(kCaseG, kTablePoint, 0, {"1", "10", "0.80"});
        Load_row(kCaseG, kTablePoint, 1, {"1", "10", "3.00"});
        Load_row(kCaseG, kTableMoment, 0, {"1", "5", "1.30"});
        Load_row(kCaseG, kTableMoment, 1, {"1", "5", "2.70"});
        Run_design_calculation();
    }
    // One simply supported span of `length` m under uniform G and Q1 (kN/m).
    static void One_span(const std::string& length, const std::string& g, const std::string& q1) {
        Choose_span_count(1);
        Enter_value(C("Txtfelt", 0), length);
        Clear_loads();
        Load_row(kCaseG, kTableUniform, 0, {"1", g});
        Load_row(kCaseQ1, kTableUniform, 0, {"1", q1});
        Run_design_calculation();
    }

    static const std::vector<platform::Surface>& Pages() { return Printer().last_document(); }

    static std::vector<PrintedText> Texts() {
        std::vector<PrintedText> out;
        int n = 0;
        for (const platform::Surface& s : Pages()) {
            ++n;
            for (const platform::DrawOp& op : s.ops())
                if (op.kind == platform::DrawOp::Kind::Text)
                    out.push_back({n, op.x1, op.y1, op.text, op.state.font, op.color});
        }
        return out;
    }

    // The first text that equals `text` (after the given one, when set).
    static std::optional<PrintedText> Find(const std::string& text, int page = 0) {
        for (const PrintedText& t : Texts())
            if (t.text == text && (page == 0 || t.page == page)) return t;
        return std::nullopt;
    }

    // Every text printed on the line of y (within 0.01) on a page, left to right.
    static std::vector<PrintedText> Line_at(int page, double y) {
        std::vector<PrintedText> out;
        for (const PrintedText& t : Texts())
            if (t.page == page && std::abs(t.y - y) < 0.01) out.push_back(t);
        std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.x < b.x; });
        return out;
    }

    // Texts of a page as "text@x,y" lines, for failure messages.
    static std::string Dump(int page = 0) {
        std::string s;
        char buf[64];
        for (const PrintedText& t : Texts()) {
            if (page != 0 && t.page != page) continue;
            std::snprintf(buf, sizeof buf, "%d: %.2f %.2f ", t.page, t.x, t.y);
            s += buf + ("\"" + t.text + "\"\n");
        }
        return s;
    }
};

}  // namespace tovran::test
