// The scenario runner's contract: lines, queries, value formats and exit status.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "runner/scenario.h"

namespace {

using tovran::scenario::Run_text;

TEST(ScenarioRunner, QueriesPrintOneLineEachInTheirFormats) {
    auto r = Run_text(
        "# a comment\n"
        "\n"
        "print span_length(1)\n"
        "print ksys\n"
        "print beam_type\n"
        "print ltb_check_off\n"
        "print Txtfelt(0).Text\n"
        "print Txtfelt(2).Visible\n"
        "print Lbl_opp_nr_val(4).BackColor\n"
        "print Opt_laminert.Value\n"
        "print Cmb_st_dim.ListIndex\n"
        "print Cmb_st_dim.Text\n");
    ASSERT_EQ(r.status, 0) << r.error;
    EXPECT_EQ(r.output,
              "span_length(1) = 5\n"
              "ksys = 1.10000002\n"
              "beam_type = \"lam_bjelke\"\n"
              "ltb_check_off = -1\n"
              "Txtfelt(0).Text = \"5.000\"\n"
              "Txtfelt(2).Visible = 0\n"
              "Lbl_opp_nr_val(4).BackColor = &H8000000F\n"
              "Opt_laminert.Value = -1\n"
              "Cmb_st_dim.ListIndex = 9\n"
              "Cmb_st_dim.Text = \"90 x 450\"\n");
}

// Every line of a drawn query is a text with its place or the closing count; pages are numbered
// from 1 and counted at the end.
TEST(ScenarioRunner, DrawnQueriesListTextsWithPlacesThenTheStepCount) {
    auto r = Run_text(
        "drawn Picfelt\n"
        "click mnumax1\n"
        "drawn Printer\n"
        "print Txtfelt(0).Left\n"
        "print Txtfelt(0).ForeColor\n"
        "print Cmb_st_dim.ListCount\n"
        "print Cmb_st_dim.List(9)\n");
    ASSERT_EQ(r.status, 0) << r.error;
    static const std::regex text_line(R"(text = -?[0-9.e+-]+ -?[0-9.e+-]+ ".*")");
    std::istringstream out(r.output);
    std::string line;
    std::vector<std::string> counts;
    int pages = 0;
    while (std::getline(out, line) && line.rfind("print", 0) != 0) {
        if (line.rfind("steps = ", 0) == 0 || line.rfind("pages = ", 0) == 0) {
            counts.push_back(line);
            if (line.rfind("pages = ", 0) == 0) break;
        } else if (line.rfind("page = ", 0) == 0) {
            EXPECT_EQ(line, "page = " + std::to_string(++pages));
        } else {
            EXPECT_TRUE(std::regex_match(line, text_line)) << line;
        }
    }
    ASSERT_GE(counts.size(), 3u) << r.output;
    EXPECT_NE(counts.front(), "steps = 0") << "the beam sketch draws on Picfelt";
    EXPECT_EQ(counts.back(), "pages = " + std::to_string(pages));
    EXPECT_GE(pages, 1);
    std::string rest((std::istreambuf_iterator<char>(out)), std::istreambuf_iterator<char>());
    EXPECT_NE(rest.find("Txtfelt(0).ForeColor = &H"), std::string::npos) << rest;
    EXPECT_NE(rest.find("Cmb_st_dim.List(9) = \"90 x 450\""), std::string::npos) << rest;

    auto bad = Run_text("drawn Txtfelt(0)\n");
    EXPECT_EQ(bad.status, 2);
    EXPECT_NE(bad.error.find("no picture"), std::string::npos) << bad.error;
}

TEST(ScenarioRunner, ALineThatCannotRunStopsWithStatus2NamingTheLine) {
    struct Case {
        const char* script;
        const char* error_part;
    };
    const Case cases[] = {
        {"print span_count\nclick NoSuchButton\n", "line 2: unknown control NoSuchButton"},
        {"type Txtfelt(3) 4\n", "line 1: control Txtfelt(3) is hidden"},
        {"type Txt_d 300\n", "line 1: control Txt_d is disabled"},
        {"print no_such_variable\n", "line 1: unknown variable no_such_variable"},
        {"print span_length(9)\n", "line 1: bad index"},
        {"jump Txtfelt(0)\n", "line 1: unknown action jump"},
        {"print span_count\nlocale comma\n", "line 2: locale must come before anything else"},
    };
    for (const auto& c : cases) {
        auto r = Run_text(c.script);
        EXPECT_EQ(r.status, 2) << c.script;
        EXPECT_NE(r.error.find(c.error_part), std::string::npos) << c.script << " -> " << r.error;
    }
}

TEST(ScenarioRunner, TypedTextKeepsItsBlanksAndFiresTheFieldsHandlers) {
    auto r = Run_text(
        "type txtprosjekt   Roof beam  \n"
        "key txtprosjekt Enter\n"
        "print focus\n"
        "print project_name\n");
    ASSERT_EQ(r.status, 0) << r.error;
    EXPECT_EQ(r.output,
              "focus = txtid\n"
              "project_name = \"  Roof beam  " + std::string(60 - 13, ' ') + "\"\n");
}

TEST(ScenarioRunner, DecimalCommaLocaleAndMessages) {
    auto r = Run_text(
        "locale comma\n"
        "print decimal_comma\n"
        "print Txtfelt(0).Text\n"
        "messages\n");
    ASSERT_EQ(r.status, 0) << r.error;
    EXPECT_EQ(r.output,
              "decimal_comma = -1\n"
              "Txtfelt(0).Text = \"5,000\"\n");
}

TEST(ScenarioRunner, DefaultsFileBeforeStart) {
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / "tovran-runner-defaults";
    fs::create_directories(dir);
    std::string record(80, '\0');
    record.replace(0, 6, "EngNor");
    record[12] = 1;  // Norwegian reliability class 1
    {
        std::ofstream out(dir / "nor.dat", std::ios::binary);
        out.write(record.data(), static_cast<std::streamsize>(record.size()));
    }
    auto r = Run_text("defaults nor.dat\nprint annex_code\nprint ui_language\nprint current_file_path\n",
                      dir.string());
    ASSERT_EQ(r.status, 0) << r.error;
    EXPECT_EQ(r.output, "annex_code = \"Nor\"\nui_language = \"Nor\"\ncurrent_file_path = \"New file\"\n");
    fs::remove_all(dir);
}

TEST(ScenarioRunner, TheProgramRunsFromTheCommandLine) {
    std::string cmd = std::string(TOVRAN_SCENARIO_BIN) + " - <<'EOF'\nprint span_count\nrecalculations\nEOF\n";
    FILE* p = popen(cmd.c_str(), "r");
    ASSERT_NE(p, nullptr);
    char buf[256];
    std::string out;
    while (fgets(buf, sizeof buf, p)) out += buf;
    int status = pclose(p);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(out, "span_count = 2\nrecalculations = 1\n");
}

}  // namespace
