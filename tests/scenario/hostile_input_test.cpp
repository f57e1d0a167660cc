// Magnitudes far beyond any beam, typed as text into every kind of input: the program either
// computes and shows finite results or refuses with a message and shows none; it never shows a
// NaN, an infinity, or a utilisation beside a result that is not a finite number. A value that
// its field shows as 0 is refused as 0 would be.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/startup.h"
#include "model/model.h"
#include "model/program.h"
#include "platform/record_file.h"
#include "runner/scenario.h"
#include "screen_checks.h"

namespace {

using tovran::scenario::Run_text;

// An input and the lines that type the value V into it and leave it.
struct Input {
    const char* name;
    const char* script;
};
const Input kInputs[] = {
    {"span length", "type Txtfelt(0) V\nfocus txtid\n"},
    {"G uniform load", "click Cmdegenlast\ntype frm_T_egenlast.TxtQE_j(0) V\nclick frm_T_egenlast.Cmdok_e\n"},
    {"G point load",
     "click Cmdegenlast\ntype frm_T_egenlast.TxtfeltE_p(0) 1\ntype frm_T_egenlast.TxtpE(0) V\n"
     "type frm_T_egenlast.TxtcE(0) 2.5\nclick frm_T_egenlast.Cmdok_e\n"},
    {"G point load position",
     "click Cmdegenlast\ntype frm_T_egenlast.TxtfeltE_p(0) 1\ntype frm_T_egenlast.TxtpE(0) 10\n"
     "type frm_T_egenlast.TxtcE(0) V\nclick frm_T_egenlast.Cmdok_e\n"},
    {"Q1 trapezoidal load",
     "click Cmdnyttelast\ntype frm_T_nyttelast.TxtfeltN_t(0) 2\ntype frm_T_nyttelast.TxtQ1N_t(0) V\n"
     "type frm_T_nyttelast.TxtQ2N_t(0) V\ntype frm_T_nyttelast.TxtaN_t(0) 1\ntype frm_T_nyttelast.TxtbN_t(0) 4\n"
     "click frm_T_nyttelast.Cmdok_n\n"},
    {"Q1 moment load",
     "click Cmdnyttelast\ntype frm_T_nyttelast.TxtfeltN_m(0) 1\ntype frm_T_nyttelast.TxtmN(0) V\n"
     "type frm_T_nyttelast.TxtdN(0) 2.5\nclick frm_T_nyttelast.Cmdok_n\n"},
    {"width b", "click Opt_valg\ntype Txt_b1 V\nfocus txtid\n"},
    {"depth h", "click Opt_valg\ntype Txt_h1 V\nfocus txtid\n"},
    {"diameter d", "click Opt_valg\nclick Opt_circle\ntype Txt_d V\nfocus txtid\n"},
    {"kc90", "type Txt_kc90(1) V\nfocus txtid\n"},
    {"bearing length", "type Txt_opp_L(1) V\nfocus txtid\n"},
};
const char* kMagnitudes[] = {"1e-40", "1e-30", "1e30", "1e38", "3.4e38", "-3.4e38", "inf", "nan"};

std::string with_value(std::string script, const std::string& value) {
    for (std::size_t at = script.find(" V\n"); at != std::string::npos; at = script.find(" V\n", at))
        script.replace(at + 1, 1, value);
    return script;
}

class HostileInput : public ::testing::Test {
protected:
    void TearDown() override { tovran::Reset_program(); }
};

// Every input, every magnitude: a completed run shows finite results, anything else has said
// why and shows none.
TEST_F(HostileInput, EveryInputEveryMagnitudeEndsInFiniteResultsOrAMessage) {
    for (const Input& input : kInputs) {
        for (const char* magnitude : kMagnitudes) {
            const std::string script = with_value(input.script, magnitude) + "messages\n";
            SCOPED_TRACE(std::string(input.name) + " = " + magnitude + "\n" + script);
            const auto r = Run_text(script);
            ASSERT_EQ(r.status, 0) << r.error;
            for (const std::string& fault : tovran::screen_checks::Screen_faults({magnitude})) ADD_FAILURE() << fault;
            const bool said_why = r.output.find("message = ") != std::string::npos;
            EXPECT_TRUE(tovran::Results_are_current() || said_why) << r.output;
            EXPECT_EQ(r.output.find("could not be processed"), std::string::npos) << r.output;
        }
    }
}

// The faults as found: each input and magnitude with the message that must name it.
TEST_F(HostileInput, OverflowAndNearZeroAreNamed) {
    struct Case {
        const char* input;
        const char* value;
        const char* message_part;
    };
    const Case cases[] = {
        // A load near the float maximum overflows the combination.
        {"G uniform load", "2e38", "The shear force in span 1 is beyond the range of numbers"},
        {"G uniform load", "3.4e38", "is beyond the range of numbers the program can compute with"},
        {"span length", "1e20", "is beyond the range of numbers the program can compute with"},
        // Shown as "0" or "0.00", judged as 0.
        {"bearing length", "1e-40", "Support length =< 0 "},
        {"kc90", "1e-40", "kc90 at support 2 must be greater than 0."},
        {"width b", "1e-40", " b =< 0 "},
        {"depth h", "1e-30", " h =< 0 "},
        {"diameter d", "1e-40", " d =< 0 "},
        {"span length", "1e-40", "Length of span is missing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.input) + " = " + c.value);
        const Input* input = nullptr;
        for (const Input& i : kInputs)
            if (std::string(i.name) == c.input) input = &i;
        ASSERT_NE(input, nullptr);
        const auto r = Run_text(with_value(input->script, c.value) + "messages\n");
        ASSERT_EQ(r.status, 0) << r.error;
        EXPECT_NE(r.output.find(c.message_part), std::string::npos) << r.output;
        EXPECT_FALSE(tovran::Results_are_current());
        for (const std::string& fault : tovran::screen_checks::Screen_faults()) ADD_FAILURE() << fault;
    }
}

// The message of an overflow in Norwegian, and the results cleared as the plausibility gate
// clears them.
TEST_F(HostileInput, OverflowClearsTheResultsAndSpeaksNorwegian) {
    // A defaults file of the Norwegian choice, every setting usable.
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("tovran-hostile-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    tovran::platform::RecordWriter w(80);
    w.text("Nor", 3);
    w.text("Nor", 3);
    for (std::int16_t v : {5, 5, 3, 2, 2, 2, 3, 5, 3}) w.i16(v);
    for (float v : {1.25f, 0.67f, 1.0f, 1.0f, 1.35f, 1.15f, 1.0f, 1.0f, 1.05f, 1.5f, 1.0f, 1.0f, 1.05f, 1.05f})
        w.f32(v);
    std::ofstream(dir / "nor.dat", std::ios::binary)
        .write(reinterpret_cast<const char*>(w.bytes().data()), static_cast<std::streamsize>(w.bytes().size()));
    const auto r = Run_text(
        "defaults nor.dat\n"
        "click Cmdegenlast\ntype frm_T_egenlast.TxtQE_j(0) 2e38\nclick frm_T_egenlast.Cmdok_e\n"
        "messages\nprint lbl_mom(0).Caption\nprint lbl_tau(0).Caption\nprint Lbl_uf_trykk(1).Caption\n"
        "print cmd_detres.Enabled\nprint env_moment_max(1,1)\n",
        dir.string());
    fs::remove_all(dir);
    ASSERT_EQ(r.status, 0) << r.error;
    EXPECT_NE(r.output.find("Beregning | Skjærkraften i felt 1 er utenfor tallområdet"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("lbl_mom(0).Caption = \"\"\nlbl_tau(0).Caption = \"\"\nLbl_uf_trykk(1).Caption = \"\"\n"
                            "cmd_detres.Enabled = 0\nenv_moment_max(1,1) = 0\n"),
              std::string::npos)
        << r.output;
}

}  // namespace
