// Random sessions of user actions, from fixed seeds: whatever a user types, clicks or chooses,
// magnitudes far beyond any beam included, the program neither crashes nor shows NaN or infinity
// anywhere on its windows nor a result beside one that is not a finite number, and every refusal
// is a specific message (never the catch-all "could not be processed").
#include <gtest/gtest.h>

#include <random>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "app/startup.h"
#include "platform/platform.h"
#include "platform/surface.h"
#include "runner/scenario.h"
#include "screen_checks.h"

namespace {

using tovran::screen_checks::Screen_faults;
using tovran::screen_checks::Shows_nan_or_infinity;
using tovran::screen_checks::Visible_texts;

TEST(RandomSessions, TheCheckForNanAndInfinityKnowsTheirSpellings) {
    for (const char* shown : {"nan", "-nan", "NaN", "nan(ind)", "-nan(ind)", "inf", "-inf", "INF", "Infinity",
                              "-Infinity", "1.#INF", "-1.#INF", "1.#QNAN", "-1.#IND", "M = -inf kNm", "(nan)"})
        EXPECT_TRUE(Shows_nan_or_infinity(shown)) << shown;
    for (const char* shown : {"", "0.00", "Information", "Span", "Innspent", "Infill", "Nanna", "Finans", "nano",
                              "1.5e+38", "Resultater  (6.10a)", "Øyeblikks"})
        EXPECT_FALSE(Shows_nan_or_infinity(shown)) << shown;
}

// A field, the click that opens its window (none for the main window) and the control the
// user leaves the field for.
struct Field {
    const char* name;
    const char* open;
    const char* leave;
};
const Field kFields[] = {
    {"Txtfelt(0)", nullptr, "txtid"},
    {"Txtfelt(1)", nullptr, "txtid"},
    {"Txt_b1", nullptr, "txtid"},
    {"Txt_h1", nullptr, "txtid"},
    {"Txt_d", nullptr, "txtid"},
    {"Txt_kc90(0)", nullptr, "txtid"},
    {"Txt_kc90(1)", nullptr, "txtid"},
    {"Txt_opp_L(0)", nullptr, "txtid"},
    {"Txt_opp_L(2)", nullptr, "txtid"},
    {"frm_T_egenlast.TxtfeltE_p(0)", "Cmdegenlast", "frm_T_egenlast.Cmdok_e"},
    {"frm_T_egenlast.TxtpE(0)", "Cmdegenlast", "frm_T_egenlast.Cmdok_e"},
    {"frm_T_egenlast.TxtcE(0)", "Cmdegenlast", "frm_T_egenlast.Cmdok_e"},
    {"frm_T_egenlast.TxtfeltE_j(0)", "Cmdegenlast", "frm_T_egenlast.Cmdok_e"},
    {"frm_T_egenlast.TxtQE_j(0)", "Cmdegenlast", "frm_T_egenlast.Cmdok_e"},
    {"frm_T_nyttelast.TxtfeltN_m(0)", "Cmdnyttelast", "frm_T_nyttelast.Cmdok_n"},
    {"frm_T_nyttelast.TxtmN(0)", "Cmdnyttelast", "frm_T_nyttelast.Cmdok_n"},
    {"frm_T_nyttelast.TxtdN(0)", "Cmdnyttelast", "frm_T_nyttelast.Cmdok_n"},
    {"frm_T_nyttelast.TxtfeltN_t(0)", "Cmdnyttelast", "frm_T_nyttelast.Cmdok_n"},
    {"frm_T_nyttelast.TxtQ1N_t(0)", "Cmdnyttelast", "frm_T_nyttelast.Cmdok_n"},
    {"frm_T_nyttelast.TxtaN_t(0)", "Cmdnyttelast", "frm_T_nyttelast.Cmdok_n"},
    {"frm_T_nyttelast.TxtbN_t(0)", "Cmdnyttelast", "frm_T_nyttelast.Cmdok_n"},
    {"Frm_Tovran_fak_klass.Txt_ksy", "mnuklasse", "Frm_Tovran_fak_klass.cmd_OK"},
};
const char* kClicks[] = {"Optfelt(0)", "Optfelt(2)", "Optfelt(4)", "Opt_trelast", "Opt_laminert", "Opt_kerto",
                         "Opt_kbjelke", "Opt_valg", "Opt_stand", "Opt_circle", "Opt_rect", "Check_profilvekt",
                         "Check_vipping", "Opt_loadcomb1", "Opt_loadcomb2", "Opt_610a", "Opt_610b", "Cmd_start",
                         "Cmd_end", "Cmdegenlast", "Cmdnyttelast", "frm_T_egenlast.Cmdok_e",
                         "frm_T_nyttelast.Cmdok_n", "Cmd_tverrsnitt", "Cmd_input_vipping", "Cmd_grid_krefter"};
// A list and the click that shows it (none: it is always there).
struct List {
    const char* name;
    const char* open;
};
const List kLists[] = {{"lst_opplegg_start", "Cmd_start"},
                       {"lst_opplegg_end", "Cmd_end"},
                       {"Cmb_st_dim", nullptr},
                       {"Comb_laminert_kv", nullptr},
                       {"Comb_trelast_kv", nullptr}};
const char* kTexts[] = {"0",     "-1",    "1e40", "abc",  "",       "2.5",   "0.0005", "4.9995", "5",
                        "3,2",   "12",    "1.5",  "0.3",  "7",      " ",  // and magnitudes far beyond any beam:
                        "1e-40", "1e-30", "1e30", "1e38", "3.4e38", "-2e38", "inf",    "nan",    "1e20"};

template <class T, std::size_t N>
const T& pick(std::mt19937& rng, const T (&items)[N]) {
    return items[std::uniform_int_distribution<std::size_t>(0, N - 1)(rng)];
}

// Thirty user actions; a field of another window is typed into, and a pop-up list chosen
// from, after the click that opens it.
std::string session(std::mt19937& rng) {
    std::ostringstream s;
    if (rng() % 3 == 0) s << "locale comma\n";
    for (int i = 0; i < 30; ++i) {
        unsigned r = rng() % 20;
        if (r < 10) {
            const Field& f = pick(rng, kFields);
            if (f.open) s << "click " << f.open << "\n";
            s << "type " << f.name << " " << pick(rng, kTexts) << "\nfocus " << f.leave << "\n";
        } else if (r < 17) {
            s << "click " << pick(rng, kClicks) << "\n";
        } else {
            const List& l = pick(rng, kLists);
            if (l.open) s << "click " << l.open << "\n";
            s << "choose " << l.name << " " << rng() % 4 << "\n";
        }
    }
    s << "messages\nprint env_moment_max(1,2)\nprint env_shear_max(1,1)\nprint env_deflection_min(1,3)\n"
         "print uf_bending_pos(1)\nprint uf_shear(1)\nprint uf_bearing(2)\n";
    return s.str();
}

// Plays a session headless; a line whose control cannot take the action at that moment (hidden,
// disabled, behind a modal window, not there) is dropped, as a user could not do it. The
// sessions are random and reach states no script of a user's would (typing into a load window
// while a refused field of the main window holds the focus), so they fuzz the program's logic
// and are not compared with the Qt widgets. The script as it ran.
std::string Run_session(std::string script, tovran::scenario::Result& r) {
    const std::regex unusable(
        R"(^line (\d+): (unknown control|control .* is (hidden|disabled|behind the modal window .*)|no item|)"
        R"(type .*: the keyboard focus is in .*))");
    for (int attempt = 0; attempt < 60; ++attempt) {
        std::istringstream text(script);
        r = tovran::scenario::Run_headless(text, ".");
        std::smatch m;
        if (r.status != 2 || !std::regex_search(r.error, m, unusable)) break;
        std::vector<std::string> lines;
        std::istringstream in(script);
        for (std::string l; std::getline(in, l);) lines.push_back(l);
        lines.erase(lines.begin() + (std::stoi(m[1]) - 1));
        script.clear();
        for (const auto& l : lines) script += l + "\n";
    }
    return script;
}

class RandomSessions : public ::testing::TestWithParam<unsigned> {
protected:
    void TearDown() override { tovran::Reset_program(); }
};

TEST_P(RandomSessions, NeverCrashNorShowNaNNorFallToTheCatchAll) {
    std::mt19937 rng(GetParam());
    for (int n = 0; n < 24; ++n) {
        tovran::scenario::Result r;
        const std::string script = Run_session(session(rng), r);
        ASSERT_EQ(r.status, 0) << r.error << "\n" << script;
        EXPECT_EQ(r.output.find("could not be processed"), std::string::npos) << script << r.output;
        EXPECT_FALSE(Shows_nan_or_infinity(r.output)) << script << r.output;
        // The windows as the session left them, the main window always among them.
        const std::vector<std::string> shown = Visible_texts();
        ASSERT_FALSE(shown.empty());
        EXPECT_EQ(shown.front().rfind("frm_Tovran_Main caption: Tovran", 0), 0u) << shown.front();
        // Nothing spells a NaN or an infinity, and no result is on show beside one that is not a
        // finite number.
        for (const std::string& fault : Screen_faults({std::begin(kTexts), std::end(kTexts)}))
            ADD_FAILURE() << fault << "\n" << script;
    }
}

// Each seed is a test of its own, so that they run side by side.
INSTANTIATE_TEST_SUITE_P(Seeds, RandomSessions, ::testing::Values(20261214u, 77u, 90210u));

}  // namespace
