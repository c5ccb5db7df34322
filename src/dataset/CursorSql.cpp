/*
 * Builds the SQL text and bound values a cursor sends for one table: filtered selects, key-ordered
 * pages, inserts, updates, deletes, row locks and match counts. Key columns are recorded by
 * position once, and a small per-driver table decides whether RETURNING is appended and which
 * hidden column names a physical row. Updates and deletes find their row through the values it had
 * when read: key columns, other comparable columns and the columns being written. Tables without a
 * key fall back to that hidden row column so that only one of several identical rows is touched.
 * shown() renders a statement with its values inlined, for display only.
 */
#include "CursorSql.h"

#include <algorithm>

#include "SqlDialect.h"

#include <QStringList>

namespace torvel {

namespace {
// What each backend offers beyond the dialect's text rewriting.
struct BackendTraits {
    const char* driver;
    bool returning;         // INSERT/UPDATE ... RETURNING
    const char* rowIdentity; // hidden column naming one physical row
};

constexpr BackendTraits backendTraits[] = {
    {"QSQLITE", true, "rowid"},
    {"QPSQL", true, "ctid"},
    {"QODBC", false, ""},
};

// Each dot-separated part is quoted on its own, so "dbo.Feedback" becomes two quoted identifiers
// joined by a dot instead of one name that contains a dot.
QString quoteQualified(const SqlDialect& dialect, const QString& name)
{
    QStringList parts = name.split(QLatin1Char('.'));
    for (QString& part : parts) {
        part = dialect.quoteIdentifier(part);
    }
    return parts.join(QLatin1Char('.'));
}

// Memo and blob columns are left out of row matching unless they are being written.
bool comparableByValue(FieldType type) { return type != FieldType::Memo && type != FieldType::Blob; }

// Renders a value only for shown(); the bound values, not this text, are what reach the database.
QString literal(const QVariant& value)
{
    if (value.isNull()) {
        return QStringLiteral("NULL");
    }
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Bool:
        return value.toString();
    case QMetaType::QByteArray:
        // Binary data is shown by its size only.
        return QStringLiteral("<%1 bytes>").arg(value.toByteArray().size());
    default: {
        QString text = value.toString();
        // Single quotes are doubled so the shown text stays a valid SQL string literal.
        text.replace(QLatin1Char('\''), QLatin1String("''"));
        return QLatin1Char('\'') + text + QLatin1Char('\'');
    }
    }
}
} // namespace

// Replaces each "?" outside quotes with the next value, for example "a = ? AND b = 'x?'" with {5}
// gives "a = 5 AND b = 'x?'"; placeholders beyond the value count stay as "?".
QString SqlStatement::shown() const
{
    QString out;
    out.reserve(text.size() + 16 * values.size());
    qsizetype next = 0;
    bool quoted = false;
    for (const QChar c : text) {
        // A doubled quote inside a literal toggles twice, so the quoted state stays right across
        // escaped quotes.
        if (c == QLatin1Char('\'')) {
            quoted = !quoted;
        }
        if (c == QLatin1Char('?') && !quoted && next < values.size()) {
            out += literal(values.at(next++));
        } else {
            out += c;
        }
    }
    return out;
}

CursorSql::CursorSql(const SqlDialect& dialect, const QString& table, std::vector<Column> columns)
    : m_dialect(dialect), m_table(quoteQualified(dialect, table)), m_columns(std::move(columns))
{
    // m_keys holds the positions of the key columns in declaration order, which sets the key order
    // for paging, locking and matching.
    for (int i = 0; i < static_cast<int>(m_columns.size()); ++i) {
        if (m_columns[static_cast<size_t>(i)].key) {
            m_keys.push_back(i);
        }
    }
    // A driver missing from backendTraits keeps the members' initial values for RETURNING and the
    // row column.
    for (const BackendTraits& traits : backendTraits) {
        if (dialect.driver() == QLatin1String(traits.driver)) {
            m_returning = traits.returning;
            m_rowIdentity = QString::fromLatin1(traits.rowIdentity);
        }
    }
}

QString CursorSql::column(int index) const
{
    return m_dialect.quoteIdentifier(m_columns[static_cast<size_t>(index)].name);
}

QString CursorSql::columnList() const
{
    QStringList names;
    for (int i = 0; i < static_cast<int>(m_columns.size()); ++i) {
        names << column(i);
    }
    return names.join(QStringLiteral(", "));
}

