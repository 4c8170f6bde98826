#include "alarms/alarm_condition.h"

#include "text/mark_texts.h"

namespace kal::alarms {

store::SampleMark sampleMarkOf(AlarmCondition condition)
{
    switch (condition) {
    case AlarmCondition::Low:
        return store::SampleMark::Low;
    case AlarmCondition::High:
        return store::SampleMark::High;
    case AlarmCondition::Overload:
        return store::SampleMark::Overload;
    case AlarmCondition::Silent:
        return store::SampleMark::Silent;
    }
    return store::SampleMark::None;
}

const char *csvWord(AlarmCondition condition)
{
    return store::sampleMarkWord(sampleMarkOf(condition));
}

QString bannerText(AlarmCondition condition)
{
    return text::sampleMarkText(sampleMarkOf(condition));
}

} // namespace kal::alarms
