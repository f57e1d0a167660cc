// Where the windows open and how they are framed. The program starts on the laptop screen
// (1280 x 720, the primary one), where the main window has no room for its designed size; a
// desk screen of 1920 x 1200 lies to its right.
#include <QAbstractButton>
#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>
#include <QScrollArea>
#include <QTimer>

#include <gtest/gtest.h>

#include "program_windows.h"
#include "qt/qt_draw.h"
#include "qt/qt_services.h"

namespace tovran::test {

namespace {

using qt::FormWindow;

// The windows of the program that open from the main window, as its commands open them.
const char* const kDialogs[] = {"frm_T_egenlast",       "frm_Tovran_default",        "Frm_Tovran_fak_klass",
                                "frm_Tovran_klima",     "frm_T_grid_mom_Shear_disp_comb", "frm_Tovran_detailedresult",
                                "frm_T_comb2",          "frm_Tovran_vipp_input",     "Frm_Tovran_loadcomb_ec"};

// Shows a window and hides or unloads it again as its OK does (the load windows stay loaded).
template <typename Check>
void With_window(ProgramWindows& p, const std::string& name, Check check) {
    FormWindow& w = p.open(name);
    check(w);
    if (name == "frm_T_egenlast")
        p.form(name).hide();
    else
        p.form(name).unload();
    p.Settle();
}

struct Frame {
    bool close_box, min_box, max_box;
};

Frame Frame_of(const QWidget& w) {
    const Qt::WindowFlags f = w.windowFlags();
    return {(f & Qt::WindowCloseButtonHint) != 0, (f & Qt::WindowMinimizeButtonHint) != 0,
            (f & Qt::WindowMaximizeButtonHint) != 0};
}

}  // namespace

TEST(WindowPlaces, EveryWindowOpensWhollyOnTheScreen) {
    ProgramWindows p(QGuiApplication::palette());
    const QRect laptop = Screen_area("laptop"), desk = Screen_area("desk");
    ASSERT_EQ(laptop, QRect(0, 0, 1280, 720));
    FormWindow& main = p.window("frm_Tovran_Main");
    // 1016 x 717 pixels inside a frame: more than the laptop's 720 lines. The window is as high
    // as the screen, title bar included, and shows the rest in a scroll area.
    EXPECT_TRUE(laptop.contains(p.frontend().outer_rect(main)));
    EXPECT_EQ(p.frontend().outer_rect(main).height(), laptop.height());
    EXPECT_TRUE(main.scrolled());
    EXPECT_EQ(main.client->size(), QSize(1016, 717 - 20));
    for (const char* name : kDialogs) {
        SCOPED_TRACE(name);
        With_window(p, name, [&](FormWindow& w) {
            EXPECT_TRUE(laptop.contains(p.frontend().outer_rect(w))) << p.frontend().outer_rect(w).y();
            // The form knows where its window stands.
            EXPECT_EQ(qt::twips_to_px(w.form->left()), p.frontend().outer_rect(w).left());
            EXPECT_EQ(qt::twips_to_px(w.form->top()), p.frontend().outer_rect(w).top());
        });
    }
    // The main window dragged onto the desk screen: the windows open there, beside it, at their
    // designed sizes.
    main.move(1280 + 300, 100);
    p.Settle();
    ASSERT_EQ(main.screen()->name(), QStringLiteral("desk"));
    for (const char* name : kDialogs) {
        SCOPED_TRACE(name);
        With_window(p, name, [&](FormWindow& w) {
            EXPECT_TRUE(desk.contains(p.frontend().outer_rect(w)));
            EXPECT_FALSE(w.scrolled());
        });
    }
}

TEST(WindowPlaces, WindowsStayWhereTheyArePut) {
    ProgramWindows p(QGuiApplication::palette());
    FormWindow& main = p.window("frm_Tovran_Main");
    platform::Form& form = p.main();
    // The window manager, or the user, puts the main window on the desk screen.
    main.move(1280 + 200, 150);
    p.Settle();
    const QRect put = p.frontend().outer_rect(main);
    EXPECT_EQ(qt::twips_to_px(form.left()), put.left());
    EXPECT_EQ(qt::twips_to_px(form.top()), put.top());
    // A new number of spans, a load window's OK and a change of language recalculate and lay
    // out: the main window stays where it was put.
    form.ctl("Optfelt", 4).set_value(platform::kOptionTrue);
    p.Settle();
    EXPECT_EQ(p.frontend().outer_rect(main), put);
    p.open("frm_T_egenlast");
    platform::Form& loads = p.form("frm_T_egenlast");
    // The load window opened beside the main window (centred on it across, at its designed
    // distance below its top edge), although it was placed when the main window stood in the
    // corner of the laptop screen.
    const QRect load = p.frontend().outer_rect(p.window("frm_T_egenlast"));
    EXPECT_NEAR(load.left(), put.left() + qt::twips_to_px(form.width() / 2 - loads.width() / 2), 1);
    EXPECT_NEAR(load.top(), put.top() + qt::twips_to_px(0.08 * form.height()), 1);
    platform::platform().fire(loads.ctl("Cmdok_e").on_click);
    p.Settle();
    EXPECT_FALSE(loads.visible());
    EXPECT_EQ(p.frontend().outer_rect(main), put);
    platform::platform().fire(form.ctl("Cmd_nor").on_click);
    p.Settle();
    EXPECT_EQ(p.frontend().outer_rect(main), put);
    // The load window, moved by the user, opens again where the user left it.
    FormWindow& load_window = p.open("frm_T_egenlast");
    load_window.move(load_window.pos() + QPoint(-120, 40));
    p.Settle();
    const QRect moved = p.frontend().outer_rect(load_window);
    loads.hide();
    p.Settle();
    p.open("frm_T_egenlast");
    EXPECT_EQ(p.frontend().outer_rect(load_window), moved);
    loads.hide();
}

TEST(WindowFrames, AsTheWindowsWereDesigned) {
    ProgramWindows p(QGuiApplication::palette());
    // The main window can be minimised but not maximised: nothing in it would follow.
    FormWindow& main = p.window("frm_Tovran_Main");
    const Frame mf = Frame_of(main);
    EXPECT_TRUE(mf.close_box);
    EXPECT_TRUE(mf.min_box);
    EXPECT_FALSE(mf.max_box);
    EXPECT_EQ(main.minimumSize(), main.maximumSize());
    // The load windows: no box at all (OK closes them); every other window: a close box only;
    // none can be resized.
    for (const char* name : kDialogs) {
        SCOPED_TRACE(name);
        const bool load_window = std::string(name) == "frm_T_egenlast";
        With_window(p, name, [&](FormWindow& w) {
            const Frame f = Frame_of(w);
            EXPECT_EQ(f.close_box, !load_window);
            EXPECT_FALSE(f.min_box);
            EXPECT_FALSE(f.max_box);
            EXPECT_EQ(w.minimumSize(), w.maximumSize());
        });
    }
}

TEST(WindowFrames, MessageBoxesShowTheirTitleWhole) {
    qt::QtMessageDialog dialog(false);
    // Titles longer than the message itself.
    for (const char* title : {"Position of the point load", "Posisjon for punktlast utenfor feltet", "Tovran"}) {
        SCOPED_TRACE(title);
        bool seen = false;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            seen = true;
            const Qt::WindowFlags f = box->windowFlags();
            EXPECT_FALSE(f & Qt::WindowMinimizeButtonHint);
            EXPECT_FALSE(f & Qt::WindowMaximizeButtonHint);
            EXPECT_GE(box->width(), qt::Message_box_title_width(QString::fromUtf8(title)));
            // Wider than the text of the title in the box's own font, with room to spare.
            EXPECT_GT(box->width(), box->fontMetrics().horizontalAdvance(QString::fromUtf8(title)) + 60);
            box->button(QMessageBox::Ok)->click();
        });
        const auto answer =
            dialog.show("Out of span.", platform::MessageButtons::Ok, platform::MessageIcon::Exclamation, title);
        EXPECT_TRUE(seen);
        EXPECT_EQ(answer, platform::MessageAnswer::Ok);
    }
}

}  // namespace tovran::test
