// Numbers typed on a desktop set to Norwegian (system locale nb_NO.UTF-8, decimal comma) and
// on one set to C (decimal point): "4,2" and "4.2" are both 4.2 in every field, in either
// locale, and the accepted fields, the result grid and the results show the desktop's
// separator. The scripts run through the Qt widgets too (qt_mode_scenario), where the process
// takes the locale from its environment as the real program does.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/startup.h"
#include "runner/scenario.h"

namespace {

using tovran::scenario::Run_text;

// One input: the lines that type the values (written with "."), the lines that print what was
// read, and the answers expected under the decimal-point locale. The values are the decimal
// numbers typed, as the nearest float prints with nine digits (4.2 is 4.19999981).
struct Input {
    const char* name;
    const char* script;
    const char* answers;
};
const Input kInputs[] = {
    {"span length",
     "type Txtfelt(0) 4.2\nfocus txtid\nprint span_length(1)\nprint Txtfelt(0).Text\n",
     "span_length(1) = 4.19999981\nTxtfelt(0).Text = \"4.200\"\n"},
    {"G uniform load and G point load with its position",
     "click Cmdegenlast\ntype frm_T_egenlast.TxtQE_j(0) 1.5\ntype frm_T_egenlast.TxtfeltE_p(0) 1\n"
     "type frm_T_egenlast.TxtpE(0) 2.75\ntype frm_T_egenlast.TxtcE(0) 1.05\nclick frm_T_egenlast.Cmdok_e\n"
     "print g_uniform_q(1)\nprint g_point_p(1)\nprint g_point_x(1)\nclick Cmdegenlast\n"
     "print frm_T_egenlast.TxtQE_j(0).Text\nprint frm_T_egenlast.TxtpE(0).Text\nprint frm_T_egenlast.TxtcE(0).Text\n"
     "click frm_T_egenlast.Cmdok_e\n",
     "g_uniform_q(1) = 1.5\ng_point_p(1) = 2.75\ng_point_x(1) = 1.04999995\n"
     "frm_T_egenlast.TxtQE_j(0).Text = \"1.50\"\nfrm_T_egenlast.TxtpE(0).Text = \"2.75\"\n"
     "frm_T_egenlast.TxtcE(0).Text = \"1.05\"\n"},
    {"Q1 trapezoidal load",
     "click Cmdnyttelast\ntype frm_T_nyttelast.TxtfeltN_t(0) 2\ntype frm_T_nyttelast.TxtQ1N_t(0) 0.5\n"
     "type frm_T_nyttelast.TxtQ2N_t(0) 2.25\ntype frm_T_nyttelast.TxtaN_t(0) 0.75\n"
     "type frm_T_nyttelast.TxtbN_t(0) 3.5\nclick frm_T_nyttelast.Cmdok_n\n"
     "print q1_trapezoid_q1(1)\nprint q1_trapezoid_q2(1)\nprint q1_trapezoid_x1(1)\nprint q1_trapezoid_x2(1)\n",
     "q1_trapezoid_q1(1) = 0.5\nq1_trapezoid_q2(1) = 2.25\nq1_trapezoid_x1(1) = 0.75\nq1_trapezoid_x2(1) = 3.5\n"},
    {"kc90",
     "type Txt_kc90(1) 1.75\nfocus txtid\nprint kc90(2)\nprint Txt_kc90(1).Text\n",
     "kc90(2) = 1.75\nTxt_kc90(1).Text = \"1.75\"\n"},
    {"user load factor",
     "click mnusetup\nchoose frm_Tovran_default.Comb_country 3\ntype frm_Tovran_default.TxtlfE_brudd_a 1.25\n"
     "focus frm_Tovran_default.TxtlfN_brudd_a\nprint frm_Tovran_default.TxtlfE_brudd_a.Text\n"
     "click frm_Tovran_default.Cmd_ok\n",
     "frm_Tovran_default.TxtlfE_brudd_a.Text = \"1.25\"\n"},
};

// The text with every "." after position `from(line)` of each line turned into ",".
template <typename From>
std::string commas_after(const std::string& text, From from) {
    std::string out;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t end = text.find('\n', at);
        std::string line = text.substr(at, end - at);
        for (std::size_t i = from(line); i < line.size(); ++i)
            if (line[i] == '.') line[i] = ',';
        out += line + "\n";
        at = end + 1;
    }
    return out;
}

