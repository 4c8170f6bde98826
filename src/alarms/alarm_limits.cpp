#include "alarms/alarm_limits.h"

#include "alarms/field_values.h"
#include "text/texts.h"
#include "text/user_error.h"
#include <QCoreApplication>

namespace kal::alarms {
namespace {

std::optional<double> limitFromField(const QString &text, const QString &caption)
{
    if (text.trimmed().isEmpty())
        return std::nullopt;
    const std::optional<double> limit = decimalFromText(text);
    if (!limit)
        throw UserError(QCoreApplication::translate("kal::alarms::AlarmLimits", "%1 «%2» — не число.")
                            .arg(caption, text.trimmed()));
    return limit;
}

} // namespace

AlarmLimits parseAlarmLimits(const QString &lowText, const QString &highText, const QString &holdText)
{
    AlarmLimits limits;
    limits.low = limitFromField(lowText, QCoreApplication::translate("kal::alarms::AlarmLimits", "Нижний предел"));
    limits.high = limitFromField(highText, QCoreApplication::translate("kal::alarms::AlarmLimits", "Верхний предел"));
    // Equal limits leave no reading inside, so they are refused as crossed ones are.
    if (limits.low && limits.high && *limits.low >= *limits.high)
        throw UserError(
            QCoreApplication::translate("kal::alarms::AlarmLimits", "Нижний предел %1 не меньше верхнего %2.")
                .arg(text::generalValueText(*limits.low), text::generalValueText(*limits.high)));
    limits.holdSeconds =
        secondsFromField(holdText, QCoreApplication::translate("kal::alarms::AlarmLimits", "Дольше, с"));
    return limits;
}

} // namespace kal::alarms
