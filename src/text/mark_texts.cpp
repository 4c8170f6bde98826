#include "text/mark_texts.h"
#include <QCoreApplication>

namespace kal::text {

QString sampleMarkText(store::SampleMark mark)
{
    return sampleMarkText(mark, installedTranslation);
}

QString sampleMarkText(store::SampleMark mark, const Translate &translate)
{
    const char *text = nullptr;
    switch (mark) {
    case store::SampleMark::None:
        return QString();
    case store::SampleMark::Low:
        text = QT_TRANSLATE_NOOP("kal::text", "Ниже предела");
        break;
    case store::SampleMark::High:
        text = QT_TRANSLATE_NOOP("kal::text", "Выше предела");
        break;
    case store::SampleMark::Overload:
        text = QT_TRANSLATE_NOOP("kal::text", "Перегрузка");
        break;
    case store::SampleMark::Silent:
        text = QT_TRANSLATE_NOOP("kal::text", "Нет показаний");
        break;
    case store::SampleMark::Trigger:
        text = QT_TRANSLATE_NOOP("kal::text", "Старт записи");
        break;
    }
    // The context the texts above are marked with.
    return text ? translate("kal::text", text) : QString();
}

} // namespace kal::text
