#pragma once
// Reading: one value of a libsigrok multimeter, as its last sample came in.
#include <QMetaType>
#include <QtGlobal>

namespace kal::sigrok {

struct Reading {
    double value = 0.0;  ///< in the base unit (V, A, Ω…); infinite or NaN when overloaded
    int mq = 0;          ///< enum sr_mq
    quint32 mqflags = 0; ///< enum sr_mqflag bits
    int unit = 0;        ///< enum sr_unit
    int digits = 0;      ///< decimals in the base unit; negative: tens, hundreds… are not shown
    bool overload = false;
    /// Arrival time: std::chrono::steady_clock nanoseconds since its epoch (CLOCK_MONOTONIC,
    /// the clock of QElapsedTimer too).
    qint64 stampNs = 0;
};

} // namespace kal::sigrok

Q_DECLARE_METATYPE(kal::sigrok::Reading)
