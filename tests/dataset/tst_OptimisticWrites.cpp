/*
 * Checks how a table cursor handles optimistic writes against a second connection that plays
 * another workstation. A post or delete is expected to be refused with a DatabaseError when the
 * other connection changed or deleted the row after ours read it, and our edit and typed values
 * must stay in place. init gives each test one known item row, so no test depends on another's
 * data. Other cases expect repeated saves to pass, date-times finer than milliseconds to stay
 * writable, memo conflicts only when both sides change the memo, and rows of TstLine to be matched
 * by their values.
 */
#include "CursorTestCase.h"
#include "CursorTestTables.h"
#include "support/TestDatabase.h"

#include "dataset/DatabaseError.h"

#include <QTest>

using namespace torvel;
using namespace torvel::test;

namespace {
// Expected texts of the two refusals, compared whole against the error's message, so they must
// match the cursor's wording letter for letter.
const QString changedMessage = QStringLiteral("The record was changed or deleted by another user.");
const QString deletedMessage = QStringLiteral("The record was deleted by another user.");
// Written into the item row by init; it has a millisecond part of 10, and the expected change
// texts show it cut to whole seconds.
const QDateTime stamp(QDate(2024, 5, 6), QTime(7, 8, 9, 10));
} // namespace

class OptimisticWritesTest : public CursorTestCase {
    Q_OBJECT

private:
    // Counts rows on our own connection from a FROM tail with optional conditions, binding values
    // to its ? markers; count("dbo.TstItem WHERE Qty = 5.5") runs SELECT COUNT(*) FROM dbo.TstItem
    // WHERE Qty = 5.5.
    int count(const QString& where, const QVariantList& values = {})
    {
        return firstValue(connection(), QStringLiteral("SELECT COUNT(*) FROM ") + where, values).toInt();
    }
    // Opened once per test case and used for every statement of the other user, so those run on a
    // connection apart from our cursor's.
    std::unique_ptr<Connection> m_other;   // a second workstation

private slots:
    void initTestCase()
    {
        CursorTestCase::initTestCase();
        m_other = m_db->openConnection();
    }
    void init()
    {
        clearTestTables(connection());
        // Each test starts from the single item A1 with Qty 0.3, so the other side's UPDATE and
        // DELETE without WHERE hit exactly this row.
        execute(connection(), QStringLiteral("INSERT INTO dbo.TstItem (Code, Name, Qty, Stamp) VALUES (?, ?, ?, ?)"),
                {QStringLiteral("A1"), QStringLiteral("Alpha"), 0.3, connection().dialect().toDatabase(stamp, FieldType::DateTime)});
    }
    void cleanupTestCase()
    {
        m_other.reset();
        CursorTestCase::cleanupTestCase();
    }

    void staleWriteIsRefused_data();
    void staleWriteIsRefused();
    void twoSavesInARowPass();
    void rowsOtherProgramsWroteStayWritable_data();
    void rowsOtherProgramsWroteStayWritable();
    void memoEditsOfTwoUsers_data();
    void memoEditsOfTwoUsers();
    void rowWithoutKeyIsWrittenByItsValues_data();
    void rowWithoutKeyIsWrittenByItsValues();
    void staleRowWithoutKeyIsRefused();
};

void OptimisticWritesTest::staleWriteIsRefused_data()
{
    // Columns: our write, the other connection's statement run in between, the expected message,
    // and the change line that should follow it in the user text; an empty line means the user
    // text is the message alone, as after their delete.
    QTest::addColumn<QString>("ours");
    QTest::addColumn<QString>("theirs");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("changed");   // what the message says they changed

    QTest::newRow("post after their update")
        << "post" << "UPDATE dbo.TstItem SET Name = 'Theirs'" << changedMessage
        << "Name: Alpha \u2192 Theirs (changed by another user)";
    QTest::newRow("post after their delete") << "post" << "DELETE FROM dbo.TstItem" << deletedMessage << "";
    QTest::newRow("delete after their update")
        << "remove" << "UPDATE dbo.TstItem SET Name = 'Theirs'" << changedMessage
        << "Name: Alpha \u2192 Theirs (changed by another user)";
    // Setting the date-time to NULL counts as a change and is shown as (empty).
    QTest::newRow("post after they changed the date-time")
        << "post" << "UPDATE dbo.TstItem SET Stamp = NULL" << changedMessage
        << "Stamp: 2024-05-06 07:08:09 \u2192 (empty) (changed by another user)";
    // Moving the stamp by 1.010 seconds counts as a change although the text drops milliseconds:
    // 07:08:09 becomes 07:08:10.
    QTest::newRow("post after they moved the date-time by a second")
        << "post" << "UPDATE dbo.TstItem SET Stamp = '2024-05-06 07:08:10.010'" << changedMessage
        << "Stamp: 2024-05-06 07:08:09 \u2192 2024-05-06 07:08:10 (changed by another user)";
}

