#include "qt/qt_frontend.h"

#include <QAbstractEventDispatcher>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDialog>
#include <QEventLoop>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableWidget>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <array>

#include "qt/qt_draw.h"
#include "qt/qt_grid.h"
#include "qt/qt_screen_fit.h"
#include "qt/qt_widgets.h"

namespace tovran::qt {

using platform::Control;
using platform::ControlKind;
using platform::Form;

namespace {

// A frame: an etched rectangle with its caption set into the top line, filled with the frame's
// own back colour (the style's group box would shade its inside).
class FrameWidget : public QGroupBox {
public:
    using QGroupBox::QGroupBox;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        QFontMetrics fm(font());
        int y = fm.height() / 2;
        QRect r = rect().adjusted(0, y, -1, -1);
        QColor face = palette().color(QPalette::Window);
        p.setPen(face.darker(150));
        p.drawRect(r.adjusted(0, 0, -1, -1));
        p.setPen(Qt::white);
        p.drawRect(r.adjusted(1, 1, 0, 0));
        QString text = title();
        if (text.isEmpty()) return;
        int flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextShowMnemonic;
        QRect tr = fm.boundingRect(QRect(8, 0, std::max(0, width() - 16), fm.height()), flags, text);
        p.fillRect(tr.adjusted(-2, 0, 2, 0), face);
        QPalette::ColorGroup group = isEnabled() ? QPalette::Active : QPalette::Disabled;
        p.setPen(palette().color(group, QPalette::WindowText));
        p.drawText(tr, flags, text);
    }
};

// RAII counter for the guards against feedback loops.
struct Guard {
    explicit Guard(int& n) : n_(n) { ++n_; }
    ~Guard() { --n_; }
    Guard(const Guard&) = delete;
    Guard& operator=(const Guard&) = delete;
    int& n_;
};

// "&File" -> "File", "A && B" -> "A & B": labels show their access-key marks as an underline
// on other toolkits; here the mark itself must not show.
QString strip_mnemonic(const QString& s) {
    QString out;
    out.reserve(s.size());
    for (qsizetype i = 0; i < s.size(); ++i) {
        if (s[i] == '&') {
            if (i + 1 < s.size() && s[i + 1] == '&') {
                out += '&';
                ++i;
            }
            continue;
        }
        out += s[i];
    }
    return out;
}

// Pixel rectangle of a twip rectangle; edges are rounded so neighbours meet without gaps.
QRect twip_rect(double left, double top, double width, double height) {
    int x1 = twips_to_px(left), y1 = twips_to_px(top);
    int x2 = twips_to_px(left + std::max(0.0, width)), y2 = twips_to_px(top + std::max(0.0, height));
    return QRect(x1, y1, std::max(0, x2 - x1), std::max(0, y2 - y1));
}

// The place of a control in twips within its container.
std::array<float, 4> place_in_twips(const Control& c) {
    return {c.left_twips(), c.top_twips(), c.width_twips(), c.height_twips()};
}

Qt::Alignment h_align(int a) {
    switch (a) {
        case 1: return Qt::AlignRight;
        case 2: return Qt::AlignHCenter;
        default: return Qt::AlignLeft;
    }
}

bool is_focusable_kind(ControlKind k) {
    return k != ControlKind::Label && k != ControlKind::Frame && k != ControlKind::Menu;
}

// Runs `work` when the event loop next looks at its queue, once however often it is asked for
// until then; `queued` tells whether it is waiting.
template <class Work>
void queue_once(QObject* context, bool& queued, Work work) {
    if (queued) return;
    queued = true;
    QMetaObject::invokeMethod(
        context,
        [&queued, work] {
            queued = false;
            work();
        },
        Qt::QueuedConnection);
}

constexpr int kMenuBarPx = static_cast<int>(platform::kMenuBarTwips / kTwipsPerPixel);
constexpr int kBorderPx = static_cast<int>(platform::kBorderTwips / kTwipsPerPixel);
constexpr int kTitlePx = static_cast<int>(platform::kTitleBarTwips / kTwipsPerPixel);
// How long after a window opens its moves are taken for the window system's placing of it.
constexpr int kSystemPlacingMs = 1000;

}  // namespace

// ---- FormWindow ----------------------------------------------------------------------------

FormWindow::FormWindow(QtFrontend& fe, Form& f) : form(&f), fe_(fe) {
    setObjectName(QString::fromStdString(f.name()));
    // The designed colours on the window itself: its controls inherit them whole, whatever
    // colours the desktop's theme gives the kinds of widget (and if it changes them later).
    setPalette(designed_palette());
    client = new QWidget(this);
    client->setObjectName(QStringLiteral("client"));
    client->setAutoFillBackground(true);
    setCentralWidget(client);
}

void FormWindow::closeEvent(QCloseEvent* e) {
    // The layer decides: the window's QueryClose unloads or hides it (or keeps it open).
    e->ignore();
    if (form) fe_.request_close(*form);
}

void FormWindow::moveEvent(QMoveEvent* e) {
    QMainWindow::moveEvent(e);
    fe_.window_moved(*this);
}

void FormWindow::changeEvent(QEvent* e) {
    QMainWindow::changeEvent(e);
    // The dialogs have no minimise box, but some window managers offer one all the same: a
    // minimised dialog would leave the program waiting for a window nobody sees, so it comes
    // straight back. Maximising is undone likewise, since nothing in a window follows its size.
    if (e->type() != QEvent::WindowStateChange || !form || isHidden()) return;
    Qt::WindowStates unwanted = Qt::WindowMaximized | Qt::WindowFullScreen;
    if (!form->has_menu()) unwanted |= Qt::WindowMinimized;
    if (windowState() & unwanted)
        QTimer::singleShot(0, this, [w = QPointer<FormWindow>(this), unwanted] {
            if (w && (w->windowState() & unwanted)) {
                w->setWindowState(w->windowState() & ~unwanted);
                w->show();
                w->raise();
                w->activateWindow();
            }
        });
}

// ---- QtFrontend: windows -----------------------------------------------------------------------

QtFrontend::QtFrontend() {
    qApp->installEventFilter(this);
    // Drawings and grids are brought up to date whenever the program waits for the user.
    if (auto* d = QAbstractEventDispatcher::instance())
        connect(d, &QAbstractEventDispatcher::aboutToBlock, this, &QtFrontend::refresh_pending);
    // The windows follow the work area when it changes.
    auto watch = [this](QScreen* screen) {
        connect(screen, &QScreen::availableGeometryChanged, this, &QtFrontend::work_area_changed);
    };
    for (QScreen* screen : QGuiApplication::screens()) watch(screen);
    connect(qApp, &QGuiApplication::screenAdded, this, watch);
    connect(qApp, &QGuiApplication::screenRemoved, this, &QtFrontend::work_area_changed, Qt::QueuedConnection);
}

QtFrontend::~QtFrontend() {
    if (qApp) qApp->removeEventFilter(this);
}

