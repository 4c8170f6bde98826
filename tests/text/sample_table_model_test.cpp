// The sample table's model over the store: row count, titles, cells in both styles, change notices.
#include "text_tests.h"

#include "store/sample_store.h"
#include "text/sample_table_model.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

using namespace kal::text;

namespace {

constexpr double Second = 1.0 / 86'400;

QString cell(const SampleTableModel &model, int row, int column)
{
    return model.data(model.index(row, column), Qt::DisplayRole).toString();
}

} // namespace

class SampleTableModelTest : public QObject {
    Q_OBJECT
private slots:
    void emptyStoreShowsTitlesAndOneEmptyRow()
    {
        kal::store::SampleStore store(16);
        SampleTableModel model(store);
        QAbstractItemModelTester tester(&model);
        QCOMPARE(model.rowCount(), 2);
        QCOMPARE(model.columnCount(), 2);
        QCOMPARE(cell(model, 0, 0), QStringLiteral("Время"));
        QCOMPARE(cell(model, 0, 1), QStringLiteral("Значение"));
        QCOMPARE(cell(model, 1, 0), QString());
        QCOMPARE(cell(model, 1, 1), QString());
    }

    void rowCountFollowsNextIndex()
    {
        kal::store::SampleStore store(16);
        SampleTableModel model(store);
        QAbstractItemModelTester tester(&model);
        for (int n = 1; n <= 5; ++n) {
            store.append({n * Second, n * 1.0});
            model.samplesAppended();
            QCOMPARE(model.rowCount(), int(store.nextIndex()) + 1);
        }
        store.clear();
        model.storeReset();
        QCOMPARE(model.rowCount(), 2);
    }

    void cellsInGeneralStyle()
    {
        kal::store::SampleStore store(16);
        SampleTableModel model(store);
        store.append({1.5 * Second, 0.0123});
        store.append({25 * 3600 * Second, -2.5e-7});
        model.samplesAppended();
        QCOMPARE(cell(model, 1, 0), QStringLiteral("0:00:01:500"));
        QCOMPARE(cell(model, 1, 1), QStringLiteral("0,0123"));
        QCOMPARE(cell(model, 2, 0), QStringLiteral("25:00:00:000"));
        QCOMPARE(cell(model, 2, 1), QStringLiteral("-2,5E-7"));
        QCOMPARE(cell(model, 3, 0), QString());
        QCOMPARE(cell(model, 3, 1), QString());
    }

    void cellsInFixedStyle()
    {
        kal::store::SampleStore store(16);
        SampleTableModel model(store);
        store.append({Second, 0.0123});
        model.samplesAppended();
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        model.setValueStyle(ValueStyle::Fixed, 6);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.at(0).at(0).toModelIndex(), model.index(1, 1));
        QCOMPARE(cell(model, 1, 0), QStringLiteral("0:00:01:000"));
        QCOMPARE(cell(model, 1, 1), QStringLiteral("0,012300"));
        model.setValueStyle(ValueStyle::Fixed, 2);
        QCOMPARE(cell(model, 1, 1), QStringLiteral("0,01"));
        QCOMPARE(model.valueStyle(), ValueStyle::Fixed);
    }

    void appendingInsertsOnlyTheNewRows()
    {
        kal::store::SampleStore store(16);
        SampleTableModel model(store);
        QAbstractItemModelTester tester(&model);
        QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
        QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
        store.append({Second, 1});
        model.samplesAppended();
        store.append({2 * Second, 2});
        store.append({3 * Second, 3});
        model.samplesAppended();
        model.samplesAppended(); // nothing new: no notice
        QCOMPARE(inserted.count(), 2);
        QCOMPARE(inserted.at(0).at(1).toInt(), 1);
        QCOMPARE(inserted.at(0).at(2).toInt(), 1);
        QCOMPARE(inserted.at(1).at(1).toInt(), 2);
        QCOMPARE(inserted.at(1).at(2).toInt(), 3);
        QCOMPARE(reset.count(), 0);
        QCOMPARE(cell(model, 3, 1), QStringLiteral("3"));
        QCOMPARE(cell(model, 4, 1), QString());
    }

    void sampleNotYetAnnouncedStaysHidden()
    {
        kal::store::SampleStore store(16);
        SampleTableModel model(store);
        store.append({Second, 7});
        QCOMPARE(model.rowCount(), 2);
        QCOMPARE(cell(model, 1, 1), QString());
        QCOMPARE(model.cellText(1, 1), QStringLiteral("7"));
    }

    void shrunkenStoreResetsTheModel()
    {
        kal::store::SampleStore store(16);
        SampleTableModel model(store);
        QAbstractItemModelTester tester(&model);
        store.append({Second, 1});
        store.append({2 * Second, 2});
        model.samplesAppended();
        QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
        store.clear();
        model.samplesAppended();
        QCOMPARE(reset.count(), 1);
        QCOMPARE(model.rowCount(), 2);
    }

    void cellTextOutsideTheSamplesIsEmpty()
    {
        kal::store::SampleStore store(16);
        SampleTableModel model(store);
        store.append({Second, 1});
        model.samplesAppended();
        QCOMPARE(model.cellText(0, 2), QString());
        QCOMPARE(model.cellText(2, 1), QString());
        QCOMPARE(model.cellText(0, -1), QString());
    }

    void cellsAreReadOnly()
    {
        kal::store::SampleStore store(16);
        SampleTableModel model(store);
        const Qt::ItemFlags flags = model.flags(model.index(1, 1));
        QVERIFY(flags.testFlag(Qt::ItemIsEnabled));
        QVERIFY(!flags.testFlag(Qt::ItemIsEditable));
    }
};

int runSampleTableModelTests(int argc, char **argv)
{
    SampleTableModelTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "sample_table_model_test.moc"
