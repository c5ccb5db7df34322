/*
 * Builds a data grid from a GridTreeView over a GridViewModel, which sorts, filters and groups the
 * rows of a GridSourceModel. Above the rows sit a header with filter buttons, a group-by box and a
 * new-row line. Header and box signals become sort, filter and group calls. For a source holding
 * only part of its rows, each call is first tried at the source, then by reading every row, and
 * otherwise leaves things as they were. The current row flows both ways between view and model,
 * with m_syncing keeping the view's own moves from going back. Each delegate's closeEditor on
 * Enter submits the row.
 */
#include "DataGrid.h"

#include "GridFieldChooser.h"
#include "GridFilterDialog.h"
#include "GridFilterPopup.h"
#include "GridGroupBox.h"
#include "GridHeaderView.h"
#include "GridIndicatorColumn.h"
#include "GridItemDelegate.h"
#include "GridSourceModel.h"
#include "GridTexts.h"
#include "GridTreeView.h"
#include "GridViewModel.h"
#include "ErrorBoundary.h"
#include "Prompter.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QMenu>
#include <QProgressDialog>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

namespace torvel {

DataGrid::DataGrid(QWidget* parent)
    : QWidget(parent),
      m_gridId(QString::number(reinterpret_cast<quintptr>(this), 16)),
      m_viewModel(new GridViewModel(this)),
      m_view(new GridTreeView(this)),
      m_header(new GridHeaderView(m_view)),
      m_groupBox(new GridGroupBox(this)),
      m_newRowLine(new QPushButton(this)),
      m_delegate(new GridItemDelegate(*this))
{
    m_header->setGridId(m_gridId);
    m_groupBox->setGridId(m_gridId);
    m_view->setObjectName(QStringLiteral("gridView"));
    m_view->setHeader(m_header);
    m_header->setSectionsClickable(true);
    m_view->setGridModel(m_viewModel);
    m_view->setItemDelegate(m_delegate);
    m_header->setSortIndicatorShown(true);
    // -1 means no sort column at the start.
    m_header->setSortIndicator(-1, Qt::AscendingOrder);
    m_header->setContextMenuPolicy(Qt::CustomContextMenu);
    m_newRowLine->setObjectName(QStringLiteral("newRowLine"));
    m_newRowLine->setFlat(true);
    m_newRowLine->setStyleSheet(QStringLiteral("text-align: left; padding-left: 4px; font-style: italic;"));
    m_newRowLine->setText(GridTexts::text(GridTextKey::NewItemRowInfoText));
    m_newRowLine->setVisible(false);
    createLayout();

    connect(m_header, &QHeaderView::sectionClicked, this, &DataGrid::headerClicked);
    connect(m_header, &GridHeaderView::filterButtonClicked, this, &DataGrid::showFilterPopup);
    connect(m_header, &GridHeaderView::columnDraggedBack, this, &DataGrid::ungroupColumn);
    connect(m_header, &GridHeaderView::hiddenColumnDropped, this, &DataGrid::showColumn);
    connect(m_header, &QWidget::customContextMenuRequested, this, &DataGrid::headerContextMenu);
    connect(m_groupBox, &GridGroupBox::columnDropped, this, &DataGrid::groupByColumn);
    connect(m_groupBox, &GridGroupBox::chipRemoveRequested, this, &DataGrid::ungroupColumn);
    // Clicking a chip flips that group's order between ascending and descending.
    connect(m_groupBox, &GridGroupBox::chipClicked, this, [this](int column) {
        for (const auto& group : m_viewModel->groupColumns()) {
            if (group.column == column) {
                m_viewModel->setGroupOrder(column, group.order == Qt::AscendingOrder ? Qt::DescendingOrder
                                                                                     : Qt::AscendingOrder);
            }
        }
    });
    connect(m_groupBox, &GridGroupBox::chipSortRequested, m_viewModel, &GridViewModel::setGroupOrder);
    connect(m_newRowLine, &QPushButton::clicked, this, &DataGrid::addNewRow);
    connect(m_view->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) { viewCurrentChanged(current); });
    connect(m_view, &QAbstractItemView::doubleClicked, this, &DataGrid::doubleClicked);
    // Open groups are remembered by group path rather than by index, so viewRebuilt can reopen
    // them after the view model is rebuilt.
    connect(m_view, &QTreeView::expanded, this,
            [this](const QModelIndex& index) { m_expandedGroups.insert(m_viewModel->groupPath(index)); });
    connect(m_view, &QTreeView::collapsed, this,
            [this](const QModelIndex& index) { m_expandedGroups.remove(m_viewModel->groupPath(index)); });
    connect(m_view, &GridTreeView::submitRequested, this, &DataGrid::submitRow);
    connect(m_view, &GridTreeView::cancelRequested, this, &DataGrid::cancelRow);
    connect(m_view, &GridTreeView::deleteRequested, this, &DataGrid::deleteRow);
    // Insert adds a row only while the new-row line is offered; addNewRow also requires editing to
    // be on.
    connect(m_view, &GridTreeView::insertRequested, this, [this] {
        if (m_newRowVisible) {
            addNewRow();
        }
    });
    connect(m_viewModel, &GridViewModel::rebuilt, this, &DataGrid::viewRebuilt);
    // A source read in windows reads on when the user reaches the end.
    connect(m_view->verticalScrollBar(), &QScrollBar::valueChanged, this, &DataGrid::readOnAtTheEnd);
    // The re-sort after a stored row waits for an open cell editor, so what is being typed is kept.
    m_viewModel->setQueuedRebuildBusy([this] { return m_view->isCellEditorOpen(); });
    connect(m_view, &GridTreeView::cellEditorClosed, m_viewModel, &GridViewModel::resumeQueuedRebuild);
    // The grid's own delegate stores the row on Enter, the same as any column delegate added later
    // through setColumnDelegate.
    connectEditorEnd(m_delegate);
    // Edit triggers and header marks follow the switches' starting values before any model is set.
    applyEditTriggers();
    applyHeaderState();
}

