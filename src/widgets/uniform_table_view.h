#pragma once
// A table view for models of up to a hundred million rows. Every row has the same height, so the
// view keeps nothing per row: a reset or an append costs the same at any row count, and a paint
// touches only the rows in sight. It scrolls by whole rows; columns have widths of their own.
#include <QAbstractItemView>
#include <QAccessible>

#include <vector>

namespace kal::widgets {

class UniformTableView : public QAbstractItemView {
    Q_OBJECT
public:
    explicit UniformTableView(int rowHeight, QWidget *parent = nullptr);

    int rowHeight() const { return rowHeight_; }
    void setColumnWidth(int column, int width);
    int columnWidth(int column) const;
    /// The row at the top of the viewport.
    int topRow() const;
    /// Whole rows the viewport holds (at least one).
    int rowsInSight() const;

    void setModel(QAbstractItemModel *model) override;
    void reset() override;
    QRect visualRect(const QModelIndex &index) const override;
    void scrollTo(const QModelIndex &index, ScrollHint hint = EnsureVisible) override;
    QModelIndex indexAt(const QPoint &point) const override;
    /// Typing does not search: a search through millions of rows would stall the window.
    void keyboardSearch(const QString &search) override;

protected:
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
    int horizontalOffset() const override;
    int verticalOffset() const override;
    bool isIndexHidden(const QModelIndex &index) const override;
    void setSelection(const QRect &rect, QItemSelectionModel::SelectionFlags command) override;
    QRegion visualRegionForSelection(const QItemSelection &selection) const override;
    void paintEvent(QPaintEvent *event) override;
    void updateGeometries() override;
    void scrollContentsBy(int dx, int dy) override;
    void rowsInserted(const QModelIndex &parent, int start, int end) override;
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
    void selectionChanged(const QItemSelection &selected, const QItemSelection &deselected) override;
    QSize viewportSizeHint() const override;

private:
    int rowCount() const;
    int columnCount() const;
    int contentWidth() const;
    int columnX(int column) const;
    /// The column under content x, or -1.
    int columnAt(int x) const;
    /// Viewport y of the top row's top edge.
    int topRowY() const;
    /// The row at viewport y, any number.
    qint64 rowAt(int y) const;
    /// The row at viewport y, clamped to the model's rows.
    int clampedRowAt(int y) const;
    /// Viewport y of a row's top, kept within what a QRect can hold for rows far out of sight.
    int rowY(int row) const;
    void updateScrollRanges();
    void relayout();
    /// Lays out anew after a change of the model's shape and tells screen readers.
    void modelReshaped();
    /// The cell's number among the accessible table's children.
    int childIndex(const QModelIndex &index) const;
    void announceModelChange(QAccessibleTableModelChangeEvent::ModelChangeType change, int first = -1, int last = -1);
    void announceSelection(const QItemSelection &cells, QAccessible::Event event);
    void paintCell(QPainter &painter, QStyleOptionViewItem option, const QModelIndex &index, const QRect &cell);

    int rowHeight_;
    std::vector<int> columnWidths_;
};

} // namespace kal::widgets
