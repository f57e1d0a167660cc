// Captions of the main window and the classes dialog in English and Norwegian.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "windows/main/main_window.h"
#include "model/model.h"
#include "platform/platform.h"
#include "support/started_program.h"
#include "windows/texts/captions.h"

namespace tovran {
namespace {

using platform::Control;
using platform::Form;

class Captions : public testing_support::BareMainWindow {
protected:
    void SetUp() override {
        BareMainWindow::SetUp();
        model().combination_equation = "610a";
        model().annex_code = "Euc";
        model().load_duration_class = 3;
    }
};

struct Expected {
    const char* name;
    int index;
    const char* eng;
    const char* nor;
};

// A sample of both parts, blanks included; nullptr: that language leaves the caption alone.
const Expected kMain[] = {
    {"mnufile", -1, "File ", "Fil "},
    {"mnufileitem", 1, "Open ", "Åpne "},
    {"mnufileitem", 3, "Save As ", "Lagre som "},
    {"mnuutskrift", -1, "Print ", "Skriv ut "},
    {"mnuhelpcontents", -1, "Contents", "Innhold "},
    {"lblid", -1, "Identification ", "Identifikasjon "},
    {"Frafelt", -1, "Length of spans (m)", "Feltlengder (m)"},
    {"Cmd_end", -1, "Support", "Opplager"},
    {"Fra_psi0", -1, "USL - psi0 values", "ULS - psi0 verdier"},
    {"Lbl_psi0_1_1", -1, "Q1:", " Q1:"},
    {"Fra_class_nor", -1, "Rel. class", "Pålit. klasse"},
    {"Check_profilvekt", -1, "Selfweight included", "Egenvekt inkludert"},
    {"Opt_loadcomb1", -1, "Permanent- + total variable load", "Permanent- + total nyttelast  "},
    {"Opt_loadcomb2", -1, "Permanent- + different variable loadcases", "Permanent- + ulike nyttelast tilfelle "},
    {"Cmd_grid_krefter", -1, "Results along the beam", "Resultater langs bjelken"},
};
const Expected kDesign[] = {
    {"mnuabout", -1, "About Tovran", "Om Tovran"},
    {"mnumax1", -1, "Compressed output ", "Forenklet utskrift "},
    {"mnumax2", -1, "Detailed output ", "Detaljert utskrift "},
    {"Opt_laminert", -1, "Lam", "Laminert"},
    {"Opt_stand", -1, "Standard", "Standerd"},
    {"Opt_circle", -1, "Circ.", "Sirk"},
    {"Fra_spenning", -1, "Design strength stresses", "Dimensjonerende materialfasthet"},
    {"Lbl_klima_1", -1, "Service class=", "Klima klasse="},
    {"Lblcontrtau", -1, "Shear", "Skjær"},
    {"Fracodesjekk", -1, "Section and lateral buckling control", "Tverrsnitts- og vippekontroll"},
    {"cmd_detres", -1, "Detailed results", "Detaljerte resultater"},
};

TEST_F(Captions, BothPartsInBothLanguages) {
    Set_main_captions_nor();
    Set_design_captions_nor();
    for (const Expected& e : kMain) EXPECT_EQ(c(e.name, e.index).caption(), e.nor) << e.name;
    for (const Expected& e : kDesign) EXPECT_EQ(c(e.name, e.index).caption(), e.nor) << e.name;
    Set_main_captions_eng();
    Set_design_captions_eng();
    for (const Expected& e : kMain) EXPECT_EQ(c(e.name, e.index).caption(), e.eng) << e.name;
    for (const Expected& e : kDesign) EXPECT_EQ(c(e.name, e.index).caption(), e.eng) << e.name;
}

TEST_F(Captions, NorwegianLeavesExitAndBucklingHeadingAsTheyWere) {
    Set_main_captions_nor();
    Set_design_captions_nor();
    EXPECT_EQ(c("mnuexit").caption(), "&Exit");
    EXPECT_EQ(c("Lblcontrvipp").caption(), " Vipping               ");
    Set_main_captions_eng();
    Set_design_captions_eng();
    Set_main_captions_nor();
    Set_design_captions_nor();
    EXPECT_EQ(c("mnuexit").caption(), "Exit");
    EXPECT_EQ(c("Lblcontrvipp").caption(), "Tor. buck");
}

TEST_F(Captions, ResultsFrameNamesTheExpressionOrTheUserSet) {
    struct Case {
        const char* equation;
        const char* annex;
        const char* eng;
        const char* nor;
    } cases[] = {
        {"610a", "Euc", "Results  (6.10a)", "Resultater  (6.10a)"},
        {"610b", "Euc", "Results  (6.10b)", "Resultater  (6.10b)"},
        {"610b", "Nor", "Results  (6.10b)", "Resultater  (6.10b)"},
        {"610a", "Use", "Results  (Design situation a)", "Resultater  (a)"},
        {"610b", "Use", "Results  (Design situation b)", "Resultater  (b)"},
        {"", "Swe", "Results  (6.10b)", "Resultater  (6.10b)"},  // anything but "610a" is b
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.equation) + "/" + k.annex);
        model().combination_equation = k.equation;
        model().annex_code = k.annex;
        Set_main_captions_eng();
        EXPECT_EQ(c("Fraresult").caption(), k.eng);
        Set_main_captions_nor();
        EXPECT_EQ(c("Fraresult").caption(), k.nor);
    }
}

