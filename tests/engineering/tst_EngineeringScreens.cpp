/*
 * Drives the four engineering screens through their toolbar actions, buttons and grid editors. It
 * checks which buttons are enabled, what the grids show, and what reaches the database. makeScreen
 * builds a screen from an enum value so that data-driven tests can cover all four screens. Toolbar
 * actions are found by a set prefix joined to an action name, such as "Routing" and "Insert".
 * Dialogs opened by the screens are answered through ScriptedPrompter::onExec, for example with
 * chooseInLookup picking a code in a lookup dialog.
 */
#include "EngineeringFixture.h"

#include "resources/ScreenTestSupport.h"

#include "support/ScriptedPrompter.h"
#include "engineering/CustomBomScreen.h"
#include "engineering/PartBomScreen.h"
#include "engineering/RoutingPlanScreen.h"
#include "engineering/StandardOperationScreen.h"
#include "widgets/DataGrid.h"
#include "widgets/DataLabel.h"
#include "widgets/DataLineEdit.h"
#include "widgets/GridTreeView.h"
#include "widgets/GridViewModel.h"

#include <QComboBox>
#include <QLineEdit>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>
#include <memory>

using namespace torvel;
using namespace torvel::test;

namespace {
// Registered as a metatype further down so it can be a column of test data.
enum class Screen { StandardOperation, RoutingPlan, CustomBom, PartBom };

std::unique_ptr<QWidget> makeScreen(Screen screen, ProductionDataModule& module)
{
    switch (screen) {
    case Screen::StandardOperation: return std::make_unique<StandardOperationScreen>(module);
    case Screen::RoutingPlan: return std::make_unique<RoutingPlanScreen>(module);
    case Screen::CustomBom: return std::make_unique<CustomBomScreen>(module);
    case Screen::PartBom: return std::make_unique<PartBomScreen>(module);
    }
    // Reached only for a value outside the four cases.
    return nullptr;
}

void typeInto(const QWidget& screen, const QString& editName, const QString& text)
{
    // The edit is focused first so the key clicks are handled as a user's typing.
    auto* edit = named<QLineEdit>(screen, editName);
    edit->setFocus();
    QTest::keyClicks(edit, text);
}

QString cell(const DataGrid& grid, int row, const QString& field)
{
    // row is a source-model row, as the cursor's currentRow gives, not a view index.
    return grid.model()->valueAt(row, grid.columnOf(field)).toString();
}
} // namespace

Q_DECLARE_METATYPE(Screen)

class EngineeringScreensTest : public QObject {
    Q_OBJECT
private slots:
    void editStateButtons_data();
    void editStateButtons();
    void screensBrowseTheDemoData();
    void partsToolbarHasNoInsertOrDelete();
    void addComponentThroughTheScreen();
    void unopenablePartDialogStoresNoLine();
    void dropDownOffersRowsAddedElsewhereAfterRefresh();
    void routeThroughTheScreen();
    void operationPlanFollowsThePlanAndNamesItsCodes();
    void standardOperationDeleteFromTheToolbar();
    void requiredFieldIsNamedByItsCaption();
    void customBomProductAndNodes();
};

