/*
 * Turns a GridSourceModel's flat rows into the item model a DataGrid shows. rebuild() filters the
 * source rows into an index vector and stable-sorts it by the group columns and then the sort
 * column, using per-column keys computed once per row. buildGroups() then cuts the sorted vector
 * into nested Node ranges. Model indexes are answered from m_nodes, m_visibleRows and the reverse
 * maps m_leafOfRow and m_positionOfRow, which every rebuild replaces inside a model reset. Each
 * setting change rebuilds at once, while source signals either rebuild, append rows in place, or
 * queue a deferred rebuild that a busy callback can hold back.
 */
#include "GridViewModel.h"

#include "GridSourceModel.h"
#include "GridValueFormat.h"

#include <QCollator>
#include <QCollatorSortKey>
#include <QDateTime>
#include <QTimer>
#include <algorithm>
#include <optional>

namespace torvel {

// Sort keys of one column, by source row: blanks first, then numbers (dates
// and booleans count as numbers), then texts in the collation of the locale.
struct GridViewModel::ColumnKeys {
    // The enumerator order is the order of kinds: a blank sorts before any number, and a number
    // before any text, whatever their values.
    enum Kind : signed char { Blank, Number, Text };
    // All three vectors are indexed by source row and sized by keysOf() to the source's whole row
    // count; only the entry matching kinds[row] is filled.
    std::vector<signed char> kinds;
    std::vector<double> numbers;
    std::vector<std::optional<QCollatorSortKey>> texts;

