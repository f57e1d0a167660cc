// A project opened from its file looks exactly as it looked when its values were entered by hand:
// every control of the main window has the same text, caption, state, value, list position and
// place. Each case builds a beam by hand, saves it, opens it in a freshly started program and
// compares the two screens control by control.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <sstream>
#include <string>

#include "model/editing_fixture.h"
#include "platform/format.h"
#include "windows/main/main_window.h"

namespace {

namespace fs = std::filesystem;
using namespace tovran;
using testing_editing::Editing;

using Screen = std::map<std::string, std::string>;

// A field's text as the user reads it. The program writes the kc90 and bearing lengths it sets
// itself with one decimal fewer or more than an entered value; both read as the same number.
std::string Text_as_read(const platform::Control& c) {
    if ((c.name() == "Txt_kc90" || c.name() == "Txt_opp_L") && !c.text().empty())
        return platform::Format(std::stof(c.text()), "0.00");
    return c.text();
}

// The window's own colour is white on screen, like an accepted field.
std::string Colour_as_seen(platform::Color c) {
    return std::to_string(c == platform::kColorWindow ? platform::kColorWhite : c);
}

// What a user sees of every control of the main window (hidden ones as hidden only). The free
// sizes are kept in the file only as the section in force has them: while a standard size is
// chosen their disabled fields show that size after opening.
Screen Main_window_screen() {
    Screen s;
    const bool standard = main_window().ctl("Opt_stand").value() == platform::kOptionTrue;
    for (const auto& c : main_window().controls()) {
        const std::string n = c->qualified_name() + ".";
        s[n + "Visible"] = c->visible() ? "-1" : "0";
        if (!c->shown() || c->kind() == platform::ControlKind::Menu) continue;
        s[n + "Enabled"] = c->enabled() ? "-1" : "0";
        if (!(standard && (c->name() == "Txt_b1" || c->name() == "Txt_h1"))) s[n + "Text"] = Text_as_read(*c);
        s[n + "Caption"] = c->caption();
        s[n + "Value"] = std::to_string(c->value());
        s[n + "ListIndex"] = std::to_string(c->list_index());
        s[n + "BackColor"] = Colour_as_seen(c->back_color());
        s[n + "Place"] = platform::Format(c->left_twips(), "0") + " " + platform::Format(c->top_twips(), "0");
    }
    return s;
}

std::string Differences(const Screen& by_hand, const Screen& opened) {
    std::ostringstream out;
    for (const auto& [key, value] : by_hand) {
        auto it = opened.find(key);
        const std::string other = it == opened.end() ? "(none)" : it->second;
        if (other != value) out << key << ": by hand \"" << value << "\", opened \"" << other << "\"\n";
    }
    return out.str();
}

class OpenShowsAsTyped : public Editing {
protected:
    void Compare_after_open(const std::function<void()>& enter_by_hand) {
        const fs::path file = fs::temp_directory_path() / ("tovran-open-as-typed-" + std::to_string(::getpid()) + "-" +
                                                            ::testing::UnitTest::GetInstance()->current_test_info()->name() +
                                                            ".tvrn");
        fs::remove(file);
        enter_by_hand();
        Leave();
        ASSERT_TRUE(Results_are_current());
        platform::headless_file_dialogs()->answers.push_back(file.string());
        Run_file_menu_command(3);
        ASSERT_TRUE(fs::exists(file));
        // Leave the focus where opening leaves it, so that no field is green on one side only.
        Leave();
        const Screen by_hand = Main_window_screen();

        Start();
        platform::headless_file_dialogs()->answers.push_back(file.string());
        Run_file_menu_command(1);
        ASSERT_TRUE(Results_are_current());
        Leave();
        const Screen opened = Main_window_screen();
        fs::remove(file);
        EXPECT_EQ(Differences(by_hand, opened), "");
    }
};

TEST_F(OpenShowsAsTyped, FiveSpansWithTheBucklingCheckOnAndAFreeEnd) {
    Compare_after_open([] {
        Choose_span_count(5);
        for (int i = 0; i < 5; ++i) Enter_value(C("Txtfelt", i), std::to_string(3 + i) + ".5");
        Pick_support(false, 0);
        Click(C("Opt_valg"));
        Enter_value(C("Txt_b1"), "140");
        Enter_value(C("Txt_h1"), "450");
        Click(C("Check_vipping"));
    });
}

TEST_F(OpenShowsAsTyped, ACircularSectionOnThreeSpans) {
    Compare_after_open([] {
        Choose_span_count(3);
        Click(C("Opt_valg"));
        Click(C("Opt_circle"));
        Enter_value(C("Txt_d"), "400");
    });
}

TEST_F(OpenShowsAsTyped, AStandardSectionWithTheBucklingCheckOff) {
    Compare_after_open([] {
        Choose_span_count(4);
        Click(C("Opt_laminert"));
        C("Cmb_st_dim").set_list_index(3);
    });
}

}  // namespace