void EngineeringScreensTest::editStateButtons_data()
{
    // Columns: the screen, its toolbar prefix, the access level, the starting action, the code
    // edit to type into (empty for none), the ending action (empty when the start is refused), and
    // the buttons that follow the edit state.
    QTest::addColumn<Screen>("screen");
    QTest::addColumn<QString>("set");
    QTest::addColumn<QString>("level");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("codeEdit");
    QTest::addColumn<QString>("end");
    QTest::addColumn<QStringList>("buttons");

    const QStringList op = {"StdOpTypeBtn", "StdOpElementsAddBtn", "StdOpElementsRemoveBtn"};
    const QStringList plan = {"RoutingTypeBtn", "RoutingOperationAddBtn", "RoutingOperationRemoveBtn"};
    const QStringList bom = {"BOMProductBtn", "BOMNodeAddBtn", "BOMNodeRemoveBtn"};
    const QStringList part = {"PartBOMTypeBtn",      "PartComponentAddBtn",    "PartComponentRemoveBtn",
                              "PartOperationAddBtn", "PartOperationRemoveBtn", "PartRouteBtn"};
    const Screen so = Screen::StandardOperation;
    QTest::newRow("operation: insert, post") << so << "Operation" << "Insert/Delete" << "Insert" << "StdOpCodeEdit" << "Post" << op;
    QTest::newRow("operation: refused insert") << so << "Operation" << "Update" << "Insert" << "" << "" << op;
    const Screen rp = Screen::RoutingPlan;
    QTest::newRow("plan: insert, cancel") << rp << "Routing" << "Insert" << "Insert" << "RoutingCodeEdit" << "Cancel" << plan;
    QTest::newRow("plan: insert, post") << rp << "Routing" << "Insert" << "Insert" << "RoutingCodeEdit" << "Post" << plan;
    QTest::newRow("plan: refused insert") << rp << "Routing" << "Read only" << "Insert" << "" << "" << plan;
    const Screen cb = Screen::CustomBom;
    QTest::newRow("custom BOM: insert, post") << cb << "BOM" << "Insert/Delete" << "Insert" << "BOMCodeEdit" << "Post" << bom;
    QTest::newRow("custom BOM: edit, cancel") << cb << "BOM" << "Update" << "Edit" << "" << "Cancel" << bom;
    QTest::newRow("custom BOM: refused insert") << cb << "BOM" << "Update" << "Insert" << "" << "" << bom;
    const Screen pb = Screen::PartBom;
    QTest::newRow("part: edit, post") << pb << "Parts" << "Update" << "Edit" << "" << "Post" << part;
    QTest::newRow("part: edit, cancel") << pb << "Parts" << "Insert/Delete" << "Edit" << "" << "Cancel" << part;
    QTest::newRow("part: refused edit") << pb << "Parts" << "Read only" << "Edit" << "" << "" << part;
}

void EngineeringScreensTest::editStateButtons()
{
    QFETCH(Screen, screen);
    QFETCH(QString, set);
    QFETCH(QString, level);
    QFETCH(QString, start);
    QFETCH(QString, codeEdit);
    QFETCH(QString, end);
    QFETCH(QStringList, buttons);
    ScriptedPrompter prompter;
    EngineeringFixture f(level);
    const std::unique_ptr<QWidget> widget = makeScreen(screen, *f.module);
    // The buttons are compared as lists of enabled flags, in the order given by the row.
    const QList<bool> disabled(buttons.size(), false);
    const QList<bool> enabled(buttons.size(), true);
    // While browsing, none of the buttons may be enabled.
    QCOMPARE(enabledStates(*widget, buttons), disabled);

    // The action name is the prefix plus the action, e.g. "Routing" + "Insert" gives
    // "RoutingInsert".
    toolbarAction(*widget, set + start)->trigger();
    // An empty end means the start is refused: the buttons stay disabled, the access-denied
    // message appears once, and the test stops there.
    if (end.isEmpty()) {
        QCOMPARE(enabledStates(*widget, buttons), disabled);
        QCOMPARE(prompter.messages, QStringList{f.messages.text(u"StrAccessdenied")});
        return;
    }
    QCOMPARE(enabledStates(*widget, buttons), enabled);
    if (!codeEdit.isEmpty()) {
        // The code contains an apostrophe so the post must quote it.
        typeInto(*widget, codeEdit, QStringLiteral("X'1"));
    }
    toolbarAction(*widget, set + end)->trigger();

    QVERIFY2(prompter.errors.isEmpty(), qPrintable(prompter.errors.join(QLatin1Char('\n'))));
    // After Post or Cancel, the buttons and Post are disabled again.
    QCOMPARE(enabledStates(*widget, buttons), disabled);
    QVERIFY(!toolbarAction(*widget, set + QStringLiteral("Post"))->isEnabled());
    if (!codeEdit.isEmpty()) {
        const QString shown = named<QLineEdit>(*widget, codeEdit)->text();
        // The typed code remains in the edit only after Post; after Cancel, the insert is dropped.
        QCOMPARE(shown == QLatin1String("X'1"), end == QLatin1String("Post"));
    }
}

