#include "widgets/uniform_table_view.h"

#include "widgets/uniform_table_accessible.h"

#include <QAccessible>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <limits>

namespace kal::widgets {

namespace {

constexpr int DefaultColumnWidth = 100;
// Far enough out of sight for any screen, small enough that a QRect's edges never overflow.
constexpr qint64 FarAway = 1 << 28;
// Larger selections are announced as one change, not cell by cell.
constexpr qint64 CellsAnnouncedAtMost = 1000;

} // namespace

UniformTableView::UniformTableView(int rowHeight, QWidget *parent)
    : QAbstractItemView(parent), rowHeight_(std::max(1, rowHeight))
{
    setSelectionMode(ExtendedSelection);
    setVerticalScrollMode(ScrollPerItem);
    installUniformTableAccessibility();
}

void UniformTableView::setColumnWidth(int column, int width)
{
    if (column < 0)
        return;
    if (static_cast<std::size_t>(column) >= columnWidths_.size())
        columnWidths_.resize(static_cast<std::size_t>(column) + 1, DefaultColumnWidth);
    columnWidths_[static_cast<std::size_t>(column)] = std::max(0, width);
    relayout();
}

int UniformTableView::columnWidth(int column) const
{
    if (column >= 0 && static_cast<std::size_t>(column) < columnWidths_.size())
        return columnWidths_[static_cast<std::size_t>(column)];
    return DefaultColumnWidth;
}

int UniformTableView::topRow() const
{
    return verticalScrollBar()->value();
}

int UniformTableView::rowsInSight() const
{
    return std::max(1, viewport()->height() / rowHeight_);
}

void UniformTableView::setModel(QAbstractItemModel *model)
{
    if (this->model())
        disconnect(this->model(), nullptr, this, nullptr);
    QAbstractItemView::setModel(model);
    if (!model)
        return;
    // Inserted rows come through rowsInserted(); every other change of shape lays the view out anew.
    for (auto changed :
         {&QAbstractItemModel::rowsRemoved, &QAbstractItemModel::columnsInserted, &QAbstractItemModel::columnsRemoved})
        connect(model, changed, this, &UniformTableView::modelReshaped);
    connect(model, &QAbstractItemModel::layoutChanged, this, &UniformTableView::modelReshaped);
    modelReshaped();
}

int UniformTableView::rowCount() const
{
    return model() ? model()->rowCount(rootIndex()) : 0;
}

int UniformTableView::columnCount() const
{
    return model() ? model()->columnCount(rootIndex()) : 0;
}

int UniformTableView::columnX(int column) const
{
    int x = 0;
    for (int c = 0; c < column; ++c)
        x += columnWidth(c);
    return x;
}

int UniformTableView::contentWidth() const
{
    return columnX(columnCount());
}

int UniformTableView::columnAt(int x) const
{
    if (x < 0)
        return -1;
    const int columns = columnCount();
    for (int c = 0, right = 0; c < columns; ++c) {
        right += columnWidth(c);
        if (x < right)
            return c;
    }
    return -1;
}

int UniformTableView::topRowY() const
{
    // Scrolled to the end, the last row sits on the bottom edge and the row above the top one
    // shows in part, as in Qt's own tables.
    const QScrollBar *bar = verticalScrollBar();
    if (bar->maximum() == 0 || bar->value() < bar->maximum())
        return 0;
    return viewport()->height() - rowsInSight() * rowHeight_;
}

qint64 UniformTableView::rowAt(int y) const
{
    const qint64 below = qint64{y} - topRowY();
    return topRow() + (below < 0 ? (below + 1) / rowHeight_ - 1 : below / rowHeight_);
}

int UniformTableView::clampedRowAt(int y) const
{
    return static_cast<int>(std::clamp<qint64>(rowAt(y), 0, std::max(0, rowCount() - 1)));
}

int UniformTableView::rowY(int row) const
{
    return static_cast<int>(std::clamp<qint64>(qint64{row - topRow()} * rowHeight_ + topRowY(), -FarAway, FarAway));
}

QRect UniformTableView::visualRect(const QModelIndex &index) const
{
    if (!index.isValid() || index.parent() != rootIndex())
        return {};
    return {columnX(index.column()) - horizontalOffset(), rowY(index.row()), columnWidth(index.column()), rowHeight_};
}

void UniformTableView::scrollTo(const QModelIndex &index, ScrollHint hint)
{
    if (!index.isValid() || index.parent() != rootIndex())
        return;
    updateScrollRanges();
    const int row = index.row();
    const int inSight = rowsInSight();
    int top = topRow();
    switch (hint) {
    case PositionAtTop:
        top = row;
        break;
    case PositionAtBottom:
        top = row - inSight + 1;
        break;
    case PositionAtCenter:
        top = row - inSight / 2;
        break;
    case EnsureVisible:
        if (row < top)
            top = row;
        else if (row >= top + inSight)
            top = row - inSight + 1;
        break;
    }
    verticalScrollBar()->setValue(top);

    const int left = columnX(index.column());
    const int right = left + columnWidth(index.column());
    QScrollBar *across = horizontalScrollBar();
    if (left < across->value())
        across->setValue(left);
    else if (right > across->value() + viewport()->width())
        across->setValue(right - viewport()->width());
}

QModelIndex UniformTableView::indexAt(const QPoint &point) const
{
    if (point.y() < 0)
        return {};
    const qint64 row = rowAt(point.y());
    const int column = columnAt(point.x() + horizontalOffset());
    if (row < 0 || row >= rowCount() || column < 0)
        return {};
    return model()->index(static_cast<int>(row), column, rootIndex());
}

void UniformTableView::keyboardSearch(const QString &) {}

QModelIndex UniformTableView::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers)
{
    const int rows = rowCount();
    const int columns = columnCount();
    if (rows == 0 || columns == 0)
        return {};
    const QModelIndex current = currentIndex();
    if (!current.isValid())
        return model()->index(0, 0, rootIndex());
    qint64 row = current.row();
    int column = current.column();
    const bool control = modifiers & Qt::ControlModifier;
    switch (cursorAction) {
    case MoveUp:
        --row;
        break;
    case MoveDown:
        ++row;
        break;
    case MoveLeft:
        --column;
        break;
    case MoveRight:
        ++column;
        break;
    case MovePageUp:
        row -= rowsInSight();
        break;
    case MovePageDown:
        row += rowsInSight();
        break;
    case MoveHome:
        column = 0;
        if (control)
            row = 0;
        break;
    case MoveEnd:
        column = columns - 1;
        if (control)
            row = rows - 1;
        break;
    case MoveNext:
        if (++column == columns && row + 1 < rows) {
            column = 0;
            ++row;
        }
        break;
    case MovePrevious:
        if (--column < 0 && row > 0) {
            column = columns - 1;
            --row;
        }
        break;
    }
    return model()->index(static_cast<int>(std::clamp<qint64>(row, 0, rows - 1)), std::clamp(column, 0, columns - 1),
                          rootIndex());
}

