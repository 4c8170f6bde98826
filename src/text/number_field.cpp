#include "text/number_field.h"

#include "text/user_error.h"

#include <limits>

namespace kal::text {
namespace {

constexpr int DefaultIntervalMs = 1000;
constexpr int EmptyDivisions = 1;

[[noreturn]] void notAnInteger(const QString &text)
{
    throw kal::UserError(QStringLiteral("'%1' is not a valid integer value").arg(text));
}

bool isDigit(QChar c)
{
    return c.unicode() >= '0' && c.unicode() <= '9';
}

} // namespace

bool acceptsKey(QChar key)
{
    return isDigit(key) || key == QLatin1Char('\b');
}

int toInteger(const QString &text)
{
    qsizetype at = 0;
    const bool negative = text.startsWith(QLatin1Char('-'));
    if (negative || text.startsWith(QLatin1Char('+')))
        at = 1;
    if (at == text.size())
        notAnInteger(text);
    // Accumulate the magnitude in 64 bits; more than 32 bits is already out of range.
    const long long limit =
        negative ? -static_cast<long long>(std::numeric_limits<int>::min()) : std::numeric_limits<int>::max();
    long long magnitude = 0;
    for (; at < text.size(); ++at) {
        const QChar c = text.at(at);
        if (!isDigit(c))
            notAnInteger(text);
        magnitude = magnitude * 10 + (c.unicode() - '0');
        if (magnitude > limit)
            notAnInteger(text);
    }
    return static_cast<int>(negative ? -magnitude : magnitude);
}

QString clampedText(const QString &text, int lo, int hi)
{
    if (text.isEmpty())
        return text;
    const int value = toInteger(text);
    if (value > hi)
        return QString::number(hi);
    if (value < lo)
        return QString::number(lo);
    return text;
}

int intervalFromText(const QString &text)
{
    return text.isEmpty() ? DefaultIntervalMs : toInteger(text);
}

int intervalPosition(int intervalMs)
{
    const int quotient = intervalMs / 100;
    const int remainder = intervalMs % 100;
    const int away = intervalMs < 0 ? -1 : 1;
    const int half = remainder * away; // |remainder|
    if (half > 50 || (half == 50 && quotient % 2 != 0))
        return quotient + away;
    return quotient;
}

QString intervalTextForPosition(int position)
{
    return QString::number(position * 100);
}

int divisionsFromText(const QString &text)
{
    return text.isEmpty() ? EmptyDivisions : toInteger(text);
}

} // namespace kal::text
