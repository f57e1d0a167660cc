// What a checker reads first on the printed report: the design basis in the header and on the
// ULS line under every national choice in both languages, failing utilisations marked in words
// (not in colour alone), the project file's name kept whole in the header while it fits, one row per place in
// section 8.0, no zero-moment marker at a free tip, and the page plan of a few projects.
#include <functional>

#include "report/report_fixture.h"
#include "windows/report/report.h"

namespace tovran::test {

class ReportBasisAndMarks : public ReportTest {
protected:
    // The text printed at a place of page 1 (within 0.01), empty when none.
    static std::string Text_at(double x, double y, int page = 1) {
        for (const PrintedText& t : Texts())
            if (t.page == page && std::abs(t.x - x) < 0.01 && std::abs(t.y - y) < 0.01) return t.text;
        return "";
    }
    // Every text of the lines of a page that start with `label` at x = 15.
    static std::vector<std::vector<PrintedText>> Lines_starting(const std::string& label) {
        std::vector<std::vector<PrintedText>> out;
        for (const PrintedText& t : Texts())
            if (t.text == label && std::abs(t.x - 15) < 0.01) out.push_back(Line_at(t.page, t.y));
        return out;
    }
};

// The header names the national choice and the ULS line prints the class of the choice in force,
// under that class's own name, in both languages; the recommended values and the British choice
// have no class, the user's own factors no ULS line at all.
TEST_F(ReportBasisAndMarks, HeaderAndClassLineNameTheBasisInForce) {
    const struct {
        Annex annex;
        Language language;
        const char* national;  // at (40, 283.2), empty: none
        const char* cls;       // at (140, 214), empty: none
    } cases[] = {
        {Annex::Recommended, Language::English, "", ""},
        {Annex::Norway, Language::English, " + NA/Norway", " ,Reliability class   =   2"},
        {Annex::Sweden, Language::English, " + NA/Sweden", " ,  Safety class  =   3"},
        {Annex::User, Language::English, "User defined", ""},
        {Annex::Finland, Language::English, " + NA/Finland", " ,  Safety class  =   1"},
        {Annex::Denmark, Language::English, " + NA/Denmark", " ,  Safety class  =   3"},
        {Annex::Uk, Language::English, " + NA/United Kingdom", ""},
        {Annex::Recommended, Language::Norwegian, "", ""},
        {Annex::Norway, Language::Norwegian, " + NA(Norge)", "Pålitighets klasse   =   2"},
        {Annex::Sweden, Language::Norwegian, " + NA/Sverige", "Sikkerhetsklasse   =   3"},
        {Annex::User, Language::Norwegian, "User defined", ""},
        {Annex::Finland, Language::Norwegian, " + NA(Finland)", "Pålitelighetsklasse   =   1"},
        {Annex::Denmark, Language::Norwegian, " + NA(Danmark)", "Konsekvensklasse   =   3"},
        {Annex::Uk, Language::Norwegian, " + NA(Storbritannia)", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.annex)) + (c.language == Language::English ? " Eng" : " Nor"));
        Start();
        Model& m = model();
        m.annex_code = c.annex;
        m.ui_language = c.language;
        m.reliability_class_nor = 2;
        m.safety_class_swe = 3;
        m.reliability_class_fin = 1;
        m.reliability_class_den = 3;
        Run_design_calculation();
        Print(false);
        ASSERT_FALSE(Pages().empty());
        EXPECT_EQ(Text_at(40, 283.2), c.national);
        EXPECT_EQ(Text_at(140, 214), c.cls) << Dump(1);
        // The ULS psi line itself is printed under every choice but the user's own factors.
        EXPECT_EQ(Text_at(80, 214).empty(), c.annex == Annex::User);
    }
}

