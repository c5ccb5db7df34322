// The ten dataset actions and their toolbar, and the edit-state buttons.
#include "GridTestCase.h"
#include "GridTestSupport.h"
#include "support/TestDatabase.h"

#include "widgets/DatasetActions.h"
#include "widgets/DatasetToolbar.h"
#include "widgets/EditStateButtons.h"

#include "dataset/DataSource.h"
#include "dataset/QuietAbort.h"

#include <QAction>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

using namespace torvel;
using Kind = DatasetActions::Kind;

namespace {
// The enabled actions, as a string of their captions, for compact comparison.
QString enabledActions(const DatasetActions& actions)
{
    QStringList names;
    for (QAction* action : actions.actions()) {
        if (action->isEnabled()) {
            names.append(action->text());
        }
    }
    return names.join(QLatin1Char(' '));
}
} // namespace

class tst_DatasetActions : public test::GridTestCase {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void followTheCursorState();
    void readOnlyCursorOffersOnlyMovesAndRefresh();
    void refusedInsertChangesNothing();
    void databaseErrorIsShownAndEditStays();
    void toolbarShowsPictureAndCaption();
    void editStateButtonsFollowTheRecord();

private:
    // Triggers the action directly, so each test goes through the action's own handler, as a click
    // on a menu item or toolbar button would.
    void trigger(Kind kind) { m_actions->action(kind)->trigger(); }

    // Declared before m_actions because the actions are built on a reference to *m_source; cleanup
    // resets them in the opposite order.
    std::unique_ptr<DataSource> m_source;
    std::unique_ptr<DatasetActions> m_actions;
};

// The cursor is left closed here, so followTheCursorState can check that nothing is enabled before
// open. The "Item" string shows up as the prefix of the action object names, for example
// "ItemFirst" in the toolbar test.
void tst_DatasetActions::init()
{
    openGridTables();
    m_source = std::make_unique<DataSource>(*m_items);
    m_actions = std::make_unique<DatasetActions>(*m_source, QStringLiteral("Item"));
}

void tst_DatasetActions::cleanup()
{
    // The actions go first and the source second, so neither outlives what it was built on; the
    // tables close last.
    m_actions.reset();
    m_source.reset();
    closeGridTables();
}

void tst_DatasetActions::followTheCursorState()
{
    // On the first of three rows First and Prior are off. After Next every move is on. On the last
    // row, index 2, Next and Last are off. Post and Cancel are never enabled while browsing.
    QCOMPARE(enabledActions(*m_actions), QString());   // closed
    TORVEL_VERIFY_SQL(m_items->open());
    QCOMPARE(enabledActions(*m_actions), QStringLiteral("Next Last Insert Delete Edit Refresh"));
    trigger(Kind::Next);
    QCOMPARE(enabledActions(*m_actions), QStringLiteral("First Prior Next Last Insert Delete Edit Refresh"));
    trigger(Kind::Last);
    QCOMPARE(m_items->currentRow(), 2);
    QCOMPARE(enabledActions(*m_actions), QStringLiteral("First Prior Insert Delete Edit Refresh"));

    // During an insert, Insert and Edit are disabled and only Post and Cancel can finish the
    // record.
    trigger(Kind::Insert);
    QCOMPARE(m_items->state(), TableCursor::State::Insert);
    QVERIFY(!m_actions->action(Kind::Insert)->isEnabled());
    QVERIFY(!m_actions->action(Kind::Edit)->isEnabled());
    QVERIFY(m_actions->action(Kind::Post)->isEnabled());
    QVERIFY(m_actions->action(Kind::Cancel)->isEnabled());
    // Cancel returns to browse on the same last row, so the enabled set is the one from before the
    // insert.
    trigger(Kind::Cancel);
    QCOMPARE(m_items->state(), TableCursor::State::Browse);
    QCOMPARE(enabledActions(*m_actions), QStringLiteral("First Prior Insert Delete Edit Refresh"));

    // The edit is on the last row, ItemID 3, and the SQL check reads that row back to prove Post
    // wrote to the database.
    trigger(Kind::Edit);
    m_items->setValue(u"Name", QStringLiteral("Flat washer"));
    trigger(Kind::Post);
    QCOMPARE(m_items->state(), TableCursor::State::Browse);
    QCOMPARE(test::firstValue(m_db->connection(), QStringLiteral("SELECT Name FROM dbo.GridItem WHERE ItemID = 3")).toString(),
             QStringLiteral("Flat washer"));

    trigger(Kind::First);
    QCOMPARE(m_items->currentRow(), 0);
    QCOMPARE(enabledActions(*m_actions), QStringLiteral("Next Last Insert Delete Edit Refresh"));

    // Deleting every row leaves nothing to delete or move to.
    for (int i = 0; i < 3; ++i) {
        // Each Delete removes the current row. With no rows left, moves and Delete turn off, while
        // Insert, Edit and Refresh stay enabled, and no error is reported.
        trigger(Kind::Delete);
    }
    QVERIFY(m_items->isEmpty());
    QCOMPARE(enabledActions(*m_actions), QStringLiteral("Insert Edit Refresh"));
    QVERIFY(m_prompter->errors.isEmpty());
}

void tst_DatasetActions::readOnlyCursorOffersOnlyMovesAndRefresh()
{
    // Read-only is set before open. Even off the first row, only the four moves and Refresh are
    // offered, with no Insert, Delete, Edit, Post or Cancel.
    m_items->setReadOnly(true);
    TORVEL_VERIFY_SQL(m_items->open());
    trigger(Kind::Next);
    QCOMPARE(enabledActions(*m_actions), QStringLiteral("First Prior Next Last Refresh"));
}

