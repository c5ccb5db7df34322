// A query screen on a result larger than the grid reads at once: the first
// rows show, scrolling reads more, a header sort is the database's order over
// the whole result, and grouping or a column filter reads the rest first
// (Cancel leaves the grid as it was).
#include "support/ScriptedPrompter.h"
#include "support/TestDatabase.h"

#include "QueryScreenTesting.h"

#include "data/ProductionDataModule.h"
#include "db/BatchInserter.h"
#include "screens/QueryScreen.h"
#include "texts/ProductionMessages.h"
#include "widgets/DataGrid.h"
#include "widgets/GridHeaderView.h"
#include "widgets/GridTreeView.h"
#include "widgets/GridViewModel.h"
#include "widgets/QueryResultModel.h"

#include <QHeaderView>
#include <QProgressDialog>
#include <QPushButton>
#include <QScrollBar>
#include <QSet>
#include <QTest>
#include <QTimer>
#include <algorithm>

using namespace torvel;
using torvel::test::TestDatabase;

namespace {

// Several windows of the grid's reads, sorted or not (one work order's rows
// too), so whatever the first windows hold, the rest is elsewhere.
constexpr int FeedbackRows = QueryResultModel::SortedWindowRows * 7 / 2;
// The base of every start time; startOf adds whole minutes to it.
const QDateTime FirstStart(QDate(2025, 3, 1), QTime(6, 0));

// Start times are a shuffle of the record numbers, so the rows a first window
// holds are not the earliest or the latest.
QDateTime startOf(int recordId) { return FirstStart.addSecs(qint64((recordId * 7919) % FeedbackRows) * 60); }
// Work orders cycle through three numbers: ids 1, 4, 7 give 25001, ids 3, 6 give 25000.
int workOrderOf(int recordId) { return 25000 + recordId % 3; }
QString shiftOf(int recordId)
{
    static const QStringList shifts{QStringLiteral("Day"), QStringLiteral("Night"), QStringLiteral("Late")};
    // Seven consecutive ids share a shift: ids 1–6 are Day, 7–13 Night, 14–20 Late, 21 Day again.
    return shifts.at((recordId / 7) % 3);
}

QueryDefinition feedbackList()
{
    QueryDefinition definition{QStringLiteral("Paged Feedback"), QStringLiteral("PagedFeedbackScreen"),
                               QStringLiteral("PagedFeedbackQuery"), QStringLiteral("PagedFeedbackQS"),
                               msg::StrLaborOperationQuery, {}, {}, {}};
    // The WHERE line holds for every inserted row and gives the statement a WHERE, so a filter
    // condition can begin with AND.
    definition.baseLines = {
        QStringLiteral("SELECT dbo.ProductionLaborFeedback.RecordID, dbo.ProductionLaborFeedback.WorkOrderNo,"),
        QStringLiteral("  dbo.ProductionLaborFeedback.Shift, dbo.ProductionLaborFeedback.StartTime"),
        QStringLiteral("FROM dbo.ProductionLaborFeedback"),
        QStringLiteral("WHERE dbo.ProductionLaborFeedback.RecordID is not null"),
    };
    QueryFilter workOrder;
    workOrder.caption = QStringLiteral("Work Order #");
    workOrder.objectName = QStringLiteral("WorkOrderNoEdit");
    workOrder.condition = QStringLiteral("AND dbo.ProductionLaborFeedback.WorkOrderNo ='");
    workOrder.value = FilterValue::WholeNumber;
    definition.filters = {workOrder};
    definition.columns = {{QStringLiteral("RecordID"), QStringLiteral("Record"), FieldType::Integer, true},
                          {QStringLiteral("WorkOrderNo"), QStringLiteral("WO #"), FieldType::Integer, true},
                          {QStringLiteral("Shift"), QStringLiteral("Shift"), FieldType::String, false},
                          {QStringLiteral("StartTime"), QStringLiteral("Start Time"), FieldType::DateTime, false}};
    definition.target = RecordTarget::LaborFeedback;
    return definition;
}

void clickHeader(DataGrid& grid, int column)
{
    QHeaderView* header = grid.view()->header();
    // Six pixels in from the section's left edge and halfway down the header, so the click falls
    // inside the section and not on the boundary with the one before.
    const QPoint point(header->sectionViewportPosition(column) + 6, header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, point);
}

// Presses End in the grid until it reads no more or `enough` rows are there.
void scrollToEnd(DataGrid& grid, int enough = std::numeric_limits<int>::max())
{
    // The grid's model must be a QueryResultModel; focus is set so the End key reaches the view.
    QueryResultModel& result = *qobject_cast<QueryResultModel*>(grid.model());
    grid.view()->setFocus();
    // Each End takes the view to its last row, which makes it ask for more; processEvents lets
    // that read finish before the next check. The guard stops after 100 presses, and `enough` lets
    // a test stop after one extra read.
    for (int guard = 0; guard < 100 && result.canFetchMore({}) && result.rowCount() < enough; ++guard) {
        QTest::keyClick(grid.view(), Qt::Key_End);
        QCoreApplication::processEvents();
    }
}

// Clicks Cancel in the grid's progress window as soon as it is there.
void cancelReadingWhenAsked(DataGrid& grid, bool& cancelled)
{
    // A zero-delay timer fires the next time events are processed. The grouping test needs that to
    // happen while groupByColumn is still running, and it captures `cancelled` by reference, so
    // the flag must outlive the call.
    QTimer::singleShot(0, &grid, [&grid, &cancelled] {
        auto* progress = grid.findChild<QProgressDialog*>(QStringLiteral("FetchProgress"));
        // Without a progress window nothing is clicked and `cancelled` stays false, which the
        // caller's check reports.
        if (!progress) {
            return;
        }
        // A QProgressDialog may stay hidden until its minimum duration has passed; showing it
        // makes its Cancel button clickable now.
        progress->show();
        QPushButton* cancel = progress->findChild<QPushButton*>();
        if (cancel) {
            QTest::mouseClick(cancel, Qt::LeftButton);
            cancelled = true;
        }
    });
}

} // namespace

