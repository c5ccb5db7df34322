/*
 * Drives every lookup dialog as a person would, through a scripted prompter that shows each dialog
 * and runs the current test's script on it, then checks the answer the lookup routine returns.
 * init empties the fixture tables and seeds a few known rows before each test function, so each
 * function starts from the same data. Routines are wrapped to one signature: an invalid QVariant
 * means no answer, and a valid but empty value means the dialog was closed without a choice. The
 * tests cover window and grid setup, choosing by mouse and keyboard, positioning on a code, joined
 * statements, editable type lists, the date picker, dialog languages and a table that cannot be
 * opened.
 */
#include "support/TestDatabase.h"

#include "data/ProductionDataModule.h"

#include "dataset/DatabaseError.h"
#include "dataset/Query.h"
#include "lookups/LookupCalls.h"
#include "texts/DialogLanguage.h"
#include "widgets/DataGrid.h"
#include "widgets/GridHeaderView.h"
#include "widgets/GridGroupBox.h"
#include "widgets/GridSourceModel.h"
#include "widgets/GridTreeView.h"
#include "widgets/GridViewModel.h"
#include "widgets/MonthCalendar.h"
#include "support/ScriptedPrompter.h"
#include "widgets/Prompter.h"
#include "widgets/QueryResultModel.h"

#include <QCoreApplication>
#include <QDialog>
#include <QFile>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <functional>

using namespace torvel;
using torvel::test::TestDatabase;

// A calling routine as the tests call it: owner, data module, initial code.
// A routine that gave no answer (the dialog could not open) gives an invalid value.
using Routine = std::function<QVariant(QWidget*, ProductionDataModule&, const QString&)>;
// Registers the routine type so QTest data columns can hold it.
Q_DECLARE_METATYPE(Routine)

namespace {

// An empty optional becomes an invalid QVariant. Any value, even an empty string or 0, becomes a
// valid one, which is the difference isEmptyResult and unopenableDatasetGivesNoAnswer test for.
template <typename Answer>
QVariant answerOf(const std::optional<Answer>& answer)
{
    return answer ? QVariant(*answer) : QVariant();
}

// Adapts a lookup that takes only the owner and the module. The initial code from the test row is
// dropped.
template <typename Call>
Routine codeRoutine(Call call)
{
    return [call](QWidget* owner, ProductionDataModule& module, const QString&) {
        return answerOf(call(owner, module));
    };
}

// Adapts a lookup that also takes an initial code to position on, passing the test row's code
// through.
template <typename Call>
Routine positioningRoutine(Call call)
{
    return [call](QWidget* owner, ProductionDataModule& module, const QString& code) {
        return answerOf(call(owner, module, code));
    };
}

// Finds the grid by its object name. A dialog without it ends the whole run through qFatal.
DataGrid& gridOf(QDialog& dialog)
{
    auto* grid = dialog.findChild<DataGrid*>(QStringLiteral("cxGrid1DBTableView1"));
    if (!grid) {
        qFatal("the lookup dialog has no grid named cxGrid1DBTableView1");
    }
    return *grid;
}

// Index in the view model, that is, in on-screen order after sorting and filtering.
QModelIndex viewIndex(DataGrid& grid, int viewRow, int column = 0)
{
    return grid.viewModel()->index(viewRow, column);
}

// Clicks the centre of the cell in the given view row, which makes that row current.
void clickRow(DataGrid& grid, int viewRow)
{
    const QRect cell = grid.view()->visualRect(viewIndex(grid, viewRow));
    QTest::mouseClick(grid.view()->viewport(), Qt::LeftButton, {}, cell.center());
}

// A plain click comes before the double-click, as the first press of a real double-click arrives.
// It makes the row current before the double-click chooses it.
void doubleClickRow(DataGrid& grid, int viewRow)
{
    const QRect cell = grid.view()->visualRect(viewIndex(grid, viewRow));
    QTest::mouseClick(grid.view()->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(grid.view()->viewport(), Qt::LeftButton, {}, cell.center());
}

// Clicks 6 pixels inside the left edge of the column's header section, halfway down the header.
// Each click toggles that column's sort.
void clickHeader(DataGrid& grid, int column)
{
    QHeaderView* header = grid.view()->header();
    const QPoint point(header->sectionViewportPosition(column) + 6, header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, point);
}

// Reads the key at the grid's current source row, so the result does not depend on how the view is
// sorted.
QString currentKey(DataGrid& grid, const QString& keyField)
{
    GridSourceModel* model = grid.model();
    return model->valueAt(grid.currentSourceRow(), model->columnOf(keyField)).toString();
}

// Collects the source model's horizontal header texts in column order. Language files change these
// texts.
QStringList headerCaptions(DataGrid& grid)
{
    QStringList captions;
    for (int column = 0; column < grid.model()->columnCount(); ++column) {
        captions.append(grid.model()->headerData(column, Qt::Horizontal).toString());
    }
    return captions;
}

// QVERIFY in a void helper returns only from the helper, so a missing button fails the test while
// the script carries on.
void clickSelect(QDialog& dialog)
{
    auto* select = dialog.findChild<QPushButton*>(QStringLiteral("SelectBtn"));
    QVERIFY(select);
    QTest::mouseClick(select, Qt::LeftButton);
}

// Types into the open editor of the current cell; Enter (when asked) ends
// the editor and lets the grid store the row.
void typeIntoEditor(DataGrid& grid, const QString& text, bool pressEnter = true)
{
    // The open editor is the index widget on the current cell. Without one, the helper fails
    // before typing anything.
    QWidget* editor = grid.view()->indexWidget(grid.view()->currentIndex());
    QVERIFY(editor);
    QTest::keyClicks(editor, text);
    if (pressEnter) {
        QTest::keyClick(editor, Qt::Key_Return);
        // The delegate commits the text on the next turn; the grid then re-sorts the stored row.
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }
}

// An int answer, which the type lookups give, is empty when it is 0. Any other answer is empty
// when its text is empty. For example, QVariant(0) and QVariant(QString()) are empty, while an
// invalid QVariant is not.
bool isEmptyResult(const QVariant& result)
{
    if (!result.isValid()) {
        return false;   // no answer at all is not the empty answer
    }
    return result.typeId() == QMetaType::Int ? result.toInt() == 0 : result.toString().isEmpty();
}

// The tables init empties before seeding, so rows added or deleted by one test function never
// reach the next.
const QStringList fixtureTables = {
    QStringLiteral("dbo.Inventory"), QStringLiteral("dbo.InventoryUnitOfMeasurement"), QStringLiteral("dbo.Employee"),
    QStringLiteral("dbo.EmployeePositionTree"), QStringLiteral("dbo.Department"), QStringLiteral("dbo.Equipment"),
    QStringLiteral("dbo.ProductionWorkCenter"), QStringLiteral("dbo.ProductionBreakdown"),
    QStringLiteral("dbo.ProductionStandardOperation"), QStringLiteral("dbo.ProductionRoutingPlan"),
    QStringLiteral("dbo.ProductionBOM"), QStringLiteral("dbo.InspectionDefect"),
    QStringLiteral("dbo.ProductionCapacityResourceGroup"), QStringLiteral("dbo.ProductionWorkOrderType"),
    QStringLiteral("dbo.ProductionLaborFeedbackType"), QStringLiteral("dbo.ProductionBOMType"),
    QStringLiteral("dbo.ProductionRoutingType"), QStringLiteral("dbo.ProductionOperationType"),
};

} // namespace

class tst_LookupDialogs : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void members_data();
    void members();
    void readOnlyList_data();
    void readOnlyList();
    void keyboard_data();
    void keyboard();
    void positioning_data();
    void positioning();
    void joinedStatements();
    void newTypeRow_data();
    void newTypeRow();
    void typeSelection_data();
    void typeSelection();
    void breakdownCodeAddedInPlace();
    void datePicker_data();
    void datePicker();
    void dialogsTakeOverTheFormLanguage();
    void unopenableDatasetGivesNoAnswer_data();
    void unopenableDatasetGivesNoAnswer();

private:
    // Binds the values in order to :va, :vb, :vc and so on, the letter being 'a' + i. For example,
    // the third value binds to :vc, so statements must name their placeholders in that order.
    void run(const QString& statement, const QVariantList& values = {});
    QVariant scalar(const QString& statement, const QVariantList& values = {});
    void seed();

