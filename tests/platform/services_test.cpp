// The platform's services seen from the program: the classic message styles reach the typed
// message dialog and come back as classic answers, the services can be replaced by a test,
// and a window that a handler unloads stays alive until the handler has returned.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/headless.h"
#include "platform/platform.h"

namespace {

using namespace tovran::platform;

// A style is the sum of a buttons code and an icon code, and each of the 4 × 5 sums is decoded
// both ways: 4 + 48 = 52 must give YesNo and Exclamation, so each of classic_buttons and
// classic_icon has to pick its own part out of the sum.
TEST(ClassicMessageStyles, EveryStyleNumberGivesItsButtonsAndIcon) {
    struct Buttons {
        int code;
        MessageButtons buttons;
    };
    struct Icon {
        int code;
        MessageIcon icon;
    };
    const Buttons buttons[] = {{0, MessageButtons::Ok},
                               {1, MessageButtons::OkCancel},
                               {3, MessageButtons::YesNoCancel},
                               {4, MessageButtons::YesNo}};
    const Icon icons[] = {{0, MessageIcon::None},
                          {16, MessageIcon::Critical},
                          {32, MessageIcon::Question},
                          {48, MessageIcon::Exclamation},
                          {64, MessageIcon::Information}};
    for (const auto& b : buttons) {
        for (const auto& i : icons) {
            const int style = b.code + i.code;
            SCOPED_TRACE("style " + std::to_string(style));
            EXPECT_EQ(classic_buttons(style), b.buttons);
            EXPECT_EQ(classic_icon(style), i.icon);
        }
    }
    // Abort/Retry/Ignore, Retry/Cancel and the unused numbers are not offered; nor are icons
    // beyond Information. A program that asks for one hears about it.
    for (int style : {2, 5, 6, 7, 2 + 48, 5 + 16})
        EXPECT_THROW(classic_buttons(style), std::invalid_argument) << style;
    // 80, 96 and 112 lie past Information's 64. 4 + 80 = 84 checks that an offered buttons part
    // beside it does not save the icon from refusal.
    for (int style : {80, 96, 112, 4 + 80})
        EXPECT_THROW(classic_icon(style), std::invalid_argument) << style;
}

// Only these four answers are checked, the ones that the offered button sets (Ok, OkCancel, YesNo,
// YesNoCancel) can give.
TEST(ClassicMessageStyles, EveryAnswerGivesItsClassicNumber) {
    const std::pair<MessageAnswer, int> answers[] = {
        {MessageAnswer::Ok, 1}, {MessageAnswer::Cancel, 2}, {MessageAnswer::Yes, 6}, {MessageAnswer::No, 7}};
    for (const auto& [answer, number] : answers) EXPECT_EQ(classic_answer(answer), number) << number;
}

// A message dialog that keeps the typed calls it gets and answers from a list.
class CapturingDialog : public MessageDialog {
public:
    struct Call {
        std::string text, title;
        MessageButtons buttons;
        MessageIcon icon;
    };
    // The vector is the test's own, not the dialog's. The dialog is moved into the platform as a
    // unique_ptr, so the test reads the calls through its local vector afterwards.
    std::vector<Call>* calls;
    MessageAnswer reply;
    CapturingDialog(std::vector<Call>* c, MessageAnswer r) : calls(c), reply(r) {}
    MessageAnswer show(const std::string& text, MessageButtons b, MessageIcon i, const std::string& title) override {
        // Call is built in its aggregate order (text, title, buttons, icon), not in show's
        // parameter order, so the title goes second here.
        calls->push_back({text, title, b, i});
        return reply;
    }
};

// Resetting and reinstalling headless services both before and after each test keeps a dialog or
// scripted answers set by one test out of the next.
class MsgBoxTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform().reset();
        platform().use_headless_services();
    }
    void TearDown() override {
        platform().reset();
        platform().use_headless_services();
    }
};

