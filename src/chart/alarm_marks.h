#pragma once
// What the chart shows of alarms behind the recording: the limits as dashed lines, each alarm as a
// tinted band from the first sample taken under it to the first after it, edged at both ends, and the
// start of a waiting recording as a green line.
#include "store/sample_marks.h"

#include <QColor>
#include <qcustomplot.h>

#include <optional>

namespace kal::store {
class SampleStore;
} // namespace kal::store
namespace kal::chart {

class StoreSeries;

/// The colour of a mark, the same on the chart and in the table; invalid for None.
QColor sampleMarkColor(store::SampleMark mark);

/// A plottable with no data of its own: it reads the marks and the store's times at each draw, and
/// stretches no axis. Bands narrower than a pixel fall on the pixel before them, so a flapping alarm
/// over a week costs at most one rectangle a pixel column.
class AlarmMarks : public QCPAbstractPlottable {
    Q_OBJECT
public:
    /// Drawn on the grid layer, under `series`, whose scale it follows.
    AlarmMarks(const StoreSeries &series, const store::SampleStore &store);

    /// The marks drawn; none when null.
    void setMarks(const store::SampleMarks *marks) { marks_ = marks; }
    /// The limits, as stored values; a side without one draws no line.
    void setLimits(std::optional<double> low, std::optional<double> high);

    double selectTest(const QPointF &, bool, QVariant * = nullptr) const override { return -1; }
    QCPRange getKeyRange(bool &foundRange, QCP::SignDomain = QCP::sdBoth) const override;
    QCPRange getValueRange(bool &foundRange, QCP::SignDomain = QCP::sdBoth,
                           const QCPRange & = QCPRange()) const override;

protected:
    void draw(QCPPainter *painter) override;
    void drawLegendIcon(QCPPainter *, const QRectF &) const override {}

private:
    void drawBands(QCPPainter *painter, const QRectF &area) const;
    void drawLimit(QCPPainter *painter, const QRectF &area, std::optional<double> limit, store::SampleMark side) const;
    /// The time where run `r` ends: the first sample of the next run, or the last sample.
    double runEnd(std::size_t r) const;

    const store::SampleStore &store_;
    const store::SampleMarks *marks_ = nullptr;
    std::optional<double> low_;
    std::optional<double> high_;
    const StoreSeries &series_;
};

} // namespace kal::chart
