#include "meter_tests.h"

#include "meter/reader_thread.h"
#include "text/user_error.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTest>
#include <QTimer>
#include <atomic>
#include <stdexcept>

using kal::meter::ReaderThread;

namespace {

/// Runs the event loop for a while: long enough for a reader that steps unasked to show it.
void runEventLoopBriefly()
{
    QEventLoop loop;
    QTimer::singleShot(100, &loop, &QEventLoop::quit);
    loop.exec();
}

/// Waits for `condition` without processing any event of this thread.
template <typename Condition>
bool waitWithoutEvents(Condition condition)
{
    const QDeadlineTimer deadline(10000);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QThread::yieldCurrentThread();
    }
    return true;
}

} // namespace

class ReaderThreadTest : public QObject {
    Q_OBJECT

private slots:
    void createdSuspended();
    void stepsOnlyWhenNotified();
    void notificationsFoldIntoOneStep();
    void stepsRunOnTheUiThread();
    void suspendStopsAndResumeRestarts();
    void throwingStepKeepsTheCycle_data();
    void throwingStepKeepsTheCycle();
    void terminateWhileStepQueued();
    void terminateFromInsideAStep();
    void terminateBeforeStart();
    void destructionJoins();

private:
    QObject ui_; // the UI thread's context: this test thread
};

void ReaderThreadTest::createdSuspended()
{
    int calls = 0;
    ReaderThread reader(&ui_, [&] { ++calls; });
    QVERIFY(reader.isSuspended());
    reader.start(QThread::LowPriority);
    QCOMPARE(reader.priority(), QThread::LowPriority);
    reader.notifyChanged();
    runEventLoopBriefly();
    QCOMPARE(calls, 0);
    QCOMPARE(reader.handOvers(), 0u);

    reader.resume();
    QVERIFY(!reader.isSuspended());
    QTRY_COMPARE(calls, 1); // the change noted while suspended
}

void ReaderThreadTest::stepsOnlyWhenNotified()
{
    int calls = 0;
    ReaderThread reader(&ui_, [&] { ++calls; });
    reader.resume();
    QVERIFY(reader.isRunning());
    runEventLoopBriefly();
    QCOMPARE(calls, 0);

    reader.notifyChanged();
    QTRY_COMPARE(calls, 1);
    runEventLoopBriefly();
    QCOMPARE(calls, 1);
    QCOMPARE(reader.stepsRun(), 1u);
    QCOMPARE(reader.handOvers(), 1u);
}

void ReaderThreadTest::notificationsFoldIntoOneStep()
{
    int calls = 0;
    ReaderThread reader(&ui_, [&] { ++calls; });
    reader.resume();
    constexpr int notifications = 10;
    for (int i = 0; i < notifications; ++i)
        reader.notifyChanged();
    QTRY_VERIFY(calls >= 1);
    runEventLoopBriefly();
    // At most the hand-over already under way plus one for everything noted meanwhile.
    QVERIFY2(calls <= 2, qPrintable(QString::number(calls)));
    QCOMPARE(reader.stepsRun(), quint64(calls));

    // Notifications spread over time each get their step, never more.
    const int before = calls;
    for (int i = 0; i < notifications; ++i) {
        reader.notifyChanged();
        QCoreApplication::processEvents();
    }
    QTRY_VERIFY(calls > before);
    runEventLoopBriefly();
    QVERIFY2(calls <= before + notifications + 1, qPrintable(QString::number(calls)));
}

void ReaderThreadTest::stepsRunOnTheUiThread()
{
    std::atomic<QThread *> stepThread{nullptr};
    ReaderThread reader(&ui_, [&] { stepThread = QThread::currentThread(); });
    reader.resume();
    reader.notifyChanged();
    QTRY_VERIFY(stepThread.load() != nullptr);
    QCOMPARE(stepThread.load(), QThread::currentThread());
    QVERIFY(stepThread.load() != &reader);
}

