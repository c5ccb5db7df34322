/*
 * Presents a table cursor's rows as a grid model. Reads go to the cursor on each call: the current
 * row comes from the record buffer and the other rows from stored values. Writes make the row
 * current, start an edit and set the field, each wrapped in guarded so that a DatabaseError
 * becomes a dialog and a false result. The cursor's signals, connected in the constructor, are the
 * only thing that refreshes the cached row count or repaints cells. m_lastState remembers the
 * previous cursor state, so a change can be recognised as leaving Edit or Insert.
 */
#include "DatasetModel.h"

#include "Prompter.h"

#include "dataset/DatabaseError.h"

namespace torvel {

namespace {
// Runs one cursor operation at the window boundary: a database error is shown
// in the standard error dialog and counts as "not done".
template <typename Operation>
bool guarded(Operation operation)
{
    // Only DatabaseError is caught; any other exception still propagates to the caller.
    try {
        return operation();
    } catch (const DatabaseError& error) {
        Prompter::current().error(error);
        return false;
    }
}
} // namespace

DatasetModel::DatasetModel(TableCursor& cursor, QObject* parent)
    : GridSourceModel(parent), m_cursor(cursor), m_lastState(cursor.state())
{
    // The row count is cached, and every bound check below uses the cached value. It changes only
    // here and in resetRows.
    m_rowCount = m_cursor.isActive() ? m_cursor.rowCount() : 0;
    connect(&m_cursor, &TableCursor::rowsChanged, this, &DatasetModel::resetRows);
    connect(&m_cursor, &TableCursor::currentChanged, this, &DatasetModel::currentRecordChanged);
    connect(&m_cursor, &TableCursor::valueChanged, this, &DatasetModel::fieldValueChanged);
    connect(&m_cursor, &TableCursor::stateChanged, this, &DatasetModel::cursorStateChanged);
    connect(&m_cursor, &TableCursor::rowChanged, this, &DatasetModel::storedRowChanged);
}

void DatasetModel::setReadOnly(bool readOnly)
{
    m_readOnly = readOnly;
    if (rowCount() > 0 && columnCount() > 0) {
        // Repaints every cell so that views query the model again; nothing is emitted when there
        // are no rows or no columns.
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
    }
}

// Returns null when the column's name matches no cursor field. Callers then give an empty value,
// String type, an empty format, size 0 and no editing.
Field* DatasetModel::columnField(int column) const { return m_cursor.findField(fieldName(column)); }

QString DatasetModel::defaultCaption(int column) const
{
    const Field* field = columnField(column);
    return field ? field->displayLabel() : fieldName(column);
}

int DatasetModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : m_rowCount; }

QVariant DatasetModel::valueAt(int row, int column) const
{
    if (row < 0 || row >= m_rowCount || !columnField(column)) {
        return {};
    }
    // The current row shows the record buffer, so typed values appear at once.
    if (row == m_cursor.currentRow()) {
        return m_cursor.value(fieldName(column));
    }
    return m_cursor.valueAt(row, fieldName(column));
}

FieldType DatasetModel::fieldType(int column) const
{
    const Field* field = columnField(column);
    return field ? field->type() : FieldType::String;
}

QString DatasetModel::displayFormat(int column) const
{
    const Field* field = columnField(column);
    return field ? field->displayFormat() : QString();
}

int DatasetModel::fieldSize(int column) const
{
    const Field* field = columnField(column);
    if (!field) {
        return 0;
    }
    const QString& keyField = columns().at(column).lookupKeyField;
    // A lookup column, one with a key field, reports 0 instead of the displayed field's size.
    return keyField.isEmpty() ? field->size() : 0;
}

// An inactive cursor has no current row, and -1 stands for that.
int DatasetModel::currentRow() const { return m_cursor.isActive() ? m_cursor.currentRow() : -1; }

bool DatasetModel::finishPendingRow()
{
    if (!m_cursor.isEditing()) {
        return true;
    }
    // An unmodified pending row is cancelled rather than posted. A refused or failing post returns
    // false and leaves the row pending.
    return guarded([this] { return m_cursor.isModified() ? m_cursor.post() : m_cursor.cancel(); });
}

bool DatasetModel::setCurrentRow(int row)
{
    if (!m_cursor.isActive() || row < 0 || row >= m_rowCount) {
        return false;
    }
    // Staying on the same row does not touch the cursor, so an edit in progress there stays open.
    if (row == m_cursor.currentRow()) {
        return true;
    }
    // The cursor ends a pending row itself: posted when modified, dropped otherwise.
    return guarded([this, row] { return m_cursor.moveToRow(row); });
}

bool DatasetModel::isColumnEditable(int column) const
{
    if (m_readOnly || !m_cursor.canModify()) {
        return false;
    }
    const Field* field = columnField(column);
    if (!field) {
        return false;
    }
    // For a lookup column, editability is decided by the key field, because setData writes the key
    // rather than the displayed field.
    const QString& keyField = columns().at(column).lookupKeyField;
    if (!keyField.isEmpty()) {
        const Field* key = m_cursor.findField(keyField);
        return key && key->kind() == FieldKind::Data && !key->def().readOnly;
    }
    return field->kind() == FieldKind::Data && !field->def().readOnly;
}

