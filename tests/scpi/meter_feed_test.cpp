#include "scpi_tests.h"

#include "scpi/meter_feed.h"

#include <QTest>

#include <memory>

using namespace kal::scpi;

namespace {

// A meter whose announcements the test makes itself.
class AnnouncingMeter : public kal::sources::MeterSource {
public:
    bool open(const QString &, const QString &) override { return true; }
    QString openFailureText(const QString &) const override { return {}; }
    void close() override {}
    bool isOpen() const override { return true; }
    QString connection() const override { return {}; }
    bool isReconnecting() const override { return false; }
    void shutdown() override {}
    double currentValue() const override { return value_; }

    void read(double value)
    {
        value_ = value;
        emit readingChanged(value, QString::number(value));
    }

private:
    double value_ = 0.0;
};

} // namespace

class MeterFeedTest : public QObject {
    Q_OBJECT

private slots:
    void followsTheMeter()
    {
        auto meter = std::make_unique<AnnouncingMeter>();
        const MeterFeed feed(meter.get(), QStringLiteral("Демонстрационный прибор"));
        QCOMPARE(feed.state().model, QStringLiteral("Демонстрационный прибор"));
        QVERIFY(feed.state().heading.isEmpty());

        emit meter->headingChanged(QStringLiteral("Переменный ток, мА:"), QStringLiteral("|Переменный ток|мА"));
        meter->read(12.5);
        QCOMPARE(feed.state().heading, QStringLiteral("Переменный ток, мА:"));
        QCOMPARE(feed.state().value, 12.5);
        QVERIFY(!feed.state().overloaded);

        emit meter->overloaded();
        QVERIFY(feed.state().overloaded);
        emit meter->headingChanged(QStringLiteral("Переменный ток, А:"), QStringLiteral("|Переменный ток|А"));
        QVERIFY(feed.state().overloaded);
        QCOMPARE(feed.state().heading, QStringLiteral("Переменный ток, А:"));
        meter->read(-0.25);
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
