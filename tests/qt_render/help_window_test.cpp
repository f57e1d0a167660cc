// The help window: Help > Contents opens one window at the contents of the language and brings
// the same window back at its contents; the pages of both languages are the same set, and every
// link of every page leads to a page that exists.
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTextBrowser>
#include <QWidget>

#include <gtest/gtest.h>

#include "qt/qt_help.h"

namespace tovran::qt_render {
namespace {

using platform::HelpLanguage;

QTextBrowser* pages_of(QWidget* window) {
    return window ? window->findChild<QTextBrowser*>(QStringLiteral("tovran_help_pages")) : nullptr;
}

TEST(HelpWindow, OneWindowOpenedAtTheContentsOfTheLanguage) {
    qt::QtHelpViewer viewer(QStringLiteral(TOVRAN_HELP_SOURCE));
    EXPECT_EQ(viewer.window(), nullptr);
    ASSERT_TRUE(viewer.show_contents(HelpLanguage::English));
    QWidget* window = viewer.window();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle().toStdString(), "Tovran: Help");
    QTextBrowser* pages = pages_of(window);
    ASSERT_NE(pages, nullptr);
    EXPECT_TRUE(pages->source().path().endsWith(QStringLiteral("/eng/index.html"))) << pages->source().toString().toStdString();
    EXPECT_TRUE(pages->toPlainText().contains(QStringLiteral("Contents")));

    // The user reads on, hides the window behind others; Help > Contents brings the same window
    // back at the contents.
    pages->setSource(pages->source().resolved(QUrl(QStringLiteral("loads.html"))));
    EXPECT_TRUE(pages->source().path().endsWith(QStringLiteral("/eng/loads.html")));
    ASSERT_TRUE(viewer.show_contents(HelpLanguage::English));
    EXPECT_EQ(viewer.window(), window);
    EXPECT_TRUE(pages->source().path().endsWith(QStringLiteral("/eng/index.html")));

    // In Norwegian: the same window, its pages and title in Norwegian.
    ASSERT_TRUE(viewer.show_contents(HelpLanguage::Norwegian));
    EXPECT_EQ(viewer.window(), window);
    EXPECT_EQ(window->windowTitle().toStdString(), "Tovran: Hjelp");
    EXPECT_TRUE(pages->source().path().endsWith(QStringLiteral("/nor/index.html")));
    EXPECT_TRUE(pages->toPlainText().contains(QStringLiteral("Innhold")));
    EXPECT_FALSE(pages->isBackwardAvailable()) << "the English pages read are not the way back";
}

TEST(HelpWindow, MissingPagesAreReportedAndOpenNoWindow) {
    qt::QtHelpViewer viewer(QDir::temp().filePath(QStringLiteral("tovran-no-help-here")));
    EXPECT_FALSE(viewer.show_contents(HelpLanguage::English));
    EXPECT_FALSE(viewer.show_contents(HelpLanguage::Norwegian));
    EXPECT_EQ(viewer.window(), nullptr);
}

TEST(HelpWindow, BothLanguagesHaveTheSamePagesAndEveryLinkLeadsToOne) {
    const QDir root(QStringLiteral(TOVRAN_HELP_SOURCE));
    const QStringList eng = QDir(root.filePath(QStringLiteral("eng"))).entryList({QStringLiteral("*.html")}, QDir::Files);
    const QStringList nor = QDir(root.filePath(QStringLiteral("nor"))).entryList({QStringLiteral("*.html")}, QDir::Files);
    EXPECT_EQ(eng, nor);
    EXPECT_TRUE(eng.contains(QStringLiteral("index.html")));
    const QRegularExpression link(QStringLiteral("href=\"([^\"#]+)\""));
    for (const char* language : {"eng", "nor"}) {
        const QDir folder(root.filePath(QLatin1String(language)));
        QStringList reached{QStringLiteral("index.html")};
        for (const QString& page : eng) {
            QFile f(folder.filePath(page));
            ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << page.toStdString();
            const QString html = QString::fromUtf8(f.readAll());
            for (auto it = link.globalMatch(html); it.hasNext();) {
                const QString target = it.next().captured(1);
                EXPECT_TRUE(folder.exists(target)) << language << "/" << page.toStdString() << " links to "
                                                   << target.toStdString();
                if (page == QLatin1String("index.html")) reached << target;
            }
        }
        // The contents lead to every page.
        for (const QString& page : eng) EXPECT_TRUE(reached.contains(page)) << language << "/" << page.toStdString();
    }
}

}  // namespace
}  // namespace tovran::qt_render
