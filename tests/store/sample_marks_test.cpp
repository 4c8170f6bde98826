// Marks beside the store: runs only where the mark changes, read back per sample, by a search and
// by a walk, and marking again from an earlier sample.
#include "store/sample_marks.h"

#include <QtTest>

using kal::store::SampleMark;
using kal::store::SampleMarks;

Q_DECLARE_METATYPE(kal::store::SampleMark)

namespace {

// One character per sample, from sample 1: '.' None, 'l' Low, 'h' High, 'o' Overload, 's' Silent, 't' Trigger.
SampleMark markOf(QChar c)
{
    return static_cast<SampleMark>(QStringLiteral(".lhost").indexOf(c));
}

QChar charOf(SampleMark mark)
{
    return QStringLiteral(".lhost").at(static_cast<int>(mark));
}

SampleMarks marked(const QString &samples)
{
    SampleMarks marks;
    for (int i = 0; i < samples.size(); ++i)
        marks.mark(static_cast<std::uint32_t>(i + 1), markOf(samples[i]));
    return marks;
}

QString readBySearch(const SampleMarks &marks, int count)
{
    QString read;
    for (int i = 1; i <= count; ++i)
        read += charOf(marks.at(static_cast<std::uint32_t>(i)));
    return read;
}

QString readByWalk(const SampleMarks &marks, int count)
{
    QString read;
    SampleMarks::Walk walk(marks);
    for (int i = 1; i <= count; ++i)
        read += charOf(walk.at(static_cast<std::uint32_t>(i)));
    return read;
}

} // namespace

class SampleMarksTest : public QObject {
    Q_OBJECT
private slots:
    void readBack_data()
    {
        QTest::addColumn<QString>("samples");
        QTest::addColumn<int>("runs");
        QTest::newRow("nothing marked") << QStringLiteral("......") << 0;
        QTest::newRow("one alarm") << QStringLiteral("..lll..") << 2;
        QTest::newRow("from the first sample") << QStringLiteral("hh.") << 2;
        QTest::newRow("a start, then an alarm") << QStringLiteral("..t.oos") << 4;
        QTest::newRow("to the last sample") << QStringLiteral(".sss") << 1;
        QTest::newRow("every sample changes") << QStringLiteral("lhlhtl") << 6;
    }

    // A week at 100 ms with a few alarms keeps a few runs, not a mark a sample.
    void readBack()
    {
        QFETCH(QString, samples);
        QFETCH(int, runs);
        const SampleMarks marks = marked(samples);
        QCOMPARE(int(marks.runs().size()), runs);
        QCOMPARE(readBySearch(marks, int(samples.size())), samples);
        QCOMPARE(readByWalk(marks, int(samples.size())), samples);
        QCOMPARE(marks.isPlain(), !samples.contains(QRegularExpression(QStringLiteral("[^.]"))));
    }

    void markingAgainFromAnEarlierSample_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<int>("from");
        QTest::addColumn<QString>("then");
        QTest::addColumn<QString>("read");
        QTest::newRow("a new recording") << QStringLiteral("..ll.h") << 1 << QStringLiteral("o.")
                                         << QStringLiteral("o.");
        QTest::newRow("inside a run") << QStringLiteral("..llll") << 4 << QStringLiteral("..")
                                      << QStringLiteral("..l..");
        QTest::newRow("at a run's start")
            << QStringLiteral("..llhh") << 5 << QStringLiteral("s") << QStringLiteral("..lls");
    }

    void markingAgainFromAnEarlierSample()
    {
        QFETCH(QString, first);
        QFETCH(int, from);
        QFETCH(QString, then);
        QFETCH(QString, read);
        SampleMarks marks = marked(first);
        for (int i = 0; i < then.size(); ++i)
            marks.mark(static_cast<std::uint32_t>(from + i), markOf(then[i]));
        QCOMPARE(readBySearch(marks, int(read.size())), read);
    }

    void truncateKeepsTheFirstSamples()
    {
        SampleMarks marks = marked(QStringLiteral("..lll.hh"));
        marks.truncate(4);
        QCOMPARE(readBySearch(marks, 4), QStringLiteral("..ll"));
        QCOMPARE(int(marks.runs().size()), 1);
        marks.truncate(0);
        QVERIFY(marks.runs().empty());
    }

    void everyMarkButNoneHasItsOwnWord()
    {
        QSet<QByteArray> words;
        for (int i = 0; i < kal::store::SampleMarkCount; ++i) {
            const auto mark = static_cast<SampleMark>(i);
            const char *word = kal::store::sampleMarkWord(mark);
            QCOMPARE(word == nullptr, mark == SampleMark::None);
            if (word)
                words.insert(word);
        }
        QCOMPARE(words.size(), kal::store::SampleMarkCount - 1);
    }
};

QTEST_APPLESS_MAIN(SampleMarksTest)

#include "sample_marks_test.moc"