FormWindow& QtFrontend::ensure_window(Form& f) {
    auto it = windows_.find(&f);
    if (it != windows_.end() && it->second) return *it->second;
    auto* w = new FormWindow(*this, f);
    windows_[&f] = w;
    form_changed(f);
    return *w;
}

FormWindow* QtFrontend::window_of(const Form& f) const {
    auto it = windows_.find(&f);
    return it == windows_.end() ? nullptr : it->second.data();
}

QWidget* QtFrontend::widget_of(const Control& c) const {
    auto it = views_.find(const_cast<Control*>(&c));
    return it == views_.end() ? nullptr : it->second.widget;
}

void QtFrontend::form_created(Form& f) { ensure_window(f); }

void QtFrontend::form_destroyed(Form& f) {
    for (const auto& c : f.controls()) {
        auto it = views_.find(c.get());
        if (it == views_.end()) continue;
        if (auto* pw = dynamic_cast<PictureWidget*>(it->second.widget)) pw->forget();
        if (it->second.widget) by_widget_.erase(it->second.widget);
        if (it->second.action) by_widget_.erase(it->second.action);
        if (it->second.submenu) by_widget_.erase(it->second.submenu);
        dirty_grids_.erase(c.get());
        views_.erase(it);
    }
    if (main_form_ == &f) main_form_ = nullptr;
    auto it = windows_.find(&f);
    if (it != windows_.end()) {
        if (FormWindow* w = it->second) {
            Guard g(moving_focus_);
            w->form = nullptr;
            if (w->modal_loop) w->modal_loop->quit();
            w->modal_loop = nullptr;
            w->hide();
            w->deleteLater();
        }
        windows_.erase(it);
    }
    if (on_form_destroyed) on_form_destroyed(f);
}

void QtFrontend::form_changed(Form& f) {
    FormWindow& w = ensure_window(f);
    Guard g(mirroring_);
    QString title = QString::fromStdString(f.caption());
    if (w.windowTitle() != title) w.setWindowTitle(title);
    QPalette pal = w.client->palette();
    pal.setColor(QPalette::Window, to_qcolor(f.back_color()));
    w.client->setPalette(pal);
    if (f.width() <= 0 || f.height() <= 0) return;
    // The Form's size is the outer size; the Qt window gets the inner area (and its menu bar),
    // the window system adds the frame.
    const QSize inner(std::max(1, twips_to_px(f.width() - 2 * platform::kBorderTwips)),
                      std::max(1, twips_to_px(f.height() - platform::kTitleBarTwips - platform::kBorderTwips)));
    const bool resized = w.designed_ != inner;
    w.designed_ = inner;
    // A place the program gives the window; the place the window system reports back is the
    // form's already and moves nothing.
    const QPoint place(twips_to_px(f.left()), twips_to_px(f.top()));
    const bool placed = !w.placed_ || *w.placed_ != place;
    if (placed) {
        w.placed_ = place;
        w.main_then_ = main_position();
    }
    // A hidden window is fitted to the screen when it opens. A shown one changes only when the
    // program sizes or places it itself (as a window does on opening).
    if (w.isVisible() && (resized || placed)) fit_on_screen(w, *w.placed_);
}

void QtFrontend::form_shown(Form& f, bool modal) {
    FormWindow& w = ensure_window(f);
    build_widgets(w);
    flush_syncs();  // the window opens with its controls as the layer has them
    Qt::WindowModality want = modal ? Qt::ApplicationModal : Qt::NonModal;
    if (w.windowModality() != want) {
        if (w.isVisible()) w.hide();
        w.setWindowModality(want);
    }
    if (f.has_menu() && !main_form_) main_form_ = &f;
    if (!w.isVisible()) {
        // The frames the windows were designed with: the main window (the one with the menu
        // bar) can be minimised but keeps its size, as every window does, since no layout
        // follows a resize. The other windows are the program's dialogs, without minimise and
        // maximise boxes; a fixed dialog has no close box either (its own button closes it).
        Qt::WindowFlags flags = Qt::CustomizeWindowHint | Qt::WindowTitleHint;
        if (f.has_menu())
            flags |= Qt::Window | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint;
        else
            flags |= Qt::Dialog | (f.fixed_dialog() ? Qt::WindowFlags() : Qt::WindowCloseButtonHint);
        if (flags != w.windowFlags()) w.setWindowFlags(flags);
        // A dialog belongs to the main window: the window manager keeps it in front of it.
        if (main_form_ && main_form_ != &f)
            if (FormWindow* mw = window_of(*main_form_)) {
                w.winId();
                if (w.windowHandle() && mw->windowHandle()) w.windowHandle()->setTransientParent(mw->windowHandle());
            }
        // A window placed beside the main window keeps its place beside it when the main
        // window has been moved since.
        if (w.placed_ && main_form_ && main_form_ != &f) {
            const QPoint now = main_position();
            if (now != w.main_then_) {
                *w.placed_ += now - w.main_then_;
                w.main_then_ = now;
            }
        }
        if (!w.designed_.isEmpty()) fit_on_screen(w, w.placed_.value_or(QPoint()));
        w.focus_shown_ = nullptr;  // the control with the focus comes into view as the window opens
        w.settle_pending_ = true;
        w.system_placing_ = true;
        w.refits_left_ = 2;
    }
    w.show();
    w.raise();
    w.activateWindow();
    // The frame the window system really draws is known once the window is on the screen, and
    // where it put the window a moment later.
    QTimer::singleShot(200, &w, [this, pw = QPointer<FormWindow>(&w)] {
        if (pw) settle(*pw, true);
    });
    QTimer::singleShot(kSystemPlacingMs, &w, [pw = QPointer<FormWindow>(&w)] {
        if (pw) pw->system_placing_ = false;
    });
}

void QtFrontend::work_area_changed() {
    // A panel came or went, or a screen was set up anew: the windows on show fit the work area
    // again, where they stand.
    for (auto& [form, window] : windows_)
        if (window && window->isVisible() && window->placed_ && !window->designed_.isEmpty())
            fit_on_screen(*window, outer_rect(*window).topLeft());
}

QPoint QtFrontend::main_position() const {
    FormWindow* mw = main_form_ ? window_of(*main_form_) : nullptr;
    return mw ? outer_rect(*mw).topLeft() : QPoint();
}

QMargins QtFrontend::frame_of(const FormWindow& w) const { return Window_frame(w); }

QRect QtFrontend::outer_rect(const FormWindow& w) const { return w.geometry().marginsAdded(frame_of(w)); }

QRect QtFrontend::available_area(const FormWindow& w) const {
    // The screen of the main window, where the program's windows open; the main window itself
    // opens on the screen of its place.
    QScreen* screen = nullptr;
    FormWindow* mw = main_form_ ? window_of(*main_form_) : nullptr;
    if (mw && mw != &w && mw->isVisible()) screen = mw->screen();
    if (!screen && w.placed_) screen = QGuiApplication::screenAt(*w.placed_ + QPoint(w.designed_.width() / 2, 16));
    if (!screen) screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
}

