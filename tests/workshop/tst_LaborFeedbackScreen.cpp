/*
 * GUI tests for LaborFeedbackScreen that drive the real widgets and dataset actions through
 * EntryScreenFixture while a ScriptedPrompter answers the dialogs and records messages, questions
 * and errors. They cover when the fourteen action buttons are enabled, the lookup dialogs opened
 * by the add buttons and what happens when one cannot open, downtime totals shown on screen, a
 * quantity typed key by key, product lookups, moving to a record chosen from the list, and the
 * flexible values with their title window. Each test changes the prompter's onExec, which answers
 * each dialog as it runs, before it clicks or triggers anything. It then checks the cursors, the
 * widgets and rows read back from the tables.
 */
#include "FeedbackFixture.h"

#include "support/EntryScreenFixture.h"
#include "support/LookupScripts.h"
#include "support/ScriptedPrompter.h"
#include "widgets/DataLabel.h"
#include "widgets/DataLineEdit.h"
#include "widgets/DatasetActions.h"
#include "workshop/LaborFeedbackScreen.h"
#include "workshop/TFeedbackFlexFieldForm.h"

#include <QAction>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

using namespace torvel;
using namespace torvel::test;

namespace {
// These fourteen object names are every button that must be enabled exactly while the record is in
// insert or edit; the fixture compares its enabled buttons with this list in the same order.
const QStringList FourteenButtons = {
    "FBStockCodeBtn", "FBTypeBtn",     "FBOperationBtn",  "FBWorkCenterBtn",   "FBMachineBtn",
    "FBEmployeeBtn",  "FBStartTimeBtn", "FBEndTimeBtn",   "MoveAddBtn",        "MoveRemoveBtn",
    "DefectAddBtn",   "DefectRemoveBtn", "DowntimeAddBtn", "DowntimeRemoveBtn"};

struct ScreenFixture : EntryScreenFixture<FeedbackFixture, LaborFeedbackScreen> {
    // The fixture defaults to the "Insert/Delete" access level and to no extra SQL rows, so most
    // tests get a screen that can insert and delete the fixture's data as it stands.
    explicit ScreenFixture(const QString& level = QStringLiteral("Insert/Delete"), const QStringList& rows = {})
        : EntryScreenFixture(FourteenButtons, level, rows)
    {
    }
};

// The three ways a person can close the title window, each handled by endTitleWindow.
enum class WindowEnd { CloseButton, Escape, WindowClosed };

// Ends the title window as a person would.
void endTitleWindow(TFeedbackFlexFieldForm& titles, QWidget& focused, WindowEnd end)
{
    // Escape is sent to the focused widget, so the key travels from the edit in use, as it would
    // from a real keyboard.
    switch (end) {
    case WindowEnd::CloseButton: QTest::mouseClick(titles.closeButton(), Qt::LeftButton); break;
    case WindowEnd::Escape: QTest::keyClick(&focused, Qt::Key_Escape); break;
    case WindowEnd::WindowClosed: titles.close(); break;
    }
}
} // namespace

// The enum must be registered as a metatype to serve as a QTest data column.
Q_DECLARE_METATYPE(WindowEnd)

class LaborFeedbackScreenTest : public QObject {
    Q_OBJECT
private slots:
    void fourteenButtonsFollowTheRecord_data();
    void fourteenButtonsFollowTheRecord();
    void refusedInsertLeavesButtonsDisabled();
    void addButtonsOpenTheirDialogsInOrder_data();
    void addButtonsOpenTheirDialogsInOrder();
    void unopenableDialogDropsTheNewRow_data();
    void unopenableDialogDropsTheNewRow();
    void downtimeRowsTotalIntoTheRecord();
    void typedQuantityIsStoredAndRated();
    void closedPartDialogEmptiesTheProduct();
    void listMovesToTheChosenRecord();
    void flexibleValuesAndTitles();
    void titlesStoredHoweverTheWindowCloses_data();
    void titlesStoredHoweverTheWindowCloses();
    void titlesThatCannotBeStoredKeepTheWindowOpen();
};

