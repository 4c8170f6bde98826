// The table view that keeps nothing per row: it paints what Qt's own table paints, moves the
// current cell by keys and pointer, scrolls a hundred million rows, follows the model's changes
// and reads to a screen reader as a table.
#include "widgets/controls.h"
#include "widgets/uniform_table_view.h"

#include <QAccessible>
#include <QHeaderView>
#include <QScrollBar>
#include <QTableView>
#include <QWheelEvent>
#include <QtTest>

using kal::widgets::UniformTableView;

namespace {

constexpr int RowHeight = 20;

// "row:column" in every cell, computed on demand, so any row count costs nothing.
class CountingModel : public QAbstractTableModel {
public:
    explicit CountingModel(int rows) : rows_(rows) {}
    int rowCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : rows_; }
    int columnCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : 2; }
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (role != Qt::DisplayRole)
            return {};
        return QStringLiteral("%1:%2").arg(index.row()).arg(index.column());
    }
    void append(int n)
    {
        beginInsertRows({}, rows_, rows_ + n - 1);
        rows_ += n;
        endInsertRows();
    }
    void resetTo(int rows)
    {
        beginResetModel();
        rows_ = rows;
        endResetModel();
    }

private:
    int rows_;
};

// The view as the table page sets it up.
template <typename View>
void setUp(View &view, QAbstractItemModel &model)
{
    view.setModel(&model);
    view.setItemDelegate(new kal::widgets::FixedCellsDelegate(&view));
    view.setEditTriggers(QAbstractItemView::NoEditTriggers);
    view.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    view.setColumnWidth(0, 160);
    view.setColumnWidth(1, 200);
    view.resize(400, 300);
}

struct Fixture {
    explicit Fixture(int rows) : model(rows)
    {
        setUp(view, model);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
    }
    QModelIndex at(int row, int column) const { return model.index(row, column); }
    QPoint centreOf(int row, int column) const { return view.visualRect(at(row, column)).center(); }
    CountingModel model;
    UniformTableView view{RowHeight};
};

QPoint cell(const QModelIndex &index)
{
    return {index.row(), index.column()};
}

} // namespace

class TableViewTest : public QObject {
    Q_OBJECT
private slots:
    void paintsWhatQtTablePaints_data();
    void paintsWhatQtTablePaints();
    void keysMoveTheCurrentCell_data();
    void keysMoveTheCurrentCell();
    void hundredMillionRows();
    void pointerSelectsAndWheelScrolls();
    void followsTheModel();
    void readsAsATable();
};

void TableViewTest::paintsWhatQtTablePaints_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("scrolledTo");
    QTest::addColumn<QPoint>("selectedFrom");
    QTest::addColumn<QPoint>("selectedTo");
    QTest::newRow("fewer rows than fit") << 5 << 0 << QPoint(-1, -1) << QPoint(-1, -1);
    QTest::newRow("top of many") << 1000 << 0 << QPoint(-1, -1) << QPoint(-1, -1);
    QTest::newRow("scrolled, a block selected") << 1000 << 37 << QPoint(39, 1) << QPoint(42, 1);
    QTest::newRow("scrolled to the end, rows selected") << 1000 << 1000 << QPoint(990, 0) << QPoint(995, 1);
}

// The grid, the fixed title cells, the selection: pixel for pixel what a QTableView with its
// headers hidden shows of the same model.
void TableViewTest::paintsWhatQtTablePaints()
{
    QFETCH(int, rows);
    QFETCH(int, scrolledTo);
    QFETCH(QPoint, selectedFrom);
    QFETCH(QPoint, selectedTo);
    CountingModel model(rows);
    QTableView qtTable;
    setUp(qtTable, model);
    qtTable.horizontalHeader()->hide();
    qtTable.verticalHeader()->hide();
    qtTable.verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    qtTable.verticalHeader()->setDefaultSectionSize(RowHeight);
    UniformTableView view(RowHeight);
    setUp(view, model);
    for (QAbstractItemView *v : {static_cast<QAbstractItemView *>(&qtTable), static_cast<QAbstractItemView *>(&view)}) {
        v->show();
        QVERIFY(QTest::qWaitForWindowExposed(v));
        v->verticalScrollBar()->setValue(scrolledTo);
        if (selectedFrom.x() >= 0) {
            v->selectionModel()->select(QItemSelection(model.index(selectedFrom.x(), selectedFrom.y()),
                                                       model.index(selectedTo.x(), selectedTo.y())),
                                        QItemSelectionModel::Select);
        }
    }
    QCOMPARE(view.topRow(), qtTable.verticalScrollBar()->value());
    const QImage expected = qtTable.grab().toImage();
    const QImage shown = view.grab().toImage();
    QCOMPARE(shown.size(), expected.size());
    QVERIFY2(shown == expected, "the view's pixels differ from Qt's table");
}

