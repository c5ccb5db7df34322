/*
 * Drives the resource screens as a user would, through toolbar actions, tool buttons and key
 * clicks. Each test then checks the cursors, the database rows and what ScriptedPrompter recorded.
 * Widgets are found by object name through named, which aborts the run when a name is missing.
 * Dialogs are answered by prompter.onExec, which must be set before the action that opens them:
 * chooseInLookup picks a code, while an empty onExec closes without a choice. Most tests use
 * ResourceFixture's rows. The demo browse and department tests build a ModuleFixture themselves,
 * and only the demo test binds the handlers.
 */
#include "ResourceFixture.h"
#include "ScreenTestSupport.h"

#include "support/ScriptedPrompter.h"
#include "resources/DepartmentScreen.h"
#include "resources/EquipmentScreen.h"
#include "resources/ResourceGroupScreen.h"
#include "resources/WorkCenterScreen.h"
#include "widgets/DataLineEdit.h"
#include "widgets/DataMemo.h"
#include "widgets/ImageView.h"

#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

using namespace torvel;
using namespace torvel::test;

namespace {
// The lookup buttons beside the machine's work center and resource group; machineEditStateButtons
// expects both disabled while browsing.
const QStringList MachineButtons = {QStringLiteral("MachineWorkCenterBtn"), QStringLiteral("MachineResourceGroupBtn")};

QString shownText(const QWidget& screen, const QString& editName)
{
    return named<QLineEdit>(screen, editName)->text();
}

// Sends real key events instead of setting the text, so the edit's own key handling applies.
// departmentsCannotBeChanged relies on this to see typing refused.
void typeInto(const QWidget& screen, const QString& editName, const QString& text)
{
    // Focused first so the key clicks reach the edit the same way a user's typing does.
    auto* edit = named<QLineEdit>(screen, editName);
    edit->setFocus();
    QTest::keyClicks(edit, text);
}
} // namespace

class ResourceScreensTest : public QObject {
    Q_OBJECT
private slots:
    void screensBrowseTheDemoData();
    void machineEditStateButtons_data();
    void machineEditStateButtons();
    void machineLookupButtonsWriteTheChosenCode_data();
    void machineLookupButtonsWriteTheChosenCode();
    void machineListOpensOnTheShownMachine();
    void pictureFromAFileStoresANewMachineFirst();
    void groupAndCenterScreensListTheirMachines();
    void groupDeleteAsksNothing();
    void departmentsCannotBeChanged();
};

// Uses the demo content, so exact rows are unknown. Each screen is checked only against its own
// cursor: the key edit matches the cursor, Last reaches the end and disables Next, First reaches
// the start, and Help is enabled and runs without prompting.
void ResourceScreensTest::screensBrowseTheDemoData()
{
    ScriptedPrompter prompter;
    ModuleFixture f({}, QStringLiteral("Insert/Delete"), TestDatabase::Content::Demo);
    ResourceHandlers::bind(*f.module);
    ResourceData& data = f.module->resources();
    EquipmentScreen machines(*f.module);
    ResourceGroupScreen groups(*f.module);
    WorkCenterScreen centers(*f.module);
    DepartmentScreen departments(*f.module);
    QVERIFY(!data.EquipmentTable->isEmpty());
    QVERIFY(!data.DepartmentTable->isEmpty());

    const struct {
        QWidget* screen;
        TableCursor* cursor;
        const char* set;
        const char* keyEdit;
        const char* keyField;
    } screens[] = {
        {&machines, data.EquipmentTable, "Equipment", "MachineCodeEdit", "EquipmentCode"},
        {&groups, data.CapacityResourceGroupsTable, "ResourceGroup", "RGCodeEdit", "ResourceGroupCode"},
        {&centers, data.WorkCenterTable, "WorkCenter", "WCCodeEdit", "WorkCenterCode"},
        {&departments, data.DepartmentTable, "Department", "DeptNoEdit", "DepartmentNo"},
    };
    for (const auto& s : screens) {
        // set is the prefix of the screen's action names, e.g. "Equipment" + "Last" gives
        // EquipmentLast.
        const QString set = QString::fromLatin1(s.set);
        QCOMPARE(shownText(*s.screen, QString::fromLatin1(s.keyEdit)), s.cursor->value(QString::fromLatin1(s.keyField)).toString());
        toolbarAction(*s.screen, set + QStringLiteral("Last"))->trigger();
        QVERIFY(s.cursor->atLast());
        QCOMPARE(shownText(*s.screen, QString::fromLatin1(s.keyEdit)), s.cursor->value(QString::fromLatin1(s.keyField)).toString());
        QVERIFY(!toolbarAction(*s.screen, set + QStringLiteral("Next"))->isEnabled());
        toolbarAction(*s.screen, set + QStringLiteral("First"))->trigger();
        QVERIFY(s.cursor->atFirst());
        QVERIFY(toolbarAction(*s.screen, set + QStringLiteral("Help"))->isEnabled());
        toolbarAction(*s.screen, set + QStringLiteral("Help"))->trigger();
    }
    QVERIFY(prompter.messages.isEmpty());
    QVERIFY(prompter.errors.isEmpty());
    QVERIFY(prompter.dialogs.isEmpty());
    // The machine list of a work center that has machines is filled.
    bool listed = false;
    // Steps through the work centers until one shows machines, since the demo data doesn't say
    // which one has them. The test fails only if none does.
    for (bool more = data.WorkCenterTable->first(); more && !listed; more = data.WorkCenterTable->next()) {
        listed = named<DataGrid>(centers, QStringLiteral("WCMachineGrid"))->visibleRowCount() > 0;
    }
    QVERIFY(listed);
}

