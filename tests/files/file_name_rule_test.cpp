#include "files/file_name_rule.h"
#include "test_registry.h"

#include <QTest>

using kal::files::applyFileNameRule;

class FileNameRuleTest : public QObject {
    Q_OBJECT
private slots:
    void rule_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("extension");
        QTest::addColumn<QString>("expected");
        QTest::newRow("no dot: .mmt appended") << "/home/op/run"
                                               << ".mmt"
                                               << "/home/op/run.mmt";
        QTest::newRow("no dot: .xls appended") << "/home/op/run"
                                               << ".xls"
                                               << "/home/op/run.xls";
        QTest::newRow("own extension kept") << "/home/op/run.mmt"
                                            << ".mmt"
                                            << "/home/op/run.mmt";
        QTest::newRow("other extension kept") << "/home/op/run.txt"
                                              << ".mmt"
                                              << "/home/op/run.txt";
        QTest::newRow("dot in a folder name") << "/home/op/v1.2/run"
                                              << ".xls"
                                              << "/home/op/v1.2/run";
        QTest::newRow("trailing dot") << "/home/op/run."
                                      << ".mmt"
                                      << "/home/op/run.";
        QTest::newRow("hidden name") << "/home/op/.run"
                                     << ".mmt"
                                     << "/home/op/.run";
        QTest::newRow("Windows path") << "C:\\Данные\\замер"
                                      << ".mmt"
                                      << "C:\\Данные\\замер.mmt";
    }
    void rule()
    {
        QFETCH(QString, path);
        QFETCH(QString, extension);
        QFETCH(QString, expected);
        QCOMPARE(applyFileNameRule(path, extension), expected);
    }
};

KAL_FILES_TEST(FileNameRuleTest)
#include "file_name_rule_test.moc"