class tst_QueryScreenPaging : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void scrollingReadsMoreRows();
    void headerSortIsTheDatabasesOrder_data();
    void headerSortIsTheDatabasesOrder();
    void groupingReadsTheRestAndCancelKeepsTheGrid();
    void columnFilterSeesEveryRow();

private:
    // The database and data module are built once for the whole test case; the screen is rebuilt
    // for each test function in init.
    std::unique_ptr<TestDatabase> m_db;
    std::unique_ptr<ProductionDataModule> m_module;
    std::unique_ptr<QueryScreen> m_screen;
    QueryDefinition m_definition = feedbackList();
    // Collects error prompts raised during a test; cleanup fails the test if any are left.
    test::ScriptedPrompter m_prompter;
};

void tst_QueryScreenPaging::initTestCase()
{
    // Schema only; the rows are added below in one transaction, so a failure leaves none of them.
    m_db = std::make_unique<TestDatabase>(TestDatabase::Content::Schema);
    TORVEL_VERIFY_SQL({
        Connection& connection = m_db->connection();
        Transaction transaction(connection);
        BatchInserter feedback(connection, QStringLiteral("ProductionLaborFeedback"),
                               {QStringLiteral("RecordID"), QStringLiteral("WorkOrderNo"), QStringLiteral("Shift"),
                                QStringLiteral("StartTime")});
        for (int id = 1; id <= FeedbackRows; ++id) {
            // The start time goes through the connection's dialect so the stored value matches the
            // database's date-time type.
            feedback.add({id, workOrderOf(id), shiftOf(id),
                          connection.dialect().toDatabase(startOf(id), FieldType::DateTime)});
        }
        feedback.flush();
        transaction.commit();
    });
    m_module = std::make_unique<ProductionDataModule>();
    TORVEL_VERIFY_SQL(m_module->loadWith(m_db->definition(), m_db->parameters()));
}

void tst_QueryScreenPaging::init()
{
    m_screen = std::make_unique<QueryScreen>(*m_module, m_definition);
    m_screen->resize(1000, 600);
    m_screen->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_screen.get()));
}