void TableViewTest::keysMoveTheCurrentCell_data()
{
    QTest::addColumn<QPoint>("from");
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<QPoint>("to");
    const Qt::KeyboardModifiers none = Qt::NoModifier;
    const int inSight = (300 - 2) / RowHeight; // the viewport inside the frame: 14 whole rows
    QTest::newRow("down") << QPoint(5, 0) << int(Qt::Key_Down) << none << QPoint(6, 0);
    QTest::newRow("up at the first row") << QPoint(0, 1) << int(Qt::Key_Up) << none << QPoint(0, 1);
    QTest::newRow("down at the last row") << QPoint(999, 0) << int(Qt::Key_Down) << none << QPoint(999, 0);
    QTest::newRow("right") << QPoint(3, 0) << int(Qt::Key_Right) << none << QPoint(3, 1);
    QTest::newRow("right at the last column") << QPoint(3, 1) << int(Qt::Key_Right) << none << QPoint(3, 1);
    QTest::newRow("page down") << QPoint(0, 0) << int(Qt::Key_PageDown) << none << QPoint(inSight, 0);
    QTest::newRow("page up near the top") << QPoint(4, 1) << int(Qt::Key_PageUp) << none << QPoint(0, 1);
    QTest::newRow("page down near the end") << QPoint(995, 1) << int(Qt::Key_PageDown) << none << QPoint(999, 1);
    QTest::newRow("home") << QPoint(500, 1) << int(Qt::Key_Home) << none << QPoint(500, 0);
    QTest::newRow("end") << QPoint(500, 0) << int(Qt::Key_End) << none << QPoint(500, 1);
    QTest::newRow("ctrl+home") << QPoint(500, 1) << int(Qt::Key_Home) << Qt::KeyboardModifiers(Qt::ControlModifier)
                               << QPoint(0, 0);
    QTest::newRow("ctrl+end") << QPoint(5, 0) << int(Qt::Key_End) << Qt::KeyboardModifiers(Qt::ControlModifier)
                              << QPoint(999, 1);
}

void TableViewTest::keysMoveTheCurrentCell()
{
    QFETCH(QPoint, from);
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(QPoint, to);
    Fixture f(1000);
    f.view.setCurrentIndex(f.at(from.x(), from.y()));
    QTest::keyClick(&f.view, static_cast<Qt::Key>(key), modifiers);
    QCOMPARE(cell(f.view.currentIndex()), to);
    // The view follows the current cell.
    QVERIFY(f.view.viewport()->rect().contains(f.view.visualRect(f.view.currentIndex())));
}

void TableViewTest::hundredMillionRows()
{
    const int rows = 100'000'002;
    Fixture f(rows);
    const int inSight = f.view.rowsInSight();
    QCOMPARE(f.view.verticalScrollBar()->maximum(), rows - inSight);

    f.view.scrollToBottom();
    QCOMPARE(f.view.topRow(), rows - inSight);
    const QModelIndex last = f.at(rows - 1, 1);
    QVERIFY(f.view.viewport()->rect().contains(f.view.visualRect(last)));
    QCOMPARE(f.view.visualRect(last).bottom(), f.view.viewport()->height() - 1); // no gap below the end
    QCOMPARE(f.view.indexAt(f.view.visualRect(last).center()), last);
    // A row far out of sight lies above the viewport, its place still a sound rectangle.
    const QRect first = f.view.visualRect(f.at(0, 0));
    QVERIFY(first.isValid());
    QVERIFY(first.bottom() < 0);

    QTest::mouseClick(f.view.viewport(), Qt::LeftButton, {}, f.centreOf(rows - 2, 0));
    QCOMPARE(cell(f.view.currentIndex()), QPoint(rows - 2, 0));
    QTest::keyClick(&f.view, Qt::Key_Home, Qt::ControlModifier);
    QCOMPARE(f.view.topRow(), 0);
    QTest::keyClick(&f.view, Qt::Key_End, Qt::ControlModifier);
    QCOMPARE(cell(f.view.currentIndex()), QPoint(rows - 1, 1));
    QCOMPARE(f.view.topRow(), rows - inSight);
}