    std::unique_ptr<TestDatabase> m_db;
    std::unique_ptr<ProductionDataModule> m_module;
    std::unique_ptr<QWidget> m_owner;
    test::ScriptedPrompter m_prompter;
    // What a shown lookup dialog is made to do, as a person would.
    std::function<void(QDialog&)> m_script;
    QPointer<QDialog> m_lastDialog;
};

void tst_LookupDialogs::run(const QString& statement, const QVariantList& values)
{
    Query query(m_db->connection());
    query.setLines({statement});
    for (int i = 0; i < values.size(); ++i) {
        query.bind(QStringLiteral(":v%1").arg(QChar(u'a' + i)), values.at(i));
    }
    query.exec();
}

// Opens the statement and returns the first column of the first row, or an invalid QVariant when
// there is no row.
QVariant tst_LookupDialogs::scalar(const QString& statement, const QVariantList& values)
{
    Query query(m_db->connection());
    query.setLines({statement});
    for (int i = 0; i < values.size(); ++i) {
        query.bind(QStringLiteral(":v%1").arg(QChar(u'a' + i)), values.at(i));
    }
    query.open();
    return query.next() ? query.value(0) : QVariant();
}

// Runs each statement once per row of values. The rows are chosen so the tests can predict sort
// orders and empty joins.
void tst_LookupDialogs::seed()
{
    const auto rows = [this](const QString& insert, const QList<QVariantList>& values) {
        for (const QVariantList& row : values) {
            run(insert, row);
        }
    };
    rows("INSERT INTO dbo.InventoryUnitOfMeasurement (UnitCode, UnitName) VALUES (:va, :vb)", {{"PCS", "Pieces"}});
    // B-200 uses unit KG, which has no row in the unit table, and is passive and inactive.
    // joinedStatements relies on it to show that none of these hides a part.
    rows("INSERT INTO dbo.Inventory (StockCode, InventoryName, UnitCode, PartCode, Status, ABC, \"Active\") "
         "VALUES (:va, :vb, :vc, :vd, :ve, :vf, :vg)",
         {{"A-100", "Hex bolt M8", "PCS", "HB-8", "Active", "A", true},
          {"B-200", "Steel sheet 2 mm", "KG", "SS-2", "Passive", "C", false}});
    rows("INSERT INTO dbo.EmployeePositionTree (ID, PositionName) VALUES (:va, :vb)", {{1, "Welder"}});
    rows("INSERT INTO dbo.Department (DepartmentNo, DepartmentName) VALUES (:va, :vb)",
         {{"D1", "Assembly"}, {"D2", "Paint Shop"}});
    // E2 has an end date and no position or department. Because "Ali Demir" sorts before "Zeynep
    // Kaya", the employee list sorted by name shows E2 first.
    rows("INSERT INTO dbo.Employee (EmployeeNo, FullName, HireStartDate, HireEndDate, CurrentPositionID, DepartmentCode) "
         "VALUES (:va, :vb, :vc, :vd, :ve, :vf)",
         {{"E1", "Zeynep Kaya", QDateTime(QDate(2015, 3, 1), QTime(0, 0)), QVariant(), 1, "D1"},
          {"E2", "Ali Demir", QDateTime(QDate(2001, 5, 2), QTime(0, 0)), QDateTime(QDate(2010, 1, 31), QTime(0, 0)),
           QVariant(), QVariant()}});
    rows("INSERT INTO dbo.Equipment (EquipmentCode, Description, Model, SerialNo) VALUES (:va, :vb, :vc, :vd)",
         {{"M1", "Press brake", "PB-100", "S-1"}, {"M2", "Laser cutter", "LC-3", "S-2"}, {"M3", "Lathe", "L-7", "S-3"}});
    rows("INSERT INTO dbo.ProductionWorkCenter (WorkCenterCode, WorkCenterName) VALUES (:va, :vb)",
         {{"WC1", "Welding"}, {"WC2", "Machining"}});
    rows("INSERT INTO dbo.ProductionBreakdown (BreakdownCode, BreakdownName) VALUES (:va, :vb)", {{"BR1", "Power failure"}});
    // The names sort Assembly, Cutting, Welding, so the operation dialog sorted by name starts on
    // OP30, as "unknown operation" expects.
    rows("INSERT INTO dbo.ProductionStandardOperation (StandardOperationCode, StandardOperationName) VALUES (:va, :vb)",
         {{"OP10", "Welding"}, {"OP20", "Cutting"}, {"OP30", "Assembly"}});
    rows("INSERT INTO dbo.ProductionRoutingPlan (RoutingCode, RoutingDescription, RoutingTypeID) VALUES (:va, :vb, :vc)",
         {{"RP1", "Frame", 1}, {"RP2", "Cover", 2}});
    rows("INSERT INTO dbo.ProductionBOM (BOMCode, BOMDescription, StockCode) VALUES (:va, :vb, :vc)",
         {{"B1", "Trailer frame", "A-100"}});
    rows("INSERT INTO dbo.InspectionDefect (FailureCode, FailureDescription) VALUES (:va, :vb)", {{"F1", "Crack"}});
    // positioning_data expects RG2 when no code is given. RG2 is the group whose description,
    // Cutters, sorts before Presses.
    rows("INSERT INTO dbo.ProductionCapacityResourceGroup (ResourceGroupCode, ResourceGroupDescription) VALUES (:va, :vb)",
         {{"RG1", "Presses"}, {"RG2", "Cutters"}});
}