void OptimisticWritesTest::staleWriteIsRefused()
{
    QFETCH(QString, ours);
    QFETCH(QString, theirs);
    QFETCH(QString, message);
    QFETCH(QString, changed);

    auto cursor = itemCursor(connection());
    TORVEL_VERIFY_SQL(cursor->open());
    // Only a post needs an open edit with a typed value; remove works on the row as read.
    if (ours == QLatin1String("post")) {
        QVERIFY(cursor->edit());
        cursor->setValue(u"Qty", 5.5);
    }
    // The other connection writes after our cursor read the row, so our copy is stale.
    execute(*m_other, theirs);
    const int rowsBefore = count(QStringLiteral("dbo.TstItem"));
    try {
        ours == QLatin1String("post") ? cursor->post() : cursor->remove();
        QFAIL("a stale write went through");
    } catch (const DatabaseError& error) {
        QCOMPARE(error.message(), message);
        // The user text is the message, then a new line and the change line, unless that line is
        // empty.
        QCOMPARE(error.userText(), changed.isEmpty() ? message : message + QLatin1Char('\n') + changed);
    }
    QCOMPARE(count(QStringLiteral("dbo.TstItem")), rowsBefore);
    // Neither the row count nor the quantity may show a trace of our refused write.
    QCOMPARE(count(QStringLiteral("dbo.TstItem WHERE Qty = 5.5")), 0);
    if (ours == QLatin1String("post")) {
        // Nothing typed is lost: the edit stays open with our value.
        QCOMPARE(cursor->state(), TableCursor::State::Edit);
        QCOMPARE(cursor->value(u"Qty").toDouble(), 5.5);
        QVERIFY(cursor->isModified());
    } else {
        QCOMPARE(cursor->state(), TableCursor::State::Browse);
        QCOMPARE(cursor->rowCount(), 1);
    }
    // After a refresh our next write sees their version and passes.
    QVERIFY(cursor->cancel());
    TORVEL_VERIFY_SQL(QVERIFY(cursor->refresh()));
    // After their delete the refreshed cursor is empty and there is nothing left to write.
    if (!cursor->isEmpty()) {
        QVERIFY(cursor->edit());
        cursor->setValue(u"Qty", 6.5);
        TORVEL_VERIFY_SQL(QVERIFY(cursor->post()));
        QCOMPARE(count(QStringLiteral("dbo.TstItem WHERE Qty = 6.5")), 1);
    }
}

// Six posts in a row on one cursor, with Name and Notes each edited twice; every post must pass,
// so each write has to leave the cursor agreeing with the stored row for the next one. The half
// second in the stamp and 1.0 / 3.0 are values whose digits must survive the round trip.
void OptimisticWritesTest::twoSavesInARowPass()
{
    auto cursor = itemCursor(connection());
    TORVEL_VERIFY_SQL(cursor->open());
    const std::pair<const char16_t*, QVariant> edits[] = {
        {u"Name", QStringLiteral("First")},
        {u"Stamp", QDateTime(QDate(2024, 12, 24), QTime(18, 0, 0, 500))},
        {u"Qty", 1.0 / 3.0},
        {u"Name", QStringLiteral("Fourth")},
        {u"Notes", QStringLiteral("A memo")},
        {u"Notes", QStringLiteral("A memo, changed again")},
    };
    for (const auto& [field, value] : edits) {
        QVERIFY(cursor->edit());
        cursor->setValue(field, value);
        TORVEL_VERIFY_SQL(QVERIFY(cursor->post()));
        QCOMPARE(cursor->value(field), value);
    }
    QCOMPARE(firstValue(connection(), QStringLiteral("SELECT Name FROM dbo.TstItem")).toString(), QStringLiteral("Fourth"));
}