    // Returns -1, 0 or 1 in ascending terms; callers invert it for descending. Rows not passed to
    // keysOf() read as Blank and compare equal.
    int compare(int a, int b) const
    {
        if (kinds[a] != kinds[b]) {
            return kinds[a] < kinds[b] ? -1 : 1;
        }
        switch (kinds[a]) {
        case Number:
            // Example: 2.5 against 10 gives -1; equal numbers give 0, which leaves the decision to
            // the next sort level or marks the same group.
            return numbers[a] < numbers[b] ? -1 : (numbers[a] > numbers[b] ? 1 : 0);
        case Text: {
            // The result is clamped to -1/0/1 because the collator key comparison only promises
            // its sign.
            const int result = texts[a]->compare(*texts[b]);
            return result < 0 ? -1 : (result > 0 ? 1 : 0);
        }
        // Two blanks are equal, so blank rows form one group and keep their prior order under the
        // stable sort.
        default:
            return 0;
        }
    }
};

namespace {
// Gives the numeric sort key of a value, or nullopt when it must sort as text. Dates become
// milliseconds since the epoch, so earlier dates sort lower; a QDate counts from the start of its
// day in local time, and true/false become 1 and 0.
std::optional<double> numberKey(const QVariant& value)
{
    if (GridValueFormat::isNumeric(value)) {
        return value.toDouble();
    }
    switch (value.typeId()) {
    case QMetaType::QDateTime:
        return static_cast<double>(value.toDateTime().toMSecsSinceEpoch());
    case QMetaType::QDate:
        return static_cast<double>(value.toDate().startOfDay().toMSecsSinceEpoch());
    case QMetaType::Bool:
        return value.toBool() ? 1.0 : 0.0;
    default:
        return std::nullopt;
    }
}

// Case-insensitive, with numeric mode off, so digit runs inside texts compare character by
// character: "item10" sorts before "item9".
QCollator gridCollator()
{
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    collator.setNumericMode(false);
    return collator;
}
} // namespace

GridViewModel::GridViewModel(QObject* parent) : QAbstractItemModel(parent)
{
    // The root node always exists, so m_nodes[0] is valid even before a source is set.
    m_nodes.emplace_back();
}

void GridViewModel::setSourceModel(GridSourceModel* source)
{
    // Connections to a previous source are dropped first so its signals no longer reach this
    // model.
    for (const auto& connection : m_sourceConnections) {
        disconnect(connection);
    }
    m_sourceConnections.clear();
    m_source = source;
    // Filters, groups and the sort column hold column numbers of the previous source, so they are
    // cleared rather than carried over.
    m_filters.clear();
    m_groups.clear();
    m_sortColumn = -1;
    if (m_source) {
        // Structural changes other than appended rows cannot be patched into the node tree, so
        // they rebuild at once; orderInvalidated only queues one.
        const auto rebuildNow = [this] { rebuild(); };
        m_sourceConnections = {
            connect(m_source, &QAbstractItemModel::modelReset, this, rebuildNow),
            connect(m_source, &QAbstractItemModel::rowsInserted, this, &GridViewModel::sourceRowsInserted),
            connect(m_source, &QAbstractItemModel::rowsRemoved, this, rebuildNow),
            connect(m_source, &QAbstractItemModel::layoutChanged, this, rebuildNow),
            connect(m_source, &QAbstractItemModel::dataChanged, this, &GridViewModel::sourceDataChanged),
            connect(m_source, &QAbstractItemModel::headerDataChanged, this, &QAbstractItemModel::headerDataChanged),
            connect(m_source, &GridSourceModel::orderInvalidated, this, &GridViewModel::scheduleRebuild),
        };
    }
    // Runs even for a null source, which leaves just the empty root.
    rebuild();
}

void GridViewModel::sortBy(int column, Qt::SortOrder order)
{
    // No range check here: rebuild() drops a column past the last one, and any negative column
    // means source order.
    m_sortColumn = column;
    m_sortOrder = order;
    rebuild();
}

void GridViewModel::setFilter(int column, const GridColumnFilter& filter)
{
    // QMap::insert replaces an existing filter on the same column.
    m_filters.insert(column, filter);
    rebuild();
}

void GridViewModel::clearFilter(int column)
{
    // Rebuilds only when a filter was actually removed.
    if (m_filters.remove(column) > 0) {
        rebuild();
    }
}

void GridViewModel::clearFilters()
{
    if (!m_filters.isEmpty()) {
        m_filters.clear();
        rebuild();
    }
}

const GridColumnFilter* GridViewModel::filter(int column) const
{
    const auto it = m_filters.constFind(column);
    return it == m_filters.constEnd() ? nullptr : &it.value();
}

// exceptColumn lets distinctTexts() ignore the column's own filter, so its list still offers
// values that filter excludes. Each filter gets both the raw value and its display text; the first
// refusing filter ends the check.
bool GridViewModel::acceptsRow(int row, int exceptColumn) const
{
    for (auto it = m_filters.constBegin(); it != m_filters.constEnd(); ++it) {
        if (it.key() == exceptColumn) {
            continue;
        }
        const QVariant value = m_source->valueAt(row, it.key());
        if (!it.value().accepts(value, GridValueFormat::text(value))) {
            return false;
        }
    }
    return true;
}

QStringList GridViewModel::distinctTexts(int column) const
{
    if (!m_source) {
        return {};
    }
    // Keeps the first source row of each distinct text, then sorts those rows with the column's
    // sort keys, so the texts come back in grid order (numbers before texts) rather than
    // alphabetically.
    std::vector<int> rows;
    QSet<QString> seen;
    const int count = m_source->rowCount();
    for (int row = 0; row < count; ++row) {
        if (!acceptsRow(row, column)) {
            continue;
        }
        const QString text = GridValueFormat::text(m_source->valueAt(row, column));
        // Texts that format as empty, such as NULL, are left out.
        if (!text.isEmpty() && !seen.contains(text)) {
            seen.insert(text);
            rows.push_back(row);
        }
    }
    const ColumnKeys keys = keysOf(column, rows);
    std::sort(rows.begin(), rows.end(), [&keys](int a, int b) { return keys.compare(a, b) < 0; });
    QStringList texts;
    texts.reserve(static_cast<qsizetype>(rows.size()));
    for (const int row : rows) {
        texts.append(GridValueFormat::text(m_source->valueAt(row, column)));
    }
    return texts;
}

// Scans in source order and ignores filters; returns an invalid QVariant when every value is blank
// or there is no source.
QVariant GridViewModel::firstValue(int column) const
{
    if (!m_source) {
        return {};
    }
    const int count = m_source->rowCount();
    for (int row = 0; row < count; ++row) {
        const QVariant value = m_source->valueAt(row, column);
        if (!GridValueFormat::isBlank(value)) {
            return value;
        }
    }
    return {};
}

void GridViewModel::setGroupColumns(const QList<GroupColumn>& groups)
{
    m_groups = groups;
    rebuild();
}

void GridViewModel::groupBy(int column, int position)
{
    // Moves an already grouped column to the new position, keeping its order, or adds a new one
    // ascending. Removing it first shifts later places down by one, hence the adjustment: with
    // groups [A, B, C], groupBy(A, 2) removes A at 0, lowers 2 to 1 and gives [B, A, C]. A
    // negative or too large position appends.
    QList<GroupColumn> groups = m_groups;
    Qt::SortOrder order = Qt::AscendingOrder;
    for (int i = 0; i < groups.size(); ++i) {
        if (groups[i].column == column) {
            order = groups[i].order;
            if (position > i) {
                --position;
            }
            groups.removeAt(i);
            break;
        }
    }
    if (position < 0 || position > groups.size()) {
        position = static_cast<int>(groups.size());
    }
    groups.insert(position, GroupColumn{column, order});
    setGroupColumns(groups);
}

void GridViewModel::ungroup(int column)
{
    QList<GroupColumn> groups = m_groups;
    groups.removeIf([column](const GroupColumn& group) { return group.column == column; });
    // The size comparison avoids a rebuild when the column was not grouped.
    if (groups.size() != m_groups.size()) {
        setGroupColumns(groups);
    }
}

void GridViewModel::setGroupOrder(int column, Qt::SortOrder order)
{
    for (GroupColumn& group : m_groups) {
        if (group.column == column) {
            group.order = order;
        }
    }
    // Rebuilds even when the column is not grouped.
    rebuild();
}

// Computes keys only for the given rows but sizes every vector to the full source row count, so
// compare() indexes by source row directly. Blank values stay Blank; a value with a number key
// becomes Number, anything else a Text whose collation key is taken from the case-folded string.
GridViewModel::ColumnKeys GridViewModel::keysOf(int column, const std::vector<int>& rows) const
{
    ColumnKeys keys;
    const int count = m_source ? m_source->rowCount() : 0;
    keys.kinds.assign(count, ColumnKeys::Blank);
    keys.numbers.assign(count, 0.0);
    keys.texts.resize(count);
    const QCollator collator = gridCollator();
    for (const int row : rows) {
        const QVariant value = m_source->valueAt(row, column);
        if (GridValueFormat::isBlank(value)) {
            continue;
        }
        if (const auto number = numberKey(value)) {
            keys.kinds[row] = ColumnKeys::Number;
            keys.numbers[row] = *number;
        } else {
            keys.kinds[row] = ColumnKeys::Text;
            keys.texts[row].emplace(collator.sortKey(value.toString().toCaseFolded()));
        }
    }
    return keys;
}

void GridViewModel::rebuild()
{
    // Cleared first so a rebuild already queued on the event loop finds nothing pending and does
    // nothing.
    m_rebuildPending = false;
    // The node tree and every internal id change below, so the whole rebuild is reported as one
    // model reset.
    beginResetModel();
    m_nodes.clear();
    m_nodes.emplace_back();
    m_visibleRows.clear();
    const int count = m_source ? m_source->rowCount() : 0;
    const int columns = m_source ? m_source->columnCount() : 0;
    // -1 marks a source row as filtered out until buildGroups() places it.
    m_leafOfRow.assign(count, -1);
    m_positionOfRow.assign(count, -1);
    // Columns may have gone since the settings were made.
    m_groups.removeIf([columns](const GroupColumn& group) { return group.column < 0 || group.column >= columns; });
    m_filters.removeIf([columns](const auto& entry) { return entry.key() < 0 || entry.key() >= columns; });
    if (m_sortColumn >= columns) {
        m_sortColumn = -1;
    }

    std::vector<int> rows;
    rows.reserve(count);
    for (int row = 0; row < count; ++row) {
        // With no filters acceptsRow() is skipped, so an unfiltered rebuild reads no values here.
        if (m_filters.isEmpty() || acceptsRow(row)) {
            rows.push_back(row);
        }
    }

    // Group columns first (each in its own order), then the sort column.
    std::vector<ColumnKeys> keys;
    std::vector<Qt::SortOrder> orders;
    for (const GroupColumn& group : std::as_const(m_groups)) {
        keys.push_back(keysOf(group.column, rows));
        orders.push_back(group.order);
    }
    if (m_sortColumn >= 0) {
        keys.push_back(keysOf(m_sortColumn, rows));
        orders.push_back(m_sortOrder);
    }
    if (!keys.empty()) {
        // The first level that differs decides, with descending levels inverting the result.
        // stable_sort keeps source order for rows equal on every level, and sorting by group
        // columns first makes each group a contiguous run, which buildGroups() relies on.
        std::stable_sort(rows.begin(), rows.end(), [&keys, &orders](int a, int b) {
            for (size_t level = 0; level < keys.size(); ++level) {
                const int result = keys[level].compare(a, b);
                if (result != 0) {
                    return orders[level] == Qt::AscendingOrder ? result < 0 : result > 0;
                }
            }
            return false;
        });
    }
    m_visibleRows = std::move(rows);
    // Starts at the root with the full range; the group levels reuse the sort keys to find their
    // boundaries.
    buildGroups(keys, 0, m_visibleRows.cbegin(), m_visibleRows.cend());
    endResetModel();
    emit rebuilt();
}

// Gives a node its range of m_visibleRows, then either records it as holder of those rows (last
// level) or splits the range into runs of equal keys at the next group level and recurses into one
// child per run. rowTotal thus counts every data row beneath a node.
void GridViewModel::buildGroups(const std::vector<ColumnKeys>& keys, int nodeId, std::vector<int>::const_iterator begin,
                                std::vector<int>::const_iterator end)
{
    // The root has groupLevel -1, so its children are level 0, which indexes both m_groups and
    // keys (group keys come first there).
    const int level = m_nodes[nodeId].groupLevel + 1;
    m_nodes[nodeId].firstVisible = static_cast<int>(begin - m_visibleRows.cbegin());
    m_nodes[nodeId].rowTotal = static_cast<int>(end - begin);
    if (level >= m_groups.size()) {
        // Example: a leaf whose rows are m_visibleRows[10, 13) records its three source rows at
        // positions 0, 1 and 2 under this node id.
        int position = 0;
        for (auto row = begin; row != end; ++row, ++position) {
            m_leafOfRow[*row] = nodeId;
            m_positionOfRow[*row] = position;
        }
        return;
    }
    const ColumnKeys& levelKeys = keys[level];
    auto groupBegin = begin;
    while (groupBegin != end) {
        auto groupEnd = groupBegin + 1;
        // Each run compares against its first row; texts differing only in case fall into one
        // group, since text keys ignore case.
        while (groupEnd != end && levelKeys.compare(*groupBegin, *groupEnd) == 0) {
            ++groupEnd;
        }
        Node child;
        child.parent = nodeId;
        child.rowInParent = static_cast<int>(m_nodes[nodeId].children.size());
        child.groupLevel = level;
        // The group text is the first row's formatted value; groupPath() and the display use it.
        child.text = GridValueFormat::text(m_source->valueAt(*groupBegin, m_groups[level].column));
        const int childId = static_cast<int>(m_nodes.size());
        // push_back may reallocate m_nodes, so nodes are addressed by id rather than by reference
        // across it.
        m_nodes.push_back(std::move(child));
        m_nodes[nodeId].children.push_back(childId);
        buildGroups(keys, childId, groupBegin, groupEnd);
        groupBegin = groupEnd;
    }
}

void GridViewModel::scheduleRebuild()
{
    // Several source notifications before the event loop runs collapse into one queued rebuild.
    if (m_rebuildPending) {
        return;
    }
    m_rebuildPending = true;
    queueRebuild();
}

void GridViewModel::resumeQueuedRebuild()
{
    // A queued attempt that found the grid busy left m_rebuildPending set, so this queues another
    // one.
    if (m_rebuildPending) {
        queueRebuild();
    }
}

void GridViewModel::queueRebuild()
{
    // Not at once: a row is usually posted while a cell editor is being closed.
    QTimer::singleShot(0, this, [this] {
        // The flag is checked again because a direct rebuild() in between clears it. When busy,
        // the flag stays set and nothing retries until resumeQueuedRebuild().
        if (m_rebuildPending && !(m_queuedRebuildBusy && m_queuedRebuildBusy())) {
            rebuild();
        }
    });
}

// Values changed here are not re-filtered or re-sorted; that waits for a rebuild. Up to 64 source
// rows are reported row by row across all columns, skipping filtered-out rows; larger ranges get
// one signal per leaf node covering all its rows.
void GridViewModel::sourceDataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight)
{
    const int lastColumn = columnCount() - 1;
    if (lastColumn < 0) {
        return;
    }
    if (bottomRight.row() - topLeft.row() < 64) {
        for (int row = topLeft.row(); row <= bottomRight.row(); ++row) {
            const QModelIndex first = indexOfSourceRow(row, 0);
            if (first.isValid()) {
                emit dataChanged(first, first.siblingAtColumn(lastColumn));
            }
        }
        return;
    }
    for (int id = 0; id < static_cast<int>(m_nodes.size()); ++id) {
        // Nodes with child groups hold no data rows directly, so group rows are not reported.
        const int rows = nodeHasGroups(id) ? 0 : m_nodes[id].rowTotal;
        if (rows > 0) {
            emit dataChanged(makeIndex(id, 0, 0), makeIndex(id, rows - 1, lastColumn));
        }
    }
}

