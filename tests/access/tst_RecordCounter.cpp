/*
 * Tests RecordCounter::draw on the single-row dbo.NumberCounter table. Each draw returns the
 * stored value of one column and stores that value plus one. An empty table or a NULL column
 * counts as zero. Other cases check that the two columns move apart from each other, that
 * concurrent draws on separate connections never repeat a number, and that numbers drawn at insert
 * time stay distinct when an insert is cancelled.
 */
#include "access/RecordCounter.h"
#include "data/TableColumns.h"
#include "dataset/DatabaseError.h"
#include "dataset/Query.h"

#include "support/TestDatabase.h"

#include <QMutex>
#include <QThread>
#include <QtTest>
#include <algorithm>
#include <memory>
#include <set>

using namespace torvel;
using namespace torvel::test;

namespace {
// QVariant members keep NULL apart from zero.
struct CounterRow {
    QVariant workOrder;
    QVariant feedback;
};

// Reads every row, so a test can check that draws never add a second counter row.
QList<CounterRow> counterRows(Connection& connection)
{
    Query read(connection);
    read.setLines({QStringLiteral("SELECT ProductionWorkOrderID, ProductionLaborFeedbackID FROM dbo.NumberCounter")});
    read.open();
    QList<CounterRow> rows;
    while (read.next()) {
        rows.append({read.value(0), read.value(1)});
    }
    return rows;
}

void setCounter(Connection& connection, const QVariant& workOrder, const QVariant& feedback)
{
    Query insert(connection);
    insert.setLines({QStringLiteral("INSERT INTO dbo.NumberCounter (ProductionWorkOrderID, ProductionLaborFeedbackID)"),
                     QStringLiteral("VALUES (:WO, :FB)")});
    insert.bind(QStringLiteral(":WO"), workOrder);
    insert.bind(QStringLiteral(":FB"), feedback);
    insert.exec();
}

// A null typed as Int, used to store NULL in a counter column.
const QVariant Null{QMetaType(QMetaType::Int)};
} // namespace

class RecordCounterTest : public QObject {
    Q_OBJECT
private slots:
    void emptyTableStartsAtZero();
    void nullReadsAsZeroAndCountersAreIndependent();
    void concurrentDrawsNeverRepeat_data();
    void concurrentDrawsNeverRepeat();
    void interleavedRecordsGetDistinctNumbers();
};

// The first draw on an empty table returns 0 and creates the row with 1. The feedback column stays
// NULL, and the next draw returns 1 and stores 2.
void RecordCounterTest::emptyTableStartsAtZero()
{
    TestDatabase db;
    int number = -1;
    TORVEL_VERIFY_SQL(number = RecordCounter::draw(db.connection(), CounterColumn::ProductionWorkOrderID));
    QCOMPARE(number, 0);
    QList<CounterRow> rows;
    TORVEL_VERIFY_SQL(rows = counterRows(db.connection()));
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows[0].workOrder.toInt(), 1);
    QVERIFY(rows[0].feedback.isNull());

    TORVEL_VERIFY_SQL(number = RecordCounter::draw(db.connection(), CounterColumn::ProductionWorkOrderID));
    QCOMPARE(number, 1);
    TORVEL_VERIFY_SQL(rows = counterRows(db.connection()));
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows[0].workOrder.toInt(), 2);
}

// The work order counter starts at 41 and the feedback column at NULL. Two feedback draws return 0
// and 1 and leave 2. The work order draw then returns 41 and leaves 42.
void RecordCounterTest::nullReadsAsZeroAndCountersAreIndependent()
{
    TestDatabase db;
    TORVEL_VERIFY_SQL(setCounter(db.connection(), 41, Null));
    int number = -1;
    TORVEL_VERIFY_SQL(number = RecordCounter::draw(db.connection(), CounterColumn::ProductionLaborFeedbackID));
    QCOMPARE(number, 0);
    TORVEL_VERIFY_SQL(number = RecordCounter::draw(db.connection(), CounterColumn::ProductionLaborFeedbackID));
    QCOMPARE(number, 1);
    TORVEL_VERIFY_SQL(number = RecordCounter::draw(db.connection(), CounterColumn::ProductionWorkOrderID));
    QCOMPARE(number, 41);
    QList<CounterRow> rows;
    TORVEL_VERIFY_SQL(rows = counterRows(db.connection()));
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows[0].workOrder.toInt(), 42);
    QCOMPARE(rows[0].feedback.toInt(), 2);
}

// Both starts are covered, because with an empty table the first concurrent draws must also create
// the single row.
void RecordCounterTest::concurrentDrawsNeverRepeat_data()
{
    QTest::addColumn<bool>("startEmpty");
    QTest::newRow("counter row present") << false;
    QTest::newRow("empty table") << true;
}

