/*
 * Tests how record guards on a table cursor decide whether an insert, edit or delete may go ahead,
 * given the authority level in the login session. GuardFixture puts one row into a guarded table,
 * opens a cursor on that table and installs the guard whose name matches the dataset. run() then
 * tries one operation and cancels any insert or edit it started. ScriptedPrompter records the
 * questions asked and the messages shown, which the tests compare with the confirmation and denial
 * texts. allows() gives the outcome the work-center guard is expected to reach for each level, and
 * other datasets are checked against rows of their own.
 */
#include "access/GuardTable.h"
#include "access/LoginSession.h"
#include "access/RecordGuards.h"
#include "data/ProductionDataModule.h"
#include "data/TableColumns.h"
#include "dataset/Query.h"
#include "texts/ProductionMessages.h"

#include "support/ScriptedPrompter.h"
#include "support/TestDatabase.h"

#include <QtTest>
#include <memory>

using namespace torvel;
using namespace torvel::test;

namespace {
// The data tables store these values as int and cast them back with Operation(operation) before
// running them.
enum Operation { Insert, Edit, Delete };

// Compared word for word with what the prompter recorded, so any change to the message table's
// text must be made here too.
const QString Denied = QStringLiteral("Access denied!");
const QString AreYouSure = QStringLiteral("This record will be deleted, are you sure?");

// Ties a guarded dataset's name to the table its cursor reads, plus the one row that each
// operation acts on.
struct GuardedTable {
    QString dataset;
    QString table;
    QString fixtureRow;   // INSERT statement for the one row edited and deleted
    QString valueField;   // a text field an edit changes
};

// The dataset names must match those in guardedDatasets() or GuardFixture installs no guard. Each
// table has a row here because tableOf aborts on a name that is not listed.
const QList<GuardedTable> tables{
    {"WorkCenterTable", "dbo.ProductionWorkCenter",
     "INSERT INTO dbo.ProductionWorkCenter (WorkCenterCode, WorkCenterName) VALUES ('WC1', 'Saw')", "WorkCenterName"},
    {"RoutingOperationTable", "dbo.ProductionRoutingPlanOperation",
     "INSERT INTO dbo.ProductionRoutingPlanOperation (RoutingCode, [Order], OperationCode) VALUES ('R1', 1, 'OP1')",
     "WorkCenterCode"},
    {"PictureTable", "dbo.EquipmentPicture", "INSERT INTO dbo.EquipmentPicture (EquipmentCode) VALUES ('E1')",
     "EquipmentCode"},
    {"CapacityResourceGroupsTable", "dbo.ProductionCapacityResourceGroup",
     "INSERT INTO dbo.ProductionCapacityResourceGroup (ResourceGroupCode) VALUES ('G1')", "ResourceGroupDescription"},
    {"AuthorityTable", "dbo.User", "INSERT INTO dbo.User (UserName) VALUES ('Carl')", "Password"},
};

// Linear search by dataset name. qFatal ends the test run on an unknown name, so no reference to a
// missing entry is ever returned.
const GuardedTable& tableOf(const QString& dataset)
{
    for (const GuardedTable& table : tables) {
        if (table.dataset == dataset) {
            return table;
        }
    }
    qFatal("no fixture for %s", qPrintable(dataset));
}

// The same level fills all four entries of the session's list, so the guard sees that level
// whichever entry it reads.
LoginSession sessionWithLevel(const QString& level)
{
    return LoginSession(QStringLiteral("Dora"), {}, {level, level, level, level});
}

// Reads the first column of the first row of a COUNT(*) query. The table name is pasted into the
// SQL text, so it must be one of the fixture names and never user input.
int rowCount(Connection& connection, const QString& table)
{
    Query count(connection);
    count.setLines({QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)});
    count.open();
    count.next();
    return count.value(0).toInt();
}

