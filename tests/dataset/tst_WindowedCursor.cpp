/*
 * Tests TableCursor in windowed mode, where it holds at most windowSize rows at once, against a
 * 3000-row table with a single integer key and a 300-row table with a two-column key. initTestCase
 * fills both tables once by batch insert and records every key in key order in m_keys. The slots
 * move, locate, edit and insert through windowedCursor, compare keyText with m_keys, and check the
 * window size after each step.
 */
#include "CursorTestCase.h"
#include "CursorTestTables.h"
#include "support/TestDatabase.h"

#include "dataset/DatabaseError.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

using namespace torvel;
using namespace torvel::test;

namespace {
constexpr int bigRows = 3000;   // keys 2, 4, ... 6000: the odd keys are gaps
constexpr int pairRows = 300;   // (1..100) x (a, b, c)
// Small enough that the walks below cross many window edges.
constexpr int windowSize = 16;

FieldDef keyField(const char* name, FieldType type, int size = 0) { return fieldDef(name, type, size, true, true); }

// The table name picks the key: BigID for TstBig, otherwise A and B for TstPair.
std::unique_ptr<TableCursor> windowedCursor(Connection& connection, const QString& table)
{
    auto cursor = std::make_unique<TableCursor>(connection, QStringLiteral("dbo.") + table);
    if (table == QLatin1String("TstBig")) {
        cursor->addField(keyField("BigID", FieldType::Integer));
    } else {
        cursor->addField(keyField("A", FieldType::Integer));
        cursor->addField(keyField("B", FieldType::String, 5));
    }
    cursor->addField(fieldDef("Label", FieldType::String, 20));
    cursor->setWindowed(true, windowSize);
    return cursor;
}

// A composite key prints as A|B, matching m_keys entries such as "50|b".
QString keyText(const TableCursor& cursor)
{
    if (cursor.findField(u"BigID")) {
        return cursor.value(u"BigID").toString();
    }
    return cursor.value(u"A").toString() + QLatin1Char('|') + cursor.value(u"B").toString();
}

// Runs one transaction and one execBatch per table. Each list is one column bound by position, so
// all lists must have the same length.
void fill(Connection& connection, const QString& statement, const QList<QVariantList>& columns)
{
    connection.database().transaction();
    QSqlQuery query(connection.database());
    query.prepare(statement);
    for (const QVariantList& column : columns) {
        query.addBindValue(column);
    }
    if (!query.execBatch()) {
        QFAIL(qPrintable(query.lastError().text()));
    }
    connection.database().commit();
}
} // namespace

class WindowedCursorTest : public CursorTestCase {
    Q_OBJECT

private:
    QHash<QString, QStringList> m_keys;   // every key of each table, in key order

private slots:
    void initTestCase();

    void browsingAcrossWindowEdges_data();
    void browsingAcrossWindowEdges();
    void walkingTheWholeTable_data();
    void walkingTheWholeTable();
    void editingInAWindow();
    void windowedNeedsAKey();
};

void WindowedCursorTest::initTestCase()
{
    CursorTestCase::initTestCase();
    QVariantList ids;
    QVariantList labels;
    // Only even keys are stored, so 3001 is a missing key between 3000 and 3002.
    for (int i = 1; i <= bigRows; ++i) {
        ids << 2 * i;
        labels << QStringLiteral("row %1").arg(2 * i);
        m_keys[QStringLiteral("TstBig")] << QString::number(2 * i);
    }
    fill(connection(), QStringLiteral("INSERT INTO dbo.TstBig (BigID, Label) VALUES (?, ?)"), {ids, labels});
    QVariantList as;
    QVariantList bs;
    // Keys run 1|a, 1|b, 1|c, 2|a and so on, which is key order.
    for (int a = 1; a <= pairRows / 3; ++a) {
        for (const char* b : {"a", "b", "c"}) {
            as << a;
            bs << QString::fromLatin1(b);
            m_keys[QStringLiteral("TstPair")] << QStringLiteral("%1|%2").arg(a).arg(QLatin1String(b));
        }
    }
    fill(connection(), QStringLiteral("INSERT INTO dbo.TstPair (A, B) VALUES (?, ?)"), {as, bs});
}

void WindowedCursorTest::browsingAcrossWindowEdges_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QVariant>("middle");    // a key to search
    QTest::addColumn<QVariant>("missing");   // a key that is not there

    // 3000 sits at index 1499, far from both ends; 3001 falls in a gap.
    QTest::newRow("single-column key") << "TstBig" << QVariant(3000) << QVariant(3001);
    // 50|b sits at index 148, that is (50-1)*3+1; 50|z is not stored.
    QTest::newRow("composite key") << "TstPair" << QVariant(QVariantList{50, "b"}) << QVariant(QVariantList{50, "z"});
}

