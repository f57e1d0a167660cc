#include "runner_qt/qt_player.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QCompleter>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QSet>
#include <QSettings>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <chrono>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <iostream>
#include <thread>
#include <unistd.h>

#include "qt/qt_grid.h"
#include "qt/qt_help.h"
#include "qt/qt_program.h"
#include "runner/session.h"

namespace tovran::scenario {

namespace {

using platform::Control;
using platform::ControlKind;
using platform::Form;

// Longest a script may take before the run is given up.
constexpr auto kTimeLimit = std::chrono::seconds(120);

class QtDriver : public QObject, public Driver {
public:
    QtDriver(Session& session, qt::QtProgram& program) : session_(session), fe_(program.frontend()) {
        qApp->installEventFilter(this);
        // A modal window of the program waits in a loop of its own: the script goes on from
        // inside that loop, until the window closes, once the window has the keyboard (as a
        // user types only into a window on show).
        fe_.on_modal_loop = [this](std::function<bool()> still_open) {
            QTimer::singleShot(0, this, [this, still_open] {
                settle();
                play(still_open);
            });
        };
        // Qt's own dialogs (message boxes, file and print dialogs) are answered as they open,
        // from inside their own loops.
        dialogs_.setInterval(20);
        connect(&dialogs_, &QTimer::timeout, this, [this] { answer_open_dialogs(); });
        dialogs_.start();
        // A question Qt asks by itself while a dialog's button is being pressed (replace the PDF
        // that is there?) is answered Yes from a timer of its own: the timer pressing the button
        // does not fire again until the press has returned.
        qt_questions_.setInterval(20);
        connect(&qt_questions_, &QTimer::timeout, this, [] { answer_qt_question(); });
    }
    ~QtDriver() override {
        fe_.on_modal_loop = nullptr;
        if (qApp) qApp->removeEventFilter(this);
        delete other_program_;
    }

    // The program has started: once its windows are on show, the script begins.
    void start() {
        settle();
        play(nullptr);
    }

    // Plays lines until the script ends or stops, or, inside a modal loop, until that loop's
    // window has closed (the level outside goes on then).
    void play(const std::function<bool()>& still_open) {
        while (!session_.done()) {
            if (still_open && !still_open()) return;
            session_.step(*this);
            settle();
            // TOVRAN_QT_DEBUG: after each line, where Qt's keyboard and the layer's focus are.
            if (std::getenv("TOVRAN_QT_DEBUG")) {
                QWidget* a = QApplication::activeWindow();
                QWidget* f = QApplication::focusWidget();
                std::fprintf(stderr, "debug: popup %d active %s focus %s layer %s modal %s\n", QApplication::activePopupWidget() != nullptr,
                             a ? qPrintable(a->objectName() + "/" + a->metaObject()->className()) : "-",
                             f ? qPrintable(f->objectName()) : "-", control_ref(platform::platform().focus()).c_str(),
                             QApplication::activeModalWidget() ? qPrintable(QApplication::activeModalWidget()->objectName()) : "-");
            }
        }
        // TOVRAN_QT_COUNT_WIDGETS: at the end, how many widgets are alive (windows closed during the
        // script must be gone, as in the program).
        if (std::getenv("TOVRAN_QT_COUNT_WIDGETS"))
            std::fprintf(stderr, "widgets = %lld\n", static_cast<long long>(QApplication::allWidgets().size()));
        QCoreApplication::exit(0);
    }

    // ---- Driver ----

