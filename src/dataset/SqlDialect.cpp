/*
 * Chooses the dialect object for a Qt SQL driver name and provides the defaults that dialects
 * inherit. of() returns one of three function-local static instances that live for the whole
 * program, so callers may keep the reference. The base methods compare with a plain =, pass values
 * unchanged on the way in, convert them by field type on the way out, and give no row lock or
 * RETURNING clause.
 */
#include "SqlDialect.h"

#include "PostgresDialect.h"
#include "SqliteDialect.h"

#include <QByteArray>
#include <QDateTime>

namespace torvel {

namespace {
// ODBC reaches a server that speaks the original dialect: statements pass unchanged.
class OdbcDialect : public SqlDialect {
public:
    QString driver() const override { return QStringLiteral("QODBC"); }
    QString adapt(const QString& statement) const override { return statement; }
    QString quoteIdentifier(const QString& name) const override { return QLatin1Char('[') + name + QLatin1Char(']'); }
    QString nullSafeEquals(const QString& column, const QString& placeholder) const override
    {
        // A plain = is never true when either side is NULL, so the OR branch makes two NULLs
        // match; the placeholder appears twice, so it becomes two positional markers.
        return QStringLiteral("(%1 = %2 OR (%1 IS NULL AND %2 IS NULL))").arg(column, placeholder);
    }
    // An empty clause adds no row limit.
    QString limitClause(int) const override { return {}; }
};
} // namespace

const SqlDialect& SqlDialect::of(const QString& driver)
{
    static const PostgresDialect postgres{};
    static const OdbcDialect odbc{};
    static const SqliteDialect sqlite{};
    if (driver == QLatin1String("QPSQL")) {
        return postgres;
    }
    if (driver == QLatin1String("QODBC")) {
        return odbc;
    }
    // Any other driver name, the empty one included, gets the SQLite dialect.
    return sqlite;
}

QString SqlDialect::matchesRead(const QString& column, FieldType, const QString& placeholder) const
{
    return column + QStringLiteral(" = ") + placeholder;
}

QVariant SqlDialect::toDatabase(const QVariant& value, FieldType) const { return value; }

QVariant SqlDialect::fromDatabase(const QVariant& value, FieldType type) const
{
    if (value.isNull()) {
        return {};
    }
    switch (type) {
    case FieldType::SmallInt:
    case FieldType::Integer:
        return value.toInt();
    case FieldType::Float:
        return value.toDouble();
    case FieldType::Boolean:
        return value.toBool();
    case FieldType::Blob:
        return value.toByteArray();
    case FieldType::DateTime:
        return value.toDateTime();
    case FieldType::String:
    case FieldType::Memo:
        return value.toString();
    }
    // Reached only for a FieldType value the switch does not list; the value is returned as it was
    // read.
    return value;
}

QString SqlDialect::beginTransaction(bool) const { return QStringLiteral("BEGIN"); }

QString SqlDialect::rowLockClause(RowLock) const { return {}; }

QString SqlDialect::returningClause(const QString&) const { return {}; }

// Used as the fallback; the PostgreSQL dialect overrides it with lastval().
QString SqlDialect::lastIdentityStatement() const { return QStringLiteral("SELECT @@IDENTITY"); }

} // namespace torvel
