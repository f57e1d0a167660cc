// Commands and menus of the main window: the windows they open, the language and expression
// buttons, and the two printouts.
#include "editing_fixture.h"

#include "model/messages.h"

namespace tovran::testing_editing {
namespace {

// Every registered form other than the main window gets a modal handler that records the form's
// name in opened and hides it again, so a command that shows a window returns at once and the test
// can see which window it asked for.
class Commands : public Editing {
protected:
    void SetUp() override {
        // The base SetUp runs first, so the program is started and its forms are registered before
        // the loop reads registered_forms().
        Editing::SetUp();
        for (const std::string& name : P().registered_forms())
            if (name != "frm_Tovran_Main")
                P().set_modal_handler(name, [this](platform::Form& f) {
                    opened.push_back(f.name());
                    f.hide();
                });
    }
    // The names of the windows shown since the last clear, in order; each test clears it before
    // the command it checks.
    std::vector<std::string> opened;
};

// For each control, its click handler must exist and must open exactly the named window, or
// nothing when that window is not among the registered forms.
TEST_F(Commands, ButtonsAndMenusOpenTheirWindows) {
    const struct {
        const char* control;
        int index;
        const char* window;
    } cases[] = {
        {"Cmdegenlast", -1, "frm_T_egenlast"},
        {"Picegenlast", -1, "frm_T_egenlast"},
        {"Cmdnyttelast", -1, "frm_T_nyttelast"},
        {"Picnyttelast", -1, "frm_T_nyttelast"},
        {"Cmdnyttelast_2", -1, "frm_T_nyttelast_2"},
        {"Cmd_grid_krefter", -1, "frm_T_grid_mom_Shear_disp_comb"},
        {"cmd_detres", -1, "frm_Tovran_detailedresult"},
        {"Cmd_loadcomb2", -1, "frm_T_comb1"},
        {"Cmd_input_vipping", -1, "frm_Tovran_vipp_input"},
        {"Cmd_vipp_text", -1, "frm_Tovran_vipp"},
        {"Cmd_opplegg", -1, "frm_Tovran_opplegg"},
        {"Cmd_tverrsnitt", -1, "frm_Tovran_Prop"},
        {"mnusetup", -1, "frm_Tovran_default"},
        {"mnuklasse", -1, "Frm_Tovran_fak_klass"},
        {"mnuabout", -1, "frm_Tovran_about"},
    };
    // The registered names are read once, after SetUp, and each case's window is looked up in this
    // list.
    const auto registered = P().registered_forms();
    for (const auto& k : cases) {
        SCOPED_TRACE(k.control);
        opened.clear();
        Control& c = C(k.control, k.index);
        // ASSERT stops this case before fire() is called with an empty handler.
        ASSERT_TRUE(c.on_click);
        P().fire(c.on_click);
        // A window whose subsystem has not registered it yet opens nothing.
        if (std::find(registered.begin(), registered.end(), k.window) == registered.end()) {
            EXPECT_TRUE(opened.empty());
            continue;
        }
        // Exactly one window per command: a second entry would mean the handler also opened some
        // other form.
        ASSERT_EQ(opened.size(), 1u);
        EXPECT_EQ(opened[0], k.window);
    }
}

TEST_F(Commands, LoadButtonsHideTheOtherLoadWindow) {
    // This handler neither records nor hides, so frm_T_egenlast is still shown when the second
    // load button is pressed.
    P().set_modal_handler("frm_T_egenlast", [](platform::Form&) {});  // stays open
    Click(C("Cmdegenlast"));
    ASSERT_TRUE(P().form("frm_T_egenlast").visible());
    Click(C("Cmdnyttelast"));
    EXPECT_FALSE(P().form("frm_T_egenlast").visible());
}

// With combination type 2 chosen, the same button that opened frm_T_comb1 in the first test must
// open frm_T_comb2; this is checked only when that form is registered.
TEST_F(Commands, CombinationPictureFollowsTheCombinationType) {
    Click(C("Opt_loadcomb2"));
    opened.clear();
    Click(C("Cmd_loadcomb2"));
    const auto registered = P().registered_forms();
    if (std::find(registered.begin(), registered.end(), "frm_T_comb2") != registered.end()) {
        ASSERT_EQ(opened.size(), 1u);
        EXPECT_EQ(opened[0], "frm_T_comb2");
    }
}

TEST_F(Commands, FormulaWindowByNationalChoice) {
    const struct {
        const char* annex;
        const char* window;  // "" for none
    } cases[] = {{"Euc", "Frm_Tovran_loadcomb_ec"},
                 {"Swe", "frm_Tovran_loadcomb_sw"},
                 {"Nor", "Frm_Tovran_loadcomb_no"},
                 {"Use", ""}};
    const auto registered = P().registered_forms();
    for (const auto& k : cases) {
        SCOPED_TRACE(k.annex);
        opened.clear();
        M().annex_code = Annex_from_text(k.annex);
        P().fire(C("Cmd_610a_b").on_click);
        // A window is expected only when the case names one and that form is registered; "Use"
        // names none, so its button must open nothing.
        const bool expect = *k.window && std::find(registered.begin(), registered.end(), k.window) != registered.end();
        ASSERT_EQ(opened.size(), expect ? 1u : 0u);
        if (expect) {
            EXPECT_EQ(opened[0], k.window);
        }
    }
    // With loading_in_progress set, the button opens nothing even though an annex code is set.
    M().loading_in_progress = kTrue;
    M().annex_code = Annex::Recommended;
    opened.clear();
    P().fire(C("Cmd_610a_b").on_click);
    EXPECT_TRUE(opened.empty());
}

// Each language button and each equation option causes exactly one recalculation; runs is
// pre-incremented at each check, so the count must rise by one per step. Cmd_start's caption
// follows the language.
TEST_F(Commands, LanguageButtonsAndExpressionsRecalculate) {
    int runs = Recalculation_count();
    P().fire(C("Cmd_nor").on_click);
    EXPECT_EQ(M().ui_language, Language::Norwegian);
    EXPECT_EQ(C("Cmd_start").caption(), "Opplager");
    EXPECT_EQ(Recalculation_count(), ++runs);
    P().fire(C("Cmd_eng").on_click);
    EXPECT_EQ(M().ui_language, Language::English);
    EXPECT_EQ(C("Cmd_start").caption(), "Support");
    EXPECT_EQ(Recalculation_count(), ++runs);
    Click(C("Opt_610b"));
    EXPECT_EQ(M().combination_equation, CombinationEquation::Eq610b);
    EXPECT_EQ(Recalculation_count(), ++runs);
    Click(C("Opt_610a"));
    EXPECT_EQ(M().combination_equation, CombinationEquation::Eq610a);
    EXPECT_EQ(Recalculation_count(), ++runs);
}

// With a span length missing the captions change at once, then the recalculation stops at its
// input check with message 500.
TEST_F(Commands, LanguageButtonWhileTheRecalculationIsBlocked) {
    // An empty first span length is the missing input that blocks the recalculation.
    Enter_value(C("Txtfelt", 0), "");
    // Messages are counted from here, so only those raised by the language button are checked.
    const std::size_t shown = Message_count();
    P().fire(C("Cmd_nor").on_click);
    EXPECT_EQ(C("Cmd_start").caption(), "Opplager");
    const auto messages = Messages_since(shown);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, Catalogue_message(500, true).text);
}

// Each step queues one print-dialog answer before firing the menu. documents_ended is cumulative:
// 1, 2, 2, 3. mnumax1 leaves printout_kind empty, mnumax2 sets "max2", and a cancelled mnumax2
// prints nothing and keeps "max2".
TEST_F(Commands, PrintoutsPrintOnlyCurrentResults) {
    auto* h = platform::headless_printer();
    ASSERT_TRUE(Results_are_current());
    const struct {
        const char* menu;
        bool dialog_ok;
        const char* kind_after;
        int documents;
    } steps[] = {
        {"mnumax1", true, "", 1},
        {"mnumax2", true, "max2", 2},
        {"mnumax2", false, "max2", 2},  // cancelled: nothing printed, the kind stays
        {"mnumax1", true, "", 3},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.menu);
        h->dialog_answers.push_back(s.dialog_ok);
        P().fire(C(s.menu).on_click);
        EXPECT_EQ(M().printout_kind, s.kind_after);
        EXPECT_EQ(h->documents_ended, s.documents);
    }
    // Refused input: the results on show belong to another beam, so nothing is printed.
    Enter_value(C("Txt_opp_L", 1), "0");
    // Taken after the refused input, so only the message raised by the printout command is
    // counted.
    const std::size_t shown = Message_count();
    h->dialog_answers.clear();
    // One answer is queued; if it is still there after the command, no print dialog was asked for.
    h->dialog_answers.push_back(true);
    P().fire(C("mnumax2").on_click);
    EXPECT_EQ(h->documents_ended, 3);
    EXPECT_EQ(h->dialog_answers.size(), 1u);  // no print dialog either
    const auto messages = Messages_since(shown);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, Catalogue_message(500, false).text);
    // Correcting the input prints again.
    Enter_value(C("Txt_opp_L", 1), "100");
    // With the bearing length accepted, the results are current again and a fourth document is
    // printed.
    P().fire(C("mnumax2").on_click);
    EXPECT_EQ(h->documents_ended, 4);
}

TEST_F(Commands, FileCommandsKeepTheCaption) {
    const std::string caption = main_window().caption();
    // The caption is cleared first, so equality afterwards shows that the file command itself
    // stored the main window's caption.
    M().saved_caption.clear();
    P().fire(C("mnufileitem", 2).on_click);
    EXPECT_EQ(M().saved_caption, caption);
}

TEST_F(Commands, LeavingTheProjectTextRecalculatesNothing) {
    const int runs = Recalculation_count();
    Enter_value(C("txtprosjekt"), "Bridge");
    // Only the first six characters are compared, because project_name is read back through str()
    // rather than compared whole.
    EXPECT_EQ(M().project_name.str().substr(0, 6), "Bridge");
    EXPECT_EQ(Recalculation_count(), runs);
}

}  // namespace
}  // namespace tovran::testing_editing
