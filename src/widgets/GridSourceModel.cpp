/*
 * Keeps the grid's column list and answers the Qt table-model questions about columns, header
 * texts, alignment, flags and cell text from it. Each column is a field name with an optional
 * caption, alignment and lookup key field. Row values and the current row come from the pure
 * virtuals a subclass supplies. The virtual defaults here describe a read-only source that already
 * holds all its rows and cannot sort or filter itself. Cell text is valueAt passed through
 * GridValueFormat with the column's displayFormat.
 */
#include "GridSourceModel.h"

#include "GridValueFormat.h"

namespace torvel {

void GridSourceModel::setColumns(const QList<Column>& columns)
{
    // A full reset, because the column count may change; columnsChanged runs inside it so a
    // subclass can rebuild its per-column state before views ask again.
    beginResetModel();
    m_columns = columns;
    columnsChanged();
    endResetModel();
}

void GridSourceModel::addColumn(const QString& field, const QString& caption)
{
    beginResetModel();
    m_columns.append(Column{field, caption, {}, {}});
    columnsChanged();
    endResetModel();
}

// A linear scan where the first matching column wins, so with two columns on one field the second
// is never found; "ABC" matches "abc".
int GridSourceModel::columnOf(QStringView field) const
{
    for (int i = 0; i < m_columns.size(); ++i) {
        if (field.compare(m_columns[i].field, Qt::CaseInsensitive) == 0) {
            return i;
        }
    }
    return -1;
}

QString GridSourceModel::fieldName(int column) const
{
    return column >= 0 && column < m_columns.size() ? m_columns[column].field : QString();
}

QString GridSourceModel::caption(int column) const
{
    if (column < 0 || column >= m_columns.size()) {
        return {};
    }
    // An empty caption falls back to defaultCaption, which is the field name here unless a
    // subclass overrides it.
    return m_columns[column].caption.isEmpty() ? defaultCaption(column) : m_columns[column].caption;
}

void GridSourceModel::setCaption(int column, const QString& caption)
{
    // Emits only on a real change; an out-of-range column is ignored without notice.
    if (column >= 0 && column < m_columns.size() && m_columns[column].caption != caption) {
        m_columns[column].caption = caption;
        emit headerDataChanged(Qt::Horizontal, column, column);
    }
}

void GridSourceModel::setColumnAlignment(int column, Qt::Alignment alignment)
{
    // Unlike setCaption, this emits even when the alignment is unchanged.
    if (column >= 0 && column < m_columns.size()) {
        m_columns[column].alignment = alignment;
        emit headerDataChanged(Qt::Horizontal, column, column);
    }
}

void GridSourceModel::setLookupKeyField(int column, const QString& keyField)
{
    // No signal, since neither data nor headerData reads the key field.
    if (column >= 0 && column < m_columns.size()) {
        m_columns[column].lookupKeyField = keyField;
    }
}

QString GridSourceModel::defaultCaption(int column) const { return m_columns[column].field; }

FieldType GridSourceModel::fieldType(int) const { return FieldType::String; }

int GridSourceModel::fieldSize(int) const { return 0; }

bool GridSourceModel::isColumnEditable(int) const { return false; }

bool GridSourceModel::beginRowEdit(int) { return false; }

bool GridSourceModel::startNewRow() { return false; }

bool GridSourceModel::removeCurrentRow() { return false; }

bool GridSourceModel::cancelRowEdit() { return false; }

bool GridSourceModel::isRowPending() const { return false; }

QString GridSourceModel::displayFormat(int) const { return {}; }

int GridSourceModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_columns.size());
}

QVariant GridSourceModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid()) {
        return {};
    }
    switch (role) {
    case Qt::DisplayRole:
        return GridValueFormat::text(valueAt(index.row(), index.column()), displayFormat(index.column()));
    case Qt::EditRole:
        return valueAt(index.row(), index.column());
    case Qt::TextAlignmentRole: {
        const Qt::Alignment alignment = m_columns[index.column()].alignment;
        // An explicit alignment supplies only the horizontal part; vertical centring is always
        // added, so AlignRight becomes AlignRight | AlignVCenter.
        if (alignment) {
            return QVariant::fromValue(alignment | Qt::AlignVCenter);
        }
        // The base fieldType reports String for every column, so numbers align right only when a
        // subclass reports Integer, SmallInt or Float.
        const FieldType type = fieldType(index.column());
        const bool numeric = type == FieldType::Integer || type == FieldType::SmallInt || type == FieldType::Float;
        return QVariant::fromValue((numeric ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    }
    default:
        return {};
    }
}

QVariant GridSourceModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= m_columns.size()) {
        return {};
    }
    if (role == Qt::DisplayRole) {
        return caption(section);
    }
    if (role == Qt::InitialSortOrderRole) {
        return Qt::AscendingOrder;
    }
    return {};
}

Qt::ItemFlags GridSourceModel::flags(const QModelIndex& index) const
{
    if (!index.isValid()) {
        return Qt::NoItemFlags;
    }
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // Editability is per column, never per row, and the base answer is false.
    if (isColumnEditable(index.column())) {
        flags |= Qt::ItemIsEditable;
    }
    return flags;
}

// A source that holds all its rows has nothing to read, so this succeeds at once without calling
// progress.
bool GridSourceModel::fetchRemaining(const std::function<bool(int)>&) { return true; }

bool GridSourceModel::sortAtSource(int, Qt::SortOrder) { return false; }

bool GridSourceModel::filterAtSource(int, const GridColumnFilter*) { return false; }

std::optional<QStringList> GridSourceModel::distinctTextsAtSource(int) { return std::nullopt; }

} // namespace torvel
