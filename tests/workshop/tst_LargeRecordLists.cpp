// The record lists behind "List" on large tables: they read in windows and
// count their rows from the listed table, so the count must stay the join's
// own: every record once, with or without the rows it names in other tables,
// and a column filter counted over the whole statement.
#include "support/ScriptedPrompter.h"
#include "support/TestDatabase.h"

#include "db/BatchInserter.h"
#include "lookups/LookupDialog.h"
#include "widgets/DataGrid.h"
#include "widgets/GridColumnFilter.h"
#include "widgets/QueryResultModel.h"
#include "workorders/TWorkOrderLookup.h"
#include "workshop/TLaborFeedbackLookup.h"

#include <QTest>

using namespace torvel;
using torvel::test::TestDatabase;

namespace {

// Seventeen rows past both the paging threshold and one model window, so the dialog lists in
// windows and the last record lies outside the first window that is read.
constexpr int Records = LookupDialog::PagedAbove + QueryResultModel::WindowRows + 17;

// Every third record names a part that exists, every fifth one that does not.
QVariant partOf(int id)
{
    // Multiples of three take P-0 to P-3 from id % 4, and initTestCase inserts all four parts: 9
    // gives P-1, 12 gives P-0.
    if (id % 3 == 0) {
        return QStringLiteral("P-%1").arg(id % 4);
    }
    // Multiples of five not caught above, like 5 and 10 (15 already took P-3), name GONE, which
    // has no Inventory row; every other id has a null part, so a join has to keep records with a
    // missing or a dangling part.
    return id % 5 == 0 ? QVariant(QStringLiteral("GONE")) : QVariant();
}

using Chooser = std::function<int(QWidget*, Connection&)>;

} // namespace
// Lets Chooser serve as a QTest data column through addColumn and QFETCH.
Q_DECLARE_METATYPE(Chooser)

class tst_LargeRecordLists : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void countsEveryRecordOnce_data();
    void countsEveryRecordOnce();

private:
    // Built once in initTestCase and shared by every data row, which only read from it.
    std::unique_ptr<TestDatabase> m_db;
};

void tst_LargeRecordLists::initTestCase()
{
    m_db = std::make_unique<TestDatabase>(TestDatabase::Content::Schema);
    // Everything goes in one transaction, and units, parts and the routing plan are flushed before
    // the rows that name them.
    TORVEL_VERIFY_SQL({
        Connection& connection = m_db->connection();
        Transaction transaction(connection);
        BatchInserter units(connection, QStringLiteral("InventoryUnitOfMeasurement"),
                            {QStringLiteral("UnitCode"), QStringLiteral("UnitName")});
        units.add({QStringLiteral("PCS"), QStringLiteral("Pieces")});
        units.flush();
        BatchInserter parts(connection, QStringLiteral("Inventory"),
                            {QStringLiteral("StockCode"), QStringLiteral("InventoryName"), QStringLiteral("UnitCode")});
        for (int i = 0; i < 4; ++i) {
            parts.add({QStringLiteral("P-%1").arg(i), QStringLiteral("Part %1").arg(i), QStringLiteral("PCS")});
        }
        parts.flush();
        BatchInserter plans(connection, QStringLiteral("ProductionRoutingPlan"),
                            {QStringLiteral("RoutingCode"), QStringLiteral("RoutingDescription")});
        plans.add({QStringLiteral("R1"), QStringLiteral("Routing one")});
        plans.flush();
        BatchInserter orders(connection, QStringLiteral("ProductionWorkOrder"),
                             {QStringLiteral("RecordID"), QStringLiteral("WorkOrderNo"), QStringLiteral("StockCode"),
                              QStringLiteral("RoutingCode")});
        BatchInserter feedback(connection, QStringLiteral("ProductionLaborFeedback"),
                               {QStringLiteral("RecordID"), QStringLiteral("ReceiptNo"), QStringLiteral("StockCode")});
        for (int id = 1; id <= Records; ++id) {
            // Odd ids get routing R1; even ids get R9, which has no plan row, so half the work
            // orders also point at a missing routing.
            orders.add({id, id, partOf(id), id % 2 ? QVariant(QStringLiteral("R1")) : QVariant(QStringLiteral("R9"))});
            feedback.add({id, id, partOf(id)});
        }
        orders.flush();
        feedback.flush();
        transaction.commit();
    });
}

void tst_LargeRecordLists::countsEveryRecordOnce_data()
{
    QTest::addColumn<Chooser>("choose");
    // Both rows run the same checks, each through a different lookup's static choose.
    QTest::newRow("work orders") << Chooser(&TWorkOrderLookup::choose);
    QTest::newRow("labor feedback") << Chooser(&TLaborFeedbackLookup::choose);
}

void tst_LargeRecordLists::countsEveryRecordOnce()
{
    QFETCH(Chooser, choose);
    // Counts the records the "Part 1" filter should keep: ids divisible by 3 with id % 4 == 1,
    // such as 9, 21 and 33; the comparison adds 0 or 1.
    int withPartOne = 0;
    for (int id = 1; id <= Records; ++id) {
        withPartOne += partOf(id) == QVariant(QStringLiteral("P-1"));
    }
    test::ScriptedPrompter prompter;
    // Stands in for the dialog's exec: it runs the checks while the dialog is shown, then returns
    // Rejected so choose ends without a choice.
    prompter.onExec = [&](QDialog& dialog) {
        dialog.show();
        auto* grid = dialog.findChild<DataGrid*>(QStringLiteral("cxGrid1DBTableView1"));
        auto* model = qobject_cast<QueryResultModel*>(grid->model());
        // QVERIFY and QCOMPARE return from the function they sit in on failure; this immediately
        // invoked lambda gives them a void function, so onExec still returns its int.
        [&] {
            QVERIFY2(model && !model->isComplete(), "the list reads in windows");
            // The model is not complete yet but already reports every record, so the count comes
            // from the database and not from the rows read so far.
            QCOMPARE(model->rowCount(), Records);
            // Reading the last row pulls in a later window; its RecordID shows the rows keep id
            // order.
            QCOMPARE(model->value(Records - 1, u"RecordID").toInt(), Records);
            const int name = model->columnOf(u"InventoryName");
            // withPartOne includes ids beyond the first window, so the filtered count has to be
            // taken over the whole statement.
            grid->setColumnFilter(name, GridColumnFilter::custom({GridFilterOperator::Equal, QStringLiteral("Part 1")}));
            QCOMPARE(model->rowCount(), withPartOne);
            grid->clearColumnFilter(name);
            // Clearing the filter must bring back the full count.
            QCOMPARE(model->rowCount(), Records);
        }();
        return int(QDialog::Rejected);
    };
    auto owner = std::make_unique<QWidget>();
    // The lookup opens its dialog under this owner, and the prompter takes over its exec.
    choose(owner.get(), m_db->connection());
    QCOMPARE(prompter.dialogs.size(), 1);
    // The prompter's collected errors become the failure message, one per line.
    QVERIFY2(prompter.errors.isEmpty(), qPrintable(prompter.errors.join('\n')));
}

QTEST_MAIN(tst_LargeRecordLists)
#include "tst_LargeRecordLists.moc"
