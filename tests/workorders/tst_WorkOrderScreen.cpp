/*
 * Tests WorkOrderScreen through its widgets, built by EntryScreenFixture with a given access level
 * and seed rows. Tests trigger toolbar actions, type into the quantity and date editors under
 * chosen locales, and click lookup buttons. ScriptedPrompter records the dialogs, messages and
 * errors shown, and through onExec decides what each dialog returns. The results are checked in
 * three places: the cursor's values and state, the set of enabled buttons, and direct SQL on the
 * fixture's connection. Most tests start on record 7, the first of workOrderRows.
 */
#include "WorkOrderFixture.h"

#include "support/EntryScreenFixture.h"
#include "support/LookupScripts.h"
#include "support/ScriptedPrompter.h"
#include "widgets/DataDateTimeEdit.h"
#include "widgets/DataGrid.h"
#include "widgets/DataLabel.h"
#include "widgets/GridTreeView.h"
#include "widgets/DataLineEdit.h"
#include "widgets/DatasetActions.h"
#include "widgets/RtfCodec.h"
#include "workorders/InstructionsEditor.h"
#include "workorders/WorkOrderScreen.h"

#include <QAction>
#include <QCoreApplication>
#include <QDialog>
#include <QPushButton>
#include <QTextBlock>
#include <QToolButton>
#include <QtTest>

using namespace torvel;
using namespace torvel::test;

namespace {
// The fixture reports on these buttons through enabledButtons(). Tests expect all ten in insert or
// edit state and none in Browse.
const QStringList TenButtons = {"WOTypeBtn",        "StockCodeBtn",         "DepartmentBtn",
                                      "RoutingPlanBtn",   "ScheduledDateBtn",     "StartDateBtn",
                                      "EndDateBtn",       "AddRoutingLineBtn",    "DeleteRoutingLineBtn",
                                      "GeneratePickingListBtn"};

struct ScreenFixture : EntryScreenFixture<WorkOrderFixture, WorkOrderScreen> {
    // The defaults, Insert/Delete rights and no seed rows, suit tests that start by inserting a
    // new work order.
    explicit ScreenFixture(const QString& level = QStringLiteral("Insert/Delete"), const QStringList& rows = {})
        : EntryScreenFixture(TenButtons, level, rows)
    {
    }
};

// Record 7 is current once the screen opens. Record 9 is the only one with a plan and a product,
// which the lookup tests need to see emptied.
const QStringList workOrderRows = {"INSERT INTO dbo.ProductionWorkOrder (RecordID, WorkOrderNo, LotNo) VALUES (7, 70, 'A')",
                                   "INSERT INTO dbo.ProductionWorkOrder (RecordID, WorkOrderNo, LotNo) VALUES (8, 80, 'B')",
                                   "INSERT INTO dbo.ProductionWorkOrder (RecordID, WorkOrderNo, LotNo, RoutingCode, StockCode) "
                                   "VALUES (9, 90, 'C', 'R1', 'P-100')"};
} // namespace

// Most tests leave the current record on 7, and those that post check it with SQL on RecordID 7.
class WorkOrderScreenTest : public QObject {
    Q_OBJECT
private slots:
    void editStateButtonsFollowTheRecord_data();
    void editStateButtonsFollowTheRecord();
    void refusedInsertLeavesButtonsDisabled();
    void typingStartsTheEdit();
    void quantityAsTyped_data();
    void quantityAsTyped();
    void datesAsTyped_data();
    void datesAsTyped();
    void lookupButtonsWriteWhatTheDialogReturns_data();
    void lookupButtonsWriteWhatTheDialogReturns();
    void typeAddedInItsDialogShowsItsNameAtOnce();
    void unopenableDialogLeavesTheFieldAlone();
    void choosingAPlanGeneratesTheRouting();
    void generateButtonFillsThePickingList();
    void listMovesToTheChosenWorkOrder_data();
    void listMovesToTheChosenWorkOrder();
    void instructionsReadAndWriteRtf();
};

void WorkOrderScreenTest::editStateButtonsFollowTheRecord_data()
{
    // Supplies the int columns start and end, which the test converts to DatasetActions::Kind.
    addEditCycleRows();
}

