// The alarm watch driven by short scripts of readings, overloads and ticks, checked by the events it
// reports, the conditions it holds and the banner it shows.
#include "alarm_tests.h"

#include "alarms/alarm_watch.h"

#include <QSet>
#include <QStringList>
#include <QTest>

#include <cmath>
#include <vector>

using namespace kal::alarms;

Q_DECLARE_METATYPE(AlarmLimits)

namespace {

constexpr std::int64_t NsPerMs = 1'000'000;
const std::array<AlarmCondition, AlarmConditionCount> allConditions{AlarmCondition::Low, AlarmCondition::High,
                                                                    AlarmCondition::Overload, AlarmCondition::Silent};

/// "low entered 100": an event as the tables write it, the time in milliseconds.
QString eventText(const AlarmEvent &event)
{
    const char *change = event.change == AlarmChange::Entered ? "entered" : "left";
    return QStringLiteral("%1 %2 %3").arg(csvWord(event.condition), change).arg(event.ns / NsPerMs);
}

/// A watch fed from a script of steps separated by blanks, each "what@ms": a reading ("0,5@100", "nan@100"),
/// an overload ("OL@200") or a tick ("tick@300"). It starts at 0 ms.
class ScriptedWatch {
public:
    explicit ScriptedWatch(const AlarmLimits &limits)
        : watch_(limits, 0, [this](const AlarmEvent &event) { events_ << eventText(event); })
    {}

    void run(const QString &script)
    {
        for (const QString &step : script.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            const QStringList parts = step.split(QLatin1Char('@'));
            const std::int64_t ns = parts.at(1).toLongLong() * NsPerMs;
            if (parts.at(0) == QLatin1String("OL"))
                watch_.overload(ns);
            else if (parts.at(0) == QLatin1String("tick"))
                watch_.tick(ns);
            else
                watch_.reading(readingValue(parts.at(0)), ns);
        }
    }

    const QStringList &events() const { return events_; }
    const AlarmWatch &watch() const { return watch_; }

private:
    static double readingValue(const QString &text)
    {
        return text == QLatin1String("nan") ? std::nan("")
                                            : QString(text).replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
    }

    QStringList events_;
    AlarmWatch watch_;
};

AlarmLimits limits(std::optional<double> low, std::optional<double> high, double holdSeconds = 0)
{
    return AlarmLimits{low, high, holdSeconds};
}

/// Whether the events leave the condition held: its last event entered it.
bool heldAfter(const QStringList &events, AlarmCondition condition)
{
    const QString word = QString::fromLatin1(csvWord(condition)) + QLatin1Char(' ');
    for (auto it = events.crbegin(); it != events.crend(); ++it)
        if (it->startsWith(word))
            return it->contains(QLatin1String(" entered "));
    return false;
}

void addScriptColumns()
{
    QTest::addColumn<AlarmLimits>("limits");
    QTest::addColumn<QString>("script");
}

} // namespace

class AlarmWatchTest : public QObject {
    Q_OBJECT
private slots:
    void reportsChanges_data()
    {
        addScriptColumns();
        QTest::addColumn<QStringList>("events");
        const auto none = std::nullopt;
        QTest::newRow("below low") << limits(1, none) << "2@0 0,5@100 2@200"
                                   << QStringList{"low entered 100", "low left 200"};
        QTest::newRow("above high") << limits(none, 5) << "3@0 6@100 7@150 4@200"
                                    << QStringList{"high entered 100", "high left 200"};
        QTest::newRow("on a limit is inside") << limits(1, 5) << "1@100 5@200" << QStringList{};
        QTest::newRow("low straight to high")
            << limits(1, 5) << "0@100 6@200" << QStringList{"low entered 100", "low left 200", "high entered 200"};
        QTest::newRow("nan is on neither side")
            << limits(1, none) << "0@100 nan@200" << QStringList{"low entered 100", "low left 200"};
        QTest::newRow("still outside") << limits(1, none) << "0@100 0@200 tick@300" << QStringList{"low entered 100"};
        QTest::newRow("hold delays entry") << limits(1, none, 1) << "0@100 0@600 tick@1099 tick@1100 2@1500"
                                           << QStringList{"low entered 1100", "low left 1500"};
        QTest::newRow("hold met between ticks")
            << limits(none, 5, 1) << "6@100 6@600 tick@1400" << QStringList{"high entered 1100"};
        QTest::newRow("hold met by a reading")
            << limits(1, none, 1) << "0@100 0@1200" << QStringList{"low entered 1100"};
        QTest::newRow("brief excursion") << limits(1, none, 1) << "0@100 0@600 2@900 tick@2000" << QStringList{};
        QTest::newRow("excursion starts over")
            << limits(1, none, 1) << "0@100 2@500 0@700 tick@1600 tick@1700" << QStringList{"low entered 1700"};
        QTest::newRow("changing sides starts over")
            << limits(1, 5, 1) << "0@100 6@500 tick@1400 tick@1500" << QStringList{"high entered 1500"};
        QTest::newRow("silent after 3 s from start") << limits(none, none) << "tick@2999 tick@3000 tick@4000 1@5000"
                                                     << QStringList{"silent entered 3000", "silent left 5000"};
        QTest::newRow("silent after the last reading") << limits(none, none) << "1@1000 tick@3999 tick@4000 1@4500"
                                                       << QStringList{"silent entered 4000", "silent left 4500"};
        QTest::newRow("silence seen by a late reading")
            << limits(none, none) << "1@1000 1@5000" << QStringList{"silent entered 4000", "silent left 5000"};
        QTest::newRow("overload and the next valid reading")
            << limits(none, none) << "1@0 OL@100 OL@200 1@300"
            << QStringList{"overload entered 100", "overload left 300"};
        QTest::newRow("overload ends a silence")
            << limits(none, none) << "tick@3000 OL@3500"
            << QStringList{"silent entered 3000", "silent left 3500", "overload entered 3500"};
        QTest::newRow("overload keeps a held high")
            << limits(none, 5) << "6@100 OL@200 6@300"
            << QStringList{"high entered 100", "overload entered 200", "overload left 300"};
        QTest::newRow("overload cancels a pending excursion")
            << limits(1, none, 1) << "0@100 OL@500 0@700 tick@1600 tick@1700"
            << QStringList{"overload entered 500", "overload left 700", "low entered 1700"};
        QTest::newRow("silence cancels a pending excursion")
            << limits(1, none, 5) << "0@100 tick@3100 0@3200 0@5200 tick@5500"
            << QStringList{"silent entered 3100", "silent left 3200"};
        QTest::newRow("excursion due before the silence")
            << limits(1, none, 2) << "0@100 tick@4000" << QStringList{"low entered 2100", "silent entered 3100"};
    }
    void reportsChanges()
    {
        QFETCH(AlarmLimits, limits);
        QFETCH(QString, script);
        QFETCH(QStringList, events);
        ScriptedWatch scripted(limits);
        scripted.run(script);
        QCOMPARE(scripted.events(), events);
        for (const AlarmCondition condition : allConditions)
            QCOMPARE(scripted.watch().holds(condition), heldAfter(events, condition));
    }

