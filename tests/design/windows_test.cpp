// The design windows driven as a user does: the classes window, the section-properties window
// and the buckling input window.
#include <gtest/gtest.h>

#include "app/recalc.h"
#include "model/model.h"
#include "app/startup.h"
#include "platform/headless.h"
#include "runner/scenario.h"

namespace {

// Windows left loaded by a script are dropped before the next test (and before exit).
class WindowTest : public ::testing::Test {
protected:
    // Runs after every test of this fixture and of NorwegianWindows, which overrides only SetUp,
    // so each test starts from a program with no window loaded.
    void TearDown() override { tovran::Reset_program(); }
};

// Runs a scenario script and records a non-zero status as a failure carrying the runner's error,
// but still returns what the script printed, so the output comparison shows how far it got.
std::string run(const std::string& script) {
    auto r = tovran::scenario::Run_text(script);
    EXPECT_EQ(r.status, 0) << r.error;
    return r.output;
}

// Label index 0 is the first span in use and index 1 the second; index 2 lies past the spans in
// use and its caption stays empty.
TEST_F(WindowTest, SectionPropertiesWindowShowsTheSectionOfEverySpanInUse) {
    // Glulam 90 x 450: I = 90 450^3 / 12, W = 90 450^2 / 6, A = 90 450.
    const std::string out = run(
        "click Cmd_tverrsnitt\n"
        "print frm_Tovran_Prop.Lbl_iyy_val(0).Caption\n"
        "print frm_Tovran_Prop.Lbl_wyy_val(1).Caption\n"
        "print frm_Tovran_Prop.Lbl_azz_val(1).Caption\n"
        "print frm_Tovran_Prop.Lbl_iyy_val(2).Caption\n"
        "click frm_Tovran_Prop.cmd_OK\n");
    // Captions show four significant digits in exponent form: 683437500 becomes "6.834E+08",
    // 3037500 becomes "3.038E+06" and 40500 becomes "4.050E+04".
    EXPECT_EQ(out,
              "frm_Tovran_Prop.Lbl_iyy_val(0).Caption = \"6.834E+08\"\n"
              "frm_Tovran_Prop.Lbl_wyy_val(1).Caption = \"3.038E+06\"\n"
              "frm_Tovran_Prop.Lbl_azz_val(1).Caption = \"4.050E+04\"\n"
              "frm_Tovran_Prop.Lbl_iyy_val(2).Caption = \"\"\n");
}

// A refused ksys stays in its field only: the model and every run started meanwhile keep the
// value last accepted.
TEST_F(WindowTest, ClassesWindowKsysRangeAndARefusedValueStaysOutOfTheModel) {
    // 1.2 is the upper limit and is accepted; 0.99 lies below 1 and is refused, leaving ksys at
    // 1.2. Choosing load-duration option 4 and entering 1.2 again each start one more run, raising
    // the count from 2 to 3 and then 4.
    const std::string out = run(
        "click mnuklasse\n"
        "print Frm_Tovran_fak_klass.Txt_ksy.Text\n"
        "type Frm_Tovran_fak_klass.Txt_ksy 1.2\n"
        "focus Frm_Tovran_fak_klass.cmd_OK\n"
        "print ksys\n"
        "print Frm_Tovran_fak_klass.Txt_ksy.Text\n"
        "type Frm_Tovran_fak_klass.Txt_ksy 0.99\n"
        "focus Frm_Tovran_fak_klass.cmd_OK\n"
        "print ksys\n"
        "print Frm_Tovran_fak_klass.Txt_ksy.BackColor\n"
        "recalculations\n"
        "click Frm_Tovran_fak_klass.Opt_Lastvarighet(4)\n"
        "recalculations\n"
        "type Frm_Tovran_fak_klass.Txt_ksy 1.2\n"
        "focus Frm_Tovran_fak_klass.cmd_OK\n"
        "print load_duration_class\n"
        "print kmod\n"
        "recalculations\n"
        "click Frm_Tovran_fak_klass.cmd_OK\n"
        "messages\n");
    // The field opens with two decimals and a trailing space ("1.10 "), while ksys prints as the
    // stored float 1.20000005. The refused field is marked green, and its message appears once in
    // the message log.
    EXPECT_EQ(out,
              "Frm_Tovran_fak_klass.Txt_ksy.Text = \"1.10 \"\n"
              "ksys = 1.20000005\n"
              "Frm_Tovran_fak_klass.Txt_ksy.Text = \"1.2\"\n"
              "ksys = 1.20000005\n"
              "Frm_Tovran_fak_klass.Txt_ksy.BackColor = &H0000FF00\n"
              "recalculations = 2\n"
              "recalculations = 3\n"
              "load_duration_class = 5\n"
              "kmod = 1.10000002\n"
              "recalculations = 4\n"
              "message =  |  ksys < 1 Or >1.2\n");
}

TEST_F(WindowTest, BucklingWindowDistanceRulesAndRoundedDefault) {
    // A span of 3.456 m gives a first brace distance shown rounded to "3.46", yet pressing Enter
    // on the unedited field keeps 3.456 in the model. Field 2 is disabled because no third span is
    // in use.
    const std::string out = run(
        "type Txtfelt(0) 3.456\n"
        "key Txtfelt(0) Enter\n"
        "click Check_vipping\n"
        "click Cmd_input_vipping\n"
        "print frm_Tovran_vipp_input.Txt_l_stag(0).Text\n"
        "print frm_Tovran_vipp_input.Txt_l_stag(2).Enabled\n"
        "key frm_Tovran_vipp_input.Txt_l_stag(0) Enter\n"
        "print ltb_brace_spacing(1)\n"
        "print focus\n"
        "keys 0.30\n"
        "key frm_Tovran_vipp_input.Txt_l_stag(1) Enter\n"
        "print focus\n"
        "keys 0.31\n"
        "key frm_Tovran_vipp_input.Txt_l_stag(1) Enter\n"
        "print focus\n"
        "keys 2.01\n"
        "key frm_Tovran_vipp_input.Txt_le_fak(0) Enter\n"
        "keys 2.00\n"
        "key frm_Tovran_vipp_input.Txt_le_fak(0) Enter\n"
        "print ltb_lef_factor(1)\n"
        "click frm_Tovran_vipp_input.Cmd_ok\n"
        "messages\n");
    // 0.30 is refused because the rule is "=< 0.30", so focus stays in span 2's field; 0.31 is
    // accepted and focus moves to the first lef factor. There 2.01 is refused and 2.00 accepted,
    // and each refusal leaves one message.
    EXPECT_EQ(out,
              "frm_Tovran_vipp_input.Txt_l_stag(0).Text = \"3.46\"\n"
              "frm_Tovran_vipp_input.Txt_l_stag(2).Enabled = 0\n"
              "ltb_brace_spacing(1) = 3.45600009\n"
              "focus = frm_Tovran_vipp_input.Txt_l_stag(1)\n"
              "focus = frm_Tovran_vipp_input.Txt_l_stag(1)\n"
              "focus = frm_Tovran_vipp_input.Txt_le_fak(0)\n"
              "ltb_lef_factor(1) = 2\n"
              "message =  |  l_stag =< 0.30 m or > span\n"
              "message =  | lef_faktor < 0.2 or > 2.0 \n");
}

// The 2.5 typed for span 2 survives the trip to the definition window and back; it shows as
// "2.50", and its lef label is worked out from it.
TEST_F(WindowTest, BucklingWindowSpanHeadingsAndReturnFromTheDefinitionWindow) {
    // Span headings in the format " 0"; closing the definition window activates the input
    // window again: values refilled from the model, focus back in the first distance field.
    const std::string out = run(
        "click Check_vipping\n"
        "click Cmd_input_vipping\n"
        "print frm_Tovran_vipp_input.Lbl_felt_nr_vipp(0).Caption\n"
        "print frm_Tovran_vipp_input.Lbl_felt_nr_vipp(1).Caption\n"
        "print frm_Tovran_vipp_input.Lbl_felt_nr_vipp(2).Caption\n"
        "type frm_Tovran_vipp_input.Txt_l_stag(1) 2.5\n"
        "click frm_Tovran_vipp_input.Cmd_lef\n"
        "print frm_Tovran_vipp_le.Caption\n"
        "click frm_Tovran_vipp_le.Cmd_ok\n"
        "print focus\n"
        "print frm_Tovran_vipp_input.Txt_l_stag(0).BackColor\n"
        "print frm_Tovran_vipp_input.Txt_l_stag(1).Text\n"
        "print frm_Tovran_vipp_input.Lbl_leff(1).Caption\n"
        "click frm_Tovran_vipp_input.Cmd_ok\n"
        "messages\n");
    // Span 2: lef = 2.5 x 0.9 + 2 x 0.45 = 3.15 m (load at the top).
    EXPECT_EQ(out,
              "frm_Tovran_vipp_input.Lbl_felt_nr_vipp(0).Caption = \" 1\"\n"
              "frm_Tovran_vipp_input.Lbl_felt_nr_vipp(1).Caption = \" 2\"\n"
              "frm_Tovran_vipp_input.Lbl_felt_nr_vipp(2).Caption = \"\"\n"
              "frm_Tovran_vipp_le.Caption = \"Definision of lef/l\"\n"
              "focus = frm_Tovran_vipp_input.Txt_l_stag(0)\n"
              "frm_Tovran_vipp_input.Txt_l_stag(0).BackColor = &H0000FF00\n"
              "frm_Tovran_vipp_input.Txt_l_stag(1).Text = \"2.50\"\n"
              "frm_Tovran_vipp_input.Lbl_leff(1).Caption = \"3.15\"\n");
}

// The same windows with the Norwegian texts, driven through the platform directly.
class NorwegianWindows : public WindowTest {
protected:
    // The language and the buckling switch (ltb_check_off false) are set after Start_program, then
    // one design calculation runs, so the windows open over current results with buckling active.
    void SetUp() override {
        tovran::Reset_program();
        auto& p = tovran::platform::platform();
        p.use_headless_services();
        tovran::Start_program();
        tovran::model().ui_language = tovran::Language::Norwegian;
        tovran::model().ltb_check_off = tovran::kFalse;
        tovran::Run_design_calculation();
    }
    // Runs the control's click handler through the platform's fire rather than calling it
    // directly.
    static void click(tovran::platform::Control& c) { tovran::platform::platform().fire(c.on_click); }
    // Types text into a field and leaves it for another control, as a user does.
    static void enter(tovran::platform::Control& field, const std::string& text, tovran::platform::Control& next) {
        auto& p = tovran::platform::platform();
        // The field takes focus before its text is set, so moving focus to next counts as leaving
        // that field, which is where these tests expect the checks to run.
        p.set_focus(&field);
        field.set_text(text);
        p.set_focus(&next);
    }
    static std::string last_message() {
        const auto& shown = tovran::platform::platform().shown_messages();
        // With no message shown this gives an empty string instead of reading back() of an empty
        // list.
        return shown.empty() ? std::string() : shown.back().text;
    }
};

TEST_F(NorwegianWindows, CaptionsAndWarnings) {
    using tovran::platform::kColorGreen;
    auto& p = tovran::platform::platform();

    auto& classes = p.form("Frm_Tovran_fak_klass");
    classes.show(true);
    EXPECT_EQ(classes.caption(), "Klasser /faktorer");
    EXPECT_EQ(classes.ctl("Fra_lastvar").caption(), "Lastvarighets klasse");
    EXPECT_EQ(classes.ctl("Opt_Lastvarighet", 4).caption(), "Øyeblikks last");
    EXPECT_EQ(classes.ctl("Fra_klimaklasse").caption(), "Klima klasse");
    EXPECT_EQ(classes.ctl("Fra_ksy").caption(), "System styrke faktor");
    // 1.21 lies just above the 1.2 limit; the model keeps 1.1, the value the field held when the
    // window opened.
    enter(classes.ctl("Txt_ksy"), "1.21", classes.ctl("cmd_OK"));
    EXPECT_EQ(last_message(), " ksys < 1 eller >1.2");
    EXPECT_FLOAT_EQ(tovran::model().ksys, 1.1f);  // the value last accepted
    // While the field holds a refused value, OK does not close the window; only the query-close
    // handler fired below unloads it.
    click(classes.ctl("cmd_OK"));
    EXPECT_TRUE(classes.visible()) << "OK stays on the refused field";
    p.fire([&classes] { classes.Form_QueryClose(); });
    EXPECT_FALSE(p.form_loaded("Frm_Tovran_fak_klass"));

    auto& prop = p.form("frm_Tovran_Prop");
    prop.show(true);
    EXPECT_EQ(prop.caption(), "Tverrsnittsverdier ");
    EXPECT_EQ(prop.ctl("Fra_Iyy_Wyy").caption(), "(mm4), (mm3), (mm2)");
    click(prop.ctl("cmd_OK"));

    auto& input = p.form("frm_Tovran_vipp_input");
    input.show(true);
    EXPECT_EQ(input.caption(), "Vippeparametre");
    EXPECT_EQ(input.ctl("Fra_vipping").caption(), "Effektive vippelengde (m)og kcrit");
    EXPECT_EQ(input.ctl("Fra_angrepspunkt").caption(), "Angrepspunkt for last");
    EXPECT_EQ(input.ctl("Opt_angrepspunkt", 0).caption(), "Top av bjelke");
    EXPECT_EQ(input.ctl("Opt_angrepspunkt", 1).caption(), "Underkantav bjelke");

    auto& l0 = input.ctl("Txt_l_stag", 0);
    // 0.30 equals the lower limit and is refused ("=< 0.3"): focus returns to the field, which
    // turns green.
    enter(l0, "0.30", input.ctl("Txt_le_fak", 0));
    EXPECT_EQ(last_message(), " l_stag =< 0.3 m eller > feltlengde");
    EXPECT_EQ(p.focus(), &l0);
    EXPECT_EQ(l0.back_color(), kColorGreen);
    // 5 is accepted; that span is longer than 5 m, or the "> feltlengde" rule would refuse it.
    enter(l0, "5", input.ctl("Txt_le_fak", 0));
    auto& f0 = input.ctl("Txt_le_fak", 0);
    // 0.19 lies just below the 0.2 floor; the next entry, 0.9, lies inside 0.2 .. 2.0 and is
    // accepted.
    enter(f0, "0.19", input.ctl("Txt_l_stag", 1));
    EXPECT_EQ(last_message(), " lef_faktor < 0.2 or > 2.0  ");
    EXPECT_EQ(p.focus(), &f0);
    EXPECT_EQ(f0.back_color(), kColorGreen);
    enter(f0, "0.9", input.ctl("Txt_l_stag", 1));

    click(input.ctl("Cmd_lef"));
    // Cmd_lef loads the definition window; with Norwegian texts only the Norwegian picture is
    // visible.
    auto* definition = p.loaded_form("frm_Tovran_vipp_le");
    ASSERT_NE(definition, nullptr);
    EXPECT_EQ(definition->caption(), "Definisjon av lef/l");
    EXPECT_TRUE(definition->ctl("Pic_le_nor").visible());
    EXPECT_FALSE(definition->ctl("Pic_le_eng").visible());
    click(definition->ctl("Cmd_ok"));
    // Once every field holds an accepted value, Cmd_ok unloads the input window.
    click(input.ctl("Cmd_ok"));
    EXPECT_FALSE(p.form_loaded("frm_Tovran_vipp_input"));
}

}  // namespace
