/*
 * Describes the part and product lookup. It reads a fixed statement rather than a table: every
 * Inventory row with its unit name, status, ABC class and active flag, answered by StockCode.
 */
#include "TComponentLookup.h"

namespace torvel {

TComponentLookup::TComponentLookup(Connection& connection, QWidget* owner)
    : LookupDialog(describe(), connection, owner)
{
}

LookupDefinition TComponentLookup::describe()
{
    LookupDefinition d;
    d.formName = QStringLiteral("ComponentLookup");
    d.caption = QStringLiteral("Part/Product Lookup");
    // The statement has no WHERE clause, so parts of any status or active flag are listed. The
    // LEFT OUTER JOIN keeps parts whose UnitCode has no unit row, and their UnitName comes back
    // null.
    d.statement = {
        QStringLiteral("SELECT     dbo.Inventory.StockCode, dbo.Inventory.InventoryName, dbo.Inventory.UnitCode, "
                       "dbo.InventoryUnitOfMeasurement.UnitName, dbo.Inventory.PartCode, "),
        QStringLiteral("                      dbo.Inventory.Status, dbo.Inventory.ABC, dbo.Inventory.\"Active\""),
        QStringLiteral("FROM         dbo.Inventory LEFT OUTER JOIN"),
        QStringLiteral("                      dbo.InventoryUnitOfMeasurement ON dbo.Inventory.UnitCode = "
                       "dbo.InventoryUnitOfMeasurement.UnitCode"),
    };
    d.onePerRowOf = QStringLiteral("dbo.Inventory");   // the others joined by their keys
    d.columns = {{QStringLiteral("StockCode"), QStringLiteral("Stock Code")},
                 {QStringLiteral("InventoryName"), QStringLiteral("Inventory Name")},
                 {QStringLiteral("PartCode"), QStringLiteral("Part Code")},
                 {QStringLiteral("UnitName"), QStringLiteral("Unit of Mea.")},
                 {QStringLiteral("Status"), {}},
                 {QStringLiteral("Active"), {}}};
    d.keyField = QStringLiteral("StockCode");
    // This gives the grid the column filters and grouping that the record lists also have.
    d.filterAndGroup = true;
    d.size = QSize(760, 460);
    return d;
}

} // namespace torvel