// No button is on at first. The start action turns all ten on and the end action turns them all
// off. For Insert, the afterInsert hook captures the buttons at the moment the number is drawn,
// and they must already be on.
void WorkOrderScreenTest::editStateButtonsFollowTheRecord()
{
    QFETCH(int, start);
    QFETCH(int, end);
    ScriptedPrompter prompter;
    ScreenFixture f(QStringLiteral("Insert/Delete"), workOrderRows);
    QCOMPARE(f.enabledButtons(), QStringList{});
    // The buttons are on when the number is drawn.
    QStringList enabledWhenNumbered;
    f.workOrders().afterInsert.add([&] { enabledWhenNumbered = f.enabledButtons(); });
    f.trigger(DatasetActions::Kind(start));
    QCOMPARE(f.enabledButtons(), TenButtons);
    if (DatasetActions::Kind(start) == DatasetActions::Kind::Insert) {
        QCOMPARE(enabledWhenNumbered, TenButtons);
        // The first number a fresh fixture draws is 100.
        QCOMPARE(f.workOrders().value(u"RecordID").toInt(), 100);
    }
    f.trigger(DatasetActions::Kind(end));
    QCOMPARE(f.enabledButtons(), QStringList{});
    QVERIFY(prompter.errors.isEmpty());
}

// At the "Update" level the Insert action shows one "Access denied!" message and leaves the cursor
// in Browse. The counter must still read 100, so a refused insert uses no number.
void WorkOrderScreenTest::refusedInsertLeavesButtonsDisabled()
{
    ScriptedPrompter prompter;
    ScreenFixture f(QStringLiteral("Update"), workOrderRows);
    f.trigger(DatasetActions::Kind::Insert);
    QCOMPARE(prompter.messages, QStringList{"Access denied!"});
    QCOMPARE(f.enabledButtons(), QStringList{});
    QCOMPARE(f.workOrders().state(), TableCursor::State::Browse);
    QCOMPARE(scalar(f.db.connection(), "SELECT ProductionWorkOrderID FROM dbo.NumberCounter").toInt(), 100);
}

// Typing into the lot editor alone puts the record into Edit and enables all ten buttons, with no
// Edit action. Posting then stores "L-9" on record 7.
void WorkOrderScreenTest::typingStartsTheEdit()
{
    ScriptedPrompter prompter;
    ScreenFixture f(QStringLiteral("Insert/Delete"), workOrderRows);
    auto* lot = f.screen.findChild<DataLineEdit*>("LotNoEdit");
    QVERIFY(lot);
    lot->setFocus();
    lot->selectAll();
    QTest::keyClicks(lot, "L-9");
    QCOMPARE(f.workOrders().state(), TableCursor::State::Edit);
    QCOMPARE(f.enabledButtons(), TenButtons);
    QCOMPARE(f.workOrders().value(u"LotNo").toString(), "L-9");
    f.trigger(DatasetActions::Kind::Post);
    QCOMPARE(scalar(f.db.connection(), "SELECT LotNo FROM dbo.ProductionWorkOrder WHERE RecordID = 7").toString(),
             "L-9");
}

namespace {
// Sets the workstation's language for one test.
struct LocaleScope {
    // The constructor saves the current default locale and the destructor restores it. A QCOMPARE
    // that fails and returns early still leaves the next test on the old locale.
    explicit LocaleScope(const QString& name) : previous(QLocale()) { QLocale::setDefault(QLocale(name)); }
    ~LocaleScope() { QLocale::setDefault(previous); }
    QLocale previous;
};

// Stored as int in the data rows and converted back in quantityAsTyped.
enum class Finish { Tab, Enter, Post };

// Tab moves the focus only in the active window.
void showActive(QWidget& window)
{
    window.show();
    window.activateWindow();
    // Waits until the window is active, since the Tab key only moves focus in the active window.
    QVERIFY(QTest::qWaitForWindowActive(&window));
}
} // namespace

