#include "qt/qt_services.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QLocale>
#include <QMessageBox>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QSettings>
#include <QUrl>

#include <stdexcept>

#include "qt/qt_draw.h"

namespace tovran::qt {

using namespace platform;

// ---- Text metrics ------------------------------------------------------------------------

float QtTextMetrics::text_width_twips(const std::string& text, const Font& font) const {
    QFontMetricsF fm(to_qfont(font));
    return static_cast<float>(fm.horizontalAdvance(display_text(text, font)) * kTwipsPerPixel);
}

float QtTextMetrics::text_height_twips(const Font& font) const {
    QFontMetricsF fm(to_qfont(font));
    return static_cast<float>(fm.height() * kTwipsPerPixel);
}

// ---- Message boxes -----------------------------------------------------------------------

QtServices::QtServices() = default;
QtServices::~QtServices() {
    if (page_painter_) page_painter_->end();
}

namespace {

QWidget* dialog_parent() {
    if (QWidget* w = QApplication::activeModalWidget()) return w;
    return QApplication::activeWindow();
}

}  // namespace

int QtServices::message_box(const std::string& text, int style, const std::string& title) {
    const int buttons = style & 7;
    if (unattended_) {
        switch (buttons) {
            case kMsgYesNo:
            case kMsgYesNoCancel: return kAnswerYes;
            default: return kAnswerOk;
        }
    }
    QMessageBox box(dialog_parent());
    box.setWindowTitle(QString::fromStdString(title.empty() ? std::string("Tovran") : title));
    box.setText(QString::fromStdString(text));
    switch (style & 0x70) {
        case kMsgCritical: box.setIcon(QMessageBox::Critical); break;
        case kMsgQuestion: box.setIcon(QMessageBox::Question); break;
        case kMsgExclamation: box.setIcon(QMessageBox::Warning); break;
        case kMsgInformation: box.setIcon(QMessageBox::Information); break;
        default: box.setIcon(QMessageBox::NoIcon); break;
    }
    // The buttons in their order, with the answer each one gives.
    struct Choice {
        QMessageBox::StandardButton button;
        int answer;
    };
    std::vector<Choice> choices;
    switch (buttons) {
        case kMsgOkCancel: choices = {{QMessageBox::Ok, kAnswerOk}, {QMessageBox::Cancel, kAnswerCancel}}; break;
        case 2: choices = {{QMessageBox::Abort, 3}, {QMessageBox::Retry, 4}, {QMessageBox::Ignore, 5}}; break;
        case kMsgYesNoCancel:
            choices = {{QMessageBox::Yes, kAnswerYes}, {QMessageBox::No, kAnswerNo}, {QMessageBox::Cancel, kAnswerCancel}};
            break;
        case kMsgYesNo: choices = {{QMessageBox::Yes, kAnswerYes}, {QMessageBox::No, kAnswerNo}}; break;
        case 5: choices = {{QMessageBox::Retry, 4}, {QMessageBox::Cancel, kAnswerCancel}}; break;
        default: choices = {{QMessageBox::Ok, kAnswerOk}}; break;
    }
    QMessageBox::StandardButtons set;
    for (const auto& c : choices) set |= c.button;
    box.setStandardButtons(set);
    // Style bits 256 and 512 make the second or the third button the default one.
    std::size_t def = (style & 512) ? 2 : (style & 256) ? 1 : 0;
    if (def >= choices.size()) def = 0;
    box.setDefaultButton(choices[def].button);
    box.exec();
    auto* clicked = box.clickedButton();
    for (const auto& c : choices)
        if (clicked && box.button(c.button) == clicked) return c.answer;
    // Closed without a button (Escape or the close box): the cancelling answer.
    for (const auto& c : choices)
        if (c.answer == kAnswerCancel || c.answer == kAnswerNo) return c.answer;
    return choices.front().answer;
}

// ---- File dialogs --------------------------------------------------------------------------

namespace {

// "*.tvrn" -> "Files (*.tvrn)"; "Projects|*.tvrn|All|*.*" -> "Projects (*.tvrn);;All (*)".
QString qt_filter(const std::string& filter, QString& suffix) {
    QString f = QString::fromStdString(filter);
    QStringList out;
    if (f.contains('|')) {
        QStringList parts = f.split('|');
        for (int i = 0; i + 1 < parts.size(); i += 2) {
            QString pattern = parts[i + 1];
            pattern.replace(';', ' ');
            if (pattern == "*.*") pattern = "*";
            out << QStringLiteral("%1 (%2)").arg(parts[i].trimmed(), pattern);
        }
    } else if (!f.isEmpty()) {
        out << QStringLiteral("%1 (%2)").arg(QObject::tr("Files"), f);
    }
    out << QObject::tr("All files (*)");
    suffix.clear();
    QString first = f.contains('|') ? f.section('|', 1, 1) : f;
    if (first.startsWith("*.") && first.indexOf(QLatin1Char('*'), 1) < 0 && !first.contains(';')) suffix = first.mid(2);
    return out.join(";;");
}

}  // namespace

std::optional<std::string> QtServices::file_dialog(bool save, const std::string& filter, const std::string& initial) {
    if (unattended_) return std::nullopt;
    QString suffix;
    QFileDialog dlg(dialog_parent());
    dlg.setNameFilters(qt_filter(filter, suffix).split(";;"));
    dlg.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dlg.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    if (!suffix.isEmpty()) dlg.setDefaultSuffix(suffix);
    // The initial name may be a file, a folder, or the filter itself (which names no file).
    QString init = QString::fromStdString(initial);
    if (!init.isEmpty() && !init.contains('*') && !init.contains('?')) {
        QFileInfo fi(init);
        if (fi.isDir()) {
            dlg.setDirectory(fi.absoluteFilePath());
        } else {
            if (fi.absoluteDir().exists()) dlg.setDirectory(fi.absolutePath());
            dlg.selectFile(fi.fileName());
        }
    }
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return std::nullopt;
    return dlg.selectedFiles().front().toStdString();
}

std::optional<std::string> QtServices::open_file_dialog(const std::string& filter, const std::string& initial) {
    return file_dialog(false, filter, initial);
}

std::optional<std::string> QtServices::save_file_dialog(const std::string& filter, const std::string& initial) {
    return file_dialog(true, filter, initial);
}

// ---- Printer -------------------------------------------------------------------------------

QPrinter& QtServices::qprinter() {
    if (!printer_) printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *printer_;
}

void QtServices::set_print_file(const std::string& path) {
    qprinter().setOutputFormat(QPrinter::PdfFormat);
    qprinter().setOutputFileName(QString::fromStdString(path));
}

bool QtServices::print_dialog() {
    if (unattended_) return false;
    QPrintDialog dlg(&qprinter(), dialog_parent());
    return dlg.exec() == QDialog::Accepted;
}

Surface& QtServices::printer() {
    if (!page_open_) {
        QPrinter& pr = qprinter();
        // The page surface is the printable area of the page, in twips.
        QRectF area = pr.pageLayout().paintRectPoints();
        page_.set_size_twips(static_cast<float>(area.width() * 20.0), static_cast<float>(area.height() * 20.0));
        page_.set_metrics(&metrics_);
        page_.cls();
        page_open_ = true;
    }
    return page_;
}

void QtServices::paint_page() {
    QPrinter& pr = qprinter();
    if (!page_painter_) {
        page_painter_ = std::make_unique<QPainter>();
        if (!page_painter_->begin(&pr)) {
            page_painter_.reset();
            throw std::runtime_error("the printer could not be opened");
        }
    }
    page_painter_->setRenderHint(QPainter::Antialiasing, true);
    paint_surface(*page_painter_, page_, pr.resolution() / kScreenDpi);
}

void QtServices::printer_new_page() {
    printer();
    paint_page();
    qprinter().newPage();
    page_.cls();
}

void QtServices::printer_end_doc() {
    if (page_open_) {
        try {
            paint_page();
        } catch (...) {
            page_open_ = false;
            throw;
        }
    }
    if (page_painter_) {
        page_painter_->end();
        page_painter_.reset();
    }
    page_open_ = false;
    page_.cls();
}

// ---- Settings store --------------------------------------------------------------------------

namespace {
QString settings_key(const std::string& section, const std::string& key) {
    return QString::fromStdString(section) + '/' + QString::fromStdString(key);
}
}  // namespace

std::string QtServices::get_setting(const std::string& app, const std::string& section, const std::string& key,
                                    const std::string& def) {
    QSettings s(QString::fromStdString(app), QString::fromStdString(app));
    QVariant v = s.value(settings_key(section, key));
    return v.isValid() ? v.toString().toStdString() : def;
}

void QtServices::save_setting(const std::string& app, const std::string& section, const std::string& key,
                              const std::string& value) {
    QSettings s(QString::fromStdString(app), QString::fromStdString(app));
    s.setValue(settings_key(section, key), QString::fromStdString(value));
}

std::vector<std::pair<std::string, std::string>> QtServices::get_all_settings(const std::string& app,
                                                                              const std::string& section) {
    QSettings s(QString::fromStdString(app), QString::fromStdString(app));
    s.beginGroup(QString::fromStdString(section));
    std::vector<std::pair<std::string, std::string>> out;
    for (const QString& k : s.childKeys()) out.emplace_back(k.toStdString(), s.value(k).toString().toStdString());
    return out;
}

// ---- Help and locale ---------------------------------------------------------------------------

bool QtServices::show_help(const std::string& path, int) {
    QFileInfo fi(QString::fromStdString(path));
    if (path.empty() || !fi.exists() || !fi.isFile()) return false;
    if (unattended_) return true;
    return QDesktopServices::openUrl(QUrl::fromLocalFile(fi.absoluteFilePath()));
}

char QtServices::decimal_separator() {
    if (decimal_separator_) return decimal_separator_;
    QString d = QLocale::system().decimalPoint();
    return d == QStringLiteral(",") ? ',' : '.';
}

}  // namespace tovran::qt
