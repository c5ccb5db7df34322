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
        // A step that rolled back the generation's transaction ends it: the
        // lines after it would be written outside of it.
        if (lines.connection().transactionFailed()) {
            if (lines.isEditing()) {
                lines.cancel();
            }
            throw;
        }
        // Skipped silently: a generated line the database will not take is not the user's doing.
    }
    if (lines.isEditing()) {
        lines.cancel();
    }
    return false;
}
} // namespace

LineGeneration::Outcome LineGeneration::forStoredMaster(TableCursor& master, TableCursor& lines,
                                                        const std::function<Outcome()>& generate)
{
    Connection& connection = lines.connection();
    try {
        Transaction transaction(connection, Transaction::Mode::Immediate);
        // Held until the lines are in: a master deleted meanwhile gets none.
        master.lockCurrentRow(SqlDialect::RowLock::Update);
        const Outcome outcome = generate();
        transaction.commit();
        return outcome;
    } catch (const DatabaseError&) {
        // The lines the cursor took in were rolled back with the rest.
        try {
            lines.refresh();
        } catch (const DatabaseError&) {
            // The first failure is the one to report.
        }
        throw;
    }
}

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