void WorkOrderScreenTest::quantityAsTyped_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("finish");
    // A null "stored" means the Quantity column of record 7 must stay null. An empty "message"
    // means no prompter message.
    QTest::addColumn<QVariant>("stored");   // NULL: nothing stored
    QTest::addColumn<QString>("message");

    const QVariant nothing;
    const int tab = int(Finish::Tab);
    const int post = int(Finish::Post);
    const int enter = int(Finish::Enter);
    QTest::newRow("decimal point, Tab") << "en_US" << "1.5" << tab << QVariant(1.5) << "";
    QTest::newRow("decimal point, Post from the toolbar") << "en_US" << "2.5" << post << QVariant(2.5) << "";
    QTest::newRow("decimal point, Enter") << "en_US" << "0.75" << enter << QVariant(0.75) << "";
    QTest::newRow("German decimal comma") << "de_DE" << "0,25" << tab << QVariant(0.25) << "";
    QTest::newRow("seven digits and three decimals") << "en_US" << "1234567.891" << post << QVariant(1234567.891) << "";
    // With en_US, "1,234.5" has its group separator in the right place and is stored as 1234.5.
    QTest::newRow("group separators where they belong") << "en_US" << "1,234.5" << tab << QVariant(1234.5) << "";
    QTest::newRow("negative") << "en_US" << "-3" << post << QVariant(-3.0) << "";
    // Under en_US a comma before a single digit is not a valid group, so the value is refused with
    // this exact message and the column stays null.
    QTest::newRow("comma where the point belongs")
        << "en_US" << "2,5" << tab << nothing << "\"2,5\" is not a number. Field 'Quantity' keeps its value.";
    // Seventeen digits are refused as not fitting into Quantity, rather than as not being a
    // number.
    QTest::newRow("seventeen nines") << "en_US" << QString(17, QLatin1Char('9')) << post << nothing
                                     << "\"99999999999999999\" does not fit into field 'Quantity'. "
                                        "Field 'Quantity' keeps its value.";
    // Letters never reach the field, so no message appears and nothing is stored.
    QTest::newRow("letters are not taken") << "en_US" << "abc" << post << nothing << "";
}

// Each row types into the quantity editor of record 7 and leaves it by Tab, Enter or the Post
// action alone. The test then compares the messages and the stored column.
void WorkOrderScreenTest::quantityAsTyped()
{
    QFETCH(QString, locale);
    QFETCH(QString, typed);
    QFETCH(int, finish);
    QFETCH(QVariant, stored);
    QFETCH(QString, message);
    LocaleScope language(locale);
    ScriptedPrompter prompter;
    ScreenFixture f(QStringLiteral("Insert/Delete"), workOrderRows);
    auto* quantity = f.screen.findChild<DataLineEdit*>("QuantityEdit");
    QVERIFY(quantity);
    showActive(f.screen);
    quantity->setFocus();
    QTest::keyClicks(quantity, typed);
    // Only the "abc" row starts with a letter. Its editor must still be empty, proving the keys
    // were rejected as they were typed.
    if (typed.at(0).isLetter()) {
        QCOMPARE(quantity->text(), QString());
    }
    switch (Finish(finish)) {
    case Finish::Tab:
        QTest::keyClick(quantity, Qt::Key_Tab);
        f.trigger(DatasetActions::Kind::Post);
        break;
    case Finish::Enter:
        QTest::keyClick(quantity, Qt::Key_Return);
        f.trigger(DatasetActions::Kind::Post);
        break;
    case Finish::Post:
        f.trigger(DatasetActions::Kind::Post);
        break;
    }
    QCOMPARE(prompter.messages, message.isEmpty() ? QStringList{} : QStringList{message});
    const QVariant value = scalar(f.db.connection(), "SELECT Quantity FROM dbo.ProductionWorkOrder WHERE RecordID = 7");
    QCOMPARE(value.isNull(), stored.isNull());
    if (!stored.isNull()) {
        // A stored value also means the post went through, so the cursor must be back in Browse.
        QCOMPARE(value.toDouble(), stored.toDouble());
        QCOMPARE(f.workOrders().state(), TableCursor::State::Browse);
    }
}

void WorkOrderScreenTest::datesAsTyped_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QDate>("stored");   // invalid: nothing stored
    QTest::addColumn<bool>("refused");

    // In en_US, "2/3/2025" is month first, so 3 February 2025.
    QTest::newRow("US short format") << "en_US" << "2/3/2025" << QDate(2025, 2, 3) << false;
    QTest::newRow("US two-digit year") << "en_US" << "2/3/25" << QDate(2025, 2, 3) << false;
    QTest::newRow("ISO") << "en_US" << "2025-02-03" << QDate(2025, 2, 3) << false;
    QTest::newRow("German short format") << "de_DE" << "03.02.2025" << QDate(2025, 2, 3) << false;
    QTest::newRow("German without zeros") << "de_DE" << "3.2.25" << QDate(2025, 2, 3) << false;
    QTest::newRow("day and month name") << "en_GB" << "3 Feb 2025" << QDate(2025, 2, 3) << false;
    QTest::newRow("run together") << "en_GB" << "28Feb2025" << QDate(2025, 2, 28) << false;
    // The name and number parse, but 31 February does not exist, so this is a refusal with nothing
    // stored.
    QTest::newRow("a day that does not exist") << "en_GB" << "31Feb2025" << QDate() << true;
    QTest::newRow("US day that does not exist") << "en_US" << "2/30/2025" << QDate() << true;
    QTest::newRow("no date at all") << "en_US" << "soon" << QDate() << true;
}

