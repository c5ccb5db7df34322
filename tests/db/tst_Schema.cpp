/*
 * Checks the database schema on one TestDatabase that initTestCase creates and cleanupTestCase
 * releases. The run and single helpers pass each statement through the connection dialect's adapt,
 * so tests write dbo. names and bracketed [User] and [Order] once for both backends. run returns
 * success and, on request, the driver's error text; single returns the first column of the first
 * row or an invalid QVariant. No slot deletes its rows, so inserts from earlier slots remain for
 * the later ones.
 */
#include "support/TestDatabase.h"

#include "dataset/DatabaseError.h"
#include "db/DatabaseSetup.h"
#include "db/SchemaScript.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>

using namespace torvel;

// The schema on the backend under test: every table exists, keys and
// not-null columns refuse what they must, identities and values round-trip.
class tst_Schema : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void everyTableExists();
    void bothBackendsHaveTheSameColumns();
    void refusedRows_data();
    void refusedRows();
    void acceptedRows_data();
    void acceptedRows();
    void identityAssignsIncreasingIds();
    void floatRoundTripsExactly();
    void dateTimeRoundTrips();
    void splitIgnoresCommentsAndKeepsStatements();

private:
    bool run(const QString& statement, QString* error = nullptr);
    QVariant single(const QString& statement);

    std::unique_ptr<test::TestDatabase> m_db;
};

void tst_Schema::initTestCase() { TORVEL_VERIFY_SQL(m_db = std::make_unique<test::TestDatabase>()); }

void tst_Schema::cleanupTestCase() { m_db.reset(); }

// The error text is filled only on failure and only when a pointer is given, so refusedRows can
// call it without one.
bool tst_Schema::run(const QString& statement, QString* error)
{
    QSqlQuery query(m_db->connection().database());
    const bool ok = query.exec(m_db->connection().dialect().adapt(statement));
    if (!ok && error != nullptr) {
        *error = query.lastError().text();
    }
    return ok;
}

QVariant tst_Schema::single(const QString& statement)
{
    QSqlQuery query(m_db->connection().database());
    if (!query.exec(m_db->connection().dialect().adapt(statement)) || !query.next()) {
        qWarning() << statement << query.lastError().text();
        return {};
    }
    return query.value(0);
}

// Every listed name must exist, compared without regard to case, and with no name missing the
// equal sizes mean the schema holds no extra table.
void tst_Schema::everyTableExists()
{
    // The tables the program reads and writes, as the shared database names them.
    const QStringList expected{
        "User", "Role", "ProductionAuthority", "NumberCounter", "ProductionWorkOrder", "ProductionWorkOrderType",
        "ProductionWorkOrderRouting", "ProductionWorkOrderPickingList", "ProductionLaborFeedback",
        "ProductionLaborFeedbackType", "ProductionLaborFeedbackMove", "ProductionLaborFeedbackDefect",
        "ProductionLaborFeedbackDowntime", "InspectionDefect", "ProductionBreakdown",
        "ProductionLaborFeedbackFlexibleFieldLabel", "ProductionLaborFeedbackFlexible", "Inventory",
        "InventoryUnitOfMeasurement", "InventoryComponent", "InventoryOperation", "ProductionStandardOperation",
        "ProductionStandardOperationInstruction", "ProductionOperationType", "ProductionRoutingPlan",
        "ProductionRoutingPlanOperation", "ProductionRoutingType", "ProductionBOM", "ProductionBOMDetail",
        "ProductionBOMType", "Equipment", "EquipmentPicture", "ProductionCapacityResourceGroup",
        "ProductionWorkCenter", "Department", "Employee", "EquipmentMaintenancePlan", "EquipmentCalibration",
        "EquipmentFlexible", "MaintenanceLocation", "EquipmentType", "EmployeePositionTree"};
    QStringList existing;
    TORVEL_VERIFY_SQL(existing = DatabaseSetup::existingTables(m_db->connection()));
    QStringList missing;
    for (const QString& table : expected) {
        if (!existing.contains(table, Qt::CaseInsensitive)) {
            missing << table;
        }
    }
    QVERIFY2(missing.isEmpty(), qPrintable(missing.join(u", ")));
    QCOMPARE(existing.size(), expected.size());
}

