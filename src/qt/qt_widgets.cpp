#include "qt/qt_widgets.h"

#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QRegion>
#include <QStyleOptionButton>
#include <QStyleOptionFrame>
#include <QStylePainter>

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/platform.h"
#include "qt/qt_draw.h"
#include "qt/qt_pictures.h"

namespace tovran::qt {

namespace {

constexpr int kCaptionFlags = Qt::TextWordWrap | Qt::TextShowMnemonic;

// The part of a control that shows inside its container. A layout in percent of a picture or
// in fractions of a frame may let a control reach a pixel or two past its container's edge;
// the control then draws its edge round this part, so that it keeps its edge there instead of
// losing it under the container's border.
QRect shown_part(const QWidget& w) {
    const QWidget* container = w.parentWidget();
    if (!container || w.isWindow()) return w.rect();
    return w.rect() & QRect(-w.pos(), container->size());
}

// The drawing flags of a caption in a rectangle: wrapped at word boundaries when the wrapped
// lines fit the height; a caption that would need more lines than there is room for stays on
// one line cut at the right, which reads better than lines cut through their middle.
int caption_flags(const QFontMetrics& fm, const QRect& r, int align, const QString& text) {
    int flags = align | kCaptionFlags;
    // Centred lines may lose the descenders of the last one (as in a control just under two
    // lines high), not more.
    if (fm.boundingRect(r, flags, text).height() > std::max(r.height() + fm.descent(), fm.height()))
        flags &= ~Qt::TextWordWrap;
    return flags;
}

// Draws a caption into a rectangle, wrapped at word boundaries, grey when disabled. Lines that
// do not fit are cut by the rectangle, as the classic controls cut them.
// The palette is the style option's, whose colour group follows the enabled state.
void draw_caption(QPainter& p, const QWidget& w, const QRect& r, int align, const QPalette& pal, const QString& text) {
    p.save();
    p.setClipRect(r.intersected(w.rect()));
    w.style()->drawItemText(&p, r, caption_flags(w.fontMetrics(), r, align, text), pal, w.isEnabled(), text,
                            QPalette::WindowText);
    p.restore();
}

// The indicator of an option or check button beside its wrapped caption.
void paint_indicator_button(QAbstractButton& b, const QStyleOptionButton& opt, bool radio) {
    QStylePainter p(&b);
    const QStyle* st = b.style();
    QRect ind = st->subElementRect(radio ? QStyle::SE_RadioButtonIndicator : QStyle::SE_CheckBoxIndicator, &opt, &b);
    // A button lower than the indicator gets a smaller indicator, whole rather than cut.
    if (ind.height() > b.height()) {
        int side = std::max(5, b.height());
        ind = QRect(ind.left(), (b.height() - side) / 2, side, side);
    }
    QStyleOptionButton io = opt;
    io.rect = ind;
    p.drawPrimitive(radio ? QStyle::PE_IndicatorRadioButton : QStyle::PE_IndicatorCheckBox, io);

    QRect tr = st->subElementRect(radio ? QStyle::SE_RadioButtonContents : QStyle::SE_CheckBoxContents, &opt, &b);
    tr.setLeft(std::max(tr.left(), ind.right() + 1 + st->pixelMetric(radio ? QStyle::PM_RadioButtonLabelSpacing
                                                                             : QStyle::PM_CheckBoxLabelSpacing,
                                                                       &opt, &b)));
    // The whole height is the caption's: one line sits in the middle, wrapped lines centre as a block.
    tr.setTop(0);
    tr.setBottom(b.height() - 1);
    if (opt.text.isEmpty() || tr.width() <= 0) return;
    const int align = Qt::AlignLeft | Qt::AlignVCenter;
    draw_caption(p, b, tr, align, opt.palette, opt.text);
    if (b.hasFocus()) {
        QStyleOptionFocusRect fr;
        fr.QStyleOption::operator=(opt);
        fr.state |= QStyle::State_KeyboardFocusChange;
        const QFontMetrics fm = b.fontMetrics();
        fr.rect = fm.boundingRect(tr, caption_flags(fm, tr, align, opt.text), opt.text).adjusted(-1, 0, 1, 0) & tr;
        p.drawPrimitive(QStyle::PE_FrameFocusRect, fr);
    }
}

}  // namespace

// ---- Picture boxes -----------------------------------------------------------------------------

PictureWidget::PictureWidget(platform::Control& c, QWidget* parent) : QFrame(parent), control_(&c) {
    setAutoFillBackground(true);
}

void PictureWidget::paintEvent(QPaintEvent* e) {
    QFrame::paintEvent(e);
    QPainter p(this);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    // Drawings are measured from the picture's outer corner, as its surface is.
    std::vector<QRectF> texts;
    if (control_ && control_->has_surface()) paint_surface(p, control_->surface(), 1.0, hasFocus() ? &texts : nullptr);
    // A picture that takes the keyboard (the beam sketch) shows that it has it as the classic
    // controls do: a dotted rectangle just inside its edge, over the drawing, in the colour of
    // the picture's text; it passes behind the texts (a span's number at the top), a pixel clear
    // of their glyphs, as a frame's edge passes behind its caption.
    if (hasFocus()) {
        const QRect r = contentsRect().adjusted(1, 1, -2, -2);
        if (r.width() < 2 || r.height() < 2) return;
        QRegion clear(rect());
        for (const QRectF& t : texts) clear -= t.toAlignedRect().adjusted(-1, -1, 1, 1);
        p.setClipRegion(clear);
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(palette().color(QPalette::WindowText), 1, Qt::DotLine));
        p.drawRect(r);
    }
}

