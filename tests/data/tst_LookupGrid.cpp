// A grid over lines whose names come from a table read by key: the visible
// rows' names come in one statement, and the name column's editor completes
// what a person types from the database.
#include "KeyedLookupFixture.h"

#include "data/WorkOrderData.h"
#include "widgets/DataGrid.h"
#include "widgets/DatasetModel.h"
#include "widgets/GridLookupColumn.h"
#include "widgets/GridLookupEditor.h"
#include "widgets/GridTreeView.h"
#include "widgets/GridViewModel.h"

#include "support/ScriptedPrompter.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QtTest>

using namespace torvel;
using namespace torvel::test;

namespace {
// Number of picking-list rows; Required holds each row's line number.
constexpr int Lines = 60;
// More parts than a held table may have; the lines use every 47th.
constexpr int Parts = LookupTables::HeldRowLimit + 1000;
int lineNumber(int line) { return 1000000 + line * 47; }

QStringList pickingFixture()
{
    // AB1 and B-7 both contain "bear" in any case; A%1 holds a literal percent sign; work order 1
    // owns every picking line.
    QStringList rows{partsStatement(Parts),
                     "INSERT INTO dbo.Inventory (StockCode, InventoryName, UnitCode) VALUES ('AB1', 'Bearing 6204', 'PCS')",
                     "INSERT INTO dbo.Inventory (StockCode, InventoryName, UnitCode) VALUES ('B-7', 'Ball bearing', 'PCS')",
                     "INSERT INTO dbo.Inventory (StockCode, InventoryName, UnitCode) VALUES ('A%1', 'Percent', 'PCS')",
                     "INSERT INTO dbo.ProductionWorkOrder (RecordID, StockCode) VALUES (1, 'P1000000')"};
    for (int line = 1; line <= Lines; ++line) {
        // Required is the line number, which storedCode uses to find a row; the tests edit source
        // row 0 and read back Required 1.
        rows << QStringLiteral("INSERT INTO dbo.ProductionWorkOrderPickingList (WorkOrderID, StockCode, Required) "
                               "VALUES (1, '%1', %2)")
                    .arg(partCode(lineNumber(line)))
                    .arg(line);
    }
    return rows;
}
} // namespace

class LookupGridTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void visibleNamesComeInOneKeyedRead();
    void typingPartOfANameOffersMatches();
    void typingACodeOrNameInFullStoresTheCode_data();
    void typingACodeOrNameInFullStoresTheCode();
    void unknownTextIsRefused();

private:
    QModelIndex nameCell(int sourceRow) const;
    GridLookupEditor* openNameEditor(int sourceRow);
    QString storedCode(int required) const;

    std::unique_ptr<ScriptedPrompter> m_prompter;
    std::unique_ptr<KeyedModule> m_fixture;
    std::unique_ptr<DatasetModel> m_model;
    std::unique_ptr<DataGrid> m_grid;
    TableCursor* m_lines = nullptr;
};

// Runs before each test function, so every test gets a fresh database and a grid with no edits.
void LookupGridTest::init()
{
    m_prompter = std::make_unique<ScriptedPrompter>();
    m_fixture = std::make_unique<KeyedModule>(pickingFixture());
    m_lines = m_fixture->module->workOrders().WOPickingTable;
    // All lines must load before the grid is built on them.
    QCOMPARE(m_lines->rowCount(), Lines);
    m_model = std::make_unique<DatasetModel>(*m_lines);
    for (const char* field : {"StockCode", "InventoryName", "Required"}) {
        m_model->addColumn(QString::fromLatin1(field));
    }
    m_grid = std::make_unique<DataGrid>();
    m_grid->setModel(m_model.get());
    m_grid->setEditingEnabled(true);
    m_grid->setFilteringEnabled(false);
    m_grid->setGroupingEnabled(false);
    // The name column edits StockCode, looking the typed text up in the part table by code and
    // showing the matching InventoryName.
    m_grid->setLookupColumn(m_grid->columnOf(u"InventoryName"),
                            {QStringLiteral("StockCode"),
                             GridLookupColumn::fromCursor(m_fixture->lookups()[LookupTable::Part],
                                                          QStringLiteral("StockCode"),
                                                          QStringLiteral("InventoryName"))});
    m_grid->resize(800, 400);
}

// Destroys the grid before the model and the model before the module that owns the cursor it
// reads.
void LookupGridTest::cleanup()
{
    m_grid.reset();
    m_model.reset();
    m_fixture.reset();
    m_prompter.reset();
}

QModelIndex LookupGridTest::nameCell(int sourceRow) const
{
    // Goes through the view model, whose rows need not match source rows.
    return m_grid->viewModel()->indexOfSourceRow(sourceRow, m_grid->columnOf(u"InventoryName"));
}

// The editor only opens once the window is exposed and the view has focus; returns null if the
// focused widget is not a GridLookupEditor.
GridLookupEditor* LookupGridTest::openNameEditor(int sourceRow)
{
    m_grid->show();
    if (!QTest::qWaitForWindowExposed(m_grid.get())) {
        return nullptr;
    }
    GridTreeView* tree = m_grid->view();
    tree->setFocus();
    tree->setCurrentIndex(nameCell(sourceRow));
    tree->edit(nameCell(sourceRow));
    return qobject_cast<GridLookupEditor*>(QApplication::focusWidget());
}

QString LookupGridTest::storedCode(int required) const
{
    // Reads the database, not the cursor, so a passing check proves the post was written.
    return scalar(m_fixture->db.connection(),
                  QStringLiteral("SELECT StockCode FROM dbo.ProductionWorkOrderPickingList WHERE Required = :Required"),
                  {{QStringLiteral(":Required"), required}})
        .toString();
}

