// The room the drawn texts take (`boxes`), headless and through the Qt widgets, and how the
// answers of the two modes are compared: by what they show, not by where the fonts put it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "runner/scenario.h"
#include "runner/shown_answers.h"

namespace {

namespace fs = std::filesystem;
using tovran::scenario::Run_text;
using tovran::scenario::Same_shown_answers;

struct Box {
    double x, y, w, h;
    std::string text;
};

// The `box = X Y W H "TEXT"` lines of the first printed page (or of a picture), and the places
// of the `text = X Y "TEXT"` lines, in their order.
std::vector<Box> Boxes(const std::string& output, const std::string& kind) {
    static const std::regex box_line(R"re(box = (\S+) (\S+) (\S+) (\S+) "(.*)")re");
    static const std::regex text_line(R"re(text = (\S+) (\S+) "(.*)")re");
    std::vector<Box> out;
    std::istringstream in(output);
    std::smatch m;
    int pages = 0;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("page = ", 0) == 0 && ++pages > 1) break;
        if (kind == "box" && std::regex_match(line, m, box_line))
            out.push_back({std::stod(m[1]), std::stod(m[2]), std::stod(m[3]), std::stod(m[4]), m[5]});
        if (kind == "text" && std::regex_match(line, m, text_line))
            out.push_back({std::stod(m[1]), std::stod(m[2]), 0, 0, m[3]});
    }
    return out;
}

const Box* Find(const std::vector<Box>& boxes, const std::string& text) {
    for (const Box& b : boxes)
        if (b.text == text) return &b;
    return nullptr;
}

// The report's header in the headless run, measured by the approximate metrics: a character is
// half the font size wide, a line 1.2 times the size high (in twips: 20 a point). The page is
// the headless printer's 190 x 277 mm (10771.65 x 15703.94 twips) under the report's user
// scale, 200 wide and 290 high with y upwards. "Page:" in Arial 8: 5 x 80 = 400 twips wide,
// 400 x 200 / 10771.65 = 7.427; a line of 8 points 192 twips, 192 x -290 / 15703.94 = -3.546.
TEST(TextBoxes, HeadlessBoxesAreTheApproximateMetricsInTheUserScale) {
    std::istringstream script("click mnumax1\nboxes Printer\ndrawn Printer\nboxes Picfelt\ndrawn Picfelt\n");
    const auto r = tovran::scenario::Run_headless(script, ".");
    ASSERT_EQ(r.status, 0) << r.error;
    // The answers of the four queries: each printed document ends with its count of pages.
    auto document_end = [&r](std::size_t from) { return r.output.find('\n', r.output.find("pages = ", from)) + 1; };
    const std::size_t first_end = document_end(0), second_end = document_end(first_end);
    const std::string printer_boxes = r.output.substr(0, first_end);
    const std::string printer_texts = r.output.substr(first_end, second_end - first_end);
    const std::string picture = r.output.substr(second_end);

    const auto boxes = Boxes(printer_boxes, "box");
    const double page_width = 190.0 / 25.4 * 1440, page_height = 277.0 / 25.4 * 1440;
    const struct {
        const char* text;
        double points;
    } header[] = {{"Page:", 8}, {"Date:", 7}, {"Analysis of a beam according to EC5.", 8}, {"Tovran", 14}, {"Time:", 7}};
    for (const auto& c : header) {
        SCOPED_TRACE(c.text);
        const Box* b = Find(boxes, c.text);
        ASSERT_NE(b, nullptr) << printer_boxes;
        const double chars = std::string(c.text).size();
        EXPECT_NEAR(b->w, chars * c.points * 20 * 0.5 * 200 / page_width, 1e-5);
        EXPECT_NEAR(b->h, c.points * 20 * 1.2 * -290 / page_height, 1e-5);
    }
    EXPECT_NEAR(Find(boxes, "Page:")->w, 7.42690, 1e-5);
    EXPECT_NEAR(Find(boxes, "Page:")->h, -3.54561, 1e-5);
    EXPECT_EQ(printer_boxes.find("steps = "), std::string::npos) << printer_boxes;
    // The same texts in the same order and places as `drawn` lists them, on a printed page and
    // on a picture.
    for (const auto& [listed_boxes, listed_texts] : {std::pair{boxes, Boxes(printer_texts, "text")},
                                                     std::pair{Boxes(picture, "box"), Boxes(picture, "text")}}) {
        ASSERT_FALSE(listed_boxes.empty());
        ASSERT_EQ(listed_boxes.size(), listed_texts.size());
        for (std::size_t i = 0; i < listed_boxes.size(); ++i) {
            EXPECT_EQ(listed_boxes[i].text, listed_texts[i].text);
            EXPECT_EQ(listed_boxes[i].x, listed_texts[i].x);
            EXPECT_EQ(listed_boxes[i].y, listed_texts[i].y);
            EXPECT_EQ(listed_boxes[i].w > 0, !listed_boxes[i].text.empty()) << listed_boxes[i].text;
        }
    }
}

