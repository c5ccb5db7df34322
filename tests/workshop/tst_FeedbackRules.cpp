/*
 * Qt Test cases that check the business rules of labour feedback records against a database
 * prepared by FeedbackFixture. The rules covered are numbering of new records, the rate computed
 * on post, downtime durations and totals, cascaded deletes, flexible-field rows, text truncation
 * and locate posting a pending edit. Each test builds its own ScriptedPrompter and fixture, drives
 * TableCursor calls such as insert, edit, post, remove and locate, and then compares the cursor's
 * values with what scalar reads back from the tables. Data-driven tests pair a _data method that
 * lists the rows with worked numbers and a method that replays each row on a fresh fixture.
 */
#include "FeedbackFixture.h"

#include "support/ScriptedPrompter.h"

#include <QtTest>

using namespace torvel;
using namespace torvel::test;

namespace {
// Reads a numeric column of one feedback row straight from the table, bypassing the cursor, so a
// test can tell a value that was stored from one only held in memory; the column name is spliced
// into the SQL text, while the id is bound as a parameter.
double storedDouble(Connection& connection, const QString& column, int recordId)
{
    return scalar(connection, QStringLiteral("SELECT %1 FROM dbo.ProductionLaborFeedback WHERE RecordID = :Id").arg(column),
                  {{QStringLiteral(":Id"), recordId}})
        .toDouble();
}

// Appends one stored downtime row with breakdown code JAM to the given cursor; an empty startup
// string stores a null Startup, which the duration rule turns into 0 hours.
void addDowntime(TableCursor& downtimes, const QString& down, const QString& startup)
{
    // A refused insert aborts the whole run with qFatal, because the setValue and post calls that
    // follow would otherwise act on a row that was never started.
    if (!downtimes.insert()) {
        qFatal("downtime insert refused");
    }
    downtimes.setValue(u"BreakdownCode", "JAM");
    downtimes.setValue(u"DownTime", at(down));
    downtimes.setValue(u"Startup", startup.isEmpty() ? QVariant() : QVariant(at(startup)));
    downtimes.post();
}
} // namespace

class FeedbackRulesTest : public QObject {
    Q_OBJECT
private slots:
    void newRecordGetsRecordIdAndReceiptNo();
    void rateIsComputedOnEveryPost_data();
    void rateIsComputedOnEveryPost();
    void downtimeDuration_data();
    void downtimeDuration();
    void downtimeTotalReachesTheRecord_data();
    void downtimeTotalReachesTheRecord();
    void deletingDowntimeRetotals();
    void refusedEditKeepsTheOldTotal();
    void deleteRemovesAllDetailsOfThatRecordOnly_data();
    void deleteRemovesAllDetailsOfThatRecordOnly();
    void failedDeleteLeavesRecordAndDetails();
    void flexibleValuesRowComesWithFirstTyping();
    void textsAreCutToTheFieldSize();
    void locatePostsPendingEditFirst();
};

// The first insert takes its RecordID and its ReceiptNo from the ProductionLaborFeedbackID counter
// (500 here) and advances that counter to 501, leaving the work-order counter at 100; every other
// listed field starts null.
void FeedbackRulesTest::newRecordGetsRecordIdAndReceiptNo()
{
    ScriptedPrompter prompter;
    FeedbackFixture f;
    Connection& c = f.db.connection();
    TORVEL_VERIFY_SQL(QVERIFY(f.feedback().insert()));
    QCOMPARE(f.feedback().value(u"RecordID").toInt(), 500);
    QCOMPARE(f.feedback().value(u"ReceiptNo").toInt(), 500);
    for (const char* empty : {"WorkOrderNo", "StockCode", "StartTime", "Quantity", "Shift", "Downtimes"}) {
        QVERIFY2(f.feedback().value(QString::fromLatin1(empty)).isNull(), empty);
    }
    QCOMPARE(scalar(c, "SELECT ProductionLaborFeedbackID FROM dbo.NumberCounter").toInt(), 501);
    QCOMPARE(scalar(c, "SELECT ProductionWorkOrderID FROM dbo.NumberCounter").toInt(), 100);
    TORVEL_VERIFY_SQL(QVERIFY(f.feedback().post()));
    // ReceiptNo is read back as a double because storedDouble is the only reader this file has;
    // the comparison checks that the number reached the table on post.
    QCOMPARE(storedDouble(c, "ReceiptNo", 500), 500.0);
}

