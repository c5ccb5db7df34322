/*
 * Checks the engineering data rules through the module's cursors and helper classes, without
 * screens. Deleting a standard operation, routing plan or custom BOM must remove its lines after
 * one confirmation, and a refused delete must leave both the master and its lines in place.
 * PartRouteCopy copies a routing plan's operations into a part's operation list, and
 * ComponentLineAdder adds a component line that takes the component's unit. Each test builds its
 * own EngineeringFixture at a given access level beside a ScriptedPrompter whose recorded
 * questions, messages and errors are asserted, and results are read back from the database with
 * SQL.
 */
#include "EngineeringFixture.h"
#include "support/RefusedDeletes.h"

#include "support/ScriptedPrompter.h"
#include "engineering/ComponentLineAdder.h"
#include "engineering/PartRouteCopy.h"

#include <QtTest>

using namespace torvel;
using namespace torvel::test;

namespace {
// The stored operations of a part as "Order/OperationCode/WorkCenterCode",
// with "+" when a column a copied line must leave empty is set.
QStringList partOperations(Connection& connection, const QString& stockCode)
{
    // Rows come out sorted by Order. For example, "30/OP30/" is an operation with no work center
    // and none of the other columns set.
    return storedLines(connection,
                       {QStringLiteral("SELECT [Order], OperationCode, WorkCenterCode, PreviousOperationNeeded, "
                                       "ArriveTime, SetupTime, StandardTime, Overlap, ResourceGroupCode"),
                        QStringLiteral("FROM dbo.InventoryOperation WHERE StockCode = :Code ORDER BY [Order]")},
                       QStringLiteral(":Code"), stockCode, 8);
}

int countAll(Connection& connection, const QString& table)
{
    // The table name is spliced into the SQL, so it must be one of the fixed names these tests
    // pass.
    return scalar(connection, QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)).toInt();
}
} // namespace

class EngineeringRulesTest : public QObject {
    Q_OBJECT
private slots:
    void guardsFindEveryGuardedDataset();
    void masterDeleteTakesItsLines_data();
    void masterDeleteTakesItsLines();
    void failedMasterDeleteLeavesEverything_data();
    void failedMasterDeleteLeavesEverything();
    void routeCopiesThePlansOperations_data();
    void routeCopiesThePlansOperations();
    void routeStopsAtARefusedInsert();
    void addComponentTakesTheComponentsUnit_data();
    void addComponentTakesTheComponentsUnit();
    void addComponentWithoutChoiceStaysUnsaved();
    void refusedComponentInsertOpensNoDialog();
    void editingAComponentCodeKeepsTheUnit();
};

void EngineeringRulesTest::masterDeleteTakesItsLines_data()
{
    // Each row gives the module's cursor name, the master code, the master and line tables, the
    // key column the two tables share, and how many lines the fixture holds for that code.
    QTest::addColumn<QString>("cursor");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("masterTable");
    QTest::addColumn<QString>("lineTable");
    QTest::addColumn<QString>("keyColumn");
    QTest::addColumn<int>("lines");

    // Each master kind: one with lines, one without, one whose code has an apostrophe.
    struct Case {
        const char* name;
        const char* code;
        int lines;
    };
    // Writes one test row per Case, sharing the cursor and table columns of one master kind. Codes
    // with an apostrophe check that the code reaches the SQL quoted.
    const auto addRows = [](const QString& cursor, const QString& masterTable, const QString& lineTable,
                            const QString& keyColumn, std::initializer_list<Case> cases) {
        for (const Case& row : cases) {
            QTest::newRow(row.name) << cursor << QString::fromUtf8(row.code) << masterTable << lineTable << keyColumn
                                    << row.lines;
        }
    };
    addRows(QStringLiteral("StdOperationTable"), QStringLiteral("dbo.ProductionStandardOperation"),
            QStringLiteral("dbo.ProductionStandardOperationInstruction"), QStringLiteral("StandardOperationCode"),
            {{"operation with instructions", "OP10", 3},
             {"operation without instructions", "OP30", 0},
             {"operation code with an apostrophe", "D'OR", 1}});
    addRows(QStringLiteral("RoutingTable"), QStringLiteral("dbo.ProductionRoutingPlan"),
            QStringLiteral("dbo.ProductionRoutingPlanOperation"), QStringLiteral("RoutingCode"),
            {{"plan with lines", "R1", 3}, {"plan without lines", "R2", 0}, {"plan code with an apostrophe", "R'3", 1}});
    addRows(QStringLiteral("BOMTable"), QStringLiteral("dbo.ProductionBOM"), QStringLiteral("dbo.ProductionBOMDetail"),
            QStringLiteral("BOMCode"),
            {{"custom BOM with nodes", "B1", 3},
             {"custom BOM without nodes", "B2", 0},
             {"custom BOM code with an apostrophe", "B'3", 1}});
}

