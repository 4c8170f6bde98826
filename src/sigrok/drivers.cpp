#include "sigrok/drivers.h"

#include "sigrok/runtime.h"

#include <algorithm>

namespace kal::sigrok {

namespace {

bool hasKey(GArray *keys, uint32_t key)
{
    if (!keys)
        return false;
    constexpr uint32_t capabilities = SR_CONF_GET | SR_CONF_SET | SR_CONF_LIST;
    for (guint i = 0; i < keys->len; ++i) {
        if ((g_array_index(keys, uint32_t, i) & ~capabilities) == key)
            return true;
    }
    return false;
}

// A driver without options of that kind gives no array at all.
void freeKeys(GArray *keys)
{
    if (keys)
        g_array_free(keys, TRUE);
}

} // namespace

QVector<DriverInfo> multimeterDrivers()
{
    const auto runtime = Runtime::acquire();
    QVector<DriverInfo> drivers;
    runtime->call([&] {
        for (sr_dev_driver **driver = sr_driver_list(runtime->context()); *driver; ++driver) {
            // Without a device, the device options are the driver's own kinds (drvopts).
            GArray *kinds = sr_dev_options(*driver, nullptr, nullptr);
            GArray *scanKeys = sr_driver_scan_options_list(*driver);
            if (hasKey(kinds, SR_CONF_MULTIMETER) || hasKey(kinds, SR_CONF_DEMO_DEV)) {
                drivers.push_back({QString::fromUtf8((*driver)->name), QString::fromUtf8((*driver)->longname),
                                   hasKey(scanKeys, SR_CONF_SERIALCOMM)});
            }
            freeKeys(kinds);
            freeKeys(scanKeys);
        }
    });
    std::sort(drivers.begin(), drivers.end(), [](const DriverInfo &a, const DriverInfo &b) {
        const int order = QString::compare(a.longName, b.longName, Qt::CaseInsensitive);
        return order != 0 ? order < 0 : a.name < b.name;
    });
    return drivers;
}

} // namespace kal::sigrok
