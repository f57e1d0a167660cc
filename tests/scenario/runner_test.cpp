// The scenario runner's contract: lines, queries, value formats and exit status.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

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

// `lines` lists every drawn line in the picture's own scale, circles and arcs as chords of at most
// 15 degrees. A moment of G in the middle of span 1 (two spans of 5 m: 26 % across the picture)
// is drawn as an arc of 3.14 rad, 15 pixels in radius, counter-clockwise from the right: 12
// chords, whose ends are worked out here from the picture's size in twips (15 a pixel) and the
// percent scale of the picture, y upward.
TEST(ScenarioRunner, LinesListEveryDrawnLineArcsAsChords) {
    auto r = Run_text(
        "click Cmdegenlast\n"
        "type frm_T_egenlast.TxtfeltE_m(0) 1\n"
        "type frm_T_egenlast.TxtmE(0) 10\n"
        "type frm_T_egenlast.TxtdE(0) 2.5\n"
        "click frm_T_egenlast.Cmdok_e\n"
        "print Picegenlast.Width\n"
        "print Picegenlast.Height\n"
        "lines Picegenlast\n"
        "click mnumax1\n"
        "lines Printer\n");
    ASSERT_EQ(r.status, 0) << r.error;
    static const std::regex line_re(R"(line = (-?[0-9.e+-]+) (-?[0-9.e+-]+) (-?[0-9.e+-]+) (-?[0-9.e+-]+))");
    struct Line {
        double x1, y1, x2, y2;
    };
    std::vector<Line> picture;
    double width = 0, height = 0;
    int pages = 0, printed_lines = 0;
    bool printer = false;
    std::istringstream out(r.output);
    std::smatch m;
    for (std::string line; std::getline(out, line);) {
        if (line.rfind("Picegenlast.Width = ", 0) == 0) width = std::stod(line.substr(20));
        if (line.rfind("Picegenlast.Height = ", 0) == 0) height = std::stod(line.substr(21));
        if (line.rfind("page = ", 0) == 0) {
            printer = true;
            EXPECT_EQ(line, "page = " + std::to_string(++pages));
        } else if (line.rfind("pages = ", 0) == 0) {
            EXPECT_EQ(line, "pages = " + std::to_string(pages));
        } else if (std::regex_match(line, m, line_re)) {
            if (printer)
                ++printed_lines;
            else
                picture.push_back({std::stod(m[1]), std::stod(m[2]), std::stod(m[3]), std::stod(m[4])});
        } else if (line.rfind("Picegenlast.", 0) != 0) {
            ADD_FAILURE() << "not a line: " << line;
        }
    }
    EXPECT_GE(pages, 1);
    EXPECT_GT(printed_lines, 4 * pages) << "the printed pages draw their frames and diagrams";
    ASSERT_GT(width, 0);
    ASSERT_GT(height, 0);
    // 15 pixels across and up in percent of the picture.
    const double across = 15 * 100 / (width / 15), up = 15 * 100 / (height / 15);
    const double centre_x = 26;
    // The arc starts at its right, level with its centre.
    std::size_t first = picture.size();
    for (std::size_t i = 0; i < picture.size(); ++i)
        if (std::fabs(picture[i].x1 - (centre_x + across)) < 1e-4) first = i;
    ASSERT_LE(first + 12, picture.size()) << r.output;
    const double centre_y = picture[first].y1;
    const double step = 3.14 / 12;
    for (int k = 0; k < 12; ++k) {
        SCOPED_TRACE("chord " + std::to_string(k));
        const Line& c = picture[first + static_cast<std::size_t>(k)];
        EXPECT_NEAR(c.x1, centre_x + across * std::cos(k * step), 1e-4);
        EXPECT_NEAR(c.y1, centre_y + up * std::sin(k * step), 1e-4);
        EXPECT_NEAR(c.x2, centre_x + across * std::cos((k + 1) * step), 1e-4);
        EXPECT_NEAR(c.y2, centre_y + up * std::sin((k + 1) * step), 1e-4);
    }

    auto bad = Run_text("lines Txtfelt(0)\n");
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
        // After File > Exit there is no program: a line would otherwise start a second one.
        {"click mnuexit\nprint span_count\n", "line 2: the program has ended"},
        {"click mnuexit\nclick Opt_valg\n", "line 2: the program has ended"},
        // A refused width keeps the focus: the keys of the next line would not reach the depth.
        {"click Opt_valg\ntype Txt_b1 0\ntype Txt_h1 500\n",
         "line 3: type Txt_h1: the keyboard focus is in Txt_b1, not in Txt_h1"},
    };
    for (const auto& c : cases) {
        auto r = Run_text(c.script);
        EXPECT_EQ(r.status, 2) << c.script;
        EXPECT_NE(r.error.find(c.error_part), std::string::npos) << c.script << " -> " << r.error;
    }
}