TEST_F(MsgBoxTest, TheAdapterMakesTheTypedCallRecordsTheClassicStyleAndReturnsTheClassicAnswer) {
    std::vector<CapturingDialog::Call> calls;
    platform().set_message_dialog(std::make_unique<CapturingDialog>(&calls, MessageAnswer::No));
    EXPECT_EQ(MsgBox("Save the changes?", kMsgYesNoCancel + kMsgQuestion, "Tovran"), kAnswerNo);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].text, "Save the changes?");
    EXPECT_EQ(calls[0].title, "Tovran");
    EXPECT_EQ(calls[0].buttons, MessageButtons::YesNoCancel);
    EXPECT_EQ(calls[0].icon, MessageIcon::Question);
    const auto& shown = platform().shown_messages();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].title, "Tovran");
    EXPECT_EQ(shown[0].text, "Save the changes?");
    // The record keeps the classic style number, not the typed pair: 35 decodes, by the table in
    // the first test, to 3 for Yes/No/Cancel plus 32 for Question.
    EXPECT_EQ(shown[0].style, 35);
}

// Scripted answers are used first, one per call. Once the list is empty the first button answers:
// OkCancel gives Ok, YesNo and YesNoCancel give Yes, and the default style gives Ok. Every call is
// recorded, scripted or not, hence 5.
TEST_F(MsgBoxTest, HeadlessAnswersFromTheScriptElseWithTheFirstButton) {
    headless_message_dialog()->answers = {MessageAnswer::Cancel};
    EXPECT_EQ(MsgBox("a", kMsgOkCancel), kAnswerCancel);  // scripted
    EXPECT_EQ(MsgBox("b", kMsgOkCancel), kAnswerOk);       // first button
    EXPECT_EQ(MsgBox("c", kMsgYesNo + kMsgExclamation), kAnswerYes);
    EXPECT_EQ(MsgBox("d", kMsgYesNoCancel), kAnswerYes);
    EXPECT_EQ(MsgBox("e"), kAnswerOk);
    EXPECT_EQ(platform().shown_messages().size(), 5u);
}

// The refusal comes before anything is shown or recorded, so the list of shown messages stays
// empty.
TEST_F(MsgBoxTest, AStyleThatIsNotOfferedIsRefusedAndNotRecorded) {
    EXPECT_THROW(MsgBox("Abort, retry, ignore?", 2), std::invalid_argument);
    EXPECT_TRUE(platform().shown_messages().empty());
}

// ---- Unloading from a handler ------------------------------------------------------------

int g_destroyed = 0;

// Each handler is a lambda bound to this, so it acts on the instance that made it. The destructor
// counts destructions in g_destroyed, which the tests read to tell when a window really went.
class OkDialog : public Form {
public:
    OkDialog() : Form("frm_ok"), ok(add(ControlKind::CommandButton, "Cmd_OK")), note(add(ControlKind::TextBox, "Txt")) {
        ok.on_click = [this] { Cmd_OK_Click(); };
        note.on_change = [this] { Txt_Change(); };
    }
    ~OkDialog() override { ++g_destroyed; }
    void Form_Unload() override { unload_seen = true; }

    // After unload() this records what it can still see. The test's wrapper then reads those
    // members while the window is still alive.
    void Cmd_OK_Click() {
        unload();
        // Still here: the window goes only when the handler has returned.
        loaded_after_unload = platform().form_loaded("frm_ok");
        destroyed_during_handler = g_destroyed;
        caption_after_unload = ok.caption();
        // The registry has already forgotten this window, so a fresh access builds a new OkDialog
        // through the registered factory.
        fresh = &platform().form("frm_ok");  // a new access loads a fresh window
    }
    // The window is touched again after unload(), which works only because destruction waits for
    // the outermost handler to return.
    void Txt_Change() {
        // Unloads through a nested handler: the outer Click is still on the stack.
        ok.set_caption("Done");
        unload();
        note.set_visible(false);
    }

    Control& ok;
    Control& note;
    bool unload_seen = false;
    // The defaults are the opposite of what the tests expect (true, -1), so a handler that never
    // ran fails the checks.
    bool loaded_after_unload = true;
    int destroyed_during_handler = -1;
    std::string caption_after_unload;
    Form* fresh = nullptr;
};

