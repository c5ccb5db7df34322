// The grid over a table cursor: lookup drop-down columns, the new-row line,
// posting when the row changes, and a refused edit.
#include "GridTestCase.h"
#include "GridTestSupport.h"
#include "support/TestDatabase.h"

#include "widgets/DataGrid.h"
#include "widgets/DatasetModel.h"
#include "widgets/GridTreeView.h"
#include "widgets/GridViewModel.h"

#include "dataset/QuietAbort.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

using namespace torvel;

class tst_DatasetGrid : public test::GridTestCase {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void lookupColumnStoresChosenCode();
    void newRowLineInsertsRow();
    void editedRowIsPostedWhenAnotherRowIsChosen();
    void enterPostsTheRow();
    void cellsTakeWhatAPersonTypes_data();
    void cellsTakeWhatAPersonTypes();
    void typingRightAfterAStoredRowIsKept();
    void refusedEditKeepsTheValue();
    void cursorMovesSelectTheRow();

private:
    // Maps a cursor row and field name to the grid view model's index, so tests address rows by
    // source position whatever the current sort.
    QModelIndex cell(int sourceRow, const char* field) const;
    void typeInto(const QModelIndex& index, const QString& text);
    void clickRow(int sourceRow);

    std::unique_ptr<DatasetModel> m_model;
    std::unique_ptr<DataGrid> m_grid;
};

void tst_DatasetGrid::init()
{
    // A US English locale fixes the M/d/yyyy date text and the number parsing that the data-driven
    // cell tests expect.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    openGridTables();
    TORVEL_VERIFY_SQL(m_items->open());
    m_model = std::make_unique<DatasetModel>(*m_items);
    for (const char* field : {"Code", "Name", "CategoryName", "Qty", "Due"}) {
        m_model->addColumn(QString::fromLatin1(field));
    }
    // The grid is editable, shows the new-row line, and has filtering and grouping off.
    m_grid = std::make_unique<DataGrid>();
    m_grid->setModel(m_model.get());
    m_grid->setEditingEnabled(true);
    m_grid->setNewRowLineVisible(true);
    m_grid->setFilteringEnabled(false);
    m_grid->setGroupingEnabled(false);
    // The lookup column is built from the cursor's CategoryName lookup field, which is what fills
    // the drop-down with categories.
    GridLookupColumn lookup = GridLookupColumn::forLookupField(m_items->field(u"CategoryName"));
    m_grid->setLookupColumn(m_grid->columnOf(u"CategoryName"), lookup);
    m_grid->resize(800, 400);
    m_grid->show();
    // Clicks and focus checks need a shown, exposed window.
    QVERIFY(QTest::qWaitForWindowExposed(m_grid.get()));
}

void tst_DatasetGrid::cleanup()
{
    // The grid holds a plain pointer to the model, so it is destroyed before the model.
    m_grid.reset();
    m_model.reset();
    closeGridTables();
}

QModelIndex tst_DatasetGrid::cell(int sourceRow, const char* field) const
{
    return m_grid->viewModel()->indexOfSourceRow(sourceRow, m_grid->columnOf(QString::fromLatin1(field)));
}

void tst_DatasetGrid::clickRow(int sourceRow)
{
    GridTreeView* tree = m_grid->view();
    // Clicks the centre of the row's Qty cell, which changes the current row as a user's click
    // does.
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualRect(cell(sourceRow, "Qty")).center());
}

void tst_DatasetGrid::typeInto(const QModelIndex& index, const QString& text)
{
    GridTreeView* tree = m_grid->view();
    tree->setCurrentIndex(index);
    tree->edit(index);
    // The editor is found as the focus widget, because opening an editor gives it focus.
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    QVERIFY(editor);
    editor->selectAll();
    QTest::keyClicks(editor, text);
}

void tst_DatasetGrid::lookupColumnStoresChosenCode()
{
    GridTreeView* tree = m_grid->view();
    // Source row 2 is the Washer row, ItemID 3 in the SQL check below.
    const QModelIndex name = cell(2, "CategoryName");   // "Washer", no category yet
    QCOMPARE(name.data().toString(), QString());
    tree->setCurrentIndex(name);
    tree->edit(name);
    auto* combo = m_grid->view()->findChild<QComboBox*>(QStringLiteral("lookupEditor"));
    QVERIFY(combo);
    // The drop-down lists three categories and shows at most seven at a time.
    QCOMPARE(combo->count(), 3);
    QCOMPARE(combo->maxVisibleItems(), 7);
    const int washers = combo->findText(QStringLiteral("Washers"));
    QVERIFY(washers >= 0);
    combo->setCurrentIndex(washers);
    // setCurrentIndex does not emit activated, so the signal is emitted by hand. That puts the
    // cursor in Edit and stores the code WSH in CategoryCode. QTRY waits because the shown name
    // can update later in the event loop.
    emit combo->activated(washers);   // as choosing the entry in the list does
    QCOMPARE(m_items->state(), TableCursor::State::Edit);
    QCOMPARE(m_items->value(u"CategoryCode").toString(), QStringLiteral("WSH"));
    QTRY_COMPARE(cell(2, "CategoryName").data().toString(), QStringLiteral("Washers"));

    clickRow(0);   // leaving the row stores it
    QCOMPARE(m_items->state(), TableCursor::State::Browse);
    QCOMPARE(test::firstValue(m_db->connection(), QStringLiteral("SELECT CategoryCode FROM dbo.GridItem WHERE ItemID = 3"))
                 .toString(),
             QStringLiteral("WSH"));
}

