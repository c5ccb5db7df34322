#include "TestSql.h"

#include <QSqlError>
#include <QSqlQuery>

namespace torvel::test {

FieldDef fieldDef(const char* name, FieldType type, int size, bool required, bool key)
{
    FieldDef field;
    field.name = QString::fromLatin1(name);
    field.type = type;
    field.size = size;
    field.required = required;
    field.key = key;
    return field;
}

QVariant firstValue(Connection& connection, const QString& statement, const QVariantList& values)
{
    QSqlQuery query(connection.database());
    query.prepare(statement);
    for (const QVariant& value : values) {
        query.addBindValue(value);
    }
    if (!query.exec() || !query.next()) {
        qWarning("%s: %s", qPrintable(statement), qPrintable(query.lastError().text()));
        return {};
    }
    return query.value(0);
}

} // namespace torvel::test