// Rows a paged source reads at its end, shown in its own order, are added to
// the view as they are: a reset would throw the view back to its first row while
// the user scrolls on.
void GridViewModel::sourceRowsInserted(const QModelIndex& parent, int first, int last)
{
    const int held = static_cast<int>(m_leafOfRow.size());
    // The in-place path needs top-level rows appended right after those held, a source with more
    // to read, source order without filter, group or sort, no rebuild waiting and no group nodes.
    // Anything else rebuilds.
    if (parent.isValid() || first != held || m_source->isComplete() || !showsSourceOrder() || m_rebuildPending || m_nodes.size() != 1) {
        rebuild();
        return;
    }
    beginInsertRows({}, first, last);
    // In source order each row is visible at its own row number, so its position under the root
    // equals the row. Leaf ids stay valid because m_nodes keeps its size of one.
    for (int row = first; row <= last; ++row) {
        m_leafOfRow.push_back(0);
        m_positionOfRow.push_back(row);
        m_visibleRows.push_back(row);
    }
    m_nodes[0].rowTotal = static_cast<int>(m_visibleRows.size());
    endInsertRows();
}

bool GridViewModel::sourceCanGrow() const { return m_source && showsSourceOrder() && m_source->canFetchMore({}); }

void GridViewModel::growSource()
{
    if (sourceCanGrow()) {
        m_source->fetchMore({});
    }
}