DataGrid::~DataGrid()
{
    // The view must let go of the model before the model goes.
    m_view->setModel(nullptr);
}

void DataGrid::createLayout()
{
    // The group box comes first, then the new-row line, then the rows. m_rowsLayout is kept so
    // that setRowIndicatorVisible can put the indicator column to the left of the view.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_groupBox);
    layout->addWidget(m_newRowLine);
    m_rowsLayout = new QHBoxLayout;
    m_rowsLayout->setContentsMargins(0, 0, 0, 0);
    m_rowsLayout->setSpacing(0);
    m_rowsLayout->addWidget(m_view, 1);
    layout->addLayout(m_rowsLayout, 1);
}

void DataGrid::connectEditorEnd(QAbstractItemDelegate* delegate)
{
    // Enter in a cell editor stores the row, once the view has taken the editor's value.
    connect(delegate, &QAbstractItemDelegate::closeEditor, this,
            [this](QWidget*, QAbstractItemDelegate::EndEditHint hint) {
                // Enter gives SubmitModelCache. In Qt's delegates, Tab gives EditNextItem and
                // leaving the cell gives NoHint, so neither of those stores the row.
                if (hint == QAbstractItemDelegate::SubmitModelCache) {
                    submitRow();
                }
            });
}

void DataGrid::setModel(GridSourceModel* model)
{
    if (m_model) {
        // Cuts only this grid's connections to the old model.
        disconnect(m_model, nullptr, this, nullptr);
    }
    m_model = model;
    // Everything keyed by the old model's column numbers is dropped before the view model takes
    // the new source: lookups, column delegates, open groups, source filters and the requested
    // sort.
    m_lookups.clear();
    for (const int column : std::as_const(m_delegateColumns)) {
        m_view->setItemDelegateForColumn(column, nullptr);
    }
    m_delegateColumns.clear();
    m_expandedGroups.clear();
    m_sourceFilters.clear();
    m_requestedSortColumn = -1;
    m_viewModel->setSourceModel(model);
    if (m_model) {
        // When the model moves its current row, the view's selection follows.
        connect(m_model, &GridSourceModel::currentRowChanged, this, [this] { syncFromModel(); });
    }
    applyColumnWidths();
    applyHeaderState();
    updateGroupBox();
    // Selects the new model's current row and reports it; with a null model the reported row is
    // -1.
    syncFromModel();
    emit columnsChanged();
}

GridSourceModel* DataGrid::model() const { return m_model; }

// --- switches ---

void DataGrid::setSortingEnabled(bool on)
{
    // Turning sorting off also removes any sort in effect, whether at the source or in the view
    // model.
    m_sorting = on;
    if (!on) {
        clearSorting();
    }
    applyHeaderState();
}

void DataGrid::setFilteringEnabled(bool on)
{
    m_filtering = on;
    if (!on) {
        clearFilters();
    }
    applyHeaderState();
}

void DataGrid::setGroupingEnabled(bool on)
{
    m_grouping = on;
    if (!on) {
        // Turning grouping off flattens the rows and clears the chips; the box is hidden below.
        m_viewModel->setGroupColumns({});
        updateGroupBox();
    }
    applyHeaderState();
    // The box shows only when grouping is on and the box itself is wanted.
    m_groupBox->setVisible(m_grouping && m_groupBoxVisible);
}

