#pragma once

#include "GridColumnFilter.h"
#include "GridSourceModel.h"

#include <QAbstractItemModel>
#include <QMap>
#include <QPointer>
#include <functional>
#include <vector>

namespace torvel {

// What a DataGrid displays of its source: the rows that pass the column
// filters, sorted, and (when grouped) arranged under one level of group rows
// per grouped column. Works on an index vector over the source rows, so
// sorting and filtering a hundred thousand rows touches each value once.
class GridViewModel : public QAbstractItemModel {
    Q_OBJECT
public:
    struct GroupColumn {
        int column = -1;
        Qt::SortOrder order = Qt::AscendingOrder;
    };

    explicit GridViewModel(QObject* parent = nullptr);

    void setSourceModel(GridSourceModel* source);
    GridSourceModel* sourceModel() const { return m_source; }

    // Sorting: one column (-1 for the source's own order).
    void sortBy(int column, Qt::SortOrder order);
    int sortColumn() const { return m_sortColumn; }
    Qt::SortOrder sortOrder() const { return m_sortOrder; }

    void setFilter(int column, const GridColumnFilter& filter);
    void clearFilter(int column);
    void clearFilters();
    const GridColumnFilter* filter(int column) const;
    QList<int> filteredColumns() const { return m_filters.keys(); }
    // The texts present in a column among the rows the other columns' filters let through.
    QStringList distinctTexts(int column) const;
    QVariant firstValue(int column) const;   // a sample for typing filter operands

    void setGroupColumns(const QList<GroupColumn>& groups);
    const QList<GroupColumn>& groupColumns() const { return m_groups; }
    void groupBy(int column, int position = -1);
    void ungroup(int column);
    void setGroupOrder(int column, Qt::SortOrder order);
    bool isGrouped() const { return !m_groups.isEmpty(); }

    // Mapping between the source's rows and this model's indexes.
    int sourceRow(const QModelIndex& index) const;   // -1 for a group row
    QModelIndex indexOfSourceRow(int sourceRow, int column = 0) const;   // invalid when filtered out
    bool isGroupRow(const QModelIndex& index) const;
    int groupColumn(const QModelIndex& index) const;        // the column a group row groups by
    QString groupPath(const QModelIndex& index) const;      // stable name of a group across rebuilds
    int groupRowCount(const QModelIndex& index) const;      // data rows under a group row
    int filteredRowCount() const { return static_cast<int>(m_visibleRows.size()); }
    // The rows that pass the filters, in display order (as if every group were open).
    const std::vector<int>& visibleSourceRows() const { return m_visibleRows; }

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool submit() override;
    void revert() override;
    // A source read in windows grows at its end while the rows show in its
    // own order; sorted, filtered or grouped rows need the whole source first.
    // (Not the item model's fetchMore: a tree view calls that on every
    // layout, and a window the database sorted costs a scan of the result.)
    bool sourceCanGrow() const;
    void growSource();

    // Rebuilds now (filters, sorting and groups are re-applied to the source's current values).
    void rebuild();

    // A stored row queues a rebuild (its new values may move it). The queued
    // rebuild waits while `busy` says so: the grid holds it while a cell
    // editor is open, since the reset would close the editor and drop what is
    // being typed. resumeQueuedRebuild() tries again once the editor closed.
    void setQueuedRebuildBusy(std::function<bool()> busy) { m_queuedRebuildBusy = std::move(busy); }
    void resumeQueuedRebuild();
    bool isRebuildQueued() const { return m_rebuildPending; }

signals:
    void rebuilt();

private:
    struct Node {
        int parent = -1;
        int rowInParent = 0;
        int groupLevel = -1;          // index into m_groups for a group node
        QString text;                 // the group value as shown
        std::vector<int> children;    // child group nodes
        int firstVisible = 0;         // its rows are m_visibleRows[firstVisible, firstVisible + rowTotal)
        int rowTotal = 0;
    };

    struct ColumnKeys;
    bool acceptsRow(int row, int exceptColumn = -1) const;
    ColumnKeys keysOf(int column, const std::vector<int>& rows) const;
    void buildGroups(const std::vector<ColumnKeys>& keys, int nodeId, std::vector<int>::const_iterator begin,
                     std::vector<int>::const_iterator end);
    int childNode(const QModelIndex& index) const;
    int parentNode(const QModelIndex& index) const;   // -1 for an index that is not (or no longer) ours
    int childCount(int nodeId) const;
    QModelIndex makeIndex(int nodeId, int row, int column) const;
    bool isLive(const QModelIndex& index) const { return parentNode(index) >= 0; }
    void scheduleRebuild();
    void queueRebuild();
    void sourceDataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight);
    void sourceRowsInserted(const QModelIndex& parent, int first, int last);
    bool showsSourceOrder() const { return m_filters.isEmpty() && m_groups.isEmpty() && m_sortColumn < 0; }
    bool nodeHasGroups(int nodeId) const;

    QPointer<GridSourceModel> m_source;
    QMap<int, GridColumnFilter> m_filters;
    QList<GroupColumn> m_groups;
    int m_sortColumn = -1;
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;

    std::vector<Node> m_nodes;          // m_nodes[0] is the root
    std::vector<int> m_visibleRows;
    std::vector<int> m_leafOfRow;       // source row -> node holding it (-1: filtered out)
    std::vector<int> m_positionOfRow;   // source row -> position within that node
    std::vector<QMetaObject::Connection> m_sourceConnections;
    bool m_rebuildPending = false;
    std::function<bool()> m_queuedRebuildBusy;
};

} // namespace torvel
