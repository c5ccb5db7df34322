/*
 * Runs Qt Test cases on the work-order rules, using a database fixture and no widgets. Each test
 * builds a fresh WorkOrderFixture and a ScriptedPrompter, then drives the workOrders cursor and
 * the RoutingGenerator or PickingListGenerator built on *f.module. It checks the results by
 * reading the tables directly through the fixture's connection. Most tests first call
 * startWorkOrder, which inserts a record and sets the plan and product codes the generators read.
 * Calls that reach the database are wrapped in TORVEL_VERIFY_SQL.
 */
#include "WorkOrderFixture.h"

#include "support/ScriptedPrompter.h"
#include "workorders/PickingListGenerator.h"
#include "workorders/RoutingGenerator.h"

#include <QtTest>

using namespace torvel;
using namespace torvel::test;

namespace {
// The stored routing of a work order as "OrderNo/OperationCode/WorkCenterCode",
// with "+" appended when any column the generator must leave empty is set.
QStringList storedRouting(Connection& connection, int workOrderId)
{
    // The query text is passed as two lines with :Id bound to the work order. Ordering by OrderNo
    // lets the result be compared directly with expected lists such as 10/CUT/WC1, 20/WELD/WC2.
    return storedLines(connection,
                       {QStringLiteral("SELECT OrderNo, OperationCode, WorkCenterCode, Quantity, ScheduledStart, "
                                       "ScheduledEnd, MachineCode, Note, Yield"),
                        QStringLiteral("FROM dbo.ProductionWorkOrderRouting WHERE WorkOrderID = :Id ORDER BY OrderNo")},
                       QStringLiteral(":Id"), workOrderId, 8);
}

// The stored picking list as "StockCode/Required/UnitCode", Requested must stay empty.
QStringList storedPicking(Connection& connection, int workOrderId)
{
    Query query(connection);
    // Sorting by StockCode makes the comparison independent of the order in which the generator
    // inserted the components.
    query.setLines({QStringLiteral("SELECT StockCode, Required, UnitCode, Requested"),
                    QStringLiteral("FROM dbo.ProductionWorkOrderPickingList WHERE WorkOrderID = :Id "
                                   "ORDER BY StockCode")});
    query.bind(QStringLiteral(":Id"), workOrderId);
    query.open();
    QStringList lines;
    while (query.next()) {
        lines << QStringLiteral("%1/%2/%3%4").arg(query.value(0).toString(), QString::number(query.value(1).toDouble()),
                                                 query.value(2).toString(),
                                                 query.value(3).isNull() ? QString() : QStringLiteral("+"));
    }
    return lines;
}

// Starts a new work order as the user would: insert, then the plan or product.
int startWorkOrder(WorkOrderFixture& f, const QVariant& routingCode, const QVariant& stockCode = {})
{
    // qFatal ends the run at once rather than letting the setValue calls below act on a record
    // that was never inserted.
    if (!f.workOrders().insert()) {
        qFatal("insert refused");
    }
    f.workOrders().setValue(u"RoutingCode", routingCode);
    // StockCode is written even when the caller passes an empty QVariant, so both codes are set
    // explicitly for every test.
    f.workOrders().setValue(u"StockCode", stockCode);
    // Returns the RecordID drawn at insert, so callers can query the detail tables by WorkOrderID
    // before the work order is posted.
    return f.workOrders().value(u"RecordID").toInt();
}
} // namespace

// Each _data slot supplies the rows for the slot of the same name without the suffix. Every test
// builds its own fixture, so no test relies on what another left behind.
class WorkOrderRulesTest : public QObject {
    Q_OBJECT
private slots:
    void newWorkOrderDrawsTheNextNumber();
    void routingGeneration_data();
    void routingGeneration();
    void secondPlanKeepsTheFirstPlansLines();
    void generationClearsLinesTheCursorDoesNotHold();
    void pickingGeneration_data();
    void pickingGeneration();
    void pickingGenerationRunsOnlyOnAnEmptyList();
    void refusedInsertStopsGeneration_data();
    void refusedInsertStopsGeneration();
    void noRightToInsertLinesShowsOneRefusal();
    void deleteRemovesTheLinesOfThatWorkOrderOnly_data();
    void deleteRemovesTheLinesOfThatWorkOrderOnly();
    void failedDeleteLeavesWorkOrderAndLines();
    void locatePostsPendingEditFirst_data();
    void locatePostsPendingEditFirst();
    void lookupFieldsFollowTheCodes();
};

