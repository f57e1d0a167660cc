// Messages about files and settings name what the user sees: the fields of the Setup window as it
// labels them (never the names of the program's variables), the count of spans in good grammar,
// the support whose kc90 is too large; and a failed save claims an unchanged file only where a
// file was there. Played as the user meets them, headless and, in the Qt build, through the
// widgets too.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "files/project_fixture.h"
#include "runner/scenario.h"

namespace {

namespace fs = std::filesystem;
using tovran::testing_support::Project_fixture;
using tovran::testing_support::RecordBytes;

// A defaults record with the language and national choice of `texts` and every other setting
// usable: category A psi values, classes 1, gamma_M 1.3, kcr 0.5, load factors 1.2.
std::vector<std::uint8_t> Usable_defaults(const char* texts) {
    std::vector<std::uint8_t> b(texts, texts + 6);
    for (std::int16_t v : {5, 5, 1, 1, 1, 1, 3, 5, 3}) b.insert(b.end(), {static_cast<std::uint8_t>(v), 0});
    for (int f = 0; f < 14; ++f) {
        const float v = f == 0 ? 1.3f : f == 1 ? 0.5f : 1.2f;
        std::uint8_t bytes[4];
        std::memcpy(bytes, &v, 4);
        b.insert(b.end(), bytes, bytes + 4);
    }
    return b;
}

class MessagesInUsersWords : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("tovran-users-words-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string p(const std::string& name) const { return (dir / name).string(); }
    void write(const std::string& name, const std::vector<std::uint8_t>& bytes) const {
        std::ofstream(dir / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    fs::path dir;
};

// A project under the user's own factors ("Use") whose ULS factor of Q1 in set (b) is 0, as a
// file may hold it: the recalculation stops and names the box as the Setup window labels it, in
// the language of the project.
TEST_F(MessagesInUsersWords, AUserLoadFactorOfZeroIsNamedAsTheSetupWindowLabelsIt) {
    for (const char* language : {"Eng", "Nor"}) {
        RecordBytes r = Project_fixture(false);
        r.text(120, language);
        r.f32(662 + 4 * 7, 0.0f);  // the 8th user factor: ULS of Q1, set (b)
        write(std::string(language) + ".tvrn", r.bytes());
    }
    const auto result = tovran::scenario::Run_text("file " + p("Eng.tvrn") + "\nclick mnufileitem(1)\n" +
                                                   "file " + p("Nor.tvrn") + "\nclick mnufileitem(1)\n" + "messages\n");
    ASSERT_EQ(result.status, 0) << result.error;
    EXPECT_EQ(result.output,
              "message = Design calculation | The load factor ULS (Q1) under Loadfactors (b) in the Setup window must "
              "be greater than 0.01.\n"
              "message = Beregning | Lastfaktoren ULS (Q1) under Lastfaktorer (b) i Setup-vinduet må være større "
              "enn 0,01.\n");
}

// A defaults file cut short after kcr: the twelve load factors it lacks are named as the Setup
// window labels them, in the language of the file's national choice.
TEST_F(MessagesInUsersWords, AShortDefaultsFileNamesTheSetupFieldsItLacks) {
    const struct {
        const char* texts;
        const char* message;
    } cases[] = {
        {"EngEuc",
         "message = Default settings | The file Tovran_Default.dat in the program folder holds settings that are "
         "missing or cannot be used: SLS (G) under Loadfactors (a), SLS (G) under Loadfactors (b), ULS (G) under "
         "Loadfactors (a), ULS (G) under Loadfactors (b), SLS (Q1) under Loadfactors (a), SLS (Q1) under Loadfactors "
         "(b), ULS (Q1) under Loadfactors (a), ULS (Q1) under Loadfactors (b), SLS (Q2) under Loadfactors (a), SLS "
         "(Q2) under Loadfactors (b), ULS (Q2) under Loadfactors (a), ULS (Q2) under Loadfactors (b). The "
         "recommended values are used instead.\n"},
        {"NorNor",
         "message = Standardinnstillinger | Filen Tovran_Default.dat i programmappen har ugyldige eller manglende "
         "innstillinger: SLS (G) under Lastfaktorer (a), SLS (G) under Lastfaktorer (b), ULS (G) under Lastfaktorer "
         "(a), ULS (G) under Lastfaktorer (b), SLS (Q1) under Lastfaktorer (a), SLS (Q1) under Lastfaktorer (b), ULS "
         "(Q1) under Lastfaktorer (a), ULS (Q1) under Lastfaktorer (b), SLS (Q2) under Lastfaktorer (a), SLS (Q2) "
         "under Lastfaktorer (b), ULS (Q2) under Lastfaktorer (a), ULS (Q2) under Lastfaktorer (b). De anbefalte "
         "verdiene brukes i stedet.\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.texts);
        // Language and national choice, the nine list positions and classes, gamma_M 1.3, kcr 0.5.
        std::vector<std::uint8_t> b(c.texts, c.texts + 6);
        for (std::int16_t v : {1, 2, 2, 1, 3, 1, 7, 8, 9}) b.insert(b.end(), {static_cast<std::uint8_t>(v), 0});
        for (float v : {1.3f, 0.5f}) {
            std::uint8_t bytes[4];
            std::memcpy(bytes, &v, 4);
            b.insert(b.end(), bytes, bytes + 4);
        }
        ASSERT_EQ(b.size(), 32u);
        write("short.dat", b);
        const auto result = tovran::scenario::Run_text("defaults " + p("short.dat") + "\nmessages\n");
        ASSERT_EQ(result.status, 0) << result.error;
        EXPECT_EQ(result.output, c.message);
    }
}

// A defaults file with settings the program cannot use: the message names those the Setup window
// shows, as the window labels them in the program's language (Norwegian under the Norwegian
// national choice, English otherwise); the language and the Finnish and Danish classes, which no
// window shows, take their recommended values without a word.
TEST_F(MessagesInUsersWords, ADefaultsFileNamesOnlyTheSetupFieldsInTheProgramsLanguage) {
    struct Setting {
        std::size_t offset;
        std::vector<std::uint8_t> bytes;
    };
    auto i16 = [](std::size_t offset, std::int16_t v) {
        return Setting{offset, {static_cast<std::uint8_t>(v & 0xFF), static_cast<std::uint8_t>((v >> 8) & 0xFF)}};
    };
    auto f32 = [](std::size_t offset, float v) {
        Setting s{offset, std::vector<std::uint8_t>(4)};
        std::memcpy(s.bytes.data(), &v, 4);
        return s;
    };
    const Setting swedish_class = i16(10, 7), norwegian_class = i16(12, 5), finnish_class = i16(14, 0),
                  danish_class = i16(16, 9), psi0_q1 = i16(6, -1), psi2_q2_sls = i16(22, 11), gamma = f32(24, 0.0f),
                  kcr = f32(28, -1.0f);
    const struct {
        const char* texts;  // language and national choice
        std::vector<Setting> refused;
        const char* named;  // the list of the message; none: no message
        const char* language;
    } cases[] = {
        {"EngEuc", {finnish_class, danish_class}, nullptr, "Eng"},
        {"NorNor", {finnish_class, danish_class}, nullptr, "Nor"},
        {"GerNor", {}, nullptr, "Nor"},
        {"NorSwe", {danish_class}, nullptr, "Eng"},
        {"NorNor", {swedish_class, norwegian_class, finnish_class}, "Sikkerhetsklasse, Pålitighets klasse", "Nor"},
        {"EngEuc", {swedish_class, norwegian_class, danish_class}, "Safety class, Reliability class", "Eng"},
        {"NorNor", {psi0_q1, psi2_q2_sls}, "Q1 under ULS- psi0 verdier, Q2 psi2 under SLS- psi0 / psi2 verdier", "Nor"},
        {"EngSwe", {psi0_q1, psi2_q2_sls}, "Q1 under ULS- psi0 values, Q2 psi2 under SLS- psi0 / psi2 values", "Eng"},
        {"NorNor", {gamma, kcr, finnish_class}, "Section Control gm, Kcr", "Nor"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.texts) + " " + (c.named ? c.named : "(none)"));
        std::vector<std::uint8_t> b = Usable_defaults(c.texts);
        for (const Setting& s : c.refused) std::copy(s.bytes.begin(), s.bytes.end(), b.begin() + s.offset);
        write("defaults.dat", b);
        const auto result = tovran::scenario::Run_text("defaults " + p("defaults.dat") +
                                                       "\nmessages\nprint ui_language\nprint reliability_class_fin\n"
                                                       "print reliability_class_den\n");
        ASSERT_EQ(result.status, 0) << result.error;
        std::string expected;
        const bool nor = std::string(c.language) == "Nor";
        if (c.named)
            expected = nor ? std::string("message = Standardinnstillinger | Filen Tovran_Default.dat i programmappen har "
                                         "ugyldige eller manglende innstillinger: ") +
                                 c.named + ". De anbefalte verdiene brukes i stedet.\n"
                           : std::string("message = Default settings | The file Tovran_Default.dat in the program folder "
                                         "holds settings that are missing or cannot be used: ") +
                                 c.named + ". The recommended values are used instead.\n";
        // The Finnish and Danish classes: 1 as the file holds them, 2 (factor 1.0) where refused.
        auto class_of = [&c](const Setting& s) {
            for (const Setting& r : c.refused)
                if (r.offset == s.offset) return "2";
            return "1";
        };
        expected += std::string("ui_language = \"") + c.language + "\"\nreliability_class_fin = " +
                    class_of(finnish_class) + "\nreliability_class_den = " + class_of(danish_class) + "\n";
        EXPECT_EQ(result.output, expected);
    }
}

// A number beyond the range the program computes with, typed into a field: the message has the
// title of the window the field is on (the main window's without the project's path) and names
// the field as the user sees it labelled, in the program's language.
TEST_F(MessagesInUsersWords, TheNumberIsTooLargeNamesItsWindowAndField) {
    write("nor.dat", Usable_defaults("NorNor"));
    const struct {
        bool nor;
        const char* script;
        const char* message;
    } cases[] = {
        {false, "type Txtfelt(1) 1e40\nkey Txtfelt(1) Enter\n",
         "message = Tovran | The number is too large: Length of spans (m), span 2\n"},
        {false, "type Txt_kc90(1) 1e39\nkey Txt_kc90(1) Enter\n",
         "message = Tovran | The number is too large: kc90 at support 2\n"},
        {true, "type Txt_opp_L(0) 1e39\nkey Txt_opp_L(0) Enter\n",
         "message = Tovran + NA/Norge | Tallet er for stort: Lengde ved opplegg 1\n"},
        {false,
         "click mnusetup\nchoose frm_Tovran_default.Comb_country 3\ntype frm_Tovran_default.Txt_kcr_user 1e39\n"
         "key frm_Tovran_default.Txt_kcr_user Enter\n",
         "message = Setup | The number is too large: Kcr\n"},
        {false,
         "click Cmdnyttelast\ntype frm_T_nyttelast.TxtfeltN_p(0) 1\ntype frm_T_nyttelast.TxtpN(0) 1e39\n"
         "key frm_T_nyttelast.TxtpN(0) Enter\n",
         "message = Variable loads (Q1) | The number is too large: Point loads (kN, m), row 1, P\n"},
        {true,
         "click Cmdegenlast\ntype frm_T_egenlast.TxtfeltE_j(2) 1e39\nkey frm_T_egenlast.TxtfeltE_j(2) Enter\n",
         "message = Permanente laster (G) | Tallet er for stort: Jevn fordelte laster (kN/m), linje 3, Felt\n"},
        {false, "click mnuklasse\ntype Frm_Tovran_fak_klass.Txt_ksy 1e39\nclick Frm_Tovran_fak_klass.cmd_OK\n",
         "message = Classes/factors | The number is too large: ksys\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        const std::string start = c.nor ? "defaults " + p("nor.dat") + "\n" : std::string();
        const auto result = tovran::scenario::Run_text(start + c.script + "messages\n");
        ASSERT_EQ(result.status, 0) << result.error;
        EXPECT_EQ(result.output, c.message);
    }
}

// A load on a span the beam of the file does not have, for every span count (the file's loads
// stand on spans 1 and 2; G's first uniform load is moved to the span after the last): the file
// opens, and the rule of the uniform table says what is wrong, once, in the table's own words.
TEST_F(MessagesInUsersWords, AFileWithALoadBeyondItsBeamsSpansIsToldInTheTablesWords) {
    std::string script, expected;
    for (int spans = 1; spans <= 5; ++spans) {
        RecordBytes r = Project_fixture(false);
        r.i16(123, static_cast<std::int16_t>(spans));
        for (int s = 3; s <= spans; ++s) r.f32(129 + 4 * static_cast<std::size_t>(s - 1), 2.0f);
        r.f32(714, static_cast<float>(spans + 1));
        const std::string name = std::to_string(spans) + ".tvrn";
        write(name, r.bytes());
        script += "file " + p(name) + "\nclick mnufileitem(1)\nprint span_count\nprint frm_T_egenlast.TxtfeltE_j(0).Text\n";
        expected += "span_count = " + std::to_string(spans) + "\nfrm_T_egenlast.TxtfeltE_j(0).Text = \"" +
                    std::to_string(spans + 1) + "\"\n";
    }
    const auto result = tovran::scenario::Run_text(script + "messages\n");
    ASSERT_EQ(result.status, 0) << result.error;
    std::string told;
    for (int spans = 1; spans <= 5; ++spans) told += "message = Uniform loads   | Span number > number of spans\n";
    EXPECT_EQ(result.output, expected + told);
}

// Save As to a folder that is not there fails, and no file was there to stay unchanged: the
// message says only that the project was not saved.
TEST_F(MessagesInUsersWords, AFailedSaveToANewNameClaimsNoUnchangedFile) {
    const auto result = tovran::scenario::Run_text("file " + p("gone/beam.tvrn") + "\nclick mnufileitem(3)\n" +
                                                   "size " + p("gone/beam.tvrn") + "\nmessages\n");
    ASSERT_EQ(result.status, 0) << result.error;
    EXPECT_EQ(result.output, "size = none\n"
                             "message =  | The project was not saved: the file could not be written : -" +
                                 p("gone/beam.tvrn") + "\n");
}

// kc90 so large that kc90 x fc,90,d leaves the range of numbers: the message names that support's
// kc90, not the loads, spans and section, in English and, under the Norwegian annex, in Norwegian.
TEST_F(MessagesInUsersWords, AKc90TooLargeIsNamedWithItsSupport) {
    std::vector<std::uint8_t> norwegian(80, 0);
    std::memcpy(norwegian.data(), "NorNor", 6);
    write("nor.dat", norwegian);  // every other setting refused: the recommended values
    const std::string typed = "type Txt_kc90(1) 3e38\nkey Txt_kc90(1) Enter\n";
    const auto english = tovran::scenario::Run_text(typed + "messages\n");
    ASSERT_EQ(english.status, 0) << english.error;
    EXPECT_EQ(english.output,
              "message = Design calculation | kc90 at support 2 is too large: kc90 x fc,90,d is beyond the range of "
              "numbers the program can compute with. Enter a smaller kc90 at support 2; no results are shown.\n");
    const auto nor = tovran::scenario::Run_text("defaults " + p("nor.dat") + "\n" + typed + "messages\n");
    ASSERT_EQ(nor.status, 0) << nor.error;
    const std::string last = nor.output.substr(nor.output.rfind("message = ", nor.output.size() - 2));
    EXPECT_EQ(last, "message = Beregning | kc90 ved opplegg 2 er for stor: kc90 x fc,90,d er utenfor tallområdet "
                    "programmet kan regne med. Skriv inn en mindre kc90 ved opplegg 2; ingen resultater vises.\n");
}

}  // namespace
