/*
 * Plays two workstations on one database, this test's connection and a second one opened for the
 * whole case, and checks what a table cursor does when the other side changes, deletes or holds a
 * row being edited. Refusals come as DatabaseError carrying a kind, a message, the cursor that
 * raised it and a user text naming fields by their display labels. The edit survives each refusal,
 * and the cursor offers ways on: reload keeping changes, keep a deleted record as new, or discard.
 * Two tests skip unless the database is PostgreSQL.
 */
#include "CursorTestCase.h"
#include "CursorTestTables.h"

#include "support/TestDatabase.h"

#include "dataset/DatabaseError.h"
#include "dataset/TableCursor.h"

#include <QDeadlineTimer>
#include <QSysInfo>
#include <QThread>
#include <QtTest>

using namespace torvel;
using namespace torvel::test;

namespace {
const QString changedMessage = QStringLiteral("The record was changed or deleted by another user.");
const QString deletedMessage = QStringLiteral("The record was deleted by another user.");
const QString lockedMessage = QStringLiteral("The record is locked by another user; try again in a moment.");

// The error a step throws; a step that passes fails the test.
template <typename Step>
DatabaseError refusal(Step&& step)
{
    // Returns the caught error so callers can compare its fields; if step throws nothing, the
    // returned error has none of the kinds the callers expect.
    try {
        step();
    } catch (const DatabaseError& error) {
        return error;
    }
    return DatabaseError(QStringLiteral("the step went through"));
}
} // namespace

// Two workstations on one database: this test's connection and a second one,
// each with its own cursors. What one stores meanwhile is explained to the
// other, who keeps what he typed; nothing waits for long, nothing is orphaned.
class SharedDatabaseTest : public CursorTestCase {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        CursorTestCase::initTestCase();
        // Follows the base set-up, whose m_db provides the second connection.
        m_other = m_db->openConnection();
    }
    void init()
    {
        clearTestTables(connection());
        // One item, two heads and one line under each head: P1 under head 1, Q1 under head 2.
        execute(connection(), QStringLiteral("INSERT INTO dbo.TstItem (Code, Name, Qty) VALUES ('L25-00001', 'Alpha', 1)"));
        for (int head : {1, 2}) {
            execute(connection(), QStringLiteral("INSERT INTO dbo.TstHead (HeadID, Title) VALUES (?, ?)"),
                    {head, QStringLiteral("head %1").arg(head)});
        }
        execute(connection(), QStringLiteral("INSERT INTO dbo.TstLine (HeadID, LineNo, PartCode) VALUES (1, 1, 'P1')"));
        execute(connection(), QStringLiteral("INSERT INTO dbo.TstLine (HeadID, LineNo, PartCode) VALUES (2, 1, 'Q1')"));
    }
    void cleanupTestCase()
    {
        // Released before the base cleanup, the reverse of initTestCase.
        m_other.reset();
        CursorTestCase::cleanupTestCase();
    }

    void changedRecordIsExplainedAndMerged_data();
    void changedRecordIsExplainedAndMerged();
    void deletedRecordIsKeptAsNewOrDiscarded_data();
    void deletedRecordIsKeptAsNewOrDiscarded();
    void editStartsFromTheStoredRow();
    void editOfADeletedRowSaysSo();
    void lineForADeletedMasterWritesNothing();
    void heldRowGivesUpAfterAFewSeconds();
    void connectionsNameTheirWorkstation();
    void detailIsEmptiedWhenItsLinesCannotBeRead();

private:
    // A cursor of ours on the item, with the screen's captions.
    std::unique_ptr<TableCursor> openItems(Connection& connection)
    {
        auto items = itemCursor(connection);
        // Labels set here appear in the user text, for example Lot No in place of Code.
        items->field(u"Code").setDisplayLabel(QStringLiteral("Lot No"));
        items->field(u"Name").setDisplayLabel(QStringLiteral("Item Name"));
        items->field(u"Qty").setDisplayLabel(QStringLiteral("Quantity"));
        items->open();
        return items;
    }
    // The second workstation edits one field of the item and posts it.
    void theyStore(const QString& field, const QVariant& value)
    {
        // A fresh cursor on the second connection, so it reads the row as stored at this moment.
        auto theirs = openItems(*m_other);
        QVERIFY(theirs->edit());
        theirs->setValue(field, value);
        QVERIFY(theirs->post());
    }
    QVariant stored(const QString& column)
    {
        // Reads a column of the item row through the second connection; init leaves only one item
        // row.
        return firstValue(*m_other, QStringLiteral("SELECT %1 FROM dbo.TstItem").arg(column));
    }
    void endOwnBackend();

    std::unique_ptr<Connection> m_other;
};

