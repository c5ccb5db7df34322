// Lookup dialogs on tables larger than they read at once: they open on the
// first rows, position on a code by a keyed search, and sort, filter and
// search in the database instead of in the rows read so far.
#include "support/ScriptedPrompter.h"
#include "support/TestDatabase.h"

#include "data/ProductionDataModule.h"
#include "db/BatchInserter.h"
#include "dataset/Query.h"
#include "lookups/LookupCalls.h"
#include "lookups/LookupDialog.h"
#include "widgets/DataGrid.h"
#include "widgets/GridColumnFilter.h"
#include "widgets/GridHeaderView.h"
#include "widgets/GridTreeView.h"
#include "widgets/GridViewModel.h"
#include "widgets/QueryResultModel.h"

#include <QHeaderView>
#include <QTest>
#include <algorithm>
#include <functional>

using namespace torvel;
using torvel::test::TestDatabase;

namespace {

// Ten windows of the dialogs' reads, well above the size read whole.
constexpr int LargeRows = QueryResultModel::WindowRows * 10;
// If the constants change so that LargeRows no longer exceeds LookupDialog::PagedAbove, the build
// stops here. Otherwise the tests would fail at run time on their readsInWindows checks.
static_assert(LargeRows > LookupDialog::PagedAbove);

// Codes in key order; names a shuffle of them, so the first window by key
// holds neither the first nor the last name.
QString numbered(const char* prefix, int number) { return QString::fromLatin1(prefix) + QStringLiteral("%1").arg(number, 5, 10, QLatin1Char('0')); }
// Numbers are zero-padded to five digits, so string order follows number order for numbers below
// 100000. For example, partCode(12) is "P-00012" and sorts before partCode(100), "P-00100".
QString partCode(int i) { return numbered("P-", i); }
// The name number is (i * 7919) mod LargeRows, so neighbouring codes get names far apart. When
// LargeRows exceeds 7919, i = 0 gives "Part 00000" and i = 1 gives "Part 07919".
// sortsByNameInTheDatabase sorts these names itself to know the expected order.
QString partName(int i) { return numbered("Part ", (i * 7919) % LargeRows); }
QString machineCode(int i) { return numbered("M-", i); }
// left(10) keeps at most ten characters. "OP" plus five digits is seven characters, so nothing is
// cut for numbers below 100000.
QString operationCode(int i) { return numbered("OP", i).left(10); }
// Built the same way as partName, with 4421 as the multiplier. The operation dialog sorts by these
// names, so the row for a code near the end can sit anywhere in the sorted list.
QString operationName(int i) { return numbered("Operation ", (i * 4421) % LargeRows); }

// Finds the grid by its object name. A dialog without it ends the whole run through qFatal,
// because every check after this needs the grid.
DataGrid& gridOf(QDialog& dialog)
{
    auto* grid = dialog.findChild<DataGrid*>(QStringLiteral("cxGrid1DBTableView1"));
    if (!grid) {
        qFatal("the lookup dialog has no grid");
    }
    return *grid;
}

// Reads through the source model at the grid's current source row. The result is the stored value
// of the positioned row, whatever sort the view shows.
QString currentValue(DataGrid& grid, const QString& field)
{
    GridSourceModel* model = grid.model();
    return model->valueAt(grid.currentSourceRow(), model->columnOf(field)).toString();
}

// Maps view row 0 back to its source row. The value is the top row as the view currently sorts and
// filters it, not the first row that was read.
QString firstShown(DataGrid& grid, const QString& field)
{
    const int row = grid.viewModel()->sourceRow(grid.viewModel()->index(0, 0));
    return grid.model()->valueAt(row, grid.model()->columnOf(field)).toString();
}

// A model that is not complete has not read every row yet. This is what the checks below mean by
// reading in windows.
bool readsInWindows(DataGrid& grid) { return !grid.model()->isComplete(); }

// Clicks 6 pixels inside the left edge of the column's header section, halfway down the header, so
// the click lands on that section and toggles its sort.
void clickHeader(DataGrid& grid, int column)
{
    QHeaderView* header = grid.view()->header();
    const QPoint point(header->sectionViewportPosition(column) + 6, header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, point);
}

// A plain click comes before the double-click, as the first press of a real double-click arrives.
// It makes the cell current before the double-click chooses it.
void doubleClickCurrent(DataGrid& grid)
{
    const QRect cell = grid.view()->visualRect(grid.view()->currentIndex());
    QTest::mouseClick(grid.view()->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(grid.view()->viewport(), Qt::LeftButton, {}, cell.center());
}

using Positioning = std::function<std::optional<QString>(QWidget*, ProductionDataModule&, const QString&)>;

} // namespace
// Registers the routine type so a QTest data column can hold it.
Q_DECLARE_METATYPE(Positioning)

class tst_LargeLookups : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void opensOnACodeNearTheEnd_data();
    void opensOnACodeNearTheEnd();
    void sortsByNameInTheDatabase();
    void opensSortedByNameOverTheWholeTable();
    void typedNameIsFoundByTheDatabase();
    void columnFilterRunsInTheDatabase();

private:
    // One database serves the whole test case. It is filled once in initTestCase and never
    // refilled between test functions, so tests must leave the rows unchanged.
    std::unique_ptr<TestDatabase> m_db;
    std::unique_ptr<ProductionDataModule> m_module;
    std::unique_ptr<QWidget> m_owner;
    // Every dialog a lookup runs goes through the onExec set in initTestCase. Its errors list must
    // be empty after each test function.
    test::ScriptedPrompter m_prompter;
    // What the shown dialog is made to do. When it is unset, onExec returns the dialog's result as
    // soon as the dialog is exposed.
    std::function<void(QDialog&)> m_script;
};

