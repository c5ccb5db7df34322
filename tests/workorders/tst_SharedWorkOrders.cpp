/*
 * Tests two workstations sharing one work-order database. The first test loads a second
 * ProductionDataModule on the same database and deletes an order there while the fixture's module
 * holds it in edit. It then expects routing or picking-list generation to throw a Deleted error
 * and write no lines. On a postgres backend, the other tests kill the module's server process and
 * check that the lines shown clear rather than keep the previous order's lines, and that they
 * return after reconnect. They also check that each session is named after the workstation user
 * and host.
 */
#include "WorkOrderFixture.h"

#include "support/ScriptedPrompter.h"
#include "workorders/PickingListGenerator.h"
#include "workorders/RoutingGenerator.h"

#include <QDeadlineTimer>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

using namespace torvel;
using namespace torvel::test;

namespace {
// Expected text of the Deleted error, compared exactly against DatabaseError::message().
const QString deletedMessage = QStringLiteral("The record was deleted by another user.");

// Seeds two orders with different routing so the shown lines tell which order they belong to.
// Order 41 has one line (CUT) and order 42 has two (WELD, PAINT).
QStringList workOrderRows()
{
    return {
        "INSERT INTO dbo.ProductionWorkOrder (RecordID, WorkOrderNo, StockCode) VALUES (41, 41, 'P-100')",
        "INSERT INTO dbo.ProductionWorkOrder (RecordID, WorkOrderNo, StockCode) VALUES (42, 42, 'P-100')",
        "INSERT INTO dbo.ProductionWorkOrderRouting (WorkOrderID, OrderNo, OperationCode) VALUES (41, 10, 'CUT')",
        "INSERT INTO dbo.ProductionWorkOrderRouting (WorkOrderID, OrderNo, OperationCode) VALUES (42, 10, 'WELD')",
        "INSERT INTO dbo.ProductionWorkOrderRouting (WorkOrderID, OrderNo, OperationCode) VALUES (42, 20, 'PAINT')",
    };
}

// Counts the stored rows of table whose WorkOrderID equals workOrder, read straight from the
// database and not through a cursor.
int linesOf(Connection& connection, const QString& table, int workOrder)
{
    return countWhere(connection, table, QStringLiteral("WorkOrderID"), workOrder);
}

// Joins the OperationCode of every row the routing cursor holds, in cursor order, with commas.
// Order 42 gives "WELD,PAINT" and an empty cursor gives an empty string, which also serves as the
// failure text in QVERIFY2.
QString shownOperations(const TableCursor& routing)
{
    QStringList operations;
    for (int row = 0; row < routing.rowCount(); ++row) {
        operations << routing.valueAt(row, u"OperationCode").toString();
    }
    return operations.join(QLatin1Char(','));
}
} // namespace

// Work orders shared by two workstations: lines are never written for an
// order another workstation deleted, and a screen never shows one order
// with another's lines after the connection was lost.
class SharedWorkOrdersTest : public QObject {
    Q_OBJECT
private slots:
    void generationForADeletedOrderWritesNothing_data();
    void generationForADeletedOrderWritesNothing();
    void linesFollowTheOrderAcrossALostConnection();
    void sessionNamesTheSignedInUser();
};

// Runs the deletion test once per generator. True uses RoutingGenerator and the routing cursor;
// false uses PickingListGenerator and the picking cursor.
void SharedWorkOrdersTest::generationForADeletedOrderWritesNothing_data()
{
    QTest::addColumn<bool>("routing");
    QTest::newRow("routing plan") << true;
    QTest::newRow("picking list") << false;
}

void SharedWorkOrdersTest::generationForADeletedOrderWritesNothing()
{
    QFETCH(bool, routing);
    ScriptedPrompter prompter;
    WorkOrderFixture f(QStringLiteral("Insert/Delete"),
                       {"INSERT INTO dbo.ProductionWorkOrder (RecordID, WorkOrderNo) VALUES (43, 43)"});
    // A second workstation: its own data module on the same database.
    ProductionDataModule other;
    // The second module gets the fixture's definition and parameters, plus its own record guards
    // and handlers, so it acts as another workstation on the same database with cursors of its
    // own.
    TORVEL_VERIFY_SQL(other.loadWith(f.db.definition(), f.db.parameters()));
    RecordGuards::install(other, f.session, f.messages);
    WorkOrderHandlers::bind(other);

    // The first workstation holds order 43 in edit before the second deletes it, so the delete
    // lands under an open edit.
    TableCursor& mine = f.workOrders();
    TORVEL_VERIFY_SQL(QVERIFY(mine.locate(43)));
    TORVEL_VERIFY_SQL(QVERIFY(mine.edit()));
    TableCursor& theirs = *other.workOrders().WOTable;
    TORVEL_VERIFY_SQL(QVERIFY(theirs.locate(43)));
    TORVEL_VERIFY_SQL(QVERIFY(theirs.remove()));

    TableCursor& lines = routing ? f.routing() : f.picking();
    // Gives the open edit a routing code or stock code for the generator to work from; this edit
    // must still be open after the generator fails.
    mine.setValue(routing ? u"RoutingCode" : u"StockCode", routing ? "R1" : "P-100");
    try {
        // Generation must throw, and reaching QFAIL means lines were produced for order 43. The
        // error must be of kind Deleted and name the first workstation's order cursor as its
        // source.
        routing ? RoutingGenerator(*f.module).generate() : PickingListGenerator(*f.module).generate();
        QFAIL("lines were generated for a deleted work order");
    } catch (const DatabaseError& error) {
        QCOMPARE(error.kind(), DatabaseError::Kind::Deleted);
        QCOMPARE(error.message(), deletedMessage);
        QCOMPARE(error.source(), static_cast<QObject*>(&mine));
    }
    // Checks both the stored rows and the cursor: neither may hold lines for 43, and the line
    // cursor must be back in Browse.
    const QString table = routing ? QStringLiteral("dbo.ProductionWorkOrderRouting")
                                  : QStringLiteral("dbo.ProductionWorkOrderPickingList");
    QCOMPARE(linesOf(f.db.connection(), table, 43), 0);
    QVERIFY(lines.isEmpty());
    QCOMPARE(lines.state(), TableCursor::State::Browse);
    // The user's edit is still open; what he typed is there.
    QCOMPARE(mine.state(), TableCursor::State::Edit);
}