// Text typed into the date box is parsed only on Tab. A refusal gives one message naming the field
// and resets the box to the record's value, which is empty for record 7. The post that follows
// stores either the parsed date or nothing.
void WorkOrderScreenTest::datesAsTyped()
{
    QFETCH(QString, locale);
    QFETCH(QString, typed);
    QFETCH(QDate, stored);
    QFETCH(bool, refused);
    LocaleScope language(locale);
    ScriptedPrompter prompter;
    ScreenFixture f(QStringLiteral("Insert/Delete"), workOrderRows);
    auto* date = f.screen.findChild<DataDateTimeEdit*>("ScheduledDateEdit");
    QVERIFY(date);
    showActive(f.screen);
    date->setFocus();
    QTest::keyClicks(date, typed);
    QCOMPARE(date->text(), typed);   // what was typed stays as typed until the box is left
    QTest::keyClick(date, Qt::Key_Tab);
    QCOMPARE(prompter.messages.size(), refused ? 1 : 0);
    if (refused) {
        QVERIFY2(prompter.messages.first().contains(QStringLiteral("is not a valid date for field 'Scheduled Date'")),
                 qPrintable(prompter.messages.first()));
        QCOMPARE(date->text(), QString());   // the record's value again
    }
    f.trigger(DatasetActions::Kind::Post);
    const QVariant value =
        scalar(f.db.connection(), "SELECT ScheduledDate FROM dbo.ProductionWorkOrder WHERE RecordID = 7");
    QCOMPARE(value.isNull(), !stored.isValid());
    if (stored.isValid()) {
        QCOMPARE(value.toDateTime().date(), stored);
    }
}

// Each row names the button to click, what the dialog picks, the field to check, and the label
// that must show the looked-up name.
void WorkOrderScreenTest::lookupButtonsWriteWhatTheDialogReturns_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("pickField");
    QTest::addColumn<QVariant>("pickValue");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("shown");

    QTest::newRow("product chosen") << "StockCodeBtn" << "StockCode" << QVariant("P-100") << "StockCode"
                                    << QVariant("P-100") << "ProductNameLabel" << "Gear housing";
    // Closing the product dialog empties StockCode, and the unit label shows nothing.
    QTest::newRow("product dialog closed") << "StockCodeBtn" << "" << QVariant() << "StockCode" << QVariant()
                                           << "UnitNameLabel" << "";
    // Closing the type dialog writes 0, not null, and the type label stays empty.
    QTest::newRow("type dialog closed gives 0") << "WOTypeBtn" << "" << QVariant() << "WorkOrderTypeID"
                                                << QVariant(0) << "WOTypeNameLabel" << "";
    QTest::newRow("type chosen") << "WOTypeBtn" << "WorkOrderType" << QVariant("Rush") << "WorkOrderTypeID"
                                 << QVariant(1) << "WOTypeNameLabel" << "Rush";
    QTest::newRow("department chosen") << "DepartmentBtn" << "DepartmentNo" << QVariant("D1") << "DepartmentNo"
                                       << QVariant("D1") << "DepartmentNameLabel" << "Assembly";
}

// Exactly one dialog opens per click. The field and its label must show the result before the
// post, and posting must not record an error.
void WorkOrderScreenTest::lookupButtonsWriteWhatTheDialogReturns()
{
    QFETCH(QString, button);
    QFETCH(QString, pickField);
    QFETCH(QVariant, pickValue);
    QFETCH(QString, field);
    QFETCH(QVariant, stored);
    QFETCH(QString, label);
    QFETCH(QString, shown);
    ScriptedPrompter prompter;
    ScreenFixture f(QStringLiteral("Insert/Delete"),
                    workOrderRows + QStringList{"INSERT INTO dbo.ProductionWorkOrderType (WorkOrderType) VALUES ('Rush')",
                                                "INSERT INTO dbo.Department (DepartmentNo, DepartmentName) "
                                                "VALUES ('D1', 'Assembly')"});
    // Records 9 has a product and a plan: closing a dialog must empty them.
    QVERIFY(f.workOrders().locate(9));
    if (!pickField.isEmpty()) {
        // Rows with an empty pickField leave onExec unset. The data names this case as a closed
        // dialog.
        prompter.onExec = pick(pickField, pickValue);
    }
    f.trigger(DatasetActions::Kind::Edit);
    f.click(button);
    QCOMPARE(prompter.dialogs.size(), 1);
    QCOMPARE(f.workOrders().value(field), stored);
    QCOMPARE(f.shown(label), shown);
    f.trigger(DatasetActions::Kind::Post);
    QVERIFY(prompter.errors.isEmpty());
}

