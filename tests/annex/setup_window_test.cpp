// The Setup window driven as a user does, through the scenario runner: the national choices with
// the factors they put in force and the utilisation of one beam checked by hand, the psi lists,
// the class options, the user's factor boxes at and just past their thresholds in both locales,
// and the windows it opens.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/startup.h"
#include "runner/scenario.h"

namespace {

class SetupWindow : public ::testing::Test {
protected:
    void TearDown() override { tovran::Reset_program(); }
};

std::string run(const std::string& script) {
    auto r = tovran::scenario::Run_text(script);
    EXPECT_EQ(r.status, 0) << r.error;
    return r.output;
}

// The printed "name = value" lines by name (the last one wins).
std::map<std::string, std::string> values(const std::string& output) {
    std::map<std::string, std::string> out;
    std::istringstream in(output);
    for (std::string line; std::getline(in, line);) {
        auto eq = line.find(" = ");
        if (eq != std::string::npos) out[line.substr(0, eq)] = line.substr(eq + 3);
    }
    return out;
}

double number(const std::map<std::string, std::string>& v, const std::string& name) {
    auto it = v.find(name);
    EXPECT_NE(it, v.end()) << name << " was not printed";
    return it == v.end() ? NAN : std::stod(it->second);
}

// The start-up beam of every script: two spans of 5.000 m, G 2.00 kN/m and Q1 4.00 kN/m on both
// (combination type 1, expression 6.10a), glulam GL24c 90 x 450, medium-term action, service
// class 1, ksys 1.1. Both spans fully loaded by q_d give the support moment q_d L^2 / 8, which
// governs the bending check:
//   W = 90 x 450^2 / 6 = 3 037 500 mm3, kh = (600 / 450)^0.1, kmod = 0.8 (EN 1995-1-1 Table 3.1)
//   fm,d = kmod x ksys x kh x 24 / gamma_M;  UF = (q_d x 5^2 / 8) x 10^6 / W / fm,d
double support_bending_uf(double q_d, double gamma_m) {
    const double w = 90.0 * 450 * 450 / 6;
    const double kh = std::pow(600.0 / 450.0, 0.1);
    const double fmd = 0.8 * 1.1 * kh * 24 / gamma_m;
    return q_d * 25 / 8 * 1e6 / w / fmd;
}

TEST_F(SetupWindow, EachNationalChoiceStoresItsCodeShowsItsFramesAndRecalculatesTheBeam) {
    struct Case {
        const char* name;
        const char* actions;  // after the choice in Comb_country
        int position;
        const char* code;
        const char* language;
        int class_nor, class_swe, user, factors, language_buttons;  // visibility, -1 shown
        const char* option_a;                                        // caption of Opt_610a
        double g_610a, q1_610a;  // EN 1990 6.10a factors of G and Q1 (psi0 of Q1 = 0.7)
        double gamma_m;
    } cases[] = {
        // Recommended values: 1.35 G + 1.5 x 0.7 Q1; glulam gamma_M 1.25 (EN 1995-1-1 Table 2.3).
        {"EC", "", 0, "Euc", "Eng", 0, 0, 0, -1, 0, "6.10a", 1.35, 1.05, 1.25},
        // Norway, reliability class 1: Kfi = 0.9 on the variable actions only; glulam 1.15.
        {"Norway", "click frm_Tovran_default.Opt_class_nor_1\n", 1, "Nor", "Eng", -1, 0, 0, -1, -1, "6.10a", 1.35,
         0.9 * 1.05, 1.15},
        // Sweden, safety class 2: Sk = 0.91 on every term; gamma_M as recommended.
        {"Sweden", "click frm_Tovran_default.Opt_class2\n", 2, "Swe", "Eng", 0, -1, 0, -1, 0, "6.10a", 0.91 * 1.35,
         0.91 * 1.05, 1.25},
        // The user's own set a: G 1.20, Q1 1.60, gamma_M 1.40, kcr 0.50.
        {"User",
         "type frm_Tovran_default.TxtlfE_brudd_a 1.20\n"
         "focus frm_Tovran_default.TxtlfN_brudd_a\n"
         "keys 1.60\n"
         "focus frm_Tovran_default.TxtlfE_brudd_a\n"
         "type frm_Tovran_default.Txt_sect_gamma_user 1.40\n"
         "focus frm_Tovran_default.Txt_kcr_user\n"
         "keys 0.50\n"
         "focus frm_Tovran_default.TxtlfE_brudd_a\n",
         3, "Use", "Eng", 0, 0, -1, 0, 0, "a", 1.20, 1.60, 1.40},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        const std::string script = std::string("click mnusetup\nchoose frm_Tovran_default.Comb_country ") +
                                   std::to_string(k.position) + "\n" + k.actions +
                                   "print annex_code\nprint ui_language\n"
                                   "print frm_Tovran_default.Fra_class_nor.Visible\n"
                                   "print frm_Tovran_default.Fra_sik_class.Visible\n"
                                   "print frm_Tovran_default.Fra_user_load.Visible\n"
                                   "print frm_Tovran_default.Fra_faktorer.Visible\n"
                                   "click frm_Tovran_default.Cmd_ok\n"
                                   "print Fra_language.Visible\nprint Opt_610a.Caption\nprint Fra_psi0.Visible\n"
                                   "print Fra_class_nor.Visible\nprint Fra_sik_class.Visible\n"
                                   "print g_factor_610a\nprint q1_factor_610a\nprint gamma_m\nprint kcr\n"
                                   "print self_weight_included\nprint uf_bending_pos(1)\nmessages\n";
        const std::string out = run(script);
        const auto v = values(out);
        EXPECT_EQ(v.at("annex_code"), std::string("\"") + k.code + "\"");
        EXPECT_EQ(v.at("ui_language"), std::string("\"") + k.language + "\"");
        EXPECT_EQ(number(v, "frm_Tovran_default.Fra_class_nor.Visible"), k.class_nor);
        EXPECT_EQ(number(v, "frm_Tovran_default.Fra_sik_class.Visible"), k.class_swe);
        EXPECT_EQ(number(v, "frm_Tovran_default.Fra_user_load.Visible"), k.user);
        EXPECT_EQ(number(v, "frm_Tovran_default.Fra_faktorer.Visible"), k.factors);
        EXPECT_EQ(number(v, "Fra_language.Visible"), k.language_buttons);
        EXPECT_EQ(v.at("Opt_610a.Caption"), std::string("\"") + k.option_a + "\"");
        // The main window's frames of the choice: psi0 but under the user's factors, the class
        // frame of Norway or Sweden.
        const std::string code = k.code;
        EXPECT_EQ(number(v, "Fra_psi0.Visible"), code == "Use" ? 0 : -1);
        EXPECT_EQ(number(v, "Fra_class_nor.Visible"), code == "Nor" ? -1 : 0);
        EXPECT_EQ(number(v, "Fra_sik_class.Visible"), code == "Swe" ? -1 : 0);
        if (std::string(k.code) != "Use") {
            EXPECT_NEAR(number(v, "g_factor_610a"), k.g_610a, 1e-6);
            EXPECT_NEAR(number(v, "q1_factor_610a"), k.q1_610a, 1e-6);
        } else {
            EXPECT_NEAR(number(v, "kcr"), 0.5, 1e-7);
        }
        EXPECT_NEAR(number(v, "gamma_m"), k.gamma_m, 1e-6);
        EXPECT_EQ(number(v, "self_weight_included"), 0);
        const double q_d = k.g_610a * 2.0 + k.q1_610a * 4.0;
        EXPECT_NEAR(number(v, "uf_bending_pos(1)"), support_bending_uf(q_d, k.gamma_m), 2e-4);
        EXPECT_EQ(out.find("message ="), std::string::npos) << out;
    }
}

TEST_F(SetupWindow, AChoiceTheListDoesNotOfferShowsAsRecommendedAndNorwayKeepsTheLanguage) {
    // Norway keeps the language; the Norwegian buttons switch it; opening Setup again under
    // Norway leaves it, choosing "EC" makes it English.
    const std::string out = run(
        "click mnusetup\n"
        "print frm_Tovran_default.Fra_loadcomb.Caption\n"
        "choose frm_Tovran_default.Comb_country 1\n"
        "print frm_Tovran_default.Fra_loadcomb.Caption\n"
        "click frm_Tovran_default.Cmd_ok\n"
        "click Cmd_nor\n"
        "click mnusetup\n"
        "print ui_language\n"
        "print frm_Tovran_default.Comb_country.ListIndex\n"
        "print frm_Tovran_default.Fra_loadcomb.Caption\n"
        "print frm_Tovran_default.Lbl_psi0_2.Caption\n"
        "print frm_Tovran_default.Cmd_save.Caption\n"
        "print frm_Tovran_default.Fra_class_nor.Caption\n"
        "print frm_Tovran_default.Opt_class_nor_2_4.Value\n"
        "choose frm_Tovran_default.Comb_country 0\n"
        "print ui_language\n"
        "print frm_Tovran_default.Fra_loadcomb.Caption\n"
        "close frm_Tovran_default\n");
    EXPECT_EQ(out,
              "frm_Tovran_default.Fra_loadcomb.Caption = \"Factors for Load combinations\"\n"
              "frm_Tovran_default.Fra_loadcomb.Caption = \"EN 1990-1-1 + NA  (Loadfactors)\"\n"
              "ui_language = \"Nor\"\n"
              "frm_Tovran_default.Comb_country.ListIndex = 1\n"
              "frm_Tovran_default.Fra_loadcomb.Caption = \"Faktorer for Lastkombinasjoner\"\n"
              "frm_Tovran_default.Lbl_psi0_2.Caption = \"Q2\"\n"
              "frm_Tovran_default.Cmd_save.Caption = \"Lagre på fil\"\n"
              "frm_Tovran_default.Fra_class_nor.Caption = \"Pålitighets klasse\"\n"
              "frm_Tovran_default.Opt_class_nor_2_4.Value = -1\n"
              "ui_language = \"Eng\"\n"
              "frm_Tovran_default.Fra_loadcomb.Caption = \"EN 1990-1-1 + NA  (Loadfactors)\"\n");
}

TEST_F(SetupWindow, PsiListsStorePositionsThatTheFactorsUse) {
    // Recommended values, service class 1 (kdef 0.6):
    //   psi0 of Q1 at position 8 = 1.0: 6.10a factor of Q1 = 1.5 x 1.0
    //   psi0 of Q2 at position 0 = 0.2: factor of Q2 in 6.10a and 6.10b = 1.5 x 0.2 = 0.3
    //   SLS psi2 of Q1 at 0 = 0.0: Q1 factor 1 + 0.0 x 0.6 = 1.0
    //   SLS psi0 of Q2 at 2 = 0.4 and psi2 of Q2 at 10 = 1.0: Q2 factor 0.4 + 1.0 x 0.6 = 1.0
    const std::string out = run(
        "click mnusetup\n"
        "print frm_Tovran_default.Comb_psi0_1.ListCount\n"
        "print frm_Tovran_default.Comb_psi0_1.List(0)\n"
        "print frm_Tovran_default.Comb_psi0_1.List(8)\n"
        "print frm_Tovran_default.Comb_psi2_sls_2.ListCount\n"
        "print frm_Tovran_default.Comb_psi2_sls_2.List(0)\n"
        "print frm_Tovran_default.Comb_psi2_sls_2.List(10)\n"
        "print frm_Tovran_default.Comb_psi0_1.ListIndex\n"
        "choose frm_Tovran_default.Comb_psi0_1 8\n"
        "choose frm_Tovran_default.Comb_psi0_2 0\n"
        "choose frm_Tovran_default.Comb_psi2_sls_1 0\n"
        "choose frm_Tovran_default.Comb_psi0_sls_2 2\n"
        "choose frm_Tovran_default.Comb_psi2_sls_2 10\n"
        "click frm_Tovran_default.Cmd_ok\n"
        "print psi0_q1_index\nprint psi0_q2_index\nprint psi2_q1_sls_index\nprint psi0_q2_sls_index\n"
        "print psi2_q2_sls_index\n"
        "print q1_factor_610a\nprint q2_factor_610a\nprint q2_factor_610b\nprint q1_factor_sls\n"
        "print q2_factor_sls\n");
    EXPECT_EQ(out,
              "frm_Tovran_default.Comb_psi0_1.ListCount = 9\n"
              "frm_Tovran_default.Comb_psi0_1.List(0) = \"0.2\"\n"
              "frm_Tovran_default.Comb_psi0_1.List(8) = \"1.0\"\n"
              "frm_Tovran_default.Comb_psi2_sls_2.ListCount = 11\n"
              "frm_Tovran_default.Comb_psi2_sls_2.List(0) = \"0.0\"\n"
              "frm_Tovran_default.Comb_psi2_sls_2.List(10) = \"1.0\"\n"
              "frm_Tovran_default.Comb_psi0_1.ListIndex = 5\n"
              "psi0_q1_index = 8\npsi0_q2_index = 0\npsi2_q1_sls_index = 0\npsi0_q2_sls_index = 2\n"
              "psi2_q2_sls_index = 10\n"
              "q1_factor_610a = 1.5\nq2_factor_610a = 0.300000012\nq2_factor_610b = 0.300000012\n"
              "q1_factor_sls = 1\nq2_factor_sls = 1\n");
}

TEST_F(SetupWindow, ClassOptionsShowTheirFactorAndPutItInForce) {
    struct Case {
        int country;
        const char* option;
        const char* label;  // the control that shows the factor
        const char* shown;
        double q1_610b;  // 1.5 x the class factor
    } cases[] = {
        {1, "Opt_class_nor_1", "Lbl_kfi_2", "0.90", 1.5 * 0.9},
        {1, "Opt_class_nor_2_4", "Lbl_kfi_2", "1.00", 1.5},
        {2, "Opt_class1", "Lbl_kfi_sfd_2", "0.83", 1.5 * 0.83},
        {2, "Opt_class2", "Lbl_kfi_sfd_2", "0.91", 1.5 * 0.91},
        {2, "Opt_class3", "Lbl_kfi_sfd_2", "1.00", 1.5},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.option);
        // Start from the other option of the frame so that the click changes the choice.
        const std::string other = k.country == 1 ? (std::string(k.option) == "Opt_class_nor_1" ? "Opt_class_nor_2_4"
                                                                                                : "Opt_class_nor_1")
                                                 : (std::string(k.option) == "Opt_class1" ? "Opt_class3" : "Opt_class1");
        const std::string out = run("click mnusetup\nchoose frm_Tovran_default.Comb_country " +
                                    std::to_string(k.country) + "\nclick frm_Tovran_default." + other +
                                    "\nclick frm_Tovran_default." + k.option + "\nprint frm_Tovran_default." +
                                    k.label + ".Caption\nprint frm_Tovran_default.Lbl_kfi_sfd_1.Caption\n"
                                              "print q1_factor_610b\nprint reliability_class_nor\nprint safety_class_swe\n");
        const auto v = values(out);
        EXPECT_EQ(v.at(std::string("frm_Tovran_default.") + k.label + ".Caption"), std::string("\"") + k.shown + "\"");
        EXPECT_EQ(v.at("frm_Tovran_default.Lbl_kfi_sfd_1.Caption"), k.country == 2 ? "\"Sk =\"" : "\"Sk=\"");
        EXPECT_NEAR(number(v, "q1_factor_610b"), k.q1_610b, 1e-6);
        const std::string option = k.option;
        if (k.country == 1)
            EXPECT_EQ(number(v, "reliability_class_nor"), option == "Opt_class_nor_1" ? 1 : 2);
        else
            EXPECT_EQ(number(v, "safety_class_swe"), option.back() - '0');
    }
}

