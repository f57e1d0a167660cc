// Messages about files and settings name what the user sees: the fields of the Setup window as it
// labels them (never the names of the program's variables), the count of spans in good grammar,
// the support whose kc90 is too large; and a failed save claims an unchanged file only where a
// file was there. Played as the user meets them, headless and, in the Qt build, through the
// widgets too.
#include <gtest/gtest.h>
#include <unistd.h>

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

// A load on a span the beam of the file does not have: "1 span", "2 spans", ... "5 spans" (the
// file's loads stand on spans 1 and 2; G's first uniform load is moved to the span after the last).
TEST_F(MessagesInUsersWords, ARefusedFileCountsTheSpansOfItsBeamInGoodGrammar) {
    std::string script, expected;
    for (int spans = 1; spans <= 5; ++spans) {
        RecordBytes r = Project_fixture(false);
        r.i16(123, static_cast<std::int16_t>(spans));
        for (int s = 3; s <= spans; ++s) r.f32(129 + 4 * static_cast<std::size_t>(s - 1), 2.0f);
        r.f32(714, static_cast<float>(spans + 1));
        const std::string name = std::to_string(spans) + ".tvrn";
        write(name, r.bytes());
        script += "file " + p(name) + "\nclick mnufileitem(1)\n";
        expected += "message =  | Input file not compatible with TovranVersion  1.1.0\n\nThe uniform load 1 of G stands "
                    "on span " + std::to_string(spans + 1) + ", which the beam of " + std::to_string(spans) +
                    (spans == 1 ? " span" : " spans") + " does not have.\n";
    }
    const auto result = tovran::scenario::Run_text(script + "messages\n");
    ASSERT_EQ(result.status, 0) << result.error;
    EXPECT_EQ(result.output, expected);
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
