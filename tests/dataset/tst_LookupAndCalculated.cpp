/*
 * Checks lookup and calculated fields on a line cursor. PartName and UnitCode are looked up in the
 * part cursor through PartCode, and UnitName is looked up in the unit cursor through that
 * looked-up UnitCode. Duration is computed in hours from DownTime and Startup by a calcFields
 * handler. init fills units and parts, including part X1 whose unit ZZ has no row. Each test adds
 * its lines, then calls openCursors to build and open all three cursors. cleanup destroys them.
 */
#include "CursorTestCase.h"
#include "CursorTestTables.h"
#include "support/TestDatabase.h"

#include "dataset/DatabaseError.h"

#include <QSignalSpy>
#include <QTest>

using namespace torvel;
using namespace torvel::test;

class LookupAndCalculatedTest : public CursorTestCase {
    Q_OBJECT

private:
    // Null times are passed unchanged; other times are converted by the connection's dialect into
    // the form the database stores for DateTime fields.
    void addLine(int lineNo, const QVariant& part, const QVariant& down = {}, const QVariant& startup = {})
    {
        const SqlDialect& dialect = connection().dialect();
        execute(connection(),
                QStringLiteral("INSERT INTO dbo.TstLine (HeadID, LineNo, PartCode, DownTime, Startup) VALUES (1, ?, ?, ?, ?)"),
                {lineNo, part, down.isNull() ? down : dialect.toDatabase(down, FieldType::DateTime),
                 startup.isNull() ? startup : dialect.toDatabase(startup, FieldType::DateTime)});
    }
    void openCursors();
    // Collects the first argument of each recorded valueChanged emission, which is the field name,
    // in emission order.
    static QStringList names(const QSignalSpy& spy)
    {
        QStringList result;
        for (const QList<QVariant>& call : spy) {
            result << call.first().toString();
        }
        return result;
    }

    std::unique_ptr<TableCursor> m_units;
    std::unique_ptr<TableCursor> m_parts;
    std::unique_ptr<TableCursor> m_lines;

private slots:
    void init()
    {
        clearTestTables(connection());
        execute(connection(), QStringLiteral("INSERT INTO dbo.TstUnit VALUES ('PCS', 'Pieces'), ('KG', 'Kilogram')"));
        execute(connection(), QStringLiteral("INSERT INTO dbo.TstPart VALUES ('B1', 'Bolt', 'PCS'), "
                                             "('N1', 'Nut', 'KG'), ('X1', 'Orphan', 'ZZ')"));
    }
    void cleanup()
    {
        // Released in reverse order of creation, lines first, since the line cursor was handed the
        // part and unit cursors for its lookups.
        m_lines.reset();
        m_parts.reset();
        m_units.reset();
    }

    void lookupsShowNames_data();
    void lookupsShowNames();
    void lookupsFollowKeyEdits();
    void lookupsFollowTheLookupTable();
    void settingALookupStoresItsCode();
    void calculatedFieldFollowsReadsAndEdits_data();
    void calculatedFieldFollowsReadsAndEdits();
};

void LookupAndCalculatedTest::openCursors()
{
    m_units = unitCursor(connection());
    m_parts = partCursor(connection());
    m_lines = lineCursor(connection());
    // Arguments run: new field, 30, key field in the lines, lookup cursor, key field there, field
    // whose value is shown.
    m_lines->addLookupField(QStringLiteral("PartName"), 30, QStringLiteral("PartCode"), *m_parts,
                            QStringLiteral("PartCode"), QStringLiteral("PartName"));
    m_lines->addLookupField(QStringLiteral("UnitCode"), 5, QStringLiteral("PartCode"), *m_parts,
                            QStringLiteral("PartCode"), QStringLiteral("UnitCode"));
    // Keyed on the lookup just above.
    m_lines->addLookupField(QStringLiteral("UnitName"), 30, QStringLiteral("UnitCode"), *m_units,
                            QStringLiteral("UnitCode"), QStringLiteral("UnitName"));
    // The handler runs whenever the cursor calculates a row and writes Duration into that row.
    m_lines->addCalculatedField(QStringLiteral("Duration"), FieldType::Float);
    m_lines->calcFields.add([this] {
        const QVariant down = m_lines->value(u"DownTime");
        const QVariant startup = m_lines->value(u"Startup");
        // Null DownTime or Startup gives 0.0; otherwise milliseconds are divided into hours, e.g.
        // 10:00 to 11:30 is 5,400,000 ms, which gives 1.5.
        const double hours = down.isNull() || startup.isNull()
                                 ? 0.0
                                 : down.toDateTime().msecsTo(startup.toDateTime()) / 3600000.0;
        m_lines->setValue(u"Duration", hours);
    });
    m_lines->setOrder({QStringLiteral("LineNo")});
    TORVEL_VERIFY_SQL(m_units->open());
    TORVEL_VERIFY_SQL(m_parts->open());
    TORVEL_VERIFY_SQL(m_lines->open());
}

