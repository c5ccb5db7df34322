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
        return QStringLiteral("(%1 = %2 OR (%1 IS NULL AND %2 IS NULL))").arg(column, placeholder);
    }
    QString limitClause(int) const override { return {}; }
};
} // namespace

std::unique_ptr<SqlDialect> SqlDialect::forDriver(const QString& driver)
{
    if (driver == QLatin1String("QPSQL")) {
        return std::make_unique<PostgresDialect>();
    }
    if (driver == QLatin1String("QODBC")) {
        return std::make_unique<OdbcDialect>();
    }
    return std::make_unique<SqliteDialect>();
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
    return value;
}

QString SqlDialect::beginTransaction(bool) const { return QStringLiteral("BEGIN"); }

QString SqlDialect::returningClause(const QString&) const { return {}; }

QString SqlDialect::lastIdentityStatement() const { return QStringLiteral("SELECT @@IDENTITY"); }

} // namespace torvel