    // A tick before nextTickNs() changes nothing, a tick at it does: the window ticks only then.
    void nextTickIsWhenATickFirstMatters_data()
    {
        addScriptColumns();
        QTest::addColumn<qint64>("nextMs"); // -1: no tick matters
        const auto none = std::nullopt;
        QTest::newRow("silence from the start") << limits(none, none) << "" << qint64(3000);
        QTest::newRow("silence after the last reading") << limits(1, 5) << "2@1000 3@1500" << qint64(4500);
        QTest::newRow("silence after an overload") << limits(none, none) << "1@100 OL@500" << qint64(3500);
        QTest::newRow("a pending span ends first") << limits(1, none, 1) << "0@100 0@600" << qint64(1100);
        QTest::newRow("the silence comes before the span") << limits(1, none, 5) << "0@100 0@600" << qint64(3600);
        QTest::newRow("a held low waits for the silence") << limits(1, none, 1) << "0@100 tick@1100" << qint64(3100);
        QTest::newRow("silent already") << limits(none, 5) << "1@100 tick@3100" << qint64(-1);
        QTest::newRow("a reading ends the silence") << limits(none, none) << "tick@3000 1@3500" << qint64(6500);
    }

    void nextTickIsWhenATickFirstMatters()
    {
        QFETCH(AlarmLimits, limits);
        QFETCH(QString, script);
        QFETCH(qint64, nextMs);
        ScriptedWatch scripted(limits);
        scripted.run(script);
        const std::int64_t next = scripted.watch().nextTickNs();
        if (nextMs < 0) {
            QCOMPARE(next, AlarmWatch::NoTick);
            return;
        }
        QCOMPARE(next, nextMs * NsPerMs);
        const qsizetype before = scripted.events().size();
        scripted.run(QStringLiteral("tick@%1").arg(nextMs - 1));
        QCOMPARE(scripted.events().size(), before);
        scripted.run(QStringLiteral("tick@%1").arg(nextMs));
        QCOMPARE(scripted.events().size(), before + 1);
        QVERIFY(scripted.watch().nextTickNs() > next);
    }

    void bannerShowsThePriorCondition_data()
    {
        addScriptColumns();
        QTest::addColumn<QString>("banner");
        const AlarmLimits both = limits(1, 5);
        QTest::newRow("nothing") << both << "3@0" << QString();
        QTest::newRow("low") << both << "0@0"
                             << "Ниже предела";
        QTest::newRow("high") << both << "9@0"
                              << "Выше предела";
        QTest::newRow("overload over high") << both << "9@0 OL@100"
                                            << "Перегрузка";
        QTest::newRow("silence over overload and high") << both << "9@0 OL@100 tick@3100"
                                                        << "Нет показаний";
        QTest::newRow("silence over low") << both << "0@0 tick@3000"
                                          << "Нет показаний";
        QTest::newRow("high again after the silence") << both << "9@0 tick@3000 9@3100"
                                                      << "Выше предела";
    }
    void bannerShowsThePriorCondition()
    {
        QFETCH(AlarmLimits, limits);
        QFETCH(QString, script);
        QFETCH(QString, banner);
        ScriptedWatch scripted(limits);
        scripted.run(script);
        QCOMPARE(scripted.watch().bannerText(), banner);
        const std::optional<AlarmCondition> shown = scripted.watch().shownCondition();
        QCOMPARE(shown.has_value(), !banner.isEmpty());
        if (shown)
            QVERIFY(scripted.watch().holds(*shown));
    }

    void conditionsHaveDistinctWords()
    {
        QSet<QString> csvWords{QString::fromLatin1(kal::store::sampleMarkWord(kal::store::SampleMark::Trigger))};
        QSet<QString> banners;
        for (const AlarmCondition condition : allConditions) {
            csvWords.insert(QString::fromLatin1(csvWord(condition)));
            banners.insert(bannerText(condition));
        }
        QCOMPARE(csvWords.size(), AlarmConditionCount + 1);
        QCOMPARE(banners.size(), AlarmConditionCount);
    }
};

int runAlarmWatchTests(int argc, char **argv)
{
    AlarmWatchTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "alarm_watch_test.moc"