// The start and end columns come from addEditCycleRows; each row holds DatasetActions kinds stored
// as ints, cast back with DatasetActions::Kind.
void LaborFeedbackScreenTest::fourteenButtonsFollowTheRecord_data()
{
    addEditCycleRows();
}

void LaborFeedbackScreenTest::fourteenButtonsFollowTheRecord()
{
    QFETCH(int, start);
    QFETCH(int, end);
    ScriptedPrompter prompter;
    ScreenFixture f;
    QCOMPARE(f.enabledButtons(), QStringList{});
    QStringList enabledWhenNumbered;
    // The afterInsert hook captures which buttons are enabled at the moment the new record is
    // numbered, to show that the buttons are already enabled by that point.
    f.feedback().afterInsert.add([&] { enabledWhenNumbered = f.enabledButtons(); });
    f.trigger(DatasetActions::Kind(start));
    QCOMPARE(f.enabledButtons(), FourteenButtons);
    if (DatasetActions::Kind(start) == DatasetActions::Kind::Insert) {
        QCOMPARE(enabledWhenNumbered, FourteenButtons);
        // A new record shows its receipt number, 500, which comes from the number counter.
        QCOMPARE(f.screen.findChild<DataLineEdit*>("FBReceiptNoEdit")->text(), "500");
    }
    f.trigger(DatasetActions::Kind(end));
    QCOMPARE(f.enabledButtons(), QStringList{});
    QVERIFY(prompter.errors.isEmpty());
}

void LaborFeedbackScreenTest::refusedInsertLeavesButtonsDisabled()
{
    ScriptedPrompter prompter;
    // At the "Update" level an insert is refused with "Access denied!", no button is enabled and
    // the counter stays at 500, so no number is used up.
    ScreenFixture f(QStringLiteral("Update"));
    f.trigger(DatasetActions::Kind::Insert);
    QCOMPARE(prompter.messages, QStringList{"Access denied!"});
    QCOMPARE(f.enabledButtons(), QStringList{});
    QCOMPARE(scalar(f.db.connection(), "SELECT ProductionLaborFeedbackID FROM dbo.NumberCounter").toInt(), 500);
}

// Each add button runs its lookups in a fixed order and fills the new detail row from them; the
// rework/reject row asks for a defect first and then for a part.
void LaborFeedbackScreenTest::addButtonsOpenTheirDialogsInOrder_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("dataset");
    QTest::addColumn<QStringList>("dialogs");
    QTest::addColumn<QStringList>("codes");   // field=value after the dialogs

    QTest::newRow("move") << "MoveAddBtn" << "FeedbackMoveTransactionTable" << QStringList{"Part/Product Lookup"}
                          << QStringList{"StockCode=P-100", "ReceiptNo=0"};
    QTest::newRow("rework/reject") << "DefectAddBtn" << "FeedbackDefectTable"
                                   << QStringList{"Defect Lookup", "Part/Product Lookup"}
                                   << QStringList{"DefectCode=SCR", "StockCode=P-100"};
    QTest::newRow("downtime") << "DowntimeAddBtn" << "FeedbackDowntimeTable" << QStringList{"Breakdown Codes"}
                              << QStringList{"BreakdownCode=JAM", "Duration=0"};
}

