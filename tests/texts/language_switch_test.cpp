// A user switches the language to English, to Norwegian and back to English, opening every built
// window in turn each time: every caption that changes comes back, and a caption that shows the
// same text in both languages is one that the program keeps in both (symbols, values and the
// designed texts that no caption operation writes), never one left behind in the other language.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "runner/scenario.h"
#include "support/started_program.h"

namespace tovran {
namespace {

using platform::ControlKind;
using testing_support::P;

struct BuiltWindow {
    const char* name;
    const char* open;   // script lines that open it from the main window
    const char* close;  // script lines that close it and what opened it
};

// Every window of the program that is built, with the way the user opens and closes it.
const BuiltWindow kWindows[] = {
    {"frm_Tovran_Main", "", ""},
    {"frm_T_egenlast", "click Cmdegenlast\n", "click frm_T_egenlast.Cmdok_e\n"},
    {"frm_T_nyttelast", "click Cmdnyttelast\n", "click frm_T_nyttelast.Cmdok_n\n"},
    {"frm_T_nyttelast_2", "click Cmdnyttelast_2\n", "click frm_T_nyttelast_2.Cmdok_n\n"},
    {"Frm_Tovran_fak_klass", "click mnuklasse\n", "click Frm_Tovran_fak_klass.cmd_OK\n"},
    {"frm_Tovran_klima", "click mnuklasse\nclick Frm_Tovran_fak_klass.Cmd_klima\n",
     "click frm_Tovran_klima.Cmd_ok\nclick Frm_Tovran_fak_klass.cmd_OK\n"},
    {"frm_Tovran_lastvarighet", "click mnuklasse\nclick Frm_Tovran_fak_klass.Cmd_lastvar\n",
     "click frm_Tovran_lastvarighet.Cmd_ok\nclick Frm_Tovran_fak_klass.cmd_OK\n"},
    {"frm_Tovran_vipp", "click Cmd_vipp_text\n", "click frm_Tovran_vipp.Cmd_OK\n"},
    {"frm_Tovran_opplegg", "click Cmd_opplegg\n", "click frm_Tovran_opplegg.Cmd_ok\n"},
    {"frm_Tovran_vipp_input", "click Cmd_input_vipping\n", "click frm_Tovran_vipp_input.Cmd_ok\n"},
    {"frm_Tovran_vipp_le", "click Cmd_input_vipping\nclick frm_Tovran_vipp_input.Cmd_lef\n",
     "click frm_Tovran_vipp_le.Cmd_ok\nclick frm_Tovran_vipp_input.Cmd_ok\n"},
    {"frm_Tovran_Prop", "click Cmd_tverrsnitt\n", "click frm_Tovran_Prop.cmd_OK\n"},
    {"frm_Tovran_about", "click mnuabout\n", "close frm_Tovran_about\n"},
    {"frm_T_grid_mom_Shear_disp_comb", "click Cmd_grid_krefter\n", "close frm_T_grid_mom_Shear_disp_comb\n"},
    {"frm_Tovran_detailedresult", "click cmd_detres\n", "click frm_Tovran_detailedresult.cmd_ok\n"},
    {"frm_T_comb1", "click Opt_loadcomb1\nclick Cmd_loadcomb2\n", "click frm_T_comb1.Cmdok\n"},
    {"frm_T_comb2", "click Opt_loadcomb2\nclick Cmd_loadcomb2\n", "click frm_T_comb2.Cmdok\n"},
    {"frm_Tovran_default", "click mnusetup\n", "click frm_Tovran_default.Cmd_ok\n"},
    {"Frm_Tovran_loadcomb_no", "click Cmd_610a_b\n", "click Frm_Tovran_loadcomb_no.Cmd_ok\n"},
    {"frm_Tovran_cat_no", "click mnusetup\nclick frm_Tovran_default.Cmd_psi0\n",
     "click frm_Tovran_cat_no.Cmd_ok\nclick frm_Tovran_default.Cmd_ok\n"},
};

// Designed captions that no caption operation writes, the same in both languages.
const std::set<std::string> kKeptInBoth = {
    // Main window: menus, frames, labels and options.
    "&Setup", "Språk", "Säk. klass", "K-bjelke", "Kerto", "Ranti", "Standard", "ja", "Input", "Felt nr.",
    "Bøyning", "x (m)", "Uf", "psi0=", "psi2=", "Sk=", "Kfi =", "ksys=", "kh=", "kmod=", "kdef=", "kcr=", "fmd =", "m =",
    "fm,k x kmod x kh x ksys /", "fv,d", "= fv,k x kmod x ksys /", "fc,90,d", "= fc,90,k x kmod x ksys /", "kc90",
    "&oldfile1", "&oldfile2", "&oldfile3",
    // Load windows: the column headings.
    "q ", " q", "q1", "q2", " x1", "x2", " x2", " P", " P ", " x ", " x", " M ", " M",
    // Classes, section-properties, buckling and explanatory windows.
    "ksys =", "(mm4), (mm3), (mm2)", "Felt nr", "Iy-y", "Wy-y", "Ax-x", "l", "lef/l", "lef", "kcrit", "OK", "Ok",
    // The about box names the program.
    "Tovran",
    // Setup: the window's title, the frames the design keeps in both languages, the names of the
    // factors and the limit states.
    "Setup", "Safety class", "gm", "Section Control gm =", "Kcr", "Kcr =",
    "Kfi=", "psi0", "psi2", "ULS", "  SLS", "SLS ",
    // The formula windows show formulas; the psi windows the values of each category.
    "1.35*G + Kfi*1.5*psi0_1*Q1 + Kfi*1.5*psi0_2*Q2", "0.89*1.35*G + Kfi*1.5*Q1 + Kfi*1.5*psi0_2*Q2",
    "G *(1+kdef) + Q1*(1+ps2_1*kdef) + Q2*(ps0_2+ps2_2*kdef)", "psi0 = 0.6", "psi0 = 0.7", "psi0 = 1.0", "psi2 = 0.2",
    "psi2 = 0.3", "psi2 = 0.6", "psi2 = 0.8",
};

// A value, a number, a symbol or a letter with an index: no word to translate.
bool Is_symbol(const std::string& text) {
    for (std::size_t i = 1; i < text.size(); ++i)
        if (std::isalpha(static_cast<unsigned char>(text[i - 1])) && std::isalpha(static_cast<unsigned char>(text[i])))
            return false;
    return true;
}

class LanguageSwitch : public testing_support::StartedProgram {
protected:
    // "print WINDOW.CONTROL.Caption" for every control of the window that shows a caption.
    static std::string Caption_queries(const std::string& window) {
        std::string lines = "print " + window + ".Caption\n";
        platform::Form& f = P().form(window);
        for (const auto& c : f.controls()) {
            const ControlKind k = c->kind();
            if (k == ControlKind::TextBox || k == ControlKind::PictureBox || k == ControlKind::ComboBox ||
                k == ControlKind::ListBox || k == ControlKind::Grid)
                continue;
            lines += "print " + window + "." + c->qualified_name() + ".Caption\n";
        }
        return lines;
    }