// With a fresh fixture, the first insert draws 100 and moves the ProductionWorkOrderID counter on
// to 101. Every listed field must start out null.
void WorkOrderRulesTest::newWorkOrderDrawsTheNextNumber()
{
    ScriptedPrompter prompter;
    WorkOrderFixture f;
    Connection& c = f.db.connection();
    TORVEL_VERIFY_SQL(QVERIFY(f.workOrders().insert()));
    QCOMPARE(f.workOrders().value(u"RecordID").toInt(), 100);
    for (const char* empty : {"WorkOrderNo", "Status", "Priority", "StockCode", "ScheduledDate"}) {
        QVERIFY2(f.workOrders().value(QString::fromLatin1(empty)).isNull(), empty);
    }
    QCOMPARE(scalar(c, "SELECT ProductionWorkOrderID FROM dbo.NumberCounter").toInt(), 101);
    // A cancelled work order leaves a gap; the next one gets the following number.
    QVERIFY(f.workOrders().cancel());
    // Cancelling did not give 100 back, so this insert draws 101.
    TORVEL_VERIFY_SQL(QVERIFY(f.workOrders().insert()));
    QCOMPARE(f.workOrders().value(u"RecordID").toInt(), 101);
    // Everything empty still posts; a second work order may carry the same number.
    f.workOrders().setValue(u"WorkOrderNo", 7);
    TORVEL_VERIFY_SQL(QVERIFY(f.workOrders().post()));
    TORVEL_VERIFY_SQL(QVERIFY(f.workOrders().insert()));
    f.workOrders().setValue(u"WorkOrderNo", 7);
    TORVEL_VERIFY_SQL(QVERIFY(f.workOrders().post()));
    QCOMPARE(countWhere(c, "dbo.ProductionWorkOrder", "WorkOrderNo", 7), 2);
    // The labor-feedback counter must read 500 after these inserts, showing that drawing a
    // work-order number does not touch that column.
    QCOMPARE(scalar(c, "SELECT ProductionLaborFeedbackID FROM dbo.NumberCounter").toInt(), 500);
}

void WorkOrderRulesTest::routingGeneration_data()
{
    QTest::addColumn<QVariant>("routingCode");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("plan operations become lines") << QVariant("R1") << QStringList{"10/CUT/WC1", "20/WELD/WC2"};
    // The R4 row expects 10 and 30 only, with no error message recorded, since routingGeneration
    // requires the prompter to be silent.
    QTest::newRow("refused line skipped, the rest generated")
        << QVariant("R4") << QStringList{"10/CUT/WC1", "30/PAINT/WC2"};
    // "10/CUT/" has an empty work center. The quote in the plan code must still match its
    // operations.
    QTest::newRow("apostrophe in the plan code") << QVariant("R'3") << QStringList{"10/CUT/"};
    QTest::newRow("plan without operations") << QVariant("R5") << QStringList{};
    // A null plan code yields zero stored lines, no refusal and no prompter output.
    QTest::newRow("no plan chosen") << QVariant() << QStringList{};
}

// For each row the test checks that the outcome count, the cursor's row count and the stored rows
// agree, and that the line cursor is back in Browse.
void WorkOrderRulesTest::routingGeneration()
{
    QFETCH(QVariant, routingCode);
    QFETCH(QStringList, expected);
    ScriptedPrompter prompter;
    WorkOrderFixture f;
    int id = 0;
    TORVEL_VERIFY_SQL(id = startWorkOrder(f, routingCode));
    LineGeneration::Outcome outcome;
    // Generation runs before the work order is posted, so the lines are checked in the table while
    // the header is still a pending insert.
    TORVEL_VERIFY_SQL(outcome = RoutingGenerator(*f.module).generate());
    QCOMPARE(outcome.stored, expected.size());
    QVERIFY(!outcome.stoppedByRefusal);
    QCOMPARE(f.routing().rowCount(), expected.size());
    QCOMPARE(f.routing().state(), TableCursor::State::Browse);
    // Written at once, while the work order itself is still unposted.
    QCOMPARE(storedRouting(f.db.connection(), id), expected);
    QVERIFY(prompter.messages.isEmpty());
    QVERIFY(prompter.errors.isEmpty());
}