// level is the user's access level given to the fixture. Update refuses Insert and Read only
// refuses Edit. The refused rows leave end empty because the test returns before using it.
void ResourceScreensTest::machineEditStateButtons_data()
{
    QTest::addColumn<QString>("level");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("end");
    QTest::addColumn<bool>("enabledWhileEditing");
    QTest::newRow("insert, then post") << "Insert/Delete" << "Insert" << "Post" << true;
    QTest::newRow("insert, then cancel") << "Insert" << "Insert" << "Cancel" << true;
    QTest::newRow("edit, then post") << "Update" << "Edit" << "Post" << true;
    QTest::newRow("refused insert") << "Update" << "Insert" << "" << false;
    QTest::newRow("refused edit") << "Read only" << "Edit" << "" << false;
}

void ResourceScreensTest::machineEditStateButtons()
{
    QFETCH(QString, level);
    QFETCH(QString, start);
    QFETCH(QString, end);
    QFETCH(bool, enabledWhileEditing);
    ScriptedPrompter prompter;
    ResourceFixture f(level);
    EquipmentScreen screen(*f.module);
    QCOMPARE(enabledStates(screen, MachineButtons), (QList<bool>{false, false}));

    toolbarAction(screen, QStringLiteral("Equipment") + start)->trigger();
    QCOMPARE(enabledStates(screen, MachineButtons), (QList<bool>{enabledWhileEditing, enabledWhileEditing}));
    if (!enabledWhileEditing) {
        // A refused start shows exactly one message, the StrAccessdenied text, and never leaves
        // Browse.
        QCOMPARE(prompter.messages, QStringList{f.messages.text(u"StrAccessdenied")});
        QCOMPARE(f.data().EquipmentTable->state(), TableCursor::State::Browse);
        return;
    }
    // Only a new row needs a key. M'8 contains an apostrophe, so the stored-row count below also
    // checks quoting.
    if (start == QLatin1String("Insert")) {
        typeInto(screen, QStringLiteral("MachineCodeEdit"), QStringLiteral("M'8"));
    }
    typeInto(screen, QStringLiteral("MachineSerialNoEdit"), QStringLiteral("-X"));
    toolbarAction(screen, QStringLiteral("Equipment") + end)->trigger();

    QVERIFY(prompter.errors.isEmpty());
    QCOMPARE(enabledStates(screen, MachineButtons), (QList<bool>{false, false}));
    QCOMPARE(f.data().EquipmentTable->state(), TableCursor::State::Browse);
    const int stored = countWhere(f.connection(), QStringLiteral("dbo.Equipment"), QStringLiteral("EquipmentCode"),
                                  QStringLiteral("M'8"));
    // Only an inserted and posted row creates M'8. Editing M1 doesn't, and a cancelled insert
    // stores nothing.
    QCOMPARE(stored, start == QLatin1String("Insert") && end == QLatin1String("Post") ? 1 : 0);
}

// name is what the screen shows next to the code after the choice. In the closed case, the field,
// the shown name and the stored value all end up as empty strings.
void ResourceScreensTest::machineLookupButtonsWriteTheChosenCode_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("nameEdit");
    QTest::addColumn<QString>("name");
    QTest::newRow("work center") << "MachineWorkCenterBtn" << "WC2" << "WorkCenterCode" << "MachineWorkCenterEdit"
                                 << "Milling";
    QTest::newRow("resource group") << "MachineResourceGroupBtn" << "O'K" << "ResourceGroupCode"
                                    << "MachineResourceGroupEdit" << "Quoted";
    QTest::newRow("closed without a choice") << "MachineWorkCenterBtn" << "" << "WorkCenterCode"
                                             << "MachineWorkCenterEdit" << "";
}

