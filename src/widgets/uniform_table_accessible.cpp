#include "widgets/uniform_table_accessible.h"

#include "widgets/uniform_table_view.h"

#include <QAccessibleWidget>
#include <QHash>
#include <QPointer>

#include <algorithm>
#include <limits>

namespace kal::widgets {

namespace {

// A selection of every row of a long table holds millions of cells: lists stop here.
constexpr int ListedAtMost = 1000;

int clampedInt(qint64 n)
{
    return static_cast<int>(std::min<qint64>(n, std::numeric_limits<int>::max()));
}

class CellAccessible : public QAccessibleInterface, public QAccessibleTableCellInterface {
public:
    CellAccessible(QAbstractItemView *view, int row, int column) : view_(view), row_(row), column_(column) {}

    bool isValid() const override
    {
        return view_ && view_->model() && row_ < view_->model()->rowCount(view_->rootIndex())
               && column_ < view_->model()->columnCount(view_->rootIndex());
    }
    QObject *object() const override { return nullptr; }
    QWindow *window() const override { return view_ ? view_->window()->windowHandle() : nullptr; }
    QAccessibleInterface *parent() const override { return QAccessible::queryAccessibleInterface(view_.data()); }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    void setText(QAccessible::Text, const QString &) override {}
    QAccessible::Role role() const override { return QAccessible::Cell; }

    QString text(QAccessible::Text t) const override
    {
        if (!isValid())
            return {};
        const QModelIndex i = index();
        if (t == QAccessible::Description)
            return i.data(Qt::AccessibleDescriptionRole).toString();
        if (t != QAccessible::Name)
            return {};
        const QVariant spoken = i.data(Qt::AccessibleTextRole);
        return spoken.isValid() ? spoken.toString() : i.data(Qt::DisplayRole).toString();
    }

    QRect rect() const override
    {
        if (!isValid())
            return {};
        const QRect r = view_->visualRect(index());
        return {view_->viewport()->mapToGlobal(r.topLeft()), r.size()};
    }

    QAccessible::State state() const override
    {
        QAccessible::State s;
        if (!isValid())
            return s;
        const QModelIndex i = index();
        if (!view_->viewport()->rect().intersects(view_->visualRect(i))) {
            s.invisible = true;
            s.offscreen = true;
        }
        s.selectable = (i.flags() & Qt::ItemIsSelectable) && view_->selectionMode() != QAbstractItemView::NoSelection;
        s.selected = isSelected();
        s.focusable = true;
        s.focused = view_->hasFocus() && view_->currentIndex() == i;
        s.disabled = !(i.flags() & Qt::ItemIsEnabled);
        return s;
    }

    void *interface_cast(QAccessible::InterfaceType t) override
    {
        return t == QAccessible::TableCellInterface ? static_cast<QAccessibleTableCellInterface *>(this) : nullptr;
    }

    bool isSelected() const override
    {
        return isValid() && view_->selectionModel() && view_->selectionModel()->isSelected(index());
    }
    QList<QAccessibleInterface *> columnHeaderCells() const override { return {}; }
    QList<QAccessibleInterface *> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return column_; }
    int rowIndex() const override { return row_; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface *table() const override { return parent(); }

private:
    QModelIndex index() const { return view_->model()->index(row_, column_, view_->rootIndex()); }

    QPointer<QAbstractItemView> view_;
    int row_;
    int column_;
};

class TableAccessible : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    explicit TableAccessible(QAbstractItemView *view) : QAccessibleWidget(view, QAccessible::Table) {}
    ~TableAccessible() override { forgetCells(); }

    void *interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::TableInterface)
            return static_cast<QAccessibleTableInterface *>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    int childCount() const override { return clampedInt(qint64{rowCount()} * columnCount()); }

    QAccessibleInterface *child(int index) const override
    {
        const int columns = columnCount();
        if (index < 0 || index >= childCount() || columns == 0)
            return nullptr;
        return cellAt(index / columns, index % columns);
    }

    int indexOfChild(const QAccessibleInterface *child) const override
    {
        auto *cell = const_cast<QAccessibleInterface *>(child)->tableCellInterface();
        if (!cell || cell->table() != this)
            return -1;
        return accessibleCellNumber(cell->rowIndex(), cell->columnIndex(), columnCount());
    }

    QAccessibleInterface *childAt(int x, int y) const override
    {
        const QModelIndex i = view()->indexAt(view()->viewport()->mapFromGlobal(QPoint(x, y)));
        return i.isValid() ? cellAt(i.row(), i.column()) : nullptr;
    }

    QAccessibleInterface *focusChild() const override
    {
        const QModelIndex current = view()->currentIndex();
        if (!view()->hasFocus() || !current.isValid())
            return nullptr;
        return cellAt(current.row(), current.column());
    }

    QAccessibleInterface *caption() const override { return nullptr; }
    QAccessibleInterface *summary() const override { return nullptr; }

    QAccessibleInterface *cellAt(int row, int column) const override
    {
        if (row < 0 || column < 0 || row >= rowCount() || column >= columnCount())
            return nullptr;
        const qint64 key = qint64{row} * columnCount() + column;
        if (const auto found = cells_.constFind(key); found != cells_.constEnd())
            return QAccessible::accessibleInterface(found.value());
        auto *cell = new CellAccessible(view(), row, column);
        cells_.insert(key, QAccessible::registerAccessibleInterface(cell));
        return cell;
    }