void WindowedCursorTest::browsingAcrossWindowEdges()
{
    QFETCH(QString, table);
    QFETCH(QVariant, middle);
    QFETCH(QVariant, missing);
    const QStringList& keys = m_keys[table];

    auto cursor = windowedCursor(connection(), table);
    TORVEL_VERIFY_SQL(cursor->open());
    QCOMPARE(keyText(*cursor), keys.first());
    QVERIFY(cursor->atFirst());
    int at = 0;
    // Each move shifts at by one and checks the key at that index, so a row skipped or repeated at
    // a window edge fails the test.
    const auto step = [&](bool forward, int count) {
        for (int i = 0; i < count; ++i) {
            QVERIFY(forward ? cursor->next() : cursor->prior());
            at += forward ? 1 : -1;
            QCOMPARE(keyText(*cursor), keys.at(at));
            QVERIFY(cursor->rowCount() <= windowSize);
        }
    };
    // 53 steps forward cross three window edges; 35 steps back cross two.
    TORVEL_VERIFY_SQL(step(true, 3 * windowSize + 5));
    TORVEL_VERIFY_SQL(step(false, 2 * windowSize + 3));

    TORVEL_VERIFY_SQL(QVERIFY(cursor->last()));
    // last jumps to the end, so the index is reset to match.
    at = keys.size() - 1;
    QCOMPARE(keyText(*cursor), keys.last());
    QVERIFY(cursor->atLast());
    QVERIFY(!cursor->next());
    TORVEL_VERIFY_SQL(step(false, windowSize + 2));

    TORVEL_VERIFY_SQL(QVERIFY(cursor->locate(middle)));
    at = keys.indexOf(keyText(*cursor));
    // The found row must lie more than a window from each end, so the steps after it load new
    // windows in both directions.
    QVERIFY(at > windowSize && at < keys.size() - windowSize);
    TORVEL_VERIFY_SQL(step(true, windowSize));
    TORVEL_VERIFY_SQL(step(false, 2 * windowSize));

    const QString before = keyText(*cursor);
    // A failed locate leaves the cursor on the row it was on.
    TORVEL_VERIFY_SQL(QVERIFY(!cursor->locate(missing)));
    QCOMPARE(keyText(*cursor), before);
    if (table == QLatin1String("TstBig")) {
        // A search on another column finds a row far outside the window.
        TORVEL_VERIFY_SQL(QVERIFY(cursor->locate(u"Label", QStringLiteral("row 5000"))));
        QCOMPARE(keyText(*cursor), QStringLiteral("5000"));
        QVERIFY(cursor->next());
        QCOMPARE(keyText(*cursor), QStringLiteral("5002"));
    }

    TORVEL_VERIFY_SQL(QVERIFY(cursor->first()));
    QCOMPARE(keyText(*cursor), keys.first());
    QVERIFY(cursor->atFirst());
    QVERIFY(!cursor->prior());
    QVERIFY(cursor->rowCount() <= windowSize);
}

void WindowedCursorTest::walkingTheWholeTable_data()
{
    QTest::addColumn<QString>("table");
    QTest::newRow("single-column key") << "TstBig";
    QTest::newRow("composite key") << "TstPair";
}

void WindowedCursorTest::walkingTheWholeTable()
{
    QFETCH(QString, table);
    auto cursor = windowedCursor(connection(), table);
    TORVEL_VERIFY_SQL(cursor->open());
    QStringList seen{keyText(*cursor)};
    bool moved = true;
    while (moved) {
        // The walk stops at the first next that returns false; seen must hold every key once, in
        // order.
        TORVEL_VERIFY_SQL(moved = cursor->next());
        if (moved) {
            seen << keyText(*cursor);
        }
    }
    QVERIFY(cursor->atLast());
    QCOMPARE(seen, m_keys[table]);
}

void WindowedCursorTest::editingInAWindow()
{
    auto cursor = windowedCursor(connection(), QStringLiteral("TstBig"));
    TORVEL_VERIFY_SQL(cursor->open());
    // 1000 is a stored key, far outside the first window.
    TORVEL_VERIFY_SQL(QVERIFY(cursor->locate(1000)));
    QVERIFY(cursor->edit());
    cursor->setValue(u"Label", QStringLiteral("edited"));
    TORVEL_VERIFY_SQL(QVERIFY(cursor->post()));
    QCOMPARE(cursor->value(u"Label").toString(), QStringLiteral("edited"));

    // A new row takes its place in key order once posted.
    QVERIFY(cursor->first());
    QVERIFY(cursor->insert());
    // 4001 fills the gap between 4000 and 4002.
    cursor->setValue(u"BigID", 4001);
    TORVEL_VERIFY_SQL(QVERIFY(cursor->post()));
    QCOMPARE(cursor->value(u"BigID").toInt(), 4001);
    QVERIFY(cursor->next());
    // After the post the cursor sits on 4001 in key order, with 4002 after it and 4000 before it.
    QCOMPARE(cursor->value(u"BigID").toInt(), 4002);
    QVERIFY(cursor->prior());
    QVERIFY(cursor->prior());
    QCOMPARE(cursor->value(u"BigID").toInt(), 4000);

    QVERIFY(cursor->next());
    TORVEL_VERIFY_SQL(QVERIFY(cursor->remove()));
    // Removing 4001 moves the cursor to the following row, 4002.
    QCOMPARE(cursor->value(u"BigID").toInt(), 4002);
    QVERIFY(!cursor->locate(4001));
    // The count is back to bigRows, so the table again holds only the rows initTestCase inserted.
    QCOMPARE(firstValue(connection(), QStringLiteral("SELECT COUNT(*) FROM dbo.TstBig")).toInt(), bigRows);
}

void WindowedCursorTest::windowedNeedsAKey()
{
    auto lines = lineCursor(connection());
    // Turns on windowed mode without naming a window size.
    lines->setWindowed(true);
    // Opening this cursor in windowed mode throws, and the cursor is left inactive.
    QVERIFY_THROWS_EXCEPTION(DatabaseError, lines->open());
    QVERIFY(!lines->isActive());
}

QTEST_GUILESS_MAIN(WindowedCursorTest)
#include "tst_WindowedCursor.moc"
