// A reading's texts: what the operator reads and what a machine reads, from the reading's data.
#include "text/reading_texts.h"
#include "text_tests.h"

#include <QSet>
#include <QTest>

using kal::measure::Flag;
using kal::measure::Quantity;
using kal::measure::Reading;
using kal::measure::Unit;
using namespace kal::text;

namespace {

Reading readingOf(Quantity quantity, quint32 flags, Unit unit, int exponent, const char *digits = "1.5")
{
    Reading reading;
    reading.quantity = quantity;
    reading.flags = flags;
    reading.unit = unit;
    reading.exponent = static_cast<qint8>(exponent);
    reading.digits = digits;
    return reading;
}

} // namespace

class ReadingTextsTest : public QObject {
    Q_OBJECT
private slots:
    void textsOfAReading_data()
    {
        QTest::addColumn<int>("quantity");
        QTest::addColumn<quint32>("flags");
        QTest::addColumn<int>("unit");
        QTest::addColumn<int>("exponent");
        QTest::addColumn<QString>("heading");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("unitText");
        QTest::addColumn<QString>("siUnit");
        QTest::addColumn<QString>("id");
        const auto row = [](const char *name, Quantity quantity, quint32 flags, Unit unit, int exponent,
                            const char *heading, const char *caption, const char *unitText, const char *si,
                            const char *id) {
            QTest::newRow(name) << int(quantity) << flags << int(unit) << exponent << QString::fromUtf8(heading)
                                << QString::fromUtf8(caption) << QString::fromUtf8(unitText) << QString::fromUtf8(si)
                                << QString::fromLatin1(id);
        };
        row("our DC volts", Quantity::Voltage, Flag::Dc, Unit::Volt, 0,
            "Постоянное напряжение, В:", "|Постоянное напряжение|В", "В", "V", "dc_voltage");
        row("AC millivolts", Quantity::Voltage, Flag::Ac | Flag::Rms, Unit::Volt, -3,
            "Переменное напряжение, мВ:", "|Переменное напряжение|мВ", "мВ", "mV", "ac_voltage");
        row("AC+DC volts", Quantity::Voltage, Flag::Ac | Flag::Dc, Unit::Volt, 0,
            "Напряжение (пост. + перем.), В:", "|Напряжение (пост. + перем.)|В", "В", "V", "acdc_voltage");
        row("diode", Quantity::Voltage, Flag::Diode | Flag::Dc, Unit::Volt, 0,
            "Напряжение на диоде, В:", "|Напряжение на диоде|В", "В", "V", "diode_voltage");
        row("DC microamperes", Quantity::Current, Flag::Dc, Unit::Ampere, -6,
            "Постоянный ток, мкА:", "|Постоянный ток|мкА", "мкА", "µA", "dc_current");
        row("AC amperes", Quantity::Current, Flag::Ac, Unit::Ampere, 0, "Переменный ток, А:", "|Переменный ток|А", "А",
            "A", "ac_current");
        row("kiloohms", Quantity::Resistance, 0, Unit::Ohm, 3, "Сопротивление, кОм:", "|Сопротивление|кОм", "кОм", "kΩ",
            "resistance");
        row("nanofarads", Quantity::Capacitance, 0, Unit::Farad, -9, "Емкость, нФ:", "|Емкость|нФ", "нФ", "nF",
            "capacitance");
        row("kilohertz", Quantity::Frequency, 0, Unit::Hertz, 3, "Частота, кГц:", "|Частота|кГц", "кГц", "kHz",
            "frequency");
        row("celsius takes no prefix", Quantity::Temperature, 0, Unit::Celsius, 3,
            "Температура, °C:", "|Температура|°C", "°C", "°C", "temperature");
        row("duty cycle", Quantity::DutyCycle, 0, Unit::Percentage, 0,
            "Коэффициент заполнения, %:", "|Коэффициент заполнения|%", "%", "%", "duty_cycle");
        row("unitless", Quantity::Gain, 0, Unit::Unitless, 0, "Коэффициент усиления:", "|Коэффициент усиления|", "", "",
            "gain");
        row("hFE", Quantity::TransistorGain, 0, Unit::Unitless, 0,
            "Коэффициент передачи тока:", "|Коэффициент передачи тока|", "", "", "transistor_gain");
        row("parts per million", Quantity::CarbonMonoxide, 0, Unit::Concentration, 0,
            "Концентрация угарного газа, млн⁻¹:", "|Концентрация угарного газа|млн⁻¹", "млн⁻¹", "ppm",
            "carbon_monoxide");
        row("nothing yet", Quantity::Unknown, 0, Unit::None, 0, "Величина:", "|Величина|", "", "", "unknown");
    }

