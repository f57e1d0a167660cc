// The windows at the desk on a small screen: the main window shown in a scroll area stays
// scrolled where the user put it while another window opens and closes over it; Qt's own
// dialogs stay wholly on the screen, also when they grow while open; the buttons of the
// program's message boxes carry the program's words, whatever Qt would call them.
#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QTranslator>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "model/model.h"
#include "program_windows.h"
#include "qt/qt_screen_fit.h"
#include "qt/qt_services.h"

namespace tovran::test {

namespace {

// Gives the window the keyboard as the window system does when the user comes back to it. The
// offscreen platform keeps a window hidden and shown again as its focus window without telling
// the application, so another window takes the keyboard for a moment first.
bool Activate(QWidget& w) {
    if (QApplication::activeWindow() != &w) {
        QWidget other;
        other.setGeometry(QRect(w.geometry().topLeft(), QSize(50, 50)));
        other.show();
        other.activateWindow();
        if (!QTest::qWaitFor([&] { return QApplication::activeWindow() == &other; }, 1000)) return false;
    }
    w.activateWindow();
    return QTest::qWaitFor([&] { return QApplication::activeWindow() == &w; }, 1000);
}

// The main window opened on the small screen (960 x 540, or less at a larger scale), where it
// scrolls, with the keyboard.
qt::FormWindow& Main_on_small_screen(ProgramWindows& p) {
    qt::FormWindow& main = p.window("frm_Tovran_Main");
    main.move(Screen_area("small").topLeft() + QPoint(20, 20));
    p.main().hide();
    p.Settle();
    p.main().show(false);
    p.Settle();
    EXPECT_TRUE(Activate(main));
    return main;
}

// A window with the frame the program reckons the window system draws round it.
QRect Outer(const QWidget& w) { return w.geometry().marginsAdded(qt::Window_frame(w)); }

std::string Rect_text(const QRect& r) {
    return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) + "x" +
           std::to_string(r.height());
}

// Runs `open`, which shows a modal dialog, and `look` at the dialog once it is on show; `look`
// closes it.
void With_dialog(const std::function<void()>& open, const std::function<void(QDialog&)>& look) {
    bool seen = false;
    QTimer::singleShot(0, [&] {
        if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            seen = true;
            look(*d);
            if (d->isVisible()) d->reject();
        }
    });
    open();
    EXPECT_TRUE(seen) << "no dialog opened";
}

QPushButton* Button_named(QWidget& in, const QString& text) {
    for (QPushButton* b : in.findChildren<QPushButton*>())
        if (b->text().remove(QLatin1Char('&')).startsWith(text)) return b;
    return nullptr;
}

}  // namespace

