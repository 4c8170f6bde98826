#pragma once
// The table page: one row per sample, elapsed time and value, computed from the store on demand;
// rows taken under an alarm are tinted in its colour.
#include <QWidget>

namespace kal::store {
class SampleStore;
class SampleMarks;
} // namespace kal::store
namespace kal::text {
class SampleTableModel;
} // namespace kal::text

namespace kal::window {

class TablePage : public QWidget {
    Q_OBJECT
public:
    /// Rows of `store`'s samples, tinted where `marks` hold an alarm or a start.
    TablePage(const store::SampleStore &store, const store::SampleMarks &marks, QWidget *parent = nullptr);

    /// Lays the table over the page once the page has its size.
    void fitTable();
    text::SampleTableModel &model() { return *model_; }

protected:
    void changeEvent(QEvent *event) override;

private:
    text::SampleTableModel *model_;
    QWidget *view_;
};

} // namespace kal::window
