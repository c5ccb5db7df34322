/*
 * SQLite's side of the dialect: statements get nested joins parenthesised and right joins turned
 * into left joins, names are quoted with double quotes, and date-times are stored as text.
 * toDatabase writes QDate and QDateTime values as "yyyy-MM-dd HH:mm:ss", adding ".zzz" only when
 * the milliseconds are not zero. fromDatabase reads that text back through a fixed-position
 * parser, falls back to Qt's format parsers for other spellings, and hands every other type to the
 * base dialect.
 */
#include "SqliteDialect.h"

#include "NestedJoinRewriter.h"

#include <QDateTime>

namespace torvel {

QString SqliteDialect::adapt(const QString& statement) const
{
    // Nested joins are parenthesised first, and right joins are turned into left joins on the
    // result.
    return NestedJoinRewriter::rightJoinsAsLeft(NestedJoinRewriter::parenthesise(statement));
}

QString SqliteDialect::quoteIdentifier(const QString& name) const
{
    QString quoted = name;
    // An embedded quote is doubled, so a"b is written as "a""b".
    quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

QString SqliteDialect::nullSafeEquals(const QString& column, const QString& placeholder) const
{
    // SQLite's IS is true when both sides are NULL, so it serves as null-safe equality.
    return QStringLiteral("%1 IS %2").arg(column, placeholder);
}

QString SqliteDialect::dateTimeText(const QDateTime& value)
{
    const QTime time = value.time();
    // A time of 10:15:00.250 is written with ".250"; at 10:15:00.000 the suffix is dropped and the
    // text is 19 characters long.
    return value.toString(time.msec() != 0 ? QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")
                                           : QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

namespace {
// Reads "yyyy-MM-dd HH:mm:ss[.zzz]", the form dateTimeText writes, without
// QDateTime::fromString's general parser (a large share of a page read).
QDateTime parseStoredForm(const QString& text)
{
    const qsizetype size = text.size();
    // The layout is checked by position: 19 characters without milliseconds or 23 with them, '-'
    // at 4 and 7, a space or 'T' at 10, ':' at 13 and 16, and '.' at 19 when milliseconds are
    // present.
    if ((size != 19 && size != 23) || text.at(4) != QLatin1Char('-') || text.at(7) != QLatin1Char('-')
        || (text.at(10) != QLatin1Char(' ') && text.at(10) != QLatin1Char('T')) || text.at(13) != QLatin1Char(':')
        || text.at(16) != QLatin1Char(':') || (size == 23 && text.at(19) != QLatin1Char('.'))) {
        return {};
    }
    bool ok = true;
    const auto number = [&](qsizetype from, qsizetype length) {
        bool digitOk = false;
        const int value = QStringView(text).mid(from, length).toInt(&digitOk);
        // ok stays false once any field fails to parse, so one bad field rejects the whole text.
        ok = ok && digitOk;
        return value;
    };
    const QDate date(number(0, 4), number(5, 2), number(8, 2));
    const QTime time(number(11, 2), number(14, 2), number(17, 2), size == 23 ? number(20, 3) : 0);
    // Digits that form no real date or time, such as month 13, also give an invalid result, which
    // sends the caller to the fallback parsers.
    if (!ok || !date.isValid() || !time.isValid()) {
        return {};
    }
    return QDateTime(date, time);
}
} // namespace

QDateTime SqliteDialect::parseDateTime(const QString& text)
{
    const QDateTime stored = parseStoredForm(text);
    if (stored.isValid()) {
        return stored;
    }
    // Fallback formats run from most to least precise; a date alone parses as midnight.
    const QString trimmed = text.trimmed();
    for (const QString& format : {QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"), QStringLiteral("yyyy-MM-dd HH:mm:ss"),
                                  QStringLiteral("yyyy-MM-dd HH:mm"), QStringLiteral("yyyy-MM-dd")}) {
        const QDateTime parsed = QDateTime::fromString(trimmed, format);
        if (parsed.isValid()) {
            return parsed;
        }
    }
    // When no format matches, the result is an invalid QDateTime.
    return QDateTime::fromString(trimmed, Qt::ISODateWithMs);
}

QVariant SqliteDialect::toDatabase(const QVariant& value, FieldType type) const
{
    if (value.isNull()) {
        return value;
    }
    // A DateTime field also matches when its value arrives as text, and that text is passed
    // through unchanged.
    if (type == FieldType::DateTime || value.metaType().id() == QMetaType::QDateTime
        || value.metaType().id() == QMetaType::QDate) {
        if (value.metaType().id() == QMetaType::QDate) {
            // A plain date is stored as the start of that day, i.e. with time 00:00:00 and no
            // milliseconds.
            return dateTimeText(value.toDate().startOfDay());
        }
        if (value.metaType().id() == QMetaType::QDateTime) {
            return dateTimeText(value.toDateTime());
        }
        return value;  // already text as stored
    }
    return value;
}

QVariant SqliteDialect::fromDatabase(const QVariant& value, FieldType type) const
{
    // Values the driver already returns as QDateTime pass through; text is parsed. Nulls and every
    // other type go to the base dialect.
    if (type == FieldType::DateTime && !value.isNull()) {
        if (value.metaType().id() == QMetaType::QDateTime) {
            return value;
        }
        return parseDateTime(value.toString());
    }
    return SqlDialect::fromDatabase(value, type);
}

QString SqliteDialect::limitClause(int rows) const { return QStringLiteral("LIMIT %1").arg(rows); }

QString SqliteDialect::beginTransaction(bool immediate) const
{
    // SQLite's BEGIN IMMEDIATE takes the write lock at once instead of at the first write.
    return immediate ? QStringLiteral("BEGIN IMMEDIATE") : QStringLiteral("BEGIN");
}

// last_insert_rowid() reports the last insert made on this connection.
QString SqliteDialect::lastIdentityStatement() const { return QStringLiteral("SELECT last_insert_rowid()"); }

} // namespace torvel