bool DatasetModel::beginRowEdit(int row)
{
    // setCurrentRow may first post or drop a pending row elsewhere; when that fails, no edit is
    // started.
    if (m_readOnly || !setCurrentRow(row)) {
        return false;
    }
    // A row already in edit or insert is not sent through edit() a second time.
    if (m_cursor.isEditing()) {
        return true;
    }
    return guarded([this] { return m_cursor.edit(); });
}

bool DatasetModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || role != Qt::EditRole || !isColumnEditable(index.column())) {
        return false;
    }
    const QString& keyField = columns().at(index.column()).lookupKeyField;
    // A lookup column writes its key field, so the value handed in is a key.
    const QString target = keyField.isEmpty() ? fieldName(index.column()) : keyField;
    // Nullness is compared separately, so a null and a non-null value that compare equal still
    // count as a change and start the edit.
    if (index.row() == m_cursor.currentRow() && m_cursor.value(target) == value
        && m_cursor.value(target).isNull() == value.isNull()) {
        return true;   // nothing changed: no edit is started
    }
    if (!beginRowEdit(index.row())) {
        return false;
    }
    return guarded([this, &target, &value] {
        m_cursor.setValue(target, value);
        return true;
    });
}

bool DatasetModel::submit()
{
    if (!m_cursor.isEditing()) {
        return true;
    }
    return finishPendingRow();
}

// Intentionally empty: cell editors never write to the cursor until setData.
void DatasetModel::revert() {}

bool DatasetModel::startNewRow()
{
    if (m_readOnly || !m_cursor.isActive() || !m_cursor.canModify()) {
        return false;
    }
    return guarded([this] { return m_cursor.insert(); });
}

bool DatasetModel::removeCurrentRow()
{
    // Refused when read-only, inactive or without rows; nothing is sent to the cursor then.
    if (m_readOnly || !m_cursor.isActive() || m_cursor.isEmpty()) {
        return false;
    }
    return guarded([this] { return m_cursor.remove(); });
}

bool DatasetModel::cancelRowEdit()
{
    if (!m_cursor.isEditing()) {
        return false;
    }
    return guarded([this] { return m_cursor.cancel(); });
}

bool DatasetModel::isRowPending() const { return m_cursor.isEditing(); }

void DatasetModel::resetRows()
{
    beginResetModel();
    // The count is recomputed between begin and end of the reset, so views never see the old count
    // with the new rows.
    m_rowCount = m_cursor.isActive() ? m_cursor.rowCount() : 0;
    endResetModel();
    emit currentRowChanged(currentRow());
}

void DatasetModel::currentRecordChanged()
{
    const int rows = m_cursor.isActive() ? m_cursor.rowCount() : 0;
    // A changed count, for example 5 rows becoming 6 after an insert, cannot be described by
    // dataChanged, so the whole model is reset instead.
    if (rows != m_rowCount) {
        resetRows();
        return;
    }
    // Leaving a row may have restored its values (cancel): repaint everything
    // the views show, then tell them where the cursor is.
    if (m_rowCount > 0 && columnCount() > 0) {
        emit dataChanged(index(0, 0), index(m_rowCount - 1, columnCount() - 1));
    }
    emit currentRowChanged(currentRow());
}

void DatasetModel::storedRowChanged(int row)
{
    // Row numbers outside the cached range are ignored rather than producing invalid indexes.
    if (row >= 0 && row < m_rowCount && columnCount() > 0) {
        emit dataChanged(index(row, 0), index(row, columnCount() - 1));
    }
}

void DatasetModel::fieldValueChanged()
{
    // Only the current row is repainted, because only the record buffer changed.
    const int row = currentRow();
    if (row >= 0 && row < m_rowCount && columnCount() > 0) {
        emit dataChanged(index(row, 0), index(row, columnCount() - 1));
    }
}

void DatasetModel::cursorStateChanged(TableCursor::State state)
{
    const TableCursor::State previous = m_lastState;
    // The stored state is updated before any early return, so the next call always compares
    // against this one.
    m_lastState = state;
    const int rows = m_cursor.isActive() ? m_cursor.rowCount() : 0;
    // Activation, deactivation or a different row count all take a full reset.
    if (rows != m_rowCount || state == TableCursor::State::Inactive || previous == TableCursor::State::Inactive) {
        resetRows();
        return;
    }
    // Leaving Edit or Insert (post or cancel) repaints the current row. It also emits
    // orderInvalidated, since that row's values may now differ from when the order was set.
    if (previous == TableCursor::State::Edit || previous == TableCursor::State::Insert) {
        fieldValueChanged();
        emit orderInvalidated();
    }
}

} // namespace torvel
