/*
 * Tests the four labor feedback query screens against a small seeded database. The data-driven
 * tests first check how QueryStatement::build turns the text in each box into condition lines,
 * which follow the definition's base lines, and into parameters named F<n>. The next tests run the
 * screens on the database and compare the RecordID column. The remaining tests cover a box that
 * was cleared, a work order number that is refused, a choice dialog closed without a choice, the
 * Pareto chart, double-click navigation and CSV export. ScriptedPrompter records errors, messages
 * and dialogs, and its onExec callback answers dialogs, so no test waits on a modal window.
 */
#include "support/ProductionFixture.h"
#include "support/ScriptedPrompter.h"
#include "screens/QueryScreenTesting.h"

#include "data/WorkshopData.h"
#include "reporting/ExportDialog.h"
#include "reporting/ParetoChartDialog.h"
#include "screens/QueryStatement.h"
#include "workshop/FeedbackQueries.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using namespace torvel;
using namespace torvel::test;

namespace {
// Two work orders; four feedback records: one on each work order, one whose
// work order does not exist, one without a receipt number. Record 501 has
// three moves; a downtime of 503 names a breakdown code without a row.
QStringList feedbackQueryRows()
{
    return {
        "INSERT INTO dbo.InventoryUnitOfMeasurement (UnitCode, UnitName) VALUES ('PCS', 'Pieces')",
        "INSERT INTO dbo.Inventory (StockCode, InventoryName, UnitCode) VALUES ('P-100', 'Gear housing', 'PCS')",
        "INSERT INTO dbo.Inventory (StockCode, InventoryName, UnitCode) VALUES ('O''BRIEN-1', 'Bracket', 'PCS')",
        "INSERT INTO dbo.Inventory (StockCode, InventoryName, UnitCode) VALUES ('C-1', 'Steel sheet', 'PCS')",
        "INSERT INTO dbo.Employee (EmployeeNo, FullName) VALUES ('E1', 'Ann Smith')",
        "INSERT INTO dbo.ProductionWorkCenter (WorkCenterCode, WorkCenterName) VALUES ('WC1', 'Saw shop')",
        "INSERT INTO dbo.Equipment (EquipmentCode, Description) VALUES ('M1', 'Band saw')",
        "INSERT INTO dbo.ProductionStandardOperation (StandardOperationCode, StandardOperationName) "
        "VALUES ('CUT', 'Cutting')",
        "INSERT INTO dbo.ProductionBreakdown (BreakdownCode, BreakdownName) VALUES ('B1', 'Jam')",
        "INSERT INTO dbo.ProductionBreakdown (BreakdownCode, BreakdownName) VALUES ('B2', 'Power')",
        "INSERT INTO dbo.InspectionDefect (FailureCode, FailureDescription) VALUES ('F1', 'Scratch')",
        "INSERT INTO dbo.InspectionDefect (FailureCode, FailureDescription) VALUES ('F2', 'Dent')",
        "INSERT INTO dbo.ProductionWorkOrder (RecordID, WorkOrderNo, StockCode, ScheduledDate, Status, LotNo) "
        "VALUES (1, 25001, 'P-100', '2025-03-06 00:00:00', 'Pending', 'L-1')",
        "INSERT INTO dbo.ProductionWorkOrder (RecordID, WorkOrderNo, StockCode, ScheduledDate, Status, LotNo) "
        "VALUES (2, 25002, 'O''BRIEN-1', '2025-03-06 14:30:00', 'Active', 'O''LOT')",
        "INSERT INTO dbo.ProductionLaborFeedback (RecordID, ReceiptNo, WorkOrderNo, StockCode, OperationCode, "
        "EmployeeCode, WorkCenterCode, MachineCode, Shift, StartTime, Quantity) "
        "VALUES (501, 9001, 25001, 'P-100', 'CUT', 'E1', 'WC1', 'M1', 'A', '2025-03-06 08:00:00', 10)",
        "INSERT INTO dbo.ProductionLaborFeedback (RecordID, ReceiptNo, WorkOrderNo, StockCode, Shift, Quantity) "
        "VALUES (502, 9002, 25002, 'O''BRIEN-1', 'B', 4)",
        "INSERT INTO dbo.ProductionLaborFeedback (RecordID, ReceiptNo, WorkOrderNo, StockCode, Shift, Quantity) "
        "VALUES (503, 9003, 99999, 'P-100', 'A', 2)",
        "INSERT INTO dbo.ProductionLaborFeedback (RecordID, WorkOrderNo, StockCode, Shift) "
        "VALUES (504, 25001, 'P-100', 'A')",
        "INSERT INTO dbo.ProductionLaborFeedbackMove (RecordID, MoveDate, StockCode, Quantity, ReceiptNo) "
        "VALUES (501, '2025-03-06 09:00:00', 'C-1', 1, 1)",
        "INSERT INTO dbo.ProductionLaborFeedbackMove (RecordID, MoveDate, StockCode, Quantity, ReceiptNo) "
        "VALUES (501, '2025-03-06 10:00:00', 'C-1', 2, 2)",
        "INSERT INTO dbo.ProductionLaborFeedbackMove (RecordID, MoveDate, StockCode, Quantity, ReceiptNo) "
        "VALUES (501, '2025-03-06 11:00:00', 'O''BRIEN-1', 3, 3)",
        "INSERT INTO dbo.ProductionLaborFeedbackMove (RecordID, MoveDate, StockCode, Quantity, ReceiptNo) "
        "VALUES (503, '2025-03-06 12:00:00', 'C-1', 1, 4)",
        "INSERT INTO dbo.ProductionLaborFeedbackDefect (RecordID, StockCode, DefectCode, Type, Quantity) "
        "VALUES (501, 'C-1', 'F1', 'Reject', 2)",
        "INSERT INTO dbo.ProductionLaborFeedbackDefect (RecordID, StockCode, DefectCode, Type, Quantity) "
        "VALUES (501, 'C-1', 'F2', 'Rework', 5)",
        "INSERT INTO dbo.ProductionLaborFeedbackDefect (RecordID, StockCode, DefectCode, Type, Quantity) "
        "VALUES (502, 'O''BRIEN-1', 'F1', 'Reject', 1)",
        "INSERT INTO dbo.ProductionLaborFeedbackDefect (RecordID, StockCode, DefectCode, Type, Quantity) "
        "VALUES (503, 'P-100', 'F2', 'Reject', 3)",
        "INSERT INTO dbo.ProductionLaborFeedbackDowntime (RecordID, BreakdownCode, DownTime, Startup) "
        "VALUES (501, 'B1', '2025-03-06 08:00:00', '2025-03-06 09:30:00')",
        "INSERT INTO dbo.ProductionLaborFeedbackDowntime (RecordID, BreakdownCode, DownTime, Startup) "
        "VALUES (501, 'B2', '2025-03-06 10:00:00', '2025-03-06 10:30:00')",
        "INSERT INTO dbo.ProductionLaborFeedbackDowntime (RecordID, BreakdownCode, DownTime, Startup) "
        "VALUES (502, 'B1', '2025-03-06 11:00:00', '2025-03-06 12:00:00')",
        "INSERT INTO dbo.ProductionLaborFeedbackDowntime (RecordID, BreakdownCode, DownTime, Startup) "
        "VALUES (503, 'B9', '2025-03-06 13:00:00', '2025-03-06 14:00:00')",
    };
}

using Boxes = QList<QPair<QString, QString>>;

// Searches FeedbackQueries::all() for the caption. If no definition matches, qFatal ends the whole
// test run, so a renamed caption fails loudly instead of running a different screen.
const QueryDefinition& definitionNamed(const QString& caption)
{
    for (const QueryDefinition* definition : FeedbackQueries::all()) {
        if (definition->caption == caption) {
            return *definition;
        }
    }
    qFatal("no query screen %s", qPrintable(caption));
}

// Returns exactly one text per filter, in the order of definition.filters, so build() can match
// texts to filters by position. A filter with no box gets an empty string, a box name that matches
// no filter is dropped, and if a name is given twice the last text wins.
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

// Each slot builds its own ModuleFixture from feedbackQueryRows(), so a query run in one test
// cannot change the rows another test sees.
class FeedbackQueriesTest : public QObject {
    Q_OBJECT
private slots:
    void statementForBoxes_data();
    void statementForBoxes();
    void resultsOnTheDatabase_data();
    void resultsOnTheDatabase();
    void clearedBoxDropsItsCondition();
    void refusedWorkOrderNumberRunsNothing();
    void dialogClosedWithoutChoiceEmptiesTheBox();
    void paretoFiguresOfTheResult_data();
    void paretoFiguresOfTheResult();
    void doubleClickOpensTheFeedbackRecord();
    void exportWritesTheRowsOfTheServer();
};

// "conditions" lists only the lines that build() appends after the definition's base lines, and
// "parameters" maps each placeholder name, without its colon, to the value that is bound to it.
void FeedbackQueriesTest::statementForBoxes_data()
{
    QTest::addColumn<QString>("screen");
    QTest::addColumn<Boxes>("boxes");
    QTest::addColumn<QStringList>("conditions");
    QTest::addColumn<QVariantMap>("parameters");

    // The expected lines are compared as exact strings, so the double space and the "= :" spacing
    // in the status line must match what the definition produces.
    QTest::newRow("operation: shift and status follow the base lines")
        << "Operation Query" << Boxes{{"LaborOperationTimeQueryStatusCombo", "Active"},
                                      {"LaborOperationTimeQueryShiftEdit", "A"}}
        << QStringList{"AND dbo.ProductionLaborFeedback.Shift =:F5", "AND  dbo.ProductionWorkOrder.Status = :F11"}
        << QVariantMap{{"F5", "A"}, {"F11", "Active"}};
    // The product box filters on the work order's StockCode, not on the feedback's own. The work
    // order number is bound as qlonglong 25001, not as text.
    QTest::newRow("operation: product is the work order's")
        << "Operation Query"
        << Boxes{{"LaborOperationTimeQueryProductEdit", "P-100"}, {"LaborOperationTimeQueryWorkOrderNoEdit", "25001"},
                 {"LaborOperationTimeQueryEmployeeEdit", "E1"}, {"LaborOperationTimeQueryMachineEdit", "M1"}}
        << QStringList{"AND dbo.ProductionWorkOrder.StockCode =:F1", "AND dbo.ProductionLaborFeedback.WorkOrderNo =:F6",
                       "AND dbo.ProductionLaborFeedback.EmployeeCode =:F8",
                       "AND dbo.ProductionLaborFeedback.MachineCode =:F10"}
        << QVariantMap{{"F1", "P-100"}, {"F6", qlonglong(25001)}, {"F8", "E1"}, {"F10", "M1"}};
    // The boxes are given out of order, yet the conditions come out as F1, F2, F4 and F9, in
    // filter order. The end date "2025-03-06" is bound as midnight of that day and compared with
    // <=.
    QTest::newRow("move: component second, dates third and fourth")
        << "Move Query"
        << Boxes{{"LaborPartMoveQueryEndDateEdit", "2025-03-06"}, {"LaborPartMoveQueryComponentPartEdit", "C-1"},
                 {"LaborPartMoveQueryProductEdit", "P-100"}, {"LaborPartMoveQueryWorkCenterEdit", "WC1"}}
        << QStringList{"AND dbo.ProductionLaborFeedback.StockCode =:F1",
                       "AND dbo.ProductionLaborFeedbackMove.StockCode =:F2",
                       "AND dbo.ProductionWorkOrder.ScheduledDate <=:F4",
                       "AND dbo.ProductionWorkCenter.WorkCenterCode =:F9"}
        << QVariantMap{{"F1", "P-100"}, {"F2", "C-1"}, {"F4", QDateTime(QDate(2025, 3, 6), QTime(0, 0))}, {"F9", "WC1"}};
    // The placeholder numbers follow each filter's position in this screen's definition, so status
    // is F13 here but F11 on the Operation Query.
    QTest::newRow("rework/reject: defected part, defect code, operation")
        << "Rework/Reject Query"
        << Boxes{{"LaborRejectQueryOperationEdit", "CUT"}, {"LaborRejectQueryDefectCodeEdit", "F1"},
                 {"LaborRejectQueryDefectedPartEdit", "C-1"}, {"LaborRejectQueryStatusCombo", "Pending"}}
        << QStringList{"AND dbo.ProductionLaborFeedbackDefect.StockCode =:F2",
                       "AND dbo.ProductionLaborFeedbackDefect.DefectCode =:F3",
                       "AND dbo.ProductionStandardOperation.StandardOperationCode =:F4",
                       "AND  dbo.ProductionWorkOrder.Status = :F13"}
        << QVariantMap{{"F2", "C-1"}, {"F3", "F1"}, {"F4", "CUT"}, {"F13", "Pending"}};
    // The lot "O'LOT" reaches the parameter map unchanged. The apostrophe is bound as a value and
    // never appears in the SQL text.
    QTest::newRow("downtime: stock code, breakdown, lot")
        << "Downtime Query"
        << Boxes{{"DowntimeQueryLotNoEdit", "O'LOT"}, {"DowntimeQueryBreakdownCodeEdit", "B1"},
                 {"DowntimeQueryProductEdit", "P-100"}}
        << QStringList{"AND dbo.ProductionLaborFeedback.StockCode =:F1", "AND dbo.ProductionBreakdown.BreakdownCode =:F2",
                       "AND dbo.ProductionWorkOrder.LotNo =:F6"}
        << QVariantMap{{"F1", "P-100"}, {"F2", "B1"}, {"F6", "O'LOT"}};
}

// The statement must be valid, must start with the unchanged base lines and must end with exactly
// the expected conditions, so no extra or reordered line passes.
void FeedbackQueriesTest::statementForBoxes()
{
    QFETCH(QString, screen);
    QFETCH(Boxes, boxes);
    QFETCH(QStringList, conditions);
    QFETCH(QVariantMap, parameters);
    const QueryDefinition& definition = definitionNamed(screen);
    // textsFor lines the boxes up with definition.filters before build() sees them.
    const QueryStatement statement = QueryStatement::build(definition, textsFor(definition, boxes));
    QVERIFY(statement.isValid());
    QCOMPARE(statement.lines().mid(0, definition.baseLines.size()), definition.baseLines);
    QCOMPARE(statement.lines().mid(definition.baseLines.size()), conditions);
    QCOMPARE(statement.parameters(), parameters);
}

// "records" is the RecordID column in result order. A record appears once for each joined detail
// row that matches.
void FeedbackQueriesTest::resultsOnTheDatabase_data()
{
    QTest::addColumn<QString>("screen");
    QTest::addColumn<Boxes>("boxes");
    QTest::addColumn<QStringList>("records");

    // Record 504 has no ReceiptNo and is not listed. Record 503 names work order 99999, which has
    // no row, yet it is listed when no box is filled.
    QTest::newRow("every record with a receipt") << "Operation Query" << Boxes{} << QStringList{"501", "502", "503"};
    // A status condition tests a column of the work order, and 503 has no work order row, so it
    // drops out. Only 501's order is Pending.
    QTest::newRow("missing work order drops out on status")
        << "Operation Query" << Boxes{{"LaborOperationTimeQueryStatusCombo", "Pending"}} << QStringList{"501"};
    QTest::newRow("missing work order drops out on product")
        << "Operation Query" << Boxes{{"LaborOperationTimeQueryProductEdit", "P-100"}} << QStringList{"501"};
    // Shift is a column of the feedback itself, so 503 stays in the result without a work order.
    // 501 and 503 are shift A, 502 is shift B.
    QTest::newRow("shift keeps the record without work order")
        << "Operation Query" << Boxes{{"LaborOperationTimeQueryShiftEdit", "A"}} << QStringList{"501", "503"};
    // Only work order 25002 has lot O'LOT, and the apostrophe must survive into the result on the
    // database.
    QTest::newRow("lot with an apostrophe")
        << "Operation Query" << Boxes{{"LaborOperationTimeQueryLotNoEdit", "O'LOT"}} << QStringList{"502"};
    // The date becomes 2025-03-06 00:00 as an upper bound. Work order 25001, scheduled at
    // midnight, passes. 25002, scheduled at 14:30, does not, and 503 has no schedule to compare.
    QTest::newRow("upper date bound") << "Operation Query" << Boxes{{"LaborOperationTimeQueryEndDateEdit", "2025-03-06"}}
                                      << QStringList{"501"};
    QTest::newRow("work order number")
        << "Operation Query" << Boxes{{"LaborOperationTimeQueryWorkOrderNoEdit", "25001"}} << QStringList{"501"};
    // The move join gives one row per move: three for 501 and one for 503. 502 has no moves and
    // does not appear.
    QTest::newRow("three moves listed three times") << "Move Query" << Boxes{}
                                                    << QStringList{"501", "501", "501", "503"};
    QTest::newRow("moves of an existing work order")
        << "Move Query" << Boxes{{"LaborPartMoveQueryStatusCombo", "Pending"}} << QStringList{"501", "501", "501"};
    // Of the four moves, only 501's third uses O'BRIEN-1 as component.
    QTest::newRow("component with an apostrophe")
        << "Move Query" << Boxes{{"LaborPartMoveQueryComponentPartEdit", "O'BRIEN-1"}} << QStringList{"501"};
    // Record 501 has two defect rows, F1 and F2. 502 and 503 have one each.
    QTest::newRow("every rework/reject") << "Rework/Reject Query" << Boxes{}
                                         << QStringList{"501", "501", "502", "503"};
    QTest::newRow("defect code") << "Rework/Reject Query" << Boxes{{"LaborRejectQueryDefectCodeEdit", "F1"}}
                                 << QStringList{"501", "502"};
    QTest::newRow("defected part with an apostrophe")
        << "Rework/Reject Query" << Boxes{{"LaborRejectQueryDefectedPartEdit", "O'BRIEN-1"}} << QStringList{"502"};
    // 503's downtime is listed although breakdown B9 has no row.
    QTest::newRow("every downtime") << "Downtime Query" << Boxes{} << QStringList{"501", "501", "502", "503"};
    QTest::newRow("breakdown code") << "Downtime Query" << Boxes{{"DowntimeQueryBreakdownCodeEdit", "B1"}}
                                    << QStringList{"501", "502"};
    // The breakdown box filters on ProductionBreakdown.BreakdownCode, which is empty for B9, so
    // even 503's B9 downtime does not match.
    QTest::newRow("breakdown code without a row matches nothing")
        << "Downtime Query" << Boxes{{"DowntimeQueryBreakdownCodeEdit", "B9"}} << QStringList{};
    QTest::newRow("downtime by status") << "Downtime Query" << Boxes{{"DowntimeQueryStatusCombo", "Active"}}
                                        << QStringList{"502"};
}

// Every row starts from a fresh fixture. It checks that no error or message was raised before it
// compares the RecordID column.
void FeedbackQueriesTest::resultsOnTheDatabase()
{
    QFETCH(QString, screen);
    QFETCH(Boxes, boxes);
    QFETCH(QStringList, records);
    ModuleFixture f(feedbackQueryRows());
    ScriptedPrompter prompter;
    QueryScreen query(*f.module, definitionNamed(screen));
    for (const auto& [name, text] : boxes) {
        typeInto(query, name, text);
    }
    pressQuery(query);
    QCOMPARE(prompter.errors, QStringList());
    QCOMPARE(prompter.messages, QStringList());
    QCOMPARE(resultColumn(query, "RecordID"), records);
}

// The first run, on lot L-1, keeps only work order 25001's three moves. Emptying the box must
// remove the lot condition, not filter on an empty lot, so 503's move comes back.
void FeedbackQueriesTest::clearedBoxDropsItsCondition()
{
    ModuleFixture f(feedbackQueryRows());
    ScriptedPrompter prompter;
    QueryScreen query(*f.module, FeedbackQueries::moveQuery());
    typeInto(query, "LaborPartMoveQueryLotNoEdit", "L-1");
    pressQuery(query);
    QCOMPARE(resultColumn(query, "RecordID"), (QStringList{"501", "501", "501"}));
    typeInto(query, "LaborPartMoveQueryLotNoEdit", "");
    pressQuery(query);
    QCOMPARE(resultColumn(query, "RecordID"), (QStringList{"501", "501", "501", "503"}));
}

// The first run shows the four downtimes. The text "25'001" is not a number, so the screen shows
// one message and the result holds no rows, instead of keeping the 4 rows of the earlier run.
void FeedbackQueriesTest::refusedWorkOrderNumberRunsNothing()
{
    ModuleFixture f(feedbackQueryRows());
    ScriptedPrompter prompter;
    QueryScreen query(*f.module, FeedbackQueries::downtimeQuery());
    pressQuery(query);
    QCOMPARE(query.result()->rowCount(), 4);
    typeInto(query, "DowntimeQueryWorkOrderNoEdit", "25'001");
    pressQuery(query);
    QCOMPARE(prompter.messages, QStringList{"'25'001' in Work Order # is not a number"});
    QCOMPARE(query.result()->rowCount(), 0);
}

// The employee box starts with "E1". The choice button opens one dialog, and because that dialog
// returns no choice the box ends up empty instead of keeping what was typed.
void FeedbackQueriesTest::dialogClosedWithoutChoiceEmptiesTheBox()
{
    ModuleFixture f(feedbackQueryRows());
    ScriptedPrompter prompter;
    QueryScreen query(*f.module, FeedbackQueries::operationQuery());
    const int employee = filterIndex(query, "LaborOperationTimeQueryEmployeeEdit");
    typeInto(query, "LaborOperationTimeQueryEmployeeEdit", "E1");
    QTest::mouseClick(query.choiceButton(employee), Qt::LeftButton);
    QCOMPARE(prompter.dialogs.size(), 1);
    QCOMPARE(query.boxText(employee), QString());
}

// Bars are ordered by value, largest first, and the cumulative percent is the running sum over the
// total. For downtime that is 2.5/4 = 62.5, then 3.5/4 = 87.5, then 100. For defects it is 8/11,
// then 100. A category shows the code and name, or only the code when no breakdown row exists, as
// with B9.
void FeedbackQueriesTest::paretoFiguresOfTheResult_data()
{
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QStringList>("categories");
    QTest::addColumn<QList<double>>("values");
    QTest::addColumn<QList<double>>("percents");

    // Hours from DownTime to Startup: B1 1.5 + 1, B9 1, B2 0.5 of 4 in all.
    QTest::newRow("downtime hours") << "Downtime Query" << QStringList{"B1 Jam", "B9", "B2 Power"}
                                    << QList<double>{2.5, 1.0, 0.5} << QList<double>{62.5, 87.5, 100.0};
    // Defect quantities: F2 5 + 3, F1 2 + 1 of 11.
    QTest::newRow("rejected quantity") << "Rework/Reject Query" << QStringList{"F2 Dent", "F1 Scratch"}
                                       << QList<double>{8.0, 3.0} << QList<double>{800.0 / 11, 100.0};
}

// onExec is set after the query has run, so only the chart dialog reaches it. The bars are copied
// while the dialog still exists, and the dialog is then rejected so the click returns.
void FeedbackQueriesTest::paretoFiguresOfTheResult()
{
    QFETCH(QString, screen);
    QFETCH(QStringList, categories);
    QFETCH(QList<double>, values);
    QFETCH(QList<double>, percents);
    ModuleFixture f(feedbackQueryRows());
    ScriptedPrompter prompter;
    QueryScreen query(*f.module, definitionNamed(screen));
    pressQuery(query);
    QList<ParetoBar> bars;
    prompter.onExec = [&bars](QDialog& dialog) {
        if (auto* chart = qobject_cast<ParetoChartDialog*>(&dialog)) {
            bars = chart->bars();
        }
        return int(QDialog::Rejected);
    };
    // chartButton() must exist before it is clicked, so a screen without a chart fails here and
    // not with a null widget.
    QVERIFY(query.chartButton());
    QTest::mouseClick(query.chartButton(), Qt::LeftButton);
    QCOMPARE(bars.size(), categories.size());
    for (qsizetype i = 0; i < bars.size(); ++i) {
        QCOMPARE(bars.at(i).category, categories.at(i));
        QCOMPARE(bars.at(i).value, values.at(i));
        QCOMPARE(bars.at(i).cumulativePercent, percents.at(i));
    }
}

// The screen is resized and shown so the grid lays out real rows for doubleClickGridRow to hit.
// Defected part P-100 matches only 503's defect, so row 0 is record 503.
void FeedbackQueriesTest::doubleClickOpensTheFeedbackRecord()
{
    ModuleFixture f(feedbackQueryRows());
    ScriptedPrompter prompter;
    QueryScreen query(*f.module, FeedbackQueries::reworkRejectQuery());
    query.resize(900, 500);
    query.show();
    typeInto(query, "LaborRejectQueryDefectedPartEdit", "P-100");
    pressQuery(query);
    QCOMPARE(query.result()->rowCount(), 1);
    // The spy must be connected before the double-click, or the signal is missed.
    QSignalSpy opened(&query, &QueryScreen::recordOpened);
    doubleClickGridRow(*query.grid(), 0);
    QCOMPARE(opened.count(), 1);
    // The signal's first argument names the target screen. The module's FeedbackTable cursor must
    // also be on record 503, the record of the clicked row.
    QCOMPARE(opened.at(0).at(0).value<RecordTarget>(), RecordTarget::LaborFeedback);
    QCOMPARE(f.module->workshop().FeedbackTable->value(u"RecordID").toInt(), 503);
    QCOMPARE(prompter.errors, QStringList());
}

// The component filter C-1 keeps three of the four moves. onExec picks CSV, sets the temporary
// path and turns off opening the file when done. Any other dialog is rejected.
void FeedbackQueriesTest::exportWritesTheRowsOfTheServer()
{
    ModuleFixture f(feedbackQueryRows());
    ScriptedPrompter prompter;
    QueryScreen query(*f.module, FeedbackQueries::moveQuery());
    typeInto(query, "LaborPartMoveQueryComponentPartEdit", "C-1");
    pressQuery(query);
    QTemporaryDir dir;
    const QString path = dir.filePath("moves.csv");
    prompter.onExec = [&path](QDialog& dialog) {
        auto* exportDialog = qobject_cast<ExportDialog*>(&dialog);
        if (!exportDialog) {
            return int(QDialog::Rejected);
        }
        exportDialog->setFormat(ExportFormat::Csv);
        exportDialog->setFilePath(path);
        exportDialog->setOpensWhenDone(false);
        return int(QDialog::Accepted);
    };
    QTest::mouseClick(query.exportButton(), Qt::LeftButton);
    QCOMPARE(prompter.errors, QStringList());
    QCOMPARE(prompter.messages, QStringList());
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Rows are split on CRLF. The header is taken off first, and the data lines are sorted,
    // because the test does not rely on the order of rows.
    QStringList lines = QString::fromUtf8(file.readAll()).split("\r\n", Qt::SkipEmptyParts);
    QCOMPARE(lines.takeFirst(), QString("WO #,Stock Code,Product Inventory Name,Quantity,Transaction Date,Type,Receipt No,"
                                        "Stock Code,Inventory Name,Quantity,Unit of Mea.,Employee,Work Center Name"));
    lines.sort();
    // Dates are written as MM/dd/yyyy HH:mm:ss, and the Type column is empty because no move has a
    // TransactionType. Record 503 has no employee or work center, so its last two fields are
    // empty, but its product name still comes from the feedback's own StockCode.
    QCOMPARE(lines, (QStringList{
                        "25001,P-100,Gear housing,10,03/06/2025 09:00:00,,9001,C-1,Steel sheet,1,Pieces,Ann Smith,Saw shop",
                        "25001,P-100,Gear housing,10,03/06/2025 10:00:00,,9001,C-1,Steel sheet,2,Pieces,Ann Smith,Saw shop",
                        "99999,P-100,Gear housing,2,03/06/2025 12:00:00,,9003,C-1,Steel sheet,1,Pieces,,"}));
}

// QTEST_MAIN supplies main(). The .moc include is needed because the Q_OBJECT class is declared in
// this .cpp file.
QTEST_MAIN(FeedbackQueriesTest)
#include "tst_FeedbackQueries.moc"
