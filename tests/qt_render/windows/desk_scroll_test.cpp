// The main window shown in a scroll area (too high for the screen) stays scrolled where the user
// put it while another window opens and closes over it; the control the keyboard is moved to
// still comes into view.
#include <QApplication>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include "program_windows.h"

namespace tovran::test {

namespace {

// Gives the window the keyboard as the window system does when the user comes back to it. The
// offscreen platform keeps a window hidden and shown again as its focus window without telling
// the application, so another window takes the keyboard for a moment first.
bool Activate(QWidget& w) {
    if (QApplication::activeWindow() != &w) {
        QWidget other;
        other.setGeometry(w.geometry().topLeft().x(), w.geometry().topLeft().y(), 50, 50);
        other.show();
        other.activateWindow();
        if (!QTest::qWaitFor([&] { return QApplication::activeWindow() == &other; }, 1000)) return false;
    }
    w.activateWindow();
    return QTest::qWaitFor([&] { return QApplication::activeWindow() == &w; }, 1000);
}

}  // namespace

TEST(DeskScroll, ClosingAWindowLeavesTheMainWindowScrolledWhereItWas) {
    ProgramWindows p(QGuiApplication::palette());
    qt::FormWindow& main = p.window("frm_Tovran_Main");
    // On the small screen (960 x 540), where the window scrolls a long way.
    main.move(Screen_area("small").topLeft() + QPoint(20, 20));
    p.main().hide();
    p.Settle();
    p.main().show(false);
    p.Settle();
    ASSERT_TRUE(main.scrolled());
    ASSERT_TRUE(Activate(main));
    QScrollBar* bar = main.scroller()->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 100);
    // The user types a span length, then scrolls the field out of view to reach the buttons of
    // the results at the bottom.
    QWidget& span = p.widget("frm_Tovran_Main", "Txtfelt", 1);
    platform::platform().set_focus(&p.main().ctl("Txtfelt", 1));
    p.Settle();
    ASSERT_EQ(QApplication::focusWidget(), &span);
    bar->setValue(bar->maximum());
    p.Settle();
    const int scrolled_to = bar->value();
    QWidget& button = p.widget("frm_Tovran_Main", "cmd_detres");
    ASSERT_TRUE(button.isVisible());

    // The detailed results opened with a click on their button and closed with their OK; the
    // window system gives the keyboard back to the main window.
    bool was_open = false;
    QTimer::singleShot(100, [&] {
        was_open = p.window("frm_Tovran_detailedresult").isVisible();
        QTest::mouseClick(&p.widget("frm_Tovran_detailedresult", "cmd_ok"), Qt::LeftButton);
    });
    QTest::mouseClick(&button, Qt::LeftButton);
    ASSERT_TRUE(was_open);
    ASSERT_TRUE(Activate(main));
    p.Settle();
    EXPECT_EQ(bar->value(), scrolled_to);

    // The keyboard moved to the project's name, at the top: it comes into view.
    platform::platform().set_focus(&p.main().ctl("txtprosjekt"));
    p.Settle();
    const QWidget& name = p.widget("frm_Tovran_Main", "txtprosjekt");
    const int top = name.mapTo(main.scroller()->viewport(), QPoint()).y();
    EXPECT_GE(top, 0);
    EXPECT_LE(top + name.height(), main.scroller()->viewport()->height());
}

}  // namespace tovran::test
