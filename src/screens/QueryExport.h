#pragma once

#include "QueryStatement.h"

#include <optional>

namespace torvel {

class Connection;
class QueryScreen;

// "Export" of a query screen: asks for format and file, then writes the
// statement the grid shows, read again from the server row by row, under the
// grid's captions (before the first "Query": the captions alone).
namespace QueryExport {
void run(QueryScreen& screen, Connection& connection, const std::optional<QueryStatement>& statement);
}

} // namespace torvel
