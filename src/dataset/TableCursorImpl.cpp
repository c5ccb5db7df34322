/*
 * Implements the private side of TableCursor: finding fields by name, building the SQL from the
 * data fields, reading rows, resolving lookup and calculated values, writing inserts, updates and
 * deletes with optimistic conflict checks, running handlers and keeping detail cursors in step
 * with their master. Nearly everything works on `rows` (indexed by position) and `current`, with
 * each row's `values` and `raw` indexed by field; `columns` and `columnOfField` translate between
 * field indexes and result-column positions, so buildSql must run before any read or write.
 * Before-handlers run between a snapshot and a restore, so a refusal leaves state, position,
 * values and the modified flag as they were. `calcTarget` lets calcFields and afterWrite handlers
 * act on a row other than the current one, and `indexes` caches per-field row lookups until they
 * are invalidated.
 */
#include "TableCursorImpl.h"

#include "DatabaseError.h"
#include "FieldValues.h"
#include "KeyedLookupSource.h"
#include "SqlRunner.h"

#include <QSqlQuery>
#include <algorithm>

namespace torvel {

namespace {
// Resets the calculation target when calcFields ends, however it ends.
class CalcScope {
public:
    // Binds to the Impl's calcTarget and points it at `row`. The destructor puts back the earlier
    // target, so nested calculations unwind correctly and the target is reset even when a handler
    // throws.
    CalcScope(CursorRow*& target, CursorRow& row) : m_target(target), m_previous(target) { m_target = &row; }
    ~CalcScope() { m_target = m_previous; }
    CalcScope(const CalcScope&) = delete;
    CalcScope& operator=(const CalcScope&) = delete;

private:
    CursorRow*& m_target;
    CursorRow* m_previous;
};
} // namespace

// --- definition ---

int TableCursor::Impl::fieldIndex(QStringView name) const { return fieldsByName.value(name.toString().toLower(), -1); }

// Returns the field's index, or throws a DatabaseError naming the table and field; the case of the
// name does not matter because fieldIndex lower-cases it.
int TableCursor::Impl::requireField(QStringView name) const
{
    const int index = fieldIndex(name);
    if (index < 0) {
        throw DatabaseError(QStringLiteral("%1: Field '%2' not found.").arg(q.m_tableName, name.toString()));
    }
    return index;
}

// Registers the field at `index` under its lower-cased name. Names differing only in case, such as
// "Code" and "CODE", count as duplicates and throw.
void TableCursor::Impl::indexField(int index)
{
    const QString key = q.m_fields[static_cast<size_t>(index)]->name().toLower();
    if (fieldsByName.contains(key)) {
        throw DatabaseError(QStringLiteral("%1: Field '%2' is defined twice.").arg(q.m_tableName, key));
    }
    fieldsByName.insert(key, index);
}

// Returns the indexes of Data-kind fields in definition order; these become the result columns,
// while lookup and calculated fields get none.
std::vector<int> TableCursor::Impl::columnFields() const
{
    std::vector<int> result;
    for (int i = 0; i < static_cast<int>(q.m_fields.size()); ++i) {
        if (q.m_fields[static_cast<size_t>(i)]->kind() == FieldKind::Data) {
            result.push_back(i);
        }
    }
    return result;
}

// Reads `columns`, so it gives nothing useful before buildSql has run. The result is field
// indexes, not column positions.
std::vector<int> TableCursor::Impl::keyFields() const
{
    std::vector<int> result;
    for (int field : columns) {
        if (q.m_fields[static_cast<size_t>(field)]->def().key) {
            result.push_back(field);
        }
    }
    return result;
}

// Returns column positions, not field indexes: the setOrder names first, then the key fields, each
// taken only once. Fields without a column (lookup, calculated) are skipped. For example, order
// ["Name"] with key Id gives [col(Name), col(Id)], while order ["Id"] gives only [col(Id)]. An
// unknown order name throws.
std::vector<int> TableCursor::Impl::orderColumns() const
{
    std::vector<int> result;
    const auto add = [&](int field) {
        const int column = columnOfField[static_cast<size_t>(field)];
        if (column >= 0 && std::find(result.begin(), result.end(), column) == result.end()) {
            result.push_back(column);
        }
    };
    for (const QString& name : orderNames) {
        add(requireField(name));
    }
    // The key breaks ties, so equal order values keep a stable order.
    for (int field : keyFields()) {
        add(field);
    }
    return result;
}

// --- reading ---

void TableCursor::Impl::buildSql()
{
    // Maps fields to columns. For example, fields [Id, Name, Label(lookup), Total(calculated)]
    // give columns [0, 1] and columnOfField [0, 1, -1, -1].
    columns = columnFields();
    columnOfField.assign(q.m_fields.size(), -1);
    std::vector<CursorSql::Column> sqlColumns;
    for (int i = 0; i < static_cast<int>(columns.size()); ++i) {
        const FieldDef& def = q.m_fields[static_cast<size_t>(columns[static_cast<size_t>(i)])]->def();
        columnOfField[static_cast<size_t>(columns[static_cast<size_t>(i)])] = i;
        sqlColumns.push_back({def.name, def.type, def.key, def.identity});
    }
    if (columns.empty()) {
        throw DatabaseError(QStringLiteral("%1: the table cursor has no fields.").arg(q.m_tableName));
    }
    sql = std::make_unique<CursorSql>(q.m_connection.dialect(), q.m_tableName, std::move(sqlColumns));
    // The window is dropped on every build, so a cursor that is no longer windowed keeps no stale
    // window.
    window.reset();
    if (windowed) {
        if (!sql->hasKey() || q.m_master) {
            throw DatabaseError(
                QStringLiteral("%1: a windowed table cursor needs a primary key and no master.").arg(q.m_tableName));
        }
        // The window pages through sql->page and takes keys through keyOf. Both lambdas capture
        // `this` and rely on the Impl outliving the window.
        window = std::make_unique<KeysetWindow>(
            windowSize,
            [this](CursorSql::Seek seek, const QVariantList& key, int limit) {
                return fetch(sql->page(seek, key, limit));
            },
            [this](const CursorRow& row) { return keyOf(row); });
    }
}

// Both lists are sized to all fields, not just the columns, so lookup and calculated fields have
// slots and every access is by field index.
CursorRow TableCursor::Impl::emptyRow() const
{
    CursorRow row;
    const qsizetype count = static_cast<qsizetype>(q.m_fields.size());
    row.values.resize(count);
    row.raw.resize(count);
    return row;
}

CursorRow TableCursor::Impl::readRow(const QVariantList& raw) const
{
    CursorRow row = emptyRow();
    applyStored(row, raw);
    return row;
}

// `raw` must be in column order with at least one entry per column. `row.raw` keeps the value
// exactly as read, which update and delete use to match the row. `row.values` holds the converted
// value the cursor shows.
void TableCursor::Impl::applyStored(CursorRow& row, const QVariantList& raw) const
{
    const SqlDialect& dialect = q.m_connection.dialect();
    for (int column = 0; column < static_cast<int>(columns.size()); ++column) {
        const int field = columns[static_cast<size_t>(column)];
        const QVariant& value = raw.at(column);
        row.raw[field] = value;
        row.values[field] = FieldValues::fromDatabase(dialect, value, q.m_fields[static_cast<size_t>(field)]->def());
    }
}

// Reads every result row first and only then calculates. Calculating inside the loop would let a
// calcFields handler run statements while this result is still being consumed.
std::vector<CursorRow> TableCursor::Impl::fetch(const SqlStatement& statement)
{
    SqlRunner::Result result = run(statement, QStringLiteral("Cannot read the table %1.").arg(q.m_tableName));
    std::vector<CursorRow> result_rows;
    result_rows.reserve(result.rows.size());
    for (const QVariantList& raw : result.rows) {
        result_rows.push_back(readRow(raw));
    }
    // Calculated only once the result is read: handlers may run statements.
    for (CursorRow& row : result_rows) {
        calculate(row);
    }
    return result_rows;
}

// For a detail, a null in any master link value means nothing is read: rows are cleared without a
// query. linkValues is still updated, so followMaster can tell later whether the link has changed.
void TableCursor::Impl::loadHeld()
{
    std::vector<int> linkColumns;
    if (q.m_master) {
        linkValues = masterValues();
        const bool unlinked = std::any_of(linkValues.begin(), linkValues.end(),
                                          [](const QVariant& value) { return value.isNull(); });
        if (unlinked) {
            rows.clear();
            return;
        }
        for (const QString& name : detailFieldNames) {
            linkColumns.push_back(columnOfField[static_cast<size_t>(requireField(name))]);
        }
    }
    rows = fetch(sql->select(linkColumns, linkValues, orderColumns()));
}

// keyColumns are column positions, mapped back to fields through `columns`. The key is built from
// the converted values, not the raw ones.
QVariantList TableCursor::Impl::keyOf(const CursorRow& row) const
{
    QVariantList key;
    for (int column : sql->keyColumns()) {
        key << row.values.at(columns[static_cast<size_t>(column)]);
    }
    return key;
}

QVariantList TableCursor::Impl::columnValues(const CursorRow& row, bool raw) const
{
    QVariantList values;
    for (int field : columns) {
        values << (raw ? row.raw.at(field) : row.values.at(field));
    }
    return values;
}

// A single field goes through the cached index for that field. Several fields fall back to a
// linear scan comparing KeyIndex::keyText on both sides, and missing entries in `values` count as
// null. Returns the first matching row, or -1 when none matches.
int TableCursor::Impl::findRow(const std::vector<int>& fields, const QVariantList& values) const
{
    if (fields.size() == 1) {
        return indexedRow(fields.front(), values.value(0));
    }
    for (int row = 0; row < static_cast<int>(rows.size()); ++row) {
        bool match = true;
        for (size_t i = 0; i < fields.size() && match; ++i) {
            match = KeyIndex::keyText(valueOf(rows[static_cast<size_t>(row)], fields[i]))
                    == KeyIndex::keyText(values.value(static_cast<qsizetype>(i)));
        }
        if (match) {
            return row;
        }
    }
    return -1;
}

namespace {
// Order of two values as the database sorts them (nulls first).
int compareValues(const QVariant& a, const QVariant& b)
{
    // Nulls come first. With a null and a non-null the result is 0 - 1 = -1; two nulls compare
    // equal.
    if (a.isNull() || b.isNull()) {
        return int(!a.isNull()) - int(!b.isNull());
    }
    // QString::compare is case-sensitive, comparing UTF-16 code units.
    if (a.typeId() == QMetaType::QString && b.typeId() == QMetaType::QString) {
        return a.toString().compare(b.toString());
    }
    // Values that cannot be ordered against each other count as equal.
    const QPartialOrdering order = QVariant::compare(a, b);
    return order == QPartialOrdering::Less ? -1 : order == QPartialOrdering::Greater ? 1 : 0;
}
} // namespace

// Returns true only when the current row ends at another index. For example, with rows ordered by
// Name [A, C, D] and row 0 posted as "E": afterPrevious holds (at 0), but C sorts before E, so
// beforeNext fails. The row is taken out, leaving [C, D]; upper_bound places E at 2, current
// becomes 2 and the result is true.
bool TableCursor::Impl::placeCurrentInOrder()
{
    const std::vector<int> order = orderColumns();
    if (order.empty() || current < 0) {
        return false;
    }
    const auto before = [&](const CursorRow& a, const CursorRow& b) {
        for (int column : order) {
            const int field = columns[static_cast<size_t>(column)];
            const int result = compareValues(a.values.at(field), b.values.at(field));
            if (result != 0) {
                return result < 0;
            }
        }
        return false;
    };
    // A row still in order between its neighbours stays where it is: rows
    // equal in the order (rights of one user) do not jump to the end of
    // their group when one of them is posted.
    const size_t at = static_cast<size_t>(current);
    const bool afterPrevious = at == 0 || !before(rows[at], rows[at - 1]);
    const bool beforeNext = at + 1 >= rows.size() || !before(rows[at + 1], rows[at]);
    if (afterPrevious && beforeNext) {
        return false;
    }
    CursorRow row = std::move(rows[static_cast<size_t>(current)]);
    rows.erase(rows.begin() + current);
    // upper_bound needs the remaining rows sorted, which holds because only the current row could
    // be out of place. It lands after any equal rows.
    const auto place = std::upper_bound(rows.begin(), rows.end(), row, before);
    const int target = static_cast<int>(place - rows.begin());
    rows.insert(place, std::move(row));
    const bool moved = target != current;
    current = target;
    return moved;
}

// --- values ---

CursorRow* TableCursor::Impl::activeRow()
{
    // During calcFields or afterWrite the calculation target wins, so value reads and writes there
    // reach that row and not the cursor's current one.
    if (calcTarget) {
        return calcTarget;
    }
    return current >= 0 ? &rows[static_cast<size_t>(current)] : nullptr;
}

// Shares the non-const lookup; nothing is modified through it.
const CursorRow* TableCursor::Impl::activeRow() const { return const_cast<Impl*>(this)->activeRow(); }

// Lookup values are never stored in the row: they are resolved again on every read.
QVariant TableCursor::Impl::valueOf(const CursorRow& row, int field) const
{
    if (q.m_fields[static_cast<size_t>(field)]->kind() == FieldKind::Lookup) {
        return lookupValue(row, field);
    }
    return row.values.at(field);
}

// Gets the code from the key field, which may itself be a lookup, and returns null when that code
// is null. A keyed source is asked by key and given a callback that returns the codes of
// neighbouring rows; the source decides whether to call it. Otherwise the lookup cursor must be
// open and its held rows are searched through the index.
QVariant TableCursor::Impl::lookupValue(const CursorRow& row, int field) const
{
    const Field& lookupField = *q.m_fields[static_cast<size_t>(field)];
    // The key field was defined before this one, so a lookup keyed on
    // another lookup resolves after it and never loops.
    const int codeField = requireField(lookupField.m_keyField);
    const QVariant code = valueOf(row, codeField);
    TableCursor* source = lookupField.m_lookup;
    if (code.isNull()) {
        return {};
    }
    if (KeyedLookupSource* keyed = source->keyedSource()) {
        return keyed
            ->value(lookupField.m_lookupKey, code, lookupField.m_resultField,
                    [this, &row, codeField] { return nearbyValues(row, codeField); })
            .value_or(QVariant());
    }
    if (!source->isActive()) {
        return {};
    }
    const int keyField = source->d->requireField(lookupField.m_lookupKey);
    const int found = source->d->indexedRow(keyField, code);
    if (found < 0) {
        // Emitted on the lookup cursor, not on this one.
        emit source->keyNotFound(code);
        return {};
    }
    return source->d->valueOf(source->d->rows[static_cast<size_t>(found)],
                              source->d->requireField(lookupField.m_resultField));
}

// Returns the field's values for up to 20 rows above and 80 below `row`, excluding it. For
// example, with 300 rows and the row at 10, rows 0–89 are taken except row 10, giving 89 values.
// The result is empty when `row` is not one of the held rows, such as a copy being calculated.
QVariantList TableCursor::Impl::nearbyValues(const CursorRow& row, int field) const
{
    // Grids paint from the top, so most of the rows read together lie below.
    constexpr std::ptrdiff_t Before = 20;
    constexpr std::ptrdiff_t After = 80;
    QVariantList values;
    const CursorRow* base = rows.data();
    if (rows.empty() || &row < base || &row >= base + rows.size()) {
        return values;
    }
    const std::ptrdiff_t at = &row - base;
    const std::ptrdiff_t end = std::min<std::ptrdiff_t>(static_cast<std::ptrdiff_t>(rows.size()), at + After);
    for (std::ptrdiff_t i = std::max<std::ptrdiff_t>(0, at - Before); i < end; ++i) {
        if (i != at) {
            values << valueOf(rows[static_cast<size_t>(i)], field);
        }
    }
    return values;
}

// Builds a field's index on first use and keeps it until invalidateIndexes. For a lookup field, a
// temporary list of rows holding only the shown values is indexed, so searching by a looked-up
// name works.
int TableCursor::Impl::indexedRow(int field, const QVariant& value) const
{
    auto it = indexes.find(field);
    if (it == indexes.end()) {
        it = indexes.emplace(field, KeyIndex()).first;
        if (q.m_fields[static_cast<size_t>(field)]->kind() == FieldKind::Lookup) {
            // Index the shown values, so a lookup on a lookup field works too.
            std::vector<CursorRow> shown(rows.size(), emptyRow());
            for (size_t i = 0; i < rows.size(); ++i) {
                shown[i].values[field] = valueOf(rows[i], field);
            }
            it->second.build(shown, field);
        } else {
            it->second.build(rows, field);
        }
    }
    return it->second.find(value);
}

// Collects lookups keyed on `field`, then the lookups keyed on those, and so on. For example, with
// a lookup CustomerName keyed on Code and a lookup Region keyed on CustomerName, Code gives
// [CustomerName, Region]. The duplicate check stops cycles, and names are compared lower-cased.
std::vector<int> TableCursor::Impl::dependentLookups(int field) const
{
    std::vector<int> result;
    std::vector<int> pending{field};
    while (!pending.empty()) {
        const int source = pending.back();
        pending.pop_back();
        const QString name = q.m_fields[static_cast<size_t>(source)]->name().toLower();
        for (int i = 0; i < static_cast<int>(q.m_fields.size()); ++i) {
            const Field& candidate = *q.m_fields[static_cast<size_t>(i)];
            if (candidate.kind() == FieldKind::Lookup && candidate.m_keyField.toLower() == name
                && std::find(result.begin(), result.end(), i) == result.end()) {
                result.push_back(i);
                pending.push_back(i);
            }
        }
    }
    return result;
}

// Skips the scope entirely when no handler is attached. Only QuietAbort is swallowed; any other
// exception propagates after the scope has reset the target.
void TableCursor::Impl::calculate(CursorRow& row)
{
    if (q.calcFields.isEmpty()) {
        return;
    }
    CalcScope scope(calcTarget, row);
    try {
        q.calcFields();
    } catch (const QuietAbort&) {
        // Nothing to refuse while calculating: the values set so far stand.
    }
}

void TableCursor::Impl::calculateAll()
{
    for (CursorRow& row : rows) {
        calculate(row);
    }
}

// Keeps the values from before the calculation and signals only the calculated fields whose value
// actually changed.
void TableCursor::Impl::recalculateCurrent()
{
    if (current < 0 || q.calcFields.isEmpty()) {
        return;
    }
    CursorRow& row = rows[static_cast<size_t>(current)];
    const QList<QVariant> before = row.values;
    calculate(row);
    for (int i = 0; i < static_cast<int>(q.m_fields.size()); ++i) {
        if (q.m_fields[static_cast<size_t>(i)]->kind() == FieldKind::Calculated
            && !FieldValues::same(before.at(i), row.values.at(i))) {
            emit q.valueChanged(q.m_fields[static_cast<size_t>(i)]->name());
        }
    }
}

// --- writing ---

void TableCursor::Impl::checkRequired(const CursorRow& row) const
{
    // Identity columns are skipped because the server assigns them. The first required field still
    // null throws, named by its display label.
    for (int field : columns) {
        const FieldDef& def = q.m_fields[static_cast<size_t>(field)]->def();
        if (def.required && !def.identity && row.values.at(field).isNull()) {
            throw DatabaseError(QStringLiteral("Field '%1' must have a value")
                                    .arg(q.m_fields[static_cast<size_t>(field)]->displayLabel()));
        }
    }
}

// When the error carries this statement's text, it is thrown again with statement.shown(). Any
// other error passes through unchanged.
SqlRunner::Result TableCursor::Impl::run(const SqlStatement& statement, const QString& failure)
{
    try {
        return SqlRunner::run(q.m_connection, statement, failure);
    } catch (const DatabaseError& error) {
        // Whoever opens the details reads the statement with its values.
        if (error.statement() == statement.text) {
            throw error.withStatement(statement.shown());
        }
        throw;
    }
}

// Selects by the key columns with no ordering and takes the first row, calculated. `used` receives
// the statement so callers can quote it in errors.
std::optional<CursorRow> TableCursor::Impl::readStored(const QVariantList& key, SqlStatement* used)
{
    const SqlStatement statement = sql->select(sql->keyColumns(), key, {});
    if (used) {
        *used = statement;
    }
    std::vector<CursorRow> found = fetch(statement);
    if (found.empty()) {
        return std::nullopt;
    }
    return std::move(found.front());
}

// Always throws. Without a key it reports a change with no details. With a key it re-reads the
// row: a row that is gone is reported as deleted, otherwise each column whose stored value differs
// from the value read is listed. The value this user typed is added when it differs from the value
// read.
void TableCursor::Impl::throwConflict(const SqlStatement& statement, const CursorRow& read, const CursorRow* typed)
{
    if (!sql->hasKey()) {
        throw DatabaseError::changed(&q, {}, statement.shown());
    }
    const std::optional<CursorRow> stored = readStored(keyOf(read));
    if (!stored) {
        throw DatabaseError::deleted(&q, statement.shown());
    }
    std::vector<DatabaseError::FieldDifference> differences;
    for (int field : columns) {
        if (FieldValues::same(read.values.at(field), stored->values.at(field))) {
            continue;
        }
        const Field& f = *q.m_fields[static_cast<size_t>(field)];
        DatabaseError::FieldDifference difference;
        difference.field = f.name();
        difference.label = f.displayLabel();
        difference.read = read.values.at(field);
        difference.stored = stored->values.at(field);
        if (typed && !FieldValues::same(typed->values.at(field), read.values.at(field))) {
            difference.typed = typed->values.at(field);
            difference.typedByUser = true;
        }
        differences.push_back(std::move(difference));
    }
    throw DatabaseError::changed(&q, std::move(differences), statement.shown());
}

void TableCursor::Impl::replaceCurrent(CursorRow stored)
{
    CursorRow& row = rows[static_cast<size_t>(current)];
    // Worked out before the row is overwritten: afterwards the old link values are gone. Details
    // follow only when a value they link on changed.
    const bool linkMoved = [&] {
        for (const TableCursor* detail : details) {
            for (const QString& name : detail->d->masterFieldNames) {
                const int field = requireField(name);
                if (!FieldValues::same(row.values.at(field), stored.values.at(field))) {
                    return true;
                }
            }
        }
        return false;
    }();
    // Identical values and raw values mean nothing is emitted and the indexes are kept.
    if (row.values == stored.values && row.raw == stored.raw) {
        return;
    }
    row = std::move(stored);
    invalidateIndexes();
    emit q.rowChanged(current);
    emit q.currentChanged();
    if (linkMoved) {
        notifyDetails(false);
    }
}

void TableCursor::Impl::dropCurrent()
{
    // The key is taken before the erase. `current` then clamps to the new last row, or -1 when the
    // table becomes empty. A windowed cursor lets the window find the position near that key.
    const QVariantList key = keyOf(rows[static_cast<size_t>(current)]);
    rows.erase(rows.begin() + current);
    current = std::min(current, static_cast<int>(rows.size()) - 1);
    if (window) {
        current = window->around(rows, key);
    }
    invalidateIndexes();
    emit q.rowsChanged();
    emit q.currentChanged();
    notifyDetails(false);
    // A refusal by afterScroll is ignored: the row is already gone.
    runAfter(q.afterScroll);
}

void TableCursor::Impl::freshenCurrent()
{
    // Nothing can be re-read without a key or a current row.
    if (!sql->hasKey() || current < 0) {
        return;
    }
    SqlStatement statement;
    std::optional<CursorRow> stored = readStored(keyOf(rows[static_cast<size_t>(current)]), &statement);
    if (!stored) {
        // The row is removed from the held rows before the deleted error is thrown.
        dropCurrent();
        throw DatabaseError::deleted(&q, statement.shown());
    }
    replaceCurrent(std::move(*stored));
}

// True only for an open master that is not inserting, has a current row and has a keyed table.
bool TableCursor::Impl::masterIsStored() const
{
    const TableCursor* master = q.m_master;
    return master && master->isActive() && master->m_state != State::Insert && master->d->current >= 0
           && master->d->sql && master->d->sql->hasKey();
}

// Three outcomes. A dialect returning rows applies the stored row directly. Otherwise the identity
// is queried and the row is read back by key. Failing that, raw is built from the typed values.
// For example, with Id as a null identity and Name "A", only Name is inserted.
void TableCursor::Impl::writeInsert(CursorRow& row)
{
    std::vector<int> written;
    QVariantList values;
    for (int column = 0; column < static_cast<int>(columns.size()); ++column) {
        const QVariant& value = row.values.at(columns[static_cast<size_t>(column)]);
        // Null columns are left out, so the server's defaults and identities apply.
        if (!value.isNull()) {
            written.push_back(column);
            values << value;
        }
    }
    const SqlStatement statement = sql->insert(written, values);
    const QString failure = QStringLiteral("Cannot store the new record in %1.").arg(q.m_tableName);
    SqlRunner::Result result = run(statement, failure);
    if (sql->returnsRows()) {
        if (result.rows.empty()) {
            throw DatabaseError(failure, QString(), statement.shown());
        }
        applyStored(row, result.rows.front());
        return;
    }
    // Without RETURNING: ask for the identity, then read the row back by key.
    for (int field : columns) {
        if (q.m_fields[static_cast<size_t>(field)]->def().identity && row.values.at(field).isNull()) {
            SqlStatement identity{q.m_connection.dialect().lastIdentityStatement(), {}};
            // Called on SqlRunner directly, so an error keeps the statement text it was raised
            // with.
            const SqlRunner::Result id = SqlRunner::run(q.m_connection, identity, failure);
            if (!id.rows.empty()) {
                row.values[field] = FieldValues::normalize(id.rows.front().value(0),
                                                           q.m_fields[static_cast<size_t>(field)]->def());
            }
        }
    }
    if (sql->hasKey()) {
        QVariantList key = keyOf(row);
        const SqlRunner::Result stored = SqlRunner::run(q.m_connection, sql->select(sql->keyColumns(), key, {}), failure);
        if (!stored.rows.empty()) {
            applyStored(row, stored.rows.front());
            return;
        }
    }
    for (int field : columns) {
        row.raw[field] = q.m_connection.dialect().toDatabase(row.values.at(field),
                                                             q.m_fields[static_cast<size_t>(field)]->type());
    }
}

// Applies only to tables with neither a key nor a row identity. All raw values are counted: two
// identical rows give a count of 2 and are refused, because the update or delete would hit both.
// An empty count result lets the write go on.
void TableCursor::Impl::refuseAmbiguousRow(const CursorRow& row)
{
    if (sql->hasKey() || sql->hasRowIdentity()) {
        return;
    }
    const SqlStatement count = sql->countMatching(columnValues(row, true));
    const SqlRunner::Result result =
        SqlRunner::run(q.m_connection, count, QStringLiteral("Cannot check the record in %1.").arg(q.m_tableName));
    if (!result.rows.empty() && result.rows.front().value(0).toInt() > 1) {
        throw DatabaseError(
            QStringLiteral("The record cannot be changed alone: other rows of %1 hold exactly the same values.")
                .arg(q.m_tableName));
    }
}

// Only changed columns are set, while the WHERE holds every raw value as read, so any change by
// another user makes it miss. With nothing changed no statement runs and no ambiguity check is
// made. Zero affected rows, or no returned row, goes to throwConflict.
void TableCursor::Impl::writeUpdate(CursorRow& row, const CursorRow& before)
{
    std::vector<int> changed;
    QVariantList values;
    for (int column = 0; column < static_cast<int>(columns.size()); ++column) {
        const int field = columns[static_cast<size_t>(column)];
        if (!FieldValues::same(row.values.at(field), before.values.at(field))) {
            changed.push_back(column);
            values << row.values.at(field);
        }
    }
    if (changed.empty()) {
        return;
    }
    refuseAmbiguousRow(before);
    const SqlStatement statement = sql->update(changed, values, columnValues(before, true));
    const QString failure = QStringLiteral("Cannot store the record in %1.").arg(q.m_tableName);
    const SqlRunner::Result result = run(statement, failure);
    if (sql->returnsRows()) {
        if (result.rows.empty()) {
            throwConflict(statement, before, &row);
        }
        applyStored(row, result.rows.front());
        return;
    }
    if (result.rowsAffected == 0) {
        throwConflict(statement, before, &row);
    }
    // Without returned rows, raw is rebuilt from the written values, so the next update or delete
    // matches what was just stored.
    for (int field : columns) {
        row.raw[field] = q.m_connection.dialect().toDatabase(row.values.at(field),
                                                             q.m_fields[static_cast<size_t>(field)]->type());
    }
}

void TableCursor::Impl::writeDelete(const CursorRow& row)
{
    refuseAmbiguousRow(row);
    const SqlStatement statement = sql->remove(columnValues(row, true));
    const SqlRunner::Result result =
        run(statement, QStringLiteral("Cannot delete the record from %1.").arg(q.m_tableName));
    if (result.rowsAffected == 0) {
        // No typed row is passed, so the conflict lists only the values read and stored.
        throwConflict(statement, row, nullptr);
    }
}

// --- states and events ---

TableCursor::Impl::Snapshot TableCursor::Impl::snapshot() const
{
    // Copies the whole current row, so a handler's edits to it can be undone.
    Snapshot s{q.m_state, q.m_modified, current, rows.size(), {}};
    if (current >= 0) {
        s.row = rows[static_cast<size_t>(current)];
    }
    return s;
}

void TableCursor::Impl::restore(const Snapshot& s)
{
    bool rowRestored = false;
    // The row is put back only when the row count is unchanged and the index fits. If a handler
    // added or removed rows, only position, state and the modified flag are restored.
    if (rows.size() == s.rowCount && s.current >= 0 && s.current < static_cast<int>(rows.size())) {
        CursorRow& row = rows[static_cast<size_t>(s.current)];
        rowRestored = row.values != s.row.values;
        row = s.row;
    }
    const bool moved = current != s.current;
    current = s.current;
    q.m_modified = s.modified;
    setState(s.state);
    if (rowRestored || moved) {
        invalidateIndexes();
        emit q.currentChanged();
    }
}

// QuietAbort restores and returns false. Any other exception restores and propagates.
bool TableCursor::Impl::runBefore(const Event& event)
{
    const Snapshot before = snapshot();
    try {
        event();
    } catch (const QuietAbort&) {
        restore(before);
        return false;
    } catch (...) {
        restore(before);
        throw;
    }
    return true;
}

// Nothing is restored, since the operation has already happened. QuietAbort only turns into false,
// and other exceptions propagate.
bool TableCursor::Impl::runAfter(const Event& event)
{
    try {
        event();
    } catch (const QuietAbort&) {
        return false;
    }
    return true;
}

bool TableCursor::Impl::runAfterWrite(const CursorRow& written)
{
    // Handlers read the values just written, whatever the held row shows.
    CursorRow copy = written;
    // The handlers read a copy of the written row, so they see the stored values even when the
    // held row differs.
    CalcScope scope(calcTarget, copy);
    try {
        q.afterWrite();
    } catch (const QuietAbort&) {
        return false;
    }
    return true;
}

void TableCursor::Impl::setState(State state)
{
    // Signals only a real change of state.
    if (q.m_state != state) {
        q.m_state = state;
        emit q.stateChanged(state);
    }
}

bool TableCursor::Impl::endEditing()
{
    if (!q.isEditing()) {
        return true;
    }
    // Posts when modified, otherwise cancels, and returns what that call returned.
    return q.m_modified ? q.post() : q.cancel();
}

// Order: check the cursor is open, end this cursor's edit, end its details' edits, run
// beforeScroll, and only then compute the target, so it reflects whatever the handler did. A
// negative target returns false after beforeScroll has already run. afterScroll always runs, and
// its refusal is ignored.
bool TableCursor::Impl::moveTo(const std::function<int()>& target)
{
    requireActive();
    if (!endEditing() || !resolveDetails()) {
        return false;
    }
    if (!runBefore(q.beforeScroll)) {
        return false;
    }
    const int row = target();
    if (row < 0) {
        return false;
    }
    const bool moved = row != current;
    current = row;
    if (moved) {
        emit q.currentChanged();
        notifyDetails(false);
    }
    runAfter(q.afterScroll);
    return true;
}

void TableCursor::Impl::requireActive() const
{
    if (!q.isActive()) {
        throw DatabaseError(QStringLiteral("The table %1 is not open.").arg(q.m_tableName));
    }
}

void TableCursor::Impl::requireModifiable() const
{
    if (q.m_readOnly) {
        throw DatabaseError(QStringLiteral("The table %1 is read-only.").arg(q.m_tableName));
    }
}

void TableCursor::Impl::requireRecord() const
{
    if (current < 0) {
        throw DatabaseError(QStringLiteral("The table %1 has no current record.").arg(q.m_tableName));
    }
}

// --- master-detail ---

QVariantList TableCursor::Impl::masterValues() const
{
    QVariantList values;
    for (const QString& name : masterFieldNames) {
        // Yields one entry per master field name, null when there is no master or it is closed.
        values << (q.m_master && q.m_master->isActive() ? q.m_master->value(name) : QVariant());
    }
    return values;
}

void TableCursor::Impl::fillLinkFields(CursorRow& row) const
{
    if (!q.m_master) {
        return;
    }
    const QVariantList values = masterValues();
    for (int i = 0; i < detailFieldNames.size(); ++i) {
        const int field = requireField(detailFieldNames.at(i));
        // Normalised to the detail field's own definition; a missing master value becomes null.
        row.values[field] = FieldValues::normalize(values.value(i), q.m_fields[static_cast<size_t>(field)]->def());
    }
}

bool TableCursor::Impl::resolveDetails()
{
    for (TableCursor* detail : details) {
        // Stops at the first refusal; details already posted before it stay posted.
        if (detail->isEditing() && !(detail->isModified() ? detail->post() : detail->cancel())) {
            return false;
        }
    }
    return true;
}

void TableCursor::Impl::notifyDetails(bool force)
{
    // Every detail follows, even after one could not read its rows: none
    // may keep the lines of the record the master left.
    std::optional<DatabaseError> failure;
    // Only the first error is kept and thrown after every detail has followed.
    for (TableCursor* detail : details) {
        try {
            detail->d->followMaster(force);
        } catch (const DatabaseError& error) {
            if (!failure) {
                failure = error;
            }
        }
    }
    if (failure) {
        throw *failure;
    }
}

void TableCursor::Impl::followMaster(bool force)
{
    // A pending row here was posted or cancelled by the master before it
    // changed; one still open was started by a handler on purpose and stays.
    if (!q.isActive() || q.isEditing()) {
        return;
    }
    const QVariantList values = masterValues();
    // Without `force`, equal link values mean no re-read.
    if (!force && values.size() == linkValues.size()
        && std::equal(values.begin(), values.end(), linkValues.begin(), FieldValues::same)) {
        return;
    }
    try {
        loadHeld();
    } catch (const DatabaseError&) {
        // Empty rather than another record's lines; read again on the next
        // follow (the link values no longer match) or refresh.
        rows.clear();
        linkValues.clear();
        current = -1;
        invalidateIndexes();
        emit q.rowsChanged();
        emit q.currentChanged();
        // Sub-details are forced to follow so they empty too. Their error would be the same
        // failure, so it is dropped and the original is thrown.
        try {
            notifyDetails(true);
        } catch (const DatabaseError&) {
            // The same failure, already on its way.
        }
        throw;
    }
    current = rows.empty() ? -1 : 0;
    invalidateIndexes();
    emit q.rowsChanged();
    emit q.currentChanged();
    // Forced because this cursor's rows were re-read, even when the first row's link values match
    // the old ones.
    notifyDetails(true);
    runAfter(q.afterScroll);
}

} // namespace torvel