    void click_into(Control& c) override {
        QWidget* w = widget(c);
        activate_window(w->window());
        // Into a field that has the focus already the click goes right of its text, where it
        // puts the caret after the last character; otherwise into the middle.
        QPoint at = click_point(c, w);
        QLineEdit* again = QApplication::focusWidget() == w ? qobject_cast<QLineEdit*>(w) : nullptr;
        if (again) at = after_text(*again);
        QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, at);
        // A text longer than the box shows its beginning: the user scrolls to its end (End)
        // to click after its last character.
        if (again && again->cursorPosition() != again->text().size()) QTest::keyClick(again, Qt::Key_End);
        settle();
    }
    void type_at_focus(const std::string& text) override {
        for (char32_t ch : QString::fromStdString(text).toUcs4()) {
            // The keys go to Qt's focus; they go nowhere once it has left the text boxes.
            Control* f = keyboard_focus();
            if (!f || f->kind() != ControlKind::TextBox) return;
            QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), key_of(ch), QString::fromUcs4(&ch, 1),
                                Qt::NoModifier);
            settle();
        }
    }
    void key(Control&, Key k) override {
        QTest::keyClick(QApplication::focusWidget(), qt_key(k), qt_modifiers(k));
        settle();
    }
    void window_key(Form& f, Key k) override {
        QWidget* win = fe_.window_of(f);
        if (!win) throw LineError("window " + f.name() + " has no Qt window");
        activate_window(win);
        QWidget* target = QApplication::focusWidget();
        if (!target || target->window() != win) target = win;
        QTest::keyClick(target, qt_key(k), qt_modifiers(k));
        settle();
    }
    void focus(Control& c) override {
        // As the press of a mouse button that is let go beside the control: the focus moves,
        // nothing is clicked.
        QWidget* w = widget(c);
        activate_window(w->window());
        w->setFocus(Qt::MouseFocusReason);
        settle();
    }
    void click(Control& c) override {
        if (c.kind() == ControlKind::Menu) {
            click_menu(c);
            return;
        }
        QWidget* w = widget(c);
        activate_window(w->window());
        QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, click_point(c, w));
        settle();
    }
    void choose(Control& c, int item) override {
        QWidget* w = widget(c);
        activate_window(w->window());
        if (auto* box = qobject_cast<QComboBox*>(w)) {
            // A click on the box opens its list; a click on the item chooses it.
            QTest::mousePress(box, Qt::LeftButton, Qt::NoModifier, box->rect().center());
            settle();
            QAbstractItemView* view = box->view();
            if (!view || !view->isVisible()) throw LineError("the list of " + control_ref(&c) + " did not open");
            // The item is picked in the open list with the arrow keys and Enter.
            QTest::keyClick(view, Qt::Key_Home);
            for (int i = 0; i < item; ++i) QTest::keyClick(view, Qt::Key_Down);
            QTest::keyClick(view, Qt::Key_Return);
        } else if (auto* list = qobject_cast<QListWidget*>(w)) {
            QListWidgetItem* it = list->item(item);
            list->scrollToItem(it);
            settle();
            QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, list->visualItemRect(it).center());
        } else {
            throw LineError("control " + control_ref(&c) + " has no list");
        }
        settle();
    }
    void answer(platform::MessageAnswer a) override { answers_.push_back(a); }
    void file(std::optional<std::string> path) override { files_.push_back(std::move(path)); }
    void close(Form& f) override {
        // The close box: the window system asks the window to close.
        if (QWidget* win = fe_.window_of(f)) win->close();
        settle();
    }
    void activate(Form& f) override {
        // The window system gives the keyboard to another program and then back to the window.
        QWidget* win = fe_.window_of(f);
        if (!win) throw LineError("window " + f.name() + " has no Qt window");
        if (!other_program_) {
            other_program_ = new QWidget;
            other_program_->setWindowTitle(QStringLiteral("another program"));
            other_program_->resize(200, 100);
        }
        other_program_->show();
        other_program_->activateWindow();
        settle();
        other_program_->hide();
        activate_window(win);
    }
    Control* keyboard_focus() override {
        QWidget* f = QApplication::focusWidget();
        return f ? fe_.control_at(f) : nullptr;
    }
    bool keyboard_in_help() override {
        auto* help = dynamic_cast<qt::QtHelpViewer*>(&platform::platform().help_viewer());
        QWidget* window = help ? help->window() : nullptr;
        return window && window->isVisible() && QApplication::activeWindow() == window;
    }
    // What the grid widget shows, after the pending refill.
    std::string grid_text(Control& g, int row, int col) override {
        QTableWidgetItem* item = grid_table(g)->item(row, col);
        return item ? item->text().toStdString() : std::string();
    }
    platform::Color grid_back_color(Control& g, int row, int col) override {
        QTableWidgetItem* item = grid_table(g)->item(row, col);
        if (!item) throw LineError("the grid widget of " + control_ref(&g) + " has no cell there");
        return item->data(qt::GridWidget::kColourRole).toUInt();
    }
    int grid_rows(Control& g) override { return grid_table(g)->rowCount(); }
    int grid_cols(Control& g) override { return grid_table(g)->columnCount(); }