TEST_F(SetupWindow, UserBoxesAcceptAboveTheirThresholdAndKeepTheLastAcceptedValue) {
    struct Case {
        const char* locale;
        const char* box;
        const char* variable;
        const char* typed;
        const char* shown;     // the box afterwards
        const char* stored;    // the model value afterwards (the accepted 1.50 before it)
        const char* message;   // the message shown, or empty
    } cases[] = {
        // gamma_M and kcr: above 0.001, compared as 32-bit floats.
        {"point", "Txt_sect_gamma_user", "gamma_m_user", "0.001", "\"0.00\"", "1.5", "Loadfactors  | Number is  <= 0 "},
        {"point", "Txt_sect_gamma_user", "gamma_m_user", "0.0011", "\"0.00\"", "0.00109999999", ""},
        {"point", "Txt_kcr_user", "kcr_user", "0.001", "\"0.00\"", "1.5", "Loadfactors  | Number is  <= 0 "},
        {"point", "Txt_kcr_user", "kcr_user", "0.0011", "\"0.00\"", "0.00109999999", ""},
        // Load factors: above 0.01.
        {"point", "TxtlfE_brudd_a", "user_g_factor_uls_a", "0.01", "\"0.01\"", "1.5", "Loadfactors  | Number is  <= 0 "},
        {"point", "TxtlfE_brudd_a", "user_g_factor_uls_a", "0,01", "\"0.01\"", "1.5", "Loadfactors  | Number is  <= 0 "},
        {"point", "TxtlfE_brudd_a", "user_g_factor_uls_a", "0.011", "\"0.01\"", "0.0109999999", ""},
        {"point", "TxtlfN_2_bruk_b", "user_q2_factor_sls_b", "-1", "\"-1.00\"", "1.5", "Loadfactors  | Number is  <= 0 "},
        {"point", "TxtlfN_bruk_b", "user_q1_factor_sls_b", "1,35", "\"1.35\"", "1.35000002", ""},
        // Letters read as 0 where the locale has a decimal point, and are no number where it has
        // a decimal comma.
        {"point", "TxtlfN_brudd_b", "user_q1_factor_uls_b", "abc", "\"0.00\"", "1.5", "Loadfactors  | Number is  <= 0 "},
        {"comma", "TxtlfN_brudd_b", "user_q1_factor_uls_b", "abc", "\"abc\"", "1.5", " | Input string mismatch "},
        {"comma", "Txt_kcr_user", "kcr_user", "x1", "\"x1\"", "1.5", " | Input string mismatch "},
        {"comma", "TxtlfE_bruk_a", "user_g_factor_sls_a", "1.35", "\"1,35\"", "1.35000002", ""},
        {"comma", "Txt_sect_gamma_user", "gamma_m_user", "0,001", "\"0,00\"", "1.5", "Loadfactors  | Number is  <= 0 "},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.locale) + " " + k.box + " '" + k.typed + "'");
        const std::string box = std::string("frm_Tovran_default.") + k.box;
        // A box with no key handler is left with Tab, the others by a click elsewhere.
        const std::string elsewhere = std::string(k.box) == "TxtlfE_bruk_b" ? "frm_Tovran_default.TxtlfE_brudd_b"
                                                                             : "frm_Tovran_default.TxtlfE_bruk_b";
        const std::string script = std::string("locale ") + k.locale +
                                   "\nclick mnusetup\nchoose frm_Tovran_default.Comb_country 3\n"
                                   "type " + box + " 1.5\nfocus " + elsewhere + "\n"
                                   "type " + box + " " + k.typed + "\nrecalculations\nfocus " + elsewhere + "\n"
                                   "print " + box + ".Text\nprint " + k.variable + "\nprint input_error_pending\n"
                                   "print focus\nrecalculations\nmessages\n";
        const std::string out = run(script);
        const auto v = values(out);
        EXPECT_EQ(v.at(box + ".Text"), k.shown);
        EXPECT_EQ(v.at(k.variable), k.stored);
        const bool refused = *k.message != 0;
        EXPECT_EQ(number(v, "input_error_pending"), refused ? -1 : 0);
        EXPECT_EQ(v.at("focus"), refused ? box : elsewhere);
        // One more recalculation for an accepted value, none for a refused one.
        std::istringstream lines(out);
        std::vector<int> counts;
        for (std::string l; std::getline(lines, l);)
            if (l.rfind("recalculations = ", 0) == 0) counts.push_back(std::stoi(l.substr(17)));
        ASSERT_EQ(counts.size(), 2u);
        EXPECT_EQ(counts[1] - counts[0], refused ? 0 : 1);
        const std::string messages = out.substr(out.find("message =") == std::string::npos ? out.size()
                                                                                           : out.find("message ="));
        EXPECT_EQ(messages, refused ? std::string("message = ") + k.message + "\n" : "");
    }
}