// Fills three tables with LargeRows rows each, inside one transaction and through batch inserters,
// and commits. It then loads the data module on that database and shows a fixed-size owner window
// for the dialogs.
void tst_LargeLookups::initTestCase()
{
    m_db = std::make_unique<TestDatabase>(TestDatabase::Content::Schema);
    TORVEL_VERIFY_SQL({
        Connection& connection = m_db->connection();
        Transaction transaction(connection);
        BatchInserter parts(connection, QStringLiteral("Inventory"),
                            {QStringLiteral("StockCode"), QStringLiteral("InventoryName"), QStringLiteral("PartCode"),
                             QStringLiteral("UnitCode")});
        BatchInserter machines(connection, QStringLiteral("Equipment"),
                               {QStringLiteral("EquipmentCode"), QStringLiteral("Description")});
        BatchInserter operations(connection, QStringLiteral("ProductionStandardOperation"),
                                 {QStringLiteral("StandardOperationCode"), QStringLiteral("StandardOperationName")});
        for (int i = 0; i < LargeRows; ++i) {
            parts.add({partCode(i), partName(i), numbered("PC", i), QStringLiteral("PCS")});
            machines.add({machineCode(i), numbered("Machine ", i)});
            operations.add({operationCode(i), operationName(i)});
        }
        parts.flush();
        machines.flush();
        operations.flush();
        transaction.commit();
    });
    m_module = std::make_unique<ProductionDataModule>();
    TORVEL_VERIFY_SQL(m_module->loadWith(m_db->definition(), m_db->parameters()));
    m_owner = std::make_unique<QWidget>();
    m_owner->setGeometry(120, 80, 1100, 760);
    m_owner->show();
    // Shows the dialog instead of running its event loop and waits until it is exposed. It then
    // runs the current test's script and returns whatever result the script left on the dialog.
    m_prompter.onExec = [this](QDialog& dialog) {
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

// Clears the previous function's script, which captured that function's locals by reference.
void tst_LargeLookups::init() { m_script = nullptr; }

// Fails the test function if the lookups reported any error through the prompter. It then clears
// the list so the next function starts empty.
void tst_LargeLookups::cleanup()
{
    QVERIFY2(m_prompter.errors.isEmpty(), qPrintable(m_prompter.errors.join('\n')));
    m_prompter.errors.clear();
}

// Releases the owner first, then the module, then the database, the reverse of creation.
void tst_LargeLookups::cleanupTestCase()
{
    m_owner.reset();
    m_module.reset();
    m_db.reset();
}

// Each row gives a lookup routine, the key field to read from the current row, and a code a few
// rows before the end of the table.
void tst_LargeLookups::opensOnACodeNearTheEnd_data()
{
    QTest::addColumn<Positioning>("routine");
    QTest::addColumn<QString>("keyField");
    QTest::addColumn<QString>("code");

    QTest::newRow("machine, in key order")
        << Positioning([](QWidget* owner, ProductionDataModule& module, const QString& code) {
               return Lookups::equipmentLookup(owner, module, code);
           })
        << "EquipmentCode" << machineCode(LargeRows - 7);
    QTest::newRow("operation, in name order")
        << Positioning([](QWidget* owner, ProductionDataModule& module, const QString& code) {
               return Lookups::operationLookup(owner, module, code);
           })
        << "StandardOperationCode" << operationCode(LargeRows - 3);
}

// The routine opens its dialog on the code. The script checks that the table is read in windows
// and that the current row holds the code. It then double-clicks that row, so the routine returns
// the code.
void tst_LargeLookups::opensOnACodeNearTheEnd()
{
    QFETCH(Positioning, routine);
    QFETCH(QString, keyField);
    QFETCH(QString, code);

    m_script = [&](QDialog& dialog) {
        DataGrid& grid = gridOf(dialog);
        QVERIFY2(readsInWindows(grid), "a large table is not read whole");
        QCOMPARE(currentValue(grid, keyField), code);
        // Only the machine lookup is in key order, so only there must the code's row lie past the
        // first window. The operation lookup is sorted by name, so its row may fall anywhere.
        QVERIFY2(grid.currentSourceRow() >= QueryResultModel::WindowRows || keyField != u"EquipmentCode",
                 "the machine is far past the first window");
        const QModelIndex shown = grid.view()->currentIndex();
        // The view's current index must map to the same source row as the grid's current row, so
        // the highlighted row is the positioned one.
        QCOMPARE(grid.viewModel()->sourceRow(shown), grid.currentSourceRow());
        doubleClickCurrent(grid);
    };
    // value_or turns no answer into an empty string, which never equals the code.
    QCOMPARE(routine(m_owner.get(), *m_module, code).value_or(QString()), code);
}

// Sorts the generated names locally to know the first, second and last names. The first header
// click sorts ascending and the second sorts descending.
void tst_LargeLookups::sortsByNameInTheDatabase()
{
    QStringList names;
    for (int i = 0; i < LargeRows; ++i) {
        names << partName(i);
    }
    std::sort(names.begin(), names.end());
    m_script = [&](QDialog& dialog) {
        DataGrid& grid = gridOf(dialog);
        QVERIFY(readsInWindows(grid));
        const int column = grid.model()->columnOf(u"InventoryName");
        clickHeader(grid, column);
        QCOMPARE(firstShown(grid, QStringLiteral("InventoryName")), names.first());
        clickHeader(grid, column);
        QCOMPARE(grid.sortOrder(), Qt::DescendingOrder);
        QCOMPARE(firstShown(grid, QStringLiteral("InventoryName")), names.last());
        // After both sorts the model is still incomplete, so the order came from the database and
        // not from sorting every row in memory.
        QVERIFY2(readsInWindows(grid), "sorted without reading every row");
        // Far down the list the names still follow the database's order.
        const int row = LargeRows - 2;
        // In descending order, source row LargeRows - 2 is the next-to-last row, which holds the
        // second-smallest name, names.at(1).
        QCOMPARE(grid.model()->valueAt(row, column).toString(), names.at(1));
        dialog.close();
    };
    // The lookup is called only to run the script; its answer is not checked.
    Lookups::partLookup(m_owner.get(), *m_module);
}

// With no code given, the operation lookup opens sorted by name over the whole table. Its current
// row holds the smallest of all names, and the sort column is the name column.
void tst_LargeLookups::opensSortedByNameOverTheWholeTable()
{
    QStringList names;
    for (int i = 0; i < LargeRows; ++i) {
        names << operationName(i);
    }
    std::sort(names.begin(), names.end());
    m_script = [&](QDialog& dialog) {
        DataGrid& grid = gridOf(dialog);
        QVERIFY(readsInWindows(grid));
        QCOMPARE(currentValue(grid, QStringLiteral("StandardOperationName")), names.first());
        QCOMPARE(grid.sortColumn(), grid.model()->columnOf(u"StandardOperationName"));
        dialog.close();
    };
    Lookups::operationLookup(m_owner.get(), *m_module, QString());
}

// Typing searches the name column in the database. The typed text is lower case, so that search
// must ignore case to reach the operation 11 rows from the end, far outside the first window.
void tst_LargeLookups::typedNameIsFoundByTheDatabase()
{
    // The operation dialog is sorted by name; the typed name is far from the first window.
    const int target = LargeRows - 11;
    const QString typed = operationName(target).toLower();
    m_script = [&](QDialog& dialog) {
        DataGrid& grid = gridOf(dialog);
        grid.view()->setFocus();
        QTest::keyClicks(grid.view(), typed);
        QCOMPARE(currentValue(grid, QStringLiteral("StandardOperationCode")), operationCode(target));
        QTest::keyClick(grid.view(), Qt::Key_Return);
    };
    QCOMPARE(Lookups::operationLookup(m_owner.get(), *m_module, QString()).value_or(QString()), operationCode(target));
}

// Collects locally the stock codes of the parts whose name ends in 7. It then sets an ends-with
// filter on the name column and compares the rows the filtered model shows with that set.
void tst_LargeLookups::columnFilterRunsInTheDatabase()
{
    QSet<QString> expected;
    for (int i = 0; i < LargeRows; ++i) {
        if (partName(i).endsWith(QStringLiteral("7"))) {
            expected.insert(partCode(i));
        }
    }
    m_script = [&](QDialog& dialog) {
        DataGrid& grid = gridOf(dialog);
        const int column = grid.model()->columnOf(u"InventoryName");
        grid.setColumnFilter(column, GridColumnFilter::custom({GridFilterOperator::EndsWith, QStringLiteral("7")}));
        QVERIFY2(readsInWindows(grid), "filtered without reading every row");
        // rowCount reports every matching row even while the model reads in windows. After the
        // filter is cleared it must again be the full LargeRows.
        QCOMPARE(grid.model()->rowCount(), int(expected.size()));
        QSet<QString> shown;
        for (int row = 0; row < grid.model()->rowCount(); ++row) {
            shown.insert(grid.model()->valueAt(row, grid.model()->columnOf(u"StockCode")).toString());
        }
        QCOMPARE(shown, expected);
        grid.clearColumnFilter(column);
        QCOMPARE(grid.model()->rowCount(), LargeRows);
        dialog.close();
    };
    Lookups::partLookup(m_owner.get(), *m_module);
}

// Creates the application the dialogs need and runs every private slot in order.
QTEST_MAIN(tst_LargeLookups)
#include "tst_LargeLookups.moc"
