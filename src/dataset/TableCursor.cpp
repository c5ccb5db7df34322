/*
 * A cursor over one table that holds read rows, the index of the current row and a state
 * (Inactive, Browse, Insert, Edit), driven through open and close, navigation, and insert, edit,
 * post, cancel and remove. The rows live in the Impl object d; when windowed, a window object
 * reloads slices around a key instead of holding every row. Edits change the held row while
 * d->saved keeps the row as read; post writes a copy and replaces the held row only after the
 * write, the afterWrite handlers and any transaction succeed. Masters and details point at each
 * other, and changes are passed on to details.
 */
#include "TableCursor.h"

#include "DatabaseError.h"
#include "FieldValues.h"
#include "KeyedLookupSource.h"
#include "SqlRunner.h"
#include "TableCursorImpl.h"

#include <algorithm>
#include <optional>

namespace torvel {

// The Impl receives this cursor, so it can reach the fields, the connection and the signals.
TableCursor::TableCursor(Connection& connection, QString tableName, QObject* parent)
    : QObject(parent), m_connection(connection), m_tableName(std::move(tableName)), d(std::make_unique<Impl>(*this))
{
}

TableCursor::~TableCursor()
{
    // The link is undone from both sides: this cursor leaves its master's detail list, and its own
    // details lose their master pointer, so no pointer is left dangling.
    if (m_master) {
        auto& siblings = m_master->d->details;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    for (TableCursor* detail : d->details) {
        detail->m_master = nullptr;
    }
}

// --- definition ---

Field& TableCursor::addField(const FieldDef& def)
{
    auto field = std::make_unique<Field>();
    field->m_def = def;
    m_fields.push_back(std::move(field));
    // The new field's index is the last position, e.g. 2 for the third field added.
    d->indexField(static_cast<int>(m_fields.size()) - 1);
    return *m_fields.back();
}

Field& TableCursor::addLookupField(const QString& name, int size, const QString& keyField, TableCursor& lookup,
                                   const QString& lookupKey, const QString& resultField)
{
    // The key field must exist first: a lookup keyed on a lookup resolves after it.
    d->requireField(keyField);
    FieldDef def;
    def.name = name;
    def.size = size;
    // Lookup fields are read-only as data; setValue turns a shown value into a write to the key
    // field before the read-only check is reached.
    def.readOnly = true;
    Field& field = addField(def);
    field.m_kind = FieldKind::Lookup;
    field.m_keyField = keyField;
    field.m_lookup = &lookup;
    field.m_lookupKey = lookupKey;
    field.m_resultField = resultField;
    // The lambda keeps the index, not a pointer: fields are only appended, so the index stays
    // valid.
    const int index = static_cast<int>(m_fields.size()) - 1;
    // Names shown follow the lookup table's rows as they change.
    const auto refreshShown = [this, index] {
        d->invalidateIndexes();   // an index of shown names is out of date too
        // With no row shown, only the indexes need renewing; there is no value to announce.
        if (!isActive() || d->current < 0) {
            return;
        }
        emit valueChanged(m_fields[static_cast<size_t>(index)]->name());
        for (int dependent : d->dependentLookups(index)) {
            emit valueChanged(m_fields[static_cast<size_t>(dependent)]->name());
        }
    };
    // This cursor is the connection's context, so Qt drops both connections when it is destroyed.
    connect(&lookup, &TableCursor::rowsChanged, this, refreshShown);
    connect(&lookup, &TableCursor::rowChanged, this, refreshShown);
    return field;
}

Field& TableCursor::addCalculatedField(const QString& name, FieldType type, int size)
{
    FieldDef def;
    def.name = name;
    def.type = type;
    def.size = size;
    Field& field = addField(def);
    field.m_kind = FieldKind::Calculated;
    return field;
}

void TableCursor::setMaster(TableCursor& master, QStringList masterFields, QStringList detailFields)
{
    // Empty or unequal lists throw before any link is changed.
    if (masterFields.size() != detailFields.size() || masterFields.isEmpty()) {
        throw DatabaseError(QStringLiteral("%1: master and detail fields do not pair up.").arg(m_tableName));
    }
    // Re-pointing to another master first removes this cursor from the old master's list, so one
    // master at most lists it.
    if (m_master) {
        auto& siblings = m_master->d->details;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    m_master = &master;
    d->masterFieldNames = std::move(masterFields);
    d->detailFieldNames = std::move(detailFields);
    master.d->details.push_back(this);
}

void TableCursor::setOrder(QStringList fields) { d->orderNames = std::move(fields); }

void TableCursor::setReadOnly(bool readOnly) { m_readOnly = readOnly; }

void TableCursor::setWindowed(bool windowed, int windowSize)
{
    d->windowed = windowed;
    d->windowSize = windowSize;
}

bool TableCursor::isWindowed() const { return d->windowed; }

// --- lifetime ---

void TableCursor::open()
{
    // Opening an open cursor does nothing; refresh() reads again.
    if (isActive()) {
        return;
    }
    d->buildSql();
    try {
        // Without a window all rows are loaded and the first becomes current, or -1 when there are
        // none.
        d->current = d->window ? d->window->first(d->rows) : (d->loadHeld(), d->rows.empty() ? -1 : 0);
    } catch (...) {
        d->rows.clear();
        d->current = -1;
        throw;
    }
    m_modified = false;
    d->invalidateIndexes();
    d->setState(State::Browse);
    emit rowsChanged();
    emit currentChanged();
    d->notifyDetails(true);
    d->runAfter(afterOpen);
}

void TableCursor::close()
{
    if (!isActive()) {
        return;
    }
    // A beforeClose handler that refuses keeps the cursor open with its rows.
    if (!d->runAfter(beforeClose)) {
        return;
    }
    d->rows.clear();
    d->current = -1;
    d->saved = {};
    d->linkValues.clear();
    d->invalidateIndexes();
    m_modified = false;
    d->setState(State::Inactive);
    emit rowsChanged();
    emit currentChanged();
    d->notifyDetails(true);
}

bool TableCursor::refresh()
{
    d->requireActive();
    // Any edit is ended and details settled first; refusal leaves the rows as they were.
    if (!d->endEditing() || !d->resolveDetails()) {
        return false;
    }
    const bool hadRecord = d->current >= 0;
    // The current row's key is kept so the same record can be found after reading; it is empty
    // when there is no row or the table has no key.
    const QVariantList key = hadRecord && d->sql->hasKey() ? d->keyOf(d->rows[static_cast<size_t>(d->current)])
                                                           : QVariantList();
    const int oldRow = d->current;
    if (d->window) {
        d->current = key.isEmpty() ? d->window->first(d->rows) : d->window->around(d->rows, key);
    } else {
        d->loadHeld();
        int found = -1;
        if (!key.isEmpty()) {
            std::vector<int> keyFields = d->keyFields();
            found = d->findRow(keyFields, key);
        }
        d->invalidateIndexes();
        // Without a match the position is kept, clamped to the new last row: row 7 with 5 rows
        // read becomes row 4. A position of -1 with rows present moves to row 0 on the next lines.
        d->current = found >= 0 ? found : std::min(oldRow, static_cast<int>(d->rows.size()) - 1);
        if (d->current < 0 && !d->rows.empty()) {
            d->current = 0;
        }
    }
    d->invalidateIndexes();
    emit rowsChanged();
    emit currentChanged();
    d->notifyDetails(true);
    return d->runAfter(afterRefresh);
}

// --- navigation ---

bool TableCursor::first()
{
    return d->moveTo([this] {
        // The window is read again unless it already starts at the first row and that row is
        // current.
        if (d->window && !(d->window->atStart() && d->current == 0)) {
            const int row = d->window->first(d->rows);
            d->invalidateIndexes();
            emit rowsChanged();
            return row;
        }
        // An empty cursor yields -1.
        return d->rows.empty() ? -1 : 0;
    });
}

bool TableCursor::last()
{
    return d->moveTo([this] {
        const int lastRow = static_cast<int>(d->rows.size()) - 1;
        // As in first(): no reload when the window already ends at the last row and that row is
        // current.
        if (d->window && !(d->window->atEnd() && d->current == lastRow)) {
            const int row = d->window->last(d->rows);
            d->invalidateIndexes();
            emit rowsChanged();
            return row;
        }
        return lastRow;
    });
}

bool TableCursor::next()
{
    return d->moveTo([this] {
        if (d->current < 0) {
            return -1;
        }
        if (d->window) {
            const size_t before = d->rows.size();
            const int row = d->window->next(d->rows, d->current);
            // Going from row 4 to row 5 with the same row count stayed in the held slice; any
            // other result means the window was reloaded and the rows shifted.
            if (row >= 0 && (row != d->current + 1 || before != d->rows.size())) {
                d->invalidateIndexes();
                emit rowsChanged();
            }
            return row;
        }
        // Past the last held row the result is -1.
        return d->current + 1 < static_cast<int>(d->rows.size()) ? d->current + 1 : -1;
    });
}

bool TableCursor::prior()
{
    return d->moveTo([this] {
        if (d->current < 0) {
            return -1;
        }
        if (d->window) {
            const size_t before = d->rows.size();
            const int row = d->window->prior(d->rows, d->current);
            if (row >= 0 && (row != d->current - 1 || before != d->rows.size())) {
                d->invalidateIndexes();
                emit rowsChanged();
            }
            return row;
        }
        return d->current > 0 ? d->current - 1 : -1;
    });
}

bool TableCursor::moveToRow(int row)
{
    if (row < 0 || row >= static_cast<int>(d->rows.size())) {
        return false;
    }
    if (row == d->current) {
        return true;
    }
    // Example: an untouched insert at row 3 and a request for row 6 becomes row 5.
    if (m_state == State::Insert && !m_modified && row > d->current) {
        --row;  // the untouched new row is cancelled first, so the rows below move up
    }
    // The range is checked again because the adjusted row is measured against the current row
    // count.
    return d->moveTo([row, this] { return row < static_cast<int>(d->rows.size()) ? row : -1; });
}

bool TableCursor::locate(const QVariant& key)
{
    d->requireActive();
    if (!d->endEditing()) {
        return false;
    }
    const std::vector<int> keyFields = d->keyFields();
    if (keyFields.empty()) {
        throw DatabaseError(QStringLiteral("The table %1 has no primary key to search.").arg(m_tableName));
    }
    // A composite key arrives as a list and a single key as one value; missing list entries are
    // normalised from a null value.
    const QVariantList values = keyFields.size() > 1 ? key.toList() : QVariantList{key};
    QVariantList typed;
    for (size_t i = 0; i < keyFields.size(); ++i) {
        // Values are brought to each key field's type so they compare equal to the held values.
        typed << FieldValues::normalize(values.value(static_cast<qsizetype>(i)),
                                        m_fields[static_cast<size_t>(keyFields[i])]->def());
    }
    int row = d->findRow(keyFields, typed);
    // A windowed cursor may not hold the row; a one-row select by key confirms it exists before
    // the window is reloaded around it.
    if (row < 0 && d->window) {
        const SqlRunner::Result found = SqlRunner::run(
            m_connection, d->sql->select(d->sql->keyColumns(), typed, {}, 1),
            QStringLiteral("Cannot search the table %1.").arg(m_tableName));
        if (found.rows.empty()) {
            return false;
        }
        return d->moveTo([this, typed] {
            const int centred = d->window->around(d->rows, typed);
            d->invalidateIndexes();
            emit rowsChanged();
            return centred;
        });
    }
    if (row < 0) {
        return false;
    }
    return d->moveTo([row] { return row; });
}

bool TableCursor::locate(QStringView fieldName, const QVariant& value)
{
    d->requireActive();
    if (!d->endEditing()) {
        return false;
    }
    const int field = d->requireField(fieldName);
    // Lookup fields are searched by the shown value exactly as given.
    const QVariant typed = m_fields[static_cast<size_t>(field)]->kind() == FieldKind::Lookup
                               ? value
                               : FieldValues::normalize(value, m_fields[static_cast<size_t>(field)]->def());
    const int row = d->findRow({field}, {typed});
    // Only data fields are searched on the server; lookup and calculated values are matched only
    // among held rows.
    if (row < 0 && d->window && m_fields[static_cast<size_t>(field)]->kind() == FieldKind::Data) {
        const int column = d->columnOfField[static_cast<size_t>(field)];
        const SqlRunner::Result found = SqlRunner::run(
            m_connection, d->sql->select({column}, {typed}, d->sql->keyColumns(), 1),
            QStringLiteral("Cannot search the table %1.").arg(m_tableName));
        if (found.rows.empty()) {
            return false;
        }
        // The select returns the first match in key order; its key centres the window.
        const QVariantList key = d->keyOf(d->readRow(found.rows.front()));
        return d->moveTo([this, key] {
            const int centred = d->window->around(d->rows, key);
            d->invalidateIndexes();
            emit rowsChanged();
            return centred;
        });
    }
    if (row < 0) {
        return false;
    }
    return d->moveTo([row] { return row; });
}

// --- editing ---

bool TableCursor::insert()
{
    d->requireActive();
    d->requireModifiable();
    if (!d->endEditing() || !d->resolveDetails()) {
        return false;
    }
    if (!d->runBefore(beforeInsert)) {
        return false;
    }
    // The new row starts with the link fields taken from the master.
    CursorRow row = d->emptyRow();
    d->fillLinkFields(row);
    // The row goes in at the current position, or at 0 when there is no current row (-1).
    const int position = std::max(d->current, 0);
    d->rows.insert(d->rows.begin() + position, std::move(row));
    d->current = position;
    d->calculate(d->rows[static_cast<size_t>(position)]);
    // Left unmodified so an insert the user never typed into can be dropped, as moveToRow expects.
    m_modified = false;
    d->invalidateIndexes();
    d->setState(State::Insert);
    emit rowsChanged();
    emit currentChanged();
    d->notifyDetails(false);
    return d->runAfter(afterInsert);
}

bool TableCursor::edit()
{
    d->requireActive();
    d->requireModifiable();
    if (isEditing()) {
        return true;
    }
    // Editing an empty cursor starts an insert instead.
    if (d->rows.empty()) {
        return insert();
    }
    if (!d->resolveDetails()) {
        return false;
    }
    // The edit starts from what is stored now, not from what was read when
    // the user came to the row minutes ago.
    d->freshenCurrent();
    if (!d->runBefore(beforeEdit)) {
        return false;
    }
    // saved keeps the freshly read row for oldValue, for cancel and for the write's check that the
    // row is unchanged.
    d->saved = d->rows[static_cast<size_t>(d->current)];
    m_modified = false;
    d->setState(State::Edit);
    return d->runAfter(afterEdit);
}

bool TableCursor::post()
{
    d->requireActive();
    // Posting outside an edit succeeds with nothing to do.
    if (!isEditing()) {
        return true;
    }
    if (!d->resolveDetails()) {
        return false;
    }
    if (!isEditing()) {
        return true;  // a handler of a detail posted this record meanwhile
    }
    if (!d->runBefore(beforePost)) {
        return false;
    }
    d->checkRequired(d->rows[static_cast<size_t>(d->current)]);
    // Written into a copy: a refused statement leaves the typed values alone.
    CursorRow stored = d->rows[static_cast<size_t>(d->current)];
    {
        // A line is written only while its master is stored, and what must
        // go with the row goes in the same transaction.
        const bool masterMustExist = m_state == State::Insert && d->masterIsStored();
        std::optional<Transaction> transaction;
        // A transaction is opened only when the master must be held or handlers write with the
        // row; otherwise the single write statement stands alone.
        if (masterMustExist || !afterWrite.isEmpty()) {
            transaction.emplace(m_connection, Transaction::Mode::Immediate);
        }
        if (masterMustExist) {
            // Handlers that write with the row write to its master (totals):
            // holding the master for update from the start keeps two
            // workstations doing so from deadlocking each other.
            m_master->lockCurrentRow(afterWrite.isEmpty() ? SqlDialect::RowLock::Share : SqlDialect::RowLock::Update);
        }
        if (m_state == State::Insert) {
            d->writeInsert(stored);
        } else {
            d->writeUpdate(stored, d->saved);
        }
        if (!afterWrite.isEmpty() && !d->runAfterWrite(stored)) {
            // On refusal the held row keeps its typed values and the cursor stays in its edit
            // state, since only the copy was written.
            return false;
        }
        if (transaction) {
            transaction->commit();
        }
    }
    // A new row, or one whose key changed, takes its place in key order.
    const bool keyMoved = m_state == State::Insert || d->keyOf(stored) != d->keyOf(d->saved);
    // The held row now takes the values as written.
    d->rows[static_cast<size_t>(d->current)] = std::move(stored);
    d->saved = {};
    m_modified = false;
    // With a window and a moved key, the window is reloaded around the new key; otherwise values
    // are recalculated and the held rows reordered.
    if (d->window && keyMoved) {
        d->current = d->window->around(d->rows, d->keyOf(d->rows[static_cast<size_t>(d->current)]));
        emit rowsChanged();
    } else {
        d->calculate(d->rows[static_cast<size_t>(d->current)]);
        if (!d->window && d->placeCurrentInOrder()) {
            emit rowsChanged();
        }
    }
    d->invalidateIndexes();
    d->setState(State::Browse);
    emit rowChanged(d->current);
    emit currentChanged();
    d->notifyDetails(false);
    return d->runAfter(afterPost);
}

bool TableCursor::cancel()
{
    d->requireActive();
    if (!isEditing()) {
        return true;
    }
    if (!d->resolveDetails()) {
        return false;
    }
    if (!isEditing()) {
        return true;
    }
    if (!d->runBefore(beforeCancel)) {
        return false;
    }
    // Cancelling an insert removes the row: an insert at the last of 5 rows (4) leaves 4 rows and
    // row 3 current; with none left current is -1.
    const bool inserting = m_state == State::Insert;
    if (inserting) {
        d->rows.erase(d->rows.begin() + d->current);
        d->current = std::min(d->current, static_cast<int>(d->rows.size()) - 1);
    } else {
        // An edit returns to the row as read when editing began.
        d->rows[static_cast<size_t>(d->current)] = d->saved;
    }
    d->saved = {};
    m_modified = false;
    d->invalidateIndexes();
    d->setState(State::Browse);
    if (inserting) {
        emit rowsChanged();
    } else {
        emit rowChanged(d->current);
    }
    emit currentChanged();
    d->notifyDetails(false);
    return d->runAfter(afterCancel);
}

bool TableCursor::remove()
{
    d->requireActive();
    d->requireModifiable();
    // Removing an unsaved insert only cancels it; nothing is written.
    if (m_state == State::Insert) {
        return cancel();
    }
    d->requireRecord();
    if (!d->resolveDetails()) {
        return false;
    }
    // The before-steps (a master's dependent rows) and the row itself go
    // together or not at all.
    Transaction transaction(m_connection);
    if (!d->runBefore(beforeDelete)) {
        // The transaction is left uncommitted when a before-step refuses.
        return false;
    }
    // An edit in progress is dropped: the row goes as it was read.
    const CursorRow& row = m_state == State::Edit ? d->saved : d->rows[static_cast<size_t>(d->current)];
    d->writeDelete(row);
    if (!afterWrite.isEmpty() && !d->runAfterWrite(row)) {
        return false;
    }
    transaction.commit();
    // The key is taken before the row is erased, so the window can be centred on the row that
    // follows it.
    const QVariantList key = d->sql->hasKey() ? d->keyOf(row) : QVariantList();
    d->rows.erase(d->rows.begin() + d->current);
    d->saved = {};
    m_modified = false;
    // Removing the last row moves to the new last row, or -1 when none remain.
    d->current = std::min(d->current, static_cast<int>(d->rows.size()) - 1);
    if (d->window) {
        d->current = d->window->around(d->rows, key);   // on the row after the deleted one
    }
    d->invalidateIndexes();
    d->setState(State::Browse);
    emit rowsChanged();
    emit currentChanged();
    d->notifyDetails(false);
    const bool passed = d->runAfter(afterDelete);
    // afterScroll runs too, but only the afterDelete result is returned.
    d->runAfter(afterScroll);
    return passed;
}

// --- other workstations ---

bool TableCursor::reloadKeepingChanges()
{
    d->requireActive();
    // Only an edit in progress has changes to keep.
    if (m_state != State::Edit) {
        return false;
    }
    SqlStatement statement;
    // The row is read by its key as read, not as typed.
    std::optional<CursorRow> stored = d->readStored(d->keyOf(d->saved), &statement);
    if (!stored) {
        throw DatabaseError::deleted(this, statement.shown());
    }
    const CursorRow& typed = d->rows[static_cast<size_t>(d->current)];
    CursorRow merged = *stored;
    bool changed = false;
    // Fields the user changed keep the typed value; the rest take the stored one. Typed price 12
    // over a read 10, with another station's qty 5 over a read 3, merge to price 12 and qty 5; the
    // row counts as modified only where a kept value differs from the stored one.
    for (int field : d->columns) {
        if (!FieldValues::same(typed.values.at(field), d->saved.values.at(field))) {
            merged.values[field] = typed.values.at(field);
            changed = changed || !FieldValues::same(merged.values.at(field), stored->values.at(field));
        }
    }
    // saved becomes the stored row, so the next write checks against what is stored now.
    d->saved = std::move(*stored);
    d->rows[static_cast<size_t>(d->current)] = std::move(merged);
    d->calculate(d->rows[static_cast<size_t>(d->current)]);
    m_modified = changed;
    d->invalidateIndexes();
    emit rowChanged(d->current);
    emit currentChanged();
    d->notifyDetails(false);
    return true;
}

bool TableCursor::discardChanges()
{
    d->requireActive();
    // Lines pending under the record go with it: posting them on the way
    // out could only be refused again when the record is gone.
    for (TableCursor* detail : d->details) {
        if (detail->isEditing() && !detail->discardChanges()) {
            return false;
        }
    }
    if (isEditing() && !cancel()) {
        return false;
    }
    // Without a current row or a key there is nothing to read again.
    if (d->current < 0 || !d->sql->hasKey()) {
        return true;
    }
    std::optional<CursorRow> stored = d->readStored(d->keyOf(d->rows[static_cast<size_t>(d->current)]));
    if (!stored) {
        // A row no longer stored is dropped from the held rows.
        d->dropCurrent();
        return true;
    }
    d->replaceCurrent(std::move(*stored));
    return true;
}

bool TableCursor::keepAsNew()
{
    d->requireActive();
    d->requireModifiable();
    if (m_state != State::Edit) {
        return false;
    }
    // Lines pending for the deleted record cannot be stored with it.
    for (TableCursor* detail : d->details) {
        // Details are cancelled, not discarded: nothing is read again for a record that no longer
        // exists.
        if (detail->isEditing() && !detail->cancel()) {
            return false;
        }
    }
    if (!d->runBefore(beforeInsert)) {
        return false;
    }
    CursorRow& row = d->rows[static_cast<size_t>(d->current)];
    // Identity fields are cleared so the insert receives a new identity.
    for (int field : d->columns) {
        if (m_fields[static_cast<size_t>(field)]->def().identity) {
            row.values[field] = QVariant();
        }
    }
    d->saved = {};
    // Marked modified so the row is not dropped as an untouched insert.
    m_modified = true;
    d->invalidateIndexes();
    d->setState(State::Insert);
    emit rowChanged(d->current);
    emit currentChanged();
    return true;
}

void TableCursor::lockCurrentRow(SqlDialect::RowLock lock)
{
    d->requireActive();
    d->requireRecord();
    // An unsaved insert has no stored row to lock, and without a key the row cannot be addressed.
    if (m_state == State::Insert || !d->sql->hasKey()) {
        return;
    }
    // The row is addressed by the key as read, even during an edit.
    const CursorRow& row = m_state == State::Edit ? d->saved : d->rows[static_cast<size_t>(d->current)];
    const SqlStatement statement = d->sql->lockRow(d->keyOf(row), lock);
    const SqlRunner::Result found =
        d->run(statement, QStringLiteral("Cannot read the record of %1.").arg(m_tableName));
    // No row found means another workstation deleted it.
    if (found.rows.empty()) {
        throw DatabaseError::deleted(this, statement.shown());
    }
}

// --- state ---

bool TableCursor::isEmpty() const { return d->rows.empty(); }

bool TableCursor::atFirst() const
{
    // An empty cursor (current -1) counts as at the first row unless a window says more rows lie
    // before.
    return d->current <= 0 && (!d->window || d->window->atStart());
}

bool TableCursor::atLast() const
{
    // An empty cursor counts as at the last row too: -1 >= 0 - 1.
    return d->current >= static_cast<int>(d->rows.size()) - 1 && (!d->window || d->window->atEnd());
}

// --- fields and values ---

Field& TableCursor::field(QStringView name) const { return *m_fields[static_cast<size_t>(d->requireField(name))]; }

Field* TableCursor::findField(QStringView name) const
{
    const int index = d->fieldIndex(name);
    return index < 0 ? nullptr : m_fields[static_cast<size_t>(index)].get();
}

QVariant TableCursor::value(QStringView name) const
{
    const int field = d->requireField(name);
    const CursorRow* row = d->activeRow();
    // With no row to show, the value is null.
    return row ? d->valueOf(*row, field) : QVariant();
}

void TableCursor::setValue(QStringView name, const QVariant& value)
{
    const int index = d->requireField(name);
    Field& f = *m_fields[static_cast<size_t>(index)];
    // Calculated fields take values in any state with a row, and never mark the row modified; the
    // change is announced only outside a calculation pass.
    if (f.kind() == FieldKind::Calculated) {
        CursorRow* row = d->activeRow();
        if (!row) {
            d->requireRecord();
        }
        const QVariant typed = FieldValues::normalize(value, f.def());
        if (!FieldValues::same(row->values.at(index), typed)) {
            row->values[index] = typed;
            if (!d->calcTarget) {
                emit valueChanged(f.name());
            }
        }
        return;
    }
    // Data and lookup fields stay fixed while calculated fields are being computed.
    if (d->calcTarget) {
        throw DatabaseError(QStringLiteral("Field '%1' cannot be changed while fields are calculated.").arg(f.name()));
    }
    if (!isEditing()) {
        throw DatabaseError(
            QStringLiteral("Field '%1' cannot be changed: the record is not being inserted or edited.").arg(f.name()));
    }
    if (f.kind() == FieldKind::Lookup) {
        // Choosing a shown value stores the code of the row that shows it.
        QVariant code;
        // A null value or an empty string clears the key.
        if (!value.isNull() && !(value.typeId() == QMetaType::QString && value.toString().isEmpty())) {
            TableCursor& source = *f.m_lookup;
            std::optional<QVariant> found;
            // A keyed source is asked directly; otherwise the shown value is searched among the
            // lookup cursor's held rows, and an inactive lookup cursor finds nothing.
            if (KeyedLookupSource* keyed = source.keyedSource()) {
                found = keyed->code(f.m_resultField, value, f.m_lookupKey);
            } else {
                const int shown = source.d->requireField(f.m_resultField);
                const int row = source.isActive() ? source.d->indexedRow(shown, value) : -1;
                if (row >= 0) {
                    found = source.d->valueOf(source.d->rows[static_cast<size_t>(row)],
                                              source.d->requireField(f.m_lookupKey));
                }
            }
            if (!found) {
                throw DatabaseError(
                    QStringLiteral("'%1' is not a valid value for field '%2'.").arg(value.toString(), f.name()));
            }
            code = *found;
        }
        // The code is written to the key field through setValue, so it gets the same checks and
        // notifications as a direct write.
        setValue(f.m_keyField, code);
        return;
    }
    // Checked after the lookup branch, because lookup fields are read-only themselves.
    if (f.def().readOnly) {
        throw DatabaseError(QStringLiteral("Field '%1' cannot be modified.").arg(f.name()));
    }
    const QVariant typed = FieldValues::normalize(value, f.def());
    d->rows[static_cast<size_t>(d->current)].values[index] = typed;
    m_modified = true;
    d->invalidateIndexes();
    emit valueChanged(f.name());
    for (int dependent : d->dependentLookups(index)) {
        emit valueChanged(m_fields[static_cast<size_t>(dependent)]->name());
    }
    d->recalculateCurrent();
    for (TableCursor* detail : d->details) {
        // Details whose link fields include this field follow the master's new value; names match
        // case-insensitively.
        if (detail->d->masterFieldNames.contains(f.name(), Qt::CaseInsensitive)) {
            detail->d->followMaster(false);
        }
    }
}

QVariant TableCursor::oldValue(QStringView name) const
{
    const int field = d->requireField(name);
    // An insert has no old value, an edit answers with the row as read, and browsing answers with
    // the current value.
    if (m_state == State::Insert) {
        return {};
    }
    if (m_state == State::Edit) {
        return d->valueOf(d->saved, field);
    }
    return value(name);
}

// --- held rows ---

int TableCursor::rowCount() const { return static_cast<int>(d->rows.size()); }

int TableCursor::currentRow() const { return d->current; }

QVariant TableCursor::valueAt(int row, QStringView name) const
{
    const int field = d->requireField(name);
    // The field name is checked before the row, so an unknown name is caught even when the row is
    // out of range.
    if (row < 0 || row >= static_cast<int>(d->rows.size())) {
        return {};
    }
    return d->valueOf(d->rows[static_cast<size_t>(row)], field);
}

} // namespace torvel
