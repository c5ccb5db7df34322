/*
 * Checks the demo data set against two databases that initTestCase builds once and cleanupTestCase
 * releases: one created with the demo content, and one created with the schema only and then
 * filled by DatabaseSetup::loadDemoData at scale 2. Every test reads them through two helpers.
 * count returns -1 after a failed query, and rows returns an empty list, so a broken statement
 * shows up as a failed comparison with the driver's warning in the log. The scaled load also
 * records each progress callback in m_progress, which only the last test inspects. Most tests look
 * at the scale-1 database, and the scale, counter and seed tests compare the two.
 */
#include "support/TestDatabase.h"

#include "dataset/DatabaseError.h"
#include "db/DatabaseSetup.h"

#include <QImage>
#include <QSet>
#include <QSqlError>
#include <QSqlRecord>
#include <QSqlQuery>
#include <QtTest>

#include <functional>
#include <map>

using namespace torvel;

// The demo factory on the backend under test: the promised sizes, a BOM
// deep enough for the tree, consistent feedback figures, a counter ahead of
// the data, users for every level, and exact growth with the scale.
class tst_DemoData : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void promisedCounts_data();
    void promisedCounts();
    void everyDetailBelongsToItsMaster_data();
    void everyDetailBelongsToItsMaster();
    void standardBomHasFourLevelsAndASharedSubassembly();
    void everyMachineHasAJpegPicture();
    void counterIsAheadOfTheRecords();
    void feedbackFiguresAreConsistent();
    void usersCoverEveryLevel();
    void scaleMultipliesPartsAndTransactions_data();
    void scaleMultipliesPartsAndTransactions();
    void sameSeedGivesTheSameData();

private:
    static qint64 count(Connection& connection, const QString& table);
    static QList<QVariantList> rows(Connection& connection, const QString& statement);

    // Holds the scale-1 demo data, which every test reads and which serves as the reference that
    // the scaled copy is compared with.
    std::unique_ptr<test::TestDatabase> m_db;
    // Starts as an empty schema and holds the demo data at scale 2 once initTestCase has loaded
    // it.
    std::unique_ptr<test::TestDatabase> m_scaled;
    // Flat list of progress reports, appended as done then total on each callback, so even
    // positions hold done counts and odd positions hold totals.
    QList<int> m_progress;
};

void tst_DemoData::initTestCase()
{
    TORVEL_VERIFY_SQL(m_db = std::make_unique<test::TestDatabase>(test::TestDatabase::Content::Demo));
    // The second database starts with only the schema so that the load below, at scale 2, is the
    // only data in it; the scale and seed tests depend on that.
    TORVEL_VERIFY_SQL(m_scaled = std::make_unique<test::TestDatabase>(test::TestDatabase::Content::Schema));
    // Each callback appends two values, so m_progress grows by pairs in the order the loader
    // reports them.
    TORVEL_VERIFY_SQL(DatabaseSetup::loadDemoData(m_scaled->connection(), 2,
                                                  [this](int done, int total) { m_progress << done << total; }));
}

void tst_DemoData::cleanupTestCase()
{
    m_scaled.reset();
    m_db.reset();
}

// Counts the rows of dbo.<table>; the name is pasted into the text as given and the statement is
// not adapted, so callers that use bracketed names adapt the name first.
qint64 tst_DemoData::count(Connection& connection, const QString& table)
{
    QSqlQuery query(connection.database());
    // A failed exec and a result with no row both give -1, which no expected count equals, so the
    // caller's comparison fails.
    if (!query.exec(QStringLiteral("SELECT COUNT(*) FROM dbo.%1").arg(table)) || !query.next()) {
        qWarning() << table << query.lastError().text();
        return -1;
    }
    return query.value(0).toLongLong();
}

// Runs one statement and returns every row as a list of its column values in select order; on
// failure it logs the statement and the error and returns an empty list.
QList<QVariantList> tst_DemoData::rows(Connection& connection, const QString& statement)
{
    QSqlQuery query(connection.database());
    QList<QVariantList> result;
    // Unlike count, the whole statement goes through the dialect, so the dbo. prefix and [User]
    // brackets in the test texts become the backend's own spelling.
    if (!query.exec(connection.dialect().adapt(statement))) {
        qWarning() << statement << query.lastError().text();
        return result;
    }
    while (query.next()) {
        QVariantList row;
        for (int c = 0; c < query.record().count(); ++c) {
            row << query.value(c);
        }
        result << row;
    }
    return result;
}

