#include "sources/meter_choice.h"

#include "sources/own_meter.h"
#ifdef KALINTOR_SIGROK
#include "sigrok/drivers.h"
#include "sources/sigrok_meter.h"
#endif

namespace kal::sources {

QVector<MeterChoice> meterChoices()
{
    QVector<MeterChoice> choices{{QString(), QStringLiteral("Мультиметр в удалённом режиме (9600 бит/с)"), true}};
#ifdef KALINTOR_SIGROK
    MeterChoice demo;
    for (const sigrok::DriverInfo &driver : sigrok::multimeterDrivers()) {
        if (driver.name == DemoDriver)
            demo = {DemoDriver, QStringLiteral("Демонстрационный прибор"), false};
        else
            choices.append({driver.name, driver.longName, driver.serial});
    }
    if (!demo.driver.isEmpty())
        choices.append(demo);
#endif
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
#ifdef KALINTOR_SIGROK
    if (!choice.driver.isEmpty())
        return std::make_unique<SigrokMeter>(choice.driver, choice.title, choice.serial);
#endif
    auto own = std::make_unique<OwnMeter>();
    own->start();
    return own;
}

} // namespace kal::sources
