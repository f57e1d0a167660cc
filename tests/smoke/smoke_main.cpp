// The smoke run of the Tovran program: the program started offscreen as it starts for a user,
// then driven without one.
//
//   tovran-smoke DIR   writes DIR/smoke.txt (caption and size of the main window, how the load
//                      windows are framed), screenshots of the main window, the load windows,
//                      the classes and buckling windows, the explanatory windows and the help
//                      window in both languages, the result windows, of the main window and the
//                      result windows with five spans and with five spans carrying every load
//                      kind in every load case, the Setup window under each national choice and
//                      the formula and psi-category windows, closes the main window as its
//                      close box does and ends
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QSettings>
#include <QTextStream>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "model/model.h"
#include "model/program.h"
#include "windows/loads/loads.h"
#include "windows/files/project_file.h"
#include "windows/main/main_window.h"
#include "platform/platform.h"
#include "qt/qt_program.h"

namespace {

using tovran::platform::platform;

// Grabs the main window and writes what the smoke test checks. Returns the exit code.
int write_smoke_report(tovran::qt::QtFrontend& frontend, const QString& dir) {
    QDir().mkpath(dir);
    QFile out(QDir(dir).filePath("smoke.txt"));
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(out.fileName()));
        return 2;
    }
    QTextStream ts(&out);
    tovran::platform::Form* main = platform().loaded_form("frm_Tovran_Main");
    tovran::qt::FormWindow* w = main ? frontend.window_of(*main) : nullptr;
    if (!main || !w) {
        ts << "error = the main window is not loaded\n";
        return 3;
    }
    frontend.refresh_pending();
    QApplication::processEvents();
    // The outer size as laid out: the inner area of the Qt window plus the frame and title bar
    // the layout reckons with (a real window system may draw a frame of another size).
    const int width = w->width() + static_cast<int>(2 * tovran::platform::kBorderTwips / 15);
    const int height =
        w->height() + static_cast<int>((tovran::platform::kTitleBarTwips + tovran::platform::kBorderTwips) / 15);
    const QRect frame = w->frameGeometry();
    ts << "caption = " << QString::fromStdString(main->caption()) << "\n";
    ts << "width = " << width << "\n";
    ts << "height = " << height << "\n";
    ts << "form_width = " << QString::number(main->width() / 15.0, 'f', 2) << "\n";
    ts << "form_height = " << QString::number(main->height() / 15.0, 'f', 2) << "\n";
    ts << "client_width = " << w->width() << "\n";
    ts << "client_height = " << w->height() << "\n";
    ts << "frame_width = " << frame.width() << "\n";
    ts << "frame_height = " << frame.height() << "\n";
    ts << "visible = " << (w->isVisible() ? 1 : 0) << "\n";
    const QRect area = frontend.available_area(*w);
    ts << "screen_area = " << area.x() << "," << area.y() << " " << area.width() << "x" << area.height() << "\n";
    if (auto* f = platform().focus()) ts << "focus = " << QString::fromStdString(f->qualified_name()) << "\n";
    for (const auto& m : platform().shown_messages())
        ts << "message = " << QString::fromStdString(m.text).replace('\n', ' ') << "\n";
    ts.flush();
    // Every control as placed, for whoever checks the layout against the screenshot.
    QFile list(QDir(dir).filePath("controls.txt"));
    if (list.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) {
        QTextStream ls(&list);
        for (const auto& c : main->controls()) {
            QWidget* cw = frontend.widget_of(*c);
            ls << QString::fromStdString(c->qualified_name()) << '\t' << tovran::platform::kind_name(c->kind()) << '\t'
               << c->left() << ',' << c->top() << ' ' << c->width() << 'x' << c->height();
            if (cw) {
                QRect r = cw->geometry();
                ls << '\t' << r.x() << ',' << r.y() << ' ' << r.width() << 'x' << r.height()
                   << (cw->isVisible() ? "\tshown" : "\thidden");
            }
            ls << "\t\"" << QString::fromStdString(c->kind() == tovran::platform::ControlKind::TextBox ? c->text() : c->caption())
               << "\"\n";
        }
    }
    // A screenshot of a window (null when it has none or it cannot be written), and the controls
    // that reach beyond their container and lose what lies outside it.
    auto shoot = [&](tovran::platform::Form& f, const QString& file) -> tovran::qt::FormWindow* {
        frontend.refresh_pending();
        QApplication::processEvents();
        tovran::qt::FormWindow* fw = frontend.window_of(f);
        if (!fw || !fw->grab().save(QDir(dir).filePath(file + ".png"), "PNG")) return nullptr;
        // The window lies wholly inside the screen's free area, title bar included (as the frame
        // the window system reports, or the estimate before it has drawn one), and shows the
        // boxes of its frame.
        const QRect free_area = frontend.available_area(*fw);
        const QRect outer = frontend.outer_rect(*fw);
        const Qt::WindowFlags flags = fw->windowFlags();
        ts << file << ".on_screen = " << (free_area.contains(outer) ? 1 : 0) << "\n";
        ts << file << ".scrolled = " << (fw->scrolled() ? 1 : 0) << "\n";
        ts << file << ".min_box = " << ((flags & Qt::WindowMinimizeButtonHint) ? 1 : 0) << "\n";
        ts << file << ".max_box = " << ((flags & Qt::WindowMaximizeButtonHint) ? 1 : 0) << "\n";
        ts << file << ".fixed_size = " << (fw->minimumSize() == fw->maximumSize() ? 1 : 0) << "\n";
        for (const auto& c : f.controls()) {
            const QWidget* cw = frontend.widget_of(*c);
            if (!cw || !cw->isVisible() || !cw->parentWidget()) continue;
            const QRect r = cw->geometry(), room = cw->parentWidget()->rect();
            const int over = std::max({room.left() - r.left(), room.top() - r.top(), r.right() - room.right(),
                                       r.bottom() - room.bottom()});
            if (over > 0)
                ts << file << ".overhang = " << QString::fromStdString(c->qualified_name()) << " " << over << " px\n";
        }
        return fw;
    };
    if (!shoot(*main, QStringLiteral("main_window"))) {
        std::fprintf(stderr, "cannot write the screenshot\n");
        return 2;
    }
    // The other windows as the user opens them, shown without a modal loop for the picture.
    // The three load windows with their pictograms; the first a second time, when it draws them again.
    for (const char* name : {"frm_T_egenlast", "frm_T_nyttelast", "frm_T_nyttelast_2", "frm_T_egenlast"}) {
        tovran::platform::Form& f = platform().form(name);
        const bool again = f.find("Pictrapes") && !f.ctl("Pictrapes").surface().ops().empty();
        f.show(false);
        if (tovran::qt::FormWindow* fw = shoot(f, QString::fromLatin1(name) + (again ? "_again" : ""))) {
            // How the window is framed: a fixed dialog has no close box and keeps its size.
            const Qt::WindowFlags flags = fw->windowFlags();
            ts << name << ".fixed_dialog = " << (f.fixed_dialog() ? 1 : 0) << "\n";
            ts << name << ".close_box = " << ((flags & Qt::WindowCloseButtonHint) ? 1 : 0) << "\n";
            ts << name << ".title_bar = " << ((flags & Qt::WindowTitleHint) ? 1 : 0) << "\n";
            ts << name << ".resizable = " << (fw->minimumSize() != fw->maximumSize() ? 1 : 0) << "\n";
        }
        f.hide();
    }
    // The classes window and the buckling input with their picture buttons.
    for (const char* name : {"Frm_Tovran_fak_klass", "frm_Tovran_vipp_input"}) {
        tovran::platform::Form& f = platform().form(name);
        f.show(false);
        const int shown = shoot(f, QString::fromLatin1(name)) ? 1 : 0;
        ts << name << ".shown = " << shown << "\n";
        f.unload();
    }
    // The explanatory windows in each language, and the help window opened twice from the Help
    // menu (the second time in Norwegian): one window, raised again at its contents.
    // The language is switched with the main window's language buttons (as under the Norwegian
    // national choice), and the main window is shown in Norwegian too.
    const bool was_norwegian = tovran::model().ui_language == tovran::Language::Norwegian;
    for (const bool norwegian : {false, true}) {
        platform().fire(main->ctl(norwegian ? "Cmd_nor" : "Cmd_eng").on_click);
        const QString suffix = norwegian ? QStringLiteral("_nor") : QStringLiteral("_eng");
        if (norwegian) shoot(*main, QStringLiteral("main_window_nor"));
        for (const char* name : {"frm_Tovran_klima", "frm_Tovran_lastvarighet", "frm_Tovran_vipp", "frm_Tovran_opplegg"}) {
            tovran::platform::Form& f = platform().form(name);
            f.show(false);
            tovran::qt::FormWindow* fw = shoot(f, QString::fromLatin1(name) + suffix);
            ts << name << suffix << ".shown = " << (fw ? 1 : 0) << "\n";
            if (fw) {
                // A fixed single frame: a close box, no resizing.
                ts << name << ".close_box = " << ((fw->windowFlags() & Qt::WindowCloseButtonHint) ? 1 : 0) << "\n";
                ts << name << ".resizable = " << (fw->minimumSize() != fw->maximumSize() ? 1 : 0) << "\n";
            }
            f.unload();
        }
        platform().fire(main->ctl("mnuhelpcontents").on_click);
        QApplication::processEvents();
        int help_windows = 0;
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (top->objectName() != QLatin1String("tovran_help") || !top->isVisible()) continue;
            ++help_windows;
            top->grab().save(QDir(dir).filePath(QStringLiteral("help") + suffix + QStringLiteral(".png")), "PNG");
            ts << "help" << suffix << ".title = " << top->windowTitle() << "\n";
        }
        ts << "help" << suffix << ".windows = " << help_windows << "\n";
    }
    platform().fire(main->ctl(was_norwegian ? "Cmd_nor" : "Cmd_eng").on_click);
    // The result windows of the new project: the grid, the detailed results and both pictures
    // of the load combinations.
    auto shoot_result_windows = [&](const QString& suffix) {
        for (const char* name :
             {"frm_T_grid_mom_Shear_disp_comb", "frm_Tovran_detailedresult", "frm_T_comb1", "frm_T_comb2"}) {
            tovran::platform::Form& f = platform().form(name);
            f.show(false);
            const int shown = shoot(f, QString::fromLatin1(name) + suffix) ? 1 : 0;
            ts << name << suffix << ".shown = " << shown << "\n";
            f.unload();
        }
    };
    shoot_result_windows(QString());
    // The main window after the number of spans changed: the span fields and the support
    // buttons move, the sketch is drawn again.
    main->ctl("Optfelt", 4).set_value(tovran::platform::kOptionTrue);
    shoot(*main, QStringLiteral("main_window_5_spans"));
    shoot_result_windows(QStringLiteral("_5_spans"));
    // The Setup window under each national choice, then back to the recommended values.
    {
        tovran::platform::Form& setup = platform().form("frm_Tovran_default");
        setup.show(false);
        const char* const choices[] = {"ec", "norway", "sweden", "user"};
        for (int i = 0; i < 4; ++i) {
            setup.ctl("Comb_country").set_list_index(i);
            const QString file = QStringLiteral("frm_Tovran_default_") + QString::fromLatin1(choices[i]);
            const int shown = shoot(setup, file) ? 1 : 0;
            ts << file << ".shown = " << shown << "\n";
        }
        // Norway in the Norwegian language, whose captions are the longer ones.
        setup.ctl("Comb_country").set_list_index(0);
        platform().fire(main->ctl("Cmd_nor").on_click);
        setup.ctl("Comb_country").set_list_index(1);
        const int norwegian_shown = shoot(setup, QStringLiteral("frm_Tovran_default_norway_nor")) ? 1 : 0;
        ts << "frm_Tovran_default_norway_nor.shown = " << norwegian_shown << "\n";
        setup.ctl("Comb_country").set_list_index(0);
        setup.unload();
    }
    // The combination formulas and the psi values by category of imposed load of each choice.
    for (const char* name : {"Frm_Tovran_loadcomb_ec", "Frm_Tovran_loadcomb_no", "frm_Tovran_loadcomb_sw",
                             "frm_Tovran_cat_ec", "frm_Tovran_cat_no", "frm_Tovran_cat_sw"}) {
        tovran::platform::Form& f = platform().form(name);
        f.show(false);
        const int shown = shoot(f, QString::fromLatin1(name)) ? 1 : 0;
        ts << name << ".shown = " << shown << "\n";
        f.unload();
    }
    // Five spans of different lengths with every load kind in every load case, entered as the
    // user enters them: the load diagrams, the schematic and the envelopes with their labels.
    {
        const char* lengths[] = {"4", "5", "3", "6", "4.5"};
        for (int i = 0; i < 5; ++i) {
            tovran::platform::Control& field = main->ctl("Txtfelt", i);
            platform().set_focus(&field);
            field.set_text(lengths[i]);
        }
        platform().set_focus(&main->ctl("Picfelt"));
        struct Row {
            int load_case;
            tovran::LoadTable table;
            int row;
            std::vector<const char*> cells;
        };
        using enum tovran::LoadTable;
        const Row rows[] = {
            {0, kTableUniform, 2, {"3", "2.5"}},           {0, kTableTrapezoid, 0, {"2", "1", "3", "1", "4"}},
            {0, kTablePoint, 0, {"3", "10", "1.5"}},       {0, kTableMoment, 0, {"4", "5", "2"}},
            {1, kTableUniform, 2, {"5", "3"}},             {1, kTableTrapezoid, 0, {"4", "2", "0", "0.5", "5"}},
            {1, kTablePoint, 0, {"2", "8", "2.5"}},        {1, kTableMoment, 0, {"5", "-4", "1"}},
            {2, kTableUniform, 0, {"2", "1"}},             {2, kTableTrapezoid, 0, {"1", "0", "2", "0", "4"}},
            {2, kTablePoint, 0, {"5", "6", "3"}},          {2, kTableMoment, 0, {"1", "3", "2"}},
        };
        for (const Row& r : rows)
            for (std::size_t c = 0; c < r.cells.size(); ++c)
                tovran::Load_cell(r.load_case, r.table, static_cast<int>(c), r.row).set_text(r.cells[c]);
        tovran::Run_design_calculation();
        shoot(*main, QStringLiteral("main_window_every_load"));
        shoot_result_windows(QStringLiteral("_every_load"));
    }
    // The project saved, opened again, and the File menu offering it among the recent files.
    const std::string project = QDir(dir).filePath(QStringLiteral("smoke.tvrn")).toStdString();
    ts << "project_saved = " << (tovran::Save_project_file(project) ? 1 : 0) << "\n";
    ts << "project_opened = " << (tovran::Open_project_file(project) ? 1 : 0) << "\n";
    shoot(*main, QStringLiteral("main_window_opened_project"));
    if (auto* file_menu = w->findChild<QMenu*>(QStringLiteral("mnufile"))) {
        file_menu->popup(w->mapToGlobal(QPoint(0, 0)));
        QApplication::processEvents();
        file_menu->grab().save(QDir(dir).filePath(QStringLiteral("file_menu.png")), "PNG");
        file_menu->hide();
    }
    ts.flush();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    tovran::qt::Prepare_application();
    const QStringList args = QApplication::arguments();
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: tovran-smoke DIR\n");
        return 2;
    }
    const QString smoke_dir = args[1];
    // The smoke run keeps its settings (the recent files) in its own folder, away from the
    // user's, and its saved defaults in the program folder.
    QDir().mkpath(smoke_dir);
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, smoke_dir);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, smoke_dir);

    tovran::qt::QtProgram program(true);
    if (!tovran::qt::Start_in_application(program, "", false)) return 1;
    if (tovran::program_ended()) return 0;

    int smoke_result = 0;
    QTimer::singleShot(0, [&] {
        QApplication::processEvents();
        smoke_result = write_smoke_report(program.frontend(), smoke_dir);
        // Close the main window the way its close box does.
        if (auto* main = platform().loaded_form("frm_Tovran_Main")) program.frontend().request_close(*main);
        if (!tovran::program_ended()) {
            std::fprintf(stderr, "the main window did not close\n");
            if (smoke_result == 0) smoke_result = 4;
            QCoreApplication::quit();
        }
    });
    app.exec();
    return smoke_result;
}
