// A recording program killed with SIGKILL at random moments, 20 times: each time its journal is
// found, and it holds every sample shown before the kill but at most the last second's worth.
#include "support/kill_trials.h"

#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

using namespace kal::recording;

namespace {

constexpr int IntervalMs = 100;
constexpr int Kills = 20;
constexpr qint64 SamplesPerSecond = 1000 / IntervalMs;

qint64 lastPrinted(const QByteArray &out)
{
    const QList<QByteArray> lines = out.trimmed().split('\n');
    return lines.isEmpty() ? 0 : lines.back().toLongLong();
}

} // namespace

class JournalKillTest : public QObject {
    Q_OBJECT
private slots:
    void killedRecordingIsRecovered()
    {
        QRandomGenerator random(11);
        kal::test::KillTrials trials;
        for (int k = 0; k < Kills; ++k) {
            QTemporaryDir folder;
            QProcess child;
            child.start(QStringLiteral(KALINTOR_JOURNAL_KILL_CHILD), {folder.path(), QString::number(IntervalMs)});
            QVERIFY(child.waitForStarted());
            QByteArray out;
            const qint64 target = random.bounded(1, 40);
            QTRY_VERIFY_WITH_TIMEOUT((out += child.readAllStandardOutput(), lastPrinted(out) >= target), 30000);
            QVERIFY(kal::test::killHard(child));
            out += child.readAllStandardOutput();
            const qint64 shown = lastPrinted(out);

            const auto leftover = kal::test::onlyLeftover(folder.path());
            QVERIFY(leftover);
            QVERIFY(leftover->state() == LeftoverJournal::State::Recoverable
                    || leftover->state() == LeftoverJournal::State::Empty);
            QCOMPARE(leftover->header().intervalMs, quint32{IntervalMs});
            SampleStore store(1000);
            leftover->load(store, [] {});
            const qint64 recovered = store.count();
            // Appended before printed: the kill may fall between the two.
            QVERIFY2(recovered <= shown + 1, qPrintable(QStringLiteral("%1 > %2 + 1").arg(recovered).arg(shown)));
            QVERIFY2(shown - recovered <= SamplesPerSecond,
                     qPrintable(QStringLiteral("lost %1 of %2").arg(shown - recovered).arg(shown)));
            for (quint32 i = 1; i <= store.count(); ++i) {
                QCOMPARE(store.at(i).value, 1000.0 + (i - 1) * 0.125);
                QVERIFY(i == 1 || store.at(i).time > store.at(i - 1).time);
            }
            trials.add(shown, recovered);
        }
        qInfo().noquote() << trials.text();
        QCOMPARE(trials.kills(), Kills);
    }
};

QTEST_GUILESS_MAIN(JournalKillTest)

#include "journal_kill_test.moc"
