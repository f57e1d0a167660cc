// The life cycle of a numeric field (focus, accept, refuse, mismatch) and the main window's
// own fields: project texts, Enter movement, the locale's decimal separator.
#include <gtest/gtest.h>

#include "app/recalc.h"
#include "windows/common/fields.h"
#include "windows/main/main_window.h"
#include "model/model.h"
#include "app/startup.h"
#include "platform/headless.h"
#include "support/started_program.h"

namespace {

using namespace tovran;
using platform::Control;

// Adds, on top of a started program, a window with one checked field and a second field that only
// serves to take the focus away.
class FieldLifeCycle : public testing_support::StartedProgram {
protected:
    void SetUp() override {
        StartedProgram::SetUp();
        // A field of a small window of its own, with a rule of "greater than 0".
        platform::platform().register_form("frm_field_test", [] {
            auto f = std::make_unique<platform::Form>("frm_field_test");
            f->add(platform::ControlKind::TextBox, "Txt_value");
            f->add(platform::ControlKind::TextBox, "Txt_other");
            return f;
        });
        form = &platform::platform().form("frm_field_test");
        form->show(false);
        field = &form->ctl("Txt_value");
        other = &form->ctl("Txt_other");
        // The field is wired to the shared focus helpers. A rule is built at each lost focus:
        // store into stored, accept only v > 0, warn in both languages, and show two decimals.
        field->on_got_focus = [this] { Field_got_focus(*field); };
        field->on_lost_focus = [this] {
            FieldRule rule;
            rule.store = [this](float v) { stored = v; };
            rule.accept = [](float v) { return v > 0; };
            rule.warn = [] { Show_field_warning("Must be > 0", "Må være > 0"); };
            rule.format = "0.00";
            Field_lost_focus(*field, rule);
        };
    }
    // The text is set while the field has the focus, so moving the focus to the other field runs
    // the lost-focus rule on that text.
    void leave_with(const std::string& text) {
        platform::platform().set_focus(field);
        field->set_text(text);
        platform::platform().set_focus(other);
    }
    platform::Form* form = nullptr;
    Control* field = nullptr;
    Control* other = nullptr;
    // No case stores -99, so a case that leaves stored at -99 shows that store was never called.
    float stored = -99;
};

TEST_F(FieldLifeCycle, AcceptedRefusedAndMismatch) {
    struct Case {
        bool comma;
        const char* typed;
        bool recalculates;
        float stored;
        const char* text_after;
        platform::Color colour;
        bool focus_back;
        const char* message;
    };
    // Worked examples: in a period locale, "2,5" is read as 2.5 and shown as "2.50", and "0" is
    // stored and then refused. There "abc" reads as 0, so the rule, not a mismatch, refuses it. In
    // a comma locale, "abc" and "1e50" store nothing and get their own messages.
    const Case cases[] = {
        {false, "2,5", true, 2.5f, "2.50", platform::kColorWhite, false, nullptr},
        {false, "0", false, 0.0f, "0", platform::kColorGreen, true, "Must be > 0"},
        {false, "abc", false, 0.0f, "abc", platform::kColorGreen, true, "Must be > 0"},
        {true, "2.5", true, 2.5f, "2,50", platform::kColorWhite, false, nullptr},
        {true, "abc", false, -99.0f, "abc", platform::kColorGreen, true, "Input string mismatch "},
        {true, "1e50", false, -99.0f, "1e50", platform::kColorGreen, true, "The number is too large"},
    };
    for (const auto& c : cases) {
        // The model flag and the headless locale are set together so that the two agree.
        model().decimal_comma = c.comma ? kTrue : kFalse;
        platform::headless_locale()->set_decimal_separator(c.comma ? ',' : '.');
        stored = -99;
        std::size_t shown = platform::platform().shown_messages().size();
        int runs = Recalculation_count();
        leave_with(c.typed);
        EXPECT_EQ(Recalculation_count() - runs, c.recalculates ? 1 : 0) << c.typed;
        EXPECT_FLOAT_EQ(stored, c.stored) << c.typed;
        EXPECT_EQ(field->text(), c.text_after) << c.typed;
        EXPECT_EQ(field->back_color(), c.colour) << c.typed;
        EXPECT_EQ(platform::platform().focus() == field, c.focus_back) << c.typed;
        if (c.message) {
            ASSERT_EQ(platform::platform().shown_messages().size(), shown + 1) << c.typed;
            EXPECT_EQ(platform::platform().shown_messages().back().text, c.message);
            EXPECT_EQ(platform::platform().shown_messages().back().style, platform::kMsgExclamation);
        } else {
            EXPECT_EQ(platform::platform().shown_messages().size(), shown) << c.typed;
        }
        if (platform::platform().focus() == field) {
            // Whenever the focus comes back to the field, its whole text is selected again.
            EXPECT_EQ(field->sel_start(), 0);  // the text is selected again
            EXPECT_EQ(field->sel_length(), static_cast<int>(field->text().size()));
        }
        // Clearing the focus lets the next case's leave_with start from a field that does not hold
        // it.
        platform::platform().set_focus(nullptr);
    }
}

// While loading, the focus leaves the colour alone. Once loading is off, a new focus turns the
// field green and selects all of its text.
TEST_F(FieldLifeCycle, FocusTurnsAFieldGreenAndSelectsItsTextButNotWhileLoading) {
    field->set_text("12.5");
    model().loading_in_progress = kTrue;
    platform::platform().set_focus(field);
    EXPECT_NE(field->back_color(), platform::kColorGreen);
    // The focus is cleared so that the second set_focus is a real change of focus.
    platform::platform().set_focus(nullptr);
    model().loading_in_progress = kFalse;
    platform::platform().set_focus(field);
    EXPECT_EQ(field->back_color(), platform::kColorGreen);
    EXPECT_EQ(field->sel_start(), 0);
    EXPECT_EQ(field->sel_length(), static_cast<int>(field->text().size()));
}

TEST_F(FieldLifeCycle, AFailureInsideTheRecalculationIsReportedAndEndsLoading) {
    // The lost-focus handler is replaced by one that sets the loading flag and then throws inside
    // the trap.
    field->on_lost_focus = [this] {
        With_field_trap(*field, [] {
            model().loading_in_progress = kTrue;
            throw std::runtime_error("disk full");
        });
    };
    leave_with("1");
    // The trap clears the loading flag, gives the focus back, and shows a fixed prefix followed by
    // the exception's text.
    EXPECT_EQ(model().loading_in_progress, kFalse);
    EXPECT_EQ(platform::platform().focus(), field);
    EXPECT_EQ(platform::platform().shown_messages().back().text, "The input could not be processed: disk full");
}

TEST(MainWindowFields, ProjectTextIsCutOrPaddedTo60AndEnterMovesOn) {
    // The program is reset before and after, so its global state does not pass between tests.
    Reset_program();
    Start_program();
    auto& p = platform::platform();
    // Worked example: "Project 1" has 9 characters, plus 51 spaces, making 60, and all of it is
    // selected.
    EXPECT_EQ(MW("txtprosjekt").text(), "Project 1" + std::string(51, ' '));
    EXPECT_EQ(MW("txtprosjekt").sel_length(), 60);
    p.set_focus(&MW("txtprosjekt"));
    MW("txtprosjekt").set_text(std::string(70, 'x'));
    // Enter cuts the 70 characters typed to 60, stores them, whitens the field and moves on to the
    // beam id.
    p.press_key(MW("txtprosjekt"), platform::kKeyEnter);
    EXPECT_EQ(model().project_name.str(), std::string(60, 'x'));
    EXPECT_EQ(p.focus(), &MW("txtid"));
    EXPECT_EQ(MW("txtprosjekt").back_color(), platform::kColorWhite);
    // With three spans Enter in the beam id goes to the option of three spans.
    model().span_count = 3;
    p.press_key(MW("txtid"), platform::kKeyEnter);
    EXPECT_EQ(p.focus(), &MW("Optfelt", 2));
    EXPECT_EQ(MW("Optfelt", 2).value(), 0);  // focus alone does not choose it
    Reset_program();
}

TEST(MainWindowFields, EnterInTheLastSpanFieldGoesToTheBeamSketch) {
    Reset_program();
    Start_program();
    auto& p = platform::platform();
    p.set_focus(&MW("Txtfelt", 0));
    p.press_key(MW("Txtfelt", 0), platform::kKeyEnter);
    EXPECT_EQ(p.focus(), &MW("Txtfelt", 1));
    // Tab from the second span field also goes to the beam sketch.
    p.press_key(MW("Txtfelt", 1), platform::kKeyTab);
    EXPECT_EQ(p.focus(), &MW("Picfelt"));
    Reset_program();
}

TEST(MainWindowFields, DecimalSeparatorOfTheLocaleIsDetectedAtStartUp) {
    // The locale is set before Start_program, since the separator is read at start-up.
    for (char sep : {'.', ','}) {
        Reset_program();
        platform::platform().use_headless_services();
        platform::headless_locale()->set_decimal_separator(sep);
        Start_program();
        EXPECT_EQ(model().decimal_comma, sep == ',' ? kTrue : kFalse);
        Reset_program();
    }
    // Restores fresh headless services for the tests that follow.
    platform::platform().use_headless_services();
}

}  // namespace