// A null value becomes an invalid QVariant so the driver binds NULL; other values take the column
// type's form in the dialect.
QVariant CursorSql::bindable(int index, const QVariant& value) const
{
    if (value.isNull()) {
        return {};
    }
    return m_dialect.toDatabase(value, m_columns[static_cast<size_t>(index)].type);
}

QString CursorSql::returning() const
{
    // Empty for drivers without RETURNING, so insert and update then return no row.
    return m_returning ? QStringLiteral(" RETURNING ") + columnList() : QString();
}

SqlStatement CursorSql::select(const std::vector<int>& equalColumns, const QVariantList& values,
                               const std::vector<int>& order, int limit) const
{
    SqlStatement statement;
    statement.text = QStringLiteral("SELECT ") + columnList() + QStringLiteral(" FROM ") + m_table;
    QStringList conditions;
    for (size_t i = 0; i < equalColumns.size(); ++i) {
        conditions << column(equalColumns[i]) + QStringLiteral(" = ?");
        // Values pair with equalColumns by position; a missing value binds as NULL.
        statement.values << bindable(equalColumns[i], values.value(static_cast<qsizetype>(i)));
    }
    if (!conditions.isEmpty()) {
        statement.text += QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
    }
    if (!order.empty()) {
        QStringList names;
        for (int index : order) {
            names << column(index);
        }
        statement.text += QStringLiteral(" ORDER BY ") + names.join(QStringLiteral(", "));
    }
    // A limit of zero or less adds no limit clause.
    if (limit > 0) {
        statement.text += QLatin1Char(' ') + m_dialect.limitClause(limit);
    }
    return statement;
}

SqlStatement CursorSql::page(Seek seek, const QVariantList& key, int limit) const
{
    // Last and Before read downward, so the rows nearest the key, or the final rows, come first in
    // the result.
    const bool descending = seek == Seek::Last || seek == Seek::Before;
    QStringList keyNames;
    QStringList marks;
    QStringList order;
    for (int index : m_keys) {
        keyNames << column(index);
        marks << QStringLiteral("?");
        order << column(index) + (descending ? QStringLiteral(" DESC") : QString());
    }
    SqlStatement statement;
    statement.text = QStringLiteral("SELECT ") + columnList() + QStringLiteral(" FROM ") + m_table;
    // First and Last read from an end of the table, so they get no WHERE and bind no values.
    if (seek == Seek::After || seek == Seek::AtOrAfter || seek == Seek::Before) {
        const QString op = seek == Seek::After ? QStringLiteral(" > ")
                           : seek == Seek::AtOrAfter ? QStringLiteral(" >= ")
                                                     : QStringLiteral(" < ");
        // Row values compare column by column, which is key order for composite keys.
        const bool composite = keyNames.size() > 1;
        const QString left = composite ? QLatin1Char('(') + keyNames.join(QStringLiteral(", ")) + QLatin1Char(')')
                                       : keyNames.first();
        const QString right = composite ? QLatin1Char('(') + marks.join(QStringLiteral(", ")) + QLatin1Char(')')
                                        : marks.first();
        // For keys (A, B) and After with {1, 5}, the text reads "WHERE (A, B) > (?, ?) ORDER BY A,
        // B" and binds 1 and 5; a single key reads "A > ?".
        statement.text += QStringLiteral(" WHERE ") + left + op + right;
        for (size_t i = 0; i < m_keys.size(); ++i) {
            statement.values << bindable(m_keys[i], key.value(static_cast<qsizetype>(i)));
        }
    }
    statement.text += QStringLiteral(" ORDER BY ") + order.join(QStringLiteral(", "));
    // Paging always adds the limit, whatever its value.
    statement.text += QLatin1Char(' ') + m_dialect.limitClause(limit);
    return statement;
}

SqlStatement CursorSql::insert(const std::vector<int>& columns, const QVariantList& values) const
{
    SqlStatement statement;
    // With no columns given, the row takes every column's default.
    if (columns.empty()) {
        statement.text = QStringLiteral("INSERT INTO ") + m_table + QStringLiteral(" DEFAULT VALUES") + returning();
        return statement;
    }
    QStringList names;
    QStringList marks;
    for (size_t i = 0; i < columns.size(); ++i) {
        names << column(columns[i]);
        marks << QStringLiteral("?");
        statement.values << bindable(columns[i], values.value(static_cast<qsizetype>(i)));
    }
    statement.text = QStringLiteral("INSERT INTO ") + m_table + QStringLiteral(" (") + names.join(QStringLiteral(", "))
                     + QStringLiteral(") VALUES (") + marks.join(QStringLiteral(", ")) + QLatin1Char(')') + returning();
    return statement;
}

