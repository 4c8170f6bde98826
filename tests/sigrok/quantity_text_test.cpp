#include "sigrok/quantity_text.h"
#include "sigrok_tests.h"
#include "text/reading_texts.h"

#include <libsigrok/libsigrok.h>

#include <QtTest>
#include <cmath>
#include <limits>

using kal::sigrok::Reading;

namespace {

Reading readingOf(double value, int mq, quint32 mqflags, int unit, int digits)
{
    Reading reading;
    reading.value = value;
    reading.mq = mq;
    reading.mqflags = mqflags;
    reading.unit = unit;
    reading.digits = digits;
    reading.overload = !std::isfinite(value);
    return reading;
}

// The reading as the window receives it.
kal::measure::Reading shownOf(double value, int mq, quint32 mqflags, int unit, int digits)
{
    return kal::sigrok::measureReading(readingOf(value, mq, mqflags, unit, digits));
}

// The prefix under which `unit` reads as `text` ("мВ"), as a recording keeps its unit.
std::optional<int> exponentOfUnitText(kal::measure::Unit unit, const QString &text)
{
    for (const int exponent : {0, -3, 3, -6, 6, -9, 9, -12}) {
        if (!text.isEmpty() && kal::text::unitText(unit, exponent) == text)
            return exponent;
    }
    return std::nullopt;
}

} // namespace

class QuantityTextTest : public QObject {
    Q_OBJECT
private slots:
    void headingNamesEveryQuantity_data();
    void headingNamesEveryQuantity();
    void valueIsShownAsTheDisplayShowsIt_data();
    void valueIsShownAsTheDisplayShowsIt();
    void overloadIsShownAsWordAndKeepsTheValue_data();
    void overloadIsShownAsWordAndKeepsTheValue();
    void modeIndicatorsKeepTheirOrder_data();
    void modeIndicatorsKeepTheirOrder();
    void valueIsTakenUnderAnotherPrefix_data();
    void valueIsTakenUnderAnotherPrefix();
};