void DataGrid::setGroupByBoxVisible(bool visible)
{
    m_groupBoxVisible = visible;
    m_groupBox->setVisible(m_grouping && m_groupBoxVisible);
}

void DataGrid::setEditingEnabled(bool on)
{
    m_editing = on;
    applyEditTriggers();
    // The new-row line needs both its own switch and editing to be on.
    m_newRowLine->setVisible(m_newRowVisible && m_editing);
}

void DataGrid::setDeletingEnabled(bool on) { m_deleting = on; }

void DataGrid::setNewRowLineVisible(bool visible)
{
    m_newRowVisible = visible;
    m_newRowLine->setVisible(m_newRowVisible && m_editing);
}

void DataGrid::setColumnsStretched(bool stretched)
{
    m_stretched = stretched;
    applyColumnWidths();
}

void DataGrid::setHorizontalGridLines(bool on) { m_view->setHorizontalGridLines(on); }

void DataGrid::setRowIndicatorVisible(bool visible)
{
    // The indicator column is created the first time it is needed, then only shown or hidden; it
    // goes at index 0 of the rows layout, to the left of the view.
    if (visible && !m_indicator) {
        m_indicator = new GridIndicatorColumn(*m_view, this);
        m_rowsLayout->insertWidget(0, m_indicator);
    }
    if (m_indicator) {
        m_indicator->setVisible(visible);
    }
}

void DataGrid::applyEditTriggers()
{
    // AnyKeyPressed lets typing into a selected cell open its editor at once.
    m_view->setEditTriggers(m_editing ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                                            | QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked
                                      : QAbstractItemView::NoEditTriggers);
}

void DataGrid::applyHeaderState()
{
    m_header->setFilterButtonsVisible(m_filtering);
    m_header->setColumnDragEnabled(m_grouping);
    m_header->setSortIndicatorShown(m_sorting);
    // The header marks columns filtered in the view model and columns filtered at the source; the
    // set merges a column that appears in both.
    const QList<int> filtered = m_viewModel->filteredColumns() + m_sourceFilters.keys();
    m_header->setFilteredColumns(QSet<int>(filtered.begin(), filtered.end()));
    // sortColumn() falls back to the source's own order, so a sort done at the source still shows
    // its indicator.
    m_header->setSortIndicator(sortColumn(), sortOrder());
    m_view->setRootIsDecorated(m_viewModel->isGrouped());
}

void DataGrid::applyColumnWidths()
{
    if (!m_model) {
        return;
    }
    const int columns = m_model->columnCount();
    for (int column = 0; column < columns; ++column) {
        m_header->setSectionResizeMode(column, m_stretched ? QHeaderView::Stretch : QHeaderView::Interactive);
    }
    // Stretched columns share the width; otherwise the last section fills the space that is left.
    m_header->setStretchLastSection(!m_stretched);
    // The default widths are refilled only for unstretched columns, so a stretched grid keeps none
    // for restoreDefaultColumns.
    m_defaultWidths.clear();
    if (!m_stretched) {
        const QFontMetrics metrics(m_view->font());
        for (int column = 0; column < columns; ++column) {
            const int size = m_model->fieldSize(column);
            // The width in characters is the field size clamped to 8..30, with 12 for an unknown
            // size. For example, size 50 gives 30, size 4 gives 8 and size 0 gives 12.
            const int characters = qBound(8, size > 0 ? size : 12, 30);
            const int captionWidth = metrics.horizontalAdvance(m_model->caption(column)) + 36;
            // A column is never narrower than its caption text plus 36 pixels.
            m_defaultWidths.append(qMax(captionWidth, metrics.averageCharWidth() * characters));
            m_header->resizeSection(column, m_defaultWidths.last());
        }
    }
}

// --- columns ---

int DataGrid::columnOf(QStringView field) const { return m_model ? m_model->columnOf(field) : -1; }

void DataGrid::setLookupColumn(int column, const GridLookupColumn& lookup)
{
    // Ignored without a model, because the key field is set on the model.
    if (!m_model || column < 0) {
        return;
    }
    m_lookups.insert(column, lookup);
    m_model->setLookupKeyField(column, lookup.keyField);
}

const GridLookupColumn* DataGrid::lookupColumn(int column) const
{
    const auto it = m_lookups.constFind(column);
    // Points into m_lookups and stays valid only until setLookupColumn or setModel changes the
    // hash.
    return it == m_lookups.constEnd() ? nullptr : &it.value();
}