// Creates the schema only; init seeds it before each function. The owner is named MainForm and
// shown at a fixed geometry, so members can check that the dialog is parented and centred on it.
void tst_LookupDialogs::initTestCase()
{
    m_db = std::make_unique<TestDatabase>(TestDatabase::Content::Schema);
    m_module = std::make_unique<ProductionDataModule>();
    TORVEL_VERIFY_SQL(m_module->loadWith(m_db->definition(), m_db->parameters()));
    m_owner = std::make_unique<QWidget>();
    m_owner->setObjectName(QStringLiteral("MainForm"));
    m_owner->setGeometry(120, 80, 1100, 760);
    m_owner->show();
    m_prompter.onExec = [this](QDialog& dialog) {
        // m_lastDialog is a QPointer, so it becomes null once the routine destroys the dialog.
        // members checks exactly that.
        m_lastDialog = &dialog;
        dialog.show();
        if (!QTest::qWaitForWindowExposed(&dialog)) {
            qWarning("the lookup dialog was never exposed");
        }
        if (m_script) {
            m_script(dialog);
        }
        return dialog.result();
    };
}

// The delete and the reseeding run inside TORVEL_VERIFY_SQL, so a failing statement fails the test
// function instead of leaving half-filled tables.
void tst_LookupDialogs::init()
{
    TORVEL_VERIFY_SQL({
        for (const QString& table : fixtureTables) {
            run(QStringLiteral("DELETE FROM ") + table);
        }
        seed();
    });
    m_script = nullptr;
    m_prompter.errors.clear();
    // Cleared so members can count exactly one dialog per call.
    m_prompter.dialogs.clear();
}

// Errors are only checked here. init clears them before the next function, and a test that expects
// an error clears it itself.
void tst_LookupDialogs::cleanup() { QVERIFY2(m_prompter.errors.isEmpty(), qPrintable(m_prompter.errors.join('\n'))); }

// Releases the owner first, then the module, then the database, the reverse of creation.
void tst_LookupDialogs::cleanupTestCase()
{
    m_owner.reset();
    m_module.reset();
    m_db.reset();
}

// --- every member: window, grid and the empty result of closing it ---

