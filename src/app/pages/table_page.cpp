#include "app/pages/table_page.h"

#include "app/controls.h"
#include "app/pages/page_tools.h"
#include "recording/sample_table_model.h"

#include <QHeaderView>
#include <QTableView>

namespace kal::app {

TablePage::TablePage(const recording::SampleStore &store, QWidget *parent)
    : QWidget(parent), model_(new recording::SampleTableModel(store, this))
{
    auto *view = placed(new QTableView(this), "StringGrid1");
    view->setAccessibleName(QStringLiteral("Таблица"));
    view->setModel(model_);
    view->setItemDelegate(new FixedCellsDelegate(view));
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Row 0 and column 0 of the model are the table's fixed title cells; Qt's own headers stay hidden.
    view->horizontalHeader()->hide();
    view->verticalHeader()->hide();
    // Fixed row heights keep a view of millions of rows instant to scroll.
    view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    view->verticalHeader()->setDefaultSectionSize(20);
    view->setColumnWidth(0, 160);
    view->setColumnWidth(1, 200);
    view_ = view;
}

void TablePage::fitTable()
{
    view_->setGeometry(rect());
}

} // namespace kal::app
