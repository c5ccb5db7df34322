/*
 * Tests the three work order query screens: Work Order, Parts and Operations. statementForBoxes
 * builds a QueryStatement from typed texts without a database and compares its SQL lines and bound
 * parameters. The other tests seed queryFixtureRows into a ModuleFixture, type into a
 * QueryScreen's filter boxes, press the query, and read the result grid plus the prompter's
 * messages and errors. The double-click tests show the screen and check that a grid row moves the
 * module's work order cursor and emits recordOpened.
 */
#include "support/ProductionFixture.h"
#include "support/ScriptedPrompter.h"
#include "screens/QueryScreenTesting.h"

#include "data/WorkOrderData.h"
#include "screens/QueryStatement.h"
#include "widgets/DateText.h"
#include "workorders/WorkOrderQueries.h"

#include <QSignalSpy>
#include <QTest>

using namespace torvel;
using namespace torvel::test;

namespace {
// Three work orders on two days, one with an apostrophe in product and lot;
// picking lines on two of them; routing lines, one naming no known operation.
QStringList queryFixtureRows()
{
    // Order 3 has no department, so a department filter of D1 matches only orders 1 and 2. The
    // routing line with XXX has no ProductionStandardOperation row. Doubled quotes store the
    // values O'BRIEN-1 and O'LOT.
    return {
        "INSERT INTO dbo.InventoryUnitOfMeasurement (UnitCode, UnitName) VALUES ('PCS', 'Pieces')",
        "INSERT INTO dbo.Inventory (StockCode, InventoryName, UnitCode) VALUES ('P-100', 'Gear housing', 'PCS')",
        "INSERT INTO dbo.Inventory (StockCode, InventoryName, UnitCode) VALUES ('O''BRIEN-1', 'Bracket', 'PCS')",
        "INSERT INTO dbo.Inventory (StockCode, InventoryName, UnitCode) VALUES ('C-1', 'Steel sheet', 'PCS')",
        "INSERT INTO dbo.Department (DepartmentNo, DepartmentName) VALUES ('D1', 'Assembly')",
        "INSERT INTO dbo.ProductionRoutingPlan (RoutingCode, RoutingDescription) VALUES ('R1', 'Housing route')",
        "INSERT INTO dbo.ProductionStandardOperation (StandardOperationCode, StandardOperationName) "
        "VALUES ('CUT', 'Cutting')",
        "INSERT INTO dbo.ProductionStandardOperation (StandardOperationCode, StandardOperationName) "
        "VALUES ('WELD', 'Welding')",
        "INSERT INTO dbo.ProductionWorkOrder (RecordID, WorkOrderNo, StockCode, ScheduledDate, Status, Priority, LotNo, "
        "DepartmentNo, RoutingCode, WorkOrderTypeID, Quantity) "
        "VALUES (1, 25001, 'P-100', '2025-03-06 00:00:00', 'Pending', 'High', 'L-1', 'D1', 'R1', 2, 10)",
        "INSERT INTO dbo.ProductionWorkOrder (RecordID, WorkOrderNo, StockCode, ScheduledDate, Status, Priority, LotNo, "
        "DepartmentNo, RoutingCode, WorkOrderTypeID, Quantity) "
        "VALUES (2, 25002, 'O''BRIEN-1', '2025-03-06 14:30:00', 'Active', 'Normal', 'O''LOT', 'D1', 'R1', 3, 5)",
        "INSERT INTO dbo.ProductionWorkOrder (RecordID, WorkOrderNo, StockCode, ScheduledDate, Status, Priority, LotNo, "
        "WorkOrderTypeID, Quantity) "
        "VALUES (3, 25003, 'P-100', '2025-03-07 00:00:00', 'Completed', 'Low', 'L-3', 2, 1)",
        "INSERT INTO dbo.ProductionWorkOrderPickingList (WorkOrderID, StockCode, Required, UnitCode) "
        "VALUES (1, 'C-1', 2.5, 'PCS')",
        "INSERT INTO dbo.ProductionWorkOrderPickingList (WorkOrderID, StockCode, Required, UnitCode) "
        "VALUES (1, 'O''BRIEN-1', 1, 'PCS')",
        "INSERT INTO dbo.ProductionWorkOrderPickingList (WorkOrderID, StockCode, Required, UnitCode) "
        "VALUES (3, 'C-1', 4, 'PCS')",
        "INSERT INTO dbo.ProductionWorkOrderRouting (WorkOrderID, OrderNo, OperationCode, MachineCode) "
        "VALUES (1, 10, 'CUT', 'M1')",
        "INSERT INTO dbo.ProductionWorkOrderRouting (WorkOrderID, OrderNo, OperationCode) VALUES (1, 20, 'WELD')",
        "INSERT INTO dbo.ProductionWorkOrderRouting (WorkOrderID, OrderNo, OperationCode) VALUES (2, 10, 'CUT')",
        "INSERT INTO dbo.ProductionWorkOrderRouting (WorkOrderID, OrderNo, OperationCode) VALUES (3, 10, 'XXX')",
    };
}

using Boxes = QList<QPair<QString, QString>>;   // box objectName, typed text

// Finds the definition whose caption matches among WorkOrderQueries::all(). An unknown caption
// ends the whole test process through qFatal instead of failing one row.
const QueryDefinition& definitionNamed(const QString& caption)
{
    for (const QueryDefinition* definition : WorkOrderQueries::all()) {
        if (definition->caption == caption) {
            return *definition;
        }
    }
    qFatal("no query screen %s", qPrintable(caption));
}

// Produces one text per filter, in the definition's filter order, which is the list
// QueryStatement::build takes. A box matching no filter is ignored, a filter with no box gets an
// empty text, and if a name appears twice the last text wins.
QStringList textsFor(const QueryDefinition& definition, const Boxes& boxes)
{
    QStringList texts;
    for (const QueryFilter& filter : definition.filters) {
        QString text;
        for (const auto& [name, typed] : boxes) {
            if (name == filter.objectName) {
                text = typed;
            }
        }
        texts << text;
    }
    return texts;
}
} // namespace

