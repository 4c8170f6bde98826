#include "chart/alarm_marks.h"

#include "chart/store_series.h"
#include "store/sample_store.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace kal::chart {

QColor sampleMarkColor(store::SampleMark mark)
{
    switch (mark) {
    case store::SampleMark::None:
        break;
    case store::SampleMark::Low:
        return QColor(0x1e, 0x64, 0xc8);
    case store::SampleMark::High:
        return QColor(0xe0, 0x60, 0x00);
    case store::SampleMark::Overload:
        return QColor(0x9b, 0x30, 0xb0);
    case store::SampleMark::Silent:
        return QColor(0x70, 0x70, 0x70);
    case store::SampleMark::Trigger:
        return QColor(0x10, 0x90, 0x30);
    }
    return QColor();
}

AlarmMarks::AlarmMarks(const StoreSeries &series, const store::SampleStore &store)
    : QCPAbstractPlottable(series.keyAxis(), series.valueAxis()), store_(store), series_(series)
{
    setLayer(QStringLiteral("grid"));
    setAntialiased(false);
}

void AlarmMarks::setLimits(std::optional<double> low, std::optional<double> high)
{
    low_ = low;
    high_ = high;
}

QCPRange AlarmMarks::getKeyRange(bool &foundRange, QCP::SignDomain) const
{
    foundRange = false;
    return {};
}

QCPRange AlarmMarks::getValueRange(bool &foundRange, QCP::SignDomain, const QCPRange &) const
{
    foundRange = false;
    return {};
}

double AlarmMarks::runEnd(std::size_t r) const
{
    const std::vector<store::SampleMarks::Run> &runs = marks_->runs();
    const std::uint32_t last = store_.count();
    const std::uint32_t end = r + 1 < runs.size() ? std::min(runs[r + 1].first, last) : last;
    return store_.at(end).time;
}

void AlarmMarks::draw(QCPPainter *painter)
{
    if (!keyAxis() || !valueAxis())
        return;
    const QRectF area = clipRect();
    if (marks_ && store_.count() > 0)
        drawBands(painter, area);
    drawLimit(painter, area, low_, store::SampleMark::Low);
    drawLimit(painter, area, high_, store::SampleMark::High);
}

void AlarmMarks::drawBands(QCPPainter *painter, const QRectF &area) const
{
    const std::vector<store::SampleMarks::Run> &runs = marks_->runs();
    const std::uint32_t count = store_.count();
    const QCPRange shown = keyAxis()->range();
    // Runs in time order, as the samples they start at: skip those that end before the view.
    std::size_t r = std::partition_point(runs.begin(), runs.end(),
                                         [&](const store::SampleMarks::Run &run) {
                                             return runEnd(std::size_t(&run - runs.data())) < shown.lower;
                                         })
                    - runs.begin();
    int lastRight = std::numeric_limits<int>::min();
    for (; r < runs.size() && runs[r].first <= count; ++r) {
        const double start = store_.at(runs[r].first).time;
        if (start > shown.upper)
            break;
        const store::SampleMark mark = runs[r].mark;
        if (mark == store::SampleMark::None || !std::isfinite(start))
            continue;
        const QColor color = sampleMarkColor(mark);
        const int left = int(std::lround(keyAxis()->coordToPixel(start)));
        if (mark == store::SampleMark::Trigger) {
            painter->setPen(QPen(color, 2));
            painter->drawLine(QLineF(left, area.top(), left, area.bottom()));
            continue;
        }
        const double endTime = runEnd(r);
        const int right =
            std::max(left, int(std::lround(keyAxis()->coordToPixel(std::isfinite(endTime) ? endTime : start))));
        if (right <= lastRight)
            continue;
        const int from = std::max(left, lastRight);
        QColor tint = color;
        tint.setAlpha(40);
        painter->fillRect(QRectF(from, area.top(), right - from + 1, area.height()), tint);
        painter->setPen(QPen(color, 1));
        painter->drawLine(QLineF(left, area.top(), left, area.bottom()));
        painter->drawLine(QLineF(right, area.top(), right, area.bottom()));
        lastRight = right;
    }
}

void AlarmMarks::drawLimit(QCPPainter *painter, const QRectF &area, std::optional<double> limit,
                           store::SampleMark side) const
{
    if (!limit)
        return;
    const double y = valueAxis()->coordToPixel(*limit * series_.scale());
    if (!std::isfinite(y) || y < area.top() || y > area.bottom())
        return;
    painter->setPen(QPen(sampleMarkColor(side), 1, Qt::DashLine));
    painter->drawLine(QLineF(area.left(), y, area.right(), y));
}

} // namespace kal::chart