TEST(DeskScroll, ClosingAWindowLeavesTheMainWindowScrolledWhereItWas) {
    ProgramWindows p(QGuiApplication::palette());
    qt::FormWindow& main = Main_on_small_screen(p);
    ASSERT_TRUE(main.scrolled());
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

// The print dialog opens over the main window on the small screen; its options, shown at the
// press of its button, make it higher than the room below its top: it moves up, no further than
// it must, and stays whole on the screen.
TEST(QtDialogs, ADialogThatGrowsIsFittedToTheScreenAgain) {
    ProgramWindows p(QGuiApplication::palette());
    Main_on_small_screen(p);
    const QRect small = Screen_area("small");
    QRect compact, expanded;
    With_dialog([] { EXPECT_FALSE(qt::QtPrinter(false).dialog()); },
                [&](QDialog& d) {
                    EXPECT_TRUE(qobject_cast<QPrintDialog*>(&d));
                    compact = Outer(d);
                    QPushButton* options = Button_named(d, QStringLiteral("Options"));
                    ASSERT_NE(options, nullptr);
                    QTest::mouseClick(options, Qt::LeftButton);
                    QApplication::processEvents();
                    expanded = Outer(d);
                });
    EXPECT_TRUE(small.contains(compact)) << Rect_text(compact);
    // Grown where it stood, its bottom would be below the screen.
    ASSERT_GT(compact.top() + expanded.height(), small.bottom() + 1) << Rect_text(compact) << " " << Rect_text(expanded);
    EXPECT_TRUE(small.contains(expanded)) << Rect_text(expanded);
    EXPECT_EQ(expanded.bottom(), small.bottom());
    EXPECT_EQ(expanded.left(), compact.left());
}

// Qt's own dialogs opened from the main window on a screen smaller than they are (the laptop
// screen at 200 %, 640 x 360): the file dialogs and the print dialog, and the box that tells of a
// name of no file chosen in the Open dialog (which takes the name: the program says that it cannot
// find the file), each wholly on the screen, title bar included.
TEST(QtDialogs, OnAScreenSmallerThanTheyAreEachIsWhollyOnIt) {
    ProgramWindows p(QGuiApplication::palette());
    qt::FormWindow& main = p.window("frm_Tovran_Main");
    ASSERT_TRUE(Activate(main));
    const QRect small = main.screen()->availableGeometry();
    bool larger_than_screen = false;
    auto check = [&](QDialog& d, const char* what) {
        SCOPED_TRACE(what);
        const QSize natural = d.sizeHint().grownBy(qt::Window_frame(d));
        larger_than_screen = larger_than_screen || natural.width() > small.width() || natural.height() > small.height();
        EXPECT_TRUE(small.contains(Outer(d))) << Rect_text(Outer(d));
    };
    std::optional<std::string> chosen;
    With_dialog([&] { chosen = qt::QtFileDialogs(false).open("*.tvrn", ""); },
                [&](QDialog& d) {
                    check(d, "open");
                    // A name of no file is taken.
                    auto* files = qobject_cast<QFileDialog*>(&d);
                    ASSERT_NE(files, nullptr);
                    files->selectFile(QStringLiteral("no such project.tvrn"));
                    QMetaObject::invokeMethod(files, "accept");
                });
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(std::filesystem::path(*chosen).filename(), "no such project.tvrn");
    ASSERT_TRUE(Activate(main));
    With_dialog(
        [&] {
            qt::QtMessageDialog(false).show("Cannot find file : -" + *chosen, platform::MessageButtons::Ok,
                                            platform::MessageIcon::Exclamation, "Open file");
        },
        [&](QDialog& box) {
            EXPECT_TRUE(qobject_cast<QMessageBox*>(&box));
            check(box, "file not found");
        });
    ASSERT_TRUE(Activate(main));
    With_dialog([] { EXPECT_FALSE(qt::QtFileDialogs(false).save("*.tvrn", "")); }, [&](QDialog& d) { check(d, "save"); });
    ASSERT_TRUE(Activate(main));
    With_dialog([] { EXPECT_FALSE(qt::QtPrinter(false).dialog()); }, [&](QDialog& d) { check(d, "print"); });
    if (!larger_than_screen) GTEST_SKIP() << "every dialog fits this screen as it is; the case needs a smaller one";
}

// Qt names the standard buttons itself, in the language its translation gives; the program's
// message boxes carry the program's words all the same. Qt's words are made unmistakable here.
TEST(MessageBoxTexts, TheProgramsWordsStandWhateverQtCallsTheButtons) {
    class QtWords : public QTranslator {
    public:
        bool isEmpty() const override { return false; }
        QString translate(const char* context, const char* source, const char*, int) const override {
            if (QLatin1String(context) != QLatin1String("QPlatformTheme")) return {};
            return QStringLiteral("Qt ") + QLatin1String(source);
        }
    } qt_words;
    ASSERT_TRUE(QCoreApplication::installTranslator(&qt_words));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    ASSERT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Qt Cancel"));
    const Language was = model().ui_language;
    struct Case {
        Language language;
        platform::MessageButtons buttons;
        std::vector<const char*> texts;  // as the buttons stand, left to right in Qt's order
    };
    const Case cases[] = {
        {Language::Norwegian, platform::MessageButtons::YesNoCancel, {"Ja", "Nei", "Avbryt"}},
        {Language::Norwegian, platform::MessageButtons::OkCancel, {"OK", "Avbryt"}},
        {Language::English, platform::MessageButtons::YesNoCancel, {"Yes", "No", "Cancel"}},
        {Language::English, platform::MessageButtons::Ok, {"OK"}},
    };
    for (const Case& c : cases) {
        model().ui_language = c.language;
        SCOPED_TRACE(c.texts.front());
        std::vector<std::string> shown;
        With_dialog(
            [&] {
                qt::QtMessageDialog(false).show("Lagre endringene i Prosjekt 1?", c.buttons,
                                                platform::MessageIcon::Question, "Tovran");
            },
            [&](QDialog& d) {
                auto* box = qobject_cast<QMessageBox*>(&d);
                ASSERT_NE(box, nullptr);
                for (QAbstractButton* b : box->buttons()) shown.push_back(b->text().remove(QLatin1Char('&')).toStdString());
            });
        std::sort(shown.begin(), shown.end());
        std::vector<std::string> expected(c.texts.begin(), c.texts.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(shown, expected);
    }
    model().ui_language = was;
    QCoreApplication::removeTranslator(&qt_words);
}

}  // namespace tovran::test
