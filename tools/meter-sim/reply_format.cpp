#include "reply_format.h"

#include <QString>

#include <algorithm>
#include <cmath>

namespace kal::metersim {

namespace {

// Largest magnitude whose digits fill `digits` places with no decimal point.
double largestFitting(int digits)
{
    return std::pow(10.0, digits) - 1.0;
}

QByteArray signText(double value, SignStyle style)
{
    if (value < 0)
        return QByteArrayLiteral("-");
    switch (style) {
    case SignStyle::Plus:
        return QByteArrayLiteral("+");
    case SignStyle::Blank:
        return QByteArrayLiteral(" ");
    case SignStyle::None:
        break;
    }
    return {};
}

} // namespace

QByteArray valueField(double value, int width, SignStyle style)
{
    const QByteArray sign = signText(value, style);
    const int digitPlaces = width - static_cast<int>(sign.size());
    const double magnitude = std::min(std::fabs(value), largestFitting(digitPlaces));
    // Try the most decimals first; rounding up (9.999996 -> 10.00000) can cost a place.
    for (int decimals = digitPlaces - 2; decimals >= 1; --decimals) {
        const QByteArray text = QByteArray::number(magnitude, 'f', decimals);
        if (text.size() == digitPlaces)
            return sign + text;
    }
    const QByteArray whole = QByteArray::number(std::llround(magnitude));
    return sign + QByteArray(digitPlaces - whole.size(), '0') + whole;
}

QByteArray replyLine(double value, char unit, bool alternating, SignStyle style)
{
    const QByteArray field =
        alternating ? "A" + valueField(value, FieldWidth - 1, SignStyle::None) : valueField(value, FieldWidth, style);
    return field + unit + "\r\n";
}

QByteArray overloadLine()
{
    return QByteArray(FieldWidth - 1, ' ') + "OL\r\n";
}

QByteArray malformedLine(char unit)
{
    return QByteArrayLiteral("+1.2.345") + unit + "\r\n";
}

} // namespace kal::metersim
