// Captions of the main window and the classes dialog in English and Norwegian.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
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

// Sets the model values that the results frame and the load-duration label are captioned from
// (equation 6.10a, the recommended annex, class 3), so every test starts from the same inputs.
class Captions : public testing_support::BareMainWindow {
protected:
    void SetUp() override {
        // The base SetUp resets the model, so these values are set after it; set before, they
        // would be wiped.
        BareMainWindow::SetUp();
        model().combination_equation = CombinationEquation::Eq610a;
        model().annex_code = Annex::Recommended;
        model().load_duration_class = 3;
    }
};

// One control per row: its name, its index (-1 for a control that is not an array element, as
// `ctl` takes it) and the exact caption in each language.
struct Expected {
    const char* name;
    int index;
    const char* eng;
    const char* nor;
};

// The captions word for word as the windows must show them, blanks included, one table per
// part; the results frame and the load-duration label have rules of their own (below).
const Expected kGeneralPart[] = {
    {"mnufile", -1, "File ", "Fil "},
    {"mnufileitem", 1, "Open ", "Åpne "},
    {"mnufileitem", 2, "Save ", "Lagre "},
    {"mnufileitem", 3, "Save As ", "Lagre som "},
    {"mnuexit", -1, "Exit", "Avslutt"},
    {"mnuutskrift", -1, "Print ", "Skriv ut "},
    {"mnuHjelp", -1, "Help ", "Hjelp "},
    {"mnuhelpcontents", -1, "Contents", "Innhold "},
    {"lbl_prosjekt", -1, "Project ", "Prosjekt "},
    {"lblid", -1, "Identification ", "Identifikasjon "},
    {"frabjelk", -1, "Beam input", "Bjelke input"},
    {"fraantfelt", -1, "Number of spans", "Antall bjelkefelt"},
    {"Frafelt", -1, "Length of spans (m)", "Feltlengder (m)"},
    {"Cmd_start", -1, "Support", "Opplager"},
    {"Cmd_end", -1, "Support", "Opplager"},
    {"Fra_psi0", -1, "USL - psi0 values", "ULS - psi0 verdier"},
    {"Lbl_psi0_1_1", -1, "Q1:", " Q1:"},
    {"Lbl_psi0_2_1", -1, "Q2:", " Q2:"},
    {"Fra_class_nor", -1, "Rel. class", "Pålit. klasse"},
    {"fralast", -1, "Loadings", "Laster"},
    {"Check_profilvekt", -1, "Selfweight included", "Egenvekt inkludert"},
    {"fraloadcomb", -1, "Type of loadcombination", "Type lastkombinasjon"},
    {"Opt_loadcomb1", -1, "Permanent- + total variable load", "Permanent- + total nyttelast  "},
    {"Opt_loadcomb2", -1, "Permanent- + different variable loadcases", "Permanent- + ulike nyttelast tilfelle "},
    {"Fra_loadcomb_a_b", -1, "Design situation", "Design situasjon"},
    {"frageolast", -1, "Geometry and loadings", "Geometri og laster"},
    {"Cmd_grid_krefter", -1, "Results along the beam", "Resultater langs bjelken"},
};
// Captions written by the design setters, kept apart from the general part because `Expect_table`
// checks that a setter writes no control outside its own table.
const Expected kDesignPart[] = {
    {"mnuabout", -1, "About Tovran", "Om Tovran"},
    {"mnuklasse", -1, "Classes/factors", "Klasse/faktorer"},
    {"mnumax1", -1, "Compressed output ", "Forenklet utskrift "},
    {"mnumax2", -1, "Detailed output ", "Detaljert utskrift "},
    {"Fra_beam", -1, "Type of beam", "Bjelketype"},
    {"Opt_trelast", -1, "Timber", "Trelast"},
    {"Opt_laminert", -1, "Lam", "Laminert"},
    {"Fra_dim_main", -1, "Dimensions", "Dimensjoner"},
    {"Fra_psi0_psi2_sls", -1, "SLS - psi0/psi2 values", "SLS - psi0/psi2 verdier"},
    {"Opt_stand", -1, "Standard", "Standerd"},
    {"Opt_valg", -1, "Optional", "Valgfri"},
    {"Fra_val_dim", -1, "Optional", "Valgfri"},
    {"Opt_rect", -1, "Rec.", "Rek."},
    {"Opt_circle", -1, "Circ.", "Sirk"},
    {"Cmd_tverrsnitt", -1, "Section data", "Tverrsnitts data"},
    {"Fra_Fak", -1, "Classes/factors", "Klasser/faktorer"},
    {"Lbl_klima_1", -1, "Service class=", "Klima klasse="},
    {"Lbl_lastvarig1", -1, "Load-duration=", "Last varighet="},
    {"Fra_spenning", -1, "Design strength stresses", "Dimensjonerende materialfasthet"},
    {"Fra_oppleggsdata", -1, "Support data", "Oppleggs data"},
    {"Lbl_oppleggs_nr", -1, "Support nr.", "Opplegg nr."},
    {"lbl_opp_l", -1, "Length", "Lengde"},
    {"Fra_vipping", -1, "Torsional buckling", "Vipping"},
    {"Lblcontrtau", -1, "Shear", "Skjær"},
    {"Lblcontrvipp", -1, "Tor. buck", "Vipping"},
    {"Fracodesjekk", -1, "Section and lateral buckling control", "Tverrsnitts- og vippekontroll"},
    {"Fra_opplegg_last", -1, "Control of support pressure", "Kontroll av oppleggstrykk"},
    {"Lbl_opp_nr1", -1, "Support", "Opplegg"},
    {"cmd_detres", -1, "Detailed results", "Detaljerte resultater"},
};
// `Opt_Lastvarighet` is an array of five option buttons, indexes 0 to 4, one row each.
const Expected kClassesDialog[] = {
    {"Fra_ksy", -1, "Load sharing factor", "System styrke faktor"},
    {"Fra_lastvar", -1, "Load_duration class", "Lastvarighets klasse"},
    {"Fra_klimaklasse", -1, "Service class", "Klima klasse"},
    {"Opt_Lastvarighet", 0, "Permanent action", "Permanent last"},
    {"Opt_Lastvarighet", 1, "Long term action", "Langtid last"},
    {"Opt_Lastvarighet", 2, "Medium term action", "Halvårs last"},
    {"Opt_Lastvarighet", 3, "Short term action", "Kort tids last"},
    {"Opt_Lastvarighet", 4, "Instantaneous action", "Øyeblikks last"},
};