void tst_LookupDialogs::members_data()
{
    // Each row gives the dialog's language section, caption and header captions, plus four flags:
    // a Select button is present, the dialog is resizable, the grid is editable with a new-row
    // line, and filtering and grouping are shown.
    QTest::addColumn<Routine>("routine");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QStringList>("columns");
    QTest::addColumn<bool>("selectButton");
    QTest::addColumn<bool>("resizable");
    QTest::addColumn<bool>("editable");
    QTest::addColumn<bool>("filterAndGroup");

    // All five type lists share one layout: ID and Type Description columns, a Select button, a
    // fixed size, editing on, and no filter or group box.
    const auto type = [](const char* name, auto call, const char* section, const char* caption) {
        QTest::newRow(name) << codeRoutine(call) << section << caption << QStringList{"ID", "Type Description"}
                            << true << false << true << false;
    };
    QTest::newRow("part") << codeRoutine(Lookups::partLookup) << "TComponentLookup" << "Part/Product Lookup"
                          << QStringList{"Stock Code", "Inventory Name", "Part Code", "Unit of Mea.", "Status", "Active"}
                          << false << false << false << true;
    QTest::newRow("equipment") << positioningRoutine(Lookups::equipmentLookup) << "TEquipmentLookup"
                               << "Machine/Equipment Lookup"
                               << QStringList{"Equip. Code", "Equipment Description", "Model", "Serial No"} << false
                               << false << false << false;
    QTest::newRow("employee") << codeRoutine(Lookups::employeeLookup) << "TEmployeeLookup" << "Employee List"
                              << QStringList{"Employee No", "Full Name", "Position", "Department"} << true << true
                              << false << true;
    QTest::newRow("work center") << codeRoutine(Lookups::workCenterLookup) << "TWorkCenterLookup"
                                 << "Work Center Lookup" << QStringList{"Code", "Work Center Name"} << false << false
                                 << false << false;
    QTest::newRow("department") << codeRoutine(Lookups::departmentLookup) << "TDepartmentLookup" << "Department Lookup"
                                << QStringList{"Code", "Department Name"} << false << false << false << false;
    QTest::newRow("breakdown") << codeRoutine(Lookups::breakdownCodeLookup) << "TBreakdownCodeLookupForm"
                               << "Breakdown Codes" << QStringList{"Code", "Description"} << true << false << true
                               << false;
    QTest::newRow("operation") << positioningRoutine(Lookups::operationLookup) << "TOperationLookup"
                               << "Standard Operation Lookup"
                               << QStringList{"Operation Code", "Standard Operation Name"} << false << false << false
                               << false;
    QTest::newRow("routing plan") << positioningRoutine(Lookups::routingPlanLookup) << "TRoutingPlanLookup"
                                  << "Routing Plan Lookup" << QStringList{"Plan Code", "Routing Plan Name", "Type ID"}
                                  << false << false << false << true;
    QTest::newRow("bom") << codeRoutine(Lookups::bomLookup) << "TBOMLookup" << "BOM Lookup"
                         << QStringList{"BOM Code", "Description"} << false << true << false << false;
    QTest::newRow("defect") << codeRoutine(Lookups::defectLookup) << "TDefectLookup" << "Defect Lookup"
                            << QStringList{"Defect Code", "Defect Description"} << false << false << false << false;
    QTest::newRow("resource group") << positioningRoutine(Lookups::resourceGroupLookup) << "TResourceGroupLookup"
                                    << "Resource Group Lookup"
                                    << QStringList{"Group Code", "Resource Group Description"} << false << false
                                    << false << false;
    type("work order type", Lookups::workOrderTypeLookup, "TWOTypeLookupForm", "Workorder Type");
    type("feedback type", Lookups::feedbackTypeLookup, "TFeedbackTypeLookupForm", "Feedback Type");
    type("bom type", Lookups::bomTypeLookup, "TBOMTypeLookupForm", "BOM Type");
    type("routing plan type", Lookups::routingPlanTypeLookup, "TRoutingPlanTypeLookupForm", "Routing Plan Type");
    type("operation type", Lookups::operationTypeLookup, "TOperationTypeLookupForm", "Operation Type");
}

// Opens each lookup with no code. The script checks the window and grid and closes the dialog.
// Closing must give the empty answer, exactly one dialog must have been shown, and the routine
// must have destroyed it.
void tst_LookupDialogs::members()
{
    QFETCH(Routine, routine);
    QFETCH(QString, section);
    QFETCH(QString, caption);
    QFETCH(QStringList, columns);
    QFETCH(bool, selectButton);
    QFETCH(bool, resizable);
    QFETCH(bool, editable);
    QFETCH(bool, filterAndGroup);

    m_script = [&](QDialog& dialog) {
        QCOMPARE(dialog.parentWidget(), m_owner.get());
        QCOMPARE(DialogLanguage::sectionOf(dialog), section);
        QCOMPARE(dialog.windowTitle(), caption);
        DataGrid& grid = gridOf(dialog);
        QCOMPARE(headerCaptions(grid), columns);
        QCOMPARE(dialog.findChild<QPushButton*>(QStringLiteral("SelectBtn")) != nullptr, selectButton);
        // A dialog counts as resizable when its minimum and maximum sizes differ.
        QCOMPARE(dialog.minimumSize() != dialog.maximumSize(), resizable);
        QCOMPARE(grid.newRowLine()->isVisible(), editable);
        QCOMPARE(grid.isEditingEnabled(), editable);
        QVERIFY(grid.isSortingEnabled());
        QCOMPARE(grid.isFilteringEnabled(), filterAndGroup);
        QCOMPARE(grid.groupByBox()->isVisible(), filterAndGroup);
        // The two frame centres may differ by up to 2 pixels in Manhattan distance.
        const QPoint offCentre = dialog.frameGeometry().center() - m_owner->frameGeometry().center();
        QVERIFY2(offCentre.manhattanLength() <= 2, "the dialog opens centred on the main window");
        dialog.close();
    };
    const QVariant result = routine(m_owner.get(), *m_module, QString());
    QCOMPARE(m_prompter.dialogs.size(), 1);
    QVERIFY2(m_lastDialog.isNull(), "the routine destroys its dialog");
    QVERIFY2(isEmptyResult(result), qPrintable(result.toString()));
}

// --- read-only lists: choosing by double-click or "Select" ---

