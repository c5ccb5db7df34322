#pragma once

#include "CascadeDefinition.h"

namespace torvel {

class Query;
class TableCursor;

// Runs a cascade's statements before its master record is deleted. Bound to
// the master's beforeDelete event after the record guard, so it runs only
// once the delete has been confirmed and allowed; the cursor runs it and the
// row delete in one transaction, so a failure anywhere leaves the master and
// all its dependent rows as they were.
class CascadingDelete {
public:
    CascadingDelete(Query& query, TableCursor& master, CascadeDefinition definition);

    // Runs the statements in order; throws DatabaseError, which stops the delete.
    void operator()() const;

    // Adds a CascadingDelete to the master's beforeDelete event.
    static void bind(Query& query, TableCursor& master, const CascadeDefinition& definition);

private:
    Query& m_query;
    TableCursor& m_master;
    CascadeDefinition m_definition;
};

} // namespace torvel
