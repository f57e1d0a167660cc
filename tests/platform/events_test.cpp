// Events of the toolkit-neutral layer: the program's own writes fire the handlers as the
// classic toolkit does, focus moves fire LostFocus then GotFocus, option buttons are exclusive
// per container, and key presses reach KeyPress before the focus moves.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/platform.h"

namespace {

using namespace tovran::platform;

class EventsTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform().reset();
        platform().register_form("frm_test", [] { return std::make_unique<Form>("frm_test"); });
        form = &platform().form("frm_test");
    }
    void TearDown() override { platform().reset(); }
    Form* form = nullptr;
    std::vector<std::string> log;
    void record(Control& c) {
        std::string n = c.qualified_name();
        c.on_click = [this, n] { log.push_back(n + ".Click"); };
        c.on_change = [this, n] { log.push_back(n + ".Change"); };
        c.on_got_focus = [this, n] { log.push_back(n + ".GotFocus"); };
        c.on_lost_focus = [this, n] { log.push_back(n + ".LostFocus"); };
    }
};

TEST_F(EventsTest, TextWriteFiresChangeOnlyWhenTheTextChanges) {
    Control& t = form->add(ControlKind::TextBox, "Txt");
    record(t);
    t.set_text("1");
    t.set_text("1");
    t.set_text("2");
    EXPECT_EQ(log, (std::vector<std::string>{"Txt.Change", "Txt.Change"}));
}

TEST_F(EventsTest, OptionsAreExclusivePerContainerAndClickOnlyOnChange) {
    Control& frame_a = form->add(ControlKind::Frame, "FraA");
    Control& frame_b = form->add(ControlKind::Frame, "FraB");
    Control& a0 = form->add(ControlKind::OptionButton, "OptA", 0, &frame_a);
    Control& a1 = form->add(ControlKind::OptionButton, "OptA", 1, &frame_a);
    Control& b0 = form->add(ControlKind::OptionButton, "OptB", -1, &frame_b);
    for (Control* c : {&a0, &a1, &b0}) record(*c);
    a0.set_value(kOptionTrue);
    b0.set_value(kOptionTrue);
    a1.set_value(kOptionTrue);
    a1.set_value(kOptionTrue);  // already chosen: no Click
    EXPECT_EQ(a0.value(), 0);
    EXPECT_EQ(a1.value(), kOptionTrue);
    EXPECT_EQ(b0.value(), kOptionTrue);  // another container keeps its choice
    EXPECT_EQ(log, (std::vector<std::string>{"OptA(0).Click", "OptB.Click", "OptA(1).Click"}));
}

TEST_F(EventsTest, ListsFireClickOnANewIndexButNotWhenFilledOrCleared) {
    Control& l = form->add(ControlKind::ComboBox, "Cmb");
    record(l);
    l.add_item("a");
    l.add_item("b");
    l.set_list_index(1);
    l.set_list_index(1);
    l.clear();
    EXPECT_EQ(log, (std::vector<std::string>{"Cmb.Click"}));
    EXPECT_EQ(l.list_index(), -1);
    EXPECT_THROW(l.set_list_index(0), std::out_of_range);
}

TEST_F(EventsTest, FocusFiresLostThenGotAndCopesWithAHandlerThatMovesItAgain) {
    Control& a = form->add(ControlKind::TextBox, "A");
    Control& b = form->add(ControlKind::TextBox, "B");
    Control& c = form->add(ControlKind::TextBox, "C");
    for (Control* k : {&a, &b, &c}) record(*k);
    platform().set_focus(&a);
    platform().set_focus(&b);
    EXPECT_EQ(log, (std::vector<std::string>{"A.GotFocus", "A.LostFocus", "B.GotFocus"}));
    // A refusing field takes the focus back while it is being left.
    log.clear();
    b.on_lost_focus = [&] {
        log.push_back("B.LostFocus");
        platform().set_focus(&b);
    };
    platform().set_focus(&c);
    EXPECT_EQ(platform().focus(), &b);
    EXPECT_EQ(log, (std::vector<std::string>{"B.LostFocus", "B.GotFocus"}));
}

