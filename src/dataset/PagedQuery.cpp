/*
 * Pages through a caller's SQL statement without editing its text. Conditions wrap it in an outer
 * SELECT, ordering uses result-column positions, and windows use the dialect's limit clause; where
 * the dialect has none, rows are skipped and cut on the client. Result column names and declared
 * types are learned once by opening the statement, then cached. orderedStatement, countBefore,
 * distinctValues and findRow fill that cache first, because column references and rowOf depend on
 * it. Counts, positions and lookups are further queries over the same wrapped statement.
 */
#include "PagedQuery.h"

#include "DatabaseError.h"
#include "Query.h"
#include "SqlDialect.h"

#include <QRegularExpression>
#include <limits>

namespace torvel {

namespace {
// Drops a trailing colon-and-digits suffix from a result column name, so "Total:2" becomes
// "Total"; other names pass unchanged.
QString plainName(const QString& name)
{
    static const QRegularExpression suffix(QStringLiteral(":\\d+$"));
    QString plain = name;
    plain.remove(suffix);
    return plain;
}
} // namespace

PagedQuery::PagedQuery(Connection& connection) : m_connection(connection) {}

void PagedQuery::setLines(QStringList lines)
{
    // Everything derived from the old statement is dropped, including its bound parameters; the
    // declared column types are kept.
    m_lines = std::move(lines);
    m_parameters.clear();
    m_columns.clear();
    m_columnTypes.clear();
    m_order.clear();
    m_tieBreak.clear();
    m_conditions.clear();
    m_countedTable.clear();
    m_conditionParameters.clear();
}

void PagedQuery::bind(const QString& name, const QVariant& value)
{
    // The leading colon is stripped, so ":id" and "id" bind the same parameter.
    m_parameters.insert(name.startsWith(QLatin1Char(':')) ? name.mid(1) : name, value);
}

void PagedQuery::setColumnType(const QString& column, FieldType type)
{
    m_declaredTypes.insert(column.toLower(), type);
    m_columns.clear();   // the types are resolved with the names
}

// A dialect whose limit clause is empty cannot page on the server, so read, readFrom and
// distinctValues then skip and cut rows on the client.
bool PagedQuery::pagesByLimit() const { return !m_connection.dialect().limitClause(1).isEmpty(); }

// SQLite and the servers of the original dialect sort NULL below every
// value, PostgreSQL above.
bool PagedQuery::nullsSortLow() const { return m_connection.dialect().driver() != QLatin1String("QPSQL"); }

QStringList PagedQuery::columnNames()
{
    // Runs once and caches. The statement is opened with the dialect's limit clause for 0 rows
    // where it has one, so only the column list is needed. Each column gets its declared type, or
    // -1 for none.
    if (m_columns.isEmpty()) {
        Query query(m_connection);
        QStringList lines = m_lines;
        if (pagesByLimit()) {
            lines << m_connection.dialect().limitClause(0);
        }
        prepare(query, lines, {});
        query.open();
        for (const QString& name : query.columnNames()) {
            const QString plain = plainName(name);
            m_columns << plain;
            const auto type = m_declaredTypes.constFind(plain.toLower());
            m_columnTypes.push_back(type == m_declaredTypes.constEnd() ? -1 : int(*type));
        }
    }
    return m_columns;
}

int PagedQuery::columnIndex(QStringView name)
{
    const QStringList names = columnNames();
    for (int i = 0; i < names.size(); ++i) {
        if (names.at(i).compare(name, Qt::CaseInsensitive) == 0) {
            return i;
        }
    }
    return -1;
}

void PagedQuery::setOrder(QList<SortKey> keys, QList<int> tieBreak)
{
    m_order = std::move(keys);
    m_tieBreak = std::move(tieBreak);
}

void PagedQuery::setConditions(QStringList conditions, QVariantMap parameters)
{
    m_conditions = std::move(conditions);
    m_conditionParameters = std::move(parameters);
}

QList<PagedQuery::Ordered> PagedQuery::orderedColumns() const
{
    // Sort keys come first, then tie-break columns ascending, with each column used only once, at
    // its first place. Example: order [2 desc, 0 asc] with tie-break [0, 5] gives 2 desc, 0 asc, 5
    // asc.
    QList<Ordered> columns;
    QList<int> taken;
    for (const SortKey& key : m_order) {
        if (!taken.contains(key.column)) {
            columns << Ordered{key.column, key.order};
            taken << key.column;
        }
    }
    for (const int column : m_tieBreak) {
        if (!taken.contains(column)) {
            columns << Ordered{column, Qt::AscendingOrder};
            taken << column;
        }
    }
    return columns;
}

QString PagedQuery::columnReference(int column)
{
    return QLatin1Char('[') + columnNames().value(column) + QLatin1Char(']');
}

// The statement itself, or wrapped in an outer SELECT that narrows it by
// conditions on its result columns.
QStringList PagedQuery::wrapped(const QStringList& extraConditions)
{
    const QStringList conditions = m_conditions + extraConditions;
    if (conditions.isEmpty()) {
        return m_lines;
    }
    // The alias lets conditions name the statement's result columns.
    QStringList lines{QStringLiteral("SELECT * FROM (")};
    lines << m_lines;
    lines << QStringLiteral(") paged");
    lines << QStringLiteral("WHERE (") + conditions.join(QStringLiteral(") AND (")) + QLatin1Char(')');
    return lines;
}

void PagedQuery::prepare(Query& query, QStringList lines, const QVariantMap& extra) const
{
    query.setLines(std::move(lines));
    // The statement's own parameters, the conditions' parameters and the call's extra ones are all
    // bound to the query.
    for (const QVariantMap* parameters : {&m_parameters, &m_conditionParameters, &extra}) {
        for (auto it = parameters->cbegin(); it != parameters->cend(); ++it) {
            query.bind(it.key(), it.value());
        }
    }
}

QVariantList PagedQuery::rowOf(const Query& query) const
{
    QVariantList row;
    row.reserve(int(m_columnTypes.size()));
    const SqlDialect& dialect = m_connection.dialect();
    for (int i = 0; i < int(m_columnTypes.size()); ++i) {
        const QVariant raw = query.value(i);
        // Only columns with a declared type and a non-null value go through the dialect's
        // conversion; this needs m_columnTypes, which columnNames fills.
        row << (m_columnTypes[i] < 0 || raw.isNull() ? raw : dialect.fromDatabase(raw, FieldType(m_columnTypes[i])));
    }
    return row;
}

namespace {
QString orderByLine(const QList<std::pair<int, Qt::SortOrder>>& columns)
{
    QStringList parts;
    for (const auto& [column, order] : columns) {
        // Columns are named by 1-based position, so column 2 descending becomes "3 DESC".
        parts << QString::number(column + 1) + (order == Qt::DescendingOrder ? QStringLiteral(" DESC") : QString());
    }
    return QStringLiteral("ORDER BY ") + parts.join(QStringLiteral(", "));
}
} // namespace

QStringList PagedQuery::orderedStatement()
{
    columnNames();
    QStringList lines = wrapped({});
    QList<std::pair<int, Qt::SortOrder>> order;
    for (const Ordered& column : orderedColumns()) {
        order.append({column.column, column.order});
    }
    if (!order.isEmpty()) {
        lines << orderByLine(order);
    }
    return lines;
}

std::vector<QVariantList> PagedQuery::read(int offset, int limit)
{
    QStringList lines = orderedStatement();
    if (pagesByLimit()) {
        lines << m_connection.dialect().limitClause(limit) + QStringLiteral(" OFFSET %1").arg(offset);
    }
    Query query(m_connection);
    prepare(query, lines, {});
    query.open();
    std::vector<QVariantList> rows;
    // Without a row limit the whole result came; the window is cut here.
    int skipped = pagesByLimit() ? 0 : offset;
    while (query.next()) {
        if (skipped > 0) {
            --skipped;
            continue;
        }
        // Reading stops at the first row past the limit, so a client-side window of 50 after
        // offset 100 reads at most 151 rows.
        if (int(rows.size()) >= limit) {
            break;
        }
        rows.push_back(rowOf(query));
    }
    return rows;
}

bool PagedQuery::readFrom(int offset, const std::function<bool(QVariantList&&)>& row)
{
    QStringList lines = orderedStatement();
    int skipped = 0;
    // The OFFSET is sent under a limit clause of the largest int, so no row is cut. At offset 0 no
    // clause is added and the whole result streams.
    if (offset > 0 && pagesByLimit()) {
        lines << m_connection.dialect().limitClause(std::numeric_limits<int>::max())
                     + QStringLiteral(" OFFSET %1").arg(offset);
    } else {
        skipped = offset;
    }
    Query query(m_connection);
    query.setStreaming(true);
    prepare(query, lines, {});
    query.open();
    while (query.next()) {
        if (skipped > 0) {
            --skipped;
            continue;
        }
        // A callback returning false stops the read and makes readFrom return false; true means
        // every row was delivered.
        if (!row(rowOf(query))) {
            return false;
        }
    }
    return true;
}

int PagedQuery::count()
{
    Query query(m_connection);
    // With no conditions and a counted table named, the table is counted directly and no parameter
    // is bound.
    if (m_conditions.isEmpty() && !m_countedTable.isEmpty()) {
        query.setLines({QStringLiteral("SELECT COUNT(*) FROM ") + m_countedTable});
    } else {
        QStringList lines{QStringLiteral("SELECT COUNT(*) FROM (")};
        lines << wrapped({});
        lines << QStringLiteral(") counted");
        prepare(query, lines, {});
    }
    query.open();
    return query.next() ? query.value(0).toInt() : 0;
}

bool PagedQuery::hasMoreThan(int rows)
{
    if (!pagesByLimit()) {
        return count() > rows;
    }
    QStringList lines{QStringLiteral("SELECT COUNT(*) FROM (")};
    lines << wrapped({});
    // The limit sits inside the subquery, so counting stops at rows + 1; for rows 1000, at most
    // 1001 rows are counted.
    lines << m_connection.dialect().limitClause(rows + 1);
    lines << QStringLiteral(") counted");
    Query query(m_connection);
    prepare(query, lines, {});
    query.open();
    return query.next() && query.value(0).toInt() > rows;
}

// A row comes before `row` when it is equal in the first k ordered columns
// and comes first in column k+1, for some k; NULLs are placed where the
// backend's ORDER BY puts them.
int PagedQuery::countBefore(const QVariantList& row, int columnsUsed)
{
    columnNames();
    QList<Ordered> columns = orderedColumns();
    // A columnsUsed from 0 up to the column count less one keeps only that prefix of the ordering;
    // any other value keeps all of it.
    if (columnsUsed >= 0 && columnsUsed < columns.size()) {
        columns = columns.mid(0, columnsUsed);
    }
    QStringList alternatives;
    QStringList equalSoFar;
    QVariantMap values;
    const bool nullsLow = nullsSortLow();
    for (int i = 0; i < columns.size(); ++i) {
        const Ordered& ordered = columns.at(i);
        const QString column = columnReference(ordered.column);
        const QString parameter = QStringLiteral("before%1").arg(i);
        const QVariant value = row.value(ordered.column);
        const bool ascending = ordered.order == Qt::AscendingOrder;
        // True when NULL comes before every value in this column: ascending on a backend that
        // sorts NULL low, or descending on one that sorts it high.
        const bool nullsFirstHere = ascending == nullsLow;
        QString earlier;
        if (value.isNull()) {
            // A NULL that sorts first has nothing earlier in its column, so this column adds no
            // alternative, though later columns still test it with IS NULL.
            earlier = nullsFirstHere ? QString() : column + QStringLiteral(" IS NOT NULL");
        } else {
            earlier = column + (ascending ? QStringLiteral(" < :") : QStringLiteral(" > :")) + parameter;
            if (nullsFirstHere) {
                earlier = QLatin1Char('(') + earlier + QStringLiteral(" OR ") + column + QStringLiteral(" IS NULL)");
            }
            values.insert(parameter, value);
        }
        if (!earlier.isEmpty()) {
            alternatives << (equalSoFar + QStringList{earlier}).join(QStringLiteral(" AND "));
        }
        // Example: ascending A, then descending B, with NULLs low, and a row with A=5, B=NULL. The
        // alternatives are ([A] < :before0 OR [A] IS NULL) and [A] = :before0 AND [B] IS NOT NULL,
        // with 5 bound to :before0.
        equalSoFar << (value.isNull() ? column + QStringLiteral(" IS NULL") : column + QStringLiteral(" = :") + parameter);
    }
    if (alternatives.isEmpty()) {
        return 0;
    }
    QStringList lines{QStringLiteral("SELECT COUNT(*) FROM (")};
    lines << wrapped({QLatin1Char('(') + alternatives.join(QStringLiteral(") OR (")) + QLatin1Char(')')});
    lines << QStringLiteral(") counted");
    Query query(m_connection);
    prepare(query, lines, values);
    query.open();
    return query.next() ? query.value(0).toInt() : 0;
}

QVariantList PagedQuery::distinctValues(int column, int limit)
{
    columnNames();
    // DISTINCT runs over the wrapped statement, so the conditions narrow the listed values, which
    // come back ascending.
    QStringList lines{QStringLiteral("SELECT DISTINCT ") + columnReference(column) + QStringLiteral(" FROM (")};
    lines << wrapped({});
    lines << QStringLiteral(") listed");
    lines << QStringLiteral("ORDER BY 1");
    if (pagesByLimit()) {
        lines << m_connection.dialect().limitClause(limit);
    }
    Query query(m_connection);
    prepare(query, lines, {});
    query.open();
    QVariantList values;
    const int type = column < int(m_columnTypes.size()) ? m_columnTypes[column] : -1;
    // Without a server limit, the loop itself stops at limit values.
    while (query.next() && values.size() < limit) {
        const QVariant raw = query.value(0);
        values << (type < 0 || raw.isNull() ? raw : m_connection.dialect().fromDatabase(raw, FieldType(type)));
    }
    return values;
}

QVariantList PagedQuery::findRow(int column, const QVariant& value)
{
    columnNames();
    // A NULL value matches no row, since = never holds for NULL. Only the first match is read, and
    // an empty list means none was found.
    QStringList lines = wrapped({columnReference(column) + QStringLiteral(" = :found")});
    if (pagesByLimit()) {
        lines << m_connection.dialect().limitClause(1);
    }
    Query query(m_connection);
    prepare(query, lines, {{QStringLiteral("found"), value}});
    query.open();
    return query.next() ? rowOf(query) : QVariantList();
}

} // namespace torvel