// Appends the originals it compares to values in the order their "?" appear, and binds none for IS
// NULL tests.
QString CursorSql::matchCondition(const QVariantList& originals, QVariantList& values,
                                  const std::vector<int>& written) const
{
    QStringList conditions;
    for (int i = 0; i < static_cast<int>(m_columns.size()); ++i) {
        const Column& c = m_columns[static_cast<size_t>(i)];
        const QVariant original = originals.value(i);
        // With a key, key columns always take part, compared with plain "=".
        if (hasKey() && c.key) {
            conditions << column(i) + QStringLiteral(" = ?");
        } else if (!hasKey() || comparableByValue(c.type) || std::find(written.begin(), written.end(), i) != written.end()) {
            // A null original needs IS NULL, since "= NULL" matches no row.
            if (original.isNull()) {
                conditions << column(i) + QStringLiteral(" IS NULL");
                continue;
            }
            // The dialect decides how a stored value is compared with its read form for this
            // column type.
            conditions << m_dialect.matchesRead(column(i), c.type, QStringLiteral("?"));
        } else {
            continue;
        }
        // The original goes back as the driver returned it, so stored text
        // (date-times on SQLite) compares exactly.
        values << (original.isNull() ? QVariant() : m_dialect.toDatabase(original, c.type));
    }
    return conditions.join(QStringLiteral(" AND "));
}

QString CursorSql::rowCondition(const QVariantList& originals, QVariantList& values,
                                const std::vector<int>& written) const
{
    const QString match = matchCondition(originals, values, written);
    // With a key, or on a driver with no row column (ODBC), the match condition alone chooses the
    // rows.
    if (hasKey() || m_rowIdentity.isEmpty()) {
        return match;
    }
    // Without a key, duplicates could all match, so the subquery picks one row's rowid or ctid and
    // the statement touches at most that one row.
    return m_rowIdentity + QStringLiteral(" IN (SELECT ") + m_rowIdentity + QStringLiteral(" FROM ") + m_table
           + QStringLiteral(" WHERE ") + match + QLatin1Char(' ') + m_dialect.limitClause(1) + QLatin1Char(')');
}

SqlStatement CursorSql::update(const std::vector<int>& columns, const QVariantList& values,
                               const QVariantList& originals) const
{
    SqlStatement statement;
    QStringList assignments;
    for (size_t i = 0; i < columns.size(); ++i) {
        assignments << column(columns[i]) + QStringLiteral(" = ?");
        statement.values << bindable(columns[i], values.value(static_cast<qsizetype>(i)));
    }
    // The WHERE values are appended after the SET values, matching the order of the "?" in the
    // finished text.
    const QString where = rowCondition(originals, statement.values, columns);
    statement.text = QStringLiteral("UPDATE ") + m_table + QStringLiteral(" SET ") + assignments.join(QStringLiteral(", "))
                     + QStringLiteral(" WHERE ") + where + returning();
    return statement;
}

SqlStatement CursorSql::remove(const QVariantList& originals) const
{
    SqlStatement statement;
    // No written columns are passed, so with a key, memo and blob columns play no part in finding
    // the row to delete.
    const QString where = rowCondition(originals, statement.values);
    statement.text = QStringLiteral("DELETE FROM ") + m_table + QStringLiteral(" WHERE ") + where;
    return statement;
}

// Selects only the key columns of the row with the given key, followed by the dialect's lock
// clause for the requested kind of lock.
SqlStatement CursorSql::lockRow(const QVariantList& key, SqlDialect::RowLock lock) const
{
    SqlStatement statement;
    QStringList names;
    QStringList conditions;
    for (size_t i = 0; i < m_keys.size(); ++i) {
        names << column(m_keys[i]);
        conditions << column(m_keys[i]) + QStringLiteral(" = ?");
        statement.values << bindable(m_keys[i], key.value(static_cast<qsizetype>(i)));
    }
    statement.text = QStringLiteral("SELECT ") + names.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") + m_table
                     + QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "))
                     + m_dialect.rowLockClause(lock);
    return statement;
}

// Uses the match condition without the one-row subquery, so duplicate rows are all counted.
SqlStatement CursorSql::countMatching(const QVariantList& originals) const
{
    SqlStatement statement;
    const QString where = matchCondition(originals, statement.values);
    statement.text = QStringLiteral("SELECT COUNT(*) FROM ") + m_table + QStringLiteral(" WHERE ") + where;
    return statement;
}

} // namespace torvel
