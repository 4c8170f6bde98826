#include "unit/buttons.h"

#include <QCoreApplication>

namespace kal::unit {

const QVector<Button> &buttons()
{
    static const QVector<Button> list{
        {"unitHoldButton", QT_TRANSLATE_NOOP("kal::unit::Buttons", "Удерж."), Command::Hold},
        {"unitRelativeButton", QT_TRANSLATE_NOOP("kal::unit::Buttons", "Отн."), Command::Relative},
        {"unitRangeButton", QT_TRANSLATE_NOOP("kal::unit::Buttons", "Диапазон"), Command::ManualRange},
        {"unitAutoButton", QT_TRANSLATE_NOOP("kal::unit::Buttons", "Авто"), Command::AutoRange},
        {"unitMinMaxButton", QT_TRANSLATE_NOOP("kal::unit::Buttons", "Мин/Макс"), Command::MinMax},
        {"unitSelectButton", QT_TRANSLATE_NOOP("kal::unit::Buttons", "Выбор"), Command::Select},
        {"unitBacklightButton", QT_TRANSLATE_NOOP("kal::unit::Buttons", "Подсветка"), Command::Backlight},
    };
    return list;
}

} // namespace kal::unit