void EngineeringRulesTest::masterDeleteTakesItsLines()
{
    QFETCH(QString, cursor);
    QFETCH(QString, code);
    QFETCH(QString, masterTable);
    QFETCH(QString, lineTable);
    QFETCH(QString, keyColumn);
    QFETCH(int, lines);
    ScriptedPrompter prompter;
    EngineeringFixture f;
    TableCursor& master = f.module->cursor(cursor);
    // Counted beforehand so the last check can prove that no other master's lines went. For
    // example, OP10 has 3 lines, so the table must end with allLines - 3 rows.
    const int allLines = countAll(f.connection(), lineTable);
    QCOMPARE(countWhere(f.connection(), lineTable, keyColumn, code), lines);

    QVERIFY(master.locate(code));
    bool removed = false;
    TORVEL_VERIFY_SQL(removed = master.remove());
    QVERIFY(removed);

    // Exactly one question is asked: the confirmation of the delete.
    QCOMPARE(prompter.questions.size(), 1);
    QCOMPARE(countWhere(f.connection(), masterTable, keyColumn, code), 0);
    QCOMPARE(countWhere(f.connection(), lineTable, keyColumn, code), 0);
    QCOMPARE(countAll(f.connection(), lineTable), allLines - lines);
}

void EngineeringRulesTest::failedMasterDeleteLeavesEverything_data()
{
    // Runs over the same masters as the successful delete.
    masterDeleteTakesItsLines_data();
}

void EngineeringRulesTest::failedMasterDeleteLeavesEverything()
{
    QFETCH(QString, cursor);
    QFETCH(QString, code);
    QFETCH(QString, masterTable);
    QFETCH(QString, lineTable);
    QFETCH(QString, keyColumn);
    QFETCH(int, lines);
    ScriptedPrompter prompter;
    EngineeringFixture f;
    // mid(4) drops the leading "dbo." from the table name, so "dbo.ProductionBOM" becomes
    // "ProductionBOM".
    refuseRowDeletes(f.db, masterTable.mid(4));
    TableCursor& master = f.module->cursor(cursor);
    QVERIFY(master.locate(code));

    // The failure comes out as a DatabaseError from remove, not as a false return.
    QVERIFY_THROWS_EXCEPTION(DatabaseError, master.remove());

    QCOMPARE(master.value(keyColumn).toString(), code);
    QCOMPARE(countWhere(f.connection(), masterTable, keyColumn, code), 1);
    // The lines are still all there, so the line delete did not remain once the master's delete
    // failed.
    QCOMPARE(countWhere(f.connection(), lineTable, keyColumn, code), lines);
}

void EngineeringRulesTest::routeCopiesThePlansOperations_data()
{
    // Columns: the part, the plans copied one after another, the count returned by the last copy,
    // and the part's stored operations at the end.
    QTest::addColumn<QString>("part");
    QTest::addColumn<QStringList>("plans");
    QTest::addColumn<int>("lastAdded");
    QTest::addColumn<QStringList>("stored");
    const QStringList planR1 = {"10/OP10/WC1", "20/OP20/WC2", "30/OP30/"};
    QTest::newRow("once") << "C-1" << QStringList{"R1"} << 3 << planR1;
    // The second copy of R1 finds orders 10, 20 and 30 taken and returns 0, leaving the first
    // copy's lines.
    QTest::newRow("twice: the same orders are refused") << "C-1" << QStringList{"R1", "R1"} << 0 << planR1;
    QTest::newRow("a plan without lines") << "C-1" << QStringList{"R2"} << 0 << QStringList{};
    QTest::newRow("no plan chosen") << "C-1" << QStringList{""} << 0 << QStringList{};
    QTest::newRow("a line the database refuses is skipped")
        << "P-100" << QStringList{"R1"} << 2 << QStringList{"10/OP10/WC1", "20/OP99/", "30/OP30/"};
    QTest::newRow("plan code with an apostrophe") << "C-1" << QStringList{"R'3"} << 1 << QStringList{"10/OP10/WC1"};
    // Order 10 stays as R4 left it; R1 then adds only orders 20 and 30, so the last count is 2.
    QTest::newRow("existing operations stay")
        << "C-1" << QStringList{"R4", "R1"} << 2 << QStringList{"10/OP20/WC2", "20/OP20/WC2", "30/OP30/"};
}