void tst_DatasetGrid::newRowLineInsertsRow()
{
    QPushButton* line = m_grid->newRowLine();
    // The line is a push button with a fixed caption. Clicking it starts an insert and adds a
    // fourth visible row to the three stored rows.
    QVERIFY(line->isVisible());
    QCOMPARE(line->text(), QStringLiteral("Click here to add a new row"));
    QTest::mouseClick(line, Qt::LeftButton);
    QVERIFY2(m_prompter->errors.isEmpty(), qPrintable(m_prompter->errors.join("\n")));
    QCOMPARE(m_items->state(), TableCursor::State::Insert);
    QCOMPARE(m_grid->visibleRowCount(), 4);
    // The editor opens on the first editable column of the new row.
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    QVERIFY(editor);
    // The first editable column is Code, and its editor limits input to 10 characters.
    QCOMPARE(editor->maxLength(), 10);
    QTest::keyClicks(editor, QStringLiteral("B7"));
    // Tab commits "B7" to the cursor field and moves to the next column's editor. QTRY waits for a
    // line edit other than the first to take focus.
    QTest::keyClick(editor, Qt::Key_Tab);
    QCOMPARE(m_items->value(u"Code").toString(), QStringLiteral("B7"));
    QTRY_VERIFY(qobject_cast<QLineEdit*>(QApplication::focusWidget())
                && QApplication::focusWidget() != static_cast<QWidget*>(editor));
    auto* nameEditor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    QTest::keyClicks(nameEditor, QStringLiteral("Pin"));
    // Return posts the new row. The count stays at 4, and the current row is the stored B7 row.
    QTest::keyClick(nameEditor, Qt::Key_Return);
    QTRY_COMPARE(m_items->state(), TableCursor::State::Browse);
    QCOMPARE(test::firstValue(m_db->connection(), QStringLiteral("SELECT Name FROM dbo.GridItem WHERE Code = 'B7'")).toString(),
             QStringLiteral("Pin"));
    QCOMPARE(m_grid->visibleRowCount(), 4);
    QCOMPARE(m_model->valueAt(m_grid->currentSourceRow(), m_grid->columnOf(u"Code")).toString(), QStringLiteral("B7"));
}

void tst_DatasetGrid::editedRowIsPostedWhenAnotherRowIsChosen()
{
    // Typing in row 0 puts the cursor in Edit. Clicking row 1 then posts row 0 before moving, so
    // ItemID 1 holds "Hex bolt" in the database.
    typeInto(cell(0, "Name"), QStringLiteral("Hex bolt"));
    QCOMPARE(m_items->state(), TableCursor::State::Edit);
    clickRow(1);
    QCOMPARE(m_items->state(), TableCursor::State::Browse);
    QCOMPARE(m_items->currentRow(), 1);
    QCOMPARE(test::firstValue(m_db->connection(), QStringLiteral("SELECT Name FROM dbo.GridItem WHERE ItemID = 1")).toString(),
             QStringLiteral("Hex bolt"));
    QCOMPARE(cell(0, "Name").data().toString(), QStringLiteral("Hex bolt"));
}