void QtFrontend::set_scrolled(FormWindow& w, bool on) {
    if (on == w.scrolled()) return;
    const int bar = w.menuWidget() ? w.menuWidget()->height() : 0;
    if (on) {
        w.takeCentralWidget();
        auto* area = new QScrollArea(&w);
        area->setObjectName(QStringLiteral("scroller"));
        area->setFrameShape(QFrame::NoFrame);
        area->setFocusPolicy(Qt::NoFocus);
        area->setWidgetResizable(false);
        w.client->setFixedSize(w.designed_.width(), std::max(1, w.designed_.height() - bar));
        area->setWidget(w.client);
        w.setCentralWidget(area);
        w.scroller_ = area;
    } else {
        QScrollArea* area = w.scroller_;
        w.scroller_ = nullptr;
        area->takeWidget();
        w.takeCentralWidget();
        area->deleteLater();
        w.client->setMinimumSize(0, 0);
        w.client->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        w.setCentralWidget(w.client);
    }
}

void QtFrontend::fit_on_screen(FormWindow& w, QPoint place) {
    Guard g(placing_);
    const QMargins frame = frame_of(w);
    w.fitted_frame_ = frame;
    const int bar = w.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &w);
    const ScreenFit fit = Fit_in_area(available_area(w), frame, w.designed_, place, bar);
    const QSize shown = fit.inner;
    set_scrolled(w, fit.scroll_across || fit.scroll_down);
    if (QScrollArea* area = w.scroller_) {
        // Only the way that lacks room scrolls (a window system that rounds the size down by a
        // pixel does not add a scroll bar for it).
        area->setHorizontalScrollBarPolicy(fit.scroll_across ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
        area->setVerticalScrollBarPolicy(fit.scroll_down ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    }
    // No larger than the work area, the smallest size included: the window system never has
    // to put part of it off the screen.
    if (w.minimumSize() != shown || w.maximumSize() != shown) w.setFixedSize(shown);
    const QPoint at = fit.outer_at;
    // Placed by the inner area, so that the frame lands where it was reckoned with whatever the
    // window system makes of a place that includes a frame.
    const QRect inner_at(at + QPoint(frame.left(), frame.top()), shown);
    if (!w.testAttribute(Qt::WA_Moved) || w.geometry() != inner_at) w.setGeometry(inner_at);
    if (!w.placed_ || *w.placed_ != at) {
        w.placed_ = at;
        w.main_then_ = main_position();
    }
    if (w.form && (twips_to_px(w.form->left()) != at.x() || twips_to_px(w.form->top()) != at.y()))
        w.form->note_position(static_cast<float>(at.x() * kTwipsPerPixel), static_cast<float>(at.y() * kTwipsPerPixel));
}

void QtFrontend::settle(FormWindow& w, bool last_chance) {
    if (!w.settle_pending_ || !w.isVisible()) return;
    QMargins real;
    if (QWindow* h = w.windowHandle()) real = h->frameMargins();
    if (real.isNull()) {
        // Not framed (yet): the estimate stands.
        if (last_chance) w.settle_pending_ = false;
        return;
    }
    w.settle_pending_ = false;
    Note_window_frame(real);
    if (frame_of(w) != w.fitted_frame_ && w.placed_) fit_on_screen(w, *w.placed_);
}

void QtFrontend::window_moved(FormWindow& w) {
    if (!w.form || !w.isVisible() || placing_) return;
    // The first move the window system reports after the window opened tells its frame.
    if (w.settle_pending_) settle(w, false);
    // A window system that puts the window elsewhere than asked as it opens it (below a panel it
    // keeps free, say) may leave part of it off the work area: it is fitted once more where it
    // was put, at most twice, so that a window system that insists is not fought for ever. Later
    // moves are the user's, who may put a window partly off the screen.
    if (w.system_placing_ && w.refits_left_ > 0) {
        const QRect outer = outer_rect(w);
        if (!Work_area_at(outer.center()).contains(outer)) {
            --w.refits_left_;
            w.placed_ = outer.topLeft();
            fit_on_screen(w, outer.topLeft());
            return;
        }
    }
    const QPoint at = outer_rect(w).topLeft();
    if (w.placed_ && *w.placed_ == at) return;
    w.placed_ = at;
    w.main_then_ = main_position();
    w.form->note_position(static_cast<float>(at.x() * kTwipsPerPixel), static_cast<float>(at.y() * kTwipsPerPixel));
}

void QtFrontend::form_hidden(Form& f) {
    FormWindow* w = window_of(f);
    if (!w) return;
    if (w->modal_loop) w->modal_loop->quit();
    w->modal_loop = nullptr;
    w->hide();
}

bool QtFrontend::run_modal(Form& f) {
    QPointer<FormWindow> w = window_of(f);
    if (!w || !f.visible()) return true;
    QEventLoop loop;
    QEventLoop* outer = w->modal_loop;
    w->modal_loop = &loop;
    if (on_modal_loop) on_modal_loop([w, &loop] { return w && w->modal_loop == &loop; });
    loop.exec(QEventLoop::DialogExec);
    if (w) w->modal_loop = outer;
    return true;
}

void QtFrontend::request_close(Form& f) {
    platform::platform().fire([&f] { f.Form_QueryClose(); });
}

// ---- QtFrontend: controls ------------------------------------------------------------------------

QtFrontend::View* QtFrontend::view(Control* c) {
    auto it = views_.find(c);
    return it == views_.end() ? nullptr : &it->second;
}

Control* QtFrontend::control_at(QObject* obj) const {
    // Walk up from an inner widget (the edit field of a combo box, a list's viewport) to the
    // widget of the control, but not beyond its window.
    for (QObject* o = obj; o; o = o->parent()) {
        auto it = by_widget_.find(o);
        if (it != by_widget_.end()) return it->second;
        if (auto* w = qobject_cast<QWidget*>(o); w && w->isWindow()) break;
    }
    return nullptr;
}

QWidget* QtFrontend::container_widget(Control& c) {
    FormWindow& w = ensure_window(*c.form());
    if (Control* k = c.container())
        if (View* kv = view(k); kv && kv->widget) return kv->widget;
    return w.client;
}

void QtFrontend::control_created(Control& c) {
    View& v = views_[&c];
    v.control = &c;
    if (c.kind() == ControlKind::Menu) {
        create_menu_item(v);
        sync(v);
    } else if (FormWindow* w = window_of(*c.form()); w && w->built_) {
        create_widget(v);
        mark_dirty(v);
    }
    // Otherwise it is made with the rest of its window, when that is first shown.
}

void QtFrontend::build_widgets(FormWindow& w) {
    if (w.built_ || !w.form) return;
    w.built_ = true;
    // In the order the controls were made: a container before what it holds.
    for (const auto& c : w.form->controls()) {
        View* v = view(c.get());
        if (!v || v->widget || v->action || c->kind() == ControlKind::Menu) continue;
        create_widget(*v);
        mark_dirty(*v);
    }
}

void QtFrontend::create_widget(View& v) {
    Control& c = *v.control;
    QWidget* parent = container_widget(c);
    QWidget* w = nullptr;
    switch (c.kind()) {
        case ControlKind::TextBox: w = new TextBoxWidget(parent); break;
        case ControlKind::Label: {
            auto* l = new QLabel(parent);
            l->setTextFormat(Qt::PlainText);
            l->setWordWrap(true);
            l->setAutoFillBackground(true);
            w = l;
            break;
        }
        case ControlKind::Frame: {
            auto* g = new FrameWidget(parent);
            g->setAutoFillBackground(true);
            w = g;
            break;
        }
        case ControlKind::CommandButton: {
            auto* b = new CommandButtonWidget(parent);
            b->setAutoDefault(false);
            w = b;
            break;
        }
        case ControlKind::OptionButton: {
            auto* r = new OptionButtonWidget(parent);
            // The layer keeps the options of a container exclusive.
            r->setAutoExclusive(false);
            r->setAutoFillBackground(true);
            w = r;
            break;
        }
        case ControlKind::CheckBox: {
            auto* b = new CheckBoxWidget(parent);
            b->setAutoFillBackground(true);
            w = b;
            break;
        }
        case ControlKind::ComboBox: {
            auto* b = new QComboBox(parent);
            b->setEditable(false);
            b->setMaxVisibleItems(20);
            w = b;
            break;
        }
        case ControlKind::ListBox: w = new QListWidget(parent); break;
        case ControlKind::PictureBox: {
            w = new PictureWidget(c, parent);
            break;
        }
        case ControlKind::Grid: {
            w = new GridWidget(parent);
            break;
        }
        case ControlKind::Menu: return;
    }
    w->setObjectName(QString::fromStdString(c.qualified_name()));
    w->setFocusPolicy(is_focusable_kind(c.kind()) ? Qt::ClickFocus : Qt::NoFocus);
    if (c.kind() == ControlKind::CheckBox || c.kind() == ControlKind::OptionButton ||
        c.kind() == ControlKind::CommandButton)
        w->setFocusPolicy(Qt::StrongFocus);
    v.widget = w;
    by_widget_[w] = &c;
    connect_signals(v);
}

void QtFrontend::create_menu_item(View& v) {
    Control& c = *v.control;
    FormWindow& win = ensure_window(*c.form());
    auto* a = new QAction(&win);
    a->setObjectName(QString::fromStdString(c.qualified_name()));
    v.action = a;
    by_widget_[a] = &c;

    QWidget* menu_parent = nullptr;
    if (Control* k = c.container()) {
        View* kv = view(k);
        if (kv && kv->action) {
            if (!kv->submenu) {
                kv->submenu = new QMenu(&win);
                kv->submenu->setObjectName(QString::fromStdString(k->qualified_name()));
                by_widget_[kv->submenu] = k;
                kv->action->setMenu(kv->submenu);
                // Opening a menu is the Click of its item, as the program expects.
                connect(kv->submenu, &QMenu::aboutToShow, this, [this, menu = kv->submenu] {
                    if (Control* kc = control_at(menu); kc && kc->on_click) platform::platform().fire(kc->on_click);
                });
            }
            menu_parent = kv->submenu;
        }
    }
    if (!menu_parent) {
        QMenuBar* bar = win.menuBar();
        bar->setFixedHeight(kMenuBarPx);
        // The bar is as high as designed: its titles in a font of its own that fits it, not
        // in the desktop's font, which may be too large for the bar and push them out of it.
        QFont menu_font(map_font_family(""));
        menu_font.setPixelSize(12);
        bar->setFont(menu_font);
        menu_parent = bar;
    }
    // An element of a menu-item array goes after its predecessor (arrays can grow at run time).
    QAction* before = nullptr;
    if (c.index() > 0) {
        if (Control* prev = c.form()->find(c.name(), c.index() - 1); prev && prev->container() == c.container()) {
            if (View* pv = view(prev); pv && pv->action) {
                auto acts = menu_parent->actions();
                auto pos = acts.indexOf(pv->action);
                if (pos >= 0 && pos + 1 < acts.size()) before = acts[pos + 1];
            }
        }
    }
    menu_parent->insertAction(before, a);
    connect(a, &QAction::triggered, this, [this, a] {
        Control* mc = control_at(a);
        if (!mc) return;
        if (mc->on_click) platform::platform().fire(mc->on_click);
        if (View* mv = view(mc)) sync_menu(*mv);  // the program sets Checked itself
    });
}

void QtFrontend::connect_signals(View& v) {
    Control& c = *v.control;
    QWidget* w = v.widget;
    auto& p = platform::platform();
    switch (c.kind()) {
        case ControlKind::TextBox: {
            auto* e = static_cast<QLineEdit*>(w);
            connect(e, &QLineEdit::textEdited, this, [this, e](const QString& text) {
                Control* tc = control_at(e);
                if (!tc || mirroring_) return;
                int cursor = e->cursorPosition();
                user_edit_ = tc;
                tc->set_text(text.toStdString());
                user_edit_ = nullptr;
                // The user's caret stays where it was when the text is still the typed one.
                if (alive(tc) && e->text() == text) {
                    Guard g(mirroring_);
                    e->setCursorPosition(cursor);
                }
                note_user_selection(e);
            });
            // A caret placed or a selection made with the mouse or the keys is the program's
            // SelStart and SelLength too.
            connect(e, &QLineEdit::selectionChanged, this, [this, e] { note_user_selection(e); });
            connect(e, &QLineEdit::cursorPositionChanged, this, [this, e] { note_user_selection(e); });
            break;
        }
        case ControlKind::CommandButton:
            connect(static_cast<QPushButton*>(w), &QPushButton::clicked, this, [this, w] {
                if (Control* bc = control_at(w); bc && !mirroring_ && bc->on_click)
                    platform::platform().fire(bc->on_click);
            });
            break;
        case ControlKind::OptionButton:
            connect(static_cast<QRadioButton*>(w), &QRadioButton::clicked, this, [this, w] {
                Control* oc = control_at(w);
                if (!oc || mirroring_) return;
                oc->set_value(platform::kOptionTrue);
                if (View* ov = view(oc)) sync_now(*ov);  // a click never clears an option by itself
            });
            break;
        case ControlKind::CheckBox:
            connect(static_cast<QCheckBox*>(w), &QCheckBox::clicked, this, [this, w](bool checked) {
                Control* cc = control_at(w);
                if (!cc || mirroring_) return;
                cc->set_value(checked ? 1 : 0);
                if (View* cv = view(cc)) sync_now(*cv);
            });
            break;
        case ControlKind::ComboBox:
            connect(static_cast<QComboBox*>(w), &QComboBox::activated, this, [this, w](int index) {
                Control* cc = control_at(w);
                if (!cc || mirroring_ || index < 0 || index >= cc->list_count()) return;
                cc->set_list_index(index);
                if (View* cv = view(cc)) sync_now(*cv);
            });
            break;
        case ControlKind::ListBox:
            // A click on an item picks it; the arrow keys only move the highlight, which Enter
            // picks (see handle_key).
            connect(static_cast<QListWidget*>(w), &QListWidget::itemClicked, this, [this, w](QListWidgetItem* item) {
                auto* l = static_cast<QListWidget*>(w);
                Control* lc = control_at(w);
                const int row = l->row(item);
                if (!lc || mirroring_ || row < 0 || row >= lc->list_count()) return;
                lc->set_list_index(row);
                if (View* lv = view(lc)) sync_now(*lv);
            });
            break;
        case ControlKind::Grid: {
            auto* g = static_cast<GridWidget*>(w);
            QTableWidget* t = g->table();
            connect(t, &QTableWidget::cellClicked, this, [this, g](int, int) {
                if (Control* gc = control_at(g); gc && gc->on_click) platform::platform().fire(gc->on_click);
            });
            connect(t, &QTableWidget::cellDoubleClicked, this, [this, g](int, int) {
                if (Control* gc = control_at(g); gc && gc->on_dbl_click) platform::platform().fire(gc->on_dbl_click);
            });
            // The user's scrolling moves the grid's top row, which fires its Scroll.
            g->on_top_row = [this, g](int top) {
                Control* gc = control_at(g);
                if (!gc || mirroring_) return;
                gc->set_top_row(top);
                if (View* gv = view(gc)) sync_now(*gv);
            };
            break;
        }
        default: break;
    }
    (void)p;
}

void QtFrontend::note_user_selection(QLineEdit* e) {
    if (mirroring_ || user_edit_) return;
    Control* c = control_at(e);
    if (!c || platform::platform().focus() != c || !e->hasFocus()) return;
    int start = e->hasSelectedText() ? e->selectionStart() : e->cursorPosition();
    int length = e->hasSelectedText() ? static_cast<int>(e->selectedText().size()) : 0;
    if (c->sel_start() == start && c->sel_length() == length) return;
    Guard g(mirroring_);
    c->set_selection(start, length);
}

// ---- Mirroring the layer's state onto the widgets --------------------------------------------------

void QtFrontend::control_changed(Control& c) {
    View* v = view(&c);
    if (!v || (!v->widget && !v->action)) return;  // not made yet: it is synced when it is
    if (c.kind() == ControlKind::Grid) {
        // Grids are filled cell by cell; refill once when the program waits for the user.
        dirty_grids_.insert(&c);
        return;
    }
    // The text the user is typing is mirrored at once: the caret stays where the typing left it.
    if (user_edit_ == &c) {
        sync_now(*v);
        return;
    }
    mark_dirty(*v);
}

void QtFrontend::mark_dirty(View& v) {
    if (!v.dirty) {
        v.dirty = true;
        dirty_.push_back(v.control);
    }
    // Once the event that changed it is over; earlier if the program paints, waits for the user
    // or moves the keyboard before that.
    queue_once(this, flush_queued_, [this] { flush_syncs(); });
}

void QtFrontend::flush_syncs() {
    if (flushing_) return;  // the pass under way takes what a sync marks
    Guard g(flushing_);
    for (std::size_t i = 0; i < dirty_.size(); ++i) {
        View* v = view(dirty_[i]);  // a control gone meanwhile has no view
        if (!v || !v->dirty) continue;
        v->dirty = false;
        sync(*v);
    }
    dirty_.clear();
}

void QtFrontend::sync_now(View& v) {
    v.dirty = false;
    sync(v);
}

void QtFrontend::flush_chain(Control* c) {
    for (Control* k = c; k && alive(k); k = k->container())
        if (View* v = view(k); v && v->dirty) sync_now(*v);
}

void QtFrontend::sync_colors(View& v) {
    Control& c = *v.control;
    if (v.back == c.back_color() && v.fore == c.fore_color()) return;
    v.back = c.back_color();
    v.fore = c.fore_color();
    QColor back = to_qcolor(c.back_color()), fore = to_qcolor(c.fore_color());
    QPalette pal = v.widget->palette();
    // Backgrounds keep their colour when disabled; texts turn grey as the style draws them.
    for (auto role : {QPalette::Window, QPalette::Base, QPalette::Button}) {
        bool applies = (role == QPalette::Base) == (c.kind() == ControlKind::TextBox || c.kind() == ControlKind::ComboBox ||
                                                     c.kind() == ControlKind::ListBox || c.kind() == ControlKind::Grid);
        if (c.kind() == ControlKind::CommandButton) applies = role == QPalette::Button;
        if (applies) pal.setColor(role, back);
    }
    for (auto group : {QPalette::Active, QPalette::Inactive})
        for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) pal.setColor(group, role, fore);
    v.widget->setPalette(pal);
}