QStringList DataGrid::columnCaptions() const
{
    QStringList captions;
    const int columns = m_model ? m_model->columnCount() : 0;
    for (int column = 0; column < columns; ++column) {
        captions.append(m_model->caption(column));
    }
    return captions;
}

void DataGrid::setColumnCaptions(const QStringList& captions)
{
    if (!m_model) {
        return;
    }
    // Captions beyond the column count are ignored; a short list leaves the later columns as they
    // are.
    const int columns = qMin(m_model->columnCount(), static_cast<int>(captions.size()));
    for (int column = 0; column < columns; ++column) {
        if (captions.at(column) != m_model->caption(column)) {
            m_model->setCaption(column, captions.at(column));
        }
    }
    // Group chips show captions, so they are rebuilt.
    updateGroupBox();
    m_view->viewport()->update();   // group rows show the caption too
    emit columnsChanged();
}

void DataGrid::setColumnVisible(int column, bool visible)
{
    // An out-of-range or unchanged request returns before columnsChanged is emitted.
    if (column < 0 || column >= m_header->count() || isColumnVisible(column) == visible) {
        return;
    }
    m_header->setSectionHidden(column, !visible);
    emit columnsChanged();
}

bool DataGrid::isColumnVisible(int column) const
{
    return column >= 0 && column < m_header->count() && !m_header->isSectionHidden(column);
}

int DataGrid::visibleColumnCount() const { return m_header->count() - m_header->hiddenSectionCount(); }

void DataGrid::showColumn(int column, int visualIndex)
{
    if (column < 0 || column >= m_header->count()) {
        return;
    }
    if (visualIndex >= 0) {
        const int from = m_header->visualIndex(column);
        // The section leaves its old place first, which shifts the places after it.
        const int to = qBound(0, from < visualIndex ? visualIndex - 1 : visualIndex, m_header->count() - 1);
        // For example, a section at place 2 dropped at place 5 goes to place 4, and a section at
        // place 6 dropped at place 1 goes to place 1.
        m_header->moveSection(from, to);
    }
    setColumnVisible(column, true);
}

void DataGrid::restoreDefaultColumns()
{
    const int columns = m_header->count();
    for (int column = 0; column < columns; ++column) {
        // Column i is still at place i or later, because columns 0..i-1 already hold places
        // 0..i-1. Moving it to place i shifts only unplaced sections, so after the loop the visual
        // order matches the logical order.
        m_header->moveSection(m_header->visualIndex(column), column);
        m_header->setSectionHidden(column, false);
        if (column < m_defaultWidths.size()) {
            m_header->resizeSection(column, m_defaultWidths.at(column));
        }
    }
    emit columnsChanged();
}

void DataGrid::setColumnWidth(int column, int width)
{
    // The width also becomes the column's default, so restoreDefaultColumns keeps it; a column
    // with no stored default, as in a stretched grid, is only resized.
    if (column >= 0 && column < m_defaultWidths.size()) {
        m_defaultWidths[column] = width;
    }
    m_header->resizeSection(column, width);
}

void DataGrid::setColumnDelegate(int column, QAbstractItemDelegate* delegate)
{
    if (column < 0) {
        return;
    }
    m_view->setItemDelegateForColumn(column, delegate);
    if (delegate) {
        // Remembered so setModel can remove it, and connected so Enter in its editor stores the
        // row.
        m_delegateColumns.insert(column);
        connectEditorEnd(delegate);
    } else {
        m_delegateColumns.remove(column);
    }
}

GridFieldChooser* DataGrid::fieldChooser() const { return m_fieldChooser; }

void DataGrid::showFieldChooser()
{
    // The chooser is created once, just below the header at the grid's right edge; later calls
    // show it again wherever it was left.
    if (!m_fieldChooser) {
        m_fieldChooser = new GridFieldChooser(*this);
        const QPoint corner = mapToGlobal(QPoint(width(), 0));
        m_fieldChooser->move(corner.x() - m_fieldChooser->width(), corner.y() + m_header->height());
    }
    m_fieldChooser->show();
    m_fieldChooser->raise();
    m_fieldChooser->activateWindow();
}

// --- sorting ---

void DataGrid::headerClicked(int column)
{
    // With sorting off the order must not change, but the header may have moved its indicator on
    // the click, so the indicator is set back.
    if (!m_sorting) {
        m_header->setSortIndicator(sortColumn(), sortOrder());
        return;
    }
    // Clicking the column sorted ascending sorts it descending; any other click sorts ascending.
    // Three clicks on an unsorted column give ascending, descending, then ascending again.
    const Qt::SortOrder order = sortColumn() == column && sortOrder() == Qt::AscendingOrder ? Qt::DescendingOrder
                                                                                           : Qt::AscendingOrder;
    sortByColumn(column, order);
}