// The script with the typed numbers written with a comma.
std::string typed_with_comma(const std::string& script) {
    return commas_after(script, [](const std::string& line) {
        return line.rfind("type ", 0) == 0 ? line.find(' ', 5) : std::string::npos;
    });
}

// The answers as the decimal-comma desktop shows them: the field texts with a comma; the
// printed model values keep the runner's point.
std::string shown_with_comma(const std::string& answers) {
    return commas_after(answers, [](const std::string& line) { return line.find(" = \""); });
}

class SystemLocale : public ::testing::Test {
protected:
    void TearDown() override { tovran::Reset_program(); }
};

TEST_F(SystemLocale, EveryNumberTypedWithPointOrCommaIsReadInFullInBothLocales) {
    for (const Input& input : kInputs) {
        for (bool comma_locale : {false, true}) {
            for (bool typed_comma : {false, true}) {
                const std::string script = std::string(comma_locale ? "locale comma\n" : "locale point\n") +
                                           (typed_comma ? typed_with_comma(input.script) : input.script) +
                                           "messages\n";
                SCOPED_TRACE(std::string(input.name) + "\n" + script);
                const auto r = Run_text(script);
                ASSERT_EQ(r.status, 0) << r.error;
                EXPECT_EQ(r.output, comma_locale ? shown_with_comma(input.answers) : input.answers);
            }
        }
    }
}

// The results of a beam typed in either locale are the same, and the result grid writes the
// stations with the desktop's separator: on a 4.2 m span the station at 8/10 lies at 3.36 m.
TEST_F(SystemLocale, TheSameBeamGivesTheSameResultsAndTheGridShowsTheDesktopsSeparator) {
    const std::string body =
        "type Txtfelt(0) 4,2\nfocus txtid\n"
        "click Cmdnyttelast\ntype frm_T_nyttelast.TxtfeltN_p(0) 1\ntype frm_T_nyttelast.TxtpN(0) 3.5\n"
        "type frm_T_nyttelast.TxtcN(0) 2,1\nclick frm_T_nyttelast.Cmdok_n\n"
        "print env_moment_max(1,2)\nprint uf_bending_neg(1)\nprint env_deflection_max(1,26)\nprint q1_point_x(1)\n"
        "click Cmd_grid_krefter\nprint frm_T_grid_mom_Shear_disp_comb.Grid.TextMatrix(12,1)\n";
    const auto point = Run_text("locale point\n" + body);
    const auto comma = Run_text("locale comma\n" + body);
    ASSERT_EQ(point.status, 0) << point.error;
    ASSERT_EQ(comma.status, 0) << comma.error;
    const std::string cell = "frm_T_grid_mom_Shear_disp_comb.Grid.TextMatrix(12,1) = ";
    EXPECT_NE(point.output.find(cell + "\"3.360\"\n"), std::string::npos) << point.output;
    EXPECT_NE(comma.output.find(cell + "\"3,360\"\n"), std::string::npos) << comma.output;
    EXPECT_EQ(point.output.substr(0, point.output.find(cell)), comma.output.substr(0, comma.output.find(cell)));
}

// What is no number in full: the decimal-comma desktop refuses it with the one mismatch
// warning and keeps the last accepted value; the decimal-point desktop reads its leading number.
TEST_F(SystemLocale, TextThatIsNoNumberInFull) {
    const std::string body = "type Txtfelt(0) 12abc\nfocus txtid\nprint span_length(1)\nmessages\n";
    const auto point = Run_text("locale point\n" + body);
    const auto comma = Run_text("locale comma\n" + body);
    ASSERT_EQ(point.status, 0) << point.error;
    ASSERT_EQ(comma.status, 0) << comma.error;
    EXPECT_EQ(point.output, "span_length(1) = 12\n");
    EXPECT_EQ(comma.output, "span_length(1) = 5\nmessage =  | Input string mismatch \n");
}

}  // namespace
