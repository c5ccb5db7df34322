/*
 * Shared steps that build detail cursors, publish cursors and sources under their names, and add
 * the unit lookup pair.
 */
#include "CursorSetup.h"

#include "LookupTables.h"
#include "ProductionDataModule.h"
#include "TableColumns.h"

namespace torvel::CursorSetup {

TableCursor* makeDetailCursor(Connection& connection, const QString& table, TableCursor& master,
                              const QStringList& masterFields, const QStringList& detailFields,
                              const QStringList& order, QObject* parent)
{
    // The master link and the order are set right after the cursor is created, before anyone opens
    // it.
    TableCursor* cursor = makeTableCursor(connection, table, parent);
    cursor->setMaster(master, masterFields, detailFields);
    cursor->setOrder(order);
    return cursor;
}

DataSource* publish(ProductionDataModule& module, const QString& cursorName, TableCursor* cursor,
                    const QString& sourceName, QObject* owner)
{
    // The module registers both objects by name, but the source is owned by `owner`.
    auto* source = new DataSource(*cursor, owner);
    module.registerCursor(cursorName, cursor);
    module.registerSource(sourceName, source);
    return source;
}

void addUnitLookups(TableCursor& cursor, LookupTables& lookups, int unitCodeSize)
{
    cursor.addLookupField(QStringLiteral("UnitCode"), unitCodeSize, QStringLiteral("StockCode"),
                          lookups[LookupTable::Part], QStringLiteral("StockCode"), QStringLiteral("UnitCode"));
    // UnitName is always sized 30 and looked up by the UnitCode field added just above.
    cursor.addLookupField(QStringLiteral("UnitName"), 30, QStringLiteral("UnitCode"), lookups[LookupTable::Unit],
                          QStringLiteral("UnitCode"), QStringLiteral("UnitName"));
}

} // namespace torvel::CursorSetup