void TableViewTest::pointerSelectsAndWheelScrolls()
{
    Fixture f(1000);
    QTest::mousePress(f.view.viewport(), Qt::LeftButton, {}, f.centreOf(2, 0));
    QTest::mouseMove(f.view.viewport(), f.centreOf(5, 1));
    QTest::mouseRelease(f.view.viewport(), Qt::LeftButton, {}, f.centreOf(5, 1));
    QModelIndexList selected = f.view.selectionModel()->selectedIndexes();
    QCOMPARE(selected.size(), 8);
    std::sort(selected.begin(), selected.end());
    QCOMPARE(cell(selected.first()), QPoint(2, 0));
    QCOMPARE(cell(selected.last()), QPoint(5, 1));

    const QPoint at = f.centreOf(1, 0);
    QWheelEvent wheel(at, f.view.viewport()->mapToGlobal(at), {}, QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(f.view.viewport(), &wheel);
    QCOMPARE(f.view.topRow(), QApplication::wheelScrollLines());
    QCOMPARE(f.view.indexAt(QPoint(1, 1)), f.at(QApplication::wheelScrollLines(), 0));
}

void TableViewTest::followsTheModel()
{
    Fixture f(3);
    QCOMPARE(f.view.verticalScrollBar()->maximum(), 0);
    f.model.append(100);
    QCOMPARE(f.view.verticalScrollBar()->maximum(), 103 - f.view.rowsInSight());
    QCOMPARE(f.view.indexAt(f.view.visualRect(f.at(4, 1)).center()), f.at(4, 1));

    f.view.scrollToBottom();
    f.model.resetTo(2);
    QCOMPARE(f.view.verticalScrollBar()->maximum(), 0);
    QCOMPARE(f.view.topRow(), 0);
    QCOMPARE(f.view.indexAt(QPoint(1, RowHeight + 1)), f.at(1, 0));
    QVERIFY(!f.view.indexAt(QPoint(1, 2 * RowHeight + 1)).isValid());
}

void TableViewTest::readsAsATable()
{
    Fixture f(100'000'002);
    QAccessibleInterface *table = QAccessible::queryAccessibleInterface(&f.view);
    QVERIFY(table);
    QCOMPARE(table->role(), QAccessible::Table);
    QAccessibleTableInterface *cells = table->tableInterface();
    QVERIFY(cells);
    QCOMPARE(cells->rowCount(), 100'000'002);
    QCOMPARE(cells->columnCount(), 2);
    QAccessibleInterface *c = cells->cellAt(3, 1);
    QVERIFY(c);
    QCOMPARE(c->text(QAccessible::Name), QStringLiteral("3:1"));
    // A cell in sight has the place it is painted at.
    const QRect painted = f.view.visualRect(f.at(3, 1));
    QCOMPARE(c->rect(), QRect(f.view.viewport()->mapToGlobal(painted.topLeft()), painted.size()));
    QCOMPARE(table->childAt(c->rect().center().x(), c->rect().center().y()), c);
    QVERIFY(!c->state().selected);

    // Everything selected: counted at once, listed only in part.
    f.view.selectAll();
    QVERIFY(c->state().selected);
    QCOMPARE(cells->selectedCellCount(), 200'000'004);
    QCOMPARE(cells->selectedCells().size(), 1000);
    QCOMPARE(cells->selectedRowCount(), 100'000'002);
    QVERIFY(cells->isColumnSelected(1));
    QVERIFY(cells->unselectRow(3));
    QVERIFY(!c->state().selected);
}

QTEST_MAIN(TableViewTest)
#include "table_view_test.moc"