void SharedDatabaseTest::changedRecordIsExplainedAndMerged_data()
{
    QTest::addColumn<QString>("theirField");
    QTest::addColumn<QVariant>("theirValue");
    QTest::addColumn<QString>("myField");
    QTest::addColumn<QVariant>("myValue");
    QTest::addColumn<QString>("line");

    // Their Code change and our Qty change touch different fields; the line shows Code by its
    // label with old and new value.
    QTest::newRow("another field") << "Code" << QVariant(QStringLiteral("LOT-A1")) << "Qty" << QVariant(5.5)
                                   << QStringLiteral("Lot No: L25-00001 \u2192 LOT-A1 (changed by another user)");
    // Both sides change Name, so the line also shows our typed value after yours.
    QTest::newRow("the same field") << "Name" << QVariant(QStringLiteral("Theirs")) << "Name"
                                    << QVariant(QStringLiteral("Mine"))
                                    << QStringLiteral("Item Name: Alpha \u2192 Theirs (changed by another user); yours: Mine");
}

void SharedDatabaseTest::changedRecordIsExplainedAndMerged()
{
    QFETCH(QString, theirField);
    QFETCH(QVariant, theirValue);
    QFETCH(QString, myField);
    QFETCH(QVariant, myValue);
    QFETCH(QString, line);

    std::unique_ptr<TableCursor> mine;
    TORVEL_VERIFY_SQL(mine = openItems(connection()));
    QVERIFY(mine->edit());
    mine->setValue(myField, myValue);
    TORVEL_VERIFY_SQL(theyStore(theirField, theirValue));

    const DatabaseError error = refusal([&] { mine->post(); });
    QCOMPARE(error.kind(), DatabaseError::Kind::Changed);
    QCOMPARE(error.message(), changedMessage);
    // The error names the cursor that posted as its source.
    QCOMPARE(error.source(), static_cast<QObject*>(mine.get()));
    QCOMPARE(error.userText(), changedMessage + QLatin1Char('\n') + line);
    // The details show the statement as it ran, its values written in.
    QVERIFY2(!error.statement().contains(QLatin1Char('?')), qPrintable(error.statement()));
    QVERIFY2(error.statement().contains(QStringLiteral("'L25-00001'")), qPrintable(error.statement()));
    QCOMPARE(mine->state(), TableCursor::State::Edit);

    // reloadKeepingChanges takes in their version while keeping our typed values and the Edit
    // state, so the second post passes.
    TORVEL_VERIFY_SQL(QVERIFY(mine->reloadKeepingChanges()));
    QCOMPARE(mine->state(), TableCursor::State::Edit);
    QVERIFY(mine->isModified());
    QCOMPARE(mine->value(myField), myValue);
    // When the fields differ both changes are stored; when they clash, our value wins after the
    // reload.
    if (theirField != myField) {
        QCOMPARE(mine->value(theirField), theirValue);
    }
    TORVEL_VERIFY_SQL(QVERIFY(mine->post()));
    QCOMPARE(stored(myField), myValue);
    if (theirField != myField) {
        QCOMPARE(stored(theirField), theirValue);
    }
}

void SharedDatabaseTest::deletedRecordIsKeptAsNewOrDiscarded_data()
{
    QTest::addColumn<bool>("keep");
    QTest::newRow("kept as a new record") << true;
    QTest::newRow("discarded") << false;
}

void SharedDatabaseTest::deletedRecordIsKeptAsNewOrDiscarded()
{
    QFETCH(bool, keep);
    std::unique_ptr<TableCursor> mine;
    TORVEL_VERIFY_SQL(mine = openItems(connection()));
    QVERIFY(mine->edit());
    mine->setValue(u"Name", QStringLiteral("Typed"));
    execute(*m_other, QStringLiteral("DELETE FROM dbo.TstItem"));

    const DatabaseError error = refusal([&] { mine->post(); });
    QCOMPARE(error.kind(), DatabaseError::Kind::Deleted);
    // A deleted row has no field to compare, so the user text is the message alone.
    QCOMPARE(error.userText(), deletedMessage);
    QCOMPARE(mine->state(), TableCursor::State::Edit);
    QCOMPARE(mine->value(u"Name").toString(), QStringLiteral("Typed"));

    if (keep) {
        // keepAsNew turns the edit into an insert of the typed record, keeping the Code read
        // before the delete.
        TORVEL_VERIFY_SQL(QVERIFY(mine->keepAsNew()));
        QCOMPARE(mine->state(), TableCursor::State::Insert);
        TORVEL_VERIFY_SQL(QVERIFY(mine->post()));
        QCOMPARE(stored(QStringLiteral("Name")).toString(), QStringLiteral("Typed"));
        QCOMPARE(stored(QStringLiteral("Code")).toString(), QStringLiteral("L25-00001"));
        // The ItemID the database gave the new row is read back into the cursor.
        QCOMPARE(mine->value(u"ItemID"), stored(QStringLiteral("ItemID")));
    } else {
        // Discarding leaves the cursor browsing an empty set, matching the empty table.
        TORVEL_VERIFY_SQL(QVERIFY(mine->discardChanges()));
        QCOMPARE(mine->state(), TableCursor::State::Browse);
        QVERIFY(mine->isEmpty());
        QCOMPARE(firstValue(*m_other, QStringLiteral("SELECT COUNT(*) FROM dbo.TstItem")).toInt(), 0);
    }
}