// Another program writes date-times to the microsecond; the driver reads
// milliseconds. Such a row can be edited and deleted, and a column the user
// did not touch keeps every digit it had.
void OptimisticWritesTest::rowsOtherProgramsWroteStayWritable_data()
{
    QTest::addColumn<QString>("written");
    QTest::newRow("microseconds") << "2024-05-06 07:08:09.123456";
    // 123.999 ms is 124 ms when rounded but 123 ms when cut, so either reading differs from the
    // stored value.
    QTest::newRow("microseconds that round up") << "2024-05-06 07:08:09.123999";
    // 999.9 ms rounds into the next second, changing the seconds digit too.
    QTest::newRow("just below the next second") << "2024-05-06 07:08:09.999900";
}

void OptimisticWritesTest::rowsOtherProgramsWroteStayWritable()
{
    QFETCH(QString, written);
    execute(*m_other, QStringLiteral("UPDATE dbo.TstItem SET Stamp = ?"), {written});
    auto cursor = itemCursor(connection());
    TORVEL_VERIFY_SQL(cursor->open());
    QVERIFY(cursor->edit());
    cursor->setValue(u"Qty", 7.25);
    TORVEL_VERIFY_SQL(QVERIFY(cursor->post()));
    // Stamp still equals the text as written, so posting Qty left the untouched date-time with
    // every digit.
    QCOMPARE(count(QStringLiteral("dbo.TstItem WHERE Qty = 7.25 AND Stamp = ?"), {written}), 1);
    // A second post and then a delete must still find the row although the cursor holds the stamp
    // only to the millisecond.
    QVERIFY(cursor->edit());
    cursor->setValue(u"Name", QStringLiteral("Second"));
    TORVEL_VERIFY_SQL(QVERIFY(cursor->post()));
    TORVEL_VERIFY_SQL(QVERIFY(cursor->remove()));
    QCOMPARE(count(QStringLiteral("dbo.TstItem")), 0);
}

// A memo is compared when our post writes it: two users changing the same
// memo conflict (the later one keeps what he typed), while their changes to
// a memo and to another field still merge.
void OptimisticWritesTest::memoEditsOfTwoUsers_data()
{
    QTest::addColumn<QString>("ourField");
    QTest::addColumn<QVariant>("ourValue");
    QTest::addColumn<QString>("theirs");
    QTest::addColumn<bool>("refused");
    QTest::addColumn<QString>("storedCheck");   // a row that must exist afterwards

    QTest::newRow("both change the memo") << "Notes" << QVariant(QStringLiteral("Mine")) << "UPDATE dbo.TstItem SET Notes = 'Theirs'"
                                          << true << "dbo.TstItem WHERE Notes = 'Theirs'";
    QTest::newRow("both change a memo that held text")
        << "Notes" << QVariant(QStringLiteral("Mine")) << "UPDATE dbo.TstItem SET Notes = 'Theirs' || Notes" << true
        << "dbo.TstItem WHERE Notes = 'TheirsFirst'";
    QTest::newRow("they change the memo, we change the quantity")
        << "Qty" << QVariant(5.5) << "UPDATE dbo.TstItem SET Notes = 'Theirs'" << false
        << "dbo.TstItem WHERE Notes = 'Theirs' AND Qty = 5.5";
}

void OptimisticWritesTest::memoEditsOfTwoUsers()
{
    QFETCH(QString, ourField);
    QFETCH(QVariant, ourValue);
    QFETCH(QString, theirs);
    QFETCH(bool, refused);
    QFETCH(QString, storedCheck);

    // The memo starts as First before our cursor opens, so the prepending case stores TheirsFirst.
    execute(connection(), QStringLiteral("UPDATE dbo.TstItem SET Notes = 'First'"));
    auto cursor = itemCursor(connection());
    TORVEL_VERIFY_SQL(cursor->open());
    QVERIFY(cursor->edit());
    cursor->setValue(ourField, ourValue);
    execute(*m_other, theirs);
    try {
        // If post returns, QVERIFY2 fails the cases that expected a refusal; if it throws, the
        // catch fails those that did not and checks the edit kept our value.
        cursor->post();
        QVERIFY2(!refused, "a stale memo overwrote another user's text");
    } catch (const DatabaseError& error) {
        QVERIFY2(refused, qPrintable(error.message()));
        QCOMPARE(error.message(), changedMessage);
        QCOMPARE(cursor->state(), TableCursor::State::Edit);
        QCOMPARE(cursor->value(ourField), ourValue);
    }
    // Their memo is stored in every case, beside our Qty when nothing was refused.
    QCOMPARE(count(storedCheck), 1);
}