// Each row pairs a table with the exact number of rows the scale-1 demo set promises for it.
void tst_DemoData::promisedCounts_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<int>("expected");

    QTest::newRow("parts") << "Inventory" << 200;
    QTest::newRow("standard operations") << "ProductionStandardOperation" << 20;
    QTest::newRow("routing plans") << "ProductionRoutingPlan" << 10;
    QTest::newRow("work centers") << "ProductionWorkCenter" << 8;
    QTest::newRow("resource groups") << "ProductionCapacityResourceGroup" << 4;
    QTest::newRow("machines") << "Equipment" << 25;
    QTest::newRow("pictures") << "EquipmentPicture" << 25;
    QTest::newRow("departments") << "Department" << 6;
    QTest::newRow("employees") << "Employee" << 40;
    QTest::newRow("work orders") << "ProductionWorkOrder" << 50;
    QTest::newRow("labor feedback") << "ProductionLaborFeedback" << 300;
    QTest::newRow("flexible titles") << "ProductionLaborFeedbackFlexibleFieldLabel" << 1;
    QTest::newRow("counter") << "NumberCounter" << 1;
    QTest::newRow("users") << "[User]" << 5;
}

void tst_DemoData::promisedCounts()
{
    QFETCH(QString, table);
    QFETCH(int, expected);
    // The table name is adapted here because count does not adapt its own statement; "[User]"
    // needs the backend's quoting.
    QCOMPARE(count(m_db->connection(), m_db->connection().dialect().adapt(table)), qint64(expected));
}

