#pragma once

#include <functional>

namespace torvel {

class Query;
class TableCursor;

// Copies the rows of an open source query into a detail cursor, one line per
// row, each inserted, filled and posted on its own. A line the database (or
// the cursor's required-field check) refuses is cancelled and skipped
// without a message; a refused insert (a guard said no) ends the copy.
class LineGeneration {
public:
    using Fill = std::function<void(const Query& source, TableCursor& line)>;

    struct Outcome {
        int stored = 0;
        int skipped = 0;
        bool stoppedByRefusal = false;
    };

    static Outcome copyRows(Query& source, TableCursor& lines, const Fill& fill);
};

} // namespace torvel
