/*
 * Checks how TableCursor copes with a connection that is reopened or lost, for a held cursor and a
 * windowed cursor. A second connection, m_other, is opened once for the whole case. It counts rows
 * from outside the test connection, and it ends that connection's server process through
 * PostgreSQL functions. One test expects a pending edit to survive a lost server and be posted
 * after reconnect, reporting the loss on each attempt. Another expects the connection to refuse
 * use from another thread.
 */
#include "CursorTestCase.h"
#include "CursorTestTables.h"

#include "support/TestSql.h"

#include "dataset/Connection.h"
#include "dataset/DatabaseError.h"
#include "dataset/TableCursor.h"

#include <QDeadlineTimer>
#include <QThread>
#include <QtTest>

using namespace torvel;
using namespace torvel::test;

namespace {
// The start that each lost-connection message is expected to have, ahead of the server's own
// reason.
const QString lostPrefix = QStringLiteral("The connection to the database was lost: ");
}

// A server that goes away under an open edit: the user is told so every time,
// connects again, and stores what he typed. A connection opened again keeps
// its cursors working.
class LostConnectionTest : public CursorTestCase {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        CursorTestCase::initTestCase();
        // Reset in cleanupTestCase before the base class cleans up.
        m_other = m_db->openConnection();
    }
    void init()
    {
        clearTestTables(connection());
        execute(connection(), QStringLiteral("INSERT INTO dbo.TstItem (Code, Name, Qty) VALUES ('A1', 'Alpha', 1)"));
    }
    void cleanupTestCase()
    {
        m_other.reset();
        CursorTestCase::cleanupTestCase();
    }

    void cursorsSurviveAReopenedConnection_data();
    void cursorsSurviveAReopenedConnection();
    void lostServerIsReportedUntilReconnected_data();
    void lostServerIsReportedUntilReconnected();
    void anotherThreadIsRefused();

private:
    std::unique_ptr<TableCursor> cursor(bool windowed)
    {
        auto made = itemCursor(connection());
        if (windowed) {
            made->setWindowed(true, 16);
        }
        return made;
    }
    // Counts over m_other, so only rows committed by the test connection are seen; the condition
    // is pasted into the SQL.
    int count(const QString& where) { return firstValue(*m_other, "SELECT COUNT(*) FROM dbo.TstItem WHERE " + where).toInt(); }
    // Ends this test's own server process and waits until it is gone.
    void endOwnBackend();

    std::unique_ptr<Connection> m_other;
};

void LostConnectionTest::cursorsSurviveAReopenedConnection_data()
{
    QTest::addColumn<bool>("windowed");
    QTest::newRow("held") << false;
    QTest::newRow("windowed") << true;
}

void LostConnectionTest::cursorsSurviveAReopenedConnection()
{
    QFETCH(bool, windowed);
    auto items = cursor(windowed);
    TORVEL_VERIFY_SQL(items->open());
    // The cursor was opened before the reconnect and is expected to refresh, edit and post on the
    // reopened connection.
    TORVEL_VERIFY_SQL(connection().reconnect());
    TORVEL_VERIFY_SQL(QVERIFY(items->refresh()));
    QCOMPARE(items->value(u"Code").toString(), QStringLiteral("A1"));
    QVERIFY(items->edit());
    items->setValue(u"Qty", 2.5);
    TORVEL_VERIFY_SQL(QVERIFY(items->post()));
    QCOMPARE(count(QStringLiteral("Qty = 2.5")), 1);
}

void LostConnectionTest::endOwnBackend()
{
    // The process id is read on the test connection itself, but the termination is sent from
    // m_other. The loop then polls pg_stat_activity every 20 ms, for up to 10 seconds, until that
    // process is gone.
    const QVariant pid = firstValue(connection(), QStringLiteral("SELECT pg_backend_pid()"));
    QVERIFY(pid.isValid());
    execute(*m_other, QStringLiteral("SELECT pg_terminate_backend(CAST(? AS integer))"), {pid});
    QDeadlineTimer deadline(10000);
    while (firstValue(*m_other, QStringLiteral("SELECT COUNT(*) FROM pg_stat_activity WHERE pid = CAST(? AS integer)"),
                      {pid})
               .toInt()
           > 0) {
        QVERIFY2(!deadline.hasExpired(), "the server process did not end");
        QThread::msleep(20);
    }
}

void LostConnectionTest::lostServerIsReportedUntilReconnected_data()
{
    cursorsSurviveAReopenedConnection_data();
}

void LostConnectionTest::lostServerIsReportedUntilReconnected()
{
    // Only the PostgreSQL driver is tested, since endOwnBackend relies on PostgreSQL functions.
    if (connection().dialect().driver() != QLatin1String("QPSQL")) {
        QSKIP("an embedded database file has no server to lose");
    }
    QFETCH(bool, windowed);
    auto items = cursor(windowed);
    TORVEL_VERIFY_SQL(items->open());
    QVERIFY(items->edit());
    items->setValue(u"Qty", 5.5);
    endOwnBackend();

    // A second attempt checks that the loss is reported again, not just once, and that the cursor
    // still holds the typed 5.5 in Edit.
    for (int attempt = 1; attempt <= 2; ++attempt) {
        try {
            items->post();
            QFAIL("a post went through on a lost connection");
        } catch (const DatabaseError& error) {
            QVERIFY2(error.connectionLost(), qPrintable(error.userText()));
            QVERIFY2(error.message().startsWith(lostPrefix), qPrintable(error.message()));
            // More than three characters after the prefix means the server's reason was appended.
            QVERIFY2(error.message().size() > lostPrefix.size() + 3, "the server's reason is kept");
        }
        QCOMPARE(items->state(), TableCursor::State::Edit);
        QCOMPARE(items->value(u"Qty").toDouble(), 5.5);
    }

    // After reconnecting, the same pending edit posts without being typed again.
    TORVEL_VERIFY_SQL(connection().reconnect());
    TORVEL_VERIFY_SQL(QVERIFY(items->post()));
    QCOMPARE(count(QStringLiteral("Qty = 5.5")), 1);
    TORVEL_VERIFY_SQL(QVERIFY(items->refresh()));
    QCOMPARE(items->value(u"Qty").toDouble(), 5.5);
}

void LostConnectionTest::anotherThreadIsRefused()
{
    QString message;
    // The lambda writes message by reference; wait() joins the thread before message is read.
    std::unique_ptr<QThread> thread(QThread::create([this, &message] {
        try {
            connection().database();
        } catch (const DatabaseError& error) {
            message = error.message();
        }
    }));
    thread->start();
    QVERIFY(thread->wait(10000));
    QVERIFY2(message.contains(QLatin1String("belongs to another thread")), qPrintable(message));
    // The owning thread can still use the connection after the refusal.
    TORVEL_VERIFY_SQL(connection().database());
}

QTEST_GUILESS_MAIN(LostConnectionTest)
#include "tst_LostConnection.moc"