int UniformTableView::horizontalOffset() const
{
    return horizontalScrollBar()->value();
}

int UniformTableView::verticalOffset() const
{
    return static_cast<int>(
        std::min<qint64>(qint64{topRow()} * rowHeight_ - topRowY(), std::numeric_limits<int>::max()));
}

bool UniformTableView::isIndexHidden(const QModelIndex &) const
{
    return false;
}

void UniformTableView::setSelection(const QRect &rect, QItemSelectionModel::SelectionFlags command)
{
    const int rows = rowCount();
    const int columns = columnCount();
    if (rows == 0 || columns == 0 || !selectionModel())
        return;
    const QRect r = rect.normalized();
    int firstRow = clampedRowAt(r.top());
    int lastRow = clampedRowAt(r.bottom());
    const int right = columnAt(r.right() + horizontalOffset());
    int firstColumn = std::max(0, columnAt(r.left() + horizontalOffset()));
    int lastColumn = right < 0 ? columns - 1 : right;
    if (selectionBehavior() == SelectRows) {
        firstColumn = 0;
        lastColumn = columns - 1;
    } else if (selectionBehavior() == SelectColumns) {
        firstRow = 0;
        lastRow = rows - 1;
    }
    const QModelIndex root = rootIndex();
    selectionModel()->select(
        QItemSelection(model()->index(firstRow, firstColumn, root), model()->index(lastRow, lastColumn, root)),
        command);
}

