// The limit and seconds fields: decimal comma or point, empty means off, and the refusals' texts.
#include "alarm_tests.h"

#include "alarms/alarm_limits.h"
#include "alarms/pre_trigger_ring.h"
#include "support/user_error_of.h"

#include <QTest>
#include <QVariant>

using namespace kal::alarms;
using kal::test::userErrorOf;

namespace {

/// A limit as the table states it: an invalid QVariant for a limit that is off.
QVariant limitVariant(const std::optional<double> &limit)
{
    return limit ? QVariant(*limit) : QVariant();
}

} // namespace

class AlarmLimitsTest : public QObject {
    Q_OBJECT
private slots:
    void parsesLimits_data()
    {
        QTest::addColumn<QString>("lowText");
        QTest::addColumn<QString>("highText");
        QTest::addColumn<QString>("holdText");
        QTest::addColumn<QVariant>("low");
        QTest::addColumn<QVariant>("high");
        QTest::addColumn<double>("hold");
        QTest::newRow("decimal comma") << "1,5"
                                       << "2,25"
                                       << "0,5" << QVariant(1.5) << QVariant(2.25) << 0.5;
        QTest::newRow("decimal point") << "-1.5"
                                       << "2.25"
                                       << "3.75" << QVariant(-1.5) << QVariant(2.25) << 3.75;
        QTest::newRow("blanks around") << " -3 "
                                       << ""
                                       << " 2 " << QVariant(-3.0) << QVariant() << 2.0;
        QTest::newRow("all empty") << ""
                                   << ""
                                   << "" << QVariant() << QVariant() << 0.0;
        QTest::newRow("only high") << "   "
                                   << "10"
                                   << "" << QVariant() << QVariant(10.0) << 0.0;
        QTest::newRow("a day at most") << ""
                                       << "1"
                                       << "86400" << QVariant() << QVariant(1.0) << 86400.0;
    }
    void parsesLimits()
    {
        QFETCH(QString, lowText);
        QFETCH(QString, highText);
        QFETCH(QString, holdText);
        QFETCH(QVariant, low);
        QFETCH(QVariant, high);
        QFETCH(double, hold);
        const AlarmLimits limits = parseAlarmLimits(lowText, highText, holdText);
        QCOMPARE(limitVariant(limits.low), low);
        QCOMPARE(limitVariant(limits.high), high);
        QCOMPARE(limits.holdSeconds, hold);
        QCOMPARE(limits.armed(), low.isValid() || high.isValid());
    }

    void refusesLimits_data()
    {
        QTest::addColumn<QString>("lowText");
        QTest::addColumn<QString>("highText");
        QTest::addColumn<QString>("holdText");
        QTest::addColumn<QString>("message");
        QTest::newRow("low not a number") << "abc"
                                          << ""
                                          << ""
                                          << "Нижний предел «abc» — не число.";
        QTest::newRow("high not a number") << ""
                                           << " 1,2,3 "
                                           << ""
                                           << "Верхний предел «1,2,3» — не число.";
        QTest::newRow("infinite limit") << ""
                                        << "inf"
                                        << ""
                                        << "Верхний предел «inf» — не число.";
        QTest::newRow("equal") << "5"
                               << "5,0"
                               << ""
                               << "Нижний предел 5 не меньше верхнего 5.";
        QTest::newRow("crossed") << "5"
                                 << "3"
                                 << ""
                                 << "Нижний предел 5 не меньше верхнего 3.";
        QTest::newRow("crossed decimals") << "2.5"
                                          << "1,5"
                                          << ""
                                          << "Нижний предел 2,5 не меньше верхнего 1,5.";
        QTest::newRow("hold not a number") << ""
                                           << ""
                                           << "x"
                                           << "Время «Дольше, с» «x» — не число.";
        QTest::newRow("negative hold") << "1"
                                       << ""
                                       << "-2,5"
                                       << "Время «Дольше, с» -2,5 меньше нуля.";
        QTest::newRow("hold over a day") << "1"
                                         << ""
                                         << "86401"
                                         << "Время «Дольше, с» 86401 больше суток (86400 с).";
    }
    void refusesLimits()
    {
        QFETCH(QString, lowText);
        QFETCH(QString, highText);
        QFETCH(QString, holdText);
        QFETCH(QString, message);
        QCOMPARE(userErrorOf([&] { parseAlarmLimits(lowText, highText, holdText); }), message);
    }

    void preTriggerSeconds_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("seconds");
        QTest::addColumn<QString>("message");
        QTest::newRow("empty") << "" << 0.0 << QString();
        QTest::newRow("comma") << "2,5" << 2.5 << QString();
        QTest::newRow("point") << "10.25" << 10.25 << QString();
        QTest::newRow("junk") << "5 с" << 0.0 << "Время «Сохранить до старта, с» «5 с» — не число.";
        QTest::newRow("negative") << "-1" << 0.0 << "Время «Сохранить до старта, с» -1 меньше нуля.";
    }
    void preTriggerSeconds()
    {
        QFETCH(QString, text);
        QFETCH(double, seconds);
        QFETCH(QString, message);
        double parsed = 0;
        QCOMPARE(userErrorOf([&] { parsed = parsePreTriggerSeconds(text); }), message);
        QCOMPARE(parsed, seconds);
    }
};

int runAlarmLimitsTests(int argc, char **argv)
{
    AlarmLimitsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "alarm_limits_test.moc"
