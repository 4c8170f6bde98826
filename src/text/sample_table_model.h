#pragma once
// The sample table's model: reads the store, computes each cell's text on demand.
#include "store/sample_marks.h"
#include "text/value_texts.h"

#include <QAbstractTableModel>

namespace kal::store {
class SampleStore;
class SampleMarks;
} // namespace kal::store

namespace kal::text {

/// Row 0 holds the titles "Время" / "Значение"; rows 1..count() the samples; one empty row follows.
/// A sample's mark, when marks are given, is its row's MarkRole and, in words, its cells' description.
/// rowCount() == nextIndex + 1 once the store's change has been announced by samplesAppended()
/// or storeReset(). Column 0 and row 0 are the fixed title cells. No text is kept per row.
class SampleTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    /// The row's SampleMark, as an int.
    static constexpr int MarkRole = Qt::UserRole + 1;

    explicit SampleTableModel(const store::SampleStore &store, const store::SampleMarks *marks = nullptr,
                              QObject *parent = nullptr);

    void setValueStyle(ValueStyle style, int decimals = 6);
    ValueStyle valueStyle() const { return style_; }
    /// The text of cell (column, row), "" where no text stands.
    QString cellText(int column, int row) const;
    /// The mark of row `row`'s sample; None on the title and empty rows.
    store::SampleMark rowMark(int row) const;

    /// Announce samples appended to the store: inserts just their rows, cheap per tick.
    void samplesAppended();
    /// Announce any other change (clear, a bulk load): a model reset.
    void storeReset();
    /// Announce a language change: every shown cell is written again (titles, decimal sign).
    void retranslate();

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    int storeRows() const;

    const store::SampleStore &store_;
    const store::SampleMarks *marks_;
    ValueStyle style_ = ValueStyle::General;
    int decimals_ = 6;
    int shownRows_ = 2;
};

} // namespace kal::text
