#pragma once

#include "CursorSql.h"

#include <QVariantList>
#include <vector>

namespace torvel {

class Connection;

// Runs one generated statement and reads its whole result before anything
// else runs on the connection (a PostgreSQL result read row by row is lost
// when another statement starts).
namespace SqlRunner {
struct Result {
    std::vector<QVariantList> rows;   // raw values, as the driver returned them
    int rowsAffected = -1;
};
// Throws DatabaseError with `failure`, the server's message and the statement.
Result run(Connection& connection, const SqlStatement& statement, const QString& failure);
} // namespace SqlRunner

} // namespace torvel