protected:
    bool eventFilter(QObject* obj, QEvent* e) override {
        if (e->type() == QEvent::Hide) {
            // As a window manager does: when the active window closes, the window below gets
            // the keyboard.
            if (auto* w = qobject_cast<QWidget*>(obj); w && w->isWindow() && w != other_program_)
                QTimer::singleShot(0, this, [this] { activate_next_window(); });
        }
        return QObject::eventFilter(obj, e);
    }

private:
    // The key a keyboard sends with a character: Qt's key of a printable character of Latin-1
    // (a letter's key is named by its capital), none for the rest, which come with their text
    // alone, as from an input method or a compose sequence; a control character too.
    static Qt::Key key_of(char32_t ch) {
        if ((ch >= 0x20 && ch < 0x7F) || (ch >= 0xA0 && ch <= 0xFF)) {
            const char32_t capital = QChar::toUpper(ch);
            return static_cast<Qt::Key>(capital <= 0xFF ? capital : ch);
        }
        return Qt::Key_unknown;
    }
    static Qt::Key qt_key(Key k) {
        switch (k) {
            case Key::Enter: return Qt::Key_Return;
            case Key::Tab: return Qt::Key_Tab;
            case Key::Escape: return Qt::Key_Escape;
            case Key::ShiftTab: return Qt::Key_Backtab;  // as a keyboard sends Shift+Tab
        }
        return Qt::Key_unknown;
    }
    static Qt::KeyboardModifiers qt_modifiers(Key k) {
        return k == Key::ShiftTab ? Qt::ShiftModifier : Qt::NoModifier;
    }

    QWidget* widget(Control& c) {
        QWidget* w = fe_.widget_of(c);
        if (!w) throw LineError("control " + control_ref(&c) + " has no widget");
        return w;
    }

    QTableWidget* grid_table(Control& g) {
        fe_.refresh_pending();
        auto* w = dynamic_cast<qt::GridWidget*>(widget(g));
        if (!w) throw LineError("control " + control_ref(&g) + " is not shown as a grid");
        return w->table();
    }

    // Where a click hits the control: the indicator of an option or check button, the middle
    // of anything else.
    static QPoint click_point(const Control& c, QWidget* w) {
        if (c.kind() != ControlKind::OptionButton && c.kind() != ControlKind::CheckBox) return w->rect().center();
        QStyleOptionButton opt;
        opt.initFrom(w);
        auto element = c.kind() == ControlKind::OptionButton ? QStyle::SE_RadioButtonIndicator
                                                             : QStyle::SE_CheckBoxIndicator;
        return w->style()->subElementRect(element, &opt, w).center();
    }

    // A point in a text box right of its last character: its right edge, inside the frame.
    static QPoint after_text(const QLineEdit& e) { return {std::max(0, e.width() - 3), e.height() / 2}; }

    // Lets the events an action caused run to their end. Like a window manager, gives the
    // keyboard to the topmost window when no window has it.
    //
    // The script plays on from inside one event (the timer that started it, or that of a modal
    // window's loop) and never returns to the event loop, which is where Qt deletes the objects
    // let go with deleteLater (the windows the program unloads): they are deleted here instead,
    // those let go at this level of loops as the loop itself would once the event is over, while
    // those of an outer loop, whose event may still be using them, wait for it.
    void settle() {
        for (int i = 0; i < 4; ++i) {
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents(QEventLoop::AllEvents);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            if (i == 1) activate_next_window();
        }
    }

    void activate_window(QWidget* win) {
        if (!win->isActiveWindow()) {
            win->raise();
            win->activateWindow();
            settle();
        }
    }

    void activate_next_window() {
        if (QApplication::activePopupWidget()) return;
        QWidget* active = QApplication::activeWindow();
        if (active && active->isVisible()) return;
        QWidget* next = QApplication::activeModalWidget();
        if (!next) {
            for (Form* f : platform::platform().loaded_forms()) {
                QWidget* w = fe_.window_of(*f);
                if (w && w->isVisible()) next = w;  // the window loaded last lies on top
            }
        }
        if (next) next->activateWindow();
    }

    void click_menu(Control& c) {
        // The path from the menu bar down to the item.
        std::vector<Control*> path;
        for (Control* k = &c; k && k->kind() == ControlKind::Menu; k = k->container()) path.insert(path.begin(), k);
        qt::FormWindow* win = fe_.window_of(*c.form());
        if (!win) throw LineError("window " + c.form()->name() + " has no Qt window");
        activate_window(win);
        QWidget* menu = win->menuBar();
        for (Control* k : path) {
            QAction* a = action_of(*k, menu);
            if (!a) throw LineError("menu item " + control_ref(k) + " is not on show");
            QRect r = qobject_cast<QMenuBar*>(menu) ? static_cast<QMenuBar*>(menu)->actionGeometry(a)
                                                    : static_cast<QMenu*>(menu)->actionGeometry(a);
            // A user clicks the part of the item on show: an item wider than its menu (a long
            // path in the recent-file list) reaches beyond the menu's edge.
            if (const QRect shown = r.intersected(menu->rect()); !shown.isEmpty()) r = shown;
            QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, r.center());
            settle();
            if (k == path.back()) break;
            menu = a->menu();
            if (!menu || !menu->isVisible()) throw LineError("menu " + control_ref(k) + " did not open");
        }
        settle();
    }

    static QAction* action_of(const Control& c, QWidget* menu) {
        const QString name = QString::fromStdString(c.qualified_name());
        for (QAction* a : menu->actions())
            if (a->objectName() == name && a->isVisible()) return a;
        return nullptr;
    }

    void answer_open_dialogs() {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* d = qobject_cast<QDialog*>(w);
            // A dialog whose button is being pressed may open another one meanwhile.
            if (!d || !d->isVisible() || answering_.contains(d)) continue;
            answering_.insert(d);
            QPointer<QDialog> held = d;
            answer_dialog(*d);
            if (held) answering_.remove(held.data());
            return;
        }
    }

    static void answer_qt_question() {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* box = qobject_cast<QMessageBox*>(w);
            if (!box || !box->isVisible()) continue;
            QAbstractButton* yes = box->button(QMessageBox::Yes);
            if (!yes) yes = box->button(QMessageBox::Ok);
            if (yes)
                QTest::mouseClick(yes, Qt::LeftButton);
            else
                box->accept();
            return;
        }
    }

    // The message box on show: the last message the program showed, "TITLE | TEXT".
    static std::string shown_box() {
        const auto& shown = platform::platform().shown_messages();
        return shown.empty() ? std::string() : shown.back().title + " | " + shown.back().text;
    }

    void answer_dialog(QDialog& d) {
        if (auto* box = qobject_cast<QMessageBox*>(&d)) {
            QAbstractButton* button = nullptr;
            if (!answers_.empty()) {
                const platform::MessageAnswer a = answers_.front();
                answers_.pop_front();
                const QMessageBox::StandardButton sb = a == platform::MessageAnswer::Ok       ? QMessageBox::Ok
                                                       : a == platform::MessageAnswer::Cancel ? QMessageBox::Cancel
                                                       : a == platform::MessageAnswer::Yes    ? QMessageBox::Yes
                                                                                              : QMessageBox::No;
                button = box->button(sb);
                // The box named as the program shows it, the message it was asked to show last.
                if (!button) session_.fail_no_such_button(shown_box(), a);
            }
            // Without an answer the first button: Yes or OK.
            if (!button) button = box->button(QMessageBox::Yes);
            if (!button) button = box->button(QMessageBox::Ok);
            if (!button) button = box->defaultButton();
            if (button) QTest::mouseClick(button, Qt::LeftButton);
            return;
        }
        auto* buttons = d.findChild<QDialogButtonBox*>();
        if (auto* fd = qobject_cast<QFileDialog*>(&d)) {
            std::optional<std::string> path;
            if (!files_.empty()) {
                path = files_.front();
                files_.pop_front();
            }
            if (path) {
                // The path goes into the name field whole, as a user pastes it: typed key by key,
                // the dialog's completion of folder names would take part of it. It reads as the
                // dialog shows the names of files: a name whose bytes are no UTF-8 with U+FFFD
                // in their place, as a user would copy it from the dialog's list.
                if (auto* name = fd->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) {
                    name->setFocus();
                    name->selectAll();
                    name->insert(QFile::decodeName(QByteArray::fromStdString(*path)));
                    if (QCompleter* offer = name->completer(); offer && offer->popup()) offer->popup()->hide();
                }
                QPushButton* accept = buttons ? buttons->button(QDialogButtonBox::Open) : nullptr;
                if (!accept && buttons) accept = buttons->button(QDialogButtonBox::Save);
                if (accept) {
                    QTest::mouseClick(accept, Qt::LeftButton);
                    // The offscreen dialog may not yet take a click of its own while it is
                    // being activated; the button is then pressed as a user's key would.
                    if (fd->isVisible()) accept->click();
                    // A dialog still on show has chosen nothing: it went into the folder typed
                    // (or refused the name). The script's answer is spent, and the dialog is
                    // cancelled, as `file` alone cancels it.
                    if (!fd->isVisible()) return;
                }
            }
        } else if (buttons && buttons->button(QDialogButtonBox::Ok)) {
            // The print dialog: the answer given for the next message box or dialog, OK without
            // one, as the headless runner answers it; Cancel cancels it, and an answer naming a
            // button it has not stops the script (and cancels).
            platform::MessageAnswer a = platform::MessageAnswer::Ok;
            if (!answers_.empty()) {
                a = answers_.front();
                answers_.pop_front();
            }
            if (a != platform::MessageAnswer::Ok && a != platform::MessageAnswer::Cancel)
                session_.fail_no_such_button("", a);
            if (a == platform::MessageAnswer::Ok) {
                qt_questions_.start();
                QTest::mouseClick(buttons->button(QDialogButtonBox::Ok), Qt::LeftButton);
                qt_questions_.stop();
                return;
            }
        }
        if (buttons && buttons->button(QDialogButtonBox::Cancel))
            QTest::mouseClick(buttons->button(QDialogButtonBox::Cancel), Qt::LeftButton);
        else
            d.reject();
    }

    Session& session_;
    qt::QtFrontend& fe_;
    std::deque<platform::MessageAnswer> answers_;
    std::deque<std::optional<std::string>> files_;
    QWidget* other_program_ = nullptr;
    QTimer dialogs_;
    QTimer qt_questions_;
    QSet<QDialog*> answering_;
};

}  // namespace

