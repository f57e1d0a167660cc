/*
 * Holds the numbered warning catalogue and looks messages up by number and language. One map,
 * built on the first lookup and kept for the rest of the run, pairs each number with an English
 * and a Norwegian title and text. Catalogue_message finds the row and copies the chosen pair into
 * strings. A number with no row comes back as an empty message.
 */
#include "model/messages.h"

#include <map>


namespace tovran {

namespace {

// One catalogue entry, made of two title/text pairs that point at string literals, so the rows own
// nothing and stay valid for the whole run.
struct Row {
    const char* eng_title;
    const char* eng_text;
    const char* nor_title;
    const char* nor_text;
};

// The numbered warnings, titles and texts exactly as the boxes show them.
const std::map<int, Row>& catalogue() {
    // A function-local static is built on the first call to catalogue() and reused by every later
    // call. If a number appeared twice in this list, only its first row would be kept, because
    // building a std::map from an initializer list ignores duplicate keys.
    static const std::map<int, Row> rows = {
        {102, {"Loadfactors ", "Number is  <= 0 ", "Lasterfaktorer ", "Lastfaktor er 0 or negativ "}},
        {112, {"Uniform loads", "Lines of loads have to filled in continuously", "Jevnt fordelte laster",
               "Lastlinjer må fylles inn fortløpende"}},
        {114, {"Uniform loads", "Only one load for each span", "Jevn fordelt laster",
               "Bare en jevnt fordelt last pr. felt"}},
        {116, {"Uniform loads  ", "Span number > number of spans", "Jevnt fordelte laster  ", "Felt nr. > antall felt"}},
        {120, {"Uniform loads", "Span number given without loads", "Jevn fordelte laster",
               "Felt nr. angitt men ingen laster"}},
        {132, {"Uniform varying loads ", "Lines of loads have to filled in continuously", "Trapes laster ",
               "Lastlinjer må fylles inn fortløpende"}},
        {137, {"Uniform varying loads ", "Span number > number of spans", "Trapes laster  ", "Felt nr. > antall felt"}},
        {138, {"Uniform varying loads ", "a > lenght span", "Trapes laster ", "a > bjelkelengde"}},
        {140, {"Uniform varying loads  ", "a > b ", "Trapes laster  ", "a > b "}},
        {142, {"Uniform varying loads ", "a = b", "Trapes laster  ", "a = b"}},
        {144, {"Uniform varying loads  ", "b = 0.0", "Trapes laster  ", "b = 0.0"}},
        {146, {"Uniform varying loads  ", "b > lenght of span", "Trapes laster  ", "b > feltlengde"}},
        {148, {"Uniform varying loads  ", "Overlapping av uniform varying loads", "Trapes laster  ",
               "Overlapping av trapeslaster"}},
        {150, {"Trapes laster  ", "Span number given without loads", "Trapes laster  ", "Felt nr angitt men ingen laster"}},
        {152, {"Uniform varying loads  ", "One negative and one positive loadvalue", "Trapes laster  ",
               "En negativ og posetiv last verdi"}},
        {162, {"Point loads  ", "Lines of loads have to filled in continuously", "Punkt laster  ",
               "Lastlinjer må fylles inn fortløpende  "}},
        // 163, 166 and 184 had English texts only; a refused row must say why in Norwegian too.
        {163, {"Point loads  ", "Span nr. > number of spans", "Punkt laster  ", "Felt nr. > antall felt"}},
        {166, {"Point loads  ", "Non acceptable characters value of c", "Punkt laster  ",
               "Ikke akseptable tegn i verdien av c"}},
        {168, {"Point loads  ", "c > lenght of span", "Punkt laster  ", "c > feltlengde"}},
        {170, {"Point loads ", "c = 0 or c = lenght of span, load on support", "Punkt laster  ",
               "c = 0 elle c = feltlengde, last på oppleggspunkt"}},
        {172, {"Point loads  ", "Span number given without loads", "Punkt laster  ", "Felt nr er angitt men ingen last"}},
        {174, {"Point loads  ", "Point loads defined at same point on same span ", "Punkt laster  ",
               "Punktlaster angitt på samme punkt i samme felt"}},
        {182, {"Moment loads  ", "Lines of loads have to filled in continuously", "Moment laster  ",
               "Lastlinjer må fylles inn fortløpende  "}},
        {184, {"Moment loads  ", "Span nr. > number of spans", "Moment laster  ", "Felt nr. > antall felt"}},
        {188, {"Moment loads  ", "d > lenght of span", "Moment laster  ", "d > feltlengde"}},
        {190, {"Moment loads  ", "Span number given without loads", "Moment laster  ",
               "Felt nr er angitt men ingen momentlast"}},
        {192, {"Moment loads  ", "Moment loads defind on same the point on the same span", "Moment laster  ",
               "Moment last angitt i samme punkt på samme felt"}},
        {194, {"Moment loads  ", "Moment loads defind on same the suppport between two span", "Moment laster  ",
               "Momenter  angitt på samme support mellom to felt"}},
        {196, {"Moment loads  ", "Moment defined on a fixed support", "Moment laster  ",
               "Moment angitt på support hvor bjelken er fast innspent"}},
        {200, {"Loads  ", "The calculation will not be executed as permanent loads are not given", "Laster  ",
               "Beregningen vil ikke utføres da egenlast mangler"}},
        {500, {"Stiffness analysis", "Data  missing, no executing of stiffness analysis", "Stivhetsanalyse",
               "Der mangler data for å utføre beregningen,"}},
        // Shown with the name of the link after it.
        {702, {"Project file", "The project was not saved: this name is a link that another user put in a shared "
               "folder, and it is not followed. Nothing was changed : -", "Prosjektfil",
               "Prosjektet ble ikke lagret: dette navnet er en lenke som en annen bruker har lagt i en delt mappe, "
               "og den følges ikke. Ingenting ble endret : -"}},
        {703, {"Project file", "The file was not opened: this name is a link that another user put in a shared "
               "folder, and it is not followed. Nothing was changed : -", "Prosjektfil",
               "Filen ble ikke åpnet: dette navnet er en lenke som en annen bruker har lagt i en delt mappe, "
               "og den følges ikke. Ingenting ble endret : -"}},
    };
    // The reference stays valid for the life of the program because the map is static.
    return rows;
}

}  // namespace

// Looks n up in the catalogue; norwegian selects the nor_ pair and false selects the eng_ pair.
// For example, Catalogue_message(114, false) gives the title "Uniform loads" and the text "Only
// one load for each span".
CatalogueMessage Catalogue_message(int n, bool norwegian) {
    auto it = catalogue().find(n);
    // A number with no row, such as 101, returns a value-initialised message whose title and text
    // are both empty. The caller is given no other sign of the miss.
    if (it == catalogue().end()) return {};
    const Row& r = it->second;
    // The chosen const char* pair is copied into std::string members, so the caller owns the
    // returned message.
    return norwegian ? CatalogueMessage{r.nor_title, r.nor_text} : CatalogueMessage{r.eng_title, r.eng_text};
}

}  // namespace tovran
