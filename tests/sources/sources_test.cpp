// The meter seam: headings taken apart, the meters offered, and the demonstration device read
// through the seam as the window reads it.
#include "sources/meter_choice.h"
#include "sources/sigrok_meter.h"
#include "sources/unit_meter.h"

#include <QSignalSpy>
#include <QtTest>

using namespace kal::sources;

class SourcesTest : public QObject {
    Q_OBJECT
private slots:
    void headingParts_data()
    {
        QTest::addColumn<QString>("heading");
        QTest::addColumn<QString>("unit");
        QTest::addColumn<QString>("caption");
        QTest::newRow("our meter") << "Постоянное напряжение, В:"
                                   << "В"
                                   << "|Постоянное напряжение|В";
        QTest::newRow("prefix") << "Сопротивление, кОм:"
                                << "кОм"
                                << "|Сопротивление|кОм";
        QTest::newRow("comma inside") << "Напряжение (пост. + перем.), мВ:"
                                      << "мВ"
                                      << "|Напряжение (пост. + перем.)|мВ";
        QTest::newRow("no unit") << "Прозвонка:"
                                 << ""
                                 << "|Прозвонка|";
        QTest::newRow("before any reading") << "Текущее напряжение"
                                            << ""
                                            << "|Текущее напряжение|";
    }

    void headingParts()
    {
        QFETCH(QString, heading);
        QFETCH(QString, unit);
        QFETCH(QString, caption);
        QCOMPARE(unitOfHeading(heading), unit);
        QCOMPARE(dialCaptionOfHeading(heading), caption);
    }

    void theUnitFamilyIsOfferedWithItsCommands()
    {
        const QVector<MeterChoice> choices = meterChoices();
        const MeterChoice unit = meterChoice(choices, QStringLiteral("uni-t-ut61eplus"));
        QCOMPARE(unit.driver, QStringLiteral("uni-t-ut61eplus"));
        QCOMPARE(unit.title, QStringLiteral("UNI-T UT61E+ (USB)"));
        QVERIFY(!unit.serial);
        const std::unique_ptr<MeterSource> source = makeMeterSource(unit);
        QVERIFY(qobject_cast<UnitMeter *>(source.get()));
        QStringList captions;
        for (const MeterCommand &command : source->commands())
            captions << QString::fromUtf8(command.caption);
        QCOMPARE(captions, (QStringList{"Удерж.", "Отн.", "Диапазон", "Авто", "Мин/Макс", "Выбор", "Подсветка"}));
        QVERIFY(!source->takesCommands());
        // Meters of other kinds offer no commands of their own.
        QVERIFY(makeMeterSource(meterChoice(choices, DemoDriver))->commands().isEmpty());
        QVERIFY(makeMeterSource(choices.front())->commands().isEmpty());
    }

    void choicesOurMeterFirstThenDriversSortedThenTheDemo()
    {
        const QVector<MeterChoice> choices = meterChoices();
        QVERIFY(choices.size() > 60);
        QVERIFY(choices.front().driver.isEmpty());
        QCOMPARE(choices.back().driver, DemoDriver);
        QCOMPARE(choices.back().title, QStringLiteral("Демонстрационный прибор"));
        QVERIFY(!choices.back().serial);
        for (int i = 2; i < choices.size() - 1; ++i)
            QVERIFY2(choices[i - 1].title.compare(choices[i].title, Qt::CaseInsensitive) <= 0,
                     qPrintable(choices[i].title));
        const MeterChoice vc820 = meterChoice(choices, QStringLiteral("voltcraft-vc820-ser"));
        QCOMPARE(vc820.driver, QStringLiteral("voltcraft-vc820-ser"));
        QVERIFY(vc820.serial);
        QCOMPARE(meterIndex(choices, QStringLiteral("no-such-driver")), 0);
    }

    void theDemoReadsThroughTheSeam()
    {
        SigrokMeter meter(DemoDriver, QStringLiteral("Демонстрационный прибор"), false);
        QSignalSpy headings(&meter, &MeterSource::headingChanged);
        QSignalSpy readings(&meter, &MeterSource::readingChanged);
        QSignalSpy alive(&meter, &MeterSource::dataArrived);
        QVERIFY(meter.open(QString(), QString()));
        QTRY_VERIFY_WITH_TIMEOUT(readings.size() >= 5, 10000);
        QVERIFY(meter.isOpen());
        QVERIFY(!meter.takesCommands());
        QVERIFY(alive.size() >= readings.size());
        QVERIFY(headings.front().at(0).toString().startsWith(QStringLiteral("Постоянное напряжение, ")));
        QSet<double> values;
        for (const QList<QVariant> &r : readings)
            values.insert(r.at(0).toDouble());
        QVERIFY(values.size() > 1);
        QCOMPARE(meter.currentValue(), readings.back().at(0).toDouble());
        // The text is the value as shown: a decimal comma, never float noise.
        const QString text = readings.back().at(1).toString();
        QVERIFY2(!text.contains(QLatin1Char('.')) && text.size() <= 9, qPrintable(text));
        meter.close();
        QVERIFY(!meter.isOpen());
    }

    void aMissingSerialPortIsSaidAsForOurMeter()
    {
        const QString port = QStringLiteral("/dev/kalintor-no-such-port");
        SigrokMeter meter(QStringLiteral("voltcraft-vc820-ser"), QStringLiteral("Voltcraft VC-820"), true);
        QVERIFY(!meter.open(port, QString()));
        QCOMPARE(meter.openFailureText(port), QStringLiteral("Порт /dev/kalintor-no-such-port занят или отсутствует!"));
    }

    void aDeviceThatIsNoSerialPortFailsWithTheDriversWords()
    {
        SigrokMeter meter(QStringLiteral("voltcraft-vc820-ser"), QStringLiteral("Voltcraft VC-820"), true);
        QSignalSpy failures(&meter, &MeterSource::failed);
        QVERIFY(meter.open(QStringLiteral("/dev/null"), QString()));
        QTRY_VERIFY_WITH_TIMEOUT(!failures.isEmpty(), 10000);
        QVERIFY(failures.front().at(0).toString().contains(QStringLiteral("/dev/null")));
        QVERIFY(!meter.isOpen());
    }
};

QTEST_GUILESS_MAIN(SourcesTest)
#include "sources_test.moc"