int Run_qt(int argc, char** argv, std::istream& script, const std::string& start_folder) {
    Session session(script, start_folder);
    if (!session.prepare()) {
        Result r = session.finish();
        std::cerr << r.error << "\n";
        return r.status;
    }
    // A script that hangs is given up, so that a test never waits for ever.
    std::thread([] {
        std::this_thread::sleep_for(kTimeLimit);
        std::fprintf(stderr, "the script did not end within %lld seconds\n",
                     static_cast<long long>(kTimeLimit.count()));
        std::fflush(stdout);
        _exit(2);
    }).detach();

    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Standard error carries only the line that cannot run; Qt's notes about the offscreen
    // platform stay out of it.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
        if (type == QtFatalMsg) std::fprintf(stderr, "%s\n", qPrintable(text));
    });
    // The process runs under the system locale of the script's locale line, as the program does on
    // a desktop set to that language: the C library takes it when the application starts, and Qt
    // reads it from the environment.
    qputenv("LC_ALL", session.system_locale());
    QApplication app(argc, argv);
    const char expected = session.decimal_separator();
    if (std::localeconv()->decimal_point[0] != expected ||
        QLocale::system().decimalPoint() != QString(QChar(expected))) {
        std::cerr << "the process does not run under the system locale " << session.system_locale() << "\n";
        return 2;
    }
    QApplication::setApplicationName(QStringLiteral("Tovran"));
    QApplication::setOrganizationName(QStringLiteral("Tovran"));
    // The settings store lies in the working folder, fresh for every run.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, QString::fromStdString(session.work_folder()));
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, QString::fromStdString(session.work_folder()));
    qt::Set_program_style();
    int status = 0;
    {
        qt::QtProgram program(false);
        // The program measures its texts with Qt's fonts, as it does for a user (the window's
        // fonts on the pictures, the printer's on printed pages); only the clock stands still as
        // in the headless mode (the printed pages carry the time).
        platform::platform().set_clock(platform::make_headless_clock());
        // Printouts go to a PDF file in the working folder, on the page the print dialog sets up.
        program.printer().set_print_file(session.work_folder() + "/printout.pdf");
        // The driver answers dialogs from the start on: start-up itself may report a defaults
        // file it cannot use.
        QtDriver driver(session, program);
        try {
            program.start(session.work_folder());
        } catch (const std::exception& e) {
            std::cerr << "start-up failed: " << e.what() << "\n";
            return 2;
        }
        QTimer::singleShot(0, &driver, [&driver] { driver.start(); });
        app.exec();
        Result r = session.finish();
        std::cout << r.output << std::flush;
        if (r.status != 0) std::cerr << r.error << "\n";
        status = r.status;
        // The windows go while the front end still mirrors them.
        platform::platform().reset();
    }
    return status;
}

}  // namespace tovran::scenario