// ---- Command buttons ---------------------------------------------------------------------------

void CommandButtonWidget::set_picture(const QString& name) {
    if (name == picture_) return;
    picture_ = name;
    update_icon();
}

void CommandButtonWidget::resizeEvent(QResizeEvent* e) {
    QPushButton::resizeEvent(e);
    if (!picture_.isEmpty()) update_icon();
}

void CommandButtonWidget::update_icon() {
    if (picture_.isEmpty()) {
        setIcon(QIcon());
        return;
    }
    // The picture fills the face of the button inside its bevel.
    QSize inner = size() - QSize(6, 6);
    QPixmap pm = paint_picture(picture_, inner.expandedTo(QSize(1, 1)), devicePixelRatioF());
    setIconSize(inner);
    setIcon(QIcon(pm));
}

void CommandButtonWidget::paintEvent(QPaintEvent*) {
    QStylePainter p(this);
    QStyleOptionButton opt;
    initStyleOption(&opt);
    // The focus shows whatever moved it (the style would show it only after a Tab).
    if (hasFocus()) opt.state |= QStyle::State_HasFocus | QStyle::State_KeyboardFocusChange;
    // The bevel round the part that shows.
    opt.rect = shown_part(*this);
    if (opt.rect.isEmpty()) return;
    QString text = opt.text;
    if (!picture_.isEmpty()) text.clear();
    opt.text.clear();
    // The bevel, the picture and the focus frame as the style draws them; the caption wrapped.
    p.drawControl(QStyle::CE_PushButton, opt);
    if (text.isEmpty()) return;
    QRect r = style()->subElementRect(QStyle::SE_PushButtonContents, &opt, this);
    r.setLeft(std::min(r.left(), opt.rect.left() + 3));
    r.setRight(std::max(r.right(), opt.rect.right() - 3));
    p.save();
    p.setClipRect(opt.rect.adjusted(2, 2, -2, -2));
    style()->drawItemText(&p, r, caption_flags(fontMetrics(), r, Qt::AlignCenter, text), opt.palette, isEnabled(), text,
                          QPalette::ButtonText);
    p.restore();
}

// ---- Option and check buttons ------------------------------------------------------------------------

void OptionButtonWidget::paintEvent(QPaintEvent*) {
    QStyleOptionButton opt;
    initStyleOption(&opt);
    paint_indicator_button(*this, opt, true);
}

void CheckBoxWidget::paintEvent(QPaintEvent*) {
    QStyleOptionButton opt;
    initStyleOption(&opt);
    paint_indicator_button(*this, opt, false);
}

// ---- Text boxes ------------------------------------------------------------------------------------