// SetUp zeroes the destruction count and registers the factory, so dialog() hands each test a
// window built from that factory.
class UnloadTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform().reset();
        g_destroyed = 0;
        platform().register_form("frm_ok", [] { return std::make_unique<OkDialog>(); });
    }
    void TearDown() override { platform().reset(); }
    OkDialog& dialog() { return platform().form_as<OkDialog>("frm_ok"); }
};

// Everything is copied into seen inside the handler, because once fire returns the window has been
// destroyed (g_destroyed == 1) and d must not be read.
TEST_F(UnloadTest, AnOkHandlerThatUnloadsItsWindowCanStillTouchIt) {
    // The handler's own observations are copied out before the window goes.
    struct Seen {
        bool unload_seen, loaded;
        int destroyed;
        std::string caption;
        bool fresh_is_new;
    } seen{};
    OkDialog& d = dialog();
    d.ok.set_caption("OK");
    d.show();
    d.ok.on_click = [&d, &seen] {
        d.Cmd_OK_Click();
        seen = {d.unload_seen, d.loaded_after_unload, d.destroyed_during_handler, d.caption_after_unload,
                d.fresh != &d};
        EXPECT_FALSE(d.visible());
    };
    platform().fire(d.ok.on_click);
    EXPECT_TRUE(seen.unload_seen);
    EXPECT_FALSE(seen.loaded);  // forgotten by the registry at once
    EXPECT_EQ(seen.destroyed, 0);
    EXPECT_EQ(seen.caption, "OK");
    EXPECT_TRUE(seen.fresh_is_new);
    EXPECT_EQ(g_destroyed, 1);  // the old window, once the handler had returned
    Form* fresh = platform().loaded_form("frm_ok");
    ASSERT_NE(fresh, nullptr);
    // The fresh window is a separate instance: it is hidden, has seen no unload, and has an empty
    // caption, since "OK" was set on the old one.
    OkDialog& f = dynamic_cast<OkDialog&>(*fresh);
    EXPECT_FALSE(f.visible());
    EXPECT_FALSE(f.unload_seen);
    EXPECT_EQ(f.ok.caption(), "");
}

// Setting the text fires on_change and so Txt_Change, which unloads while this Click is still
// running. Destruction is deferred until fire returns, so d.ok stays usable inside the click.
TEST_F(UnloadTest, AWindowUnloadedInANestedHandlerGoesAfterTheOutermost) {
    OkDialog& d = dialog();
    d.show();
    int destroyed_in_click = -1;
    bool loaded_in_click = true;
    d.ok.on_click = [&] {
        d.note.set_text("x");  // Change unloads the window
        destroyed_in_click = g_destroyed;
        loaded_in_click = platform().form_loaded("frm_ok");
        d.ok.set_caption(d.ok.caption() + "!");
    };
    platform().fire(d.ok.on_click);
    EXPECT_EQ(destroyed_in_click, 0);
    EXPECT_FALSE(loaded_in_click);
    EXPECT_EQ(g_destroyed, 1);
    EXPECT_FALSE(platform().form_loaded("frm_ok"));
}

// With no handler on the stack, unload() destroys the window during the call itself.
TEST_F(UnloadTest, OutsideAHandlerUnloadDestroysAtOnce) {
    dialog().unload();
    EXPECT_EQ(g_destroyed, 1);
    EXPECT_FALSE(platform().form_loaded("frm_ok"));
}

// fire catches the throw, passes it to on_handler_failure, and still destroys the window that was
// unloaded before the throw.
TEST_F(UnloadTest, AFailingHandlerStillLetsItsUnloadedWindowGo) {
    OkDialog& d = dialog();
    d.ok.on_click = [&d] {
        d.unload();
        throw std::runtime_error("broken");
    };
    std::string reported;
    platform().on_handler_failure = [&](const std::exception& e) { reported = e.what(); };
    platform().fire(d.ok.on_click);
    // The hook is cleared so that a lambda referring to the local reported is not left installed
    // once this test returns.
    platform().on_handler_failure = nullptr;
    EXPECT_EQ(reported, "broken");
    EXPECT_EQ(g_destroyed, 1);
}

}  // namespace
