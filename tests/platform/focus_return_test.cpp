// The keyboard as a desktop hands it on between windows: a window that closes gives the focus
// back to the control that had it as the window opened (with its GotFocus, so a field shows its
// focus colour and selection again), however the window goes; and the option buttons of one
// container are entered by Tab and Shift+Tab at their chosen option.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace {

using namespace tovran::platform;

class FocusReturnTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform().reset();
        // Each window with its text fields, made again when loaded again.
        const struct {
            const char* name;
            std::vector<const char*> fields;
        } windows[] = {{"main", {"A", "B"}}, {"dialog", {"D"}}, {"inner", {"X"}}};
        for (const auto& w : windows)
            platform().register_form(w.name, [w] {
                auto f = std::make_unique<Form>(w.name);
                for (const char* field : w.fields) f->add(ControlKind::TextBox, field);
                return f;
            });
        main = &platform().form("main");
        dialog = &platform().form("dialog");
        inner = &platform().form("inner");
        a = &main->ctl("A");
        b = &main->ctl("B");
        d = &dialog->ctl("D");
        x = &inner->ctl("X");
        for (Control* c : {a, b, d, x}) record(*c);
        main->show();
    }
    void TearDown() override { platform().reset(); }
    void record(Control& c) {
        const std::string n = c.qualified_name();
        c.on_got_focus = [this, n] { log.push_back(n + ".GotFocus"); };
        c.on_lost_focus = [this, n] { log.push_back(n + ".LostFocus"); };
    }
    // Opens a window from the running focus and puts the keyboard into `first`, as a window's
    // activation does.
    void open(Form& f, Control& first) {
        platform().fire([&] {
            f.show(true);
            platform().set_focus(&first);
        });
    }
    Form *main = nullptr, *dialog = nullptr, *inner = nullptr;
    Control *a = nullptr, *b = nullptr, *d = nullptr, *x = nullptr;
    std::vector<std::string> log;
};

TEST_F(FocusReturnTest, EveryWayOfClosingAWindowGivesTheFocusBackToTheControlThatHadIt) {
    const struct {
        const char* way;
        std::function<void(Form&)> close;
    } ways[] = {
        {"OK hides it", [](Form& f) { platform().fire([&f] { f.hide(); }); }},
        {"OK unloads it", [](Form& f) { platform().fire([&f] { f.unload(); }); }},
        {"the close box", [](Form& f) { platform().fire([&f] { f.Form_QueryClose(); }); }},
        {"Escape in its field", [](Form&) { platform().press_key(*platform().focus(), Key::Escape); }},
        {"hidden outside any handler", [](Form& f) { f.hide(); }},
    };
    for (const auto& w : ways) {
        SCOPED_TRACE(w.way);
        Form& f = platform().form("dialog");  // made again after an unload
        Control& field = f.ctl("D");
        record(field);
        platform().set_focus(b);
        open(f, field);
        field.set_text(w.way);  // typed, not yet stored: stored as the window goes
        log.clear();
        w.close(f);
        const Form* still = platform().loaded_form("dialog");
        EXPECT_FALSE(still && still->visible());
        EXPECT_EQ(platform().focus(), b);
        EXPECT_EQ(log, (std::vector<std::string>{"D.LostFocus", "B.GotFocus"}));
    }
}

TEST_F(FocusReturnTest, NestedWindowsGiveTheFocusBackOneByOneAndTogetherToTheFirstOpener) {
    platform().set_focus(b);
    open(*dialog, *d);
    open(*inner, *x);
    platform().fire([&] { inner->hide(); });
    EXPECT_EQ(platform().focus(), d);
    open(*inner, *x);
    // One handler closes both: the inner window's opener went with the outer window.
    platform().fire([&] {
        inner->hide();
        dialog->hide();
    });
    EXPECT_EQ(platform().focus(), b);
}

// A front end whose modal windows run a loop of their own: the user's actions in it are given.
class LoopingFrontend : public Frontend {
public:
    std::map<std::string, std::function<void()>> actions;  // by window
    bool run_modal(Form& f) override {
        if (auto it = actions.find(f.name()); it != actions.end()) it->second();
        return true;
    }
};

TEST_F(FocusReturnTest, InAModalWindowsLoopTheFocusComesBackAtTheEndOfTheActionThatClosedAWindow) {
    LoopingFrontend loops;
    platform().set_frontend(&loops);
    std::vector<std::string> seen;
    auto look = [&] { seen.push_back(platform().focus() ? platform().focus()->name() : "(none)"); };
    loops.actions["dialog"] = [&] {
        platform().set_focus(d);
        platform().fire([&] { inner->show(true); });  // a button of the dialog opens another window
        look();
        platform().fire([&] { dialog->hide(); });  // OK of the dialog
        look();
    };
    loops.actions["inner"] = [&] {
        platform().set_focus(x);
        platform().fire([&] { inner->hide(); });
        look();
    };
    platform().set_focus(b);
    platform().fire([&] { dialog->show(true); });
    platform().set_frontend(nullptr);
    EXPECT_EQ(seen, (std::vector<std::string>{"D", "D", "B"}));
}

TEST_F(FocusReturnTest, TheWindowActiveBeforeTakesItWhenTheOpenerCannot) {
    // Opened while no control had the focus: the control last focused in the window below.
    platform().set_focus(a);
    platform().set_focus(nullptr);
    open(*dialog, *d);
    platform().fire([&] { dialog->hide(); });
    EXPECT_EQ(platform().focus(), a);
    // The opener hidden meanwhile, and nothing else to take it in its window: no focus, no event.
    platform().set_focus(b);
    open(*dialog, *d);
    b->set_visible(false);
    d->set_text("1");
    log.clear();
    platform().fire([&] { dialog->hide(); });
    EXPECT_EQ(platform().focus(), nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"D.LostFocus"}));
}