// shape reduces each CREATE TABLE statement to one line per column, holding its lowercased name,
// its VARCHAR size (empty for other types) and its NOT NULL and PRIMARY KEY flags, while CREATE
// TABLE and PRIMARY KEY lines are kept lowercased. A column line such as StockCode VARCHAR(25) NOT
// NULL thus keeps only stockcode, 25 and its flags, so differences in type spelling drop out.
void tst_Schema::bothBackendsHaveTheSameColumns()
{
    // The two scripts are kept by hand: names, order, text sizes, keys and
    // not-null flags must agree; only the type spellings differ.
    const auto shape = [](const QString& driver) {
        static const QRegularExpression size(QStringLiteral(R"(VARCHAR\((\d+)\))"));
        QStringList lines;
        for (const QString& statement : SchemaScript::forDriver(driver).statements()) {
            if (!statement.startsWith(u"CREATE TABLE")) {
                continue;
            }
            for (QString line : statement.split(u'\n')) {
                // The bracketed and the double-quoted spellings of the Order column are made equal
                // before the name is taken.
                line = line.trimmed().replace(u"[Order]"_qs, u"\"order\""_qs);
                if (line.startsWith(u"CREATE TABLE") || line.startsWith(u"PRIMARY KEY")) {
                    lines << line.toLower();
                    continue;
                }
                lines << QStringLiteral("%1 size=%2 notnull=%3 key=%4")
                             .arg(line.section(u' ', 0, 0).toLower(), size.match(line).captured(1))
                             .arg(line.contains(u"NOT NULL"))
                             .arg(line.contains(u"PRIMARY KEY"));
            }
        }
        return lines;
    };
    const QStringList sqlite = shape(QStringLiteral("QSQLITE"));
    // Requiring more than 300 lines ensures the scripts were actually parsed, so two empty results
    // cannot compare equal.
    QVERIFY(sqlite.size() > 300);
    QCOMPARE(shape(QStringLiteral("QPSQL")), sqlite);
}

// Each row lists setup statements that must succeed, then one statement that a key or a NOT NULL
// column must make the database refuse.
void tst_Schema::refusedRows_data()
{
    QTest::addColumn<QStringList>("setup");
    QTest::addColumn<QString>("refused");

    QTest::newRow("routing line twice at one position")
        << QStringList{"INSERT INTO dbo.ProductionWorkOrderRouting (WorkOrderID, OrderNo, OperationCode) VALUES (1, 10, 'TURN')"}
        << "INSERT INTO dbo.ProductionWorkOrderRouting (WorkOrderID, OrderNo, OperationCode) VALUES (1, 10, 'MILL')";
    QTest::newRow("routing line without operation")
        << QStringList{} << "INSERT INTO dbo.ProductionWorkOrderRouting (WorkOrderID, OrderNo) VALUES (2, 10)";
    QTest::newRow("picking line for the same part twice")
        << QStringList{"INSERT INTO dbo.ProductionWorkOrderPickingList (WorkOrderID, StockCode) VALUES (1, 'P1')"}
        << "INSERT INTO dbo.ProductionWorkOrderPickingList (WorkOrderID, StockCode, Required) VALUES (1, 'P1', 2)";
    QTest::newRow("picking line without part")
        << QStringList{} << "INSERT INTO dbo.ProductionWorkOrderPickingList (WorkOrderID, Required) VALUES (3, 1)";
    QTest::newRow("component listed twice under one parent")
        << QStringList{"INSERT INTO dbo.InventoryComponent (StockCode, ComponentStockCode, Quantity) VALUES ('A', 'B', 1)"}
        << "INSERT INTO dbo.InventoryComponent (StockCode, ComponentStockCode, Quantity) VALUES ('A', 'B', 3)";
    QTest::newRow("part operation order used twice")
        << QStringList{"INSERT INTO dbo.InventoryOperation (StockCode, [Order]) VALUES ('A', 10)"}
        << "INSERT INTO dbo.InventoryOperation (StockCode, [Order]) VALUES ('A', 10)";
    QTest::newRow("routing plan line order used twice")
        << QStringList{"INSERT INTO dbo.ProductionRoutingPlanOperation (RoutingCode, [Order], OperationCode) VALUES ('R', 10, 'X')"}
        << "INSERT INTO dbo.ProductionRoutingPlanOperation (RoutingCode, [Order], OperationCode) VALUES ('R', 10, 'Y')";
    QTest::newRow("instruction order used twice")
        << QStringList{"INSERT INTO dbo.ProductionStandardOperationInstruction (StandardOperationCode, [Order]) VALUES ('OP', 1)"}
        << "INSERT INTO dbo.ProductionStandardOperationInstruction (StandardOperationCode, [Order]) VALUES ('OP', 1)";
    QTest::newRow("BOM node number used twice")
        << QStringList{"INSERT INTO dbo.ProductionBOMDetail (BOMCode, ID) VALUES ('B', 1)"}
        << "INSERT INTO dbo.ProductionBOMDetail (BOMCode, ID, PARENT) VALUES ('B', 1, 1)";
    QTest::newRow("BOM node without number")
        << QStringList{} << "INSERT INTO dbo.ProductionBOMDetail (BOMCode, StockCode) VALUES ('B', 'X')";
    QTest::newRow("move without date")
        << QStringList{} << "INSERT INTO dbo.ProductionLaborFeedbackMove (RecordID, StockCode, ReceiptNo) VALUES (1, 'P', 0)";
    QTest::newRow("move without receipt number")
        << QStringList{} << "INSERT INTO dbo.ProductionLaborFeedbackMove (RecordID, MoveDate, StockCode) VALUES (1, '2025-01-02 10:00:00', 'P')";
    QTest::newRow("reject without defect code")
        << QStringList{} << "INSERT INTO dbo.ProductionLaborFeedbackDefect (RecordID, StockCode) VALUES (1, 'P')";
    QTest::newRow("downtime without start")
        << QStringList{} << "INSERT INTO dbo.ProductionLaborFeedbackDowntime (RecordID, BreakdownCode) VALUES (1, 'MECH')";
    QTest::newRow("second values row for one feedback record")
        << QStringList{"INSERT INTO dbo.ProductionLaborFeedbackFlexible (RecordID, Field1) VALUES (7, 'a')"}
        << "INSERT INTO dbo.ProductionLaborFeedbackFlexible (RecordID, Field1) VALUES (7, 'b')";
    // RecordID is the key of work orders, so a second row with the same RecordID fails even though
    // its WorkOrderNo differs.
    QTest::newRow("work order number drawn twice")
        << QStringList{"INSERT INTO dbo.ProductionWorkOrder (RecordID, WorkOrderNo) VALUES (1, 100)"}
        << "INSERT INTO dbo.ProductionWorkOrder (RecordID, WorkOrderNo) VALUES (1, 101)";
    QTest::newRow("part without unit")
        << QStringList{} << "INSERT INTO dbo.Inventory (StockCode, InventoryName) VALUES ('NOUNIT', 'x')";
    QTest::newRow("user without name")
        << QStringList{} << "INSERT INTO dbo.[User] (Password) VALUES ('x')";
    QTest::newRow("second picture for one machine")
        << QStringList{"INSERT INTO dbo.EquipmentPicture (EquipmentCode) VALUES ('M1')"}
        << "INSERT INTO dbo.EquipmentPicture (EquipmentCode) VALUES ('M1')";
}

