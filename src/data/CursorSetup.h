#pragma once

#include "dataset/DataSource.h"
#include "dataset/TableCursor.h"

#include <QStringList>

namespace torvel {

class LookupTables;
class ProductionDataModule;

// Steps the data sub-modules share when they build their cursors.
namespace CursorSetup {

// A cursor on one production table, all columns declared, reading the rows of
// its master's current record (masterFields matched to detailFields) in `order`.
TableCursor* makeDetailCursor(Connection& connection, const QString& table, TableCursor& master,
                              const QStringList& masterFields, const QStringList& detailFields,
                              const QStringList& order, QObject* parent);

// Gives the cursor its data source (owned by `owner`) and registers both under
// the names the screens, the guard table and the language files use.
DataSource* publish(ProductionDataModule& module, const QString& cursorName, TableCursor* cursor,
                    const QString& sourceName, QObject* owner);

// Adds UnitCode of the row's StockCode (through the part lookup) and then
// UnitName, which is keyed on that UnitCode and so must follow it.
void addUnitLookups(TableCursor& cursor, LookupTables& lookups, int unitCodeSize);

} // namespace CursorSetup

} // namespace torvel