// Each row gives a detail table, a query that counts detail rows whose reference finds nothing,
// and a query that counts masters with no detail at all; "SELECT 0" stands where a master may go
// without details.
void tst_DemoData::everyDetailBelongsToItsMaster_data()
{
    QTest::addColumn<QString>("detail");
    QTest::addColumn<QString>("orphans");
    QTest::addColumn<QString>("masterWithout");

    // Each list is filled, and every line names an existing master.
    QTest::newRow("routing lines")
        << "ProductionWorkOrderRouting"
        << "SELECT COUNT(*) FROM dbo.ProductionWorkOrderRouting d LEFT JOIN dbo.ProductionWorkOrder m ON m.RecordID = d.WorkOrderID WHERE m.RecordID IS NULL"
        << "SELECT COUNT(*) FROM dbo.ProductionWorkOrder m WHERE NOT EXISTS (SELECT 1 FROM dbo.ProductionWorkOrderRouting d WHERE d.WorkOrderID = m.RecordID)";
    QTest::newRow("picking lines")
        << "ProductionWorkOrderPickingList"
        << "SELECT COUNT(*) FROM dbo.ProductionWorkOrderPickingList d LEFT JOIN dbo.Inventory p ON p.StockCode = d.StockCode WHERE p.StockCode IS NULL"
        << "SELECT COUNT(*) FROM dbo.ProductionWorkOrder m WHERE NOT EXISTS (SELECT 1 FROM dbo.ProductionWorkOrderPickingList d WHERE d.WorkOrderID = m.RecordID)";
    QTest::newRow("instructions")
        << "ProductionStandardOperationInstruction"
        << "SELECT COUNT(*) FROM dbo.ProductionStandardOperationInstruction d LEFT JOIN dbo.ProductionStandardOperation m ON m.StandardOperationCode = d.StandardOperationCode WHERE m.StandardOperationCode IS NULL"
        << "SELECT COUNT(*) FROM dbo.ProductionStandardOperation m WHERE NOT EXISTS (SELECT 1 FROM dbo.ProductionStandardOperationInstruction d WHERE d.StandardOperationCode = m.StandardOperationCode)";
    QTest::newRow("routing plan operations")
        << "ProductionRoutingPlanOperation"
        << "SELECT COUNT(*) FROM dbo.ProductionRoutingPlanOperation d LEFT JOIN dbo.ProductionStandardOperation o ON o.StandardOperationCode = d.OperationCode WHERE o.StandardOperationCode IS NULL"
        << "SELECT COUNT(*) FROM dbo.ProductionRoutingPlan m WHERE NOT EXISTS (SELECT 1 FROM dbo.ProductionRoutingPlanOperation d WHERE d.RoutingCode = m.RoutingCode)";
    QTest::newRow("moves")
        << "ProductionLaborFeedbackMove"
        << "SELECT COUNT(*) FROM dbo.ProductionLaborFeedbackMove d LEFT JOIN dbo.ProductionLaborFeedback m ON m.RecordID = d.RecordID WHERE m.RecordID IS NULL"
        << "SELECT COUNT(*) FROM dbo.ProductionLaborFeedback m WHERE NOT EXISTS (SELECT 1 FROM dbo.ProductionLaborFeedbackMove d WHERE d.RecordID = m.RecordID)";
    // Rejects and downtimes refer to code tables, and a code that is never used is allowed, so
    // only the orphan direction is checked.
    QTest::newRow("rejects")
        << "ProductionLaborFeedbackDefect"
        << "SELECT COUNT(*) FROM dbo.ProductionLaborFeedbackDefect d LEFT JOIN dbo.InspectionDefect c ON c.FailureCode = d.DefectCode WHERE c.FailureCode IS NULL"
        << "SELECT 0";
    QTest::newRow("downtimes")
        << "ProductionLaborFeedbackDowntime"
        << "SELECT COUNT(*) FROM dbo.ProductionLaborFeedbackDowntime d LEFT JOIN dbo.ProductionBreakdown c ON c.BreakdownCode = d.BreakdownCode WHERE c.BreakdownCode IS NULL"
        << "SELECT 0";
    QTest::newRow("flexible values")
        << "ProductionLaborFeedbackFlexible"
        << "SELECT COUNT(*) FROM dbo.ProductionLaborFeedbackFlexible d LEFT JOIN dbo.ProductionLaborFeedback m ON m.RecordID = d.RecordID WHERE m.RecordID IS NULL"
        << "SELECT 0";
    // A feedback row counts once if either its work order number finds no order or its employee
    // code is not among the employee numbers.
    QTest::newRow("feedback names known work orders")
        << "ProductionLaborFeedback"
        << "SELECT COUNT(*) FROM dbo.ProductionLaborFeedback f LEFT JOIN dbo.ProductionWorkOrder w ON w.WorkOrderNo = f.WorkOrderNo WHERE w.RecordID IS NULL OR f.EmployeeCode NOT IN (SELECT EmployeeNo FROM dbo.Employee)"
        << "SELECT 0";
    QTest::newRow("employees hold positions")
        << "Employee"
        << "SELECT COUNT(*) FROM dbo.Employee e LEFT JOIN dbo.EmployeePositionTree p ON p.ID = e.CurrentPositionID WHERE p.ID IS NULL"
        << "SELECT 0";
    QTest::newRow("part units exist")
        << "InventoryComponent"
        << "SELECT COUNT(*) FROM dbo.Inventory p LEFT JOIN dbo.InventoryUnitOfMeasurement u ON u.UnitCode = p.UnitCode WHERE u.UnitCode IS NULL"
        << "SELECT 0";
    // Self-join within one BOM: a node with a PARENT must find a node of the same BOMCode with
    // that ID, and root nodes with a NULL PARENT are left out by the WHERE.
    QTest::newRow("custom BOM nodes")
        << "ProductionBOMDetail"
        << "SELECT COUNT(*) FROM dbo.ProductionBOMDetail d LEFT JOIN dbo.ProductionBOMDetail p ON p.BOMCode = d.BOMCode AND p.ID = d.PARENT WHERE d.PARENT IS NOT NULL AND p.ID IS NULL"
        << "SELECT COUNT(*) FROM dbo.ProductionBOM m WHERE NOT EXISTS (SELECT 1 FROM dbo.ProductionBOMDetail d WHERE d.BOMCode = m.BOMCode)";
}

