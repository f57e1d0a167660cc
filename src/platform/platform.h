#pragma once
// Toolkit-neutral windows, controls and events.
//
// The application builds its windows from Forms and Controls and reacts to their events.
// Like the classic desktop toolkit the program was designed around, the program's own writes
// fire the handlers: writing a text fires Change, choosing an option or a list item fires
// Click when the value changes, moving the focus fires LostFocus then GotFocus. A front end
// (Qt, or nothing in the headless tests) mirrors these objects on screen through the
// Frontend interface and forwards the user's actions back as calls on them.
#include <cstdint>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/services.h"
#include "platform/surface.h"

namespace tovran::platform {

class Form;
class Control;

enum class ControlKind {
    TextBox,
    Label,
    Frame,
    CommandButton,
    OptionButton,
    CheckBox,
    ComboBox,
    ListBox,
    PictureBox,
    Grid,
    Menu,
};

const char* kind_name(ControlKind k);

// The keys the platform itself acts on. Their values are the classic key codes a KeyPress
// handler sees in its `key_ascii`, next to the typed characters. Shift+Tab has no character of
// its own (a handler would take it for Tab and move forwards): it never reaches KeyPress, and
// its value is no character.
enum class Key : int { Enter = 13, Tab = 9, Escape = 27, ShiftTab = -9 };
constexpr int key_ascii(Key k) { return static_cast<int>(k); }
constexpr int kKeyEnter = key_ascii(Key::Enter);
constexpr int kKeyTab = key_ascii(Key::Tab);
constexpr int kKeyEscape = key_ascii(Key::Escape);

// The option-button value as the toolkit reports it.
constexpr int kOptionTrue = -1;

class Control {
public:
    Control(Form* form, ControlKind kind, std::string name, int index, Control* container);
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    const std::string& name() const { return name_; }
    int index() const { return index_; }  // -1 outside a control array
    ControlKind kind() const { return kind_; }
    Form* form() const { return form_; }
    Control* container() const { return container_; }
    // "Name" or "Name(3)".
    std::string qualified_name() const;

    // Place and size relative to the container, in the container's units: twips, or the user
    // scale of a picture box container (converted when written, as the classic toolkit does).
    float left() const;
    float top() const;
    float width() const;
    float height() const;
    void set_left(float v);
    void set_top(float v);
    void set_width(float v);
    void set_height(float v);
    void move(float left, float top, float width, float height);
    void move(float left, float top);
    // Place and size in twips within the container.
    float left_twips() const { return left_; }
    float top_twips() const { return top_; }
    float width_twips() const { return width_; }
    float height_twips() const { return height_; }

    const std::string& caption() const { return caption_; }
    void set_caption(const std::string& s);

    // Text of a text box or combo box. Writing a different text fires Change.
    const std::string& text() const { return text_; }
    void set_text(const std::string& s);
    int sel_start() const { return sel_start_; }
    int sel_length() const { return sel_length_; }
    void set_selection(int start, int length);
    void select_all();

    Color back_color() const { return back_color_; }
    void set_back_color(Color c);
    Color fore_color() const { return fore_color_; }
    void set_fore_color(Color c);
    const Font& font() const { return font_; }
    void set_font(const Font& f);
    void set_font_bold(bool b);
    void set_font_size(float s);
    void set_font_name(const std::string& n);

    bool enabled() const { return enabled_; }
    void set_enabled(bool b);
    bool visible() const { return visible_; }
    void set_visible(bool b);
    int tab_index() const { return tab_index_; }
    void set_tab_index(int i) { tab_index_ = i; }
    bool tab_stop() const { return tab_stop_; }
    void set_tab_stop(bool b) { tab_stop_ = b; }
    int alignment() const { return alignment_; }  // 0 left, 1 right, 2 centre
    void set_alignment(int a);
    bool border() const { return border_; }
    void set_border(bool b);
    // A picture button shows a picture named by the program instead of a caption:
    // "flag_uk", "flag_no", "formula", "loadcomb", "info", "lef". Empty: the caption.
    const std::string& picture() const { return picture_; }
    void set_picture(const std::string& name);

    // Option button: kOptionTrue or 0; choosing one clears the others of its container.
    // Check box: 0 unchecked, 1 checked, 2 grey. A change fires Click.
    int value() const { return value_; }
    void set_value(int v);
    // Menu items.
    bool checked() const { return checked_; }
    void set_checked(bool b);

