// A new span length keeps what the engineer typed for the supports and for lateral buckling;
// only what the new length makes impossible changes, and one message says what.
#include <gtest/gtest.h>

#include <string>

#include "runner/scenario.h"

namespace {

std::string Play(const std::string& script) {
    const auto r = tovran::scenario::Run_text(script);
    EXPECT_EQ(r.status, 0) << r.error;
    return r.output;
}

// Two spans of 5.000 m: kc90 and the bearing length at support 2; the buckling input of both
// spans (span 1 braced at 2.5 m with lef/l 0.7, span 2 braced at 4.0 m).
const std::string kTypedInput =
    "type Txt_kc90(1) 1.75\n"
    "key Txt_kc90(1) Enter\n"
    "type Txt_opp_L(1) 120\n"
    "key Txt_opp_L(1) Enter\n"
    "click Check_vipping\n"
    "click Cmd_input_vipping\n"
    // The window opens with the first spacing selected; Enter selects the next field.
    "keys 2.5\n"
    "key frm_Tovran_vipp_input.Txt_l_stag(0) Enter\n"
    "keys 4\n"
    "key frm_Tovran_vipp_input.Txt_l_stag(1) Enter\n"
    "keys 0.7\n"
    "key frm_Tovran_vipp_input.Txt_le_fak(0) Enter\n"
    "click frm_Tovran_vipp_input.Cmd_ok\n";

TEST(SpanLengthChange, KeepsTypedSupportAndBucklingInput) {
    // Span 1 to 6.0 m and span 2 to 4.5 m: every typed value still fits its span.
    const std::string out = Play(kTypedInput +
                                 "type Txtfelt(0) 6\n"
                                 "key Txtfelt(0) Enter\n"
                                 "type Txtfelt(1) 4.5\n"
                                 "key Txtfelt(1) Enter\n"
                                 "print kc90(2)\n"
                                 "print bearing_length(2)\n"
                                 "print Txt_kc90(1).Text\n"
                                 "print Txt_opp_L(1).Text\n"
                                 "print ltb_brace_spacing(1)\n"
                                 "print ltb_lef_factor(1)\n"
                                 "print ltb_brace_spacing(2)\n"
                                 // lef = 0.7 x 2.5 + 2 x 0.45 = 2.65 m
                                 "print ltb_lef(1)\n"
                                 "messages\n");
    EXPECT_EQ(out,
              "kc90(2) = 1.75\n"
              "bearing_length(2) = 120\n"
              "Txt_kc90(1).Text = \"1.75\"\n"
              "Txt_opp_L(1).Text = \"120\"\n"
              "ltb_brace_spacing(1) = 2.5\n"
              "ltb_lef_factor(1) = 0.699999988\n"
              "ltb_brace_spacing(2) = 4\n"
              "ltb_lef(1) = 2.6500001\n");
}

struct SpacingCase {
    const char* name;
    const char* span_length;  // new length of span 1
    const char* spacing;      // brace spacing of span 1 typed before, "" for the default
    float expected;
    const char* message;      // "" for none
};

class SpacingAfterNewLength : public ::testing::TestWithParam<SpacingCase> {};

TEST_P(SpacingAfterNewLength, FollowsStaysOrIsResetWithAWord) {
    const SpacingCase& c = GetParam();
    std::string script = "click Check_vipping\n";
    if (*c.spacing)
        script += std::string("click Cmd_input_vipping\n") + "keys " + c.spacing +
                  "\nkey frm_Tovran_vipp_input.Txt_l_stag(0) Enter\nclick frm_Tovran_vipp_input.Cmd_ok\n";
    script += std::string("type Txtfelt(0) ") + c.span_length + "\nkey Txtfelt(0) Enter\nprint ltb_brace_spacing(1)\n" +
              "type Txtfelt(0) " + c.span_length + "\nkey Txtfelt(0) Enter\nmessages\n";
    char value[64];
    std::snprintf(value, sizeof value, "ltb_brace_spacing(1) = %.9g\n", static_cast<double>(c.expected));
    const std::string message = *c.message ? std::string("message = Length of span | ") + c.message + "\n" : "";
    EXPECT_EQ(Play(script), value + message);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SpacingAfterNewLength,
    ::testing::Values(
        // The default spacing is the span itself: braced at the supports only, and so it stays.
        SpacingCase{"DefaultFollowsLonger", "6", "", 6.0f, ""},
        SpacingCase{"DefaultFollowsShorter", "3.25", "", 3.25f, ""},
        SpacingCase{"TypedWholeSpanFollows", "6", "5", 6.0f, ""},
        SpacingCase{"ShorterThanNewSpanStays", "3", "2.5", 2.5f, ""},
        SpacingCase{"EqualToNewSpanStays", "3", "3", 3.0f, ""},
        SpacingCase{"LongerThanNewSpanReset", "3", "4.2", 3.0f,
                    "The new span length has changed this input:\\n"
                    "  span 1: distance between lateral braces l 4.20 m -> 3.000 m"}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

TEST(SpanLengthChange, OneNorwegianMessageNamesEveryChange) {
    // Under the Norwegian choice and language: a point load at 4.5 m and a trapezoid to 4.8 m on
    // span 1 of G, a brace spacing of 4.2 m; span 1 shortened to 4.0 m.
    const std::string out = Play(
        "click mnusetup\n"
        "choose frm_Tovran_default.Comb_country 1\n"
        "click frm_Tovran_default.Cmd_ok\n"
        "click Cmd_nor\n"
        "click Cmdegenlast\n"
        "type frm_T_egenlast.TxtfeltE_p(0) 1\n"
        "type frm_T_egenlast.TxtpE(0) 10\n"
        "type frm_T_egenlast.TxtcE(0) 4.5\n"
        "type frm_T_egenlast.TxtfeltE_t(0) 1\n"
        "type frm_T_egenlast.TxtQ1E_t(0) 2\n"
        "type frm_T_egenlast.TxtQ2E_t(0) 7\n"
        "type frm_T_egenlast.TxtaE_t(0) 3\n"
        "type frm_T_egenlast.TxtbE_t(0) 4.8\n"
        "click frm_T_egenlast.Cmdok_e\n"
        "click Check_vipping\n"
        "click Cmd_input_vipping\n"
        "keys 4.2\n"
        "key frm_Tovran_vipp_input.Txt_l_stag(0) Enter\n"
        "click frm_Tovran_vipp_input.Cmd_ok\n"
        "type Txtfelt(0) 4\n"
        "key Txtfelt(0) Enter\n"
        "print frm_T_egenlast.TxtfeltE_p(0).Text\n"
        "print frm_T_egenlast.TxtbE_t(0).Text\n"
        "print ltb_brace_spacing(1)\n"
        "messages\n");
    EXPECT_EQ(out,
              "frm_T_egenlast.TxtfeltE_p(0).Text = \"\"\n"
              "frm_T_egenlast.TxtbE_t(0).Text = \"4.000\"\n"
              "ltb_brace_spacing(1) = 4\n"
              "message = Feltlengde | Den nye feltlengden har endret disse inndataene:\\n"
              "  felt 1: avstand mellom stag l 4.20 m -> 4.000 m\\n"
              "  G punktlast i linje 1 (felt 1, x = 4.500 m) fjernet\\n"
              "  G trapeslast i linje 1 (felt 1) slutter nå ved 4.000 m\n");
}

}  // namespace