void TextBoxWidget::changeEvent(QEvent* e) {
    // A font set from outside is the designed font; the box may show its text smaller.
    if (e->type() == QEvent::FontChange && !fitting_font_) designed_font_ = font();
    QLineEdit::changeEvent(e);
}

bool TextBoxWidget::fit_to_height() {
    QStyleOptionFrame opt;
    initStyleOption(&opt);
    // The frame the style would draw (the option's own line width is 0 while it is dropped).
    const int frame = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, this);
    const QFont designed = designed_font_.value_or(font());
    const QFontMetrics dm(designed);
    // Inside the frame the text needs its ascent and a pixel of margin above and below.
    const bool low = height() - 2 * frame - 2 < dm.ascent();
    if (low != low_) {
        low_ = low;
        setFrame(!low);
    }
    // A low box shows its whole line, descenders too, within its height (a letter may cover
    // the one-pixel border, which is drawn first): in the designed font when that fits, else in
    // the largest smaller size that does. The stand-in fonts are taller than the classic bitmap
    // face, and the box keeps its place and size.
    QFont shown = designed;
    if (low) {
        const int room = height();
        int px = shown.pixelSize() > 0 ? shown.pixelSize() : QFontInfo(shown).pixelSize();
        while (px > kSmallestFittedPixels && QFontMetrics(shown).height() > room) shown.setPixelSize(--px);
    }
    if (shown != font()) {
        fitting_font_ = true;
        setFont(shown);
        fitting_font_ = false;
    }
    if (low) {
        const QFontMetrics fm(shown);
        // The line in the middle of the box when it fits, else its capitals: the line (set at
        // the top, a pixel down) is moved by the top margin until its baseline is there.
        const int baseline = fm.height() <= height() ? (height() - fm.height()) / 2 + fm.ascent()
                                                         : (height() + fm.capHeight() + 1) / 2;
        const QMargins want(1, baseline - fm.ascent() - 1, 1, 0);
        if (textMargins() != want) setTextMargins(want);
    } else if (!textMargins().isNull()) {
        setTextMargins(0, 0, 0, 0);
    }
    return low_;
}

void TextBoxWidget::focusInEvent(QFocusEvent* e) {
    QLineEdit::focusInEvent(e);
    focus_by_click_ = e->reason() == Qt::MouseFocusReason;
}

void TextBoxWidget::focusOutEvent(QFocusEvent* e) {
    focus_by_click_ = false;
    holding_press_ = false;
    // The stock box drops its selection here, except while another window or a popup has the
    // keyboard and the focus comes back to this box.
    QLineEdit::focusOutEvent(e);
}

void TextBoxWidget::keyPressEvent(QKeyEvent* e) {
    focus_by_click_ = false;
    QLineEdit::keyPressEvent(e);
}

void TextBoxWidget::mousePressEvent(QMouseEvent* e) {
    if (std::exchange(focus_by_click_, false) && e->button() == Qt::LeftButton) {
        holding_press_ = true;
        e->accept();
        return;
    }
    QLineEdit::mousePressEvent(e);
}

void TextBoxWidget::mouseMoveEvent(QMouseEvent* e) {
    if (holding_press_) {
        e->accept();
        return;
    }
    QLineEdit::mouseMoveEvent(e);
}

void TextBoxWidget::mouseReleaseEvent(QMouseEvent* e) {
    if (holding_press_ && e->button() == Qt::LeftButton) {
        holding_press_ = false;
        e->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(e);
}

void TextBoxWidget::paintEvent(QPaintEvent* e) {
    const QRect shown = shown_part(*this);
    if (low_) {
        // Background and border first: a letter reaching the border stays whole.
        QPainter p(this);
        p.fillRect(rect(), palette().brush(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Base));
        p.setPen(palette().color(QPalette::Dark));
        p.drawRect(shown.adjusted(0, 0, -1, -1));
    }
    QLineEdit::paintEvent(e);
    if (!low_ && hasFrame() && shown != rect() && !shown.isEmpty()) {
        // The style's frame once more, round the part that shows.
        QPainter p(this);
        QStyleOptionFrame opt;
        initStyleOption(&opt);
        opt.rect = shown;
        style()->drawPrimitive(QStyle::PE_FrameLineEdit, &opt, &p, this);
    }
}

}  // namespace tovran::qt