    // List and combo boxes. Filling or clearing fires nothing; setting a different
    // list index fires Click.
    void add_item(const std::string& item);
    void remove_item(int i);
    void clear();
    int list_count() const { return static_cast<int>(items_.size()); }
    const std::string& list(int i) const;
    const std::vector<std::string>& items() const { return items_; }
    int list_index() const { return list_index_; }
    void set_list_index(int i);

    // Picture boxes draw on a surface.
    Surface& surface();
    bool has_surface() const { return surface_ != nullptr; }

    // Grid cells (rows and columns from 0). Fewer rows or columns drop the cells beyond them.
    int rows() const { return rows_; }
    int cols() const { return cols_; }
    void set_rows(int r);
    void set_cols(int c);
    int fixed_rows = 1;
    int fixed_cols = 1;
    std::string cell(int row, int col) const;
    void set_cell(int row, int col, const std::string& s);
    void set_col_width(int col, float twips);
    float col_width(int col) const;
    // A cell's own background and font; without its own, a fixed cell has the button face and
    // the others the window colour, and every cell the grid's font.
    Color cell_back_color(int row, int col) const;
    void set_cell_back_color(int row, int col, Color c);
    Font cell_font(int row, int col) const;
    void set_cell_font(int row, int col, const Font& f);
    float row_height(int row) const;  // twips; 240 unless set
    void set_row_height(int row, float twips);
    // Rows whose merging is on show equal neighbouring non-empty cells as one cell.
    bool merge_row(int row) const;
    void set_merge_row(int row, bool on);
    int merge_cells = 0;    // 0 never, 2 within the merging rows
    bool word_wrap = false;
    int scroll_bars = 3;    // 0 none, 1 horizontal, 2 vertical, 3 both
    int grid_lines = 1;     // 0 none, 1 flat, 2 inset, 3 raised
    // The topmost scrollable row in view (the first row below the fixed rows when not
    // scrolled). A change fires Scroll, as the user's scrolling does.
    int top_row() const { return top_row_ < fixed_rows ? fixed_rows : top_row_; }
    void set_top_row(int row);

    // Whether the control can take the focus now (kind, enabled and visible up its containers).
    bool can_focus() const;
    bool shown() const;  // visible itself and in every container

    // Event handlers, set by the window that owns the control.
    std::function<void()> on_click;
    std::function<void()> on_dbl_click;
    std::function<void()> on_change;
    std::function<void()> on_got_focus;
    std::function<void()> on_lost_focus;
    std::function<void(int& key_ascii)> on_key_press;
    std::function<void()> on_scroll;

    // Arbitrary per-control data of the front end.
    void* frontend_data = nullptr;

private:
    friend class Platform;
    void changed();
    float to_twips_x(float v) const;
    float to_twips_y(float v) const;
    float to_twips_w(float v) const;
    float to_twips_h(float v) const;

    Form* form_;
    ControlKind kind_;
    std::string name_;
    int index_;
    Control* container_;
    float left_ = 0, top_ = 0, width_ = 0, height_ = 0;
    std::string caption_, text_;
    int sel_start_ = 0, sel_length_ = 0;
    Color back_color_ = kColorWindow;
    Color fore_color_ = kColorWindowText;
    Font font_;
    bool enabled_ = true, visible_ = true, tab_stop_ = true, border_ = false;
    int tab_index_ = 0;
    int alignment_ = 0;
    std::string picture_;
    int value_ = 0;
    bool checked_ = false;
    std::vector<std::string> items_;
    int list_index_ = -1;
    std::unique_ptr<Surface> surface_;
    struct GridCell {
        std::string text;
        std::optional<Color> back;
        std::optional<Font> font;
    };
    int rows_ = 0, cols_ = 0, top_row_ = 0;
    std::map<std::pair<int, int>, GridCell> cells_;
    std::map<int, float> col_widths_;
    std::map<int, float> row_heights_;
    std::map<int, bool> merge_rows_;
    GridCell& grid_cell(int row, int col);
    std::optional<std::string> lost_focus_text_;  // the text its last LostFocus saw
};

// A window. Application windows derive from Form, create their controls in the constructor
// and wire the handlers.
class Form {
public:
    explicit Form(std::string name);
    virtual ~Form();
    Form(const Form&) = delete;
    Form& operator=(const Form&) = delete;

