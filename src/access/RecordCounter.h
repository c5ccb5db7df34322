#pragma once

namespace torvel {

class Connection;

// The two counters of dbo.NumberCounter.
enum class CounterColumn { ProductionWorkOrderID, ProductionLaborFeedbackID };

// Hands out the next RecordID of a work order or labor feedback record.
// A draw reads and advances the counter in one transaction that holds the
// counter's write lock, so workstations drawing at the same moment always
// get different numbers. Numbers are never given back.
class RecordCounter {
public:
    // Returns N (NULL counts as 0) and leaves N + 1 in the column; an empty
    // table gets its row, with 1 in the drawn column and NULL in the other.
    // Throws DatabaseError; the counter is then unchanged.
    static int draw(Connection& connection, CounterColumn column);
};

} // namespace torvel
