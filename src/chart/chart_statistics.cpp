#include "chart/chart_statistics.h"

#include "store/min_max_pyramid.h"

#include <limits>

namespace kal::recording {

ChartStatistics chartStatistics(const Summary &summary, double scale)
{
    if (summary.count == 0) {
        const double nan = std::numeric_limits<double>::quiet_NaN();
        return {0, nan, nan, nan, nan};
    }
    return {summary.count, summary.min * scale, summary.max * scale, summary.mean() * scale,
            summary.deviation() * scale};
}

StatisticsTexts statisticsTexts(const ChartStatistics &statistics, ValueStyle style, int decimals)
{
    StatisticsTexts texts;
    texts.count = QString::number(statistics.count);
    if (statistics.count == 0)
        return texts;
    texts.min = styledValueText(statistics.min, style, decimals);
    texts.max = styledValueText(statistics.max, style, decimals);
    texts.mean = styledValueText(statistics.mean, style, decimals);
    texts.deviation = styledValueText(statistics.deviation, style, decimals);
    return texts;
}

} // namespace kal::recording