// A node at group level L has child groups when level L + 1 exists; the root (level -1) has them
// whenever any column is grouped. Otherwise its children are data rows.
bool GridViewModel::nodeHasGroups(int nodeId) const { return m_nodes[nodeId].groupLevel + 1 < m_groups.size(); }

// The internal id of an index names the row itself, not its parent: a group
// row carries its node id, a data row its display position after the nodes
// (m_nodes.size() + its place in m_visibleRows). Qt hashes an index as
// (row << 4) + column + internal id, and a tree view keeps a persistent index
// for every row it expands; with one id shared by all rows of a parent those
// piled up in a few hash buckets, and expanding 20,000 groups took minutes.
QModelIndex GridViewModel::makeIndex(int nodeId, int row, int column) const
{
    const Node& node = m_nodes[nodeId];
    // Example: with 5 nodes, row 2 of a leaf whose rows start at visible position 10 gets id 5 +
    // 10 + 2 = 17.
    const quintptr id = nodeHasGroups(nodeId) ? quintptr(node.children[row])
                                              : quintptr(m_nodes.size()) + quintptr(node.firstVisible + row);
    return createIndex(row, column, id);
}

int GridViewModel::parentNode(const QModelIndex& index) const
{
    // An index kept across a rebuild may name a node or row that is gone.
    if (!index.isValid() || index.model() != this || index.row() < 0) {
        // Also rejects indexes of other models; every later step relies on this.
        return -1;
    }
    const quintptr id = index.internalId();
    const quintptr nodes = m_nodes.size();
    // Ids from 1 below the node count are group rows; id 0 is the root, which has no index of its
    // own.
    if (id > 0 && id < nodes) {
        const Node& node = m_nodes[id];
        // Checking the row rejects a stale index whose id happens to fall on a live node.
        return node.rowInParent == index.row() ? node.parent : -1;
    }
    // Ids past the data rows come from an older, larger tree.
    if (id < nodes || id - nodes >= m_visibleRows.size()) {
        return -1;
    }
    const int sourceRow = m_visibleRows[id - nodes];
    // Example: id 17 with 5 nodes reads m_visibleRows[12]; the index is live only if that source
    // row still sits at the index's row within its leaf.
    return m_positionOfRow[sourceRow] == index.row() ? m_leafOfRow[sourceRow] : -1;
}

