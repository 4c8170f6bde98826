#include "alarms/alarm_condition.h"

#include "text/mark_texts.h"

namespace kal::alarms {

recording::SampleMark sampleMarkOf(AlarmCondition condition)
{
    switch (condition) {
    case AlarmCondition::Low:
        return recording::SampleMark::Low;
    case AlarmCondition::High:
        return recording::SampleMark::High;
    case AlarmCondition::Overload:
        return recording::SampleMark::Overload;
    case AlarmCondition::Silent:
        return recording::SampleMark::Silent;
    }
    return recording::SampleMark::None;
}

const char *csvWord(AlarmCondition condition)
{
    return recording::sampleMarkWord(sampleMarkOf(condition));
}

QString bannerText(AlarmCondition condition)
{
    return recording::sampleMarkText(sampleMarkOf(condition));
}

} // namespace kal::alarms
