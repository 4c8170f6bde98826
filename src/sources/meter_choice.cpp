#include "sources/meter_choice.h"

#include "sigrok/drivers.h"
#include "sources/own_meter.h"
#include "sources/sigrok_meter.h"
#include <QCoreApplication>

namespace kal::sources {

QVector<MeterChoice> meterChoices()
{
    QVector<MeterChoice> choices{
        {QString(),
         QCoreApplication::translate("kal::sources::MeterChoice", "Мультиметр в удалённом режиме (9600 бит/с)"), true}};
    MeterChoice demo;
    for (const sigrok::DriverInfo &driver : sigrok::multimeterDrivers()) {
        if (driver.name == DemoDriver)
            demo = {DemoDriver, QCoreApplication::translate("kal::sources::MeterChoice", "Демонстрационный прибор"),
                    false};
        else
            choices.append({driver.name, driver.longName, driver.serial});
    }
    if (!demo.driver.isEmpty())
        choices.append(demo);
    return choices;
}

int meterIndex(const QVector<MeterChoice> &choices, const QString &driver)
{
    for (int i = 0; i < choices.size(); ++i) {
        if (choices[i].driver == driver)
            return i;
    }
    return 0;
}

MeterChoice meterChoice(const QVector<MeterChoice> &choices, const QString &driver)
{
    return choices[meterIndex(choices, driver)];
}

std::unique_ptr<MeterSource> makeMeterSource(const MeterChoice &choice)
{
    if (choice.driver.isEmpty()) {
        auto own = std::make_unique<OwnMeter>();
        own->start();
        return own;
    }
    return std::make_unique<SigrokMeter>(choice.driver, choice.title, choice.serial);
}

} // namespace kal::sources