int GridViewModel::childCount(int nodeId) const
{
    const Node& node = m_nodes[nodeId];
    return nodeHasGroups(nodeId) ? static_cast<int>(node.children.size()) : node.rowTotal;
}

// Gives the node whose children the index shows: 0 for the invalid (root) index, the group node
// for a group row, -1 for a data row or a stale index.
int GridViewModel::childNode(const QModelIndex& index) const
{
    if (!index.isValid()) {
        return 0;
    }
    const int parentId = parentNode(index);
    if (parentId < 0 || !nodeHasGroups(parentId)) {
        return -1;
    }
    return static_cast<int>(index.internalId());
}

int GridViewModel::sourceRow(const QModelIndex& index) const
{
    const int parentId = parentNode(index);
    // Group rows and stale indexes have no source row.
    if (parentId < 0 || nodeHasGroups(parentId)) {
        return -1;
    }
    return m_visibleRows[m_nodes[parentId].firstVisible + index.row()];
}

QModelIndex GridViewModel::indexOfSourceRow(int sourceRow, int column) const
{
    // Gives an invalid index for rows outside the maps or filtered out.
    if (sourceRow < 0 || sourceRow >= static_cast<int>(m_leafOfRow.size()) || m_leafOfRow[sourceRow] < 0) {
        return {};
    }
    return makeIndex(m_leafOfRow[sourceRow], m_positionOfRow[sourceRow], column);
}