void LaborFeedbackScreenTest::addButtonsOpenTheirDialogsInOrder()
{
    QFETCH(QString, button);
    QFETCH(QString, dataset);
    QFETCH(QStringList, dialogs);
    QFETCH(QStringList, codes);
    ScriptedPrompter prompter;
    ScreenFixture f;
    // The default script answers the two defect dialogs in order; the move and downtime buttons
    // open a single lookup, so it is replaced by one matching pick.
    prompter.onExec = inOrder({pick("FailureCode", "SCR"), pick("StockCode", "P-100")});
    if (button == QLatin1String("MoveAddBtn")) {
        prompter.onExec = pick("StockCode", "P-100");
    } else if (button == QLatin1String("DowntimeAddBtn")) {
        prompter.onExec = pick("BreakdownCode", "JAM");
    }
    // One second is taken off the start time so that a MoveDate stored to whole seconds still
    // compares as not earlier than the moment the test began.
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    f.trigger(DatasetActions::Kind::Edit);
    f.click(button);
    QCOMPARE(prompter.dialogs, dialogs);
    TableCursor& rows = f.module->cursor(dataset);
    QCOMPARE(rows.state(), TableCursor::State::Insert);
    QCOMPARE(rows.value(u"RecordID").toInt(), 7);
    for (const QString& code : codes) {
        const QString field = code.section('=', 0, 0);
        QCOMPARE(rows.value(field).toString(), code.section('=', 1));
    }
    // Only the move dataset has a MoveDate field; it is filled with the current time.
    if (rows.findField(u"MoveDate")) {
        QVERIFY(rows.value(u"MoveDate").toDateTime() >= before);
    }
    // The feedback record's post stores the pending row first.
    f.trigger(DatasetActions::Kind::Post);
    QVERIFY2(prompter.errors.isEmpty(), qPrintable(prompter.errors.join('\n')));
    QCOMPARE(rows.state(), TableCursor::State::Browse);
    QCOMPARE(countWhere(f.db.connection(), rows.tableName(), "RecordID", 7), 1);
}

void LaborFeedbackScreenTest::unopenableDialogDropsTheNewRow_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("dataset");
    QTest::addColumn<QString>("unopenable");
    QTest::addColumn<QStringList>("dialogs");

    // Renaming the lookup's source table makes that dialog's query fail; the downtime button then
    // shows no dialog, while the defect button shows its first lookup before the part lookup
    // fails.
    QTest::newRow("downtime") << "DowntimeAddBtn" << "FeedbackDowntimeTable" << "ProductionBreakdown" << QStringList{};
    QTest::newRow("rework/reject, part dialog second") << "DefectAddBtn" << "FeedbackDefectTable" << "Inventory"
                                                       << QStringList{"Defect Lookup"};
}

void LaborFeedbackScreenTest::unopenableDialogDropsTheNewRow()
{
    QFETCH(QString, button);
    QFETCH(QString, dataset);
    QFETCH(QString, unopenable);
    QFETCH(QStringList, dialogs);
    ScriptedPrompter prompter;
    ScreenFixture f;
    prompter.onExec = pick("FailureCode", "SCR");
    f.trigger(DatasetActions::Kind::Edit);
    TORVEL_VERIFY_SQL(f.db.connection().execute(QStringLiteral("ALTER TABLE dbo.%1 RENAME TO %1Gone").arg(unopenable)));

    f.click(button);

    QCOMPARE(prompter.dialogs, dialogs);
    // The one failure shows one error and drops the half-made row; the later post adds no error
    // and writes no detail row.
    QCOMPARE(prompter.errors.size(), 1);
    TableCursor& rows = f.module->cursor(dataset);
    QCOMPARE(rows.state(), TableCursor::State::Browse);
    f.trigger(DatasetActions::Kind::Post);
    QCOMPARE(prompter.errors.size(), 1);
    QCOMPARE(countWhere(f.db.connection(), rows.tableName(), "RecordID", 7), 0);
}

