#pragma once

#include "dataset/TableCursor.h"

namespace torvel {

// Declares on a cursor every column of its table as the schema describes it.
// Used for each cursor of the data module, so a column is described once.
void addTableColumns(TableCursor& cursor);

// A cursor on one production table with all its columns declared.
TableCursor* makeTableCursor(Connection& connection, const QString& table, QObject* parent);

} // namespace torvel
