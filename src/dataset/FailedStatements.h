#pragma once

#include <QSqlQuery>
#include <memory>

namespace torvel {

class Connection;

// PostgreSQL refuses every command in a transaction that a failed statement
// has aborted, freeing that statement's prepared form included, until the
// ROLLBACK. A statement that failed inside a transaction is therefore kept
// until the transaction ends; outside one it is released at once.
namespace FailedStatements {
void keepUntilTransactionEnds(Connection& connection, std::unique_ptr<QSqlQuery> statement);
} // namespace FailedStatements

} // namespace torvel
