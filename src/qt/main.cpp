// The Tovran program: the application library shown through the Qt front end.
#include <QApplication>
#include <QStandardPaths>

#include "qt/qt_program.h"
#include "windows/main/main_window.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    tovran::qt::Prepare_application();
    tovran::qt::QtProgram program(false);
    // The defaults the user saves go to the user's configuration folder.
    const QString settings = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    if (!tovran::qt::Start_in_application(program, settings.toStdString(), true)) return 1;
    if (tovran::program_ended()) return 0;
    return app.exec();
}
