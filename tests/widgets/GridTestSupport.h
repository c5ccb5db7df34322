#pragma once

#include "support/TestSql.h"

#include "dataset/Connection.h"
#include "dataset/TableCursor.h"

#include <memory>

namespace torvel::test {

// Two small tables of the widget tests:
//   dbo.GridCategory  CategoryCode (key) -> CategoryName
//   dbo.GridItem      ItemID (identity), Code (required, 10), Name (20),
//                     CategoryCode (5), Qty (integer), Due (date-time, NULL)
// Items: 1 "A1" "Bolt" BLT 10, 2 "A2" "Nut" NUT 5, 3 "A3" "Washer" NULL 7.
void createGridTables(Connection& connection);
std::unique_ptr<TableCursor> gridCategoryCursor(Connection& connection);
// Items ordered by ItemID, with the lookup field CategoryName.
std::unique_ptr<TableCursor> gridItemCursor(Connection& connection, TableCursor& categories);

} // namespace torvel::test
