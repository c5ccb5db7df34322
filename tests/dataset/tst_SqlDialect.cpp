/*
 * Tests the dataset layer's SQL rewriting and its time-zone pinning. Data-driven slots pass
 * statement/expected pairs through NestedJoinRewriter::parenthesise, PostgresDialect::adapt, and
 * rightJoinsAsLeft applied after parenthesise, comparing strings only. Two slots build small order
 * tables in an empty test database and run nested-join statements through Query, checking that
 * each order comes back exactly once. The last slot compares wall-clock times taken before and
 * after LocalTimeZone::pinForRun, then clears TZ again.
 */
#include "dataset/LocalTimeZone.h"
#include "dataset/NestedJoinRewriter.h"
#include "dataset/PostgresDialect.h"
#include "dataset/Query.h"
#include "support/TestDatabase.h"

#include <QFileInfo>
#include <QScopeGuard>
#include <QtTest>

using namespace torvel;

// Each *_data slot supplies rows that QtTest feeds, one at a time, to the slot of the same name
// without the suffix.
class SqlDialectTest : public QObject {
    Q_OBJECT
private slots:
    void nestedJoinsGetParentheses_data();
    void nestedJoinsGetParentheses();
    void postgresRewritesBracketedNames_data();
    void postgresRewritesBracketedNames();
    void nestedJoinStatementRunsOnBackend();
    void rightJoinsTurnedAround_data();
    void rightJoinsTurnedAround();
    void nestedRightJoinsKeepTheirRows();
    void pinnedTimeZoneKeepsLocalTime();
};

void SqlDialectTest::nestedJoinsGetParentheses_data()
{
    QTest::addColumn<QString>("statement");
    QTest::addColumn<QString>("expected");
    // Here each ON follows its own table directly, so nothing is nested and the statement must
    // come back unchanged.
    QTest::newRow("sequential joins stay as they are")
        << "SELECT * FROM a RIGHT OUTER JOIN b ON a.x = b.x LEFT OUTER JOIN c ON b.y = c.y"
        << "SELECT * FROM a RIGHT OUTER JOIN b ON a.x = b.x LEFT OUTER JOIN c ON b.y = c.y";
    // The ON for b (a.x = b.x) comes after the ON for c, which marks b..c as a group; the group is
    // wrapped so the outer ON applies to it.
    QTest::newRow("one nested join")
        << "SELECT * FROM a LEFT OUTER JOIN b LEFT OUTER JOIN c ON b.y = c.y ON a.x = b.x"
        << "SELECT * FROM a LEFT OUTER JOIN (b LEFT OUTER JOIN c ON b.y = c.y) ON a.x = b.x";
    // The innermost ON (c.z = d.z) closes first, so the parentheses nest from the inside out: c..d
    // inside b..d.
    QTest::newRow("two levels")
        << "SELECT * FROM a LEFT JOIN b LEFT JOIN c LEFT JOIN d ON c.z = d.z ON b.y = c.y ON a.x = b.x"
        << "SELECT * FROM a LEFT JOIN (b LEFT JOIN (c LEFT JOIN d ON c.z = d.z) ON b.y = c.y) ON a.x = b.x";
    // Quoted text is skipped, so JOIN and ON inside string literals are not counted as joins.
    QTest::newRow("keywords inside literals are not joins")
        << "SELECT 'JOIN x ON' FROM a LEFT JOIN b ON a.x = b.x WHERE a.n = ' ON '"
        << "SELECT 'JOIN x ON' FROM a LEFT JOIN b ON a.x = b.x WHERE a.n = ' ON '";
}

void SqlDialectTest::nestedJoinsGetParentheses()
{
    QFETCH(QString, statement);
    QFETCH(QString, expected);
    // parenthesise is called without any database, so only its string output is compared.
    QCOMPARE(NestedJoinRewriter::parenthesise(statement), expected);
}