void EngineeringScreensTest::screensBrowseTheDemoData()
{
    ScriptedPrompter prompter;
    // Uses the demo content, and the handlers are bound by hand onto the module.
    ModuleFixture f({}, QStringLiteral("Insert/Delete"), TestDatabase::Content::Demo);
    EngineeringHandlers::bind(*f.module);
    EngineeringData& data = f.module->engineering();
    const struct {
        Screen screen;
        const char* set;
        TableCursor* cursor;
        const char* grid;
    } screens[] = {
        {Screen::StandardOperation, "Operation", data.StdOperationTable, "StdOpElementsGrid"},
        {Screen::RoutingPlan, "Routing", data.RoutingTable, "RoutingOperationGrid"},
        {Screen::CustomBom, "BOM", data.BOMTable, "BOMNodeGrid"},
        {Screen::PartBom, "Parts", data.PartTable, "PartComponentGrid"},
    };
    // For each screen: go to First, add up the grid rows over up to five Next steps, then go to
    // Last. The cursor must then be at its last record and Last disabled.
    for (const auto& s : screens) {
        const std::unique_ptr<QWidget> widget = makeScreen(s.screen, *f.module);
        const QString set = QString::fromLatin1(s.set);
        auto* grid = named<DataGrid>(*widget, QString::fromLatin1(s.grid));
        int rowsSeen = 0;
        toolbarAction(*widget, set + QStringLiteral("First"))->trigger();
        // Five steps, or fewer if the cursor reaches its last record first, bound the walk on
        // large data.
        for (int step = 0; step < 5 && !s.cursor->atLast(); ++step) {
            rowsSeen += grid->visibleRowCount();
            toolbarAction(*widget, set + QStringLiteral("Next"))->trigger();
        }
        if (s.screen != Screen::CustomBom) {   // the demo may keep no custom BOMs
            QVERIFY2(rowsSeen > 0, s.set);
        }
        toolbarAction(*widget, set + QStringLiteral("Last"))->trigger();
        QVERIFY(s.cursor->atLast());
        QVERIFY(!toolbarAction(*widget, set + QStringLiteral("Last"))->isEnabled());
    }
    QVERIFY(prompter.errors.isEmpty());
    QVERIFY(prompter.messages.isEmpty());
}

void EngineeringScreensTest::partsToolbarHasNoInsertOrDelete()
{
    EngineeringFixture f;
    PartBomScreen screen(*f.module);
    QStringList shown;
    // The toolbar's actions are compared as an ordered list of names. It holds no PartsInsert or
    // PartsDelete.
    for (const QAction* action : named<QToolBar>(screen, QStringLiteral("PartsToolbar"))->actions()) {
        shown << action->objectName();
    }
    QCOMPARE(shown, (QStringList{"PartsFirst", "PartsPrior", "PartsNext", "PartsLast", "PartsEdit", "PartsPost",
                                 "PartsCancel", "PartsRefresh", "PartsList", "PartsHelp", "PartsBOM"}));
    // bomAction hands out the same object as the toolbar's PartsBOM action.
    QCOMPARE(screen.bomAction(), toolbarAction(screen, QStringLiteral("PartsBOM")));
    QVERIFY(toolbarAction(screen, QStringLiteral("PartsEdit"))->isEnabled());
    // The part's own fields are shown, not edited.
    QVERIFY(!named<QLineEdit>(screen, QStringLiteral("PartStockCodeEdit"))->isEnabled());
}