void tst_DatasetActions::refusedInsertChangesNothing()
{
    TORVEL_VERIFY_SQL(m_items->open());
    // A quiet abort in beforeInsert must leave the cursor in browse, leave the enabled set
    // unchanged and put nothing in the prompter's errors.
    m_items->beforeInsert.add([] { abortQuietly(); });
    const QString before = enabledActions(*m_actions);
    trigger(Kind::Insert);
    QCOMPARE(m_items->state(), TableCursor::State::Browse);
    QCOMPARE(enabledActions(*m_actions), before);
    QVERIFY(m_prompter->errors.isEmpty());
}

void tst_DatasetActions::databaseErrorIsShownAndEditStays()
{
    TORVEL_VERIFY_SQL(m_items->open());
    trigger(Kind::Insert);
    m_items->setValue(u"Name", QStringLiteral("No code"));
    trigger(Kind::Post);   // Code is required
    // The failed post yields one message naming Code. The record stays in Insert with Post still
    // enabled, so the user can fill Code and post again.
    QCOMPARE(m_prompter->errors.size(), 1);
    QVERIFY2(m_prompter->errors.first().contains(QStringLiteral("Code")), qPrintable(m_prompter->errors.first()));
    QCOMPARE(m_items->state(), TableCursor::State::Insert);
    QVERIFY(m_actions->action(Kind::Post)->isEnabled());
}

void tst_DatasetActions::toolbarShowsPictureAndCaption()
{
    TORVEL_VERIFY_SQL(m_items->open());
    DatasetToolbar toolbar;
    // Eight of the ten actions are added, leaving out Insert and Delete. With the plain "List"
    // action that makes nine, and Edit lands at index 4 after the four moves.
    toolbar.addDatasetActions(*m_actions, {Kind::First, Kind::Prior, Kind::Next, Kind::Last, Kind::Edit, Kind::Post,
                                           Kind::Cancel, Kind::Refresh});
    toolbar.addAction(QStringLiteral("List"));
    toolbar.show();
    QCOMPARE(toolbar.toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
    const QList<QAction*> shown = toolbar.actions();
    QCOMPARE(shown.size(), 9);
    QCOMPARE(shown.first()->objectName(), QStringLiteral("ItemFirst"));
    QCOMPARE(shown.at(4)->objectName(), QStringLiteral("ItemEdit"));
    QCOMPARE(shown.last()->text(), QStringLiteral("List"));
    // Every action, including the two not on the toolbar, has an icon and no keyboard shortcut.
    for (QAction* action : m_actions->actions()) {
        QVERIFY(action->shortcuts().isEmpty());
        QVERIFY(!action->icon().isNull());
    }
    // A press on the toolbar's button acts on the bound cursor.
    auto* next = qobject_cast<QToolButton*>(toolbar.widgetForAction(m_actions->action(Kind::Next)));
    QVERIFY(next);
    QTest::mouseClick(next, Qt::LeftButton);
    QCOMPARE(m_items->currentRow(), 1);
}

void tst_DatasetActions::editStateButtonsFollowTheRecord()
{
    TORVEL_VERIFY_SQL(m_items->open());
    // A later after-insert handler (like drawing a number) sees the buttons already enabled.
    bool enabledWhenNumberDrawn = false;
    QPushButton lookup;
    QPushButton addLine;
    // This handler is registered before EditStateButtons exists, yet it must see lookup already
    // enabled. So enabling cannot depend on running after it in the afterInsert list.
    m_items->afterInsert.add([&] { enabledWhenNumberDrawn = lookup.isEnabled(); });
    EditStateButtons buttons(*m_items);
    // Push buttons and a QAction are registered through the same add calls, and all of them start
    // disabled while browsing.
    buttons.add({&lookup, &addLine});
    QAction fill(QStringLiteral("Fill"));
    buttons.add(&fill);
    QVERIFY(!lookup.isEnabled() && !addLine.isEnabled() && !fill.isEnabled());

    trigger(Kind::Insert);
    QVERIFY(lookup.isEnabled() && addLine.isEnabled() && fill.isEnabled());
    QVERIFY(enabledWhenNumberDrawn);
    trigger(Kind::Cancel);
    QVERIFY(!lookup.isEnabled() && !fill.isEnabled());

    trigger(Kind::Edit);
    QVERIFY(lookup.isEnabled());
    // Qty is changed so the post has something to store. A successful post returns to browse and
    // disables the buttons again.
    m_items->setValue(u"Qty", 3);
    trigger(Kind::Post);
    QVERIFY(!lookup.isEnabled());

    // A refused post keeps them; a refused insert never enables them.
    trigger(Kind::Edit);
    // Clearing Code makes the post fail, as in databaseErrorIsShownAndEditStays. The record stays
    // in edit, so the buttons stay enabled.
    m_items->setValue(u"Code", QVariant());
    trigger(Kind::Post);
    QVERIFY(lookup.isEnabled());
    trigger(Kind::Cancel);
    // The aborted insert never leaves browse, so the buttons are never switched on.
    m_items->beforeInsert.add([] { abortQuietly(); });
    trigger(Kind::Insert);
    QVERIFY(!lookup.isEnabled() && !addLine.isEnabled());
}

QTEST_MAIN(tst_DatasetActions)
#include "tst_DatasetActions.moc"
