#pragma once
// The Qt front end: one window per Form and one widget per Control, kept in step both ways.
// The platform layer owns all state and semantics (focus, option groups, events); this class
// only mirrors that state on screen and forwards the user's actions back to the layer.
#include <QMainWindow>
#include <QPointer>

#include <array>
#include <functional>
#include <unordered_map>
#include <unordered_set>

#include "platform/platform.h"

class QAction;
class QEventLoop;
class QLineEdit;
class QMenu;

namespace tovran::qt {

class QtFrontend;

// The window of a Form. Its central widget is the form's inner area, in which the controls
// without a container are placed.
class FormWindow : public QMainWindow {
    Q_OBJECT
public:
    FormWindow(QtFrontend& fe, platform::Form& f);
    platform::Form* form = nullptr;  // null once the Form is gone
    QWidget* client = nullptr;
    QEventLoop* modal_loop = nullptr;

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    QtFrontend& fe_;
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
        QFont font;
        bool font_set = false;
        platform::Color back = 0xFFFFFFFF, fore = 0xFFFFFFFF;
        std::uint64_t drawn_generation = ~0ull;
        std::size_t drawn_ops = ~std::size_t{0};
    };

    FormWindow& ensure_window(platform::Form& f);
    QWidget* container_widget(platform::Control& c);
    void create_widget(View& v);
    void create_menu_item(View& v);
    void connect_signals(View& v);
    void sync(View& v);
    void sync_common(View& v);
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
    int mirroring_ = 0;        // >0 while widgets are being set from the layer
    int moving_focus_ = 0;     // >0 while the layer moves the Qt focus
    bool focus_sync_queued_ = false;
    platform::Control* user_edit_ = nullptr;  // the text box whose typing is being forwarded
    bool alt_alone_ = false;                  // Alt is down and nothing else happened since
};

}  // namespace tovran::qt
