/*
 * Serves query results to the grid in one of three ways. Results can be read fully into m_rows
 * (fetch, setResult), or come through a PagedQuery, either Growing or Counted. A Growing result
 * appends windows as the view asks for more. A Counted result knows only its row count and reads
 * fixed windows on demand into a small cache. Grid columns map to result columns through
 * m_columnMap, which resolveColumns rebuilds inside each reset once rows are there. In paged mode,
 * sorts and filters are stored, pushed to the PagedQuery, and followed by reloadPaged; database
 * errors raised while painting or scrolling are shown later instead of thrown.
 */
#include "QueryResultModel.h"

#include "GridFilterSql.h"
#include "GridValueFormat.h"
#include "Prompter.h"

#include "dataset/DatabaseError.h"
#include "dataset/PagedQuery.h"
#include "dataset/Query.h"

#include <QTimer>
#include <algorithm>
#include <optional>

namespace torvel {

QueryResultModel::QueryResultModel(QObject* parent) : GridSourceModel(parent) {}

QueryResultModel::~QueryResultModel() = default;

void QueryResultModel::fetch(Query& query)
{
    // Clears first, so the view never sees old rows under new columns.
    clear();
    if (!query.isActive()) {
        query.open();
    }
    const QStringList names = query.columnNames();
    std::vector<std::optional<FieldType>> types;
    for (const QString& name : names) {
        // Declared types are keyed by lower-case name. A declared column is read by name with its
        // type; any other column is read by position as the driver gives it.
        const auto it = m_declaredTypes.constFind(name.toLower());
        types.push_back(it == m_declaredTypes.constEnd() ? std::nullopt : std::optional<FieldType>(*it));
    }
    std::vector<QVariantList> rows;
    while (query.next()) {
        QVariantList row;
        row.reserve(names.size());
        for (int i = 0; i < names.size(); ++i) {
            row.append(types[i] ? query.value(names[i], *types[i]) : query.value(i));
        }
        rows.push_back(std::move(row));
    }
    setResult(names, std::move(rows));
}

void QueryResultModel::setFieldType(const QString& column, FieldType type)
{
    m_declaredTypes.insert(column.toLower(), type);
}

void QueryResultModel::setResult(const QStringList& columnNames, std::vector<QVariantList> rows)
{
    beginResetModel();
    // An in-memory result drops any paged query along with its windows, sort and filters; rowCount
    // then counts m_rows.
    m_paged.reset();
    m_windows.clear();
    m_windowUse.clear();
    m_sourceOrder.reset();
    m_sourceFilters.clear();
    m_sourceFilterValues.clear();
    m_resultColumns = columnNames;
    m_rows = std::move(rows);
    if (columns().isEmpty()) {
        QList<Column> all;
        for (const QString& name : columnNames) {
            all.append(Column{name, {}, {}, {}});
        }
        // setColumns() resets too; nested resets are not allowed, so set them after this one.
        endResetModel();
        setColumns(all);
        beginResetModel();
    }
    resolveColumns();
    m_currentRow = m_rows.empty() ? -1 : 0;
    endResetModel();
    emit currentRowChanged(m_currentRow);
}

void QueryResultModel::clear()
{
    beginResetModel();
    m_rows.clear();
    m_paged.reset();
    m_windows.clear();
    m_windowUse.clear();
    m_countedRows = 0;
    m_atEnd = true;
    m_sourceOrder.reset();
    m_sourceFilters.clear();
    m_sourceFilterValues.clear();
    m_currentRow = -1;
    endResetModel();
    emit currentRowChanged(m_currentRow);
}

// --- paged results ---

void QueryResultModel::openPaged(std::unique_ptr<PagedQuery> query, Paging paging, const QString& keyColumn)
{
    clear();
    // Declared types go to the query before it reads anything, so paged values arrive typed like
    // fetched ones.
    for (auto it = m_declaredTypes.cbegin(); it != m_declaredTypes.cend(); ++it) {
        query->setColumnType(it.key(), it.value());
    }
    m_paged = std::move(query);
    m_paging = paging;
    m_keyColumn = keyColumn;
    try {
        m_resultColumns = m_paged->columnNames();
        if (columns().isEmpty()) {
            QList<Column> all;
            for (const QString& name : std::as_const(m_resultColumns)) {
                all.append(Column{name, {}, {}, {}});
            }
            setColumns(all);
        }
        beginResetModel();
        // The inner handler ends the open reset before rethrowing, keeping begin and end balanced.
        // The outer handler then clears, which drops the paged query, so a failed open leaves an
        // empty model.
        try {
            applyPagedOrder();
            if (m_paging == Paging::Growing) {
                readFirstWindow();
            } else {
                // A Counted result reads no rows here; rowAt reads them window by window.
                m_countedRows = m_paged->count();
            }
        } catch (const DatabaseError&) {
            endResetModel();
            throw;
        }
        // Runs after the first read so detectType sees rows; for a Counted result this reads
        // window 0 through rowAt.
        resolveColumns();
        m_currentRow = rowCount() > 0 ? 0 : -1;
        endResetModel();
        emit currentRowChanged(m_currentRow);
    } catch (const DatabaseError&) {
        clear();
        throw;
    }
}

// Sorted reads use their own window size.
int QueryResultModel::growingWindowRows() const { return m_sourceOrder ? SortedWindowRows : WindowRows; }

void QueryResultModel::readFirstWindow()
{
    m_rows = m_paged->read(0, growingWindowRows());
    // A short read means the database has no more rows.
    m_atEnd = int(m_rows.size()) < growingWindowRows();
}

// The database's order: the header's sort key, then what keeps windows
// apart where rows tie. A Growing result without a sort keeps the
// statement's own order, which costs nothing to start reading.
void QueryResultModel::applyPagedOrder()
{
    QList<PagedQuery::SortKey> keys;
    if (m_sourceOrder) {
        // The sort column is a grid column. An out-of-range or unmapped column gives no sort key.
        const int resultColumn = m_sourceOrder->column < int(m_columnMap.size()) && m_sourceOrder->column >= 0
                                     ? m_columnMap[m_sourceOrder->column]
                                     : -1;
        if (resultColumn >= 0) {
            keys << PagedQuery::SortKey{resultColumn, m_sourceOrder->order};
        }
    }
    QList<int> tieBreak;
    // Counted results get a tie-break even when unsorted, since each of their windows is a
    // separate read by offset.
    if (!keys.isEmpty() || m_paging == Paging::Counted) {
        const int key = m_keyColumn.isEmpty() ? -1 : resultIndex(m_keyColumn);
        if (key >= 0) {
            tieBreak << key;
        } else {
            // The leading columns tell nearly every row apart. With many
            // more ORDER BY terms SQLite stops reading the sort column's
            // index and sorts the whole result (measured: 25 terms on a
            // million rows, 2.4 s instead of 0.02 s).
            constexpr int MostTieBreakColumns = 16;
            for (int i = 0; i < std::min(int(m_resultColumns.size()), MostTieBreakColumns); ++i) {
                tieBreak << i;
            }
        }
    }
    m_paged->setOrder(keys, tieBreak);
}

void QueryResultModel::reloadPaged(const QVariantList& keepRow)
{
    applyPagedOrder();
    beginResetModel();
    m_rows.clear();
    m_windows.clear();
    m_windowUse.clear();
    m_currentRow = -1;
    try {
        if (m_paging == Paging::Growing) {
            readFirstWindow();
            m_currentRow = m_rows.empty() ? -1 : 0;
        } else {
            m_countedRows = m_paged->count();
            // Finds the old current row again by counting the rows before its values, then clamps.
            // Example: with 50 rows, an old row sorting after all of them gives 50, clamped to 49.
            m_currentRow = m_countedRows == 0 ? -1 : (keepRow.isEmpty() ? 0 : std::min(m_paged->countBefore(keepRow), m_countedRows - 1));
        }
    } catch (const DatabaseError&) {
        // On failure the model ends up empty but consistent: zero rows, nothing left to fetch, and
        // no current row. The view is told before the error is rethrown.
        m_countedRows = 0;
        m_atEnd = true;
        endResetModel();
        emit currentRowChanged(m_currentRow);
        throw;
    }
    endResetModel();
    emit currentRowChanged(m_currentRow);
}

const QVariantList* QueryResultModel::rowAt(int row) const
{
    if (row < 0 || row >= rowCount()) {
        return nullptr;
    }
    // Growing and in-memory results hold all their rows in m_rows.
    if (!m_paged || m_paging == Paging::Growing) {
        return &m_rows[row];
    }
    // Example: row 2 * WindowRows + 5 lies in window 2, at slot 5.
    const int window = row / WindowRows;
    auto found = m_windows.find(window);
    if (found == m_windows.end()) {
        std::vector<QVariantList> rows;
        try {
            rows = m_paged->read(window * WindowRows, WindowRows);
        } catch (const DatabaseError& error) {
            // Rows are asked for while the grid paints: the error is shown
            // once the painting is done, and the window stays empty.
            reportLater(error.message(), error.serverMessage());
        }
        // m_windowUse lists windows from least to most recently used. The oldest is dropped once
        // KeptWindows are held.
        if (int(m_windowUse.size()) >= KeptWindows) {
            m_windows.erase(m_windowUse.front());
            m_windowUse.erase(m_windowUse.begin());
        }
        // A failed read still stores an empty window, so the same window is not read again until
        // it is evicted or the result reloads.
        found = m_windows.emplace(window, std::move(rows)).first;
    }
    const auto use = std::find(m_windowUse.begin(), m_windowUse.end(), window);
    if (use != m_windowUse.end()) {
        m_windowUse.erase(use);
    }
    // Moves this window to the most recently used end.
    m_windowUse.push_back(window);
    const int inWindow = row - window * WindowRows;
    // Null when the window came back short, as after a failed read.
    return inWindow < int(found->second.size()) ? &found->second[inWindow] : nullptr;
}

void QueryResultModel::reportLater(const QString& message, const QString& server) const
{
    // The model is the timer's context object, so the message is dropped if the model is destroyed
    // first. Only the two texts reach the dialog.
    QTimer::singleShot(0, const_cast<QueryResultModel*>(this),
                       [message, server] { Prompter::current().error(DatabaseError(message, server)); });
}

bool QueryResultModel::canFetchMore(const QModelIndex& parent) const
{
    // Only a flat, Growing, unfinished result has more to fetch.
    return !parent.isValid() && m_paged && m_paging == Paging::Growing && !m_atEnd;
}

void QueryResultModel::fetchMore(const QModelIndex& parent)
{
    if (!canFetchMore(parent)) {
        return;
    }
    std::vector<QVariantList> rows;
    try {
        // Reads on from the rows already held.
        rows = m_paged->read(int(m_rows.size()), growingWindowRows());
    } catch (const DatabaseError& error) {
        m_atEnd = true;   // no retry on every scroll; the next "Query" reads again
        reportLater(error.message(), error.serverMessage());
        return;
    }
    // Fewer rows than asked for marks the end.
    const bool last = int(rows.size()) < growingWindowRows();
    if (!rows.empty()) {
        // Still incomplete while the rows arrive: views add them instead of starting over.
        const int first = int(m_rows.size());
        beginInsertRows({}, first, first + int(rows.size()) - 1);
        std::move(rows.begin(), rows.end(), std::back_inserter(m_rows));
        endInsertRows();
    }
    m_atEnd = last;
}

// Counted results never count as complete, because they hold only windows.
bool QueryResultModel::isComplete() const { return !m_paged || (m_paging == Paging::Growing && m_atEnd); }

bool QueryResultModel::fetchRemaining(const std::function<bool(int)>& progress)
{
    if (isComplete()) {
        return true;
    }
    constexpr int ProgressStep = 1000;
    // progress is called with 0 first, then at every 1000th row, then with the final count; false
    // at any point cancels. Example: 2500 rows give calls with 0, 1000, 2000 and 2500.
    if (progress && !progress(0)) {
        return false;
    }
    std::vector<QVariantList> rows;
    // A Growing result reads on from what it holds; a Counted result reads again from the start.
    const int offset = m_paging == Paging::Growing ? int(m_rows.size()) : 0;
    const bool read = m_paged->readFrom(offset, [&](QVariantList&& row) {
        rows.push_back(std::move(row));
        return !progress || rows.size() % ProgressStep != 0 || progress(int(rows.size()));
    });
    if (!read || (progress && !progress(int(rows.size())))) {
        return false;   // what was read goes; the grid is as it was
    }
    if (m_paging == Paging::Growing) {
        if (!rows.empty()) {
            const int first = int(m_rows.size());
            beginInsertRows({}, first, first + int(rows.size()) - 1);
            std::move(rows.begin(), rows.end(), std::back_inserter(m_rows));
            endInsertRows();
        }
        m_atEnd = true;
        return true;
    }
    // Counted: the same rows in the same order, now all held.
    beginResetModel();
    m_rows = std::move(rows);
    m_windows.clear();
    m_windowUse.clear();
    // The Counted result becomes a complete Growing one, so rowAt and rowCount use m_rows from now
    // on. The current row clamps to the last row, or to -1 when there are no rows.
    m_paging = Paging::Growing;
    m_atEnd = true;
    m_currentRow = std::min(m_currentRow, int(m_rows.size()) - 1);
    endResetModel();
    emit currentRowChanged(m_currentRow);
    return true;
}

bool QueryResultModel::sortAtSource(int column, Qt::SortOrder order)
{
    if (isComplete()) {
        return false;
    }
    // Refuses grid columns that are not in the result. A column below 0 removes the source sort.
    if (column >= 0 && (column >= int(m_columnMap.size()) || m_columnMap[column] < 0)) {
        return false;
    }
    QVariantList keep;
    // A Counted result keeps the current row's values so that reloadPaged can find its new
    // position.
    if (m_paging == Paging::Counted && m_currentRow >= 0) {
        if (const QVariantList* row = rowAt(m_currentRow)) {
            keep = *row;
        }
    }
    if (column < 0) {
        m_sourceOrder.reset();
    } else {
        m_sourceOrder = SourceOrder{column, order};
    }
    reloadPaged(keep);
    return true;
}

std::optional<GridSourceModel::SourceOrder> QueryResultModel::sourceOrder() const { return m_sourceOrder; }

bool QueryResultModel::filterAtSource(int column, const GridColumnFilter* filter)
{
    if (!m_paged || m_paging != Paging::Counted || column < 0 || column >= int(m_columnMap.size())
        || m_columnMap[column] < 0) {
        return false;
    }
    if (filter) {
        // A filter refers to the result column's name in brackets. The per-column prefix keeps the
        // parameter names of different columns apart once all conditions are combined.
        const QString reference = QLatin1Char('[') + m_resultColumns.at(m_columnMap[column]) + QLatin1Char(']');
        const auto condition = GridFilterSql::condition(*filter, reference, fieldType(column),
                                                        QStringLiteral("filter%1_").arg(column));
        // A filter that yields no condition is refused, and the existing filters stay as they are.
        if (!condition) {
            return false;
        }
        m_sourceFilters.insert(column, condition->text);
        m_sourceFilterValues.insert(column, condition->parameters);
    } else {
        m_sourceFilters.remove(column);
        m_sourceFilterValues.remove(column);
    }
    QStringList texts;
    QVariantMap values;
    // All stored conditions and their parameters are sent again each time; QVariantMap::insert
    // merges each column's parameter map.
    for (auto it = m_sourceFilters.cbegin(); it != m_sourceFilters.cend(); ++it) {
        texts << it.value();
        values.insert(m_sourceFilterValues.value(it.key()));
    }
    m_paged->setConditions(texts, values);
    // After filtering, the current row restarts at the first row.
    reloadPaged({});
    return true;
}

std::optional<QStringList> QueryResultModel::distinctTextsAtSource(int column)
{
    if (!m_paged || m_paging != Paging::Counted || column < 0 || column >= int(m_columnMap.size())
        || m_columnMap[column] < 0) {
        return std::nullopt;
    }
    constexpr int MostTexts = 1000;
    // The texts the other columns' filters let through.
    QStringList others;
    QVariantMap otherValues;
    QStringList all;
    QVariantMap allValues;
    // Builds two condition sets, one with all filters and one with all but this column's own, so
    // the list also offers values that its own filter hides.
    for (auto it = m_sourceFilters.cbegin(); it != m_sourceFilters.cend(); ++it) {
        all << it.value();
        allValues.insert(m_sourceFilterValues.value(it.key()));
        if (it.key() != column) {
            others << it.value();
            otherValues.insert(m_sourceFilterValues.value(it.key()));
        }
    }
    m_paged->setConditions(others, otherValues);
    QVariantList values;
    try {
        values = m_paged->distinctValues(m_columnMap[column], MostTexts);
    } catch (const DatabaseError&) {
        // The full conditions are restored on both paths, so the query keeps every filter.
        m_paged->setConditions(all, allValues);
        throw;
    }
    m_paged->setConditions(all, allValues);
    QStringList texts;
    for (const QVariant& value : std::as_const(values)) {
        const QString text = GridValueFormat::text(value, displayFormat(column));
        // Different values can format to the same text. Empty and repeated texts are dropped, and
        // the rest keep the order the database returned them in.
        if (!text.isEmpty() && !texts.contains(text)) {
            texts << text;
        }
    }
    return texts;
}

bool QueryResultModel::locate(QStringView column, const QVariant& value)
{
    const int resultColumn = resultIndex(column);
    if (resultColumn < 0) {
        return false;
    }
    // Held rows are compared as strings and the first match wins. A Growing paged result searches
    // only the rows already read.
    if (!m_paged || m_paging == Paging::Growing) {
        const QString text = value.toString();
        for (int row = 0; row < int(m_rows.size()); ++row) {
            if (m_rows[row].value(resultColumn).toString() == text) {
                return setCurrentRow(row);
            }
        }
        return false;
    }
    const QVariantList row = m_paged->findRow(resultColumn, value);
    if (row.isEmpty()) {
        return false;
    }
    // The found row's position is the number of rows before it.
    return setCurrentRow(m_paged->countBefore(row));
}

int QueryResultModel::findPrefix(const QString& text)
{
    // Needs an ascending source sort, so that rows starting with the text come after every smaller
    // row.
    if (!m_paged || m_paging != Paging::Counted || !m_sourceOrder || m_sourceOrder->order != Qt::AscendingOrder
        || text.isEmpty()) {
        return -1;
    }
    const int column = m_sourceOrder->column;
    const int resultColumn = m_columnMap[column];
    // The database may order letter case apart: the text as typed, then
    // with a capital, then in capitals.
    const QStringList tries{text, text.left(1).toUpper() + text.mid(1), text.toUpper()};
    // Example: "smi" is tried as "smi", then "Smi", then "SMI".
    for (const QString& attempt : tries) {
        QVariantList row;
        for (int i = 0; i < m_resultColumns.size(); ++i) {
            row << (i == resultColumn ? QVariant(attempt) : QVariant());
        }
        // The probe row carries only the sort column. The count before it is the first candidate
        // position, which must then start with the text, ignoring case.
        const int position = m_paged->countBefore(row, 1);
        if (position < m_countedRows
            && GridValueFormat::text(valueAt(position, column)).startsWith(text, Qt::CaseInsensitive)) {
            return position;
        }
    }
    return -1;
}

// --- columns and values ---

int QueryResultModel::resultIndex(QStringView column) const
{
    for (int i = 0; i < m_resultColumns.size(); ++i) {
        // Case-insensitive comparison; returns the first match, or -1 when there is none.
        if (column.compare(m_resultColumns[i], Qt::CaseInsensitive) == 0) {
            return i;
        }
    }
    return -1;
}

void QueryResultModel::resolveColumns()
{
    m_columnMap.clear();
    m_columnTypes.clear();
    for (const Column& column : columns()) {
        // Grid columns missing from the result get -1, and their detected type falls back to
        // String.
        m_columnMap.push_back(resultIndex(column.field));
        m_columnTypes.push_back(detectType(m_columnMap.back()));
    }
}

void QueryResultModel::columnsChanged() { resolveColumns(); }

QVariant QueryResultModel::value(int row, QStringView column) const
{
    const int index = resultIndex(column);
    const QVariantList* values = index < 0 ? nullptr : rowAt(row);
    return values ? values->value(index) : QVariant();
}

QVariant QueryResultModel::valueAt(int row, int column) const
{
    if (column < 0 || column >= static_cast<int>(m_columnMap.size()) || m_columnMap[column] < 0) {
        return {};
    }
    const QVariantList* values = rowAt(row);
    return values ? values->value(m_columnMap[column]) : QVariant();
}

FieldType QueryResultModel::fieldType(int column) const
{
    // A declared type wins over the detected one; unknown columns read as String.
    const auto declared = m_declaredTypes.constFind(fieldName(column).toLower());
    if (declared != m_declaredTypes.constEnd()) {
        return *declared;
    }
    return column >= 0 && column < static_cast<int>(m_columnTypes.size()) ? m_columnTypes[column] : FieldType::String;
}

FieldType QueryResultModel::detectType(int resultColumn) const
{
    // The first value that is not NULL tells the column's type (of a paged
    // result, among its first rows).
    const int rows = m_paged ? std::min(rowCount(), WindowRows) : rowCount();
    for (int row = 0; row < rows && resultColumn >= 0; ++row) {
        const QVariantList* values = rowAt(row);
        // A missing row, such as one from a failed window, ends the search.
        if (!values) {
            break;
        }
        const QVariant& value = values->at(resultColumn);
        if (value.isNull()) {
            continue;
        }
        // DateTime is tested first, and Double/Float comes before the wider numeric test, which
        // gives Integer.
        if (GridValueFormat::isDateTime(value)) {
            return FieldType::DateTime;
        }
        if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float) {
            return FieldType::Float;
        }
        if (GridValueFormat::isNumeric(value)) {
            return FieldType::Integer;
        }
        if (value.typeId() == QMetaType::Bool) {
            return FieldType::Boolean;
        }
        return FieldType::String;
    }
    return FieldType::String;
}

bool QueryResultModel::setCurrentRow(int row)
{
    if (row < 0 || row >= rowCount()) {
        return false;
    }
    // Signals only on a real change; any valid row returns true.
    if (row != m_currentRow) {
        m_currentRow = row;
        emit currentRowChanged(row);
    }
    return true;
}

int QueryResultModel::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid()) {
        return 0;
    }
    // A Counted result reports its counted total; any other reports the rows it holds.
    return m_paged && m_paging == Paging::Counted ? m_countedRows : static_cast<int>(m_rows.size());
}

} // namespace torvel
