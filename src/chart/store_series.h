#pragma once
// The chart's one series: the recording drawn straight from the store through its min/max summary.
#include "chart/band_picture.h"

#include <QImage>
#include <QPointF>
#include <QVector>
#include <qcustomplot.h>
#include <vector>

namespace kal::store {
class MinMaxPyramid;
struct Column;
} // namespace kal::store

namespace kal::chart {

/// A line plottable that keeps no points of its own. Where the visible time range holds
/// fewer samples than the plot has pixel columns, it draws them point for point as a
/// polyline; otherwise the vertical min–max span of each pixel column, joined column to
/// column, so no spike is lost: on screen painted pixel by pixel (paintBand), on paper as a
/// line. Non-finite values break the line. A redraw costs O(width · log N) to find the spans
/// and the same to paint them, whatever their height.
class StoreSeries : public QCPAbstractPlottable {
    Q_OBJECT
public:
    StoreSeries(QCPAxis *keyAxis, QCPAxis *valueAxis, const store::MinMaxPyramid &pyramid);

    /// The factor between stored values and the value axis (1000 for the millivolt scale).
    void setScale(double scale) { scale_ = scale; }
    double scale() const { return scale_; }

    /// The points in time order: the samples with a finite time.
    int dataCount() const;
    /// Point k: (time, value x scale), the value NaN where the reading is not finite.
    QPointF point(int k) const;

    double selectTest(const QPointF &pos, bool onlySelectable, QVariant *details = nullptr) const override;
    QCPRange getKeyRange(bool &foundRange, QCP::SignDomain inSignDomain = QCP::sdBoth) const override;
    QCPRange getValueRange(bool &foundRange, QCP::SignDomain inSignDomain = QCP::sdBoth,
                           const QCPRange &inKeyRange = QCPRange()) const override;

protected:
    void draw(QCPPainter *painter) override;
    void drawLegendIcon(QCPPainter *painter, const QRectF &rect) const override;

private:
    void pointLines(std::uint32_t first, std::uint32_t last);
    void envelopeSpans(const QCPRange &keys, int columns);
    void addColumn(double x, const store::Column &column);
    /// The pixel of the sample at `position`; NaN where its value is not finite.
    QPointF pixelAt(std::uint32_t position) const;
    void addPoint(std::uint32_t position);
    void addSpanPoint(std::uint32_t position);
    void addGap();
    /// Sets the line's pen; false when there is nothing to draw with.
    bool preparePen(QCPPainter *painter) const;
    void drawLines(QCPPainter *painter) const;
    void drawSpans(QCPPainter *painter);
    /// The spans as one line: each entered at the end nearer to where the line comes from.
    void spansToLines();

    const store::MinMaxPyramid &pyramid_;
    double scale_ = 1;
    QVector<QPointF> lines_;             ///< pixel points of one draw, kept for the next
    std::vector<BandSpan> spans_;        ///< the column spans of one draw, kept for the next
    QImage band_;                        ///< their picture, kept for the next
    std::vector<store::Column> columns_; ///< summaries of one draw, kept for the next
};

} // namespace kal::chart