void tst_DemoData::everyDetailBelongsToItsMaster()
{
    QFETCH(QString, detail);
    QFETCH(QString, orphans);
    QFETCH(QString, masterWithout);
    Connection& connection = m_db->connection();
    // The detail table must not be empty, so the two zero counts below cannot pass on a table with
    // no rows.
    QVERIFY(count(connection, detail) > 0);
    // Both queries return a single count, which is read from the first column of the first row.
    QCOMPARE(rows(connection, orphans).value(0).value(0).toInt(), 0);
    QCOMPARE(rows(connection, masterWithout).value(0).value(0).toInt(), 0);
}

// Builds parent-to-children and child-to-parents maps from the component pairs, then measures
// depth with a memoised walk in which a part without components counts as one level. For the chain
// FG, SA, P, R the values are R 1, P 2, SA 3 and FG 4, so 4 means four levels including the top
// product.
void tst_DemoData::standardBomHasFourLevelsAndASharedSubassembly()
{
    std::map<QString, QStringList> children;
    std::map<QString, QSet<QString>> parents;
    for (const QVariantList& row : rows(m_db->connection(), "SELECT StockCode, ComponentStockCode FROM dbo.InventoryComponent")) {
        children[row[0].toString()] << row[1].toString();
        parents[row[1].toString()] << row[0].toString();
    }
    // Depth in levels below a part, refusing cycles.
    std::map<QString, int> depth;
    QSet<QString> visiting;
    // Recursive, so it is held in a std::function that the lambda captures by reference; depth
    // caches finished parts, and visiting holds the parts on the current path.
    std::function<int(const QString&)> levels = [&](const QString& part) -> int {
        if (const auto known = depth.find(part); known != depth.end()) {
            return known->second;
        }
        if (visiting.contains(part)) {
            // The sentinel is returned without being stored; each caller adds one, so a cycle
            // surfaces as at least 1001 and cannot equal 4.
            return 1000;  // a cycle; fails the comparison below
        }
        visiting << part;
        int deepest = 0;
        // children[part] inserts an empty list for a part that has no components, which std::map
        // allows during the outer loop because insertion invalidates no iterators.
        for (const QString& child : children[part]) {
            deepest = std::max(deepest, levels(child));
        }
        // The part leaves the path before returning, so a subassembly reached again through a
        // second parent is answered from depth instead of being taken for a cycle.
        visiting.remove(part);
        return depth[part] = deepest + 1;
    };
    int deepest = 0;
    for (const auto& [part, list] : children) {
        deepest = std::max(deepest, levels(part));
    }
    QCOMPARE(deepest, 4);
    int shared = 0;
    // A part counts as shared when it has the "SA-" prefix and appears under two or more distinct
    // parents; the QSet drops repeated pairs.
    for (const auto& [part, above] : parents) {
        if (above.size() >= 2 && children.count(part) > 0 && part.startsWith(u"SA-")) {
            ++shared;
        }
    }
    QVERIFY2(shared >= 1, "no subassembly is used under two parents");
    // The first two products share the first subassembly.
    QVERIFY(parents["SA-00001"].contains("FG-00001"));
    QVERIFY(parents["SA-00001"].contains("FG-00002"));
}

void tst_DemoData::everyMachineHasAJpegPicture()
{
    // The LEFT JOIN keeps a machine that has no picture, with a NULL picture that fails the byte
    // check; exactly 25 rows also means no machine has two pictures.
    const auto pictures = rows(m_db->connection(), "SELECT e.EquipmentCode, p.Picture FROM dbo.Equipment e LEFT JOIN dbo.EquipmentPicture p ON p.EquipmentCode = e.EquipmentCode");
    QCOMPARE(pictures.size(), 25);
    QSet<QByteArray> distinct;
    for (const QVariantList& row : pictures) {
        const QByteArray bytes = row[1].toByteArray();
        // JPEG data begins with the start-of-image marker FF D8; a NULL picture converts to an
        // empty array and fails here, and the machine code is printed.
        QVERIFY2(bytes.startsWith("\xFF\xD8"), qPrintable(row[0].toString()));
        QImage image;
        QVERIFY2(image.loadFromData(bytes, "JPEG"), qPrintable(row[0].toString()));
        // Every picture must decode to 320 by 240 pixels.
        QCOMPARE(image.size(), QSize(320, 240));
        distinct << bytes;
    }
    QCOMPARE(distinct.size(), 25);  // every picture carries its machine's code
}