QtFrontend::CommonChange QtFrontend::sync_common(View& v) {
    Control& c = *v.control;
    QWidget* w = v.widget;
    CommonChange change;
    // The layer keeps every place in twips (converted from a picture's user scale when written).
    std::array<float, 4> place = place_in_twips(c);
    QRect r = twip_rect(place[0], place[1], place[2], place[3]);
    if (w->geometry() != r) {
        w->setGeometry(r);
        change.geometry = true;
    }
    bool focus_may_return = false;
    if (w->isEnabled() != c.enabled()) {
        w->setEnabled(c.enabled());
        focus_may_return = c.enabled();
    }
    if (!v.font_set || !(v.font == c.font())) {
        v.font = c.font();
        v.font_set = true;
        w->setFont(Font_measure(c.font()).font);
        change.font = true;
    }
    sync_colors(v);
    if (w->isHidden() == c.visible()) {
        w->setVisible(c.visible());
        focus_may_return = focus_may_return || c.visible();
    }
    // The program's focus control was hidden or disabled for a moment (a layout pass hides and
    // shows its controls): Qt's keyboard comes back to it once it can take it again.
    if (focus_may_return && platform::platform().focus() == &c) queue_focus_sync();
    return change;
}

void QtFrontend::sync(View& v) {
    if (v.action) {
        sync_menu(v);
        return;
    }
    if (!v.widget) return;
    Guard g(mirroring_);
    Control& c = *v.control;
    QWidget* w = v.widget;
    const CommonChange change = sync_common(v);
    // Settings that follow from the size or the font are worked out again only when those changed.
    const bool refit = change.geometry || change.font || !v.shown_once;
    v.shown_once = true;
    switch (c.kind()) {
        case ControlKind::TextBox: {
            auto* e = static_cast<QLineEdit*>(w);
            QString text = QString::fromStdString(c.text());
            bool own_echo = user_edit_ == &c && e->text() == text;
            if (e->text() != text) e->setText(text);
            // The text sits at the top of the box, as in the classic text box; a box laid out
            // lower than its text loses its frame and shows its capitals in the middle instead.
            if (refit) static_cast<TextBoxWidget*>(e)->fit_to_height();
            const Qt::Alignment align = h_align(c.alignment()) | Qt::AlignTop;
            if (e->alignment() != align) e->setAlignment(align);
            if (!own_echo) {
                // The program's selection (SelStart / SelLength), in characters. Only the box
                // that has the focus shows it. A box the focus has left shows none and its text
                // from the first character: a number longer than the box shows its beginning
                // (3e38 written back in full is not read as its last digits).
                int len = static_cast<int>(text.size());
                int start = std::clamp(c.sel_start(), 0, len);
                int count = std::clamp(c.sel_length(), 0, len - start);
                if (platform::platform().focus() != &c) start = count = 0;
                if (count > 0) {
                    // The whole text selected, as a field is when it gets the focus: the caret
                    // goes to its start, so that the box shows the beginning of what it selects.
                    if (e->selectionStart() != start || e->selectedText().size() != count) {
                        if (count == len)
                            e->setSelection(len, -len);
                        else
                            e->setSelection(start, count);
                    }
                } else if (e->hasSelectedText() || e->cursorPosition() != start) {
                    e->setCursorPosition(start);
                }
            }
            break;
        }
        case ControlKind::Label: {
            auto* l = static_cast<QLabel*>(w);
            QString text = strip_mnemonic(display_text(c.caption(), c.font()));
            if (l->text() != text) l->setText(text);
            const Qt::Alignment align = h_align(c.alignment()) | Qt::AlignTop;
            if (l->alignment() != align) l->setAlignment(align);
            auto shape = c.border() ? QFrame::Panel | QFrame::Sunken : QFrame::NoFrame;
            bool margins = refit;
            if (l->frameStyle() != static_cast<int>(shape)) {
                margins = true;
                // The frame is drawn around the contents, so the contents start as the whole label.
                l->setContentsMargins(0, 0, 0, 0);
                l->setFrameStyle(shape);
                l->setLineWidth(1);
            }
            if (!c.border() && margins) {
                // A wrapped line shows only when its letters fit above the bottom edge: the top
                // sliver of a line below would read as a stray stroke over the control beneath.
                // The text is clipped to the contents, which end below the last line that fits.
                QFontMetrics fm(l->font());
                int h = l->height();
                int lines = h >= fm.ascent() ? (h - fm.ascent()) / std::max(1, fm.lineSpacing()) + 1 : 1;
                int bottom = std::max(0, h - ((lines - 1) * fm.lineSpacing() + fm.height()));
                if (l->contentsMargins() != QMargins(0, 0, 0, bottom)) l->setContentsMargins(0, 0, 0, bottom);
            }
            break;
        }
        case ControlKind::Frame: {
            auto* box = static_cast<QGroupBox*>(w);
            QString text = display_text(c.caption(), c.font());
            if (box->title() != text) box->setTitle(text);
            break;
        }
        case ControlKind::CommandButton:
        case ControlKind::OptionButton:
        case ControlKind::CheckBox: {
            auto* b = static_cast<QAbstractButton*>(w);
            QString text = display_text(c.caption(), c.font());
            if (b->text() != text) b->setText(text);
            if (auto* cb = dynamic_cast<CommandButtonWidget*>(b)) cb->set_picture(QString::fromStdString(c.picture()));
            if (c.kind() == ControlKind::OptionButton) {
                bool on = c.value() != 0;
                if (b->isChecked() != on) b->setChecked(on);
            } else if (c.kind() == ControlKind::CheckBox) {
                auto* cb = static_cast<QCheckBox*>(w);
                Qt::CheckState st = c.value() == 1 ? Qt::Checked : c.value() == 2 ? Qt::PartiallyChecked : Qt::Unchecked;
                cb->setTristate(st == Qt::PartiallyChecked);
                if (cb->checkState() != st) cb->setCheckState(st);
            }
            break;
        }
        case ControlKind::ComboBox:
        case ControlKind::ListBox: sync_list(v); break;
        case ControlKind::PictureBox: {
            auto* p = static_cast<PictureWidget*>(w);
            auto shape = c.border() ? QFrame::Panel | QFrame::Sunken : QFrame::NoFrame;
            // The drawing is repainted when it changes (see refresh_pending); a new place, colour
            // or frame repaints the widget by itself.
            if (p->frameStyle() != static_cast<int>(shape)) p->setFrameStyle(shape);
            break;
        }
        case ControlKind::Grid: sync_grid(v); break;
        case ControlKind::Menu: break;
    }
}

