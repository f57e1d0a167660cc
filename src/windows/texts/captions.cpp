/*
 * Writes English or Norwegian captions onto the main window from two constant tables, where each
 * row pairs an accessor for one control with its two texts. Set_main_captions applies the beam
 * table, builds the results-frame caption from the model's combination equation and annex, and
 * refills both support-type lists. Set_design_captions applies the design table, stores the
 * load-duration name in the model, shows it on its label, and then passes the language on to the
 * classes dialog when one is registered. The four public functions only choose the language flag.
 */
#include "windows/texts/captions.h"

#include <string>

#include "windows/design/design_forms.h"
#include "windows/main/main_window_ui.h"
#include "model/model.h"

namespace tovran {

namespace {

// One caption in both languages: a switch of language leaves nothing in the other one.
struct Caption {
    // The control is looked up through this function on every call, so the tables stay constexpr
    // data and hold no reference to a live window.
    platform::Control& (*control)(MainWindowUi&);
    const char* eng;
    // Both texts must stay non-null, because Apply hands the chosen one straight to set_caption.
    const char* nor;
};

// The control of a caption: a member of the main window's controls, so that the compiler
// checks every name of the tables.
#define MAIN_CONTROL(member) [](MainWindowUi& ui) -> platform::Control& { return ui.member; }

// Beam part of the main window.
constexpr Caption kMainCaptions[] = {
    {MAIN_CONTROL(mnufile), "File ", "Fil "},
    {MAIN_CONTROL(mnufileitem[1]), "Open ", "Åpne "},
    {MAIN_CONTROL(mnufileitem[2]), "Save ", "Lagre "},
    {MAIN_CONTROL(mnufileitem[3]), "Save As ", "Lagre som "},
    {MAIN_CONTROL(mnuexit), "Exit", "Avslutt"},
    {MAIN_CONTROL(mnuutskrift), "Print ", "Skriv ut "},
    {MAIN_CONTROL(mnuHjelp), "Help ", "Hjelp "},
    {MAIN_CONTROL(mnuhelpcontents), "Contents", "Innhold "},
    {MAIN_CONTROL(lbl_prosjekt), "Project ", "Prosjekt "},
    {MAIN_CONTROL(lblid), "Identification ", "Identifikasjon "},
    {MAIN_CONTROL(frabjelk), "Beam input", "Bjelke input"},
    {MAIN_CONTROL(fraantfelt), "Number of spans", "Antall bjelkefelt"},
    {MAIN_CONTROL(Frafelt), "Length of spans (m)", "Feltlengder (m)"},
    {MAIN_CONTROL(Cmd_start), "Support", "Opplager"},
    {MAIN_CONTROL(Cmd_end), "Support", "Opplager"},
    {MAIN_CONTROL(Fra_psi0), "USL - psi0 values", "ULS - psi0 verdier"},
    {MAIN_CONTROL(Lbl_psi0_1_1), "Q1:", " Q1:"},
    {MAIN_CONTROL(Lbl_psi0_2_1), "Q2:", " Q2:"},
    {MAIN_CONTROL(Fra_class_nor), "Rel. class", "Pålit. klasse"},
    {MAIN_CONTROL(fralast), "Loadings", "Laster"},
    {MAIN_CONTROL(Check_profilvekt), "Selfweight included", "Egenvekt inkludert"},
    {MAIN_CONTROL(fraloadcomb), "Type of loadcombination", "Type lastkombinasjon"},
    {MAIN_CONTROL(Opt_loadcomb1), "Permanent- + total variable load", "Permanent- + total nyttelast  "},
    {MAIN_CONTROL(Opt_loadcomb2), "Permanent- + different variable loadcases",
     "Permanent- + ulike nyttelast tilfelle "},
    {MAIN_CONTROL(Fra_loadcomb_a_b), "Design situation", "Design situasjon"},
    {MAIN_CONTROL(frageolast), "Geometry and loadings", "Geometri og laster"},
    {MAIN_CONTROL(Cmd_grid_krefter), "Results along the beam", "Resultater langs bjelken"},
};

// Design part of the main window.
constexpr Caption kDesignCaptions[] = {
    {MAIN_CONTROL(mnuabout), "About Tovran", "Om Tovran"},
    {MAIN_CONTROL(mnuklasse), "Classes/factors", "Klasse/faktorer"},
    {MAIN_CONTROL(mnumax1), "Compressed output ", "Forenklet utskrift "},
    {MAIN_CONTROL(mnumax2), "Detailed output ", "Detaljert utskrift "},
    {MAIN_CONTROL(Fra_beam), "Type of beam", "Bjelketype"},
    {MAIN_CONTROL(Opt_trelast), "Timber", "Trelast"},
    {MAIN_CONTROL(Opt_laminert), "Lam", "Laminert"},
    {MAIN_CONTROL(Fra_dim_main), "Dimensions", "Dimensjoner"},
    {MAIN_CONTROL(Fra_psi0_psi2_sls), "SLS - psi0/psi2 values", "SLS - psi0/psi2 verdier"},
    {MAIN_CONTROL(Opt_stand), "Standard", "Standerd"},
    {MAIN_CONTROL(Opt_valg), "Optional", "Valgfri"},
    {MAIN_CONTROL(Fra_val_dim), "Optional", "Valgfri"},
    {MAIN_CONTROL(Opt_rect), "Rec.", "Rek."},
    {MAIN_CONTROL(Opt_circle), "Circ.", "Sirk"},
    {MAIN_CONTROL(Cmd_tverrsnitt), "Section data", "Tverrsnitts data"},
    {MAIN_CONTROL(Fra_Fak), "Classes/factors", "Klasser/faktorer"},
    {MAIN_CONTROL(Lbl_klima_1), "Service class=", "Klima klasse="},
    {MAIN_CONTROL(Lbl_lastvarig1), "Load-duration=", "Last varighet="},
    {MAIN_CONTROL(Fra_spenning), "Design strength stresses", "Dimensjonerende materialfasthet"},
    {MAIN_CONTROL(Fra_oppleggsdata), "Support data", "Oppleggs data"},
    {MAIN_CONTROL(Lbl_oppleggs_nr), "Support nr.", "Opplegg nr."},
    {MAIN_CONTROL(lbl_opp_l), "Length", "Lengde"},
    {MAIN_CONTROL(Fra_vipping), "Torsional buckling", "Vipping"},
    {MAIN_CONTROL(Lblcontrtau), "Shear", "Skjær"},
    {MAIN_CONTROL(Lblcontrvipp), "Tor. buck", "Vipping"},
    {MAIN_CONTROL(Fracodesjekk), "Section and lateral buckling control", "Tverrsnitts- og vippekontroll"},
    {MAIN_CONTROL(Fra_opplegg_last), "Control of support pressure", "Kontroll av oppleggstrykk"},
    {MAIN_CONTROL(Lbl_opp_nr1), "Support", "Opplegg"},
    {MAIN_CONTROL(cmd_detres), "Detailed results", "Detaljerte resultater"},
};

#undef MAIN_CONTROL

// Names of the load-duration classes 1..5.
constexpr const char* kDurationEng[] = {"Permanent", "Long term", "Medium term", "Short term", "Inst.action"};
// This array is indexed by the class minus one, so it must keep five names in the same order as
// kDurationEng.
constexpr const char* kDurationNor[] = {"Permanent", "Langtids", "Halvårs", "Kort tids", "Øyeblikks"};

// The list index is the position in these arrays, so the English and Norwegian arrays must keep
// the same three entries in the same order.
constexpr const char* kSupportItemsEng[] = {"Free", "Simple", "Fixed"};
constexpr const char* kSupportItemsNor[] = {"Fri", "Rulle", "Innspent"};

// N is deduced from the table, so a row added to a table is written without any other change.
template <std::size_t N>
void Apply(MainWindowUi& ui, const Caption (&table)[N], bool nor) {
    // The rows are written in table order; a control listed twice ends with the text of its last
    // row.
    for (const Caption& c : table)
        c.control(ui).set_caption(nor ? c.nor : c.eng);
}

// Caption of the results frame: the expression in force, or the user's factor set.
std::string Results_caption(bool nor) {
    const Model& m = model();
    // Any equation other than Eq610a is captioned as b.
    const bool set_a = m.combination_equation == CombinationEquation::Eq610a;
    // With a user annex, the caption names the design-situation letter rather than the expression
    // number.
    if (m.annex_code == Annex::User) {
        if (nor) return set_a ? "Resultater  (a)" : "Resultater  (b)";
        return set_a ? "Results  (Design situation a)" : "Results  (Design situation b)";
    }
    if (nor) return set_a ? "Resultater  (6.10a)" : "Resultater  (6.10b)";
    return set_a ? "Results  (6.10a)" : "Results  (6.10b)";
}

void Set_main_captions(bool nor) {
    MainWindowUi& ui = main_ui();
    Apply(ui, kMainCaptions, nor);
    ui.Fraresult.set_caption(Results_caption(nor));
    // The result is a reference to one of the two three-item arrays, so the loop below iterates
    // its fixed size.
    const auto& items = nor ? kSupportItemsNor : kSupportItemsEng;
    for (platform::Control* list : {&ui.lst_opplegg_start, &ui.lst_opplegg_end}) {
        // The list is emptied first so that a repeated call, such as a language switch, does not
        // append a second set of items.
        list->clear();
        for (const char* item : items) list->add_item(item);
    }
}

// The table is written before the label and the dialog, so a text the code sets later wins over
// one the table gives the same control.
void Set_design_captions(bool nor) {
    MainWindowUi& ui = main_ui();
    Apply(ui, kDesignCaptions, nor);

    // The name of the load-duration class, padded to its 25 characters; a class outside
    // 1..5 keeps the previous name and the label keeps what it shows.
    Model& m = model();
    // The range check keeps the zero-based index inside the five names. A class such as 0 or 6
    // would read past either array.
    if (m.load_duration_class >= 1 && m.load_duration_class <= 5) {
        // For example, class 3 gives index 2, which is "Medium term" in English and "Halvårs" in
        // Norwegian.
        const auto i = static_cast<std::size_t>(m.load_duration_class - 1);
        m.load_duration_text = nor ? kDurationNor[i] : kDurationEng[i];
        // The label shows the text as the model returns it, so the label and the model's
        // load_duration_text always agree.
        ui.Lbl_lastvarig2.set_caption(m.load_duration_text.str());
    }

    // The classes dialog gets its captions whether or not it is shown; writing them loads it.
    ClassesWindowUi* dialog = classes_window_ui_if_registered();
    if (!dialog) return;  // the dialog is not part of this program build
    Set_classes_window_captions(*dialog, nor);
}

}  // namespace

// Each wrapper fixes the language flag: false writes the English texts and true writes the
// Norwegian ones.
void Set_main_captions_eng() { Set_main_captions(false); }
void Set_main_captions_nor() { Set_main_captions(true); }
void Set_design_captions_eng() { Set_design_captions(false); }
void Set_design_captions_nor() { Set_design_captions(true); }

}  // namespace tovran
