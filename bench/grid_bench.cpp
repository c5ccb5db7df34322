// Grid benchmark: sorting, filtering and grouping a query result of many rows
// (100,000 by default; give another count as the first argument). Prints the
// time of each step; run by hand.
#include "widgets/DataGrid.h"
#include "widgets/GridViewModel.h"
#include "widgets/QueryResultModel.h"

#include <QApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <cstdio>

using namespace torvel;

namespace {
// Times the step plus one processEvents call, so the repaint and layout work the step queues is
// counted. The result is printed in whole milliseconds beside a 44-column label.
template <typename Step>
void measure(const char* name, Step step)
{
    QElapsedTimer timer;
    timer.start();
    step();
    QCoreApplication::processEvents();
    std::printf("%-44s %8lld ms\n", name, static_cast<long long>(timer.elapsed()));
}
} // namespace

int main(int argc, char** argv)
{
    // Falls back to the offscreen platform only when QT_QPA_PLATFORM is unset, so the bench runs
    // without a display but a caller's choice is kept.
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    // The first argument is the row count; text that is not a number gives 0.
    const int rows = argc > 1 ? QByteArray(argv[1]).toInt() : 100000;
    const QStringList statuses = {QStringLiteral("Pending"), QStringLiteral("Active"), QStringLiteral("Completed"),
                                  QStringLiteral("Cancelled")};
    // A fixed seed makes every run generate the same rows.
    QRandomGenerator random(20240501);
    std::vector<QVariantList> data;
    data.reserve(rows);
    const QDateTime start(QDate(2023, 1, 1), QTime(6, 0));
    // Each row holds RecordID 1..rows, a StockCode from 5,000 codes, a name numbered below rows
    // (so names repeat), a quantity in quarter steps from 0 to 249.75, a time within a year of
    // start and one of four statuses.
    for (int i = 0; i < rows; ++i) {
        data.push_back({i + 1, QStringLiteral("P-%1").arg(random.bounded(5000), 5, 10, QLatin1Char('0')),
                        QStringLiteral("Product %1").arg(random.bounded(rows)), random.bounded(1000) / 4.0,
                        start.addSecs(random.bounded(3600 * 24 * 365)), statuses[random.bounded(4)]});
    }
    QueryResultModel model;
    DataGrid grid;
    grid.resize(1200, 800);
    grid.show();
    std::printf("grid benchmark, %d rows\n", rows);
    // The rows are moved into the model, so `data` is not used after this.
    measure("load result into the grid", [&] {
        model.setResult({QStringLiteral("RecordID"), QStringLiteral("StockCode"), QStringLiteral("InventoryName"),
                         QStringLiteral("Quantity"), QStringLiteral("ScheduledDate"), QStringLiteral("Status")},
                        std::move(data));
        grid.setModel(&model);
    });
    // Column numbers follow the list passed to setResult: 1 StockCode, 2 InventoryName, 3
    // Quantity, 4 ScheduledDate, 5 Status.
    measure("sort by text (InventoryName) ascending", [&] { grid.sortByColumn(2, Qt::AscendingOrder); });
    measure("sort by text descending", [&] { grid.sortByColumn(2, Qt::DescendingOrder); });
    measure("sort by number (Quantity)", [&] { grid.sortByColumn(3, Qt::AscendingOrder); });
    measure("sort by date-time (ScheduledDate)", [&] { grid.sortByColumn(4, Qt::AscendingOrder); });
    measure("filter by value list (Status = Active)",
            [&] { grid.setColumnFilter(5, GridColumnFilter::values({QStringLiteral("Active")})); });
    // Collects the distinct StockCode texts, as when a filter drop-down is filled.
    measure("filter drop-down values (StockCode)", [&] { grid.viewModel()->distinctTexts(1); });
    measure("custom filter (InventoryName like %7%)", [&] {
        GridFilterCondition like;
        like.op = GridFilterOperator::Like;
        like.operand = QStringLiteral("%7%");
        grid.setColumnFilter(2, GridColumnFilter::custom(like));
    });
    measure("clear filters", [&] { grid.clearFilters(); });
    measure("group by Status", [&] { grid.groupByColumn(5); });
    // A second grouping level: StockCode groups inside each Status group.
    measure("group by Status, StockCode", [&] { grid.groupByColumn(1); });
    measure("expand all groups", [&] { grid.expandAll(); });
    measure("re-sort with all groups open", [&] { grid.sortByColumn(3, Qt::DescendingOrder); });
    measure("collapse all groups", [&] { grid.collapseAll(); });
    // With StockCode ungrouped only the four Status groups remain, so expanding them opens a few
    // very large groups.
    measure("ungroup StockCode, expand all (big groups)", [&] {
        grid.ungroupColumn(1);
        grid.expandAll();
    });
    measure("group by Status, StockCode again", [&] { grid.groupByColumn(1); });
    // Moves the current row to the last row while the rows are grouped.
    measure("move current row to the last row (grouped)", [&] { model.setCurrentRow(rows - 1); });
    measure("ungroup", [&] {
        grid.ungroupColumn(1);
        grid.ungroupColumn(5);
    });
    measure("move current row to the last row", [&] { model.setCurrentRow(rows - 1); });
    std::printf("visible rows: %d\n", grid.visibleRowCount());
    return 0;
}
