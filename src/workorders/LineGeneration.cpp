#include "LineGeneration.h"

#include "dataset/DatabaseError.h"
#include "dataset/Query.h"
#include "dataset/TableCursor.h"

namespace torvel {

namespace {
// True when the line was stored; a refused or failed post leaves the line
// pending, so it is dropped here and the next row still gets its chance.
bool storeLine(const Query& source, TableCursor& lines, const LineGeneration::Fill& fill)
{
    try {
        fill(source, lines);
        if (lines.post()) {
            return true;
        }
    } catch (const DatabaseError&) {
        // Skipped silently: a generated line the database will not take is not the user's doing.
    }
    if (lines.isEditing()) {
        lines.cancel();
    }
    return false;
}
} // namespace

LineGeneration::Outcome LineGeneration::copyRows(Query& source, TableCursor& lines, const Fill& fill)
{
    Outcome outcome;
    while (source.next()) {
        if (!lines.insert()) {
            outcome.stoppedByRefusal = true;
            break;
        }
        if (storeLine(source, lines, fill)) {
            ++outcome.stored;
        } else {
            ++outcome.skipped;
        }
    }
    source.close();
    return outcome;
}

} // namespace torvel