// A source that holds part of its rows is sorted where all of them are (the
// database); sorting what it holds would show the first rows' order only.
void DataGrid::sortByColumn(int column, Qt::SortOrder order)
{
    // Kept so that rowsReplaced can apply the request again once the source's rows are replaced.
    m_requestedSortColumn = column;
    m_requestedSortOrder = order;
    if (m_model && !m_model->isComplete()) {
        // From the top: a view left at the end would read on into the new order at once.
        m_view->scrollToTop();
        bool atSource = false;
        // When runAtBoundary reports that the call did not complete, nothing changes and the
        // header shows the order still in effect.
        if (!runAtBoundary([&] { atSource = m_model->sortAtSource(column, order); })) {
            applyHeaderState();
            return;
        }
        if (atSource) {
            // The source now delivers the rows in order, so any local sort in the view model is
            // dropped.
            if (m_viewModel->sortColumn() >= 0) {
                m_viewModel->sortBy(-1, order);
            }
            applyHeaderState();
            return;
        }
        // The source could not sort, so every row is read and sorted here; a cancelled read keeps
        // the old order.
        if (!fetchAllRows()) {
            applyHeaderState();
            return;
        }
    }
    // Column -1 clears the view model's sort.
    m_viewModel->sortBy(column, order);
    applyHeaderState();
}

void DataGrid::clearSorting() { sortByColumn(-1, Qt::AscendingOrder); }

int DataGrid::sortColumn() const
{
    // With no local sort, the column the source is ordered by is reported; when the source has
    // none either, the result is -1.
    if (m_viewModel->sortColumn() < 0 && m_model) {
        if (const auto order = m_model->sourceOrder()) {
            return order->column;
        }
    }
    return m_viewModel->sortColumn();
}

Qt::SortOrder DataGrid::sortOrder() const
{
    if (m_viewModel->sortColumn() < 0 && m_model) {
        if (const auto order = m_model->sourceOrder()) {
            return order->order;
        }
    }
    return m_viewModel->sortOrder();
}

// --- reading every row ---

void DataGrid::readOnAtTheEnd()
{
    const QScrollBar* bar = m_view->verticalScrollBar();
    // Reaching the bottom of the scroll range asks the view model to read more rows, but only from
    // a source that can grow.
    if (bar->value() >= bar->maximum() && m_viewModel->sourceCanGrow()) {
        m_viewModel->growSource();
    }
}

bool DataGrid::fetchAllRows()
{
    // True at once without a model or when every row is already read; otherwise true only when the
    // reading finishes.
    if (!m_model || m_model->isComplete()) {
        return true;
    }
    QProgressDialog progress(QStringLiteral("Reading rows..."), QStringLiteral("Cancel"), 0, 0, this);
    progress.setObjectName(QStringLiteral("FetchProgress"));
    progress.setWindowModality(Qt::WindowModal);
    // The window appears only if reading takes longer than 300 ms; the range 0..0 makes it a busy
    // bar without a percentage.
    progress.setMinimumDuration(300);
    // Called by fetchRemaining with the number of rows read so far; returning false asks it to
    // stop.
    const auto report = [&progress](int rows) {
        progress.setLabelText(QStringLiteral("%1 rows read").arg(rows));
        progress.setValue(0);
        // processEvents lets the dialog paint and notice a click on Cancel while rows are being
        // read.
        QCoreApplication::processEvents();
        return !progress.wasCanceled();
    };
    bool complete = false;
    // complete stays false when runAtBoundary does not finish the call, so a failed read is
    // treated like a cancelled one.
    runAtBoundary([&] { complete = m_model->fetchRemaining(report); });
    return complete;
}

void DataGrid::rowsReplaced()
{
    if (!m_model) {
        return;
    }
    const bool sortedByUs = m_viewModel->sortColumn() >= 0;
    // The requested sort is applied again when the order now in effect differs from the one asked
    // for, or when the sort was made here on a source that is not fully read.
    if (m_requestedSortColumn >= 0
        && (sortColumn() != m_requestedSortColumn || sortOrder() != m_requestedSortOrder
            || (sortedByUs && !m_model->isComplete()))) {
        sortByColumn(m_requestedSortColumn, m_requestedSortOrder);
    }
    // Groups and view filters need every row; if reading the rest is cancelled, both are removed
    // rather than shown over part of the rows.
    if (!m_model->isComplete() && (m_viewModel->isGrouped() || !m_viewModel->filteredColumns().isEmpty())
        && !fetchAllRows()) {
        m_viewModel->clearFilters();
        m_viewModel->setGroupColumns({});
        applyHeaderState();
        updateGroupBox();
    }
}