// childNode() returns ids above 0 only for group rows, so data rows and stale indexes fail here.
bool GridViewModel::isGroupRow(const QModelIndex& index) const { return index.isValid() && childNode(index) > 0; }

int GridViewModel::groupColumn(const QModelIndex& index) const
{
    const int nodeId = isGroupRow(index) ? childNode(index) : -1;
    return nodeId > 0 ? m_groups[m_nodes[nodeId].groupLevel].column : -1;
}

QString GridViewModel::groupPath(const QModelIndex& index) const
{
    QStringList parts;
    // Walks from the group up to the root and prepends, so parts run outermost first as
    // column=text, e.g. "0=France" then "2=Paris". Built from column numbers and shown texts, the
    // path names the same group after a rebuild even though node ids change.
    for (int nodeId = isGroupRow(index) ? childNode(index) : -1; nodeId > 0; nodeId = m_nodes[nodeId].parent) {
        parts.prepend(QString::number(m_groups[m_nodes[nodeId].groupLevel].column) + QLatin1Char('=')
                      + m_nodes[nodeId].text);
    }
    return parts.join(QChar(0x1f));
}

int GridViewModel::groupRowCount(const QModelIndex& index) const
{
    const int nodeId = isGroupRow(index) ? childNode(index) : -1;
    // rowTotal counts every data row under the group, including those in nested groups.
    return nodeId > 0 ? m_nodes[nodeId].rowTotal : 0;
}