void QtFrontend::sync_list(View& v) {
    Control& c = *v.control;
    QStringList items;
    items.reserve(static_cast<qsizetype>(c.items().size()));
    for (const auto& s : c.items()) items << QString::fromStdString(s);
    if (c.kind() == ControlKind::ComboBox) {
        auto* b = static_cast<QComboBox*>(v.widget);
        bool same = b->count() == items.size();
        for (int i = 0; same && i < items.size(); ++i) same = b->itemText(i) == items[i];
        if (!same) {
            b->clear();
            b->addItems(items);
        }
        int index = c.list_index();
        if (b->currentIndex() != index) b->setCurrentIndex(index);
        // A text that is no item of the list shows while nothing is chosen.
        QString text = QString::fromStdString(c.text());
        if (index < 0 && b->placeholderText() != text) b->setPlaceholderText(text);
    } else {
        auto* l = static_cast<QListWidget*>(v.widget);
        bool same = l->count() == items.size();
        for (int i = 0; same && i < items.size(); ++i) same = l->item(i)->text() == items[i];
        if (!same) {
            l->clear();
            l->addItems(items);
        }
        if (l->currentRow() != c.list_index()) l->setCurrentRow(c.list_index());
    }
}

void QtFrontend::sync_grid(View& v) { static_cast<GridWidget*>(v.widget)->sync(*v.control); }