namespace {

// A value is judged as its field shows it: what the fixed format rounds to 0 is 0.
TEST(ValueAsShown, WhatTheFormatShowsAsZeroIsZero) {
    struct Case {
        float value;
        const char* format;
        float judged;
    };
    // Worked examples: with "0.00", 0.004 shows 0.00 and is judged 0, while 0.006 shows 0.01 yet
    // comes back unchanged, not rounded. An empty format keeps even 1e-40, and the extremes near
    // 3.4e38 pass through.
    const Case cases[] = {
        {1e-40f, "0", 0.0f},
        {0.4f, "0", 0.0f},
        {0.6f, "0", 0.6f},
        {1e-40f, "00", 0.0f},
        {0.004f, "0.00", 0.0f},
        {0.006f, "0.00", 0.006f},
        {-1e-40f, "0.000", 0.0f},
        {0.0004f, "0.000", 0.0f},
        {0.0006f, "0.000", 0.0006f},
        {3.4e38f, "0", 3.4e38f},
        {-3.4e38f, "0.00", -3.4e38f},
        {1e-40f, "", 1e-40f},
        {90.0f, "0", 90.0f},
        {0.0f, "0.0", 0.0f},
    };
    // An exact compare, since any value not shown as zero must come back exactly as it was given.
    for (const Case& c : cases)
        EXPECT_EQ(tovran::Value_as_shown(c.value, c.format), c.judged) << c.value << " as " << c.format;
}

}  // namespace
