// The help pages say what the windows do: read against the program itself for the facts that
// drift most easily (how many load patterns the pattern window shows, how the Setup list names
// the national choices), in both languages, with no reference to a document that does not exist.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "runner/scenario.h"
#include "windows/results/combination_pictures.h"

namespace {

namespace fs = std::filesystem;

// The source tree: two levels above the tests' data folder.
const fs::path kHelp = fs::path(TOVRAN_TEST_DATA).parent_path().parent_path() / "src" / "qt" / "help";

std::string Page(const char* language, const char* name) {
    std::ifstream in(kHelp / language / name);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

class HelpPages : public ::testing::TestWithParam<const char*> {};

TEST_P(HelpPages, NameThePatternCountsTheWindowShows) {
    // The pattern window shows one row per Q1 pattern, for 2, 3, 4 and 5 spans.
    const std::string counts = std::to_string(tovran::Q1_pattern_count(2)) + ", " +
                               std::to_string(tovran::Q1_pattern_count(3)) + ", " +
                               std::to_string(tovran::Q1_pattern_count(4));
    const std::string last = std::to_string(tovran::Q1_pattern_count(5));
    const std::string page = Page(GetParam(), "loads.html");
    ASSERT_FALSE(page.empty());
    EXPECT_NE(page.find("(" + counts + (std::string(GetParam()) == "eng" ? " or " : " eller ") + last), std::string::npos)
        << counts << " " << last;
}

TEST_P(HelpPages, NameTheNationalChoicesAsTheSetupListDoes) {
    const auto r = tovran::scenario::Run_text(
        "click mnusetup\n"
        "print frm_Tovran_default.Comb_country.List(0)\n"
        "print frm_Tovran_default.Comb_country.List(1)\n"
        "print frm_Tovran_default.Comb_country.List(2)\n"
        "print frm_Tovran_default.Comb_country.List(3)\n");
    ASSERT_EQ(r.status, 0) << r.error;
    const std::string page = Page(GetParam(), "annex.html");
    std::istringstream lines(r.output);
    for (std::string line; std::getline(lines, line);) {
        const std::string item = line.substr(line.find(" = \"") + 4, line.size() - line.find(" = \"") - 5);
        EXPECT_NE(page.find("<b>" + item + "</b>"), std::string::npos) << item;
    }
}

TEST_P(HelpPages, ExplainLefAndKcritAndPointToNoOtherManual) {
    const std::string input = Page(GetParam(), "input.html");
    for (const char* term : {"lef/l", "k_crit", "lef = lef/l &times; l + 2h", "lef = lef/l &times; l &minus; 0.5h"})
        EXPECT_NE(input.find(term), std::string::npos) << term;
    for (const char* page : {"index.html", "input.html", "loads.html", "annex.html", "results.html", "report.html",
                             "files.html"}) {
        const std::string text = Page(GetParam(), page);
        EXPECT_FALSE(text.empty()) << page;
        EXPECT_EQ(text.find("manual"), std::string::npos) << page;
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, HelpPages, ::testing::Values("eng", "nor"));

}  // namespace