// The scripted dialog adds the type "Overnight" through the lookup grid's new-row line and selects
// it. The work order must then hold that type's new ID, and the label must show the name at once.
void WorkOrderScreenTest::typeAddedInItsDialogShowsItsNameAtOnce()
{
    ScriptedPrompter prompter;
    ScreenFixture f(QStringLiteral("Insert/Delete"), workOrderRows);
    QVERIFY(f.workOrders().locate(9));
    prompter.onExec = [](QDialog& dialog) {
        auto& lookup = static_cast<LookupDialog&>(dialog);
        dialog.show();
        QTest::mouseClick(lookup.grid().newRowLine(), Qt::LeftButton);
        auto* view = lookup.grid().view();
        QWidget* editor = view->indexWidget(view->currentIndex());
        if (!editor) {
            // Without an editor the dialog is rejected, and the test then fails when no
            // "Overnight" row is found.
            return int(QDialog::Rejected);
        }
        QTest::keyClicks(editor, QStringLiteral("Overnight"));
        QTest::keyClick(editor, Qt::Key_Return);
        // The grid stores the row once the editor has handed over its text.
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        // Selecting ends the dialog, so its result() becomes the value the scripted exec returns.
        QTest::mouseClick(lookup.selectButton(), Qt::LeftButton);
        return lookup.result();
    };
    f.trigger(DatasetActions::Kind::Edit);

    f.click("WOTypeBtn");

    QVERIFY2(prompter.errors.isEmpty(), qPrintable(prompter.errors.join('\n')));
    const QVariant stored = scalar(f.db.connection(), "SELECT ID FROM dbo.ProductionWorkOrderType "
                                                      "WHERE WorkOrderType = 'Overnight'");
    // The grid must really have stored the new type before its ID is compared.
    QVERIFY(stored.isValid());
    QCOMPARE(f.workOrders().value(u"WorkOrderTypeID").toInt(), stored.toInt());
    QCOMPARE(f.shown("WOTypeNameLabel"), "Overnight");
}

// With the Inventory table renamed, the product lookup cannot open. No dialog is recorded, exactly
// one error is shown, and StockCode keeps "P-100" with the record unmodified.
void WorkOrderScreenTest::unopenableDialogLeavesTheFieldAlone()
{
    ScriptedPrompter prompter;
    ScreenFixture f(QStringLiteral("Insert/Delete"), workOrderRows);
    QVERIFY(f.workOrders().locate(9));
    f.trigger(DatasetActions::Kind::Edit);
    TORVEL_VERIFY_SQL(f.db.connection().execute("ALTER TABLE dbo.Inventory RENAME TO InventoryGone"));

    f.click("StockCodeBtn");

    QCOMPARE(prompter.dialogs, QStringList{});
    QCOMPARE(prompter.errors.size(), 1);
    QCOMPARE(f.workOrders().value(u"StockCode").toString(), "P-100");
    QVERIFY(!f.workOrders().isModified());
}

// Picking R1 on a new work order fills the plan label and generates its two routing lines at once.
// Closing the second dialog empties the code but keeps both lines. Both clicks opened the "Routing
// Plan Lookup" dialog.
void WorkOrderScreenTest::choosingAPlanGeneratesTheRouting()
{
    ScriptedPrompter prompter;
    ScreenFixture f;
    f.trigger(DatasetActions::Kind::Insert);
    prompter.onExec = pick("RoutingCode", "R1");
    f.click("RoutingPlanBtn");
    QCOMPARE(f.shown("RoutingPlanNameLabel"), "Housing route");
    QCOMPARE(f.routing().rowCount(), 2);
    // Closing the dialog the second time empties the code and keeps the lines.
    prompter.onExec = nullptr;
    f.click("RoutingPlanBtn");
    QVERIFY(f.workOrders().value(u"RoutingCode").isNull());
    QCOMPARE(f.routing().rowCount(), 2);
    QCOMPARE(prompter.dialogs, (QStringList{"Routing Plan Lookup", "Routing Plan Lookup"}));
    QVERIFY(prompter.errors.isEmpty());
}

