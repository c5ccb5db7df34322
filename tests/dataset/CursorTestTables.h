#pragma once

#include "support/TestSql.h"

#include "dataset/Connection.h"
#include "dataset/TableCursor.h"

#include <QVariantList>
#include <memory>

namespace torvel::test {

// Small tables of our own for the data-layer tests, so they do not depend
// on the production schema:
//   dbo.TstItem  identity key, a required code, sizes, a date-time, a memo
//                and a column named with a reserved word ([Order]);
//   dbo.TstHead  master with a key the program assigns (like RecordID);
//   dbo.TstLine  its detail lines, without a primary key;
//   dbo.TstPart, dbo.TstUnit  lookup tables (part -> unit -> unit name);
//   dbo.TstBig   many rows for windowed browsing;
//   dbo.TstPair  a composite key.
void createTestTables(Connection& connection);
void clearTestTables(Connection& connection);

std::unique_ptr<TableCursor> itemCursor(Connection& connection);
std::unique_ptr<TableCursor> headCursor(Connection& connection);
std::unique_ptr<TableCursor> lineCursor(Connection& connection);
std::unique_ptr<TableCursor> partCursor(Connection& connection);
std::unique_ptr<TableCursor> unitCursor(Connection& connection);

// The cursor's state, position, current values and modified flag, to check
// that a refused operation left everything as it was.
QString cursorPicture(const TableCursor& cursor);

} // namespace torvel::test