// A mark no real caption uses, so a control that a setter failed to write, or wrote outside its
// table, still shows it.
constexpr const char* kUntouched = "(untouched)";

// Marks every caption of the window, applies one language and checks every row of the table;
// a control outside the table (but those named in `by_rule`) keeps its mark.
template <std::size_t N>
void Expect_table(const Form& f, const Expected (&table)[N], bool nor, void (*apply)(),
                  const std::set<std::string>& by_rule = {}) {
    // Marking every caption first means a caption left over from the other language or from
    // creation cannot pass as correct.
    SCOPED_TRACE(nor ? "Norwegian" : "English");
    for (const auto& control : f.controls()) control->set_caption(kUntouched);
    apply();
    // Controls in `by_rule` are excused from the untouched check, because their captions depend on
    // the model and are tested separately.
    std::set<std::string> listed = by_rule;
    for (const Expected& e : table) {
        EXPECT_EQ(f.ctl(e.name, e.index).caption(), nor ? e.nor : e.eng) << e.name << "(" << e.index << ")";
        // Records the control under the same name the second loop compares with, so a listed
        // control is not reported as captioned outside the table.
        listed.insert(f.ctl(e.name, e.index).qualified_name());
    }
    for (const auto& control : f.controls()) {
        if (listed.count(control->qualified_name())) continue;
        // Any control the setter captions that is missing from the table fails here, so each table
        // must list every control its setter touches.
        EXPECT_EQ(control->caption(), kUntouched) << control->qualified_name() << " is captioned outside the table";
    }
}

// English and then Norwegian on the same form; `Fraresult` is excused because its caption follows
// the equation and annex (see ResultsFrameNamesTheExpressionOrTheUserSet).
TEST_F(Captions, GeneralPartOfTheMainWindowInBothLanguages) {
    Expect_table(*form_, kGeneralPart, false, Set_main_captions_eng, {"Fraresult"});
    Expect_table(*form_, kGeneralPart, true, Set_main_captions_nor, {"Fraresult"});
}

// `Lbl_lastvarig2` is excused because it shows the padded load-duration name (see
// LoadDurationNameIsPaddedToItsWidthAndShown).
TEST_F(Captions, DesignPartOfTheMainWindowInBothLanguages) {
    Expect_table(*form_, kDesignPart, false, Set_design_captions_eng, {"Lbl_lastvarig2"});
    Expect_table(*form_, kDesignPart, true, Set_design_captions_nor, {"Lbl_lastvarig2"});
}

// Norwegian must set these two captions both when starting from the captions the window was
// created with and when starting from the English ones.
TEST_F(Captions, NorwegianReplacesExitAndBucklingHeadingOfEitherOrigin) {
    // From the captions the window was created with, and from the English ones.
    Set_main_captions_nor();
    Set_design_captions_nor();
    EXPECT_EQ(c("mnuexit").caption(), "Avslutt");
    EXPECT_EQ(c("Lblcontrvipp").caption(), "Vipping");
    Set_main_captions_eng();
    Set_design_captions_eng();
    Set_main_captions_nor();
    Set_design_captions_nor();
    EXPECT_EQ(c("mnuexit").caption(), "Avslutt");
    EXPECT_EQ(c("Lblcontrvipp").caption(), "Vipping");
}