QModelIndex GridViewModel::index(int row, int column, const QModelIndex& parent) const
{
    // Only column 0 of a row has children.
    if (row < 0 || column < 0 || column >= columnCount() || (parent.isValid() && parent.column() != 0)) {
        return {};
    }
    const int nodeId = childNode(parent);
    // A data row or stale parent gives -1 and so no index.
    if (nodeId < 0 || row >= childCount(nodeId)) {
        return {};
    }
    return makeIndex(nodeId, row, column);
}

QModelIndex GridViewModel::parent(const QModelIndex& child) const
{
    const int nodeId = parentNode(child);
    // A top-level row, or a stale one, has the invalid index as parent.
    if (nodeId <= 0) {
        return {};
    }
    // The parent group row is addressed by its place under its own parent node, in column 0.
    return makeIndex(m_nodes[nodeId].parent, m_nodes[nodeId].rowInParent, 0);
}

int GridViewModel::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid() && parent.column() != 0) {
        return 0;
    }
    const int nodeId = childNode(parent);
    return nodeId < 0 ? 0 : childCount(nodeId);
}

int GridViewModel::columnCount(const QModelIndex&) const { return m_source ? m_source->columnCount() : 0; }

QVariant GridViewModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || !m_source) {
        return {};
    }
    // A stale index from before a rebuild gives no data instead of reading another row.
    if (!isLive(index)) {
        return {};
    }
    const int nodeId = childNode(index);
    if (nodeId > 0) {
        // A group row shows the column caption and group text in column 0 only, e.g. "City :
        // Paris"; other roles and columns are empty.
        if (role == Qt::DisplayRole && index.column() == 0) {
            const Node& node = m_nodes[nodeId];
            return m_source->caption(m_groups[node.groupLevel].column) + QStringLiteral(" : ") + node.text;
        }
        return {};
    }
    return m_source->data(m_source->index(sourceRow(index), index.column()), role);
}

bool GridViewModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    // Group rows and stale indexes map to -1 and are refused; edits go straight to the source.
    const int row = sourceRow(index);
    if (row < 0 || !m_source) {
        return false;
    }
    return m_source->setData(m_source->index(row, index.column()), value, role);
}

QVariant GridViewModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    return m_source ? m_source->headerData(section, orientation, role) : QVariant();
}

Qt::ItemFlags GridViewModel::flags(const QModelIndex& index) const
{
    if (!isLive(index) || !m_source) {
        return Qt::NoItemFlags;
    }
    if (isGroupRow(index)) {
        // Group rows can be selected but not edited.
        return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    }
    return m_source->flags(m_source->index(sourceRow(index), index.column()));
}

// Views submit their model whenever the current row changes; the grid moves
// the source's current row itself (which stores a pending row), so nothing
// is passed on from here. The grid submits the source on Enter.
bool GridViewModel::submit() { return true; }

// Nothing is held here to revert: setData() writes straight to the source.
void GridViewModel::revert() {}

} // namespace torvel
