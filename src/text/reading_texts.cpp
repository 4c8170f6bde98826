#include "text/reading_texts.h"
#include "text/texts_context.h"

#include "text/language.h"

#include <QCoreApplication>
#include <QStringList>

#include <algorithm>
#include <iterator>

namespace kal::text {

using measure::Flag;
using measure::Quantity;
using measure::Unit;

namespace {

// The context the tables here mark their texts with, for a reader in another language.
constexpr char TextsContext[] = "kal::text";

struct QuantityEntry {
    Quantity quantity;
    const char *name;
    const char *id;
};

// Voltage and current are named with their AC/DC flags below; these are the names without them.
constexpr QuantityEntry quantities[] = {
    {Quantity::Voltage, QT_TRANSLATE_NOOP("kal::text", "Напряжение"), "voltage"},
    {Quantity::Current, QT_TRANSLATE_NOOP("kal::text", "Ток"), "current"},
    {Quantity::Resistance, QT_TRANSLATE_NOOP("kal::text", "Сопротивление"), "resistance"},
    {Quantity::Capacitance, QT_TRANSLATE_NOOP("kal::text", "Емкость"), "capacitance"},
    {Quantity::Temperature, QT_TRANSLATE_NOOP("kal::text", "Температура"), "temperature"},
    {Quantity::Frequency, QT_TRANSLATE_NOOP("kal::text", "Частота"), "frequency"},
    {Quantity::DutyCycle, QT_TRANSLATE_NOOP("kal::text", "Коэффициент заполнения"), "duty_cycle"},
    {Quantity::Continuity, QT_TRANSLATE_NOOP("kal::text", "Прозвонка"), "continuity"},
    {Quantity::PulseWidth, QT_TRANSLATE_NOOP("kal::text", "Длительность импульса"), "pulse_width"},
    {Quantity::Conductance, QT_TRANSLATE_NOOP("kal::text", "Проводимость"), "conductance"},
    {Quantity::Power, QT_TRANSLATE_NOOP("kal::text", "Мощность"), "power"},
    {Quantity::Gain, QT_TRANSLATE_NOOP("kal::text", "Коэффициент усиления"), "gain"},
    {Quantity::SoundPressureLevel, QT_TRANSLATE_NOOP("kal::text", "Уровень звукового давления"),
     "sound_pressure_level"},
    {Quantity::CarbonMonoxide, QT_TRANSLATE_NOOP("kal::text", "Концентрация угарного газа"), "carbon_monoxide"},
    {Quantity::RelativeHumidity, QT_TRANSLATE_NOOP("kal::text", "Относительная влажность"), "relative_humidity"},
    {Quantity::Time, QT_TRANSLATE_NOOP("kal::text", "Время"), "time"},
    {Quantity::WindSpeed, QT_TRANSLATE_NOOP("kal::text", "Скорость ветра"), "wind_speed"},
    {Quantity::Pressure, QT_TRANSLATE_NOOP("kal::text", "Давление"), "pressure"},
    {Quantity::ParallelInductance, QT_TRANSLATE_NOOP("kal::text", "Индуктивность (параллельная схема)"),
     "parallel_inductance"},
    {Quantity::ParallelCapacitance, QT_TRANSLATE_NOOP("kal::text", "Емкость (параллельная схема)"),
     "parallel_capacitance"},
    {Quantity::ParallelResistance, QT_TRANSLATE_NOOP("kal::text", "Сопротивление (параллельная схема)"),
     "parallel_resistance"},
    {Quantity::SeriesInductance, QT_TRANSLATE_NOOP("kal::text", "Индуктивность (последовательная схема)"),
     "series_inductance"},
    {Quantity::SeriesCapacitance, QT_TRANSLATE_NOOP("kal::text", "Емкость (последовательная схема)"),
     "series_capacitance"},
    {Quantity::SeriesResistance, QT_TRANSLATE_NOOP("kal::text", "Сопротивление (последовательная схема)"),
     "series_resistance"},
    {Quantity::DissipationFactor, QT_TRANSLATE_NOOP("kal::text", "Тангенс угла потерь"), "dissipation_factor"},
    {Quantity::QualityFactor, QT_TRANSLATE_NOOP("kal::text", "Добротность"), "quality_factor"},
    {Quantity::PhaseAngle, QT_TRANSLATE_NOOP("kal::text", "Фазовый угол"), "phase_angle"},
    {Quantity::Difference, QT_TRANSLATE_NOOP("kal::text", "Отклонение от опорного значения"), "difference"},
    {Quantity::Count, QT_TRANSLATE_NOOP("kal::text", "Счёт"), "count"},
    {Quantity::PowerFactor, QT_TRANSLATE_NOOP("kal::text", "Коэффициент мощности"), "power_factor"},
    {Quantity::ApparentPower, QT_TRANSLATE_NOOP("kal::text", "Полная мощность"), "apparent_power"},
    {Quantity::Mass, QT_TRANSLATE_NOOP("kal::text", "Масса"), "mass"},
    {Quantity::HarmonicRatio, QT_TRANSLATE_NOOP("kal::text", "Коэффициент гармоник"), "harmonic_ratio"},
    {Quantity::Inductance, QT_TRANSLATE_NOOP("kal::text", "Индуктивность"), "inductance"},
    {Quantity::TransistorGain, QT_TRANSLATE_NOOP("kal::text", "Коэффициент передачи тока"), "transistor_gain"},
    {Quantity::NonContactVoltage, QT_TRANSLATE_NOOP("kal::text", "Поле напряжения (бесконтактно)"),
     "non_contact_voltage"},
};

struct UnitEntry {
    Unit unit;
    const char *symbol; ///< as the operator reads it, translated
    const char *si;     ///< SI symbol, Latin letters
    bool prefixed;      ///< takes SI prefixes
};

constexpr UnitEntry units[] = {
    {Unit::Volt, QT_TRANSLATE_NOOP("kal::text", "В"), "V", true},
    {Unit::Ampere, QT_TRANSLATE_NOOP("kal::text", "А"), "A", true},
    {Unit::Ohm, QT_TRANSLATE_NOOP("kal::text", "Ом"), "Ω", true},
    {Unit::Farad, QT_TRANSLATE_NOOP("kal::text", "Ф"), "F", true},
    {Unit::Kelvin, QT_TRANSLATE_NOOP("kal::text", "К"), "K", false},
    {Unit::Celsius, "°C", "°C", false},
    {Unit::Fahrenheit, "°F", "°F", false},
    {Unit::Hertz, QT_TRANSLATE_NOOP("kal::text", "Гц"), "Hz", true},
    {Unit::Percentage, "%", "%", false},
    {Unit::Boolean, "", "", false},
    {Unit::Second, QT_TRANSLATE_NOOP("kal::text", "с"), "s", true},
    {Unit::Siemens, QT_TRANSLATE_NOOP("kal::text", "См"), "S", true},
    {Unit::DecibelMilliwatt, QT_TRANSLATE_NOOP("kal::text", "дБм"), "dBm", false},
    {Unit::DecibelVolt, QT_TRANSLATE_NOOP("kal::text", "дБВ"), "dBV", false},
    {Unit::Unitless, "", "", false},
    {Unit::DecibelSpl, QT_TRANSLATE_NOOP("kal::text", "дБ"), "dB", false},
    // A fraction of one, shown in parts per million.
    {Unit::Concentration, QT_TRANSLATE_NOOP("kal::text", "млн⁻¹"), "ppm", false},
    {Unit::RevolutionsPerMinute, QT_TRANSLATE_NOOP("kal::text", "об/мин"), "rpm", false},
    {Unit::VoltAmpere, QT_TRANSLATE_NOOP("kal::text", "В·А"), "VA", true},
    {Unit::Watt, QT_TRANSLATE_NOOP("kal::text", "Вт"), "W", true},
    {Unit::WattHour, QT_TRANSLATE_NOOP("kal::text", "Вт·ч"), "Wh", true},
    {Unit::MetrePerSecond, QT_TRANSLATE_NOOP("kal::text", "м/с"), "m/s", false},
    {Unit::Hectopascal, QT_TRANSLATE_NOOP("kal::text", "гПа"), "hPa", false},
    {Unit::Humidity293K, "%", "%", false},
    {Unit::Degree, "°", "°", false},
    {Unit::Henry, QT_TRANSLATE_NOOP("kal::text", "Гн"), "H", true},
    {Unit::Gram, QT_TRANSLATE_NOOP("kal::text", "г"), "g", true},
    {Unit::Carat, QT_TRANSLATE_NOOP("kal::text", "кар"), "ct", false},
    {Unit::Ounce, QT_TRANSLATE_NOOP("kal::text", "унц"), "oz", false},
    {Unit::TroyOunce, QT_TRANSLATE_NOOP("kal::text", "тр. унц"), "ozt", false},
    {Unit::Pound, QT_TRANSLATE_NOOP("kal::text", "фунт"), "lb", false},
    {Unit::Pennyweight, QT_TRANSLATE_NOOP("kal::text", "пеннивейт"), "dwt", false},
    {Unit::Grain, QT_TRANSLATE_NOOP("kal::text", "гран"), "gr", false},
    {Unit::Tael, QT_TRANSLATE_NOOP("kal::text", "таэль"), "tael", false},
    {Unit::Momme, QT_TRANSLATE_NOOP("kal::text", "момме"), "momme", false},
    {Unit::Tola, QT_TRANSLATE_NOOP("kal::text", "тола"), "tola", false},
    {Unit::Piece, QT_TRANSLATE_NOOP("kal::text", "шт."), "pcs", false},
};

struct Prefix {
    int exponent;
    const char *symbol; ///< as the operator reads it, translated
    const char *si;
};

constexpr Prefix prefixes[] = {
    {-12, QT_TRANSLATE_NOOP("kal::text", "п"), "p"},
    {-9, QT_TRANSLATE_NOOP("kal::text", "н"), "n"},
    {-6, QT_TRANSLATE_NOOP("kal::text", "мк"), "µ"},
    {-3, QT_TRANSLATE_NOOP("kal::text", "м"), "m"},
    {0, "", ""},
    {3, QT_TRANSLATE_NOOP("kal::text", "к"), "k"},
    {6, QT_TRANSLATE_NOOP("kal::text", "М"), "M"},
    {9, QT_TRANSLATE_NOOP("kal::text", "Г"), "G"},
};

struct FlagEntry {
    quint32 flag;
    const char *word;
};

constexpr FlagEntry flagWords[] = {
    {Flag::Auto, QT_TRANSLATE_NOOP("kal::text", "АВТО")},      {Flag::Hold, QT_TRANSLATE_NOOP("kal::text", "УДЕРЖ")},
    {Flag::Relative, QT_TRANSLATE_NOOP("kal::text", "ОТН")},   {Flag::Min, QT_TRANSLATE_NOOP("kal::text", "МИН")},
    {Flag::Max, QT_TRANSLATE_NOOP("kal::text", "МАКС")},       {Flag::Avg, QT_TRANSLATE_NOOP("kal::text", "СРЕДН")},
    {Flag::LowBattery, QT_TRANSLATE_NOOP("kal::text", "БАТ")},
};

const UnitEntry *findUnit(Unit unit)
{
    const auto found = std::find_if(std::begin(units), std::end(units), [&](const auto &e) { return e.unit == unit; });
    return found == std::end(units) ? nullptr : found;
}

const Prefix *findPrefix(int exponent)
{
    const auto found =
        std::find_if(std::begin(prefixes), std::end(prefixes), [&](const auto &p) { return p.exponent == exponent; });
    return found == std::end(prefixes) ? nullptr : found;
}

// The AC/DC/diode kinds of voltage and current, which their flags name.
struct KindName {
    const char *voltage;
    const char *current;
    const char *suffix; ///< of the identifier
};

std::optional<KindName> kindOf(Quantity quantity, quint32 flags)
{
    const bool ac = flags & Flag::Ac;
    const bool dc = flags & Flag::Dc;
    if (quantity != Quantity::Voltage && quantity != Quantity::Current)
        return std::nullopt;
    if (quantity == Quantity::Voltage && (flags & Flag::Diode))
        return KindName{QT_TRANSLATE_NOOP("kal::text", "Напряжение на диоде"), nullptr, "diode_voltage"};
    if (ac && dc)
        return KindName{QT_TRANSLATE_NOOP("kal::text", "Напряжение (пост. + перем.)"),
                        QT_TRANSLATE_NOOP("kal::text", "Ток (пост. + перем.)"), "acdc_"};
    if (ac)
        return KindName{QT_TRANSLATE_NOOP("kal::text", "Переменное напряжение"),
                        QT_TRANSLATE_NOOP("kal::text", "Переменный ток"), "ac_"};
    if (dc)
        return KindName{QT_TRANSLATE_NOOP("kal::text", "Постоянное напряжение"),
                        QT_TRANSLATE_NOOP("kal::text", "Постоянный ток"), "dc_"};
    return std::nullopt;
}

} // namespace

QString installedTranslation(const char *, const char *source)
{
    return Texts::tr(source);
}

QString quantityName(Quantity quantity, quint32 flags)
{
    return quantityName(quantity, flags, installedTranslation);
}

QString quantityName(Quantity quantity, quint32 flags, const Translate &translate)
{
    if (const auto kind = kindOf(quantity, flags))
        return translate(TextsContext, quantity == Quantity::Voltage ? kind->voltage : kind->current);
    for (const auto &entry : quantities) {
        if (entry.quantity == quantity)
            return translate(TextsContext, entry.name);
    }
    return translate(TextsContext, QT_TRANSLATE_NOOP("kal::text", "Величина"));
}

QString quantityId(Quantity quantity, quint32 flags)
{
    const auto kind = kindOf(quantity, flags);
    if (kind && !kind->current)
        return QString::fromLatin1(kind->suffix);
    const auto found = std::find_if(std::begin(quantities), std::end(quantities),
                                    [&](const auto &e) { return e.quantity == quantity; });
    const QString id = found == std::end(quantities) ? QStringLiteral("unknown") : QString::fromLatin1(found->id);
    return kind ? QString::fromLatin1(kind->suffix) + id : id;
}

QString unitText(Unit unit, int exponent)
{
    return unitText(unit, exponent, installedTranslation);
}

QString unitText(Unit unit, int exponent, const Translate &translate)
{
    const UnitEntry *entry = findUnit(unit);
    if (!entry || !*entry->symbol)
        return {};
    const Prefix *prefix = entry->prefixed ? findPrefix(exponent) : nullptr;
    const QString prefixText = prefix && *prefix->symbol ? translate(TextsContext, prefix->symbol) : QString();
    return prefixText + translate(TextsContext, entry->symbol);
}

QString siUnitText(Unit unit, int exponent)
{
    const UnitEntry *entry = findUnit(unit);
    if (!entry)
        return {};
    const Prefix *prefix = entry->prefixed ? findPrefix(exponent) : nullptr;
    return (prefix ? QString::fromUtf8(prefix->si) : QString()) + QString::fromUtf8(entry->si);
}

QString headingText(const measure::Reading &reading)
{
    QString heading = quantityName(reading.quantity, reading.flags);
    const QString unit = unitText(reading.unit, reading.exponent);
    if (!unit.isEmpty())
        heading += QStringLiteral(", ") + unit;
    return heading + QLatin1Char(':');
}

QString dialCaptionText(const measure::Reading &reading)
{
    return QLatin1Char('|') + quantityName(reading.quantity, reading.flags) + QLatin1Char('|')
           + unitText(reading.unit, reading.exponent);
}

QString shownValueText(const measure::Reading &reading)
{
    if (reading.overload)
        return Texts::tr("ПЕРЕГРУЗКА");
    return QString::fromLatin1(reading.digits).replace(QLatin1Char('.'), decimalSign());
}

QString flagsText(quint32 flags)
{
    return flagsText(flags, installedTranslation);
}

QString flagsText(quint32 flags, const Translate &translate)
{
    QStringList shown;
    for (const auto &[flag, word] : flagWords) {
        if (flags & flag)
            shown << translate(TextsContext, word);
    }
    return shown.join(QLatin1Char(' '));
}

std::optional<measure::Reading> readingOfHeading(const QString &heading)
{
    QString text = heading.trimmed();
    if (text.endsWith(QLatin1Char(':')))
        text.chop(1);
    const qsizetype comma = text.lastIndexOf(QStringLiteral(", "));
    const QString name = comma < 0 ? text : text.left(comma);
    const QString unitPart = comma < 0 ? QString() : text.mid(comma + 2);
    measure::Reading reading;
    bool named = false;
    static constexpr quint32 kinds[] = {0, Flag::Dc, Flag::Ac, Flag::Ac | Flag::Dc, Flag::Diode};
    for (const auto &entry : quantities) {
        for (const quint32 flags : kinds) {
            if (!named && quantityName(entry.quantity, flags) == name) {
                reading.quantity = entry.quantity;
                reading.flags = flags;
                named = true;
            }
        }
    }
    if (!named)
        return std::nullopt;
    if (unitPart.isEmpty())
        return reading;
    for (const auto &entry : units) {
        for (const auto &prefix : prefixes) {
            if ((prefix.exponent == 0 || entry.prefixed) && unitText(entry.unit, prefix.exponent) == unitPart) {
                reading.unit = entry.unit;
                reading.exponent = static_cast<qint8>(prefix.exponent);
                return reading;
            }
        }
    }
    return std::nullopt;
}

} // namespace kal::text