// A failing utilisation says so in words, for a monochrome printer: the buckling line and the
// bearing column as the bending and shear lines do, in both languages. One span of 8 m under
// G = 10, Q1 = 20 kN/m (6.10a, psi0 = 0.7): q_d = 1.35 x 10 + 1.05 x 20 = 34.5 kN/m, M = 276 kNm
// at midspan, sigma = 276e6 / 3.0375e6 = 90.9 MPa against fm,d k_crit < 18 MPa; R = 138 kN on
// 90 x 90 mm = 17 MPa against fc,90,d = 1.69 MPa. The light project passes everywhere.
TEST_F(ReportBasisAndMarks, FailingUtilisationsAreMarkedInWords) {
    for (Language language : {Language::English, Language::Norwegian}) {
        for (bool heavy : {true, false}) {
            SCOPED_TRACE(std::string(language == Language::English ? "Eng" : "Nor") + (heavy ? " heavy" : " light"));
            Start();
            if (heavy)
                One_span("8.000", "10", "20");
            else
                One_span("4.000", "0.5", "0.5");
            Click(C("Check_vipping"));
            model().ui_language = language;
            Run_design_calculation();
            Print(false);

            // The buckling line: its utilisation, then ">  1.0" and where, at midspan.
            const auto ltb = Lines_starting("UF  = Sigma / fm,y,d x k_crit");
            ASSERT_EQ(ltb.size(), 1u) << Dump(2);
            const std::vector<PrintedText>& line = ltb[0];
            auto uf = std::find_if(line.begin(), line.end(), [](const PrintedText& t) { return std::abs(t.x - 105) < 0.01; });
            ASSERT_NE(uf, line.end());
            EXPECT_EQ(Number(uf->text) > 1.0, heavy) << uf->text;
            if (heavy) {
                ASSERT_EQ(line.back().x, 115) << line.back().text;
                EXPECT_EQ(line.back().text, "        >  1.0        at   xl   =   4.00");
            } else {
                EXPECT_EQ(line.back().text, uf->text);  // nothing follows a passing value
            }

            // The bearing column: every supported node of the light beam passes unmarked, of the
            // heavy beam fails with the mark after its value.
            int marked = 0;
            for (const PrintedText& t : Texts()) marked += t.text == "  > 1.0";
            EXPECT_EQ(marked, heavy ? 2 : 0);
        }
    }
}

// A path too long for the header's file cell is shortened in its middle; the file's name stays
// whole while it fits alone, and a path that fits is printed as it is.
TEST_F(ReportBasisAndMarks, LongFilePathKeepsTheFileName) {
    // Counted in characters, the ellipsis one of them.
    auto chars = [](const std::string& s) {
        std::size_t n = 0;
        for (unsigned char ch : s) n += (ch & 0xC0) != 0x80;
        return n;
    };
    const struct {
        const char* path;
        std::size_t room;
        const char* shown;
    } cases[] = {
        {"/home/engineer/projects/2026/timber/floor-beam.tvrn", 60, "/home/engineer/projects/2026/timber/floor-beam.tvrn"},
        {"/home/engineer/projects/2026/timber/floor-beam.tvrn", 32, "/\xE2\x80\xA6/2026/timber/floor-beam.tvrn"},
        {"/home/engineer/projects/2026/timber/floor-beam.tvrn", 25, "/\xE2\x80\xA6/timber/floor-beam.tvrn"},
        {"/home/engineer/projects/2026/timber/floor-beam.tvrn", 24, "/home/\xE2\x80\xA6/floor-beam.tvrn"},
        {"C:\\Users\\eng\\Documents\\floor-beam.tvrn", 25, "C:\\\xE2\x80\xA6\\floor-beam.tvrn"},
        {"C:\\Users\\eng\\Documents\\floor-beam.tvrn", 17, "\xE2\x80\xA6\\floor-beam.tvrn"},
        // The name alone too long: its own middle gives way, its start and its extension stay.
        {"C:\\Users\\eng\\Documents\\floor-beam.tvrn", 10, "\xE2\x80\xA6\\fl\xE2\x80\xA6.tvrn"},
        {"floor-beam.tvrn", 5, "fl\xE2\x80\xA6rn"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.path) + " in " + std::to_string(c.room));
        EXPECT_EQ(Shortened_path(c.path, [&](const std::string& t) { return chars(t) <= c.room; }), c.shown);
    }

    // Printed: inside the frame (x = 15 + 170), the name whole at its end.
    std::string path = "/home/engineer";
    for (int i = 0; i < 12; ++i) path += "/folder-of-projects-" + std::to_string(i);
    path += "/floor-beam.tvrn";
    model().current_file_path = path;
    Print(false);
    const std::string shown = Text_at(23, 269.3);
    ASSERT_FALSE(shown.empty()) << Dump(1);
    EXPECT_NE(shown.find("\xE2\x80\xA6"), std::string::npos) << shown;
    EXPECT_EQ(shown.rfind("/home/", 0), 0u) << shown;
    EXPECT_EQ(shown.substr(shown.size() - 16), "/floor-beam.tvrn");
    platform::Surface s = Pages()[0];
    Set_report_font(s, "arial", 8);
    EXPECT_LE(23 + s.text_width(shown), 185.0) << shown;
}

