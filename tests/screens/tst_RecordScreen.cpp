/*
 * Tests RecordScreen's List action and its edit-state widgets on a work-center table that
 * ModuleFixture fills with three rows. A small screen subclass answers List with whatever the test
 * puts in `answer` and registers one tool button as its edit-state set; each test puts the table
 * into an edit or insert, acts, then checks the record shown, the editing state and whether the
 * button is enabled.
 */
#include "support/ProductionFixture.h"

#include "data/ResourceData.h"
#include "dataset/TableCursor.h"
#include "screens/RecordScreen.h"

#include <QAction>
#include <QToolButton>
#include <QtTest>

using namespace torvel;
using namespace torvel::test;

namespace {

// Tests start on WC2 and either move to WC3 or stay where they are.
const QStringList WorkCenterRows = {
    QStringLiteral("INSERT INTO dbo.ProductionWorkCenter (WorkCenterCode, WorkCenterName) "
                   "VALUES ('WC1', 'Turning'), ('WC2', 'Milling'), ('WC3', 'Welding')"),
};

// A record screen of work centers whose "List" answers what the test says
// and whose one edit-state button stands for the "?" buttons of real screens.
class WorkCenterTestScreen : public RecordScreen {
public:
    explicit WorkCenterTestScreen(ResourceData& data) : RecordScreen(QStringLiteral("TestScreen"), nullptr)
    {
        createToolbar(*data.WorkCenterDS, QStringLiteral("WorkCenter"));
        // The routine returns `answer` as it stands when List is triggered, so a test sets it just
        // before triggering.
        setListRoutine(*data.WorkCenterTable, [this] { return answer; });
        lookup = new QToolButton(this);
        // The button should be enabled only while the work-center table is editing or inserting.
        setEditStateSet(*data.WorkCenterTable, {lookup});
    }
    QVariant answer;
    QToolButton* lookup = nullptr;
};

} // namespace

class RecordScreenTest : public QObject {
    Q_OBJECT
private slots:
    void listMovesOnlyToAChosenRecordThatExists_data();
    void listMovesOnlyToAChosenRecordThatExists();
    void editStateSetFollowsTheMasterRecord_data();
    void editStateSetFollowsTheMasterRecord();
};

void RecordScreenTest::listMovesOnlyToAChosenRecordThatExists_data()
{
    QTest::addColumn<QVariant>("answer");
    QTest::addColumn<QString>("shownAfter");
    QTest::addColumn<bool>("stillEditing");   // only a search ends the pending edit
    // WC3 exists, so the table moves there and the edit is over.
    QTest::newRow("chosen") << QVariant(QStringLiteral("WC3")) << QStringLiteral("WC3") << false;
    // An empty text or a null variant counts as no choice: the table stays on WC2 and the edit
    // stays open.
    QTest::newRow("nothing chosen") << QVariant(QString()) << QStringLiteral("WC2") << true;
    QTest::newRow("no answer") << QVariant() << QStringLiteral("WC2") << true;
    // An unknown code stays on WC2, yet the edit has ended.
    QTest::newRow("unknown code") << QVariant(QStringLiteral("WC9")) << QStringLiteral("WC2") << false;
}

void RecordScreenTest::listMovesOnlyToAChosenRecordThatExists()
{
    QFETCH(QVariant, answer);
    QFETCH(QString, shownAfter);
    QFETCH(bool, stillEditing);
    ModuleFixture f(WorkCenterRows);
    TableCursor& centers = *f.module->resources().WorkCenterTable;
    WorkCenterTestScreen screen(f.module->resources());
    QVERIFY(centers.locate(QStringLiteral("WC2")));
    // An edit is opened first so the test can see whether List ends it.
    QVERIFY(centers.edit());

    screen.answer = answer;
    screen.listAction()->trigger();
    QCOMPARE(centers.value(u"WorkCenterCode").toString(), shownAfter);
    QCOMPARE(centers.isEditing(), stillEditing);
}

void RecordScreenTest::editStateSetFollowsTheMasterRecord_data()
{
    QTest::addColumn<bool>("insert");
    QTest::addColumn<bool>("post");
    QTest::newRow("edit, then cancel") << false << false;
    QTest::newRow("edit, then post") << false << true;
    QTest::newRow("insert, then cancel") << true << false;
}

void RecordScreenTest::editStateSetFollowsTheMasterRecord()
{
    QFETCH(bool, insert);
    QFETCH(bool, post);
    ModuleFixture f(WorkCenterRows);
    TableCursor& centers = *f.module->resources().WorkCenterTable;
    WorkCenterTestScreen screen(f.module->resources());
    // With no edit or insert pending, the button starts disabled.
    QVERIFY(!screen.lookup->isEnabled());

    QVERIFY(insert ? centers.insert() : centers.edit());
    QVERIFY(screen.lookup->isEnabled());
    if (post) {
        centers.setValue(u"WorkCenterName", QStringLiteral("Changed"));
        QVERIFY(centers.post());
    } else {
        centers.cancel();
    }
    QVERIFY(!screen.lookup->isEnabled());
    // The screen reports exactly the one widget it registered.
    QCOMPARE(screen.editStateWidgets(), QList<QWidget*>{screen.lookup});
}

QTEST_MAIN(RecordScreenTest)
#include "tst_RecordScreen.moc"
