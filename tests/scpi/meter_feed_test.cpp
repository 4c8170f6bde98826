#include "scpi_tests.h"

#include "scpi/meter_feed.h"
#include "support/announcing_meter.h"

#include <QTest>

#include <memory>

using namespace kal::scpi;

using kal::test::AnnouncingMeter;

class MeterFeedTest : public QObject {
    Q_OBJECT

private slots:
    void followsTheMeter()
    {
        auto meter = std::make_unique<AnnouncingMeter>();
        const MeterFeed feed(meter.get(), QStringLiteral("Демонстрационный прибор"));
        QCOMPARE(feed.state().model, QStringLiteral("Демонстрационный прибор"));
        QCOMPARE(feed.state().quantity, kal::measure::Quantity::Unknown);

        meter->read(kal::measure::Unit::Ampere, -3, 12.5);
        QCOMPARE(feed.state().quantity, kal::measure::Quantity::Current);
        QCOMPARE(feed.state().flags, quint32(kal::measure::Flag::Ac));
        QCOMPARE(feed.state().value, 12.5);
        QVERIFY(!feed.state().overloaded);

        meter->read(kal::measure::Unit::Ampere, -3, 0.0, true);
        QVERIFY(feed.state().overloaded);
        QCOMPARE(feed.state().value, 12.5); // an overload keeps the last value
        meter->read(kal::measure::Unit::Ampere, 0, -0.25);
        QVERIFY(!feed.state().overloaded);
        QCOMPARE(feed.state().value, -0.25);

        meter.reset();
        QCOMPARE(feed.state().value, 0.0);
    }
};

int runMeterFeedTests(int argc, char **argv)
{
    MeterFeedTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "meter_feed_test.moc"
