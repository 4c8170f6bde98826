#include "text/mark_texts.h"
#include <QCoreApplication>

namespace kal::text {

QString sampleMarkText(store::SampleMark mark)
{
    switch (mark) {
    case store::SampleMark::None:
        break;
    case store::SampleMark::Low:
        return QCoreApplication::translate("kal::text::MarkTexts", "Ниже предела");
    case store::SampleMark::High:
        return QCoreApplication::translate("kal::text::MarkTexts", "Выше предела");
    case store::SampleMark::Overload:
        return QCoreApplication::translate("kal::text::MarkTexts", "Перегрузка");
    case store::SampleMark::Silent:
        return QCoreApplication::translate("kal::text::MarkTexts", "Нет показаний");
    case store::SampleMark::Trigger:
        return QCoreApplication::translate("kal::text::MarkTexts", "Старт записи");
    }
    return QString();
}

} // namespace kal::text