// The first click has no product and stores nothing. After P-100 is set, the click fills two
// lines, and the post stores them under 100, the number drawn by Insert.
void WorkOrderScreenTest::generateButtonFillsThePickingList()
{
    ScriptedPrompter prompter;
    ScreenFixture f;
    f.trigger(DatasetActions::Kind::Insert);
    f.click("GeneratePickingListBtn");   // no product: nothing
    QCOMPARE(f.picking().rowCount(), 0);
    f.workOrders().setValue(u"StockCode", "P-100");
    f.click("GeneratePickingListBtn");
    QCOMPARE(f.picking().rowCount(), 2);
    f.trigger(DatasetActions::Kind::Post);
    QCOMPARE(countWhere(f.db.connection(), "dbo.ProductionWorkOrderPickingList", "WorkOrderID", 100), 2);
}

void WorkOrderScreenTest::listMovesToTheChosenWorkOrder_data()
{
    QTest::addColumn<QVariant>("chosen");
    QTest::addColumn<int>("current");
    // Double-clicking the row with WorkOrderNo 90 moves to RecordID 9. Closing without a choice
    // stays on 7.
    QTest::newRow("row double-clicked") << QVariant(90) << 9;
    QTest::newRow("closed without a choice") << QVariant() << 7;
}

// The list action posts the pending LotNo change on record 7 before any move. The cursor ends in
// Browse with every button off.
void WorkOrderScreenTest::listMovesToTheChosenWorkOrder()
{
    QFETCH(QVariant, chosen);
    QFETCH(int, current);
    ScriptedPrompter prompter;
    ScreenFixture f(QStringLiteral("Insert/Delete"), workOrderRows);
    if (chosen.isValid()) {
        prompter.onExec = pick("WorkOrderNo", chosen);
    }
    // A pending change is stored before the move, whatever was chosen.
    f.trigger(DatasetActions::Kind::Edit);
    f.workOrders().setValue(u"LotNo", "changed");
    f.screen.listAction()->trigger();
    QCOMPARE(prompter.dialogs, QStringList{"Work Order Lookup"});
    QCOMPARE(f.workOrders().value(u"RecordID").toInt(), current);
    QCOMPARE(f.workOrders().state(), TableCursor::State::Browse);
    QCOMPARE(f.enabledButtons(), QStringList{});
    QCOMPARE(scalar(f.db.connection(), "SELECT LotNo FROM dbo.ProductionWorkOrder WHERE RecordID = 7").toString(),
             "changed");
    QVERIFY(prompter.errors.isEmpty());
}

// Record 7's instructions are seeded as RTF with "slowly" in bold. The editor shows the plain text
// and the bold weight, and loading leaves the cursor in Browse. Typing switches it to Edit, and
// the post stores RTF that decodes to the extended text.
void WorkOrderScreenTest::instructionsReadAndWriteRtf()
{
    ScriptedPrompter prompter;
    ScreenFixture f(QStringLiteral("Insert/Delete"),
                    {"INSERT INTO dbo.ProductionWorkOrder (RecordID, Instructions) VALUES "
                     "(7, '{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 Drill \\b slowly\\b0 .\\par}')"});
    auto* editor = f.screen.findChild<InstructionsEditor*>("InstructionsEdit");
    QVERIFY(editor);
    QCOMPARE(editor->toPlainText().trimmed(), "Drill slowly.");
    QTextCursor bold(editor->document());
    // charFormat reports the format of the character before the cursor, so indexOf + 1 samples the
    // "s" of "slowly" inside the bold run.
    bold.setPosition(editor->toPlainText().indexOf("slowly") + 1);
    QVERIFY(bold.charFormat().fontWeight() > QFont::Normal);
    QCOMPARE(f.workOrders().state(), TableCursor::State::Browse);
    editor->setFocus();
    editor->moveCursor(QTextCursor::End);
    QTest::keyClicks(editor, " Deburr");
    QCOMPARE(f.workOrders().state(), TableCursor::State::Edit);
    f.trigger(DatasetActions::Kind::Post);
    const QString stored =
        scalar(f.db.connection(), "SELECT Instructions FROM dbo.ProductionWorkOrder WHERE RecordID = 7").toString();
    QVERIFY2(stored.startsWith("{\\rtf"), qPrintable(stored));
    QCOMPARE(RtfCodec::toPlainText(stored).trimmed(), "Drill slowly. Deburr");
}

// Uses a full QApplication, since these tests create and show widgets.
QTEST_MAIN(WorkOrderScreenTest)
#include "tst_WorkOrderScreen.moc"
