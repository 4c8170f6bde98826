// The meter seam: the meters offered, and the demonstration device read
// through the seam as the window reads it.
#include "sources/meter_choice.h"
#include "sources/sigrok_meter.h"
#include "sources/unit_meter.h"
#include "text/reading_texts.h"

#include <QSignalSpy>
#include <QtTest>

using namespace kal::sources;

class SourcesTest : public QObject {
    Q_OBJECT
private slots:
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
            captions << command.caption;
        QCOMPARE(captions, (QStringList{"Удерж.", "Отн.", "Диапазон", "Авто", "Мин/Макс", "Выбор", "Подсветка"}));
        QVERIFY(source->takesCommands());
        // A libsigrok meter takes no command; ours takes its functions and the restart.
        QVERIFY(makeMeterSource(meterChoice(choices, DemoDriver))->commands().isEmpty());
        QCOMPARE(makeMeterSource(choices.front())->commands().size(), 9);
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
        QSignalSpy headings(&meter, &MeterSource::quantityChanged);
        QSignalSpy readings(&meter, &MeterSource::readingArrived);
        QSignalSpy alive(&meter, &MeterSource::dataArrived);
        QVERIFY(meter.open(QString(), QString()));
        QTRY_VERIFY_WITH_TIMEOUT(readings.size() >= 5, 10000);
        QVERIFY(meter.isOpen());
        QVERIFY(!meter.takesCommands());
        QVERIFY(alive.size() >= readings.size());
        const auto readingAt = [](const QList<QVariant> &args) { return args.at(0).value<kal::measure::Reading>(); };
        QVERIFY(
            kal::text::headingText(readingAt(headings.front())).startsWith(QStringLiteral("Постоянное напряжение, ")));
        QSet<double> values;
        for (const QList<QVariant> &r : readings)
            values.insert(readingAt(r).value);
        QVERIFY(values.size() > 1);
        QCOMPARE(meter.currentValue(), readingAt(readings.back()).value);
        // The text is the value as shown: a decimal comma, never float noise.
        const QString text = kal::text::shownValueText(readingAt(readings.back()));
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