void SqlDialectTest::postgresRewritesBracketedNames_data()
{
    QTest::addColumn<QString>("statement");
    QTest::addColumn<QString>("expected");
    // Brackets become double quotes and the name is lowercased; the unquoted dbo.T keeps its case.
    QTest::newRow("bracketed reserved word") << "SELECT [Order] FROM dbo.T" << "SELECT \"order\" FROM dbo.T";
    // A name that is already double-quoted is lowercased as well.
    QTest::newRow("double-quoted name") << "SELECT \"StockCode\" FROM dbo.T" << "SELECT \"stockcode\" FROM dbo.T";
    // Brackets inside a string literal are left alone.
    QTest::newRow("literal untouched") << "SELECT '[Order]' FROM dbo.T" << "SELECT '[Order]' FROM dbo.T";
}

void SqlDialectTest::postgresRewritesBracketedNames()
{
    QFETCH(QString, statement);
    QFETCH(QString, expected);
    QCOMPARE(PostgresDialect().adapt(statement), expected);
}

namespace {
// Orders with their plan, part and unit, each joined table holding a row no
// order names, and orders naming rows that do not exist.
void createOrderTables(test::TestDatabase& db)
{
    Connection& c = db.connection();
    // On Postgres the dbo schema is created first so that the dbo.-qualified names below resolve.
    if (db.isPostgres()) {
        c.execute(QStringLiteral("CREATE SCHEMA dbo"));
    }
    // Order 1 matches plan P1 and part X, whose unit pc exists; order 2 has no plan, and its part
    // Y names unit zz, which does not exist; order 3 names plan P9, which does not exist, and has
    // no part. Plan P2 and unit kg are never referenced.
    for (const char* ddl : {"CREATE TABLE dbo.Plan (Code VARCHAR(10), Name VARCHAR(20))",
                            "CREATE TABLE dbo.Orders (ID INTEGER, Code VARCHAR(10), Part VARCHAR(10))",
                            "CREATE TABLE dbo.Part (Part VARCHAR(10), Unit VARCHAR(5))",
                            "CREATE TABLE dbo.Unit (Unit VARCHAR(5), UnitName VARCHAR(20))",
                            "INSERT INTO dbo.Plan VALUES ('P1', 'Plan one'), ('P2', 'Unused plan')",
                            "INSERT INTO dbo.Orders VALUES (1, 'P1', 'X'), (2, NULL, 'Y'), (3, 'P9', NULL)",
                            "INSERT INTO dbo.Part VALUES ('X', 'pc'), ('Y', 'zz')",
                            "INSERT INTO dbo.Unit VALUES ('pc', 'Piece'), ('kg', 'Unused unit')"}) {
        c.execute(QString::fromLatin1(ddl));
    }
}

// "ID|plan name|unit name" for each order the query lists.
QStringList orderRows(Query& query)
{
    QStringList rows;
    while (query.next()) {
        // A null value converts to an empty string, so an order with no plan and no unit reads
        // "2||".
        rows << QStringLiteral("%1|%2|%3").arg(query.value(u"ID").toString(), query.value(u"Name").toString(),
                                                query.value(u"UnitName").toString());
    }
    return rows;
}
} // namespace

// The shape of the work order list statement: a right join with nested left joins.
void SqlDialectTest::nestedJoinStatementRunsOnBackend()
{
    test::TestDatabase db(test::TestDatabase::Content::Empty);
    Connection& c = db.connection();
    TORVEL_VERIFY_SQL(createOrderTables(db));
    Query query(c);
    // Part LEFT JOIN Unit sits before the ON that ties Part to Orders: the nested form that the
    // rewriter test above wraps in parentheses.
    query.setLines({QStringLiteral("SELECT dbo.Orders.ID, dbo.Plan.Name, dbo.Unit.UnitName"),
                    QStringLiteral("FROM dbo.Plan RIGHT OUTER JOIN"),
                    QStringLiteral("dbo.Orders ON dbo.Plan.Code = dbo.Orders.Code LEFT OUTER JOIN"),
                    QStringLiteral("dbo.Part LEFT OUTER JOIN dbo.Unit ON dbo.Part.Unit = dbo.Unit.Unit"),
                    QStringLiteral("ON dbo.Orders.Part = dbo.Part.Part"),
                    QStringLiteral("WHERE dbo.Orders.ID >= :First ORDER BY dbo.Orders.ID")});
    // Binding :First to 1 keeps all three orders (IDs 1 to 3).
    query.bind(QStringLiteral(":First"), 1);
    TORVEL_VERIFY_SQL(query.open());
    // Order 1 finds both names; orders 2 and 3 find neither, but each is still listed once, and
    // the unused P2 and kg add no rows.
    QCOMPARE(orderRows(query), QStringList({"1|Plan one|Piece", "2||", "3||"}));
}

