/*
 * Describes the resource group lookup over dbo.ProductionCapacityResourceGroup, showing group code
 * and description and returning ResourceGroupCode.
 */
#include "TResourceGroupLookup.h"

namespace torvel {

TResourceGroupLookup::TResourceGroupLookup(Connection& connection, QWidget* owner)
    : LookupDialog(describe(), connection, owner)
{
}

LookupDefinition TResourceGroupLookup::describe()
{
    LookupDefinition d;
    d.formName = QStringLiteral("ResourceGroupLookup");
    d.caption = QStringLiteral("Resource Group Lookup");
    d.table = QStringLiteral("dbo.ProductionCapacityResourceGroup");
    d.columns = {{QStringLiteral("ResourceGroupCode"), QStringLiteral("Group Code")},
                 {QStringLiteral("ResourceGroupDescription"), QStringLiteral("Resource Group Description")}};
    d.keyField = QStringLiteral("ResourceGroupCode");
    // Rows are listed by description, but the key stays the code, so a caller's code from
    // setInitialCode is still found by key.
    d.sortField = QStringLiteral("ResourceGroupDescription");
    return d;
}

} // namespace torvel
