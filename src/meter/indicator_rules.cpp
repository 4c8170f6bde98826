#include "meter/indicator_rules.h"

#include "meter/reply_parser.h"

#include <cmath>

namespace kal::meter {

namespace {

constexpr double TenThousandths = 10000.0;
constexpr qint64 DivisionsPerRange = 40; // the span 2r carries 80 divisions

/// n / d rounded to the nearest integer, a tie going to the even one (n >= 0, d > 0).
qint64 divideHalfEven(qint64 n, qint64 d)
{
    const qint64 quotient = n / d;
    const qint64 twiceRest = 2 * (n % d);
    if (twiceRest > d || (twiceRest == d && quotient % 2 != 0))
        return quotient + 1;
    return quotient;
}

/// Ten-thousandths written with a comma, trailing zeros dropped, a whole number without comma.
QString tenThousandthsText(qint64 units)
{
    QString text = QString::number(units / 10000);
    QString fraction = QStringLiteral("%1").arg(units % 10000, 4, 10, QLatin1Char('0'));
    while (fraction.endsWith(QLatin1Char('0')))
        fraction.chop(1);
    if (!fraction.isEmpty())
        text += QLatin1Char(',') + fraction;
    return text;
}

} // namespace

const QStringList &rangeItems()
{
    static const QStringList items{QStringLiteral("0,2"), QStringLiteral("2"),   QStringLiteral("20"),
                                   QStringLiteral("200"), QStringLiteral("400"), QStringLiteral("600")};
    return items;
}

double rangeValue(int index)
{
    const double number = convertField(rangeItems().value(index)).value_or(0.0);
    return std::round(number * TenThousandths) / TenThousandths;
}

int autoRangeIndex(double x)
{
    const QStringList &items = rangeItems();
    for (int i = 0; i < items.size(); ++i) {
        if (rangeValue(i) > std::fabs(x))
            return i;
    }
    return -1;
}

QString divisionPriceText(double r)
{
    // Ranges are ten-thousandths exactly; the price is worked out on whole ten-thousandths so
    // that neither r / 40 nor its rounding meets binary fractions.
    if (!(r >= 0 && r < 1e14))
        return QString();
    const qint64 rangeUnits = std::llround(r * TenThousandths);
    return tenThousandthsText(divideHalfEven(rangeUnits, DivisionsPerRange));
}

int dialDecimals(double r)
{
    if (r < 1)
        return 2;
    return r > 2 ? 0 : 1;
}

int digitDecimals(const QString &field)
{
    const qsizetype comma = field.indexOf(QLatin1Char(','));
    return static_cast<int>(comma < 0 ? field.size() : field.size() - comma - 1);
}

bool overloadLampLit(double x, double maxValue)
{
    return std::fabs(x) > maxValue;
}

} // namespace kal::meter
