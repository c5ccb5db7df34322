#include "SqlRunner.h"

#include "Connection.h"
#include "DatabaseError.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace torvel::SqlRunner {

Result run(Connection& connection, const SqlStatement& statement, const QString& failure)
{
    QSqlQuery query(connection.database());
    query.setForwardOnly(true);
    if (!query.prepare(statement.text)) {
        throw DatabaseError::fromSql(failure, query.lastError(), statement.text);
    }
    for (const QVariant& value : statement.values) {
        query.addBindValue(value);
    }
    if (!query.exec()) {
        throw DatabaseError::fromSql(failure, query.lastError(), statement.text);
    }
    Result result;
    if (query.isSelect()) {
        const int columns = query.record().count();
        while (query.next()) {
            QVariantList row;
            row.reserve(columns);
            for (int i = 0; i < columns; ++i) {
                row << query.value(i);
            }
            result.rows.push_back(std::move(row));
        }
        if (query.lastError().isValid()) {
            throw DatabaseError::fromSql(failure, query.lastError(), statement.text);
        }
    } else {
        result.rowsAffected = query.numRowsAffected();
    }
    return result;
}

} // namespace torvel::SqlRunner