// One guarded cursor over a one-row table, guarded as the data module's
// dataset of that name would be.
struct GuardFixture {
    // Order matters here. The row is inserted before the cursor opens, so the cursor has a record
    // to edit or delete. Guards go on after open(), so opening runs no guard.
    explicit GuardFixture(const QString& dataset, const QString& level) : fixture(tableOf(dataset)), session(sessionWithLevel(level))
    {
        Query row(db.connection());
        row.setLines({fixture.fixtureRow});
        row.exec();
        cursor.reset(makeTableCursor(db.connection(), fixture.table, nullptr));
        cursor->open();
        // If no guarded dataset has this name, the loop installs nothing and the cursor stays
        // unguarded.
        for (const GuardedDataset& guard : guardedDatasets()) {
            if (guard.name == dataset) {
                RecordGuards::installOn(*cursor, guard, session, messages);
            }
        }
    }

    // Runs the operation; true when it happened.
    bool run(Operation operation)
    {
        // Insert and Edit are cancelled once they have started. The table keeps its single row and
        // the cursor goes back to Browse, which levelDecidesEachOperation checks.
        switch (operation) {
        case Insert:
            if (!cursor->insert()) {
                return false;
            }
            cursor->cancel();
            return true;
        case Edit:
            if (!cursor->edit()) {
                return false;
            }
            cursor->cancel();
            return true;
        case Delete:
            // A delete that was allowed and confirmed really removes the row, so rowCount then
            // reports 0.
            return cursor->remove();
        }
        // Reached only for a value outside the three enumerators.
        return false;
    }

    // Declared first, so it is built before the other members and destroyed last, after the cursor
    // that uses its connection.
    TestDatabase db;
    GuardedTable fixture;
    LoginSession session;
    MessageTable messages = productionMessages();
    std::unique_ptr<TableCursor> cursor;
};

// Matches the level by exact, case-sensitive text. "Insert" allows Insert and Edit, "Update"
// allows only Edit, and "Insert/Delete" allows all three. Anything else allows nothing, including
// "None", "Read only", the empty string, "insert/delete" and "Einfügen".
bool allows(const QString& level, Operation operation)
{
    if (level == QLatin1String("Insert/Delete")) {
        return true;
    }
    if (level == QLatin1String("Insert")) {
        return operation != Delete;
    }
    if (level == QLatin1String("Update")) {
        return operation == Edit;
    }
    return false;
}
} // namespace

class RecordGuardsTest : public QObject {
    Q_OBJECT
private slots:
    void levelDecidesEachOperation_data();
    void levelDecidesEachOperation();
    void specialDatasets_data();
    void specialDatasets();
    void refusedDeleteNeverReachesTheSubsystemSteps_data();
    void refusedDeleteNeverReachesTheSubsystemSteps();
    void installGuardsTheModulesCursorsByName();
};

void RecordGuardsTest::levelDecidesEachOperation_data()
{
    QTest::addColumn<QString>("level");
    QTest::addColumn<int>("operation");
    QTest::addColumn<bool>("answerYes");
    QTest::addColumn<bool>("done");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("denied");

    // Mixes the known levels with an empty level, a translated level and a lower-case level, to
    // show that unknown text allows nothing.
    const QStringList levels{"None", "Read only", "Insert", "Update", "Insert/Delete", "", "Einfügen", "insert/delete"};
    for (const QString& level : levels) {
        const QString name = level.isEmpty() ? QStringLiteral("(empty)") : level;
        // Insert and edit never ask a question, so answerYes has no effect. The denial message
        // appears exactly when the level refuses the operation.
        for (const Operation operation : {Insert, Edit}) {
            const bool ok = allows(level, operation);
            QTest::addRow("%s: %s", qPrintable(name), operation == Insert ? "insert" : "edit")
                << level << int(operation) << true << ok << false << !ok;
        }
        const bool ok = allows(level, Delete);
        // Answering Yes asks the question first and then either deletes or shows the denial. For
        // example, "Insert: delete, Yes" expects done=false, asked=true and denied=true.
        QTest::addRow("%s: delete, Yes", qPrintable(name)) << level << int(Delete) << true << ok << true << !ok;
        // A declined question ends the delete before the level is looked at.
        QTest::addRow("%s: delete, No", qPrintable(name)) << level << int(Delete) << false << false << true << false;
    }
}