void LookupGridTest::visibleNamesComeInOneKeyedRead()
{
    NameCache& names = m_fixture->partNames();
    // Emptied so that showing the grid has to read names; only the change in the read count is
    // checked.
    names.clear();
    const int before = names.keyedReads();

    m_grid->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_grid.get()));
    // Lets the name read that painting asks for run before counting.
    QCoreApplication::processEvents();

    QCOMPARE(names.keyedReads() - before, 1);
    GridTreeView* tree = m_grid->view();
    int visible = 0;
    for (int row = 0; row < Lines; ++row) {
        const QModelIndex cell = nameCell(row);
        // Only rows inside the viewport are checked, as only visible rows count toward the one
        // read.
        if (!tree->viewport()->rect().intersects(tree->visualRect(cell))) {
            continue;
        }
        ++visible;
        const QString code = m_model->valueAt(row, m_grid->columnOf(u"StockCode")).toString();
        // A code P<number> must show "Part <number>".
        QCOMPARE(cell.data().toString(), partName(code.mid(1).toInt()));
    }
    QVERIFY2(visible >= 5, qPrintable(QString::number(visible)));
    // Reading the checked cells must not cause another read.
    QCOMPARE(names.keyedReads() - before, 1);
    QVERIFY2(m_prompter->errors.isEmpty(), qPrintable(m_prompter->errors.join('\n')));
}

void LookupGridTest::typingPartOfANameOffersMatches()
{
    GridLookupEditor* editor = openNameEditor(0);
    QVERIFY(editor);
    // Backspace before typing so the typed text replaces what the editor opened with.
    QTest::keyClick(editor, Qt::Key_Backspace);
    for (const QChar c : QStringLiteral("bear")) {
        QTest::keyClick(editor, c.toLatin1());
    }
    QAbstractItemView* matches = editor->matchesView();
    QTRY_VERIFY(matches->isVisible());
    // Only AB1 and B-7 match "bear"; no "Part <number>" name does.
    QCOMPARE(matches->model()->rowCount(), 2);
    QCOMPARE(matches->model()->index(0, 0).data().toString(), QStringLiteral("AB1  Bearing 6204"));
    QCOMPARE(matches->model()->index(1, 0).data().toString(), QStringLiteral("B-7  Ball bearing"));

    // Two Down presses and Return pick the second match, B-7, as the checks below expect.
    QTest::keyClick(matches, Qt::Key_Down);
    QTest::keyClick(matches, Qt::Key_Down);
    QTest::keyClick(matches, Qt::Key_Return);
    QCOMPARE(m_lines->value(u"StockCode").toString(), QStringLiteral("B-7"));
    QTRY_COMPARE(nameCell(0).data().toString(), QStringLiteral("Ball bearing"));
    TORVEL_VERIFY_SQL(QVERIFY(m_lines->post()));
    QCOMPARE(storedCode(1), QStringLiteral("B-7"));
    QVERIFY2(m_prompter->errors.isEmpty(), qPrintable(m_prompter->errors.join('\n')));
}

void LookupGridTest::typingACodeOrNameInFullStoresTheCode_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");
    // Codes match in any letter case, a percent sign matches only itself, and a whole name stores
    // its part's code.
    QTest::newRow("code") << "AB1" << "AB1";
    QTest::newRow("code in other letters") << "b-7" << "B-7";
    QTest::newRow("code with a wildcard") << "A%1" << "A%1";
    QTest::newRow("whole name") << "ball bearing" << "B-7";
    // P1002500 is not one of the lines' parts, so it has to be found by a keyed read.
    QTest::newRow("part by code") << "P1002500" << "P1002500";
}

void LookupGridTest::typingACodeOrNameInFullStoresTheCode()
{
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    GridLookupEditor* editor = openNameEditor(0);
    QVERIFY(editor);
    QTest::keyClick(editor, Qt::Key_Backspace);
    for (const QChar c : typed) {
        QTest::keyClick(editor, c.toLatin1());
    }
    QTest::keyClick(editor, Qt::Key_Tab);   // leaves the cell before any list drops down

    QCOMPARE(m_lines->value(u"StockCode").toString(), stored);
    TORVEL_VERIFY_SQL(QVERIFY(m_lines->post()));
    QCOMPARE(storedCode(1), stored);
    // A full code or name is accepted without any message.
    QVERIFY2(m_prompter->messages.isEmpty(), qPrintable(m_prompter->messages.join('\n')));
    QVERIFY2(m_prompter->errors.isEmpty(), qPrintable(m_prompter->errors.join('\n')));
}

void LookupGridTest::unknownTextIsRefused()
{
    GridLookupEditor* editor = openNameEditor(0);
    QVERIFY(editor);
    QTest::keyClick(editor, Qt::Key_Backspace);
    // The percent sign is literal, so "bear%" matches no code or name and must be refused.
    for (const QChar c : QStringLiteral("bear%")) {
        QTest::keyClick(editor, c.toLatin1());
    }
    QTest::keyClick(editor, Qt::Key_Tab);

    QCOMPARE(m_prompter->messages.size(), 1);
    QVERIFY2(m_prompter->messages.first().contains(QStringLiteral("'bear%' is not a valid value")),
             qPrintable(m_prompter->messages.first()));
    // The refused text leaves the line's original part, P1000047.
    QCOMPARE(m_lines->value(u"StockCode").toString(), partCode(lineNumber(1)));
    // Cancelling drops the pending edit; the database still holds the original code.
    TORVEL_VERIFY_SQL(QVERIFY(m_lines->cancel()));
    QCOMPARE(storedCode(1), partCode(lineNumber(1)));
}

// A full QApplication is needed because the test shows widgets.
QTEST_MAIN(LookupGridTest)
#include "tst_LookupGrid.moc"
