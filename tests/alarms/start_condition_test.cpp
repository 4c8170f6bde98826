// The start conditions: the чч:мм field, the delay until the set time, and the trigger at once, on the
// first limit alarm and at the set time, timed by a manual clock.
#include "alarm_tests.h"

#include "alarms/alarm_watch.h"
#include "alarms/start_condition.h"
#include "store/clock.h"
#include "support/user_error_of.h"

#include <QTest>
#include <QTimeZone>

using namespace kal::alarms;
using kal::store::ManualClock;
using kal::test::userErrorOf;

namespace {

constexpr std::int64_t NsPerMs = 1'000'000;
constexpr std::int64_t MsPerDay = 86'400'000;

QDateTime utcAt(const char *text)
{
    QDateTime at = QDateTime::fromString(QString::fromLatin1(text), Qt::ISODateWithMs);
    at.setTimeZone(QTimeZone::utc());
    return at;
}

} // namespace

class StartConditionTest : public QObject {
    Q_OBJECT
private slots:
    void parsesStartTime_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QTime>("time");
        QTest::newRow("midnight") << "00:00" << QTime(0, 0);
        QTest::newRow("one-digit hour") << "7:05" << QTime(7, 5);
        QTest::newRow("last minute") << "23:59" << QTime(23, 59);
        QTest::newRow("blanks around") << " 12:30 " << QTime(12, 30);
    }
    void parsesStartTime()
    {
        QFETCH(QString, text);
        QFETCH(QTime, time);
        QCOMPARE(parseStartTime(text), time);
    }

    void refusesStartTime_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("hour 24") << "24:00";
        QTest::newRow("minute 60") << "12:60";
        QTest::newRow("no colon") << "1230";
        QTest::newRow("one-digit minutes") << "12:3";
        QTest::newRow("seconds") << "12:30:00";
        QTest::newRow("negative") << "-1:00";
        QTest::newRow("letters") << "ab:cd";
        QTest::newRow("empty") << "";
    }
    void refusesStartTime()
    {
        QFETCH(QString, text);
        QCOMPARE(userErrorOf([&] { parseStartTime(text); }),
                 QStringLiteral("Время старта «%1» — не время чч:мм от 00:00 до 23:59.").arg(text));
    }

    void readsTheTimeOnlyForAtTime()
    {
        QCOMPARE(parseStartCondition(StartMode::OnAlarm, QStringLiteral("junk")).mode, StartMode::OnAlarm);
        QCOMPARE(parseStartCondition(StartMode::AtTime, QStringLiteral("8:15")).time, QTime(8, 15));
        QVERIFY(!userErrorOf([] { parseStartCondition(StartMode::AtTime, QStringLiteral("junk")); }).isEmpty());
    }

    void delayUntilStart_data()
    {
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<QString>("start");
        QTest::addColumn<qint64>("delayMs");
        QTest::newRow("later today") << utcAt("2024-07-10T14:30:20.000") << "15:00" << qint64(29 * 60'000 + 40'000);
        QTest::newRow("this very minute") << utcAt("2024-07-10T14:30:00.000") << "14:30" << qint64(0);
        QTest::newRow("past means tomorrow")
            << utcAt("2024-07-10T14:30:20.000") << "14:30" << qint64(MsPerDay - 20'000);
        QTest::newRow("earlier hour") << utcAt("2024-07-10T14:30:00.000") << "9:00"
                                      << qint64(MsPerDay - 5 * 3'600'000 - 1'800'000);
        QTest::newRow("across midnight") << utcAt("2024-12-31T23:59:59.500") << "00:00" << qint64(500);
    }
    void delayUntilStart()
    {
        QFETCH(QDateTime, now);
        QFETCH(QString, start);
        QFETCH(qint64, delayMs);
        QCOMPARE(millisecondsUntil(parseStartTime(start), now), delayMs);
    }

    void delayFollowsTheWallClockAcrossDaylightSaving()
    {
        const QTimeZone berlin("Europe/Berlin");
        if (!berlin.isValid())
            QSKIP("no time-zone data for Europe/Berlin");
        // The clocks go forward on the night after: noon to noon is 23 hours.
        const QDateTime now(QDate(2024, 3, 30), QTime(12, 0, 30), berlin);
        QCOMPARE(millisecondsUntil(QTime(12, 0), now), 23 * 3'600'000 - 30'000);
    }

    void triggersAtOnce()
    {
        const ManualClock clock(7 * NsPerMs);
        TriggerWatch trigger({StartMode::Immediately, QTime()}, clock.nowNanoseconds(),
                             utcAt("2024-07-10T14:30:00.000"));
        QVERIFY(trigger.isTriggered());
        QCOMPARE(trigger.triggerNs(), clock.nowNanoseconds());
        QVERIFY(!trigger.tick(clock.nowNanoseconds()));
    }

    void triggersOnTheFirstLimitAlarm()
    {
        ManualClock clock(1'000 * NsPerMs);
        TriggerWatch trigger({StartMode::OnAlarm, QTime()}, clock.nowNanoseconds(), utcAt("2024-07-10T14:30:00.000"));
        int fired = 0;
        AlarmWatch watch(AlarmLimits{std::nullopt, 5.0, 0}, clock.nowNanoseconds(),
                         [&](const AlarmEvent &event) { fired += trigger.alarmChanged(event) ? 1 : 0; });
        watch.reading(4, clock.nowNanoseconds());
        clock.advanceMilliseconds(100);
        watch.overload(clock.nowNanoseconds());
        clock.advanceMilliseconds(3'000);
        watch.tick(clock.nowNanoseconds());
        QVERIFY(watch.holds(AlarmCondition::Silent));
        QVERIFY(!trigger.isTriggered());

        clock.advanceMilliseconds(100);
        const std::int64_t alarmNs = clock.nowNanoseconds();
        watch.reading(6, alarmNs);
        QVERIFY(trigger.isTriggered());
        QCOMPARE(trigger.triggerNs(), alarmNs);

        clock.advanceMilliseconds(100);
        watch.reading(4, clock.nowNanoseconds());
        clock.advanceMilliseconds(100);
        watch.reading(6, clock.nowNanoseconds());
        QCOMPARE(fired, 1);
        QCOMPARE(trigger.triggerNs(), alarmNs);
    }

    void triggersAtTheSetTime()
    {
        ManualClock clock(5'000 * NsPerMs);
        const std::int64_t armedNs = clock.nowNanoseconds();
        TriggerWatch trigger({StartMode::AtTime, QTime(14, 31)}, armedNs, utcAt("2024-07-10T14:30:20.000"));
        clock.advanceMilliseconds(39'999);
        QVERIFY(!trigger.tick(clock.nowNanoseconds()));
        QVERIFY(!trigger.alarmChanged({AlarmCondition::High, AlarmChange::Entered, clock.nowNanoseconds()}));
        QVERIFY(!trigger.isTriggered());
        clock.advanceMilliseconds(250);
        QVERIFY(trigger.tick(clock.nowNanoseconds()));
        QCOMPARE(trigger.triggerNs(), armedNs + 40'000 * NsPerMs);
        clock.advanceMilliseconds(250);
        QVERIFY(!trigger.tick(clock.nowNanoseconds()));
    }
};

int runStartConditionTests(int argc, char **argv)
{
    StartConditionTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "start_condition_test.moc"