void QtFrontend::sync_menu(View& v) {
    Control& c = *v.control;
    QAction* a = v.action;
    // A caption too wide for a menu (a recent file deep in its folders) shows its start and its
    // end, the middle left out, so that the menu stays on the screen; the item keeps its path.
    const QFontMetrics menu_font(QApplication::font("QMenu"));
    const QString text = menu_font.elidedText(QString::fromStdString(c.caption()), Qt::ElideMiddle,
                                              60 * menu_font.averageCharWidth(), Qt::TextShowMnemonic);
    bool separator = c.caption() == "-";
    if (a->isSeparator() != separator) a->setSeparator(separator);
    if (!separator && a->text() != text) a->setText(text);
    if (a->isEnabled() != c.enabled()) a->setEnabled(c.enabled());
    if (a->isVisible() != c.visible()) a->setVisible(c.visible());
    if (c.checked() || a->isCheckable()) {
        a->setCheckable(true);
        if (a->isChecked() != c.checked()) a->setChecked(c.checked());
    }
}

void QtFrontend::refresh_pending() {
    flush_syncs();
    for (Control* c : std::exchange(dirty_grids_, {}))
        if (View* v = view(c)) sync(*v);
    for (auto& [c, v] : views_) {
        if (c->kind() != ControlKind::PictureBox || !v.widget || !c->has_surface()) continue;
        const auto& s = c->surface();
        if (s.generation() != v.drawn_generation || s.ops().size() != v.drawn_ops) {
            v.drawn_generation = s.generation();
            v.drawn_ops = s.ops().size();
            v.widget->update();
        }
    }
}