void SqlDialectTest::rightJoinsTurnedAround_data()
{
    QTest::addColumn<QString>("statement");
    QTest::addColumn<QString>("expected");
    // The parenthesised right side moves into FROM and u becomes the LEFT OUTER JOIN target, with
    // its ON clause unchanged.
    QTest::newRow("a right join on a parenthesised side")
        << "SELECT * FROM u RIGHT OUTER JOIN (a LEFT JOIN b ON a.x = b.x) ON u.k = b.k"
        << "SELECT * FROM (a LEFT JOIN b ON a.x = b.x) LEFT OUTER JOIN u ON u.k = b.k";
    // The inner right join is turned first, so f..i leads and e is left-joined to it together with
    // the w join. That whole group is then wrapped, and u is left-joined last.
    QTest::newRow("nested right joins, as the record lists write them")
        << "SELECT * FROM u RIGHT OUTER JOIN e RIGHT OUTER JOIN f LEFT OUTER JOIN i ON f.s = i.s ON e.n = f.n "
           "LEFT OUTER JOIN w ON f.w = w.w ON u.k = i.k"
        << "SELECT * FROM ((f LEFT OUTER JOIN i ON f.s = i.s) LEFT OUTER JOIN e ON e.n = f.n "
           "LEFT OUTER JOIN w ON f.w = w.w) LEFT OUTER JOIN u ON u.k = i.k";
    // A right side made of one table is swapped too, and the join after its ON stays where it is.
    QTest::newRow("a right join on one table, with more joins after it")
        << "SELECT b.x FROM dbo.a RIGHT OUTER JOIN dbo.b ON dbo.a.x = dbo.b.x LEFT JOIN c ON b.y = c.y"
        << "SELECT b.x FROM dbo.b LEFT OUTER JOIN dbo.a ON dbo.a.x = dbo.b.x LEFT JOIN c ON b.y = c.y";
    // When the right side carries an alias, the statement is left as it is.
    QTest::newRow("a right side with an alias stays")
        << "SELECT b.x FROM a RIGHT JOIN b bb ON a.x = bb.x"
        << "SELECT b.x FROM a RIGHT JOIN b bb ON a.x = bb.x";
    // When the left side spans more than one table, nothing is swapped.
    QTest::newRow("a left side of more than one table stays")
        << "SELECT * FROM a LEFT JOIN b ON a.x = b.x RIGHT JOIN (c LEFT JOIN d ON c.y = d.y) ON b.z = c.z"
        << "SELECT * FROM a LEFT JOIN b ON a.x = b.x RIGHT JOIN (c LEFT JOIN d ON c.y = d.y) ON b.z = c.z";
    // Keywords inside a string literal do not start a rewrite.
    QTest::newRow("keywords inside literals are no joins")
        << "SELECT 'u RIGHT JOIN (x) ON' FROM a"
        << "SELECT 'u RIGHT JOIN (x) ON' FROM a";
}

void SqlDialectTest::rightJoinsTurnedAround()
{
    QFETCH(QString, statement);
    QFETCH(QString, expected);
    // parenthesise runs first, so rightJoinsAsLeft sees the nested groups as explicit parentheses.
    QCOMPARE(NestedJoinRewriter::rightJoinsAsLeft(NestedJoinRewriter::parenthesise(statement)), expected);
}

