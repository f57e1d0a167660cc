// The numbered message catalogue: every message as it is specified, in both languages, and
// the boxes that show them.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "model/messages.h"
#include "windows/texts/message_boxes.h"
#include "platform/platform.h"

namespace {

using tovran::Catalogue_message;

// Pins the numbered message catalogue. The map holds each expected English and Norwegian title and
// text, and the first test walks every number from -1 to 1000 through Catalogue_message. Listed
// numbers must match exactly, and every other number must give four empty strings. An entry with
// no Norwegian title only needs non-empty Norwegian strings. The second test drives
// Show_message_eng and Show_message_nor and reads the platform's record of shown boxes, clearing
// it before and after.
struct Message {
    const char* eng_title;
    const char* eng_text;
    const char* nor_title;  // nullptr: the catalogue was given this message in English only
    // Null in exactly the entries where nor_title is null; it is only read when nor_title is set.
    const char* nor_text;
};

// The catalogue word for word as the boxes must show it, blanks included; a text that the
// box shows joined from two pieces is written as the two pieces.
const std::map<int, Message> kCatalogue = {
    {102, {"Loadfactors ", "Number is  <= 0 ", "Lasterfaktorer ", "Lastfaktor er 0 or negativ "}},
    {112, {"Uniform loads", "Lines of loads have to filled in continuously", "Jevnt fordelte laster",
           "Lastlinjer må fylles inn fortløpende"}},
    {114, {"Uniform loads", "Only one load for each span", "Jevn fordelt laster", "Bare en jevnt fordelt last pr. felt"}},
    {116, {"Uniform loads  ", "Span number > number of spans", "Jevnt fordelte laster  ", "Felt nr. > antall felt"}},
    {120, {"Uniform loads", "Span number given without loads", "Jevn fordelte laster", "Felt nr. angitt men ingen laster"}},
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
    {163, {"Point loads  ", "Span nr. > number of spans", nullptr, nullptr}},
    {166, {"Point loads  ", "Non acceptable characters value of c", nullptr, nullptr}},
    {168, {"Point loads  ", "c > lenght of span", "Punkt laster  ", "c > feltlengde"}},
    {170, {"Point loads ", "c = 0 or c = lenght of span, load on support", "Punkt laster  ",
           "c = 0 elle c = feltlengde, last på oppleggspunkt"}},
    {172, {"Point loads  ", "Span number given without loads", "Punkt laster  ", "Felt nr er angitt men ingen last"}},
    {174, {"Point loads  ", "Point loads defined at same point on same span ", "Punkt laster  ",
           "Punktlaster angitt på samme punkt i samme felt"}},
    {182, {"Moment loads  ", "Lines of loads have to filled in continuously", "Moment laster  ",
           "Lastlinjer må fylles inn fortløpende  "}},
    {184, {"Moment loads  ", "Span nr. > number of spans", nullptr, nullptr}},
    {188, {"Moment loads  ", "d > lenght of span", "Moment laster  ", "d > feltlengde"}},
    {190, {"Moment loads  ", "Span number given without loads", "Moment laster  ",
           "Felt nr er angitt men ingen momentlast"}},
    {192, {"Moment loads  ", "Moment loads defind on same the point on the same span", "Moment laster  ",
           "Moment last angitt i samme punkt på samme felt"}},
    {194, {"Moment loads  ", "Moment loads defind on same the suppport between two span", "Moment laster  ",
           "Momenter  angitt på samme support mellom to felt"}},
    {196, {"Moment loads  ", "Moment defined on a fixed support", "Moment laster  ",
           "Moment angitt på support hvor bjelken er fast innspent"}},
    {200, {"Loads  ", "The calculation will not be executed as " "permanent loads are not given", "Laster  ",
           "Beregningen vil ikke utføres " "da egenlast mangler"}},
    {500, {"Stiffness analysis", "Data  missing, no executing of stiffness analysis", "Stivhetsanalyse",
           "Der mangler data for å utføre beregningen,"}},
    {702, {"Project file",
           "The project was not saved: this name is a link that another user put in a shared folder, and it is not "
           "followed. Nothing was changed : -",
           "Prosjektfil",
           "Prosjektet ble ikke lagret: dette navnet er en lenke som en annen bruker har lagt i en delt mappe, og den "
           "følges ikke. Ingenting ble endret : -"}},
    {703, {"Project file",
           "The file was not opened: this name is a link that another user put in a shared folder, and it is not "
           "followed. Nothing was changed : -",
           "Prosjektfil",
           "Filen ble ikke åpnet: dette navnet er en lenke som en annen bruker har lagt i en delt mappe, og den "
           "følges ikke. Ingenting ble endret : -"}},
};

// The range reaches past the listed numbers at both ends, -1 and 1000 included, so negative
// numbers and the gaps between entries are covered too.
TEST(MessageCatalogue, EveryNumberWithItsTitleAndTextInBothLanguages) {
    for (int n = -1; n <= 1000; ++n) {
        SCOPED_TRACE(n);
        // false asks for the English message and true for the Norwegian one, as the comparisons
        // below show.
        const auto eng = Catalogue_message(n, false);
        const auto nor = Catalogue_message(n, true);
        const auto it = kCatalogue.find(n);
        if (it == kCatalogue.end()) {
            // No other number is in the catalogue.
            EXPECT_EQ(eng.title + eng.text + nor.title + nor.text, "");
            continue;
        }
        const Message& m = it->second;
        EXPECT_EQ(eng.title, m.eng_title);
        EXPECT_EQ(eng.text, m.eng_text);
        if (m.nor_title) {
            EXPECT_EQ(nor.title, m.nor_title);
            EXPECT_EQ(nor.text, m.nor_text);
        } else {
            // A refusal says why in Norwegian too, not nothing.
            EXPECT_NE(nor.title, "");
            EXPECT_NE(nor.text, "");
        }
        // None of the four strings may hold a line break.
        for (const auto& t : {eng.title, eng.text, nor.title, nor.text}) EXPECT_EQ(t.find('\n'), std::string::npos);
    }
}

// Checks that unknown numbers show nothing and that known numbers show one OK-only box each, in
// the chosen language.
TEST(MessageCatalogue, EachLanguageShowsItsBoxWithOkOnlyAndUnknownNumbersShowNothing) {
    auto& p = tovran::platform::platform();
    // Starts from an empty record, so only this test's boxes are counted.
    p.reset();
    tovran::Show_message_eng(0);
    tovran::Show_message_nor(131);
    // 0 and 131 have no catalogue entry, so neither call records a box.
    EXPECT_TRUE(p.shown_messages().empty());
    tovran::Show_message_eng(500);
    tovran::Show_message_nor(170);
    // 500 in English and 170 in Norwegian record exactly two boxes, in the order of the calls.
    ASSERT_EQ(p.shown_messages().size(), 2u);
    EXPECT_EQ(p.shown_messages()[0].title, "Stiffness analysis");
    EXPECT_EQ(p.shown_messages()[0].text, "Data  missing, no executing of stiffness analysis");
    EXPECT_EQ(p.shown_messages()[1].title, "Punkt laster  ");
    EXPECT_EQ(p.shown_messages()[1].text, "c = 0 elle c = feltlengde, last på oppleggspunkt");
    // The style must equal the plain OK-only value, so an added icon or button flag fails.
    for (const auto& shown : p.shown_messages()) EXPECT_EQ(shown.style, tovran::platform::kMsgOkOnly);  // no icon
    // Clears the record again so tests that run later start empty.
    p.reset();
}

}  // namespace
