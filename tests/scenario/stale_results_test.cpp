// Results on show belong to the input on show. While an entry is refused — in a field of the main
// window, a load window, Setup or the detailed-results window — the result diagrams, the check
// rows and the buttons of the result windows are taken off the screen as when a run stops, and
// the next run that ends brings them back. The section-properties window and the printout follow
// the same rule. In the tests' Qt mode every script is played through the widgets as well.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "runner/scenario.h"

namespace {

namespace fs = std::filesystem;

bool has(const std::string& out, const std::string& line) { return out.find(line + "\n") != std::string::npos; }

// Printed after the refusal: nothing of the old results is left.
const char* const kWithdrawn =
    "drawn Picresult\n"
    "drawn Picdisp\n"
    "print lbl_mom(0).Caption\n"
    "print lbl_tau(1).Caption\n"
    "print Lbl_uf_trykk(0).Caption\n"
    "print Cmd_grid_krefter.Enabled\n"
    "print cmd_detres.Enabled\n";
const char* const kWithdrawnAnswer =
    "steps = 0\n"
    "steps = 0\n"
    "lbl_mom(0).Caption = \"\"\n"
    "lbl_tau(1).Caption = \"\"\n"
    "Lbl_uf_trykk(0).Caption = \"\"\n"
    "Cmd_grid_krefter.Enabled = 0\n"
    "cmd_detres.Enabled = 0\n";

// Printed after the correction: the results are back.
const char* const kBack =
    "print lbl_mom(0).Caption\n"
    "print Cmd_grid_krefter.Enabled\n";

struct RefusedEntry {
    const char* where;
    const char* refuse;   // the actions that end with the entry refused
    const char* correct;  // the actions that put a usable value in its place
    const char* warning;  // the message the refusal shows
};

TEST(StaleResults, ARefusedEntryTakesTheResultsOffTheScreenUntilTheNextRun) {
    const RefusedEntry cases[] = {
        {"span length 0", "type Txtfelt(0) 0\nkey Txtfelt(0) Tab\n", "keys 6\nkey Txtfelt(0) Tab\n",
         "message = Lenght of span | Length of span is missing"},
        {"span length -6", "type Txtfelt(1) -6\nkey Txtfelt(1) Tab\n", "keys 4\nkey Txtfelt(1) Tab\n",
         "message = Lenght of span | Length of span is missing"},
        {"width 0 in the main window", "click Opt_valg\ntype Txt_b1 0\nkey Txt_b1 Tab\n", "keys 100\nkey Txt_b1 Tab\n",
         nullptr},
        {"load window: a point load beyond its span",
         "click Cmdegenlast\n"
         "type frm_T_egenlast.TxtfeltE_p(0) 1\n"
         "type frm_T_egenlast.TxtpE(0) 5\n"
         "type frm_T_egenlast.TxtcE(0) 9\n"
         "click frm_T_egenlast.Cmdok_e\n",
         "keys 2\n"
         "click frm_T_egenlast.Cmdok_e\n",
         "message = Point loads   | c > lenght of span"},
        {"Setup: a user material factor of 0",
         "click mnusetup\n"
         "choose frm_Tovran_default.Comb_country 3\n"
         "type frm_Tovran_default.Txt_sect_gamma_user 0\n"
         "key frm_Tovran_default.Txt_sect_gamma_user Tab\n",
         "keys 1.3\n"
         "key frm_Tovran_default.Txt_sect_gamma_user Tab\n"
         "click frm_Tovran_default.Cmd_ok\n",
         "message = Loadfactors  | Number is  <= 0 "},
        {"Setup: closed by its close box over a refused factor, which keeps the one accepted",
         "click mnusetup\n"
         "choose frm_Tovran_default.Comb_country 3\n"
         "type frm_Tovran_default.Txt_sect_gamma_user 0\n"
         "key frm_Tovran_default.Txt_sect_gamma_user Tab\n",
         "close frm_Tovran_default\n",
         "message = Loadfactors  | Number is  <= 0 "},
        {"detailed results: a width of 0",
         "click Opt_valg\n"
         "click cmd_detres\n"
         "type frm_Tovran_detailedresult.Txt_b1 0\n"
         "key frm_Tovran_detailedresult.Txt_b1 Enter\n",
         "keys 100\n"
         "key frm_Tovran_detailedresult.Txt_b1 Enter\n"
         "click frm_Tovran_detailedresult.cmd_ok\n",
         "message =  |  b =< 0 "},
    };
    for (const RefusedEntry& c : cases) {
        SCOPED_TRACE(c.where);
        auto r = tovran::scenario::Run_text(std::string(c.refuse) + kWithdrawn + c.correct + kBack + "messages\n");
        ASSERT_EQ(r.status, 0) << r.error;
        const std::string& o = r.output;
        EXPECT_EQ(o.find(kWithdrawnAnswer), 0u) << o;
        // Back with the next run: a utilisation, and the result windows at hand.
        const auto back = o.find("lbl_mom(0).Caption = \"", std::string(kWithdrawnAnswer).size());
        ASSERT_NE(back, std::string::npos) << o;
        EXPECT_NE(o.compare(back, 24, "lbl_mom(0).Caption = \"\"\n"), 0) << o;
        EXPECT_TRUE(has(o, "Cmd_grid_krefter.Enabled = -1")) << o;
        if (c.warning) { EXPECT_TRUE(has(o, c.warning)) << o; }
    }
}

// A refused span has no total length: the sketch shows the spans, not a sum of what is refused.
TEST(StaleResults, TheSketchShowsNoTotalOfARefusedSpan) {
    auto r = tovran::scenario::Run_text(
        "type Txtfelt(0) -6\n"
        "key Txtfelt(0) Tab\n"
        "drawn Picfelt\n"
        "keys 6\n"
        "key Txtfelt(0) Tab\n"
        "drawn Picfelt\n");
    ASSERT_EQ(r.status, 0) << r.error;
    const std::string& o = r.output;
    const auto corrected = o.find("steps = ");
    ASSERT_NE(corrected, std::string::npos) << o;
    EXPECT_EQ(o.substr(0, corrected).find("000 \""), std::string::npos) << o;  // no " 0.000 " total
    EXPECT_NE(o.find("\" 11.000 \"", corrected), std::string::npos) << o;    // 6 + 5 m
}

// A line of `drawn`: a text at (x, y) whose decimal point is written as the locale writes it.
std::string drawn_text(const char* x, const char* y, std::string text, bool comma) {
    if (comma) std::replace(text.begin(), text.end(), '.', ',');
    return std::string("text = ") + x + " " + y + " \"" + text + "\"";
}

// A span length refused on each of its ways: missing or not greater than 0, beyond the range of
// numbers (of a float, of a double), not a number at all (a type mismatch, which only a
// decimal-comma locale raises for "abc"; a decimal-point locale reads it as 0).
struct RefusedLength {
    const char* refused;
    bool comma;
};
constexpr RefusedLength kRefusedLengths[] = {
    {"0", false}, {"-6", false}, {"1e99", false}, {"1e999", false}, {"abc", false}, {"abc", true},
};

// The locale line the case asks for (it comes first), and the lines that refuse it in span 1.
std::string locale_line(const RefusedLength& c) { return c.comma ? "locale comma\n" : ""; }
std::string refuse_in_span_1(const RefusedLength& c) {
    return std::string("type Txtfelt(0) ") + c.refused + "\nkey Txtfelt(0) Tab\n";
}
// Span 1 takes 6 m, and the permanent-load picture is shown.
const char* const kSpan1TakesSix =
    "focus Txtfelt(0)\n"
    "keys 6\n"
    "key Txtfelt(0) Tab\n"
    "drawn Picegenlast\n";

// While a span length is refused, the sketch under the permanent loads names no length for that
// span, as the beam sketch shows no total; the rest of the drawing stays as it was. The new
// project's spans of 5 m are labelled 1.8 left of their middles, at 24.2 and 72.2; once a length
// of 6 m is accepted, the spans of 6 and 5 m fill 2..98 and are labelled at 26.38 and 74.38.
TEST(StaleResults, TheLoadSketchNamesNoLengthForARefusedSpan) {
    for (const RefusedLength& c : kRefusedLengths) {
        SCOPED_TRACE(std::string(c.refused) + (c.comma ? " (decimal comma)" : ""));
        auto r = tovran::scenario::Run_text(locale_line(c) + "drawn Picegenlast\n" + refuse_in_span_1(c) +
                                            "drawn Picegenlast\n" + kSpan1TakesSix);
        ASSERT_EQ(r.status, 0) << r.error;
        const std::string& o = r.output;
        const auto first = o.find("steps = "), second = o.find("steps = ", first + 1);
        ASSERT_NE(second, std::string::npos) << o;
        const std::string before = o.substr(0, first), refusing = o.substr(first, second - first),
                          after = o.substr(second);
        auto text = [&](const char* x, const char* y, const char* t) { return drawn_text(x, y, t, c.comma); };
        EXPECT_TRUE(has(before, text("24.2000008", "8", "5.000"))) << o;
        EXPECT_TRUE(has(before, text("72.1999969", "8", "5.000"))) << o;
        // Refused: span 1 has no length; span 2 and the loads stay where they were.
        EXPECT_EQ(refusing.find(" 24.2000008 8 "), std::string::npos) << o;
        EXPECT_TRUE(has(refusing, text("72.1999969", "8", "5.000"))) << o;
        EXPECT_TRUE(has(refusing, text("21.7999992", "20", "2.00  "))) << o;
        EXPECT_EQ(std::stoi(o.substr(second + 8)) + 1, std::stoi(o.substr(first + 8))) << "only the length goes";
        // Accepted: both lengths again.
        EXPECT_TRUE(has(after, text("26.3818207", "8", "6.000"))) << o;
        EXPECT_TRUE(has(after, text("74.3818207", "8", "5.000"))) << o;
    }
}

// With span 1 refused, 7 m entered in span 2 is refused with it: the check stops at span 1. The
// sketch under the permanent loads stays drawn for the 5 m spans in effect and names neither
// length, span 2's field holding another one; the model keeps the lengths as read (span 1 as the
// check read it, nothing for a text that is no number), and span 2's 7 m. Once span 1 takes 6 m,
// the spans of 6 and 7 m fill 2..98: 96 x 6 / 13 = 44.31 and 51.69 wide, labelled 1.8 left of
// their middles at 22.35 and 70.35.
TEST(StaleResults, ASpanEnteredWhileAnotherIsRefusedIsNamedOnceAccepted) {
    struct Case {
        RefusedLength first;
        const char* to_span_2;  // the refusal of "abc" leaves the focus in span 2, that of 0 in span 1
        const char* span_1_kept;
    };
    const Case cases[] = {
        {{"0", false}, "type Txtfelt(1) 7\n", "span_length(1) = 0"},
        {{"abc", true}, "keys 7\n", "span_length(1) = 5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.first.refused);
        auto r = tovran::scenario::Run_text(locale_line(c.first) + refuse_in_span_1(c.first) + c.to_span_2 +
                                            "key Txtfelt(1) Tab\n"
                                            "print span_length(1)\n"
                                            "print span_length(2)\n"
                                            "drawn Picegenlast\n" +
                                            kSpan1TakesSix);
        ASSERT_EQ(r.status, 0) << r.error;
        const std::string& o = r.output;
        const auto first = o.find("steps = ");
        ASSERT_NE(first, std::string::npos) << o;
        const std::string refusing = o.substr(0, first), after = o.substr(first);
        EXPECT_TRUE(has(refusing, c.span_1_kept)) << o;
        EXPECT_TRUE(has(refusing, "span_length(2) = 7")) << o;
        EXPECT_EQ(refusing.find(" 8 \""), std::string::npos) << "no span length named\n" << o;
        EXPECT_TRUE(has(refusing, drawn_text("21.7999992", "20", "2.00  ", c.first.comma))) << o;
        EXPECT_TRUE(has(after, drawn_text("22.3538475", "8", "6.000", c.first.comma))) << o;
        EXPECT_TRUE(has(after, drawn_text("70.3538437", "8", "7.000", c.first.comma))) << o;
    }
}

// A section so large that its properties leave the range of numbers: the run says so and stops,
// and the section-properties window shows no number (no "Inf", no wrapped exponent).
TEST(StaleResults, SectionPropertiesOutOfRangeShowNoNumber) {
    for (const char* entry : {"click Opt_valg\ntype Txt_b1 1e38\nkey Txt_b1 Tab\n",
                              "click Opt_valg\ntype Txt_h1 1e20\nkey Txt_h1 Tab\n",
                              "click Opt_valg\nclick Opt_circle\ntype Txt_d 1e10\nkey Txt_d Tab\n"}) {
        SCOPED_TRACE(entry);
        auto r = tovran::scenario::Run_text(std::string(entry) +
                                            "click Cmd_tverrsnitt\n"
                                            "print frm_Tovran_Prop.Lbl_iyy_val(0).Caption\n"
                                            "print frm_Tovran_Prop.Lbl_wyy_val(0).Caption\n"
                                            "print frm_Tovran_Prop.Lbl_azz_val(0).Caption\n"
                                            "click frm_Tovran_Prop.cmd_OK\n"
                                            "messages\n");
        ASSERT_EQ(r.status, 0) << r.error;
        const std::string& o = r.output;
        EXPECT_EQ(o.find("frm_Tovran_Prop.Lbl_iyy_val(0).Caption = \"\"\n"
                         "frm_Tovran_Prop.Lbl_wyy_val(0).Caption = \"\"\n"
                         "frm_Tovran_Prop.Lbl_azz_val(0).Caption = \"\"\n"),
                  0u)
            << o;
        EXPECT_TRUE(has(o, "message = Design calculation | The section properties (I, W, A) are beyond the range of "
                           "numbers the program can compute with. Check the loads, the span lengths and the section; "
                           "no results are shown."))
            << o;
    }
}

// The section-properties window after a refused width: the values of the last run belong to
// another section, so none is shown and message 500 says why; an accepted size shows its own.
TEST(StaleResults, SectionPropertiesOfARefusedSizeAreNotShown) {
    auto r = tovran::scenario::Run_text(
        "click Opt_valg\n"
        "type Txt_b1 0\n"
        "key Txt_b1 Tab\n"
        "click Cmd_tverrsnitt\n"
        "print frm_Tovran_Prop.Lbl_iyy_val(0).Caption\n"
        "click frm_Tovran_Prop.cmd_OK\n"
        "focus Txt_b1\n"
        "keys 100\n"
        "key Txt_b1 Tab\n"
        "click Cmd_tverrsnitt\n"
        "print frm_Tovran_Prop.Lbl_iyy_val(0).Caption\n"
        "print frm_Tovran_Prop.Lbl_azz_val(0).Caption\n"
        "click frm_Tovran_Prop.cmd_OK\n"
        "messages\n");
    ASSERT_EQ(r.status, 0) << r.error;
    const std::string& o = r.output;
    EXPECT_EQ(o.find("frm_Tovran_Prop.Lbl_iyy_val(0).Caption = \"\"\n"), 0u) << o;
    // 100 x 600: I = b h^3 / 12 = 1.8e9 mm4, A = 6.0e4 mm2.
    EXPECT_TRUE(has(o, "frm_Tovran_Prop.Lbl_iyy_val(0).Caption = \"1.800E+09\"")) << o;
    EXPECT_TRUE(has(o, "frm_Tovran_Prop.Lbl_azz_val(0).Caption = \"6.000E+04\"")) << o;
    EXPECT_TRUE(has(o, "message = Stiffness analysis | Data  missing, no executing of stiffness analysis")) << o;
}

// Printing while the buckling rule stops the results: message 500, and no empty printout. The
// buckling window refuses a brace spacing of 0.2 m, so the spacing comes from a project file: one
// saved with a spacing of 2.345 m in span 1, that number then overwritten with 0.2.
TEST(StaleResults, NoEmptyPrintoutWhileTheResultsAreStopped) {
    const fs::path dir = fs::temp_directory_path() / ("tovran-stale-print-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string file = (dir / "braced.tvrn").string();
    auto saved = tovran::scenario::Run_text(
        "click Check_vipping\n"
        "click Cmd_input_vipping\n"
        "keys 2.345\n"
        "click frm_Tovran_vipp_input.Cmd_ok\n"
        "file " + file + "\n"
        "click mnufileitem(3)\n");
    ASSERT_EQ(saved.status, 0) << saved.error;
    std::string bytes;
    {
        std::ifstream in(file, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    const float typed = 2.345f, too_short = 0.2f;
    const std::string typed_bytes(reinterpret_cast<const char*>(&typed), 4);
    const auto at = bytes.find(typed_bytes);
    ASSERT_NE(at, std::string::npos);
    ASSERT_EQ(bytes.find(typed_bytes, at + 1), std::string::npos) << "the spacing is not the only 2.345";
    bytes.replace(at, 4, reinterpret_cast<const char*>(&too_short), 4);
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;

    auto r = tovran::scenario::Run_text(
        "file " + file + "\n"
        "click mnufileitem(1)\n"
        "print ltb_brace_spacing(1)\n"
        "click mnumax1\n"
        "drawn Printer\n"
        "messages\n");
    fs::remove_all(dir);
    ASSERT_EQ(r.status, 0) << r.error;
    const std::string& o = r.output;
    EXPECT_TRUE(has(o, "ltb_brace_spacing(1) = 0.200000003")) << o;
    EXPECT_TRUE(has(o, "pages = 0")) << o;
    EXPECT_TRUE(has(o, "message = Stiffness analysis | Data  missing, no executing of stiffness analysis")) << o;
}

}  // namespace
