#pragma once
// The program's help: a few HTML pages in English and in Norwegian with a table of contents,
// compiled into the program as resources (sources in src/qt/help/), shown in a window of the
// program's own that stays open beside the main window and is not waited for.
#include <memory>

#include <QString>

#include "platform/platform.h"

class QWidget;

namespace tovran::qt {

class HelpWindow;

class QtHelpViewer : public platform::HelpViewer {
public:
    // `folder`: the resource folder that holds the pages, one subfolder per language.
    explicit QtHelpViewer(QString folder = QStringLiteral(":/help"));
    ~QtHelpViewer() override;
    // Opens the window at the contents of the language, or brings it to the front and goes back
    // to the contents; false when the language has no contents page.
    bool show_contents(platform::HelpLanguage language) override;
    // The help window once it has been opened, else null.
    QWidget* window() const;

private:
    QString folder_;
    std::unique_ptr<HelpWindow> window_;
};

std::unique_ptr<QtHelpViewer> make_help_viewer();

}  // namespace tovran::qt