// ---- Focus and keys ------------------------------------------------------------------------------------
//
// The layer owns the focus. Qt's keyboard focus is kept on the widget of the layer's focus
// control, whatever moved it: a move by the program goes to Qt at once (into another window
// too), a click or a shortcut of the user goes to the layer as a focus move, and anything Qt
// does on its own (a window activated again, a message box or a popup closed, a widget
// disabled) is put back where the layer says. Window activation therefore never fires a
// LostFocus or a GotFocus. A key that reaches a control that has not the layer's focus is
// dropped rather than typed into the wrong field.

bool QtFrontend::blocked_by_modal(QWidget* window) const {
    QWidget* modal = QApplication::activeModalWidget();
    return modal && modal != window;
}

void QtFrontend::focus_changed(Control* now) {
    sync_focus(true);
    // The box that has the focus now shows the program's selection.
    if (alive(now) && now->kind() == ControlKind::TextBox)
        if (View* v = view(now)) sync_now(*v);
}

void QtFrontend::sync_focus(bool activate) {
    // A popup, or a dialog of Qt's own (message box, file or print dialog), has the keyboard;
    // the focus is put right when it closes.
    if (QApplication::activePopupWidget()) return;
    if (QWidget* modal = QApplication::activeModalWidget(); modal && !qobject_cast<FormWindow*>(modal)) return;
    Guard g(moving_focus_);
    Control* c = platform::platform().focus();
    flush_chain(c);  // shown and enabled as the layer has it
    QWidget* want = c ? widget_of(*c) : nullptr;
    if (want && (!want->isVisible() || !want->isEnabled())) want = nullptr;
    QWidget* has = QApplication::focusWidget();
    if (want) {
        QWidget* window = want->window();
        if (activate && !window->isActiveWindow() && !blocked_by_modal(window)) {
            window->raise();
            window->activateWindow();
        }
        // In a window that is not active this makes it the window's focus widget, which gets
        // the keyboard when the window is activated.
        if (has != want) want->setFocus(Qt::OtherFocusReason);
        if (window->isActiveWindow()) return;
        has = QApplication::focusWidget();
    }
    // No control of the active window has the layer's focus: none has Qt's.
    if (has && has != want && control_at(has)) has->clearFocus();
}

void QtFrontend::queue_focus_sync() {
    queue_once(this, focus_sync_queued_, [this] { sync_focus(false); });
}

FormWindow* QtFrontend::form_window_of(QObject* obj) const {
    auto* w = qobject_cast<QWidget*>(obj);
    auto* fw = w ? qobject_cast<FormWindow*>(w->window()) : nullptr;
    return fw && fw->form ? fw : nullptr;
}

void QtFrontend::show_focus(QWidget& now, Qt::FocusReason reason) {
    // In a window shown in a scroll area the control the program's focus moves to comes into
    // view. Nothing else scrolls the view: the keyboard coming back with the window to the
    // control that had it, or to a widget Qt picks for want of one (the window that had the
    // focus closed), and a click into a control, which the user sees, leave the view where the
    // user scrolled it and a button under the mouse that presses it.
    auto* fw = qobject_cast<FormWindow*>(now.window());
    if (!fw || !fw->scrolled() || !fw->client->isAncestorOf(&now) || fw->focus_shown_ == &now) return;
    if (reason == Qt::MouseFocusReason) {
        fw->focus_shown_ = &now;
        return;
    }
    Control* c = control_at(&now);
    if (!c || c != platform::platform().focus()) return;
    fw->focus_shown_ = &now;
    fw->scroller()->ensureWidgetVisible(&now, 8, 8);
}

void QtFrontend::handle_focus_in(QObject* obj, Qt::FocusReason reason) {
    if (mirroring_) return;
    Control* c = control_at(obj);
    auto& p = platform::platform();
    // The keyboard back in the box that has the focus (from the menu bar, a popup, another
    // window): the box shows again the selection it had, which the menu bar's taking of the
    // keyboard cleared on screen only.
    if (c && c->kind() == ControlKind::TextBox && p.focus() == c && reason != Qt::MouseFocusReason)
        if (View* v = view(c)) sync_now(*v);
    if (moving_focus_) return;
    // A click into a control, or its shortcut, is the user's move of the focus.
    if (c && (reason == Qt::MouseFocusReason || reason == Qt::ShortcutFocusReason) && c->can_focus() &&
        p.focus() != c)
        p.set_focus(c);
    // Whatever the handlers did, Qt's focus ends where the layer's is.
    queue_focus_sync();
}

bool QtFrontend::handle_key(FormWindow& window, Control* c, int key, Qt::KeyboardModifiers mods) {
    auto& p = platform::platform();
    switch (key) {
        case Qt::Key_Tab:
        case Qt::Key_Backtab: {
            const platform::Key tab = key == Qt::Key_Backtab || (mods & Qt::ShiftModifier) ? platform::Key::ShiftTab
                                                                                         : platform::Key::Tab;
            if (c)
                p.press_key(*c, tab);
            else
                p.press_window_key(*window.form, tab);
            return true;
        }
        case Qt::Key_Escape: {
            if (c)
                p.press_key(*c, platform::Key::Escape);
            else
                p.press_window_key(*window.form, platform::Key::Escape);
            return true;
        }
        case Qt::Key_Return:
        case Qt::Key_Enter: {
            if (!c) return true;
            if (c->kind() == ControlKind::ComboBox || c->kind() == ControlKind::Grid) {
                // Let an open list take the key first.
                if (auto* cb = qobject_cast<QComboBox*>(widget_of(*c)); cb && cb->view() && cb->view()->isVisible())
                    return false;
            }
            if (c->kind() == ControlKind::ListBox) {
                // The highlighted item of a list is picked.
                auto* l = qobject_cast<QListWidget*>(widget_of(*c));
                const int row = l ? l->currentRow() : -1;
                if (row >= 0 && row < c->list_count() && row != c->list_index()) {
                    c->set_list_index(row);
                    if (alive(c))
                        if (View* lv = view(c)) sync_now(*lv);
                }
                if (!alive(c) || p.focus() != c) return true;
            }
            p.press_key(*c, platform::Key::Enter);
            // Enter presses the button that has the focus.
            if (alive(c) && c->kind() == ControlKind::CommandButton && c->on_click && c->enabled()) p.fire(c->on_click);
            return true;
        }
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_Up:
        case Qt::Key_Down:
            if (c && c->kind() == ControlKind::OptionButton) {
                step_option(*c, key == Qt::Key_Right || key == Qt::Key_Down);
                return true;
            }
            [[fallthrough]];
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
        case Qt::Key_Home:
        case Qt::Key_End: {
            // The grid scrolls; in a window where no control has the focus, its grid does.
            Control* grid = c;
            if (!grid) {
                for (const auto& k : window.form->controls())
                    if (k->kind() == ControlKind::Grid && k->visible()) grid = k.get();
            }
            if (!grid || grid->kind() != ControlKind::Grid) return false;
            auto* g = dynamic_cast<GridWidget*>(widget_of(*grid));
            return g && g->scroll_key(key, mods);
        }
        default: return false;
    }
}

