#pragma once

#include "GridColumnFilter.h"
#include "GridFilterPopup.h"
#include "GridSourceModel.h"
#include "GridLookupColumn.h"

#include <QHash>
#include <QPointer>
#include <QSet>
#include <QWidget>
#include <optional>

class QAbstractItemDelegate;
class QHBoxLayout;
class QPushButton;

namespace torvel {

class GridFieldChooser;
class GridGroupBox;
class GridHeaderView;
class GridIndicatorColumn;
class GridItemDelegate;
class GridTreeView;
class GridViewModel;

// The data grid of the screens and dialogs: a grid over a DatasetModel (a
// cursor) or a QueryResultModel with header-click sorting, column filter
// drop-downs, a group-by box, lookup drop-down columns, in-place editing with
// an optional new-row line, whole-row selection, an optional row indicator,
// and columns the user removes and brings back (the field chooser). The
// current row follows the model's current row and the other way round.
// Printing is GridPrinter's (reporting).
class DataGrid : public QWidget {
    Q_OBJECT
    // The column titles of the model, one per column: the language files
    // read and set them under the grid's own name.
    Q_PROPERTY(QStringList columnCaptions READ columnCaptions WRITE setColumnCaptions)
public:
    explicit DataGrid(QWidget* parent = nullptr);
    ~DataGrid() override;

    void setModel(GridSourceModel* model);   // not owned
    GridSourceModel* model() const;
    GridViewModel* viewModel() const { return m_viewModel; }
    GridTreeView* view() const { return m_view; }
    GridHeaderView* header() const { return m_header; }
    GridGroupBox* groupByBox() const { return m_groupBox; }
    QPushButton* newRowLine() const { return m_newRowLine; }
    GridIndicatorColumn* rowIndicator() const { return m_indicator; }   // null until shown once
    GridFieldChooser* fieldChooser() const;   // null until opened once
    QString gridId() const { return m_gridId; }   // names this grid in drag payloads

    // Switches (defaults: sorting, filtering, grouping on; box shown;
    // editing, deleting and the new-row line off; grid lines on).
    void setSortingEnabled(bool on);
    bool isSortingEnabled() const { return m_sorting; }
    void setFilteringEnabled(bool on);
    bool isFilteringEnabled() const { return m_filtering; }
    void setGroupingEnabled(bool on);
    bool isGroupingEnabled() const { return m_grouping; }
    void setGroupByBoxVisible(bool visible);
    bool isGroupByBoxVisible() const { return m_groupBoxVisible; }
    void setEditingEnabled(bool on);
    bool isEditingEnabled() const { return m_editing; }
    void setDeletingEnabled(bool on);   // Ctrl+Delete removes the current row (the dataset's guard asks)
    bool isDeletingEnabled() const { return m_deleting; }
    void setNewRowLineVisible(bool visible);
    void setColumnsStretched(bool stretched);
    void setHorizontalGridLines(bool on);
    void setRowIndicatorVisible(bool visible);

    // Columns, by the model's column number or field name.
    int columnOf(QStringView field) const;
    void setLookupColumn(int column, const GridLookupColumn& lookup);
    const GridLookupColumn* lookupColumn(int column) const;
    QStringList columnCaptions() const;
    void setColumnCaptions(const QStringList& captions);   // extra entries are ignored
    void setColumnVisible(int column, bool visible);
    bool isColumnVisible(int column) const;
    // Shows a column, at a place among the sections (-1: where it was).
    void showColumn(int column, int visualIndex = -1);
    // Every column shown again, in the model's order, at the width the grid
    // was given (setColumnWidth) or chose itself.
    void restoreDefaultColumns();
    void setColumnWidth(int column, int width);
    // A cell editor of its own for one column (owned by the caller, usually
    // a child of the grid); Enter in it stores the row as in any other cell.
    // Like lookup columns, these go when another model is set.
    void setColumnDelegate(int column, QAbstractItemDelegate* delegate);
    void showFieldChooser();

    void sortByColumn(int column, Qt::SortOrder order);
    void clearSorting();
    int sortColumn() const;
    Qt::SortOrder sortOrder() const;

    void setColumnFilter(int column, const GridColumnFilter& filter);
    void clearColumnFilter(int column);
    void clearFilters();
    void showFilterPopup(int column);              // as the header's filter button does
    GridFilterPopup* filterPopup() const { return m_filterPopup; }
    void editCustomFilter(int column);             // the custom filter dialog (through the Prompter)

    void groupByColumn(int column, int position = -1);
    void ungroupColumn(int column);
    QList<int> groupedColumns() const;
    void expandAll();
    void collapseAll();

    // A source read in windows (a paged query result): reads the rows it has
    // not read yet behind a progress window with Cancel. False when cancelled
    // or failed (shown); the grid is then as it was.
    bool fetchAllRows();
    // The source holds a new result: the sorting, filters and groups set on
    // the old one are applied to it as if set now. The database sorts a partly
    // read result; filters and groups read the rest first and are dropped
    // when that is cancelled.
    void rowsReplaced();

    int currentSourceRow() const;
    int visibleRowCount() const;                   // data rows that pass the filters
    QList<int> visibleSourceRows() const;          // in display order
    bool addNewRow();                              // as clicking the new-row line

signals:
    void rowDoubleClicked(int sourceRow);
    void currentRowChanged(int sourceRow);
    // Columns were shown, hidden, renamed or replaced by another model's.
    void columnsChanged();

private:
    void createLayout();
    void applyEditTriggers();
    void applyHeaderState();
    void updateGroupBox();
    void viewCurrentChanged(const QModelIndex& current);
    void syncFromModel();
    void viewRebuilt();
    void headerClicked(int column);
    void headerContextMenu(const QPoint& position);
    void connectEditorEnd(QAbstractItemDelegate* delegate);
    int visibleColumnCount() const;
    void doubleClicked(const QModelIndex& index);
    void submitRow();
    void cancelRow();
    void deleteRow();
    void applyColumnWidths();
    void collectGroups(const QModelIndex& parent, QList<QModelIndex>& groups) const;
    void readOnAtTheEnd();
    const GridColumnFilter* currentFilter(int column) const;
    std::optional<QStringList> filterTexts(int column);

    QString m_gridId;
    QPointer<GridSourceModel> m_model;
    GridViewModel* m_viewModel;
    GridTreeView* m_view;
    GridHeaderView* m_header;
    GridGroupBox* m_groupBox;
    QPushButton* m_newRowLine;
    QHBoxLayout* m_rowsLayout = nullptr;
    GridIndicatorColumn* m_indicator = nullptr;
    GridItemDelegate* m_delegate;
    QPointer<GridFilterPopup> m_filterPopup;
    QPointer<GridFieldChooser> m_fieldChooser;
    QHash<int, GridLookupColumn> m_lookups;
    QHash<int, GridColumnFilter> m_sourceFilters;   // filters the source applies itself
    int m_requestedSortColumn = -1;                 // the user's sort, kept for the next result
    Qt::SortOrder m_requestedSortOrder = Qt::AscendingOrder;
    QSet<int> m_delegateColumns;
    QList<int> m_defaultWidths;   // per column
    QSet<QString> m_expandedGroups;
    bool m_sorting = true;
    bool m_filtering = true;
    bool m_grouping = true;
    bool m_groupBoxVisible = true;
    bool m_editing = false;
    bool m_deleting = false;
    bool m_newRowVisible = false;
    bool m_stretched = false;
    bool m_syncing = false;
};

} // namespace torvel