void SharedWorkOrdersTest::linesFollowTheOrderAcrossALostConnection()
{
    // pg_backend_pid, pg_terminate_backend and pg_stat_activity are PostgreSQL features, so other
    // backends skip.
    if (TestDatabase::backend() != QLatin1String("postgres")) {
        QSKIP("an embedded database file has no server to lose");
    }
    ScriptedPrompter prompter;
    WorkOrderFixture f(QStringLiteral("Insert/Delete"), workOrderRows());
    auto other = f.db.openConnection();
    TableCursor& orders = f.workOrders();
    TORVEL_VERIFY_SQL(QVERIFY(orders.locate(41)));
    QCOMPARE(shownOperations(f.routing()), QStringLiteral("CUT"));

    // Kills the module's own server process from a separate connection. It then polls
    // pg_stat_activity every 20 ms until the pid is gone, failing after 10 seconds, so the next
    // read cannot still reach the live process.
    const QVariant pid = scalar(f.module->productionDatabase(), QStringLiteral("SELECT pg_backend_pid()"));
    execSql(*other, {QStringLiteral("SELECT pg_terminate_backend(%1)").arg(pid.toInt())});
    QDeadlineTimer deadline(10000);
    while (scalar(*other, QStringLiteral("SELECT COUNT(*) FROM pg_stat_activity WHERE pid = %1").arg(pid.toInt())).toInt()
           > 0) {
        QVERIFY2(!deadline.hasExpired(), "the server process did not end");
        QThread::msleep(20);
    }

    // Moving to order 42 needs a read on the dead connection and must throw with connectionLost
    // set; the error's user text becomes the failure message.
    try {
        orders.next();
        QFAIL("the lines were read on a lost connection");
    } catch (const DatabaseError& error) {
        QVERIFY2(error.connectionLost(), qPrintable(error.userText()));
    }
    // The cursor is on 42 after the failed move, yet both detail cursors must be empty rather than
    // still showing order 41's CUT line.
    QCOMPARE(orders.value(u"RecordID").toInt(), 42);
    QVERIFY2(f.routing().isEmpty(), qPrintable(shownOperations(f.routing())));
    QVERIFY(f.picking().isEmpty());

    // After reconnect the routing cursor reads order 42's two lines.
    TORVEL_VERIFY_SQL(f.module->productionDatabase().reconnect());
    QCOMPARE(shownOperations(f.routing()), QStringLiteral("WELD,PAINT"));
}

void SharedWorkOrdersTest::sessionNamesTheSignedInUser()
{
    if (TestDatabase::backend() != QLatin1String("postgres")) {
        QSKIP("an embedded database file has no list of sessions");
    }
    // The environment variable points load() at the temporary workstation files and is set only
    // around that call.
    TestDatabase db;
    QTemporaryDir programFiles;
    db.writeWorkstationFiles(programFiles.path());
    qputenv("TORVEL_PROGRAM_FILES", programFiles.path().toUtf8());
    ProductionDataModule module;
    module.setWorkstationUser(QStringLiteral("Dora"));
    TORVEL_VERIFY_SQL(module.load());
    qunsetenv("TORVEL_PROGRAM_FILES");
    // The expected application_name is "Torvel ", then the workstation user set before load, "@"
    // and the machine's host name.
    const QString expected = QStringLiteral("Torvel Dora@") + QSysInfo::machineHostName();
    const QString ownName = QStringLiteral("SELECT application_name FROM pg_stat_activity WHERE pid = pg_backend_pid()");
    QCOMPARE(scalar(module.productionDatabase(), ownName).toString(), expected);
    // Another workstation's administrator tells them apart.
    auto other = db.openConnection();
    // Counted from a separate connection, exactly one session carries that name.
    QCOMPARE(scalar(*other, QStringLiteral("SELECT COUNT(*) FROM pg_stat_activity WHERE application_name = :Name"),
                    {{QStringLiteral(":Name"), expected}})
                 .toInt(),
             1);
}

QTEST_MAIN(SharedWorkOrdersTest)
#include "tst_SharedWorkOrders.moc"
