#include "qt/qt_grid.h"

#include <QApplication>
#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QHeaderView>
#include <QResizeEvent>
#include <QWheelEvent>

#include <algorithm>

#include "platform/platform.h"
#include "qt/qt_draw.h"

namespace tovran::qt {

using platform::Control;

CellText Fit_cell_text(const QString& text, const QFont& font, qreal room, const QPaintDevice* device) {
    auto width = [device](const QString& t, const QFont& f) {
        return device ? QFontMetricsF(f, device).horizontalAdvance(t) : QFontMetricsF(f).horizontalAdvance(t);
    };
    CellText shown{text, font};
    // The blanks a heading starts with only set it off from the cell's edge.
    while (width(shown.text, shown.font) > room && shown.text.startsWith(QLatin1Char(' '))) shown.text.remove(0, 1);
    // Then narrower letters, down to two thirds of their width.
    const int stretch = font.stretch() > 0 ? font.stretch() : 100;
    for (int s = stretch - 3; width(shown.text, shown.font) > room && s >= stretch * 2 / 3; s -= 3)
        shown.font.setStretch(s);
    return shown;
}

namespace {

// Paints a cell as the classic grid does: its background, then its text from a narrow margin,
// never cut short with an ellipsis (a value or heading shown in part reads as another one).
class CellDelegate : public QStyledItemDelegate {
public:
    explicit CellDelegate(GridWidget& grid) : QStyledItemDelegate(&grid), grid_(grid) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QStyleOptionViewItem opt(option);
        initStyleOption(&opt, index);
        const QString text = opt.text;
        opt.text.clear();
        const QWidget* widget = opt.widget;
        QStyle* style = widget ? widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);
        if (text.isEmpty()) return;
        const QRect r = opt.rect.adjusted(GridWidget::kTextMarginLeft, 0, -GridWidget::kTextMarginRight, 0);
        painter->save();
        painter->setClipRect(opt.rect);
        painter->setPen(opt.palette.color(QPalette::Text));
        const int line = QFontMetrics(opt.font).height();
        if (grid_.table()->wordWrap() && r.height() >= 2 * line) {
            // A cell high enough for more lines breaks its text into them.
            painter->setFont(opt.font);
            painter->drawText(r, static_cast<int>(opt.displayAlignment) | Qt::TextWordWrap, text);
        } else {
            const CellText shown = Fit_cell_text(text, opt.font, r.width(), painter->device());
            painter->setFont(shown.font);
            painter->drawText(r, static_cast<int>(opt.displayAlignment) | Qt::TextSingleLine, shown.text);
        }
        painter->restore();
    }

private:
    GridWidget& grid_;
};

}  // namespace

GridWidget::GridWidget(QWidget* parent) : QWidget(parent), table_(new QTableWidget(this)), bar_(new QScrollBar(Qt::Vertical, this)) {
    table_->horizontalHeader()->hide();
    table_->verticalHeader()->hide();
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionMode(QAbstractItemView::NoSelection);
    table_->setFocusPolicy(Qt::NoFocus);
    table_->verticalHeader()->setMinimumSectionSize(1);
    table_->horizontalHeader()->setMinimumSectionSize(1);
    table_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table_->setWordWrap(false);
    table_->setFrameShape(QFrame::Box);
    table_->setStyleSheet(QStringLiteral("QTableWidget { gridline-color: #a0a0a0; }"));
    table_->setItemDelegate(new CellDelegate(*this));
    // The wheel moves the grid's own scroll bar, not the table.
    table_->viewport()->installEventFilter(this);
    connect(bar_, &QScrollBar::valueChanged, this, [this](int v) {
        if (mirroring_ || !on_top_row) return;
        on_top_row(v);
    });
    place();
}

qreal GridWidget::text_room(int row, int col) const {
    // A merged cell spans its neighbours; the grid line at its right edge is not its own.
    int width = 0;
    for (int c = col; c < col + std::max(1, table_->columnSpan(row, col)); ++c) width += table_->columnWidth(c);
    const int grid_line = table_->showGrid() ? 1 : 0;
    return width - grid_line - kTextMarginLeft - kTextMarginRight;
}

CellText GridWidget::shown_text(int row, int col) const {
    const QTableWidgetItem* item = table_->item(row, col);
    if (!item) return {};
    return Fit_cell_text(item->text(), item->font(), text_room(row, col), table_->viewport());
}

void GridWidget::changeEvent(QEvent* e) {
    QWidget::changeEvent(e);
    // The table shows the grid's own colours: given to it outright, as the colours a desktop
    // gives every item view (a dark scheme's white text, say) would otherwise win.
    if (e->type() != QEvent::PaletteChange && e->type() != QEvent::ApplicationPaletteChange) return;
    // Every role, the ones the grid takes from its window too: a role left open would be filled
    // from the desktop's colours for item views.
    const QPalette own = palette();
    QPalette whole;
    for (int g = 0; g < QPalette::NColorGroups; ++g)
        for (int r = 0; r < QPalette::NColorRoles; ++r) {
            const auto group = static_cast<QPalette::ColorGroup>(g);
            const auto role = static_cast<QPalette::ColorRole>(r);
            whole.setBrush(group, role, own.brush(group, role));
        }
    table_->setPalette(whole);
}

void GridWidget::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    place();
    update_range();
}

bool GridWidget::eventFilter(QObject* obj, QEvent* e) {
    if (obj == table_->viewport() && e->type() == QEvent::Wheel) {
        const int steps = static_cast<QWheelEvent*>(e)->angleDelta().y() / 120;
        if (bar_->isVisible()) bar_->setValue(bar_->value() - 3 * steps);
        return true;
    }
    return QWidget::eventFilter(obj, e);
}