void QuantityTextTest::headingNamesEveryQuantity_data()
{
    QTest::addColumn<int>("mq");
    QTest::addColumn<quint32>("mqflags");
    QTest::addColumn<int>("unit");
    QTest::addColumn<QString>("heading");

    const quint32 none = 0;
    QTest::newRow("dc voltage") << int(SR_MQ_VOLTAGE) << quint32(SR_MQFLAG_DC) << int(SR_UNIT_VOLT)
                                << "Постоянное напряжение, В:";
    QTest::newRow("ac voltage") << int(SR_MQ_VOLTAGE) << quint32(SR_MQFLAG_AC | SR_MQFLAG_RMS) << int(SR_UNIT_VOLT)
                                << "Переменное напряжение, В:";
    QTest::newRow("ac+dc voltage") << int(SR_MQ_VOLTAGE) << quint32(SR_MQFLAG_AC | SR_MQFLAG_DC) << int(SR_UNIT_VOLT)
                                   << "Напряжение (пост. + перем.), В:";
    QTest::newRow("voltage") << int(SR_MQ_VOLTAGE) << none << int(SR_UNIT_VOLT) << "Напряжение, В:";
    QTest::newRow("diode") << int(SR_MQ_VOLTAGE) << quint32(SR_MQFLAG_DIODE | SR_MQFLAG_DC) << int(SR_UNIT_VOLT)
                           << "Напряжение на диоде, В:";
    QTest::newRow("dc current") << int(SR_MQ_CURRENT) << quint32(SR_MQFLAG_DC) << int(SR_UNIT_AMPERE)
                                << "Постоянный ток, А:";
    QTest::newRow("ac current") << int(SR_MQ_CURRENT) << quint32(SR_MQFLAG_AC) << int(SR_UNIT_AMPERE)
                                << "Переменный ток, А:";
    QTest::newRow("ac+dc current") << int(SR_MQ_CURRENT) << quint32(SR_MQFLAG_AC | SR_MQFLAG_DC) << int(SR_UNIT_AMPERE)
                                   << "Ток (пост. + перем.), А:";
    QTest::newRow("current") << int(SR_MQ_CURRENT) << none << int(SR_UNIT_AMPERE) << "Ток, А:";
    QTest::newRow("resistance") << int(SR_MQ_RESISTANCE) << none << int(SR_UNIT_OHM) << "Сопротивление, Ом:";
    QTest::newRow("capacitance") << int(SR_MQ_CAPACITANCE) << none << int(SR_UNIT_FARAD) << "Емкость, Ф:";
    QTest::newRow("temperature °C") << int(SR_MQ_TEMPERATURE) << none << int(SR_UNIT_CELSIUS) << "Температура, °C:";
    QTest::newRow("temperature °F") << int(SR_MQ_TEMPERATURE) << none << int(SR_UNIT_FAHRENHEIT) << "Температура, °F:";
    QTest::newRow("temperature K") << int(SR_MQ_TEMPERATURE) << none << int(SR_UNIT_KELVIN) << "Температура, К:";
    QTest::newRow("frequency") << int(SR_MQ_FREQUENCY) << none << int(SR_UNIT_HERTZ) << "Частота, Гц:";
    QTest::newRow("rotation") << int(SR_MQ_FREQUENCY) << none << int(SR_UNIT_REVOLUTIONS_PER_MINUTE)
                              << "Частота, об/мин:";
    QTest::newRow("duty cycle") << int(SR_MQ_DUTY_CYCLE) << none << int(SR_UNIT_PERCENTAGE)
                                << "Коэффициент заполнения, %:";
    QTest::newRow("continuity") << int(SR_MQ_CONTINUITY) << none << int(SR_UNIT_OHM) << "Прозвонка, Ом:";
    QTest::newRow("continuity boolean") << int(SR_MQ_CONTINUITY) << none << int(SR_UNIT_BOOLEAN) << "Прозвонка:";
    QTest::newRow("pulse width") << int(SR_MQ_PULSE_WIDTH) << none << int(SR_UNIT_SECOND)
                                 << "Длительность импульса, с:";
    QTest::newRow("conductance") << int(SR_MQ_CONDUCTANCE) << none << int(SR_UNIT_SIEMENS) << "Проводимость, См:";
    QTest::newRow("power") << int(SR_MQ_POWER) << none << int(SR_UNIT_WATT) << "Мощность, Вт:";
    QTest::newRow("power dBm") << int(SR_MQ_POWER) << none << int(SR_UNIT_DECIBEL_MW) << "Мощность, дБм:";
    QTest::newRow("gain") << int(SR_MQ_GAIN) << none << int(SR_UNIT_UNITLESS) << "Коэффициент усиления:";
    QTest::newRow("gain dBV") << int(SR_MQ_GAIN) << none << int(SR_UNIT_DECIBEL_VOLT) << "Коэффициент усиления, дБВ:";
    QTest::newRow("sound") << int(SR_MQ_SOUND_PRESSURE_LEVEL) << quint32(SR_MQFLAG_SPL_FREQ_WEIGHT_A)
                           << int(SR_UNIT_DECIBEL_SPL) << "Уровень звукового давления, дБ:";
    QTest::newRow("carbon monoxide") << int(SR_MQ_CARBON_MONOXIDE) << none << int(SR_UNIT_CONCENTRATION)
                                     << "Концентрация угарного газа, млн⁻¹:";
    QTest::newRow("humidity") << int(SR_MQ_RELATIVE_HUMIDITY) << none << int(SR_UNIT_HUMIDITY_293K)
                              << "Относительная влажность, %:";
    QTest::newRow("time") << int(SR_MQ_TIME) << quint32(SR_MQFLAG_DURATION) << int(SR_UNIT_SECOND) << "Время, с:";
    QTest::newRow("wind speed") << int(SR_MQ_WIND_SPEED) << none << int(SR_UNIT_METER_SECOND) << "Скорость ветра, м/с:";
    QTest::newRow("pressure") << int(SR_MQ_PRESSURE) << none << int(SR_UNIT_HECTOPASCAL) << "Давление, гПа:";
    QTest::newRow("parallel inductance") << int(SR_MQ_PARALLEL_INDUCTANCE) << none << int(SR_UNIT_HENRY)
                                         << "Индуктивность (параллельная схема), Гн:";
    QTest::newRow("parallel capacitance")
        << int(SR_MQ_PARALLEL_CAPACITANCE) << none << int(SR_UNIT_FARAD) << "Емкость (параллельная схема), Ф:";
    QTest::newRow("parallel resistance") << int(SR_MQ_PARALLEL_RESISTANCE) << none << int(SR_UNIT_OHM)
                                         << "Сопротивление (параллельная схема), Ом:";
    QTest::newRow("series inductance") << int(SR_MQ_SERIES_INDUCTANCE) << none << int(SR_UNIT_HENRY)
                                       << "Индуктивность (последовательная схема), Гн:";
    QTest::newRow("series capacitance") << int(SR_MQ_SERIES_CAPACITANCE) << none << int(SR_UNIT_FARAD)
                                        << "Емкость (последовательная схема), Ф:";
    QTest::newRow("series resistance") << int(SR_MQ_SERIES_RESISTANCE) << none << int(SR_UNIT_OHM)
                                       << "Сопротивление (последовательная схема), Ом:";
    QTest::newRow("dissipation factor") << int(SR_MQ_DISSIPATION_FACTOR) << none << int(SR_UNIT_UNITLESS)
                                        << "Тангенс угла потерь:";
    QTest::newRow("quality factor") << int(SR_MQ_QUALITY_FACTOR) << none << int(SR_UNIT_UNITLESS) << "Добротность:";
    QTest::newRow("phase angle") << int(SR_MQ_PHASE_ANGLE) << none << int(SR_UNIT_DEGREE) << "Фазовый угол, °:";
    QTest::newRow("difference") << int(SR_MQ_DIFFERENCE) << none << int(SR_UNIT_PERCENTAGE)
                                << "Отклонение от опорного значения, %:";
    QTest::newRow("count") << int(SR_MQ_COUNT) << none << int(SR_UNIT_PIECE) << "Счёт, шт.:";
    QTest::newRow("power factor") << int(SR_MQ_POWER_FACTOR) << none << int(SR_UNIT_UNITLESS)
                                  << "Коэффициент мощности:";
    QTest::newRow("apparent power") << int(SR_MQ_APPARENT_POWER) << none << int(SR_UNIT_VOLT_AMPERE)
                                    << "Полная мощность, В·А:";
    QTest::newRow("mass") << int(SR_MQ_MASS) << none << int(SR_UNIT_GRAM) << "Масса, г:";
    QTest::newRow("mass in carat") << int(SR_MQ_MASS) << none << int(SR_UNIT_CARAT) << "Масса, кар:";
    QTest::newRow("mass in troy ounce") << int(SR_MQ_MASS) << none << int(SR_UNIT_TROY_OUNCE) << "Масса, тр. унц:";
    QTest::newRow("harmonic ratio") << int(SR_MQ_HARMONIC_RATIO) << none << int(SR_UNIT_PERCENTAGE)
                                    << "Коэффициент гармоник, %:";
    QTest::newRow("energy") << int(SR_MQ_POWER) << none << int(SR_UNIT_WATT_HOUR) << "Мощность, Вт·ч:";
}

