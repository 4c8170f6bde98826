#include "widgets/number_text.h"

#include "text/language.h"

#include <QtGlobal>

namespace kal::widgets {

namespace {
// Far beyond what any display shows; keeps a wild setting from building a huge text.
constexpr int kMaxDecimals = 30;

// "-0.00" and the like: a minus sign before nothing but zeros.
bool isNegativeZero(const QString &text)
{
    if (!text.startsWith(QLatin1Char('-')))
        return false;
    for (qsizetype i = 1; i < text.size(); ++i) {
        if (text[i] != QLatin1Char('0') && text[i] != QLatin1Char('.'))
            return false;
    }
    return true;
}
} // namespace

QString commaFixed(double v, int decimals)
{
    QString text = QString::number(v, 'f', qBound(0, decimals, kMaxDecimals));
    if (isNegativeZero(text))
        text.remove(0, 1);
    text.replace(QLatin1Char('.'), text::decimalSign());
    return text;
}

} // namespace kal::widgets