// A second generation after the plan changes from R1 to R2 stores 0 lines. After posting, the
// header holds R2 but the routing still holds R1's two operations.
void WorkOrderRulesTest::secondPlanKeepsTheFirstPlansLines()
{
    ScriptedPrompter prompter;
    WorkOrderFixture f;
    int id = 0;
    TORVEL_VERIFY_SQL(id = startWorkOrder(f, "R1"));
    TORVEL_VERIFY_SQL(RoutingGenerator(*f.module).generate());
    f.workOrders().setValue(u"RoutingCode", "R2");
    TORVEL_VERIFY_SQL(QCOMPARE(RoutingGenerator(*f.module).generate().stored, 0));
    TORVEL_VERIFY_SQL(QVERIFY(f.workOrders().post()));
    QCOMPARE(scalar(f.db.connection(), "SELECT RoutingCode FROM dbo.ProductionWorkOrder").toString(), "R2");
    QCOMPARE(storedRouting(f.db.connection(), id), (QStringList{"10/CUT/WC1", "20/WELD/WC2"}));
}

// A line for the same WorkOrderID inserted through a second connection is replaced. Afterwards
// only R2's "10/PAINT/WC2" remains, not the foreign "10/WELD".
void WorkOrderRulesTest::generationClearsLinesTheCursorDoesNotHold()
{
    ScriptedPrompter prompter;
    WorkOrderFixture f;
    int id = 0;
    TORVEL_VERIFY_SQL(id = startWorkOrder(f, "R2"));
    // Another workstation stored a line under the same number meanwhile.
    auto other = f.db.openConnection();
    // The second connection writes the row outside the fixture's cursor, so the routing cursor
    // does not hold it.
    execSql(*other, {QStringLiteral("INSERT INTO dbo.ProductionWorkOrderRouting (WorkOrderID, OrderNo, OperationCode) "
                                    "VALUES (%1, 10, 'WELD')")
                         .arg(id)});
    TORVEL_VERIFY_SQL(RoutingGenerator(*f.module).generate());
    QCOMPARE(storedRouting(f.db.connection(), id), QStringList{"10/PAINT/WC2"});
}

void WorkOrderRulesTest::pickingGeneration_data()
{
    QTest::addColumn<QVariant>("stockCode");
    QTest::addColumn<QStringList>("expected");

    // The component quantity is taken as it stands, whatever the order quantity.
    QTest::newRow("components become lines") << QVariant("P-100") << QStringList{"C-1/2.5/KG", "C-2/4/PCS"};
    // The quote in the product code must not break the component lookup. The expected quantity 6
    // differs from 4, so it comes from the component row, not the order.
    QTest::newRow("apostrophe in the stock code") << QVariant("O'BRIEN-1") << QStringList{"C-2/6/PCS"};
    QTest::newRow("product without components") << QVariant("P-EMPTY") << QStringList{};
    QTest::newRow("no product") << QVariant() << QStringList{};
}

// Each row sets Quantity to 4, so C-1 stored as 2.5 and C-2 as 4 show that component quantities
// are copied unchanged.
void WorkOrderRulesTest::pickingGeneration()
{
    QFETCH(QVariant, stockCode);
    QFETCH(QStringList, expected);
    ScriptedPrompter prompter;
    WorkOrderFixture f;
    int id = 0;
    TORVEL_VERIFY_SQL(id = startWorkOrder(f, {}, stockCode));
    f.workOrders().setValue(u"Quantity", 4);
    TORVEL_VERIFY_SQL(QCOMPARE(PickingListGenerator(*f.module).generate().stored, expected.size()));
    QCOMPARE(storedPicking(f.db.connection(), id), expected);
    // The picking cursor must show the same number of rows the generator reported as stored.
    QCOMPARE(f.picking().rowCount(), expected.size());
}

