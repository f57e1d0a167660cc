// What the user of the real program waits for, measured through the Qt widgets offscreen:
//
//   BM_QtStartUp    the program started (windows built, defaults read, the first recalculation)
//                   until the main window has painted for the first time
//   BM_QtStartUpProcess  the same from the start of a fresh process of its own (the libraries
//                   loaded, the QApplication made, fonts found) until the first paint
//   BM_QtSpanEdit   Enter in a span length field of the largest input until the main window has
//                   repainted with the new results
//
// The QApplication is made once for the process, as the program makes it once.
#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QSettings>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "bench_input.h"
#include "model/model.h"
#include "model/program.h"
#include "platform/format.h"
#include "platform/platform.h"
#include "qt/qt_program.h"

namespace {

using namespace tovran;

// Counts the paint events of the widgets of one window (or of one widget).
class PaintCounter : public QObject {
public:
    // Widgets whose window is the watched one count; a null window watches nothing.
    const QWidget* window = nullptr;
    const QWidget* widget = nullptr;
    int paints = 0;

protected:
    bool eventFilter(QObject* obj, QEvent* e) override {
        if (e->type() == QEvent::Paint && obj->isWidgetType()) {
            auto* w = static_cast<QWidget*>(obj);
            if ((widget && w == widget) || (!widget && window && w->window() == window)) ++paints;
        }
        return false;
    }
};

// Runs the event loop as the program does while it waits for the user (so drawings changed by the
// last event are scheduled and painted) until `done` holds; false if that took over two seconds.
template <class Done>
bool Run_events_until(Done done) {
    QElapsedTimer t;
    t.start();
    QTimer wake;  // the loop blocks between events; this brings it back to look at the clock
    wake.start(20);
    while (!done()) {
        if (t.elapsed() > 2000) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
    return true;
}

// Handles what the last events left waiting, the deferred repaints included, without waiting for more.
void Settle(qt::QtFrontend& fe) {
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        fe.refresh_pending();
    }
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

platform::Form* Main_form() { return platform::platform().loaded_form("frm_Tovran_Main"); }

void BM_QtStartUp(benchmark::State& state) {
    bench::InTempFolder folder;
    PaintCounter counter;
    qApp->installEventFilter(&counter);
    for (auto _ : state) {
        counter.window = nullptr;
        counter.paints = 0;
        {
            Start_fresh_program();
            qt::QtProgram program(true);
            program.start(folder.dir.string());
            platform::Form* main = Main_form();
            counter.window = main ? program.frontend().window_of(*main) : nullptr;
            if (!counter.window || !Run_events_until([&] { return counter.paints > 0; })) {
                state.SkipWithError("the main window did not paint");
                break;
            }
            state.PauseTiming();
            counter.window = nullptr;
            platform::platform().reset();
        }
        state.ResumeTiming();
    }
    qApp->removeEventFilter(&counter);
}
BENCHMARK(BM_QtStartUp)->Unit(benchmark::kMillisecond);

// The child of BM_QtStartUpProcess: starts the program and ends at the first paint.
constexpr const char* kStartOnceFlag = "--start-up-once";

int Start_once(const std::string& folder) {
    Start_fresh_program();
    qt::QtProgram program(true);
    program.start(folder);
    PaintCounter counter;
    platform::Form* main = Main_form();
    counter.window = main ? program.frontend().window_of(*main) : nullptr;
    qApp->installEventFilter(&counter);
    const bool painted = counter.window && Run_events_until([&] { return counter.paints > 0; });
    std::_Exit(painted ? 0 : 3);  // what comes after the first paint is not measured
}

void BM_QtStartUpProcess(benchmark::State& state) {
    bench::InTempFolder folder;
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    const std::string dir = folder.dir.string();
    char* args[] = {const_cast<char*>(self.c_str()), const_cast<char*>(kStartOnceFlag), const_cast<char*>(dir.c_str()),
                    nullptr};
    for (auto _ : state) {
        pid_t pid = 0;
        int status = 0;
        if (posix_spawn(&pid, self.c_str(), nullptr, nullptr, args, environ) != 0 || waitpid(pid, &status, 0) != pid ||
            !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("the program did not start and paint");
            break;
        }
    }
}
BENCHMARK(BM_QtStartUpProcess)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_QtSpanEdit(benchmark::State& state) {
    bench::InTempFolder folder;
    Start_fresh_program();
    qt::QtProgram program(true);
    program.start(folder.dir.string());
    qt::QtFrontend& fe = program.frontend();
    platform::Form* main = Main_form();
    if (!main || !bench::Enter_full_input()) {
        state.SkipWithError("the full input was not taken");
        platform::platform().reset();
        return;
    }
    // The diagram of the shear forces and moments: it changes with every span length.
    PaintCounter counter;
    counter.widget = fe.widget_of(main->ctl("Picresult"));
    QWidget* window = fe.window_of(*main);
    if (!counter.widget || !window) {
        state.SkipWithError("the main window has no widgets");
        platform::platform().reset();
        return;
    }
    qApp->installEventFilter(&counter);
    window->activateWindow();
    Settle(fe);
    platform::Control& field = main->ctl("Txtfelt", 1);
    QWidget* field_widget = fe.widget_of(field);
    const float base = bench::kFullInputSpans[2];
    int n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Into the field and a new length typed over the old one, as a user does.
        const float length = base + (n++ % 2 == 0 ? 0.1f : 0.0f);
        platform::platform().set_focus(&field);
        Run_events_until([&] { return QApplication::focusWidget() == field_widget; });
        QTest::keyClick(field_widget, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(field_widget, QString::fromStdString(platform::Format(length, "0.000")));
        Settle(fe);
        const int painted = counter.paints;
        state.ResumeTiming();
        QTest::keyClick(field_widget, Qt::Key_Return);
        const bool repainted = Run_events_until([&] { return counter.paints > painted; });
        if (!repainted || std::fabs(model().span_length[2] - length) > 1e-4f) {
            state.SkipWithError("the new span length did not reach the results");
            break;
        }
    }
    qApp->removeEventFilter(&counter);
    platform::platform().reset();
}
BENCHMARK(BM_QtSpanEdit)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) qputenv("QT_QPA_PLATFORM", "offscreen");
    // The offscreen platform's notes about what it cannot do would drown the figures.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
        if (type == QtCriticalMsg || type == QtFatalMsg) std::fprintf(stderr, "%s\n", qPrintable(text));
    });
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tovran"));
    QApplication::setOrganizationName(QStringLiteral("Tovran"));
    // The settings the program stores stay out of the user's own.
    const QString settings = QString::fromStdString((std::filesystem::temp_directory_path() / "tovran_bench").string());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings);
    tovran::qt::Set_program_style();
    if (argc == 3 && std::string(argv[1]) == kStartOnceFlag) return Start_once(argv[2]);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
