#pragma once
// MeterState: what the live feed's answers are made of, read afresh for every line a client sends.
#include "measure/reading.h"

#include <QString>

#include <functional>

namespace kal::scpi {

/// The meter as the feed tells it.
struct MeterState {
    double value = 0.0;                                      ///< the latest reading, in the heading's unit
    bool overloaded = false;                                 ///< the meter shows overload since its latest reading
    measure::Quantity quantity = measure::Quantity::Unknown; ///< what the meter measures
    quint32 flags = 0;                                       ///< its flags (AC, DC, diode …)
    QString model;                                           ///< the meter's name for machines: "demo", "kalintor-meter"
};

/// Where the server takes the meter from: the program follows a meter with MeterFeed, a test
/// hands out a value of its own.
using MeterReadout = std::function<MeterState()>;

} // namespace kal::scpi