    void textsOfAReading()
    {
        QFETCH(int, quantity);
        QFETCH(quint32, flags);
        QFETCH(int, unit);
        QFETCH(int, exponent);
        const Reading reading = readingOf(Quantity(quantity), flags, Unit(unit), exponent);
        QTEST(headingText(reading), "heading");
        QTEST(dialCaptionText(reading), "caption");
        QTEST(unitText(reading.unit, reading.exponent), "unitText");
        QTEST(siUnitText(reading.unit, reading.exponent), "siUnit");
        QTEST(quantityId(reading.quantity, reading.flags), "id");
    }

    // Every quantity has a name and an identifier of its own, and every unit an SI symbol in Latin letters.
    void everyQuantityAndUnitIsNamed()
    {
        QSet<QString> names;
        QSet<QString> ids;
        for (int q = int(Quantity::Voltage); q <= int(Quantity::NonContactVoltage); ++q) {
            const QString name = quantityName(Quantity(q), 0);
            QVERIFY2(name != quantityName(Quantity::Unknown, 0), qPrintable(QString::number(q)));
            names.insert(name);
            ids.insert(quantityId(Quantity(q), 0));
        }
        const int count = int(Quantity::NonContactVoltage) - int(Quantity::Voltage) + 1;
        QCOMPARE(names.size(), count);
        QCOMPARE(ids.size(), count);
        for (int u = int(Unit::Volt); u <= int(Unit::Piece); ++u) {
            const QString si = siUnitText(Unit(u), 0);
            for (const QChar c : si)
                QVERIFY2(c.script() != QChar::Script_Cyrillic, qPrintable(si));
        }
    }

    void valueAndFlags_data()
    {
        QTest::addColumn<QByteArray>("digits");
        QTest::addColumn<bool>("overload");
        QTest::addColumn<quint32>("flags");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("flagWords");
        QTest::newRow("our meter's field") << QByteArray("+1.23456") << false << quint32(Flag::Dc) << "+1,23456"
                                           << "";
        QTest::newRow("negative") << QByteArray("-0.567") << false << quint32(Flag::Auto) << "-0,567"
                                  << "АВТО";
        QTest::newRow("whole") << QByteArray("230") << false << quint32(Flag::Hold | Flag::Relative) << "230"
                               << "УДЕРЖ ОТН";
        QTest::newRow("overload") << QByteArray() << true << quint32(Flag::Min | Flag::Max | Flag::Avg) << "ПЕРЕГРУЗКА"
                                  << "МИН МАКС СРЕДН";
        QTest::newRow("low battery") << QByteArray("0.000") << false << quint32(Flag::LowBattery | Flag::Auto)
                                     << "0,000"
                                     << "АВТО БАТ";
    }

    void valueAndFlags()
    {
        QFETCH(QByteArray, digits);
        QFETCH(bool, overload);
        QFETCH(quint32, flags);
        Reading reading = readingOf(Quantity::Voltage, flags, Unit::Volt, 0, digits.constData());
        reading.overload = overload;
        QTEST(shownValueText(reading), "value");
        QTEST(flagsText(reading.flags), "flagWords");
    }

    // Older journals kept only the heading: it is read back into data, and the data make it again.
    void headingsOfOlderJournals_data()
    {
        QTest::addColumn<QString>("heading");
        QTest::addColumn<bool>("known");
        QTest::newRow("our meter") << "Постоянное напряжение, В:" << true;
        QTest::newRow("prefix") << "Сопротивление, кОм:" << true;
        QTest::newRow("comma inside") << "Напряжение (пост. + перем.), мВ:" << true;
        QTest::newRow("no unit") << "Прозвонка:" << true;
        QTest::newRow("before any reading") << "Текущее напряжение" << false;
        QTest::newRow("unknown unit") << "Сопротивление, кОх:" << false;
    }

    void headingsOfOlderJournals()
    {
        QFETCH(QString, heading);
        QFETCH(bool, known);
        const std::optional<Reading> reading = readingOfHeading(heading);
        QCOMPARE(reading.has_value(), known);
        if (known)
            QCOMPARE(headingText(*reading), heading);
    }
};

int runReadingTextsTests(int argc, char **argv)
{
    ReadingTextsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "reading_texts_test.moc"