    const std::string& name() const { return name_; }

    const std::string& caption() const { return caption_; }
    void set_caption(const std::string& s);
    float left() const { return left_; }
    float top() const { return top_; }
    float width() const { return width_; }
    float height() const { return height_; }
    void move(float left, float top, float width, float height);
    // The place the window system gave the window (the user or the window manager moved it):
    // kept without telling the front end, which reports it.
    void note_position(float left, float top) { left_ = left, top_ = top; }
    // Inner size of the window in twips (without frame and title bar; menus take
    // kMenuBarTwips off the height when the window has a menu).
    float scale_width() const;
    float scale_height() const;
    Color back_color() const { return back_color_; }
    void set_back_color(Color c);
    // A fixed dialog frame: neither resizable nor closable with a close box (the window has
    // its own way out, such as an OK button).
    bool fixed_dialog() const { return fixed_dialog_; }
    void set_fixed_dialog(bool b) { fixed_dialog_ = b; }
    // A fixed single frame: the window keeps its size and has a close box, but no minimise or
    // maximise box.
    bool fixed_size() const { return fixed_size_ || fixed_dialog_; }
    void set_fixed_size(bool b) { fixed_size_ = b; }

    // Controls. Index -1 for a single control, 0.. for an element of a control array.
    Control& add(ControlKind kind, const std::string& name, int index = -1, Control* container = nullptr);
    Control* find(const std::string& name, int index = -1) const;
    Control& ctl(const std::string& name, int index = -1) const;  // throws when missing
    const std::vector<std::unique_ptr<Control>>& controls() const { return controls_; }
    // Number of elements of a control array.
    int array_count(const std::string& name) const;
    bool has_menu() const;

    bool visible() const { return visible_; }
    bool modal() const { return modal_; }
    // Show the window. A modal show returns when the window has been hidden (Qt) or when the
    // test's handler for this window has run (headless).
    void show(bool modal = false);
    void hide();
    // Unload: the window is hidden, Form_Unload runs, and the registry forgets the window.
    void unload();

    // Events of the window itself.
    virtual void Form_Load() {}
    virtual void Form_Activate() {}
    virtual void Form_Unload() {}
    // The close box: unloads by default.
    virtual void Form_QueryClose();

    // The control of this window that had the focus last.
    Control* active_control = nullptr;

    void* frontend_data = nullptr;

private:
    friend class Control;
    std::string name_;
    std::string caption_;
    float left_ = 0, top_ = 0, width_ = 0, height_ = 0;
    Color back_color_ = kColorButtonFace;
    bool visible_ = false, modal_ = false, fixed_dialog_ = false, fixed_size_ = false;
    std::vector<std::unique_ptr<Control>> controls_;
    std::map<std::pair<std::string, int>, Control*> by_name_;
};

constexpr float kTitleBarTwips = 300;
constexpr float kBorderTwips = 60;
constexpr float kMenuBarTwips = 300;

// What a front end is told so it can mirror the windows.
class Frontend {
public:
    virtual ~Frontend() = default;
    virtual void form_created(Form&) {}
    virtual void form_destroyed(Form&) {}
    virtual void form_changed(Form&) {}
    virtual void form_shown(Form&, bool modal) {}
    virtual void form_hidden(Form&) {}
    virtual void control_created(Control&) {}
    virtual void control_changed(Control&) {}
    virtual void focus_changed(Control* now) {}
    // Runs a modal loop until the form is hidden. Returns false when the front end has no
    // modal loop (headless): the caller then falls back to the registered test handler.
    virtual bool run_modal(Form&) { return false; }
};

// ---- The platform instance ------------------------------------------------------------

using FormFactory = std::function<std::unique_ptr<Form>()>;

class Platform {
public:
    Platform() = default;
    Platform(const Platform&) = delete;
    Platform& operator=(const Platform&) = delete;
    // Windows still loaded at the end of the program go before the services they use.
    ~Platform();

