/*
 * Prepares a generated statement on the connection's database, binds its values in order as
 * positional parameters, executes it and copies every result row into a Result before returning. A
 * failure at prepare, at exec or while rows are read goes through fail(), which builds the error
 * from the connection, hands the query to FailedStatements until the transaction ends, and throws.
 */
#include "SqlRunner.h"

#include "Connection.h"
#include "DatabaseError.h"
#include "FailedStatements.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace torvel::SqlRunner {

namespace {
[[noreturn]] void fail(Connection& connection, QSqlQuery& query, const QString& failure, const QString& text)
{
    // The error is built first: once the query is moved on the next line, its lastError is no
    // longer read from this object.
    const DatabaseError error = connection.failure(failure, query.lastError(), text);
    FailedStatements::keepUntilTransactionEnds(connection, std::make_unique<QSqlQuery>(std::move(query)));
    throw error;
}
} // namespace

Result run(Connection& connection, const SqlStatement& statement, const QString& failure)
{
    QSqlQuery query(connection.database());
    // Rows are read once, front to back, into the result, so no scrolling back is needed.
    query.setForwardOnly(true);
    if (!query.prepare(statement.text)) {
        fail(connection, query, failure, statement.text);
    }
    for (const QVariant& value : statement.values) {
        query.addBindValue(value);
    }
    if (!query.exec()) {
        fail(connection, query, failure, statement.text);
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
        // next() returns false on a failed fetch as well as after the last row; the query's error
        // tells them apart.
        if (query.lastError().isValid()) {
            fail(connection, query, failure, statement.text);
        }
    } else {
        // Selects leave rowsAffected at -1.
        result.rowsAffected = query.numRowsAffected();
    }
    return result;
}

} // namespace torvel::SqlRunner