void tst_LookupDialogs::readOnlyList_data()
{
    // Each row names the lookup, an optional table to empty first, how to sort it, how to choose,
    // which view row to act on and the expected code.
    QTest::addColumn<Routine>("routine");
    QTest::addColumn<QString>("emptiedTable");
    QTest::addColumn<int>("headerClicks");   // on column 0 (< 0: on column 1)
    QTest::addColumn<QString>("action");
    QTest::addColumn<int>("viewRow");
    QTest::addColumn<QString>("expected");

    const Routine department = codeRoutine(Lookups::departmentLookup);
    const Routine part = codeRoutine(Lookups::partLookup);
    const Routine employee = codeRoutine(Lookups::employeeLookup);
    QTest::newRow("department, double-click") << department << "" << 0 << "double-click" << 1 << "D2";
    // Two clicks on the name column sort it ascending, then descending. The view then shows Paint
    // Shop above Assembly, so row 0 is D2.
    QTest::newRow("department sorted down by name") << department << "" << -2 << "double-click" << 0 << "D2";
    QTest::newRow("work center") << codeRoutine(Lookups::workCenterLookup) << "" << 0 << "double-click" << 0 << "WC1";
    QTest::newRow("defect") << codeRoutine(Lookups::defectLookup) << "" << 0 << "double-click" << 0 << "F1";
    QTest::newRow("bom") << codeRoutine(Lookups::bomLookup) << "" << 0 << "double-click" << 0 << "B1";
    // One click on the stock code column sorts ascending (A-100, B-200), so row 1 is B-200. In
    // "sorted down", two clicks reverse this, so row 0 is B-200.
    QTest::newRow("part sorted by stock code") << part << "" << 1 << "double-click" << 1 << "B-200";
    QTest::newRow("part sorted down by stock code") << part << "" << 2 << "double-click" << 0 << "B-200";
    // The employee list opens sorted by name, so row 0 is Ali Demir, E2.
    QTest::newRow("employee by name") << employee << "" << 0 << "double-click" << 0 << "E2";
    QTest::newRow("employee by Select") << employee << "" << 0 << "select" << 1 << "E1";
    QTest::newRow("department closed") << department << "" << 0 << "close" << 0 << "";
    QTest::newRow("empty department list") << department << "dbo.Department" << 0 << "double-click empty" << 0 << "";
    QTest::newRow("empty part list") << part << "dbo.Inventory" << 0 << "double-click empty" << 0 << "";
    // viewRow -1 skips the row click, so Select is pressed on an empty list.
    QTest::newRow("empty employee list, Select") << employee << "dbo.Employee" << 0 << "select" << -1 << "";
}

// Empties the table when asked, then runs the script. The script sorts by header clicks, then
// chooses by double-click or Select, double-clicks an empty grid, or closes the dialog.
void tst_LookupDialogs::readOnlyList()
{
    QFETCH(Routine, routine);
    QFETCH(QString, emptiedTable);
    QFETCH(int, headerClicks);
    QFETCH(QString, action);
    QFETCH(int, viewRow);
    QFETCH(QString, expected);

    if (!emptiedTable.isEmpty()) {
        TORVEL_VERIFY_SQL(run(QStringLiteral("DELETE FROM ") + emptiedTable));
    }
    m_script = [&](QDialog& dialog) {
        DataGrid& grid = gridOf(dialog);
        for (int click = 0; click < qAbs(headerClicks); ++click) {
            clickHeader(grid, headerClicks > 0 ? 0 : 1);
        }
        if (action == QLatin1String("double-click")) {
            doubleClickRow(grid, viewRow);
        } else if (action == QLatin1String("select")) {
            if (viewRow >= 0) {
                clickRow(grid, viewRow);
            }
            clickSelect(dialog);
        } else if (action == QLatin1String("double-click empty")) {
            QCOMPARE(grid.model()->rowCount(), 0);
            // With no rows, a double-click at a fixed point of the viewport hits no cell. The
            // dialog must still close, with the empty answer.
            QTest::mouseDClick(grid.view()->viewport(), Qt::LeftButton, {}, QPoint(20, 20));
        } else {
            dialog.close();
        }
        // Every action, closing included, must leave the dialog hidden before the routine returns.
        QVERIFY2(!dialog.isVisible(), "choosing closes the dialog");
    };
    // An invalid QVariant's text is empty too, so these rows do not tell no answer from the empty
    // one. members and unopenableDatasetGivesNoAnswer do.
    QCOMPARE(routine(m_owner.get(), *m_module, QString()).toString(), expected);
}

// --- the keyboard: Enter chooses, Escape closes, typing searches the sorted column ---

void tst_LookupDialogs::keyboard_data()
{
    // Each row types text into the grid, then presses one key, and expects a code, or nothing for
    // Escape.
    QTest::addColumn<Routine>("routine");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("expected");

    const Routine department = codeRoutine(Lookups::departmentLookup);
    const int enter = Qt::Key_Return;
    QTest::newRow("Enter chooses the current row") << department << "" << enter << "D1";
    QTest::newRow("keypad Enter too") << department << "" << int(Qt::Key_Enter) << "D1";
    QTest::newRow("Escape chooses nothing") << department << "" << int(Qt::Key_Escape) << "";
    // "d2" finds D2 in the code column the department list sorts by, so the search ignores case.
    QTest::newRow("typed code") << department << "d2" << enter << "D2";
    QTest::newRow("typed name, sorted by name") << codeRoutine(Lookups::employeeLookup) << "zey" << enter << "E1";
    QTest::newRow("typed stock code") << codeRoutine(Lookups::partLookup) << "B-" << enter << "B-200";
    QTest::newRow("operation by name") << positioningRoutine(Lookups::operationLookup) << "cut" << enter << "OP20";
    // No code begins with "x", so the current row stays on the first one, D1, and Enter chooses
    // it.
    QTest::newRow("nothing begins so: stays") << department << "x" << enter << "D1";
    QTest::newRow("type list, Enter") << codeRoutine(Lookups::breakdownCodeLookup) << "" << enter << "BR1";
}

