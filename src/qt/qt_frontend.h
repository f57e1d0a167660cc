#pragma once
// The Qt front end: one window per Form and one widget per Control, kept in step both ways.
// The platform layer owns all state and semantics (focus, option groups, events); this class
// only mirrors that state on screen and forwards the user's actions back to the layer.
#include <QMainWindow>
#include <QPointer>

#include <array>
#include <functional>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/platform.h"

class QAction;
class QEventLoop;
class QLineEdit;
class QMenu;
class QScreen;
class QScrollArea;

namespace tovran::qt {

class QtFrontend;

// The window of a Form. Its central widget is the form's inner area, in which the controls
// without a container are placed; on a screen without room for the designed size the inner
// area keeps that size inside a scroll area.
class FormWindow : public QMainWindow {
    Q_OBJECT
public:
    FormWindow(QtFrontend& fe, platform::Form& f);
    platform::Form* form = nullptr;  // null once the Form is gone
    QWidget* client = nullptr;
    QEventLoop* modal_loop = nullptr;

    // The inner size as designed (menu bar included), in pixels; empty until the form has one.
    QSize designed_size() const { return designed_; }
    // Whether the inner area is shown in a scroll area, for want of room on the screen.
    bool scrolled() const { return scroller_ != nullptr; }
    QScrollArea* scroller() const { return scroller_; }

protected:
    void closeEvent(QCloseEvent* e) override;
    void moveEvent(QMoveEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    friend class QtFrontend;
    QtFrontend& fe_;
    QSize designed_;
    QScrollArea* scroller_ = nullptr;
    // The widget that last had the keyboard in the window, brought into view when it got it.
    QPointer<QWidget> focus_shown_;
    // The outer top-left corner (pixels) that form and window last agreed on, and where the
    // main window stood at that moment: a window keeps its place beside the main window.
    std::optional<QPoint> placed_;
    QPoint main_then_;
    // The frame the window was fitted with, and whether it is fitted once more as soon as the
    // window system tells the frame it really drew.
    QMargins fitted_frame_;
    bool settle_pending_ = false;
    // The window has just opened: the window system is still placing it, and a place it gives
    // that leaves the window partly off the work area is corrected (so many times at most).
    bool system_placing_ = false;
    int refits_left_ = 0;
    // The widgets of the controls exist: made when the window is first shown (a window the
    // program loads hidden and fills may never be opened).
    bool built_ = false;
};

class QtFrontend : public QObject, public platform::Frontend {
    Q_OBJECT
public:
    QtFrontend();
    ~QtFrontend() override;

    void form_created(platform::Form& f) override;
    void form_destroyed(platform::Form& f) override;
    void form_changed(platform::Form& f) override;
    void form_shown(platform::Form& f, bool modal) override;
    void form_hidden(platform::Form& f) override;
    void control_created(platform::Control& c) override;
    void control_changed(platform::Control& c) override;
    void focus_changed(platform::Control* now) override;
    bool run_modal(platform::Form& f) override;

    // The window of a form and the widget of a control (null when there is none).
    FormWindow* window_of(const platform::Form& f) const;
    QWidget* widget_of(const platform::Control& c) const;

    // The control a widget (or a widget inside it) stands for, if still alive.
    platform::Control* control_at(QObject* obj) const;

    // Brings deferred work up to date: grids are refilled, changed drawings repainted.
    void refresh_pending();

    // Called when a form has been destroyed (after its widgets were let go).
    std::function<void(platform::Form&)> on_form_destroyed;

    // Called when the modal loop of a window starts, from inside run_modal; the function it
    // is given tells whether that loop still runs (the window has not been hidden since).
    std::function<void(std::function<bool()> still_open)> on_modal_loop;

    // The close box of a window (also used by the smoke run).
    void request_close(platform::Form& f);

    // The window system moved a window (the user dragged it, or the window manager placed it).
    void window_moved(FormWindow& w);