// --- filtering ---

const GridColumnFilter* DataGrid::currentFilter(int column) const
{
    const auto atSource = m_sourceFilters.constFind(column);
    // A filter at the source wins over a view-model filter for the same column.
    return atSource != m_sourceFilters.constEnd() ? &atSource.value() : m_viewModel->filter(column);
}

// The texts a filter of the column offers: from the source when it filters
// itself, else from the rows, all of them read first. nullopt when reading
// was cancelled or failed.
std::optional<QStringList> DataGrid::filterTexts(int column)
{
    if (!m_model->isComplete()) {
        std::optional<QStringList> texts;
        // The source may list the distinct texts itself; a nullopt result means it cannot, and
        // every row is read instead.
        if (!runAtBoundary([&] { texts = m_model->distinctTextsAtSource(column); })) {
            return std::nullopt;
        }
        if (texts) {
            return texts;
        }
        if (!fetchAllRows()) {
            return std::nullopt;
        }
    }
    return m_viewModel->distinctTexts(column);
}

void DataGrid::setColumnFilter(int column, const GridColumnFilter& filter)
{
    // With a partly read source, or a column already filtered at the source, the filter is tried
    // at the source first, so an existing source filter is also replaced there.
    if (m_model && (!m_model->isComplete() || m_sourceFilters.contains(column))) {
        bool atSource = false;
        if (!runAtBoundary([&] { atSource = m_model->filterAtSource(column, &filter); })) {
            applyHeaderState();
            return;
        }
        if (atSource) {
            m_sourceFilters.insert(column, filter);
            applyHeaderState();
            return;
        }
        if (!fetchAllRows()) {
            applyHeaderState();
            return;
        }
    }
    // A complete source, or one that could not filter the column, filters in the view model.
    m_viewModel->setFilter(column, filter);
    applyHeaderState();
}

void DataGrid::clearColumnFilter(int column)
{
    if (m_model && m_sourceFilters.contains(column)) {
        // If clearing at the source fails, the filter stays recorded, matching what the source
        // still applies.
        if (!runAtBoundary([&] { m_model->filterAtSource(column, nullptr); })) {
            return;
        }
        m_sourceFilters.remove(column);
    }
    // The view model's filter for the column is cleared as well, so neither kind remains.
    m_viewModel->clearFilter(column);
    applyHeaderState();
}

void DataGrid::clearFilters()
{
    // keys() returns a copy, so entries removed inside clearColumnFilter do not disturb the loop.
    for (const int column : m_sourceFilters.keys()) {
        clearColumnFilter(column);
    }
    m_viewModel->clearFilters();
    applyHeaderState();
}

void DataGrid::showFilterPopup(int column)
{
    if (!m_filtering || !m_model || column < 0 || column >= m_model->columnCount()) {
        return;
    }
    // Only one popup is open at a time.
    if (m_filterPopup) {
        m_filterPopup->close();
    }
    const std::optional<QStringList> texts = filterTexts(column);
    if (!texts) {
        return;
    }
    // The popup starts from the filter now in effect on the column.
    m_filterPopup = new GridFilterPopup(*texts, currentFilter(column), this);
    connect(m_filterPopup, &GridFilterPopup::filterChosen, this,
            [this, column](const GridColumnFilter& filter) { setColumnFilter(column, filter); });
    connect(m_filterPopup, &GridFilterPopup::filterCleared, this, [this, column] { clearColumnFilter(column); });
    connect(m_filterPopup, &GridFilterPopup::customRequested, this,
            [this, column] { QTimer::singleShot(0, this, [this, column] { editCustomFilter(column); }); });
    // The popup is placed under the column's header section, converted to screen coordinates.
    const QPoint below(m_header->sectionViewportPosition(column), m_header->height());
    m_filterPopup->move(m_header->viewport()->mapToGlobal(below));
    m_filterPopup->show();
}

void DataGrid::editCustomFilter(int column)
{
    if (!m_model || column < 0 || column >= m_model->columnCount()) {
        return;
    }
    const std::optional<QStringList> texts = filterTexts(column);
    if (!texts) {
        return;
    }
    GridFilterDialog dialog(m_model->caption(column), *texts, m_viewModel->firstValue(column), currentFilter(column),
                            this);
    // Any result other than Accepted leaves the filter untouched.
    if (Prompter::current().exec(dialog) != QDialog::Accepted) {
        return;
    }
    // An accepted dialog with no filter clears the column's filter.
    if (const auto filter = dialog.filter()) {
        setColumnFilter(column, *filter);
    } else {
        clearColumnFilter(column);
    }
}

