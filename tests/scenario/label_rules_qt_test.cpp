// The value labels of the main window's diagrams and of the printed report's 3.2 and 5.1, as
// the user sees them through the Qt widgets (`boxes` and `lines` through --qt), checked by one
// rule (label_check.h): none over another, none struck through by a line where its span has
// room, every label in its home. Over the beams where labels once read wrong and over crowded
// random beams typed as a user types them.
#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "label_check.h"
#include "typed_beams.h"
#include "runner/scenario.h"

namespace {

using namespace tovran::label_check;
using namespace tovran::typed_beams;

// ---- Beams as typed (typed_beams.h), and what is asked of them ----------------------------------

const char* kPictures[] = {"Picresult", "Picdisp", "Picegenlast", "Picnyttelast", "Picnyttelast_2"};

// The beam typed into the widgets, then what the pictures and the compressed printout show.
std::string Script(const Beam& b) {
    std::ostringstream s;
    s << Typing_script(b);
    s << "messages\n";
    for (const char* p : kPictures)
        s << "print " << p << ".Width\nprint " << p << ".Height\nboxes " << p << "\ninks " << p << "\nlines " << p << "\n";
    s << "click mnumax1\nprint span_count\nboxes Printer\ninks Printer\nlines Printer\n";
    return s.str();
}

// ---- The diagrams of the answers ---------------------------------------------------------------

// The main window's pictures: the beam from 2 to 98 % of the width; the moment diagram above 49,
// the shear diagram below; the deflection and the loads over the whole height.
Counts Check_window(const std::string& out, const Beam& b) {
    Counts all;
    for (std::size_t i = 0; i < std::size(kPictures); ++i) {
        const std::string p = kPictures[i];
        const Drawing d = Read_drawing(
            out, p + ".Height = ",
            i + 1 < std::size(kPictures) ? std::string(kPictures[i + 1]) + ".Width = " : std::string("span_count = "));
        Diagram g;
        g.name = p;
        g.supports = Supports(b.lengths, 2, 96);
        // The moment diagram's largest sagging value is laid out under its curve's lowest point
        // (55), its top at 53.
        if (p == "Picresult") g.lowest_layout_tops = {std::nan(""), 53};
        g.bands = p == "Picresult" ? std::vector<std::pair<double, double>>{{0, 49}, {49, 100}}
                                   : std::vector<std::pair<double, double>>{{0, 100}};
        const double w = Answer_number(out, p + ".Width"), h = Answer_number(out, p + ".Height");
        // The window's Arial as the screen measures it: a blank is 0.2486 of its line.
        g.blank_per_height = w > 0 ? 0.248 * h / w : 0.248;
        g.pixel = h > 0 ? 100 / (h / 15) : 0;  // the picture is 100 units high, its height in twips
        all.add(Check(d, g));
    }
    return all;
}

// The first text of the printout that starts with `start`, on or after page `page`.
const Text* Find(const Drawing& d, const std::string& start, int page = 0) {
    for (const Text& t : d.texts)
        if (t.page >= page && t.text.rfind(start, 0) == 0) return &t;
    return nullptr;
}

// The next heading after a text: a numbered section ("6.0 ...") on its page, or the page's foot.
double Next_heading(const Drawing& d, const Text& after) {
    static const std::regex heading(R"([0-9]\.[0-9] .*)");
    double y = 0;
    for (const Text& t : d.texts)
        if (t.page == after.page && t.y < after.y && t.y > y && t.x < 20 && std::regex_match(t.text, heading)) y = t.y;
    return y;
}

// The printed 3.2 and 5.1: the beam from 15, 170 wide (in 5.1 span 1 may begin 2 units before it). In
// 5.1 the moment and shear diagrams lie between their title and "Deformations", the deflection
// below; in 3.2 each load case's rows lie between its title and the next.
Counts Check_paper(const std::string& out, const Beam& b) {
    Counts all;
    const Drawing d = Read_drawing(out, "span_count = ");
    // From under the section's heading down to the next heading.
    auto diagram = [&](const std::string& name, const Text& heading) {
        Diagram g;
        g.name = name;
        g.supports = Supports(b.lengths, 15, 170);
        g.first_span_reach = 2;
        // The report's fonts as the printer measures them: a blank is 0.218 of the line of the
        // 3.2 values ("Ms Sans Serif" 7) and 0.222 of that of the 5.1 labels (Times New Roman).
        g.blank_per_height = 0.217;
        g.page = heading.page;
        g.high = heading.y + heading.h;
        g.low = Next_heading(d, heading);
        return g;
    };
    if (const Text* t = Find(d, "5.1 ")) {
        const Text* forces = Find(d, "Moment and Shear", t->page);
        const Text* deformations = Find(d, "Deformations", t->page);
        if (!forces || !deformations) {
            all.faults << "5.1 without its diagrams' titles\n";
            ++all.out_of_home;
        } else {
            Diagram g = diagram("5.1", *t);
            g.bands = {{deformations->y, forces->y}, {g.low, deformations->y}};
            all.add(Check(d, g));
        }
    }
    if (const Text* t = Find(d, "3.2 ")) {
        Diagram g = diagram("3.2", *t);
        g.first_span_reach = 0;  // the loads' values, the spans' lengths and numbers keep over the beam
        std::vector<const Text*> cases;
        for (const Text& c : d.texts)
            if (c.page == t->page && c.y < t->y && c.y > g.low &&
                (c.text.rfind("Permanent load", 0) == 0 || c.text.rfind("Variable load", 0) == 0))
                cases.push_back(&c);
        std::sort(cases.begin(), cases.end(), [](const Text* a, const Text* c) { return a->y > c->y; });
        for (std::size_t k = 0; k < cases.size(); ++k)
            g.bands.push_back({k + 1 < cases.size() ? cases[k + 1]->y : g.low, cases[k]->y});
        all.add(Check(d, g));
    }
    return all;
}

struct Result {
    Counts window, paper;
    bool ran = false;
};

Result Run_beam(const Beam& b) {
    Result r;
    const auto out = tovran::scenario::Run_qt_text(Script(b));
    if (!out) return r;
    r.ran = true;
    EXPECT_EQ(out->status, 0) << out->error << "\n" << b.describe();
    EXPECT_EQ(out->output.find("message = "), std::string::npos) << b.describe() << "\n" << out->output.substr(0, 2000);
    r.window = Check_window(out->output, b);
    r.paper = Check_paper(out->output, b);
    return r;
}

void Report(const char* what, const Counts& c) {
    std::cout << what << ": " << c.labels << " labels, " << c.over_another << " over another, " << c.struck
              << " struck through, " << c.out_of_home << " out of their home, " << c.overlapping
              << " printed over each other\n";
}

// ---- The tests -----------------------------------------------------------------------------------

// Every beam through the Qt widgets, the window and the printout checked; the counts of all.
void Check_beams(const std::string& what, const std::vector<std::pair<std::string, Beam>>& beams) {
    Counts window, paper;
    for (const auto& [name, beam] : beams) {
        SCOPED_TRACE(name + ": " + beam.describe());
        const Result r = Run_beam(beam);
        if (!r.ran) GTEST_SKIP() << "the labels are checked through the Qt widgets, in the Qt build";
        EXPECT_EQ(r.window.violations(), 0) << r.window.faults.str();
        EXPECT_EQ(r.paper.violations(), 0) << r.paper.faults.str();
        window.add(r.window);
        paper.add(r.paper);
    }
    Report((what + ", window").c_str(), window);
    Report((what + ", paper").c_str(), paper);
}

std::vector<std::pair<std::string, Beam>> Example_beams() {
    std::vector<std::pair<std::string, Beam>> beams;
    for (const Example& e : Examples()) beams.emplace_back(e.name, e.beam);
    return beams;
}

TEST(LabelRulesThroughQt, TheExamplesReadRight) { Check_beams("examples", Example_beams()); }

TEST(LabelRulesThroughQt, CrowdedRandomBeamsReadRight) {
    const unsigned seed = CrowdedBeams::kSeed;
    CrowdedBeams crowded(seed);
    std::vector<std::pair<std::string, Beam>> beams;
    for (int k = 0; k < 100; ++k)
        beams.emplace_back("seed " + std::to_string(seed) + ", beam " + std::to_string(k), crowded.next(k));
    Check_beams("crowded beams", beams);
}

// The check itself, on drawings made up here: it finds what it is to find, and nothing else.
TEST(LabelCheck, FindsLabelsOverEachOtherStruckThroughAndOutOfTheirHome) {
    // A picture 100 units across and up, as wide as high: a blank is a quarter of the line height
    // (4 up): 1 across. One span from 0 to 100, one band.
    Diagram g;
    g.name = "made up";
    g.supports = {0, 100};
    g.bands = {{0, 100}};
    auto text = [](double x, double y, double w, const std::string& t) { return Text{x, y, w, -4, t, 0}; };
    const struct {
        const char* what;
        Drawing drawing;
        int over, struck, out;
    } cases[] = {
        {"two apart by more than a blank", {{text(10, 50, 8, "12.5"), text(19.1, 50, 8, "13.5")}, {}}, 0, 0, 0},
        {"two closer than a blank", {{text(10, 50, 8, "12.5"), text(18.9, 50, 8, "13.5")}, {}}, 1, 0, 0},
        {"one above the other, a line apart", {{text(10, 50, 8, "12.5"), text(10, 46, 8, "13.5")}, {}}, 0, 0, 0},
        {"trailing blanks are no ink", {{text(10, 50, 10, "12.5  "), text(19.1, 50, 8, "13.5")}, {}}, 0, 0, 0},
        {"x = and its position are one label", {{text(10, 50, 3, "x ="), text(13, 50, 5, "3.750")}, {}}, 0, 0, 0},
        {"a legend's number is no label", {{text(10, 50, 6, "SLS:"), text(16, 50, 4, "1.60")}, {{17, 40, 17, 60}}}, 0, 0, 0},
        {"a line through the digits", {{text(10, 50, 8, "12.5")}, {{14, 40, 14, 60, 0}}}, 0, 1, 0},
        {"a line just after the digits", {{text(10, 50, 8, "12.5")}, {{18.4, 40, 18.4, 60, 0}}}, 0, 1, 0},
        {"a slanting line just before the digits", {{text(10, 50, 8, "12.5")}, {{9, 47.5, 9.6, 48, 0}}}, 0, 0, 0},
        {"a line a blank after the digits", {{text(10, 50, 8, "12.5")}, {{19, 40, 19, 60, 0}}}, 0, 0, 0},
        {"a line under the digits", {{text(10, 50, 8, "12.5")}, {{0, 46.7, 100, 46.7, 0}}}, 0, 0, 0},
        {"beyond the span's end", {{text(95, 50, 8, "12.5")}, {}}, 0, 0, 1},
        {"out of the band", {{text(10, 101, 8, "12.5")}, {}}, 0, 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Counts r = Check(c.drawing, g);
        EXPECT_EQ(r.over_another, c.over) << r.faults.str();
        EXPECT_EQ(r.struck, c.struck) << r.faults.str();
        EXPECT_EQ(r.out_of_home, c.out) << r.faults.str();
    }
    // On a picture of coarse pixels (a fifth of a unit), a line in the pixel row under the digits
    // touches them.
    g.pixel = 0.2;
    EXPECT_EQ(Check({{text(10, 50, 8, "12.5")}, {{0, 46.7, 100, 46.7, 0}}}, g).struck, 1);
    g.pixel = 0;
    // Where the span is less than 2.5 times as wide as the label, labels may touch.
    g.supports = {0, 19, 100};
    const Counts narrow = Check({{text(1, 50, 8, "12.5"), text(9.5, 50, 8, "13.5")}, {{5, 40, 5, 60, 0}}}, g);
    EXPECT_EQ(narrow.violations(), 0) << narrow.faults.str();
    // But not be printed over each other: inks overlapping by more than a tenth of a blank (0.1)
    // across and a tenth of the ink (0.24) up and down.
    const struct {
        const char* what;
        Drawing drawing;
        int overlapping;
    } cramped[] = {
        {"touching", {{text(1, 50, 8, "12.5"), text(9.05, 50, 8, "13.5")}, {}}, 0},
        {"a hair over each other", {{text(1, 50, 8, "12.5"), text(8.95, 50, 8, "13.5")}, {}}, 0},
        {"half over each other", {{text(1, 50, 8, "12.5"), text(5, 50, 8, "13.5")}, {}}, 1},
        {"one over the other", {{text(1, 50, 8, "12.5"), text(1, 50, 8, "13.5")}, {}}, 1},
        {"a line apart", {{text(1, 50, 8, "12.5"), text(1, 46, 8, "13.5")}, {}}, 0},
    };
    for (const auto& c : cramped) {
        SCOPED_TRACE(c.what);
        const Counts r = Check(c.drawing, g);
        EXPECT_EQ(r.overlapping, c.overlapping) << r.faults.str();
    }
    // A label wider than its span stands over all of it: over the first span at the drawing's
    // edge; stacked clear of another label of that span; not half over it and half in the next.
    g.supports = {2, 5, 100};
    const struct {
        const char* what;
        Drawing drawing;
        int over, out;
    } short_span[] = {
        {"over the first span from the drawing's edge", {{text(0, 50, 8, "12.5")}, {}}, 0, 0},
        {"two over it, stacked", {{text(0, 50, 8, "12.5"), text(0, 46, 8, "13.5")}, {}}, 0, 0},
        {"two over it, one over the other", {{text(0, 50, 8, "12.5"), text(0, 48, 8, "13.5")}, {}}, 1, 0},
        {"half over it and half in the next", {{text(3, 50, 8, "12.5")}, {}}, 0, 1},
    };
    for (const auto& c : short_span) {
        SCOPED_TRACE(c.what);
        const Counts r = Check(c.drawing, g);
        EXPECT_EQ(r.over_another, c.over) << r.faults.str();
        EXPECT_EQ(r.out_of_home, c.out) << r.faults.str();
    }
    // On paper span 1 may begin 2 units before its support (4): a label wider than the span is
    // over all of it from the support on, wherever in that reach it starts.
    g.supports = {4, 7, 100};
    g.first_span_reach = 2;
    EXPECT_EQ(Check({{text(3.5, 50, 8, "12.5")}, {}}, g).out_of_home, 0);
    EXPECT_EQ(Check({{text(4.5, 50, 8, "12.5")}, {}}, g).out_of_home, 1);
}

}  // namespace