TEST_F(SetupWindow, EveryBoxRefusesItsThresholdAndAcceptsTheNextValueAbove) {
    // As 32-bit floats: 0.001 and 0.01 are refused, 0.0011 and 0.011 are accepted.
    struct Box {
        const char* box;
        const char* variable;
        const char *at, *past, *stored;
    };
    const Box boxes[] = {
        {"Txt_sect_gamma_user", "gamma_m_user", "0.001", "0.0011", "0.00109999999"},
        {"Txt_kcr_user", "kcr_user", "0.001", "0.0011", "0.00109999999"},
        {"TxtlfE_brudd_a", "user_g_factor_uls_a", "0.01", "0.011", "0.0109999999"},
        {"TxtlfE_bruk_a", "user_g_factor_sls_a", "0.01", "0.011", "0.0109999999"},
        {"TxtlfN_brudd_a", "user_q1_factor_uls_a", "0.01", "0.011", "0.0109999999"},
        {"TxtlfN_bruk_a", "user_q1_factor_sls_a", "0.01", "0.011", "0.0109999999"},
        {"TxtlfN_2_brudd_a", "user_q2_factor_uls_a", "0.01", "0.011", "0.0109999999"},
        {"TxtlfN_2_bruk_a", "user_q2_factor_sls_a", "0.01", "0.011", "0.0109999999"},
        {"TxtlfE_brudd_b", "user_g_factor_uls_b", "0.01", "0.011", "0.0109999999"},
        {"TxtlfE_bruk_b", "user_g_factor_sls_b", "0.01", "0.011", "0.0109999999"},
        {"TxtlfN_brudd_b", "user_q1_factor_uls_b", "0.01", "0.011", "0.0109999999"},
        {"TxtlfN_bruk_b", "user_q1_factor_sls_b", "0.01", "0.011", "0.0109999999"},
        {"TxtlfN_2_brudd_b", "user_q2_factor_uls_b", "0.01", "0.011", "0.0109999999"},
        {"TxtlfN_2_bruk_b", "user_q2_factor_sls_b", "0.01", "0.011", "0.0109999999"},
    };
    for (const Box& k : boxes) {
        SCOPED_TRACE(k.box);
        const std::string box = std::string("frm_Tovran_default.") + k.box;
        const std::string elsewhere = std::string(k.box).rfind("Txt_", 0) == 0 ? "frm_Tovran_default.TxtlfE_brudd_a"
                                                                               : "frm_Tovran_default.Txt_kcr_user";
        const std::string out = run("click mnusetup\nchoose frm_Tovran_default.Comb_country 3\n"
                                    "type " + box + " 2\nfocus " + elsewhere + "\n"
                                    "type " + box + " " + k.at + "\nfocus " + elsewhere + "\n"
                                    "print " + k.variable + "\nprint focus\n"
                                    "keys " + std::string(k.past) + "\nfocus " + elsewhere + "\n"
                                    "print " + k.variable + "\nprint focus\nmessages\n");
        EXPECT_EQ(out, std::string(k.variable) + " = 2\nfocus = " + box + "\n" + k.variable + " = " + k.stored +
                           "\nfocus = " + elsewhere + "\nmessage = Loadfactors  | Number is  <= 0 \n");
    }
}