QRegion UniformTableView::visualRegionForSelection(const QItemSelection &selection) const
{
    const qint64 top = rowAt(0);
    const qint64 bottom = rowAt(viewport()->height());
    QRegion region;
    for (const QItemSelectionRange &range : selection) {
        if (range.parent() != rootIndex() || range.bottom() < top || range.top() > bottom)
            continue;
        const int first = static_cast<int>(std::max<qint64>(range.top(), top));
        const int last = static_cast<int>(std::min<qint64>(range.bottom(), bottom));
        const int left = columnX(range.left()) - horizontalOffset();
        const int right = columnX(range.right() + 1) - horizontalOffset();
        region += QRect(left, rowY(first), right - left, (last - first + 1) * rowHeight_);
    }
    return region;
}

void UniformTableView::paintCell(QPainter &painter, QStyleOptionViewItem option, const QModelIndex &index,
                                 const QRect &cell)
{
    option.rect = cell;
    if (selectionModel() && selectionModel()->isSelected(index))
        option.state |= QStyle::State_Selected;
    if (option.state & QStyle::State_Enabled) {
        const bool enabled = model()->flags(index) & Qt::ItemIsEnabled;
        if (!enabled)
            option.state &= ~QStyle::State_Enabled;
        option.palette.setCurrentColorGroup(enabled ? QPalette::Normal : QPalette::Disabled);
    }
    if (index == currentIndex() && (hasFocus() || viewport()->hasFocus()))
        option.state |= QStyle::State_HasFocus;
    if (alternatingRowColors() && index.row() % 2 == 1)
        option.features |= QStyleOptionViewItem::Alternate;
    style()->drawPrimitive(QStyle::PE_PanelItemViewRow, &option, &painter, this);
    itemDelegateForIndex(index)->paint(&painter, option, index);
}

void UniformTableView::paintEvent(QPaintEvent *event)
{
    const int rows = rowCount();
    const int columns = columnCount();
    if (rows == 0 || columns == 0)
        return;
    QPainter painter(viewport());
    QStyleOptionViewItem option;
    initViewItemOption(&option);

    const QRect area = event->rect();
    const int firstRow = clampedRowAt(std::max(0, area.top()));
    const int lastRow = clampedRowAt(area.bottom());
    const int offset = horizontalOffset();
    const QModelIndex root = rootIndex();
    // Each cell leaves its right and bottom pixel to the grid.
    for (int row = firstRow; row <= lastRow; ++row) {
        for (int column = 0, x = -offset; column < columns; x += columnWidth(column), ++column) {
            const int width = columnWidth(column);
            if (x + width <= area.left() || x > area.right())
                continue;
            paintCell(painter, option, model()->index(row, column, root),
                      QRect(x, rowY(row), width - 1, rowHeight_ - 1));
        }
    }

    const QColor grid =
        QColor::fromRgba(static_cast<QRgb>(style()->styleHint(QStyle::SH_Table_GridLineColor, &option, this)));
    painter.setPen(grid);
    const int right = contentWidth() - offset - 1;
    const int bottom = rowY(lastRow) + rowHeight_ - 1;
    for (int row = firstRow; row <= lastRow; ++row) {
        const int y = rowY(row) + rowHeight_ - 1;
        painter.drawLine(area.left(), y, std::min(area.right(), right), y);
    }
    for (int column = 0, x = -offset - 1; column < columns; ++column) {
        x += columnWidth(column);
        if (x >= area.left() && x <= area.right())
            painter.drawLine(x, area.top(), x, std::min(area.bottom(), bottom));
    }
}