TEST_F(EventsTest, FocusOnAnOptionDoesNotChooseIt) {
    Control& o = form->add(ControlKind::OptionButton, "Opt");
    record(o);
    platform().set_focus(&o);
    EXPECT_EQ(o.value(), 0);
    EXPECT_EQ(log, (std::vector<std::string>{"Opt.GotFocus"}));
}

TEST_F(EventsTest, EnterAndTabReachKeyPressAndTabMovesAlongTheTabOrderUnlessConsumed) {
    Control& a = form->add(ControlKind::TextBox, "A");
    Control& hidden = form->add(ControlKind::TextBox, "Hidden");
    Control& disabled = form->add(ControlKind::TextBox, "Disabled");
    Control& b = form->add(ControlKind::TextBox, "B");
    hidden.set_visible(false);
    disabled.set_enabled(false);
    std::vector<int> keys;
    a.on_key_press = [&](int& k) { keys.push_back(k); };
    platform().set_focus(&a);
    platform().press_key(a, kKeyEnter);
    EXPECT_EQ(platform().focus(), &a);
    platform().press_key(a, kKeyTab);
    EXPECT_EQ(platform().focus(), &b);  // hidden and disabled fields are passed over
    EXPECT_EQ(keys, (std::vector<int>{kKeyEnter, kKeyTab}));
    b.on_key_press = [](int& k) { k = 0; };
    platform().press_key(b, kKeyTab);
    EXPECT_EQ(platform().focus(), &b);
}

TEST_F(EventsTest, TabOrderNeighboursFromControlsInAndOutOfTheOrder) {
    // Made in this order, with the tab indices given: the order is a(1) b(3) e(6) f(7);
    // hidden, disabled, a field in a hidden frame, a label and the no-stop option are left out.
    Control& f = form->add(ControlKind::TextBox, "F");
    Control& opt = form->add(ControlKind::OptionButton, "Opt");
    Control& a = form->add(ControlKind::TextBox, "A");
    Control& hidden = form->add(ControlKind::TextBox, "Hidden");
    Control& b = form->add(ControlKind::CommandButton, "B");
    Control& disabled = form->add(ControlKind::TextBox, "Disabled");
    Control& label = form->add(ControlKind::Label, "Lbl");
    Control& frame = form->add(ControlKind::Frame, "Fra");
    Control& in_frame = form->add(ControlKind::TextBox, "InFrame", -1, &frame);
    Control& e = form->add(ControlKind::TextBox, "E");
    Control& pic = form->add(ControlKind::PictureBox, "Pic");
    const std::pair<Control*, int> indices[] = {
        {&f, 7}, {&opt, 4}, {&a, 1}, {&hidden, 2}, {&b, 3}, {&disabled, 5},
        {&label, 5}, {&frame, 0}, {&in_frame, 5}, {&e, 6}, {&pic, 0},
    };
    for (auto [c, i] : indices) c->set_tab_index(i);
    opt.set_tab_stop(false);
    pic.set_tab_stop(false);
    hidden.set_visible(false);
    disabled.set_enabled(false);
    frame.set_visible(false);
    const struct {
        Control* from;
        Control* previous;
        Control* next;
    } cases[] = {
        {&a, &f, &b},         // the first stop: back wraps to the last
        {&b, &a, &e},
        {&e, &b, &f},
        {&f, &e, &a},         // the last stop: on wraps to the first
        {&opt, &b, &e},       // no tab stop: its neighbours by its tab index 4
        {&pic, &f, &a},       // before every stop: back to the last
        {&disabled, &b, &e},  // out of the order as it cannot take the focus (tab index 5)
        {&label, &b, &e},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.from->name());
        EXPECT_EQ(platform().previous_in_tab_order(*k.from), k.previous);
        EXPECT_EQ(platform().next_in_tab_order(*k.from), k.next);
    }
    EXPECT_EQ(platform().first_in_tab_order(*form), &a);
    EXPECT_EQ(platform().last_in_tab_order(*form), &f);
    // With one stop left, that stop has no neighbour and is the neighbour of every other control.
    for (Control* c : {&a, &b, &e}) c->set_enabled(false);
    EXPECT_EQ(platform().previous_in_tab_order(f), nullptr);
    EXPECT_EQ(platform().next_in_tab_order(f), nullptr);
    EXPECT_EQ(platform().previous_in_tab_order(opt), &f);
    EXPECT_EQ(platform().next_in_tab_order(opt), &f);
    f.set_enabled(false);
    EXPECT_EQ(platform().previous_in_tab_order(opt), nullptr);
    EXPECT_EQ(platform().last_in_tab_order(*form), nullptr);
}

