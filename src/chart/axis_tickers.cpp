#include "chart/axis_tickers.h"

#include "store/clock.h"
#include "text/texts.h"

#include <cmath>
#include <iterator>

namespace kal::chart {
namespace {

struct TimeStep {
    double seconds;
    int subTicks;
};

constexpr TimeStep TimeSteps[] = {
    {1, 4},   {2, 1},   {5, 4},    {10, 1},   {15, 2},   {30, 2},    {60, 3},    {120, 3},   {300, 4},
    {600, 1}, {900, 2}, {1800, 2}, {3600, 3}, {7200, 1}, {10800, 2}, {21600, 2}, {43200, 3}, {86400, 3},
};

/// More ticks than this on one axis means a step that no longer fits the range.
constexpr double MaxFixedTicks = 1000;

} // namespace

double ElapsedTimeTicker::getTickStep(const QCPRange &range)
{
    const double exactSeconds = range.size() * store::SecondsPerDay / (tickCount() + 1e-10);
    if (exactSeconds > TimeSteps[std::size(TimeSteps) - 1].seconds)
        return cleanMantissa(exactSeconds / store::SecondsPerDay);
    QVector<double> candidates;
    for (const TimeStep &s : TimeSteps)
        candidates.append(s.seconds);
    return pickClosest(exactSeconds, candidates) / store::SecondsPerDay;
}

int ElapsedTimeTicker::getSubTickCount(double tickStep)
{
    const double seconds = tickStep * store::SecondsPerDay;
    for (const TimeStep &s : TimeSteps)
        if (std::fabs(seconds - s.seconds) < 1e-6 * s.seconds)
            return s.subTicks;
    return QCPAxisTicker::getSubTickCount(tickStep);
}

QString ElapsedTimeTicker::getTickLabel(double tick, const QLocale &, QChar, int)
{
    return text::axisTimeText(tick);
}

double ValueTicker::getTickStep(const QCPRange &range)
{
    if (fixedStep_ > 0 && range.size() / fixedStep_ <= MaxFixedTicks)
        return fixedStep_;
    return QCPAxisTicker::getTickStep(range);
}

QString ValueTicker::getTickLabel(double tick, const QLocale &, QChar, int)
{
    return text::axisValueText(tick);
}

} // namespace kal::chart
