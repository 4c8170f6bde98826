#pragma once
// A meter whose readings the test announces itself, for what lies above the meter seam.
#include "sources/meter_source.h"

namespace kal::test {

class AnnouncingMeter : public sources::MeterSource {
public:
    bool open(const QString &, const QString &) override { return true; }
    QString openFailureText(const QString &) const override { return {}; }
    void close() override {}
    bool isOpen() const override { return true; }
    QString connection() const override { return {}; }
    bool isReconnecting() const override { return false; }
    void shutdown() override {}

    /// An AC current reading of `value` under the prefix 10^exponent of `unit`.
    void read(measure::Unit unit, int exponent, double value, bool overload = false)
    {
        measure::Reading reading;
        reading.quantity = measure::Quantity::Current;
        reading.flags = measure::Flag::Ac;
        reading.unit = unit;
        reading.exponent = static_cast<qint8>(exponent);
        reading.value = value;
        reading.overload = overload;
        announce(reading);
    }
};

} // namespace kal::test