bool GridWidget::scroll_key(int key, Qt::KeyboardModifiers) {
    QAbstractSlider::SliderAction action = QAbstractSlider::SliderNoAction;
    switch (key) {
        case Qt::Key_Up: action = QAbstractSlider::SliderSingleStepSub; break;
        case Qt::Key_Down: action = QAbstractSlider::SliderSingleStepAdd; break;
        case Qt::Key_PageUp: action = QAbstractSlider::SliderPageStepSub; break;
        case Qt::Key_PageDown: action = QAbstractSlider::SliderPageStepAdd; break;
        case Qt::Key_Home: action = QAbstractSlider::SliderToMinimum; break;
        case Qt::Key_End: action = QAbstractSlider::SliderToMaximum; break;
        default: return false;
    }
    // The grid's own scroll bar moves, as a click on it would: the top row follows.
    bar_->triggerAction(action);
    return true;
}

void GridWidget::place() {
    const int bar_width = vertical_bar_ ? bar_->sizeHint().width() : 0;
    table_->setGeometry(0, 0, std::max(0, width() - bar_width), height());
    bar_->setGeometry(width() - bar_width, 0, bar_width, height());
    bar_->setVisible(vertical_bar_);
}

// The scroll bar runs from the first scrollable row to the last row that can stand at the top
// with the rows below it still filling the view.
void GridWidget::update_range() {
    const int rows = table_->rowCount();
    int room = table_->viewport()->height();
    for (int r = 0; r < std::min(fixed_rows_, rows); ++r) room -= table_->rowHeight(r);
    int last_top = rows - 1;
    int used = 0;
    while (last_top >= fixed_rows_ && used + table_->rowHeight(last_top) <= room) used += table_->rowHeight(last_top--);
    last_top = std::max(fixed_rows_, last_top + 1);
    ++mirroring_;
    bar_->setRange(fixed_rows_, std::max(fixed_rows_, last_top));
    bar_->setPageStep(std::max(1, rows - fixed_rows_ - (last_top - fixed_rows_)));
    --mirroring_;
}

void GridWidget::sync(const Control& c) {
    ++mirroring_;
    fixed_rows_ = c.fixed_rows;
    const bool vertical = c.scroll_bars == 2 || c.scroll_bars == 3;
    if (vertical != vertical_bar_) {
        vertical_bar_ = vertical;
        place();
    }
    if (table_->wordWrap() != c.word_wrap) table_->setWordWrap(c.word_wrap);
    if (table_->showGrid() != (c.grid_lines != 0)) table_->setShowGrid(c.grid_lines != 0);
    const bool resized = table_->rowCount() != c.rows() || table_->columnCount() != c.cols();
    if (table_->rowCount() != c.rows()) table_->setRowCount(c.rows());
    if (table_->columnCount() != c.cols()) table_->setColumnCount(c.cols());
    for (int col = 0; col < c.cols(); ++col) {
        const int px = twips_to_px(c.col_width(col));
        if (table_->columnWidth(col) != px) table_->setColumnWidth(col, px);
    }
    for (int row = 0; row < c.rows(); ++row) {
        const int px = std::max(1, twips_to_px(c.row_height(row)));
        if (table_->rowHeight(row) != px) table_->setRowHeight(row, px);
        for (int col = 0; col < c.cols(); ++col) {
            QTableWidgetItem* item = table_->item(row, col);
            if (!item) {
                item = new QTableWidgetItem;
                table_->setItem(row, col, item);
            }
            const QString text = QString::fromStdString(c.cell(row, col));
            if (item->text() != text) item->setText(text);
            const platform::Color colour = c.cell_back_color(row, col);
            if (item->data(kColourRole).toUInt() != colour || !item->data(kColourRole).isValid()) {
                item->setData(kColourRole, static_cast<uint>(colour));
                item->setBackground(to_qcolor(colour));
            }
            const QFont& font = Font_measure(c.cell_font(row, col), kScreenDpi).font;
            if (item->font() != font) item->setFont(font);
            const Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter;
            if (item->textAlignment() != static_cast<int>(align)) item->setTextAlignment(align);
        }
    }
    // Equal neighbouring texts of a merging row show as one cell.
    std::vector<std::array<int, 3>> spans;
    if (c.merge_cells != 0) {
        for (int row = 0; row < c.rows(); ++row) {
            if (!c.merge_row(row)) continue;
            for (int col = 0; col < c.cols();) {
                int end = col + 1;
                const std::string text = c.cell(row, col);
                while (!text.empty() && end < c.cols() && c.cell(row, end) == text) ++end;
                if (end - col > 1) spans.push_back({row, col, end - col});
                col = end;
            }
        }
    }
    if (resized || spans != spans_) {
        table_->clearSpans();
        for (const auto& [row, col, count] : spans) table_->setSpan(row, col, 1, count);
        spans_ = std::move(spans);
    }
    // Scrolling: the rows between the fixed rows and the top row are out of view.
    const int top = c.top_row();
    for (int row = c.fixed_rows; row < c.rows(); ++row) {
        const bool hidden = row < top;
        if (table_->isRowHidden(row) != hidden) table_->setRowHidden(row, hidden);
    }
    table_->scrollToTop();
    update_range();
    if (bar_->value() != top) bar_->setValue(top);
    --mirroring_;
}

}  // namespace tovran::qt
