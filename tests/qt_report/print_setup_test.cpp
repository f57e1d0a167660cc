// A print to a PDF file named beforehand (the scenario runner's Qt mode, the tests of the
// printed pages) is set up as a user's print to PDF: a fresh printer whose print dialog is
// accepted as it opens. The same page, margins and resolution, and texts measured with the
// fonts the printer paints them in. No dialog is shown for it: on a desktop it would flash a
// window.
#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QPageLayout>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/platform.h"
#include "qt/qt_services.h"

namespace tovran::test {

namespace {

namespace fs = std::filesystem;

// What pdfinfo tells of a PDF file.
std::string Pdf_info(const fs::path& pdf) {
    const fs::path info = pdf.string() + ".info";
    const std::string cmd = "pdfinfo '" + pdf.string() + "' > '" + info.string() + "'";
    if (std::system(cmd.c_str()) != 0) return {};
    std::ifstream in(info);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Counts the dialogs shown while it lives.
class DialogWatch : public QObject {
public:
    DialogWatch() { qApp->installEventFilter(this); }
    ~DialogWatch() override { qApp->removeEventFilter(this); }
    int shown = 0;

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Show && qobject_cast<QDialog*>(o)) ++shown;
        return QObject::eventFilter(o, e);
    }
};

}  // namespace

TEST(PrintToPdf, PageSetUpIsThatOfTheAcceptedPrintDialog) {
    const fs::path folder = fs::path(TOVRAN_REPORT_PAGES_DIR) / "print_setup";
    fs::create_directories(folder);
    const fs::path user_pdf = folder / "user.pdf", named_pdf = folder / "named.pdf";
    fs::remove(user_pdf);
    fs::remove(named_pdf);

    // The user's: the dialog's OK pressed, the PDF file named in it.
    QPrinter user(QPrinter::HighResolution);
    user.setOutputFileName(QString::fromStdString(user_pdf.string()));
    {
        QPrintDialog dialog(&user);
        QTimer::singleShot(0, &dialog, [&dialog] {
            if (auto* buttons = dialog.findChild<QDialogButtonBox*>()) buttons->button(QDialogButtonBox::Ok)->click();
        });
        ASSERT_EQ(dialog.exec(), QDialog::Accepted);
    }
    ASSERT_EQ(user.outputFormat(), QPrinter::PdfFormat);
    const QRectF area = user.pageLayout().paintRect(QPageLayout::Millimeter);

    auto printer = qt::make_printer(true);
    {
        DialogWatch watch;
        printer->set_print_file(named_pdf.string());
        EXPECT_EQ(watch.shown, 0) << "a dialog was shown";
        for (QWidget* w : QApplication::topLevelWidgets()) EXPECT_FALSE(qobject_cast<QDialog*>(w) && w->isVisible());
    }
    // The page set-up the accepted dialog gives, to the last margin: its units and its margins
    // as its fields show them, and the printable area in the printer's own pixels.
    const QPageLayout set_up = printer->page_layout();
    EXPECT_EQ(set_up.units(), user.pageLayout().units());
    EXPECT_EQ(set_up.margins(), user.pageLayout().margins());
    EXPECT_TRUE(set_up.pageSize().isEquivalentTo(user.pageLayout().pageSize()));
    EXPECT_EQ(set_up.orientation(), user.pageLayout().orientation());
    EXPECT_EQ(set_up.paintRectPixels(user.resolution()), user.pageLayout().paintRectPixels(user.resolution()));
    platform::Surface& page = printer->page();
    EXPECT_NEAR(page.width_twips(), area.width() / 25.4 * 1440, 0.01);
    EXPECT_NEAR(page.height_twips(), area.height() / 25.4 * 1440, 0.01);
    // Measured as painted, at the printer's resolution, whatever the program measures with.
    const platform::Font arial{"Arial", 8, false, false, false};
    page.state.font = arial;
    const qt::QtTextMetrics painted(user.resolution());
    EXPECT_FLOAT_EQ(static_cast<float>(page.text_width("WWWW iiii")), painted.text_width_twips("WWWW iiii", arial));
    EXPECT_FLOAT_EQ(static_cast<float>(page.text_height()), painted.text_height_twips(arial));

    // The paper is the user's, A4 (595 x 842 points).
    page.print("x");
    printer->end_doc();
    EXPECT_EQ(user.pageLayout().fullRectPoints(), QRect(0, 0, 595, 842));
    const std::string info = Pdf_info(named_pdf);
    EXPECT_NE(info.find("595 x 842 pts"), std::string::npos) << info;
}

}  // namespace tovran::test
