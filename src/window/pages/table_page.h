#pragma once
// The table page: one row per sample, elapsed time and value, computed from the store on demand.
#include <QWidget>

namespace kal::recording {
class SampleStore;
class SampleTableModel;
} // namespace kal::recording

namespace kal::app {

class TablePage : public QWidget {
    Q_OBJECT
public:
    TablePage(const recording::SampleStore &store, QWidget *parent = nullptr);

    /// Lays the table over the page once the page has its size.
    void fitTable();
    recording::SampleTableModel &model() { return *model_; }

private:
    recording::SampleTableModel *model_;
    QWidget *view_;
};

} // namespace kal::app
