#include "sources/meter_source.h"

namespace kal::sources {
namespace {

bool sameKind(const measure::Reading &a, const measure::Reading &b)
{
    return a.quantity == b.quantity && (a.flags & measure::KindFlags) == (b.flags & measure::KindFlags);
}

} // namespace

double MeterSource::currentValueIn(measure::ScaledUnit unit) const
{
    measure::Reading reading = reading_;
    reading.value = currentValue();
    if (reading.unit != unit.unit || reading.exponent == unit.exponent)
        return reading.value;
    return measure::valueUnder(reading, unit.exponent);
}

void MeterSource::announce(const measure::Reading &reading)
{
    const bool sameQuantity = sameKind(reading, reading_);
    if (reading.overload && sameQuantity && reading_.unit == reading.unit) {
        // An overload names no range: the recording goes on in the unit of the last value.
        reading_.overload = true;
        reading_.stampNs = reading.stampNs;
        emit readingArrived(reading_);
        return;
    }
    const bool changed = !sameQuantity || scaledUnitOf(reading) != scaledUnitOf(reading_);
    reading_ = reading;
    if (changed)
        emit quantityChanged(reading_);
    emit readingArrived(reading_);
}

void MeterSource::announceQuantity(const measure::Reading &reading)
{
    if (sameKind(reading, reading_) && scaledUnitOf(reading) == scaledUnitOf(reading_))
        return;
    reading_.quantity = reading.quantity;
    reading_.flags = reading.flags;
    reading_.unit = reading.unit;
    reading_.exponent = reading.exponent;
    emit quantityChanged(reading_);
}

} // namespace kal::sources