// The record lists' shape: right joins around nested joins. Every order is
// listed once, whatever it finds; plans and units nobody uses are not.
void SqlDialectTest::nestedRightJoinsKeepTheirRows()
{
    test::TestDatabase db(test::TestDatabase::Content::Empty);
    Connection& c = db.connection();
    TORVEL_VERIFY_SQL(createOrderTables(db));
    // The record lists' nesting, and the work order list's plain right join
    // followed by left joins.
    const QList<QStringList> statements{
        {QStringLiteral("FROM dbo.Unit RIGHT OUTER JOIN"), QStringLiteral("dbo.Plan RIGHT OUTER JOIN"),
         QStringLiteral("dbo.Orders LEFT OUTER JOIN dbo.Part ON dbo.Orders.Part = dbo.Part.Part"),
         QStringLiteral("ON dbo.Plan.Code = dbo.Orders.Code"), QStringLiteral("ON dbo.Unit.Unit = dbo.Part.Unit")},
        {QStringLiteral("FROM dbo.Plan RIGHT OUTER JOIN"),
         QStringLiteral("dbo.Orders ON dbo.Plan.Code = dbo.Orders.Code LEFT OUTER JOIN"),
         QStringLiteral("dbo.Part ON dbo.Orders.Part = dbo.Part.Part LEFT OUTER JOIN"),
         QStringLiteral("dbo.Unit ON dbo.Unit.Unit = dbo.Part.Unit")}};
    // Each FROM variant gets the same SELECT and ORDER BY, so both must give identical rows.
    for (const QStringList& from : statements) {
        Query query(c);
        query.setLines(QStringList{QStringLiteral("SELECT dbo.Orders.ID, dbo.Plan.Name, dbo.Unit.UnitName")} + from
                       + QStringList{QStringLiteral("ORDER BY dbo.Orders.ID")});
        TORVEL_VERIFY_SQL(query.open());
        // If an outer join kept the wrong side, orders 2 and 3 would drop out or P2 and kg would
        // add rows.
        QCOMPARE(orderRows(query), QStringList({"1|Plan one|Piece", "2||", "3||"}));
    }
}

// The programs pin the workstation's zone file in TZ at start so that local
// times are not checked against the disk at every conversion; a pinned run
// must show the same wall clock for stored times as an unpinned one.
void SqlDialectTest::pinnedTimeZoneKeepsLocalTime()
{
    // The test compares against the zone the process had at start and unsets TZ when it ends, so
    // it cannot run if TZ already names a zone; without /etc/localtime there is no zone file to
    // pin.
    if (qEnvironmentVariableIsSet("TZ") || !QFileInfo::exists(QStringLiteral("/etc/localtime"))) {
        QSKIP("the zone is named by TZ already or this system has no zone file");
    }
    // One winter and one summer instant, so both the standard and the daylight offset are compared
    // where the zone has them.
    const QList<qint64> instants{QDateTime(QDate(2025, 1, 15), QTime(12, 0), Qt::UTC).toSecsSinceEpoch(),
                                 QDateTime(QDate(2025, 7, 15), QTime(12, 0), Qt::UTC).toSecsSinceEpoch()};
    // Taken before pinning, in the zone the process started with.
    QList<QDateTime> before;
    for (const qint64 at : instants) {
        before << QDateTime::fromSecsSinceEpoch(at);
    }
    LocalTimeZone::pinForRun();
    // The guard clears TZ when the slot returns, even after a failed QCOMPARE, so later slots do
    // not run with the pinned value.
    const auto unpin = qScopeGuard([] { qunsetenv("TZ"); });
    // pinForRun must set TZ to the zone file path with a leading colon.
    QCOMPARE(qgetenv("TZ"), QByteArray(":/etc/localtime"));
    for (qsizetype i = 0; i < instants.size(); ++i) {
        const QDateTime after = QDateTime::fromSecsSinceEpoch(instants.at(i));
        // For each instant, both the wall-clock time and the UTC offset must match the unpinned
        // values.
        QCOMPARE(after.time(), before.at(i).time());
        QCOMPARE(after.offsetFromUtc(), before.at(i).offsetFromUtc());
    }
}

QTEST_GUILESS_MAIN(SqlDialectTest)
#include "tst_SqlDialect.moc"
