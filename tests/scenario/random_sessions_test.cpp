// Random sessions of user actions, from fixed seeds: whatever a user types, clicks or chooses,
// the program neither crashes nor shows NaN or infinity, and every refusal is a specific
// message (never the catch-all "could not be processed").
#include <gtest/gtest.h>

#include <random>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "runner/scenario.h"

namespace {

const char* kFields[] = {"Txtfelt(0)", "Txtfelt(1)", "Txt_b1", "Txt_h1", "Txt_d", "Txt_kc90(0)", "Txt_kc90(1)",
                         "Txt_opp_L(0)", "Txt_opp_L(2)", "frm_T_egenlast.TxtfeltE_p(0)", "frm_T_egenlast.TxtpE(0)",
                         "frm_T_egenlast.TxtcE(0)", "frm_T_nyttelast.TxtfeltN_m(0)", "frm_T_nyttelast.TxtmN(0)",
                         "frm_T_nyttelast.TxtdN(0)", "frm_T_nyttelast.TxtfeltN_t(0)", "frm_T_nyttelast.TxtQ1N_t(0)",
                         "frm_T_nyttelast.TxtaN_t(0)", "frm_T_nyttelast.TxtbN_t(0)", "Frm_Tovran_fak_klass.Txt_ksy"};
const char* kClicks[] = {"Optfelt(0)", "Optfelt(2)", "Optfelt(4)", "Opt_trelast", "Opt_laminert", "Opt_kerto",
                         "Opt_k_bjelke", "Opt_valg", "Opt_stand", "Opt_circle", "Opt_rect", "Check_profilvekt",
                         "Check_vipping", "Opt_loadcomb1", "Opt_loadcomb2", "Opt_610a", "Opt_610b", "Cmd_start",
                         "Cmd_end", "Cmdegenlast", "Cmdnyttelast", "frm_T_egenlast.Cmdok_e",
                         "frm_T_nyttelast.Cmdok_n", "Cmd_tverrsnitt", "Cmd_input_vipping", "Cmd_grid_krefter"};
const char* kLists[] = {"lst_opplegg_start", "lst_opplegg_end", "Cmb_st_dim", "Comb_laminert_kv", "Comb_trelast_kv"};
const char* kTexts[] = {"0", "-1", "1e40", "abc", "", "2.5", "0.0005", "4.9995", "5", "3,2", "12", "1.5", "0.3", "7", " "};

template <class T, std::size_t N>
const T& pick(std::mt19937& rng, const T (&items)[N]) {
    return items[std::uniform_int_distribution<std::size_t>(0, N - 1)(rng)];
}

std::string session(std::mt19937& rng) {
    std::ostringstream s;
    if (rng() % 3 == 0) s << "locale comma\n";
    for (int i = 0; i < 30; ++i) {
        unsigned r = rng() % 20;
        if (r < 10)
            s << "type " << pick(rng, kFields) << " " << pick(rng, kTexts) << "\nfocus txtid\n";
        else if (r < 17)
            s << "click " << pick(rng, kClicks) << "\n";
        else
            s << "choose " << pick(rng, kLists) << " " << rng() % 4 << "\n";
    }
    s << "messages\nprint env_moment_max(1,2)\nprint env_shear_max(1,1)\nprint env_deflection_min(1,3)\n"
         "print uf_bending_pos(1)\nprint uf_shear(1)\nprint uf_bearing(2)\n";
    return s.str();
}

TEST(RandomSessions, NeverCrashNorShowNaNNorFallToTheCatchAll) {
    const std::regex unusable(
        R"(^line (\d+): (unknown control|control .* is (hidden|disabled|behind the modal window .*)|no item|)"
        R"(type .*: the keyboard focus is in .*))");
    std::mt19937 rng(20261214);
    for (int n = 0; n < 24; ++n) {
        std::string script = session(rng);
        tovran::scenario::Result r;
        // A line whose control cannot take the action now (hidden, disabled, behind a modal
        // window) is dropped, as a user could not do it.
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
        // The session that remains, played as the tests play every script (through the Qt
        // widgets as well, when they ask for both modes).
        r = tovran::scenario::Run_text(script);
        ASSERT_EQ(r.status, 0) << r.error << "\n" << script;
        EXPECT_EQ(r.output.find("could not be processed"), std::string::npos) << script << r.output;
        EXPECT_EQ(r.output.find("nan"), std::string::npos) << script << r.output;
        EXPECT_EQ(r.output.find("inf"), std::string::npos) << script << r.output;
    }
}

}  // namespace