void tst_Schema::refusedRows()
{
    QFETCH(QStringList, setup);
    QFETCH(QString, refused);
    QString error;
    for (const QString& statement : setup) {
        QVERIFY2(run(statement, &error), qPrintable(error));
    }
    // Only the failure matters here, so the error text is not collected.
    QVERIFY2(!run(refused), "the database stored a row it must refuse");
}

// Every statement in a row must succeed, including exact repeats, because these tables keep no key
// or unique rule on the repeated columns.
void tst_Schema::acceptedRows_data()
{
    QTest::addColumn<QStringList>("statements");

    const auto twice = [](const QString& statement) { return QStringList{statement, statement}; };
    // Feedback detail rows have no key of their own: the same entry twice is two entries.
    QTest::newRow("identical moves") << twice("INSERT INTO dbo.ProductionLaborFeedbackMove (RecordID, MoveDate, StockCode, ReceiptNo) VALUES (50, '2025-01-02 10:00:00', 'P', 0)");
    QTest::newRow("identical rejects") << twice("INSERT INTO dbo.ProductionLaborFeedbackDefect (RecordID, StockCode, DefectCode) VALUES (50, 'P', 'DIM')");
    QTest::newRow("identical downtimes") << twice("INSERT INTO dbo.ProductionLaborFeedbackDowntime (RecordID, BreakdownCode, DownTime) VALUES (50, 'MECH', '2025-01-02 10:00:00')");
    // Rights rows may repeat an area (the later one wins at login); the fifth standard row has an empty area.
    QTest::newRow("rights row repeated") << twice("INSERT INTO dbo.ProductionAuthority (UserName, ScreenName, Authority) VALUES ('u', 'Work Orders', 'None')");
    QTest::newRow("rights row with empty area") << QStringList{"INSERT INTO dbo.ProductionAuthority (UserName, ScreenName, Authority) VALUES ('u', '', 'Read only')"};
    // WorkOrderNo may repeat as long as each row has its own RecordID.
    QTest::newRow("typed work order number repeated")
        << QStringList{"INSERT INTO dbo.ProductionWorkOrder (RecordID, WorkOrderNo) VALUES (501, 500)",
                       "INSERT INTO dbo.ProductionWorkOrder (RecordID, WorkOrderNo) VALUES (502, 500)"};
    // A StockCode of 25 characters must fit its column.
    QTest::newRow("code of the full width")
        << QStringList{"INSERT INTO dbo.Inventory (StockCode, UnitCode) VALUES ('ABCDEFGHIJKLMNOPQRSTUVWXY', 'PCS')"};
}