// Equal tab indices keep the order the controls were made in, also at the ends of the order:
// Tab into the window takes the first made of the lowest index, Shift+Tab the last made of the
// highest, and the neighbours walk the ties in order.
TEST_F(EventsTest, EqualTabIndicesKeepTheOrderTheControlsWereMadeIn) {
    Control& low1 = form->add(ControlKind::TextBox, "Low1");
    Control& high1 = form->add(ControlKind::TextBox, "High1");
    Control& low2 = form->add(ControlKind::TextBox, "Low2");
    Control& high2 = form->add(ControlKind::TextBox, "High2");
    for (Control* c : {&low1, &low2}) c->set_tab_index(1);
    for (Control* c : {&high1, &high2}) c->set_tab_index(2);
    EXPECT_EQ(platform().first_in_tab_order(*form), &low1);
    EXPECT_EQ(platform().last_in_tab_order(*form), &high2);
    EXPECT_EQ(platform().next_in_tab_order(low1), &low2);
    EXPECT_EQ(platform().next_in_tab_order(low2), &high1);
    EXPECT_EQ(platform().previous_in_tab_order(high2), &high1);
    platform().press_window_key(*form, Key::Tab);
    EXPECT_EQ(platform().focus(), &low1);
    platform().press_window_key(*form, Key::ShiftTab);
    EXPECT_EQ(platform().focus(), &high2);
}

TEST_F(EventsTest, ShiftTabMovesBackWithoutKeyPressAndTheFieldLeftIsChecked) {
    Control& a = form->add(ControlKind::TextBox, "A");
    Control& opt = form->add(ControlKind::OptionButton, "Opt");
    Control& b = form->add(ControlKind::TextBox, "B");
    Control& c = form->add(ControlKind::TextBox, "C");
    opt.set_tab_stop(false);
    for (Control* k : {&a, &opt, &b, &c}) record(*k);
    // A field's KeyPress takes the Tab key (9) to mean "on to the next field": Shift+Tab must
    // not reach it as such.
    b.on_key_press = [&](int& k) {
        log.push_back("B.KeyPress " + std::to_string(k));
        if (k == kKeyTab) {
            k = 0;
            platform().set_focus(&c);
        }
    };
    platform().set_focus(&b);
    log.clear();
    platform().press_key(b, Key::ShiftTab);
    EXPECT_EQ(platform().focus(), &a);
    EXPECT_EQ(log, (std::vector<std::string>{"B.LostFocus", "A.GotFocus"}));
    // From the option outside the order, back to the stop before it; from the first, to the last.
    platform().set_focus(&opt);
    platform().press_key(opt, Key::ShiftTab);
    EXPECT_EQ(platform().focus(), &a);
    platform().press_key(a, Key::ShiftTab);
    EXPECT_EQ(platform().focus(), &c);
    // A key in a control that has not the focus moves nothing.
    platform().press_key(b, Key::ShiftTab);
    EXPECT_EQ(platform().focus(), &c);
    // A refusing field keeps the focus.
    c.on_lost_focus = [&] { platform().set_focus(&c); };
    platform().press_key(c, Key::ShiftTab);
    EXPECT_EQ(platform().focus(), &c);
    // In a window where no control has the focus, Shift+Tab goes to the last stop, Tab to the first.
    c.on_lost_focus = nullptr;
    platform().set_focus(nullptr);
    platform().press_window_key(*form, Key::ShiftTab);
    EXPECT_EQ(platform().focus(), &c);
    platform().set_focus(nullptr);
    platform().press_window_key(*form, Key::Tab);
    EXPECT_EQ(platform().focus(), &a);
}