TEST(ScenarioRunner, TypedTextKeepsItsBlanksAndFiresTheFieldsHandlers) {
    auto r = Run_text(
        "focus txtid\n"
        "type txtprosjekt   Roof beam  \n"
        "key txtprosjekt Enter\n"
        "print focus\n"
        "print project_name\n");
    ASSERT_EQ(r.status, 0) << r.error;
    EXPECT_EQ(r.output,
              "focus = txtid\n"
              "project_name = \"  Roof beam  " + std::string(60 - 13, ' ') + "\"\n");
}

// `type` clicks and types, selecting nothing itself: a field that gets the focus selects its
// own text, so the typing replaces it; a click into the field that has the focus already puts
// the caret after the text, so the typing is added to it. Leaving the field and coming back
// selects it again. Each kind of field: a span, a section box, a load cell, a Setup box.
TEST(ScenarioRunner, TypeReplacesOnlyWhatTheFieldSelectedOnGettingTheFocus) {
    struct Case {
        const char* name;
        const char* open;   // opens the field's window
        const char* field;  // the field, qualified
        const char* first;  // typed on getting the focus
        const char* more;   // typed after a second click
        const char* shown;  // the field's text once left
        const char* again;  // typed on coming back
        const char* two;    // the field's text then
    };
    const Case cases[] = {
        {"span", "", "Txtfelt(0)", "4.8", "5", "4.850", "2", "2.000"},
        {"section", "click Opt_valg\n", "Txt_h1", "48", "5", "485", "300", "300"},
        {"load cell", "click Cmdegenlast\n", "frm_T_egenlast.TxtQE_j(0)", "1.", "5", "1.50", "2", "2.00"},
        {"detailed-results box", "click Opt_valg\nclick cmd_detres\n", "frm_Tovran_detailedresult.Txt_b1", "12", "5",
         "125", "300", "300"},
        {"setup box", "click mnusetup\nchoose frm_Tovran_default.Comb_country 3\n",
         "frm_Tovran_default.TxtlfE_brudd_a", "1.", "4", "1.40", "2", "2.00"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        const std::string f = k.field;
        auto r = Run_text(std::string(k.open) + "type " + f + " " + k.first + "\ntype " + f + " " + k.more +
                          "\nkey " + f + " Tab\nprint " + f + ".Text\nfocus " + f + "\nkeys " + k.again + "\nkey " + f +
                          " Tab\nprint " + f + ".Text\n");
        ASSERT_EQ(r.status, 0) << r.error;
        EXPECT_EQ(r.output, f + ".Text = \"" + k.shown + "\"\n" + f + ".Text = \"" + k.two + "\"\n");
    }
}

// Every character a script types reaches the field alike headless and through the Qt widgets,
// also those Qt has no key for (they come as a key event with their text alone): letters of
// Latin-1 and beyond, a sign outside Latin-1, one outside the Basic Multilingual Plane. A
// control character is no text, and no text box takes it.
TEST(ScenarioRunner, EveryTypedCharacterReachesTheFieldAsInEitherMode) {
    const struct {
        const char* field;
        const char* keys;
        const char* shown;
    } cases[] = {
        {"Txtfelt(0)", "6\xC3\xA9", "6\xC3\xA9"},  // a number field holds it until it is left
        {"txtid", "\xC3\xA9", "\xC3\xA9"},                              // é
        {"txtid", "a\x01" "b\x7F" "c\x1B" "d\xC2\x85" "e", "abcde"},  // control characters
        {"txtid", "\xE2\x82\xAC 5", "\xE2\x82\xAC 5"},                // the euro sign
        {"txtid", "\xC3\xBF\xC3\x9F\xC3\x97", "\xC3\xBF\xC3\x9F\xC3\x97"},  // ÿ (no capital in Latin-1), ß, the sign ×
        {"txtid", "\xF0\x9F\x99\x82!", "\xF0\x9F\x99\x82!"},          // beyond the plane
        {"txtid", "\xC3\x85s \xE2\x80\x93 bjelke", "\xC3\x85s \xE2\x80\x93 bjelke"},  // Å, the en dash
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        auto r = Run_text(std::string("type ") + c.field + " x\nkeys " + c.keys + "\nprint " + c.field + ".Text\n");
        ASSERT_EQ(r.status, 0) << r.error;
        EXPECT_EQ(r.output, std::string(c.field) + ".Text = \"x" + c.shown + "\"\n");
    }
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
