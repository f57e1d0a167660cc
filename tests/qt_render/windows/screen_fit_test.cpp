// Every window wholly on the screen, title bar included, however small the screen and wherever
// the window system first puts it; the buttons of the message boxes in the language the program
// speaks; the headings of the result grid shown whole in both languages.
#include <QAbstractButton>
#include <QDialog>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QPainter>
#include <QScreen>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include "model/model.h"
#include "program_windows.h"
#include "qt/qt_draw.h"
#include "qt/qt_grid.h"
#include "qt/qt_help.h"
#include "qt/qt_screen_fit.h"
#include "qt/qt_services.h"

namespace tovran::test {

namespace {

using qt::FormWindow;

// A window with the frame the program reckons the window system draws round it.
QRect Outer(const QWidget& w) { return w.geometry().marginsAdded(qt::Window_frame(w)); }

std::string Rect_text(const QRect& r) {
    return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) + "x" +
           std::to_string(r.height());
}

// The frame of the dialog that `open` shows, as it opens; the dialog is closed at once.
template <class Open>
QRect Dialog_outer(Open open) {
    QRect outer;
    QTimer::singleShot(0, [&] {
        if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            outer = Outer(*d);
            d->reject();
        }
    });
    open();
    return outer;
}

// The main window as the program opens it on the screen where it stands (hidden and shown).
void Reopen_main(ProgramWindows& p) {
    p.main().hide();
    p.Settle();
    p.main().show(false);
    p.Settle();
}

// The program speaks the language for as long as the object lives.
class Speaking {
public:
    explicit Speaking(Language l) : was_(model().ui_language) { model().ui_language = l; }
    ~Speaking() { model().ui_language = was_; }
    Speaking(const Speaking&) = delete;
    Speaking& operator=(const Speaking&) = delete;

private:
    Language was_;
};

}  // namespace

