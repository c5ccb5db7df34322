#pragma once

#include <QString>

namespace torvel {

class Query;
class TableCursor;

// "Route": copies a routing plan's operations into the current part's
// operations. Existing part operations stay; each plan line becomes a new
// part operation with the line's order, operation and work center. A line the
// database refuses (for instance an order the part already has) is dropped
// without a message and the copy goes on; a refused insert ends it.
class PartRouteCopy {
public:
    PartRouteCopy(Query& routingLines, TableCursor& part, TableCursor& partOperations)
        : m_routingLines(routingLines), m_part(part), m_partOperations(partOperations)
    {
    }

    // Returns the number of operations added. Throws DatabaseError when the
    // plan's lines cannot be read.
    int copy(const QString& routingCode);

private:
    Query& m_routingLines;
    TableCursor& m_part;
    TableCursor& m_partOperations;
};

} // namespace torvel
