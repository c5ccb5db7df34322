// Data-aware controls: showing the record, typing through the cursor's edit,
// the field size, refused edits and read-only fields.
#include "GridTestCase.h"
#include "GridTestSupport.h"
#include "support/TestDatabase.h"

#include "widgets/DataComboBox.h"
#include "widgets/DataDateTimeEdit.h"
#include "widgets/DataLabel.h"
#include "widgets/DataLineEdit.h"
#include "widgets/DataMemo.h"

#include "dataset/DataSource.h"
#include "dataset/QuietAbort.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QTest>

using namespace torvel;

// Runs each data-aware control against the item cursor through one DataSource, on a fresh grid
// database for every test.
class tst_DataControls : public test::GridTestCase {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void lineEditShowsAndFollowsTheRecord();
    void typingStartsEditAndCutsAtFieldSize();
    void refusedEditRevertsWhatWasTyped_data();
    void refusedEditRevertsWhatWasTyped();
    void readOnlyWhereNothingCanBeWritten();
    void comboStoresChosenText();
    void memoWritesEachChange();
    void dateEditCanBeEmptied();

private:
    // Recreated for every test over the item cursor. Every control here is bound through it.
    std::unique_ptr<DataSource> m_source;
};

void tst_DataControls::init()
{
    openGridTables();
    // GridTestCase leaves the item cursor closed, so it is opened here before the source is built
    // over it.
    TORVEL_VERIFY_SQL(m_items->open());
    m_source = std::make_unique<DataSource>(*m_items);
}

void tst_DataControls::cleanup()
{
    // Dropped before the fixture is closed, since it was built over the item cursor.
    m_source.reset();
    closeGridTables();
}

void tst_DataControls::lineEditShowsAndFollowsTheRecord()
{
    DataLineEdit name;
    // Binding alone fills the control: item 1 is current right after open, so its Name shows at
    // once.
    name.bind(*m_source, QStringLiteral("Name"));
    DataLabel category;
    // CategoryName is the lookup field, so the label shows the category name found for item 1's
    // CategoryCode BLT.
    category.bind(*m_source, QStringLiteral("CategoryName"));
    QCOMPARE(name.text(), QStringLiteral("Bolt"));
    QCOMPARE(category.text(), QStringLiteral("Bolts"));
    QVERIFY(m_items->next());
    QCOMPARE(name.text(), QStringLiteral("Nut"));
    QCOMPARE(category.text(), QStringLiteral("Nuts"));
    QVERIFY(m_items->edit());
    // Changing the code while editing updates the bound lookup label straight away, without a
    // post.
    m_items->setValue(u"CategoryCode", QStringLiteral("WSH"));
    QCOMPARE(category.text(), QStringLiteral("Washers"));
    QVERIFY(m_items->insert());
    // insert() moves to a new empty record, so the bound edit clears.
    QCOMPARE(name.text(), QString());
}

