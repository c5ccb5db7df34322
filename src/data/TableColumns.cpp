/*
 * Gives each new cursor one field per column the schema catalog lists for its table, in catalog
 * order, before any lookup or calculated field is added.
 */
#include "TableColumns.h"

#include "schema/SchemaCatalog.h"

namespace torvel {

void addTableColumns(TableCursor& cursor)
{
    for (const FieldDef& def : SchemaCatalog::columns(cursor.tableName())) {
        cursor.addField(def);
    }
}

TableCursor* makeTableCursor(Connection& connection, const QString& table, QObject* parent)
{
    auto* cursor = new TableCursor(connection, table, parent);
    addTableColumns(*cursor);
    return cursor;
}

} // namespace torvel