    // Windows are created by their factory on first access and stay until unloaded.
    void register_form(const std::string& name, FormFactory factory);
    bool form_loaded(const std::string& name) const;
    Form& form(const std::string& name);  // loads the window on first access
    Form* loaded_form(const std::string& name) const;
    bool form_registered(const std::string& name) const { return factories_.count(name) != 0; }
    // The window when it is part of the program (loading it on first access), else null.
    Form* form_if_registered(const std::string& name);
    template <class F>
    F& form_as(const std::string& name) {
        return dynamic_cast<F&>(form(name));
    }
    std::vector<Form*> loaded_forms() const;
    void forget_form(Form& f);  // called by Form::unload
    std::vector<std::string> registered_forms() const;

    // Focus.
    Control* focus() const { return focus_; }
    void set_focus(Control* c);
    // A window that goes away takes the focus with it, without events.
    void drop_focus_in(Form& f);
    // A window being hidden takes the focus with it. Its control gets a LostFocus only for a
    // text its LostFocus has not seen yet, so typing is stored (or refused) as the window goes,
    // but a value just refused is not refused a second time by the same click.
    void hide_focus_in(Form& f);
    // The keyboard comes back when a window closes, as on a desktop: when the handler of the
    // user's action that hid the window has ended (or at once, outside a handler; the actions in
    // a modal window's loop count on their own) and no control has the focus then,
    // the control that had it as the window opened gets it again, with its GotFocus; failing
    // that (it is gone, hidden or disabled, or the window opened without a focus elsewhere), the
    // control that had it last in the window that was active before. Called by Form::show and
    // Form::hide.
    void window_shown(Form& f);
    void window_hidden(Form& f);
    // A key pressed in the control with the focus; Enter and Tab reach KeyPress first, and Tab
    // moves the focus along the tab order unless the handler consumed it (set the key to 0).
    // Shift+Tab moves the focus back along the tab order without a KeyPress. Escape that
    // KeyPress leaves alone goes on to the window (press_window_key).
    void press_key(Control& c, int key_ascii);
    void press_key(Control& c, Key key) { press_key(c, key_ascii(key)); }
    // A key pressed in a window where no control of it has the focus: Tab moves the focus to the
    // window's first control in the tab order, Shift+Tab to its last; Escape closes a dialog
    // window that has a close box, as the close box does (the main window, the one with a menu
    // bar, stays).
    void press_window_key(Form& f, Key key);
    // The tab order of a form: the controls that are tab stops and can take the focus, by tab
    // index (equal indices in the order the controls were made). The option buttons of one
    // container are a group that the order enters at its chosen option (the others are no stops
    // while that one is). The neighbours below are those
    // of c in this order, wrapping round at its ends; a control outside the order (no tab stop,
    // or unable to take the focus) has its neighbours where its tab index would place it. Null
    // when the order has no other control than c.
    Control* next_in_tab_order(Control& c) const;
    Control* previous_in_tab_order(Control& c) const;
    // The first and the last control of a window in its tab order, or null.
    Control* first_in_tab_order(const Form& f) const;
    Control* last_in_tab_order(const Form& f) const;

    // Runs an event handler; a failure inside it is reported, not swallowed, and the
    // program goes on. A window a handler unloads is hidden and forgotten at once but
    // destroyed only when the outermost handler has returned, so no handler runs on (or
    // returns into) a destroyed window.
    void fire(const std::function<void()>& handler);
    // Whether an event handler is running now.
    bool in_handler() const { return dispatch_depth_ > 0; }
    std::function<void(const std::exception&)> on_handler_failure;
    // Runs after every event handler and before every message box, so that the application
    // can bring what its windows show in line with its state before the user looks at them
    // (results that no longer belong to the input are taken off the screen, for instance).
    std::function<void()> on_settle;

    // Modal windows in headless runs: the handler drives the form and hides it.
    void set_modal_handler(const std::string& form_name, std::function<void(Form&)> handler);
    void run_modal(Form& f);

