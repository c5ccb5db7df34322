/*
 * Checks that deleting a head row through a cursor whose before-delete handler removes that head's
 * TstLine rows removes both or neither. Each test starts from head 1 with three lines, and
 * headWithCascade builds and opens the cursor. The tests cover a delete that succeeds, a row
 * changed by another connection, a quiet refusal from a second handler, and a server trigger that
 * refuses the row. A last test nests two Transaction objects on one connection, where the inner
 * one ends without a commit.
 */
#include "CursorTestCase.h"
#include "CursorTestTables.h"
#include "support/RefusedDeletes.h"
#include "support/TestDatabase.h"

#include "dataset/DatabaseError.h"
#include "dataset/Query.h"

#include <QRegularExpression>
#include <QTest>

using namespace torvel;
using namespace torvel::test;

// A master's dependent rows are deleted by its before-delete step; they and
// the row itself must go together or not at all.
class DeleteTransactionTest : public CursorTestCase {
    Q_OBJECT

private:
    // Counts every row of dbo.<table> over the test connection; the name is pasted into the SQL,
    // so only the fixed test table names are passed.
    int count(const QString& table)
    {
        return firstValue(connection(), QStringLiteral("SELECT COUNT(*) FROM dbo.") + table).toInt();
    }
    std::unique_ptr<TableCursor> headWithCascade()
    {
        auto head = headCursor(connection());
        // The handler keeps a raw pointer to the cursor, which lives as long as the returned
        // unique_ptr, and reads HeadID of the row being deleted so only that head's lines go.
        head->beforeDelete.add([this, cursor = head.get()] {
            Query lines(connection());
            lines.setLines({QStringLiteral("DELETE FROM dbo.TstLine"), QStringLiteral("WHERE HeadID = :HeadID")});
            lines.bind(QStringLiteral("HeadID"), cursor->value(u"HeadID"));
            lines.exec();
        });
        // Opened only after the handler is attached, so every remove on the returned cursor runs
        // the cascade.
        head->open();
        return head;
    }

private slots:
    void init()
    {
        clearTestTables(connection());
        // The doubled quote is SQL's escape for one apostrophe inside the literal.
        execute(connection(), QStringLiteral("INSERT INTO dbo.TstHead (HeadID, Title) VALUES (1, 'It''s one')"));
        for (int line = 1; line <= 3; ++line) {
            execute(connection(), QStringLiteral("INSERT INTO dbo.TstLine (HeadID, LineNo) VALUES (1, ?)"), {line});
        }
    }

    void cascadeAndRowGoTogether()
    {
        auto head = headWithCascade();
        TORVEL_VERIFY_SQL(QVERIFY(head->remove()));
        QCOMPARE(count(QStringLiteral("TstHead")), 0);
        QCOMPARE(count(QStringLiteral("TstLine")), 0);
    }

    void failedRowDeleteKeepsTheLines()
    {
        auto head = headWithCascade();
        auto other = m_db->openConnection();
        // Another connection changes the head after the cursor read it; the test expects the
        // cursor's delete to throw, the handler's line deletes to be undone and the cursor to stay
        // in Browse.
        execute(*other, QStringLiteral("UPDATE dbo.TstHead SET Title = 'Changed elsewhere'"));
        QVERIFY_THROWS_EXCEPTION(DatabaseError, head->remove());
        QCOMPARE(count(QStringLiteral("TstHead")), 1);
        QCOMPARE(count(QStringLiteral("TstLine")), 3);
        QCOMPARE(head->state(), TableCursor::State::Browse);
    }

    void refusedDeleteWritesNothing()
    {
        auto head = headWithCascade();
        // A second handler refuses the delete: remove returns false instead of throwing, and
        // whatever the cascade did is not kept, since all three lines remain.
        head->beforeDelete.add([] { abortQuietly(); });
        QVERIFY(!head->remove());
        QCOMPARE(count(QStringLiteral("TstHead")), 1);
        QCOMPARE(count(QStringLiteral("TstLine")), 3);
    }

    // The server refuses the row itself after the lines went: the lines come
    // back, the server's message reaches the caller, and the statement of the
    // aborted transaction is released quietly after the rollback.
    void rowRefusedByTheServerKeepsTheLines()
    {
        // Any Qt warning that matches this pattern makes the test fail.
        QTest::failOnWarning(QRegularExpression(QStringLiteral("Unable to free statement")));
        refuseRowDeletes(*m_db, QStringLiteral("TstHead"));
        auto head = headWithCascade();
        QString message;
        // If remove does not throw, message stays empty and the check below fails.
        try {
            head->remove();
        } catch (const DatabaseError& error) {
            message = error.userText();
        }
        // The trigger is dropped before any check, because a failing QVERIFY returns at once and
        // would leave the trigger for later tests. PostgreSQL's DROP TRIGGER names the table; the
        // other dialect drops by schema-qualified trigger name.
        if (m_db->isPostgres()) {
            connection().execute(QStringLiteral("DROP TRIGGER refuse_delete_tsthead ON dbo.TstHead"));
        } else {
            connection().execute(QStringLiteral("DROP TRIGGER dbo.refuse_delete_tsthead"));
        }
        QVERIFY2(message.contains(QStringLiteral("rows of TstHead are kept")), qPrintable(message));
        QCOMPARE(count(QStringLiteral("TstHead")), 1);
        QCOMPARE(count(QStringLiteral("TstLine")), 3);
    }

    // The inner Transaction goes out of scope without a commit; the outer commit is then expected
    // to throw, and neither line delete is kept.
    void innerRollbackFailsTheOuterCommit()
    {
        {
            Transaction outer(connection());
            execute(connection(), QStringLiteral("DELETE FROM dbo.TstLine WHERE LineNo = 1"));
            {
                Transaction inner(connection());
                execute(connection(), QStringLiteral("DELETE FROM dbo.TstLine WHERE LineNo = 2"));
            }
            QVERIFY_THROWS_EXCEPTION(DatabaseError, outer.commit());
        }
        QCOMPARE(count(QStringLiteral("TstLine")), 3);
        // The connection is usable again afterwards.
        {
            Transaction next(connection());
            execute(connection(), QStringLiteral("DELETE FROM dbo.TstLine WHERE LineNo = 3"));
            TORVEL_VERIFY_SQL(next.commit());
        }
        QCOMPARE(count(QStringLiteral("TstLine")), 2);
    }
};

// Builds main without a GUI application; the moc include is needed because the Q_OBJECT class is
// declared in this .cpp file.
QTEST_GUILESS_MAIN(DeleteTransactionTest)
#include "tst_DeleteTransaction.moc"