// A first run on P-EMPTY stores nothing. Switching to P-100 then stores 2. Switching to O'BRIEN-1
// stores 0 because the list is no longer empty, and the table keeps P-100's components.
void WorkOrderRulesTest::pickingGenerationRunsOnlyOnAnEmptyList()
{
    ScriptedPrompter prompter;
    WorkOrderFixture f;
    int id = 0;
    TORVEL_VERIFY_SQL(id = startWorkOrder(f, {}, "P-EMPTY"));
    TORVEL_VERIFY_SQL(PickingListGenerator(*f.module).generate());
    // Still empty: pressing again later tries again, now with the new product.
    f.workOrders().setValue(u"StockCode", "P-100");
    TORVEL_VERIFY_SQL(QCOMPARE(PickingListGenerator(*f.module).generate().stored, 2));
    f.workOrders().setValue(u"StockCode", "O'BRIEN-1");
    TORVEL_VERIFY_SQL(QCOMPARE(PickingListGenerator(*f.module).generate().stored, 0));
    QCOMPARE(storedPicking(f.db.connection(), id), (QStringList{"C-1/2.5/KG", "C-2/4/PCS"}));
}

void WorkOrderRulesTest::refusedInsertStopsGeneration_data()
{
    QTest::addColumn<bool>("routing");
    // The routing row uses plan R1, the picking row product P-100. Both give at least two lines,
    // so a second insert is reached.
    QTest::newRow("routing") << true;
    QTest::newRow("picking list") << false;
}

void WorkOrderRulesTest::refusedInsertStopsGeneration()
{
    QFETCH(bool, routing);
    ScriptedPrompter prompter;
    WorkOrderFixture f;
    int id = 0;
    // Each variant sets only the code its own generator reads and leaves the other empty.
    TORVEL_VERIFY_SQL(id = startWorkOrder(f, routing ? "R1" : QVariant(), routing ? QVariant() : "P-100"));
    // The second line's insert is refused: the loop must not try a third.
    int attempts = 0;
    TableCursor& lines = routing ? f.routing() : f.picking();
    // The handler runs before each line insert. On the second one it calls abortQuietly, so the
    // outcome must show exactly two attempts, one stored line and stoppedByRefusal.
    lines.beforeInsert.add([&attempts] {
        if (++attempts == 2) {
            abortQuietly();
        }
    });
    LineGeneration::Outcome outcome;
    TORVEL_VERIFY_SQL(outcome = routing ? RoutingGenerator(*f.module).generate()
                                        : PickingListGenerator(*f.module).generate());
    QVERIFY(outcome.stoppedByRefusal);
    QCOMPARE(attempts, 2);
    QCOMPARE(outcome.stored, 1);
    QCOMPARE(routing ? storedRouting(f.db.connection(), id).size() : storedPicking(f.db.connection(), id).size(), 1);
    // Browse means the refused insert was not left pending on the line cursor.
    QCOMPARE(lines.state(), TableCursor::State::Browse);
}

// At the "Update" level, editing the seeded record 7 is allowed but inserting lines is not. R1 has
// two operations, yet only one "Access denied!" message may appear, and nothing is stored.
void WorkOrderRulesTest::noRightToInsertLinesShowsOneRefusal()
{
    ScriptedPrompter prompter;
    WorkOrderFixture f(QStringLiteral("Update"), {"INSERT INTO dbo.ProductionWorkOrder (RecordID) VALUES (7)"});
    TORVEL_VERIFY_SQL(QVERIFY(f.workOrders().edit()));
    f.workOrders().setValue(u"RoutingCode", "R1");
    TORVEL_VERIFY_SQL(RoutingGenerator(*f.module).generate());
    QCOMPARE(prompter.messages, QStringList{"Access denied!"});
    QCOMPARE(storedRouting(f.db.connection(), 7), QStringList{});
    // The plan stays chosen.
    QCOMPARE(f.workOrders().value(u"RoutingCode").toString(), "R1");
}