// Through the Qt widgets the printer measures with its fonts: of two texts of five characters
// in Arial 8, "File:" (narrow i and l) takes less room than "Page:", where the approximation
// gives both 7.427.
TEST(TextBoxes, QtBoxesAreMeasuredWithTheRealFonts) {
    const auto r = tovran::scenario::Run_qt_text("click mnumax1\nboxes Printer\n");
    if (!r) GTEST_SKIP() << "played through the Qt widgets in the Qt build only";
    ASSERT_EQ(r->status, 0) << r->error;
    const auto boxes = Boxes(r->output, "box");
    const Box* file = Find(boxes, "File:");
    const Box* page = Find(boxes, "Page:");
    ASSERT_TRUE(file && page) << r->output;
    EXPECT_LT(file->w, 0.9 * page->w) << r->output;
    EXPECT_GT(std::abs(page->w - 7.42690) + std::abs(file->w - 7.42690), 0.5) << r->output;
    EXPECT_EQ(file->h, page->h);
    EXPECT_LT(file->h, 0);  // the user scale's y axis points up
}

// Pieces of answers as both modes could give them.
TEST(ModeComparison, AnswersCompareByWhatTheyShow) {
    const struct {
        const char* what;
        const char* headless;
        const char* qt;
        bool same;
    } cases[] = {
        {"places and sizes aside", "text = 1 2 \"a b\"\nsteps = 3\n", "text = 1.5 2.25 \"a b\"\nsteps = 3\n", true},
        {"boxes", "box = 1 2 3 -4 \"a\"\n", "box = 1 2 2.5 -3.5 \"a\"\n", true},
        {"another text", "text = 1 2 \"a b\"\nsteps = 3\n", "text = 1 2 \"a c\"\nsteps = 3\n", false},
        {"texts in another order", "text = 1 2 \"a\"\ntext = 1 2 \"b\"\nsteps = 3\n",
         "text = 1 2 \"b\"\ntext = 1 2 \"a\"\nsteps = 3\n", false},
        {"a line broken elsewhere", "text = 0 0 \"one two\"\ntext = 0 1 \"three\"\nsteps = 4\n",
         "text = 0 0 \"one\"\ntext = 0 1 \"two three\"\nsteps = 4\n", true},
        {"another drawing besides the texts", "text = 0 0 \"a\"\nsteps = 4\n", "text = 0 0 \"a\"\nsteps = 5\n", false},
        {"a number in the notation that fits", "text = 0 0 \"2.1/1.7 = \"\ntext = 0 0 \" 1.26E+00\"\nsteps = 2\n",
         "text = 0 0 \"2.1/1.7 = \"\ntext = 0 0 \" 1.26\"\nsteps = 2\n", true},
        {"a number rounded to the digits that fit", "text = 0 0 \"12345.68\"\nsteps = 1\n",
         "text = 0 0 \"1.23E+04\"\nsteps = 1\n", true},
        {"another number", "text = 0 0 \"1.26\"\nsteps = 1\n", "text = 0 0 \"1.27\"\nsteps = 1\n", false},
        {"another number in another notation", "text = 0 0 \"12345.68\"\nsteps = 1\n",
         "text = 0 0 \"1.24E+04\"\nsteps = 1\n", false},
        {"decimal commas", "text = 0 0 \"4,2\"\nsteps = 1\n", "text = 0 0 \"4,20\"\nsteps = 1\n", true},
        {"other answers exactly", "print x = 1.26\n", "print x = 1.26E+00\n", false},
        {"a page break elsewhere, the header taken once",
         "page = 1\ntext = 0 0 \"Head\"\ntext = 0 0 \" 1\"\ntext = 0 0 \"a\"\nsteps = 9\n"
         "page = 2\ntext = 0 0 \"Head\"\ntext = 0 0 \" 2\"\ntext = 0 0 \"b\"\ntext = 0 0 \"c\"\nsteps = 9\npages = 2\n",
         "page = 1\ntext = 0 0 \"Head\"\ntext = 0 0 \" 1\"\ntext = 0 0 \"a\"\ntext = 0 0 \"b\"\ntext = 0 0 \"c\"\n"
         "steps = 12\npages = 1\n",
         true},
        {"a page less", "page = 1\ntext = 0 0 \"a\"\nsteps = 1\npages = 1\n", "pages = 0\n", false},
        {"a printed text lost",
         "page = 1\ntext = 0 0 \"Head\"\ntext = 0 0 \"a\"\nsteps = 9\npage = 2\ntext = 0 0 \"Head\"\ntext = 0 0 \"b\"\n"
         "steps = 9\npages = 2\n",
         "page = 1\ntext = 0 0 \"Head\"\ntext = 0 0 \"a\"\nsteps = 9\npages = 1\n", false},
        {"lines elsewhere", "line = 0 0 1 1\nline = 1 1 2 2\nx = 1\n", "line = 0 0.5 1 1\nline = 1 1 2 3\nx = 1\n", true},
        {"a line more", "line = 0 0 1 1\nx = 1\n", "line = 0 0 1 1\nline = 1 1 2 2\nx = 1\n", false},
        {"printed lines elsewhere, on other pages",
         "page = 1\nline = 0 0 1 1\nline = 0 0 1 2\npage = 2\nline = 0 0 1 1\npages = 2\n",
         "page = 1\nline = 0 0 1 1\npage = 2\nline = 0 0 5 1\nline = 0 0 1 1\npages = 2\n", true},
        {"a printed line lost", "page = 1\nline = 0 0 1 1\nline = 0 0 1 2\npages = 1\n",
         "page = 1\nline = 0 0 1 1\npages = 1\n", false},
        {"more answers", "a = 1\n", "a = 1\nb = 2\n", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Same_shown_answers(c.headless, c.qt), c.same);
    }
}