// --- grouping ---

void DataGrid::groupByColumn(int column, int position)
{
    if (!m_grouping || !m_model || column < 0 || column >= m_model->columnCount()) {
        return;
    }
    // Groups are made of every row: a partly read source reads the rest first.
    if (!fetchAllRows()) {
        return;
    }
    m_viewModel->groupBy(column, position);
    applyHeaderState();
    updateGroupBox();
}

void DataGrid::ungroupColumn(int column)
{
    m_viewModel->ungroup(column);
    applyHeaderState();
    updateGroupBox();
}

QList<int> DataGrid::groupedColumns() const
{
    QList<int> columns;
    for (const auto& group : m_viewModel->groupColumns()) {
        columns.append(group.column);
    }
    return columns;
}

void DataGrid::updateGroupBox()
{
    QList<GridGroupBox::Chip> chips;
    for (const auto& group : m_viewModel->groupColumns()) {
        // Without a model the chips keep their order but have empty captions.
        chips.append(GridGroupBox::Chip{group.column, m_model ? m_model->caption(group.column) : QString(), group.order});
    }
    m_groupBox->setChips(chips);
}

// Not QTreeView::expandAll(): on a tree of 20,000 groups it grows its row
// layout group by group and takes seconds; opening them with the layout
// pending lays the tree out once.
void DataGrid::expandAll()
{
    QList<QModelIndex> groups;
    // Groups are gathered depth first from the root, and expandGroups opens them all in one pass.
    collectGroups(QModelIndex(), groups);
    m_view->expandGroups(groups);
}

void DataGrid::collectGroups(const QModelIndex& parent, QList<QModelIndex>& groups) const
{
    const int rows = m_viewModel->rowCount(parent);
    for (int row = 0; row < rows; ++row) {
        const QModelIndex child = m_viewModel->index(row, 0, parent);
        if (!m_viewModel->isGroupRow(child)) {
            return;   // a group holds either groups or data rows
        }
        groups.append(child);
        collectGroups(child, groups);
    }
}

void DataGrid::collapseAll()
{
    m_view->collapseAll();
    // The remembered open groups are forgotten, so the next rebuild reopens none.
    m_expandedGroups.clear();
}

// --- rows ---

int DataGrid::currentSourceRow() const { return m_model ? m_model->currentRow() : -1; }

int DataGrid::visibleRowCount() const { return m_viewModel->filteredRowCount(); }

QList<int> DataGrid::visibleSourceRows() const
{
    const std::vector<int>& rows = m_viewModel->visibleSourceRows();
    return QList<int>(rows.begin(), rows.end());
}

void DataGrid::viewRebuilt()
{
    updateGroupBox();
    m_view->setRootIsDecorated(m_viewModel->isGrouped());
    // Reopen the groups that were open before.
    if (m_viewModel->isGrouped() && !m_expandedGroups.isEmpty()) {
        // Walks the new tree from the root and descends only into groups that were open, so a
        // group under a closed parent stays closed.
        QList<QModelIndex> pending{QModelIndex()};
        QList<QModelIndex> reopened;
        while (!pending.isEmpty()) {
            const QModelIndex parent = pending.takeLast();
            const int rows = m_viewModel->rowCount(parent);
            for (int row = 0; row < rows; ++row) {
                const QModelIndex child = m_viewModel->index(row, 0, parent);
                if (m_viewModel->isGroupRow(child) && m_expandedGroups.contains(m_viewModel->groupPath(child))) {
                    reopened.append(child);
                    pending.append(child);
                }
            }
        }
        m_view->expandGroups(reopened);
    }
    // The current row's index changed with the rebuild, so the selection is set again.
    syncFromModel();
}

void DataGrid::syncFromModel()
{
    const int row = currentSourceRow();
    // Keeps the view's current column, or column 0 when the view has no current cell.
    const int column = qMax(0, m_view->currentIndex().column());
    const QModelIndex index = m_viewModel->indexOfSourceRow(row, column);
    // m_syncing makes viewCurrentChanged ignore the view moves made here.
    m_syncing = true;
    if (index.isValid()) {
        // Every enclosing group is opened so the current row can be seen.
        for (QModelIndex parent = index.parent(); parent.isValid(); parent = parent.parent()) {
            m_view->expand(parent);
        }
        if (m_view->currentIndex() != index) {
            m_view->setCurrentIndex(index);
        }
        m_view->scrollTo(index);
    }
    m_syncing = false;
    // Emitted on every call, also when the row is -1 or has no index in the view.
    emit currentRowChanged(row);
}