void LookupAndCalculatedTest::lookupsShowNames_data()
{
    QTest::addColumn<QVariant>("partCode");
    QTest::addColumn<QVariant>("partName");
    QTest::addColumn<QVariant>("unitName");

    QTest::newRow("part and unit found") << QVariant("B1") << QVariant("Bolt") << QVariant("Pieces");
    QTest::newRow("another part") << QVariant("N1") << QVariant("Nut") << QVariant("Kilogram");
    // X1 has a part row but its unit ZZ does not, so the chained UnitName is null while PartName
    // is found.
    QTest::newRow("unit code without unit") << QVariant("X1") << QVariant("Orphan") << QVariant();
    // "unknown part" has no part row; "no part" has a null code. Both lookups come back null in
    // each case.
    QTest::newRow("unknown part") << QVariant("NOPE") << QVariant() << QVariant();
    QTest::newRow("no part") << QVariant() << QVariant() << QVariant();
}

void LookupAndCalculatedTest::lookupsShowNames()
{
    QFETCH(QVariant, partCode);
    QFETCH(QVariant, partName);
    QFETCH(QVariant, unitName);

    addLine(1, partCode);
    addLine(2, QStringLiteral("B1"));
    openCursors();
    QCOMPARE(m_lines->value(u"PartName"), partName);
    QCOMPARE(m_lines->value(u"UnitName"), unitName);
    // After opening, the current row is row 0, so valueAt(0) must agree with value().
    QCOMPARE(m_lines->valueAt(0, u"UnitName"), unitName);
    QCOMPARE(m_lines->valueAt(1, u"UnitName"), QVariant("Pieces"));
}

void LookupAndCalculatedTest::lookupsFollowKeyEdits()
{
    addLine(1, QStringLiteral("B1"));
    openCursors();
    QSignalSpy changes(m_lines.get(), &TableCursor::valueChanged);
    QVERIFY(m_lines->edit());
    m_lines->setValue(u"PartCode", QStringLiteral("N1"));
    // One key edit emits the key first, then both lookups through it, then UnitName, which hangs
    // on UnitCode.
    QCOMPARE(names(changes), (QStringList{"PartCode", "PartName", "UnitCode", "UnitName"}));
    QCOMPARE(m_lines->value(u"PartName").toString(), QStringLiteral("Nut"));
    QCOMPARE(m_lines->value(u"UnitName").toString(), QStringLiteral("Kilogram"));
    // Cancelling restores B1, and with it the lookups for B1.
    QVERIFY(m_lines->cancel());
    QCOMPARE(m_lines->value(u"UnitName").toString(), QStringLiteral("Pieces"));
}

void LookupAndCalculatedTest::lookupsFollowTheLookupTable()
{
    addLine(1, QStringLiteral("B1"));
    // Z9 has no part row yet, so row 1's lookups stay null until the part is inserted below.
    addLine(2, QStringLiteral("Z9"));
    openCursors();
    QSignalSpy changes(m_lines.get(), &TableCursor::valueChanged);

    QVERIFY(m_parts->locate(QStringLiteral("B1")));
    QVERIFY(m_parts->edit());
    m_parts->setValue(u"PartName", QStringLiteral("Bolt M8"));
    // Posting to the part cursor alone updates the open line cursor's lookup and emits
    // valueChanged for it, with no refresh of the lines.
    TORVEL_VERIFY_SQL(QVERIFY(m_parts->post()));
    QCOMPARE(m_lines->value(u"PartName").toString(), QStringLiteral("Bolt M8"));
    QVERIFY(names(changes).contains(QStringLiteral("PartName")));

    QCOMPARE(m_lines->valueAt(1, u"PartName"), QVariant());
    QVERIFY(m_parts->insert());
    m_parts->setValue(u"PartCode", QStringLiteral("Z9"));
    m_parts->setValue(u"PartName", QStringLiteral("Washer"));
    m_parts->setValue(u"UnitCode", QStringLiteral("KG"));
    // Inserting the missing part fills row 1's PartName and its chained UnitName (KG gives
    // Kilogram).
    TORVEL_VERIFY_SQL(QVERIFY(m_parts->post()));
    QCOMPARE(m_lines->valueAt(1, u"PartName").toString(), QStringLiteral("Washer"));
    QCOMPARE(m_lines->valueAt(1, u"UnitName").toString(), QStringLiteral("Kilogram"));
}