void tst_QueryScreenPaging::cleanup()
{
    // The screen is destroyed before the errors are checked, so a prompt raised while it closes
    // also fails the test.
    m_screen.reset();
    QVERIFY2(m_prompter.errors.isEmpty(), qPrintable(m_prompter.errors.join('\n')));
    m_prompter.errors.clear();
}

void tst_QueryScreenPaging::cleanupTestCase()
{
    m_module.reset();
    m_db.reset();
}

void tst_QueryScreenPaging::scrollingReadsMoreRows()
{
    test::pressQuery(*m_screen);
    QueryResultModel& result = *m_screen->result();
    const int first = result.rowCount();
    // The first read is a single window, neither empty nor the whole table.
    QVERIFY2(first > 0 && first < FeedbackRows, "the first rows show, not the whole result");
    QCoreApplication::processEvents();
    QVERIFY2(m_prompter.errors.isEmpty(), qPrintable(m_prompter.errors.join('\n')));
    QVERIFY(result.canFetchMore({}));

    // Stopping at first + 1 reads exactly one more window.
    scrollToEnd(*m_screen->grid(), first + 1);
    QVERIFY2(result.rowCount() > first, "scrolling to the end reads more rows");
    // Without grouping or filtering, the view model shows one row per held row.
    QCOMPARE(m_screen->grid()->viewModel()->rowCount(), result.rowCount());

    scrollToEnd(*m_screen->grid());
    QCOMPARE(result.rowCount(), FeedbackRows);
    QVERIFY(!result.canFetchMore({}));
    QSet<int> seen;
    // Each row must match what its record number generated and no id may repeat, so the windows
    // neither overlap nor leave gaps.
    for (int row = 0; row < result.rowCount(); ++row) {
        const int id = result.value(row, u"RecordID").toInt();
        QVERIFY2(!seen.contains(id), qPrintable(QStringLiteral("record %1 read twice").arg(id)));
        seen.insert(id);
        QCOMPARE(result.value(row, u"StartTime").toDateTime(), startOf(id));
        QCOMPARE(result.value(row, u"WorkOrderNo").toInt(), workOrderOf(id));
        QCOMPARE(result.value(row, u"Shift").toString(), shiftOf(id));
    }
    QCOMPARE(seen.size(), FeedbackRows);
}

void tst_QueryScreenPaging::headerSortIsTheDatabasesOrder_data()
{
    QTest::addColumn<QString>("workOrder");
    QTest::addColumn<int>("clicks");

    // One header click sorts ascending and two sort descending; an empty work order types nothing,
    // leaving the query unfiltered.
    QTest::newRow("ascending, every row") << QString() << 1;
    QTest::newRow("descending, every row") << QString() << 2;
    QTest::newRow("descending, one work order (bound value kept)") << QStringLiteral("25001") << 2;
}

