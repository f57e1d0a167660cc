#pragma once
// Where a top-level window of the program goes on the screen: wholly inside the screen's work
// area (the screen without its panels and docks), frame and title bar included, and no larger
// than that area; what does not fit is reached with scroll bars. The program's own windows, the
// help window, the message boxes and Qt's dialogs are all placed by the routines below.
//
// A window is placed by its inner area (QWidget::setGeometry), with the frame the window system
// is expected to draw round it: a place given for the frame would be taken for the inner area
// by a window system that has not framed the window yet, and the title bar would land above
// the screen.
#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

namespace tovran::qt {

struct ScreenFit {
    QSize inner;                  // the window's size inside its frame
    QPoint outer_at;              // the top-left corner of its frame
    bool scroll_across = false;   // too wide for the area: a horizontal scroll bar takes the rest
    bool scroll_down = false;     // too high for the area: a vertical scroll bar takes the rest
};

// Fits a window whose inner size is `wanted`, framed by `frame`, into `area`, as near as it can
// to the frame position `at`. A way that lacks room shrinks to the room and scrolls; its scroll
// bar (`bar` pixels) takes room beside the contents the other way, which may then scroll too.
// The frame of the result always lies wholly inside the area (unless the area is smaller than
// the frame itself).
ScreenFit Fit_in_area(const QRect& area, const QMargins& frame, QSize wanted, QPoint at, int bar);

// The frame the window system draws round a top-level window: its own once it has been drawn,
// else the frame last seen round a window of the program, else a title bar of a line and a half
// and thin borders. Without a window system (the offscreen platform) nothing is drawn and the
// windows are reckoned with the frame the forms were designed with.
QMargins Window_frame(const QWidget& w);
// Remembers the frame the window system drew round a window.
void Note_window_frame(const QMargins& frame);
// Whether the program runs without a window system that frames its windows.
bool Without_window_system();

// The work area of the screen that holds `p` (the primary screen when none does).
QRect Work_area_at(QPoint p);

// Puts a top-level window that has no scroll area of its own (the help window, a message box,
// a dialog of Qt's) wholly into the work area of the screen at `at`, as near to the frame
// position `at` as it fits, shrinking it where the area is smaller. Call it before the window
// is shown; it is checked once more when the window system has drawn the real frame, and again
// whenever the window grows by itself while on show.
void Keep_on_screen(QWidget& w, QPoint at);
// The same, centred over the window of `over` (the window it belongs to), or over the primary
// screen without one. A dialog placed so is not moved by Qt's own placing of dialogs.
void Keep_on_screen_over(QWidget& w, const QWidget* over);

}  // namespace tovran::qt
