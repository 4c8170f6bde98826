// Windows started together, in one process on a local socket of the test's own: «Пуск» in any of
// them starts all on one instant and their k-th samples carry the same time, «Стоп» stops all,
// different intervals are refused by name, and when the serving window closes another one serves.
#include "scripted_dialogs.h"
#include "store/clock.h"
#include "support/window_controls.h"
#include "together/start_together.h"
#include "window/main_window.h"

#include <QCheckBox>
#include <QPushButton>
#include <QtTest>

using namespace kal;

class TogetherWindowTest : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        ++round_;
        qputenv("KALINTOR_COM1", "/nonexistent/kalintor-test-device");
    }

    void startedAndStoppedTogetherFromEither_data()
    {
        QTest::addColumn<int>("starter");
        QTest::addColumn<int>("stopper");
        QTest::newRow("the serving window starts, the other stops") << 0 << 1;
        QTest::newRow("the other starts, the serving window stops") << 1 << 0;
    }

    void startedAndStoppedTogetherFromEither()
    {
        QFETCH(int, starter);
        QFETCH(int, stopper);
        Window first(name(), QStringLiteral("U"), 300);
        Window second(name(), QStringLiteral("I"), 300);
        QVERIFY(joinBoth(first, second));
        startStop(starter == 0 ? first : second);
        QTRY_VERIFY(first.window->isRecording() && second.window->isRecording());
        QTRY_VERIFY_WITH_TIMEOUT(first.count() >= 3 && second.count() >= 3, 10000);
        startStop(stopper == 0 ? first : second);
        QTRY_VERIFY(first.window->isIdle() && second.window->isIdle());
        QCOMPARE(first.count(), second.count());
        for (quint32 k = 1; k <= first.count(); ++k) {
            QCOMPARE(first.window->samples().at(k).time, second.window->samples().at(k).time);
            QCOMPARE(first.window->samples().at(k).time, k * 300 / 86'400'000.0);
        }
    }

    // A stop falls clear of the ticks, so a window that hears of it a little later takes no extra sample.
    void stopInstantKeepsClearOfTheTicks_data()
    {
        QTest::addColumn<qint64>("now");
        QTest::addColumn<int>("interval");
        QTest::addColumn<qint64>("expected");
        // The group started at 1000 ms; a stop is at least 20 ms ahead and 100 ms (half an interval) off a tick.
        QTest::newRow("between ticks: as soon as it reaches everyone") << qint64(1130) << 300 << qint64(1150);
        QTest::newRow("onto a tick: after it") << qint64(1280) << 300 << qint64(1400);
        QTest::newRow("just before a tick: after it") << qint64(1200) << 300 << qint64(1400);
        QTest::newRow("just after a tick: clear of it") << qint64(1310) << 300 << qint64(1400);
        QTest::newRow("during the start's lead: clear of the start") << qint64(940) << 300 << qint64(1100);
        QTest::newRow("a short interval: half-way between ticks") << qint64(1000) << 100 << qint64(1050);
        QTest::newRow("a minute's interval: at once") << qint64(6000) << 60000 << qint64(6020);
        QTest::newRow("no interval known: at once") << qint64(1280) << 0 << qint64(1300);
    }

    void stopInstantKeepsClearOfTheTicks()
    {
        QFETCH(qint64, now);
        QFETCH(int, interval);
        QFETCH(qint64, expected);
        QCOMPARE(together::StartTogether::stopInstant(now, 1000, interval), expected);
    }

    // A window whose operator answers «Начать новую запись?» after the shared instant joins on the
    // group's next tick: its rows carry the same times as the others' rows taken then.
    void aWindowAnsweringLateJoinsOnTheNextTick()
    {
        Window first(name(), QStringLiteral("U"), 300);
        Window second(name(), QStringLiteral("I"), 300);
        QVERIFY(joinBoth(first, second));
        startStop(first);
        QTRY_VERIFY_WITH_TIMEOUT(first.count() >= 1 && second.count() >= 1, 10000);
        startStop(first);
        QTRY_VERIFY(first.window->isIdle() && second.window->isIdle());

        first.dialogs.answers = {0};
        second.dialogs.answers = {0};
        second.dialogs.whileAsked = [] { QTest::qWait(1000); };
        startStop(first);
        QTRY_VERIFY_WITH_TIMEOUT(first.window->isRecording() && second.count() >= 3, 10000);
        startStop(second);
        QTRY_VERIFY(first.window->isIdle() && second.window->isIdle());
        const quint32 missed = first.count() - second.count();
        QVERIFY2(missed >= 1, "the late window took the first ticks it had missed");
        for (quint32 k = 1; k <= second.count(); ++k)
            QCOMPARE(second.window->samples().at(k).time, first.window->samples().at(k + missed).time);
    }

    void differentIntervalsAreRefusedByName()
    {
        Window first(name(), QStringLiteral("U"), 300);
        Window second(name(), QStringLiteral("I"), 500);
        QVERIFY(joinBoth(first, second));
        startStop(second);
        QTRY_COMPARE(second.dialogs.messages.size(), 1);
        QCOMPARE(second.dialogs.messages.front(),
                 QStringLiteral("Окна, запускаемые вместе, записывают с разным интервалом: «КАЛИНТОР — U» — 300 мс, "
                                "«КАЛИНТОР — I» — 500 мс."));
        QVERIFY(first.window->isIdle() && second.window->isIdle());
    }

    // The serving window closes mid-recording: the other goes on, serves, and starts with a new one.
    void anotherWindowServesWhenTheServingOneCloses()
    {
        auto first = std::make_unique<Window>(name(), QStringLiteral("U"), 300);
        Window second(name(), QStringLiteral("I"), 300);
        QVERIFY(joinBoth(*first, second));
        startStop(second);
        QTRY_VERIFY(first->window->isRecording() && second.window->isRecording());
        first->dialogs.answers = {1}; // «Нет» to saving before it closes
        QVERIFY(first->window->close());
        const quint32 closedAt = second.count();
        QTRY_VERIFY_WITH_TIMEOUT(second.count() >= closedAt + 3, 10000);
        first.reset();
        QTRY_VERIFY(second.window->together().isServing());
        QTRY_VERIFY_WITH_TIMEOUT(second.count() >= 2, 10000);
        QVERIFY(second.window->isRecording());
        startStop(second);
        QTRY_VERIFY(second.window->isIdle());

        Window third(name(), QStringLiteral("R"), 300);
        third.join();
        QTRY_COMPARE(second.window->together().memberCount(), 2);
        second.dialogs.answers = {0}; // «Да»: its unsaved recording gives way to the new one
        startStop(third);
        QTRY_VERIFY(second.window->isRecording() && third.window->isRecording());
        startStop(second);
        QTRY_VERIFY(second.window->isIdle() && third.window->isIdle());
    }

private:
    struct Window {
        Window(const QString &together, const QString &profile, int intervalMs)
        {
            window::StartOptions options;
            options.togetherName = together;
            options.profile = profile;
            options.settings.intervalMs = intervalMs;
            window = std::make_unique<window::MainWindow>(dialogs, clock, 1000, options);
            dialogs.messages.clear();
        }
        void join() { test::control<QCheckBox>(*window, "CheckBoxTogether")->click(); }
        quint32 count() const { return window->samples().count(); }

        test::ScriptedDialogs dialogs;
        store::SteadyClock clock;
        std::unique_ptr<window::MainWindow> window;
    };

    // Both windows join; the first serves them both.
    static bool joinBoth(Window &first, Window &second)
    {
        first.join();
        second.join();
        return QTest::qWaitFor([&] { return first.window->together().memberCount() == 2; });
    }

    static void startStop(Window &w) { test::control<QPushButton>(*w.window, "BitBtn6")->click(); }
    QString name() const
    {
        return QStringLiteral("kalintor-test-together-%1-%2").arg(QCoreApplication::applicationPid()).arg(round_);
    }

    int round_ = 0;
};

QTEST_MAIN(TogetherWindowTest)
#include "together_window_test.moc"
