/*
 * Two workstations, each with its own production data module on one shared fixture database, play
 * scripted steps against a labor feedback record. runStep routes each step to A or B. When a post
 * fails because the other workstation changed the record, postKeepingChanges reloads the record,
 * keeps the typed values and posts again. After the script, the test reads record 7 and its
 * downtime rows straight from the database. It checks that the summed row hours, the stored
 * Downtimes, Quantity and Rate all match the expected totals.
 */
#include "FeedbackFixture.h"

#include "support/ScriptedPrompter.h"
#include "workshop/DowntimeDuration.h"
#include "workshop/FeedbackRate.h"

#include <QtTest>

using namespace torvel;
using namespace torvel::test;

namespace {
// One labor feedback workstation: its own data module on the shared database.
struct Workstation {
    // Each workstation loads its own module, then gets record guards and workshop handlers, so
    // only the database is shared between the two.
    Workstation(FeedbackFixture& f) : module(std::make_unique<ProductionDataModule>())
    {
        module->loadWith(f.db.definition(), f.db.parameters());
        RecordGuards::install(*module, f.session, f.messages);
        WorkshopHandlers::bind(*module);
    }
    TableCursor& feedback() { return *module->workshop().FeedbackTable; }
    TableCursor& downtimes() { return *module->workshop().FeedbackDowntimeTable; }
    std::unique_ptr<ProductionDataModule> module;
};

// A post that another workstation's post got in front of is reloaded with
// what the user typed and posted again, as the conflict dialog offers.
void postKeepingChanges(TableCursor& cursor)
{
    // Only a Changed error is retried, and just once: if the second post fails, that error
    // propagates, and any other kind is rethrown at once.
    try {
        cursor.post();
    } catch (const DatabaseError& error) {
        if (error.kind() != DatabaseError::Kind::Changed) {
            throw;
        }
        cursor.reloadKeepingChanges();
        cursor.post();
    }
}

// Runs one step of a script: "<A|B> <what>".
void runStep(const QString& step, Workstation& a, Workstation& b)
{
    // Any step not starting with A runs on B.
    Workstation& w = step.startsWith(QLatin1Char('A')) ? a : b;
    // Skips the workstation letter and the space after it.
    const QString what = step.mid(2);
    if (what == QLatin1String("edit")) {
        QVERIFY(w.feedback().edit());
    } else if (what == QLatin1String("downtime")) {
        // The downtime row is posted on its own cursor right away, apart from the feedback edit,
        // so it is stored even if that edit is later cancelled.
        QVERIFY(w.downtimes().insert());
        w.downtimes().setValue(u"BreakdownCode", "JAM");
        // 10:00 to 11:00 is one hour, the 1.0 the data rows expect.
        w.downtimes().setValue(u"DownTime", at(QStringLiteral("2024-03-04T10:00:00")));
        w.downtimes().setValue(u"Startup", at(QStringLiteral("2024-03-04T11:00:00")));
        QVERIFY(w.downtimes().post());
    } else if (what == QLatin1String("remove downtime")) {
        QVERIFY(w.downtimes().refresh());
        QVERIFY(w.downtimes().remove());
    } else if (what == QLatin1String("quantity")) {
        // 6 is the quantity every row with a posting B expects; unposted, the record keeps 4.
        w.feedback().setValue(u"Quantity", 6);
    } else if (what == QLatin1String("post")) {
        postKeepingChanges(w.feedback());
    } else if (what == QLatin1String("cancel")) {
        QVERIFY(w.feedback().cancel());
    } else {
        // QFAIL and the QVERIFYs here only leave runStep, so the loop below checks
        // currentTestFailed to stop and name the step.
        QFAIL(qPrintable(QStringLiteral("unknown step ") + step));
    }
}
} // namespace

// Downtimes and Rate of a feedback record follow its stored downtime rows
// whatever two workstations post or cancel, in whatever order.
class SharedDowntimesTest : public QObject {
    Q_OBJECT
private slots:
    void totalsFollowTheStoredRows_data();
    void totalsFollowTheStoredRows();
};

void SharedDowntimesTest::totalsFollowTheStoredRows_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<double>("downtimes");
    QTest::addColumn<int>("quantity");

    QTest::newRow("B posts first, A cancels")
        << QStringList{"A edit", "A downtime", "B edit", "B quantity", "B post", "A cancel"} << 1.0 << 6;
    QTest::newRow("B edited before A's downtime")
        << QStringList{"B edit", "A edit", "A downtime", "B quantity", "B post", "A post"} << 1.0 << 6;
    QTest::newRow("A posts first") << QStringList{"A edit", "A downtime", "A post", "B edit", "B quantity", "B post"}
                                   << 1.0 << 6;
    QTest::newRow("B edited before A's downtime, A posts first")
        << QStringList{"B edit", "A edit", "A downtime", "A post", "B quantity", "B post"} << 1.0 << 6;
    // A stores the downtime and then removes it, so Downtimes is 0.0 and Rate is 4 / 6.
    QTest::newRow("A removes the downtime while B edits")
        << QStringList{"A edit", "A downtime", "A post", "B edit", "A edit", "A remove downtime", "B quantity",
                       "B post", "A cancel"}
        << 0.0 << 6;
    // Quantity stays 4, so Rate is (4 - 1) / 4 = 0.75.
    QTest::newRow("nobody posts the record") << QStringList{"A edit", "A downtime", "A cancel"} << 1.0 << 4;
}

void SharedDowntimesTest::totalsFollowTheStoredRows()
{
    QFETCH(QStringList, steps);
    QFETCH(double, downtimes);
    QFETCH(int, quantity);
    ScriptedPrompter prompter;
    FeedbackFixture f;
    Workstation a(f);
    Workstation b(f);
    for (const QString& step : steps) {
        TORVEL_VERIFY_SQL(runStep(step, a, b));
        if (QTest::currentTestFailed()) {
            QFAIL(qPrintable(QStringLiteral("at step ") + step));
        }
    }

    // Fresh queries read what is stored, not what either workstation has cached.
    Connection& c = f.db.connection();
    Query record(c);
    record.setLines({QStringLiteral("SELECT StartTime, EndTime, Quantity, Downtimes, Rate FROM dbo.ProductionLaborFeedback"),
                     QStringLiteral("WHERE RecordID = 7")});
    record.open();
    QVERIFY(record.next());
    Query rows(c);
    rows.setLines({QStringLiteral("SELECT DownTime, Startup FROM dbo.ProductionLaborFeedbackDowntime WHERE RecordID = 7")});
    rows.open();
    double rowHours = 0.0;
    while (rows.next()) {
        rowHours += DowntimeDuration::hours(rows.value(u"DownTime", FieldType::DateTime),
                                            rows.value(u"Startup", FieldType::DateTime));
    }
    // Checks the stored rows themselves before the record's totals are compared against them.
    QCOMPARE(rowHours, downtimes);
    QCOMPARE(record.value(u"Quantity").toInt(), quantity);
    QCOMPARE(record.value(u"Downtimes").toDouble(), downtimes);
    // Four hours of work.
    QCOMPARE(record.value(u"Rate").toDouble(), (4.0 - downtimes) / quantity);
    // The workstation that changed the rows shows what is stored once it is back in browse.
    if (!a.feedback().isEditing()) {
        QCOMPARE(a.feedback().value(u"Downtimes").toDouble(), downtimes);
    }
}

QTEST_GUILESS_MAIN(SharedDowntimesTest)
#include "tst_SharedDowntimes.moc"