// Rate is worked out as (hours between start and end, less the downtime hours) divided by
// quantity; for example 4 h less 0.5 h is 3.5 h, and 3.5 over 7 gives 0.5.
void FeedbackRulesTest::rateIsComputedOnEveryPost_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("end");
    QTest::addColumn<QVariant>("downtimes");
    QTest::addColumn<QVariant>("quantity");
    QTest::addColumn<double>("rate");

    QTest::newRow("four hours less half an hour over 7") << "2024-03-04T08:00:00" << "2024-03-04T12:00:00"
                                                          << QVariant(0.5) << QVariant(7) << 0.5;
    QTest::newRow("no downtimes counts as 0") << "2024-03-04T08:00:00" << "2024-03-04T12:00:00" << QVariant()
                                              << QVariant(2) << 2.0;
    // Because whole timestamps are compared, 22:00 to 02:00 the next day counts as 4 hours, and 4
    // over 8 gives 0.5.
    QTest::newRow("over midnight") << "2024-03-04T22:00:00" << "2024-03-05T02:00:00" << QVariant(0) << QVariant(8)
                                   << 0.5;
    // A reversed period is not clamped: -4 h over 4 gives -1.
    QTest::newRow("end before start is negative") << "2024-03-04T12:00:00" << "2024-03-04T08:00:00" << QVariant(0)
                                                  << QVariant(4) << -1.0;
    // These rows show that a quantity of zero, an empty quantity or a negative quantity each
    // yields a rate of 0 instead of dividing, and so does a missing start or end time.
    QTest::newRow("quantity 0") << "2024-03-04T08:00:00" << "2024-03-04T12:00:00" << QVariant(0) << QVariant(0)
                                << 0.0;
    QTest::newRow("quantity empty") << "2024-03-04T08:00:00" << "2024-03-04T12:00:00" << QVariant(0) << QVariant()
                                    << 0.0;
    QTest::newRow("negative quantity") << "2024-03-04T08:00:00" << "2024-03-04T12:00:00" << QVariant(0)
                                       << QVariant(-3) << 0.0;
    QTest::newRow("no start time") << "" << "2024-03-04T12:00:00" << QVariant(0) << QVariant(4) << 0.0;
    QTest::newRow("no end time") << "2024-03-04T08:00:00" << "" << QVariant(0) << QVariant(4) << 0.0;
}

void FeedbackRulesTest::rateIsComputedOnEveryPost()
{
    QFETCH(QString, start);
    QFETCH(QString, end);
    QFETCH(QVariant, downtimes);
    QFETCH(QVariant, quantity);
    QFETCH(double, rate);
    ScriptedPrompter prompter;
    FeedbackFixture f;
    TORVEL_VERIFY_SQL(QVERIFY(f.feedback().insert()));
    const int id = f.feedback().value(u"RecordID").toInt();
    f.feedback().setValue(u"StartTime", start.isEmpty() ? QVariant() : QVariant(at(start)));
    f.feedback().setValue(u"EndTime", end.isEmpty() ? QVariant() : QVariant(at(end)));
    f.feedback().setValue(u"Downtimes", downtimes);
    f.feedback().setValue(u"Quantity", quantity);
    // The hand-typed 99 shows that post overwrites Rate rather than keeping a value the user
    // typed.
    f.feedback().setValue(u"Rate", 99.0);   // typed by the user, replaced on post
    TORVEL_VERIFY_SQL(QVERIFY(f.feedback().post()));
    QCOMPARE(f.feedback().value(u"Rate").toDouble(), rate);
    QCOMPARE(storedDouble(f.db.connection(), "Rate", id), rate);
}

// Duration is the number of hours from DownTime to Startup, so 10:00 to 11:30 gives 1.5; a
// reversed pair gives -1 and a null Startup gives 0.
void FeedbackRulesTest::downtimeDuration_data()
{
    QTest::addColumn<QString>("down");
    QTest::addColumn<QString>("startup");
    QTest::addColumn<double>("hours");
    QTest::newRow("an hour and a half") << "2024-03-04T10:00:00" << "2024-03-04T11:30:00" << 1.5;
    QTest::newRow("new row: both now") << "2024-03-04T10:00:00" << "2024-03-04T10:00:00" << 0.0;
    QTest::newRow("startup before down") << "2024-03-04T10:00:00" << "2024-03-04T09:00:00" << -1.0;
    QTest::newRow("no startup") << "2024-03-04T10:00:00" << "" << 0.0;
}

