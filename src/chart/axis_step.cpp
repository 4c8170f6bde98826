#include "chart/axis_step.h"

#include <cmath>
#include <initializer_list>

namespace kal::chart {
namespace {

bool positiveFinite(double v)
{
    return std::isfinite(v) && v > 0;
}

/// The smallest value of the 1-2-5 sequence clearly above step.
double next125(double step)
{
    // 10^-n as 1 / 10^n, rounded once: the Windows C library's pow(10, -1) is an ulp above 0.1.
    const double exponent = std::floor(std::log10(step));
    const double decade = exponent < 0 ? 1.0 / std::pow(10.0, -exponent) : std::pow(10.0, exponent);
    for (const double mantissa : {1.0, 2.0, 5.0, 10.0, 20.0}) {
        const double candidate = mantissa * decade;
        if (candidate > step * (1 + 1e-9))
            return candidate;
    }
    return 20.0 * decade;
}

} // namespace

double leftIncrement(bool autoY, double max, double min, int divisions)
{
    if (autoY || divisions < 1)
        return 0;
    const double step = (max - min) / divisions;
    return positiveFinite(step) ? step : 0;
}

double coarsenedStep(double step, double range, int axisPixels, int labelPixels)
{
    if (!positiveFinite(step) || !positiveFinite(range) || axisPixels <= 0 || labelPixels <= 0)
        return step;
    const auto labels = [&](double s) { return std::floor(range / s) + 1; };
    // A single label always stands, whether it fits or not.
    while (labels(step) > 1 && labels(step) * labelPixels > axisPixels)
        step = next125(step);
    return step;
}

} // namespace kal::chart
