/*
 * Builds one detail grid page from a Layout. It takes the add step from the layout and turns
 * deleting on and filtering and grouping off. It then places the lookup columns and applies the
 * first sort, descending.
 */
#include "FeedbackDetailTab.h"

#include "widgets/DataGrid.h"

namespace torvel {

FeedbackDetailTab::FeedbackDetailTab(TableCursor& rows, Layout layout, QWidget* parent)
    : DetailLinesPage(rows, Names::withPrefix(layout.name, QStringLiteral("Tab")), layout.columns, ButtonFace::Picture,
                      parent)
{
    setAddStep(std::move(layout.addRow));
    DataGrid* rowsGrid = grid();
    rowsGrid->setDeletingEnabled(true);
    rowsGrid->setFilteringEnabled(false);
    rowsGrid->setGroupingEnabled(false);
    rowsGrid->setHorizontalGridLines(true);
    // Each lookup is placed by its shown field's column index, so shownField must name a field in
    // layout.columns.
    for (const LookupColumn& column : layout.lookups) {
        rowsGrid->setLookupColumn(rowsGrid->columnOf(column.shownField), column.lookup);
    }
    rowsGrid->sortByColumn(rowsGrid->columnOf(layout.sortField), Qt::DescendingOrder);
}

} // namespace torvel