void RecordGuardsTest::levelDecidesEachOperation()
{
    QFETCH(QString, level);
    QFETCH(int, operation);
    QFETCH(bool, answerYes);
    QFETCH(bool, done);
    QFETCH(bool, asked);
    QFETCH(bool, denied);

    ScriptedPrompter prompter;
    // The answer has to be set before run(), because the guard asks during remove().
    prompter.confirmAnswer = answerYes;
    std::unique_ptr<GuardFixture> fixture;
    TORVEL_VERIFY_SQL(fixture = std::make_unique<GuardFixture>(QStringLiteral("WorkCenterTable"), level));

    bool result = false;
    TORVEL_VERIFY_SQL(result = fixture->run(Operation(operation)));
    QCOMPARE(result, done);
    QCOMPARE(prompter.questions, asked ? QStringList{AreYouSure} : QStringList{});
    QCOMPARE(prompter.messages, denied ? QStringList{Denied} : QStringList{});
    // Whatever the outcome, the cursor must be back in Browse, so a refused or cancelled operation
    // leaves nothing pending.
    QCOMPARE(fixture->cursor->state(), TableCursor::State::Browse);
    // Only a delete that went through empties the table. For "Insert/Delete: delete, Yes" the
    // table ends with 0 rows, and every other row of the data leaves 1.
    QCOMPARE(rowCount(fixture->db.connection(), fixture->fixture.table), operation == Delete && done ? 0 : 1);
}

void RecordGuardsTest::specialDatasets_data()
{
    QTest::addColumn<QString>("dataset");
    QTest::addColumn<QString>("level");
    QTest::addColumn<int>("operation");
    QTest::addColumn<bool>("done");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("denied");

    // Routing operations: insert and edit succeed even with "None" or "Read only", while delete
    // asks first and then looks at the level.
    QTest::newRow("routing operation: insert unchecked") << "RoutingOperationTable" << "None" << int(Insert) << true
                                                         << false << false;
    QTest::newRow("routing operation: edit unchecked") << "RoutingOperationTable" << "Read only" << int(Edit) << true
                                                       << false << false;
    QTest::newRow("routing operation: delete asked and refused")
        << "RoutingOperationTable" << "Insert" << int(Delete) << false << true << true;
    QTest::newRow("routing operation: delete asked and done")
        << "RoutingOperationTable" << "Insert/Delete" << int(Delete) << true << true << false;
    // Pictures: insert is unchecked, edit is checked against the level, and delete is checked
    // without any question.
    QTest::newRow("picture: insert unchecked") << "PictureTable" << "None" << int(Insert) << true << false << false;
    QTest::newRow("picture: edit checked") << "PictureTable" << "None" << int(Edit) << false << false << true;
    QTest::newRow("picture: delete refused without a question")
        << "PictureTable" << "Insert" << int(Delete) << false << false << true;
    QTest::newRow("picture: delete done without a question")
        << "PictureTable" << "Insert/Delete" << int(Delete) << true << false << false;
    // Under "None" every operation on these two datasets still succeeds, with no question and no
    // message.
    for (const char* unguarded : {"CapacityResourceGroupsTable", "AuthorityTable"}) {
        QTest::addRow("%s: insert unchecked", unguarded) << unguarded << "None" << int(Insert) << true << false << false;
        QTest::addRow("%s: edit unchecked", unguarded) << unguarded << "None" << int(Edit) << true << false << false;
        QTest::addRow("%s: delete unchecked", unguarded) << unguarded << "None" << int(Delete) << true << false << false;
    }
}

void RecordGuardsTest::specialDatasets()
{
    QFETCH(QString, dataset);
    QFETCH(QString, level);
    QFETCH(int, operation);
    QFETCH(bool, done);
    QFETCH(bool, asked);
    QFETCH(bool, denied);

    // confirmAnswer keeps its default here. The "asked and done" row expects the delete to go
    // through, so it relies on that default confirming.
    ScriptedPrompter prompter;
    std::unique_ptr<GuardFixture> fixture;
    TORVEL_VERIFY_SQL(fixture = std::make_unique<GuardFixture>(dataset, level));
    bool result = false;
    TORVEL_VERIFY_SQL(result = fixture->run(Operation(operation)));
    QCOMPARE(result, done);
    QCOMPARE(prompter.questions, asked ? QStringList{AreYouSure} : QStringList{});
    QCOMPARE(prompter.messages, denied ? QStringList{Denied} : QStringList{});
}

