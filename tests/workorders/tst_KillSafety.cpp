/*
 * Kills a child process at a random moment while it deletes work orders through the program's own
 * cursors. It then checks that each remaining work order keeps its exact routing and picking line
 * counts and that no line is left without its work order. One executable plays both parts: main
 * runs the child branch when given childSwitch and the test otherwise. The test starts itself with
 * that switch for up to five rounds on one demo database, whose workstation files it writes to a
 * temporary folder. The child prints "ready" once loaded, and the parent waits for that before the
 * random delay and the kill.
 */
#include "support/TestDatabase.h"
#include "support/TestSql.h"

#include "data/ProductionDataModule.h"
#include "data/WorkOrderData.h"
#include "dataset/DatabaseError.h"
#include "dataset/Query.h"
#include "workorders/WorkOrderHandlers.h"

#include <QCoreApplication>
#include <QMap>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

using namespace torvel;
using namespace torvel::test;

namespace {
const char* const childSwitch = "--delete-work-orders-until-killed";

// The child: the program's own cursors deleting work orders with their lines,
// one after the other, until the parent kills it.
int deleteWorkOrdersUntilKilled()
{
    // A database error becomes exit code 2 with its text on stderr, which the parent shows when
    // "ready" never arrives.
    try {
        ProductionDataModule module;
        module.load();
        WorkOrderHandlers::bind(module);
        TableCursor& orders = *module.workOrders().WOTable;
        QTextStream(stdout) << "ready" << Qt::endl;
        // With the handlers bound, each pass removes the first work order through the cursor; the
        // loop ends with exit code 0 only when the table is empty.
        while (!orders.isEmpty()) {
            orders.first();
            orders.remove();
        }
        return 0;
    } catch (const DatabaseError& error) {
        QTextStream(stderr) << error.userText() << Qt::endl;
        return 2;
    }
}

struct Lines {
    int routing = 0;
    int picking = 0;
    // The defaulted equality compares both counts, so a work order that lost lines from only one
    // table still differs.
    bool operator==(const Lines&) const = default;
};

// RecordID -> its line counts, for every stored work order.
QMap<qint64, Lines> linesPerWorkOrder(Connection& connection)
{
    // Keyed by RecordID, so counts taken after a kill can be matched with those taken before it.
    QMap<qint64, Lines> result;
    Query orders(connection);
    orders.setLines({QStringLiteral("SELECT w.RecordID,"),
                     QStringLiteral(" (SELECT COUNT(*) FROM dbo.ProductionWorkOrderRouting r WHERE r.WorkOrderID = w.RecordID),"),
                     QStringLiteral(" (SELECT COUNT(*) FROM dbo.ProductionWorkOrderPickingList p WHERE p.WorkOrderID = w.RecordID)"),
                     QStringLiteral("FROM dbo.ProductionWorkOrder w")});
    orders.open();
    while (orders.next()) {
        result.insert(orders.value(0).toLongLong(), Lines{orders.value(1).toInt(), orders.value(2).toInt()});
    }
    return result;
}

int orphanLines(Connection& connection)
{
    int orphans = 0;
    // A line is an orphan when its WorkOrderID matches no stored work order; the counts of both
    // line tables are added.
    for (const char* table : {"dbo.ProductionWorkOrderRouting", "dbo.ProductionWorkOrderPickingList"}) {
        orphans += firstValue(connection, QStringLiteral("SELECT COUNT(*) FROM %1 l WHERE NOT EXISTS "
                                                         "(SELECT 1 FROM dbo.ProductionWorkOrder w WHERE w.RecordID = l.WorkOrderID)")
                                              .arg(QLatin1String(table)))
                       .toInt();
    }
    return orphans;
}
} // namespace

// A workstation killed while it deletes work orders (power cut, task
// manager) leaves every work order whole or gone with all its lines.
class tst_KillSafety : public QObject {
    Q_OBJECT

private slots:
    void killedDeletesLeaveWholeWorkOrders();
};

void tst_KillSafety::killedDeletesLeaveWholeWorkOrders()
{
    TestDatabase db(TestDatabase::Content::Demo);
    QTemporaryDir programFiles;
    db.writeWorkstationFiles(programFiles.path());
    QMap<qint64, Lines> before;
    TORVEL_VERIFY_SQL(before = linesPerWorkOrder(db.connection()));
    // At least twenty work orders give the child enough to delete across several rounds.
    QVERIFY(before.size() >= 20);
    QCOMPARE(orphanLines(db.connection()), 0);

    // A fixed seed, so a failing round can be run again as it was.
    QRandomGenerator random(20261213);
    for (int round = 1; round <= 5; ++round) {
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // The folder of the written workstation files is passed to the child through this
        // variable; the child loads its module without arguments.
        environment.insert(QStringLiteral("TORVEL_PROGRAM_FILES"), programFiles.path());
        child.setProcessEnvironment(environment);
        child.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(childSwitch)});
        QVERIFY(child.waitForStarted());
        QByteArray said;
        // Reads stdout until "ready" appears or the child stops, waiting up to 30 seconds for each
        // chunk; a child that stops early fails the next check with its stderr shown.
        while (!said.contains("ready") && child.state() == QProcess::Running) {
            child.waitForReadyRead(30000);
            said += child.readAllStandardOutput();
        }
        QVERIFY2(said.contains("ready"), child.readAllStandardError().constData());
        // Waits from 5 to 119 ms, since the upper bound is excluded, so each kill lands at a
        // different point of a delete.
        QThread::msleep(random.bounded(5, 120));
        child.kill();
        QVERIFY(child.waitForFinished(30000));

        QMap<qint64, Lines> after;
        TORVEL_VERIFY_SQL(after = linesPerWorkOrder(db.connection()));
        for (auto it = after.cbegin(); it != after.cend(); ++it) {
            // Only surviving work orders are compared: deleted ones may be gone, but a survivor
            // must keep the counts it had before the first round.
            QVERIFY2(before.value(it.key()) == it.value(),
                     qPrintable(QStringLiteral("round %1: work order %2 lost part of its lines").arg(round).arg(it.key())));
        }
        TORVEL_VERIFY_SQL(QCOMPARE(orphanLines(db.connection()), 0));
        // With no work order left there is nothing more to interrupt, so the remaining rounds are
        // skipped.
        if (after.isEmpty()) {
            break;
        }
    }
    // At least one work order must be gone after all rounds, so a child that never got to deleting
    // cannot pass.
    QVERIFY2(linesPerWorkOrder(db.connection()).size() < before.size(), "the child deleted nothing");
}

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    // With the switch as first argument, the process acts only as the child and never runs the
    // test.
    if (argc > 1 && qstrcmp(argv[1], childSwitch) == 0) {
        return deleteWorkOrdersUntilKilled();
    }
    tst_KillSafety test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_KillSafety.moc"