// Each row gives the expected caption for one equation and annex, e.g. "610a" with "Use" gives
// "Results  (Design situation a)", while with "Euc" it gives "Results  (6.10a)".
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
        // The model is set through the same text parsers a project's values go through, so an
        // empty or unknown equation text is tested as it would arrive.
        model().combination_equation = Combination_equation_from_text(k.equation);
        model().annex_code = Annex_from_text(k.annex);
        Set_main_captions_eng();
        EXPECT_EQ(c("Fraresult").caption(), k.eng);
        Set_main_captions_nor();
        EXPECT_EQ(c("Fraresult").caption(), k.nor);
    }
}

// A stale item and a selection are put in first, so each setter must both clear and refill the
// support lists.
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
    // A selection is made again before Norwegian to check that this setter also drops it.
    c("lst_opplegg_end").set_list_index(2);
    Set_main_captions_nor();
    for (const char* n : {"lst_opplegg_start", "lst_opplegg_end"}) {
        EXPECT_EQ(c(n).items(), (std::vector<std::string>{"Fri", "Rulle", "Innspent"})) << n;
        EXPECT_EQ(c(n).list_index(), -1) << n;
    }
}

// Each class name is padded with blanks to 25 characters, e.g. "Long term" (9 characters) plus 16
// blanks.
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
        // Builds the English expectation: the name followed by 25 minus its length in blanks; the
        // English names are ASCII, so bytes and characters agree.
        const std::string eng = std::string(k.eng) + std::string(25 - std::string(k.eng).size(), ' ');
        EXPECT_EQ(model().load_duration_text.str(), eng);
        EXPECT_EQ(c("Lbl_lastvarig2").caption(), eng);
        Set_design_captions_nor();
        // The Norwegian length is counted in characters, because "å" and "Ø" take two bytes in
        // UTF-8 and a byte count would be 26.
        EXPECT_EQ(utf8_length(model().load_duration_text.str()), 25u);
        // `rfind(k.nor, 0) == 0` checks that the text begins with the Norwegian name, leaving the
        // padding to the length check above.
        EXPECT_EQ(model().load_duration_text.str().rfind(k.nor, 0), 0u);
        EXPECT_EQ(c("Lbl_lastvarig2").caption(), model().load_duration_text.str());
    }
    // Class 3 in Norwegian: "Halvårs" and 18 blanks (25 characters, 26 bytes).
    model().load_duration_class = 3;
    // Sets a known Norwegian name, so the out-of-range case below can show that the name is kept.
    Set_design_captions_nor();
    EXPECT_EQ(model().load_duration_text.str(), "Halvårs" + std::string(18, ' '));
    // A class outside 1..5 keeps the previous name, and the label what it showed.
    model().load_duration_class = 0;
    // With class 0 the setter writes neither the name nor the label, so both still show the
    // Norwegian class-3 text even though English was applied.
    Set_design_captions_eng();
    EXPECT_EQ(model().load_duration_text.str(), "Halvårs" + std::string(18, ' '));
    EXPECT_EQ(c("Lbl_lastvarig2").caption(), "Halvårs" + std::string(18, ' '));
}

// The dialog may or may not be registered when the test starts, so both states are exercised.
TEST_F(Captions, ClassesDialogIsCaptionedAndLoadedHidden) {
    auto& p = platform::platform();
    const auto names = p.registered_forms();
    const bool registered = std::find(names.begin(), names.end(), "Frm_Tovran_fak_klass") != names.end();
    if (!registered) {
        // Without the dialog in the program, the design captions still apply to the main window.
        EXPECT_NO_THROW(Set_design_captions_eng());
        EXPECT_EQ(c("cmd_detres").caption(), "Detailed results");
    }
    // From here on the dialog is registered, so the design setters reach it.
    Register_design_forms();
    // Applying the captions loads the dialog but must not show it.
    Set_design_captions_nor();
    Form* dialog = p.loaded_form("Frm_Tovran_fak_klass");
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(dialog->visible());
    // The dialog's own caption is not in the table, so it is checked after each language.
    EXPECT_EQ(dialog->caption(), "Klasser /faktorer");
    Expect_table(*dialog, kClassesDialog, false, Set_design_captions_eng);
    EXPECT_EQ(dialog->caption(), "Classes/factors");
    Expect_table(*dialog, kClassesDialog, true, Set_design_captions_nor);
    EXPECT_EQ(dialog->caption(), "Klasser /faktorer");
    // Resets the platform, on which this test registered forms and loaded the dialog.
    p.reset();
}

}  // namespace
}  // namespace tovran