void EngineeringScreensTest::addComponentThroughTheScreen()
{
    ScriptedPrompter prompter;
    // Every dialog that opens answers by picking C-2 in a lookup.
    prompter.onExec = chooseInLookup(QStringLiteral("C-2"));
    EngineeringFixture f;
    PartBomScreen screen(*f.module);
    QVERIFY(f.data().PartTable->locate(QStringLiteral("P-100")));
    toolbarAction(screen, QStringLiteral("PartsEdit"))->trigger();

    QTest::mouseClick(named<QToolButton>(screen, QStringLiteral("PartComponentAddBtn")), Qt::LeftButton);

    QVERIFY2(prompter.errors.isEmpty(), qPrintable(prompter.errors.join(QLatin1Char('\n'))));
    auto* grid = named<DataGrid>(screen, QStringLiteral("PartComponentGrid"));
    QCOMPARE(grid->visibleRowCount(), 2);
    // The new line is the cursor's current row; the names in the grid come from lookups on the
    // chosen code.
    const int row = f.data().ComponentListTable->currentRow();
    QCOMPARE(cell(*grid, row, QStringLiteral("ComponentStockCode")), QStringLiteral("C-2"));
    QCOMPARE(cell(*grid, row, QStringLiteral("InventoryName")), QStringLiteral("Steel bar"));
    QCOMPARE(cell(*grid, row, QStringLiteral("UnitName")), QStringLiteral("Kilogram"));

    // The remove button deletes the current line after the confirmation.
    QTest::mouseClick(named<QToolButton>(screen, QStringLiteral("PartComponentRemoveBtn")), Qt::LeftButton);
    // The remove asks exactly one question, and after it the grid is back to P-100's single line.
    QCOMPARE(prompter.questions.size(), 1);
    QCOMPARE(grid->visibleRowCount(), 1);
}

void EngineeringScreensTest::unopenablePartDialogStoresNoLine()
{
    ScriptedPrompter prompter;
    EngineeringFixture f;
    PartBomScreen screen(*f.module);
    QVERIFY(f.data().PartTable->locate(QStringLiteral("P-100")));
    toolbarAction(screen, QStringLiteral("PartsEdit"))->trigger();
    // With dbo.Inventory renamed, the add button opens no dialog and reports exactly one error.
    // The cursor returns to Browse, and P-100 keeps only its one line in both the grid and the
    // table.
    TORVEL_VERIFY_SQL(f.connection().execute(QStringLiteral("ALTER TABLE dbo.Inventory RENAME TO InventoryGone")));

    QTest::mouseClick(named<QToolButton>(screen, QStringLiteral("PartComponentAddBtn")), Qt::LeftButton);

    QCOMPARE(prompter.dialogs, QStringList{});
    QCOMPARE(prompter.errors.size(), 1);
    QCOMPARE(f.data().ComponentListTable->state(), TableCursor::State::Browse);
    QCOMPARE(named<DataGrid>(screen, QStringLiteral("PartComponentGrid"))->visibleRowCount(), 1);
    QCOMPARE(countWhere(f.connection(), QStringLiteral("dbo.InventoryComponent"), QStringLiteral("StockCode"),
                        QStringLiteral("P-100")),
             1);
}

// Another workstation adds a work center; the screen's "Refresh" brings it
// into the operation plan's drop-down list.
void EngineeringScreensTest::dropDownOffersRowsAddedElsewhereAfterRefresh()
{
    ScriptedPrompter prompter;
    EngineeringFixture f;
    RoutingPlanScreen screen(*f.module);
    screen.show();
    QVERIFY(f.data().RoutingTable->locate(QStringLiteral("R1")));
    TORVEL_VERIFY_SQL(execSql(f.connection(), {"INSERT INTO dbo.ProductionWorkCenter (WorkCenterCode, WorkCenterName) "
                                               "VALUES ('WC9', 'Grinding')"}));

    toolbarAction(screen, QStringLiteral("RoutingRefresh"))->trigger();

    auto* grid = named<DataGrid>(screen, QStringLiteral("RoutingOperationGrid"));
    // Row 0 of the view model; edit opens the cell's editor directly, without clicks.
    const QModelIndex workCenter = grid->viewModel()->index(0, grid->columnOf(QStringLiteral("WorkCenterName")));
    grid->view()->setCurrentIndex(workCenter);
    grid->view()->edit(workCenter);
    auto* list = grid->view()->findChild<QComboBox*>(QStringLiteral("lookupEditor"));
    QVERIFY(list);
    const int grinding = list->findText(QStringLiteral("Grinding"));
    QVERIFY(grinding >= 0);
    list->setCurrentIndex(grinding);
    // The entry is chosen by name, and the line's WorkCenterCode must become WC9, the inserted
    // code.
    emit list->activated(grinding);   // as choosing the entry in the list does
    QCOMPARE(f.data().RoutingOperationTable->value(u"WorkCenterCode").toString(), QStringLiteral("WC9"));
    QVERIFY2(prompter.errors.isEmpty(), qPrintable(prompter.errors.join(QLatin1Char('\n'))));
}

