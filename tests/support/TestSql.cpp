/*
 * Runs raw SQL for tests directly on a Connection's QSqlDatabase, with values bound by position in
 * list order. A failure either fails the test or comes back as an empty value.
 */
#include "TestSql.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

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

bool isPostgres(Connection& connection) { return connection.dialect().driver() == QLatin1String("QPSQL"); }

void execute(Connection& connection, const QString& statement, const QVariantList& values)
{
    QSqlQuery query(connection.database());
    bool done = false;
    // Without values the statement runs unprepared, which lets DDL through on PostgreSQL.
    if (values.isEmpty()) {
        done = query.exec(statement);
    } else {
        query.prepare(statement);
        for (const QVariant& value : values) {
            query.addBindValue(value);
        }
        done = query.exec();
    }
    if (!done) {
        // QFAIL records the failure and returns from this helper only; the calling test keeps
        // running.
        QFAIL(qPrintable(statement + QStringLiteral(": ") + query.lastError().text()));
    }
}

QVariant firstValue(Connection& connection, const QString& statement, const QVariantList& values)
{
    QSqlQuery query(connection.database());
    query.prepare(statement);
    for (const QVariant& value : values) {
        query.addBindValue(value);
    }
    // A failed statement and one that returns no rows both give an invalid QVariant; with no rows
    // the warning's error text is empty.
    if (!query.exec() || !query.next()) {
        qWarning("%s: %s", qPrintable(statement), qPrintable(query.lastError().text()));
        return {};
    }
    return query.value(0);
}

} // namespace torvel::test