TEST_F(EventsTest, AFailingHandlerIsReportedAndTheProgramGoesOn) {
    Control& t = form->add(ControlKind::TextBox, "Txt");
    t.on_change = [] { throw std::runtime_error("boom"); };
    std::string reported;
    platform().on_handler_failure = [&](const std::exception& e) { reported = e.what(); };
    t.set_text("x");
    EXPECT_EQ(reported, "boom");
    EXPECT_EQ(t.text(), "x");
    platform().on_handler_failure = nullptr;
}

TEST_F(EventsTest, WindowsLoadOnFirstAccessAndUnloadForgetsThem) {
    int loads = 0;
    struct Counting : Form {
        int* n;
        explicit Counting(int* c) : Form("frm_count"), n(c) {}
        void Form_Load() override { ++*n; }
    };
    platform().register_form("frm_count", [&] { return std::make_unique<Counting>(&loads); });
    EXPECT_FALSE(platform().form_loaded("frm_count"));
    platform().form("frm_count").add(ControlKind::TextBox, "T");
    platform().form("frm_count");
    EXPECT_EQ(loads, 1);
    platform().form("frm_count").unload();
    EXPECT_FALSE(platform().form_loaded("frm_count"));
    EXPECT_EQ(platform().form("frm_count").find("T"), nullptr);
    EXPECT_EQ(loads, 2);
}

TEST_F(EventsTest, ModalShowRunsTheTestsHandlerHeadless) {
    platform().register_form("frm_modal", [] { return std::make_unique<Form>("frm_modal"); });
    bool ran = false;
    platform().set_modal_handler("frm_modal", [&](Form& f) {
        ran = f.visible() && f.modal();
        f.hide();
    });
    platform().form("frm_modal").show(true);
    EXPECT_TRUE(ran);
    EXPECT_FALSE(platform().form("frm_modal").visible());
}

TEST_F(EventsTest, ColoursKeepSystemButtonFaceApartFromPlainGrey) {
    Control& l = form->add(ControlKind::Label, "Lbl");
    EXPECT_EQ(l.back_color(), kColorButtonFace);
    EXPECT_NE(kColorButtonFace, kColorGrey);
    EXPECT_EQ(resolve_color(kColorGreen), 0x0000FF00u);
}

TEST_F(EventsTest, PictureUserScaleAndDisplayList) {
    Control& p = form->add(ControlKind::PictureBox, "Pic");
    p.move(0, 0, 1500, 3000);  // 100 x 200 pixels
    Surface& s = p.surface();
    s.scale(0, 100, 100, 0);
    EXPECT_DOUBLE_EQ(s.user_to_pixel_x(50), 50);
    EXPECT_DOUBLE_EQ(s.user_to_pixel_y(100), 0);
    EXPECT_DOUBLE_EQ(s.user_to_pixel_y(0), 200);
    s.line(0, 0, 100, 100);
    s.current_x = 10;
    s.current_y = 90;
    s.print("abc");
    ASSERT_EQ(s.ops().size(), 2u);
    EXPECT_EQ(s.ops()[1].text, "abc");
    EXPECT_DOUBLE_EQ(s.current_x, 0);
    EXPECT_LT(s.current_y, 90);  // y runs upward: the next line is lower
    s.cls();
    EXPECT_TRUE(s.ops().empty());
}

}  // namespace

namespace {

TEST(SurfaceScale, AStepKeepsTheScaleItWasDrawnWith) {
    using namespace tovran::platform;
    Surface s;
    s.set_size_twips(1500, 1500);  // 100 x 100 pixels
    s.scale(0, 0, 100, 100);       // pixels
    s.line(10, 10, 20, 20);
    s.scale(0, 100, 100, 0);       // percent, y upward
    s.line(10, 10, 20, 20);
    ASSERT_EQ(s.ops().size(), 2u);
    EXPECT_DOUBLE_EQ(s.op_to_pixel_y(s.ops()[0], 10), 10);  // drawn in pixels: stays at pixel 10
    EXPECT_DOUBLE_EQ(s.op_to_pixel_y(s.ops()[1], 10), 90);  // drawn in percent upward
}

}  // namespace