TEST_F(SetupWindow, APsiPositionOutsideItsListIsNotHandedToTheList) {
    // A defaults file whose serviceability psi2 position of Q1 is 12 (the list has 11 items):
    // Setup opens without a failure and never shows a position outside the list (what the
    // factors make of such a file is the reader's to settle).
    const std::string path = "setup_psi_outside.dat";
    {
        std::string record(80, '\0');
        record.replace(0, 6, "EngEuc");
        const std::int16_t fields[] = {5, 5, 3, 2, 2, 2, 12, 5, 3};  // little-endian on this machine
        std::memcpy(&record[6], fields, sizeof fields);
        std::ofstream(path, std::ios::binary) << record;
    }
    const std::string out = run("defaults " + path +
                                "\nclick mnusetup\nprint frm_Tovran_default.Comb_psi2_sls_1.ListIndex\n"
                                "print frm_Tovran_default.Comb_psi0_2.ListIndex\nclick frm_Tovran_default.Cmd_ok\n"
                                "messages\n");
    std::remove(path.c_str());
    const auto v = values(out);
    const double shown = number(v, "frm_Tovran_default.Comb_psi2_sls_1.ListIndex");
    EXPECT_TRUE(shown >= -1 && shown <= 10) << out;
    EXPECT_EQ(v.at("frm_Tovran_default.Comb_psi0_2.ListIndex"), "5");
    EXPECT_EQ(out.find("could not be processed"), std::string::npos) << out;
}