void LaborFeedbackScreenTest::downtimeRowsTotalIntoTheRecord()
{
    ScriptedPrompter prompter;
    ScreenFixture f(QStringLiteral("Insert/Delete"),
                    {"INSERT INTO dbo.ProductionLaborFeedbackDowntime (RecordID, BreakdownCode, DownTime, Startup) "
                     "VALUES (7, 'JAM', '2024-03-04 10:00:00', '2024-03-04 11:30:00')",
                     "INSERT INTO dbo.ProductionLaborFeedbackDowntime (RecordID, BreakdownCode, DownTime, Startup) "
                     "VALUES (7, 'JAM', '2024-03-04 09:00:00', '2024-03-04 09:30:00')"});
    QCOMPARE(f.downtimes().rowCount(), 2);
    f.trigger(DatasetActions::Kind::Edit);
    // Removing the newest row (grid sorted by down time, newest first) re-totals at once.
    QVERIFY(f.downtimes().locate(u"DownTime", at("2024-03-04T10:00:00")));
    f.click("DowntimeRemoveBtn");
    QCOMPARE(prompter.questions, QStringList{"This record will be deleted, are you sure?"});
    QCOMPARE(f.feedback().value(u"Downtimes").toDouble(), 0.5);
    // The edit shows the total through its display format, which gives two decimals followed by a
    // trailing space.
    QCOMPARE(f.screen.findChild<DataLineEdit*>("FBDowntimesEdit")->text(), "0.50 ");   // shown with its display format
    f.trigger(DatasetActions::Kind::Post);
    // (4 h - 0.5 h) / 4
    QCOMPARE(scalar(f.db.connection(), "SELECT Rate FROM dbo.ProductionLaborFeedback WHERE RecordID = 7").toDouble(),
             0.875);
}

// A decimal quantity typed key by key is stored whole, and the rate follows it.
void LaborFeedbackScreenTest::typedQuantityIsStoredAndRated()
{
    ScriptedPrompter prompter;
    ScreenFixture f;
    auto* quantity = f.screen.findChild<DataLineEdit*>("FBQuantityEdit");
    QVERIFY(quantity);
    // The screen is shown and the edit given focus so that the key clicks go through the widget as
    // typing would, character by character, including the decimal point.
    f.screen.show();
    quantity->setFocus();
    quantity->selectAll();
    QTest::keyClicks(quantity, "2.5");
    QCOMPARE(quantity->text(), "2.5");
    f.trigger(DatasetActions::Kind::Post);
    QVERIFY2(prompter.messages.isEmpty(), qPrintable(prompter.messages.join('\n')));
    QCOMPARE(scalar(f.db.connection(), "SELECT Quantity FROM dbo.ProductionLaborFeedback WHERE RecordID = 7").toDouble(),
             2.5);
    // 4 hours for 2.5 pieces
    QCOMPARE(scalar(f.db.connection(), "SELECT Rate FROM dbo.ProductionLaborFeedback WHERE RecordID = 7").toDouble(),
             1.6);
}

void LaborFeedbackScreenTest::closedPartDialogEmptiesTheProduct()
{
    ScriptedPrompter prompter;
    ScreenFixture f(QStringLiteral("Insert/Delete"),
                    {"UPDATE dbo.ProductionLaborFeedback SET StockCode = 'P-100' WHERE RecordID = 7"});
    // With StockCode set on record 7, the product and unit labels show the name and unit looked up
    // for P-100.
    QCOMPARE(f.shown("FBProductNameLabel"), "Gear housing");
    QCOMPARE(f.shown("FBUnitNameLabel"), "Pieces");
    f.trigger(DatasetActions::Kind::Edit);
    // No onExec is set, so the part lookup closes without a choice, which empties StockCode and
    // clears both labels.
    f.click("FBStockCodeBtn");
    QCOMPARE(prompter.dialogs, QStringList{"Part/Product Lookup"});
    QVERIFY(f.feedback().value(u"StockCode").isNull());
    QCOMPARE(f.shown("FBProductNameLabel"), QString());
    QCOMPARE(f.shown("FBUnitNameLabel"), QString());
}