void FeedbackRulesTest::downtimeDuration()
{
    QFETCH(QString, down);
    QFETCH(QString, startup);
    QFETCH(double, hours);
    ScriptedPrompter prompter;
    FeedbackFixture f;
    TORVEL_VERIFY_SQL(addDowntime(f.downtimes(), down, startup));
    QCOMPARE(f.downtimes().value(u"Duration").toDouble(), hours);
    // Read back from the database, the rows get their duration too.
    TORVEL_VERIFY_SQL(f.downtimes().refresh());
    // After refresh, valueAt(0, ...) reads the first row as loaded from the table, which shows
    // that Duration is computed for fetched rows as well as for newly posted ones.
    QCOMPARE(f.downtimes().valueAt(0, u"Duration").toDouble(), hours);
}

// The downtime total must reach the parent record whether that record is only being browsed or
// already has a pending edit.
void FeedbackRulesTest::downtimeTotalReachesTheRecord_data()
{
    QTest::addColumn<bool>("editing");
    QTest::newRow("record browsed") << false;
    QTest::newRow("record being edited") << true;
}

void FeedbackRulesTest::downtimeTotalReachesTheRecord()
{
    QFETCH(bool, editing);
    ScriptedPrompter prompter;
    FeedbackFixture f;
    Connection& c = f.db.connection();
    // Record 7 is the fixture's current record; its 4 hours and quantity of 4 are what the rate
    // figures below rely on.
    QCOMPARE(f.feedback().value(u"RecordID").toInt(), 7);
    if (editing) {
        TORVEL_VERIFY_SQL(QVERIFY(f.feedback().edit()));
    }
    TORVEL_VERIFY_SQL(addDowntime(f.downtimes(), "2024-03-04T10:00:00", "2024-03-04T11:30:00"));
    TORVEL_VERIFY_SQL(addDowntime(f.downtimes(), "2024-03-04T09:00:00", "2024-03-04T09:30:00"));
    // The total is the sum of the two durations, 1.5 h + 0.5 h = 2.0 h.
    QCOMPARE(f.feedback().value(u"Downtimes").toDouble(), 2.0);
    // 4 hours less 2 hours of downtime over a quantity of 4.
    QCOMPARE(f.feedback().value(u"Rate").toDouble(), 0.5);
    // Adding the downtime rows leaves the parent's state as it was: a browsed record stays in
    // Browse and an edited one stays in Edit.
    QCOMPARE(f.feedback().state(), editing ? TableCursor::State::Edit : TableCursor::State::Browse);
    // Stored with the rows at once, not left to the record's own post.
    QCOMPARE(storedDouble(c, "Downtimes", 7), 2.0);
    if (editing) {
        TORVEL_VERIFY_SQL(QVERIFY(f.feedback().post()));
    }
    // Once the edited record is posted, the stored total and rate are unchanged.
    QCOMPARE(storedDouble(c, "Downtimes", 7), 2.0);
    QCOMPARE(storedDouble(c, "Rate", 7), 0.5);
}

void FeedbackRulesTest::deletingDowntimeRetotals()
{
    ScriptedPrompter prompter;
    FeedbackFixture f;
    TORVEL_VERIFY_SQL(addDowntime(f.downtimes(), "2024-03-04T10:00:00", "2024-03-04T11:30:00"));
    TORVEL_VERIFY_SQL(addDowntime(f.downtimes(), "2024-03-04T09:00:00", "2024-03-04T09:30:00"));
    QCOMPARE(storedDouble(f.db.connection(), "Downtimes", 7), 2.0);
    QVERIFY(f.downtimes().locate(u"Startup", at("2024-03-04T09:30:00")));
    TORVEL_VERIFY_SQL(QVERIFY(f.downtimes().remove()));
    // Removing the 0.5 h row leaves 1.5 h, so the rate becomes (4 − 1.5) / 4 = 0.625, and both
    // figures are stored at once without the record being posted.
    QCOMPARE(f.feedback().value(u"Downtimes").toDouble(), 1.5);
    QCOMPARE(storedDouble(f.db.connection(), "Downtimes", 7), 1.5);
    QCOMPARE(storedDouble(f.db.connection(), "Rate", 7), 0.625);
}

