// A field holding a number longer than it shows: what the program writes into it is shown from
// its first character, not its last digits (kc90 = 3e38 written back in full must not read as
// "...272.00"); the user's typing still goes where the caret is.
#include <QApplication>
#include <QFontMetrics>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include "program_windows.h"

namespace tovran::test {

namespace {

QLineEdit& Edit(ProgramWindows& p, const char* name, int index) {
    auto* e = qobject_cast<QLineEdit*>(&p.widget("frm_Tovran_Main", name, index));
    if (!e) throw std::runtime_error(std::string(name) + " is no line edit");
    return *e;
}

// The caret's middle, in pixels from the box's left edge, where the box last painted it.
int Caret_x(QLineEdit& e) { return e.inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x(); }

// Where the first character stands, in pixels from the box's left edge, as the box paints it
// now: the caret's place less the width of the text before the caret (a box scrolled to its
// tail puts it far left of the box). The box is left as it is.
int First_character_x(QLineEdit& e) {
    e.grab();  // painting sets how far the box is scrolled
    return Caret_x(e) - e.fontMetrics().horizontalAdvance(e.text().left(e.cursorPosition()));
}

}  // namespace

TEST(LongNumbers, AFieldTheProgramWritesShowsTheNumbersBeginningAndTypingStillWorks) {
    ProgramWindows p(Dark_desktop_palette());
    platform::Control& kc90 = p.main().ctl("Txt_kc90", 1);
    platform::Control& length = p.main().ctl("Txt_opp_L", 1);
    QLineEdit& edit = Edit(p, "Txt_kc90", 1);
    p.grab("frm_Tovran_Main");

    // The user types 3e38 and goes on to the next field: the program writes the number back in
    // full, in its fixed format with two decimals.
    platform::platform().set_focus(&kc90);
    kc90.set_text("3e38");
    platform::platform().set_focus(&length);
    p.grab("frm_Tovran_Main");
    const QString written = edit.text();
    ASSERT_EQ(written.toStdString(), kc90.text());
    ASSERT_GE(written.size(), 42) << written.toStdString();  // 39 digits and ".00"
    ASSERT_TRUE(written.startsWith(QStringLiteral("3")) || written.startsWith(QStringLiteral("29")));
    ASSERT_GT(edit.fontMetrics().horizontalAdvance(written), 2 * edit.width()) << "the number must not fit";
    // Shown from its first character: the caret at the start, the first digit inside the box.
    EXPECT_EQ(edit.cursorPosition(), 0);
    const auto shows_beginning = [&edit] {
        const int first = First_character_x(edit);
        return first >= 0 && first < edit.width() / 4;
    };
    EXPECT_TRUE(shows_beginning()) << First_character_x(edit);

    // Back into the field: the program selects the whole number, shown from its beginning.
    platform::platform().set_focus(&kc90);
    p.grab("frm_Tovran_Main");
    ASSERT_EQ(QApplication::focusWidget(), &edit);
    EXPECT_EQ(edit.selectedText(), written);
    EXPECT_EQ(edit.cursorPosition(), 0);
    EXPECT_TRUE(shows_beginning()) << First_character_x(edit);

    // Typing replaces the selection and goes on at the caret, the program's text with it.
    QTest::keyClicks(&edit, QStringLiteral("1.5"));
    EXPECT_EQ(edit.text(), QStringLiteral("1.5"));
    EXPECT_EQ(kc90.text(), "1.5");
    EXPECT_EQ(edit.cursorPosition(), 3);
    QTest::keyClick(&edit, Qt::Key_Home);
    QTest::keyClicks(&edit, QStringLiteral("2"));
    EXPECT_EQ(kc90.text(), "21.5");
    EXPECT_EQ(edit.cursorPosition(), 1);
    // A long number typed by the user keeps the caret at its end while it is typed.
    QTest::keyClick(&edit, Qt::Key_A, Qt::ControlModifier);
    const QString typed = QStringLiteral("1234567890123456789012345678901234567890");
    QTest::keyClicks(&edit, typed);
    EXPECT_EQ(edit.text(), typed);
    EXPECT_EQ(edit.cursorPosition(), typed.size());
    edit.grab();
    EXPECT_GT(Caret_x(edit), edit.width() / 2);  // the typing in view, the beginning out of it
    EXPECT_LE(Caret_x(edit), edit.width());
    EXPECT_LT(First_character_x(edit), 0);
    platform::platform().set_focus(&length);
    p.Settle();
}

}  // namespace tovran::test
