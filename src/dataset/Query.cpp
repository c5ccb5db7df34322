/*
 * Runs a statement kept as text lines with named parameters through Qt SQL. Before each run the
 * dialect adapts the text. positional() then turns each :name into ? and collects the names in
 * order, and each name's value, converted by the dialect according to its variant type, is bound
 * by position. open() keeps the resulting QSqlQuery and its column names for next() and value();
 * exec() and execRows() run the statement without keeping a result. On failure a DatabaseError is
 * built through the connection and the failed QSqlQuery is handed to FailedStatements before the
 * throw.
 */
#include "Query.h"

#include "DatabaseError.h"
#include "FailedStatements.h"

#include <QSqlError>
#include <QSqlRecord>

namespace torvel {

namespace {
QString parameterKey(const QString& name)
{
    // Names are stored without the leading colon and in lower case, so bind(":Name") and
    // bind("name") set the same entry that positional() later looks up as "name".
    return (name.startsWith(QLatin1Char(':')) ? name.mid(1) : name).toLower();
}

bool isNameChar(QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_'); }

// The field type comes from the variant type alone; any type not listed here, text included, is
// converted as String.
FieldType typeOfValue(const QVariant& value)
{
    switch (value.metaType().id()) {
    case QMetaType::QDateTime:
    case QMetaType::QDate:
        return FieldType::DateTime;
    case QMetaType::QByteArray:
        return FieldType::Blob;
    case QMetaType::Bool:
        return FieldType::Boolean;
    case QMetaType::Double:
    case QMetaType::Float:
        return FieldType::Float;
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Short:
        return FieldType::Integer;
    default:
        return FieldType::String;
    }
}

// Replaces each :Name outside quotes with ?, collecting the names in order.
QString positional(const QString& text, QStringList& names)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // Quoted text is copied as it stands, so a colon inside a literal or quoted name is never
        // taken for a parameter; an unclosed quote runs to the end.
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            const qsizetype end = text.indexOf(c, i + 1);
            const qsizetype stop = end < 0 ? text.size() : end + 1;
            out += QStringView(text).mid(i, stop - i);
            i = stop - 1;
        } else if (c == QLatin1Char(':') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char(':')) {
            out += QLatin1String("::");  // a PostgreSQL cast, not a parameter
            ++i;
        } else if (c == QLatin1Char(':') && i + 1 < text.size() && isNameChar(text.at(i + 1))) {
            qsizetype end = i + 1;
            while (end < text.size() && isNameChar(text.at(end))) {
                ++end;
            }
            // Example: "a = :Id AND b = :id" becomes "a = ? AND b = ?" with names [id, id]; each
            // occurrence gets its own marker.
            names << text.mid(i + 1, end - i - 1).toLower();
            out += QLatin1Char('?');
            i = end - 1;
        } else {
            out += c;
        }
    }
    return out;
}

[[noreturn]] void fail(Connection& connection, std::unique_ptr<QSqlQuery> query, const QString& failure,
                       const QString& text)
{
    // The error is built before the query is moved away, since its lastError is read from the
    // query.
    const DatabaseError error = connection.failure(failure, query->lastError(), text);
    FailedStatements::keepUntilTransactionEnds(connection, std::move(query));
    throw error;
}
} // namespace

Query::Query(Connection& connection) : m_connection(connection) {}

void Query::setLines(QStringList lines)
{
    close();
    m_lines = std::move(lines);
    m_parameters.clear();
}

void Query::addLine(const QString& line) { m_lines << line; }

QString Query::statement() const { return m_lines.join(QLatin1Char('\n')); }

void Query::bind(const QString& name, const QVariant& value) { m_parameters.insert(parameterKey(name), value); }

void Query::clearParameters() { m_parameters.clear(); }

std::unique_ptr<QSqlQuery> Query::prepared(bool forwardOnly, QString& text) const
{
    const SqlDialect& dialect = m_connection.dialect();
    QStringList names;
    // Adapting comes first so that markers are found in the dialect's text; text is filled so that
    // error messages show what was actually prepared.
    text = positional(dialect.adapt(statement()), names);
    auto query = std::make_unique<QSqlQuery>(m_connection.database());
    query->setForwardOnly(forwardOnly);
    if (!query->prepare(text)) {
        fail(m_connection, std::move(query), QStringLiteral("The database refused the statement."), text);
    }
    for (const QString& name : names) {
        const auto it = m_parameters.constFind(name);
        if (it == m_parameters.constEnd()) {
            // A name with no value throws before anything runs; bound names that the statement
            // never uses are ignored.
            throw DatabaseError(QStringLiteral("The statement's parameter :%1 has no value.").arg(name), QString(), text);
        }
        // A null value binds as an untyped null and skips the dialect conversion.
        query->addBindValue(it->isNull() ? QVariant() : dialect.toDatabase(*it, typeOfValue(*it)));
    }
    return query;
}