void tst_DemoData::counterIsAheadOfTheRecords()
{
    // Both databases must hold one counter row whose two fields are each one past the highest
    // RecordID already used: if the highest work order RecordID is 50, the counter must hold 51.
    for (test::TestDatabase* db : {m_db.get(), m_scaled.get()}) {
        const auto counter = rows(db->connection(), "SELECT ProductionWorkOrderID, ProductionLaborFeedbackID FROM dbo.NumberCounter");
        QCOMPARE(counter.size(), 1);
        const int maxOrder = rows(db->connection(), "SELECT MAX(RecordID) FROM dbo.ProductionWorkOrder")[0][0].toInt();
        const int maxFeedback = rows(db->connection(), "SELECT MAX(RecordID) FROM dbo.ProductionLaborFeedback")[0][0].toInt();
        // An empty table gives a NULL maximum that reads as 0, and a counter of 1 would then pass,
        // so both maxima must be positive.
        QVERIFY(maxOrder > 0 && maxFeedback > 0);
        QCOMPARE(counter[0][0].toInt(), maxOrder + 1);
        QCOMPARE(counter[0][1].toInt(), maxFeedback + 1);
    }
}

void tst_DemoData::feedbackFiguresAreConsistent()
{
    Connection& connection = m_db->connection();
    // Date-time columns are converted through the dialect because each backend stores them in its
    // own form.
    const auto toTime = [&connection](const QVariant& value) {
        return connection.dialect().fromDatabase(value, FieldType::DateTime).toDateTime();
    };
    std::map<int, double> downtimeHours;
    for (const QVariantList& row : rows(connection, "SELECT RecordID, DownTime, Startup FROM dbo.ProductionLaborFeedbackDowntime")) {
        // Adds each downtime's span in hours to its feedback record, because one record may have
        // several downtime rows; 10:00 to 10:45 adds 0.75.
        downtimeHours[row[0].toInt()] += toTime(row[1]).secsTo(toTime(row[2])) / 3600.0;
    }
    const auto feedback = rows(connection, "SELECT RecordID, ReceiptNo, StartTime, EndTime, Quantity, Downtimes, Rate FROM dbo.ProductionLaborFeedback");
    QCOMPARE(feedback.size(), 300);
    int withDowntime = 0;
    for (const QVariantList& row : feedback) {
        const int id = row[0].toInt();
        // In the demo set every feedback record's ReceiptNo equals its RecordID.
        QCOMPARE(row[1].toInt(), id);
        const double hours = toTime(row[2]).secsTo(toTime(row[3])) / 3600.0;
        QVERIFY(hours > 0);
        // A record with no downtime rows gets 0 from operator[], so its Downtimes column must also
        // be 0.
        QVERIFY2(qAbs(row[5].toDouble() - downtimeHours[id]) < 1e-9, qPrintable(QString::number(id)));
        const double quantity = row[4].toDouble();
        // Rate is net working hours per unit: start 08:00, end 16:00, 0.5 h of downtime and
        // quantity 15 give (8 - 0.5) / 15 = 0.5; a quantity of zero or less must store 0.
        const double rate = quantity > 0 ? (hours - row[5].toDouble()) / quantity : 0.0;
        QVERIFY2(qAbs(row[6].toDouble() - rate) < 1e-6, qPrintable(QString::number(id)));
        withDowntime += row[5].toDouble() > 0 ? 1 : 0;
    }
    // At least one record must carry downtime, or the sum check above would only ever compare
    // zeros.
    QVERIFY(withDowntime > 0);
}

