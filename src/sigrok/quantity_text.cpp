#include "sigrok/quantity_text.h"

#include <libsigrok/libsigrok.h>

#include <QStringList>
#include <algorithm>
#include <cmath>
#include <iterator>
#include <utility>

namespace kal::sigrok {

namespace {

struct QuantityEntry {
    int mq;
    const char *name;
};

// The quantities of libsigrok 0.5.2, in the order of enum sr_mq.
constexpr QuantityEntry quantities[] = {
    {SR_MQ_VOLTAGE, "Напряжение"},
    {SR_MQ_CURRENT, "Ток"},
    {SR_MQ_RESISTANCE, "Сопротивление"},
    {SR_MQ_CAPACITANCE, "Ёмкость"},
    {SR_MQ_TEMPERATURE, "Температура"},
    {SR_MQ_FREQUENCY, "Частота"},
    {SR_MQ_DUTY_CYCLE, "Коэффициент заполнения"},
    {SR_MQ_CONTINUITY, "Прозвонка"},
    {SR_MQ_PULSE_WIDTH, "Длительность импульса"},
    {SR_MQ_CONDUCTANCE, "Проводимость"},
    {SR_MQ_POWER, "Мощность"},
    {SR_MQ_GAIN, "Коэффициент усиления"},
    {SR_MQ_SOUND_PRESSURE_LEVEL, "Уровень звукового давления"},
    {SR_MQ_CARBON_MONOXIDE, "Концентрация угарного газа"},
    {SR_MQ_RELATIVE_HUMIDITY, "Относительная влажность"},
    {SR_MQ_TIME, "Время"},
    {SR_MQ_WIND_SPEED, "Скорость ветра"},
    {SR_MQ_PRESSURE, "Давление"},
    {SR_MQ_PARALLEL_INDUCTANCE, "Индуктивность (параллельная схема)"},
    {SR_MQ_PARALLEL_CAPACITANCE, "Ёмкость (параллельная схема)"},
    {SR_MQ_PARALLEL_RESISTANCE, "Сопротивление (параллельная схема)"},
    {SR_MQ_SERIES_INDUCTANCE, "Индуктивность (последовательная схема)"},
    {SR_MQ_SERIES_CAPACITANCE, "Ёмкость (последовательная схема)"},
    {SR_MQ_SERIES_RESISTANCE, "Сопротивление (последовательная схема)"},
    {SR_MQ_DISSIPATION_FACTOR, "Тангенс угла потерь"},
    {SR_MQ_QUALITY_FACTOR, "Добротность"},
    {SR_MQ_PHASE_ANGLE, "Фазовый угол"},
    {SR_MQ_DIFFERENCE, "Отклонение от опорного значения"},
    {SR_MQ_COUNT, "Счёт"},
    {SR_MQ_POWER_FACTOR, "Коэффициент мощности"},
    {SR_MQ_APPARENT_POWER, "Полная мощность"},
    {SR_MQ_MASS, "Масса"},
    {SR_MQ_HARMONIC_RATIO, "Коэффициент гармоник"},
};

struct UnitEntry {
    int unit;
    const char *symbol;
    bool prefixed;     // takes SI prefixes
    int scaleExponent; // shown as value · 10^scaleExponent
};

// The units of libsigrok 0.5.2, in the order of enum sr_unit.
constexpr UnitEntry units[] = {
    {SR_UNIT_VOLT, "В", true, 0},
    {SR_UNIT_AMPERE, "А", true, 0},
    {SR_UNIT_OHM, "Ом", true, 0},
    {SR_UNIT_FARAD, "Ф", true, 0},
    {SR_UNIT_KELVIN, "К", false, 0},
    {SR_UNIT_CELSIUS, "°C", false, 0},
    {SR_UNIT_FAHRENHEIT, "°F", false, 0},
    {SR_UNIT_HERTZ, "Гц", true, 0},
    {SR_UNIT_PERCENTAGE, "%", false, 0},
    {SR_UNIT_BOOLEAN, "", false, 0},
    {SR_UNIT_SECOND, "с", true, 0},
    {SR_UNIT_SIEMENS, "См", true, 0},
    {SR_UNIT_DECIBEL_MW, "дБм", false, 0},
    {SR_UNIT_DECIBEL_VOLT, "дБВ", false, 0},
    {SR_UNIT_UNITLESS, "", false, 0},
    {SR_UNIT_DECIBEL_SPL, "дБ", false, 0},
    // libsigrok gives a fraction of one; gas meters read in parts per million.
    {SR_UNIT_CONCENTRATION, "млн⁻¹", false, 6},
    {SR_UNIT_REVOLUTIONS_PER_MINUTE, "об/мин", false, 0},
    {SR_UNIT_VOLT_AMPERE, "В·А", true, 0},
    {SR_UNIT_WATT, "Вт", true, 0},
    {SR_UNIT_WATT_HOUR, "Вт·ч", true, 0},
    {SR_UNIT_METER_SECOND, "м/с", false, 0},
    {SR_UNIT_HECTOPASCAL, "гПа", false, 0},
    {SR_UNIT_HUMIDITY_293K, "%", false, 0},
    {SR_UNIT_DEGREE, "°", false, 0},
    {SR_UNIT_HENRY, "Гн", true, 0},
    {SR_UNIT_GRAM, "г", true, 0},
    {SR_UNIT_CARAT, "кар", false, 0},
    {SR_UNIT_OUNCE, "унц", false, 0},
    {SR_UNIT_TROY_OUNCE, "тр. унц", false, 0},
    {SR_UNIT_POUND, "фунт", false, 0},
    {SR_UNIT_PENNYWEIGHT, "пеннивейт", false, 0},
    {SR_UNIT_GRAIN, "гран", false, 0},
    {SR_UNIT_TAEL, "таэль", false, 0},
    {SR_UNIT_MOMME, "момме", false, 0},
    {SR_UNIT_TOLA, "тола", false, 0},
    {SR_UNIT_PIECE, "шт.", false, 0},
};

struct Prefix {
    int exponent;
    const char *symbol;
};

constexpr Prefix prefixes[] = {{-12, "п"}, {-9, "н"}, {-6, "мк"}, {-3, "м"}, {0, ""}, {3, "к"}, {6, "М"}, {9, "Г"}};
constexpr int smallestExponent = -12;
constexpr int largestExponent = 9;
// Beyond this a digit count is not a display's but a driver's mistake.
constexpr int maxDecimals = 12;

const UnitEntry *findUnit(int unit)
{
    const auto found = std::find_if(std::begin(units), std::end(units), [&](const auto &e) { return e.unit == unit; });
    return found == std::end(units) ? nullptr : found;
}

QString prefixSymbol(int exponent)
{
    for (const auto &prefix : prefixes) {
        if (prefix.exponent == exponent)
            return QString::fromUtf8(prefix.symbol);
    }
    return {};
}

int floorToThree(int exponent)
{
    return exponent >= 0 ? exponent / 3 * 3 : -((-exponent + 2) / 3 * 3);
}

// The prefix of the display's range: the largest one that keeps at most three decimals, but a
// kilo or mega only for values that reach it, and a larger one while four integer digits remain.
int prefixExponent(double value, int digits, bool prefixed)
{
    if (!prefixed)
        return 0;
    const double magnitude = std::fabs(value);
    const int ownExponent = magnitude > 0 ? floorToThree(int(std::floor(std::log10(magnitude)))) : 0;
    int exponent = std::min(floorToThree(3 - digits), std::max(0, ownExponent));
    exponent = std::clamp(exponent, smallestExponent, largestExponent);
    while (exponent < largestExponent && magnitude / std::pow(10.0, exponent) >= 1000.0)
        exponent += 3;
    return exponent;
}

double roundTo(double value, int decimals)
{
    // Tens and hundreds are whole: scaled by an exact power of ten, not by 0.1's approximation.
    if (decimals < 0) {
        const double step = std::pow(10.0, -decimals);
        return std::round(value / step) * step;
    }
    const double scale = std::pow(10.0, decimals);
    return std::round(value * scale) / scale;
}

QString headingOf(const Reading &reading, int exponent)
{
    QString heading = quantityName(reading.mq, reading.mqflags);
    const QString symbol = unitSymbol(reading.unit);
    if (!symbol.isEmpty())
        heading += QStringLiteral(", ") + prefixSymbol(exponent) + symbol;
    return heading + QLatin1Char(':');
}

} // namespace

QString quantityName(int mq, quint32 mqflags)
{
    const bool ac = mqflags & SR_MQFLAG_AC;
    const bool dc = mqflags & SR_MQFLAG_DC;
    if (mq == SR_MQ_VOLTAGE && (mqflags & SR_MQFLAG_DIODE))
        return QStringLiteral("Напряжение на диоде");
    if (mq == SR_MQ_VOLTAGE || mq == SR_MQ_CURRENT) {
        const bool voltage = mq == SR_MQ_VOLTAGE;
        if (ac && dc)
            return voltage ? QStringLiteral("Напряжение (пост. + перем.)") : QStringLiteral("Ток (пост. + перем.)");
        if (ac)
            return voltage ? QStringLiteral("Переменное напряжение") : QStringLiteral("Переменный ток");
        if (dc)
            return voltage ? QStringLiteral("Постоянное напряжение") : QStringLiteral("Постоянный ток");
    }
    for (const auto &entry : quantities) {
        if (entry.mq == mq)
            return QString::fromUtf8(entry.name);
    }
    return QStringLiteral("Величина");
}

QString unitSymbol(int unit)
{
    const UnitEntry *entry = findUnit(unit);
    return entry ? QString::fromUtf8(entry->symbol) : QString();
}

DisplayValue displayValue(const Reading &reading)
{
    const UnitEntry *unit = findUnit(reading.unit);
    const int scaleExponent = unit ? unit->scaleExponent : 0;
    const bool prefixed = unit && unit->prefixed;
    const int digits = std::clamp(reading.digits - scaleExponent, -maxDecimals, maxDecimals);
    const double value = reading.value * std::pow(10.0, scaleExponent);

    if (reading.overload || !std::isfinite(value)) {
        const int exponent = prefixExponent(0.0, digits, prefixed);
        return {headingOf(reading, exponent), QStringLiteral("ПЕРЕГРУЗКА"), reading.value, 0, exponent};
    }
    const int exponent = prefixExponent(value, digits, prefixed);
    const int roundAt = digits + exponent;
    double shown = roundTo(value / std::pow(10.0, exponent), roundAt);
    if (shown == 0.0)
        shown = 0.0; // no "-0,00" for a value that rounds to nothing
    const int decimals = std::max(0, roundAt);
    const QString text = QString::number(shown, 'f', decimals).replace(QLatin1Char('.'), QLatin1Char(','));
    return {headingOf(reading, exponent), text, shown, decimals, exponent};
}

std::optional<double> valueUnderPrefix(const DisplayValue &shown, int unit, const QString &unitText)
{
    const UnitEntry *entry = findUnit(unit);
    if (!entry)
        return std::nullopt;
    const QString symbol = QString::fromUtf8(entry->symbol);
    for (const auto &prefix : prefixes) {
        if ((prefix.exponent == 0 || entry->prefixed) && unitText == QString::fromUtf8(prefix.symbol) + symbol) {
            const int shift = shown.exponent - prefix.exponent;
            // A power of ten divides exactly to the nearest double; a product is rounded to what the display showed.
            return shift < 0 ? shown.value / std::pow(10.0, -shift)
                             : roundTo(shown.value * std::pow(10.0, shift), shown.decimals - shift);
        }
    }
    return std::nullopt;
}

QString modeText(quint32 mqflags)
{
    static constexpr std::pair<quint32, const char *> indicators[] = {
        {SR_MQFLAG_AUTORANGE, "АВТО"}, {SR_MQFLAG_HOLD, "УДЕРЖ"}, {SR_MQFLAG_RELATIVE, "ОТН"},
        {SR_MQFLAG_MIN, "МИН"},        {SR_MQFLAG_MAX, "МАКС"},   {SR_MQFLAG_AVG, "СРЕДН"},
    };
    QStringList shown;
    for (const auto &[flag, text] : indicators) {
        if (mqflags & flag)
            shown << QString::fromUtf8(text);
    }
    return shown.join(QLatin1Char(' '));
}

} // namespace kal::sigrok
