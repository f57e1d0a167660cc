// The front end's own widgets at the desk, offscreen: a text box clicked into keeps the
// selection its focus made, a second click places the caret; the grid scrolls by rows, pages
// and to its ends from the keyboard.
#include <QApplication>
#include <QHeaderView>
#include <QMouseEvent>
#include <QWidget>

#include <gtest/gtest.h>

#include <vector>

#include "qt/qt_grid.h"
#include "qt/qt_widgets.h"

namespace tovran::qt {

namespace {

void settle() {
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
}

// A press and a release of the left button, as the window system delivers a click.
void click(QWidget& w, QPoint at) {
    const QPointF local(at), global(w.mapToGlobal(at));
    QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&w, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&w, &release);
    settle();
}

}  // namespace

TEST(DeskWidgets, AClickThatGivesTheFocusKeepsTheSelectionAFurtherClickPlacesTheCaret) {
    QWidget window;
    window.resize(300, 100);
    auto* other = new TextBoxWidget(&window);
    other->setGeometry(10, 10, 120, 24);
    auto* box = new TextBoxWidget(&window);
    box->setGeometry(10, 50, 120, 24);
    box->setText(QStringLiteral("5.000"));
    // The program selects the whole text as the box gets the focus.
    QObject::connect(qApp, &QApplication::focusChanged, box, [box](QWidget*, QWidget* now) {
        if (now == box) box->selectAll();
    });
    window.show();
    window.activateWindow();
    other->setFocus();
    settle();
    ASSERT_TRUE(other->hasFocus());

    // A click: the application gives the box the focus, then the press and release reach it.
    box->setFocus(Qt::MouseFocusReason);
    click(*box, QPoint(3, 12));
    ASSERT_TRUE(box->hasFocus());
    EXPECT_EQ(box->selectedText(), QStringLiteral("5.000"));

    // In the box that has the focus, a click left of the text puts the caret at its start.
    click(*box, QPoint(3, 12));
    EXPECT_FALSE(box->hasSelectedText());
    EXPECT_EQ(box->cursorPosition(), 0);
}

TEST(DeskWidgets, TheGridScrollsByRowsPagesAndToItsEndsFromTheKeyboard) {
    QWidget window;
    auto* grid = new GridWidget(&window);
    grid->setGeometry(0, 0, 300, 10 * 20 + 4);
    QTableWidget* t = grid->table();
    t->setRowCount(40);
    t->setColumnCount(2);
    for (int r = 0; r < 40; ++r) t->setRowHeight(r, 20);
    std::vector<int> tops;
    grid->on_top_row = [&tops](int top) { tops.push_back(top); };
    window.show();
    settle();
    // The scroll range follows the rows at the next change of size.
    grid->resize(300, 10 * 20 + 5);
    grid->resize(300, 10 * 20 + 4);
    settle();
    QScrollBar* bar = grid->scroll_bar();
    ASSERT_GT(bar->maximum(), 20);
    const int page = bar->pageStep();
    ASSERT_GT(page, 1);

    struct Step {
        int key;
        Qt::KeyboardModifiers mods;
        int top;
    };
    const Step steps[] = {
        {Qt::Key_Down, Qt::NoModifier, 1},
        {Qt::Key_Down, Qt::NoModifier, 2},
        {Qt::Key_Up, Qt::NoModifier, 1},
        {Qt::Key_PageDown, Qt::NoModifier, 1 + page},
        {Qt::Key_End, Qt::ControlModifier, bar->maximum()},
        {Qt::Key_PageUp, Qt::NoModifier, bar->maximum() - page},
        {Qt::Key_Home, Qt::ControlModifier, 0},
    };
    for (const Step& s : steps) {
        EXPECT_TRUE(grid->scroll_key(s.key, s.mods));
        EXPECT_EQ(bar->value(), s.top);
        ASSERT_FALSE(tops.empty());
        EXPECT_EQ(tops.back(), s.top);
    }
    // Other keys are left to the rest of the window.
    EXPECT_FALSE(grid->scroll_key(Qt::Key_Left, Qt::NoModifier));
    EXPECT_FALSE(grid->scroll_key(Qt::Key_A, Qt::NoModifier));
}

}  // namespace tovran::qt
