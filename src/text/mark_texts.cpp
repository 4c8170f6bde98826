#include "text/mark_texts.h"

namespace kal::text {

QString sampleMarkText(store::SampleMark mark)
{
    switch (mark) {
    case store::SampleMark::None:
        break;
    case store::SampleMark::Low:
        return QStringLiteral("Ниже предела");
    case store::SampleMark::High:
        return QStringLiteral("Выше предела");
    case store::SampleMark::Overload:
        return QStringLiteral("Перегрузка");
    case store::SampleMark::Silent:
        return QStringLiteral("Нет показаний");
    case store::SampleMark::Trigger:
        return QStringLiteral("Старт записи");
    }
    return QString();
}

} // namespace kal::text