void QuantityTextTest::headingNamesEveryQuantity()
{
    QFETCH(int, mq);
    QFETCH(quint32, mqflags);
    QFETCH(int, unit);
    QFETCH(QString, heading);

    // digits 0 and the value 1 keep the unit without prefix.
    QCOMPARE(kal::text::headingText(shownOf(1.0, mq, mqflags, unit, 0)), heading);
}

void QuantityTextTest::valueIsShownAsTheDisplayShowsIt_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("mq");
    QTest::addColumn<quint32>("mqflags");
    QTest::addColumn<int>("unit");
    QTest::addColumn<int>("digits");
    QTest::addColumn<QString>("heading");
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("shown");

    const quint32 dc = SR_MQFLAG_DC;
    const quint32 ac = SR_MQFLAG_AC;
    const int volt = SR_UNIT_VOLT;
    const int voltage = SR_MQ_VOLTAGE;
    QTest::newRow("kiloohm") << 12340.0 << int(SR_MQ_RESISTANCE) << 0u << int(SR_UNIT_OHM) << -1
                             << "Сопротивление, кОм:"
                             << "12,34" << 12.34;
    QTest::newRow("negative millivolt") << double(-0.000567f) << voltage << dc << volt << 6
                                        << "Постоянное напряжение, мВ:"
                                        << "-0,567" << -0.567;
    QTest::newRow("volt, trailing zeros kept") << 1.5 << voltage << dc << volt << 3 << "Постоянное напряжение, В:"
                                               << "1,500" << 1.5;
    QTest::newRow("float noise below") << double(1.2339999f) << voltage << dc << volt << 3
                                       << "Постоянное напряжение, В:"
                                       << "1,234" << 1.234;
    QTest::newRow("float noise above") << double(0.1f * 3.0f) << voltage << ac << volt << 4
                                       << "Переменное напряжение, мВ:"
                                       << "300,0" << 300.0;
    QTest::newRow("four integer digits go up a prefix")
        << 10.0 << voltage << dc << volt << 4 << "Постоянное напряжение, В:"
        << "10,0000" << 10.0;
    QTest::newRow("milliampere") << 0.1234 << int(SR_MQ_CURRENT) << dc << int(SR_UNIT_AMPERE) << 4
                                 << "Постоянный ток, мА:"
                                 << "123,4" << 123.4;
    QTest::newRow("ampere ac") << -2.5 << int(SR_MQ_CURRENT) << ac << int(SR_UNIT_AMPERE) << 2 << "Переменный ток, А:"
                               << "-2,50" << -2.5;
    QTest::newRow("zero keeps the range decimals") << 0.0 << voltage << dc << volt << 5 << "Постоянное напряжение, мВ:"
                                                   << "0,00" << 0.0;
    QTest::newRow("negative zero") << -0.00001 << voltage << dc << volt << 3 << "Постоянное напряжение, В:"
                                   << "0,000" << 0.0;
    QTest::newRow("no kilo below a thousand") << 230.0 << voltage << ac << volt << 0 << "Переменное напряжение, В:"
                                              << "230" << 230.0;
    QTest::newRow("tiny capacitance") << 5e-12 << int(SR_MQ_CAPACITANCE) << 0u << int(SR_UNIT_FARAD) << 12
                                      << "Емкость, нФ:"
                                      << "0,005" << 0.005;
    QTest::newRow("microfarad") << double(4.7e-6f) << int(SR_MQ_CAPACITANCE) << 0u << int(SR_UNIT_FARAD) << 9
                                << "Емкость, мкФ:"
                                << "4,700" << 4.7;
    QTest::newRow("megaohm") << 12340000.0 << int(SR_MQ_RESISTANCE) << 0u << int(SR_UNIT_OHM) << -4
                             << "Сопротивление, МОм:"
                             << "12,34" << 12.34;
    QTest::newRow("huge frequency") << 1.5e9 << int(SR_MQ_FREQUENCY) << 0u << int(SR_UNIT_HERTZ) << -6
                                    << "Частота, ГГц:"
                                    << "1,500" << 1.5;
    QTest::newRow("beyond the largest prefix")
        << 2.5e13 << int(SR_MQ_FREQUENCY) << 0u << int(SR_UNIT_HERTZ) << -9 << "Частота, ГГц:"
        << "25000" << 25000.0;
    QTest::newRow("kilohertz") << 1234.0 << int(SR_MQ_FREQUENCY) << 0u << int(SR_UNIT_HERTZ) << 0 << "Частота, кГц:"
                               << "1,234" << 1.234;
    QTest::newRow("celsius takes no prefix")
        << 1234.5 << int(SR_MQ_TEMPERATURE) << 0u << int(SR_UNIT_CELSIUS) << 1 << "Температура, °C:"
        << "1234,5" << 1234.5;
    QTest::newRow("negative celsius") << double(-12.3f) << int(SR_MQ_TEMPERATURE) << 0u << int(SR_UNIT_CELSIUS) << 1
                                      << "Температура, °C:"
                                      << "-12,3" << -12.3;
    QTest::newRow("percent") << 49.95 << int(SR_MQ_DUTY_CYCLE) << 0u << int(SR_UNIT_PERCENTAGE) << 1
                             << "Коэффициент заполнения, %:"
                             << "50,0" << 50.0;
    QTest::newRow("hfe") << 152.0 << int(SR_MQ_GAIN) << 0u << int(SR_UNIT_UNITLESS) << 0 << "Коэффициент усиления:"
                         << "152" << 152.0;
    QTest::newRow("concentration in ppm") << 3.5e-5 << int(SR_MQ_CARBON_MONOXIDE) << 0u << int(SR_UNIT_CONCENTRATION)
                                          << 6 << "Концентрация угарного газа, млн⁻¹:"
                                          << "35" << 35.0;
    QTest::newRow("negative digits round to tens")
        << 1234.0 << int(SR_MQ_FREQUENCY) << 0u << int(SR_UNIT_REVOLUTIONS_PER_MINUTE) << -1 << "Частота, об/мин:"
        << "1230" << 1230.0;
    QTest::newRow("millisecond") << 0.0125 << int(SR_MQ_PULSE_WIDTH) << 0u << int(SR_UNIT_SECOND) << 5
                                 << "Длительность импульса, мс:"
                                 << "12,50" << 12.5;
}