void RecordGuardsTest::refusedDeleteNeverReachesTheSubsystemSteps_data()
{
    QTest::addColumn<QString>("level");
    QTest::addColumn<bool>("answerYes");
    QTest::addColumn<bool>("stepRuns");
    // Three ways for the step to run or not: the level allows the delete, the level refuses it, or
    // the user declines the question.
    QTest::newRow("allowed") << "Insert/Delete" << true << true;
    QTest::newRow("not allowed") << "Update" << true << false;
    QTest::newRow("declined") << "Insert/Delete" << false << false;
}

// A subsystem binds its cascading delete before the guards are installed;
// the guard must still run first.
void RecordGuardsTest::refusedDeleteNeverReachesTheSubsystemSteps()
{
    QFETCH(QString, level);
    QFETCH(bool, answerYes);
    QFETCH(bool, stepRuns);

    ScriptedPrompter prompter;
    prompter.confirmAnswer = answerYes;
    TestDatabase db;
    TORVEL_VERIFY_SQL({
        Query row(db.connection());
        row.setLines({tableOf("WorkCenterTable").fixtureRow});
        row.exec();
    });
    // This cursor belongs to no data module, so the test owns it through the unique_ptr.
    std::unique_ptr<TableCursor> cursor(makeTableCursor(db.connection(), QStringLiteral("dbo.ProductionWorkCenter"), nullptr));
    bool stepRan = false;
    // The subsystem's step is added to beforeDelete before the guard is installed.
    cursor->beforeDelete.add([&stepRan] { stepRan = true; });
    const LoginSession session = sessionWithLevel(level);
    const MessageTable messages = productionMessages();
    for (const GuardedDataset& guard : guardedDatasets()) {
        if (guard.name == u"WorkCenterTable") {
            RecordGuards::installOn(*cursor, guard, session, messages);
        }
    }
    TORVEL_VERIFY_SQL(cursor->open());
    // The result of remove() is not checked; the test only looks at whether the step ran.
    TORVEL_VERIFY_SQL(cursor->remove());
    QCOMPARE(stepRan, stepRuns);
}

void RecordGuardsTest::installGuardsTheModulesCursorsByName()
{
    ScriptedPrompter prompter;
    TestDatabase db;
    ProductionDataModule module;
    // Two cursors on the same table, registered under different names. Only the one named
    // "WorkCenterTable" should be guarded, which shows that install matches by registered name and
    // not by table.
    auto* workCenters = makeTableCursor(db.connection(), QStringLiteral("dbo.ProductionWorkCenter"), &module);
    module.registerCursor(QStringLiteral("NotAWorkCenterTable"), workCenters);
    auto* guarded = makeTableCursor(db.connection(), QStringLiteral("dbo.ProductionWorkCenter"), &module);
    module.registerCursor(QStringLiteral("WorkCenterTable"), guarded);
    TORVEL_VERIFY_SQL(workCenters->open());
    TORVEL_VERIFY_SQL(guarded->open());

    const LoginSession session = sessionWithLevel(QStringLiteral("Read only"));
    const MessageTable messages = productionMessages();
    // install returns the names it could not find in the module; the guarded dataset must not be
    // among them.
    const QStringList missing = RecordGuards::install(module, session, messages);
    QVERIFY(!missing.contains(QStringLiteral("WorkCenterTable")));

    // "Read only" refuses the insert on the guarded cursor and shows the denial once. The
    // unguarded cursor inserts freely and is then cancelled.
    QVERIFY(!guarded->insert());
    QCOMPARE(prompter.messages, QStringList{Denied});
    QVERIFY(workCenters->insert());
    workCenters->cancel();
}

// No widgets are needed, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(RecordGuardsTest)
#include "tst_RecordGuards.moc"