// Enter and Tab in a factor box take its value and go on to the next box, as leaving it with
// the mouse does; a refused value keeps the focus in its box (no keyboard trap either way).
TEST_F(SetupWindow, EnterAndTabTakeTheBoxValueAndMoveOnARefusedValueKeepsTheFocus) {
    const std::string out = run(
        "click mnusetup\n"
        "choose frm_Tovran_default.Comb_country 3\n"
        "type frm_Tovran_default.TxtlfN_brudd_a 1.7\n"
        "key frm_Tovran_default.TxtlfN_brudd_a Enter\n"
        "print focus\nprint user_q1_factor_uls_a\nprint frm_Tovran_default.TxtlfN_brudd_a.Text\n"
        "print frm_Tovran_default.TxtlfN_brudd_a.BackColor\n"
        "keys 0\n"
        "key frm_Tovran_default.TxtlfN_bruk_a Tab\n"
        "print focus\nprint frm_Tovran_default.TxtlfN_bruk_a.BackColor\n"
        "keys 1.2\n"
        "key frm_Tovran_default.TxtlfN_bruk_a Tab\n"
        "print focus\nprint user_q1_factor_sls_a\n"
        "type frm_Tovran_default.Txt_sect_gamma_user 1.4\n"
        "key frm_Tovran_default.Txt_sect_gamma_user Enter\n"
        "print focus\nprint gamma_m_user\n"
        "type frm_Tovran_default.TxtlfN_2_bruk_b 1.1\n"
        "key frm_Tovran_default.TxtlfN_2_bruk_b Enter\n"
        "print focus\nprint user_q2_factor_sls_b\nmessages\n");
    EXPECT_EQ(out,
              "focus = frm_Tovran_default.TxtlfN_bruk_a\nuser_q1_factor_uls_a = 1.70000005\n"
              "frm_Tovran_default.TxtlfN_brudd_a.Text = \"1.70\"\n"
              "frm_Tovran_default.TxtlfN_brudd_a.BackColor = &H00FFFFFF\n"
              "focus = frm_Tovran_default.TxtlfN_bruk_a\nfrm_Tovran_default.TxtlfN_bruk_a.BackColor = &H0000FF00\n"
              "focus = frm_Tovran_default.TxtlfN_2_brudd_a\nuser_q1_factor_sls_a = 1.20000005\n"
              "focus = frm_Tovran_default.Txt_kcr_user\ngamma_m_user = 1.39999998\n"
              "focus = frm_Tovran_default.Cmd_ok\nuser_q2_factor_sls_b = 1.10000002\n"
              "message = Loadfactors  | Number is  <= 0 \n");
}

