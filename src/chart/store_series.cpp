#include "chart/store_series.h"

#include "store/min_max_pyramid.h"

#include <cmath>
#include <limits>

namespace kal::chart {
namespace {

constexpr double Nan = std::numeric_limits<double>::quiet_NaN();

} // namespace

StoreSeries::StoreSeries(QCPAxis *keyAxis, QCPAxis *valueAxis, const store::MinMaxPyramid &pyramid)
    : QCPAbstractPlottable(keyAxis, valueAxis), pyramid_(pyramid)
{
    setSelectable(QCP::stNone);
}

int StoreSeries::dataCount() const
{
    return static_cast<int>(pyramid_.size());
}

QPointF StoreSeries::point(int k) const
{
    const store::Sample &s = pyramid_.order().at(static_cast<std::uint32_t>(k));
    const double y = s.value * scale_;
    return {s.time, std::isfinite(y) ? y : Nan};
}

double StoreSeries::selectTest(const QPointF &, bool, QVariant *) const
{
    return -1; // never selected: clicks go on to the axis rect, which drags
}

QCPRange StoreSeries::getKeyRange(bool &foundRange, QCP::SignDomain) const
{
    const store::TimeOrder &order = pyramid_.order();
    foundRange = order.size() > 0;
    return foundRange ? QCPRange(order.at(0).time, order.at(order.size() - 1).time) : QCPRange();
}

QCPRange StoreSeries::getValueRange(bool &foundRange, QCP::SignDomain, const QCPRange &) const
{
    const store::Summary s = pyramid_.summary(0, pyramid_.size());
    foundRange = s.count > 0;
    return foundRange ? QCPRange(s.min * scale_, s.max * scale_) : QCPRange();
}

void StoreSeries::draw(QCPPainter *painter)
{
    QCPAxis *keys = keyAxis();
    if (!keys || !valueAxis() || pyramid_.size() == 0)
        return;
    const QCPRange shown = keys->range();
    const store::TimeOrder &order = pyramid_.order();
    const std::uint32_t first = order.lowerBound(shown.lower);
    const std::uint32_t last = order.upperBound(shown.upper);
    const int columns = std::max(
        1, static_cast<int>(std::ceil(std::fabs(keys->coordToPixel(shown.upper) - keys->coordToPixel(shown.lower)))));
    lines_.clear();
    // One point beyond each edge, so the line runs on out of sight as it does within.
    const std::uint32_t before = first > 0 ? first - 1 : first;
    const std::uint32_t after = last < order.size() ? last + 1 : last;
    if (last - first < static_cast<std::uint32_t>(columns)) {
        pointLines(before, after);
        if (preparePen(painter))
            drawLines(painter);
        return;
    }
    spans_.clear();
    if (before < first)
        addSpanPoint(before);
    envelopeSpans(shown, columns);
    if (last < after)
        addSpanPoint(last);
    if (preparePen(painter))
        drawSpans(painter);
}

void StoreSeries::pointLines(std::uint32_t first, std::uint32_t last)
{
    for (std::uint32_t p = first; p < last; ++p)
        addPoint(p);
}

void StoreSeries::envelopeSpans(const QCPRange &keys, int columns)
{
    pyramid_.columns(keys.lower, keys.upper, columns, columns_);
    const double width = keys.size() / columns;
    for (int c = 0; c < columns; ++c)
        addColumn(keyAxis()->coordToPixel(keys.lower + (c + 0.5) * width), columns_[static_cast<std::size_t>(c)]);
}

void StoreSeries::addColumn(double x, const store::Column &column)
{
    const store::Summary &s = column.summary;
    if (column.first == column.last)
        return; // no sample falls here: the line runs on to the next column that has one
    constexpr BandSpan Gap{Nan, Nan, Nan};
    if (s.count == 0) {
        spans_.push_back(Gap);
        return;
    }
    // A column with a gap inside stands alone: the line breaks on both sides of it.
    const bool gapInside = s.count < column.last - column.first;
    if (gapInside)
        spans_.push_back(Gap);
    const double low = valueAxis()->coordToPixel(s.min * scale_);
    const double high = valueAxis()->coordToPixel(s.max * scale_);
    spans_.push_back({x, std::min(low, high), std::max(low, high)});
    if (gapInside)
        spans_.push_back(Gap);
}

QPointF StoreSeries::pixelAt(std::uint32_t position) const
{
    const store::Sample &s = pyramid_.order().at(position);
    const double y = s.value * scale_;
    return std::isfinite(y) ? coordsToPixels(s.time, y) : QPointF(Nan, Nan);
}

void StoreSeries::addPoint(std::uint32_t position)
{
    lines_.append(pixelAt(position));
}

void StoreSeries::addSpanPoint(std::uint32_t position)
{
    const QPointF p = pixelAt(position);
    spans_.push_back({p.x(), p.y(), p.y()});
}

void StoreSeries::addGap()
{
    lines_.append(QPointF(Nan, Nan));
}

void StoreSeries::spansToLines()
{
    for (const BandSpan &span : spans_) {
        if (std::isnan(span.x)) {
            addGap();
            continue;
        }
        const bool fromTop =
            lines_.isEmpty() || std::isnan(lines_.constLast().y())
            || std::fabs(lines_.constLast().y() - span.top) <= std::fabs(lines_.constLast().y() - span.bottom);
        lines_.append(QPointF(span.x, fromTop ? span.top : span.bottom));
        if (span.top != span.bottom)
            lines_.append(QPointF(span.x, fromTop ? span.bottom : span.top));
    }
}

bool StoreSeries::preparePen(QCPPainter *painter) const
{
    painter->setPen(pen());
    painter->setBrush(Qt::NoBrush);
    if (painter->pen().style() == Qt::NoPen || painter->pen().color().alpha() == 0)
        return false;
    applyDefaultAntialiasingHint(painter);
    // On screen a one-pixel line draws as a cosmetic one: the same look, much faster.
    if (!painter->modes().testFlag(QCPPainter::pmVectorized) && qFuzzyCompare(painter->pen().widthF(), 1.0)) {
        QPen cosmetic = painter->pen();
        cosmetic.setWidth(0);
        painter->setPen(cosmetic);
    }
    return true;
}

void StoreSeries::drawSpans(QCPPainter *painter)
{
    // On screen a one-pixel solid line is painted as a picture; on paper, or with a wider or
    // patterned pen, the spans are drawn as the line they make.
    const QPen &line = painter->pen();
    if (painter->modes().testFlag(QCPPainter::pmVectorized) || line.widthF() > 1 || line.style() != Qt::SolidLine) {
        spansToLines();
        drawLines(painter);
        return;
    }
    // An antialiased painter is shifted by half a pixel, so that a line at a whole coordinate
    // lies on a row of pixels. The picture is placed on whole pixels, its rows shifted instead:
    // the band then lies where that line would.
    const double shift = painter->antialiasing() ? 0.5 : 0.0;
    for (BandSpan &span : spans_) {
        span.top += shift;
        span.bottom += shift;
    }
    const QRectF area = clipRect();
    const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
    const QRectF painted = paintBand(spans_, area, line.color(), ratio, band_);
    if (painted.isEmpty())
        return;
    const QRectF source(0, (painted.top() - area.top()) * ratio, band_.width(), painted.height() * ratio);
    painter->drawImage(painted.translated(-shift, -shift), band_, source);
}

void StoreSeries::drawLines(QCPPainter *painter) const
{
    qsizetype start = 0;
    for (qsizetype i = 0; i <= lines_.size(); ++i) {
        if (i < lines_.size() && !std::isnan(lines_.at(i).y()))
            continue;
        if (i > start)
            painter->drawPolyline(lines_.constData() + start, static_cast<int>(i - start));
        start = i + 1;
    }
}

void StoreSeries::drawLegendIcon(QCPPainter *painter, const QRectF &rect) const
{
    painter->setPen(pen());
    painter->drawLine(QLineF(rect.left(), rect.center().y(), rect.right(), rect.center().y()));
}

} // namespace kal::chart
