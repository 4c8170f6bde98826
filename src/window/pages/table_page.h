#pragma once
// The table page: one row per sample, elapsed time and value, computed from the store on demand;
// rows taken under an alarm are tinted in its colour.
#include <QWidget>

namespace kal::recording {
class SampleStore;
class SampleMarks;
class SampleTableModel;
} // namespace kal::recording

namespace kal::app {

class TablePage : public QWidget {
    Q_OBJECT
public:
    /// Rows of `store`'s samples, tinted where `marks` hold an alarm or a start.
    TablePage(const recording::SampleStore &store, const recording::SampleMarks &marks, QWidget *parent = nullptr);

    /// Lays the table over the page once the page has its size.
    void fitTable();
    recording::SampleTableModel &model() { return *model_; }

private:
    recording::SampleTableModel *model_;
    QWidget *view_;
};

} // namespace kal::app