void tst_QueryScreenPaging::headerSortIsTheDatabasesOrder()
{
    QFETCH(QString, workOrder);
    QFETCH(int, clicks);
    const Qt::SortOrder order = clicks == 1 ? Qt::AscendingOrder : Qt::DescendingOrder;

    std::vector<std::pair<QDateTime, int>> expected;
    for (int id = 1; id <= FeedbackRows; ++id) {
        if (workOrder.isEmpty() || workOrderOf(id) == workOrder.toInt()) {
            expected.emplace_back(startOf(id), id);
        }
    }
    // Pairs sort by start time, then by id.
    std::sort(expected.begin(), expected.end());
    if (order == Qt::DescendingOrder) {
        std::reverse(expected.begin(), expected.end());
    }

    // Typing an empty text clears the box, which the first two data rows rely on.
    test::typeInto(*m_screen, QStringLiteral("WorkOrderNoEdit"), workOrder);
    test::pressQuery(*m_screen);
    DataGrid& grid = *m_screen->grid();
    QueryResultModel& result = *m_screen->result();
    // Before the header click the result is still partial.
    QVERIFY(result.canFetchMore({}));
    const int column = result.columnOf(u"StartTime");
    for (int i = 0; i < clicks; ++i) {
        clickHeader(grid, column);
    }
    QCOMPARE(grid.sortColumn(), column);
    QCOMPARE(grid.sortOrder(), order);
    QCOMPARE(grid.header()->sortIndicatorSection(), column);
    // After the click the rows are still not all read, so the held first row comes from a sorted
    // query run by the database, not from sorting the rows already held.
    QVERIFY2(result.canFetchMore({}), "the database sorted: the rows are not all read");
    QCOMPARE(result.value(0, u"RecordID").toInt(), expected.front().second);

    // Read on: the windows join up into the whole result in that order.
    scrollToEnd(grid);
    QCOMPARE(result.rowCount(), int(expected.size()));
    for (int row = 0; row < result.rowCount(); ++row) {
        QCOMPARE(result.value(row, u"RecordID").toInt(), expected[row].second);
    }
    // The view shows them as the database gave them.
    const QModelIndex last = grid.viewModel()->index(grid.viewModel()->rowCount() - 1, 0);
    // The last view row maps to the last source row, so the view adds no reordering of its own.
    QCOMPARE(grid.viewModel()->sourceRow(last), result.rowCount() - 1);

    // The next "Query" keeps the user's order, again from the database.
    test::pressQuery(*m_screen);
    QVERIFY(result.canFetchMore({}));
    QCOMPARE(grid.sortColumn(), column);
    QCOMPARE(grid.sortOrder(), order);
    QCOMPARE(result.value(0, u"RecordID").toInt(), expected.front().second);
}

void tst_QueryScreenPaging::groupingReadsTheRestAndCancelKeepsTheGrid()
{
    test::pressQuery(*m_screen);
    DataGrid& grid = *m_screen->grid();
    QueryResultModel& result = *m_screen->result();
    const int shift = result.columnOf(u"Shift");
    const int held = result.rowCount();
    QVERIFY(held < FeedbackRows);
    // A current row is set so the test can check it survives the cancelled read.
    QVERIFY(result.setCurrentRow(3));

    bool cancelled = false;
    cancelReadingWhenAsked(grid, cancelled);
    grid.groupByColumn(shift);
    // The timer fired inside groupByColumn, so grouping had opened a progress window to read the
    // rest.
    QVERIFY2(cancelled, "grouping asked to read the rest");
    QVERIFY(grid.groupedColumns().isEmpty());
    QCOMPARE(result.rowCount(), held);
    QVERIFY(result.canFetchMore({}));
    QCOMPARE(grid.viewModel()->rowCount(), held);
    // After Cancel nothing is grouped, no further rows were read and the current row is unchanged.
    QCOMPARE(grid.currentSourceRow(), 3);

    // No timer is armed this time, so the read runs to the end before the grid groups.
    grid.groupByColumn(shift);
    QCOMPARE(grid.groupedColumns(), QList<int>{shift});
    QCOMPARE(result.rowCount(), FeedbackRows);
    // One group per shift value, and their row counts add up to the whole table.
    QCOMPARE(grid.viewModel()->rowCount(), 3);   // Day, Late, Night
    int grouped = 0;
    for (int group = 0; group < 3; ++group) {
        grouped += grid.viewModel()->groupRowCount(grid.viewModel()->index(group, 0));
    }
    QCOMPARE(grouped, FeedbackRows);
}

void tst_QueryScreenPaging::columnFilterSeesEveryRow()
{
    test::pressQuery(*m_screen);
    DataGrid& grid = *m_screen->grid();
    QueryResultModel& result = *m_screen->result();
    QVERIFY(result.canFetchMore({}));
    int nights = 0;
    for (int id = 1; id <= FeedbackRows; ++id) {
        // Counts Night rows from the same generator the database was filled from.
        nights += shiftOf(id) == QLatin1String("Night") ? 1 : 0;
    }

    // A value filter on a partial result makes the grid read every row first, so the visible count
    // covers the whole table.
    grid.setColumnFilter(result.columnOf(u"Shift"), GridColumnFilter::values({QStringLiteral("Night")}));

    QCOMPARE(result.rowCount(), FeedbackRows);
    QCOMPARE(grid.visibleRowCount(), nights);
}

QTEST_MAIN(tst_QueryScreenPaging)
#include "tst_QueryScreenPaging.moc"