TEST_F(SetupWindow, ARefusedFactorNeverReachesARecalculation) {
    // gamma_M 1.40 accepted, then 0 refused: OK closes the window and recalculates with 1.40.
    //   q_d = 1.35 x 2 + 1.05 x 4 = 6.9 kN/m (the user's set a of the start-up defaults)
    const std::string out = run(
        "click mnusetup\n"
        "choose frm_Tovran_default.Comb_country 3\n"
        "type frm_Tovran_default.Txt_sect_gamma_user 1.40\n"
        "focus frm_Tovran_default.Txt_kcr_user\n"
        "type frm_Tovran_default.Txt_sect_gamma_user 0\n"
        "focus frm_Tovran_default.Txt_kcr_user\n"
        "click frm_Tovran_default.Cmd_ok\n"
        "print gamma_m_user\nprint gamma_m\nprint uf_bending_pos(1)\n");
    const auto v = values(out);
    EXPECT_EQ(v.at("gamma_m_user"), "1.39999998");
    EXPECT_EQ(v.at("gamma_m"), "1.39999998");
    EXPECT_NEAR(number(v, "uf_bending_pos(1)"), support_bending_uf(6.9, 1.4), 2e-4);
}

TEST_F(SetupWindow, ARefusedEntryGoesWithTheWindowAndLeavesNoInputErrorPending) {
    // The model keeps the accepted values, so closing the window with its close box leaves no
    // input error pending. The refusal took the results off the screen; they come back from the
    // accepted values with exactly one recalculation, the result windows at hand again.
    for (const char* entry : {"locale point\n", "locale comma\n"}) {
        SCOPED_TRACE(entry);
        const std::string out = run(std::string(entry) +
                                    "click mnusetup\n"
                                    "choose frm_Tovran_default.Comb_country 3\n"
                                    "recalculations\n"
                                    "type frm_Tovran_default.Txt_kcr_user x\n"
                                    "focus frm_Tovran_default.TxtlfE_brudd_a\n"
                                    "print input_error_pending\n"
                                    "close frm_Tovran_default\n"
                                    "print input_error_pending\nprint kcr_user\nrecalculations\n"
                                    "print Cmd_grid_krefter.Enabled\nmessages\n");
        const auto v = values(out);
        std::istringstream lines(out);
        std::vector<std::string> counts;
        for (std::string l; std::getline(lines, l);)
            if (l.rfind("recalculations = ", 0) == 0) counts.push_back(l);
        ASSERT_EQ(counts.size(), 2u);
        const auto runs = [](const std::string& line) { return std::stoi(line.substr(line.find('=') + 1)); };
        EXPECT_EQ(runs(counts[1]), runs(counts[0]) + 1);
        EXPECT_EQ(v.at("Cmd_grid_krefter.Enabled"), "-1");
        EXPECT_EQ(v.at("input_error_pending"), "0");
        EXPECT_EQ(v.at("kcr_user"), "0.670000017");
        EXPECT_NE(out.find("input_error_pending = -1\n"), std::string::npos) << out;
        // The refusal is reported once: closing the window does not read the box again.
        const auto first = out.find("message =");
        ASSERT_NE(first, std::string::npos) << out;
        EXPECT_EQ(out.find("message =", first + 1), std::string::npos) << out;
    }
    // A value typed over the refused one is read as the window goes, and put in force.
    const std::string out = run(
        "click mnusetup\n"
        "choose frm_Tovran_default.Comb_country 3\n"
        "type frm_Tovran_default.Txt_kcr_user x\n"
        "focus frm_Tovran_default.TxtlfE_brudd_a\n"
        "keys 0.8\n"
        "close frm_Tovran_default\n"
        "print kcr_user\nprint kcr\nprint input_error_pending\n");
    EXPECT_EQ(out, "kcr_user = 0.800000012\nkcr = 0.800000012\ninput_error_pending = 0\n");
}

