#include "alarms/alarm_condition.h"

namespace kal::alarms {

const char *csvWord(AlarmCondition condition)
{
    switch (condition) {
    case AlarmCondition::Low:
        return "low";
    case AlarmCondition::High:
        return "high";
    case AlarmCondition::Overload:
        return "overload";
    case AlarmCondition::Silent:
        return "silent";
    }
    return "";
}

QString bannerText(AlarmCondition condition)
{
    switch (condition) {
    case AlarmCondition::Low:
        return QStringLiteral("Ниже предела");
    case AlarmCondition::High:
        return QStringLiteral("Выше предела");
    case AlarmCondition::Overload:
        return QStringLiteral("Перегрузка");
    case AlarmCondition::Silent:
        return QStringLiteral("Нет показаний");
    }
    return QString();
}

} // namespace kal::alarms