    int selectedCellCount() const override { return clampedInt(cellCount(selection())); }

    QList<QAccessibleInterface *> selectedCells() const override
    {
        QList<QAccessibleInterface *> cells;
        for (const QItemSelectionRange &range : selection()) {
            for (int row = range.top(); row <= range.bottom(); ++row) {
                for (int column = range.left(); column <= range.right(); ++column) {
                    if (cells.size() == ListedAtMost)
                        return cells;
                    cells.append(cellAt(row, column));
                }
            }
        }
        return cells;
    }

    QString columnDescription(int column) const override
    {
        return model()->headerData(column, Qt::Horizontal).toString();
    }
    QString rowDescription(int row) const override { return model()->headerData(row, Qt::Vertical).toString(); }

    int selectedRowCount() const override
    {
        qint64 n = 0;
        for (const QItemSelectionRange &range : selection())
            n += spansAllColumns(range) ? range.height() : 0;
        return clampedInt(n);
    }

    QList<int> selectedRows() const override
    {
        QList<int> rows;
        for (const QItemSelectionRange &range : selection()) {
            for (int row = range.top(); spansAllColumns(range) && row <= range.bottom(); ++row) {
                if (rows.size() == ListedAtMost)
                    return rows;
                rows.append(row);
            }
        }
        return rows;
    }

    int selectedColumnCount() const override { return static_cast<int>(selectedColumns().size()); }

    QList<int> selectedColumns() const override
    {
        QList<int> columns;
        for (int column = 0; column < columnCount(); ++column) {
            if (isColumnSelected(column))
                columns.append(column);
        }
        return columns;
    }

    bool isColumnSelected(int column) const override
    {
        const QItemSelection ranges = selection();
        return std::any_of(ranges.cbegin(), ranges.cend(), [&](const QItemSelectionRange &range) {
            return range.left() <= column && column <= range.right() && range.top() == 0
                   && range.bottom() == rowCount() - 1;
        });
    }

    bool isRowSelected(int row) const override
    {
        return view()->selectionModel() && view()->selectionModel()->isRowSelected(row, view()->rootIndex());
    }

    bool selectRow(int row) override { return selectCells(row, row, 0, columnCount() - 1, true); }
    bool unselectRow(int row) override { return selectCells(row, row, 0, columnCount() - 1, false); }
    bool selectColumn(int column) override { return selectCells(0, rowCount() - 1, column, column, true); }
    bool unselectColumn(int column) override { return selectCells(0, rowCount() - 1, column, column, false); }

    int rowCount() const override { return model() ? model()->rowCount(view()->rootIndex()) : 0; }
    int columnCount() const override { return model() ? model()->columnCount(view()->rootIndex()) : 0; }

    // Rows appended at the end leave every cell where it was; any other change renumbers them.
    void modelChange(QAccessibleTableModelChangeEvent *event) override
    {
        if (event->modelChangeType() != QAccessibleTableModelChangeEvent::RowsInserted)
            forgetCells();
    }

private:
    QAbstractItemView *view() const { return static_cast<QAbstractItemView *>(object()); }
    QAbstractItemModel *model() const { return view()->model(); }
    QItemSelection selection() const
    {
        return view()->selectionModel() ? view()->selectionModel()->selection() : QItemSelection();
    }
    bool spansAllColumns(const QItemSelectionRange &range) const
    {
        return range.left() == 0 && range.right() == columnCount() - 1;
    }

    bool selectCells(int top, int bottom, int left, int right, bool select)
    {
        QItemSelectionModel *selection = view()->selectionModel();
        if (!selection || view()->selectionMode() == QAbstractItemView::NoSelection || top < 0 || left < 0
            || bottom >= rowCount() || right >= columnCount())
            return false;
        const QModelIndex root = view()->rootIndex();
        QItemSelectionModel::SelectionFlags how = QItemSelectionModel::Deselect;
        if (select)
            how = view()->selectionMode() == QAbstractItemView::SingleSelection ? QItemSelectionModel::ClearAndSelect
                                                                                : QItemSelectionModel::Select;
        selection->select(QItemSelection(model()->index(top, left, root), model()->index(bottom, right, root)), how);
        return true;
    }

    void forgetCells()
    {
        for (const QAccessible::Id id : std::as_const(cells_))
            QAccessible::deleteAccessibleInterface(id);
        cells_.clear();
    }

    mutable QHash<qint64, QAccessible::Id> cells_;
};

QAccessibleInterface *describeTable(const QString &className, QObject *object)
{
    if (object && object->isWidgetType() && className == QLatin1String(UniformTableView::staticMetaObject.className()))
        return new TableAccessible(static_cast<QAbstractItemView *>(object));
    return nullptr;
}

} // namespace

int accessibleCellNumber(int row, int column, int columns)
{
    return clampedInt(qint64{row} * columns + column);
}

qint64 cellCount(const QItemSelection &selection)
{
    qint64 n = 0;
    for (const QItemSelectionRange &range : selection)
        n += qint64{range.width()} * range.height();
    return n;
}

void installUniformTableAccessibility()
{
    static const bool installed = [] {
        QAccessible::installFactory(describeTable);
        return true;
    }();
    Q_UNUSED(installed);
}

} // namespace kal::widgets
