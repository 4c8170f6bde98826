#pragma once
// The measuring function of a heading in the words SCPI instruments answer CONFigure? with.
#include <QByteArray>
#include <QString>

namespace kal::scpi {

/// What CONFigure? answers while the heading names no quantity the feed knows.
inline constexpr char UnknownFunction[] = "NONE";

/// "VOLT:DC" for «Постоянное напряжение, мВ:», "RES" for «Сопротивление, кОм:» (the unit plays no
/// part); UnknownFunction for a heading that names no quantity below. Known: VOLT:DC, VOLT:AC,
/// VOLT:ACDC, VOLT, CURR:DC, CURR:AC, CURR:ACDC, CURR, RES, FREQ, CAP, TEMP, DIOD, CONT.
QByteArray functionWords(const QString &heading);

} // namespace kal::scpi