void SharedDatabaseTest::editStartsFromTheStoredRow()
{
    std::unique_ptr<TableCursor> mine;
    TORVEL_VERIFY_SQL(mine = openItems(connection()));
    TORVEL_VERIFY_SQL(theyStore(QStringLiteral("Name"), QStringLiteral("Theirs")));
    QCOMPARE(mine->value(u"Name").toString(), QStringLiteral("Alpha"));   // read before they stored

    // edit reads the stored row again, so their Name appears before we type and our Qty post does
    // not clash with it.
    TORVEL_VERIFY_SQL(QVERIFY(mine->edit()));
    QCOMPARE(mine->value(u"Name").toString(), QStringLiteral("Theirs"));
    mine->setValue(u"Qty", 7.0);
    TORVEL_VERIFY_SQL(QVERIFY(mine->post()));
    QCOMPARE(stored(QStringLiteral("Name")).toString(), QStringLiteral("Theirs"));
    QCOMPARE(stored(QStringLiteral("Qty")).toDouble(), 7.0);
}

void SharedDatabaseTest::editOfADeletedRowSaysSo()
{
    std::unique_ptr<TableCursor> mine;
    TORVEL_VERIFY_SQL(mine = openItems(connection()));
    execute(*m_other, QStringLiteral("DELETE FROM dbo.TstItem"));
    // Even starting an edit is refused with Deleted when the row is gone; the cursor stays
    // browsing and drops the row.
    const DatabaseError error = refusal([&] { mine->edit(); });
    QCOMPARE(error.kind(), DatabaseError::Kind::Deleted);
    QCOMPARE(error.message(), deletedMessage);
    QCOMPARE(mine->state(), TableCursor::State::Browse);
    QVERIFY(mine->isEmpty());
}

void SharedDatabaseTest::lineForADeletedMasterWritesNothing()
{
    auto heads = headCursor(connection());
    auto lines = lineCursor(connection());
    // The lines follow the head cursor on HeadID, so they show head 1's line while head 1 is
    // current.
    lines->setMaster(*heads, {QStringLiteral("HeadID")}, {QStringLiteral("HeadID")});
    TORVEL_VERIFY_SQL(heads->open());
    TORVEL_VERIFY_SQL(lines->open());
    // The head is in edit with a pending title when the other side deletes head 1 and its line.
    QVERIFY(heads->edit());
    heads->setValue(u"Title", QStringLiteral("mine"));
    execute(*m_other, QStringLiteral("DELETE FROM dbo.TstLine WHERE HeadID = 1"));
    execute(*m_other, QStringLiteral("DELETE FROM dbo.TstHead WHERE HeadID = 1"));

    QVERIFY(lines->insert());
    lines->setValue(u"PartCode", QStringLiteral("P9"));
    const DatabaseError error = refusal([&] { lines->post(); });
    QCOMPARE(error.kind(), DatabaseError::Kind::Deleted);
    // The error names the head cursor, not the lines cursor, as its source.
    QCOMPARE(error.source(), static_cast<QObject*>(heads.get()));
    // No line was written for the deleted head.
    QCOMPARE(firstValue(*m_other, QStringLiteral("SELECT COUNT(*) FROM dbo.TstLine WHERE HeadID = 1")).toInt(), 0);
    QCOMPARE(lines->state(), TableCursor::State::Insert);   // what was typed is still there
}