void tst_LookupDialogs::keyboard()
{
    QFETCH(Routine, routine);
    QFETCH(QString, typed);
    QFETCH(int, key);
    QFETCH(QString, expected);

    m_script = [&](QDialog& dialog) {
        DataGrid& grid = gridOf(dialog);
        grid.view()->setFocus();
        QTest::keyClicks(grid.view(), typed);
        // The key is stored as an int in the data column and converted back to Qt::Key here.
        QTest::keyClick(grid.view(), Qt::Key(key));
        QVERIFY2(!dialog.isVisible(), "the key closes the dialog");
    };
    QCOMPARE(routine(m_owner.get(), *m_module, QString()).toString(), expected);
}

// --- positioning on the caller's code ---

void tst_LookupDialogs::positioning_data()
{
    // Each row gives the routine, the key field of the current row, the code the lookup opens on
    // and the code the dialog must start on.
    QTest::addColumn<Routine>("routine");
    QTest::addColumn<QString>("keyField");
    QTest::addColumn<QString>("initialCode");
    QTest::addColumn<QString>("expected");

    const Routine equipment = positioningRoutine(Lookups::equipmentLookup);
    const Routine operation = positioningRoutine(Lookups::operationLookup);
    const Routine group = positioningRoutine(Lookups::resourceGroupLookup);
    QTest::newRow("machine shown") << equipment << "EquipmentCode" << "M2" << "M2";
    // An empty or unknown code leaves the dialog on its first row, M1 in key order.
    QTest::newRow("no machine") << equipment << "EquipmentCode" << "" << "M1";
    QTest::newRow("unknown machine") << equipment << "EquipmentCode" << "ZZ-9" << "M1";
    QTest::newRow("operation") << operation << "StandardOperationCode" << "OP20" << "OP20";
    // Sorted by name, so the first row is the alphabetically first operation.
    QTest::newRow("unknown operation") << operation << "StandardOperationCode" << "OP99" << "OP30";
    QTest::newRow("routing plan") << positioningRoutine(Lookups::routingPlanLookup) << "RoutingCode" << "RP2" << "RP2";
    QTest::newRow("resource group") << group << "ResourceGroupCode" << "RG1" << "RG1";
    QTest::newRow("no resource group") << group << "ResourceGroupCode" << "" << "RG2";
}

// The script checks that the current row holds the expected key and that the view highlights that
// same source row. It then double-clicks the highlighted view row, so the answer is that key.
void tst_LookupDialogs::positioning()
{
    QFETCH(Routine, routine);
    QFETCH(QString, keyField);
    QFETCH(QString, initialCode);
    QFETCH(QString, expected);

    m_script = [&](QDialog& dialog) {
        DataGrid& grid = gridOf(dialog);
        QCOMPARE(currentKey(grid, keyField), expected);
        const QModelIndex shown = grid.view()->currentIndex();
        QCOMPARE(grid.viewModel()->sourceRow(shown), grid.currentSourceRow());
        doubleClickRow(grid, shown.row());
    };
    QCOMPARE(routine(m_owner.get(), *m_module, initialCode).toString(), expected);
}

// --- the part and employee statements, joins included ---

void tst_LookupDialogs::joinedStatements()
{
    // Both lookups run the same script. A row's key is StockCode when the model has that field and
    // EmployeeNo otherwise, and the first entry joins unit and position names, since each model
    // has only one of them.
    QHash<QString, QStringList> shown;
    m_script = [&](QDialog& dialog) {
        auto* model = qobject_cast<QueryResultModel*>(gridOf(dialog).model());
        QVERIFY(model);
        for (int row = 0; row < model->rowCount(); ++row) {
            const QString key = model->value(row, u"StockCode").isValid() ? model->value(row, u"StockCode").toString()
                                                                          : model->value(row, u"EmployeeNo").toString();
            // A part's second entry is "active" when its flag is set, and the department name
            // otherwise. A part has no department, so an inactive part reads as empty. Employees
            // have no Active field, so theirs is the department name.
            shown.insert(key, {model->value(row, u"UnitName").toString() + model->value(row, u"PositionName").toString(),
                               model->value(row, u"Active").toBool() ? "active" : model->value(row, u"DepartmentName").toString()});
        }
        dialog.close();
    };
    Lookups::partLookup(m_owner.get(), *m_module);
    Lookups::employeeLookup(m_owner.get(), *m_module);

    // Every part and employee is listed, whatever its status, flag or hire dates;
    // a missing unit, position or department shows empty.
    QCOMPARE(shown.size(), 4);
    QCOMPARE(shown.value("A-100"), (QStringList{"Pieces", "active"}));
    // B-200's unit KG has no unit row and the part is inactive, so both of its entries are empty.
    QCOMPARE(shown.value("B-200"), (QStringList{"", ""}));
    QCOMPARE(shown.value("E1"), (QStringList{"Welder", "Assembly"}));
    // E2 has no position and no department, so both of its entries are empty.
    QCOMPARE(shown.value("E2"), (QStringList{"", ""}));
}

// --- editable type lists ---

void tst_LookupDialogs::newTypeRow_data()
{
    // Each row names the type lookup, its table and the text field that holds the type's name.
    QTest::addColumn<Routine>("routine");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("field");

    QTest::newRow("work order") << codeRoutine(Lookups::workOrderTypeLookup) << "dbo.ProductionWorkOrderType"
                                << "WorkOrderType";
    QTest::newRow("feedback") << codeRoutine(Lookups::feedbackTypeLookup) << "dbo.ProductionLaborFeedbackType"
                              << "FeedbackType";
    QTest::newRow("bom") << codeRoutine(Lookups::bomTypeLookup) << "dbo.ProductionBOMType" << "BOMType";
    QTest::newRow("routing plan") << codeRoutine(Lookups::routingPlanTypeLookup) << "dbo.ProductionRoutingType"
                                  << "RoutingType";
    QTest::newRow("operation") << codeRoutine(Lookups::operationTypeLookup) << "dbo.ProductionOperationType"
                               << "OperationType";
}