void LookupAndCalculatedTest::settingALookupStoresItsCode()
{
    addLine(1, QStringLiteral("B1"));
    openCursors();
    QVERIFY(m_lines->edit());
    // Setting the looked-up field searches the part cursor by name and stores the matching code
    // (Nut gives N1) in PartCode.
    m_lines->setValue(u"PartName", QStringLiteral("Nut"));
    QCOMPARE(m_lines->value(u"PartCode").toString(), QStringLiteral("N1"));
    // An unknown name throws and leaves the previous code in place.
    QVERIFY_THROWS_EXCEPTION(DatabaseError, m_lines->setValue(u"PartName", QStringLiteral("No such part")));
    QCOMPARE(m_lines->value(u"PartCode").toString(), QStringLiteral("N1"));
    // Setting the lookup to null clears the key.
    m_lines->setValue(u"PartName", QVariant());
    QVERIFY(m_lines->value(u"PartCode").isNull());
}

void LookupAndCalculatedTest::calculatedFieldFollowsReadsAndEdits_data()
{
    QTest::addColumn<QDateTime>("down");
    QTest::addColumn<QDateTime>("startup");
    QTest::addColumn<double>("hours");

    const QDate day(2024, 4, 10);
    QTest::newRow("hour and a half") << QDateTime(day, QTime(10, 0)) << QDateTime(day, QTime(11, 30)) << 1.5;
    // From 23:00 to 01:15 the next day is 2 h 15 min, i.e. 2.25 hours.
    QTest::newRow("over midnight") << QDateTime(day, QTime(23, 0)) << QDateTime(day.addDays(1), QTime(1, 15)) << 2.25;
    // An invalid QDateTime is stored as null (see the call to addLine below), so Duration is 0.0.
    QTest::newRow("no startup") << QDateTime(day, QTime(10, 0)) << QDateTime() << 0.0;
}

void LookupAndCalculatedTest::calculatedFieldFollowsReadsAndEdits()
{
    QFETCH(QDateTime, down);
    QFETCH(QDateTime, startup);
    QFETCH(double, hours);

    const QDateTime base(QDate(2024, 1, 1), QTime(8, 0));
    addLine(1, QStringLiteral("B1"), base, base.addSecs(1800));
    addLine(2, QStringLiteral("B1"), down, startup.isValid() ? QVariant(startup) : QVariant());
    openCursors();
    // Every row read is calculated, not only the current one (grids show them all).
    QCOMPARE(m_lines->valueAt(0, u"Duration").toDouble(), 0.5);
    QCOMPARE(m_lines->valueAt(1, u"Duration").toDouble(), hours);

    QSignalSpy changes(m_lines.get(), &TableCursor::valueChanged);
    QVERIFY(m_lines->edit());
    m_lines->setValue(u"Startup", base.addSecs(3 * 3600));
    QCOMPARE(m_lines->value(u"Duration").toDouble(), 3.0);
    QVERIFY(names(changes).contains(QStringLiteral("Duration")));
    TORVEL_VERIFY_SQL(QVERIFY(m_lines->post()));
    QCOMPARE(m_lines->value(u"Duration").toDouble(), 3.0);
    // Row 1 keeps its own value after the post; only the edited row was recalculated.
    QCOMPARE(m_lines->valueAt(1, u"Duration").toDouble(), hours);
}

QTEST_GUILESS_MAIN(LookupAndCalculatedTest)
#include "tst_LookupAndCalculated.moc"