void OptimisticWritesTest::rowWithoutKeyIsWrittenByItsValues_data()
{
    QTest::addColumn<QString>("code");      // the row to work on
    QTest::addColumn<QString>("operation");
    QTest::addColumn<int>("rowsLeft");
    QTest::addColumn<int>("rowsWithCodeLeft");

    // The two TWIN rows test that a write reaches only one of two identical rows; the NULLS row
    // tests that NULL columns still match.
    QTest::newRow("update one of two identical rows") << "TWIN" << "update" << 3 << 1;
    QTest::newRow("delete one of two identical rows") << "TWIN" << "delete" << 2 << 1;
    QTest::newRow("update a row holding NULLs") << "NULLS" << "update" << 3 << 0;
    QTest::newRow("delete a row holding NULLs") << "NULLS" << "delete" << 2 << 0;
}

void OptimisticWritesTest::rowWithoutKeyIsWrittenByItsValues()
{
    QFETCH(QString, code);
    QFETCH(QString, operation);
    QFETCH(int, rowsLeft);
    QFETCH(int, rowsWithCodeLeft);

    const QVariant down = connection().dialect().toDatabase(stamp, FieldType::DateTime);
    const QString insert =
        QStringLiteral("INSERT INTO dbo.TstLine (HeadID, LineNo, PartCode, Qty, DownTime) VALUES (?, ?, ?, ?, ?)");
    // Three rows: two identical twins and one whose LineNo, Qty and DownTime are NULL.
    execute(connection(), insert, {1, 1, QStringLiteral("TWIN"), 2.5, down});
    execute(connection(), insert, {1, 1, QStringLiteral("TWIN"), 2.5, down});
    execute(connection(), insert, {1, QVariant(), QStringLiteral("NULLS"), QVariant(), QVariant()});

    auto cursor = lineCursor(connection());
    TORVEL_VERIFY_SQL(cursor->open());
    QVERIFY(cursor->locate(u"PartCode", code));
    if (operation == QLatin1String("update")) {
        QVERIFY(cursor->edit());
        cursor->setValue(u"PartCode", QStringLiteral("NEW"));
        TORVEL_VERIFY_SQL(QVERIFY(cursor->post()));
        // Exactly one twin became NEW, so the update touched one row.
        QCOMPARE(count(QStringLiteral("dbo.TstLine WHERE PartCode = 'NEW'")), 1);
        // The same row can be saved again: its new values are its originals now.
        QVERIFY(cursor->edit());
        cursor->setValue(u"Qty", 9.0);
        TORVEL_VERIFY_SQL(QVERIFY(cursor->post()));
        QCOMPARE(count(QStringLiteral("dbo.TstLine WHERE PartCode = 'NEW' AND Qty = 9")), 1);
    } else {
        TORVEL_VERIFY_SQL(QVERIFY(cursor->remove()));
    }
    // Of three rows, an update leaves 3, with one twin still TWIN and the NULLS row renamed; a
    // delete leaves 2.
    QCOMPARE(count(QStringLiteral("dbo.TstLine")), rowsLeft);
    QCOMPARE(count(QStringLiteral("dbo.TstLine WHERE PartCode = ?"), {code}), rowsWithCodeLeft);
}

void OptimisticWritesTest::staleRowWithoutKeyIsRefused()
{
    execute(connection(), QStringLiteral("INSERT INTO dbo.TstLine (HeadID, PartCode) VALUES (1, 'P')"));
    auto cursor = lineCursor(connection());
    TORVEL_VERIFY_SQL(cursor->open());
    QVERIFY(cursor->edit());
    cursor->setValue(u"Qty", 1.5);
    // They change LineNo, which our cursor read before, so our row no longer matches its read
    // values.
    execute(*m_other, QStringLiteral("UPDATE dbo.TstLine SET LineNo = 4"));
    QVERIFY_THROWS_EXCEPTION(DatabaseError, cursor->post());
    QCOMPARE(cursor->state(), TableCursor::State::Edit);
    // Their LineNo 4 stands and Qty is still NULL, so the refused post wrote nothing.
    QCOMPARE(count(QStringLiteral("dbo.TstLine WHERE Qty IS NULL AND LineNo = 4")), 1);
}

QTEST_GUILESS_MAIN(OptimisticWritesTest)
#include "tst_OptimisticWrites.moc"