class WorkOrderQueriesTest : public QObject {
    Q_OBJECT
private slots:
    void statementForBoxes_data();
    void statementForBoxes();
    void resultsOnTheDatabase_data();
    void resultsOnTheDatabase();
    void refusedBoxesRunNothing_data();
    void refusedBoxesRunNothing();
    void operationsQueryShowsTheDepartment();
    void doubleClickOpensTheWorkOrder();
    void doubleClickOnAVanishedWorkOrderStays();
};

// Each row lists only the condition lines expected after the definition's base lines, plus their
// parameters. Conditions come out in filter order whatever order the boxes are given, and the
// strings are compared exactly, spacing included.
void WorkOrderQueriesTest::statementForBoxes_data()
{
    QTest::addColumn<QString>("screen");
    QTest::addColumn<Boxes>("boxes");
    QTest::addColumn<QStringList>("conditions");
    QTest::addColumn<QVariantMap>("parameters");

    QTest::newRow("nothing filled") << "Work Order Query" << Boxes{} << QStringList{} << QVariantMap{};
    QTest::newRow("work order: product and status, in the table's order")
        << "Work Order Query"
        << Boxes{{"WOQueryStatusCombo", "Pending"}, {"WOQueryProductEdit", "O'BRIEN-1"}}
        << QStringList{"AND dbo.ProductionWorkOrder.StockCode =:F1", "AND  dbo.ProductionWorkOrder.Status = :F10"}
        << QVariantMap{{"F1", "O'BRIEN-1"}, {"F10", "Pending"}};
    // Dates bind as QDateTime: a bare date gives midnight and "2025-03-07 12:15" keeps its time.
    // Number boxes bind as qlonglong.
    QTest::newRow("work order: both dates, type and number")
        << "Work Order Query"
        << Boxes{{"WOQueryStartDateEdit", "2025-03-06"}, {"WOQueryEndDateEdit", "2025-03-07 12:15"},
                 {"WOQueryWorkOrderTypeEdit", "2"}, {"WOQueryWorkOrderNoEdit", "25001"}}
        << QStringList{"AND dbo.ProductionWorkOrder.ScheduledDate >=:F2", "AND dbo.ProductionWorkOrder.ScheduledDate <=:F3",
                       "AND dbo.ProductionWorkOrder.WorkOrderTypeID =:F4", "AND dbo.ProductionWorkOrder.WorkOrderNo =:F6"}
        << QVariantMap{{"F2", QDateTime(QDate(2025, 3, 6), QTime(0, 0))},
                       {"F3", QDateTime(QDate(2025, 3, 7), QTime(12, 15))}, {"F4", qlonglong(2)}, {"F6", qlonglong(25001)}};
    // The lot text "L 1 " is bound exactly as typed, with its inner and trailing spaces.
    QTest::newRow("work order: routing, department, priority")
        << "Work Order Query"
        << Boxes{{"WOQueryRoutingEdit", "R1"}, {"WOQueryDepartmentEdit", "D1"}, {"WOQueryPriorityCombo", "High"},
                 {"WOQueryLotNoEdit", "L 1 "}}
        << QStringList{"AND dbo.ProductionWorkOrder.LotNo =:F5", "AND dbo.ProductionWorkOrder.RoutingCode =:F7",
                       "AND dbo.ProductionWorkOrder.DepartmentNo =:F8", "AND  dbo.ProductionWorkOrder.Priority = :F9"}
        << QVariantMap{{"F5", "L 1 "}, {"F7", "R1"}, {"F8", "D1"}, {"F9", "High"}};
    // On the Parts screen the status filter precedes the priority filter, so F9 is status and F10
    // priority, although the boxes list priority first.
    QTest::newRow("parts: status comes before priority")
        << "Parts Query"
        << Boxes{{"WOPartQueryPriorityCombo", "Low"}, {"WOPartQueryStatusCombo", "Active"},
                 {"WOPartQueryComponentPartEdit", "C-1"}}
        << QStringList{"AND dbo.ProductionWorkOrderPickingList.StockCode =:F7",
                       "AND  dbo.ProductionWorkOrder.Status = :F9", "AND  dbo.ProductionWorkOrder.Priority = :F10"}
        << QVariantMap{{"F7", "C-1"}, {"F9", "Active"}, {"F10", "Low"}};
    QTest::newRow("operations: operation, machine, routing, status")
        << "Operations Query"
        << Boxes{{"WOOperationQueryStatusCombo", "Pending"}, {"WOOperationQueryRoutingEdit", "R1"},
                 {"WOOperationQueryMachineEdit", "M1"}, {"WOOperationQueryOperationEdit", "CUT"},
                 {"WOOperationQueryDepartmentEdit", "D1"}}
        << QStringList{"AND dbo.ProductionWorkOrderRouting.OperationCode =:F7",
                       "AND dbo.ProductionWorkOrder.DepartmentNo =:F8",
                       "AND dbo.ProductionWorkOrderRouting.MachineCode =:F9",
                       "AND  dbo.ProductionWorkOrder.RoutingCode =:F10", "AND  dbo.ProductionWorkOrder.Status = :F11"}
        << QVariantMap{{"F7", "CUT"}, {"F8", "D1"}, {"F9", "M1"}, {"F10", "R1"}, {"F11", "Pending"}};
}