    // The answers of one script, name -> text.
    static std::map<std::string, std::string> Answers(const std::string& output) {
        std::map<std::string, std::string> out;
        std::istringstream in(output);
        for (std::string line; std::getline(in, line);) {
            const auto eq = line.find(" = ");
            if (eq != std::string::npos) out[line.substr(0, eq)] = line.substr(eq + 3);
        }
        return out;
    }
};

TEST_F(LanguageSwitch, EveryBuiltWindowShowsTheLanguageChosenAndComesBack) {
    namespace fs = std::filesystem;
    // The Norwegian national choice offers the two language buttons.
    const fs::path dir = fs::temp_directory_path() / ("tovran-language-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::string record(80, '\0');
    record.replace(0, 6, "NorNor");
    record[12] = 2;
    std::ofstream(dir / "nor.dat", std::ios::binary).write(record.data(), 80);

    for (const BuiltWindow& w : kWindows) {
        SCOPED_TRACE(w.name);
        const std::string queries = Caption_queries(w.name);
        std::string script = "defaults nor.dat\nclick Check_vipping\n";  // the buckling check shows its buttons
        const char* languages[] = {"Cmd_eng", "Cmd_nor", "Cmd_eng"};
        for (const char* button : languages) {
            script += std::string("click ") + button + "\n" + w.open + "print ui_language\n" + queries + w.close;
        }
        const auto r = scenario::Run_text(script, dir.string());
        ASSERT_EQ(r.status, 0) << r.error;

        // The answers of the three rounds, split at each "ui_language".
        std::vector<std::map<std::string, std::string>> rounds;
        std::istringstream in(r.output);
        std::string block;
        for (std::string line; std::getline(in, line);) {
            if (line.rfind("ui_language = ", 0) == 0 && !block.empty()) {
                rounds.push_back(Answers(block));
                block.clear();
            }
            block += line + "\n";
        }
        rounds.push_back(Answers(block));
        ASSERT_EQ(rounds.size(), 3u);
        EXPECT_EQ(rounds[0]["ui_language"], "\"Eng\"");
        EXPECT_EQ(rounds[1]["ui_language"], "\"Nor\"");
        const std::string title = std::string(w.name) + ".Caption";
        for (const auto& [name, eng] : rounds[0]) {
            if (name == "ui_language") continue;
            const std::string& nor = rounds[1][name];
            EXPECT_EQ(rounds[2][name], eng) << name << " does not come back to English";
            // The main window's title names the project's file, in whatever words it has.
            if (eng != nor || name == "frm_Tovran_Main.Caption") continue;
            const std::string text = eng.substr(1, eng.size() - 2);
            EXPECT_TRUE(Is_symbol(text) || kKeptInBoth.count(text)) << name << " shows " << eng << " in both languages";
        }
    }
    fs::remove_all(dir);
}

}  // namespace
}  // namespace tovran