    // The area of the screen a window opens on, where windows may lie (without panels and
    // docks), in pixels.
    QRect available_area(const FormWindow& w) const;
    // The window with its frame and title bar, as the window system draws them round it.
    QRect outer_rect(const FormWindow& w) const;

protected:
    bool eventFilter(QObject* obj, QEvent* e) override;

private:
    struct View {
        platform::Control* control = nullptr;
        QWidget* widget = nullptr;
        QAction* action = nullptr;  // menu items
        QMenu* submenu = nullptr;   // menu items with items below them
        // Last state mirrored, to leave unchanged widgets alone.
        QString text;
        platform::Font font;
        bool font_set = false;
        bool shown_once = false;  // synced at least once (the first sync sets everything)
        // Changed in the layer since the last sync: synced once when the program next waits,
        // paints or moves the keyboard, however often it changed meanwhile.
        bool dirty = false;
        platform::Color back = 0xFFFFFFFF, fore = 0xFFFFFFFF;
        std::uint64_t drawn_generation = ~0ull;
        std::size_t drawn_ops = ~std::size_t{0};
    };

    FormWindow& ensure_window(platform::Form& f);
    // The frame the window system draws round a window (estimated before it has drawn one).
    QMargins frame_of(const FormWindow& w) const;
    QPoint main_position() const;
    // Gives the window its designed size, or as much of it as the screen has room for with the
    // rest in a scroll area, and puts it wholly inside the available area at or near `place`.
    void fit_on_screen(FormWindow& w, QPoint place);
    void set_scrolled(FormWindow& w, bool on);
    // The work area of a screen changed: the windows on show are fitted to it again.
    void work_area_changed();
    // Fits the window once more when the frame the window system drew differs from the estimate;
    // `last_chance`: the window system will not be asked again.
    void settle(FormWindow& w, bool last_chance);
    QWidget* container_widget(platform::Control& c);
    void create_widget(View& v);
    // Makes the widgets of a window's controls, the first time it is shown.
    void build_widgets(FormWindow& w);
    void create_menu_item(View& v);
    void connect_signals(View& v);
    void sync(View& v);
    // What sync_common changed, for the kinds whose own settings depend on it.
    struct CommonChange {
        bool geometry = false;
        bool font = false;
    };
    CommonChange sync_common(View& v);
    // A changed control waits for the next flush; the flush syncs every waiting one.
    void mark_dirty(View& v);
    void flush_syncs();
    // Syncs a control at once (and takes it off the waiting list).
    void sync_now(View& v);
    // Syncs at once a waiting control and the containers it lies in: whether it can take the
    // keyboard depends on them.
    void flush_chain(platform::Control* c);
    void sync_colors(View& v);
    void sync_menu(View& v);
    void sync_grid(View& v);
    void sync_list(View& v);
    View* view(platform::Control* c);
    bool alive(platform::Control* c) const { return c && views_.count(c) != 0; }

    // Puts Qt's keyboard focus on the widget of the layer's focus control; with `activate` its
    // window is made the active one as well (the program moved the focus there).
    void sync_focus(bool activate);
    void queue_focus_sync();
    bool blocked_by_modal(QWidget* window) const;
    FormWindow* form_window_of(QObject* obj) const;
    void handle_focus_in(QObject* obj, Qt::FocusReason reason);
    void show_focus(QWidget& now, Qt::FocusReason reason);
    bool handle_key(FormWindow& window, platform::Control* c, int key, Qt::KeyboardModifiers mods);
    bool handle_character(platform::Control& c, const QString& text);
    // The arrow keys in a group of options: the next or previous one gets the focus and is chosen.
    void step_option(platform::Control& c, bool forward);
    // The menu bar of a window opens its first menu, as Alt or F10 asks.
    void open_menu_bar(FormWindow& window);
    // The caret or selection the user gave a text box becomes the control's own.
    void note_user_selection(QLineEdit* e);

    std::unordered_map<platform::Control*, View> views_;
    std::unordered_map<QObject*, platform::Control*> by_widget_;
    std::unordered_map<const platform::Form*, QPointer<FormWindow>> windows_;
    std::unordered_set<platform::Control*> dirty_grids_;
    std::vector<platform::Control*> dirty_;  // waiting for a sync, in the order first changed
    bool flush_queued_ = false;
    int flushing_ = 0;
    int mirroring_ = 0;        // >0 while widgets are being set from the layer
    int moving_focus_ = 0;     // >0 while the layer moves the Qt focus
    bool focus_sync_queued_ = false;
    platform::Control* user_edit_ = nullptr;  // the text box whose typing is being forwarded
    const platform::Form* main_form_ = nullptr;  // the window with the menu bar, once shown
    int placing_ = 0;                             // >0 while the front end moves a window
    bool alt_alone_ = false;                  // Alt is down and nothing else happened since
};

}  // namespace tovran::qt
