#include "sources/meter_choice.h"

#include "sigrok/drivers.h"
#include "sources/own_meter.h"
#include "sources/sigrok_meter.h"
#include "sources/unit_meter.h"

#include <algorithm>

namespace kal::sources {

QVector<MeterChoice> meterChoices()
{
    QVector<MeterChoice> choices{{QString(), QStringLiteral("Мультиметр в удалённом режиме (9600 бит/с)"), true}};
    MeterChoice demo;
    for (const sigrok::DriverInfo &driver : sigrok::multimeterDrivers()) {
        if (driver.name == DemoDriver)
            demo = {DemoDriver, QStringLiteral("Демонстрационный прибор"), false};
        else
            choices.append({driver.name, driver.longName, driver.serial});
    }
    // Our own reader of the UT61E+ family sits among libsigrok's meters by its title.
    const MeterChoice unitMeter{UnitMeterDriver, UnitMeterTitle, false};
    const auto place =
        std::lower_bound(choices.begin() + 1, choices.end(), unitMeter, [](const auto &a, const auto &b) {
            return a.title.compare(b.title, Qt::CaseInsensitive) < 0;
        });
    choices.insert(place, unitMeter);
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

QString meterName(const MeterChoice &choice)
{
    return choice.driver.isEmpty() ? OwnMeterName : choice.driver;
}

std::unique_ptr<MeterSource> makeMeterSource(const MeterChoice &choice)
{
    if (choice.driver.isEmpty()) {
        auto own = std::make_unique<OwnMeter>();
        own->start();
        return own;
    }
    if (choice.driver == UnitMeterDriver)
        return std::make_unique<UnitMeter>();
    return std::make_unique<SigrokMeter>(choice.driver, choice.title, choice.serial);
}

} // namespace kal::sources