// Qt's scroll bars ignore a setting that changes nothing, so a tick that adds a row costs one
// change of range.
void UniformTableView::updateScrollRanges()
{
    const int inSight = rowsInSight();
    QScrollBar *down = verticalScrollBar();
    down->setSingleStep(1);
    down->setPageStep(inSight);
    down->setRange(0, std::max(0, rowCount() - inSight));
    const int width = viewport()->width();
    QScrollBar *across = horizontalScrollBar();
    across->setSingleStep(std::max(1, DefaultColumnWidth / 5));
    across->setPageStep(width);
    across->setRange(0, std::max(0, contentWidth() - width));
}

void UniformTableView::reset()
{
    QAbstractItemView::reset();
    modelReshaped();
}

void UniformTableView::updateGeometries()
{
    updateScrollRanges();
    QAbstractItemView::updateGeometries();
}

void UniformTableView::relayout()
{
    updateGeometries();
    viewport()->update();
}

void UniformTableView::modelReshaped()
{
    relayout();
    announceModelChange(QAccessibleTableModelChangeEvent::ModelReset);
}

// A screenful of rows paints in well under a millisecond; a whole repaint also keeps the bottom
// edge right when a scroll reaches or leaves the end.
void UniformTableView::scrollContentsBy(int, int)
{
    viewport()->update();
}

void UniformTableView::rowsInserted(const QModelIndex &parent, int start, int end)
{
    QAbstractItemView::rowsInserted(parent, start, end);
    if (parent != rootIndex())
        return;
    updateScrollRanges();
    // Rows appended below the rows in sight change nothing on screen but the scroll bar.
    if (start <= topRow() + rowsInSight())
        viewport()->update();
    announceModelChange(QAccessibleTableModelChangeEvent::RowsInserted, start, end);
}

void UniformTableView::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    if (QAccessible::isActive() && current.isValid() && hasFocus()) {
        QAccessibleEvent event(this, QAccessible::Focus);
        event.setChild(childIndex(current));
        QAccessible::updateAccessibility(&event);
    }
    QAbstractItemView::currentChanged(current, previous);
}

void UniformTableView::selectionChanged(const QItemSelection &selected, const QItemSelection &deselected)
{
    QAbstractItemView::selectionChanged(selected, deselected);
    announceSelection(selected, QAccessible::SelectionAdd);
    announceSelection(deselected, QAccessible::SelectionRemove);
}

int UniformTableView::childIndex(const QModelIndex &index) const
{
    return accessibleCellNumber(index.row(), index.column(), columnCount());
}

void UniformTableView::announceModelChange(QAccessibleTableModelChangeEvent::ModelChangeType change, int first,
                                           int last)
{
    if (!QAccessible::isActive())
        return;
    QAccessibleTableModelChangeEvent event(this, change);
    event.setFirstRow(first);
    event.setLastRow(last);
    QAccessible::updateAccessibility(&event);
}

void UniformTableView::announceSelection(const QItemSelection &cells, QAccessible::Event event)
{
    if (!QAccessible::isActive() || cells.isEmpty())
        return;
    if (cellCount(cells) > CellsAnnouncedAtMost) {
        QAccessibleEvent within(this, QAccessible::SelectionWithin);
        QAccessible::updateAccessibility(&within);
        return;
    }
    for (const QModelIndex &index : cells.indexes()) {
        QAccessibleEvent one(this, event);
        one.setChild(childIndex(index));
        QAccessible::updateAccessibility(&one);
    }
}

QSize UniformTableView::viewportSizeHint() const
{
    const qint64 height = qint64{rowCount()} * rowHeight_;
    return {contentWidth(), static_cast<int>(std::min<qint64>(height, FarAway))};
}

} // namespace kal::widgets