void tst_DatasetGrid::enterPostsTheRow()
{
    // Return posts row 1, which is ItemID 2.
    typeInto(cell(1, "Qty"), QStringLiteral("42"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTRY_COMPARE(m_items->state(), TableCursor::State::Browse);
    QCOMPARE(test::firstValue(m_db->connection(), QStringLiteral("SELECT Qty FROM dbo.GridItem WHERE ItemID = 2")).toInt(), 42);
    QCoreApplication::processEvents();   // the grid re-sorts after a post

    // A row the database refuses stays current and in edit, with the message shown.
    typeInto(cell(1, "Code"), QString());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTRY_COMPARE(m_prompter->errors.size(), 1);
    QCOMPARE(m_items->state(), TableCursor::State::Edit);
    QVERIFY2(m_prompter->errors.first().contains(QStringLiteral("Code")), qPrintable(m_prompter->errors.first()));
    // Because the post was refused, the click on row 0 cannot move the cursor. Both the cursor and
    // the view's current index stay on row 1.
    clickRow(0);
    QCOMPARE(m_items->currentRow(), 1);
    QTRY_COMPARE(m_grid->viewModel()->sourceRow(m_grid->view()->currentIndex()), 1);
}

void tst_DatasetGrid::cellsTakeWhatAPersonTypes_data()
{
    QTest::addColumn<QString>("field");
    // "<Enter>" presses Return and waits for the post, and "<Edit>" reopens the cell's editor.
    QTest::addColumn<QStringList>("keys");   // typed over the cell's text; "<End>", "<BS>" are keys
    QTest::addColumn<QString>("stored");     // as the database gives it back, read as text
    QTest::addColumn<QString>("message");

    QTest::newRow("date and time") << "Due" << QStringList{"5/1/2024 14:30"} << "2024-05-01T14:30" << "";
    // A date without a time is stored at midnight.
    QTest::newRow("ISO date") << "Due" << QStringList{"2024-05-01"} << "2024-05-01T00:00" << "";
    // The first value is posted, and the editor is reopened at the end of "5/1/2024 14:30". Two
    // backspaces remove "30", and typing "45" gives 14:45.
    QTest::newRow("minutes changed in place")
        << "Due" << QStringList{"5/1/2024 14:30", "<Enter>", "<Edit>", "<End>", "<BS>", "<BS>", "45"}
        << "2024-05-01T14:45" << "";
    // An empty stored value means Due stays null. The expected hint embeds today's date, so it is
    // built when the test runs.
    QTest::newRow("a day that does not exist")
        << "Due" << QStringList{"2/30/2024"} << ""
        << "\"2/30/2024\" is not a valid date for field 'Due'. Type a date such as "
               + QLocale().toString(QDate::currentDate(), QStringLiteral("M/d/yyyy")) + ". Field 'Due' keeps its value.";
    QTest::newRow("whole number") << "Qty" << QStringList{"12"} << "12" << "";
    // In both failing Qty rows, the stored value 5 is the row's earlier Qty, kept because the
    // typed text is refused.
    QTest::newRow("decimals in a whole-number column")
        << "Qty" << QStringList{"1.5"} << "5" << "\"1.5\" is not a whole number. Field 'Qty' keeps its value.";
    QTest::newRow("too large for the column")
        << "Qty" << QStringList{"99999999999"} << "5"
        << "\"99999999999\" does not fit into field 'Qty'. Field 'Qty' keeps its value.";
}

void tst_DatasetGrid::cellsTakeWhatAPersonTypes()
{
    QFETCH(QString, field);
    QFETCH(QStringList, keys);
    QFETCH(QString, stored);
    QFETCH(QString, message);
    // cell takes a const char*, so the Latin-1 bytes are kept in name for the whole loop.
    const QByteArray name = field.toLatin1();
    // Each case begins with row 1's editor open and its text selected, so the first typed key
    // replaces it.
    typeInto(cell(1, name.constData()), QString());
    for (const QString& key : keys) {
        QWidget* editor = QApplication::focusWidget();
        if (key == QLatin1String("<End>")) {
            QTest::keyClick(editor, Qt::Key_End);
        } else if (key == QLatin1String("<BS>")) {
            QTest::keyClick(editor, Qt::Key_Backspace);
        } else if (key == QLatin1String("<Enter>")) {
            QTest::keyClick(editor, Qt::Key_Return);
            QTRY_COMPARE(m_items->state(), TableCursor::State::Browse);
        } else if (key == QLatin1String("<Edit>")) {
            m_grid->view()->edit(cell(1, name.constData()));
            QVERIFY(qobject_cast<QLineEdit*>(QApplication::focusWidget()));
        } else {
            QTest::keyClicks(editor, key);
        }
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTRY_COMPARE(m_items->state(), TableCursor::State::Browse);
    // An empty expected message means the prompter must have shown nothing at all.
    QCOMPARE(m_prompter->messages, message.isEmpty() ? QStringList{} : QStringList{message});
    const QVariant value =
        test::gridScalar(m_db->connection(), QStringLiteral("SELECT %1 FROM dbo.GridItem WHERE ItemID = 2").arg(field));
    // Due is read as a date-time and formatted to minutes. A null value gives an invalid date-time
    // and so an empty string.
    const QString text = value.typeId() == QMetaType::QDateTime || field == QLatin1String("Due")
                             ? value.toDateTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm"))
                             : value.toString();
    QCOMPARE(text, stored);
}

void tst_DatasetGrid::typingRightAfterAStoredRowIsKept()
{
    // After this sort, cell(1, "Qty") is Nut, ItemID 2, in the last view row.
    m_grid->sortByColumn(m_grid->columnOf(u"Qty"), Qt::DescendingOrder);   // Bolt 10, Washer 7, Nut 5
    typeInto(cell(1, "Qty"), QStringLiteral("42"));
    QCOMPARE(m_items->state(), TableCursor::State::Edit);
    // Going on in another row stores Nut, and the user types on before the
    // grid got round to its re-sort (as keys already queued behind a slow post are).
    typeInto(cell(2, "Name"), QStringLiteral("Lock washer"));
    QCOMPARE(test::firstValue(m_db->connection(), QStringLiteral("SELECT Qty FROM dbo.GridItem WHERE ItemID = 2")).toInt(), 42);
    QVERIFY(m_grid->viewModel()->isRebuildQueued());   // Nut moves to the top once the grid re-sorts
    // QPointer becomes null if the editor is deleted, which is how the wait below detects a
    // re-sort that closed it.
    QPointer<QLineEdit> editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    QVERIFY(editor);
    QTest::qWait(50);
    QVERIFY2(editor, "the re-sort closed the open cell editor");
    QCOMPARE(editor->text(), QStringLiteral("Lock washer"));
    QTest::keyClick(editor, Qt::Key_Return);
    QTRY_COMPARE(m_items->state(), TableCursor::State::Browse);
    QCOMPARE(test::firstValue(m_db->connection(), QStringLiteral("SELECT Name FROM dbo.GridItem WHERE ItemID = 3")).toString(),
             QStringLiteral("Lock washer"));
    // The re-sort came after the editor closed.
    QTRY_VERIFY(!m_grid->viewModel()->isRebuildQueued());
    // Once rebuilt, the view order is Nut 42, Bolt 10, Washer 7, which is source rows 1, 0, 2.
    QCOMPARE(m_grid->visibleSourceRows(), (QList<int>{1, 0, 2}));
    QCOMPARE(cell(2, "Name").data().toString(), QStringLiteral("Lock washer"));
}

void tst_DatasetGrid::refusedEditKeepsTheValue()
{
    // Every attempt to enter edit is refused quietly.
    m_items->beforeEdit.add([] { abortQuietly(); });
    GridTreeView* tree = m_grid->view();
    const QModelIndex name = cell(0, "Name");
    tree->setCurrentIndex(name);
    tree->edit(name);
    QPointer<QLineEdit> editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    QVERIFY(editor);
    // The keystroke tries to start an edit. The refusal keeps the cursor in browse and closes the
    // editor without keeping "x".
    QTest::keyClicks(editor, QStringLiteral("x"));
    QCOMPARE(m_items->state(), TableCursor::State::Browse);
    QTRY_VERIFY(!tree->isPersistentEditorOpen(name) && !tree->indexWidget(name) && editor.isNull());   // the editor is gone
    QCOMPARE(cell(0, "Name").data().toString(), QStringLiteral("Bolt"));
    QCOMPARE(m_items->value(u"Name").toString(), QStringLiteral("Bolt"));
    // A direct setData on the model is refused the same way, returns false and leaves Bolt in
    // place.
    QVERIFY(!m_model->setData(m_model->index(0, m_model->columnOf(u"Name")), QStringLiteral("Other")));
    QCOMPARE(m_items->value(u"Name").toString(), QStringLiteral("Bolt"));
    QVERIFY(m_prompter->errors.isEmpty());
}

void tst_DatasetGrid::cursorMovesSelectTheRow()
{
    // Sorted by Name descending, view rows 0, 1 and 2 show source rows 2, 1 and 0.
    m_grid->sortByColumn(m_grid->columnOf(u"Name"), Qt::DescendingOrder);   // Washer, Nut, Bolt
    // The last cursor row, source 2, is shown first, so the view's current row is 0.
    QVERIFY(m_items->last());
    QCOMPARE(m_grid->view()->currentIndex().row(), 0);
    // Locating key 2 finds Nut, source row 1, which is also view row 1.
    QVERIFY(m_items->locate(QVariant(2)));
    QCOMPARE(m_grid->view()->currentIndex().row(), 1);
    // Clicking Bolt, source row 0, moves the cursor to row 0 and selects view row 2.
    clickRow(0);
    QCOMPARE(m_items->currentRow(), 0);
    QCOMPARE(m_grid->view()->currentIndex().row(), 2);
}

QTEST_MAIN(tst_DatasetGrid)
#include "tst_DatasetGrid.moc"