TEST_F(SetupWindow, OpeningSetupOverABlockedInputReportsItOnceAndRecalculatesOnce) {
    // Start-up runs once; opening Setup applies the stored choice and the five psi lists, whose
    // handlers each ask for a recalculation: one run; choosing Norway marks its class option
    // too: one run; OK one run. Activating the window again with unchanged selections runs none.
    // A refused span length stops every recalculation with message 500: opening Setup over it
    // shows the message once.
    const std::string out = run(
        "click mnusetup\n"
        "choose frm_Tovran_default.Comb_country 1\n"
        "click frm_Tovran_default.Cmd_ok\n"
        "recalculations\n"
        "click mnusetup\n"
        "recalculations\n"
        "click frm_Tovran_default.Cmd_psi0\n"
        "click frm_Tovran_cat_no.Cmd_ok\n"
        "recalculations\n"
        "click frm_Tovran_default.Cmd_ok\n"
        "type Txtfelt(0) 0\n"
        "key Txtfelt(0) Enter\n"
        "click mnusetup\n"
        "messages\n");
    EXPECT_EQ(out,
              "recalculations = 4\n"
              "recalculations = 5\n"
              "recalculations = 5\n"
              "message = Lenght of span | Length of span is missing\n"
              "message = Stiffness analysis | Data  missing, no executing of stiffness analysis\n");
}

TEST_F(SetupWindow, FormulaWindowsShowTheFormulasTheFactorsCompute) {
    struct Case {
        int country;
        const char* language_button;  // under Norway, after OK
        const char* window;
        const char* title;
        const char* head_1;
        const char* uls_a;
        const char* uls_b;
        const char* sls_title;
    } cases[] = {
        {0, "", "Frm_Tovran_loadcomb_ec", "Loadcombination 6.10a og 6.10b , EC",
         "The following combinations of basic loads and loadfactors", "1.35*G + 1.5*psi0_1*Q1 +1.5*psi0_2*Q2",
         "0.85*1.35*G + 1.5*Q1 +1.5*psi0_2*Q2", "SLS (Characteristic combination)"},
        // Kfi on the variable actions only (G keeps 1.35 and 0.89 x 1.35), the Q2 term of 6.10b included.
        {1, "Cmd_eng", "Frm_Tovran_loadcomb_no", "Design situation 6.10a og 6.10b, Norway",
         "The following combinations of basic loads and loadfactors",
         "1.35*G + Kfi*1.5*psi0_1*Q1 + Kfi*1.5*psi0_2*Q2", "0.89*1.35*G + Kfi*1.5*Q1 + Kfi*1.5*psi0_2*Q2", "SLS "},
        {1, "Cmd_nor", "Frm_Tovran_loadcomb_no", "Design situasjon 6.10a og 6.10b, Norge",
         "Følgende kombinasjoner av basis laster og lastfaktorer", "1.35*G + Kfi*1.5*psi0_1*Q1 + Kfi*1.5*psi0_2*Q2",
         "0.89*1.35*G + Kfi*1.5*Q1 + Kfi*1.5*psi0_2*Q2", "SLS "},
        // Sk on every term.
        {2, "", "frm_Tovran_loadcomb_sw", "Design situation 6.10a og 6.10b, Sweden",
         "The following combinations of basic loads and loadfactors",
         "Sk*1.35*G + Sk*1.5*psi0_1*Q1 + Sk*1.5*psi0_2*Q2", "Sk*0.89*1.35*G + Sk*1.5*Q1 + Sk*1.5*psi0_2*Q2", "SLS "},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.window) + " " + k.language_button);
        const std::string w = k.window;
        std::string script = "click mnusetup\nchoose frm_Tovran_default.Comb_country " + std::to_string(k.country) +
                             "\nclick frm_Tovran_default.Cmd_ok\n";
        if (*k.language_button) script += std::string("click ") + k.language_button + "\n";
        script += "click Cmd_610a_b\nprint " + w + ".Lbl_head_1.Caption\nprint " + w + ".Lbl_610a_formula.Caption\nprint " +
                  w + ".Lbl_610b_formula.Caption\nprint " + w + ".Fra_sls.Caption\nprint " + w +
                  ".Lbl_sls_formula.Caption\nclick " + w + ".Cmd_ok\n";
        const auto v = values(run(script));
        auto q = [](const char* s) { return std::string("\"") + s + "\""; };
        EXPECT_EQ(v.at(w + ".Lbl_head_1.Caption"), q(k.head_1));
        EXPECT_EQ(v.at(w + ".Lbl_610a_formula.Caption"), q(k.uls_a));
        EXPECT_EQ(v.at(w + ".Lbl_610b_formula.Caption"), q(k.uls_b));
        EXPECT_EQ(v.at(w + ".Fra_sls.Caption"), q(k.sls_title));
        EXPECT_EQ(v.at(w + ".Lbl_sls_formula.Caption"),
                  q("G *(1+kdef) + Q1*(1+ps2_1*kdef) + Q2*(ps0_2+ps2_2*kdef)"));
    }
}

