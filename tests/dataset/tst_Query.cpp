/*
 * Checks the Query class on the test database: named parameters bound by name, statements given as
 * several lines, the row count returned by exec, many parameter rows through one prepared
 * statement, the errors a failing statement throws, and statements run on one connection while
 * another query's result is still being read. init leaves three items with code C and order 1,
 * named with an apostrophe, plainly and with a colon.
 */
#include "CursorTestCase.h"
#include "CursorTestTables.h"
#include "support/TestDatabase.h"

#include "dataset/DatabaseError.h"
#include "dataset/Query.h"

#include <QTest>

using namespace torvel;
using namespace torvel::test;

class QueryTest : public CursorTestCase {
    Q_OBJECT

private slots:
    void init()
    {
        clearTestTables(connection());
        for (const char* name : {"O'Hara", "Plain", "a:b"}) {
            // Order is a reserved word, so the bracketed name is swapped for the dialect's own
            // quoting before the insert runs.
            execute(connection(), QStringLiteral("INSERT INTO dbo.TstItem (Code, Name, [Order]) VALUES ('C', ?, 1)")
                                      .replace(QLatin1String("[Order]"), connection().dialect().quoteIdentifier(QStringLiteral("Order"))),
                    {QString::fromLatin1(name)});
        }
    }

    void parametersAreBound_data();
    void parametersAreBound();
    void execReturnsRowsAffected();
    void rowsRunOnOnePreparedStatement();
    void errorsCarryServerMessageAndStatement_data();
    void errorsCarryServerMessageAndStatement();
    void statementsMayRunWhileAResultIsRead();
};

void QueryTest::parametersAreBound_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QVariantMap>("parameters");
    QTest::addColumn<int>("expected");

    QTest::newRow("apostrophe in a value") << QStringList{"SELECT COUNT(*) AS N", "FROM dbo.TstItem", "WHERE Name = :Name"}
                                           << QVariantMap{{":Name", "O'Hara"}} << 1;
    // Binding Name fills both :name and :NAME; only the Plain row matches, giving 1.
    QTest::newRow("name used twice, any letter case")
        << QStringList{"SELECT COUNT(*) AS N FROM dbo.TstItem", "WHERE (Name = :name) OR (Code = :NAME)"}
        << QVariantMap{{"Name", "Plain"}} << 1;
    // The colon inside 'x:y' must not be taken for a parameter.
    QTest::newRow("colon inside a literal is text")
        << QStringList{"SELECT COUNT(*) AS N FROM dbo.TstItem WHERE Name <> 'x:y' AND Name = :N"}
        << QVariantMap{{"N", "a:b"}} << 1;
    // All three init rows have order 1, so the count is 3.
    QTest::newRow("reserved word in brackets")
        << QStringList{"SELECT COUNT(*) AS N FROM dbo.TstItem WHERE [Order] = :Order"} << QVariantMap{{"Order", 1}} << 3;
    // The bound value is compared as text, so no row matches.
    QTest::newRow("value that would be SQL")
        << QStringList{"SELECT COUNT(*) AS N FROM dbo.TstItem WHERE Name = :Name"}
        << QVariantMap{{"Name", "x' OR '1'='1"}} << 0;
}

void QueryTest::parametersAreBound()
{
    QFETCH(QStringList, lines);
    QFETCH(QVariantMap, parameters);
    QFETCH(int, expected);

    Query query(connection());
    query.setLines(lines);
    for (auto it = parameters.cbegin(); it != parameters.cend(); ++it) {
        query.bind(it.key(), it.value());
    }
    TORVEL_VERIFY_SQL(query.open());
    QVERIFY(query.next());
    // The column is named N but read as n, so lookup ignores letter case.
    QCOMPARE(query.value(u"n").toInt(), expected);
    QVERIFY(!query.next());
}