void EngineeringRulesTest::routeCopiesThePlansOperations()
{
    QFETCH(QString, part);
    QFETCH(QStringList, plans);
    QFETCH(int, lastAdded);
    QFETCH(QStringList, stored);
    ScriptedPrompter prompter;
    EngineeringFixture f;
    EngineeringData& data = f.data();
    QVERIFY(data.PartTable->locate(part));
    QVERIFY(data.PartTable->edit());
    // The copy reads the chosen plan through the routing lookup query, takes the part from the
    // part cursor, which is put into edit first, and writes into the part's operations cursor.
    PartRouteCopy route(*data.RouitingLooQuery, *data.PartTable, *data.PartOperationsTable);

    // -1 matches no expected count, so the compare fails unless copy actually ran and returned.
    int added = -1;
    for (const QString& plan : plans) {
        TORVEL_VERIFY_SQL(added = route.copy(plan));
    }

    QCOMPARE(added, lastAdded);
    QCOMPARE(partOperations(f.connection(), part), stored);
    // After copying, the operations cursor is back in Browse and holds exactly the stored lines.
    QCOMPARE(data.PartOperationsTable->state(), TableCursor::State::Browse);
    QCOMPARE(data.PartOperationsTable->rowCount(), stored.size());
    QVERIFY(prompter.messages.isEmpty());
    QVERIFY(prompter.errors.isEmpty());
}

// At the "Update" level the insert is refused. The copy returns 0, stores nothing, and shows the
// access-denied message once. The part is not put into edit here.
void EngineeringRulesTest::routeStopsAtARefusedInsert()
{
    ScriptedPrompter prompter;
    EngineeringFixture f(QStringLiteral("Update"));
    EngineeringData& data = f.data();
    QVERIFY(data.PartTable->locate(QStringLiteral("C-1")));
    PartRouteCopy route(*data.RouitingLooQuery, *data.PartTable, *data.PartOperationsTable);

    int added = -1;
    TORVEL_VERIFY_SQL(added = route.copy(QStringLiteral("R1")));

    QCOMPARE(added, 0);
    QCOMPARE(partOperations(f.connection(), QStringLiteral("C-1")), QStringList{});
    QCOMPARE(prompter.messages, QStringList{f.messages.text(u"StrAccessdenied")});
}

void EngineeringRulesTest::addComponentTakesTheComponentsUnit_data()
{
    QTest::addColumn<QString>("component");
    QTest::addColumn<QString>("unit");
    // Each row gives a component code and the unit that the new line must take from that
    // component.
    QTest::newRow("kilogram part") << "C-2" << "KG";
    QTest::newRow("code with an apostrophe") << "O'RING-7" << "PCS";
}

void EngineeringRulesTest::addComponentTakesTheComponentsUnit()
{
    QFETCH(QString, component);
    QFETCH(QString, unit);
    ScriptedPrompter prompter;
    EngineeringFixture f;
    EngineeringData& data = f.data();
    QVERIFY(data.PartTable->locate(QStringLiteral("P-100")));
    QVERIFY(data.PartTable->edit());
    int dialogs = 0;

    bool added = false;
    // The callback replaces the part dialog and returns the component code; counting its calls
    // shows that it is asked exactly once.
    TORVEL_VERIFY_SQL(added = ComponentLineAdder(*data.ComponentListTable).add([&] {
        ++dialogs;
        return component;
    }));

    QVERIFY(added);
    QCOMPARE(dialogs, 1);
    QCOMPARE(data.ComponentListTable->state(), TableCursor::State::Browse);
    // P-100's one existing line plus the new one.
    QCOMPARE(data.ComponentListTable->rowCount(), 2);
    Query stored(f.connection());
    stored.setLines({QStringLiteral("SELECT UnitCode, Quantity FROM dbo.InventoryComponent"),
                     QStringLiteral("WHERE StockCode = 'P-100' AND ComponentStockCode = :Code")});
    stored.bind(QStringLiteral(":Code"), component);
    stored.open();
    QVERIFY(stored.next());
    QCOMPARE(stored.value(0).toString(), unit);
    // Quantity is left null on the new line.
    QVERIFY(stored.value(1).isNull());
}