    // The services, one of each; the headless ones until others are installed.
    MessageDialog& message_dialog() { return *message_dialog_; }
    FileDialogs& file_dialogs() { return *file_dialogs_; }
    Printer& printer() { return *printer_; }
    SettingsStore& settings() { return *settings_; }
    HelpViewer& help_viewer() { return *help_viewer_; }
    Locale& locale() { return *locale_; }
    const TextMetrics& text_metrics() { return *text_metrics_; }
    const Clock& clock() { return *clock_; }
    void set_message_dialog(std::unique_ptr<MessageDialog> s) { message_dialog_ = std::move(s); }
    void set_file_dialogs(std::unique_ptr<FileDialogs> s) { file_dialogs_ = std::move(s); }
    void set_printer(std::unique_ptr<Printer> s) { printer_ = std::move(s); }
    void set_settings(std::unique_ptr<SettingsStore> s) { settings_ = std::move(s); }
    void set_help_viewer(std::unique_ptr<HelpViewer> s) { help_viewer_ = std::move(s); }
    void set_locale(std::unique_ptr<Locale> s) { locale_ = std::move(s); }
    void set_clock(std::unique_ptr<Clock> s) { clock_ = std::move(s); }
    // Drawing surfaces made before keep the metrics they were made with: those stay alive.
    void set_text_metrics(std::unique_ptr<TextMetrics> s);
    // Fresh headless services in place of every service.
    void use_headless_services();
    Frontend& frontend() { return *frontend_; }
    void set_frontend(Frontend* f);

    // Messages shown so far, in order (kept in headless and Qt runs alike).
    const std::vector<ShownMessage>& shown_messages() const { return shown_; }
    // A message in the classic style (buttons plus icon); returns the classic answer.
    int message_box(const std::string& text, int style, const std::string& title);

    // Drops every window and state; for tests.
    void reset();

private:
    std::map<std::string, FormFactory> factories_;
    std::map<std::string, std::unique_ptr<Form>> forms_;
    std::vector<std::string> load_order_;
    std::map<std::string, std::function<void(Form&)>> modal_handlers_;
    Control* focus_ = nullptr;
    std::uint64_t focus_generation_ = 0;
    // Where the keyboard goes when windows close and nothing else places it: back to the control
    // that had it as the window closed last was shown (its opener); where that control cannot take
    // it (gone, hidden, or none had the focus then), to the control last active in the window
    // that was active before.
    class FocusReturn {
    public:
        void shown(const Form& f, const Control* focus);
        void activated(const Form& f);
        void hidden(const Form& f);
        bool pending() const { return !closed_.empty(); }
        // The control that takes the keyboard now that the windows closed since the last call are
        // gone; null when none can, or when `focus_held` (a control has it already).
        Control* take(const Platform& p, bool focus_held);
        void clear();

    private:
        // A control named so that it is found again only while it exists.
        struct ControlName {
            std::string form, name;
            int index = -1;
        };
        std::map<std::string, ControlName> openers_;  // by window: the focus as it opened
        std::vector<std::string> activation_order_;   // windows shown or focused, the latest last
        std::vector<std::string> closed_;              // windows hidden in the running handler
    };
    FocusReturn focus_return_;
    int moving_focus_ = 0;      // LostFocus handlers running in set_focus
    int event_base_depth_ = 0;  // handlers running below the innermost modal loop
    // Gives the keyboard back for windows closed meanwhile, once no handler runs above the
    // innermost modal loop (the caller's `own` running handlers not counted) and no focus move
    // is under way (its end comes back here).
    void return_focus_when_settled(int own);
    void destroy_unloaded();
    int dispatch_depth_ = 0;
    std::vector<std::unique_ptr<Form>> unloaded_;  // forgotten, destroyed after the handler
    std::unique_ptr<MessageDialog> message_dialog_ = make_headless_message_dialog();
    std::unique_ptr<FileDialogs> file_dialogs_ = make_headless_file_dialogs();
    std::unique_ptr<Printer> printer_ = make_headless_printer();
    std::unique_ptr<SettingsStore> settings_ = make_headless_settings_store();
    std::unique_ptr<HelpViewer> help_viewer_ = make_headless_help_viewer();
    std::unique_ptr<Locale> locale_ = make_headless_locale();
    std::unique_ptr<TextMetrics> text_metrics_ = make_headless_text_metrics();
    std::unique_ptr<Clock> clock_ = make_headless_clock();
    std::vector<std::unique_ptr<TextMetrics>> retired_metrics_;
    Frontend null_frontend_;
    Frontend* frontend_ = &null_frontend_;
    std::vector<ShownMessage> shown_;
    bool settling_ = false;
    void settle();
};

Platform& platform();

// Shorthands used throughout the application.
inline int MsgBox(const std::string& text, int style = kMsgOkOnly, const std::string& title = "") {
    return platform().message_box(text, style, title);
}

}  // namespace tovran::platform
