#pragma once
// The measuring function of a reading in the words SCPI instruments answer CONFigure? with.
#include "measure/reading.h"

#include <QByteArray>

namespace kal::scpi {

/// What CONFigure? answers while the heading names no quantity the feed knows.
inline constexpr char UnknownFunction[] = "NONE";

/// "VOLT:DC" for a DC voltage, "RES" for a resistance (the unit plays no part); UnknownFunction
/// for a quantity not below. Known: VOLT:DC, VOLT:AC, VOLT:ACDC, VOLT, CURR:DC, CURR:AC, CURR:ACDC,
/// CURR, RES, FREQ, CAP, TEMP, DIOD, CONT.
QByteArray functionWords(measure::Quantity quantity, quint32 flags);

} // namespace kal::scpi
