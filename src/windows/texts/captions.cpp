#include "windows/texts/captions.h"

#include <string>

#include "windows/main/main_window.h"
#include "model/model.h"

namespace tovran {

namespace {

// One caption in both languages; nullptr leaves the control as it is in that language.
struct Caption {
    const char* name;
    int index;
    const char* eng;
    const char* nor;
};

// Beam part of the main window.
constexpr Caption kMainCaptions[] = {
    {"mnufile", -1, "File ", "Fil "},
    {"mnufileitem", 1, "Open ", "Åpne "},
    {"mnufileitem", 2, "Save ", "Lagre "},
    {"mnufileitem", 3, "Save As ", "Lagre som "},
    {"mnuexit", -1, "Exit", nullptr},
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

// Design part of the main window.
constexpr Caption kDesignCaptions[] = {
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
    {"Lblcontrvipp", -1, "Tor. buck", nullptr},
    {"Fracodesjekk", -1, "Section and lateral buckling control", "Tverrsnitts- og vippekontroll"},
    {"Fra_opplegg_last", -1, "Control of support pressure", "Kontroll av oppleggstrykk"},
    {"Lbl_opp_nr1", -1, "Support", "Opplegg"},
    {"cmd_detres", -1, "Detailed results", "Detaljerte resultater"},
};

// The classes dialog (its window caption is given separately).
constexpr Caption kClassesCaptions[] = {
    {"Fra_ksy", -1, "Load sharing factor", "System styrke faktor"},
    {"Fra_lastvar", -1, "Load_duration class", "Lastvarighets klasse"},
    {"Fra_klimaklasse", -1, "Service class", "Klima klasse"},
    {"Opt_Lastvarighet", 0, "Permanent action", "Permanent last"},
    {"Opt_Lastvarighet", 1, "Long term action", "Langtid last"},
    {"Opt_Lastvarighet", 2, "Medium term action", "Halvårs last"},
    {"Opt_Lastvarighet", 3, "Short term action", "Kort tids last"},
    {"Opt_Lastvarighet", 4, "Instantaneous action", "Øyeblikks last"},
};
constexpr const char* kClassesTitleEng = "Classes/factors";
constexpr const char* kClassesTitleNor = "Klasser /faktorer";
constexpr const char* kClassesForm = "Frm_Tovran_fak_klass";

// Names of the load-duration classes 1..5.
constexpr const char* kDurationEng[] = {"Permanent", "Long term", "Medium term", "Short term", "Inst.action"};
constexpr const char* kDurationNor[] = {"Permanent", "Langtids", "Halvårs", "Kort tids", "Øyeblikks"};

constexpr const char* kSupportItemsEng[] = {"Free", "Simple", "Fixed"};
constexpr const char* kSupportItemsNor[] = {"Fri", "Rulle", "Innspent"};

template <std::size_t N>
void Apply(const platform::Form& f, const Caption (&table)[N], bool nor) {
    for (const Caption& c : table)
        if (const char* text = nor ? c.nor : c.eng) f.ctl(c.name, c.index).set_caption(text);
}

// Caption of the results frame: the expression in force, or the user's factor set.
std::string Results_caption(bool nor) {
    const Model& m = model();
    const bool set_a = m.combination_equation == "610a";
    if (m.annex_code == "Use") {
        if (nor) return set_a ? "Resultater  (a)" : "Resultater  (b)";
        return set_a ? "Results  (Design situation a)" : "Results  (Design situation b)";
    }
    if (nor) return set_a ? "Resultater  (6.10a)" : "Resultater  (6.10b)";
    return set_a ? "Results  (6.10a)" : "Results  (6.10b)";
}

void Set_main_captions(bool nor) {
    platform::Form& f = main_window();
    Apply(f, kMainCaptions, nor);
    f.ctl("Fraresult").set_caption(Results_caption(nor));
    const auto& items = nor ? kSupportItemsNor : kSupportItemsEng;
    for (const char* list : {"lst_opplegg_start", "lst_opplegg_end"}) {
        platform::Control& l = f.ctl(list);
        l.clear();
        for (const char* item : items) l.add_item(item);
    }
}

void Set_design_captions(bool nor) {
    platform::Form& f = main_window();
    Apply(f, kDesignCaptions, nor);

    // The name of the load-duration class, padded to its 25 characters; a class outside
    // 1..5 keeps the previous name and the label keeps what it shows.
    Model& m = model();
    if (m.load_duration_class >= 1 && m.load_duration_class <= 5) {
        const auto i = static_cast<std::size_t>(m.load_duration_class - 1);
        m.load_duration_text = nor ? kDurationNor[i] : kDurationEng[i];
        f.ctl("Lbl_lastvarig2").set_caption(m.load_duration_text.str());
    }

    // The classes dialog gets its captions whether or not it is shown; writing them loads it.
    platform::Form* found = platform::platform().form_if_registered(kClassesForm);
    if (!found) return;  // the dialog is not part of this program build
    platform::Form& dialog = *found;
    dialog.set_caption(nor ? kClassesTitleNor : kClassesTitleEng);
    Apply(dialog, kClassesCaptions, nor);
}

}  // namespace

void Set_main_captions_eng() { Set_main_captions(false); }
void Set_main_captions_nor() { Set_main_captions(true); }
void Set_design_captions_eng() { Set_design_captions(false); }
void Set_design_captions_nor() { Set_design_captions(true); }

}  // namespace tovran