void FeedbackRulesTest::refusedEditKeepsTheOldTotal()
{
    ScriptedPrompter prompter;
    FeedbackFixture f(QStringLiteral("Insert/Delete"));
    // Someone may add downtime rows but not change the record itself: the
    // record is not edited, yet its figures follow the stored rows (they are
    // derived from them, never typed).
    f.feedback().beforeEdit.prepend([] { abortQuietly(); });
    TORVEL_VERIFY_SQL(addDowntime(f.downtimes(), "2024-03-04T10:00:00", "2024-03-04T11:30:00"));
    QCOMPARE(f.downtimes().rowCount(), 1);
    QCOMPARE(f.feedback().state(), TableCursor::State::Browse);
    QCOMPARE(f.feedback().value(u"Downtimes").toDouble(), 1.5);
    QCOMPARE(storedDouble(f.db.connection(), "Downtimes", 7), 1.5);
}

void FeedbackRulesTest::deleteRemovesAllDetailsOfThatRecordOnly_data()
{
    QTest::addColumn<bool>("answerYes");
    QTest::newRow("confirmed") << true;
    QTest::newRow("declined") << false;
}

namespace {
// These are the four detail tables that carry a RecordID and must follow the deletion of their
// parent record.
const char* const DetailTables[] = {"dbo.ProductionLaborFeedbackMove", "dbo.ProductionLaborFeedbackDefect",
                                    "dbo.ProductionLaborFeedbackDowntime", "dbo.ProductionLaborFeedbackFlexible"};

// Returns INSERT statements that give records 7 and 8 one row in each detail table, so a test can
// check that deleting record 7 leaves the rows of record 8 alone.
QStringList detailRows()
{
    QStringList rows;
    for (int id : {7, 8}) {
        rows << QStringLiteral("INSERT INTO dbo.ProductionLaborFeedbackMove (RecordID, MoveDate, StockCode, ReceiptNo) "
                               "VALUES (%1, '2024-03-04 09:00:00', 'P-100', 0)")
                    .arg(id)
             << QStringLiteral("INSERT INTO dbo.ProductionLaborFeedbackDefect (RecordID, StockCode, DefectCode) "
                               "VALUES (%1, 'P-100', 'SCR')")
                    .arg(id)
             << QStringLiteral("INSERT INTO dbo.ProductionLaborFeedbackDowntime (RecordID, BreakdownCode, DownTime) "
                               "VALUES (%1, 'JAM', '2024-03-04 10:00:00')")
                    .arg(id)
             << QStringLiteral("INSERT INTO dbo.ProductionLaborFeedbackFlexible (RecordID, Field1) VALUES (%1, 'x')")
                    .arg(id);
    }
    return rows;
}
} // namespace

void FeedbackRulesTest::deleteRemovesAllDetailsOfThatRecordOnly()
{
    QFETCH(bool, answerYes);
    ScriptedPrompter prompter;
    prompter.confirmAnswer = answerYes;
    // The "Insert/Delete" access level allows the record to be removed, so the prompter's answer
    // alone decides whether the delete happens.
    FeedbackFixture f(QStringLiteral("Insert/Delete"), detailRows());
    Connection& c = f.db.connection();
    QCOMPARE(f.downtimes().rowCount(), 1);
    bool removed = false;
    TORVEL_VERIFY_SQL(removed = f.feedback().remove());
    QCOMPARE(removed, answerYes);
    QCOMPARE(prompter.questions, QStringList{"This record will be deleted, are you sure?"});
    // When the delete is confirmed, every row of record 7 (the record and each detail) is gone;
    // when it is declined, all of them stay; the rows of record 8 stay in both cases.
    const int kept = answerYes ? 0 : 1;
    QCOMPARE(countWhere(c, "dbo.ProductionLaborFeedback", "RecordID", 7), kept);
    for (const char* table : DetailTables) {
        QCOMPARE(countWhere(c, QString::fromLatin1(table), "RecordID", 7), kept);
        QCOMPARE(countWhere(c, QString::fromLatin1(table), "RecordID", 8), 1);
    }
}