void WorkOrderRulesTest::deleteRemovesTheLinesOfThatWorkOrderOnly_data()
{
    QTest::addColumn<bool>("answerYes");
    QTest::newRow("confirmed") << true;
    QTest::newRow("declined") << false;
}

// Records 7 and 8 each have one routing line and one picking line. Removing 7 asks exactly one
// question. Confirming deletes 7 with both of its lines; declining keeps all three. Work order 8's
// lines are checked untouched in both cases.
void WorkOrderRulesTest::deleteRemovesTheLinesOfThatWorkOrderOnly()
{
    QFETCH(bool, answerYes);
    ScriptedPrompter prompter;
    prompter.confirmAnswer = answerYes;
    WorkOrderFixture f(QStringLiteral("Insert/Delete"),
                       {"INSERT INTO dbo.ProductionWorkOrder (RecordID, StockCode) VALUES (7, 'P-100')",
                        "INSERT INTO dbo.ProductionWorkOrder (RecordID, StockCode) VALUES (8, 'P-100')",
                        "INSERT INTO dbo.ProductionWorkOrderRouting (WorkOrderID, OrderNo, OperationCode) "
                        "VALUES (7, 10, 'CUT')",
                        "INSERT INTO dbo.ProductionWorkOrderRouting (WorkOrderID, OrderNo, OperationCode) "
                        "VALUES (8, 10, 'CUT')",
                        "INSERT INTO dbo.ProductionWorkOrderPickingList (WorkOrderID, StockCode) VALUES (7, 'C-1')",
                        "INSERT INTO dbo.ProductionWorkOrderPickingList (WorkOrderID, StockCode) VALUES (8, 'C-1')"});
    Connection& c = f.db.connection();
    QCOMPARE(f.workOrders().value(u"RecordID").toInt(), 7);
    QCOMPARE(f.routing().rowCount(), 1);
    bool removed = false;
    TORVEL_VERIFY_SQL(removed = f.workOrders().remove());
    QCOMPARE(removed, answerYes);
    QCOMPARE(prompter.questions.size(), 1);
    // The count expected for record 7 and for each of its detail tables is 0 when confirmed and 1
    // when declined.
    const int kept = answerYes ? 0 : 1;
    QCOMPARE(countWhere(c, "dbo.ProductionWorkOrder", "RecordID", 7), kept);
    QCOMPARE(countWhere(c, "dbo.ProductionWorkOrderRouting", "WorkOrderID", 7), kept);
    QCOMPARE(countWhere(c, "dbo.ProductionWorkOrderPickingList", "WorkOrderID", 7), kept);
    QCOMPARE(countWhere(c, "dbo.ProductionWorkOrderRouting", "WorkOrderID", 8), 1);
    QCOMPARE(countWhere(c, "dbo.ProductionWorkOrderPickingList", "WorkOrderID", 8), 1);
    // The details follow the record that is now current.
    QCOMPARE(f.routing().rowCount(), 1);
    // After a confirmed delete the current record is 8, so the routing cursor shows work order 8's
    // line. Otherwise it still shows 7's.
    QCOMPARE(f.routing().value(u"WorkOrderID").toInt(), answerYes ? 8 : 7);
}

// refuseRowDeletes makes deleting the header fail with a DatabaseError. Record 7, its routing line
// and its picking line must all still be there, and the cursor stays on 7.
void WorkOrderRulesTest::failedDeleteLeavesWorkOrderAndLines()
{
    ScriptedPrompter prompter;
    WorkOrderFixture f(QStringLiteral("Insert/Delete"),
                       {"INSERT INTO dbo.ProductionWorkOrder (RecordID) VALUES (7)",
                        "INSERT INTO dbo.ProductionWorkOrderRouting (WorkOrderID, OrderNo, OperationCode) "
                        "VALUES (7, 10, 'CUT')",
                        "INSERT INTO dbo.ProductionWorkOrderPickingList (WorkOrderID, StockCode) VALUES (7, 'C-1')"});
    refuseRowDeletes(f.db, QStringLiteral("ProductionWorkOrder"));
    QVERIFY_THROWS_EXCEPTION(DatabaseError, f.workOrders().remove());
    Connection& c = f.db.connection();
    QCOMPARE(countWhere(c, "dbo.ProductionWorkOrder", "RecordID", 7), 1);
    QCOMPARE(countWhere(c, "dbo.ProductionWorkOrderRouting", "WorkOrderID", 7), 1);
    QCOMPARE(countWhere(c, "dbo.ProductionWorkOrderPickingList", "WorkOrderID", 7), 1);
    QCOMPARE(f.workOrders().value(u"RecordID").toInt(), 7);
}