void EngineeringRulesTest::addComponentWithoutChoiceStaysUnsaved()
{
    ScriptedPrompter prompter;
    EngineeringFixture f;
    EngineeringData& data = f.data();
    QVERIFY(data.PartTable->locate(QStringLiteral("C-1")));
    QVERIFY(data.PartTable->edit());

    try {
        // An empty code makes the post fail with a DatabaseError whose text names
        // ComponentStockCode. The cursor is left in Insert, and nothing is stored for C-1.
        ComponentLineAdder(*data.ComponentListTable).add([] { return QString(); });
        QFAIL("a line without component was stored");
    } catch (const DatabaseError& error) {
        QVERIFY2(error.userText().contains(QLatin1String("ComponentStockCode")), qPrintable(error.userText()));
    }
    QCOMPARE(data.ComponentListTable->state(), TableCursor::State::Insert);
    QCOMPARE(countWhere(f.connection(), QStringLiteral("dbo.InventoryComponent"), QStringLiteral("StockCode"),
                        QStringLiteral("C-1")),
             0);
}

void EngineeringRulesTest::refusedComponentInsertOpensNoDialog()
{
    ScriptedPrompter prompter;
    EngineeringFixture f(QStringLiteral("Update"));
    EngineeringData& data = f.data();
    QVERIFY(data.PartTable->locate(QStringLiteral("P-100")));
    QVERIFY(data.PartTable->edit());
    int dialogs = 0;

    // At the "Update" level the insert is refused before the callback runs, so no dialog is
    // counted and add returns false.
    const bool added = ComponentLineAdder(*data.ComponentListTable).add([&] {
        ++dialogs;
        return QStringLiteral("C-2");
    });

    QVERIFY(!added);
    QCOMPARE(dialogs, 0);
    QCOMPARE(data.ComponentListTable->state(), TableCursor::State::Browse);
    QCOMPARE(prompter.messages, QStringList{f.messages.text(u"StrAccessdenied")});
}

// Editing the code of an existing line keeps its UnitCode PCS, both in the cursor and in the
// table, even though the new component's main unit, shown by the lookup, is KG.
void EngineeringRulesTest::editingAComponentCodeKeepsTheUnit()
{
    ScriptedPrompter prompter;
    EngineeringFixture f;
    TableCursor& lines = *f.data().ComponentListTable;
    QVERIFY(f.data().PartTable->locate(QStringLiteral("P-100")));
    QVERIFY(lines.edit());
    lines.setValue(u"ComponentStockCode", QStringLiteral("C-2"));
    TORVEL_VERIFY_SQL(lines.post());

    QCOMPARE(lines.value(u"UnitCode").toString(), QStringLiteral("PCS"));
    QCOMPARE(lines.value(u"MainUnitCodeLookup").toString(), QStringLiteral("KG"));
    QCOMPARE(scalar(f.connection(), QStringLiteral("SELECT UnitCode FROM dbo.InventoryComponent "
                                                   "WHERE ComponentStockCode = 'C-2'"))
                 .toString(),
             QStringLiteral("PCS"));
}

void EngineeringRulesTest::guardsFindEveryGuardedDataset()
{
    TestDatabase db;
    ProductionDataModule module;
    // The module is loaded by hand from a bare TestDatabase, with no fixture and no handlers.
    module.loadWith(db.definition(), db.parameters());
    const LoginSession session;
    const MessageTable messages = productionMessages();
    // install returns the names of the guarded datasets it could not find. Each of the nine
    // engineering names must be absent from that list, compared without case, and must also be
    // findable in the module.
    const QStringList missing = RecordGuards::install(module, session, messages);
    for (const char* name : {"PartTable", "ComponentListTable", "PartOperationsTable", "RoutingTable",
                                "RoutingOperationTable", "StdOperationTable", "StdOperInstructionTable", "BOMTable",
                                "BOMDetailTable"}) {
        QVERIFY2(!missing.contains(QLatin1String(name), Qt::CaseInsensitive), name);
        QVERIFY2(module.findCursor(QString::fromLatin1(name)), name);
    }
}

QTEST_MAIN(EngineeringRulesTest)
#include "tst_EngineeringRules.moc"
