#include "qt/qt_screen_fit.h"

#include <QEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPointer>
#include <QResizeEvent>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <algorithm>

#include "platform/platform.h"
#include "qt/qt_draw.h"

namespace tovran::qt {

ScreenFit Fit_in_area(const QRect& area, const QMargins& frame, QSize wanted, QPoint at, int bar) {
    const QSize room(std::max(1, area.width() - frame.left() - frame.right()),
                     std::max(1, area.height() - frame.top() - frame.bottom()));
    ScreenFit fit;
    // A scroll bar one way takes room from the other: decided until neither changes.
    fit.scroll_down = wanted.height() > room.height();
    fit.scroll_across = wanted.width() + (fit.scroll_down ? bar : 0) > room.width();
    if (fit.scroll_across && !fit.scroll_down) {
        fit.scroll_down = wanted.height() + bar > room.height();
        fit.scroll_across = wanted.width() + (fit.scroll_down ? bar : 0) > room.width();
    }
    fit.inner = QSize(std::min(wanted.width() + (fit.scroll_down ? bar : 0), room.width()),
                      std::min(wanted.height() + (fit.scroll_across ? bar : 0), room.height()));
    const QSize outer(fit.inner.width() + frame.left() + frame.right(), fit.inner.height() + frame.top() + frame.bottom());
    fit.outer_at = QPoint(std::clamp(at.x(), area.left(), std::max(area.left(), area.right() + 1 - outer.width())),
                          std::clamp(at.y(), area.top(), std::max(area.top(), area.bottom() + 1 - outer.height())));
    return fit;
}

namespace {

QMargins& last_frame() {
    static QMargins frame;
    return frame;
}

QRect outer_of(const QWidget& w, const QMargins& frame) { return w.geometry().marginsAdded(frame); }

void place(QWidget& w, QPoint at) {
    const QMargins frame = Window_frame(w);
    const QRect area = Work_area_at(at + QPoint(w.width() / 2, frame.top()));
    const ScreenFit fit = Fit_in_area(area, frame, w.size(), at, 0);
    const QRect inner(fit.outer_at + QPoint(frame.left(), frame.top()), fit.inner);
    if (w.geometry() != inner || !w.testAttribute(Qt::WA_Moved)) w.setGeometry(inner);
}

// Looks once more at a window placed by Keep_on_screen when the window system has framed it (the
// first move it reports) or, at the latest, a moment after it opened: a frame that differs from
// the one reckoned with may leave the window partly outside the work area.
class FrameCheck : public QObject {
public:
    explicit FrameCheck(QWidget& w) : QObject(&w), w_(w) {
        setObjectName(QStringLiteral("tovran_frame_check"));
        w.installEventFilter(this);
        QTimer::singleShot(1000, this, [this] { check(true); });
    }

protected:
    bool eventFilter(QObject* obj, QEvent* e) override {
        if (obj == &w_ && (e->type() == QEvent::Move || e->type() == QEvent::Expose)) check(false);
        return QObject::eventFilter(obj, e);
    }

private:
    void check(bool last_chance) {
        if (done_ || !w_.isVisible()) return;
        QMargins real;
        if (QWindow* h = w_.windowHandle()) real = h->frameMargins();
        if (real.isNull() && !last_chance) return;
        done_ = true;
        w_.removeEventFilter(this);
        if (!real.isNull()) Note_window_frame(real);
        const QRect outer = outer_of(w_, Window_frame(w_));
        if (!Work_area_at(outer.center()).contains(outer)) place(w_, outer.topLeft());
        deleteLater();
    }
    QWidget& w_;
    bool done_ = false;
};

// Keeps a window placed by Keep_on_screen in the work area when it grows while on show, as a
// dialog does that shows more of itself at the press of a button (the print dialog's options):
// a window that was wholly inside before it grew is moved, and shrunk where it must be, into
// the area again, as near as it fits to where it stood. A size the window system reports (the
// user dragging an edge) and a window the user has put partly off the screen are left alone.
class GrowthWatch : public QObject {
public:
    explicit GrowthWatch(QWidget& w) : QObject(&w), w_(w) {
        setObjectName(QStringLiteral("tovran_growth_watch"));
        w.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* obj, QEvent* e) override {
        if (obj == &w_ && e->type() == QEvent::Resize && !e->spontaneous() && !placing_ && w_.isVisible()) {
            const auto* re = static_cast<QResizeEvent*>(e);
            const QSize was = re->oldSize(), now = re->size();
            if (was.isValid() && (now.width() > was.width() || now.height() > was.height())) {
                const QMargins frame = Window_frame(w_);
                const QRect before = QRect(w_.geometry().topLeft(), was).marginsAdded(frame);
                const QRect after = outer_of(w_, frame);
                if (Work_area_at(before.center()).contains(before) && !Work_area_at(after.center()).contains(after)) {
                    placing_ = true;
                    place(w_, after.topLeft());
                    placing_ = false;
                }
            }
        }
        return QObject::eventFilter(obj, e);
    }

private:
    QWidget& w_;
    bool placing_ = false;
};

}  // namespace

bool Without_window_system() {
    static const bool without = QGuiApplication::platformName() == QLatin1String("offscreen") ||
                                QGuiApplication::platformName() == QLatin1String("minimal");
    return without;
}

void Note_window_frame(const QMargins& frame) {
    if (!frame.isNull()) last_frame() = frame;
}

QMargins Window_frame(const QWidget& w) {
    if (Without_window_system()) {
        const int border = twips_to_px(platform::kBorderTwips), title = twips_to_px(platform::kTitleBarTwips);
        return QMargins(border, title, border, border);
    }
    QMargins m;
    if (QWindow* h = w.windowHandle()) m = h->frameMargins();
    if (!m.isNull()) {
        last_frame() = m;
        return m;
    }
    if (!last_frame().isNull()) return last_frame();
    // Before any window has been framed: a title bar of a line and a half and thin borders.
    const int line = w.fontMetrics().height();
    return QMargins(4, std::max(24, line * 3 / 2 + 6), 4, 4);
}

QRect Work_area_at(QPoint p) {
    // Off every screen (a window wanted partly above the screen, say): the nearest one.
    QScreen* screen = QGuiApplication::screenAt(p);
    long long nearest = -1;
    if (!screen)
        for (QScreen* s : QGuiApplication::screens()) {
            const QRect g = s->geometry();
            const long long dx = std::max({0, g.left() - p.x(), p.x() - g.right()});
            const long long dy = std::max({0, g.top() - p.y(), p.y() - g.bottom()});
            if (nearest < 0 || dx * dx + dy * dy < nearest) {
                nearest = dx * dx + dy * dy;
                screen = s;
            }
        }
    if (!screen) screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
}

void Keep_on_screen(QWidget& w, QPoint at) {
    place(w, at);
    if (!w.findChild<QObject*>(QStringLiteral("tovran_frame_check"), Qt::FindDirectChildrenOnly)) new FrameCheck(w);
    if (!w.findChild<QObject*>(QStringLiteral("tovran_growth_watch"), Qt::FindDirectChildrenOnly)) new GrowthWatch(w);
}

void Keep_on_screen_over(QWidget& w, const QWidget* over) {
    const QWidget* window = over ? over->window() : nullptr;
    QRect base = window && window->isVisible() ? window->frameGeometry() : QRect();
    if (base.isNull()) {
        QScreen* screen = QGuiApplication::primaryScreen();
        base = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    }
    const QSize outer = w.size().grownBy(Window_frame(w));
    Keep_on_screen(w, base.center() - QPoint(outer.width() / 2, outer.height() / 2));
}

}  // namespace tovran::qt