// A Standard row exists first, so the new row is not the only one. The script types Rework on the
// new-row line, Enter stores the row, and the chosen ID must equal the ID the table gave Rework.
void tst_LookupDialogs::newTypeRow()
{
    QFETCH(Routine, routine);
    QFETCH(QString, table);
    QFETCH(QString, field);

    TORVEL_VERIFY_SQL(run(QStringLiteral("INSERT INTO %1 (%2) VALUES (:va)").arg(table, field), {"Standard"}));
    m_script = [&](QDialog& dialog) {
        DataGrid& grid = gridOf(dialog);
        // The ID column is not editable, because the database assigns the ID.
        QVERIFY2(!grid.model()->isColumnEditable(0), "the database assigns the ID");
        QTest::mouseClick(grid.newRowLine(), Qt::LeftButton);
        typeIntoEditor(grid, QStringLiteral("Rework"));
        QVERIFY(!grid.model()->isRowPending());
        // Once stored, the current row carries the ID the database assigned, which is always
        // positive.
        QVERIFY(grid.model()->valueAt(grid.currentSourceRow(), 0).toInt() > 0);
        clickSelect(dialog);
    };
    const int chosen = routine(m_owner.get(), *m_module, QString()).toInt();
    QVariant stored;
    TORVEL_VERIFY_SQL(stored = scalar(QStringLiteral("SELECT ID FROM %1 WHERE %2 = :va").arg(table, field), {"Rework"}));
    QVERIFY(stored.isValid());
    QCOMPARE(chosen, stored.toInt());
}

// The stored row must be chosen by its ID. A row still being typed gives the empty answer, 0.
void tst_LookupDialogs::typeSelection_data()
{
    QTest::addColumn<bool>("typeNewRow");
    QTest::addColumn<bool>("chooseStoredRow");

    QTest::newRow("stored row") << false << true;
    QTest::newRow("row still being typed") << true << false;
}

// Stores one Normal row and reads its ID. The script either clicks that row, or starts a new row
// and presses Select while the row is still pending.
void tst_LookupDialogs::typeSelection()
{
    QFETCH(bool, typeNewRow);
    QFETCH(bool, chooseStoredRow);

    int storedId = 0;
    TORVEL_VERIFY_SQL({
        run("INSERT INTO dbo.ProductionLaborFeedbackType (FeedbackType) VALUES (:va)", {"Normal"});
        storedId = scalar("SELECT ID FROM dbo.ProductionLaborFeedbackType WHERE FeedbackType = :va", {"Normal"}).toInt();
    });
    m_script = [&](QDialog& dialog) {
        DataGrid& grid = gridOf(dialog);
        if (typeNewRow) {
            QTest::mouseClick(grid.newRowLine(), Qt::LeftButton);
            // Without Enter the editor stays open, so the row is still pending when Select is
            // pressed.
            typeIntoEditor(grid, QStringLiteral("Overtime"), false);
            QVERIFY(grid.model()->isRowPending());
        } else {
            clickRow(grid, 0);
        }
        clickSelect(dialog);
    };
    // value_or(-1) keeps no answer (-1) apart from the empty answer (0).
    const int chosen = Lookups::feedbackTypeLookup(m_owner.get(), *m_module).value_or(-1);
    QCOMPARE(chosen, chooseStoredRow ? storedId : 0);
    // A row the grid never stored goes with the dialog.
    QCOMPARE(scalar("SELECT COUNT(*) FROM dbo.ProductionLaborFeedbackType").toInt(), 1);
}

// The code is typed into the new row's first column and the name into its second column. Both must
// be stored before Select, so the answer is BR9 and the table holds its name.
void tst_LookupDialogs::breakdownCodeAddedInPlace()
{
    m_script = [&](QDialog& dialog) {
        DataGrid& grid = gridOf(dialog);
        QTest::mouseClick(grid.newRowLine(), Qt::LeftButton);
        typeIntoEditor(grid, QStringLiteral("BR9"));
        // Moves to the name column of the same row and opens its editor, as Tab would not be
        // simulated here.
        const QModelIndex name = grid.view()->currentIndex().siblingAtColumn(1);
        grid.view()->setCurrentIndex(name);
        grid.view()->edit(name);
        typeIntoEditor(grid, QStringLiteral("Tool change"));
        QVERIFY(!grid.model()->isRowPending());
        clickSelect(dialog);
    };
    QCOMPARE(Lookups::breakdownCodeLookup(m_owner.get(), *m_module).value_or(QString()), QStringLiteral("BR9"));
    QCOMPARE(scalar("SELECT BreakdownName FROM dbo.ProductionBreakdown WHERE BreakdownCode = :va", {"BR9"}).toString(),
             QStringLiteral("Tool change"));
}

// --- the date picker ---

void tst_LookupDialogs::datePicker_data()
{
    // Each row gives what is done with the picker and the date expected back.
    QTest::addColumn<QString>("action");
    QTest::addColumn<QDate>("expected");

    const QDate today = QDate::currentDate();
    // Days 16 to 22 appear once on a month page, never among the neighbour months' days.
    const QDate otherDay(today.year(), today.month(), today.day() == 18 ? 20 : 18);
    QTest::newRow("double-click a day") << "double-click" << otherDay;
    QTest::newRow("closed after moving") << "move and close" << otherDay;
    // Closing without a change still gives a date: today.
    QTest::newRow("closed at once") << "close" << today;
}

