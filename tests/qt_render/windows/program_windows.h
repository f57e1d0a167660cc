#pragma once
// The real program started offscreen through the Qt front end, its windows opened as the user
// opens them and grabbed as pictures; the desktop's colours as a platform theme hands them to
// the application.
#include <QApplication>
#include <QImage>
#include <QPalette>
#include <QScreen>
#include <QWidget>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/startup.h"
#include "model/program.h"
#include "platform/platform.h"
#include "qt/qt_frontend.h"
#include "qt/qt_program.h"

namespace tovran::test {

// A desktop's colour scheme reaches an application twice: as its palette, and once more for
// each kind of widget the theme gives colours of its own (buttons, check boxes, fields, lists,
// menus...), which win over the application's palette.
inline void Give_desktop_palette(const QPalette& pal) {
    QApplication::setPalette(pal);
    for (const char* kind : {"QAbstractButton", "QToolButton", "QCheckBox", "QRadioButton", "QHeaderView",
                             "QAbstractItemView", "QMessageBoxLabel", "QTabBar", "QLabel", "QGroupBox", "QMenu",
                             "QMenuBar", "QTextEdit", "QTextControl", "QLineEdit", "QComboBox"})
        QApplication::setPalette(pal, kind);
}

// A dark scheme of the kind desktops offer (light text on dark faces and fields), every role set.
inline QPalette Dark_desktop_palette() {
    const QColor text(252, 252, 252), face(49, 54, 59), window(42, 46, 50), field(27, 30, 32);
    QPalette p(text, face, QColor(64, 70, 76), QColor(25, 27, 29), QColor(37, 41, 44), text, field);
    p.setColor(QPalette::Window, window);
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::Midlight, QColor(54, 59, 64));
    p.setColor(QPalette::Shadow, QColor(15, 16, 17));
    p.setColor(QPalette::AlternateBase, QColor(35, 38, 41));
    p.setColor(QPalette::ToolTipBase, face);
    p.setColor(QPalette::ToolTipText, text);
    p.setColor(QPalette::Highlight, QColor(61, 174, 233));
    p.setColor(QPalette::HighlightedText, text);
    p.setColor(QPalette::Link, QColor(29, 153, 243));
    p.setColor(QPalette::PlaceholderText, QColor(140, 140, 140));
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, role, QColor(110, 113, 117));
    return p;
}

// The work area of the virtual screen of that name (empty when there is none).
inline QRect Screen_area(const char* name) {
    for (QScreen* s : QGuiApplication::screens())
        if (s->name() == QLatin1String(name)) return s->availableGeometry();
    return {};
}

// The program as the real one starts: the desktop's colours first, then the program's look, its
// services and front end, its start in the test's folder. It ends with the object.
class ProgramWindows {
public:
    explicit ProgramWindows(const QPalette& desktop) {
        Give_desktop_palette(desktop);
        qt::Set_program_style();
        program_ = std::make_unique<qt::QtProgram>(true);
        program_->start(std::filesystem::current_path().string());
        Settle();
    }
    ~ProgramWindows() {
        platform::platform().reset();
        program_.reset();
        Reset_program();
        QApplication::processEvents();
        // The windows of the forms gone, deleted later: outside an event loop, only when asked.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    ProgramWindows(const ProgramWindows&) = delete;
    ProgramWindows& operator=(const ProgramWindows&) = delete;

    qt::QtFrontend& frontend() { return program_->frontend(); }
    platform::Form& form(const std::string& name) { return platform::platform().form(name); }
    platform::Form& main() { return form("frm_Tovran_Main"); }
    qt::FormWindow& window(const std::string& name) {
        qt::FormWindow* w = frontend().window_of(form(name));
        if (!w) throw std::runtime_error("no window " + name);
        return *w;
    }
    QWidget& widget(const std::string& form_name, const std::string& control, int index = -1) {
        QWidget* w = frontend().widget_of(form(form_name).ctl(control, index));
        if (!w) throw std::runtime_error("no widget " + control);
        return *w;
    }
    // Opens a window as its command does, without waiting in its modal loop.
    qt::FormWindow& open(const std::string& name) {
        form(name).show(false);
        Settle();
        return window(name);
    }
    // Lets the front end bring every window and picture up to date.
    void Settle() {
        for (int i = 0; i < 3; ++i) {
            frontend().refresh_pending();
            QApplication::processEvents();
        }
    }
    // The window's inner area (its menu bar included) at its designed size, as painted.
    QImage grab(const std::string& name) {
        qt::FormWindow& w = window(name);
        // As the window in front, with the keyboard: its field with the focus shows the caret.
        w.raise();
        w.activateWindow();
        Settle();
        QWidget* shown = w.scrolled() ? w.client : static_cast<QWidget*>(&w);
        return shown->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }

private:
    std::unique_ptr<qt::QtProgram> program_;
};

}  // namespace tovran::test