void QuantityTextTest::valueIsShownAsTheDisplayShowsIt()
{
    QFETCH(double, value);
    QFETCH(int, mq);
    QFETCH(quint32, mqflags);
    QFETCH(int, unit);
    QFETCH(int, digits);
    QFETCH(QString, heading);
    QFETCH(QString, text);
    QFETCH(double, shown);

    const kal::measure::Reading display = shownOf(value, mq, mqflags, unit, digits);
    QCOMPARE(kal::text::headingText(display), heading);
    QCOMPARE(kal::text::shownValueText(display), text);
    QCOMPARE(display.value, shown);
}

void QuantityTextTest::overloadIsShownAsWordAndKeepsTheValue_data()
{
    QTest::addColumn<double>("value");

    QTest::newRow("positive") << std::numeric_limits<double>::infinity();
    QTest::newRow("negative") << -std::numeric_limits<double>::infinity();
    QTest::newRow("no value") << std::numeric_limits<double>::quiet_NaN();
}

void QuantityTextTest::overloadIsShownAsWordAndKeepsTheValue()
{
    QFETCH(double, value);

    const kal::measure::Reading display = shownOf(value, SR_MQ_RESISTANCE, SR_MQFLAG_AUTORANGE, SR_UNIT_OHM, 1);
    QCOMPARE(kal::text::shownValueText(display), QStringLiteral("ПЕРЕГРУЗКА"));
    QCOMPARE(kal::text::headingText(display), QStringLiteral("Сопротивление, Ом:"));
    QVERIFY(!std::isfinite(display.value));
    QCOMPARE(std::signbit(display.value), std::signbit(value));
}

