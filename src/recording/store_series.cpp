#include "recording/store_series.h"

#include "recording/min_max_pyramid.h"

#include <cmath>
#include <limits>

namespace kal::recording {
namespace {

constexpr double Nan = std::numeric_limits<double>::quiet_NaN();

} // namespace

StoreSeries::StoreSeries(QCPAxis *keyAxis, QCPAxis *valueAxis, const MinMaxPyramid &pyramid)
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
    const Sample &s = pyramid_.order().at(static_cast<std::uint32_t>(k));
    const double y = s.value * scale_;
    return {s.time, std::isfinite(y) ? y : Nan};
}

double StoreSeries::selectTest(const QPointF &, bool, QVariant *) const
{
    return -1; // never selected: clicks go on to the axis rect, which drags
}

QCPRange StoreSeries::getKeyRange(bool &foundRange, QCP::SignDomain) const
{
    const TimeOrder &order = pyramid_.order();
    foundRange = order.size() > 0;
    return foundRange ? QCPRange(order.at(0).time, order.at(order.size() - 1).time) : QCPRange();
}

QCPRange StoreSeries::getValueRange(bool &foundRange, QCP::SignDomain, const QCPRange &) const
{
    const Summary s = pyramid_.summary(0, pyramid_.size());
    foundRange = s.count > 0;
    return foundRange ? QCPRange(s.min * scale_, s.max * scale_) : QCPRange();
}

void StoreSeries::draw(QCPPainter *painter)
{
    QCPAxis *keys = keyAxis();
    if (!keys || !valueAxis() || pyramid_.size() == 0)
        return;
    const QCPRange shown = keys->range();
    const TimeOrder &order = pyramid_.order();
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
    } else {
        if (before < first)
            addPoint(before);
        envelopeLines(shown, columns);
        if (last < after)
            addPoint(last);
    }
    drawLines(painter);
}

void StoreSeries::pointLines(std::uint32_t first, std::uint32_t last)
{
    for (std::uint32_t p = first; p < last; ++p)
        addPoint(p);
}

void StoreSeries::envelopeLines(const QCPRange &keys, int columns)
{
    pyramid_.columns(keys.lower, keys.upper, columns, columns_);
    const double width = keys.size() / columns;
    for (int c = 0; c < columns; ++c)
        addColumn(keyAxis()->coordToPixel(keys.lower + (c + 0.5) * width), columns_[static_cast<std::size_t>(c)]);
}

void StoreSeries::addColumn(double x, const Column &column)
{
    const Summary &s = column.summary;
    if (column.first == column.last)
        return; // no sample falls here: the line runs on to the next column that has one
    if (s.count == 0) {
        addGap();
        return;
    }
    const bool gapInside = s.count < column.last - column.first;
    if (gapInside)
        addGap();
    const double low = valueAxis()->coordToPixel(s.min * scale_);
    const double high = valueAxis()->coordToPixel(s.max * scale_);
    // Enter the span at the end nearer to where the line comes from.
    const bool fromLow = lines_.isEmpty() || std::isnan(lines_.constLast().y())
                         || std::fabs(lines_.constLast().y() - low) <= std::fabs(lines_.constLast().y() - high);
    lines_.append(QPointF(x, fromLow ? low : high));
    lines_.append(QPointF(x, fromLow ? high : low));
    if (gapInside)
        addGap();
}

void StoreSeries::addPoint(std::uint32_t position)
{
    const Sample &s = pyramid_.order().at(position);
    const double y = s.value * scale_;
    lines_.append(std::isfinite(y) ? coordsToPixels(s.time, y) : QPointF(Nan, Nan));
}

void StoreSeries::addGap()
{
    lines_.append(QPointF(Nan, Nan));
}

void StoreSeries::drawLines(QCPPainter *painter) const
{
    painter->setPen(pen());
    painter->setBrush(Qt::NoBrush);
    if (painter->pen().style() == Qt::NoPen || painter->pen().color().alpha() == 0)
        return;
    applyDefaultAntialiasingHint(painter);
    // On screen a one-pixel line draws as a cosmetic one: the same look, much faster.
    if (!painter->modes().testFlag(QCPPainter::pmVectorized) && qFuzzyCompare(painter->pen().widthF(), 1.0)) {
        QPen cosmetic = painter->pen();
        cosmetic.setWidth(0);
        painter->setPen(cosmetic);
    }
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

} // namespace kal::recording
