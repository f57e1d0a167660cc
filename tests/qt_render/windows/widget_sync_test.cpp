// The widgets follow the program's controls without doing the work twice: a control the program
// changes many times within one event is written to its widget once, with its last state; a
// window the program loads and fills while hidden gets its widgets when it is first shown, and
// they show what the program wrote meanwhile.
#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>

#include <gtest/gtest.h>

#include "program_windows.h"

namespace tovran::test {

namespace {

// Counts the events of some types a widget receives.
class EventCounter : public QObject {
public:
    explicit EventCounter(std::initializer_list<QEvent::Type> types) : types_(types) {}
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        for (QEvent::Type t : types_) count += e->type() == t ? 1 : 0;
        return false;
    }

private:
    std::vector<QEvent::Type> types_;
};

TEST(WidgetSync, ManyChangesInOneEventReachTheWidgetOnceWithTheLastState) {
    ProgramWindows p(Dark_desktop_palette());
    platform::Control& field = p.main().ctl("Txtfelt", 1);
    platform::Control& label = p.main().ctl("Lbl_psi0_1_1");
    auto* edit = qobject_cast<QLineEdit*>(&p.widget("frm_Tovran_Main", "Txtfelt", 1));
    auto* text = qobject_cast<QLabel*>(&p.widget("frm_Tovran_Main", "Lbl_psi0_1_1"));
    ASSERT_TRUE(edit && text);
    EventCounter colours({QEvent::PaletteChange}), fonts({QEvent::FontChange});
    edit->installEventFilter(&colours);
    edit->installEventFilter(&fonts);
    int texts = 0;
    QObject::connect(edit, &QLineEdit::textChanged, [&] { ++texts; });
    // As one handler of the program might: colours, sizes and texts written back and forth.
    for (int i = 0; i < 20; ++i) {
        field.set_back_color(i % 2 ? platform::kColorGreen : platform::kColorWhite);
        field.set_font_bold(i % 2 == 0);
        field.set_text(std::to_string(i));
        label.set_caption("Length " + std::to_string(i));
    }
    p.Settle();
    EXPECT_EQ(edit->text(), QStringLiteral("19"));
    EXPECT_EQ(text->text(), QStringLiteral("Length 19"));
    EXPECT_EQ(edit->palette().color(QPalette::Base), QColor(0, 255, 0));
    EXPECT_FALSE(edit->font().bold());
    EXPECT_EQ(texts, 1);
    EXPECT_LE(colours.count, 1);
    EXPECT_LE(fonts.count, 1);
    // Written again as it is, a control leaves its widget alone.
    colours.count = fonts.count = texts = 0;
    field.set_back_color(platform::kColorGreen);
    field.set_font_bold(false);
    field.set_text("19");
    p.Settle();
    EXPECT_EQ(colours.count + fonts.count + texts, 0);
    edit->removeEventFilter(&colours);
    edit->removeEventFilter(&fonts);
}

TEST(WidgetSync, AWindowLoadedHiddenGetsItsWidgetsWhenFirstShown) {
    ProgramWindows p(Dark_desktop_palette());
    platform::Form& loads = p.form("frm_T_egenlast");
    platform::Control& cell = loads.ctl("TxtQE_j", 0);
    // Loaded and filled at start-up by the new project's loads, not shown.
    ASSERT_FALSE(loads.visible());
    EXPECT_EQ(p.frontend().widget_of(cell), nullptr);
    cell.set_text("3.25");
    p.Settle();
    p.open("frm_T_egenlast");
    auto* edit = qobject_cast<QLineEdit*>(&p.widget("frm_T_egenlast", "TxtQE_j", 0));
    ASSERT_TRUE(edit);
    EXPECT_TRUE(edit->isVisible());
    EXPECT_EQ(edit->text(), QStringLiteral("3.25"));
    // The one after it, as the program wrote it (the new project's second uniform load).
    EXPECT_EQ(qobject_cast<QLineEdit*>(&p.widget("frm_T_egenlast", "TxtQE_j", 1))->text(),
              QString::fromStdString(loads.ctl("TxtQE_j", 1).text()));
    loads.hide();
    p.Settle();
}

}  // namespace

}  // namespace tovran::test