// Several workstations, each on its own connection in its own thread, draw
// at the same time: every number is handed out exactly once.
void RecordCounterTest::concurrentDrawsNeverRepeat()
{
    QFETCH(bool, startEmpty);
    // 4 workstations times 15 draws gives 60 numbers.
    constexpr int workstations = 4;
    constexpr int drawsEach = 15;

    TestDatabase db;
    if (!startEmpty) {
        TORVEL_VERIFY_SQL(setCounter(db.connection(), 100, 7));
    }
    QMutex mutex;
    QList<int> numbers;
    QStringList failures;
    std::vector<std::unique_ptr<QThread>> threads;
    for (int i = 0; i < workstations; ++i) {
        // Each thread opens its own named connection. The mutex guards the shared lists, and
        // errors are kept as text because a QVERIFY inside a thread cannot fail the test.
        threads.emplace_back(QThread::create([&db, &mutex, &numbers, &failures, i] {
            try {
                auto connection = db.openConnection(QStringLiteral("Workstation%1").arg(i));
                for (int draw = 0; draw < drawsEach; ++draw) {
                    const int number = RecordCounter::draw(*connection, CounterColumn::ProductionWorkOrderID);
                    QMutexLocker lock(&mutex);
                    numbers.append(number);
                }
            } catch (const DatabaseError& error) {
                QMutexLocker lock(&mutex);
                failures.append(error.userText());
            }
        }));
    }
    for (auto& thread : threads) {
        thread->start();
    }
    for (auto& thread : threads) {
        // Waits up to 60 seconds for each thread.
        QVERIFY(thread->wait(60000));
    }
    QCOMPARE(failures, QStringList{});

    // Sorted, the numbers must form one run without gaps: 100 to 159 with a row present, 0 to 59
    // from empty. The counter then holds 160 or 60.
    const int first = startEmpty ? 0 : 100;
    std::sort(numbers.begin(), numbers.end());
    QList<int> expected;
    for (int n = first; n < first + workstations * drawsEach; ++n) {
        expected.append(n);
    }
    QCOMPARE(numbers, expected);
    QList<CounterRow> rows;
    TORVEL_VERIFY_SQL(rows = counterRows(db.connection()));
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows[0].workOrder.toInt(), first + workstations * drawsEach);
    // The feedback column is untouched: NULL when the table started empty, otherwise still 7.
    QCOMPARE(rows[0].feedback.isNull(), startEmpty);
    if (!startEmpty) {
        QCOMPARE(rows[0].feedback.toInt(), 7);
    }
}

// Two workstations start work orders in turn; the one that cancels leaves a
// gap, and no record is ever stored under a number already handed out.
void RecordCounterTest::interleavedRecordsGetDistinctNumbers()
{
    TestDatabase db;
    auto second = db.openConnection();
    std::unique_ptr<TableCursor> first(makeTableCursor(db.connection(), QStringLiteral("dbo.ProductionWorkOrder"), nullptr));
    std::unique_ptr<TableCursor> other(makeTableCursor(*second, QStringLiteral("dbo.ProductionWorkOrder"), nullptr));
    for (TableCursor* cursor : {first.get(), other.get()}) {
        // The number is drawn when the row is inserted, not when it is posted, so a cancelled
        // insert still uses up its number.
        cursor->afterInsert.add([cursor] {
            cursor->setValue(u"RecordID", RecordCounter::draw(cursor->connection(), CounterColumn::ProductionWorkOrderID));
        });
        TORVEL_VERIFY_SQL(cursor->open());
    }

    // The first workstation draws 0 and the other draws 1 and then cancels. The first posts 0, and
    // the other inserts again, draws 2 and posts it. The counter ends at 3 with 1 left as the gap.
    TORVEL_VERIFY_SQL(QVERIFY(first->insert()));
    TORVEL_VERIFY_SQL(QVERIFY(other->insert()));
    const QVariant cancelledNumber = other->value(u"RecordID");
    TORVEL_VERIFY_SQL(QVERIFY(other->cancel()));
    TORVEL_VERIFY_SQL(QVERIFY(first->post()));
    TORVEL_VERIFY_SQL(QVERIFY(other->insert()));
    TORVEL_VERIFY_SQL(QVERIFY(other->post()));

    const QVariant firstNumber = first->value(u"RecordID");
    const QVariant otherNumber = other->value(u"RecordID");
    const std::set<int> distinct{firstNumber.toInt(), cancelledNumber.toInt(), otherNumber.toInt()};
    QCOMPARE(distinct, (std::set<int>{0, 1, 2}));
    QCOMPARE(firstNumber.toInt(), 0);
    QList<CounterRow> rows;
    TORVEL_VERIFY_SQL(rows = counterRows(db.connection()));
    QCOMPARE(rows[0].workOrder.toInt(), 3);
}

QTEST_GUILESS_MAIN(RecordCounterTest)
#include "tst_RecordCounter.moc"
