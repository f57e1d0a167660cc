// The printed pages as the scenario runner reports them (`drawn Printer`): scripts of a user
// who sets up a beam and prints, played headless and, in the tests' Qt mode, through the Qt
// widgets and the Qt printer as well.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <regex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "runner/scenario.h"

namespace {

// A text as printed: the top-left corner of its line and the text.
struct Placed {
    double x, y;
    std::string text;
};

struct Drawn {
    std::vector<std::vector<Placed>> pages;  // the texts of each page, in drawing order
    int pages_line = -1;                     // the closing count
};

Drawn Parse(const std::string& output) {
    static const std::regex text_line(R"re(text = (-?[0-9.e+-]+) (-?[0-9.e+-]+) "(.*)")re");
    Drawn d;
    std::istringstream in(output);
    std::string line;
    std::smatch m;
    while (std::getline(in, line)) {
        if (line.rfind("page = ", 0) == 0)
            d.pages.emplace_back();
        else if (line.rfind("pages = ", 0) == 0)
            d.pages_line = std::stoi(line.substr(8));
        else if (std::regex_match(line, m, text_line) && !d.pages.empty())
            d.pages.back().push_back({std::stod(m[1]), std::stod(m[2]), m[3]});
    }
    return d;
}

int Count(const Drawn& d, const std::string& text) {
    int n = 0;
    for (const auto& p : d.pages)
        for (const auto& t : p) n += t.text == text;
    return n;
}

// The page a text is first printed on, from 1 (0: not printed).
int Page_of(const Drawn& d, const std::string& text) {
    for (std::size_t i = 0; i < d.pages.size(); ++i)
        for (const auto& t : d.pages[i])
            if (t.text == text) return static_cast<int>(i) + 1;
    return 0;
}

Drawn Play(const std::string& script) {
    auto r = tovran::scenario::Run_text(script);
    EXPECT_EQ(r.status, 0) << r.error;
    Drawn d = Parse(r.output);
    EXPECT_EQ(d.pages_line, static_cast<int>(d.pages.size())) << r.output;
    return d;
}

}  // namespace

// One span of 5.000 m under the new project's G = 2 and Q1 = 4 kN/m (recommended values, 6.10a):
// q_d = 1.35 x 2 + 1.5 x 0.7 x 4 = 6.9 kN/m, R = q_d L / 2 = 17.25 kN, M = q_d L^2 / 8 = 21.56 kNm.
TEST(ReportScenario, OneSpanDetailedPrintsTheHandValues) {
    const Drawn d = Play(
        "click Optfelt(0)\n"
        "click mnumax2\n"
        "drawn Printer\n");
    ASSERT_EQ(d.pages.size(), 3u);
    EXPECT_EQ(Page_of(d, "8.0 Max. and min. forces and deformations(m, kN, kNm, mm) "), 3);
    EXPECT_EQ(Count(d, "17.25 "), 3);   // the shear at the left end and the two reactions
    EXPECT_EQ(Count(d, "-17.25 "), 1);  // the shear at the right end
    EXPECT_EQ(Count(d, "-21.56 "), 1);  // the midspan moment
    EXPECT_EQ(Count(d, "17.3"), 3);     // the reactions of section 7.0 and the end shear in 5.1
    EXPECT_EQ(Count(d, "21.6 kNm"), 1);
}