void WorkOrderQueriesTest::statementForBoxes()
{
    QFETCH(QString, screen);
    QFETCH(Boxes, boxes);
    QFETCH(QStringList, conditions);
    QFETCH(QVariantMap, parameters);
    const QueryDefinition& definition = definitionNamed(screen);
    const QueryStatement statement = QueryStatement::build(definition, textsFor(definition, boxes));
    QVERIFY(statement.isValid());
    QCOMPARE(statement.lines().mid(0, definition.baseLines.size()), definition.baseLines);
    QCOMPARE(statement.lines().mid(definition.baseLines.size()), conditions);
    QCOMPARE(statement.parameters(), parameters);
}

// Expected results list WorkOrderNo per grid row in grid order, so a work order repeats once per
// matching picking or routing line.
void WorkOrderQueriesTest::resultsOnTheDatabase_data()
{
    QTest::addColumn<QString>("screen");
    QTest::addColumn<Boxes>("boxes");
    QTest::addColumn<QStringList>("workOrders");

    // Formats 6 March 2025 in DateText's date mode to check that the start box also reads that
    // format, not only yyyy-MM-dd.
    const QString shortDate = DateText::text(QDate(2025, 3, 6).startOfDay(), DateText::Mode::Date);
    QTest::newRow("every work order") << "Work Order Query" << Boxes{} << QStringList{"25001", "25002", "25003"};
    QTest::newRow("status Pending") << "Work Order Query" << Boxes{{"WOQueryStatusCombo", "Pending"}}
                                    << QStringList{"25001"};
    // An end date without a time means 2025-03-06 00:00. Order 25002, at 14:30 that day, falls
    // outside, so only 25001 at midnight matches; with 23:59 both do.
    QTest::newRow("upper bound is midnight at the start of the day")
        << "Work Order Query" << Boxes{{"WOQueryEndDateEdit", "2025-03-06"}} << QStringList{"25001"};
    QTest::newRow("upper bound with a time")
        << "Work Order Query" << Boxes{{"WOQueryEndDateEdit", "2025-03-06 23:59"}} << QStringList{"25001", "25002"};
    QTest::newRow("lower bound in the short date format")
        << "Work Order Query" << Boxes{{"WOQueryStartDateEdit", shortDate}} << QStringList{"25001", "25002", "25003"};
    QTest::newRow("product with an apostrophe")
        << "Work Order Query" << Boxes{{"WOQueryProductEdit", "O'BRIEN-1"}} << QStringList{"25002"};
    QTest::newRow("lot with an apostrophe") << "Work Order Query" << Boxes{{"WOQueryLotNoEdit", "O'LOT"}}
                                            << QStringList{"25002"};
    QTest::newRow("work order number") << "Work Order Query" << Boxes{{"WOQueryWorkOrderNoEdit", "25003"}}
                                       << QStringList{"25003"};
    QTest::newRow("work order type") << "Work Order Query" << Boxes{{"WOQueryWorkOrderTypeEdit", "2"}}
                                     << QStringList{"25001", "25003"};
    QTest::newRow("department") << "Work Order Query" << Boxes{{"WOQueryDepartmentEdit", "D1"}}
                                << QStringList{"25001", "25002"};
    // Order 1 has two picking lines and order 3 one, giving 25001 twice and 25003 once; order 2
    // has none.
    QTest::newRow("every picking line") << "Parts Query" << Boxes{} << QStringList{"25001", "25001", "25003"};
    QTest::newRow("component with an apostrophe")
        << "Parts Query" << Boxes{{"WOPartQueryComponentPartEdit", "O'BRIEN-1"}} << QStringList{"25001"};
    // Of the four routing lines, the one on order 3 naming XXX does not appear, leaving 25001
    // twice and 25002 once.
    QTest::newRow("routing lines with a known operation")
        << "Operations Query" << Boxes{} << QStringList{"25001", "25001", "25002"};
    QTest::newRow("operation CUT") << "Operations Query" << Boxes{{"WOOperationQueryOperationEdit", "CUT"}}
                                   << QStringList{"25001", "25002"};
    QTest::newRow("machine") << "Operations Query" << Boxes{{"WOOperationQueryMachineEdit", "M1"}}
                             << QStringList{"25001"};
}