void EngineeringScreensTest::routeThroughTheScreen()
{
    ScriptedPrompter prompter;
    prompter.onExec = chooseInLookup(QStringLiteral("R1"));
    EngineeringFixture f;
    PartBomScreen screen(*f.module);
    QVERIFY(f.data().PartTable->locate(QStringLiteral("C-1")));
    toolbarAction(screen, QStringLiteral("PartsEdit"))->trigger();

    QTest::mouseClick(named<QToolButton>(screen, QStringLiteral("PartRouteBtn")), Qt::LeftButton);

    QVERIFY(prompter.errors.isEmpty());
    auto* grid = named<DataGrid>(screen, QStringLiteral("PartOperationGrid"));
    // Copying R1 into C-1 gives three operations, and the grid shows their names through the
    // lookups.
    QCOMPARE(grid->visibleRowCount(), 3);
    QCOMPARE(cell(*grid, 0, QStringLiteral("OperationName")), QStringLiteral("Turn"));
    QCOMPARE(cell(*grid, 0, QStringLiteral("WorkCenterName")), QStringLiteral("Turning"));

    // A second copy finds every order taken and adds nothing, silently.
    QTest::mouseClick(named<QToolButton>(screen, QStringLiteral("PartRouteBtn")), Qt::LeftButton);
    // The second copy adds nothing and shows neither an error nor a message.
    QCOMPARE(grid->visibleRowCount(), 3);
    QVERIFY(prompter.errors.isEmpty());
    QVERIFY(prompter.messages.isEmpty());
}

void EngineeringScreensTest::operationPlanFollowsThePlanAndNamesItsCodes()
{
    ScriptedPrompter prompter;
    EngineeringFixture f;
    RoutingPlanScreen screen(*f.module);
    auto* grid = named<DataGrid>(screen, QStringLiteral("RoutingOperationGrid"));
    TableCursor& plans = *f.data().RoutingTable;
    // R2 has no lines, so the grid empties; R1 then shows three.
    QVERIFY(plans.locate(QStringLiteral("R2")));
    QCOMPARE(grid->visibleRowCount(), 0);
    QVERIFY(plans.locate(QStringLiteral("R1")));
    QCOMPARE(grid->visibleRowCount(), 3);

    GridSourceModel& model = *grid->model();
    TableCursor& lines = *f.data().RoutingOperationTable;
    QVERIFY(lines.locate(u"Order", 30));
    const int row = lines.currentRow();
    // Setting the name column to "OP20" writes OperationCode, and setting the code column to
    // "OP10" makes the name read "Turn". submit then posts the line.
    QVERIFY(model.setData(model.index(row, grid->columnOf(QStringLiteral("OperationName"))), QStringLiteral("OP20")));
    QCOMPARE(lines.value(u"OperationCode").toString(), QStringLiteral("OP20"));
    QVERIFY(model.setData(model.index(row, grid->columnOf(QStringLiteral("OperationCode"))), QStringLiteral("OP10")));
    QCOMPARE(cell(*grid, row, QStringLiteral("OperationName")), QStringLiteral("Turn"));
    QVERIFY(model.submit());
    QCOMPARE(scalar(f.connection(), QStringLiteral("SELECT OperationCode FROM dbo.ProductionRoutingPlanOperation "
                                                   "WHERE RoutingCode = 'R1' AND [Order] = 30"))
                 .toString(),
             QStringLiteral("OP10"));
    QVERIFY(prompter.errors.isEmpty());
}