// Placement by hand: an area of 1000 x 800 (one of 960 x 500 below a panel 40 high), a frame
// with a title bar of 20 (13) and borders of 2 (1), scroll bars 16 wide.
TEST(ScreenFit, TheFrameLiesInTheAreaAndScrollBarsTakeWhatDoesNotFit) {
    struct Case {
        const char* what;
        QRect area;
        QMargins frame;
        QSize wanted;
        QPoint at;
        QSize inner;
        QPoint outer_at;
        bool across, down;
    };
    const QRect area(0, 0, 1000, 800);
    const QMargins frame(2, 20, 2, 2);
    const Case cases[] = {
        {"fits where wanted", area, frame, {600, 400}, {100, 100}, {600, 400}, {100, 100}, false, false},
        // Outer 604 x 422: its right edge at 1000, its bottom at 800.
        {"pushed back in", area, frame, {600, 400}, {700, 600}, {600, 400}, {396, 378}, false, false},
        {"above and left of the area", area, frame, {600, 400}, {-50, -30}, {600, 400}, {0, 0}, false, false},
        // Room 996 x 778: as high as that, a vertical bar beside the contents.
        {"too high", area, frame, {600, 900}, {50, 50}, {616, 778}, {50, 0}, false, true},
        // 1200 wide scrolls across; its bar makes 700 + 16 = 716, which still fits.
        {"too wide", area, frame, {1200, 700}, {0, 90}, {996, 716}, {0, 62}, true, false},
        // 1200 wide scrolls across; 770 + 16 = 786 exceeds 778: both ways scroll.
        {"too wide, its bar makes it too high", area, frame, {1200, 770}, {30, 30}, {996, 778}, {0, 0}, true, true},
        // The main window's inner size at 150 % on 1920 x 1080, a panel of 40 at the top.
        {"below a panel", QRect(1280, 40, 960, 500), QMargins(1, 13, 1, 1), {1016, 697}, {1280, 0}, {958, 486},
         {1280, 40}, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const qt::ScreenFit fit = qt::Fit_in_area(c.area, c.frame, c.wanted, c.at, 16);
        EXPECT_EQ(fit.inner, c.inner);
        EXPECT_EQ(fit.outer_at, c.outer_at);
        EXPECT_EQ(fit.scroll_across, c.across);
        EXPECT_EQ(fit.scroll_down, c.down);
        EXPECT_TRUE(c.area.contains(QRect(fit.outer_at, fit.inner.grownBy(c.frame))));
    }
}

// 960 x 540, as 1920 x 1080 at 200 %: the main window, a dialog, the help window and a message
// box, each with its title bar, inside the screen.
TEST(ScreenFit, EveryWindowOnASmallScreen) {
    ProgramWindows p(QGuiApplication::palette());
    const QRect small = Screen_area("small");
    ASSERT_EQ(small, QRect(3200, 0, 960, 540));
    FormWindow& main = p.window("frm_Tovran_Main");
    main.move(small.topLeft() + QPoint(20, 20));
    p.Settle();
    Reopen_main(p);
    ASSERT_EQ(main.screen()->name(), QStringLiteral("small"));
    // The smallest size the window system is told of fits the screen, frame included.
    const QMargins frame = qt::Window_frame(main);
    EXPECT_LE(main.minimumWidth() + frame.left() + frame.right(), small.width());
    EXPECT_LE(main.minimumHeight() + frame.top() + frame.bottom(), small.height());
    EXPECT_TRUE(small.contains(Outer(main))) << Rect_text(Outer(main));
    EXPECT_TRUE(main.scrolled());

    FormWindow& grid = p.open("frm_T_grid_mom_Shear_disp_comb");
    EXPECT_TRUE(small.contains(Outer(grid))) << Rect_text(Outer(grid));
    p.form("frm_T_grid_mom_Shear_disp_comb").unload();
    p.Settle();

    // The help window, 720 x 600 as designed, asked for from the main window.
    main.activateWindow();
    p.Settle();
    qt::QtHelpViewer viewer;
    ASSERT_TRUE(viewer.show_contents(platform::HelpLanguage::English));
    p.Settle();
    QWidget& help = *viewer.window();
    EXPECT_TRUE(small.contains(Outer(help))) << Rect_text(Outer(help));
    help.close();

    // A message box belonging to the main window, and Qt's own file dialog: over it.
    auto from_main = [&](auto open) {
        main.activateWindow();
        p.Settle();
        return Dialog_outer(open);
    };
    const QRect box = from_main([] {
        qt::QtMessageDialog(false).show("The length of the span must be greater than 0.", platform::MessageButtons::Ok,
                                        platform::MessageIcon::Exclamation, "Tovran");
    });
    const QRect file = from_main([] { EXPECT_FALSE(qt::QtFileDialogs(false).open("*.tvrn", "")); });
    for (const QRect& dialog : {box, file}) {
        EXPECT_TRUE(small.contains(dialog)) << Rect_text(dialog);
        EXPECT_NEAR(dialog.center().x(), Outer(main).center().x(), 2) << Rect_text(dialog);
    }
}

// A window system that puts the main window lower than asked as it opens it (below a panel it
// keeps free, say) would leave its bottom edge off the screen: it is fitted again. Later, the
// user may put it partly off the screen, and it stays there.
TEST(ScreenFit, APlaceTheWindowSystemGivesIsCorrectedTheUsersIsKept) {
    ProgramWindows p(QGuiApplication::palette());
    const QRect laptop = Screen_area("laptop");
    FormWindow& main = p.window("frm_Tovran_Main");
    Reopen_main(p);
    ASSERT_TRUE(laptop.contains(Outer(main)));
    main.move(main.x(), 40);
    p.Settle();
    EXPECT_TRUE(laptop.contains(Outer(main))) << Rect_text(Outer(main));
    EXPECT_EQ(qt::twips_to_px(p.main().top()), Outer(main).top());

    QTest::qWait(1200);
    const QPoint put = main.pos() + QPoint(200, 300);
    main.move(put);
    p.Settle();
    EXPECT_EQ(main.pos(), put);
    EXPECT_FALSE(laptop.contains(Outer(main)));
}

TEST(MessageBoxTexts, TheButtonsSpeakTheProgramsLanguage) {
    struct Case {
        Language language;
        platform::MessageButtons buttons;
        std::vector<std::pair<QMessageBox::StandardButton, const char*>> texts;
    };
    const Case cases[] = {
        {Language::Norwegian, platform::MessageButtons::YesNoCancel,
         {{QMessageBox::Yes, "Ja"}, {QMessageBox::No, "Nei"}, {QMessageBox::Cancel, "Avbryt"}}},
        {Language::Norwegian, platform::MessageButtons::OkCancel, {{QMessageBox::Ok, "OK"}, {QMessageBox::Cancel, "Avbryt"}}},
        {Language::Norwegian, platform::MessageButtons::YesNo, {{QMessageBox::Yes, "Ja"}, {QMessageBox::No, "Nei"}}},
        {Language::English, platform::MessageButtons::YesNoCancel,
         {{QMessageBox::Yes, "Yes"}, {QMessageBox::No, "No"}, {QMessageBox::Cancel, "Cancel"}}},
        {Language::English, platform::MessageButtons::Ok, {{QMessageBox::Ok, "OK"}}},
    };
    qt::QtMessageDialog dialog(false);
    for (const Case& c : cases) {
        Speaking speaking(c.language);
        SCOPED_TRACE(c.texts.front().second);
        std::vector<std::string> shown;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) return;
            for (const auto& [button, text] : c.texts) {
                QAbstractButton* b = box->button(button);
                shown.push_back(b ? b->text().remove(QLatin1Char('&')).toStdString() : "(none)");
            }
            EXPECT_EQ(box->buttons().size(), static_cast<qsizetype>(c.texts.size()));
            // The last button answers for itself, whatever its text.
            box->button(c.texts.back().first)->click();
        });
        const auto answer = dialog.show("Lagre endringene i Prosjekt 1?", c.buttons, platform::MessageIcon::Question, "Tovran");
        ASSERT_EQ(shown.size(), c.texts.size());
        for (std::size_t i = 0; i < shown.size(); ++i) EXPECT_EQ(shown[i], c.texts[i].second);
        const QMessageBox::StandardButton last = c.texts.back().first;
        EXPECT_EQ(answer, last == QMessageBox::Cancel ? platform::MessageAnswer::Cancel
                          : last == QMessageBox::No   ? platform::MessageAnswer::No
                                                      : platform::MessageAnswer::Ok);
    }
}

