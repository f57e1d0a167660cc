#pragma once
// The grid control: a table whose fixed rows stay in view while the rows below them scroll by
// whole rows, as the classic flex grid scrolls. The table shows every cell's text, font and
// background, the row heights and column widths, and joins equal neighbouring headings of the
// rows that merge; a scroll bar of its own moves the topmost scrollable row.
#include <QFont>
#include <QScrollBar>
#include <QString>
#include <QTableWidget>
#include <QWidget>

#include <array>
#include <functional>
#include <vector>

namespace tovran::platform {
class Control;
}

namespace tovran::qt {

// A cell's text as the grid shows it: whole, in the cell's font or, where it lacks room, without
// the blanks it starts with and then set narrower.
struct CellText {
    QString text;
    QFont font;
};
// `room`: the width the text may take, in pixels of `device` (null: the screen).
CellText Fit_cell_text(const QString& text, const QFont& font, qreal room, const QPaintDevice* device);

class GridWidget : public QWidget {
public:
    explicit GridWidget(QWidget* parent);

    // Mirrors the grid's cells, sizes and scroll position.
    void sync(const platform::Control& grid);
    QTableWidget* table() const { return table_; }
    QScrollBar* scroll_bar() const { return bar_; }
    // The layer's colour of a cell as last mirrored (&H00BBGGRR or a system colour).
    static constexpr int kColourRole = Qt::UserRole + 1;

    // A key that scrolls: the arrows a row, Page Up/Down a page, Ctrl+Home/End (or Home/End)
    // to the first or the last rows. Returns whether the key was one of them.
    bool scroll_key(int key, Qt::KeyboardModifiers mods);

    // The user moved the topmost scrollable row.
    std::function<void(int top_row)> on_top_row;

    // What a cell shows: the text it paints and the width the text may take (a merged cell's
    // whole width, inside the margins), in pixels.
    CellText shown_text(int row, int col) const;
    qreal text_room(int row, int col) const;
    // The room left and right of a cell's text, in pixels.
    static constexpr int kTextMarginLeft = 2;
    static constexpr int kTextMarginRight = 1;

protected:
    void resizeEvent(QResizeEvent* e) override;
    void changeEvent(QEvent* e) override;
    bool eventFilter(QObject* obj, QEvent* e) override;

private:
    void place();
    void update_range();
    QTableWidget* table_;
    QScrollBar* bar_;
    int fixed_rows_ = 0;
    bool vertical_bar_ = true;
    int mirroring_ = 0;
    // The merged cells shown: row, first column, columns.
    std::vector<std::array<int, 3>> spans_;
};

}  // namespace tovran::qt