TEST_F(SetupWindow, CategoryWindowsListPsiValuesByImposedLoad) {
    const std::string out = run(
        "click mnusetup\n"
        "click frm_Tovran_default.Cmd_psi0\n"
        "print frm_Tovran_cat_ec.Fra_build_cat.Caption\n"
        "print frm_Tovran_cat_ec.Lbl_e.Caption\n"
        "print frm_Tovran_cat_ec.Lbl_e_psi0.Caption\n"
        "print frm_Tovran_cat_ec.Lbl_e_psi2.Caption\n"
        "print frm_Tovran_cat_ec.Lbl_h2.Caption\n"
        "print frm_Tovran_cat_ec.Lbl_h2_psi0.Caption\n"
        "print frm_Tovran_cat_ec.Lbl_w_psi0.Caption\n"
        "click frm_Tovran_cat_ec.Cmd_ok\n"
        "choose frm_Tovran_default.Comb_country 2\n"
        "click frm_Tovran_default.Cmd_psi0\n"
        "print frm_Tovran_cat_sw.Lbl_h1.Caption\n"
        "print frm_Tovran_cat_sw.Lbl_h1_psi2.Caption\n"
        "click frm_Tovran_cat_sw.Cmd_ok\n"
        "choose frm_Tovran_default.Comb_country 1\n"
        "click frm_Tovran_default.Cmd_ok\n"
        "click Cmd_nor\n"
        "click mnusetup\n"
        "click frm_Tovran_default.Cmd_psi0\n"
        "print frm_Tovran_cat_no.Fra_build_cat.Caption\n"
        "print frm_Tovran_cat_no.Lbl_g.Caption\n"
        "print frm_Tovran_cat_no.Lbl_c_psi2.Caption\n"
        "print frm_Tovran_cat_no.Lbl_w.Caption\n"
        "click frm_Tovran_cat_no.Cmd_ok\n");
    EXPECT_EQ(out,
              "frm_Tovran_cat_ec.Fra_build_cat.Caption = \"Imposed loads in buildings\"\n"
              "frm_Tovran_cat_ec.Lbl_e.Caption = \"E : Storage areas\"\n"
              "frm_Tovran_cat_ec.Lbl_e_psi0.Caption = \"psi0 = 1.0\"\n"
              "frm_Tovran_cat_ec.Lbl_e_psi2.Caption = \"psi2 = 0.8\"\n"
              "frm_Tovran_cat_ec.Lbl_h2.Caption = \"H, Roof : Snow, altitude H =< 1000 m a.s.l\"\n"
              "frm_Tovran_cat_ec.Lbl_h2_psi0.Caption = \"psi0 = 0.5\"\n"
              "frm_Tovran_cat_ec.Lbl_w_psi0.Caption = \"psi0 = 0.6\"\n"
              "frm_Tovran_cat_sw.Lbl_h1.Caption = \"H, Roof : Snow \"\n"
              "frm_Tovran_cat_sw.Lbl_h1_psi2.Caption = \"psi2 = 0.2\"\n"
              "frm_Tovran_cat_no.Fra_build_cat.Caption = \"Nyttelastkategorier for bygninger\"\n"
              "frm_Tovran_cat_no.Lbl_g.Caption = \"G :  Trafikk arealer, kjøretøyvekt > 30kN\"\n"
              "frm_Tovran_cat_no.Lbl_c_psi2.Caption = \"psi2 = 0.6\"\n"
              "frm_Tovran_cat_no.Lbl_w.Caption = \"Vind laster\"\n");
}

TEST_F(SetupWindow, LayoutFollowsTheMainWindowSize) {
    // The main window is 1024 x 741.12 pixels = 15360 x 11116.8 twips; Setup 0.30 x 0.68 of it:
    // W = 4608, H = 7559.424. Fra_set_annex 0.95 W wide, 0.26 H high at 0.01 H; Fra_loadcomb 60
    // twips below it, 0.55 H high; Fra_faktorer 0.96 x 0.90 of Fra_loadcomb; Fra_psi0 0.59 x 0.38
    // of that; the class frames 50 twips right of Fra_psi0.
    const std::string out = run(
        "click mnusetup\n"
        "print frm_Tovran_default.Fra_set_annex.Width\n"
        "print frm_Tovran_default.Fra_set_annex.Height\n"
        "print frm_Tovran_default.Fra_loadcomb.Top\n"
        "print frm_Tovran_default.Fra_loadcomb.Height\n"
        "print frm_Tovran_default.Fra_psi0.Width\n"
        "print frm_Tovran_default.Fra_class_nor.Left\n"
        "print frm_Tovran_default.Fra_psi_sls.Top\n"
        "print frm_Tovran_default.Fra_uls_b.Left\n");
    const auto v = values(out);
    const double W = 4608, H = 7559.424;
    const double annex_w = 0.95 * W, annex_h = 0.26 * H;
    const double lc_w = annex_w, lc_h = 0.55 * H;
    const double f_w = 0.96 * lc_w, f_h = 0.90 * lc_h;
    const double u_w = 0.96 * lc_w;
    const double tol = 0.01;
    EXPECT_NEAR(number(v, "frm_Tovran_default.Fra_set_annex.Width"), annex_w, tol);
    EXPECT_NEAR(number(v, "frm_Tovran_default.Fra_set_annex.Height"), annex_h, tol);
    EXPECT_NEAR(number(v, "frm_Tovran_default.Fra_loadcomb.Top"), 0.01 * H + annex_h + 60, tol);
    EXPECT_NEAR(number(v, "frm_Tovran_default.Fra_loadcomb.Height"), lc_h, tol);
    EXPECT_NEAR(number(v, "frm_Tovran_default.Fra_psi0.Width"), 0.59 * f_w, tol);
    EXPECT_NEAR(number(v, "frm_Tovran_default.Fra_class_nor.Left"), 0.02 * f_w + 0.59 * f_w + 50, tol);
    EXPECT_NEAR(number(v, "frm_Tovran_default.Fra_psi_sls.Top"), 0.05 * f_h + 0.38 * f_h, tol);
    EXPECT_NEAR(number(v, "frm_Tovran_default.Fra_uls_b.Left"), 0.02 * u_w + 0.47 * u_w + 100, tol);
}

}  // namespace