void EngineeringScreensTest::standardOperationDeleteFromTheToolbar()
{
    ScriptedPrompter prompter;
    EngineeringFixture f;
    StandardOperationScreen screen(*f.module);
    QVERIFY(f.data().StdOperationTable->locate(QStringLiteral("OP10")));
    QCOMPARE(named<DataGrid>(screen, QStringLiteral("StdOpElementsGrid"))->visibleRowCount(), 3);

    // The delete asks one question and removes the operation together with its three instructions.
    toolbarAction(screen, QStringLiteral("OperationDelete"))->trigger();

    QCOMPARE(prompter.questions.size(), 1);
    QVERIFY(prompter.errors.isEmpty());
    QCOMPARE(countWhere(f.connection(), QStringLiteral("dbo.ProductionStandardOperationInstruction"),
                        QStringLiteral("StandardOperationCode"), QStringLiteral("OP10")),
             0);
    QCOMPARE(countWhere(f.connection(), QStringLiteral("dbo.ProductionStandardOperation"),
                        QStringLiteral("StandardOperationCode"), QStringLiteral("OP10")),
             0);
}

// The message keeps its words but names the field as the screen shows it.
void EngineeringScreensTest::requiredFieldIsNamedByItsCaption()
{
    ScriptedPrompter prompter;
    EngineeringFixture f;
    StandardOperationScreen screen(*f.module);
    toolbarAction(screen, QStringLiteral("OperationInsert"))->trigger();
    auto* name = named<DataLineEdit>(screen, QStringLiteral("StdOpNameEdit"));
    name->setFocus();
    QTest::keyClicks(name, QStringLiteral("Deburring"));
    // Posting with only the name typed fails. The error names the code field as 'Op.Code', and the
    // cursor stays in Insert.
    toolbarAction(screen, QStringLiteral("OperationPost"))->trigger();
    QCOMPARE(prompter.errors, QStringList{"Field 'Op.Code' must have a value"});
    QCOMPARE(f.data().StdOperationTable->state(), TableCursor::State::Insert);
}

void EngineeringScreensTest::customBomProductAndNodes()
{
    ScriptedPrompter prompter;
    prompter.onExec = chooseInLookup(QStringLiteral("C-2"));
    EngineeringFixture f;
    CustomBomScreen screen(*f.module);
    QVERIFY(f.data().BOMTable->locate(QStringLiteral("B1")));
    toolbarAction(screen, QStringLiteral("BOMEdit"))->trigger();

    // The product button picks C-2 through the lookup, and the label shows that part's name.
    QTest::mouseClick(named<QToolButton>(screen, QStringLiteral("BOMProductBtn")), Qt::LeftButton);
    QCOMPARE(named<DataLabel>(screen, QStringLiteral("BOMProductNameLabel"))->text(), QStringLiteral("Steel bar"));

    TableCursor& nodes = *f.data().BOMDetailTable;
    QVERIFY(nodes.locate(u"ID", 2));
    // The new node takes the next ID, 4 after nodes 1, 2 and 3, and takes the current node, 2, as
    // its PARENT.
    QTest::mouseClick(named<QToolButton>(screen, QStringLiteral("BOMNodeAddBtn")), Qt::LeftButton);
    QCOMPARE(nodes.state(), TableCursor::State::Insert);
    QCOMPARE(nodes.value(u"ID").toInt(), 4);
    QCOMPARE(nodes.value(u"PARENT").toInt(), 2);
    // BOMPost stores both the product and the new node, so B1 ends with StockCode C-2 and four
    // nodes.
    toolbarAction(screen, QStringLiteral("BOMPost"))->trigger();

    QVERIFY2(prompter.errors.isEmpty(), qPrintable(prompter.errors.join(QLatin1Char('\n'))));
    QCOMPARE(scalar(f.connection(), QStringLiteral("SELECT StockCode FROM dbo.ProductionBOM WHERE BOMCode = 'B1'"))
                 .toString(),
             QStringLiteral("C-2"));
    QCOMPARE(countWhere(f.connection(), QStringLiteral("dbo.ProductionBOMDetail"), QStringLiteral("BOMCode"),
                        QStringLiteral("B1")),
             4);
}

QTEST_MAIN(EngineeringScreensTest)
#include "tst_EngineeringScreens.moc"