void QtFrontend::step_option(Control& c, bool forward) {
    // The options of one container form a group; the arrow keys move round it and choose.
    std::vector<Control*> group;
    for (const auto& k : c.form()->controls())
        if (k->kind() == ControlKind::OptionButton && k->container() == c.container() &&
            (k.get() == &c || k->can_focus()))
            group.push_back(k.get());
    auto it = std::find(group.begin(), group.end(), &c);
    if (group.size() < 2 || it == group.end()) return;
    const auto n = static_cast<std::ptrdiff_t>(group.size());
    const auto at = (it - group.begin() + (forward ? 1 : n - 1)) % n;
    Control* next = group[static_cast<std::size_t>(at)];
    auto& p = platform::platform();
    p.set_focus(next);
    if (alive(next) && p.focus() == next && next->value() != platform::kOptionTrue) {
        next->set_value(platform::kOptionTrue);
        if (View* nv = view(next)) sync_now(*nv);
    }
}

void QtFrontend::open_menu_bar(FormWindow& window) {
    if (!window.form || !window.form->has_menu() || QApplication::activePopupWidget()) return;
    if (blocked_by_modal(&window)) return;
    auto* bar = qobject_cast<QMenuBar*>(window.menuWidget());
    if (!bar) return;
    for (QAction* a : bar->actions()) {
        if (a->isVisible() && a->isEnabled() && !a->isSeparator()) {
            bar->setActiveAction(a);
            return;
        }
    }
}

bool QtFrontend::handle_character(Control& c, const QString& text) {
    // KeyPress sees every typed character first, as in the classic toolkit; a handler that
    // consumes it or moves the focus away keeps it out of the control.
    if (text.size() != 1) return false;
    const char16_t ch = text.front().unicode();
    if (ch < 32 || ch > 255 || ch == 127) return false;
    int key = ch;
    auto& p = platform::platform();
    p.press_key(c, key);
    return key == 0 || !alive(&c) || p.focus() != &c;
}

bool QtFrontend::eventFilter(QObject* obj, QEvent* e) {
    switch (e->type()) {
        case QEvent::UpdateRequest:
            // A window is about to paint: its widgets first show what the layer holds.
            if (!dirty_.empty()) flush_syncs();
            break;
        case QEvent::FocusIn:
            if (auto* w = qobject_cast<QWidget*>(obj)) show_focus(*w, static_cast<QFocusEvent*>(e)->reason());
            if (by_widget_.count(obj) || qobject_cast<FormWindow*>(obj))
                handle_focus_in(obj, static_cast<QFocusEvent*>(e)->reason());
            break;
        case QEvent::WindowActivate:
            if (qobject_cast<FormWindow*>(obj)) queue_focus_sync();
            break;
        case QEvent::Show:
            // Qt's own dialogs (file and print dialogs, the questions they ask) open over the
            // window they belong to and wholly on the screen, as the program's windows do; the
            // program's message boxes place themselves.
            if (auto* d = qobject_cast<QDialog*>(obj);
                d && d->isWindow() && d->objectName() != QLatin1String("tovran_message_box"))
                Keep_on_screen_over(*d, d->parentWidget());
            break;
        case QEvent::KeyPress: {
            auto* ke = static_cast<QKeyEvent*>(e);
            FormWindow* window = form_window_of(obj);
            if (!window) break;
            // Alt pressed and let go alone, or F10, opens the menu bar.
            // The press of Alt itself goes to nobody (the menu bar would otherwise take the
            // keyboard by itself, out of step with the program's focus).
            if (ke->key() == Qt::Key_Alt) {
                if (!ke->isAutoRepeat())
                    alt_alone_ = (ke->modifiers() & ~Qt::AltModifier & ~Qt::KeypadModifier) == Qt::NoModifier;
                return true;
            }
            alt_alone_ = false;
            if (ke->key() == Qt::Key_F10 && (ke->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
                open_menu_bar(*window);
                return true;
            }
            Control* c = control_at(obj);
            const Qt::KeyboardModifiers chord = ke->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
            if (chord != Qt::NoModifier) {
                // A chord is a command, never a character: Alt with a letter goes to no field.
                // Ctrl+Home/End move the grid; the text boxes' own commands (copy, paste, undo,
                // select all) and a combo box's Alt+Down stay theirs.
                if (c && c->kind() == ControlKind::Grid && !(chord & ~Qt::ControlModifier) &&
                    handle_key(*window, c, ke->key(), ke->modifiers()))
                    return true;
                if (chord & (Qt::AltModifier | Qt::MetaModifier)) {
                    const bool list_key = c && c->kind() == ControlKind::ComboBox &&
                                          (ke->key() == Qt::Key_Down || ke->key() == Qt::Key_Up);
                    if (!list_key && ke->key() != Qt::Key_Alt && ke->key() != Qt::Key_Meta) return true;
                }
                break;
            }
            if (c && platform::platform().focus() != c) {
                // Qt's focus is out of step: the key goes nowhere rather than into the wrong
                // control, and the focus is put right.
                queue_focus_sync();
                return true;
            }
            if (handle_key(*window, c, ke->key(), ke->modifiers())) return true;
            if (c && handle_character(*c, ke->text())) return true;
            // The key goes on to the widget: it types into what the handlers left.
            flush_syncs();
            break;
        }
        case QEvent::ShortcutOverride:
            // The menu bar would take the keyboard on a lone Alt by itself; the program opens it.
            if (static_cast<QKeyEvent*>(e)->key() == Qt::Key_Alt && form_window_of(obj)) return true;
            break;
        case QEvent::KeyRelease: {
            auto* ke = static_cast<QKeyEvent*>(e);
            if (ke->key() != Qt::Key_Alt || ke->isAutoRepeat()) break;
            FormWindow* window = form_window_of(obj);
            if (!window) break;
            // Opened once the key event is over, as F10 opens it from its own press.
            if (std::exchange(alt_alone_, false))
                QMetaObject::invokeMethod(
                    this, [this, w = QPointer<FormWindow>(window)] { if (w) open_menu_bar(*w); }, Qt::QueuedConnection);
            return true;
        }
        case QEvent::MouseButtonPress: alt_alone_ = false; break;
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick: {
            // Labels, frames and pictures have no click signal of their own.
            Control* c = nullptr;
            auto it = by_widget_.find(obj);
            if (it != by_widget_.end()) c = it->second;
            if (!c) break;
            auto k = c->kind();
            if (k != ControlKind::Label && k != ControlKind::Frame && k != ControlKind::PictureBox) break;
            auto* w = static_cast<QWidget*>(obj);
            auto* me = static_cast<QMouseEvent*>(e);
            if (me->button() != Qt::LeftButton || !w->rect().contains(me->position().toPoint())) break;
            auto& handler = e->type() == QEvent::MouseButtonRelease ? c->on_click : c->on_dbl_click;
            if (handler && c->enabled()) platform::platform().fire(handler);
            break;
        }
        default: break;
    }
    return QObject::eventFilter(obj, e);
}

}  // namespace tovran::qt
