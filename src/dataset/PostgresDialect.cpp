/*
 * Turns statements written with bracketed or double-quoted names into PostgreSQL text, and
 * supplies PostgreSQL's clauses and value conversions. adapt walks the text once. It copies string
 * literals untouched and passes each quoted name through quoteIdentifier, which lower-cases it and
 * wraps it in double quotes. The other methods return clause fragments, or fall back to SqlDialect
 * for the types they do not handle themselves.
 */
#include "PostgresDialect.h"

#include <QDateTime>


namespace torvel {

QString PostgresDialect::adapt(const QString& statement) const
{
    // Walk the text once, leaving string literals alone.
    QString out;
    out.reserve(statement.size());
    for (qsizetype i = 0; i < statement.size(); ++i) {
        const QChar c = statement.at(i);
        // A literal without a closing quote is copied to the end of the text; i is set to stop - 1
        // so the loop's increment lands just past the literal.
        if (c == QLatin1Char('\'')) {
            const qsizetype end = statement.indexOf(QLatin1Char('\''), i + 1);
            const qsizetype stop = end < 0 ? statement.size() : end + 1;
            out += statement.mid(i, stop - i);
            i = stop - 1;
        } else if (c == QLatin1Char('[') || c == QLatin1Char('"')) {
            const QChar close = c == QLatin1Char('[') ? QLatin1Char(']') : QLatin1Char('"');
            const qsizetype end = statement.indexOf(close, i + 1);
            // A bracket or quote that is never closed is copied as it stands with the rest of the
            // text, and the walk stops.
            if (end < 0) {
                out += statement.mid(i);
                break;
            }
            // For example, [OrderNo] becomes "orderno" and "Name" becomes "name"; a double-quoted
            // name is quoted again in lower case.
            out += quoteIdentifier(statement.mid(i + 1, end - i - 1));
            i = end;
        } else {
            out += c;
        }
    }
    return out;
}

QString PostgresDialect::quoteIdentifier(const QString& name) const
{
    QString quoted = name.toLower();
    // Embedded double quotes are doubled, so a"B becomes "a""b".
    quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

QString PostgresDialect::nullSafeEquals(const QString& column, const QString& placeholder) const
{
    // IS NOT DISTINCT FROM counts two NULLs as equal, so a NULL placeholder matches a NULL column.
    return QStringLiteral("%1 IS NOT DISTINCT FROM %2").arg(column, placeholder);
}

QString PostgresDialect::matchesRead(const QString& column, FieldType type, const QString& placeholder) const
{
    if (type != FieldType::DateTime) {
        return SqlDialect::matchesRead(column, type, placeholder);
    }
    // The driver reads milliseconds, rounded or cut: anything within one
    // millisecond of what was read is the value read.
    return QStringLiteral("abs(extract(epoch from (%1 - CAST(%2 AS timestamp)))) < 0.001").arg(column, placeholder);
}

QVariant PostgresDialect::toDatabase(const QVariant& value, FieldType type) const
{
    switch (value.metaType().id()) {
    case QMetaType::QDateTime:
        return value.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
    // A QDate goes as date-only text; every other type takes the base conversion.
    case QMetaType::QDate:
        return value.toDate().toString(QStringLiteral("yyyy-MM-dd"));
    default:
        return SqlDialect::toDatabase(value, type);
    }
}

QString PostgresDialect::limitClause(int rows) const { return QStringLiteral("LIMIT %1").arg(rows); }

QString PostgresDialect::returningClause(const QString& column) const
{
    return QStringLiteral(" RETURNING ") + quoteIdentifier(column);
}

QString PostgresDialect::rowLockClause(RowLock lock) const
{
    // Share takes FOR KEY SHARE; every other RowLock value takes FOR UPDATE.
    return lock == RowLock::Share ? QStringLiteral(" FOR KEY SHARE") : QStringLiteral(" FOR UPDATE");
}

// lastval() returns the value a sequence most recently produced in this session.
QString PostgresDialect::lastIdentityStatement() const { return QStringLiteral("SELECT lastval()"); }

} // namespace torvel