TEST_F(Captions, SupportListsAreRefilledWithoutSelection) {
    for (const char* n : {"lst_opplegg_start", "lst_opplegg_end"}) {
        c(n).add_item("stale");
        c(n).set_list_index(0);
    }
    Set_main_captions_eng();
    for (const char* n : {"lst_opplegg_start", "lst_opplegg_end"}) {
        EXPECT_EQ(c(n).items(), (std::vector<std::string>{"Free", "Simple", "Fixed"})) << n;
        EXPECT_EQ(c(n).list_index(), -1) << n;
    }
    c("lst_opplegg_end").set_list_index(2);
    Set_main_captions_nor();
    for (const char* n : {"lst_opplegg_start", "lst_opplegg_end"}) {
        EXPECT_EQ(c(n).items(), (std::vector<std::string>{"Fri", "Rulle", "Innspent"})) << n;
        EXPECT_EQ(c(n).list_index(), -1) << n;
    }
}

TEST_F(Captions, LoadDurationNameIsPaddedToItsWidthAndShown) {
    struct Case {
        int klass;
        const char* eng;
        const char* nor;
    } cases[] = {{1, "Permanent", "Permanent"}, {2, "Long term", "Langtids"}, {3, "Medium term", "Halvårs"},
                 {4, "Short term", "Kort tids"}, {5, "Inst.action", "Øyeblikks"}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.klass);
        model().load_duration_class = static_cast<std::int16_t>(k.klass);
        Set_design_captions_eng();
        const std::string eng = std::string(k.eng) + std::string(25 - std::string(k.eng).size(), ' ');
        EXPECT_EQ(model().load_duration_text.str(), eng);
        EXPECT_EQ(c("Lbl_lastvarig2").caption(), eng);
        Set_design_captions_nor();
        EXPECT_EQ(utf8_length(model().load_duration_text.str()), 25u);
        EXPECT_EQ(model().load_duration_text.str().rfind(k.nor, 0), 0u);
        EXPECT_EQ(c("Lbl_lastvarig2").caption(), model().load_duration_text.str());
    }
    // Class 3 in Norwegian: "Halvårs" and 18 blanks (25 characters, 26 bytes).
    model().load_duration_class = 3;
    Set_design_captions_nor();
    EXPECT_EQ(model().load_duration_text.str(), "Halvårs" + std::string(18, ' '));
    // A class outside 1..5 keeps the previous name, and the label what it showed.
    model().load_duration_class = 0;
    Set_design_captions_eng();
    EXPECT_EQ(model().load_duration_text.str(), "Halvårs" + std::string(18, ' '));
    EXPECT_EQ(c("Lbl_lastvarig2").caption(), "Halvårs" + std::string(18, ' '));
}

TEST_F(Captions, ClassesDialogIsCaptionedAndLoadedHidden) {
    auto& p = platform::platform();
    const auto names = p.registered_forms();
    const bool registered = std::find(names.begin(), names.end(), "Frm_Tovran_fak_klass") != names.end();
    if (!registered) {
        // Without the dialog in the program, the design captions still apply to the main window.
        EXPECT_NO_THROW(Set_design_captions_eng());
        EXPECT_EQ(c("cmd_detres").caption(), "Detailed results");
    }
    Register_design_forms();
    Set_design_captions_nor();
    Form* dialog = p.loaded_form("Frm_Tovran_fak_klass");
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(dialog->visible());
    EXPECT_EQ(dialog->caption(), "Klasser /faktorer");
    EXPECT_EQ(dialog->ctl("Fra_lastvar").caption(), "Lastvarighets klasse");
    EXPECT_EQ(dialog->ctl("Opt_Lastvarighet", 2).caption(), "Halvårs last");
    Set_design_captions_eng();
    EXPECT_EQ(dialog->caption(), "Classes/factors");
    EXPECT_EQ(dialog->ctl("Fra_ksy").caption(), "Load sharing factor");
    EXPECT_EQ(dialog->ctl("Fra_lastvar").caption(), "Load_duration class");
    EXPECT_EQ(dialog->ctl("Fra_klimaklasse").caption(), "Service class");
    EXPECT_EQ(dialog->ctl("Opt_Lastvarighet", 0).caption(), "Permanent action");
    EXPECT_EQ(dialog->ctl("Opt_Lastvarighet", 4).caption(), "Instantaneous action");
    p.reset();
}

}  // namespace
}  // namespace tovran