void tst_DataControls::typingStartsEditAndCutsAtFieldSize()
{
    DataLineEdit code;
    code.bind(*m_source, QStringLiteral("Code"));
    code.show();
    // The edit's maximum length comes from the Code field's size of 10.
    QCOMPARE(code.maxLength(), 10);
    // Selecting everything makes the typed keys replace "A1" rather than add to it.
    code.selectAll();
    QTest::keyClicks(&code, QStringLiteral("ABCDEFGHIJKLMN"));
    // The first typed key alone puts the cursor into Edit state.
    QCOMPARE(m_items->state(), TableCursor::State::Edit);
    // Fourteen characters are typed and only the first ten are kept, in the edit and in the field.
    QCOMPARE(code.text(), QStringLiteral("ABCDEFGHIJ"));
    QCOMPARE(m_items->value(u"Code").toString(), QStringLiteral("ABCDEFGHIJ"));
    QVERIFY(m_items->post());
    // Read back from the database so the check covers the post, not only the cursor's buffer.
    QCOMPARE(test::firstValue(m_db->connection(), QStringLiteral("SELECT Code FROM dbo.GridItem WHERE ItemID = 1")).toString(),
             QStringLiteral("ABCDEFGHIJ"));

    // Numbers are written as numbers, once the box is left.
    DataLineEdit qty;
    qty.bind(*m_source, QStringLiteral("Qty"));
    qty.show();
    qty.setFocus();
    qty.selectAll();
    QTest::keyClicks(&qty, QStringLiteral("25"));
    QCOMPARE(qty.text(), QStringLiteral("25"));
    // Return commits the box, and the field then holds the integer 25.
    QTest::keyClick(&qty, Qt::Key_Return);
    QCOMPARE(m_items->value(u"Qty").toInt(), 25);

    // An integer the column cannot hold is refused and nothing is written.
    qty.selectAll();
    // One past the largest 32-bit integer, so the Qty column cannot hold it.
    QTest::keyClicks(&qty, QStringLiteral("2147483648"));
    // The failing post reports the value through the prompter instead of throwing.
    QVERIFY(!m_items->post());
    QCOMPARE(m_prompter->messages,
             QStringList{"\"2147483648\" does not fit into field 'Qty'. Field 'Qty' keeps its value."});
    // The box goes back to the field's kept value.
    QCOMPARE(qty.text(), QStringLiteral("25"));
    // The second post succeeds because the field still holds the 25 committed earlier.
    QVERIFY(m_items->post());
    QCOMPARE(test::gridScalar(m_db->connection(), QStringLiteral("SELECT Qty FROM dbo.GridItem WHERE ItemID = 1")).toInt(),
             25);
}

void tst_DataControls::refusedEditRevertsWhatWasTyped_data()
{
    // Whether the beforeEdit guard calls abortQuietly() before throwing, or throws a plain
    // database error.
    QTest::addColumn<bool>("quietly");
    QTest::newRow("guard refuses quietly") << true;
    QTest::newRow("database error") << false;
}

void tst_DataControls::refusedEditRevertsWhatWasTyped()
{
    QFETCH(bool, quietly);
    // Runs before every edit the cursor starts and refuses each of them. In the quiet row
    // abortQuietly() is called before the throw.
    m_items->beforeEdit.add([quietly] {
        if (quietly) {
            abortQuietly();
        }
        throw DatabaseError(QStringLiteral("The record is locked."));
    });
    DataLineEdit name;
    name.bind(*m_source, QStringLiteral("Name"));
    name.show();
    // Each key tries to start an edit, and each attempt is refused.
    QTest::keyClicks(&name, QStringLiteral("xyz"));
    // The typed text is taken back, so the edit still shows the field's value.
    QCOMPARE(name.text(), QStringLiteral("Bolt"));
    QCOMPARE(m_items->state(), TableCursor::State::Browse);
    QCOMPARE(m_items->value(u"Name").toString(), QStringLiteral("Bolt"));
    // In the quiet row the prompter shows no error at all.
    QCOMPARE(m_prompter->errors.size(), quietly ? 0 : 3);   // one refusal per key typed
}

void tst_DataControls::readOnlyWhereNothingCanBeWritten()
{
    DataLineEdit lookupName;
    lookupName.bind(*m_source, QStringLiteral("CategoryName"));
    // A lookup field cannot be written, so its edit is read-only from the moment it is bound.
    QVERIFY(lookupName.isReadOnly());
    DataLineEdit name;
    name.bind(*m_source, QStringLiteral("Name"));
    QVERIFY(!name.isReadOnly());
    // A closed cursor has nothing to write to, so an edit bound to a writable field turns
    // read-only as well.
    m_items->close();
    QVERIFY(name.isReadOnly());
    // A read-only cursor keeps the edit read-only after reopening, while the record's value shows
    // again.
    m_items->setReadOnly(true);
    TORVEL_VERIFY_SQL(m_items->open());
    QVERIFY(name.isReadOnly());
    QCOMPARE(name.text(), QStringLiteral("Bolt"));
}

