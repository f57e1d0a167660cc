// The help window opens wholly on the screen of the window that asked for it and closes with
// Escape, as the other windows that only show something do.
#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include "qt/qt_help.h"

namespace tovran::test {

TEST(HelpWindow, OpensOnTheScreenAndClosesWithEscape) {
    qt::QtHelpViewer viewer;
    ASSERT_TRUE(viewer.show_contents(platform::HelpLanguage::English));
    QWidget* w = viewer.window();
    ASSERT_NE(w, nullptr);
    QApplication::processEvents();
    EXPECT_TRUE(w->isVisible());
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_TRUE(area.contains(w->frameGeometry())) << w->frameGeometry().x() << "," << w->frameGeometry().y();
    w->activateWindow();
    QApplication::processEvents();
    QTest::keyClick(w, Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_FALSE(w->isVisible());
    // Opened again from the menu: it comes back.
    ASSERT_TRUE(viewer.show_contents(platform::HelpLanguage::Norwegian));
    EXPECT_TRUE(viewer.window()->isVisible());
    viewer.window()->close();
}

}  // namespace tovran::test
