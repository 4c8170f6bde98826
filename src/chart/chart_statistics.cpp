#include "chart/chart_statistics.h"

#include "store/min_max_pyramid.h"

#include <limits>

namespace kal::chart {

ChartStatistics chartStatistics(const store::Summary &summary, double scale)
{
    if (summary.count == 0) {
        const double nan = std::numeric_limits<double>::quiet_NaN();
        return {0, nan, nan, nan, nan};
    }
    return {summary.count, summary.min * scale, summary.max * scale, summary.mean() * scale,
            summary.deviation() * scale};
}

StatisticsTexts statisticsTexts(const ChartStatistics &statistics, text::ValueStyle style, int decimals)
{
    StatisticsTexts texts;
    texts.count = QString::number(statistics.count);
    if (statistics.count == 0)
        return texts;
    texts.min = text::styledValueText(statistics.min, style, decimals);
    texts.max = text::styledValueText(statistics.max, style, decimals);
    texts.mean = text::styledValueText(statistics.mean, style, decimals);
    texts.deviation = text::styledValueText(statistics.deviation, style, decimals);
    return texts;
}

} // namespace kal::chart