void tst_DataControls::comboStoresChosenText()
{
    DataComboBox name;
    // The empty first entry is the way to choose no name.
    name.setValues({QString(), QStringLiteral("Bolt"), QStringLiteral("Screw")});
    name.bind(*m_source, QStringLiteral("Name"));
    QCOMPARE(name.currentText(), QStringLiteral("Bolt"));
    name.setCurrentIndex(2);
    // setCurrentIndex alone writes nothing. The field changes only on activated, which the list
    // emits when a user picks an entry.
    emit name.activated(2);   // as choosing it in the list does
    QCOMPARE(m_items->state(), TableCursor::State::Edit);
    QCOMPARE(m_items->value(u"Name").toString(), QStringLiteral("Screw"));
    name.setCurrentIndex(0);
    emit name.activated(0);
    // The empty entry is stored as NULL, not as an empty string.
    QVERIFY(m_items->value(u"Name").isNull());
    QVERIFY(m_items->cancel());
    // Cancel brings back the record's value, and the combo follows it.
    QCOMPARE(name.currentText(), QStringLiteral("Bolt"));
}

void tst_DataControls::memoWritesEachChange()
{
    DataMemo memo;
    memo.bind(*m_source, QStringLiteral("Name"));
    QCOMPARE(memo.toPlainText(), QStringLiteral("Bolt"));
    memo.show();
    // The text cursor goes to the end, so the typed "s" is appended to "Bolt".
    memo.moveCursor(QTextCursor::End);
    QTest::keyClicks(&memo, QStringLiteral("s"));
    QCOMPARE(m_items->state(), TableCursor::State::Edit);
    // Every change is written to the field at once, with no Return or focus loss needed.
    QCOMPARE(m_items->value(u"Name").toString(), QStringLiteral("Bolts"));
    QVERIFY(m_items->cancel());
    QCOMPARE(memo.toPlainText(), QStringLiteral("Bolt"));
}

void tst_DataControls::dateEditCanBeEmptied()
{
    DataDateTimeEdit due;
    due.bind(*m_source, QStringLiteral("Due"));
    due.show();
    // Item 1 has a NULL Due, so the box starts out empty.
    QVERIFY(due.isEmpty());

    // The drop-down calendar of an empty box opens on today.
    due.setFocus();
    // F4 opens the drop-down calendar.
    QTest::keyClick(&due, Qt::Key_F4);
    QVERIFY(due.calendar()->isVisible());
    QCOMPARE(due.calendar()->selectedDate(), QDate::currentDate());
    QCOMPARE(due.calendar()->yearShown(), QDate::currentDate().year());
    const QDate first(2024, 5, 1);
    due.calendar()->setSelectedDate(first);
    // Return goes to whichever widget has focus, which is the calendar once it is open. It accepts
    // the date and closes the calendar.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QVERIFY(!due.calendar()->isVisible());
    QCOMPARE(m_items->state(), TableCursor::State::Edit);
    // A date picked from the calendar is stored as the start of that day.
    QCOMPARE(m_items->value(u"Due").toDateTime(), first.startOfDay());
    QVERIFY(m_items->post());
    QCOMPARE(due.dateTime(), first.startOfDay());

    due.setFocus();
    due.selectAll();
    // Delete with everything selected empties the box, and Return commits that as NULL.
    QTest::keyClick(&due, Qt::Key_Delete);
    QTest::keyClick(&due, Qt::Key_Return);
    QVERIFY(due.isEmpty());
    QVERIFY(m_items->value(u"Due").isNull());
    QVERIFY(m_items->post());
    // The NULL reaches the database, not only the cursor.
    QVERIFY(test::firstValue(m_db->connection(), QStringLiteral("SELECT Due FROM dbo.GridItem WHERE ItemID = 1")).isNull());
}

// Creates the application and runs every private slot as a test.
QTEST_MAIN(tst_DataControls)
#include "tst_DataControls.moc"