void QuantityTextTest::modeIndicatorsKeepTheirOrder_data()
{
    QTest::addColumn<quint32>("mqflags");
    QTest::addColumn<QString>("text");

    QTest::newRow("none") << quint32(SR_MQFLAG_DC | SR_MQFLAG_RMS) << "";
    QTest::newRow("auto") << quint32(SR_MQFLAG_AUTORANGE | SR_MQFLAG_AC) << "АВТО";
    QTest::newRow("hold") << quint32(SR_MQFLAG_HOLD) << "УДЕРЖ";
    QTest::newRow("auto relative") << quint32(SR_MQFLAG_RELATIVE | SR_MQFLAG_AUTORANGE) << "АВТО ОТН";
    QTest::newRow("max min") << quint32(SR_MQFLAG_MAX | SR_MQFLAG_MIN) << "МИН МАКС";
    QTest::newRow("avg hold") << quint32(SR_MQFLAG_AVG | SR_MQFLAG_HOLD) << "УДЕРЖ СРЕДН";
    QTest::newRow("all") << quint32(SR_MQFLAG_AVG | SR_MQFLAG_MAX | SR_MQFLAG_MIN | SR_MQFLAG_RELATIVE | SR_MQFLAG_HOLD
                                    | SR_MQFLAG_AUTORANGE)
                         << "АВТО УДЕРЖ ОТН МИН МАКС СРЕДН";
}