// Many rows through one prepared statement: every row stored with its own
// values (a parameter used twice takes one value), and a refused row stops
// the run with the server's message.
void QueryTest::rowsRunOnOnePreparedStatement()
{
    Query insert(connection());
    // :Code appears twice and takes one value; each row gives Code, Name and Qty, the order in
    // which the names first appear.
    insert.setLines({QStringLiteral("INSERT INTO dbo.TstItem (Code, Name, Qty)"),
                     QStringLiteral("VALUES (:Code, :Name || :Code, :Qty)")});
    std::vector<QVariantList> rows;
    for (int i = 0; i < 300; ++i) {
        // Rows with i divisible by 3 get a NULL quantity, the others i * 0.5.
        rows.push_back({QStringLiteral("R%1").arg(i), QStringLiteral("N'"), i % 3 == 0 ? QVariant() : QVariant(i * 0.5)});
    }
    TORVEL_VERIFY_SQL(insert.execRows(rows));
    QCOMPARE(firstValue(connection(), QStringLiteral("SELECT COUNT(*) FROM dbo.TstItem WHERE Code LIKE 'R%'")).toInt(), 300);
    QCOMPARE(firstValue(connection(), QStringLiteral("SELECT Name FROM dbo.TstItem WHERE Code = 'R7'")).toString(),
             QStringLiteral("N'R7"));
    // R7 stored 7 * 0.5 = 3.5 and the name N' joined with its code; R9, being divisible by 3,
    // holds NULL.
    QCOMPARE(firstValue(connection(), QStringLiteral("SELECT Qty FROM dbo.TstItem WHERE Code = 'R7'")).toDouble(), 3.5);
    QVERIFY(firstValue(connection(), QStringLiteral("SELECT Qty FROM dbo.TstItem WHERE Code = 'R9'")).isNull());

    Query refused(connection());
    refused.setLines({QStringLiteral("INSERT INTO dbo.TstItem (Code) VALUES (:Code)")});
    try {
        // The second row has no code and is refused, while the first row is still stored, as the
        // count of OK shows.
        refused.execRows({{QStringLiteral("OK")}, {QVariant()}});
        QFAIL("a row without its required code was stored");
    } catch (const DatabaseError& error) {
        QVERIFY(!error.serverMessage().isEmpty());
    }
    QCOMPARE(firstValue(connection(), QStringLiteral("SELECT COUNT(*) FROM dbo.TstItem WHERE Code = 'OK'")).toInt(), 1);
}

void QueryTest::execReturnsRowsAffected()
{
    Query query(connection());
    query.setLines({QStringLiteral("UPDATE dbo.TstItem"), QStringLiteral("SET Code = :Code"),
                    QStringLiteral("WHERE Name <> :Name")});
    query.bind(QStringLiteral("Code"), QStringLiteral("D"));
    query.bind(QStringLiteral("Name"), QStringLiteral("Plain"));
    int affected = -1;
    TORVEL_VERIFY_SQL(affected = query.exec());
    // Two of the three names differ from Plain, so two rows are updated.
    QCOMPARE(affected, 2);
}

void QueryTest::errorsCarryServerMessageAndStatement_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<bool>("fromServer");

    // A missing table is reported by the server; a parameter without a value is refused with no
    // server message.
    QTest::newRow("unknown table") << QStringList{"SELECT * FROM dbo.NoSuchTable"} << true;
    QTest::newRow("parameter without a value") << QStringList{"SELECT * FROM dbo.TstItem WHERE ItemID = :Missing"}
                                               << false;
}

void QueryTest::errorsCarryServerMessageAndStatement()
{
    QFETCH(QStringList, lines);
    QFETCH(bool, fromServer);

    Query query(connection());
    query.setLines(lines);
    try {
        query.open();
        QFAIL("the statement ran");
    } catch (const DatabaseError& error) {
        QCOMPARE(!error.serverMessage().isEmpty(), fromServer);
        QVERIFY(!error.message().isEmpty());
        QVERIFY2(error.statement().contains(QLatin1String("dbo.")), qPrintable(error.statement()));
    }
}

void QueryTest::statementsMayRunWhileAResultIsRead()
{
    // A line generator inserts rows while it walks its source query.
    Query source(connection());
    source.setLines({QStringLiteral("SELECT ItemID, Name FROM dbo.TstItem ORDER BY ItemID")});
    TORVEL_VERIFY_SQL(source.open());
    Query insert(connection());
    int read = 0;
    while (source.next()) {
        // Lines are set again on each pass; the binds then take the current source row.
        insert.setLines({QStringLiteral("INSERT INTO dbo.TstHead (HeadID, Title) VALUES (:ID, :Title)")});
        insert.bind(QStringLiteral("ID"), source.value(u"itemid"));
        insert.bind(QStringLiteral("Title"), source.value(u"NAME"));
        TORVEL_VERIFY_SQL(insert.exec());
        ++read;
    }
    // All three source rows were read despite the inserts run between them.
    QCOMPARE(read, 3);
    QCOMPARE(firstValue(connection(), QStringLiteral("SELECT COUNT(*) FROM dbo.TstHead")).toInt(), 3);
}

QTEST_GUILESS_MAIN(QueryTest)
#include "tst_Query.moc"
