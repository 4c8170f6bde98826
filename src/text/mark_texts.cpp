#include "text/mark_texts.h"

namespace kal::recording {

QString sampleMarkText(SampleMark mark)
{
    switch (mark) {
    case SampleMark::None:
        break;
    case SampleMark::Low:
        return QStringLiteral("Ниже предела");
    case SampleMark::High:
        return QStringLiteral("Выше предела");
    case SampleMark::Overload:
        return QStringLiteral("Перегрузка");
    case SampleMark::Silent:
        return QStringLiteral("Нет показаний");
    case SampleMark::Trigger:
        return QStringLiteral("Старт записи");
    }
    return QString();
}

} // namespace kal::recording