void FeedbackRulesTest::failedDeleteLeavesRecordAndDetails()
{
    ScriptedPrompter prompter;
    FeedbackFixture f(QStringLiteral("Insert/Delete"), detailRows());
    // Once row deletes in the parent table are refused, remove must throw DatabaseError, and the
    // checks below show that none of record 7's detail rows was lost.
    refuseRowDeletes(f.db, QStringLiteral("ProductionLaborFeedback"));
    QVERIFY_THROWS_EXCEPTION(DatabaseError, f.feedback().remove());
    Connection& c = f.db.connection();
    QCOMPARE(countWhere(c, "dbo.ProductionLaborFeedback", "RecordID", 7), 1);
    for (const char* table : DetailTables) {
        QCOMPARE(countWhere(c, QString::fromLatin1(table), "RecordID", 7), 1);
    }
}

void FeedbackRulesTest::flexibleValuesRowComesWithFirstTyping()
{
    ScriptedPrompter prompter;
    FeedbackFixture f;
    TableCursor& values = *f.data().FBFlexFieldsTable;
    // The fixture's record 7 has no flexible values row, so the values cursor starts empty.
    QVERIFY(values.isEmpty());
    QCOMPARE(f.feedback().state(), TableCursor::State::Browse);
    // Typing into an empty values dataset starts its row for the current record.
    TORVEL_VERIFY_SQL(QVERIFY(values.edit()));
    QCOMPARE(values.state(), TableCursor::State::Insert);
    QCOMPARE(values.value(u"RecordID").toInt(), 7);
    values.setValue(u"Field3", "blue");
    QCOMPARE(countWhere(f.db.connection(), "dbo.ProductionLaborFeedbackFlexible", "RecordID", 7), 0);
    // Stored when the record is next edited.
    TORVEL_VERIFY_SQL(QVERIFY(f.feedback().edit()));
    QCOMPARE(values.state(), TableCursor::State::Browse);
    QCOMPARE(scalar(f.db.connection(), "SELECT Field3 FROM dbo.ProductionLaborFeedbackFlexible WHERE RecordID = 7")
                 .toString(),
             "blue");
    // Cancel discards only the parent's own edit; the values row stored by that edit stays in the
    // table.
    QVERIFY(f.feedback().cancel());
    // Another record shows its own (absent) row.
    TORVEL_VERIFY_SQL(QVERIFY(f.feedback().next()));
    QVERIFY(values.isEmpty());
}

// Text longer than a column's size is cut when stored: a 30-character label keeps its first 20
// characters and a 100-character value keeps its first 80.
void FeedbackRulesTest::textsAreCutToTheFieldSize()
{
    ScriptedPrompter prompter;
    FeedbackFixture f;
    TableCursor& labels = *f.data().FBFlexLabelTable;
    TableCursor& values = *f.data().FBFlexFieldsTable;
    TORVEL_VERIFY_SQL(QVERIFY(labels.edit()));
    labels.setValue(u"Field1", QString(30, QLatin1Char('t')));
    TORVEL_VERIFY_SQL(QVERIFY(labels.post()));
    TORVEL_VERIFY_SQL(QVERIFY(values.edit()));
    values.setValue(u"Field12", QString(100, QLatin1Char('v')));
    TORVEL_VERIFY_SQL(QVERIFY(values.post()));
    Connection& c = f.db.connection();
    QCOMPARE(scalar(c, "SELECT Field1 FROM dbo.ProductionLaborFeedbackFlexibleFieldLabel").toString(),
             QString(20, QLatin1Char('t')));
    QCOMPARE(scalar(c, "SELECT Field12 FROM dbo.ProductionLaborFeedbackFlexible").toString(),
             QString(80, QLatin1Char('v')));
}

void FeedbackRulesTest::locatePostsPendingEditFirst()
{
    ScriptedPrompter prompter;
    FeedbackFixture f;
    TORVEL_VERIFY_SQL(QVERIFY(f.feedback().edit()));
    f.feedback().setValue(u"Shift", "Night");
    // locate first posts the pending edit and then searches; a RecordID of 0 finds nothing and
    // returns false, leaving the cursor on record 7 with "Night" already stored.
    TORVEL_VERIFY_SQL(QVERIFY(!f.feedback().locate(0)));
    QCOMPARE(f.feedback().value(u"RecordID").toInt(), 7);
    QCOMPARE(scalar(f.db.connection(), "SELECT Shift FROM dbo.ProductionLaborFeedback WHERE RecordID = 7").toString(),
             "Night");
    TORVEL_VERIFY_SQL(QVERIFY(f.feedback().locate(8)));
    QCOMPARE(f.feedback().value(u"RecordID").toInt(), 8);
}

QTEST_GUILESS_MAIN(FeedbackRulesTest)
#include "tst_FeedbackRules.moc"