void LaborFeedbackScreenTest::listMovesToTheChosenRecord()
{
    ScriptedPrompter prompter;
    ScreenFixture f;
    // The list dialog is answered with ReceiptNo 8, which moves the screen to record 8 after
    // posting the pending Shift change on record 7.
    prompter.onExec = pick("ReceiptNo", 8);
    f.trigger(DatasetActions::Kind::Edit);
    f.feedback().setValue(u"Shift", "Late");
    f.screen.listAction()->trigger();
    QCOMPARE(prompter.dialogs, QStringList{"Labor Feedback Lookup"});
    QCOMPARE(f.feedback().value(u"RecordID").toInt(), 8);
    QCOMPARE(scalar(f.db.connection(), "SELECT Shift FROM dbo.ProductionLaborFeedback WHERE RecordID = 7").toString(),
             "Late");
    // Closed without a choice: the record stays.
    prompter.onExec = nullptr;
    f.screen.listAction()->trigger();
    QCOMPARE(f.feedback().value(u"RecordID").toInt(), 8);
    QVERIFY(prompter.errors.isEmpty());
}

void LaborFeedbackScreenTest::flexibleValuesAndTitles()
{
    ScriptedPrompter prompter;
    ScreenFixture f;
    auto* value = f.screen.findChild<DataLineEdit*>("FlexValue3");
    QVERIFY(value);
    // The value edit allows 80 characters, the same size that values are cut to when stored.
    QCOMPARE(value->maxLength(), 80);
    value->setFocus();
    QTest::keyClicks(value, "blue");
    TableCursor& values = *f.data().FBFlexFieldsTable;
    QCOMPARE(values.state(), TableCursor::State::Insert);
    // Leaving the record stores the new values row.
    f.trigger(DatasetActions::Kind::Next);
    QCOMPARE(scalar(f.db.connection(), "SELECT Field3 FROM dbo.ProductionLaborFeedbackFlexible WHERE RecordID = 7")
                 .toString(),
             "blue");
    QCOMPARE(value->text(), QString());

    // The title window: typed titles are stored by "Close" and shown at once.
    prompter.onExec = [](QDialog& dialog) {
        auto* titles = qobject_cast<TFeedbackFlexFieldForm*>(&dialog);
        if (!titles) {
            return int(QDialog::Rejected);
        }
        auto* first = titles->findChild<DataLineEdit*>("LabelEdit1");
        first->setFocus();
        // A title is stored with at most 20 characters, so the three extra characters are dropped
        // and the 20 typed first are kept.
        QTest::keyClicks(first, "Colour of the batch!");   // 20 characters fit
        QTest::keyClicks(first, "XYZ");                      // cut by the size
        QTest::mouseClick(titles->closeButton(), Qt::LeftButton);
        return titles->result();
    };
    QTest::mouseClick(f.screen.findChild<QPushButton*>("FieldTitleBtn"), Qt::LeftButton);
    QCOMPARE(prompter.dialogs, QStringList{"Flexible Field Titles"});
    QCOMPARE(scalar(f.db.connection(), "SELECT Field1 FROM dbo.ProductionLaborFeedbackFlexibleFieldLabel").toString(),
             "Colour of the batch!");
    QCOMPARE(f.shown("FlexTitle1"), "Colour of the batch!");
}

// Titles must be stored whichever way the window is closed, whether or not a title row already
// exists; a single label row is expected afterwards in every case.
void LaborFeedbackScreenTest::titlesStoredHoweverTheWindowCloses_data()
{
    QTest::addColumn<WindowEnd>("end");
    QTest::addColumn<QStringList>("rows");
    const QStringList existing = {"INSERT INTO dbo.ProductionLaborFeedbackFlexibleFieldLabel (Field1, Field2) "
                                  "VALUES ('Batch', 'Shift')"};
    QTest::newRow("Close, first row") << WindowEnd::CloseButton << QStringList{};
    QTest::newRow("Escape, first row") << WindowEnd::Escape << QStringList{};
    QTest::newRow("window closed, first row") << WindowEnd::WindowClosed << QStringList{};
    QTest::newRow("Escape, stored row") << WindowEnd::Escape << existing;
    QTest::newRow("window closed, stored row") << WindowEnd::WindowClosed << existing;
}