void QuantityTextTest::modeIndicatorsKeepTheirOrder()
{
    QFETCH(quint32, mqflags);
    QFETCH(QString, text);

    QCOMPARE(kal::text::flagsText(shownOf(1.0, SR_MQ_VOLTAGE, mqflags, SR_UNIT_VOLT, 0).flags), text);
}

// A recording keeps the unit it started in while an autoranging meter changes its range.
void QuantityTextTest::valueIsTakenUnderAnotherPrefix_data()
{
    QTest::addColumn<double>("value"); // as the packet gives it, in the unit without prefix
    QTest::addColumn<int>("unit");
    QTest::addColumn<int>("digits");
    QTest::addColumn<QString>("unitText");
    QTest::addColumn<bool>("found");
    QTest::addColumn<double>("expected");

    QTest::newRow("1,000 В in мВ") << 1.0 << int(SR_UNIT_VOLT) << 3 << "мВ" << true << 1000.0;
    QTest::newRow("1,234 В in мВ") << 1.234 << int(SR_UNIT_VOLT) << 3 << "мВ" << true << 1234.0;
    QTest::newRow("999,0 мВ in В") << 0.999 << int(SR_UNIT_VOLT) << 4 << "В" << true << 0.999;
    QTest::newRow("-0,567 мВ in мкВ") << -0.000567 << int(SR_UNIT_VOLT) << 6 << "мкВ" << true << -567.0;
    QTest::newRow("12,34 кОм in Ом") << 12340.0 << int(SR_UNIT_OHM) << -1 << "Ом" << true << 12340.0;
    QTest::newRow("12,34 кОм in МОм") << 12340.0 << int(SR_UNIT_OHM) << -1 << "МОм" << true << 0.01234;
    QTest::newRow("12,34 кОм in кОм") << 12340.0 << int(SR_UNIT_OHM) << -1 << "кОм" << true << 12.34;
    QTest::newRow("25,1 °C in °C") << 25.1 << int(SR_UNIT_CELSIUS) << 1 << "°C" << true << 25.1;
    QTest::newRow("°C takes no prefix") << 25.1 << int(SR_UNIT_CELSIUS) << 1 << "м°C" << false << 0.0;
    QTest::newRow("volts in amperes") << 1.0 << int(SR_UNIT_VOLT) << 3 << "мА" << false << 0.0;
    QTest::newRow("volts in a unit never seen") << 1.0 << int(SR_UNIT_VOLT) << 3 << "" << false << 0.0;
}

void QuantityTextTest::valueIsTakenUnderAnotherPrefix()
{
    QFETCH(double, value);
    QFETCH(int, unit);
    QFETCH(int, digits);
    QFETCH(QString, unitText);
    QFETCH(bool, found);
    QFETCH(double, expected);

    const kal::measure::Reading shown = shownOf(value, SR_MQ_VOLTAGE, 0, unit, digits);
    const std::optional<int> exponent = exponentOfUnitText(shown.unit, unitText);
    QCOMPARE(exponent.has_value(), found);
    if (found)
        QCOMPARE(kal::measure::valueUnder(shown, *exponent), expected);
}

int runQuantityTextTests(int argc, char **argv)
{
    QuantityTextTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "quantity_text_test.moc"
