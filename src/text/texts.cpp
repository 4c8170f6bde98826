#include "text/texts.h"

#include "store/clock.h"
#include "text/language.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>

namespace kal::text {
namespace {

/// The first magnitude a signed 64-bit count of milliseconds cannot hold.
constexpr double MillisecondLimit = 9'223'372'036'854'775'808.0;
constexpr int GeneralDigits = 15;
/// Fixed texts carry at most this many significant digits and integer digits.
constexpr int FixedDigits = 18;
constexpr double FixedLimit = 1e18;
const QChar NoBreakSpace(0x00A0);

/// A finite magnitude as significant digits: the first digit stands for 10^exponent.
/// Trailing zeros are dropped (one digit always remains).
struct Decimal {
    char digits[FixedDigits + 2] = {};
    int count = 0;
    int exponent = 0;
};

Decimal decimalDigits(double magnitude, int significant)
{
    char buf[64];
    const auto end =
        std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::scientific, significant - 1).ptr;
    Decimal d;
    const char *p = buf;
    for (; p != end && *p != 'e'; ++p)
        if (*p != '.')
            d.digits[d.count++] = *p;
    if (p != end && *++p == '+')
        ++p;
    std::from_chars(p, end, d.exponent);
    while (d.count > 1 && d.digits[d.count - 1] == '0')
        --d.count;
    return d;
}

/// Fixed notation of d with at least minDecimals digits after the comma.
QString fixedText(const Decimal &d, int minDecimals)
{
    QString text;
    if (d.exponent >= 0) {
        for (int i = 0; i <= d.exponent; ++i)
            text += QLatin1Char(i < d.count ? d.digits[i] : '0');
    } else {
        text += QLatin1Char('0');
    }
    QString fraction;
    for (int i = -1; i > d.exponent; --i)
        fraction += QLatin1Char('0');
    for (int i = std::max(d.exponent + 1, 0); i < d.count; ++i)
        fraction += QLatin1Char(d.digits[i]);
    while (fraction.size() < minDecimals)
        fraction += QLatin1Char('0');
    if (!fraction.isEmpty())
        text += decimalSign() + fraction;
    return text;
}

QString scientificText(const Decimal &d)
{
    QString text(QLatin1Char(d.digits[0]));
    if (d.count > 1)
        text += decimalSign() + QString::fromLatin1(d.digits + 1, d.count - 1);
    return text + QLatin1Char('E') + QString::number(d.exponent);
}

QString nonFiniteText(double v)
{
    if (std::isnan(v))
        return QStringLiteral("NAN");
    return v > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
}

QString withSign(bool negative, const QString &body)
{
    return negative ? QLatin1Char('-') + body : body;
}

/// d kept to `keep` significant digits, the dropped part rounded half away from zero.
/// Zero comes back as the single digit "0".
Decimal roundedTo(Decimal d, int keep)
{
    if (keep >= d.count)
        return d;
    const bool up = keep >= 0 && d.digits[keep] >= '5';
    d.count = std::max(keep, 0);
    if (up) {
        while (d.count > 0 && d.digits[d.count - 1] == '9')
            --d.count;
        if (d.count == 0) {
            d.digits[0] = '1';
            d.count = 1;
            ++d.exponent;
        } else {
            ++d.digits[d.count - 1];
        }
        return d;
    }
    while (d.count > 0 && d.digits[d.count - 1] == '0')
        --d.count;
    if (d.count == 0)
        d = Decimal{{'0'}, 1, 0};
    return d;
}

bool isZero(const Decimal &d)
{
    return d.count == 1 && d.digits[0] == '0';
}

QString spanText(double days, bool withMilliseconds)
{
    if (std::isnan(days))
        return nonFiniteText(days);
    const double ms = std::round(days * store::MillisecondsPerDay);
    if (!(std::fabs(ms) < MillisecondLimit))
        return nonFiniteText(ms);
    const auto total = static_cast<std::int64_t>(ms);
    const std::uint64_t magnitude =
        total < 0 ? 0 - static_cast<std::uint64_t>(total) : static_cast<std::uint64_t>(total);
    const auto field = [](std::uint64_t n, int width) {
        return QStringLiteral("%1").arg(n, width, 10, QLatin1Char('0'));
    };
    QString text = QString::number(magnitude / 3'600'000) + QLatin1Char(':') + field(magnitude / 60'000 % 60, 2)
                   + QLatin1Char(':') + field(magnitude / 1000 % 60, 2);
    if (withMilliseconds)
        text += QLatin1Char(':') + field(magnitude % 1000, 3);
    return withSign(total < 0, text);
}

} // namespace

QString elapsedTimeText(double days)
{
    return spanText(days, true);
}

QString axisTimeText(double days)
{
    return spanText(days, false);
}

QString generalValueText(double v)
{
    if (!std::isfinite(v))
        return nonFiniteText(v);
    if (v == 0)
        return QStringLiteral("0");
    // Decided on the rounded value: 999999999999999.9 rounds to 1E15 and is written so.
    const Decimal d = decimalDigits(std::fabs(v), GeneralDigits);
    const bool fixed = d.exponent >= -4 && d.exponent < GeneralDigits;
    return withSign(v < 0, fixed ? fixedText(d, 0) : scientificText(d));
}

QString fixedValueText(double v, int decimals)
{
    if (!std::isfinite(v) || std::fabs(v) >= FixedLimit)
        return generalValueText(v);
    decimals = std::clamp(decimals, 0, FixedDigits);
    // 18 significant digits at most; where the decimals ask for more, the rest are zeros.
    const Decimal digits = decimalDigits(std::fabs(v), FixedDigits);
    const Decimal d = roundedTo(digits, digits.exponent + 1 + decimals);
    return withSign(v < 0 && !isZero(d), fixedText(d, decimals));
}

QString axisValueText(double v)
{
    if (!std::isfinite(v) || std::fabs(v) >= FixedLimit)
        return generalValueText(v);
    QString text = fixedValueText(v, 6);
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(decimalSign()))
        text.chop(1);
    const qsizetype firstDigit = text.startsWith(QLatin1Char('-')) ? 1 : 0;
    qsizetype integerEnd = text.indexOf(decimalSign());
    if (integerEnd < 0)
        integerEnd = text.size();
    for (qsizetype at = integerEnd - 3; at > firstDigit; at -= 3)
        text.insert(at, NoBreakSpace);
    return text;
}

} // namespace kal::text
