#pragma once
// Widgets of the Qt front end that draw like the classic dialog controls where the stock Qt
// widgets do not: picture boxes paint their display list, button, option and check captions
// wrap at word boundaries instead of being cut, picture buttons show a painted picture, and a
// text box laid out lower than a text line still shows its text.
#include <QCheckBox>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <optional>

namespace tovran::platform {
class Control;
}

namespace tovran::qt {

// A picture box: its back colour, then the display list of the control's surface on top.
class PictureWidget : public QFrame {
public:
    PictureWidget(platform::Control& c, QWidget* parent);
    // The control is gone: the widget paints nothing more of it.
    void forget() { control_ = nullptr; }

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    platform::Control* control_;
};

// A command button: its caption wraps onto further lines, centred; or it shows a picture.
class CommandButtonWidget : public QPushButton {
public:
    using QPushButton::QPushButton;
    // The name of a picture ("flag_uk", "flag_no", "formula", "loadcomb", "info", "lef"); empty for
    // the caption.
    void set_picture(const QString& name);
    const QString& picture() const { return picture_; }

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void update_icon();
    QString picture_;
};

// Option and check buttons: the indicator beside a caption that wraps, left-aligned and
// centred as a block; the indicator shrinks to a button laid out lower than the indicator.
class OptionButtonWidget : public QRadioButton {
public:
    using QRadioButton::QRadioButton;

protected:
    void paintEvent(QPaintEvent* e) override;
};

class CheckBoxWidget : public QCheckBox {
public:
    using QCheckBox::QCheckBox;

protected:
    void paintEvent(QPaintEvent* e) override;
};

// A text box. One laid out lower than its text needs with a frame drops the style's frame for a
// one-pixel border and centres its line, in a smaller size of its font where the designed size
// is taller than the box, so the letters show whole instead of being cut.
class TextBoxWidget : public QLineEdit {
public:
    using QLineEdit::QLineEdit;
    // Chooses the low form when the box is too low for its font (call after a change of size or
    // font); returns whether it is.
    bool fit_to_height();

protected:
    void paintEvent(QPaintEvent* e) override;
    void changeEvent(QEvent* e) override;
    // The program selects a box's whole text when the box gets the focus. The click that gave
    // it the focus leaves that selection alone (the stock box would put the caret where the
    // mouse went and drop it); a further click into the box places the caret as usual.
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    bool focus_by_click_ = false;  // the focus came with a mouse press not yet handled
    bool holding_press_ = false;   // that press is held back until the button is let go
    // Below this size letters stop being legible; a box lower than that shows their middle.
    static constexpr int kSmallestFittedPixels = 7;
    bool low_ = false;
    bool fitting_font_ = false;
    std::optional<QFont> designed_font_;
};

}  // namespace tovran::qt