void LaborFeedbackScreenTest::titlesStoredHoweverTheWindowCloses()
{
    QFETCH(WindowEnd, end);
    QFETCH(QStringList, rows);
    ScriptedPrompter prompter;
    ScreenFixture f(QStringLiteral("Insert/Delete"), rows);
    bool closed = false;
    prompter.onExec = [&](QDialog& dialog) {
        auto* titles = qobject_cast<TFeedbackFlexFieldForm*>(&dialog);
        if (!titles) {
            return int(QDialog::Rejected);
        }
        // The window is shown and must be exposed before any key is sent; if it never appears the
        // script rejects the dialog, so the test fails without typing into a hidden window.
        titles->show();
        if (!QTest::qWaitForWindowExposed(titles)) {
            return int(QDialog::Rejected);
        }
        auto* second = titles->findChild<DataLineEdit*>("LabelEdit2");
        second->setFocus();
        second->selectAll();
        QTest::keyClicks(second, "Operator");
        endTitleWindow(*titles, *second, end);
        // closed records whether the chosen way of ending actually hid the window, and the test
        // checks it once the button's handling has returned.
        closed = !titles->isVisible();
        return titles->result();
    };
    QTest::mouseClick(f.screen.findChild<QPushButton*>("FieldTitleBtn"), Qt::LeftButton);
    QVERIFY(closed);
    QVERIFY2(prompter.errors.isEmpty(), qPrintable(prompter.errors.join('\n')));
    // Whether the row is new or already existed, exactly one label row remains, holding the typed
    // title.
    QCOMPARE(scalar(f.db.connection(), "SELECT COUNT(*) FROM dbo.ProductionLaborFeedbackFlexibleFieldLabel").toInt(), 1);
    QCOMPARE(scalar(f.db.connection(), "SELECT Field2 FROM dbo.ProductionLaborFeedbackFlexibleFieldLabel").toString(),
             "Operator");
    QCOMPARE(f.shown("FlexTitle2"), "Operator");
}

void LaborFeedbackScreenTest::titlesThatCannotBeStoredKeepTheWindowOpen()
{
    ScriptedPrompter prompter;
    ScreenFixture f(QStringLiteral("Insert/Delete"),
                    {"INSERT INTO dbo.ProductionLaborFeedbackFlexibleFieldLabel (Field1) VALUES ('Batch')"});
    // The title window is built directly instead of through the button, so the test can keep it
    // open across several attempts to close it.
    TFeedbackFlexFieldForm titles(f.module->productionDatabase(), &f.screen);
    titles.show();
    QVERIFY(QTest::qWaitForWindowExposed(&titles));
    auto* first = titles.findChild<DataLineEdit*>("LabelEdit1");
    first->setFocus();
    QTest::keyClicks(first, " size");
    // Another workstation removes the row meanwhile: storing the edit fails.
    execSql(f.db.connection(), {"DELETE FROM dbo.ProductionLaborFeedbackFlexibleFieldLabel"});
    // However the window is ended, the failed store keeps it open, leaves the label cursor in Edit
    // and keeps the typed "Batch size", with one error reported per attempt, three in all.
    for (const WindowEnd end : {WindowEnd::Escape, WindowEnd::WindowClosed, WindowEnd::CloseButton}) {
        endTitleWindow(titles, *first, end);
        QVERIFY(titles.isVisible());
        QCOMPARE(titles.labelTable().state(), TableCursor::State::Edit);
        QCOMPARE(titles.labelTable().value(u"Field1").toString(), "Batch size");
        QCOMPARE(first->text(), "Batch size");
    }
    QCOMPARE(prompter.errors.size(), 3);
}

QTEST_MAIN(LaborFeedbackScreenTest)
#include "tst_LaborFeedbackScreen.moc"
