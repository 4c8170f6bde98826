#pragma once
// The texts of a reading: what a person reads (heading, dial caption, unit, value, mode flags), in
// the program's language, and what a machine reads (SI unit, quantity identifier), the same in
// every language. Made from the reading's data at the edge, never parsed back.
#include "measure/reading.h"

#include <QString>

#include <functional>
#include <optional>

namespace kal::text {

/// The quantity alone: «Постоянное напряжение», from the quantity and its AC/DC/diode flags.
QString quantityName(measure::Quantity quantity, quint32 flags);
/// The unit under a prefix as the operator reads it: «мВ», «кОм», «°C»; empty for unitless quantities.
QString unitText(measure::Unit unit, int exponent);
/// The header's heading: «Постоянное напряжение, мВ:».
QString headingText(const measure::Reading &reading);
/// The needle dial's caption: «|Постоянное напряжение|мВ».
QString dialCaptionText(const measure::Reading &reading);
/// The value as the display shows it, with the language's decimal sign («-0,567»); «ПЕРЕГРУЗКА» when overloaded.
QString shownValueText(const measure::Reading &reading);
/// The mode indicators, space-separated, in the order АВТО УДЕРЖ ОТН МИН МАКС СРЕДН; empty if none.
QString flagsText(quint32 flags);

/// A text's source, under its translation context, in one reader's language: for a reader who speaks
/// another language than the program (a browser showing the recording).
using Translate = std::function<QString(const char *context, const char *source)>;
/// The Translate of the language the program has installed.
QString installedTranslation(const char *context, const char *source);
/// quantityName, unitText and flagsText in the language of `translate`.
QString quantityName(measure::Quantity quantity, quint32 flags, const Translate &translate);
QString unitText(measure::Unit unit, int exponent, const Translate &translate);
QString flagsText(quint32 flags, const Translate &translate);

/// The unit under a prefix in SI symbols, Latin letters: "mV", "kΩ", "µA", "°C". The same in every language.
QString siUnitText(measure::Unit unit, int exponent);
/// A stable English identifier of the quantity: "dc_voltage", "ac_current", "resistance", "frequency" ….
QString quantityId(measure::Quantity quantity, quint32 flags);

/// The quantity, flags, unit and prefix a heading of an older journal names (they kept the heading's
/// text only); nothing for a heading none of the tables above makes.
std::optional<measure::Reading> readingOfHeading(const QString &heading);

} // namespace kal::text