void DataGrid::viewCurrentChanged(const QModelIndex& current)
{
    if (m_syncing || !m_model) {
        return;
    }
    const int row = m_viewModel->sourceRow(current);
    // An index with no source row (-1), or the row already current, changes nothing.
    if (row < 0 || row == m_model->currentRow()) {
        return;
    }
    if (!m_model->setCurrentRow(row)) {
        // The row being edited could not be stored: the selection goes back to it.
        QTimer::singleShot(0, this, &DataGrid::syncFromModel);
    }
}

void DataGrid::doubleClicked(const QModelIndex& index)
{
    const int row = m_viewModel->sourceRow(index);
    if (row >= 0) {
        emit rowDoubleClicked(row);
    }
}

bool DataGrid::addNewRow()
{
    // Needs a model, editing switched on, and the model agreeing to start a new row.
    if (!m_model || !m_editing || !m_model->startNewRow()) {
        return false;
    }
    syncFromModel();
    const QModelIndex current = m_viewModel->indexOfSourceRow(m_model->currentRow(), 0);
    // The first visible, editable column of the new row gets an editor at once; with none, the row
    // is only made current.
    for (int column = 0; current.isValid() && column < m_model->columnCount(); ++column) {
        if (!m_header->isSectionHidden(column) && m_model->isColumnEditable(column)) {
            const QModelIndex cell = current.siblingAtColumn(column);
            m_view->setCurrentIndex(cell);
            m_view->edit(cell);
            break;
        }
    }
    return true;
}

void DataGrid::submitRow()
{
    if (m_model) {
        m_model->submit();
    }
}

void DataGrid::cancelRow()
{
    if (m_model) {
        m_model->cancelRowEdit();
    }
}

void DataGrid::deleteRow()
{
    // Deleting needs both the deleting and the editing switch on.
    if (m_model && m_deleting && m_editing) {
        m_model->removeCurrentRow();
    }
}

// --- header menu ---

void DataGrid::headerContextMenu(const QPoint& position)
{
    if (!m_model) {
        return;
    }
    // Beside the sections (or over none, when every column was removed) the
    // menu still brings columns back.
    const int column = m_header->logicalIndexAt(position);
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("headerMenu"));
    // Sort items appear only with sorting on and the pointer over a column.
    if (m_sorting && column >= 0) {
        menu.addAction(GridTexts::text(GridTextKey::SortColumnAsc), this,
                       [this, column] { sortByColumn(column, Qt::AscendingOrder); });
        menu.addAction(GridTexts::text(GridTextKey::SortColumnDesc), this,
                       [this, column] { sortByColumn(column, Qt::DescendingOrder); });
        menu.addAction(GridTexts::text(GridTextKey::SortNone), this, [this] { clearSorting(); });
        menu.addSeparator();
    }
    if (m_grouping && column >= 0) {
        QAction* group = menu.addAction(GridTexts::text(GridTextKey::GroupByThisField));
        group->setCheckable(true);
        group->setChecked(groupedColumns().contains(column));
        connect(group, &QAction::toggled, this, [this, column](bool on) {
            if (on) {
                groupByColumn(column);
            } else {
                ungroupColumn(column);
            }
        });
    }
    if (m_grouping) {
        QAction* box = menu.addAction(GridTexts::text(GridTextKey::GroupByBox));
        box->setCheckable(true);
        box->setChecked(m_groupBoxVisible);
        connect(box, &QAction::toggled, this, &DataGrid::setGroupByBoxVisible);
        menu.addSeparator();
    }
    if (column >= 0) {
        QAction* remove = menu.addAction(GridTexts::text(GridTextKey::RemoveColumn), this,
                                         [this, column] { setColumnVisible(column, false); });
        remove->setEnabled(visibleColumnCount() > 1);   // the last column keeps the menu reachable
    }
    menu.addAction(GridTexts::text(GridTextKey::FieldChooser), this, &DataGrid::showFieldChooser);
    menu.addAction(GridTexts::text(GridTextKey::RestoreDefaultColumns), this, &DataGrid::restoreDefaultColumns);
    menu.addSeparator();
    if (column >= 0) {
        menu.addAction(GridTexts::text(GridTextKey::BestFit), this,
                       [this, column] { m_header->resizeSection(column, m_view->bestFitWidth(column)); });
    }
    menu.addAction(GridTexts::text(GridTextKey::BestFitAllColumns), this, [this] {
        for (int i = 0; i < m_header->count(); ++i) {
            m_header->resizeSection(i, m_view->bestFitWidth(i));
        }
    });
    // exec blocks until the menu closes, so the actions' lambdas run while the menu on the stack
    // still exists.
    menu.exec(m_header->viewport()->mapToGlobal(position));
}

} // namespace torvel