void SharedDatabaseTest::heldRowGivesUpAfterAFewSeconds()
{
    std::unique_ptr<TableCursor> mine;
    TORVEL_VERIFY_SQL(mine = openItems(connection()));
    QVERIFY(mine->edit());
    mine->setValue(u"Qty", 4.0);
    // Another program holds the row (PostgreSQL) or the database file (SQLite).
    execute(*m_other, isPostgres(*m_other) ? QStringLiteral("BEGIN") : QStringLiteral("BEGIN IMMEDIATE"));
    // Inside their open transaction this update keeps the row or file held until the ROLLBACK
    // below.
    execute(*m_other, QStringLiteral("UPDATE dbo.TstItem SET Notes = 'held'"));

    // post must give up with Locked while the other transaction still holds the row.
    const DatabaseError error = refusal([&] { mine->post(); });
    // Rolled back right after the refusal so the retry below finds the row free.
    execute(*m_other, QStringLiteral("ROLLBACK"));
    QCOMPARE(error.kind(), DatabaseError::Kind::Locked);
    QCOMPARE(error.message(), lockedMessage);
    QCOMPARE(mine->state(), TableCursor::State::Edit);
    QCOMPARE(mine->value(u"Qty").toDouble(), 4.0);

    TORVEL_VERIFY_SQL(QVERIFY(mine->post()));
    QCOMPARE(stored(QStringLiteral("Qty")).toDouble(), 4.0);
}

void SharedDatabaseTest::connectionsNameTheirWorkstation()
{
    if (!isPostgres(connection())) {
        QSKIP("an embedded database file has no list of sessions");
    }
    // A third connection signed in with a workstation user, opened from the same definition and
    // parameters as the test database.
    Connection signedIn(QStringLiteral("Third"));
    Connection::Parameters parameters = m_db->parameters();
    parameters.workstationUser = QStringLiteral("Dora");
    TORVEL_VERIFY_SQL(signedIn.openDefinition(m_db->definition(), parameters));
    const QString host = QSysInfo::machineHostName();
    const QString ownName = QStringLiteral("SELECT application_name FROM pg_stat_activity WHERE pid = pg_backend_pid()");
    // The session name is a fixed prefix, the workstation user, @ and the machine's host name.
    QCOMPARE(firstValue(signedIn, ownName).toString(), QStringLiteral("Torvel Dora@") + host);
    // Without a workstation user, the login user name takes its place.
    QCOMPARE(firstValue(connection(), ownName).toString(),
             QStringLiteral("Torvel %1@%2").arg(m_db->parameters().userName, host));
    // After a reconnect too.
    TORVEL_VERIFY_SQL(signedIn.reconnect());
    QCOMPARE(firstValue(signedIn, ownName).toString(), QStringLiteral("Torvel Dora@") + host);
}

void SharedDatabaseTest::endOwnBackend()
{
    // Our own connection's server process id, ended from the second connection.
    const QVariant pid = firstValue(connection(), QStringLiteral("SELECT pg_backend_pid()"));
    execute(*m_other, QStringLiteral("SELECT pg_terminate_backend(CAST(? AS integer))"), {pid});
    // Polls every 20 ms for up to 10 seconds until the process no longer appears among the
    // server's sessions.
    QDeadlineTimer deadline(10000);
    while (firstValue(*m_other, QStringLiteral("SELECT COUNT(*) FROM pg_stat_activity WHERE pid = CAST(? AS integer)"),
                      {pid})
               .toInt()
           > 0) {
        QVERIFY2(!deadline.hasExpired(), "the server process did not end");
        QThread::msleep(20);
    }
}

void SharedDatabaseTest::detailIsEmptiedWhenItsLinesCannotBeRead()
{
    if (!isPostgres(connection())) {
        QSKIP("an embedded database file has no server to lose");
    }
    auto heads = headCursor(connection());
    auto lines = lineCursor(connection());
    lines->setMaster(*heads, {QStringLiteral("HeadID")}, {QStringLiteral("HeadID")});
    TORVEL_VERIFY_SQL(heads->open());
    TORVEL_VERIFY_SQL(lines->open());
    QCOMPARE(lines->value(u"PartCode").toString(), QStringLiteral("P1"));
    endOwnBackend();

    // Moving to head 2 must read its lines, which fails on the lost connection.
    const DatabaseError error = refusal([&] { heads->next(); });
    QVERIFY2(error.connectionLost(), qPrintable(error.userText()));
    // The head cursor still moved to head 2, and the lines cursor is emptied instead of keeping
    // head 1's line.
    QCOMPARE(heads->value(u"HeadID").toInt(), 2);
    QVERIFY2(lines->isEmpty(), "the lines of head 1 are shown under head 2");

    // After reconnecting, a refresh reads head 2's line Q1.
    TORVEL_VERIFY_SQL(connection().reconnect());
    TORVEL_VERIFY_SQL(QVERIFY(lines->refresh()));
    QCOMPARE(lines->value(u"PartCode").toString(), QStringLiteral("Q1"));
}

// Runs the tests without a GUI application; the moc include provides the Q_OBJECT code of the
// class defined in this file.
QTEST_GUILESS_MAIN(SharedDatabaseTest)
#include "tst_SharedDatabase.moc"