TEST(ReportScenario, ProjectsChangeTheirSections) {
    const struct {
        const char* what;
        const char* script;
        std::vector<std::string> printed;
        std::vector<std::string> absent;
    } cases[] = {
        {"two spans, fixed right end, compressed",
         "click Cmd_end\nchoose lst_opplegg_end 2\nclick mnumax1\ndrawn Printer\n",
         {"7.0 Support reactions and pressure control"},
         {"Fri", "8.0 Max. and min. forces and deformations(m, kN, kNm, mm) "}},
        {"circular section",
         "click Opt_valg\nclick Opt_circle\nclick mnumax1\ndrawn Printer\n",
         {"7.0 Support reactions", " No lateral buckling, circular profile. ", "Page:", "d  ="},
         {"7.0 Support reactions and pressure control", "b  ="}},
        {"five spans, detailed",
         "click Optfelt(4)\nclick mnumax2\ndrawn Printer\n",
         {"Span no.   ", " 5 ", "S u p p o r t   R e a c t i o n s"},
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Drawn d = Play(c.script);
        for (const auto& t : c.printed) EXPECT_GT(Count(d, t), 0) << t;
        for (const auto& t : c.absent) EXPECT_EQ(Count(d, t), 0) << t;
    }
}

// The example of span 1 with point loads of 10 kN at 0.80 and 3.00 m and moments of 5 kNm at
// 1.30 and 2.70 m, fixed at its start, typed into the G window and printed: in 3.2 the label of
// the moment at 2.70 m no longer prints over that of the load at 3.00 m (the layout puts them
// 4.4 units apart, where "10.00" is about 6.5 wide), nor is it pushed past it, where the load's
// value would be the one beside the moment's arc: the moment's stands right of its arc at its
// own place, and the load's value, whose place over its arrow lies as near the moment's arc and
// arrowhead (reaching to 0.1 before the arrow) as its arrow, right of its arrow, 2 below the
// moment's, its glyphs (three fifths of a line of 2.5) clear of it; and in 5.1 the clamp's moment stands
// in its diagram, below the "Moment and Shear" heading and above the moment axis 13 below it.
TEST(ReportScenario, SpanOneExampleLabelsStandApart) {
    const Drawn d = Play(
        "click Cmd_start\n"
        "choose lst_opplegg_start 2\n"
        "click Cmdegenlast\n"
        "type frm_T_egenlast.TxtfeltE_p(0) 1\n"
        "type frm_T_egenlast.TxtpE(0) 10\n"
        "type frm_T_egenlast.TxtcE(0) 0.8\n"
        "type frm_T_egenlast.TxtfeltE_p(1) 1\n"
        "type frm_T_egenlast.TxtpE(1) 10\n"
        "type frm_T_egenlast.TxtcE(1) 3\n"
        "type frm_T_egenlast.TxtfeltE_m(0) 1\n"
        "type frm_T_egenlast.TxtmE(0) 5\n"
        "type frm_T_egenlast.TxtdE(0) 1.3\n"
        "type frm_T_egenlast.TxtfeltE_m(1) 1\n"
        "type frm_T_egenlast.TxtmE(1) 5\n"
        "type frm_T_egenlast.TxtdE(1) 2.7\n"
        "click frm_T_egenlast.Cmdok_e\n"
        "click mnumax1\n"
        "drawn Printer\n");
    const auto& pages = d.pages;
    ASSERT_EQ(pages.size(), 2u);
    // Page 1: the labels right of x = 15 + 2.5 x 17 (the moment at 2.70 m and the load at 3.00 m).
    std::vector<Placed> moments, points;
    for (const Placed& t : pages[0]) {
        if (t.x < 57.5 || t.x > 80) continue;
        if (t.text == "5.00") moments.push_back(t);
        if (t.text == "10.00") points.push_back(t);
    }
    ASSERT_EQ(moments.size(), 1u);
    ASSERT_EQ(points.size(), 1u);
    EXPECT_GT(points[0].x, 15 + 3.00 * 17);
    EXPECT_LT(points[0].x, 15 + 3.00 * 17 + 2);
    EXPECT_NEAR(moments[0].x, 15 + 2.70 * 17 + 6.5, 1e-3);
    EXPECT_GE(moments[0].y - points[0].y, 2.0);
    // Page 2: the clamp's moment, the largest of the beam: the first value printed at the
    // clamp after the heading, within 15 above or 13 below the heading's line.
    const auto& page2 = pages[1];
    const auto heading = std::find_if(page2.begin(), page2.end(), [](const Placed& t) { return t.text == "Moment and Shear"; });
    ASSERT_NE(heading, page2.end());
    const auto clamp = std::find_if(heading + 1, page2.end(), [&](const Placed& t) {
        return t.x >= 14 && t.x <= 15 + 8.5 && std::abs(t.y - heading->y) < 15 &&
               t.text.find_first_of("0123456789") != std::string::npos;
    });
    ASSERT_NE(clamp, page2.end());
    EXPECT_LT(clamp->y, heading->y);
    EXPECT_GT(clamp->y, heading->y - 13);
    EXPECT_LE(clamp->x, 15 + 8.5);
}

// The fixed end of a two-span beam prints its reaction and its moment in section 7.0.
TEST(ReportScenario, FixedEndShowsItsMoment) {
    auto r = tovran::scenario::Run_text("click Cmd_end\nchoose lst_opplegg_end 2\nclick mnumax1\ndrawn Printer\n");
    ASSERT_EQ(r.status, 0) << r.error;
    EXPECT_NE(r.output.find("\"Innspent:\""), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("\"M = "), std::string::npos) << r.output;
}

// The page plan and the sizes of the load diagrams are fixed: they answer by their names with
// the layout's values whether or not anything has been printed.
TEST(ReportScenario, TheFixedLayoutAnswersByItsNames) {
    const std::pair<const char*, const char*> layout[] = {
        {"report_page_top", "290"},      {"first_section_offset", "26"},    {"section2_offset", "42"},
        {"section3_offset", "76"},       {"detail_section_offset", "28"},   {"material_gap", "3"},
        {"section_data_gap", "3"},       {"load_section_gap", "3"},         {"detail_table_gap", "4"},
        {"plot_point_row_step", "4"},    {"plot_trapezoid_row_step", "10"}, {"plot_uniform_row_step", "7"},
        {"plot_load_height", "3"},       {"plot_point_arrow_length", "4"},  {"plot_moment_radius", "4"},
        {"plot_load_arrowhead", "1"},    {"plot_point_arrowhead", "2"},     {"plot_moment_arrowhead", "2"},
    };
    std::string queries;
    for (const auto& [name, value] : layout) queries += std::string("print ") + name + "\n";
    std::string expected;
    for (const auto& [name, value] : layout) expected += std::string(name) + " = " + value + "\n";
    auto r = tovran::scenario::Run_text(queries + "click mnumax1\n" + queries);
    ASSERT_EQ(r.status, 0) << r.error;
    EXPECT_EQ(r.output, expected + expected);
}

// The utilisation of a support in section 7.0 takes its notation from its digits alone: the
// same text headless, through the Qt widgets and on paper, though the two measure their texts
// otherwise. One span of length l under the new project's loads, as above: R = 6.9 l / 2 kN on
// b = 90 mm, fc,90,d = kmod ksys fc,90,k / gamma_M = 0.8 x 1.1 x 2.4 / 1.25 = 1.6896 N/mm2 (GL24c):
// Uf = 1000 R / (L b) / (kc90 x 1.6896) at the first support, its bearing length L and kc90 set,
// and with L = 90, kc90 = 1 at the second.
TEST(ReportScenario, BearingUtilisationTakesItsNotationFromItsDigits) {
    const struct {
        const char* span;
        const char* length;
        const char* kc90;
        double uf;             // by hand, at the first support
        const char* printed;   // there, in section 7.0
        const char* second;    // at the second support
    } cases[] = {
        {"5", "200", "1", 0.567192, " 0.57", " 1.26"},  // R = 17.25: 0.9583 / 1.6896; 2.1296 / 1.6896
        {"5", "90", "1", 1.260434, " 1.26", " 1.26"},
        {"5", "10", "1", 11.34391, " 11.34", " 1.26"},  // 19.167 / 1.6896
        {"5", "1", "0.1", 1134.391, " 1134.39", " 1.26"},
        {"5", "1", "0.01", 11343.91, " 11343.91", " 1.26"},  // five digits: still no wider than 1.13E+04
        {"50", "1", "0.01", 113439.1, " 1.13E+05", " 12.60"},  // R = 172.5: 1916.7 / 0.016896
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("l = ") + c.span + ", L = " + c.length + ", kc90 = " + c.kc90);
        const std::string script = std::string("type Txtfelt(0) ") + c.span + "\nkey Txtfelt(0) Enter\n" +
                                   "click Optfelt(0)\ntype Txt_opp_L(0) " + c.length + "\ntype Txt_kc90(0) " + c.kc90 +
                                   "\nfocus txtid\nprint uf_bearing(1)\nclick mnumax1\ndrawn Printer\n";
        auto r = tovran::scenario::Run_text(script);
        ASSERT_EQ(r.status, 0) << r.error;
        const std::string uf_line = r.output.substr(0, r.output.find('\n'));
        ASSERT_EQ(uf_line.rfind("uf_bearing(1) = ", 0), 0u) << r.output;
        EXPECT_NEAR(std::stod(uf_line.substr(16)), c.uf, c.uf * 1e-5);
        // Each mode prints the very text, not merely the same number.
        std::vector<std::string> outputs{r.output};
        if (auto qt = tovran::scenario::Run_qt_text(script)) {
            ASSERT_EQ(qt->status, 0) << qt->error;
            outputs.push_back(qt->output);
        }
        for (const std::string& output : outputs) {
            const Drawn d = Parse(output);
            const bool same = std::string(c.printed) == c.second;
            EXPECT_EQ(Count(d, c.printed), same ? 2 : 1) << output;
            EXPECT_EQ(Count(d, c.second), same ? 2 : 1) << output;
            EXPECT_EQ(Count(d, "  > 1.0"), c.uf > 1.0 ? 2 : 1) << output;
        }
    }
}