void ResourceScreensTest::machineLookupButtonsWriteTheChosenCode()
{
    QFETCH(QString, button);
    QFETCH(QString, chosen);
    QFETCH(QString, field);
    QFETCH(QString, nameEdit);
    QFETCH(QString, name);
    ScriptedPrompter prompter;
    prompter.onExec = chooseInLookup(chosen);
    ResourceFixture f;
    TableCursor& machines = *f.data().EquipmentTable;
    EquipmentScreen screen(*f.module);
    QVERIFY(machines.locate(QStringLiteral("M1")));
    // The lookup buttons are enabled only while editing, so the click needs the machine in Edit.
    toolbarAction(screen, QStringLiteral("EquipmentEdit"))->trigger();

    QTest::mouseClick(named<QToolButton>(screen, button), Qt::LeftButton);

    QCOMPARE(prompter.dialogs.size(), 1);
    QCOMPARE(machines.value(field).toString(), chosen);
    QCOMPARE(shownText(screen, nameEdit), name);
    toolbarAction(screen, QStringLiteral("EquipmentPost"))->trigger();
    QCOMPARE(scalar(f.connection(), QStringLiteral("SELECT %1 FROM dbo.Equipment WHERE EquipmentCode = 'M1'").arg(field))
                 .toString(),
             chosen);
}

// chooseInLookup also writes the code the list opened on into initialCode, which must be the
// machine on screen (M3), not the first row.
void ResourceScreensTest::machineListOpensOnTheShownMachine()
{
    ScriptedPrompter prompter;
    QString initialCode;
    prompter.onExec = chooseInLookup(QStringLiteral("O'NEIL-1"), &initialCode);
    ResourceFixture f;
    EquipmentScreen screen(*f.module);
    QVERIFY(f.data().EquipmentTable->locate(QStringLiteral("M3")));

    toolbarAction(screen, QStringLiteral("EquipmentList"))->trigger();

    QCOMPARE(initialCode, QStringLiteral("M3"));
    QCOMPARE(shownText(screen, QStringLiteral("MachineCodeEdit")), QStringLiteral("O'NEIL-1"));

    prompter.onExec = {};   // closed without a choice: the screen stays
    toolbarAction(screen, QStringLiteral("EquipmentList"))->trigger();
    QCOMPARE(shownText(screen, QStringLiteral("MachineCodeEdit")), QStringLiteral("O'NEIL-1"));
}

void ResourceScreensTest::pictureFromAFileStoresANewMachineFirst()
{
    // The picture is saved as a 40x30 PNG and read back through a file dialog; the dialog is
    // answered by selecting that file.
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("press.png"));
    QImage image(40, 30, QImage::Format_ARGB32);
    image.fill(Qt::darkRed);
    QVERIFY(image.save(file));
    ScriptedPrompter prompter;
    prompter.onExec = [file](QDialog& dialog) {
        auto* files = qobject_cast<QFileDialog*>(&dialog);
        files->selectFile(file);
        return int(QDialog::Accepted);
    };
    // The machine is new and in Insert with code M9 when the picture is loaded. The load must post
    // it first, leaving Browse, and then store the picture as JPEG while keeping the image size.
    ResourceFixture f;
    EquipmentScreen screen(*f.module);
    toolbarAction(screen, QStringLiteral("EquipmentInsert"))->trigger();
    typeInto(screen, QStringLiteral("MachineCodeEdit"), QStringLiteral("M9"));

    QTest::mouseClick(named<QToolButton>(screen, QStringLiteral("MachineLoadPictureBtn")), Qt::LeftButton);

    QVERIFY2(prompter.errors.isEmpty(), qPrintable(prompter.errors.join(QLatin1Char('\n'))));
    QCOMPARE(f.data().EquipmentTable->state(), TableCursor::State::Browse);
    const QByteArray stored =
        scalar(f.connection(), QStringLiteral("SELECT Picture FROM dbo.EquipmentPicture WHERE EquipmentCode = 'M9'"))
            .toByteArray();
    QVERIFY(stored.startsWith("\xFF\xD8"));   // JPEG
    QCOMPARE(ImageView::fromBytes(stored).size(), image.size());
    QVERIFY(screen.pictureView()->hasImage());

    // Clearing writes NULL into the stored Picture and empties the view.
    QTest::mouseClick(named<QToolButton>(screen, QStringLiteral("MachineClearPictureBtn")), Qt::LeftButton);
    QVERIFY(scalar(f.connection(), QStringLiteral("SELECT Picture FROM dbo.EquipmentPicture WHERE EquipmentCode = 'M9'"))
                .isNull());
    QVERIFY(!screen.pictureView()->hasImage());

    // Another machine shows its own (empty) picture.
    toolbarAction(screen, QStringLiteral("EquipmentFirst"))->trigger();
    QVERIFY(!screen.pictureView()->hasImage());
}

