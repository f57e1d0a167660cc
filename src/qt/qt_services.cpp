#include "qt/qt_services.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QLibraryInfo>
#include <QLocale>
#include <QPointer>
#include <QGridLayout>
#include <QMessageBox>
#include <QSpacerItem>
#include <QPageLayout>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QSettings>
#include <QTranslator>

#include <cmath>
#include <filesystem>
#include <stdexcept>

#include "model/model.h"
#include "platform/platform.h"
#include "platform/utf8.h"
#include "qt/qt_draw.h"
#include "qt/qt_screen_fit.h"

namespace tovran::qt {

using namespace platform;
namespace fs = std::filesystem;

// ---- Text metrics ------------------------------------------------------------------------

// Measured through the kept fonts: a recalculation measures the same few fonts and texts again
// and again.
float QtTextMetrics::text_width_twips(const std::string& text, const Font& font) const {
    const double width = Font_measure(font, device_dpi_).width(text, font);
    return static_cast<float>(width * kTwipsPerPixel * kScreenDpi / device_dpi_);
}

float QtTextMetrics::text_height_twips(const Font& font) const {
    const QFontMetricsF& fm = Font_measure(font, device_dpi_).metrics;
    return static_cast<float>(fm.height() * kTwipsPerPixel * kScreenDpi / device_dpi_);
}

platform::InkTwips QtTextMetrics::text_ink_twips(const std::string& text, const Font& font) const {
    const QRectF r = Font_measure(font, device_dpi_).ink(text, font);
    if (r.isEmpty()) return TextMetrics::text_ink_twips(text, font);
    const double twips = kTwipsPerPixel * kScreenDpi / device_dpi_;
    return {static_cast<float>(r.left() * twips), static_cast<float>(r.top() * twips), static_cast<float>(r.right() * twips),
            static_cast<float>(r.bottom() * twips)};
}

// ---- Factories ---------------------------------------------------------------------------

std::unique_ptr<QtMessageDialog> make_message_dialog(bool unattended) {
    return std::make_unique<QtMessageDialog>(unattended);
}
std::unique_ptr<QtFileDialogs> make_file_dialogs(bool unattended) { return std::make_unique<QtFileDialogs>(unattended); }
std::unique_ptr<QtPrinter> make_printer(bool unattended) { return std::make_unique<QtPrinter>(unattended); }
std::unique_ptr<QtSettingsStore> make_settings_store() { return std::make_unique<QtSettingsStore>(); }
std::unique_ptr<QtLocale> make_locale() { return std::make_unique<QtLocale>(); }
std::unique_ptr<QtTextMetrics> make_text_metrics() { return std::make_unique<QtTextMetrics>(); }

// ---- Message boxes -----------------------------------------------------------------------

namespace {

QWidget* dialog_parent() {
    if (QWidget* w = QApplication::activeModalWidget()) return w;
    return QApplication::activeWindow();
}

QMessageBox::Icon qt_icon(MessageIcon icon) {
    switch (icon) {
        case MessageIcon::Critical: return QMessageBox::Critical;
        case MessageIcon::Question: return QMessageBox::Question;
        case MessageIcon::Exclamation: return QMessageBox::Warning;
        case MessageIcon::Information: return QMessageBox::Information;
        case MessageIcon::None: break;
    }
    return QMessageBox::NoIcon;
}

// A message box of the program: in the designed colours, framed as a dialog (a title bar and
// a close box, no minimise or maximise box), and wide enough for the window manager to show
// its title whole beside the boxes of the title bar.
class ProgramMessageBox : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

protected:
    void showEvent(QShowEvent* e) override {
        // The box sizes itself to its layout whenever the layout changes, so the title's width
        // goes into the layout as an empty item across the bottom row.
        if (!widened_) {
            if (auto* grid = qobject_cast<QGridLayout*>(layout())) {
                grid->addItem(new QSpacerItem(title_width(windowTitle()), 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
                              grid->rowCount(), 0, 1, grid->columnCount());
                widened_ = true;
            }
        }
        QMessageBox::showEvent(e);
        const int wanted = title_width(windowTitle());
        if (width() < wanted) setFixedWidth(wanted);
        // Centred over the window it belongs to, wholly on the screen.
        Keep_on_screen_over(*this, parentWidget());
    }

private:
    bool widened_ = false;

public:
    // The width a title needs: its text in the bold face title bars use, with room for the
    // icon, the boxes of the bar and a margin. Some window managers draw minimise and maximise
    // boxes whatever the hints say, so room is left for all three.
    static int title_width(const QString& title) {
        QFont f = QApplication::font();
        f.setBold(true);
        f.setPointSizeF(f.pointSizeF() * 1.1);
        return QFontMetrics(f).horizontalAdvance(title) + 5 * QFontMetrics(f).height() + 48;
    }
};

}  // namespace

int Message_box_title_width(const QString& title) { return ProgramMessageBox::title_width(title); }

// ---- Qt's texts in the program's language ------------------------------------------------------

void Use_program_language_for_qt() {
    static QPointer<QTranslator> installed;
    static bool none_found = false;  // the system has no Norwegian for Qt: looked for once
    const bool norwegian = Ui_norwegian();
    if (norwegian == static_cast<bool>(installed) || (norwegian && none_found)) return;
    if (installed) {
        QCoreApplication::removeTranslator(installed);
        delete installed;
    } else {
        // Bokmål where the system has it; Qt's Norwegian is often shipped in Nynorsk only, whose
        // words for the dialogs are the ones a Norwegian reader expects as well.
        auto* translator = new QTranslator(qApp);
        const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
        for (const char* name : {"qtbase_nb", "qtbase_no", "qtbase_nn"})
            if (!installed && translator->load(QLatin1String(name), folder)) {
                QCoreApplication::installTranslator(translator);
                installed = translator;
            }
        if (!installed) {
            none_found = true;
            delete translator;
            return;
        }
    }
    // The windows take the change now, before the dialog that asked for it is made: a message
    // box reached by it later would put Qt's texts back on the buttons the program named.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
}

QString Message_button_text(MessageAnswer button) {
    const bool nor = Ui_norwegian();
    switch (button) {
        case MessageAnswer::Ok: return QStringLiteral("OK");
        case MessageAnswer::Cancel: return nor ? QStringLiteral("Avbryt") : QStringLiteral("Cancel");
        case MessageAnswer::Yes: return nor ? QStringLiteral("&Ja") : QStringLiteral("&Yes");
        case MessageAnswer::No: return nor ? QStringLiteral("&Nei") : QStringLiteral("&No");
    }
    return {};
}

MessageAnswer QtMessageDialog::show(const std::string& text, MessageButtons buttons, MessageIcon icon,
                                    const std::string& title) {
    if (unattended_) return first_button(buttons);
    Use_program_language_for_qt();
    ProgramMessageBox box(dialog_parent());
    box.setObjectName(QStringLiteral("tovran_message_box"));
    box.setPalette(designed_palette());
    box.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    box.setWindowTitle(QString::fromStdString(title.empty() ? std::string("Tovran") : title));
    box.setText(QString::fromStdString(text));
    box.setIcon(qt_icon(icon));
    // The buttons in their order, with the answer each one gives; the first is the default.
    struct Choice {
        QMessageBox::StandardButton button;
        MessageAnswer answer;
    };
    std::vector<Choice> choices;
    switch (buttons) {
        case MessageButtons::Ok: choices = {{QMessageBox::Ok, MessageAnswer::Ok}}; break;
        case MessageButtons::OkCancel:
            choices = {{QMessageBox::Ok, MessageAnswer::Ok}, {QMessageBox::Cancel, MessageAnswer::Cancel}};
            break;
        case MessageButtons::YesNoCancel:
            choices = {{QMessageBox::Yes, MessageAnswer::Yes},
                       {QMessageBox::No, MessageAnswer::No},
                       {QMessageBox::Cancel, MessageAnswer::Cancel}};
            break;
        case MessageButtons::YesNo:
            choices = {{QMessageBox::Yes, MessageAnswer::Yes}, {QMessageBox::No, MessageAnswer::No}};
            break;
    }
    QMessageBox::StandardButtons set;
    for (const auto& c : choices) set |= c.button;
    box.setStandardButtons(set);
    for (const auto& c : choices) box.button(c.button)->setText(Message_button_text(c.answer));
    box.setDefaultButton(choices.front().button);
    box.exec();
    auto* clicked = box.clickedButton();
    for (const auto& c : choices)
        if (clicked && box.button(c.button) == clicked) return c.answer;
    // Closed without a button (Escape or the close box): the cancelling answer.
    for (const auto& c : choices)
        if (c.answer == MessageAnswer::Cancel || c.answer == MessageAnswer::No) return c.answer;
    return choices.front().answer;
}

// ---- File dialogs --------------------------------------------------------------------------

namespace {

// "*.tvrn" -> "Files (*.tvrn)"; "Projects|*.tvrn|All|*.*" -> "Projects (*.tvrn);;All (*)".
QString qt_filter(const std::string& filter) {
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
    return out.join(";;");
}

// A name of the program's as the dialog shows it.
QString shown_name(const std::string& path) { return QFile::decodeName(QByteArray::fromStdString(path)); }

// The bytes of the path the dialog gave back. Qt shows a name whose bytes are no UTF-8 with
// U+FFFD in their place, and would turn it back into the bytes of U+FFFD, another name: each part
// of the path that holds one is looked up in its folder instead, among the names there as Qt
// shows them, and the one entry that shows so gives its own bytes. A part that no entry shows
// so (or more than one) keeps Qt's bytes; the program then finds no such file, or makes none.
std::string path_bytes(const QString& chosen) {
    if (!chosen.contains(QChar::ReplacementCharacter)) return QFile::encodeName(chosen).toStdString();
    std::string path;
    const QStringList parts = chosen.split(QLatin1Char('/'));
    for (qsizetype k = 0; k < parts.size(); ++k) {
        if (k > 0) path += '/';
        const QString& part = parts[k];
        std::string bytes = QFile::encodeName(part).toStdString();
        if (part.contains(QChar::ReplacementCharacter)) {
            std::error_code ec;
            int matches = 0;
            std::string found;
            for (fs::directory_iterator it(path.empty() ? "." : path, ec), end; !ec && it != end; it.increment(ec)) {
                const std::string name = it->path().filename().string();
                if (shown_name(name) == part && ++matches == 1) found = name;
            }
            if (matches == 1) bytes = found;
        }
        path += bytes;
    }
    return path;
}

}  // namespace

std::optional<std::string> QtFileDialogs::file_dialog(bool save, const std::string& filter, const std::string& initial) {
    if (unattended_) return std::nullopt;
    Use_program_language_for_qt();
    QFileDialog dlg(dialog_parent());
    dlg.setNameFilters(qt_filter(filter).split(";;"));
    dlg.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // Open takes a name typed for a file that is not there, too: the program itself tells the
    // user that it cannot find it, as it does for a file gone since it was chosen.
    dlg.setFileMode(QFileDialog::AnyFile);
    // The filter's extension is added by the program's own rule below, not as the dialog's
    // default suffix: Qt would add it to the name of an existing file typed without one, and
    // Open would then look for a file that is not there. A name typed for a folder the dialog
    // goes into itself.
    // The program asks itself before it replaces a file, in its own message box.
    if (save) dlg.setOption(QFileDialog::DontConfirmOverwrite, true);
    // The initial name may be a file, a folder, or the filter itself (which names no file).
    QString init = shown_name(initial);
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
    return platform::Typed_file_choice(path_bytes(dlg.selectedFiles().front()), save, platform::Filter_extension(filter));
}

std::optional<std::string> QtFileDialogs::open(const std::string& filter, const std::string& initial) {
    return file_dialog(false, filter, initial);
}

std::optional<std::string> QtFileDialogs::save(const std::string& filter, const std::string& initial) {
    return file_dialog(true, filter, initial);
}

// ---- Printer -------------------------------------------------------------------------------

namespace {
// Line widths of a printed page are device pixels of a printer of this resolution (the header
// frame of the report, 6 of them, is a quarter of a millimetre).
constexpr double kPrinterLineDpi = 600.0;
}  // namespace

QtPrinter::QtPrinter(bool unattended) : unattended_(unattended) {}
QtPrinter::~QtPrinter() = default;

QPrinter& QtPrinter::qprinter() {
    if (!printer_) printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *printer_;
}

void QtPrinter::set_print_file(const std::string& path) {
    QPrinter& pr = qprinter();
    pr.setOutputFormat(QPrinter::PdfFormat);
    pr.setOutputFileName(QString::fromStdString(path));
    // The page, margins and resolution of a user's print to PDF whose dialog was accepted as it
    // opened, set up without showing the dialog: its page set-up shows the margins in the units
    // of the locale, to two decimals, and takes them back from its fields as they show them.
    QPageLayout layout = pr.pageLayout();
    const QPageLayout::Unit unit =
        QLocale::system().measurementSystem() == QLocale::MetricSystem ? QPageLayout::Millimeter : QPageLayout::Inch;
    const QMarginsF shown = layout.margins(unit);
    auto as_shown = [](double v) { return std::round(v * 100.0) / 100.0; };
    layout.setUnits(unit);
    layout.setMargins(QMarginsF(as_shown(shown.left()), as_shown(shown.top()), as_shown(shown.right()),
                                as_shown(shown.bottom())));
    pr.setPageLayout(layout);
}

QPageLayout QtPrinter::page_layout() { return qprinter().pageLayout(); }
int QtPrinter::resolution() { return qprinter().resolution(); }

bool QtPrinter::dialog() {
    if (unattended_) return false;
    Use_program_language_for_qt();
    QPrintDialog dlg(&qprinter(), dialog_parent());
    return dlg.exec() == QDialog::Accepted;
}

void QtPrinter::prepare_page(Surface& page) {
    // The page surface is the printable area of the page, in twips, measured with the fonts
    // the pages are painted with, at the printer's resolution.
    QRectF area = qprinter().pageLayout().paintRect(QPageLayout::Millimeter);
    page.set_size_twips(static_cast<float>(area.width() / 25.4 * 1440.0),
                        static_cast<float>(area.height() / 25.4 * 1440.0));
    print_metrics_ = QtTextMetrics(qprinter().resolution());
    page.set_metrics(&print_metrics_);
    page.line_width_pixels = kScreenDpi / kPrinterLineDpi;
}

void QtPrinter::send(const std::vector<Surface>& pages) {
    // The pages were drawn completely before anything reaches the device.
    QPrinter& pr = qprinter();
    QPainter painter;
    if (!painter.begin(&pr)) throw std::runtime_error("the printer could not be opened");
    painter.setRenderHint(QPainter::Antialiasing, true);
    for (std::size_t i = 0; i < pages.size(); ++i) {
        if (i > 0 && !pr.newPage()) {
            pr.abort();
            painter.end();
            throw std::runtime_error("the printer refused a new page");
        }
        paint_surface(painter, pages[i], pr.resolution() / kScreenDpi);
    }
    if (!painter.end()) throw std::runtime_error("the printer could not finish the document");
}

// ---- Settings store --------------------------------------------------------------------------
//
// A value is kept as the text it is where its bytes are UTF-8, readable in the file as before.
// Other bytes (a path under a name of a single-byte system) would come back from a text as other
// bytes (U+FFFD in their place): they are kept as bytes, which the store writes as an escaped
// byte array and gives back whole. Either form is read back.

namespace {
QString settings_key(const std::string& section, const std::string& key) {
    return QString::fromStdString(section) + '/' + QString::fromStdString(key);
}

QVariant stored_value(const std::string& value) {
    if (utf8_valid(value)) return QString::fromStdString(value);
    return QByteArray(value.data(), static_cast<qsizetype>(value.size()));
}

std::string read_value(const QVariant& v) {
    if (v.typeId() == QMetaType::QByteArray) return v.toByteArray().toStdString();
    return v.toString().toStdString();
}
}  // namespace

std::string QtSettingsStore::get(const std::string& app, const std::string& section, const std::string& key,
                                    const std::string& def) {
    QSettings s(QString::fromStdString(app), QString::fromStdString(app));
    QVariant v = s.value(settings_key(section, key));
    return v.isValid() ? read_value(v) : def;
}

void QtSettingsStore::save(const std::string& app, const std::string& section, const std::string& key,
                              const std::string& value) {
    QSettings s(QString::fromStdString(app), QString::fromStdString(app));
    s.setValue(settings_key(section, key), stored_value(value));
}

std::vector<std::pair<std::string, std::string>> QtSettingsStore::all(const std::string& app,
                                                                              const std::string& section) {
    QSettings s(QString::fromStdString(app), QString::fromStdString(app));
    s.beginGroup(QString::fromStdString(section));
    std::vector<std::pair<std::string, std::string>> out;
    for (const QString& k : s.childKeys()) out.emplace_back(k.toStdString(), read_value(s.value(k)));
    return out;
}

// ---- Locale ------------------------------------------------------------------------------------

char QtLocale::decimal_separator() const {
    QString d = QLocale::system().decimalPoint();
    return d == QStringLiteral(",") ? ',' : '.';
}

}  // namespace tovran::qt