void WorkOrderQueriesTest::resultsOnTheDatabase()
{
    QFETCH(QString, screen);
    QFETCH(Boxes, boxes);
    QFETCH(QStringList, workOrders);
    ModuleFixture f(queryFixtureRows());
    ScriptedPrompter prompter;
    QueryScreen query(*f.module, definitionNamed(screen));
    for (const auto& [name, text] : boxes) {
        typeInto(query, name, text);
    }
    pressQuery(query);
    // Any error or message recorded by the prompter fails the row, so a refused box cannot pass
    // with an empty result.
    QCOMPARE(prompter.errors, QStringList());
    QCOMPARE(prompter.messages, QStringList());
    QCOMPARE(resultColumn(query, "WorkOrderNo"), workOrders);

    // The empty status item removes the filter again.
    if (!boxes.isEmpty() && boxes.first().first.endsWith("StatusCombo")) {
        // Looks up the status combo through the filter index of the first box's name. findText of
        // an empty string selects the empty item, and querying again must return all three orders.
        auto* status = qobject_cast<QComboBox*>(query.filterBox(filterIndex(query, boxes.first().first)));
        status->setCurrentIndex(status->findText(QString()));
        pressQuery(query);
        QCOMPARE(resultColumn(query, "WorkOrderNo"), (QStringList{"25001", "25002", "25003"}));
    }
}

// Each row types one text the box refuses and expects the single message the prompter then
// records.
void WorkOrderQueriesTest::refusedBoxesRunNothing_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");

    QTest::newRow("work order number") << "WOQueryWorkOrderNoEdit" << "12a" << "'12a' in Work Order # is not a number";
    QTest::newRow("work order type") << "WOQueryWorkOrderTypeEdit" << "2.5" << "'2.5' in Work Order Type is not a number";
    QTest::newRow("start date") << "WOQueryStartDateEdit" << "2025-13-45"
                                << "'2025-13-45' in Start Date is not a date; type it as " + DateText::dateFormat()
                                       + " or yyyy-MM-dd";
    QTest::newRow("end date") << "WOQueryEndDateEdit" << "soon"
                              << "'soon' in Start Date is not a date; type it as " + DateText::dateFormat()
                                     + " or yyyy-MM-dd";
}