// G1 has two machines and G2 one, so Next from G1 shows one row. The group grid has six columns
// against the center grid's two. WC9 is the only work center without machines, so Last must show
// an empty grid.
void ResourceScreensTest::groupAndCenterScreensListTheirMachines()
{
    ResourceFixture f;
    ResourceGroupScreen groups(*f.module);
    WorkCenterScreen centers(*f.module);
    auto* groupGrid = named<DataGrid>(groups, QStringLiteral("RGMachineGrid"));
    auto* centerGrid = named<DataGrid>(centers, QStringLiteral("WCMachineGrid"));

    QVERIFY(f.data().CapacityResourceGroupsTable->locate(QStringLiteral("G1")));
    QCOMPARE(groupGrid->visibleRowCount(), 2);
    QCOMPARE(groupGrid->model()->columnCount(), 6);
    toolbarAction(groups, QStringLiteral("ResourceGroupNext"))->trigger();
    QCOMPARE(shownText(groups, QStringLiteral("RGCodeEdit")), QStringLiteral("G2"));
    QCOMPARE(groupGrid->visibleRowCount(), 1);

    QVERIFY(f.data().WorkCenterTable->locate(QStringLiteral("WC1")));
    QCOMPARE(centerGrid->visibleRowCount(), 2);
    QCOMPARE(centerGrid->model()->columnCount(), 2);
    QCOMPARE(named<DataMemo>(centers, QStringLiteral("WCNotesMemo"))->toPlainText(), QStringLiteral("Hall A, east"));
    toolbarAction(centers, QStringLiteral("WorkCenterLast"))->trigger();
    QCOMPARE(centerGrid->visibleRowCount(), 0);
}

// Even at Read only, a group delete runs without any question or message. Only the group row goes;
// M3 keeps the G2 code.
void ResourceScreensTest::groupDeleteAsksNothing()
{
    ScriptedPrompter prompter;
    ResourceFixture f(QStringLiteral("Read only"));
    ResourceGroupScreen screen(*f.module);
    QVERIFY(f.data().CapacityResourceGroupsTable->locate(QStringLiteral("G2")));

    toolbarAction(screen, QStringLiteral("ResourceGroupDelete"))->trigger();

    QVERIFY(prompter.questions.isEmpty());
    QVERIFY(prompter.messages.isEmpty());
    QCOMPARE(countWhere(f.connection(), QStringLiteral("dbo.ProductionCapacityResourceGroup"),
                        QStringLiteral("ResourceGroupCode"), QStringLiteral("G2")),
             0);
    // Its machines keep the code.
    QCOMPARE(countWhere(f.connection(), QStringLiteral("dbo.Equipment"), QStringLiteral("ResourceGroupCode"),
                        QStringLiteral("G2")),
             1);
}

// Department rows can only be browsed. Every edit action is disabled while Refresh stays enabled,
// and typed keys leave both the name and the cursor's Browse state unchanged.
void ResourceScreensTest::departmentsCannotBeChanged()
{
    ScriptedPrompter prompter;
    ModuleFixture f({QStringLiteral("INSERT INTO dbo.Department (DepartmentNo, DepartmentName) VALUES "
                                    "('D1', 'Assembly'), ('D2', 'Machining')")});
    DepartmentScreen screen(*f.module);
    for (const char* action : {"Insert", "Delete", "Edit", "Post", "Cancel"}) {
        QVERIFY2(!toolbarAction(screen, QStringLiteral("Department") + QLatin1String(action))->isEnabled(), action);
    }
    QVERIFY(toolbarAction(screen, QStringLiteral("DepartmentRefresh"))->isEnabled());

    typeInto(screen, QStringLiteral("DeptNameEdit"), QStringLiteral("xyz"));
    QCOMPARE(shownText(screen, QStringLiteral("DeptNameEdit")), QStringLiteral("Assembly"));
    QCOMPARE(f.module->resources().DepartmentTable->state(), TableCursor::State::Browse);

    // The List lookup moves to the chosen department; closing it without a choice leaves D2 shown.
    prompter.onExec = chooseInLookup(QStringLiteral("D2"));
    toolbarAction(screen, QStringLiteral("DepartmentList"))->trigger();
    QCOMPARE(shownText(screen, QStringLiteral("DeptNoEdit")), QStringLiteral("D2"));
    prompter.onExec = {};
    toolbarAction(screen, QStringLiteral("DepartmentList"))->trigger();
    QCOMPARE(shownText(screen, QStringLiteral("DeptNoEdit")), QStringLiteral("D2"));
}

// The moc include is needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(ResourceScreensTest)
#include "tst_ResourceScreens.moc"