void tst_DemoData::usersCoverEveryLevel()
{
    Connection& connection = m_db->connection();
    // The Admin user must exist exactly once, and its Password must read back as empty.
    const auto admin = rows(connection, "SELECT Password FROM dbo.[User] WHERE UserName = 'Admin'");
    QCOMPARE(admin.size(), 1);
    QVERIFY(admin[0][0].toString().isEmpty());
    // Sorting by ScreenName makes the rows line up with the alphabetical list of areas below.
    const auto adminRights = rows(connection, "SELECT ScreenName, Authority FROM dbo.ProductionAuthority WHERE UserName = 'Admin' ORDER BY ScreenName");
    QCOMPARE(adminRights.size(), 4);
    const QStringList areas{"Operations Plan", "Work Centers", "Work Orders", "Workshop Control"};
    for (int n = 0; n < 4; ++n) {
        QCOMPARE(adminRights[n][0].toString(), areas[n]);
        QCOMPARE(adminRights[n][1].toString(), QStringLiteral("Insert/Delete"));
    }
    QSet<QString> levels;
    // Joining with User leaves out rights rows of unknown users; the set must equal the five
    // levels exactly, so each level is used and no other value appears.
    for (const QVariantList& row : rows(connection, "SELECT DISTINCT a.Authority FROM dbo.ProductionAuthority a JOIN dbo.[User] u ON u.UserName = a.UserName")) {
        levels << row[0].toString();
    }
    QCOMPARE(levels, (QSet<QString>{"None", "Read only", "Insert", "Update", "Insert/Delete"}));
    // Every user has one row per area and a role that exists.
    QCOMPARE(rows(connection, "SELECT COUNT(*) FROM dbo.[User] u WHERE (SELECT COUNT(*) FROM dbo.ProductionAuthority a WHERE a.UserName = u.UserName) <> 4")[0][0].toInt(), 0);
    QCOMPARE(rows(connection, "SELECT COUNT(*) FROM dbo.[User] u LEFT JOIN dbo.Role r ON r.RoleID = u.RoleID WHERE r.RoleID IS NULL")[0][0].toInt(), 0);
}

// Tables in the first list must double at scale 2, and those in the second must keep the scale-1
// size.
void tst_DemoData::scaleMultipliesPartsAndTransactions_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<int>("factor");

    for (const char* table : {"Inventory", "InventoryComponent", "InventoryOperation", "ProductionWorkOrder",
                              "ProductionWorkOrderRouting", "ProductionWorkOrderPickingList", "ProductionLaborFeedback",
                              "ProductionLaborFeedbackMove", "ProductionLaborFeedbackDefect",
                              "ProductionLaborFeedbackDowntime", "ProductionLaborFeedbackFlexible"}) {
        QTest::newRow(table) << table << 2;
    }
    for (const char* table : {"Equipment", "Employee", "ProductionStandardOperation", "ProductionRoutingPlan",
                              "[User]", "NumberCounter", "ProductionBOM", "ProductionWorkOrderType"}) {
        QTest::newRow(table) << table << 1;
    }
}

void tst_DemoData::scaleMultipliesPartsAndTransactions()
{
    QFETCH(QString, table);
    QFETCH(int, factor);
    // The name is adapted once and counted on both databases, which share the backend under test.
    const QString name = m_db->connection().dialect().adapt(table);
    const qint64 base = count(m_db->connection(), name);
    // A zero base would make 0 times the factor pass, so the table must have rows at scale 1.
    QVERIFY(base > 0);
    QCOMPARE(count(m_scaled->connection(), name), base * factor);
}

// The scaled load must begin with exactly the scale-1 rows. The first 300 feedback records are the
// whole scale-1 set, and the LIKE pattern picks parents with two characters, a dash and then 000,
// such as FG-00001 or SA-00001.
void tst_DemoData::sameSeedGivesTheSameData()
{
    // The first block of a larger load is the scale-1 data set, row for row.
    const QString feedback = "SELECT RecordID, WorkOrderNo, StockCode, OperationCode, EmployeeCode, MachineCode, StartTime, Quantity, Rate FROM dbo.ProductionLaborFeedback WHERE RecordID <= 300 ORDER BY RecordID";
    // The lists are compared row by row and value by value, so order and every selected column
    // must agree.
    QCOMPARE(rows(m_scaled->connection(), feedback), rows(m_db->connection(), feedback));
    const QString parts = "SELECT StockCode, ComponentStockCode, Quantity FROM dbo.InventoryComponent WHERE StockCode LIKE '__-000%' ORDER BY StockCode, ComponentStockCode";
    QCOMPARE(rows(m_scaled->connection(), parts), rows(m_db->connection(), parts));
    // Progress was reported, ending at the total.
    QVERIFY(m_progress.size() >= 4);
    QCOMPARE(m_progress.at(m_progress.size() - 2), m_progress.last());
}

QTEST_MAIN(tst_DemoData)
#include "tst_DemoData.moc"
