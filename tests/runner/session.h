#pragma once
// One run of a scenario script, shared by the two modes of the runner: the script's lines are
// read and checked here, queries are answered from the program's state, and the user's actions
// are handed to a Driver, which plays them on the platform layer (headless) or as Qt input
// events on the widgets (--qt).
#include <filesystem>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "runner/scenario.h"

namespace tovran::scenario {

// A line that cannot run: the script stops with status 2.
struct LineError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Keys a `key` line presses.
using Key = platform::Key;

// The user's actions. The session has checked the line before (the control exists, is shown,
// enabled and not behind a modal window; the key goes where the keyboard focus is).
class Driver {
public:
    virtual ~Driver() = default;
    // `type`: a click into the control, then the text typed at the keyboard focus, which the
    // session has checked to be that control (a refused field that keeps the focus stops the
    // line). Nothing is selected here: a field getting the focus selects its own text, and a
    // click into the field that already has the focus puts the caret after its last character.
    // `keys` types only, into the text box that has the focus.
    virtual void click_into(platform::Control& c) = 0;
    virtual void type_at_focus(const std::string& text) = 0;
    // A key in the control that has the keyboard focus, or in a window where no control has it.
    virtual void key(platform::Control& c, Key k) = 0;
    virtual void window_key(platform::Form& f, Key k) = 0;
    virtual void focus(platform::Control& c) = 0;
    virtual void click(platform::Control& c) = 0;
    virtual void choose(platform::Control& c, int item) = 0;
    virtual void answer(platform::MessageAnswer a) = 0;
    virtual void file(std::optional<std::string> path) = 0;
    virtual void close(platform::Form& f) = 0;
    virtual void activate(platform::Form& f) = 0;
    // The control that has the keyboard focus: the layer's headless, Qt's in the Qt mode; null
    // when the keyboard is in no control of the program (the help window has it, or a modal
    // window where no control has the focus).
    virtual platform::Control* keyboard_focus() = 0;
    // Whether the help window has the keyboard (it takes it as it opens, and an action of the
    // user in a window of the program gives it back).
    virtual bool keyboard_in_help() = 0;
    // What a grid shows (the session has checked that the cell exists): the layer's cells
    // headless, the grid widget's in the Qt mode.
    virtual std::string grid_text(platform::Control& grid, int row, int col) { return grid.cell(row, col); }
    virtual platform::Color grid_back_color(platform::Control& grid, int row, int col) {
        return grid.cell_back_color(row, col);
    }
    virtual int grid_rows(platform::Control& grid) { return grid.rows(); }
    virtual int grid_cols(platform::Control& grid) { return grid.cols(); }
};

class Session {
public:
    Session(std::istream& script, const std::string& start_folder);
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // Reads the settings that come before anything else and makes the working folder;
    // false (with the result's error set) when that fails.
    bool prepare();
    char decimal_separator() const { return separator_; }
    // The system locale the program runs under: "nb_NO.UTF-8" for a decimal comma, "C" for a
    // decimal point (also without a locale line).
    const char* system_locale() const { return separator_ == ',' ? kCommaLocale : kPointLocale; }
    static constexpr const char* kCommaLocale = "nb_NO.UTF-8";
    static constexpr const char* kPointLocale = "C";
    const std::string& work_folder() const { return work_; }
    const std::string& start_folder() const { return start_; }

    // Runs the next action line; false when the script has ended or stopped. Re-entrant: a
    // driver whose action waits in a modal loop may run the following lines from inside it.
    bool step(Driver& d);
    bool done() const { return stopped_ || next_ >= lines_.size(); }
    // Stops the script with a message naming the line being run.
    void fail(const std::string& message);
    // Stops the script because the answer waiting for a box names a button the box has not
    // (`box` as `messages` lists it, "TITLE | TEXT"; empty for the print dialog).
    void fail_no_such_button(const std::string& box, platform::MessageAnswer answer);
    // Whether the keyboard cannot be in the window `f`, whatever control of it had the focus
    // last: the window is hidden, or a modal window shown after it keeps the user from it.
    bool behind_modal_window(const platform::Form& f);
    // Where the keyboard is, as `print focus` and the lines that need the keyboard name it: the
    // control (control_ref), "(help viewer)" or "(none)".
    std::string keyboard_focus_name(Driver& d);

    // The output and status; removes the working folder.
    Result finish();

private:
    void run_line(Driver& d, const std::string& line);
    void note_modal_windows();
    platform::Form* blocking_window(const platform::Form& f) const;
    void require_usable(platform::Control& c, const std::string& ref);
    void require_reachable(platform::Form& f, const std::string& name);
    platform::Control& text_box_at_focus(Driver& d, const std::string& what);

    std::vector<std::string> lines_;
    std::string start_;
    std::string work_;
    std::filesystem::path previous_;
    char separator_ = '.';
    std::string defaults_;
    std::size_t next_ = 0;
    std::size_t current_ = 0;
    bool stopped_ = false;
    Result result_;
    std::ostringstream out_;
    std::vector<std::string> modal_windows_;  // visible modal windows, the latest shown last
};

// "Txtfelt(0)", or "frm_T_egenlast.TxtQE_j(0)" outside the main window; "(none)" for null.
std::string control_ref(const platform::Control* c);

}  // namespace tovran::scenario