void Query::open()
{
    close();
    QString text;
    // Only a streaming query is prepared forward-only.
    std::unique_ptr<QSqlQuery> query = prepared(m_streaming, text);
    if (!query->exec()) {
        fail(m_connection, std::move(query), QStringLiteral("The query could not be run."), text);
    }
    const QSqlRecord record = query->record();
    // The column names are captured once here; columnIndex and fetchAll work from this list until
    // close() clears it.
    for (int i = 0; i < record.count(); ++i) {
        m_columns << record.fieldName(i);
    }
    m_query = std::move(query);
}

bool Query::next()
{
    if (!m_query) {
        return false;
    }
    if (m_query->next()) {
        return true;
    }
    // QSqlQuery::next returns false both at the end and on error; a valid lastError marks a read
    // failure, which throws.
    if (m_query->lastError().isValid()) {
        throw m_connection.failure(QStringLiteral("The query could not be read."), m_query->lastError(),
                                   m_query->lastQuery());
    }
    return false;
}

bool Query::isActive() const { return m_query && m_query->isActive(); }

int Query::columnIndex(QStringView column) const
{
    for (int i = 0; i < m_columns.size(); ++i) {
        if (m_columns.at(i).compare(column, Qt::CaseInsensitive) == 0) {
            return i;
        }
    }
    throw DatabaseError(QStringLiteral("The query has no column '%1'.").arg(column.toString()), QString(), statement());
}

QVariant Query::value(QStringView column) const { return value(columnIndex(column)); }

QVariant Query::value(int column) const
{
    // Before the first next() or after the last row, every value is null.
    if (!m_query || !m_query->isValid()) {
        return {};
    }
    const QVariant result = m_query->value(column);
    // A null from the driver, typed or not, comes back as a plain invalid QVariant.
    return result.isNull() ? QVariant() : result;
}

QVariant Query::value(QStringView column, FieldType type) const
{
    const QVariant raw = value(column);
    return raw.isNull() ? QVariant() : m_connection.dialect().fromDatabase(raw, type);
}

QStringList Query::columnNames() const { return m_columns; }

std::vector<QVariantList> Query::fetchAll()
{
    std::vector<QVariantList> rows;
    // Reads from the current position, so rows already consumed with next() are not included.
    while (next()) {
        QVariantList row;
        for (int i = 0; i < m_columns.size(); ++i) {
            row << value(i);
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

void Query::close()
{
    m_query.reset();
    m_columns.clear();
}

void Query::execRows(const std::vector<QVariantList>& rows)
{
    close();
    const SqlDialect& dialect = m_connection.dialect();
    QStringList markers;   // the parameter of each "?", in order
    const QString text = positional(dialect.adapt(statement()), markers);
    // Example: markers [a, b, a] give parameters [a, b] and valueOfMarker [0, 1, 0], so a row {x,
    // y} binds x, y, x.
    QStringList parameters = markers;
    parameters.removeDuplicates();
    std::vector<int> valueOfMarker;
    for (const QString& name : markers) {
        valueOfMarker.push_back(int(parameters.indexOf(name)));
    }
    auto query = std::make_unique<QSqlQuery>(m_connection.database());
    query->setForwardOnly(true);
    if (!query->prepare(text)) {
        fail(m_connection, std::move(query), QStringLiteral("The database refused the statement."), text);
    }
    for (const QVariantList& row : rows) {
        // A row with extra values is accepted and the extras are ignored; a short row throws, and
        // rows before it have already run.
        if (row.size() < parameters.size()) {
            throw DatabaseError(
                QStringLiteral("A row has %1 values for %2 parameters.").arg(row.size()).arg(parameters.size()),
                QString(), text);
        }
        for (size_t marker = 0; marker < valueOfMarker.size(); ++marker) {
            const QVariant& value = row.at(valueOfMarker[marker]);
            query->bindValue(int(marker), value.isNull() ? QVariant() : dialect.toDatabase(value, typeOfValue(value)));
        }
        if (!query->exec()) {
            fail(m_connection, std::move(query), QStringLiteral("The statement could not be run."), text);
        }
    }
}

int Query::exec()
{
    close();
    QString text;
    std::unique_ptr<QSqlQuery> query = prepared(true, text);
    if (!query->exec()) {
        fail(m_connection, std::move(query), QStringLiteral("The statement could not be run."), text);
    }
    // QSqlQuery reports -1 here when the driver cannot tell how many rows changed.
    return query->numRowsAffected();
}

} // namespace torvel