// Qt's own dialogs take Qt's Norwegian where the system has it, while the program speaks
// Norwegian, and go back to Qt's English with the program.
TEST(MessageBoxTexts, QtsOwnTextsFollowTheProgramsLanguage) {
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    bool have = false;
    for (const char* name : {"qtbase_nb.qm", "qtbase_no.qm", "qtbase_nn.qm"}) have = have || QFile::exists(folder + "/" + name);
    if (!have) GTEST_SKIP() << "no Norwegian translation of Qt on this system";
    const auto cancel = [] { return QCoreApplication::translate("QPlatformTheme", "Cancel"); };
    {
        Speaking speaking(Language::Norwegian);
        qt::Use_program_language_for_qt();
        EXPECT_EQ(cancel(), QStringLiteral("Avbryt"));
    }
    qt::Use_program_language_for_qt();
    EXPECT_EQ(cancel(), QStringLiteral("Cancel"));
}

// Every heading of the result grid shows whole, "maks." of the narrow deflection column too, in
// both languages; no cell is cut short with an ellipsis.
TEST(GridHeadings, EveryHeadingShowsWholeInBothLanguages) {
    ProgramWindows p(QGuiApplication::palette());
    for (Language language : {Language::English, Language::Norwegian}) {
        Speaking speaking(language);
        SCOPED_TRACE(language == Language::Norwegian ? "Norwegian" : "English");
        p.open("frm_T_grid_mom_Shear_disp_comb");
        auto* grid = dynamic_cast<qt::GridWidget*>(&p.widget("frm_T_grid_mom_Shear_disp_comb", "Grid"));
        ASSERT_NE(grid, nullptr);
        QTableWidget* table = grid->table();
        const QString deflection_max = table->item(2, 10)->text();
        EXPECT_EQ(deflection_max.trimmed(), language == Language::Norwegian ? QStringLiteral("maks.") : QStringLiteral("max."));
        for (int row = 0; row < table->rowCount(); ++row) {
            for (int col = 0; col < table->columnCount(); ++col) {
                const QString text = table->item(row, col)->text();
                if (text.trimmed().isEmpty() || table->columnSpan(row, col) == 0) continue;
                const qt::CellText shown = grid->shown_text(row, col);
                SCOPED_TRACE("cell " + std::to_string(row) + "," + std::to_string(col) + " \"" + text.toStdString() + "\"");
                EXPECT_EQ(shown.text.trimmed(), text.trimmed());
                EXPECT_LE(QFontMetricsF(shown.font, table->viewport()).horizontalAdvance(shown.text),
                          grid->text_room(row, col));
            }
        }
        // What the cell paints is that text, not the text cut short: its ink matches the fitted
        // text drawn by hand in the cell's place.
        const QRect cell = table->visualRect(table->model()->index(2, 10));
        const QImage painted = table->viewport()->grab(cell).toImage().convertToFormat(QImage::Format_RGB32);
        QImage expected(painted.size(), QImage::Format_RGB32);
        expected.setDevicePixelRatio(painted.devicePixelRatio());
        expected.fill(painted.pixel(painted.width() / 2, 1));
        {
            QPainter painter(&expected);
            const qt::CellText shown = grid->shown_text(2, 10);
            painter.setFont(shown.font);
            painter.setPen(Qt::black);
            painter.drawText(QRect(qt::GridWidget::kTextMarginLeft, 0,
                                   cell.width() - qt::GridWidget::kTextMarginLeft - qt::GridWidget::kTextMarginRight,
                                   cell.height()),
                             Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, shown.text);
        }
        auto ink = [](const QImage& img, int x, int y) { return qGray(img.pixel(x, y)) < 110; };
        int painted_ink = 0, differing = 0;
        // Left of the grid line at the cell's right edge.
        for (int y = 0; y < painted.height(); ++y)
            for (int x = 0; x + 2 < painted.width(); ++x) {
                painted_ink += ink(painted, x, y);
                differing += ink(painted, x, y) != ink(expected, x, y);
            }
        EXPECT_GT(painted_ink, 20);
        EXPECT_LE(differing, painted_ink / 10) << "painted " << painted_ink << " ink pixels, " << differing << " differ";
        p.form("frm_T_grid_mom_Shear_disp_comb").unload();
        p.Settle();
    }
}

}  // namespace tovran::test