// A double cantilever 1.5 + 5.0 + 1.5 m with a point load at each tip, the variable loads span by
// span: section 8.0 prints one row per place, each reading apart from its neighbours, and 5.1 marks
// the two points of zero moment of the middle span only: under every load pattern the tips carry
// hogging moments that vanish at the tip by statics, without crossing the axis.
TEST_F(ReportBasisAndMarks, CantileverTipsArePrintedOnce) {
    Double_cantilever();
    ASSERT_EQ(model().load_case[kCaseQ2].point_count, 2);
    ASSERT_EQ(model().combination_type, 2);
    Print(true);
    SCOPED_TRACE(Dump());

    // Rows of 8.0 in order; a span starts with "0.00", and no place is printed twice in a span.
    const int detail = Find("8.0 Max. and min. forces and deformations(m, kN, kNm, mm) ")->page;
    std::vector<std::vector<PrintedText>> spans;
    for (const PrintedText& t : Texts()) {
        if (t.page < detail || t.x < 25 || t.x > 35 || t.text.size() < 2 || t.text[1] != '.') continue;
        if (t.text == "0.00") spans.emplace_back();
        ASSERT_FALSE(spans.empty()) << t.text;
        spans.back().push_back(t);
    }
    ASSERT_EQ(spans.size(), 3u);
    EXPECT_EQ(spans[0].back().text, "1.50");
    for (const auto& rows : spans)
        for (std::size_t i = 1; i < rows.size(); ++i) EXPECT_NE(rows[i].text, rows[i - 1].text);
    // Beside the tip's own row at most the row left of the tip load, both with three decimals.
    ASSERT_GE(spans[2].size(), 3u);
    EXPECT_EQ(spans[2].back().text, "1.500");
    EXPECT_EQ(spans[2][spans[2].size() - 2].text, "1.499");
    // The load at the left tip stands at the span's start: no row inside that tip.
    EXPECT_NE(spans[0][1].text.substr(0, 3), "0.0");

    // Zero-moment markers of 5.1 only over the middle span: 15 + 170 x 1.5 / 8 to 15 + 170 x 6.5 / 8.
    int markers = 0;
    for (const PrintedText& t : Texts())
        if (t.text == "x =") {
            ++markers;
            EXPECT_GT(t.x, 46.875 - 4) << t.y;
            EXPECT_LT(t.x, 153.125) << t.y;
        }
    EXPECT_GE(markers, 2);
}

// The page plan of projects that test where sections break: a single moment load leaves 3.2 on
// page 1; five spans of detail rows continue 8.0 on a page that names the span it continues;
// light G tables with full Q1 and Q2 tables keep 3.1 on page 1 and move 3.2 to page 2.
TEST_F(ReportBasisAndMarks, SectionsBreakOnlyWhereThePageEnds) {
    // A new project with one G moment load: the arc of the moment reaches no lower than its
    // radius, so 3.2 stays on page 1 and the compressed report has two pages.
    Load_row(kCaseG, kTableMoment, 0, {"1", "5", "2.5"});
    Run_design_calculation();
    ASSERT_EQ(model().load_case[kCaseG].moment_count, 1);
    Print(false);
    ASSERT_TRUE(Find("3.2  Plots of beam and loadings "));
    EXPECT_EQ(Find("3.2  Plots of beam and loadings ")->page, 1);
    EXPECT_EQ(Pages().size(), 2u);

    // Five spans with every table full: 8.0 runs onto a further page, whose first row names its
    // span.
    Start();
    Choose_span_count(5);
    Clear_loads();
    for (int c : {kCaseG, kCaseQ1, kCaseQ2}) Full_load_tables(c);
    Run_design_calculation();
    Print(true);
    const int detail = Find("8.0 Max. and min. forces and deformations(m, kN, kNm, mm) ")->page;
    ASSERT_GT(static_cast<int>(Pages().size()), detail) << "8.0 fits one page";
    std::optional<PrintedText> first_row;
    for (const PrintedText& t : Texts())
        if (t.page == detail + 1 && t.x > 25 && t.x < 35 && t.text[1] == '.' && (!first_row || t.y > first_row->y))
            first_row = t;
    ASSERT_TRUE(first_row);
    const auto line = Line_at(first_row->page, first_row->y);
    ASSERT_FALSE(line.empty());
    EXPECT_EQ(line.front().x, 20);
    EXPECT_GE(std::stoi(line.front().text), 1);
    EXPECT_LE(std::stoi(line.front().text), 5);

    // Light G, full Q1 and Q2: nothing runs below a page or over another text.
    Start();
    Light_g_full_q();
    Print(false);
    Expect_tidy_report(Pages(), false);
    for (const platform::Surface& page : Pages())
        for (const platform::DrawOp& op : page.ops())
            if (op.kind == platform::DrawOp::Kind::Line) { EXPECT_GE(std::min(op.y1, op.y2), kReportBottom - 0.01); }
    // The three groups of 3.1 fill page 1 down to about a quarter of its height: the Q2 group
    // stays there whole, and the diagrams of 3.2, which would run off, start page 2.
    ASSERT_TRUE(Find("Variable loads Q2: "));
    EXPECT_EQ(Find("Variable loads Q2: ")->page, 1);
    ASSERT_TRUE(Find("3.2  Plots of beam and loadings "));
    EXPECT_EQ(Find("3.2  Plots of beam and loadings ")->page, 2);
}

}  // namespace tovran::test