void WorkOrderRulesTest::locatePostsPendingEditFirst_data()
{
    QTest::addColumn<int>("target");
    QTest::addColumn<int>("expectedCurrent");
    // Locating 9 moves there. Target 0 and the absent 55 both leave the cursor on 7.
    QTest::newRow("another work order") << 9 << 9;
    QTest::newRow("nothing chosen (0)") << 0 << 7;
    QTest::newRow("deleted meanwhile") << 55 << 7;
}

// Record 7 is edited before every locate. Whether or not the move succeeds, LotNo "L-42" must be
// stored for 7 and the cursor left in Browse.
void WorkOrderRulesTest::locatePostsPendingEditFirst()
{
    QFETCH(int, target);
    QFETCH(int, expectedCurrent);
    ScriptedPrompter prompter;
    WorkOrderFixture f(QStringLiteral("Insert/Delete"),
                       {"INSERT INTO dbo.ProductionWorkOrder (RecordID) VALUES (7)",
                        "INSERT INTO dbo.ProductionWorkOrder (RecordID) VALUES (8)",
                        "INSERT INTO dbo.ProductionWorkOrder (RecordID) VALUES (9)"});
    TORVEL_VERIFY_SQL(QVERIFY(f.workOrders().edit()));
    f.workOrders().setValue(u"LotNo", "L-42");
    TORVEL_VERIFY_SQL(f.workOrders().locate(target));
    QCOMPARE(f.workOrders().state(), TableCursor::State::Browse);
    QCOMPARE(f.workOrders().value(u"RecordID").toInt(), expectedCurrent);
    QCOMPARE(scalar(f.db.connection(), "SELECT LotNo FROM dbo.ProductionWorkOrder WHERE RecordID = 7").toString(),
             "L-42");
}

// Setting a code fills the matching name fields at once, with no post. A type ID of 0 and the
// unknown stock code "NOPE" both give empty names.
void WorkOrderRulesTest::lookupFieldsFollowTheCodes()
{
    ScriptedPrompter prompter;
    WorkOrderFixture f;
    TORVEL_VERIFY_SQL(startWorkOrder(f, "R1", "P-100"));
    QCOMPARE(f.workOrders().value(u"ProductName").toString(), "Gear housing");
    QCOMPARE(f.workOrders().value(u"UnitName").toString(), "Pieces");
    QCOMPARE(f.workOrders().value(u"RoutingPlanName").toString(), "Housing route");
    f.workOrders().setValue(u"WorkOrderTypeID", 0);
    QCOMPARE(f.workOrders().value(u"WorkOrderTypeName").toString(), QString());
    // The generated routing lines carry their own name lookups: row 0 is CUT, row 1 is at WC2.
    TORVEL_VERIFY_SQL(RoutingGenerator(*f.module).generate());
    QCOMPARE(f.routing().valueAt(0, u"OperationName").toString(), "Cutting");
    QCOMPARE(f.routing().valueAt(1, u"WorkCenterName").toString(), "Weld shop");
    f.workOrders().setValue(u"StockCode", "NOPE");
    QCOMPARE(f.workOrders().value(u"ProductName").toString(), QString());
    QCOMPARE(f.workOrders().value(u"UnitName").toString(), QString());
}

// Uses a QCoreApplication, since these tests create no widgets.
QTEST_GUILESS_MAIN(WorkOrderRulesTest)
#include "tst_WorkOrderRules.moc"
