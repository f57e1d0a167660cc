/*
 * Implements the window model of forms and their controls, and the Platform singleton that loads,
 * shows and unloads forms, moves the keyboard focus and runs event handlers. Control and Form
 * setters store their state and report each change to the installed Frontend. Handlers run through
 * Platform::fire, which counts the dispatch depth so that forms unloaded inside a handler are
 * destroyed only after the outermost handler returns. set_focus fires LostFocus and GotFocus and
 * uses a generation counter to notice a handler that moved the focus itself. FocusReturn records
 * openers and activation order, so that once no handler or focus move is running, focus goes back
 * to a closed window's opener or to the latest visible window's active control.
 */
#include "platform/platform.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

namespace tovran::platform {

const char* kind_name(ControlKind k) {
    switch (k) {
        case ControlKind::TextBox: return "TextBox";
        case ControlKind::Label: return "Label";
        case ControlKind::Frame: return "Frame";
        case ControlKind::CommandButton: return "CommandButton";
        case ControlKind::OptionButton: return "OptionButton";
        case ControlKind::CheckBox: return "CheckBox";
        case ControlKind::ComboBox: return "ComboBox";
        case ControlKind::ListBox: return "ListBox";
        case ControlKind::PictureBox: return "PictureBox";
        case ControlKind::Grid: return "Grid";
        case ControlKind::Menu: return "Menu";
    }
    // Reached only for a value outside the named kinds.
    return "?";
}

// ---- Control ---------------------------------------------------------------------------

Control::Control(Form* form, ControlKind kind, std::string name, int index, Control* container)
    : form_(form), kind_(kind), name_(std::move(name)), index_(index), container_(container) {
    // Kinds not listed keep the member defaults. Of all the kinds, only a PictureBox is given a
    // drawing surface here, measured with the platform's text metrics.
    switch (kind) {
        case ControlKind::Label:
        case ControlKind::Frame:
        case ControlKind::CommandButton:
        case ControlKind::OptionButton:
        case ControlKind::CheckBox:
            back_color_ = kColorButtonFace;
            fore_color_ = 0x80000012;  // button text
            break;
        case ControlKind::PictureBox:
            back_color_ = kColorButtonFace;
            surface_ = std::make_unique<Surface>();
            surface_->set_metrics(&platform().text_metrics());
            break;
        default: break;
    }
    // These kinds can never take the focus (see can_focus), so they start out as no tab stops.
    if (kind == ControlKind::Label || kind == ControlKind::Frame || kind == ControlKind::Menu) tab_stop_ = false;
}

std::string Control::qualified_name() const {
    // An element of a control array is named with its index, as in "Cmd(2)"; a single control,
    // whose index is below zero, is named alone.
    return index_ < 0 ? name_ : name_ + "(" + std::to_string(index_) + ")";
}

// Each setter reports through here after storing its value.
void Control::changed() { platform().frontend().control_changed(*this); }

void Control::set_left(float v) { left_ = to_twips_x(v); changed(); }
void Control::set_top(float v) { top_ = to_twips_y(v); changed(); }
void Control::set_width(float v) {
    width_ = to_twips_w(v);
    // The drawing surface is kept at the control's size in twips.
    if (surface_) surface_->set_size_twips(width_, height_);
    changed();
}
void Control::set_height(float v) {
    height_ = to_twips_h(v);
    if (surface_) surface_->set_size_twips(width_, height_);
    changed();
}
void Control::move(float left, float top, float width, float height) {
    // All four values are converted with the container's current scale before a single change
    // report.
    left_ = to_twips_x(left), top_ = to_twips_y(top), width_ = to_twips_w(width), height_ = to_twips_h(height);
    if (surface_) surface_->set_size_twips(width_, height_);
    changed();
}
void Control::move(float left, float top) {
    left_ = to_twips_x(left), top_ = to_twips_y(top);
    changed();
}

namespace {
// A picture box with a user scale measures its children in that scale; the place is converted
// to twips when it is written and back when it is read, so it stays where it was put when the
// scale changes later. Any other container, and a picture without a size, measures in twips.
const Surface* scaled_container(const Control* c) {
    Control* k = c->container();
    if (!k || !k->has_surface()) return nullptr;
    const Surface& s = k->surface();
    // A surface without a size would divide by zero in the conversions below.
    if (s.width_twips() <= 0 || s.height_twips() <= 0) return nullptr;
    return &s;
}
}  // namespace

float Control::to_twips_x(float v) const {
    const Surface* s = scaled_container(this);
    // Worked example: a container 3000 twips wide, with scale_left 0 and scale_width 100, puts v =
    // 50 at 1500 twips. left() reads it back as 0 + 1500 / 3000 * 100 = 50.
    return s ? static_cast<float>((v - s->scale_left()) / s->scale_width() * s->width_twips()) : v;
}
float Control::to_twips_y(float v) const {
    const Surface* s = scaled_container(this);
    return s ? static_cast<float>((v - s->scale_top()) / s->scale_height() * s->height_twips()) : v;
}
float Control::to_twips_w(float v) const {
    const Surface* s = scaled_container(this);
    // Sizes use the magnitude of the scale, so a negative scale width or height still gives a
    // positive size; positions keep the sign.
    return s ? static_cast<float>(v / std::abs(s->scale_width()) * s->width_twips()) : v;
}
float Control::to_twips_h(float v) const {
    const Surface* s = scaled_container(this);
    return s ? static_cast<float>(v / std::abs(s->scale_height()) * s->height_twips()) : v;
}
float Control::left() const {
    const Surface* s = scaled_container(this);
    return s ? static_cast<float>(s->scale_left() + left_ / s->width_twips() * s->scale_width()) : left_;
}
float Control::top() const {
    const Surface* s = scaled_container(this);
    return s ? static_cast<float>(s->scale_top() + top_ / s->height_twips() * s->scale_height()) : top_;
}
float Control::width() const {
    const Surface* s = scaled_container(this);
    return s ? static_cast<float>(width_ / s->width_twips() * std::abs(s->scale_width())) : width_;
}
float Control::height() const {
    const Surface* s = scaled_container(this);
    return s ? static_cast<float>(height_ / s->height_twips() * std::abs(s->scale_height())) : height_;
}

void Control::set_caption(const std::string& s) {
    // Setting the same caption again reports nothing.
    if (caption_ == s) return;
    caption_ = s;
    changed();
}

void Control::set_text(const std::string& s) {
    // A Label's text is its caption.
    if (kind_ == ControlKind::Label) {
        set_caption(s);
        return;
    }
    if (text_ == s) return;
    text_ = s;
    // A new text puts the caret at its end with nothing selected. Change fires only when the text
    // actually differs.
    sel_start_ = static_cast<int>(text_.size());
    sel_length_ = 0;
    changed();
    if (on_change) platform().fire(on_change);
}

void Control::set_selection(int start, int length) {
    sel_start_ = start;
    sel_length_ = length;
    changed();
}
void Control::select_all() { set_selection(0, static_cast<int>(text_.size())); }

void Control::set_back_color(Color c) { back_color_ = c; changed(); }
void Control::set_fore_color(Color c) { fore_color_ = c; changed(); }
void Control::set_font(const Font& f) { font_ = f; changed(); }
void Control::set_font_bold(bool b) { font_.bold = b; changed(); }
void Control::set_font_size(float s) { font_.size = s; changed(); }
void Control::set_font_name(const std::string& n) { font_.name = n; changed(); }
void Control::set_enabled(bool b) { enabled_ = b; changed(); }
void Control::set_visible(bool b) {
    visible_ = b;
    changed();
    // Hiding the focused control leaves no control focused; set_focus(nullptr) fires its LostFocus
    // first.
    if (!b && platform().focus() == this) platform().set_focus(nullptr);
}
void Control::set_alignment(int a) { alignment_ = a; changed(); }
void Control::set_border(bool b) { border_ = b; changed(); }
void Control::set_picture(const std::string& name) { picture_ = name; changed(); }
void Control::set_checked(bool b) { checked_ = b; changed(); }

void Control::set_value(int v) {
    if (kind_ == ControlKind::OptionButton) {
        // A zero value only clears the option and fires nothing.
        bool on = v != 0;
        if (!on) {
            if (value_ != 0) { value_ = 0; changed(); }
            return;
        }
        if (value_ != 0) return;  // already chosen: no Click
        // Choosing clears the other options of the same container.
        for (auto& c : form_->controls_) {
            if (c.get() != this && c->kind_ == ControlKind::OptionButton && c->container_ == container_ &&
                c->value_ != 0) {
                c->value_ = 0;
                c->changed();
            }
        }
        // A chosen option stores kOptionTrue whatever nonzero value was asked for, and Click fires
        // only on this change.
        value_ = kOptionTrue;
        changed();
        if (on_click) platform().fire(on_click);
        return;
    }
    if (value_ == v) return;
    value_ = v;
    changed();
    // A CheckBox fires Click on each change of value; other kinds change without firing.
    if (kind_ == ControlKind::CheckBox && on_click) platform().fire(on_click);
}

void Control::add_item(const std::string& item) {
    items_.push_back(item);
    changed();
}
void Control::remove_item(int i) {
    if (i < 0 || i >= list_count()) throw std::out_of_range("invalid list index");
    items_.erase(items_.begin() + i);
    // When the selected index falls past the new end, nothing stays selected. An index still
    // inside the list is kept as it is.
    if (list_index_ >= list_count()) list_index_ = -1;
    changed();
}
void Control::clear() {
    items_.clear();
    list_index_ = -1;
    // A ComboBox's text shows its chosen item, so emptying the list empties the text too.
    if (kind_ == ControlKind::ComboBox) text_.clear();
    changed();
}
const std::string& Control::list(int i) const {
    static const std::string empty;
    // Out-of-range indices read as an empty string rather than throwing, unlike remove_item and
    // set_list_index.
    if (i < 0 || i >= list_count()) return empty;
    return items_[static_cast<std::size_t>(i)];
}
void Control::set_list_index(int i) {
    // -1 is allowed and means no item is chosen. Choosing the current item again fires no Click.
    if (i < -1 || i >= list_count()) throw std::out_of_range("invalid list index");
    if (i == list_index_) return;
    list_index_ = i;
    if (kind_ == ControlKind::ComboBox) text_ = i >= 0 ? items_[static_cast<std::size_t>(i)] : std::string();
    changed();
    if (on_click) platform().fire(on_click);
}

Surface& Control::surface() {
    // Of the controls this constructor makes, only a PictureBox has a surface.
    if (!surface_) throw std::logic_error(qualified_name() + " has no drawing surface");
    return *surface_;
}

void Control::set_rows(int r) {
    // Negative counts become 0. Shrinking drops the cells of removed rows, and a top row beyond
    // the end goes back to 0.
    rows_ = std::max(0, r);
    std::erase_if(cells_, [this](const auto& kv) { return kv.first.first >= rows_; });
    if (top_row_ >= rows_) top_row_ = 0;
    changed();
}
void Control::set_cols(int c) {
    cols_ = std::max(0, c);
    std::erase_if(cells_, [this](const auto& kv) { return kv.first.second >= cols_; });
    changed();
}
Control::GridCell& Control::grid_cell(int row, int col) {
    if (row < 0 || col < 0 || row >= rows_ || col >= cols_)
        throw std::out_of_range("invalid grid cell (" + std::to_string(row) + "," + std::to_string(col) + ") of " +
                                qualified_name());
    // After the bounds check, the cell is made on demand, so an unset cell gets an entry with
    // empty text and no colour or font of its own.
    return cells_[{row, col}];
}
std::string Control::cell(int row, int col) const {
    auto it = cells_.find({row, col});
    // Reading never creates a cell and accepts any coordinates; unset cells read as empty.
    return it == cells_.end() ? std::string() : it->second.text;
}
void Control::set_cell(int row, int col, const std::string& s) {
    grid_cell(row, col).text = s;
    changed();
}
Color Control::cell_back_color(int row, int col) const {
    auto it = cells_.find({row, col});
    if (it != cells_.end() && it->second.back) return *it->second.back;
    // Fixed rows and columns default to the button-face colour; other cells default to the grid's
    // back colour.
    return row < fixed_rows || col < fixed_cols ? kColorButtonFace : back_color_;
}
void Control::set_cell_back_color(int row, int col, Color c) {
    grid_cell(row, col).back = c;
    changed();
}
Font Control::cell_font(int row, int col) const {
    auto it = cells_.find({row, col});
    if (it != cells_.end() && it->second.font) return *it->second.font;
    return font_;
}
void Control::set_cell_font(int row, int col, const Font& f) {
    grid_cell(row, col).font = f;
    changed();
}
float Control::row_height(int row) const {
    auto it = row_heights_.find(row);
    // A row without its own height is 240 twips; a column without its own width is 1000 (see
    // col_width).
    return it == row_heights_.end() ? 240.0f : it->second;
}
void Control::set_row_height(int row, float twips) {
    row_heights_[row] = twips;
    changed();
}
bool Control::merge_row(int row) const {
    auto it = merge_rows_.find(row);
    return it != merge_rows_.end() && it->second;
}
void Control::set_merge_row(int row, bool on) {
    merge_rows_[row] = on;
    changed();
}
void Control::set_top_row(int row) {
    // Worked example: with one fixed row and 10 rows, 20 becomes 9 and 0 becomes 1. With no rows
    // the range collapses to fixed_rows. Scroll fires only when the top row changes.
    row = std::clamp(row, fixed_rows, std::max(fixed_rows, rows_ - 1));
    if (row == top_row()) return;
    top_row_ = row;
    changed();
    if (on_scroll) platform().fire(on_scroll);
}
void Control::set_col_width(int col, float twips) { col_widths_[col] = twips; changed(); }
float Control::col_width(int col) const {
    auto it = col_widths_.find(col);
    return it == col_widths_.end() ? 1000.0f : it->second;
}

bool Control::shown() const {
    // A control is shown only when it and every container up the chain are visible; the form's own
    // visibility is not checked here.
    for (const Control* c = this; c; c = c->container_)
        if (!c->visible_) return false;
    return true;
}

bool Control::can_focus() const {
    switch (kind_) {
        case ControlKind::Label:
        case ControlKind::Frame:
        case ControlKind::Menu: return false;
        default: break;
    }
    // Focus also needs every container enabled, so disabling a frame takes its children out of the
    // tab order.
    for (const Control* c = this; c; c = c->container_)
        if (!c->visible_ || !c->enabled_) return false;
    return true;
}

// ---- Form ------------------------------------------------------------------------------

Form::Form(std::string name) : name_(std::move(name)) {}

Form::~Form() {
    Platform& p = platform();
    // A destroyed form loses the focus without any LostFocus firing, and the frontend is told
    // afterwards.
    p.drop_focus_in(*this);
    p.frontend().form_destroyed(*this);
}

void Form::set_caption(const std::string& s) {
    caption_ = s;
    platform().frontend().form_changed(*this);
}

void Form::move(float left, float top, float width, float height) {
    left_ = left, top_ = top, width_ = width, height_ = height;
    platform().frontend().form_changed(*this);
}

// The inner height leaves out the title bar, the bottom border and, when the form has one, the
// menu bar; the inner width leaves out both side borders.
float Form::scale_width() const { return width_ - 2 * kBorderTwips; }
float Form::scale_height() const {
    return height_ - kTitleBarTwips - kBorderTwips - (has_menu() ? kMenuBarTwips : 0);
}

void Form::set_back_color(Color c) {
    back_color_ = c;
    platform().frontend().form_changed(*this);
}

Control& Form::add(ControlKind kind, const std::string& name, int index, Control* container) {
    auto key = std::make_pair(name, index);
    // A name-and-index pair may exist only once on a form.
    if (by_name_.count(key)) throw std::logic_error("control " + name + " created twice");
    controls_.push_back(std::make_unique<Control>(this, kind, name, index, container));
    Control& c = *controls_.back();
    // Tab indices follow creation order, starting at 1.
    c.set_tab_index(static_cast<int>(controls_.size()));
    by_name_[key] = &c;
    platform().frontend().control_created(c);
    return c;
}

Control* Form::find(const std::string& name, int index) const {
    auto it = by_name_.find({name, index});
    return it == by_name_.end() ? nullptr : it->second;
}

Control& Form::ctl(const std::string& name, int index) const {
    Control* c = find(name, index);
    if (!c)
        throw std::out_of_range("no control " + name + (index >= 0 ? "(" + std::to_string(index) + ")" : "") +
                                " on " + name_);
    return *c;
}

int Form::array_count(const std::string& name) const {
    int n = 0;
    while (find(name, n)) ++n;
    return n;
}

bool Form::has_menu() const {
    return std::any_of(controls_.begin(), controls_.end(),
                       [](const auto& c) { return c->kind() == ControlKind::Menu && c->container() == nullptr; });
}

void Form::show(bool modal) {
    bool was_visible = visible_;
    visible_ = true;
    modal_ = modal;
    // The focus-return logic learns of the window only when it becomes visible, taking the present
    // focus as its opener.
    if (!was_visible) platform().window_shown(*this);
    platform().frontend().form_shown(*this, modal);
    // Activate fires when the form appears, and again on every modal show even if the form was
    // already visible; it is queued before the modal loop starts.
    if (!was_visible || modal) platform().fire([this] { Form_Activate(); });
    if (modal) platform().run_modal(*this);
}

void Form::hide() {
    if (!visible_) return;
    visible_ = false;
    modal_ = false;
    Platform& p = platform();
    // The focus leaves first, firing LostFocus if its text changed, so the frontend and
    // focus-return logic then see a window without focus.
    p.hide_focus_in(*this);
    p.frontend().form_hidden(*this);
    p.window_hidden(*this);
}

void Form::unload() {
    hide();
    Form_Unload();
    platform().forget_form(*this);  // destroys this window, after the running handler
}

void Form::Form_QueryClose() { unload(); }

// ---- Platform --------------------------------------------------------------------------

Platform& platform() {
    // One platform serves the whole program, made on first use.
    static Platform p;
    return p;
}

Platform::~Platform() {
    // Forms destroyed by reset report to the null frontend from here on, not to the installed one.
    frontend_ = &null_frontend_;
    reset();
}

void Platform::register_form(const std::string& name, FormFactory factory) { factories_[name] = std::move(factory); }

bool Platform::form_loaded(const std::string& name) const { return forms_.count(name) != 0; }

Form* Platform::loaded_form(const std::string& name) const {
    auto it = forms_.find(name);
    return it == forms_.end() ? nullptr : it->second.get();
}

Form& Platform::form(const std::string& name) {
    if (Form* f = loaded_form(name)) return *f;
    auto it = factories_.find(name);
    if (it == factories_.end()) throw std::out_of_range("no window " + name);
    // The form is stored and its load order noted before Form_Load runs, so code in Form_Load that
    // asks for the form by name gets this one instead of making another.
    auto created = it->second();
    Form& f = *created;
    forms_[name] = std::move(created);
    load_order_.push_back(name);
    frontend_->form_created(f);
    f.Form_Load();
    return f;
}

Form* Platform::form_if_registered(const std::string& name) {
    if (Form* f = loaded_form(name)) return f;
    return form_registered(name) ? &form(name) : nullptr;
}

std::vector<Form*> Platform::loaded_forms() const {
    std::vector<Form*> out;
    for (const auto& n : load_order_)
        if (Form* f = loaded_form(n)) out.push_back(f);
    return out;
}

std::vector<std::string> Platform::registered_forms() const {
    std::vector<std::string> out;
    for (const auto& [n, f] : factories_) out.push_back(n);
    return out;
}

void Platform::forget_form(Form& f) {
    std::string name = f.name();
    auto it = forms_.find(name);
    // A form of the same name made after this one was unloaded is left alone.
    if (it == forms_.end() || it->second.get() != &f) return;
    auto holder = std::move(it->second);
    forms_.erase(it);
    load_order_.erase(std::remove(load_order_.begin(), load_order_.end(), name), load_order_.end());
    // Outside any handler, `holder` goes out of scope on return and destroys the form at once.
    if (dispatch_depth_ > 0)
        unloaded_.push_back(std::move(holder));  // a handler may still be running on it
}

void Platform::destroy_unloaded() {
    // Destroying a window may unload others (through its members); keep going until none is left.
    while (!unloaded_.empty()) {
        // The list is moved out first, so destructors that unload more forms append to a fresh
        // list, which the next pass destroys.
        auto gone = std::move(unloaded_);
        unloaded_.clear();
        gone.clear();
    }
}

void Platform::drop_focus_in(Form& f) {
    // Drops the focus without LostFocus. The generation bump makes a set_focus in progress stop
    // before placing its own target.
    if (focus_ && focus_->form() == &f) {
        focus_ = nullptr;
        ++focus_generation_;
        frontend_->focus_changed(nullptr);
    }
}

void Platform::hide_focus_in(Form& f) {
    if (!focus_ || focus_->form() != &f) return;
    // If the text is as it was when the control last lost focus, the focus is dropped silently;
    // otherwise set_focus fires LostFocus first.
    if (focus_->lost_focus_text_ == focus_->text())
        drop_focus_in(f);
    else
        set_focus(nullptr);
}

void Platform::FocusReturn::shown(const Form& f, const Control* focus) {
    // An opener is remembered only when the focus was in another window; a window shown while its
    // own control held the focus has none.
    if (focus && focus->form() != &f)
        openers_[f.name()] = {focus->form()->name(), focus->name(), focus->index()};
    else
        openers_.erase(f.name());
    activated(f);
}

void Platform::FocusReturn::activated(const Form& f) {
    // The window is already the latest activated, so nothing moves.
    if (!activation_order_.empty() && activation_order_.back() == f.name()) return;
    std::erase(activation_order_, f.name());
    activation_order_.push_back(f.name());
}

void Platform::FocusReturn::hidden(const Form& f) {
    std::erase(activation_order_, f.name());
    // A window closed twice appears once, at the end, as the latest closed.
    std::erase(closed_, f.name());
    closed_.push_back(f.name());
}

void Platform::FocusReturn::clear() {
    openers_.clear();
    activation_order_.clear();
    closed_.clear();
}

Control* Platform::FocusReturn::take(const Platform& p, bool focus_held) {
    // The closed list is emptied even when the focus is held, so each closing is answered at most
    // once.
    const std::vector<std::string> closed = std::exchange(closed_, {});
    if (focus_held) return nullptr;
    auto takes_it = [](Control* c) { return c && c->form()->visible() && c->can_focus(); };
    // The window closed last gives the focus back to its opener; when that is gone too (a window
    // closed before it in the same handler, say), the one closed before it to its own.
    for (auto it = closed.rbegin(); it != closed.rend(); ++it) {
        const Form* f = p.loaded_form(*it);
        if (f && f->visible()) continue;  // shown again meanwhile
        auto opener = openers_.find(*it);
        if (opener == openers_.end()) continue;
        const Form* in = p.loaded_form(opener->second.form);
        Control* c = in ? in->find(opener->second.name, opener->second.index) : nullptr;
        if (takes_it(c)) return c;
    }
    for (auto it = activation_order_.rbegin(); it != activation_order_.rend(); ++it) {
        Form* f = p.loaded_form(*it);
        if (!f || !f->visible()) continue;
        // Only the most recently activated visible window is asked. If its active control cannot
        // take the focus, no control gets it.
        return takes_it(f->active_control) ? f->active_control : nullptr;
    }
    return nullptr;
}

void Platform::window_shown(Form& f) { focus_return_.shown(f, focus_); }

void Platform::window_hidden(Form& f) {
    focus_return_.hidden(f);
    // Outside handlers the focus goes back at once; inside a handler, fire does it after the
    // handler returns.
    return_focus_when_settled(0);
}

void Platform::return_focus_when_settled(int own) {
    // Waits while a focus move is running, while dispatch is deeper than the current event's base
    // (not counting the caller's own levels), or when no window has closed. For example, a handler
    // fired at top level calls this with depth 1 and own 1; 0 is not above base 0, so it proceeds.
    // A handler nested inside it has depth 2 and waits.
    if (moving_focus_ > 0 || dispatch_depth_ - own > event_base_depth_ || !focus_return_.pending()) return;
    // A focus that already lies somewhere keeps its place.
    if (Control* c = focus_return_.take(*this, focus_ != nullptr)) set_focus(c);
}

void Platform::set_focus(Control* c) {
    if (c == focus_) return;
    // Outside a handler, a window closed by the LostFocus below gives the focus back afterwards.
    struct Settled {
        Platform& p;
        ~Settled() {
            p.return_focus_when_settled(0);
        }
    } settled{*this};
    Control* old = focus_;
    // focus_ is null while LostFocus runs, so a handler that reads the focus sees none.
    focus_ = nullptr;
    // Any focus move made by a handler bumps the generation again, which the check below detects.
    std::uint64_t generation = ++focus_generation_;
    // The text at the moment of losing focus, which hide_focus_in later compares against.
    if (old) old->lost_focus_text_ = old->text();
    if (old && old->on_lost_focus) {
        // A window the LostFocus closes gives the focus back only once this move has ended.
        ++moving_focus_;
        struct Moved {
            int& depth;
            ~Moved() { --depth; }
        } moved{moving_focus_};
        fire(old->on_lost_focus);
    }
    if (generation != focus_generation_) return;  // a LostFocus handler moved the focus itself
    focus_ = c;
    if (c) {
        // The target's form records it as its active control and becomes the latest activated
        // window.
        c->form()->active_control = c;
        focus_return_.activated(*c->form());
    }
    frontend_->focus_changed(c);
    // GotFocus fires after the frontend is told. The Settled destructor then runs the focus return
    // on every exit path.
    if (c && c->on_got_focus) fire(c->on_got_focus);
}

namespace {

bool is_stop(const Control& k) { return k.can_focus() && k.tab_stop(); }

// The option buttons of one container form a group, which the keyboard enters at its chosen
// option: while one of them is chosen and a stop, the others are none.
bool passed_over_in_group(const Control& k) {
    // Only an unchosen option can be skipped, and only when a chosen option of its group is a
    // stop; if none is chosen, every option counts.
    if (k.kind() != ControlKind::OptionButton || k.value() != 0) return false;
    return std::any_of(k.form()->controls().begin(), k.form()->controls().end(), [&k](const auto& o) {
        return o->kind() == ControlKind::OptionButton && o->container() == k.container() && o->value() != 0 &&
               is_stop(*o);
    });
}

// The tab order of a form: its tab stops that can take the focus, by tab index, equal indices in
// the order the controls were made, each group of options by its chosen one. `keep` is placed by
// its tab index even when it is no stop.
std::vector<Control*> tab_order(const Form& f, Control* keep = nullptr) {
    std::vector<Control*> order;
    for (const auto& k : f.controls())
        if (k.get() == keep || (is_stop(*k) && !passed_over_in_group(*k))) order.push_back(k.get());
    std::stable_sort(order.begin(), order.end(),
                     [](Control* a, Control* b) { return a->tab_index() < b->tab_index(); });
    return order;
}

// The neighbour of c in the tab order, `step` places on (1 forwards, -1 backwards), wrapping.
Control* tab_neighbour(Control& c, std::ptrdiff_t step) {
    const std::vector<Control*> order = tab_order(*c.form(), &c);
    const auto n = static_cast<std::ptrdiff_t>(order.size());
    // With one control or none in the order, there is nowhere to move.
    if (n < 2) return nullptr;
    const auto at = std::find(order.begin(), order.end(), &c) - order.begin();
    // Adding n keeps the index from going negative: at 0 with step -1 and n = 4, (0 - 1 + 4) % 4 =
    // 3, the last.
    return order[static_cast<std::size_t>((at + step + n) % n)];
}

}  // namespace

Control* Platform::next_in_tab_order(Control& c) const { return tab_neighbour(c, 1); }

Control* Platform::previous_in_tab_order(Control& c) const { return tab_neighbour(c, -1); }

Control* Platform::first_in_tab_order(const Form& f) const {
    const std::vector<Control*> order = tab_order(f);
    return order.empty() ? nullptr : order.front();
}

Control* Platform::last_in_tab_order(const Form& f) const {
    const std::vector<Control*> order = tab_order(f);
    return order.empty() ? nullptr : order.back();
}

void Platform::press_key(Control& c, int code) {
    // Shift+Tab fires no KeyPress and moves only from the focused control.
    if (code == key_ascii(Key::ShiftTab)) {
        if (focus_ != &c) return;
        if (Control* previous = previous_in_tab_order(c)) set_focus(previous);
        return;
    }
    int key = code;
    Form* form = c.form();
    if (c.on_key_press) {
        fire([&] { c.on_key_press(key); });
    }
    // These checks use `key` after the KeyPress handler has run. Tab moves only if c still has the
    // focus by then.
    if (key == key_ascii(Key::Tab) && focus_ == &c) {
        if (Control* next = next_in_tab_order(c)) set_focus(next);
    } else if (key == key_ascii(Key::Escape) && std::find_if(forms_.begin(), forms_.end(), [form](const auto& e) {
                                                    return e.second.get() == form;
                                                }) != forms_.end()) {
        press_window_key(*form, Key::Escape);
    }
}

void Platform::press_window_key(Form& f, Key key) {
    if (key == Key::Tab || key == Key::ShiftTab) {
        if (Control* end = key == Key::Tab ? first_in_tab_order(f) : last_in_tab_order(f)) set_focus(end);
    } else if (key == Key::Escape && !f.fixed_dialog() && !f.has_menu()) {
        fire([&f] { f.Form_QueryClose(); });
    }
}

void Platform::fire(const std::function<void()>& handler) {
    // An empty handler skips everything: no dispatch depth, no settle, no focus return.
    if (!handler) return;
    // Windows unloaded by the handler go when the outermost handler has returned, also when
    // the failure report below throws.
    struct Dispatch {
        Platform& p;
        explicit Dispatch(Platform& pl) : p(pl) { ++p.dispatch_depth_; }
        ~Dispatch() {
            if (--p.dispatch_depth_ == 0) p.destroy_unloaded();
        }
    } dispatch(*this);
    try {
        handler();
    } catch (const std::exception& e) {
        // With no failure handler, the exception leaves fire and the settle and focus return below
        // are skipped. The Dispatch destructor still lowers the depth.
        if (on_handler_failure)
            on_handler_failure(e);
        else
            throw;
    }
    settle();
    return_focus_when_settled(1);  // this handler's own level not counted
}

void Platform::settle() {
    // A settle hook that fires handlers does not start another settle while it runs.
    if (!on_settle || settling_) return;
    settling_ = true;
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{settling_};
    on_settle();
}

void Platform::set_modal_handler(const std::string& form_name, std::function<void(Form&)> handler) {
    // An empty handler removes the form's entry.
    if (handler)
        modal_handlers_[form_name] = std::move(handler);
    else
        modal_handlers_.erase(form_name);
}

void Platform::run_modal(Form& f) {
    // The user's actions in the window's loop are events of their own, however deep the handler
    // that showed it.
    struct Loop {
        int& base;
        int outer;
        ~Loop() { base = outer; }
    } loop{event_base_depth_, event_base_depth_};
    // Events in the loop count from the current depth. The Loop destructor restores the outer base
    // when the call returns or throws.
    event_base_depth_ = dispatch_depth_;
    // When the frontend ran the loop itself, the call ends; otherwise the form's scripted handler,
    // if any, plays the loop.
    if (frontend_->run_modal(f)) return;
    auto it = modal_handlers_.find(f.name());
    if (it != modal_handlers_.end()) {
        auto handler = it->second;  // the handler may replace itself
        handler(f);
    }
}

// Null installs the built-in null frontend, so frontend_ is never null.
void Platform::set_frontend(Frontend* f) { frontend_ = f ? f : &null_frontend_; }

int Platform::message_box(const std::string& text, int style, const std::string& title) {
    const MessageButtons buttons = classic_buttons(style);
    const MessageIcon icon = classic_icon(style);
    // Pending work is settled before the box is shown; `shown_` records each box's title, text and
    // style.
    settle();
    shown_.push_back({title, text, style});
    return classic_answer(message_dialog_->show(text, buttons, icon, title));
}

// Replaces every service with its headless kind. The text metrics go through set_text_metrics so
// the old ones stay alive.
void Platform::use_headless_services() {
    message_dialog_ = make_headless_message_dialog();
    file_dialogs_ = make_headless_file_dialogs();
    printer_ = make_headless_printer();
    settings_ = make_headless_settings_store();
    help_viewer_ = make_headless_help_viewer();
    locale_ = make_headless_locale();
    clock_ = make_headless_clock();
    set_text_metrics(make_headless_text_metrics());
}

void Platform::set_text_metrics(std::unique_ptr<TextMetrics> s) {
    // The old metrics are kept rather than destroyed, because surfaces hold a pointer to the
    // metrics they were given, as the Control constructor shows.
    retired_metrics_.push_back(std::move(text_metrics_));
    text_metrics_ = std::move(s);
}

void Platform::reset() {
    focus_ = nullptr;
    focus_return_.clear();
    // The forms are moved out and the map emptied before any is destroyed, so their destructors
    // find no loaded forms; forms they unload are destroyed by destroy_unloaded.
    auto forms = std::move(forms_);
    forms_.clear();
    load_order_.clear();
    forms.clear();
    destroy_unloaded();
    modal_handlers_.clear();
    shown_.clear();
}

}  // namespace tovran::platform