// The runner of the Qt mode named for the length of a test, and the one named before again
// afterwards.
class QtRunnerNamed {
public:
    explicit QtRunnerNamed(const std::string& runner) {
        if (const char* old = std::getenv("TOVRAN_SCENARIO_QT")) before_ = old;
        setenv("TOVRAN_SCENARIO_QT", runner.c_str(), 1);
    }
    ~QtRunnerNamed() {
        if (before_)
            setenv("TOVRAN_SCENARIO_QT", before_->c_str(), 1);
        else
            unsetenv("TOVRAN_SCENARIO_QT");
    }
    QtRunnerNamed(const QtRunnerNamed&) = delete;
    QtRunnerNamed& operator=(const QtRunnerNamed&) = delete;

private:
    std::optional<std::string> before_;
};

// A stand-in for the Qt mode: the headless runner's answers, edited by a sed program.
fs::path Stand_in(const fs::path& dir, const std::string& name, const std::string& sed) {
    const fs::path script = dir / name;
    std::ofstream(script) << "#!/bin/sh\n'" << TOVRAN_SCENARIO_BIN << "' \"$2\" | sed -e '" << sed << "'\n";
    fs::permissions(script, fs::perms::owner_all);
    return script;
}

// A Qt run whose texts stand elsewhere agrees, and the result is the headless one; a Qt run
// that draws another text does not (status 3, both answers given).
TEST(ModeComparison, TheRunsDifferOnlyWhenTheyShowOtherwise) {
    const fs::path dir = fs::temp_directory_path() / ("tovran-mode-comparison-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const std::string script = "type Txtfelt(0) 6\nkey Txtfelt(0) Enter\ndrawn Picfelt\n";
    std::istringstream played(script);
    const auto headless = tovran::scenario::Run_headless(played, ".");
    ASSERT_EQ(headless.status, 0) << headless.error;
    ASSERT_NE(headless.output.find("\" 11.000 \""), std::string::npos) << headless.output;
    {
        QtRunnerNamed named(Stand_in(dir, "moved.sh", "s/^text = [^\"]*\"/text = 1 2 \"/"));
        const auto r = Run_text(script);
        EXPECT_EQ(r.status, 0) << r.error;
        EXPECT_EQ(r.output, headless.output);
        const auto qt = tovran::scenario::Run_qt_text(script);
        ASSERT_TRUE(qt);
        EXPECT_NE(qt->output, headless.output);
        EXPECT_NE(qt->output.find("text = 1 2 \" 11.000 \""), std::string::npos) << qt->output;
    }
    {
        QtRunnerNamed named(Stand_in(dir, "other.sh", "s/\" 11.000 \"/\" 11.500 \"/"));
        const auto r = Run_text(script);
        EXPECT_EQ(r.status, 3);
        EXPECT_NE(r.error.find("11.500"), std::string::npos) << r.error;
        EXPECT_NE(r.error.find("11.000"), std::string::npos) << r.error;
    }
    fs::remove_all(dir);
}

TEST(ModeComparison, NoQtRunNamedNoQtAnswers) {
    QtRunnerNamed named("");
    EXPECT_FALSE(tovran::scenario::Run_qt_text("print span_count\n"));
}

}  // namespace
