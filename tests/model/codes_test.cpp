// The typed codes and their stored texts: every code converts to its text and back with the
// padding of its field, a text is recognised with or without its padding, any other text is
// Unknown, and the scenario runner prints a code as the padded text it is stored as.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/codes.h"
#include "model/model.h"
#include "model/program.h"
#include "model/var_registry.h"
#include "platform/utf8.h"

namespace tovran {
namespace {

template <class E>
struct CodeTable {
    const char* name;
    std::size_t width;
    std::vector<std::pair<E, const char*>> stored;  // every known code with its stored text
    std::vector<const char*> unknown;               // texts that name no code
    E (*from_text)(std::string_view);
    const char* (*to_text)(E);
};

// The stored texts, written out by hand with their blanks.
const CodeTable<BeamType> kBeamTypes{"beam type", 10,
                                     {{BeamType::Sawn, "tre_bjelke"},
                                      {BeamType::Glulam, "lam_bjelke"},
                                      {BeamType::Kbeam, "k_bjelke  "},
                                      {BeamType::Lvl, "kerto     "},
                                      {BeamType::IJoist, "ranti     "}},
                                     {"", "          ", "Kerto     ", " kerto    ", "tre_bjelkex", "glulam"},
                                     Beam_type_from_text,
                                     Beam_type_text};
const CodeTable<SectionShape> kShapes{"section shape", 4,
                                      {{SectionShape::Rectangle, "Firk"}, {SectionShape::Circle, "Tube"}},
                                      {"", "    ", "firk", "Fir", "Tube2"},
                                      Section_shape_from_text,
                                      Section_shape_text};
const CodeTable<Annex> kAnnexes{"national choice", 3,
                                {{Annex::Recommended, "Euc"},
                                 {Annex::Norway, "Nor"},
                                 {Annex::Sweden, "Swe"},
                                 {Annex::User, "Use"},
                                 {Annex::Uk, "Uk "},
                                 {Annex::Finland, "Fin"},
                                 {Annex::Denmark, "Den"}},
                                {"", "   ", "Xyz", "nor", " Nor", "UK ", "Eng"},
                                Annex_from_text,
                                Annex_text};
const CodeTable<Support> kSupports{"support",
                                   1,
                                   {{Support::Free, "F"}, {Support::Simple, "R"}, {Support::Fixed, "I"}},
                                   {"", " ", "r", "X", "RR"},
                                   Support_from_text,
                                   Support_text};
const CodeTable<Language> kLanguages{"language",
                                     3,
                                     {{Language::English, "Eng"}, {Language::Norwegian, "Nor"}},
                                     {"", "   ", "Swe", "eng", "En "},
                                     Language_from_text,
                                     Language_text};
const CodeTable<CombinationEquation> kEquations{
    "combination expression", 4,
    {{CombinationEquation::Eq610a, "610a"}, {CombinationEquation::Eq610b, "610b"}},
    {"", "    ", "610", "610A", "610c"},
    Combination_equation_from_text,
    Combination_equation_text};

// A text as the runner prints it, between double quotes.
std::string in_quotes(std::string_view s) {
    std::string q = "\"";
    q += s;
    q += '"';
    return q;
}

std::string trimmed(std::string s) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

template <class E>
void Check_table(const CodeTable<E>& t) {
    SCOPED_TRACE(t.name);
    for (const auto& [code, text] : t.stored) {
        SCOPED_TRACE(std::string("\"") + text + "\"");
        EXPECT_EQ(utf8_length(text), t.width);
        EXPECT_EQ(std::string(t.to_text(code)), text);
        EXPECT_EQ(t.from_text(text), code);
        EXPECT_EQ(t.from_text(trimmed(text)), code);  // a text read without its blanks
        EXPECT_EQ(var_format::value(code), in_quotes(text));
    }
    for (const char* text : t.unknown) {
        SCOPED_TRACE(std::string("unknown \"") + text + "\"");
        EXPECT_EQ(t.from_text(text), E::Unknown);
    }
    EXPECT_STREQ(t.to_text(E::Unknown), "");
    EXPECT_EQ(var_format::value(E::Unknown), in_quotes(std::string(t.width, ' ')));
}

TEST(Codes, EveryCodeRoundTripsThroughItsStoredText) {
    Check_table(kBeamTypes);
    Check_table(kShapes);
    Check_table(kAnnexes);
    Check_table(kSupports);
    Check_table(kLanguages);
    Check_table(kEquations);
}

TEST(Codes, LoadCasesRoundTripAndOtherTextsNameNone) {
    for (const auto& [c, text] : {std::pair{LoadCase::G, "Egen"}, {LoadCase::Q1, "Nytt"}, {LoadCase::Q2, "Nytt_2"}}) {
        EXPECT_STREQ(Load_case_text(c), text);
        EXPECT_EQ(Load_case_from_text(text), c);
    }
    for (const char* text : {"", "egen", "Nytt_3", "Nytt "}) EXPECT_FALSE(Load_case_from_text(text)) << text;
}

// A fresh model holds no code; the runner prints the blank field as before the first choice.
TEST(Codes, TheRunnerPrintsTheModelsCodesAsTheirStoredTexts) {
    register_all_vars();
    reset_model();
    Model& m = model();
    EXPECT_EQ(read_var("beam_type", {}), "\"          \"");
    EXPECT_EQ(read_var("support_code", {4}), "\" \"");
    m.beam_type = BeamType::Kbeam;
    m.section_shape = SectionShape::Circle;
    m.support_code[1] = Support::Fixed;
    m.support_code[2] = Support::Simple;
    m.end_support_code = Support::Free;
    m.combination_equation = CombinationEquation::Eq610b;
    m.ui_language = Language::Norwegian;
    m.annex_code = Annex::Uk;
    EXPECT_EQ(read_var("beam_type", {}), "\"k_bjelke  \"");
    EXPECT_EQ(read_var("section_shape", {}), "\"Tube\"");
    EXPECT_EQ(read_var("support_code", {1}), "\"I\"");
    EXPECT_EQ(read_var("support_code", {2}), "\"R\"");
    EXPECT_EQ(read_var("support_code", {7}), std::nullopt);
    EXPECT_EQ(read_var("end_support_code", {}), "\"F\"");
    EXPECT_EQ(read_var("combination_equation", {}), "\"610b\"");
    EXPECT_EQ(read_var("ui_language", {}), "\"Nor\"");
    EXPECT_EQ(read_var("annex_code", {}), "\"Uk \"");
    EXPECT_EQ(read_var("annex_code", {1}), std::nullopt);
    // A code the program does not know prints as the text it was read as.
    m.annex_code = Annex::Unknown;
    m.annex_code_as_read = "Xy";
    m.ui_language = Language::Unknown;
    m.ui_language_as_read = "Ger";
    EXPECT_EQ(read_var("annex_code", {}), "\"Xy \"");
    EXPECT_EQ(read_var("ui_language", {}), "\"Ger\"");
    reset_model();
}

}  // namespace
}  // namespace tovran
