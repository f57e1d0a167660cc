#include "qt/qt_help.h"

#include <QApplication>
#include <QFile>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>
#include <QWidget>

#include "qt/qt_draw.h"
#include "qt/qt_screen_fit.h"

namespace tovran::qt {

namespace {

struct HelpTexts {
    const char* folder;
    const char* title;
    const char* contents;
    const char* back;
    const char* forward;
};

constexpr HelpTexts kEnglish{"eng", "Tovran: Help", "Contents", "Back", "Forward"};
constexpr HelpTexts kNorwegian{"nor", "Tovran: Hjelp", "Innhold", "Tilbake", "Fram"};

const HelpTexts& texts_of(platform::HelpLanguage language) {
    return language == platform::HelpLanguage::Norwegian ? kNorwegian : kEnglish;
}

}  // namespace

// A plain window: the pages in a text browser, with buttons for the contents and for going back
// and forward through the pages read. It belongs to no window of the program.
class HelpWindow : public QWidget {
public:
    HelpWindow() : QWidget(nullptr, Qt::Window) {
        setObjectName(QStringLiteral("tovran_help"));
        auto* layout = new QVBoxLayout(this);
        auto* bar = new QHBoxLayout;
        contents_ = new QPushButton(this);
        back_ = new QPushButton(this);
        forward_ = new QPushButton(this);
        for (QPushButton* b : {contents_, back_, forward_}) bar->addWidget(b);
        bar->addStretch(1);
        layout->addLayout(bar);
        browser_ = new QTextBrowser(this);
        browser_->setObjectName(QStringLiteral("tovran_help_pages"));
        browser_->setOpenLinks(true);
        layout->addWidget(browser_, 1);
        connect(contents_, &QPushButton::clicked, this, [this] { browser_->setSource(contents_url_); });
        connect(back_, &QPushButton::clicked, browser_, &QTextBrowser::backward);
        connect(forward_, &QPushButton::clicked, browser_, &QTextBrowser::forward);
        connect(browser_, &QTextBrowser::backwardAvailable, back_, &QPushButton::setEnabled);
        connect(browser_, &QTextBrowser::forwardAvailable, forward_, &QPushButton::setEnabled);
        // The pages are written for dark text on a light page, whatever the desktop's colours.
        setPalette(designed_palette());
        // Escape closes the help, as it closes the other windows that only show something.
        auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
        escape->setContext(Qt::WindowShortcut);
        connect(escape, &QShortcut::activated, this, &QWidget::close);
        resize(720, 600);
    }

    // Shows the contents page in the language of its texts.
    void open(const HelpTexts& t, const QUrl& contents, const QString& style) {
        setWindowTitle(QString::fromUtf8(t.title));
        contents_->setText(QString::fromUtf8(t.contents));
        back_->setText(QString::fromUtf8(t.back));
        forward_->setText(QString::fromUtf8(t.forward));
        browser_->document()->setDefaultStyleSheet(style);
        if (contents != contents_url_) {
            // Another language: the pages read before belong to the other one.
            contents_url_ = contents;
            browser_->setSource(contents);
            browser_->clearHistory();
        } else {
            browser_->setSource(contents);
        }
        back_->setEnabled(browser_->isBackwardAvailable());
        forward_->setEnabled(browser_->isForwardAvailable());
        if (isMinimized()) showNormal();
        if (!isVisible()) place_on_screen();
        show();
        raise();
        activateWindow();
    }

private:
    // Opens beside the window that called it, at the right of the screen it is on, where it
    // covers the least of the program, and wholly on that screen, title bar included; a place
    // the user gave it is kept as far as it lies on the screen.
    void place_on_screen() {
        QWidget* caller = QApplication::activeWindow();
        QScreen* screen = caller ? caller->screen() : QGuiApplication::primaryScreen();
        if (!screen) return;
        QPoint at = frameGeometry().topLeft();
        if (!placed_) {
            const QRect area = screen->availableGeometry();
            const QSize outer = size().grownBy(Window_frame(*this));
            at = QPoint(area.right() + 1 - outer.width(), area.top() + (area.height() - outer.height()) / 2);
        }
        Keep_on_screen(*this, at);
        placed_ = true;
    }

    bool placed_ = false;
    QPushButton* contents_ = nullptr;
    QPushButton* back_ = nullptr;
    QPushButton* forward_ = nullptr;
    QTextBrowser* browser_ = nullptr;
    QUrl contents_url_;
};

QtHelpViewer::QtHelpViewer(QString folder) : folder_(std::move(folder)) {}

QtHelpViewer::~QtHelpViewer() = default;

bool QtHelpViewer::show_contents(platform::HelpLanguage language) {
    const HelpTexts& t = texts_of(language);
    const QString page = folder_ + QLatin1Char('/') + QLatin1String(t.folder) + QStringLiteral("/index.html");
    if (!QFile::exists(page)) return false;
    QString style;
    if (QFile css(folder_ + QStringLiteral("/help.css")); css.open(QIODevice::ReadOnly))
        style = QString::fromUtf8(css.readAll());
    if (!window_) window_ = std::make_unique<HelpWindow>();
    // A resource folder (":/…") is reached as a qrc URL, any other as a local file.
    const QUrl url = page.startsWith(QLatin1Char(':')) ? QUrl(QStringLiteral("qrc") + page) : QUrl::fromLocalFile(page);
    window_->open(t, url, style);
    return true;
}

QWidget* QtHelpViewer::window() const { return window_.get(); }

std::unique_ptr<QtHelpViewer> make_help_viewer() { return std::make_unique<QtHelpViewer>(); }

}  // namespace tovran::qt
