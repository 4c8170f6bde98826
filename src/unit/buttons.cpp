#include "unit/buttons.h"

#include <QtGlobal>

namespace kal::unit {

const QVector<Button> &buttons()
{
    static const QVector<Button> list{
        {"unitHoldButton", QT_TR_NOOP("Удерж."), Command::Hold},
        {"unitRelativeButton", QT_TR_NOOP("Отн."), Command::Relative},
        {"unitRangeButton", QT_TR_NOOP("Диапазон"), Command::ManualRange},
        {"unitAutoButton", QT_TR_NOOP("Авто"), Command::AutoRange},
        {"unitMinMaxButton", QT_TR_NOOP("Мин/Макс"), Command::MinMax},
        {"unitSelectButton", QT_TR_NOOP("Выбор"), Command::Select},
        {"unitBacklightButton", QT_TR_NOOP("Подсветка"), Command::Backlight},
    };
    return list;
}

} // namespace kal::unit