// The control that opened the window and the window active before it are not always one: a
// window shown beside (a legend, say) without taking the keyboard is the latest active window
// below the one that closes, and has no control to take the keyboard. The opener takes it back.
TEST_F(FocusReturnTest, TheOpenerTakesItBackPastAWindowShownWithoutTheKeyboard) {
    platform().set_focus(b);
    platform().fire([&] { inner->show(); });
    ASSERT_EQ(platform().focus(), b);
    open(*dialog, *d);
    log.clear();
    platform().fire([&] { dialog->hide(); });
    EXPECT_EQ(platform().focus(), b);
    EXPECT_EQ(log, (std::vector<std::string>{"D.LostFocus", "B.GotFocus"}));
}

TEST_F(FocusReturnTest, AFocusThatTheProgramPlacesOrThatStaysIsLeftAlone) {
    // OK sends the focus on itself.
    platform().set_focus(b);
    open(*dialog, *d);
    log.clear();
    platform().fire([&] {
        dialog->hide();
        platform().set_focus(a);
    });
    EXPECT_EQ(platform().focus(), a);
    EXPECT_EQ(log, (std::vector<std::string>{"D.LostFocus", "A.GotFocus"}));
    // A window that never took the focus closes under a field that keeps it.
    platform().fire([&] { inner->show(); });
    log.clear();
    platform().fire([&] { inner->hide(); });
    EXPECT_EQ(platform().focus(), a);
    EXPECT_TRUE(log.empty());
    // A field's LostFocus closes its window while the user clicks into the main window: the
    // click decides.
    platform().set_focus(b);
    open(*dialog, *d);
    d->on_lost_focus = [&] { dialog->hide(); };
    log.clear();
    platform().set_focus(a);
    EXPECT_EQ(platform().focus(), a);
    EXPECT_EQ(log, (std::vector<std::string>{"A.GotFocus"}));
    record(*d);
    // One window takes over from another in one handler: the new one keeps the focus.
    platform().set_focus(b);
    open(*dialog, *d);
    platform().fire([&] {
        dialog->hide();
        inner->show(true);
        platform().set_focus(x);
    });
    EXPECT_EQ(platform().focus(), x);
    platform().fire([&] { inner->hide(); });
    EXPECT_EQ(platform().focus(), b);
}

TEST_F(FocusReturnTest, TabAndShiftTabEnterAGroupOfOptionsAtItsChosenOne) {
    Control& frame = main->add(ControlKind::Frame, "Fra");
    Control& other = main->add(ControlKind::Frame, "Other");
    std::vector<Control*> opt;
    for (int i = 0; i < 3; ++i) opt.push_back(&main->add(ControlKind::OptionButton, "Opt", i, &frame));
    Control& c = main->add(ControlKind::TextBox, "C");
    Control& lone = main->add(ControlKind::OptionButton, "Lone", -1, &other);
    Control& e = main->add(ControlKind::TextBox, "E");
    Platform& p = platform();
    // Nothing chosen: every option is a stop.
    EXPECT_EQ(p.next_in_tab_order(*b), opt[0]);
    EXPECT_EQ(p.previous_in_tab_order(c), opt[2]);
    const struct {
        int chosen;
        bool chosen_enabled;
        Control* tab_from_b;
        Control* shift_tab_from_c;
        Control* tab_from_chosen;
    } cases[] = {
        {1, true, opt[1], opt[1], &c},
        {2, true, opt[2], opt[2], &c},
        {0, true, opt[0], opt[0], &c},
        // A chosen option that cannot take the focus leaves the group to the others.
        {1, false, opt[0], opt[2], nullptr},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.chosen);
        for (Control* o : opt) o->set_enabled(true);
        opt[k.chosen]->set_value(kOptionTrue);
        opt[k.chosen]->set_enabled(k.chosen_enabled);
        EXPECT_EQ(p.next_in_tab_order(*b), k.tab_from_b);
        EXPECT_EQ(p.previous_in_tab_order(c), k.shift_tab_from_c);
        if (k.tab_from_chosen) {
            EXPECT_EQ(p.next_in_tab_order(*opt[k.chosen]), k.tab_from_chosen);
        }
        // The option of another container is a group of its own, unchosen and a stop.
        EXPECT_EQ(p.next_in_tab_order(c), &lone);
        EXPECT_EQ(p.previous_in_tab_order(e), &lone);
    }
    // Through the keys, into the group from both sides, and from a window without a focus.
    for (Control* o : opt) o->set_enabled(true);
    opt[1]->set_value(kOptionTrue);
    p.set_focus(&c);
    p.press_key(c, Key::ShiftTab);
    EXPECT_EQ(p.focus(), opt[1]);
    p.press_key(*opt[1], Key::ShiftTab);
    EXPECT_EQ(p.focus(), b);
    p.press_key(*b, Key::Tab);
    EXPECT_EQ(p.focus(), opt[1]);
    // Clicked into an unchosen option (the focus moves without choosing), Tab leaves the group.
    p.set_focus(opt[0]);
    p.press_key(*opt[0], Key::Tab);
    EXPECT_EQ(p.focus(), opt[1]) << "the chosen option stands after it in the order";
    p.set_focus(opt[2]);
    p.press_key(*opt[2], Key::Tab);
    EXPECT_EQ(p.focus(), &c);
}

}  // namespace
