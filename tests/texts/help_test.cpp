// Help > Contents asks for the help at its table of contents in the language in force, every
// time it is chosen, changes nothing, and says so once when the help cannot be shown.
#include <gtest/gtest.h>

#include <vector>

#include "app/recalc.h"
#include "runner/scenario.h"
#include "support/started_program.h"

namespace tovran {
namespace {

using platform::HelpLanguage;
using testing_support::P;

class HelpContents : public testing_support::StartedProgram {
protected:
    static void Choose_contents() { P().fire(main_ui().mnuhelpcontents.on_click); }
    static platform::HeadlessHelpViewer& Viewer() { return *platform::headless_help_viewer(); }
};

TEST_F(HelpContents, OpensTheContentsInTheLanguageInForceEachTimeAndChangesNothing) {
    struct Case {
        Language language;
        HelpLanguage shown;
    };
    const Case cases[] = {{Language::English, HelpLanguage::English},
                          {Language::Norwegian, HelpLanguage::Norwegian},
                          {Language::Unknown, HelpLanguage::English}};
    std::vector<HelpLanguage> expected;
    const int recalculations = Recalculation_count();
    const std::size_t messages = Message_count();
    for (const Case& c : cases) {
        model().ui_language = c.language;
        // A second choice while the help is open asks again, for the same contents.
        Choose_contents();
        Choose_contents();
        expected.insert(expected.end(), {c.shown, c.shown});
    }
    EXPECT_EQ(Viewer().requests, expected);
    EXPECT_EQ(Recalculation_count(), recalculations);
    EXPECT_EQ(Message_count(), messages);
}

TEST_F(HelpContents, MissingHelpIsSaidOnceInTheLanguageInForce) {
    Viewer().available = false;
    struct Case {
        Language language;
        const char* title;
        const char* text;
    };
    const Case cases[] = {
        {Language::English, "Help", "The help cannot be shown: its pages are missing from this build of the program."},
        {Language::Norwegian, "Hjelp",
         "Hjelpen kan ikke vises: hjelpesidene mangler i denne utgaven av programmet."},
    };
    for (const Case& c : cases) {
        model().ui_language = c.language;
        const std::size_t before = Message_count();
        Choose_contents();
        const auto shown = Messages_since(before);
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].title, c.title);
        EXPECT_EQ(shown[0].text, c.text);
        EXPECT_EQ(shown[0].style, platform::kMsgExclamation);
    }
}

// The help stays open beside the main window, which goes on taking the user's input (through the
// Qt widgets too, where the help is a window of its own).
TEST(HelpBesideTheMainWindow, InputGoesOnWhileTheHelpIsOpen) {
    const auto r = scenario::Run_text(
        "click mnuhelpcontents\n"
        "type Txtfelt(0) 6\n"
        "key Txtfelt(0) Enter\n"
        "click mnuhelpcontents\n"
        "activate frm_Tovran_Main\n"
        "keys 4.5\n"
        "key Txtfelt(1) Tab\n"
        "print span_length(1)\n"
        "print span_length(2)\n"
        "print focus\n"
        "messages\n"
        "recalculations\n");
    ASSERT_EQ(r.status, 0) << r.error;
    EXPECT_EQ(r.output,
              "span_length(1) = 6\n"
              "span_length(2) = 4.5\n"
              "focus = Picfelt\n"
              "recalculations = 3\n");
}

}  // namespace
}  // namespace tovran