void tst_Schema::acceptedRows()
{
    QFETCH(QStringList, statements);
    QString error;
    for (const QString& statement : statements) {
        QVERIFY2(run(statement, &error), qPrintable(error));
    }
}

// Each entry is "table|column"; Role's key is RoleID and the other tables use ID. Two inserts name
// only the text column, so the database must assign the keys, and the second must be greater than
// the first, which must be positive.
void tst_Schema::identityAssignsIncreasingIds()
{
    const QStringList tables{"ProductionWorkOrderType|WorkOrderType", "ProductionLaborFeedbackType|FeedbackType",
                             "ProductionOperationType|OperationType", "ProductionRoutingType|RoutingType",
                             "ProductionBOMType|BOMType", "Role|RoleDescription"};
    for (const QString& entry : tables) {
        const QString table = entry.section(u'|', 0, 0);
        const QString column = entry.section(u'|', 1, 1);
        const QString id = table == u"Role" ? u"RoleID"_qs : u"ID"_qs;
        QString error;
        QVERIFY2(run(QStringLiteral("INSERT INTO dbo.%1 (%2) VALUES ('first')").arg(table, column), &error), qPrintable(error));
        QVERIFY2(run(QStringLiteral("INSERT INTO dbo.%1 (%2) VALUES ('second')").arg(table, column), &error), qPrintable(error));
        const int first = single(QStringLiteral("SELECT %1 FROM dbo.%2 WHERE %3 = 'first'").arg(id, table, column)).toInt();
        const int second = single(QStringLiteral("SELECT %1 FROM dbo.%2 WHERE %3 = 'second'").arg(id, table, column)).toInt();
        QVERIFY2(first > 0, qPrintable(table));
        QVERIFY2(second > first, qPrintable(table));
    }
}

void tst_Schema::floatRoundTripsExactly()
{
    // Each value is bound as a double under RecordIDs 901 to 904, because of the pre-increment
    // from 900, and read back by single for comparison.
    const double values[] = {0.1 + 0.2, 1.0 / 3.0, 123456789.123456789, -2.5e-9};
    int recordId = 900;
    for (double value : values) {
        QSqlQuery insert(m_db->connection().database());
        insert.prepare("INSERT INTO dbo.ProductionLaborFeedback (RecordID, Quantity) VALUES (?, ?)");
        insert.addBindValue(++recordId);
        insert.addBindValue(value);
        QVERIFY2(insert.exec(), qPrintable(insert.lastError().text()));
        const double back = single(QStringLiteral("SELECT Quantity FROM dbo.ProductionLaborFeedback WHERE RecordID = %1").arg(recordId)).toDouble();
        QCOMPARE(back, value);
    }
}

void tst_Schema::dateTimeRoundTrips()
{
    // The moment is bound in the dialect's stored form, read back raw, and turned back into a
    // QDateTime through fromDatabase, which must give the same date and time.
    const QDateTime moment(QDate(2025, 3, 4), QTime(22, 15, 30));
    QSqlQuery insert(m_db->connection().database());
    insert.prepare("INSERT INTO dbo.ProductionLaborFeedback (RecordID, StartTime) VALUES (950, ?)");
    insert.addBindValue(m_db->connection().dialect().toDatabase(moment, FieldType::DateTime));
    QVERIFY2(insert.exec(), qPrintable(insert.lastError().text()));
    const QVariant stored = single("SELECT StartTime FROM dbo.ProductionLaborFeedback WHERE RecordID = 950");
    QCOMPARE(m_db->connection().dialect().fromDatabase(stored, FieldType::DateTime).toDateTime(), moment);
    if (!m_db->isPostgres()) {
        // Stored as sortable ISO text.
        QCOMPARE(stored.toString(), QStringLiteral("2025-03-04 22:15:30"));
    }
}

// split drops whole-line and trailing comments, trims each line's indentation, removes the closing
// semicolons and blank lines between statements, and keeps the statements in order, as the
// expected two entries show.
void tst_Schema::splitIgnoresCommentsAndKeepsStatements()
{
    const QStringList statements = SchemaScript::split(
        "-- heading\nCREATE TABLE dbo.A (\n  X INTEGER, -- note\n  Y TEXT\n);\n\nCREATE INDEX i ON dbo.A (X);\n");
    QCOMPARE(statements, (QStringList{"CREATE TABLE dbo.A (\nX INTEGER,\nY TEXT\n)", "CREATE INDEX i ON dbo.A (X)"}));
}

QTEST_MAIN(tst_Schema)
#include "tst_Schema.moc"