void ReaderThreadTest::suspendStopsAndResumeRestarts()
{
    int calls = 0;
    ReaderThread reader(&ui_, [&] { ++calls; });
    reader.resume();
    reader.notifyChanged();
    QTRY_COMPARE(calls, 1);

    reader.suspend();
    QVERIFY(reader.isSuspended());
    reader.notifyChanged();
    runEventLoopBriefly();
    QCOMPARE(calls, 1);

    reader.resume();
    QTRY_COMPARE(calls, 2);
    reader.notifyChanged();
    QTRY_COMPARE(calls, 3);
}

void ReaderThreadTest::throwingStepKeepsTheCycle_data()
{
    QTest::addColumn<int>("what");
    QTest::newRow("user error") << 0;
    QTest::newRow("standard exception") << 1;
    QTest::newRow("anything else") << 2;
}

void ReaderThreadTest::throwingStepKeepsTheCycle()
{
    QFETCH(int, what);
    int calls = 0;
    ReaderThread reader(&ui_, [&] {
        ++calls;
        if (what == 0)
            throw kal::UserError(QStringLiteral("'+1,2,345' is not a valid floating point value"));
        if (what == 1)
            throw std::runtime_error("step failed");
        throw 42;
    });
    reader.resume();
    reader.notifyChanged();
    QTRY_COMPARE(calls, 1);
    reader.notifyChanged();
    QTRY_COMPARE(calls, 2);
    QVERIFY(reader.isRunning());
    QCOMPARE(reader.stepsRun(), 2u);
}

void ReaderThreadTest::terminateWhileStepQueued()
{
    int calls = 0;
    ReaderThread reader(&ui_, [&] { ++calls; });
    reader.resume();
    reader.notifyChanged();
    // The step is posted but this (UI) thread runs no events: the reader waits for it.
    QVERIFY(waitWithoutEvents([&] { return reader.handOvers() == 1; }));
    QVERIFY(reader.isRunning());

    reader.suspend();
    reader.stop();
    QVERIFY(reader.isFinished());

    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    QCOMPARE(calls, 0); // the queued step found the reader gone
    QCOMPARE(reader.stepsRun(), 0u);

    reader.resume(); // an ended reader does not start again
    reader.notifyChanged();
    runEventLoopBriefly();
    QVERIFY(!reader.isRunning());
    QCOMPARE(calls, 0);
}

void ReaderThreadTest::terminateFromInsideAStep()
{
    ReaderThread *self = nullptr;
    int calls = 0;
    ReaderThread reader(&ui_, [&] {
        ++calls;
        self->stop();
    });
    self = &reader;
    reader.resume();
    reader.notifyChanged();
    QTRY_COMPARE(calls, 1);
    QVERIFY(reader.isFinished());
}

void ReaderThreadTest::terminateBeforeStart()
{
    int calls = 0;
    ReaderThread reader(&ui_, [&] { ++calls; });
    reader.notifyChanged();
    reader.stop();
    reader.resume();
    QVERIFY(!reader.isRunning());
    runEventLoopBriefly();
    QCOMPARE(calls, 0);
}

void ReaderThreadTest::destructionJoins()
{
    int calls = 0;
    std::atomic<bool> finished{false};
    auto *reader = new ReaderThread(&ui_, [&] { ++calls; });
    connect(
        reader, &QThread::finished, reader, [&] { finished = true; }, Qt::DirectConnection);
    reader->resume();
    reader->notifyChanged();
    QTRY_COMPARE(calls, 1);
    reader->notifyChanged();
    QVERIFY(waitWithoutEvents([&] { return reader->handOvers() == 2; }));

    delete reader; // with a step still queued
    QVERIFY(finished);
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    QCOMPARE(calls, 1);
}

int runReaderThreadTests(int argc, char **argv)
{
    ReaderThreadTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "reader_thread_test.moc"
