#include "qt/qt_program.h"

#include <QApplication>
#include <QStyleFactory>

#include "windows/main/main_window.h"
#include "app/startup.h"
#include "platform/platform.h"

namespace tovran::qt {

using platform::platform;

QtProgram::QtProgram(bool unattended) {
    auto services = std::make_unique<QtServices>();
    services->set_unattended(unattended);
    services_ = services.get();
    platform().set_services(std::move(services));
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
    platform().set_services(platform::make_headless_services());
}

void QtProgram::start(const std::string& folder) { Start_program(folder); }

void Set_program_style() {
    if (QStyle* style = QStyleFactory::create(QStringLiteral("Fusion"))) QApplication::setStyle(style);
}

}  // namespace tovran::qt