void WorkOrderQueriesTest::refusedBoxesRunNothing()
{
    QFETCH(QString, box);
    QFETCH(QString, text);
    QFETCH(QString, message);
    ModuleFixture f(queryFixtureRows());
    ScriptedPrompter prompter;
    QueryScreen query(*f.module, WorkOrderQueries::workOrderQuery());
    // A first query without filters shows all three orders, so the later count of zero shows the
    // refused text emptied a filled grid.
    pressQuery(query);
    QCOMPARE(query.result()->rowCount(), 3);

    typeInto(query, box, text);
    pressQuery(query);
    // Exactly one message and no error are expected, and the grid ends with no rows.
    QCOMPARE(prompter.messages, QStringList{message});
    QCOMPARE(prompter.errors, QStringList());
    QCOMPARE(query.result()->rowCount(), 0);
}

// Typing WELD matches only order 1's second routing line. That order's department D1 must show as
// Assembly in a column captioned Department.
void WorkOrderQueriesTest::operationsQueryShowsTheDepartment()
{
    ModuleFixture f(queryFixtureRows());
    ScriptedPrompter prompter;
    QueryScreen query(*f.module, WorkOrderQueries::operationsQuery());
    typeInto(query, "WOOperationQueryOperationEdit", "WELD");
    pressQuery(query);
    QCOMPARE(prompter.errors, QStringList());
    const int column = query.result()->columnOf(u"DepartmentName");
    QVERIFY(column >= 0);
    QCOMPARE(query.result()->caption(column), QString("Department"));
    QCOMPARE(query.result()->rowCount(), 1);
    QCOMPARE(query.result()->data(query.result()->index(0, column)).toString(), QString("Assembly"));
}

// Order 25003 has one picking line, so the grid holds one row; the module's work order cursor
// starts on record 1.
void WorkOrderQueriesTest::doubleClickOpensTheWorkOrder()
{
    ModuleFixture f(queryFixtureRows());
    ScriptedPrompter prompter;
    QueryScreen query(*f.module, WorkOrderQueries::partsQuery());
    // The screen is sized and shown so the grid has a visible row to double-click.
    query.resize(900, 500);
    query.show();
    typeInto(query, "WOPartQueryWorkOrderNoEdit", "25003");
    pressQuery(query);
    QCOMPARE(query.result()->rowCount(), 1);
    TableCursor& workOrders = *f.module->workOrders().WOTable;
    QCOMPARE(workOrders.value(u"RecordID").toInt(), 1);

    // A pending edit of the current work order is posted before the move.
    QVERIFY(workOrders.edit());
    workOrders.setValue(u"LotNo", "L-1 edited");
    // Expects one recordOpened carrying RecordTarget::WorkOrder. The cursor then sits on record 3,
    // and record 1's edited LotNo is in the database, read back with plain SQL.
    QSignalSpy opened(&query, &QueryScreen::recordOpened);
    doubleClickGridRow(*query.grid(), 0);
    QCOMPARE(opened.count(), 1);
    QCOMPARE(opened.at(0).at(0).value<RecordTarget>(), RecordTarget::WorkOrder);
    QCOMPARE(workOrders.value(u"RecordID").toInt(), 3);
    QCOMPARE(scalar(f.db.connection(), "SELECT LotNo FROM dbo.ProductionWorkOrder WHERE RecordID = 1").toString(),
             QString("L-1 edited"));
    QCOMPARE(prompter.errors, QStringList());
}

// Order 25002 is found, then deleted with plain SQL behind the screen. Double-clicking its row
// must leave the cursor on record 1.
void WorkOrderQueriesTest::doubleClickOnAVanishedWorkOrderStays()
{
    ModuleFixture f(queryFixtureRows());
    ScriptedPrompter prompter;
    QueryScreen query(*f.module, WorkOrderQueries::workOrderQuery());
    query.resize(900, 500);
    query.show();
    typeInto(query, "WOQueryWorkOrderNoEdit", "25002");
    pressQuery(query);
    QCOMPARE(query.result()->rowCount(), 1);
    execSql(f.db.connection(), {"DELETE FROM dbo.ProductionWorkOrder WHERE RecordID = 2"});
    TableCursor& workOrders = *f.module->workOrders().WOTable;
    QCOMPARE(workOrders.value(u"RecordID").toInt(), 1);
    doubleClickGridRow(*query.grid(), 0);
    QCOMPARE(workOrders.value(u"RecordID").toInt(), 1);
}

QTEST_MAIN(WorkOrderQueriesTest)
#include "tst_WorkOrderQueries.moc"