// The picker must open on today, showing ISO week numbers and parented to the owner. The script
// then double-clicks the expected day, moves the selection and closes, or just closes.
void tst_LookupDialogs::datePicker()
{
    QFETCH(QString, action);
    QFETCH(QDate, expected);

    m_script = [&](QDialog& dialog) {
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Select Date..."));
        QCOMPARE(dialog.parentWidget(), m_owner.get());
        auto* calendar = dialog.findChild<MonthCalendar*>();
        QVERIFY(calendar);
        QCOMPARE(calendar->selectedDate(), QDate::currentDate());
        QCOMPARE(calendar->verticalHeaderFormat(), QCalendarWidget::ISOWeekNumbers);
        if (action == QLatin1String("double-click")) {
            auto* days = calendar->findChild<QTableView*>(QStringLiteral("qt_calendar_calendarview"));
            QVERIFY(days);
            const QString dayText = QString::number(expected.day());
            bool clicked = false;
            // Row 0 and column 0 of the day table hold the header cells, so the search starts at
            // 1. Only a day number from 16 to 22 is known to appear once.
            for (int row = 1; row < days->model()->rowCount() && !clicked; ++row) {
                for (int column = 1; column < days->model()->columnCount() && !clicked; ++column) {
                    const QModelIndex cell = days->model()->index(row, column);
                    if (cell.data().toString() == dayText) {
                        QTest::mouseClick(days->viewport(), Qt::LeftButton, {}, days->visualRect(cell).center());
                        QTest::mouseDClick(days->viewport(), Qt::LeftButton, {}, days->visualRect(cell).center());
                        clicked = true;
                    }
                }
            }
            QVERIFY(clicked);
            QVERIFY2(!dialog.isVisible(), "a double-click on a day closes the picker");
        } else {
            if (action == QLatin1String("move and close")) {
                calendar->setSelectedDate(expected);
            }
            dialog.close();
        }
    };
    // The answer is the chosen date at midnight.
    QCOMPARE(Lookups::dateLookup(m_owner.get()), QDateTime(expected, QTime(0, 0)));
}

// --- languages ---

void tst_LookupDialogs::dialogsTakeOverTheFormLanguage()
{
    // The German form file holds the caption and the caption of column 1 only; the caption of
    // column 0 is missing.
    QTemporaryDir dir;
    const QString forms = dir.filePath(QStringLiteral("Production.Forms.German"));
    {
        QFile file(forms);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("[TDepartmentLookup]\n"
                   "DepartmentLookup_Caption=Abteilungen\n"
                   "cxGrid1DBTableView1_ColumnsCaption[1]=Name der Abteilung\n");
    }
    QStringList captions;
    QString title;
    m_script = [&](QDialog& dialog) {
        title = dialog.windowTitle();
        captions = headerCaptions(gridOf(dialog));
        dialog.close();
    };

    // Off: built-in texts, and the file is left alone.
    const QString untouched = dir.filePath(QStringLiteral("Production.Forms.Dutch"));
    // With following off, the dialog keeps its built-in texts, and the named file must not be
    // created.
    DialogLanguage::follow(untouched, false);
    Lookups::departmentLookup(m_owner.get(), *m_module);
    QCOMPARE(title, QStringLiteral("Department Lookup"));
    QVERIFY(!QFile::exists(untouched));

    DialogLanguage::follow(forms, true);
    Lookups::departmentLookup(m_owner.get(), *m_module);
    // Turned off again before the checks, so a failing check does not leave later tests on the
    // German file.
    DialogLanguage::follow({}, false);
    QCOMPARE(title, QStringLiteral("Abteilungen"));
    QCOMPARE(captions, (QStringList{"Code", "Name der Abteilung"}));

    // The texts still missing were written back for translation.
    QFile file(forms);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString written = QString::fromUtf8(file.readAll());
    // The missing caption of column 0 was added to the file with its built-in text.
    QVERIFY2(written.contains(QStringLiteral("cxGrid1DBTableView1_ColumnsCaption[0]=Code")), qPrintable(written));
}

// --- failure ---

void tst_LookupDialogs::unopenableDatasetGivesNoAnswer_data()
{
    // Each row names a routine and a table its dataset reads: a plain table, a table in a join, or
    // a type table.
    QTest::addColumn<Routine>("routine");
    QTest::addColumn<QString>("table");

    QTest::newRow("table list") << codeRoutine(Lookups::departmentLookup) << "Department";
    QTest::newRow("joined statement") << codeRoutine(Lookups::employeeLookup) << "EmployeePositionTree";
    QTest::newRow("type list") << codeRoutine(Lookups::bomTypeLookup) << "ProductionBOMType";
}

// Renames the table so the dataset cannot open. The routine must then report one error through the
// prompter, never run the script, and give no answer at all.
void tst_LookupDialogs::unopenableDatasetGivesNoAnswer()
{
    QFETCH(Routine, routine);
    QFETCH(QString, table);

    const QString gone = table + QStringLiteral("Gone");
    TORVEL_VERIFY_SQL(m_db->connection().execute(QStringLiteral("ALTER TABLE dbo.%1 RENAME TO %2").arg(table, gone)));
    // qScopeGuard renames the table back when the function returns, even after an early return
    // from a failed check, so later functions find it.
    const auto restore = qScopeGuard(
        [&] { m_db->connection().execute(QStringLiteral("ALTER TABLE dbo.%1 RENAME TO %2").arg(gone, table)); });
    int scriptRuns = 0;
    m_script = [&](QDialog& dialog) {
        ++scriptRuns;
        dialog.close();
    };

    const QVariant result = routine(m_owner.get(), *m_module, QString());

    QVERIFY2(!result.isValid(), "no answer, not even the empty one, so the caller writes nothing");
    // No script run means the dialog was never shown.
    QCOMPARE(scriptRuns, 0);
    QCOMPARE(m_prompter.errors.size(), 1);
    // The expected error is cleared so the errors check in cleanup passes.
    m_prompter.errors.clear();
}

// Creates the application the dialogs need and runs every private slot in order.
QTEST_MAIN(tst_LookupDialogs)
#include "tst_LookupDialogs.moc"
