#pragma once

#include <functional>

namespace torvel {

class Query;
class TableCursor;

// Copies the rows of an open source query into a detail cursor, one line per
// row, each inserted, filled and posted on its own. A line the database (or
// the cursor's required-field check) refuses is cancelled and skipped
// without a message; a refused insert (a guard said no) ends the copy. Inside
// a transaction that a refused line rolled back, the copy ends with the error.
class LineGeneration {
public:
    using Fill = std::function<void(const Query& source, TableCursor& line)>;

    struct Outcome {
        int stored = 0;
        int skipped = 0;
        bool stoppedByRefusal = false;
    };

    static Outcome copyRows(Query& source, TableCursor& lines, const Fill& fill);

    // Runs a generation in one transaction that holds the master's row
    // first: when another workstation deleted the master, nothing is written
    // and the deleted-record error is thrown. A failure rolls every line
    // back, and the lines cursor shows what is stored again.
    static Outcome forStoredMaster(TableCursor& master, TableCursor& lines, const std::function<Outcome()>& generate);
};

} // namespace torvel
