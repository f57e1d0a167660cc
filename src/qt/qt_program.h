#pragma once
// The Qt side of the program, shared by the program itself and the scenario runner's Qt mode:
// the look, the Qt services and the front end installed in the platform, the failure report,
// and the start of the application in a folder.
#include <memory>
#include <string>

#include "qt/qt_frontend.h"
#include "qt/qt_services.h"

namespace tovran::qt {

class QtProgram {
public:
    // Needs the QApplication. `unattended`: nobody answers message boxes and dialogs (see
    // qt_services.h).
    explicit QtProgram(bool unattended);
    // The front end and the Qt services go before the application object does; the platform
    // instance itself lives until the very end of the program.
    ~QtProgram();
    QtProgram(const QtProgram&) = delete;
    QtProgram& operator=(const QtProgram&) = delete;

    QtFrontend& frontend() { return frontend_; }
    QtLocale& locale() { return *locale_; }
    QtPrinter& printer() { return *printer_; }

    // Starts the application with its program folder: defaults file, new project, first
    // recalculation. Throws what the start-up throws.
    void start(const std::string& folder, const std::string& user_settings_folder = "");

private:
    QtLocale* locale_ = nullptr;  // owned by the platform
    QtPrinter* printer_ = nullptr;  // owned by the platform
    QtFrontend frontend_;
};

// One look on every desktop, close to the flat dialogs the layout was designed with.
void Set_program_style();

// The application's names, under which the user's settings are filed, and the program's look;
// called once the QApplication exists, before the QtProgram is made.
void Prepare_application();

// Starts `program` in the folder of the executable with the user's saved defaults in
// `user_settings_folder` ("" keeps them in the program folder), and quits the application's
// event loop once the main window has been unloaded. False when the start-up failed: the
// reason goes to stderr and, with `tell_user`, into a message box as well.
bool Start_in_application(QtProgram& program, const std::string& user_settings_folder, bool tell_user);

}  // namespace tovran::qt
