#include "qt/qt_program.h"

#include <QApplication>
#include <QMessageBox>
#include <QPalette>
#include <QStyleFactory>

#include <cstdio>

#include "windows/main/main_window.h"
#include "app/startup.h"
#include "qt/qt_draw.h"
#include "qt/qt_help.h"
#include "platform/platform.h"

namespace tovran::qt {

using platform::platform;

QtProgram::QtProgram(bool unattended) {
    auto& p = platform();
    p.set_message_dialog(make_message_dialog(unattended));
    p.set_file_dialogs(make_file_dialogs(unattended));
    auto printer = make_printer(unattended);
    printer_ = printer.get();
    p.set_printer(std::move(printer));
    p.set_settings(make_settings_store());
    p.set_help_viewer(make_help_viewer());
    auto locale = make_locale();
    locale_ = locale.get();
    p.set_locale(std::move(locale));
    p.set_clock(platform::make_system_clock());
    p.set_text_metrics(make_text_metrics());
    platform().set_frontend(&frontend_);
    // Until the application installs its own report, a failing handler says so plainly.
    platform().on_handler_failure = [](const std::exception& e) {
        platform().message_box(std::string("The input could not be processed: ") + e.what(),
                               platform::kMsgCritical, "Tovran");
    };
    Install_failure_handler();
}

QtProgram::~QtProgram() {
    platform().set_frontend(nullptr);
    platform().use_headless_services();
}

void QtProgram::start(const std::string& folder, const std::string& user_settings_folder) {
    Start_program(folder, user_settings_folder);
}

void Set_program_style() {
    if (QStyle* style = QStyleFactory::create(QStringLiteral("Fusion"))) QApplication::setStyle(style);
    // The designed colours for the whole program, also for the kinds of widget that a desktop
    // theme gives colours of their own (its palette for buttons, check boxes, fields, lists,
    // menus and so on would otherwise win over the program's). Each window of the program
    // sets the designed colours on itself as well, so that a theme changed while the program
    // runs cannot reach into it.
    const QPalette pal = designed_palette();
    QApplication::setPalette(pal);
    for (const char* kind : {"QAbstractButton", "QToolButton", "QCheckBox", "QRadioButton", "QHeaderView",
                             "QAbstractItemView", "QMessageBoxLabel", "QTabBar", "QLabel", "QGroupBox", "QMenu",
                             "QMenuBar", "QTextEdit", "QTextControl", "QLineEdit", "QComboBox"})
        QApplication::setPalette(pal, kind);
}

void Prepare_application() {
    QApplication::setApplicationName(QStringLiteral("Tovran"));
    QApplication::setOrganizationName(QStringLiteral("Tovran"));
    Set_program_style();
}

bool Start_in_application(QtProgram& program, const std::string& user_settings_folder, bool tell_user) {
    program.frontend().on_form_destroyed = [](platform::Form&) {
        if (program_ended()) QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
    };
    try {
        program.start(QCoreApplication::applicationDirPath().toStdString(), user_settings_folder);
    } catch (const std::exception& e) {
        if (tell_user)
            QMessageBox::critical(nullptr, QStringLiteral("Tovran"),
                                  QStringLiteral("The program could not start: %1").arg(QString::fromStdString(e.what())));
        std::fprintf(stderr, "start-up failed: %s\n", e.what());
        return false;
    }
    return true;
}

}  // namespace tovran::qt
